// The Monte-Carlo card choice around its sample loop: the search position of the real play,
// what each sample adds before it is searched (the guess patterns of SuitKnowledge and the
// finesse adjustment), and the final scoring of the candidates with the endgame preferences.
#include <algorithm>
#include <array>
#include <cassert>

#include "engine/card_choice_detail.h"
#include "engine/engine_state.h"
#include "engine/play_position.h"
#include "engine/search_setup.h"

namespace quorvel::engine {
namespace {

const PlayTrickState& playTrick() {
    return Engine.play.trick;
}

bool holds(RankMask h, int relative) {
    return (h & rankBit(relative)) != 0;
}

// The lowest card of a non-empty relative mask.
RankMask lowestOf(RankMask h) {
    return rankBit(std::bit_width(static_cast<unsigned>(h)) - 1);
}

// The guess patterns of SuitKnowledge [0]: the side's low bytes (root seat low, partner
// high) that leave one guess card out, by the code they give.
struct GuessPattern {
    int code;
    unsigned mask;
    std::array<unsigned, 8> values;
};
constexpr std::array<GuessPattern, 3> kGuessPatterns = {{
    {3, 0x7F7F, {0x2448, 0x4824, 0x4428, 0x2844, 0x6408, 0x0864, 0x0468, 0x6804}},
    {2, 0x3F3F, {0x1224, 0x2412, 0x2214, 0x1422, 0x3204, 0x0432, 0x0234, 0x3402}},
    {1, 0x1F1F, {0x0912, 0x1209, 0x110A, 0x0A11, 0x1902, 0x0219, 0x011A, 0x1A01}},
}};

int guessCode(RankMask root, RankMask partner) {
    const unsigned value = (root & 0xFFu) | (partner & 0xFFu) << 8;
    for (const auto& pattern : kGuessPatterns) {
        const unsigned masked = value & pattern.mask;
        if (std::find(pattern.values.begin(), pattern.values.end(), masked) !=
            pattern.values.end()) {
            return pattern.code;
        }
    }
    return 0;
}

// The seat that plays at `ply` of the trick in progress.
int seatAtPly(int ply) {
    return PlayOrder[playTrick().Leader][ply];
}

// The final score of one candidate; its RootScore takes the cashing bonus.
int finalScore(int index, bool declaring) {
    auto& st = Engine.search.rootStats.Cards[index];
    const auto& stats = Engine.search.rootStats;
    const auto& c = Engine.play.Choice;
    const auto& t = playTrick();
    const int target = c.SampleTarget;
    const bool sumShort = stats.TricksSumShort == 1;
    const bool bothTrumps = t.Strain < Notrump && c.BothTrumpsSamples >= target / 2;
    st.RootScore = static_cast<std::uint16_t>(st.RootScore +
                                              (sumShort ? 4 * st.CashCount / 3 : 2 * st.CashCount));
    int d = st.RootTricksSum + (t.StartPly == 0 && !sumShort ? st.TrumpTricksSum : 0);
    d = sumShort ? 0 : bothTrumps && declaring ? d / 8 : d / 4;
    int a = (st.RootScore + d) * target / st.Count;
    const int o = !sumShort && t.StartPly == 0 && t.TricksLeft != 12 && bothTrumps
                      ? st.OtherScore / (declaring ? 4 : 2)
                      : (st.OtherScore + st.OtherScore / 2) / 2;
    a -= o * target / st.Count;
    const int mark = st.Mark;
    const int ply = t.StartPly;
    int v = 0;
    if (sumShort) {
        v = declaring ? mark / 8 : mark / 4;
    } else if (stats.ValueSumShort == 1 && declaring && ply == 0) {
        v = mark / 4;
    } else if (c.BestCount[index] >= 31 * target / 32) {
        v = 3 * mark / 2;
    } else if (!declaring && ply > 0 && index / 13 == playLedSuit() &&
               (ply == 3 || (ply == 2 && seatAtPly(3) == t.Dummy))) {
        v = 3 * mark / 2;
    } else if (declaring && (ply == 3 || (ply == 1 && t.Strain == Notrump))) {
        v = mark;
    } else {
        v = declaring ? mark / 2 : mark / 4;
    }
    return a + v;
}

bool equalTo(int index, int w) {
    const auto& cards = Engine.search.rootStats.Cards;
    return cards[index].Count != 0 && cards[index].RootScore == cards[w].RootScore &&
           cards[index].OtherScore == cards[w].OtherScore;
}

// Among the equal cards that `fits`, the first found from the top, then any with a higher
// Mark; `w` when none fits.
template <typename Fits>
int preferEqual(int w, Fits fits) {
    const auto& cards = Engine.search.rootStats.Cards;
    int chosen = -1;
    for (int i = 51; i >= 0; --i) {
        if (i == w || !equalTo(i, w) || !fits(i)) continue;
        if (chosen < 0 || cards[i].Mark > cards[chosen].Mark) chosen = i;
    }
    return chosen < 0 ? w : chosen;
}

// The declaring side's cards and the defenders' cards of a suit in the real position.
struct SuitSplit {
    RankMask side = 0, defenders = 0;
    int rootLength = 0, partnerLength = 0, defenderCount = 0;
};

SuitSplit splitOf(int suit) {
    const auto& p = Engine.play.position;
    const int root = playSeatToPlay(), partner = partnerOf(root);
    SuitSplit s;
    s.side = static_cast<RankMask>(p.PlayHolding[suit][root] | p.PlayHolding[suit][partner]);
    const auto all = static_cast<RankMask>((1u << p.PlaySuitCount[suit]) - 1);
    s.defenders = static_cast<RankMask>(all & ~s.side);
    s.rootLength = p.PlayLength[suit][root];
    s.partnerLength = p.PlayLength[suit][partner];
    s.defenderCount = cardCount(s.defenders);
    return s;
}

// In the endgame, declarer's side on lead with a finesse position in the winner's suit first
// leads a suit that costs nothing.
int leadAwayFromTenace(int w) {
    const SuitSplit u = splitOf(w / 13);
    const int longer = std::max(u.rootLength, u.partnerLength);
    const int together = u.rootLength + u.partnerLength;
    const bool fourTop =
        (u.side & 0xF) == 0xB && longer >= 3 && together >= 4 && u.defenderCount >= 3;
    const bool threeTop =
        (u.side & 0x7) == 0x5 && longer >= 2 && together >= 3 && u.defenderCount >= 2;
    if (!fourTop && !threeTop) return w;
    int suit = -1;
    for (int i = 51; i >= 0 && suit < 0; --i) {
        if (i / 13 == w / 13 || !equalTo(i, w)) continue;
        const SuitSplit v = splitOf(i / 13);
        const bool onlyTop = v.defenders == 1;
        const bool established = holds(v.defenders, 0) && holds(v.side, 1) && holds(v.side, 2) &&
                                 std::max(v.rootLength, v.partnerLength) >= 2;
        if (onlyTop || established) suit = i / 13;
    }
    if (suit < 0) return w;
    return preferEqual(w, [suit](int i) { return i / 13 == suit; });
}

// The preferences among cards of equal score: in the endgame, declarer's side on lead leads
// away from a tenace (leadAwayFromTenace); with three or more tricks left, a card of another
// suit rather than the last trump; in the endgame, declarer's side in second seat keeps the
// top card of a side suit it would discard.
int endgamePreferences(int w) {
    const auto& t = playTrick();
    const bool declaring = onDeclarerSide(playSeatToPlay());
    const bool endgame = t.TricksLeft <= Engine.levels.Parameters.EndgameThreshold;
    if (endgame && declaring && t.StartPly == 0 && w % 13 > 1) w = leadAwayFromTenace(w);
    if (t.TricksLeft >= 3 && w / 13 == t.Strain) {
        int trumps = Engine.play.position.PlaySuitCount[t.Strain];
        for (int seat = 0; seat < 4; ++seat) trumps -= t.CardSuit[seat] == t.Strain;
        if (trumps == 1) w = preferEqual(w, [&t](int i) { return i / 13 != t.Strain; });
    }
    if (endgame && declaring && t.StartPly == 1 && w % 13 == 0 && w / 13 != t.Strain &&
        w / 13 != playLedSuit()) {
        w = preferEqual(w, [&t](int i) { return i % 13 != 0 && i / 13 != t.Strain; });
    }
    return w;
}

}  // namespace

bool isOpeningLead() {
    return playTrick().TricksLeft == 12 && playTrick().StartPly == 0;
}

int goalAllowance() {
    const auto& contract = Engine.auction.EngineContract;
    if (contract.Doubling != 0) return 0;
    if (contract.Strain <= Diamonds) return contract.Level < 5 ? 4 : 0;
    if (contract.Strain <= Spades) return contract.Level < 4 ? 4 : 0;
    return contract.Level <= 2 ? 2 : 0;
}

void PrepareSearchPosition(int depthLimit) {
    const auto& t = Engine.play.trick;
    SearchSetup setup = playSearchSetup();
    setup.depthLimit = std::clamp(depthLimit, 1, kMaxDepthLimit);
    // The pass over the marked candidates outlives the samples.
    auto& s = Engine.search;
    const std::uint8_t secondPass = s.SecondPass;
    const Status prepared = PrepareSearch(s, Engine.levels, setup);
    assert(prepared.ok());
    (void)prepared;
    s.SecondPass = secondPass;
    s.trick.CardSuit = t.CardSuit;  // kNoCard for the seats yet to play
}

void SetSuitKnowledge() {
    auto& s = Engine.search;
    auto& knowledge = s.SuitKnowledge;
    knowledge[0].fill(0);
    knowledge[3].fill(0);
    if (!s.RootIsDeclarerSide) return;
    const auto& t = s.trick;
    const int r = s.RootSeat, p = partnerOf(r);
    const int led = playLedSuit();
    for (int suit = Spades; suit >= Clubs; --suit) {
        if ((led != kNoSuitLed && suit == led) || suit == t.Strain) continue;
        const auto& length = t.Length[suit];
        const auto& holding = t.Holding[suit];
        if (length[r] < 2 || length[p] < 2 || length[r] + length[p] < 5) continue;
        if (length[r ^ 2] < 1 || length[r ^ 3] < 1) continue;
        knowledge[1][suit] = static_cast<std::uint8_t>(length[r] + length[p]);
        knowledge[2][suit] = static_cast<std::uint8_t>(length[r ^ 2] + length[r ^ 3]);
        const int code = guessCode(holding[r], holding[p]);
        if (code == 0) continue;
        constexpr RankMask kGuessCards = 0x1C;  // the third, fourth and fifth cards
        int holder = NoSeat;
        for (const int seat : {r ^ 3, r ^ 2}) {
            if (holder == NoSeat && (holding[seat] & kGuessCards)) holder = seat;
        }
        if (knowledge[2][suit] < 4 || holder == NoSeat) continue;
        knowledge[0][suit] = static_cast<std::uint8_t>(code);
        auto& last = Engine.play.Choice.GuessHolder[suit];
        knowledge[3][suit] = last != NoSeat && last != holder ? 1 : 0;
        last = static_cast<std::uint8_t>(holder);
    }
}

void AdjustSample() {
    auto& s = Engine.search;
    auto& t = s.trick;
    if (Engine.levels.Parameters.Level == 0 || !s.RootIsDeclarerSide || t.StartPly != 2) return;
    const int leader = t.Leader, second = seatAtPly(1), fourth = seatAtPly(3);
    const int root = seatAtPly(2);
    const int suit = t.CardSuit[leader];
    const int a = t.CardRank[leader], b = t.CardRank[second];
    if (t.CardSuit[second] != suit || a < 5 || b < 5) return;
    const bool e = a == 5 || b == 5;
    auto& h = t.Holding[suit];
    const auto& n = t.Length[suit];
    const bool topCards =
        (holds(h[leader], 0) || holds(h[leader], 1)) && (holds(h[root], 0) || holds(h[root], 1));
    if (n[second] != 2 || !holds(h[second], 4) || !holds(h[fourth], 2) || n[fourth] < 3 ||
        n[leader] < 3 || n[root] < 3 || !topCards || !holds(h[root], 3) ||
        !holds(h[root], e ? 6 : 5)) {
        return;
    }
    const RankMask low = lowestOf(h[fourth]);
    h[fourth] = static_cast<RankMask>((h[fourth] & ~low) | rankBit(4));
    h[second] = static_cast<RankMask>((h[second] & ~rankBit(4)) | low);
}

void ChooseFinalCard() {
    auto& s = Engine.search;
    auto& c = Engine.play.Choice;
    const bool declaring = s.RootIsDeclarerSide != 0;
    const int target = c.SampleTarget;
    int w = -1;
    int best = 0;
    for (int i = 51; i >= 0; --i) {
        const auto& st = s.rootStats.Cards[i];
        if (st.Count == 0 || st.Count < target / 4) continue;
        c.FinalScore[i] = finalScore(i, declaring);
        if (w < 0 || c.FinalScore[i] > best) {
            w = i;
            best = c.FinalScore[i];
        }
    }
    // No card searched often enough (never in practice): the last search's best card.
    if (w < 0) w = s.outcome.OutSuit * 13 + s.outcome.OutRank;
    w = endgamePreferences(w);
    const auto& st = s.rootStats.Cards[w];
    s.outcome.OutSuit = static_cast<std::uint8_t>(w / 13);
    s.outcome.OutRank = static_cast<std::uint8_t>(w % 13);
    const int divisor = std::max(target, 1);
    s.outcome.SideTricks = static_cast<std::uint8_t>(st.RootTricksSum / divisor);
    s.outcome.OtherSideTricks = static_cast<std::uint8_t>(st.OtherTricksSum / divisor);
    s.outcome.OutTrumpTricks = static_cast<std::uint8_t>(st.TrumpTricksSum / divisor);
}

}  // namespace quorvel::engine
