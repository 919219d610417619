/*
 * Builds the model behind the bidding-system browser: a tree of bid sequences made by a
 * depth-first walk over 20-byte rule records, plus the text of calls, honours and grid rows.
 * BuildSequenceTree keeps an explicit stack of Level entries, one per group being listed. Each
 * record that starts a new call in its group becomes a node, and the walk descends into the group
 * its next-table and link fields name. sequenceLine rebuilds a node's auction by following parent
 * indexes back to the root. FormatRuleRows reads one group record by record until its
 * last-of-group flag. Every record read goes through inBlock, so none reaches past the 40960-byte
 * block.
 */
#include "options/sequence_tree.h"

#include <algorithm>
#include <cstring>

#include "rules/bidding_rule_record.h"
#include "state/output_words.h"

namespace quorvel::options {

namespace {

using rules::BiddingRuleRecord;
constexpr int kRecordBytes = 20;
constexpr int kBlockBytes = 40960;

// A record fits only when all 20 of its bytes lie inside the block: offset 40940 passes (40940 +
// 20 = 40960), 40941 fails, and the -1 "done" marker also fails.
bool inBlock(int offset) {
    return offset >= 0 && offset + kRecordBytes <= kBlockBytes;
}

BiddingRuleRecord at(const std::uint8_t* block, int offset) {
    return BiddingRuleRecord::fromBytes(block + offset);
}

// Records with the same level and strain give equal keys, which is how the sibling scan tells a
// further rule for the same call from the next call.
unsigned callKey(const BiddingRuleRecord& r) {
    return r.level() * 8 + r.strain();
}

// Right-aligns to two characters: 7 gives " 7", 12 stays "12".
std::string twoWide(unsigned value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? " " + text : text;
}

// Points: a two-wide minimum, and a two-wide maximum or two blanks when open; the minimum
// is also blank when the whole range is open.
std::string openRange(unsigned lo, unsigned hi, unsigned open, const char* separator,
                      bool finalMark) {
    // Worked cases with open = 31: (0, 31) gives "  -  ", (12, 31) gives "12-  ", and (12, 15,
    // final mark) gives "12-15-".
    std::string text = lo == 0 && hi == open ? "  " : twoWide(lo);
    text += separator;
    text += hi == open ? "  " : twoWide(hi);
    if (finalMark) text += "-";
    return text;
}

// The relative-length letters [k mod 4][suit] of the output language.
char relativeLetter(unsigned bound, int language) {
    // k packs the suit in bits 2-3 and the row in bits 0-1; for example, k = 5 gives suit 1, row
    // 1. Row 0 takes the language's letter, row 2 its lower case, row 3 a dot, and row 1 a fixed
    // letter that does not depend on the language.
    const unsigned k = bound - rules::kRelativeLengthBase;
    const unsigned suit = (k / 4) & 3u;
    const unsigned row = k % 4;
    static const char* const suitLetters[] = {"CDHS", "TKCP", "TKCP", "KRHS", "FQCP",
                                              "TDCP", "KRHS", "KRHS", "CDHS", "CDHS"};
    const char letter = suitLetters[language % 10][suit];
    if (row == 1) return "LIEP"[suit];
    if (row == 2) return static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    if (row == 3) return '.';
    return letter;
}

// The minimum is blank only when its low five bits are zero and the maximum is 13. Bit 4 of the
// minimum, or a maximum from 16 to 30, selects a relative letter instead of a number. For example,
// (4, 13) gives "4- " and then the honour text.
std::string suitCell(const BiddingRuleRecord& r, int suit, int language) {
    const unsigned lo = r.lengthMin(suit);
    const unsigned hi = r.lengthMax(suit);
    std::string text;
    if ((lo & 0x1F) == 0 && hi == 13) {
        text = " ";
    } else if (lo & 0x10) {
        text = std::string(1, relativeLetter(lo, language));
    } else {
        text = std::to_string(lo);
    }
    text += "-";
    if (hi == 13) {
        text += " ";
    } else if (hi >= 16 && hi <= 30) {
        text += relativeLetter(hi, language);
    } else {
        text += std::to_string(hi);
    }
    return text + honourText(r.HonourCode(suit), language);
}

// Joins the first 25 characters of each of the four alert lines, with their trailing spaces cut
// and one space between lines. A line of only spaces becomes empty, because find_last_not_of
// returns npos and npos + 1 wraps to 0, but it still adds its separating space.
std::string alertCell(const state::AlertTextTable* alerts, unsigned entry) {
    if (entry == 0 || !alerts) return "";
    std::string text;
    for (int line = 0; line < 4; ++line) {
        std::string part = (*alerts)[static_cast<std::size_t>(line)][entry].substr(0, 25);
        part.erase(part.find_last_not_of(' ') + 1);
        text += (line == 0 ? "" : " ") + part;
    }
    return text;
}

}  // namespace

// Double, redouble and pass get fixed texts. Any other call is the level digit followed by the
// language's strain word, then padded or cut to exactly three characters: a strain word "C" gives
// "1C ".
std::string browserCallText(const std::uint8_t* record, int language) {
    const BiddingRuleRecord r = BiddingRuleRecord::fromBytes(record);
    switch (r.strain()) {
        case rules::kStrainDouble:
            return "X  ";
        case rules::kStrainRedouble:
            return "XX ";
        case rules::kStrainPass:
            return "P  ";
        default:
            break;
    }
    // A bid of level 0 cannot be made; it keeps its digit so that the damage shows.
    const std::string_view strain = state::outputWords(language).strains[r.strain()];
    std::string text(1, static_cast<char>('0' + r.level()));
    text += strain;
    text.resize(3, ' ');
    return text;
}

// Code 55 is folded into 26 before the search. The scan keeps the last matching index, and 26 is
// listed twice with the same text.
std::string honourText(unsigned code, int language) {
    static const unsigned codes[] = {48, 49, 50, 51, 52, 53, 54, 26, 57, 58, 59, 60, 61, 62, 12, 13,
                                     14, 15, 26, 22, 25, 21, 38, 37, 41, 16, 20, 17, 4,  5,  1,  0};
    static const char* const texts[] = {
        "     ", "  Qx ", "  Kx ", " QJx ", " KQT ", " AQJ ", " AKQx", "  A  ",
        "  Qx%", "  Kx%", " QJx%", " KQT%", " AQJ%", " AKQ%", "  Qx>", "  Kx>",
        " QJx>", " KQT>", "  A  ", "  AK ", "  AQ ", "  AKQ", "  K  ", "  KQ ",
        "  Q  ", "  A--", "  AK-", "  A-Q", "  -K-", "  -KQ", "  --Q", "  ---"};
    if (code == 55) code = 26;
    int found = -1;
    for (int i = 0; i < 32; ++i) {
        if (codes[i] == code) found = i;
    }
    if (found < 0) return "";
    std::string text = texts[found];
    const state::OutputWords& words = state::outputWords(language);
    static const char english[] = "AKQJT";
    // Only the letters A, K, Q, J and T are translated, each to the language's honour word when
    // that word is one character long; otherwise the English letter stays. Marks such as x, %, >
    // and - are never changed.
    for (char& c : text) {
        const char* at = std::strchr(english, c);
        if (c != ' ' && at) {
            const std::string_view letter = words.honours[static_cast<std::size_t>(at - english)];
            if (letter.size() == 1) c = letter[0];
        }
    }
    return text;
}

// Node 0 is always the root, and the maxItems cap counts it. The walk starts at offset 0 of table
// 0 only when table 0 is loaded; otherwise the result is just the root.
std::vector<SequenceNode> BuildSequenceTree(const SideTables& tables, int language,
                                            int maxItems) {
    std::vector<SequenceNode> nodes;
    nodes.push_back({"1st Hand Opening", -1, 0, true, 0, 0, 0});
    auto blockOf = [&](int table) -> const std::uint8_t* {
        return table >= 0 && table < static_cast<int>(tables.size()) ? tables[static_cast<std::size_t>(table)]
                                                                     : nullptr;
    };
    // One level of the walk: the group being listed, where its next sibling starts, and
    // what its items inherit from their parent.
    struct Level {
        const std::uint8_t* block;
        int offset;  // the record about to be listed, -1 when the group is done
        int parent;
        int parentMode;
        int parentPasses;
    };
    std::vector<Level> path;
    if (blockOf(0)) path.push_back({blockOf(0), 0, 0, 0, 0});
    while (!path.empty() && static_cast<int>(nodes.size()) < maxItems) {
        Level& level = path.back();
        // A group is finished when its offset was set to -1 or would run past the block.
        if (level.offset < 0 || !inBlock(level.offset)) {
            path.pop_back();
            continue;
        }
        const int offset = level.offset;
        const BiddingRuleRecord r = at(level.block, offset);
        // The next sibling: the first record of the group with another call.
        int next = -1;
        // Example: records 1C at 0, 1C at 20 and 1D at 40 (last of group) make one node "1C" with
        // next = 40, then a node "1D" with next = -1.
        for (int scan = offset; inBlock(scan);) {
            if (at(level.block, scan).LastOfGroup()) break;
            scan += kRecordBytes;
            if (!inBlock(scan)) break;
            if (callKey(at(level.block, scan)) != callKey(r)) {
                next = scan;
                break;
            }
        }
        // The offset is advanced before any push_back, because push_back can reallocate path and
        // leave `level` dangling.
        level.offset = next;
        // Rule mode 2 records make no node, but the sibling offset is already saved, so the rest
        // of the group is still listed.
        if (r.RuleMode() == 2) continue;
        std::string call = browserCallText(level.block + offset, language);
        // Drops a blank third character: "1C " becomes "1C", "XX " stays "XX", "P  " becomes "P ".
        call.resize(call[2] == ' ' ? 2 : 3);
        SequenceNode node;
        node.text = (level.parentMode == 1 ? "P -" : "") + call;
        node.parent = level.parent;
        node.depth = nodes[static_cast<std::size_t>(level.parent)].depth + 1;
        node.ruleMode = static_cast<int>(r.RuleMode());
        const bool pass = r.strain() == rules::kStrainPass;
        // Counts the passes in a row along the path. A pass under a mode-1 parent counts two,
        // because that parent's "P -" prefix stands for a further pass. Any other call resets the
        // count to 0, and a count of 4 or more stops the descent.
        const int passes = pass ? level.parentPasses + (level.parentMode == 1 ? 2 : 1) : 0;
        const int table = static_cast<int>(r.nextTable());
        // The link field counts whole records, so its low 11 bits are multiplied by 20 to give a
        // byte offset.
        const int link = static_cast<int>(r.link() & 0x7FF) * kRecordBytes;
        // A child group is walked only when the branch has fewer than 4 passes, depth is below 80,
        // and the named table is loaded.
        const bool descend = passes < 4 && node.depth < kMaxTreeDepth && blockOf(table) && inBlock(link);
        if (descend) {
            node.hasGroup = true;
            node.offset = link;
            node.table = table;
        }
        nodes.push_back(node);
        if (descend) {
            // The new level's parent is the node just added, and it inherits that node's rule mode
            // and pass count.
            path.push_back({blockOf(table), link, static_cast<int>(nodes.size()) - 1,
                            node.ruleMode, passes});
        }
    }
    return nodes;
}

std::string sequenceLine(const std::vector<SequenceNode>& nodes, int node) {
    // The root and any out-of-range index both give the root's own text.
    if (node <= 0 || node >= static_cast<int>(nodes.size())) return "1st Hand Opening";
    std::vector<std::string> parts;
    // Collects the texts from the node up to, but not including, the root; they are then joined in
    // reverse. Example: a "P -1H" node under a mode-0 "1C" gives "1C-P -1H-?".
    for (int n = node; n > 0; n = nodes[static_cast<std::size_t>(n)].parent) {
        parts.push_back(nodes[static_cast<std::size_t>(n)].text);
    }
    std::string line;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        line += (line.empty() ? "" : "-") + *it;
    }
    // The 200-character cut is applied before the suffix, so the result can be up to 205
    // characters.
    line = line.substr(0, 200);
    return line + (nodes[static_cast<std::size_t>(node)].ruleMode != 0 ? "-P -?" : "-?");
}

