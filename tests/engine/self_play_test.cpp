// Whole boards played by the engine alone, every card checked by an independent referee.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine_options.h"
#include "engine/play_levels.h"
#include "engine/play_position.h"
#include "play_test_support.h"

namespace quorvel::engine {
namespace {

using testing::PlayTest;
using testing::Referee;

class SelfPlayTest : public PlayTest {
protected:
    // Plays the board out; the card texts in order.
    std::vector<std::string> playBoard(const SuitSeatMasks& deal, const std::string& contract,
                                       int declarer) {
        startBoard(deal, contract, declarer);
        const int strain = std::string("CDHSN").find(contract[1]);
        Referee referee(deal, strain, openingLeader);
        std::vector<std::string> cards;
        for (int i = 0; i < 52; ++i) {
            const int seat = referee.seatToPlay();
            EXPECT_TRUE(SetPlayParameters(level, sideOf(seat) == sideOf(declarer) ? 1 : 0));
            const auto answer = choose();
            EXPECT_EQ(answer.error, 0);
            if (!referee.play(answer)) break;
            cards.push_back(answer.text);
        }
        EXPECT_EQ(cards.size(), 52u);
        EXPECT_EQ(referee.tricks[0] + referee.tricks[1], 13);
        const int declarerTricks = referee.tricks[sideOf(declarer)];
        EXPECT_EQ(Engine.play.trick.DeclarerTricksWon, declarerTricks);
        return cards;
    }

    int level = 1;
};

// Level 1 plays a board in about half a second; the tool play_check (tools/self_play) plays
// 500.
TEST_F(SelfPlayTest, EveryCardIsLegalOverManyDeals) {
    const char* contracts[] = {"3N  ", "4S  ", "2H  ", "5C  ", "1D  "};
    for (int board = 0; board < 8; ++board) {
        SCOPED_TRACE(board);
        const auto deal = testing::randomDeal(static_cast<std::uint16_t>(board * 7 + 1),
                                              static_cast<std::uint16_t>(board * 13 + 5));
        playBoard(deal, contracts[board % 5], board % 4);
        if (HasFailure()) break;
    }
}

TEST_F(SelfPlayTest, SameSeedsGiveTheSameCards) {
    const auto deal = testing::randomDeal(321, 654);
    const auto first = playBoard(deal, "4H  ", East);
    EXPECT_EQ(playBoard(deal, "4H  ", East), first);
    // Seeds from the clock carry over from card to card; the same start gives the same play.
    EngineOptions.SeedStart1 = 4321;
    EngineOptions.SeedStart2 = 8765;
    const auto clocked = playBoard(deal, "4H  ", East);
    EXPECT_EQ(playBoard(deal, "4H  ", East), clocked);
}

}  // namespace
}  // namespace quorvel::engine
