// ReadPBNFile, WritePBNHands and WritePBNHandRecord: PBN files to and from the session.
#include <algorithm>

#include "records/pbn_reader.h"
#include "records/pbn_writer.h"
#include "records/record_files.h"
#include "records/session_transfer.h"
#include "state/config.h"
#include "state/messages.h"
#include "state/qvglob.h"

namespace quorvel::records {

// The flags the PBN Information dialog reads. ReadPBNFile sets four of them back to 0 before each
// read and then to 1 or 0 from what it finds; PBNCommentCount changes only on a mode 1 read.
int PBNSecondResultSeen = 0;
int PBNBoardsDropped = 0;
int PBNScoreTableSeen = 0;
int PBNCommentCount = 0;
int PBNResultsIgnored = 0;

namespace {

// Table A and table B of every board: none, then those the file gives.
void storeRecordedResults(const PbnSession& session) {
    // The declarer fields are written for all kMaxBoards boards, so a board the file gave no
    // result gets 4. Contract, tricks and score are copied only when the declarer is not 4, so for
    // such a board the table keeps its earlier values. Table A goes to ClosedRoomStatus and the
    // Other fields, table B to the Third fields.
    state::BoardScores& table = Glob.BoardScoreTable;
    for (std::size_t b = 0; b < static_cast<std::size_t>(kMaxBoards); ++b) {
        const PbnTableResult& a = session.tableA[b];
        const PbnTableResult& t = session.tableB[b];
        table.ClosedRoomStatus[b] = a.declarer;
        table.ThirdDeclarer[b] = t.declarer;
        if (a.declarer != 4) {
            table.OtherContract[b] = a.contract;
            table.OtherTricks[b] = a.tricks;
            table.OtherNsScore[b] = a.nsScore;
        }
        if (t.declarer != 4) {
            table.ThirdContract[b] = t.contract;
            table.ThirdTricks[b] = t.tricks;
            table.ThirdNsScore[b] = t.nsScore;
        }
    }
}

}  // namespace

Status ReadPBNFile(const std::filesystem::path& path, BoardNumbers& numbers, int mode, int target) {
    HandFileStatus = kStatusDone;
    PBNSecondResultSeen = PBNBoardsDropped = PBNScoreTableSeen = PBNResultsIgnored = 0;
    Result<state::TextFileReader> file = detail::openForReading(path);
    if (!file) {
        HandFileStatus = file.error().code;
        return aboutFile(file.error(), path);
    }
    // In mode 1 the session's comment lines are emptied before parsing and then replaced by what
    // the parse yields, whether the file proves faulty, empty or good. Mode 0 never touches them.
    if (mode == 1) detail::setSessionCommentLines({});
    const PbnParse parse = parsePbnFile(file.value());
    // This is set before the error check, so it reflects a ScoreTable tag even in a file that
    // turns out faulty.
    PBNScoreTableSeen = parse.scoreTableSeen ? 1 : 0;
    // On a format error no deal is stored. In mode 1 the comment lines become the comments and
    // information lines read up to the error, and PBNCommentCount becomes the number of comments.
    if (parse.error) {
        HandFileStatus = kStatusFormatError;
        if (mode == 1) {
            detail::setSessionCommentLines(pbnCommentLinesAfterError(parse));
            PBNCommentCount = static_cast<int>(parse.comments.size());
        }
        return aboutFile(*parse.error, path);
    }
    // The session is built and its comment lines stored before the empty check, so a file without
    // a board still sets the comment lines in mode 1.
    const PbnSession session = pbnSessionOf(parse);
    if (mode == 1) {
        detail::setSessionCommentLines(session.commentLines);
        PBNCommentCount = session.pbnCommentCount;
    }
    if (parse.boards.empty()) {
        HandFileStatus = kStatusNoBoard;
        return aboutFile(pbnNoBoardError(parse), path);
    }

    PBNBoardsDropped = parse.boardsDropped ? 1 : 0;
    DealSet deals;
    deals.count = static_cast<int>(parse.boards.size());
    // Deals are stored by position, not by board number. For example, a file with boards 5 and 9
    // fills slots 0 and 1 with numbers 5 and 9, and every later slot stays 0.
    numbers.fill(0);
    for (std::size_t b = 0; b < parse.boards.size(); ++b) {
        deals.vulnerability[b] = static_cast<std::uint8_t>(parse.boards[b].vulnerability);
        deals.dealer[b] = static_cast<std::uint8_t>(parse.boards[b].dealer);
        deals.deals[b] = parse.boards[b].deal;
        numbers[b] = parse.boards[b].number;
    }
    detail::storeDeals(deals, target);
    // Mode 0 ends after the deals. The result flags stay 0 from the reset, and RecordResultsMode
    // and the board table keep their values.
    if (mode != 1) return success();
    PBNSecondResultSeen = session.secondResultSeen ? 1 : 0;
    PBNResultsIgnored = session.resultsIgnored ? 1 : 0;
    Glob.RecordResultsMode = session.resultMode;
    storeRecordedResults(session);
    return success();
}

Status WritePBNHands(const std::filesystem::path& path, std::span<const int> selected,
                     std::span<const int> sessionNumbers, bool renumber, int fileCount,
                     std::span<const int> fileNumbers) {
    HandFileStatus = kStatusDone;
    Result<std::vector<HandFileBoard>> merged =
        detail::mergeSelectedBoards(selected, sessionNumbers, fileNumbers, fileCount, renumber);
    if (!merged) {
        HandFileStatus = merged.error().code;
        return merged.error();
    }
    const std::vector<HandFileBoard>& all = merged.value();
    // An empty merge writes no file and reports success.
    if (all.empty()) return success();

    // Boards added to an existing file: its games are carried over whole, so that their
    // results, auctions and play survive; only the new boards are written as deals.
    const std::size_t carriedCount = static_cast<std::size_t>(std::clamp(fileCount, 0, kMaxBoards));
    PbnCarriedFile carried;
    if (carriedCount > 0) {
        Result<state::TextFileReader> file = detail::openForReading(path);
        // A failure to reopen the existing file is reported as kStatusCannotWrite with the
        // could-not-open text and the path, not as the reader's own error.
        if (!file) {
            HandFileStatus = kStatusCannotWrite;
            return Error{kStatusCannotWrite,
                         state::messageText(kCouldNotOpen) + "\n" + path.string(), 0};
        }
        // `again` is taken from the reader before its lines are drained into carried.lines. It is
        // then parsed only for the line and board of each Board tag.
        state::TextFileReader again = file.value();
        while (!file.value().atEnd()) carried.lines.push_back(file.value().readLine());
        carried.boardTags = parsePbnFile(again).boardTags;
    }
    // The first carriedCount merged boards count as the file's own and are not written again. For
    // example, with fileCount 3 and five merged boards, only the last two become new deal games.
    const std::vector<HandFileBoard> added(all.begin() + static_cast<std::ptrdiff_t>(carriedCount),
                                           all.end());
    const std::vector<std::string> comments = detail::sessionCommentLines();
    Status saved = detail::saveRecordFile(
        path, formatPbnHandsFile(comments, carriedCount > 0 ? &carried : nullptr, renumber, added));
    if (!saved) HandFileStatus = saved.error().code;
    return saved;
}

void WritePBNHandRecord(std::string& out, int board) {
    HandFileStatus = kStatusDone;
    // The session board is turned into a BoardRecord and written by the record overload.
    WritePBNHandRecord(out, boardRecordOfSession(board));
}

}  // namespace quorvel::records
