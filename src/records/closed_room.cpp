/*
 * Runs the main program's side of the closed-room exchange. One function-static ChildProcess holds
 * the auto player started last: LaunchAutoPlayer starts it, and the query functions and
 * ReadClosedRoomResults check it. PrepareClosedRoom must run before LaunchAutoPlayer. It writes
 * CLOSED.HND, deletes the stop flag, the last session's log and the result files, and marks each
 * board pending with ClosedRoomStatus 4. ReadClosedRoomResults then reads each pending board's
 * result file. It stores the contract, tricks and score, and replaces status 4 with the declarer.
 */
#include "records/closed_room.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/atomic_file.h"
#include "platform/child_process.h"
#include "platform/file_paths.h"
#include "records/deal_set.h"
#include "records/record_files.h"
#include "state/config.h"
#include "state/data_folders.h"
#include "state/qvglob.h"
#include "state/table_hooks.h"

namespace quorvel::records {

namespace {

// Created on first use and shared by every function here.
platform::ChildProcess& autoPlayerProcess() {
    static platform::ChildProcess process;
    return process;
}

// Pads with leading spaces to the width; longer text is kept whole. For example, 5 at width 3
// gives "  5".
std::string rightAligned(int value, std::size_t width) {
    std::string text = std::to_string(value);
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

// Spaces on both sides are trimmed; a blank field or any leftover non-number character gives
// nothing. For example, " -2" reads as -2.
std::optional<int> numberIn(std::string_view field) {
    const auto first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    field = field.substr(first, field.find_last_not_of(' ') - first + 1);
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

// Splits at '\n' and drops one trailing '\r' per line; a final newline adds no empty line, but an
// empty first line is kept. This matters because an empty first line in a result file means no
// error.
std::vector<std::string> textLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

void removeFile(const std::filesystem::path& path) {
    std::error_code ignored;  // a missing file is no error
    std::filesystem::remove(platform::findPath(path), ignored);
}

// The order of the seven values sets their positions on the auto player's command line.
void appendFirstSeven(std::vector<std::string>& args, const state::LeadAndCountSignals& s) {
    for (int v : {s.LeadFromAKSuit, s.LeadFromAKNt, s.LengthLeadSuit, s.LengthLeadNt, s.CountSignal,
                  s.UpsideDownCount, s.UpsideDownAttitude}) {
        args.push_back(std::to_string(v));
    }
}

}  // namespace

std::string resultFileName(int board) {
    return "AUTORSLT.B" + std::to_string(board);
}

std::filesystem::path closedRoomFolder() {
    return std::filesystem::path(state::DataFolders.BidsysFolder);
}

// Columns: 4-character contract, a space, the declarer digit, tricks in 3 and score in 6. For
// example, {"3NT ", 2, 3, -600} gives "3NT  2  3  -600", 15 characters.
std::string formatResultLine(const ClosedRoomResult& r) {
    return padded(r.contract.substr(0, 4), 4) + " " + std::to_string(r.declarer) +
           rightAligned(r.tricks, 3) + rightAligned(r.nsScore, 6);
}

std::optional<ClosedRoomResult> parseResultLine(std::string_view line) {
    if (line.size() < 15) return std::nullopt;
    ClosedRoomResult r;
    r.contract = std::string(line.substr(0, 4));
    const char declarer = line[5];
    // Declarer 4 is refused because the declarer is stored as ClosedRoomStatus, where 4 marks a
    // board still pending.
    if (declarer < '0' || declarer > '5' || declarer == '4') return std::nullopt;
    r.declarer = declarer - '0';
    const std::optional<int> tricks = numberIn(line.substr(6, 3));
    const std::optional<int> score = numberIn(line.substr(9, 6));
    // Tricks must lie between -13 and 7.
    if (!tricks || !score || *tricks < -13 || *tricks > 7) return std::nullopt;
    r.tricks = *tricks;
    r.nsScore = *score;
    return r;
}

ClosedRoomResultFile parseResultFile(std::string_view text) {
    ClosedRoomResultFile file;
    const std::vector<std::string> lines = textLines(text);
    if (lines.empty()) return file;
    file.errorText = lines[0];
    // A non-empty first line is an error. A single empty line, or no text at all, gives neither an
    // error nor a result. For example, "\r\n3NT  2  3  -600" gives that result.
    if (!file.errorText.empty() || lines.size() < 2) return file;
    file.result = parseResultLine(lines[1]);
    return file;
}

std::vector<std::string> ClosedRoomCommandLine() {
    const state::QvConfig& c = Config;
    const bool own = c.ClosedRoomOptions == 1;
    // Count: 2 system codes, 5 numbers, 7 + 7 signals, 4 trust values, 4 + 4 and 4 + 4 lead
    // values, then 2 values, making 43.
    std::vector<std::string> args;
    // With the open room's settings the codes are exchanged: index 1 goes to North-South and index
    // 0 to East-West.
    args.push_back(own ? Glob.SystemCodes[4] : Glob.SystemCodes[1]);
    args.push_back(own ? Glob.SystemCodes[5] : Glob.SystemCodes[0]);
    const int aggressivenessNS =
        own ? c.ClosedRoomBiddingAggressivenessNS : c.BiddingAggressivenessEW;
    const int aggressivenessEW =
        own ? c.ClosedRoomBiddingAggressivenessEW : c.BiddingAggressivenessNS;
    for (int v : {aggressivenessNS, aggressivenessEW, own ? c.ClosedRoomPlayLevel : c.PlayLevel,
                  Glob.TeamMethod, c.T10}) {
        args.push_back(std::to_string(v));
    }
    // The closed room's North-South pair plays with its own set, or with the open room's
    // East-West set; its East-West pair likewise.
    const state::LeadAndCountSignals& ns = own ? c.ClosedRoomSignals[0] : c.Signals[1];
    const state::LeadAndCountSignals& ew = own ? c.ClosedRoomSignals[1] : c.Signals[0];
    appendFirstSeven(args, ns);
    appendFirstSeven(args, ew);
    const std::array<int, 4> trust = own ? std::array<int, 4>{c.TrustHonorLead2, c.TrustLengthLead2,
                                                              c.TrustAttitude2, c.TrustCount2}
                                         : std::array<int, 4>{c.TrustHonorLead, c.TrustLengthLead,
                                                              c.TrustAttitude, c.TrustCount};
    for (int v : trust) args.push_back(std::to_string(v));
    for (const state::LeadAndCountSignals* s : {&ns, &ew}) {
        for (int v :
             {s->LeadFromxxxSuit, s->LeadFromxxxNt, s->LeadFromxxxxSuit, s->LeadFromxxxxNt}) {
            args.push_back(std::to_string(v));
        }
    }
    for (const state::LeadAndCountSignals* s : {&ns, &ew}) {
        for (int v :
             {s->LeadFromxxxxxSuit, s->LeadFromxxxxxNt, s->ZeroTwoLeadSuit, s->ZeroTwoLeadNt}) {
            args.push_back(std::to_string(v));
        }
    }
    args.push_back(std::to_string(c.Signals[own ? 0 : 1].LeadFrom9xxx));
    args.push_back(std::to_string(c.Signals[own ? 1 : 0].LeadFrom9xxx));
    return args;
}

void ReadClosedRoomResults() {
    state::BoardScores& table = Glob.BoardScoreTable;
    // Clamped to 0 through kMaxBoards, so a bad count never indexes past the table.
    const int boards = std::clamp(Glob.BoardCount, 0, state::kMaxBoards);
    for (int n = 1; n <= boards; ++n) {
        const std::size_t b = static_cast<std::size_t>(n - 1);
        // Only boards still pending (status 4) are read; a missing or unreadable file leaves a
        // board pending.
        if (table.ClosedRoomStatus[b] != 4) continue;
        Result<std::string> text = platform::readWholeFile(closedRoomFolder() / resultFileName(n));
        if (!text) continue;
        const ClosedRoomResultFile file = parseResultFile(text.value());
        if (!file.errorText.empty()) {
            state::Hooks.PlaySoundIfEnabled(6);
            state::Hooks.messageBox(platform::BoxKind::Error, file.errorText);
            // The error is shown once and later boards stay unread until the next call.
            break;
        }
        // No result yet while the board is still being played.
        if (!file.result) continue;
        table.OtherContract[b] = file.result->contract;
        table.ClosedRoomStatus[b] = file.result->declarer;
        table.OtherTricks[b] = file.result->tricks;
        table.OtherNsScore[b] = file.result->nsScore;
    }
    const bool lastArrived =
        boards > 0 && table.ClosedRoomStatus[static_cast<std::size_t>(boards - 1)] != 4;
    // An auto player that has ended sends nothing more: what is still pending stays so.
    if (lastArrived || (autoPlayerProcess().started() && !autoPlayerProcess().running())) {
        // With the flag at 0, ClosedRoomResultsPending stops reading files.
        Glob.AutoPlayerRunning = 0;
    }
}

bool ClosedRoomResultsPending() {
    if (Glob.AutoPlayerRunning != 0) ReadClosedRoomResults();
    return Glob.AutoPlayerRunning != 0;
}

Status PrepareClosedRoom() {
    Glob.TwoTeamMatch = 1;
    state::BoardScores& table = Glob.BoardScoreTable;
    const int boards = std::clamp(Glob.BoardCount, 0, state::kMaxBoards);
    // Boards up to the count are selected; entries beyond it keep their earlier values.
    for (int b = 0; b < boards; ++b) table.BoardSelected[static_cast<std::size_t>(b)] = 1;
    const Status written = WriteHandFile(closedRoomFolder() / kClosedHandFile, table.BoardSelected,
                                         table.BoardNumbers, {}, 0, false);
    // On a write failure nothing is deleted and no board is marked pending.
    if (!written) return written;
    removeFile(closedRoomFolder() / kStopFlagFile);
    removeFile(closedRoomFolder() / kLastSessionLog);
    // The continuation command is disabled because its log was just deleted.
    state::Hooks.setMenuEnabled("ContinuationOfTheLastSessionCmd", false);
    // Every one of the kMaxBoards files is removed and marked pending, not only the session's
    // boards, so a result left from a longer session is never read.
    for (int n = 1; n <= state::kMaxBoards; ++n) {
        removeFile(closedRoomFolder() / resultFileName(n));
        table.ClosedRoomStatus[static_cast<std::size_t>(n - 1)] = 4;
    }
    return success();
}

std::filesystem::path closedRecordPath() {
    return platform::findPath(closedRoomFolder() / kClosedRecordFile);
}

void LaunchAutoPlayer() {
    const std::filesystem::path folder(state::DataFolders.ProgramFolder);
    const Status started = autoPlayerProcess().start(platform::findPath(folder / "qvauto"),
                                                     ClosedRoomCommandLine(), folder);
    // 33 only when the process started; otherwise 0, so no results are awaited.
    Glob.AutoPlayerRunning = started ? kAutoPlayerRunning : 0;
}

bool AutoPlayerProcessRunning() {
    return autoPlayerProcess().running();
}

int AutoPlayerExitCode() {
    autoPlayerProcess().running();
    return autoPlayerProcess().exitCode();
}

void WriteStopFlag() {
    // A flag that cannot be written is left: the auto player then plays to its end.
    (void)platform::writeFileAtomically(closedRoomFolder() / kStopFlagFile, "STOP\r\n");
}

}  // namespace quorvel::records
