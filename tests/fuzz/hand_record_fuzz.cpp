// Hand-record files: the reader ends in whole records or a status; records it read,
// written again, read back to the same boards, results and auctions.
#include "fuzz/fuzz_target.h"
#include "records/hand_record_reader.h"
#include "records/hand_record_writer.h"
#include "records/record_fixtures.h"
#include "state/text_routines.h"

namespace quorvel::fuzz {

std::vector<std::string> seedInputs() {
    using namespace records;
    // Three fixture boards, numbered 1 to 3 with deal seeds 61 to 63: two played with a result and
    // one passed out.
    const BoardRecord boards[] = {fixtures::playedBoard(1, 61, "4S  ", 1, 4, 420),
                                  fixtures::passedOutBoard(2, 62),
                                  fixtures::playedBoard(3, 63, "3NXX", 2, -3, 1600)};
    std::vector<std::string> seeds;
    // One seed file for each language value 0 and 1, each opening with a comment line and a blank
    // line.
    for (const int language : {0, 1}) {
        std::string file = "*comment\n\n";
        for (const BoardRecord& board : boards) {
            // Each record is preceded by its header line and by a line of 71 spaces, then "Symbol:
            // " and the language value.
            file += "<Hand Record>\n" + std::string(71, ' ') + "Symbol: " +
                    std::to_string(language) + "\n\n";
            WriteHandRecord(file, "", board, {language, 2, false});
        }
        seeds.push_back(file);
    }
    return seeds;
}

}  // namespace quorvel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvel::records;
    using quorvel::state::TextFileReader;
    TextFileReader file =
        TextFileReader::fromText(std::string_view(reinterpret_cast<const char*>(data), size));
    const HandRecordParse read = parseHandRecordFile(file);
    if (!read.records) {
        const int code = read.records.error().code;
        FUZZ_CHECK(code == kStatusNoBoard || code == kStatusFormatError);
        return 0;
    }
    const std::vector<BoardRecord>& records = read.records.value();
    // A successful read holds at least one record and no more than kMaxBoards.
    FUZZ_CHECK(!records.empty() && records.size() <= static_cast<std::size_t>(kMaxBoards));
    std::string again;
    for (const BoardRecord& r : records) {
        FUZZ_CHECK(isCompleteDeal(r.deal));
        for (const auto& round : r.auction) {
            // Every call of every round must be three characters long, as in "1S ".
            for (const std::string& call : round) FUZZ_CHECK(call.size() == 3);
        }
        // The rewrite uses a bare header and the options {0, 1, false}, whatever the input had, so
        // the checks below compare fields rather than text.
        again += "<Hand Record>\n\n";
        WriteHandRecord(again, "", r, {0, 1, false});
    }
    TextFileReader written = TextFileReader::fromText(again);
    const HandRecordParse back = parseHandRecordFile(written);
    FUZZ_CHECK(back.records);
    // Same count of records, so the loop below can pair them by index in the order read.
    FUZZ_CHECK(back.records.value().size() == records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const BoardRecord& was = records[i];
        const BoardRecord& is = back.records.value()[i];
        // Each field is compared on its own; the rewritten file must give back number, deal,
        // vulnerability, dealer, contract, declarer, tricks, score and auction.
        FUZZ_CHECK(is.number == was.number && is.deal == was.deal);
        FUZZ_CHECK(is.vulnerability == was.vulnerability && is.dealer == was.dealer);
        FUZZ_CHECK(is.contract == was.contract && is.declarer == was.declarer);
        FUZZ_CHECK(is.tricks == was.tricks && is.nsScore == was.nsScore);
        FUZZ_CHECK(is.auction == was.auction);
    }
    return 0;
}
