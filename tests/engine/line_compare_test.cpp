// CompareLines: the plain comparison below the root of an endgame, the differences with the
// chances, the trick-value procedure and its tie-breaks, and the exchange of the records.
#include "engine/line_compare.h"

#include <gtest/gtest.h>

namespace quorvel::engine {
namespace {

SearchResult line(SideScore lead, SideScore other) {
    SearchResult r;
    r.LeadSide = lead;
    r.OtherSide = other;
    return r;
}

SideScore score(int value, int tricks, int trumpTricks = 0, int extra = 0) {
    return SideScore{static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(tricks),
                     static_cast<std::uint8_t>(trumpTricks), static_cast<std::uint8_t>(extra)};
}

class CompareLinesTest : public ::testing::Test {
protected:
    CompareLinesTest() {
        EXPECT_TRUE(SetPlayParameters(levels, 0, kDeclarerSide).ok());  // threshold 7
        s.Contract.Declarer = North;
        s.trick.Leader = North;
        s.trick.Strain = Notrump;
        s.RootLeader = North;
        s.RootPly = 0;
        s.RootTricksLeft = 5;
        s.Depth = 2;
    }

    // Compares for the ply's side; true when B was preferred.
    bool compare(SearchResult& a, SearchResult& b, int ply, int mode = 2) {
        s.trick.Ply = static_cast<std::uint8_t>(ply);
        s.compare.CompareForOtherSide = static_cast<std::uint8_t>(ply % 2);
        s.compare.CompareMode = static_cast<std::uint8_t>(mode);
        CompareLines(s, levels.Parameters, a, b);
        return s.compare.NewIsBetter;
    }

    SearchState s;
    PlayLevels levels;
};

TEST_F(CompareLinesTest, BelowTheRootOfAnEndgameOnlyTrickValuesCount) {
    struct Row {
        const char* name;
        int ply;
        SearchResult a, b;
        bool bBetter;
    };
    const Row rows[] = {
        {"more tricks for the leader", 0, line(score(2, 2), score(3, 3)),
         line(score(3, 3), score(2, 2)), true},
        {"equal values, fewer trump tricks", 0, line(score(2, 2, 1), score(3, 3)),
         line(score(2, 2, 0), score(3, 3)), true},
        {"equal values, opponents' trump tricks", 0, line(score(2, 2), score(3, 3, 0)),
         line(score(2, 2), score(3, 3, 1)), true},
        {"full tie keeps the stored line", 0, line(score(2, 2, 1, 3), score(3, 3)),
         line(score(2, 2, 1, 0), score(3, 3)), false},
        {"other side wants the leader low", 1, line(score(3, 3), score(2, 2)),
         line(score(2, 2), score(3, 3)), true},
        {"other side: its own trump tricks lower", 1, line(score(2, 2), score(3, 3, 2)),
         line(score(2, 2), score(3, 3, 1)), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SearchResult a = row.a;
        SearchResult b = row.b;
        EXPECT_EQ(compare(a, b, row.ply), row.bBetter);
        EXPECT_EQ(s.compare.Dominates, 1);
        // With CompareMode 2 a better B has been exchanged into A.
        EXPECT_EQ(a, row.bBetter ? row.b : row.a);
    }
}

TEST_F(CompareLinesTest, EmptyStoredLineIsAlwaysReplaced) {
    for (int ply = 0; ply < 4; ++ply) {
        SearchResult a = SearchResult::makeEmpty();
        SearchResult b = line(score(0, 0), score(0, 0));
        EXPECT_TRUE(compare(a, b, ply));
        EXPECT_EQ(a, line(score(0, 0), score(0, 0)));
        EXPECT_TRUE(b.empty());
    }
}

TEST_F(CompareLinesTest, CompareOnlyModesNeverExchange) {
    for (int mode : {0, 1}) {
        SearchResult a = line(score(1, 1), score(2, 2));
        SearchResult b = line(score(3, 3), score(0, 0));
        const SearchResult before = a;
        EXPECT_TRUE(compare(a, b, 0, mode));
        EXPECT_EQ(a, before);
    }
}

TEST_F(CompareLinesTest, DeclaringSideHalvesAnExtraDifferenceAgainstItsTricks) {
    // At the root ply: A has a trick more, B one more further chance.
    s.Depth = 1;
    SearchResult a = line(score(2, 3), score(2, 2));
    SearchResult b = line(score(2, 2, 0, 1), score(2, 2));
    compare(a, b, 0, 0);
    EXPECT_EQ(s.compare.LeadDiff, 0);  // -1 halved towards zero
    // The same lines for a defending leader count the chance in full.
    s.Contract.Declarer = East;
    compare(a, b, 0, 0);
    EXPECT_EQ(s.compare.LeadDiff, -1);
    EXPECT_TRUE(s.compare.NewIsBetter);
}

TEST_F(CompareLinesTest, TieBreaksAtTheRootAreNotDominating) {
    // The search is made for East in second seat while the hand is long, so North's choices
    // in the root trick are weighed by the trick-value procedure, not by the preference chain.
    s.Depth = 1;
    s.RootPly = 1;
    s.RootTricksLeft = 9;
    // Equal values: T1 prefers the line with more tricks not won by trumps.
    SearchResult a = line(score(2, 2, 1), score(3, 3));
    SearchResult b = line(score(2, 2, 0), score(3, 3));
    s.Contract.Declarer = East;
    EXPECT_TRUE(compare(a, b, 0));
    EXPECT_EQ(s.compare.Dominates, 0);
    // A clear difference in value dominates.
    SearchResult c = line(score(4, 4), score(1, 1));
    EXPECT_TRUE(compare(a, c, 0));
    EXPECT_EQ(s.compare.Dominates, 1);
    // Declarer's side at the root of an endgame: a line equal in value is kept for its
    // further chance, but not as dominating.
    s.RootPly = 0;
    s.RootTricksLeft = 5;
    s.Contract.Declarer = North;
    SearchResult d = line(score(2, 2, 0, 1), score(3, 3));
    SearchResult e = line(score(2, 2), score(3, 3));
    EXPECT_FALSE(compare(d, e, 0));
    EXPECT_EQ(s.compare.Dominates, 0);
}

}  // namespace
}  // namespace quorvel::engine
