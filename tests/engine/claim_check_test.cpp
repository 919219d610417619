// The claim check: claims and concessions of the declaring side, and the positions where the
// top cards do not confirm the search's count.
#include <gtest/gtest.h>

#include "engine/card_choice.h"
#include "engine/engine_options.h"
#include "engine/play_levels.h"
#include "engine/play_position.h"
#include "play_test_support.h"

namespace quorvel::engine {
namespace {

// North-South hold every top card.
const std::array<std::string, 4> kAllTops = {
    "AKQJ.AKQJ.AKQ.AK",   // North
    "T987.T987.JT9.QJ",   // South
    "654.654.8765.987",   // East
    "32.32.432.T65432",   // West
};
// East-West hold every top card.
const std::array<std::string, 4> kNoTops = {
    "654.654.8765.987",   // North
    "32.32.432.T65432",   // South
    "AKQJ.AKQJ.AKQ.AK",   // East
    "T987.T987.JT9.QJ",   // West
};
// Every top card but the ace of spades, with the king blank in South.
const std::array<std::string, 4> kSpadeAceOut = {
    "QJ.AKQJ.AKQJ.AKQ",   // North
    "K.T987.T987.JT98",   // South
    "AT987.654.654.76",   // East
    "65432.32.32.5432",   // West
};

class ClaimCheckTest : public testing::PlayTest {
protected:
    // The verdict after West's lead, with North to play and the search's counts given.
    int verdict(const std::array<std::string, 4>& hands, const std::string& contract,
                int sideTricks, int otherTricks, const char* lead) {
        startBoard(hands, contract, South);
        EXPECT_EQ(give(lead).error, 0);
        auto& slots = Engine.play.Slots;
        slots.SideTricks = static_cast<std::uint8_t>(sideTricks);
        slots.OtherSideTricks = static_cast<std::uint8_t>(otherTricks);
        CheckClaim();
        return slots.ClaimKind;
    }
};

TEST_F(ClaimCheckTest, ClaimsAndConcessionsNeedTheTopCards) {
    struct Case {
        const char* name;
        const std::array<std::string, 4>& hands;
        const char* contract;
        int side, other, expected;
        const char* lead = "C2 ";
    };
    const Case cases[] = {
        {"every trick on top: claim", kAllTops, "7N  ", 13, 0, kClaim},
        {"one trick short in the line: nothing", kAllTops, "7N  ", 12, 1, kNoClaim},
        {"the defenders hold every top card: concession", kNoTops, "7N  ", 0, 13, kConcession,
         "CQ "},
        {"the search's count without the top cards: no claim", kSpadeAceOut, "7N  ", 13, 0,
         kNoClaim},
        {"trumps still out: no claim", kSpadeAceOut, "6H  ", 13, 0, kNoClaim},
        {"declaring side holds a trump: no concession", kNoTops, "7C  ", 0, 13, kNoClaim, "CQ "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(verdict(c.hands, c.contract, c.side, c.other, c.lead), c.expected);
    }
}

TEST_F(ClaimCheckTest, DefendersAndLinksNeverClaim) {
    startBoard(kNoTops, "7N  ", South);
    // West, a defender, to lead with every trick.
    auto& slots = Engine.play.Slots;
    slots.SideTricks = 13;
    CheckClaim();
    EXPECT_EQ(slots.ClaimKind, kNoClaim);
    EXPECT_EQ(verdict(kAllTops, "7N  ", 13, 0, "C2 "), kClaim);
    EngineOptions.OneHandPlay = 1;
    EXPECT_EQ(verdict(kAllTops, "7N  ", 13, 0, "C2 "), 0);
}

TEST_F(ClaimCheckTest, TheEngineClaimsWithItsCard) {
    startBoard(kAllTops, "7N  ", South);
    ASSERT_TRUE(SetPlayParameters(1, 1));
    ASSERT_EQ(give("C2 ").error, 0);
    const testing::CardAnswer a = choose();
    EXPECT_EQ(a.sideTricks, 13);
    EXPECT_EQ(a.claim, 1);
}

}  // namespace
}  // namespace quorvel::engine
