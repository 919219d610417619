/*
 * Works out a finished board from plain values: it scores the own table, turns its North-South
 * score into the result of the session's comparison, and fills a ScoreWindowView.
 * computeBoardResult picks the comparison with comparisonOf and computes the figures from the
 * user's side. It then flips the score breakdown to that side and fills the left panel, the
 * comparison panel and the buttons in that order. Symbol words are converted from Windows-1252 to
 * the window's UTF-8, and notices come from the message table.
 */
#include "scoring/board_result.h"

#include <cstdlib>

#include "platform/text_codec.h"
#include "records/deal_set.h"
#include "records/symbol_language.h"
#include "scoring/sheet_text.h"
#include "state/config.h"
#include "state/messages.h"
#include "state/qvglob.h"

namespace quorvel::scoring {

namespace {

using records::SymbolLanguage;

// Entries of the message table.
constexpr int kNotFinished = 9;
constexpr int kStartNextBoard = 10;

std::string utf8(std::string_view cp1252) {
    return platform::decodeText(cp1252, platform::Codepage::Windows1252);
}

// "+3  IMPs", "0  IMPs", "-5  IMPs".
std::string impText(int r, const std::string& value) {
    // Only positive values get a plus. The caller can pass a differently printed value while the
    // sign still follows r.
    return (r > 0 ? "+" : "") + value + "  IMPs";
}
std::string impText(int r) {
    return impText(r, std::to_string(r));
}

std::string trimmedLeft(std::string text) {
    // A text made only of spaces becomes empty, because find_first_not_of returns npos and erase
    // then removes everything.
    return text.erase(0, text.find_first_not_of(' '));
}

std::string madeDownText(int tricksValue) {
    // A negative value is the number of undertricks: -2 gives "Down  2", and 4 gives "Made  4".
    return (tricksValue < 0 ? "Down  " : "Made  ") + std::to_string(std::abs(tricksValue));
}

std::string seatWord(int language, int seat) {
    // Seat codes 4 (pending) and 5 (passed out) give an empty word instead of indexing the four
    // seat names.
    if (seat < 0 || seat > 3) return {};
    return utf8(SymbolLanguage(language).seatNames[static_cast<std::size_t>(seat)]);
}

// The side word of the user's side and a North-South score seen from that side.
std::string sideScoreText(int language, bool userEastWest, int nsScore) {
    const records::SymbolWords& words = SymbolLanguage(language);
    // The North-South score is negated for an East-West user, so 420 reads -420, right-aligned in
    // six places.
    return utf8(userEastWest ? words.eastWestWord : words.northSouthWord) + ":" +
           rightAligned(userEastWest ? -nsScore : nsScore, 6);
}

std::string contractBy(int language, const std::string& contract, const std::string& seat) {
    return records::FormatContractText(contract, language) + " by " + seat;
}

enum class Comparison { None, ClosedRoom, TwoTables, MatchPoints, CrossImps, Butler };

Comparison comparisonOf(const BoardResultInput& in) {
    // Checks run in this order, so the team flags outrank the pairs flags. The closed room is
    // chosen only once table A has a result (declarer not 4). A two-team match still waiting falls
    // through to the later checks and leaves boardResultValue empty.
    if ((in.twoTeamMatch || in.recordResultsMode == state::record_results::TableA) &&
        in.tableA.declarer != 4) {
        return Comparison::ClosedRoom;
    }
    if (in.threeTeamMatch || in.recordResultsMode == state::record_results::TablesAB)
        return Comparison::TwoTables;
    if (in.pairsTournament) {
        if (in.pairsMethod == state::pairs_method::MatchPoints) return Comparison::MatchPoints;
        if (in.pairsMethod == state::pairs_method::Imps) return Comparison::CrossImps;
        if (in.pairsMethod == state::pairs_method::Butler) return Comparison::Butler;
    }
    return Comparison::None;
}

// One column of a two-table panel: contract, result, score and IMPs of one table.
void fillTableColumn(std::array<std::string, 5>& lines, const BoardResultInput& in,
                     const OtherTableResult& table, int imps) {
    // Seats 2 and 3 count as East-West; integer division by two gives the side.
    const bool userEastWest = in.yourSeat / 2 != 0;
    if (table.declarer == 5) {
        lines[1] = "Pass out";
    } else {
        const std::string seat = seatWord(in.outputLanguage, table.declarer);
        // Only the first letter of the seat word is shown in these two-table columns, while the
        // closed-room panel shows the whole word.
        lines[1] = contractBy(in.outputLanguage, table.contract, seat.substr(0, 1));
        lines[2] = madeDownText(table.tricks);
    }
    lines[3] = sideScoreText(in.outputLanguage, userEastWest, table.nsScore);
    lines[4] = impText(imps);
}

void fillLeftPanel(ScoreWindowView& w, const BoardResultInput& in,
                   const state::ContractScoreResult& s, int userScore) {
    w.BoardNo = "Board No. " + std::to_string(in.boardNumber);
    if (in.declarer == 5) {
        w.Contract = "Pass out";
    } else {
        w.Contract =
            contractBy(in.outputLanguage, in.contract, seatWord(in.outputLanguage, in.declarer));
        // When made, this shows tricks over six, so 10 tricks gives "Made  4". When down,
        // overUnder already holds the negative count.
        w.MadeDown = madeDownText(s.overUnder < 0 ? s.overUnder : in.tricks - 6);
    }
    w.TrickPt = std::to_string(s.trickScore);
    w.Overtrick = std::to_string(s.overtricks);
    w.PartScore = std::to_string(s.partScoreBonus);
    w.Game = std::to_string(s.gameBonus);
    w.Slam = std::to_string(s.slamBonus);
    w.Dbl = std::to_string(s.doubledBonus);
    // When down, the undertrick cell shows the whole user score; otherwise it shows 0.
    w.Undertrick = s.overUnder < 0 ? std::to_string(userScore) : "0";
    w.Total = std::to_string(userScore);
}

struct Figures {
    // The meaning of r depends on the kind: signed IMPs, Board-a-Match points 0-2, or match points
    // in tenths.
    int r = 0;      // the result from the user's side
    int impsA = 0;  // two tables: IMPs against table A and table B
    int impsB = 0;
    int average = 0;  // match points: half a top, in tenths
};

void fillComparisonPanel(ScoreWindowView& w, const BoardResultInput& in, const Figures& f,
                         int userScore) {
    // Unlike comparisonOf, this ignores whether table A has a result, so a pending closed room
    // still gets its panel with the waiting notice.
    const bool closedRoom =
        in.twoTeamMatch || in.recordResultsMode == state::record_results::TableA;
    const bool twoTables =
        in.threeTeamMatch || in.recordResultsMode == state::record_results::TablesAB;
    if (!closedRoom && !twoTables && !in.pairsTournament) {
        // Sessions with no comparison have no panel; only a swing of 800 either way picks the good
        // or bad sound.
        if (userScore >= 800) w.soundKind = 7;
        if (userScore <= -800) w.soundKind = 8;
        return;
    }
    w.ImpPanelVisible = in.displayDuplicateScore;
    const bool userEastWest = in.yourSeat / 2 != 0;
    const int lang = in.outputLanguage;

    if (closedRoom) {
        w.ImpLine[0] = "[Closed Room]";
        const OtherTableResult& a = in.tableA;
        // Table A is still pending, so the not-finished and start-next-board notices replace the
        // result lines.
        if (a.declarer == 4) {
            w.ImpLine[2] = state::messageText(kNotFinished);
            w.ImpLine[4] = state::messageText(kStartNextBoard);
            return;
        }
        if (a.declarer == 5) {
            w.ImpLine[1] = "Pass out";
        } else {
            w.ImpLine[1] = contractBy(lang, a.contract, seatWord(lang, a.declarer));
            w.ImpLine[2] = madeDownText(a.tricks);
        }
        w.ImpLine[3] = sideScoreText(lang, userEastWest, a.nsScore);
        if (in.teamMethod == state::team_method::Imps) {
            w.ImpLine[4] = impText(f.r);
            if (f.r >= 10) w.soundKind = 7;
            if (f.r <= -10) w.soundKind = 8;
        } else {
            // halves maps 0, 1 and 2 to the 0, 1/2, 1 scale. The other Board-a-Match method prints
            // its 0, 1, 2 value as is.
            const char* halves[] = {"0", "1/2", "1"};
            const std::string points = in.teamMethod == state::team_method::BoardAMatch1
                                           ? halves[f.r]
                                           : std::to_string(f.r);
            w.ImpLine[4] = "Points:  " + points;
            if (f.r == 2) w.soundKind = 7;
            if (f.r == 0) w.soundKind = 8;
        }
    } else if (twoTables) {
        w.ImpLine[0] = "[Table A]";
        w.ImpLineC[0] = "[Table B]";
        w.ImpLine0CVisible = true;
        fillTableColumn(w.ImpLine, in, in.tableA, f.impsA);
        fillTableColumn(w.ImpLineC, in, in.tableB, f.impsB);
        // The sound goes by the sum over both tables: +6 and +5 make 11, which is good.
        if (f.impsA + f.impsB >= 10) w.soundKind = 7;
        if (f.impsA + f.impsB <= -10) w.soundKind = 8;
    } else if (in.pairsMethod == state::pairs_method::MatchPoints) {
        w.ImpLine[0] = "[Match points score]";
        w.ImpLine[2] = "Average";
        w.ImpLineC[2] = "   " + tenthsText(f.average);
        w.ImpLine[4] = "Match points";
        w.ImpLineC[4] = "   " + tenthsText(f.r);
        // Good at one and a half times the average, bad at half of it or less. With 9 tables the
        // average is 40 tenths, so good starts at 60 and bad is 20 or less.
        if (f.r >= (3 * f.average) / 2) {
            w.soundKind = 7;
        } else if (f.r <= f.average / 2) {
            w.soundKind = 8;
        }
    } else if (in.pairsMethod == state::pairs_method::Imps) {
        w.ImpLine[0] = "[IMP score]";
        // Per comparison needs a field of two tables at least; one table shows the sum.
        const bool perComparison = in.pairsScoring == 1 && in.travelTables > 1;
        // Per comparison divides the sum by the number of other tables: +12 IMPs with 5 tables
        // shows 3.00, trimmed. The plus sign still comes from the undivided sum.
        const std::string value = perComparison
                                      ? trimmedLeft(FormatTwoDecimals(
                                            6, static_cast<double>(f.r) / (in.travelTables - 1)))
                                      : std::to_string(f.r);
        w.ImpLine[4] = impText(f.r, value);
        // The threshold is two and a half IMPs per pair of the field, rounded down:
        // fieldTotalCount 7 gives 17.
        const int d = (5 * in.fieldTotalCount) / 2;
        if (f.r >= d) {
            w.soundKind = 7;
        } else if (f.r <= -d) {
            w.soundKind = 8;
        }
    } else {
        w.ImpLine[0] = "[IMP score]";
        w.ImpLine[2] = "Datum";
        w.ImpLineC[2] = sideScoreText(lang, userEastWest, in.datum);
        w.ImpLine[4] = impText(f.r);
        if (f.r >= 5) w.soundKind = 7;
        if (f.r <= -5) w.soundKind = 8;
    }
}

void fillButtons(ScoreWindowView& w, const BoardResultInput& in) {
    const bool butler = in.pairsMethod == state::pairs_method::Butler;
    if (in.pairsTournament) {
        w.TravellingScoreBtn = true;
        // Butler sessions get no ranking table button and no ranking refresh.
        w.RankingTableBtn = !butler;
        w.refreshTravelingScore = true;
        w.refreshRankingSheet = !butler;
        w.refreshOriginalScorePairs = true;
    }
    // The closed-room button needs table A to have a result. PBN sessions recording table A, or
    // tables A and B, get it too.
    w.ClosedRoomBtn = (in.twoTeamMatch || in.recordResultsMode == state::record_results::TableA ||
                       in.recordResultsMode == state::record_results::TablesAB) &&
                      in.tableA.declarer != 4;
    // The continuation notice appears only in a two-team match that is neither played from hand
    // records nor run by the auto player.
    w.ContinuationMsg = in.twoTeamMatch && !in.playHandRecords && in.autoPlayerRunning == 0;
    if (in.twoTeamMatch || in.recordResultsMode == state::record_results::TableA) {
        w.refreshPrivateScoreA = true;
    } else if (in.threeTeamMatch || in.recordResultsMode == state::record_results::TablesAB) {
        w.refreshPrivateScoreA = w.refreshPrivateScoreB = w.refreshPrivateScore3 = true;
    } else {
        w.refreshPrivateScore = true;
    }
    w.RecordedScoreCaption = in.reviewHandRecords || in.followHandRecords;
    // The window is shown only when no link mode is active.
    w.showWindow = in.oneHandPlay == state::link_mode::None;
}

}  // namespace

BoardResultOutcome computeBoardResult(const BoardResultInput& in) {
    BoardResultOutcome out;
    const bool passedOut = in.declarer == 5;
    const bool userEastWest = in.yourSeat / 2 != 0;

    // The own table's North-South score.
    state::ContractScoreResult s =
        state::ContractScore(in.contract, in.declarer, in.vulnerability, in.tricks);
    // ContractScore gives the declaring side's score, so East-West declarers turn it round to
    // North-South. A passed-out board keeps s.total as it comes.
    const int nsScore = !passedOut && in.declarer / 2 != 0 ? -s.total : s.total;

    // The comparison by the session's kind.
    Figures f;
    switch (comparisonOf(in)) {
        case Comparison::ClosedRoom:
            if (in.teamMethod == state::team_method::Imps) {
                out.boardResultValue = TeamImps(nsScore, in.tableA.nsScore);
                // boardResultValue stays North-South, while f.r is turned to the user's side.
                // Board-a-Match stores no value.
                f.r = userEastWest ? -*out.boardResultValue : *out.boardResultValue;
            } else {
                const int other = userEastWest ? -in.tableA.nsScore : in.tableA.nsScore;
                // Both scores are taken from the user's side: a North-South user with 420 against
                // the other table's 450 gets 0.
                f.r = BoardAMatchPoints(userEastWest ? -nsScore : nsScore, other);
            }
            break;
        case Comparison::TwoTables:
            f.impsA = TeamImps(nsScore, in.tableA.nsScore) * (userEastWest ? -1 : 1);
            f.impsB = TeamImps(nsScore, in.tableB.nsScore) * (userEastWest ? -1 : 1);
            break;
        case Comparison::MatchPoints:
            out.boardResultValue =
                MatchPointResult(nsScore, in.field, in.travelTop, in.travelBottom);
            // An East-West user gets the rest of the top. 9 tables give a top of 80 tenths, so a
            // North-South 50 leaves 30.
            f.r = userEastWest ? 10 * (in.travelTables - 1) - *out.boardResultValue
                               : *out.boardResultValue;
            // The average is half of 10 tenths per other table, so 9 tables give 40.
            f.average = 5 * (in.travelTables - 1);
            break;
        case Comparison::CrossImps:
            out.boardResultValue = CrossImpResult(nsScore, in.field, in.crossImpFactor);
            f.r = userEastWest ? -*out.boardResultValue : *out.boardResultValue;
            break;
        case Comparison::Butler:
            out.boardResultValue = ButlerResult(nsScore, in.datum);
            f.r = userEastWest ? -*out.boardResultValue : *out.boardResultValue;
            break;
        case Comparison::None:
            break;
    }

    // The breakdown and the total from the user's side.
    if (!passedOut && in.declarer / 2 != in.yourSeat / 2) {
        for (int* v : {&s.trickScore, &s.overtricks, &s.doubledBonus, &s.gameBonus,
                       &s.partScoreBonus, &s.slamBonus}) {
            *v = -*v;
        }
    }
    out.score = s;
    out.userScore = userEastWest ? -nsScore : nsScore;
    out.ownNsScore = nsScore;
    out.ownTricks = passedOut ? 0 : (s.overUnder < 0 ? s.overUnder : in.tricks - 6);
    // Review and Follow Hand Records boards are shown but not stored.
    out.store = !in.reviewHandRecords && !in.followHandRecords;

    // The score window.
    fillLeftPanel(out.window, in, s, out.userScore);
    fillComparisonPanel(out.window, in, f, out.userScore);
    fillButtons(out.window, in);
    return out;
}

}  // namespace quorvel::scoring
