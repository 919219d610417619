// A small position and a pair of hand-built line records for the tests of the preference
// chain and the rules after it: each test runs one step (and the sub-steps it hands to) and
// reads the decision, Dominates and the markers.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <optional>

#include "engine/engine_state.h"
#include "engine/line_chain.h"

namespace quorvel::engine::test_chain {

// A line record in a few words; the fields left out are those of an ordinary line.
struct Line {
    int suit = Clubs, rank = 0;
    int v = 5, t = 5, tt = 0, ov = 4, ot = 4, ott = 0;
    int won = 1, winner = North, ruffed = 0, flags = 0, control = 0, risks = 0, block = 0;
};

inline SearchResult make(const Line& l) {
    SearchResult r;
    r.LeadSide = SideScore{static_cast<std::uint8_t>(l.v), static_cast<std::uint8_t>(l.t),
                           static_cast<std::uint8_t>(l.tt), 0};
    r.LeadSide.setRisks(l.risks);
    r.OtherSide = SideScore{static_cast<std::uint8_t>(l.ov), static_cast<std::uint8_t>(l.ot),
                            static_cast<std::uint8_t>(l.ott), 0};
    r.Suit = static_cast<std::uint8_t>(l.suit);
    r.Rank = static_cast<std::uint8_t>(l.rank);
    r.LeaderWon = static_cast<std::uint8_t>(l.won);
    r.Winner = static_cast<std::uint8_t>(l.winner);
    r.Ruffed = static_cast<std::uint8_t>(l.ruffed);
    r.Flags = static_cast<std::uint8_t>(l.flags);
    r.TrumpControl = static_cast<std::uint8_t>(l.control);
    r.BlockEffect = static_cast<std::int8_t>(l.block);
    return r;
}

inline constexpr Next kKeepA = keepA();
inline constexpr Next kPreferB = preferB();

inline ::testing::AssertionResult sameNext(const Next& got, const Next& want) {
    if (got.choice == want.choice && (got.choice != LineChoice::Undecided || got.step == want.step)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got choice " << int(got.choice) << " step " << got.step << ", want choice "
           << int(want.choice) << " step " << want.step;
}

// South declares four spades, North is dummy; the hand is long (threshold 7).
class ChainTest : public ::testing::Test {
protected:
    ChainTest() {
        Engine.inference.SeatInference.SLenMin = {};
        Engine.play.inferences = PlayInferenceTables{};
        Engine.dealer.RSEED2 = 0;
        EXPECT_TRUE(SetPlayParameters(levels, 0, kDeclarerSide).ok());
        s.Contract.Declarer = South;
        s.Contract.Level = 4;
        s.Dummy = North;
        s.trick.Strain = Spades;
        s.Depth = 1;
        s.RootTricksLeft = 9;
        s.trick.TricksLeft = 9;
        lead(South, 0);
    }
    // The four hands of one suit, North, East, South, West.
    void deal(int suit, std::uint16_t n, std::uint16_t e, std::uint16_t so, std::uint16_t w) {
        const std::uint16_t masks[4] = {n, so, e, w};  // by seat number
        int total = 0;
        for (int seat = 0; seat < 4; ++seat) {
            s.trick.Holding[suit][seat] = masks[seat];
            s.trick.Length[suit][seat] = static_cast<std::uint8_t>(std::popcount(masks[seat]));
            total += s.trick.Length[suit][seat];
        }
        s.trick.SuitCount[suit] = static_cast<std::uint8_t>(total);
        s.trick.BothTrumps = s.trick.Strain < 4 && bothSidesHoldTrumps();
    }
    bool bothSidesHoldTrumps() const {
        const auto& h = s.trick.Holding[s.trick.Strain];
        return (h[North] | h[South]) != 0 && (h[East] | h[West]) != 0;
    }
    // The trick's leader and the compared ply; the search is made for the player.
    void lead(int leader, int ply) {
        s.trick.Leader = static_cast<std::uint8_t>(leader);
        s.trick.Ply = static_cast<std::uint8_t>(ply);
        s.RootLeader = static_cast<std::uint8_t>(leader);
        s.RootPly = static_cast<std::uint8_t>(ply);
        s.compare.CompareForOtherSide = static_cast<std::uint8_t>(ply % 2);
    }
    void card(int seat, int suit, int rank) {
        s.trick.CardSuit[seat] = static_cast<std::uint8_t>(suit);
        s.trick.CardRank[seat] = static_cast<std::uint8_t>(rank);
    }
    // Runs one step on A and B with the given differences, and the steps it hands to as long
    // as they lie in [lo, hi).
    Next follow(int from, int lo, int hi, const Line& a, const Line& b, int leadDiff = 0,
                int otherDiff = 0) {
        Next n = run(from, a, b, leadDiff, otherDiff);
        while (n.choice == LineChoice::Undecided && n.step >= lo && n.step < hi) {
            n = chain->step(n.step);
        }
        return n;
    }
    // Runs one stage on A and B with the given differences.
    Next run(int stage, const Line& a, const Line& b, int leadDiff = 0, int otherDiff = 0) {
        A = make(a);
        B = make(b);
        s.compare.LeadDiff = static_cast<std::int8_t>(leadDiff);
        s.compare.OtherDiff = static_cast<std::int8_t>(otherDiff);
        s.compare.Dominates = 1;
        s.compare.CompareMode = static_cast<std::uint8_t>(mode);
        const int player = TrickOrderByLeader[s.trick.Leader][s.trick.Ply];
        context.emplace(CompareContext{s, levels.Parameters, A, B, player,
                                       TrickOrderByLeader[s.RootLeader][s.RootPly],
                                       sameSide(player, s.Contract.Declarer)});
        chain.emplace(*context);
        chain->computeMarkers();
        Next n = chain->step(stage);
        // Follow the stage's own sub-steps (numbered stage * 100 + k).
        while (n.choice == LineChoice::Undecided && n.step / 100 == stage) n = chain->step(n.step);
        return n;
    }
    int dominates() const { return s.compare.Dominates; }

    SearchState s;
    PlayLevels levels;
    int mode = 1;  // CompareMode
    SearchResult A, B;
    std::optional<CompareContext> context;
    std::optional<Chain> chain;
};

}  // namespace quorvel::engine::test_chain
