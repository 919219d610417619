// The engine at play level 0 (the computer sees every hand) against the double-dummy library
// on the last six tricks of random boards: wherever the search's count of the tricks agrees
// with the library, the card chosen must keep the double-dummy result.
#include <dds/dll.h>
#include <gtest/gtest.h>

#include "engine/play_levels.h"
#include "engine/play_position.h"
#include "engine/play_test_support.h"
#include "support/dds_yardstick.h"

namespace quorvel::engine {
namespace {

using testing::PlayTest;

// The real position of the play as the library reads it.
deal currentDeal() {
    const auto& p = Engine.play;
    const auto& t = p.trick;
    deal d{};
    d.trump = t.Strain == Notrump ? 4 : 3 - t.Strain;
    d.first = test::ddsSeat(t.Leader);
    for (int seat = 0; seat < 4; ++seat) {
        for (int suit = 0; suit < 4; ++suit) {
            unsigned mask = 0;
            for (int rank = 0; rank < 13; ++rank) {
                if (p.position.PlayCards[suit][seat] & rankBit(rank)) mask |= 1u << (14 - rank);
            }
            d.remainCards[test::ddsSeat(seat)][3 - suit] = mask;
        }
    }
    for (int ply = 0; ply < t.StartPly; ++ply) {
        const int seat = PlayOrder[t.Leader][ply];
        const int suit = t.CardSuit[seat];
        const int rank = absoluteRankOf(suit, t.CardRank[seat]);
        d.remainCards[test::ddsSeat(seat)][3 - suit] &= ~(1u << (14 - rank));
        d.currentTrickSuit[ply] = 3 - suit;
        d.currentTrickRank[ply] = 14 - rank;
    }
    return d;
}

class DoubleDummyPlayTest : public PlayTest {};

TEST_F(DoubleDummyPlayTest, LevelZeroKeepsTheDoubleDummyResultInEndings) {
    const char* contracts[] = {"3N  ", "4S  ", "4H  ", "5D  ", "2C  "};
    int checked = 0, agreed = 0;
    for (int board = 0; board < 40; ++board) {
        SCOPED_TRACE(board);
        const auto dealt = testing::randomDeal(static_cast<std::uint16_t>(977 * board + 3),
                                               static_cast<std::uint16_t>(31 * board + 11));
        startBoard(dealt, contracts[board % 5], board % 4);
        // Seven tricks of the engine's own play at level 1 lead to an ending of six cards.
        for (int card = 0; card < 28; ++card) {
            ASSERT_TRUE(SetPlayParameters(1, 0));
            ASSERT_EQ(choose().error, 0);
        }
        for (int card = 28; card < 52; ++card) {
            ASSERT_TRUE(SetPlayParameters(0, 0));
            futureTricks all{};
            ASSERT_EQ(SolveBoard(currentDeal(), -1, 3, 1, &all, 0), RETURN_NO_FAULT);
            const auto answer = choose();
            ASSERT_EQ(answer.error, 0);
            const auto [suit, rank] = testing::cardOfText(answer.text);
            const int ours = Engine.search.outcome.SideTricks;
            if (ours != all.score[0]) continue;  // the selective search itself is off here
            ++agreed;
            int score = -1;
            for (int i = 0; i < all.cards; ++i) {
                const unsigned cards = (1u << all.rank[i]) | all.equals[i];
                if (all.suit[i] == 3 - suit && (cards & (1u << (14 - rank)))) score = all.score[i];
            }
            EXPECT_EQ(score, all.score[0]) << answer.text << " at card " << card;
            ++checked;
        }
    }
    EXPECT_GE(agreed, 900);
    RecordProperty("agreed", agreed);
    EXPECT_EQ(checked, agreed);
}

}  // namespace
}  // namespace quorvel::engine
