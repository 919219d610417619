/*
 * Turns each table's result on one board into grouped traveling lines, per-table points and the
 * log's text. pointsOf scores one North-South score against the whole field by mode: 0 match
 * points in tenths, 1 cross-IMPs averaged over the other tables, 2 Butler IMPs against a datum.
 * butlerDatum supplies that datum, and travelLines and tablePoints both get their points from
 * pointsOf.
 */
#include "field_results.h"

#include <algorithm>
#include <cmath>

#include "scoring/board_comparison.h"
#include "state/imp_scale.h"

namespace quorvel::tools {

namespace {

// Each comparison keeps its sign but is capped at 17 IMPs.
int cappedImps(int a, int b) {
    const state::ImpComparison c = state::ImpsFromDifference(a, b);
    return c.sign * std::min(c.imps, 17);
}

// The points of a North-South score against every table of the field (itself included).
int pointsOf(int score, const std::vector<TableResult>& tables, int scoring, int datum) {
    const int n = static_cast<int>(tables.size());
    if (scoring == 2) return scoring::TeamImps(score, datum);
    int sum = 0;
    for (const TableResult& other : tables) {
        if (scoring == 0) {
            sum += other.nsScore < score ? 10 : other.nsScore == score ? 5 : 0;
        } else {
            sum += cappedImps(score, other.nsScore);
        }
    }
    // Each table beaten gives 10 tenths and each tie 5; the loop meets the table itself as a tie,
    // so 5 is taken off. With scores 100, 50, 50, a 50 gets 0+5+5-5 = 5 tenths.
    if (scoring == 0) return sum - 5;  // the table's tie with itself
    // The sum is averaged over the n-1 other tables and rounded half to even; a lone table scores
    // 0.
    return n > 1 ? state::roundHalfEven(static_cast<double>(sum) / (n - 1)) : 0;
}

}  // namespace

std::vector<FieldLine> travelLines(const std::vector<TableResult>& tables, int scoring, int datum) {
    std::vector<FieldLine> lines;
    for (const TableResult& t : tables) {
        // Tables merge only when score, contract, declarer and tricks all match; the points come
        // from the first such table.
        auto same = std::find_if(lines.begin(), lines.end(), [&](const FieldLine& l) {
            return l.result.nsScore == t.nsScore && l.result.contract == t.contract &&
                   l.result.declarer == t.declarer && l.result.tricks == t.tricks;
        });
        if (same != lines.end()) {
            ++same->tables;
        } else {
            lines.push_back({t, 1, pointsOf(t.nsScore, tables, scoring, datum)});
        }
    }
    // The stable sort keeps first-seen order among equal scores.
    std::stable_sort(lines.begin(), lines.end(), [](const FieldLine& a, const FieldLine& b) {
        return a.result.nsScore > b.result.nsScore;
    });
    return lines;
}

int butlerDatum(const std::vector<TableResult>& tables) {
    std::vector<int> scores;
    for (const TableResult& t : tables) scores.push_back(t.nsScore);
    std::sort(scores.begin(), scores.end());
    // The best and worst are dropped only with five or more tables.
    if (scores.size() >= 5) scores = std::vector<int>(scores.begin() + 1, scores.end() - 1);
    if (scores.empty()) return 0;
    double sum = 0;
    for (const int s : scores) sum += s;
    // The mean is rounded to tens: a mean of 425 gives lround(42.5) = 43, so 430.
    return static_cast<int>(std::lround(sum / static_cast<double>(scores.size()) / 10.0)) * 10;
}

std::vector<int> tablePoints(const std::vector<TableResult>& tables, int scoring, int datum) {
    std::vector<int> points;
    for (const TableResult& t : tables) points.push_back(pointsOf(t.nsScore, tables, scoring, datum));
    return points;
}

std::string tenthsText(int tenths) {
    // The sign is written apart because -5 / 10 is 0: -5 gives "-0.5", -125 gives "-12.5" and 70
    // gives "7".
    std::string text = (tenths < 0 ? "-" : "") + std::to_string(std::abs(tenths) / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(std::abs(tenths % 10));
    return text;
}

std::string resultLineText(const TableResult& r, const std::string& result, int tables,
                           const std::string& mark) {
    // Column 8 holds the mark; tabs bring each field to its column (17, 25, ... 65).
    std::string line = mark.empty() ? "\t" : "       " + mark;
    std::string contract = r.contract;
    // The contract is padded or cut to exactly four characters.
    contract.resize(4, ' ');
    line += "\t" + contract + "\t";
    if (r.declarer <= 3) {
        line += std::string(1, "NSEW"[r.declarer]) + "\t" + std::to_string(r.tricks) + "\t";
        // A positive score goes in the North-South column; otherwise its negation goes one tab
        // further, in the East-West column.
        line += r.nsScore > 0 ? std::to_string(r.nsScore) + "\t" : "\t" + std::to_string(-r.nsScore);
    } else {
        line += "\t\t\t";
    }
    return line + "\t" + result + "\t" + std::to_string(tables);
}

}  // namespace quorvel::tools
