// The mark-downs of doubtful leads at the root trick: an unsupported or underled ace and a
// doubleton king on the opening lead, and a defender's lead into dummy's tenace.
#include <gtest/gtest.h>

#include <bit>
#include <tuple>

#include "engine/engine_state.h"
#include "engine/line_compare.h"

namespace quorvel::engine {
namespace {

SearchResult lead(int suit, int rank) {
    SearchResult r;
    r.LeadSide = SideScore{4, 4, 0, 0};
    r.OtherSide = SideScore{9, 9, 0, 0};
    r.Suit = static_cast<std::uint8_t>(suit);
    r.Rank = static_cast<std::uint8_t>(rank);
    return r;
}

// West on lead against South; holdings are relative-rank masks (bit 0 the highest card).
class LeadPreferencesTest : public ::testing::Test {
protected:
    LeadPreferencesTest() {
        Engine.inference.SeatInference.SLenMin = {};
        EXPECT_TRUE(SetPlayParameters(levels, 0, kDeclarerSide).ok());
        s.Contract.Declarer = South;
        s.Dummy = North;
        s.trick.Leader = West;
        s.trick.Ply = 0;
        s.RootLeader = West;
        s.RootPly = 0;
        s.RootTricksLeft = 12;
        s.trick.TricksLeft = 12;
        s.Depth = 1;
    }
    void hold(int suit, int seat, std::uint16_t mask) {
        s.trick.Holding[suit][seat] = mask;
        s.trick.Length[suit][seat] = static_cast<std::uint8_t>(std::popcount(mask));
    }
    // Compares the two leads for West; the penalty marks and whether B was preferred.
    std::tuple<int, int, bool> compare(SearchResult a, SearchResult b) {
        s.compare.CompareForOtherSide = 0;
        s.compare.CompareMode = 1;
        CompareLines(s, levels.Parameters, a, b);
        return {s.compare.PenaltyA, s.compare.PenaltyB, s.compare.NewIsBetter == 1};
    }

    SearchState s;
    PlayLevels levels;
};

TEST_F(LeadPreferencesTest, OpeningLeads) {
    struct Row {
        const char* name;
        int strain, level;
        std::uint16_t hearts;   // West's hearts
        int partnerShown;       // East's shown minimum in hearts
        int rankA;              // the heart led as A; B is a club
        int penaltyA;
    };
    const Row rows[] = {
        {"unsupported ace against four spades", Spades, 4, 0x0E01, 0, 0, 1},
        {"underled ace against four spades", Spades, 4, 0x0E01, 0, 9, 1},
        {"ace from ace-king against three notrump", Notrump, 3, 0x0C03, 0, 0, 0},
        {"underled ace against three notrump", Notrump, 3, 0x0E01, 0, 9, 0},
        {"unsupported ace against three notrump", Notrump, 3, 0x0E01, 0, 0, 1},
        {"doubleton king", Spades, 4, 0x0802, 0, 1, 1},
        {"doubleton king in partner's suit", Spades, 4, 0x0802, 4, 1, 0},
        {"unsupported ace against six notrump", Notrump, 6, 0x0E01, 0, 0, 1},
        {"unsupported ace against six spades", Spades, 6, 0x0E01, 0, 0, 0},
        {"unsupported ace against a grand slam", Notrump, 7, 0x0E01, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        s.trick.Strain = static_cast<std::uint8_t>(row.strain);
        s.Contract.Level = static_cast<std::uint8_t>(row.level);
        hold(Hearts, West, row.hearts);
        hold(Hearts, East, 0x0070);
        hold(Clubs, West, 0x0100);
        Engine.inference.SeatInference.SLenMin[Hearts][East] = static_cast<std::uint8_t>(row.partnerShown);
        const auto [penaltyA, penaltyB, bBetter] =
            compare(lead(Hearts, row.rankA), lead(Clubs, 8));
        EXPECT_EQ(penaltyA, row.penaltyA);
        EXPECT_EQ(penaltyB, 0);
        // Equal lines otherwise: a marked-down A loses to the club. Unmarked, the choice is
        // the preference chain's.
        if (row.penaltyA == 1) EXPECT_TRUE(bBetter);
        EXPECT_EQ(s.compare.LeadDiff, -row.penaltyA);
    }
}

TEST_F(LeadPreferencesTest, BothMarkedCancelOut) {
    s.trick.Strain = Spades;
    s.Contract.Level = 4;
    hold(Hearts, West, 0x0E01);
    compare(lead(Hearts, 0), lead(Hearts, 9));
    EXPECT_EQ(s.compare.PenaltyA, 1);
    EXPECT_EQ(s.compare.PenaltyB, 1);
    EXPECT_EQ(s.compare.LeadDiff, 0);
    EXPECT_EQ(s.compare.OtherDiff, 0);
}

TEST_F(LeadPreferencesTest, DefendersLeadIntoDummysTenaceLater) {
    s.trick.Strain = Notrump;
    s.Contract.Level = 3;
    s.trick.TricksLeft = 8;
    s.RootTricksLeft = 8;
    hold(Hearts, West, 0x0022);   // the king and a small card
    hold(Hearts, North, 0x0045);  // dummy's ace and queen
    hold(Hearts, East, 0x0018);
    hold(Clubs, West, 0x0100);
    auto [penaltyA, penaltyB, bBetter] = compare(lead(Hearts, 1), lead(Clubs, 8));
    EXPECT_EQ(penaltyA, 1);
    EXPECT_TRUE(bBetter);
    // Once declarer has shown out of hearts the lead gives nothing away.
    s.ShownOut[Hearts][South] = 1;
    std::tie(penaltyA, penaltyB, bBetter) = compare(lead(Hearts, 1), lead(Clubs, 8));
    EXPECT_EQ(penaltyA, 0);
}

}  // namespace
}  // namespace quorvel::engine