// A null block gives no rows. Otherwise, rows run from `offset` until the last-of-group record,
// 501 rows, or the end of the block, whichever comes first.
std::vector<RuleRow> FormatRuleRows(const std::uint8_t* block, int offset,
                                    const state::AlertTextTable* alerts, int language) {
    std::vector<RuleRow> rows;
    if (!block) return rows;
    std::string previous;
    for (int j = 0; j < kGridRules; ++j) {
        const int place = offset + j * kRecordBytes;
        if (!inBlock(place)) break;
        const BiddingRuleRecord r = at(block, place);
        RuleRow row;
        const std::string call = browserCallText(block + place, language);
        // The call cell is blank when a row repeats the call of the row above, so each call is
        // shown once at the top of its rules.
        row[0] = j == 0 || call != previous ? call : "  ";
        previous = call;
        row[1] = std::to_string(r.priority());
        static const char* const pairs[] = {",NN", ",NV", ",VN", ",VV"};
        // Vulnerability kinds 1 and 2 add one letter, and kind 3 adds the pair chosen by vlPair;
        // any other kind leaves the priority alone.
        if (r.vlKind() == 1) row[1] += ",N";
        if (r.vlKind() == 2) row[1] += ",V";
        if (r.vlKind() == 3) row[1] += pairs[r.vlPair()];
        row[2] = openRange(r.hcpMin(), r.hcpMax(), 31, r.hcpMinMark() ? "+" : "-", r.hcpMaxMark());
        // For a ply record the length column is a dash and the trick range goes in column 5.
        // Otherwise the plain range goes in column 3 and column 5 is a dash.
        if (r.ply()) {
            row[3] = " - ";
            row[5] = openRange(r.plyDpMin(), r.plyDpMax(), 15, r.trickMinMark() ? "+" : "-",
                               r.trickMaxMark());
        } else {
            const bool open = r.plyDpMax() == 15;
            // The minimum is blank only for a fully open 0-15 range: 3-15 gives "3- ".
            row[3] = (r.plyDpMin() == 0 && open ? std::string(" ") : std::to_string(r.plyDpMin())) +
                     "-" + (open ? std::string(" ") : std::to_string(r.plyDpMax()));
            row[5] = "  -  ";
        }
        row[4] = openRange(r.tpMin(), r.tpMax(), 31, "-", false);
        row[6] = openRange(r.cntMin(), r.cntMax(), 15, "-", false);
        for (int suit = 0; suit < 4; ++suit) row[7 + suit] = suitCell(r, suit, language);
        static const char* const status[] = {"NF", "F ", "FG", "MP"};
        // Forcing status, with ",GS" appended when stp is set.
        row[11] = std::string(status[r.forcing()]) + (r.stp() ? ",GS" : "");
        row[12] = std::string(r.wk() ? "S," : "A,") + (r.ill() ? "NS" : "ST") +
                  (r.score() == 1 ? ",M" : r.score() == 2 ? ",I" : "");
        row[13] = alertCell(alerts, r.alert());
        rows.push_back(row);
        if (r.LastOfGroup()) break;
    }
    return rows;
}

}  // namespace quorvel::options
