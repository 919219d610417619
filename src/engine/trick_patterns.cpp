// Card patterns read at the trick boundary: BlockPattern (a partnership's suit left blocked
// or tied up) and the risk rule (declarer's side won a trick only because the cards lay
// well, which a player who cannot see them would not count on).
#include <algorithm>

#include "engine/trick_search.h"

namespace quorvel::engine {
namespace {

enum class Step { Result, Fallback };

// BlockPattern when the shorter hand holds the top card.
Step shortHandHoldsTop(std::uint16_t S, std::uint16_t L, int n, const BlockInput& in, int& r) {
    r = 1;
    switch (S) {
        case 0x1:
            if (in.oppMax <= 1 || (L & 0x2)) return Step::Result;
            if (n < 3) return Step::Fallback;
            if ((L & 0xC) == 0xC) return Step::Result;
            return in.oppMax > 2 || in.oppTotal > 3 ? Step::Fallback : Step::Result;
        case 0x3:
            if (in.oppMax <= 2 || (L & 0x4)) return Step::Result;
            if (n < 4) return Step::Fallback;
            if ((L & 0x18) == 0x18) return Step::Result;
            return in.oppMax > 3 || in.oppTotal > 4 ? Step::Fallback : Step::Result;
        case 0x7:
            return in.oppMax <= 3 || (L & 0x8) ? Step::Result : Step::Fallback;
        case 0x5:
            return (L & 0xF) == 0x8 ? Step::Result : Step::Fallback;
        case 0x9:
            return (L & 0xF) == 0x4 ? Step::Result : Step::Fallback;
        case 0x11:
            return (L & 0x1F) == 0xC ? Step::Result : Step::Fallback;
        default:
            return Step::Fallback;
    }
}

// BlockPattern when the longer hand holds the top card and the shorter one only high cards.
bool longHandHoldsTop(std::uint16_t S, std::uint16_t L, int n, const BlockInput& in) {
    if (!(L & 1) || S == 0 || (S & ~0xF)) return false;
    switch ((S | L) & 0xF) {
        case 0x3:
            return in.oppMax >= 2 || in.oppTotal >= 2;
        case 0x7:
            return n > 2 && (in.oppMax >= 3 || in.oppTotal >= 4);
        case 0xF:
            return n > 3 && (in.oppMax >= 4 || in.oppTotal >= 6);
        case 0xB:
            return !(S & 0x8) && (in.oppMax >= 2 || in.oppTotal >= 2);
        default:
            return false;
    }
}

}  // namespace

int BlockPattern(const BlockInput& in, BlockMode mode) {
    const bool pShorter = in.lengthP < in.lengthQ;
    const std::uint16_t S = pShorter ? in.holdingP : in.holdingQ;
    const std::uint16_t L = pShorter ? in.holdingQ : in.holdingP;
    const int n = std::max(in.lengthP, in.lengthQ);
    const bool trumpsNearlyGone = in.trumpLed && in.oppTotal < 2 && in.oppTotalBefore < 3;
    if (in.lengthP != in.lengthQ && !trumpsNearlyGone) {
        if (S & 1) {
            int r = 0;
            if (shortHandHoldsTop(S, L, n, in, r) == Step::Result) return r;
        } else if (longHandHoldsTop(S, L, n, in)) {
            return in.sideDiffers ? 0 : 1;
        }
    }
    // The patterns below are for the led suit only.
    if (mode == BlockMode::RootSuit) return 0;
    const std::uint16_t c = in.holdingP | in.holdingQ;
    const bool bothShort = in.lengthP <= 1 && in.lengthQ <= 1;
    if (in.oppMin == 0 && in.oppTotal >= 2 && (c & 1) && !(c & 2) && !(c & 4) &&
        (!in.ruffed || bothShort)) {
        return -1;
    }
    const int top4 = c & 0xF;
    if (std::min(in.lengthP, in.lengthQ) == 0 && n >= 2 && !in.ruffed &&
        (top4 == 0xD || top4 == 0xE || top4 == 0x6)) {
        return 1;
    }
    return 0;
}

// The risk rule, run as each trick is added (addTrickJustPlayed), for a side-suit trick led
// by declarer's side inside the search with the leader's partner following. Two tests: 1. the
// pattern test, 2. the knowledge test.
void TrickSearch::riskRule() {
    if (t.StartPly != 0) return;
    const int leader = t.Leader;
    const int led = ledSuit();
    if (!sameSide(leader, s.Contract.Declarer) || led == t.Strain) return;
    const int third = partnerOf(leader);
    if (t.CardSuit[third] != led) return;
    const int second = seatAt(1);
    const int fourth = seatAt(3);
    int b = 13;
    int discards = 0;
    for (int opp : {second, fourth}) {
        if (t.CardSuit[opp] == led) {
            b = std::min<int>(b, t.CardRank[opp]);
        } else if (t.CardSuit[opp] == t.Strain) {
            return;  // an opponent ruffed
        } else {
            ++discards;
        }
    }
    if (discards == 2) return;
    const int a = std::min(t.CardRank[leader], t.CardRank[third]);
    const auto& holding = t.Holding[led];
    const auto& length = t.Length[led];
    const std::uint16_t ours = holding[leader] | holding[third];
    const std::uint16_t theirs = holding[second] | holding[fourth];
    const int theirLength = length[second] + length[fourth];
    SearchResult& result = t.BoundaryResult;
    const int pattern = s.SuitKnowledge[0][led];
    const bool knowledge = pattern != 0 && s.SuitKnowledge[3][led] == 1;

    auto addRisk = [&] {
        if (result.LeadSide.Risks() < 3) result.LeadSide.setRisks(result.LeadSide.Risks() + 1);
    };

    // 1. Pattern test: the opponents held a card above the winning one, or the honours lay
    // where a finesse or a drop works.
    if (discards == 0 && a < b && (s.Depth == 1 || s.RootTricksLeft > params.EndgameThreshold) &&
        !knowledge) {
        const std::uint16_t above = theirs & AboveRank(a);
        const int secondRank = t.CardRank[second];
        const std::uint16_t partnerHolds = holding[third];
        bool risk = false;
        if ((above != 0 && !(above & 1)) || above == 5 || above == 9) {
            risk = true;
        } else if (b == 1) {
            if (secondRank == 1 && theirLength > 2 && (partnerHolds & 1)) {
                risk = (partnerHolds & 4) || (ours & 0xF) == 0xD;
            }
            const bool singletonSecond = holding[second] == 2 || holding[fourth] == 2;
            if (!risk && s.RootTricksLeft > params.EndgameThreshold && theirLength > 2 &&
                singletonSecond) {
                const int p = ours & 0xF;
                const bool bareThird = holding[leader] == 4 || holding[third] == 4;
                if (p == 0xD || (p == 0x5 && !bareThird)) addRisk();
            }
        } else if (b == 2) {
            if (secondRank == 2 && theirLength > 4 && (partnerHolds & 3)) {
                const int p = ours & 0x1F;
                risk = (partnerHolds & 8) || p == 0x1B || p == 0x1A || p == 0x19;
            }
        } else if (b == 3) {
            if (secondRank == 3 && theirLength > 4 && (partnerHolds & 7)) {
                const int p = ours & 0x3F;
                risk = (partnerHolds & 0x10) || p == 0x35 || p == 0x36 || p == 0x33;
            }
        }
        if (risk) {
            if (s.Depth == 1) {
                result.Flags |= kFlagRootRisk;
            } else {
                if (s.Depth == 2) result.Flags |= kFlagLevel2Risk;
                addRisk();
            }
        }
    }
    if (!knowledge) return;

    // 2. Knowledge test: the sampler's reading of the suit says the cards lie badly.
    // The leading side gives one trick of its Value and one of its tricks taken to the other
    // side (each when it has one).
    auto loseTrickAndValue = [&] {
        if (result.LeadSide.Value != 0) {
            --result.LeadSide.Value;
            ++result.OtherSide.Value;
        }
        if (result.LeadSide.Tricks != 0) {
            --result.LeadSide.Tricks;
            ++result.OtherSide.Tricks;
        }
    };
    // The leading side gives one trick of its Value to the other side, and one of its tricks
    // taken as well when the two are equal.
    auto loseValue = [&] {
        if (result.LeadSide.Value == result.LeadSide.Tricks) return loseTrickAndValue();
        if (result.LeadSide.Value != 0) {
            --result.LeadSide.Value;
            ++result.OtherSide.Value;
        }
    };
    const int expected = s.SuitKnowledge[1][led];
    const int opponentsExpected = s.SuitKnowledge[2][led];
    const bool won = result.LeaderWon;
    const int total = length[leader] + length[third];
    if (discards == 0 && length[leader] >= 2 && length[third] >= 2 && total >= 5 &&
        (total + 2 > expected || (total + 2 == expected && theirLength + 1 >= opponentsExpected))) {
        if (pattern == 3) {
            if (a > 3 && (b <= 1 || won)) loseValue();
        } else if (pattern == 2) {
            if (a > 2 && (b == 0 || won)) loseValue();
        } else if (a > 1 && won) {
            loseTrickAndValue();
        }
        return;
    }
    if (total < 3 || !(total + 2 == expected || total + 3 == expected || total + 4 == expected)) {
        return;
    }
    if ((pattern == 3 || pattern == 2) && (ours & 7) == 2 && a > 2) {
        if (b == 0 || won) loseValue();
    } else if (pattern != 3 && (ours & 3) == 1 && a > 1 && won) {
        loseTrickAndValue();
    }
}

}  // namespace quorvel::engine
