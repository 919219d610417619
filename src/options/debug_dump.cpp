/*
 * Builds the engine's debug dump as text lines and writes it to a file. DebugDumpLines reads the
 * shared game state (state::Glob) and engine state (Engine, LastCallChoice, search caches). It
 * appends sections in a fixed order: the deal, every seat's ranges, then either the
 * call-evaluation table (mode 1) or the card-play statistics (any other mode). In mode 2 it first
 * stores the current card in the global play record, and that change outlives the dump.
 * WriteDebugDump saves the lines and returns what it reads back from the file.
 */
#include "options/debug_dump.h"

#include <cerrno>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "engine/call_choice_report.h"
#include "engine/engine_state.h"
#include "engine/search_caches.h"
#include "platform/atomic_file.h"
#include "state/code_tables.h"
#include "state/messages.h"
#include "state/qvglob.h"

namespace quorvel::options {

namespace {

using engine::Engine;

// Number n right-aligned in w characters (a wider number takes the room it needs).
std::string n(long long value, int width) {
    std::ostringstream out;
    out << std::setw(width) << value;
    return out.str();
}

// Low 16 bits in upper-case hex, zero-padded to four digits: 0x2F gives "002F", 0x12345 gives
// "2345".
std::string hex4(unsigned value) {
    std::ostringstream out;
    out << std::uppercase << std::hex << std::setw(4) << std::setfill('0') << (value & 0xFFFF);
    return out.str();
}

std::string hand(int seat, int suit) {
    return state::Glob.WorkingHands[static_cast<std::size_t>(seat)][static_cast<std::size_t>(suit)]
        .str();
}

// Gives the card this seat played to the current trick, taken from PlayRecord row TrickNumber-1
// and forced to exactly three characters. Outside tricks 1-kTricks it gives three blanks, so the
// layout keeps its width.
std::string cardOf(int seat) {
    const state::QVglob& g = state::Glob;
    if (g.TrickNumber < 1 || g.TrickNumber > state::kTricks) return "   ";
    std::string card = g.PlayRecord[static_cast<std::size_t>(g.TrickNumber - 1)]
                                   [static_cast<std::size_t>(state::recordedColumn(seat))];
    card.resize(3, ' ');
    return card;
}

// Seats 0-3 are drawn as North, South, East, West. Suits are listed spades first, so suitNames[i]
// must stay aligned with suits[i].
void dealLines(std::vector<std::string>& out, int mode) {
    const std::string pad = state::Texts.MessageTexts[state::kPad10];
    static const char* const suitNames[] = {"S", "H", "D", "C"};
    static const int suits[] = {3, 2, 1, 0};
    out.push_back("                  NORTH");
    for (int i = 0; i < 4; ++i) out.push_back(pad + "      " + suitNames[i] + " " + hand(0, suits[i]));
    out.push_back("       WEST                    EAST");
    for (int i = 0; i < 4; ++i) {
        const std::string west = "     " + std::string(suitNames[i]) + " " + hand(3, suits[i]);
        const std::string east = std::string(suitNames[i]) + " " + hand(2, suits[i]);
        // Except in mode 1, the gap between West and East shows the current trick: North's card on
        // the spade row, West's and East's on the heart row, South's on the diamond row. Each
        // filler is eight characters wide (2+3+3 or 3+1+3+1), like the plain gap, so East's column
        // does not move.
        if (mode == 1 || i == 3) {
            out.push_back(west + "        " + east);
        } else if (i == 0) {
            out.push_back(west + "  " + cardOf(0) + "   " + east);
        } else if (i == 1) {
            out.push_back(west + cardOf(3) + " " + cardOf(2) + " " + east);
        } else {
            out.push_back(west + "  " + cardOf(1) + "   " + east);
        }
    }
    out.push_back(pad + "        SOUTH");
    for (int i = 0; i < 4; ++i) out.push_back(pad + "      " + suitNames[i] + " " + hand(1, suits[i]));
    out.push_back("");
}

using SeatArray = std::array<std::uint8_t, 4>;

// Four seats in North, South, East, West order, each as a 3-wide minimum, a dash and a 2-wide
// maximum: 12 and 14 give " 12-14".
std::string ranges(const SeatArray& lo, const SeatArray& hi) {
    std::string text;
    for (int seat = 0; seat < 4; ++seat) text += n(lo[seat], 3) + "-" + n(hi[seat], 2);
    return text;
}

// Works like ranges, but bracketed, with the first minimum 2 wide so the columns line up after "
// certain (". A first seat of 5-9 gives "    certain ( 5- 9".
std::string certain(const SeatArray& lo, const SeatArray& hi) {
    std::string text = "    certain (" + n(lo[0], 2) + "-" + n(hi[0], 2);
    for (int seat = 1; seat < 4; ++seat) text += n(lo[seat], 3) + "-" + n(hi[seat], 2);
    return text + ")";
}

void rangeLines(std::vector<std::string>& out, int mode) {
    const auto& s = Engine.inference.SeatInference;
    const state::QVglob& g = state::Glob;
    // Only mode 2 shows the play view: HCP and TP minima from the floor arrays, lengths from the
    // SLen arrays, plus certain lines. Other modes use the W arrays. The HCP and TP maxima come
    // from the W arrays in both views.
    const bool play = mode == 2;
    out.push_back(play ? "Play = " + g.CurrentCard.str() +
                             "  ============================================================="
                       : "Bid = " + g.CurrentCall.str() +
                             " ===============================================================");
    out.push_back("              North South East  West               North South East  West");
    std::string aces;
    for (int seat = 0; seat < 4; ++seat) aces += n(s.AcesShown[seat], 6);
    out.push_back("HCP min-max " + ranges(play ? s.HcpFloor : s.WHcpMin, s.WHcpMax) +
                  "         Ace " + aces);
    if (play) out.push_back(certain(s.CHcpMin, s.CHcpMax));
    out.push_back(" TP min-max " + ranges(play ? s.TpFloor : s.WTpMin, s.WTpMax) + "  DP min-max " +
                  ranges(s.WDpMin, s.WDpMax));
    out.push_back("");
    const auto& lo = play ? s.SLenMin : s.WLenMin;
    const auto& hi = play ? s.SLenMax : s.WLenMax;
    out.push_back("  C min-max " + ranges(lo[0], hi[0]) + "   D min-max " + ranges(lo[1], hi[1]));
    if (play) {
        // Two suits' certain ranges share one line. substr(13) drops the "    certain (" that
        // leads the second string, and the same prefix is written back before it.
        out.push_back(certain(s.CLenMin[0], s.CLenMax[0]) + "    certain (" +
                      certain(s.CLenMin[1], s.CLenMax[1]).substr(13));
    }
    out.push_back("  H min-max " + ranges(lo[2], hi[2]) + "   S min-max " + ranges(lo[3], hi[3]));
    if (play) {
        out.push_back(certain(s.CLenMin[2], s.CLenMax[2]) + "    certain (" +
                      certain(s.CLenMin[3], s.CLenMax[3]).substr(13));
    }
    out.push_back("");
}

void evaluationLines(std::vector<std::string>& out) {
    const engine::CallChoiceReport& report = engine::LastCallChoice;
    const int matched = Engine.auction.MatchedRun.Count;
    // The table is left out when rules matched this call and no fallback was flagged. It appears
    // when nothing matched or the fallback flag is set.
    if (matched != 0 && report.RuleFallbackFlag == 0) return;
    const auto& e = report.CallEvaluationTable;
    out.push_back("              C     D     H     S    NT            X    XX  Pass");
    for (int level = 0; level < 7; ++level) {
        // Levels 1-7 with columns C, D, H, S, NT; only the level-1 row adds X, XX and Pass from
        // columns 5-7.
        std::string line = "Level " + std::to_string(level + 1) + n(e[level][0], 8);
        for (int c = 1; c < 5; ++c) line += n(e[level][c], 6);
        if (level == 0) line += "     " + n(e[0][5], 8) + n(e[0][6], 6) + n(e[0][7], 6);
        out.push_back(line);
    }
    out.push_back("");
}

// Percentage of slots whose first entry (or second, with `second`) is held, truncated: 3 of 8
// slots gives 37.
template <typename Cache>
int fillPercent(const Cache& cache, bool second) {
    long long used = 0;
    for (const auto& slot : cache.slots) used += cache.holds(second ? slot.second : slot.first) ? 1 : 0;
    return static_cast<int>(used * 100 / static_cast<long long>(cache.slots.size()));
}

void playLines(std::vector<std::string>& out) {
    const engine::CardChoiceState& c = Engine.play.Choice;
    const engine::SearchState& search = Engine.search;
    out.push_back("FREQ  R0    R1    R2    R3    R4    R5    R6    R7    R8    R9   R10   R11   R12");
    // Each table prints 52 values as four suit rows of 13 ranks, indexed suit*13+rank; an empty
    // title prints no title line.
    auto table = [&](const char* title, auto value) {
        if (*title) out.push_back(title);
        static const char* const suits[] = {" C", " D", " H", " S"};
        for (int suit = 0; suit < 4; ++suit) {
            std::string line = suits[suit];
            for (int rank = 0; rank < 13; ++rank) line += n(value(suit * 13 + rank), 6);
            out.push_back(line);
        }
    };
    table("", [&](int i) { return static_cast<long long>(c.BestCount[i]); });
    table("WIN", [&](int i) { return static_cast<long long>(c.GoalCount[i]); });
    table("LOSE", [&](int i) { return static_cast<long long>(c.FailCount[i]); });
    table("PFACT1", [&](int i) { return static_cast<long long>(c.FinalScore[i]); });
    out.push_back("");
    out.push_back("SAMPLE=" + n(c.SampleTarget, 3) + "  BRANCH=" + n(search.BRANCH, 8) +
                  "  EXPECT=" + n(search.EXPECT, 8) + "         RSEED1=" +
                  hex4(Engine.dealer.RSEED1) + "  RSEED2=" + hex4(Engine.dealer.RSEED2));
    const auto& k = search.CacheCounters;
    using engine::kHplay;
    using engine::kSplay;
    using engine::kWlTable;
    // A nonzero SPLAY miss counter selects the three-cache report with fill levels and search
    // depth; otherwise the T7-T12 counters are shown.
    if (k[kSplay][2] != 0) {
        static const char* const titles[] = {"Cache Hit 1: WLTABLE=", "Cache Hit 2: WLTABLE=",
                                             "Miss Hit   : WLTABLE="};
        for (int row = 0; row < 3; ++row) {
            out.push_back(titles[row] + n(k[kWlTable][row], 9) + "  HPLAY=" + n(k[kHplay][row], 9) +
                          "  SPLAY=" + n(k[kSplay][row], 9));
        }
        const engine::SearchCaches& caches = engine::searchCaches();
        out.push_back("Cache Filled:WLTABLE=" + n(fillPercent(caches.WlTable, false), 3) + "%," +
                      n(fillPercent(caches.WlTable, true), 3) + "%" + "  HPLAY=" +
                      n(fillPercent(caches.Hplay, false), 3) + "%," +
                      n(fillPercent(caches.Hplay, true), 3) + "%" + "  SPLAY=" +
                      n(fillPercent(caches.Splay, false), 3) + "%," +
                      n(fillPercent(caches.Splay, true), 3) + "%" +
                      "  Search Depth=" + std::to_string(search.DepthLimit));
    } else {
        static const char* const titles[] = {"CacheHit1:T7=", "CacheHit2:T7=", "Miss Hit :T7="};
        static const char* const names[] = {" T8=", " T9=", " T10=", " T11=", " T12="};
        static const int widths[] = {7, 7, 8, 8, 8};
        for (int row = 0; row < 3; ++row) {
            std::string line = titles[row] + n(k[engine::kT7][row], 6);
            // Counter kT7+1+t is printed as T(8+t), so these counters must stay consecutive after
            // kT7.
            for (int t = 0; t < 5; ++t) line += names[t] + n(k[engine::kT7 + 1 + t][row], widths[t]);
            out.push_back(line);
        }
    }
    out.push_back("");
}

}  // namespace

std::vector<std::string> DebugDumpLines(int mode) {
    std::vector<std::string> out;
    state::QVglob& g = state::Glob;
    // The card just chosen stands in its seat's place of the current trick.
    if (mode == 2 && g.TrickNumber >= 1 && g.TrickNumber <= state::kTricks) {
        g.PlayRecord[static_cast<std::size_t>(g.TrickNumber - 1)]
                    [static_cast<std::size_t>(state::recordedColumn(g.SeatToAct & 3))] =
            g.CurrentCard.str();
    }
    // The mode-2 store above must come before dealLines, or cardOf would not show the chosen card.
    dealLines(out, mode);
    rangeLines(out, mode);
    if (mode == 1) {
        evaluationLines(out);
    } else {
        playLines(out);
    }
    return out;
}

// Returns the lines read back rather than the built ones, so the caller gets what the file
// actually holds.
Result<std::vector<std::string>> WriteDebugDump(const std::string& file, int mode) {
    const std::vector<std::string> lines = DebugDumpLines(mode);
    {
        // errno is cleared before each open so a failure that set it can be told from one that did
        // not; the latter is reported as EIO. The inner scope closes the output stream before the
        // file is reopened for reading.
        errno = 0;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines) out << line << "\r\n";
        // Flushing before the check makes a buffered write failure show in the stream state.
        out.flush();
        if (!out) return platform::fileError(file, "write", errno != 0 ? errno : EIO);
    }
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) return platform::fileError(file, "read", errno != 0 ? errno : EIO);
    std::vector<std::string> read;
    std::string line;
    while (std::getline(in, line)) {
        // getline keeps the CR of each CR LF line; it is dropped so the lines read back match
        // those written.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        read.push_back(line);
    }
    return read;
}

}  // namespace quorvel::options
