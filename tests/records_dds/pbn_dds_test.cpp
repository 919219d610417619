// The deals we write, read by an independent PBN deal parser: the double-dummy solver's.
// A test program of its own: loading the solver's library sets up its memory, which the
// other record tests do without.
#include <dds/dll.h>
#include <gtest/gtest.h>

#include <cstring>

#include "../records/record_fixtures.h"
#include "records/pbn_reader.h"
#include "records/pbn_writer.h"
#include "state/text_routines.h"

namespace quorvel::records {
namespace {

// The solver's verdict on a deal text: RETURN_NO_FAULT when it takes it as a full deal.
int solverVerdict(const std::string& dealText) {
    dealPBN deal{};
    deal.trump = 4;  // notrump
    deal.first = 0;
    std::strncpy(deal.remainCards, dealText.c_str(), sizeof(deal.remainCards) - 1);
    futureTricks result{};
    // Target 0: any card will do, so the solver checks the deal without searching it.
    return SolveBoardPBN(deal, 0, 1, 1, &result, 0);
}

TEST(SolverReadsOurDeals, EveryDealOfAWrittenFile) {
    std::vector<HandFileBoard> boards;
    for (int i = 0; i < kMaxBoards; ++i) {
        boards.push_back({i + 1, i % 4, i % 4, fixtures::shuffledDeal(1000u + i)});
    }
    BoardRecord played = fixtures::playedBoard(1, 77, "3NX ", 2, -1, -200);
    played.deal[engine::North] = {0x1FFF, 0, 0, 0};  // a void in three suits: empty holdings
    played.deal[engine::South] = {0, 0x1FFF, 0, 0};
    played.deal[engine::East] = {0, 0, 0x1FFF, 0};
    played.deal[engine::West] = {0, 0, 0, 0x1FFF};
    std::string text = formatPbnHandsFile({}, nullptr, false, boards);
    WritePBNHandRecord(text, played);

    state::TextFileReader file = state::TextFileReader::fromText(text);
    int deals = 0;
    while (!file.atEnd()) {
        const std::string line = file.readLine();
        if (!isPbnTag(line, "Deal")) continue;
        SCOPED_TRACE(line);
        EXPECT_EQ(solverVerdict(PBNTagValue(line)), RETURN_NO_FAULT);
        ++deals;
    }
    EXPECT_EQ(deals, kMaxBoards + 1);
}

TEST(SolverReadsOurDeals, AndRefusesWhatWeRefuse) {
    std::string text = pbnDealText(fixtures::shuffledDeal(5));
    text[2] = text[text.find(' ') + 1];  // North's first card given to East as well
    EXPECT_NE(solverVerdict(text), RETURN_NO_FAULT);
}

}  // namespace
}  // namespace quorvel::records
