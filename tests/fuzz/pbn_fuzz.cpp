// PBN files: whatever the reader is given, it ends in whole deals or a format error; and
// games written after those of a file it read (as saved hands, renumbered or not, and as
// hand records) read back as the file's own games, results included, plus the new ones.
#include "fuzz/fuzz_target.h"
#include "records/pbn_game_reader.h"
#include "records/pbn_reader.h"
#include "records/pbn_writer.h"
#include "records/record_fixtures.h"
#include "state/text_routines.h"

namespace quorvel::fuzz {
namespace {

using state::TextFileReader;

using namespace records;

PbnParse parse(const std::string& text) {
    TextFileReader file = TextFileReader::fromText(text);
    return parsePbnFile(file);
}

bool sameResult(const PbnResultRecord& a, const PbnResultRecord& b) {
    return a.declarer == b.declarer && a.contract == b.contract && a.tricks == b.tricks &&
           a.score == b.score && a.contractValid == b.contractValid;
}

// `after` holds the games of `before` and then `added`, in that order.
void expectCarried(const PbnParse& before, const PbnParse& after, const DealMasks& added,
                   bool renumbered) {
    FUZZ_CHECK(!after.error);
    FUZZ_CHECK(after.boards.size() == before.boards.size() + 1);
    for (std::size_t b = 0; b < before.boards.size(); ++b) {
        const PbnBoard& was = before.boards[b];
        const PbnBoard& is = after.boards[b];
        FUZZ_CHECK(is.deal == was.deal);
        FUZZ_CHECK(is.vulnerability == was.vulnerability && is.dealer == was.dealer);
        FUZZ_CHECK(is.number == (renumbered ? static_cast<int>(b) + 1 : was.number));
        FUZZ_CHECK(sameResult(is.results[0], was.results[0]));
        FUZZ_CHECK(sameResult(is.results[1], was.results[1]));
    }
    FUZZ_CHECK(after.boards.back().deal == added);
}

}  // namespace

std::vector<std::string> seedInputs() {
    std::string file = pbnFileHead({{"comment"}}, false);
    WritePBNHandRecord(file, fixtures::playedBoard(1, 61, "4S  ", 1, 4, 420));
    WritePBNHandRecord(file, fixtures::passedOutBoard(2, 62));
    WritePBNHandRecord(file, fixtures::playedBoard(3, 63, "3NXX", 2, -3, 1600));
    file +=
        "[Board \"#\"]\n[Deal \"#\"]\n[Declarer \"E\"]\n[Contract \"3N\"]\n[Result \"9\"]\n"
        "[Score \"EW 400\"]\n{a comment\nover lines}\n[Auction \"N\"]\n1S =1= AP\n";
    return {file};
}

}  // namespace quorvel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvel::records;
    using quorvel::fuzz::expectCarried;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const PbnParse before = quorvel::fuzz::parse(text);
    if (before.error) {
        FUZZ_CHECK(before.error->code == kStatusFormatError && before.boards.empty());
        (void)pbnCommentLinesAfterError(before);
        return 0;
    }
    FUZZ_CHECK(before.boards.size() <= static_cast<std::size_t>(kMaxBoards));
    for (const PbnBoard& board : before.boards) FUZZ_CHECK(isCompleteDeal(board.deal));
    const PbnSession session = pbnSessionOf(before);
    FUZZ_CHECK(session.commentLines.size() <= 400);
    for (int table = 1; table <= 2; ++table) {
        quorvel::state::TextFileReader again = quorvel::state::TextFileReader::fromText(text);
        PbnGameRecord game;
        if (readPbnGame(again, 1, table, game)) FUZZ_CHECK(game.tricks.size() <= 13);
    }

    // Writing after the file's games: only for a file a save would take (fewer than 32
    // boards) and a new deal that cannot be taken for the last game's second result.
    if (before.boards.empty() || before.boards.size() >= static_cast<std::size_t>(kMaxBoards)) {
        return 0;
    }
    const HandFileBoard added{7, 2, 3, fixtures::shuffledDeal(4242)};
    for (const PbnBoard& board : before.boards) {
        if (board.deal == added.deal) return 0;
    }
    PbnCarriedFile carried{{}, before.boardTags};
    quorvel::state::TextFileReader lines = quorvel::state::TextFileReader::fromText(text);
    while (!lines.atEnd()) carried.lines.push_back(lines.readLine());
    for (const bool renumber : {false, true}) {
        const std::string saved =
            formatPbnHandsFile({{"new comment"}}, &carried, renumber, std::span(&added, 1));
        expectCarried(before, quorvel::fuzz::parse(saved), added.deal, renumber);
    }
    BoardRecord record = fixtures::playedBoard(9, 4242, "2H  ", 0, 2, 110);
    std::string records = pbnFileHead({}, false) + carriedPbnText(carried, false);
    WritePBNHandRecord(records, record);
    expectCarried(before, quorvel::fuzz::parse(records), record.deal, false);
    return 0;
}
