// The three readers fed random and mutated files from fixed seeds: every input ends in
// boards that are whole deals or in a status code, never in a crash.
#include <gtest/gtest.h>

#include "fuzz/mutator.h"
#include "record_fixtures.h"
#include "records/hand_file.h"
#include "records/hand_record_reader.h"
#include "records/hand_record_writer.h"
#include "records/pbn_game_reader.h"
#include "records/pbn_reader.h"
#include "records/pbn_writer.h"

namespace quorvel::records {
namespace {

using state::TextFileReader;

// Each of the three tests runs this many inputs; the mutators below are built from fixed numbers,
// so every run feeds the same inputs.
constexpr int kRuns = 5000;  // per reader

using test::Mutator;

// Checks every board a reader accepted. The count is checked against kMaxBoards before any
// indexing, so a bad count fails the test instead of reading past the arrays. Each board must then
// be a complete deal, with vulnerability at most 3 and dealer at most 4. A failing ASSERT here
// leaves only this helper, and the calling test goes on.
void expectWholeDeals(const DealSet& deals) {
    ASSERT_LE(deals.count, kMaxBoards);
    for (int b = 0; b < deals.count; ++b) {
        EXPECT_TRUE(isCompleteDeal(deals.deals[static_cast<std::size_t>(b)]));
        EXPECT_LE(deals.vulnerability[static_cast<std::size_t>(b)], 3);
        EXPECT_LE(deals.dealer[static_cast<std::size_t>(b)], 4);
    }
}

// Seed boards for the hand-record and PBN tests: two played contracts, one of them 3NXX, and a
// passed-out board, so mutants start from varied auctions and scores.
std::vector<BoardRecord> seedBoards() {
    return {fixtures::playedBoard(1, 61, "4S  ", 1, 4, 420), fixtures::passedOutBoard(2, 62),
            fixtures::playedBoard(3, 63, "3NXX", 2, -3, 1600)};
}

TEST(ReaderFuzz, HandFiles) {
    std::vector<HandFileBoard> boards;
    // Four boards numbered 1 to 4, each with its own deal from shuffledDeal(70 + i). Their file,
    // with one comment line, is the text every mutant starts from.
    for (int i = 0; i < 4; ++i) boards.push_back({i + 1, i, i, fixtures::shuffledDeal(70u + i)});
    const std::string seed = formatHandFile({{"comment"}}, boards, 2);
    Mutator m(1);
    int read = 0;
    for (int run = 0; run < kRuns; ++run) {
        // Runs 0, 10, 20 and so on get pure garbage and the rest get a mutant of the seed: 500
        // garbage inputs and 4500 mutants.
        const std::string text = run % 10 == 0 ? m.garbage() : m.mutate(seed);
        TextFileReader file = TextFileReader::fromText(text);
        const HandFileParse parse = parseHandFile(file, true);
        EXPECT_LE(parse.comments.size(), 400u);
        if (parse.boards) {
            ++read;
            expectWholeDeals(parse.boards.value().deals);
        } else {
            // A refused input may end only with status 5 or 7; any other code fails, and a crash
            // or throw ends the test.
            EXPECT_TRUE(parse.boards.error().code == 5 || parse.boards.error().code == 7);
        }
    }
    // kRuns / 20 is 250, so at least 250 of the 5000 inputs must still parse. Otherwise the
    // mutations would only ever reach the reader's first checks.
    EXPECT_GT(read, kRuns / 20);  // mutants that still read reach the deeper paths
}

TEST(ReaderFuzz, HandRecordFiles) {
    std::string seed = "*comment\n\n";
    for (int language : {0, 1}) {
        for (const BoardRecord& board : seedBoards()) {
            // Each record gets a marker line and a line of 71 blanks followed by "Symbol: " and
            // the language. Languages 0 and 1 times three boards give six records.
            seed += "<Hand Record>\n" + std::string(71, ' ') +
                    "Symbol: " + std::to_string(language) + "\n\n";
            WriteHandRecord(seed, "", board, {language, 2, false});
        }
    }
    Mutator m(2);
    int read = 0;
    for (int run = 0; run < kRuns; ++run) {
        const std::string text =
            run % 10 == 0 ? "<Hand Record>\n Board No." + m.garbage() : m.mutate(seed);
        TextFileReader file = TextFileReader::fromText(text);
        const HandRecordParse parse = parseHandRecordFile(file);
        if (!parse.records) {
            EXPECT_TRUE(parse.records.error().code == 5 || parse.records.error().code == 7);
            continue;
        }
        ++read;
        // A successful parse holds at most 32 records. Every call kept in an auction is exactly
        // three characters long.
        ASSERT_LE(parse.records.value().size(), 32u);
        for (const BoardRecord& r : parse.records.value()) {
            EXPECT_TRUE(isCompleteDeal(r.deal));
            for (const auto& round : r.auction) {
                for (const std::string& call : round) EXPECT_EQ(call.size(), 3u);
            }
        }
    }
    EXPECT_GT(read, kRuns / 20);
}

TEST(ReaderFuzz, PbnFiles) {
    std::string seed = pbnFileHead({{"comment"}}, false);
    for (const BoardRecord& board : seedBoards()) WritePBNHandRecord(seed, board);
    // A hand-written board is added after the seed boards. It has "#" tag values, a brace comment
    // spread over two lines and an auction section, so mutants reach those paths too.
    seed +=
        "[Board \"#\"]\n[Deal \"#\"]\n[Declarer \"E\"]\n[Contract \"3N\"]\n[Result \"9\"]\n"
        "[Score \"EW 400\"]\n{a comment\nover lines}\n[Auction \"N\"]\n1S =1= AP\n";
    Mutator m(3);
    int read = 0;
    for (int run = 0; run < kRuns; ++run) {
        const std::string text =
            run % 10 == 0 ? "[Board \"1\"]\n[Deal \"" + m.garbage() : m.mutate(seed);
        TextFileReader file = TextFileReader::fromText(text);
        const PbnParse parse = parsePbnFile(file);
        // On an error the code must be 7 and no boards may be kept. pbnCommentLinesAfterError is
        // still run on that partial parse and must not crash.
        if (parse.error) {
            EXPECT_EQ(parse.error->code, 7);
            EXPECT_TRUE(parse.boards.empty());
            pbnCommentLinesAfterError(parse);
            continue;
        }
        ++read;
        ASSERT_LE(parse.boards.size(), 32u);
        for (const PbnBoard& board : parse.boards) EXPECT_TRUE(isCompleteDeal(board.deal));
        // A session built from an accepted parse keeps at most 400 comment lines.
        const PbnSession session = pbnSessionOf(parse);
        EXPECT_LE(session.commentLines.size(), 400u);
        for (int table = 1; table <= 2; ++table) {
            // Each table gets a new reader over the same text, because the parse above has already
            // read the first one through.
            TextFileReader again = TextFileReader::fromText(text);
            PbnGameRecord game;
            // The board number is 1 plus m.pick(3). Whatever game is read may hold at most 13
            // tricks.
            if (readPbnGame(again, 1 + m.pick(3), table, game)) {
                EXPECT_LE(game.tricks.size(), 13u);
            }
        }
    }
    EXPECT_GT(read, kRuns / 20);
}

}  // namespace
}  // namespace quorvel::records
