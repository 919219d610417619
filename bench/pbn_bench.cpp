// Reading and writing a PBN file of 32 played boards with auctions, alert notes and play.
#include <benchmark/benchmark.h>

#include "../tests/records/record_fixtures.h"
#include "records/pbn_game_reader.h"
#include "records/pbn_reader.h"
#include "records/pbn_writer.h"

namespace {

using namespace quorvel::records;

// One board per number from 1 to kMaxBoards; board 1 gets seed 901 and contract "3NX ", and the
// contracts cycle by board number modulo 4.
std::vector<BoardRecord> sessionOf32() {
    const char* contracts[4] = {"4S  ", "3NX ", "6HXX", "2D  "};
    std::vector<BoardRecord> boards;
    for (int b = 1; b <= kMaxBoards; ++b) {
        BoardRecord board = fixtures::playedBoard(b, 900u + static_cast<unsigned>(b),
                                                  contracts[b % 4], b % 4, 1 + b % 3, 420);
        // Every board carries the same two-line alert note.
        board.alerts = {{"2C:  Strong, artificial", "     game forcing"}};
        boards.push_back(board);
    }
    return boards;
}

// The file head takes one text line and a false flag; each board's record is then appended to the
// same text.
std::string fileOf(const std::vector<BoardRecord>& boards) {
    std::string text = pbnFileHead(std::vector<std::string>{"Club night"}, false);
    for (const BoardRecord& board : boards) WritePBNHandRecord(text, board);
    return text;
}

// The boards are built once outside the loop, so only the writing is timed.
void BM_WritePbnRecords(benchmark::State& state) {
    const std::vector<BoardRecord> boards = sessionOf32();
    for (auto _ : state) {
        std::string text = fileOf(boards);
        benchmark::DoNotOptimize(text);
    }
    // The byte count uses the size of one further write after the loop, taken as the size of every
    // iteration's text.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fileOf(boards).size()));
}
BENCHMARK(BM_WritePbnRecords);

void BM_ReadPbnSession(benchmark::State& state) {
    // The file text is written once; each iteration times reading, parsing and building the
    // session.
    const std::string text = fileOf(sessionOf32());
    for (auto _ : state) {
        quorvel::state::TextFileReader file = quorvel::state::TextFileReader::fromText(text);
        const PbnParse parse = parsePbnFile(file);
        PbnSession session = pbnSessionOf(parse);
        benchmark::DoNotOptimize(session);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadPbnSession);

// The auction and play of one recorded game, found by its board number.
void BM_ReadPbnGame(benchmark::State& state) {
    const std::string text = fileOf(sessionOf32());
    const int board = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // A fresh reader each iteration, so every search starts from the beginning of the text.
        quorvel::state::TextFileReader file = quorvel::state::TextFileReader::fromText(text);
        PbnGameRecord game;
        // Both the return value and the filled record go to DoNotOptimize, so neither the call nor
        // its result can be dropped.
        benchmark::DoNotOptimize(readPbnGame(file, board, 1, game));
        benchmark::DoNotOptimize(game);
    }
}
// Times board 1 and board 32, the first and last of the session.
BENCHMARK(BM_ReadPbnGame)->Arg(1)->Arg(32);

}  // namespace
