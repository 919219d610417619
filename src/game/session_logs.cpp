// The results log, LASTSESS.2LG, the LASTSESS.REC files and the continuation of the last
// 2-team session.
#include "game/session_logs.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>

#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "game/neighbour_services.h"
#include "game/session_flow.h"
#include "platform/atomic_file.h"
#include "records/closed_room.h"
#include "records/record_files.h"
#include "records/sheet_header.h"
#include "scoring/board_comparison.h"
#include "scoring/sheet_text.h"
#include "state/config.h"
#include "state/contract_score.h"
#include "state/data_folders.h"
#include "state/imp_scale.h"
#include "state/menu_states.h"
#include "state/messages.h"
#include "state/network_state.h"
#include "state/qvglob.h"
#include "state/seat_routines.h"
#include "state/table_hooks.h"
#include "state/text_routines.h"

namespace quorvel::game {

// The session's tournament file. An empty name gives sessionLogPath no path, so WriteSessionLog
// writes nothing.
std::string CurrentTournamentFile;
// The LASTSESS.REC file index: 0 names LASTSESS.REC and 1 to 26 name LASTSESSa to LASTSESSz.
// NextLastSessionFile raises it from 0 to 1 before its first save.
int LastSessIndex = 0;

namespace {

// Message numbers passed to Texts.message.
constexpr int kDuplicateScoreNotSaved = 221;
constexpr int kFileNotFound = 21;
constexpr int kFileFormatError = 22;
// Indexed by declarer 0 to 3.
constexpr char kSeatLetters[] = "NSEW";

// A three-team match, or recording against table A or beyond, keeps a team log (.TLG). Other
// sessions keep a pairs log (.PLG).
bool teamLog() {
    return Glob.ThreeTeamMatch == 1 || Glob.RecordResultsMode >= state::record_results::TableA;
}

bool matchPointPairs() {
    return Glob.PairsTournament == 1 && Glob.PairsMethod == state::pairs_method::MatchPoints;
}

std::size_t slot(int b) {
    return static_cast<std::size_t>(b);
}

// OwnDeclarer 4 marks an unplayed board; every other value counts as played, passed-out boards (5)
// included. BoardCount is clamped to 0..kMaxBoards.
int playedBoards() {
    const int count = std::clamp(Glob.BoardCount, 0, state::kMaxBoards);
    int played = 0;
    for (int b = 0; b < count; ++b) played += Glob.BoardScoreTable.OwnDeclarer[slot(b)] != 4;
    return played;
}

// Match points in tenths: the whole points, then "." and the tenth and a blank, or a blank.
std::string matchPointText(int tenths) {
    // Example: 57 gives "5.7 " and 60 gives "6 ".
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(std::abs(tenths % 10));
    return text + " ";
}

// Only positive values get "+": 0 reads "0", and negatives keep their own minus.
std::string signedText(int value) {
    return (value > 0 ? "+" : "") + std::to_string(value);
}

// The won and lost IMPs of the user's side against one other table.
std::string teamSummary(const state::PerBoard<int>& otherScores) {
    int nsWon = 0;
    int nsLost = 0;
    const int count = std::clamp(Glob.BoardCount, 0, state::kMaxBoards);
    for (int b = 0; b < count; ++b) {
        // Each board's own N-S score is compared with the other table's. The IMPs go to won or
        // lost according to the comparison's sign, counted for N-S.
        const state::ImpComparison c = state::ImpsFromDifference(
            Glob.BoardScoreTable.OwnNsScore[slot(b)], otherScores[slot(b)]);
        (c.sign == 1 ? nsWon : nsLost) += c.imps;
    }
    // Seats 2 and 3 (E-W) swap won and lost, so the summary is from the user's side.
    if (Glob.YourSeat / 2 != 0) std::swap(nsWon, nsLost);
    return std::to_string(nsWon) + "-" + std::to_string(nsLost);
}

std::string pairsSummary() {
    // PairsRunning is refreshed before it is read.
    state::PairsRunningTotals();
    const state::PairsTotals& p = state::PairsRunning;
    std::string line;
    // Butler returns here with the total alone and no rank.
    if (Glob.PairsMethod == state::pairs_method::Butler) return signedText(p.PairsTotal) + " IMPs ";
    if (Glob.PairsMethod == state::pairs_method::MatchPoints) {
        if (Config.PairsScoring == 1) {
            // A field of one table has no average: the percentage is written as 0.
            const double percent =
                p.PairsAverage != 0 ? p.PairsTotal * 100.0 / (2.0 * p.PairsAverage) : 0.0;
            line = scoring::FormatTwoDecimals(6, percent) + "%  Total=";
        }
        line += matchPointText(p.PairsTotal) + "Match Points  Avg.=" + matchPointText(p.PairsAverage);
    } else if (Config.PairsScoring == 0) {
        line = signedText(p.PairsTotal) + " IMPs ";
    } else {
        // The total is averaged over the other tables, e.g. 12 over 4 tables gives 12 / 3 = 4.00.
        const double average =
            Glob.TravelTables > 1 ? static_cast<double>(p.PairsTotal) / (Glob.TravelTables - 1) : 0.0;
        line = (p.PairsTotal > 0 ? "+" : "") +
               state::TrimBlanks(scoring::FormatTwoDecimals(7, average)) + " IMPs ";
    }
    // The rank is shown only with a field, e.g. FieldTotalCount 9 shows Rank=p/10.
    if (Glob.FieldTotalCount > 0) {
        line += " Rank=" + std::to_string(p.PairsRank) + "/" + std::to_string(Glob.FieldTotalCount + 1);
    }
    return line;
}

std::string summaryLine() {
    const int played = playedBoards();
    // While boards are unplayed, the line gives only the played and total counts.
    if (played < Glob.BoardCount) {
        return "\t" + state::CountedNoun(played, "board", "boards") + " / total " +
               state::CountedNoun(Glob.BoardCount, "board", "boards");
    }
    const state::BoardScores& t = Glob.BoardScoreTable;
    std::string line = "       !";
    // Once every board is played, the summary follows the session kind: two tables A and B, table
    // A alone, or pairs. Any other kind keeps only the leading marker.
    if (Glob.ThreeTeamMatch == 1 || Glob.RecordResultsMode == state::record_results::TablesAB) {
        line += "[You vs. A] " + teamSummary(t.OtherNsScore) + "  [You vs. B] " +
                teamSummary(t.ThirdNsScore);
    } else if (Glob.RecordResultsMode == state::record_results::TableA) {
        line += "[You vs. Opponents] " + teamSummary(t.OtherNsScore);
    } else if (Glob.PairsTournament == 1) {
        line += pairsSummary();
    }
    return line;
}

std::string resultText(int value) {
    // Match-point pairs results are in tenths and drop matchPointText's trailing blank. Every
    // other result is a plain number.
    if (!matchPointPairs()) return std::to_string(value);
    std::string text = matchPointText(value);
    text.pop_back();
    return text;
}

std::string boardLine(int b) {
    const state::BoardScores& t = Glob.BoardScoreTable;
    std::string line = "       #" + std::to_string(b + 1);
    const int declarer = t.OwnDeclarer[slot(b)];
    if (declarer == 4) return line + "\t****";
    const std::string result = resultText(t.BoardResultValue[slot(b)]);
    if (declarer == 5) return line + "\tP.O.\t\t\t\t\t" + result;
    std::string contract = t.OwnContract[slot(b)];
    contract.resize(4, ' ');
    const int score = t.OwnNsScore[slot(b)];
    line += "\t" + contract + "\t" + kSeatLetters[std::clamp(declarer, 0, 3)] + "\t" +
            std::to_string(t.OwnTricks[slot(b)]) + "\t";
    // A positive score fills the N-S column. Zero or a negative score goes negated into the next
    // column, so 0 shows as "\t0" and -420 shows as "\t420".
    line += score > 0 ? std::to_string(score) + "\t" : "\t" + std::to_string(-score);
    return line + "\t" + result;
}

// Rewrites `path` with `text`; a failure asks Retry or Cancel. False after Cancel.
bool writeOrAsk(const std::filesystem::path& path, const std::string& text) {
    // The loop repeats until the write succeeds or the user picks Cancel, sounding 6 before each
    // question.
    while (!platform::writeFileAtomically(path, text)) {
        Hooks.PlaySoundIfEnabled(6);
        if (!Hooks.messageBox(platform::BoxKind::RetryWrite,
                              Texts.message(kDuplicateScoreNotSaved))) {
            return false;
        }
    }
    return true;
}

std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

std::string rightAligned(int value, std::size_t width) {
    return scoring::rightAligned(value, width);
}

std::filesystem::path lastSessionLogPath() {
    return std::filesystem::path(DataFolders.BidsysFolder) / "LASTSESS.2LG";
}

// A trimmed field as a number: empty reads 0, anything else that is no number fails.
std::optional<int> numberField(std::string_view line, std::size_t from, std::size_t to) {
    // Columns are 1-based and inclusive, so 7 to 9 reads three characters. A line shorter than
    // `from` reads as empty, which gives 0.
    const std::string text = state::TrimBlanks(
        from - 1 < line.size() ? line.substr(from - 1, to - from + 1) : std::string_view());
    if (text.empty()) return 0;
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no "+", so a leading one is skipped, e.g. " +12" reads 12. "1 2" fails
    // because parsing stops before the end.
    const auto [ptr, ec] = std::from_chars(text.data() + (text[0] == '+'), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::string columns(std::string_view line, std::size_t from, std::size_t to) {
    // Same 1-based inclusive columns, padded with blanks to the full width. A short line therefore
    // gives blanks, and c[0] always exists.
    std::string text(from - 1 < line.size() ? line.substr(from - 1, to - from + 1) : std::string_view());
    text.resize(to - from + 1, ' ');
    return text;
}

void clearTable() {
    Hooks.HideAllCards();
    Hooks.ClearTrick();
    Hooks.HidePlayPanel();
    Hooks.HideContract();
    state::UpdateMenuStates();
}

void lastSessionLogError(const std::string& detail) {
    Hooks.PlaySoundIfEnabled(6);
    Hooks.messageBox(platform::BoxKind::Error, DataFolders.BidsysFolder + "LASTSESS.2LG" +
                                                   Texts.message(kFileFormatError) + detail);
}

// Why a table's contract, declarer digit and tricks are no result; empty when they are one.
std::string tableFault(const std::string& contract, const std::optional<int>& declarer,
                       const std::optional<int>& tricks, const std::optional<int>& score,
                       const char* room) {
    // Checks run in order, and the first fault found is returned: a malformed number, then
    // resultFault on contract and tricks, then a score on a passed-out board, then the declarer,
    // which must be 5 for "P.O." and 0 to 3 otherwise.
    if (!declarer || !tricks || !score) return std::string("A number of the ") + room + " is malformed.";
    if (std::string fault = state::resultFault(contract, *tricks); !fault.empty()) return fault;
    const bool passedOut = contract == "P.O.";
    if (passedOut && *score != 0) return std::string("A passed-out board of the ") + room + " has a score.";
    if (passedOut ? *declarer != 5 : *declarer < 0 || *declarer > 3) {
        return std::string("The declarer of the ") + room + " is not " +
               (passedOut ? "5 (passed out)." : "0 to 3.");
    }
    return {};
}

}  // namespace

// Blank digit columns are no numbers here: a blank declarer would otherwise read as North.
Result<TeamSessionLine> ParseTeamSessionLine(std::string_view line) {
    const auto digit = [&](std::size_t column) -> std::optional<int> {
        const std::string c = columns(line, column, column);
        if (c[0] < '0' || c[0] > '9') return std::nullopt;
        return c[0] - '0';
    };
    TeamSessionLine b;
    // The layout is the one teamSessionLogText writes. Columns 1-4 hold the own contract, 6 the
    // declarer, 7-9 the tricks and 10-15 the score. Columns 21-24 hold the other contract, 26 the
    // status, 27-29 the tricks and 30-35 the score.
    b.own = columns(line, 1, 4);
    // Four blanks mark an unplayed open room; its numbers are not read and keep their defaults.
    // The closed room is always checked.
    if (b.own != "    ") {
        const auto declarer = digit(6);
        const auto tricks = numberField(line, 7, 9);
        const auto score = numberField(line, 10, 15);
        if (std::string fault = tableFault(b.own, declarer, tricks, score, "open room"); !fault.empty()) {
            return Error{0, fault, 0};
        }
        b.ownDeclarer = *declarer;
        b.ownTricks = *tricks;
        b.ownScore = *score;
    }
    b.other = columns(line, 21, 24);
    const auto status = digit(26);
    const auto tricks = numberField(line, 27, 29);
    const auto score = numberField(line, 30, 35);
    if (std::string fault = tableFault(b.other, status, tricks, score, "closed room"); !fault.empty()) {
        return Error{0, fault, 0};
    }
    b.status = *status;
    b.otherTricks = *tricks;
    b.otherScore = *score;
    return b;
}

namespace {

// Board slot b (from 0) of the session, from its checked line.
void takeTeamBoard(const TeamSessionLine& line, int b, int count) {
    state::BoardScores& t = Glob.BoardScoreTable;
    const std::size_t i = slot(b);
    t.OwnContract[i] = line.own;
    // Each played board sets BoardNumber to the board after it, or to 0 after the last one.
    // Example: with 8 boards of which 1-3 are played, BoardNumber ends at 3.
    if (line.own != "    ") {
        t.OwnDeclarer[i] = line.ownDeclarer;
        t.OwnTricks[i] = line.ownTricks;
        t.OwnNsScore[i] = line.ownScore;
        t.BoardPlayed[i] = 1;
        Glob.BoardNumber = b + 1 == count ? 0 : b + 1;
    }
    t.OtherContract[i] = line.other;
    t.ClosedRoomStatus[i] = line.status;
    t.OtherTricks[i] = line.otherTricks;
    t.OtherNsScore[i] = line.otherScore;
    // IMPs are computed only for a played open room, under the IMP method, with a closed-room
    // status other than 4.
    if (line.own != "    " && Glob.TeamMethod == state::team_method::Imps && line.status != 4) {
        t.BoardResultValue[i] = scoring::TeamImps(t.OwnNsScore[i], t.OtherNsScore[i]);
    }
}

}  // namespace

std::string sessionLogPath() {
    if (CurrentTournamentFile.empty()) return {};
    // The path is the tournament file's base name with .TLG or .PLG; it is empty without a file.
    return state::SplitFileName(CurrentTournamentFile).base + (teamLog() ? ".TLG" : ".PLG");
}

std::string sessionLogText() {
    std::string text = summaryLine() + "\r\n";
    const int count = std::clamp(Glob.BoardCount, 0, state::kMaxBoards);
    for (int b = 0; b < count; ++b) text += boardLine(b) + "\r\n";
    return text;
}

void WriteSessionLog() {
    // LogPending is cleared even when there is no path or the user cancels, so a pending log is
    // tried at most once.
    if (Glob.LogPending == 0) return;
    const std::string path = sessionLogPath();
    // A session without a file of its own has nowhere to keep its log.
    if (!path.empty()) (void)writeOrAsk(path, sessionLogText());
    Glob.LogPending = 0;
}

void WriteLogOfRunningSession() {
    const state::QVglob& g = Glob;
    // Net guests write nothing. Only three-team, pairs and recorded-table sessions have a results
    // log.
    if (state::Net.NetGuest == 1) return;
    if (g.ThreeTeamMatch == 1 || g.PairsTournament == 1 ||
        g.RecordResultsMode >= state::record_results::TableA) {
        WriteSessionLog();
    }
}

std::string teamSessionLogText() {
    static constexpr const char* kMethods[] = {" IMPs          ", " Board-a-Match1", " Board-a-Match2"};
    // The header has the board count in columns 1-2 and a blank, then the method name in columns
    // 4-17, which ContinueLastSession reads back. The clamps keep the method index within the
    // three names and each digit to one column.
    std::string text = rightAligned(Glob.BoardCount, 2) + kMethods[std::clamp(Glob.TeamMethod, 0, 2)] + "\r\n";
    const state::BoardScores& t = Glob.BoardScoreTable;
    const int count = std::clamp(Glob.BoardCount, 0, state::kMaxBoards);
    for (int b = 0; b < count; ++b) {
        const std::size_t i = slot(b);
        text += padded(t.OwnContract[i], 4) + " " + std::to_string(std::clamp(t.OwnDeclarer[i], 0, 5)) +
                rightAligned(t.OwnTricks[i], 3) + rightAligned(t.OwnNsScore[i], 6) + "     " +
                padded(t.OtherContract[i], 4) + " " +
                std::to_string(std::clamp(t.ClosedRoomStatus[i], 0, 5)) +
                rightAligned(t.OtherTricks[i], 3) + rightAligned(t.OtherNsScore[i], 6) + "\r\n";
    }
    return text;
}

void WriteTeamSessionLog() {
    // Nothing is written while closed-room results are pending. The continuation command is
    // enabled only after a successful write.
    if (records::ClosedRoomResultsPending()) return;
    if (!writeOrAsk(lastSessionLogPath(), teamSessionLogText())) return;
    Hooks.setMenuEnabled("ContinuationOfTheLastSessionCmd", true);
}

std::string lastSessionRecordName(int index) {
    if (index <= 0) return "LASTSESS.REC";
    // Beyond the letters there is no name: nothing is written rather than an earlier file
    // overwritten.
    if (index > 26) return {};
    return "LASTSESS" + std::string(1, static_cast<char>('a' + index - 1)) + ".REC";
}

void SaveLastSession() {
    std::string text;
    const int count = std::clamp(Glob.BoardCount, 0, state::kMaxBoards);
    // A board gets a record only if it was played and the first row of its auction holds a
    // non-blank call. Each record is a marker line, the sheet header, a blank line and the hand
    // record numbered b + 1.
    for (int b = 0; b < count; ++b) {
        const auto& firstRound = Glob.SessionAuctionRecords[slot(b)][0];
        const bool bid =
            std::any_of(firstRound.begin(), firstRound.end(),
                        [](const std::string& call) { return state::TrimBlanks(call) != ""; });
        if (Glob.BoardScoreTable.BoardPlayed[slot(b)] != 1 || !bid) continue;
        text += "<Hand Record>\r\n";
        records::WriteSheetHeader(text, "");
        text += "\r\n";
        records::WriteHandRecord(text, "", b + 1);
    }
    const std::string name = lastSessionRecordName(LastSessIndex);
    // Nothing is written when no board qualifies or the index has no name.
    if (text.empty() || name.empty()) return;
    const Status saved =
        platform::writeFileAtomically(std::filesystem::path(DataFolders.ProgramFolder) / name, text);
    if (saved) return;
    // Said, not lost silently: in a box, or on the status line while a link plays (a box
    // would hold the link's dialogue up).
    if (Config.OneHandPlay != state::link_mode::None) {
        state::setStatusText("The boards of the last session were not saved: " +
                             saved.error().message);
        return;
    }
    Hooks.PlaySoundIfEnabled(6);
    Hooks.messageBox(platform::BoxKind::Error,
                     "The boards of the last session were not saved.\r" + saved.error().message);
}

void NextLastSessionFile() {
    if (LastSessIndex == 0) LastSessIndex = 1;
    if (Config.AutomaticRecording == 1) SaveLastSession();
    // The index advances even when AutomaticRecording is off, so each call keeps its own letter.
    ++LastSessIndex;
}

bool ContinueLastSession() {
    state::QVglob& g = Glob;
    // The call is refused while the program is busy or the auto player runs.
    if (g.BusyFlag > 0 || g.AutoPlayerRunning != 0) return false;
    // Both files are read and checked first: a faulty one leaves the running session.
    const std::string closed = DataFolders.BidsysFolder + "CLOSED.HND";
    records::BoardNumbers numbers{};
    // This first reading of CLOSED.HND fills a local number table and FileDeals.count, which the
    // log header must match.
    if (const Status read = records::ReadHandFile(closed, numbers, false, 1); !read) {
        records::ReportRecordError(read.error());
        return false;
    }
    const int deals = records::FileDeals.count;
    Result<state::TextFileReader> opened = state::TextFileReader::open(lastSessionLogPath());
    if (!opened) {
        Hooks.PlaySoundIfEnabled(6);
        Hooks.messageBox(platform::BoxKind::Error,
                         DataFolders.BidsysFolder + "LASTSESS.2LG" + Texts.message(kFileNotFound));
        return false;
    }
    state::TextFileReader& file = opened.value();
    const std::string header = file.readLine();
    const std::optional<int> count = numberField(header, 1, 2);
    // A missing or unequal count fails, e.g. a header of 16 against 8 boards in CLOSED.HND.
    if (!count || *count != deals) {
        lastSessionLogError("\nLine 1: " + state::CountedNoun(deals, "board is", "boards are") +
                            " in CLOSED.HND.");
        return false;
    }
    std::vector<TeamSessionLine> boards;
    for (int b = 0; b < *count; ++b) {
        if (file.atEnd()) {
            lastSessionLogError("\nThe file ends after board " + std::to_string(b) + ".");
            return false;
        }
        const std::string line = file.readLine();
        Result<TeamSessionLine> board = ParseTeamSessionLine(line);
        if (!board) {
            lastSessionLogError("\nLine " + std::to_string(b + 2) + ": " + board.error().message +
                                "\n[" + line + "]");
            return false;
        }
        boards.push_back(std::move(board.value()));
    }

    // From here the running session is replaced. If this second reading fails, the phase stays
    // NoBoard and the table is cleared.
    g.GamePhase = state::Phase::NoBoard;
    if (const Status read = records::ReadHandFile(closed, g.BoardScoreTable.BoardNumbers, true, 0); !read) {
        records::ReportRecordError(read.error());
        clearTable();
        return false;
    }
    // SessionFromFile is set before ResetSession, which writes the ending session's logs.
    // BoardCount is then taken from the deals just read.
    g.SessionFromFile = 1;
    ResetSession();
    g.SessionFileName = closed;
    g.BoardCount = engine::Engine.deals.SessionDeals.SessionDealCount;
    ResetTableDisplay();
    g.TwoTeamMatch = 1;
    // Header columns 4-17 name the method, and any other text counts as IMPs. ScoringTactics is 1
    // only for IMPs.
    const std::string method = state::TrimBlanks(columns(header, 4, 17));
    g.TeamMethod = method == "Board-a-Match1"   ? state::team_method::BoardAMatch1
                   : method == "Board-a-Match2" ? state::team_method::BoardAMatch2
                                                : state::team_method::Imps;
    engine::EngineOptions.ScoringTactics = g.TeamMethod == state::team_method::Imps ? 1 : 0;
    // BoardNumber starts at 0, so a file with no played board starts at board 1. takeTeamBoard
    // then moves it past the last played board.
    g.BoardNumber = 0;
    for (int b = 0; b < *count; ++b) takeTeamBoard(boards[slot(b)], b, *count);
    Hooks.ShowSessionCaption();
    state::UpdateMenuStates();
    return true;
}

}  // namespace quorvel::game
