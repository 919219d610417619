// The engine at play level 0 (the computer sees every hand) against the double-dummy library
// on the last six tricks of random boards: wherever the search's count of the tricks agrees
// with the library, the card chosen must keep the double-dummy result.
#include <dds/dll.h>
#include <gtest/gtest.h>

#include "engine/play_levels.h"
#include "engine/play_position.h"
#include "engine/play_test_support.h"
#include "support/dds_play.h"
#include "support/play_positions.h"

namespace quorvel::engine {
namespace {

using testing::PlayTest;

class DoubleDummyPlayTest : public PlayTest {};

TEST_F(DoubleDummyPlayTest, LevelZeroKeepsTheDoubleDummyResultInEndings) {
    const char* contracts[] = {"3N  ", "4S  ", "4H  ", "5D  ", "2C  "};
    int checked = 0, agreed = 0;
    for (int board = 0; board < 40; ++board) {
        SCOPED_TRACE(board);
        const auto dealt = testing::randomDeal(static_cast<std::uint16_t>(977 * board + 3),
                                               static_cast<std::uint16_t>(31 * board + 11));
        startBoard(dealt, contracts[board % 5], board % 4);
        // Seven tricks of high cards lead to an ending of six cards.
        for (int card = 0; card < 28; ++card) ASSERT_EQ(giveHighestLegal().error, 0);
        for (int card = 28; card < 52; ++card) {
            ASSERT_TRUE(SetPlayParameters(0, 0));
            futureTricks all{};
            ASSERT_EQ(SolveBoard(test::ddsDealOfPlay(), -1, 3, 1, &all, 0), RETURN_NO_FAULT);
            const auto answer = choose();
            ASSERT_EQ(answer.error, 0);
            const auto [suit, rank] = testing::cardOfText(answer.text);
            const int ours = Engine.search.outcome.SideTricks;
            if (ours != all.score[0]) continue;  // the selective search itself is off here
            ++agreed;
            EXPECT_EQ(test::ddsScoreOf(all, suit, rank), all.score[0])
                << answer.text << " at card " << card;
            ++checked;
        }
    }
    EXPECT_GE(agreed, 900);
    RecordProperty("agreed", agreed);
    EXPECT_EQ(checked, agreed);
}

}  // namespace
}  // namespace quorvel::engine
