// The claim check: after the card of a seat of the declaring side was chosen, whether that
// side takes every remaining trick (a claim) or none of them (a concession). The search's
// trick counts for the chosen line must already say so; the suits' top cards then confirm
// it without relying on any guess.
#include <algorithm>

#include "engine/card_choice.h"
#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "engine/play_position.h"
#include "engine/suit_analysis.h"

namespace quorvel::engine {
namespace {

// One suit as the two tests see it: the declaring side's and the defenders' lengths and the
// runs of top cards.
struct ClaimSuit {
    int longLen = 0, shortLen = 0, ourLen = 0;  // the declaring side's hands
    int oppLong = 0, oppShort = 0, oppLen = 0;  // the defenders'
    SuitRuns runs;
};

ClaimSuit claimSuit(int suit, int declarer) {
    const auto& position = Engine.play.position;
    const int dummy = partnerOf(declarer);
    const int left = NextSeat[declarer], right = partnerOf(left);
    ClaimSuit s;
    const int a = position.PlayLength[suit][declarer], b = position.PlayLength[suit][dummy];
    const int c = position.PlayLength[suit][left], d = position.PlayLength[suit][right];
    s.longLen = std::max(a, b);
    s.shortLen = std::min(a, b);
    s.ourLen = a + b;
    s.oppLong = std::max(c, d);
    s.oppShort = std::min(c, d);
    s.oppLen = c + d;
    SuitInput in;
    in.SuitLength = position.PlaySuitCount[suit];
    in.SuitMask[0] = position.PlayHolding[suit][declarer];
    in.SuitMask[1] = position.PlayHolding[suit][dummy];
    s.runs = SuitTopTricks(in);
    return s;
}

bool claimTest(int declarer, int strain, int remaining, int trumpTricks) {
    int total = 0, trumpExtra = 0;
    bool blocked = false;
    for (int suit = Spades; suit >= Clubs; --suit) {
        const ClaimSuit s = claimSuit(suit, declarer);
        if (suit == strain) {
            if (s.oppLen != 0) return false;
            trumpExtra = trumpTricks - s.longLen;
        }
        const int top = s.runs.OurRun[0];
        const int tricks = top >= s.oppLen ? s.longLen : std::min(top, s.longLen);
        total += tricks;
        if (s.shortLen > tricks) blocked = true;
    }
    if (!blocked) total += trumpExtra;
    return total >= remaining;
}

bool concessionTest(int declarer, int strain, int remaining) {
    int total = 0;
    for (int suit = Spades; suit >= Clubs; --suit) {
        const ClaimSuit s = claimSuit(suit, declarer);
        const SuitRuns& r = s.runs;
        if (suit == strain && s.ourLen != 0) return false;
        if (r.OurRun[0] != 0 && s.oppLong != 0) return false;
        if (r.OurRun[1] != 0 && r.TheirRun[0] == 1 && s.oppLong + s.oppShort > 1) return false;
        total += r.TheirRun[0] >= s.ourLen ? s.oppLong : std::min(r.TheirRun[0], s.oppLong);
    }
    return total >= remaining;
}

}  // namespace

void CheckClaim() {
    auto& slots = Engine.play.Slots;
    slots.ClaimKind = kNoClaim;
    // Over a link the hidden hands may not be the real ones.
    if (EngineOptions.OneHandPlay != kNoLink) return;
    if (!onDeclarerSide(playSeatToPlay())) return;
    const int declarer = Engine.auction.EngineContract.Declarer & 3;
    const int strain = Engine.play.trick.Strain;
    const int remaining = Engine.play.trick.TricksLeft + 1;
    if (slots.OtherSideTricks == remaining) {
        if (concessionTest(declarer, strain, remaining)) slots.ClaimKind = kConcession;
    } else if (slots.SideTricks == remaining) {
        const int trumpTricks = Engine.search.outcome.OutTrumpTricks;
        if (claimTest(declarer, strain, remaining, trumpTricks)) slots.ClaimKind = kClaim;
    }
}

}  // namespace quorvel::engine
