// ReadHandRecordFile and the session side of the hand-record writer.
#include <algorithm>

#include "engine/engine_state.h"
#include "platform/text_codec.h"
#include "records/hand_record_reader.h"
#include "records/hand_record_writer.h"
#include "records/record_files.h"
#include "records/session_transfer.h"
#include "state/config.h"
#include "state/qvglob.h"

namespace quorvel::records {

namespace {

// Alert notes are re-encoded to Windows-1252 before they join the record.
std::string cp1252(const std::string& utf8) {
    return platform::encodeText(utf8, platform::Codepage::Windows1252);
}

}  // namespace

// `board` is 1-based and clamped into 1..kMaxBoards, so 0 reads board 1 and a number past the
// limit reads the last board. The note count is clamped to 0..kMaxAlertNotes, and bidding
// information is copied only when it has rows.
BoardRecord boardRecordOfSession(int board) {
    const std::size_t b = static_cast<std::size_t>(std::clamp(board, 1, kMaxBoards) - 1);
    const engine::SessionDealSet& deals = engine::Engine.deals.SessionDeals;
    const state::BoardScores& table = Glob.BoardScoreTable;
    BoardRecord record;
    record.number = table.BoardNumbers[b];
    record.vulnerability = deals.Vulnerability[b];
    record.dealer = deals.Dealer[b];
    record.deal = deals.Deals[b];
    record.contract = table.OwnContract[b];
    record.declarer = table.OwnDeclarer[b];
    record.tricks = table.OwnTricks[b];
    record.nsScore = table.OwnNsScore[b];
    record.auction = Glob.SessionAuctionRecords[b];
    record.play = Glob.SessionPlayRecords[b];
    const int alerts = std::clamp(Glob.SessionAlertNoteCounts[b], 0, state::kMaxAlertNotes);
    for (int i = 0; i < alerts; ++i) {
        const auto& note = Glob.SessionAlertNotes[b][static_cast<std::size_t>(i)];
        record.alerts.push_back({cp1252(note[0]), cp1252(note[1])});
    }
    if (!Glob.BiddingInfoRecord[b].rows.empty()) record.biddingInfo = Glob.BiddingInfoRecord[b];
    return record;
}

void WriteHandRecord(std::string& out, std::string_view indent, int board) {
    // Output language, ten form and the automatic-recording switch come from the current
    // configuration.
    const RecordOptions options{state::Config.OutputLanguage, state::Config.T10,
                                state::Config.AutomaticRecording != 0};
    WriteHandRecord(out, indent, boardRecordOfSession(board), options);
}

Status ReadHandRecordFile(const std::filesystem::path& path) {
    HandFileStatus = kStatusDone;
    // Comment lines are cleared before the open, so a file that cannot be opened leaves none;
    // after parsing they hold the file's comments even if its records are refused.
    detail::setSessionCommentLines({});
    Result<state::TextFileReader> file = detail::openForReading(path);
    if (!file) {
        HandFileStatus = file.error().code;
        return aboutFile(file.error(), path);
    }
    const HandRecordParse parse = parseHandRecordFile(file.value());
    detail::setSessionCommentLines(parse.comments);
    if (!parse.records) {
        HandFileStatus = parse.records.error().code;
        return aboutFile(parse.records.error(), path);
    }
    // The whole file proved sound: only now does the session change.
    const std::vector<BoardRecord>& records = parse.records.value();
    DealSet deals;
    // The count is the number of records, which the parser keeps within kMaxBoards.
    deals.count = static_cast<int>(records.size());
    state::BoardScores& table = Glob.BoardScoreTable;
    for (std::size_t b = 0; b < records.size(); ++b) {
        const BoardRecord& r = records[b];
        deals.vulnerability[b] = static_cast<std::uint8_t>(r.vulnerability);
        deals.dealer[b] = static_cast<std::uint8_t>(r.dealer);
        deals.deals[b] = r.deal;
        table.BoardNumbers[b] = r.number;
        table.OwnContract[b] = r.contract;
        table.OwnDeclarer[b] = r.declarer;
        // A passed-out board (declarer 5) stores no trick count or score, whatever the record
        // held.
        table.OwnTricks[b] = r.declarer == 5 ? 0 : r.tricks;
        table.OwnNsScore[b] = r.declarer == 5 ? 0 : r.nsScore;
        // Every board read is marked played, whether or not its record held a result.
        table.BoardPlayed[b] = 1;
        Glob.SessionAuctionRecords[b] = r.auction;
        Glob.SessionPlayRecords[b] = r.play;
    }
    // The boards always go to target 0, unlike ReadHandFile, which takes the target from its
    // caller.
    detail::storeDeals(deals, 0);
    return success();
}

}  // namespace quorvel::records
