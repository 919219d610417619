/*
 * Lists, for the seat to act, the calls a bidding-rule block offers next. Each call gets one line
 * with the HCP, TP and suit-length ranges folded from its rule records, plus its alert text.
 * currentRuleListingInput snapshots the game and engine state into a RuleListingInput.
 * RuleListingLines finds the start record and scans records until the one that ends the group. The
 * start is the governing side's rule cursor, or else the pass chain walked from the block start.
 * Consecutive records with the same call are merged by takeRecord into one CallRanges, which
 * callLine formats.
 */
#include "options/rule_listing.h"

#include <algorithm>
#include <sstream>

#include "engine/engine_state.h"
#include "rules/bidding_rule_record.h"
#include "state/code_tables.h"

namespace quorvel::options {

namespace {

using rules::BiddingRuleRecord;
constexpr int kRecordBytes = static_cast<int>(rules::kRuleRecordSize);
constexpr int kBlockBytes = static_cast<int>(rules::kTableBytes);

BiddingRuleRecord recordAt(const std::uint8_t* block, int offset) {
    return BiddingRuleRecord::fromBytes(block + offset);
}

bool inBlock(int offset) {
    // True only when a whole record starting at `offset` lies inside the block; negative offsets,
    // such as -1 from passGroupOffset, fail here and end any scan.
    return offset >= 0 && offset + kRecordBytes <= kBlockBytes;
}

// Always three characters. A contract call is the level digit, the strain letter and a blank, so
// level 2 strain 3 gives "2S ". Double, redouble and pass are their letters padded with blanks.
std::string callText(const BiddingRuleRecord& r) {
    const unsigned strain = r.strain();
    if (strain == rules::kStrainDouble) return "X  ";
    if (strain == rules::kStrainRedouble) return "XX ";
    if (strain == rules::kStrainPass) return "P  ";
    static const char letters[] = "CDHSN";
    return std::string{static_cast<char>('0' + r.level()), letters[strain], ' '};
}

std::string rightAligned(int value, std::size_t width) {
    std::string text = std::to_string(value);
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

// Working values of one listed call.
struct CallRanges {
    // The call "**" means no call is collected yet. The minima start at 31 or 13 and the maxima at
    // 0, so the first folded record sets them.
    std::string call = "**";
    // Stays true while every record of the call is ill; such calls are not listed.
    bool allIll = true;
    int completeHcpMin = 31, completeTpMin = 31;
    std::array<int, 4> completeLenMin{13, 13, 13, 13}, completeLenMax{};
    int allHcpMin = 31, allHcpMax = 0, allTpMin = 31, allTpMax = 0;
    std::array<int, 4> allLenMin{13, 13, 13, 13}, allLenMax{};
    std::array<std::string, 4> alert;
};

// Points: the parenthesised all-minimum, the complete minimum, "-", the all-maximum.
std::string pointsField(int allMin, int completeMin, int allMax) {
    // All-minimum 8, complete minimum 10 and all-maximum 15 give "( 8)10-15". With equal minima
    // the bracket becomes four blanks. 0 and 31 print blank, so the field is always nine
    // characters wide.
    std::string text = allMin != completeMin && allMin != 0 && allMin != 31
                           ? "(" + rightAligned(allMin, 2) + ")"
                           : "    ";
    text += completeMin == 0 || completeMin == 31 ? "  " : rightAligned(completeMin, 2);
    text += "-";
    text += allMax == 31 ? "  " : rightAligned(allMax, 2);
    return text;
}

// A 0 minimum and a 13 maximum print as a blank, so 4 and 13 give "4- ".
std::string lengthRange(int lo, int hi) {
    return (lo == 0 ? std::string(" ") : std::to_string(lo)) + "-" +
           (hi == 13 ? std::string(" ") : std::to_string(hi));
}

std::string callLine(const CallRanges& c, const std::string& forcing) {
    std::string line = c.call;
    line.resize(3, ' ');
    line += forcing + " ";
    line += pointsField(c.allHcpMin, c.completeHcpMin, c.allHcpMax) + " ";
    line += pointsField(c.allTpMin, c.completeTpMin, c.allTpMax);
    for (int suit = 0; suit < 4; ++suit) {
        line += "  " + lengthRange(c.completeLenMin[suit], c.completeLenMax[suit]);
        // The bracketed all-records range appears only when it differs from the range of the
        // non-ill records; otherwise five blanks keep the columns.
        const bool differs = c.allLenMin[suit] != c.completeLenMin[suit] ||
                             c.allLenMax[suit] != c.completeLenMax[suit];
        line += differs ? "(" + lengthRange(c.allLenMin[suit], c.allLenMax[suit]) + ")" : "     ";
    }
    std::string alert = c.alert[0];
    for (int i = 1; i < 4; ++i) alert += " " + c.alert[i];
    // The four alert lines are joined with blanks and cut to 48 characters.
    return line + "  " + alert.substr(0, 48);
}

bool sideVulnerable(int vulnerability, int side) {
    // Vulnerability 3 is both sides, 1 is side 0 only and 2 is side 1 only; any other value leaves
    // both sides non-vulnerable.
    return vulnerability == 3 || vulnerability == (side == 0 ? 1 : 2);
}

bool applies(const BiddingRuleRecord& r, int seat, int vulnerability) {
    // Seats 0 and 1 form side 0, seats 2 and 3 side 1.
    const int side = seat / 2;
    const bool own = sideVulnerable(vulnerability, side);
    const bool theirs = sideVulnerable(vulnerability, 1 - side);
    switch (r.vlKind()) {
        case 1:
            return !own;
        case 2:
            return own;
        case 3: {
            // Kind 3 compares a pair code: 0 neither vulnerable, 1 only the opponents, 2 only this
            // side, 3 both.
            const unsigned relative = own ? (theirs ? 3u : 2u) : (theirs ? 1u : 0u);
            return r.vlPair() == relative;
        }
        default:
            return true;
    }
}

// A relative length counts as 0 in a minimum and as 13 in a maximum.
int lengthMinOf(unsigned bound) {
    return rules::isRelativeLength(bound) ? 0 : static_cast<int>(bound);
}
int lengthMaxOf(unsigned bound) {
    return rules::isRelativeLength(bound) ? 13 : static_cast<int>(bound);
}

// Folds one record into the call's ranges; minima can only go down and maxima only up. The
// complete ranges take only non-ill records, and only their minima and lengths. The all ranges
// take every record passed in.
void takeRecord(CallRanges& c, const BiddingRuleRecord& r) {
    const int hcpMin = static_cast<int>(r.hcpMin());
    // A TP minimum of 0 falls back to the HCP minimum.
    const int tpMin = r.tpMin() == 0 ? hcpMin : static_cast<int>(r.tpMin());
    // A ply record whose minima are zero leaves the HCP and TP minima untouched, so it cannot pull
    // the listed minimum down to 0.
    const bool keepHcp = r.ply() && r.tpMin() == 0 && r.hcpMin() == 0;
    const bool keepTp = r.ply() && tpMin == 0;
    auto lower = [](int& value, int by) { value = std::min(value, by); };
    auto raise = [](int& value, int by) { value = std::max(value, by); };
    if (!r.ill()) {
        if (!keepHcp) lower(c.completeHcpMin, hcpMin);
        if (!keepTp) lower(c.completeTpMin, tpMin);
        for (int suit = 0; suit < 4; ++suit) {
            lower(c.completeLenMin[suit], lengthMinOf(r.lengthMin(suit)));
            raise(c.completeLenMax[suit], lengthMaxOf(r.lengthMax(suit)));
        }
    }
    if (!keepHcp) lower(c.allHcpMin, hcpMin);
    if (!keepTp) lower(c.allTpMin, tpMin);
    for (int suit = 0; suit < 4; ++suit) {
        lower(c.allLenMin[suit], lengthMinOf(r.lengthMin(suit)));
        raise(c.allLenMax[suit], lengthMaxOf(r.lengthMax(suit)));
    }
    raise(c.allTpMax, static_cast<int>(r.tpMax()));
    // An HCP maximum of 31 is replaced by the TP maximum: hcpMax 31 with tpMax 17 raises allHcpMax
    // to 17.
    raise(c.allHcpMax, static_cast<int>(r.hcpMax() == 31 ? r.tpMax() : r.hcpMax()));
}

std::array<std::string, 4> alertLines(const state::AlertTextTable* texts, unsigned entry) {
    std::array<std::string, 4> lines;
    // No alert entry or no text table gives four empty lines.
    if (entry == 0 || !texts) return lines;
    for (int i = 0; i < 4; ++i) {
        std::string line = (*texts)[static_cast<std::size_t>(i)][entry].substr(0, 25);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines[i] = line;
    }
    return lines;
}

}  // namespace

// Finds the first pass record from `offset` on and follows its link. The low 11 bits count
// records, so link 5 gives offset 5*kRecordBytes. Returns -1 when no pass record lies in the block
// or the target does not fit.
int passGroupOffset(const std::uint8_t* block, int offset) {
    for (int at = offset; inBlock(at); at += kRecordBytes) {
        const BiddingRuleRecord r = recordAt(block, at);
        if (r.strain() != rules::kStrainPass) continue;
        const int next = static_cast<int>(r.link() & 0x7FF) * kRecordBytes;
        return inBlock(next) ? next : -1;
    }
    return -1;
}

std::vector<std::string> RuleListingLines(const RuleListingInput& in) {
    std::vector<std::string> lines;
    const int seat = in.seatToAct & 3;
    lines.push_back(
        "--" +
        std::string(state::SeatNames[static_cast<std::size_t>(in.outputLanguage % 10)][seat]) +
        std::string(68, '-'));
    // Side 0 or 1 means a rule table governs; in a nonzero rule mode nothing is listed.
    const bool governed = in.ruleSide == 0 || in.ruleSide == 1;
    if (governed && in.ruleMode != 0) {
        lines.push_back("No Bidding Rule Table.");
        return lines;
    }
    lines.push_back("Call      HCP       TP     Club      Diamond   Heart     Spade     Alert");
    const int side = governed ? in.ruleSide : seat / 2;
    const std::uint8_t* block = in.blocks[static_cast<std::size_t>(side)];
    if (!block) return lines;
    // A governed listing starts at the rule cursor. Otherwise it starts at the block start and
    // skips one pass group per call already made, at most three: call 3 skips two. A failed hop
    // gives -1, which lists only the headers.
    int offset = governed ? in.ruleCursor : 0;
    if (!governed) {
        for (int made = 1; made < std::min(in.callNumber, 4) && offset >= 0; ++made) {
            offset = passGroupOffset(block, offset);
        }
    }
    const state::AlertTextTable* texts = in.alerts[static_cast<std::size_t>(side)];
    CallRanges current;
    std::string forcing;
    for (int at = offset; inBlock(at); at += kRecordBytes) {
        const BiddingRuleRecord r = recordAt(block, at);
        const std::string call = callText(r);
        // A new call flushes the previous one, unless nothing was collected yet or every record of
        // it was ill.
        if (call != current.call) {
            if (current.call != "**" && !current.allIll) lines.push_back(callLine(current, forcing));
            current = CallRanges{};
            current.call = call;
            current.alert = alertLines(texts, r.alert());
        }
        if (!r.ill()) current.allIll = false;
        // A record that does not apply at this vulnerability still counts for allIll but adds no
        // ranges. forcing keeps the mark of the last applicable record, and that mark can carry
        // over to the next call.
        if (applies(r, seat, in.vulnerability)) {
            static const char* const marks[] = {"  ", "F ", "FG", "MP"};
            forcing = marks[r.forcing()];
            takeRecord(current, r);
        }
        // The group's last record ends the scan and flushes the call in progress.
        if (r.LastOfGroup()) {
            if (!current.allIll) lines.push_back(callLine(current, forcing));
            break;
        }
    }
    return lines;
}

RuleListingInput currentRuleListingInput() {
    const state::QVglob& g = state::Glob;
    RuleListingInput in;
    in.seatToAct = g.SeatToAct & 3;
    in.vulnerability = g.Vulnerability;
    in.ruleSide = g.CurrentTableSide;
    in.ruleMode = g.RuleMode;
    in.callNumber = g.CallNumber;
    const engine::RulePlace& cursor = engine::Engine.auction.RuleCursor;
    in.ruleCursor = cursor.Offset;
    for (std::size_t side = 0; side < 2; ++side) {
        // A missing table block becomes nullptr, for which RuleListingLines lists only the
        // headers.
        in.blocks[side] = g.CurrentTableBlocks[side] ? g.CurrentTableBlocks[side]->data() : nullptr;
        in.alerts[side] = &g.AlertTexts[side];
    }
    // The cursor names the block it lies in: that block governs when it is one of the two.
    if ((in.ruleSide == 0 || in.ruleSide == 1) && cursor.Block &&
        cursor.Block != in.blocks[static_cast<std::size_t>(in.ruleSide)]) {
        for (std::size_t side = 0; side < 2; ++side) {
            if (cursor.Block == in.blocks[side]) in.ruleSide = static_cast<int>(side);
        }
    }
    return in;
}

}  // namespace quorvel::options
