// The conventional card choice. The search values equal cards alike and knows nothing of the
// partnership's agreements; this choice may replace its card by another card of the same
// suit held by the same seat, so that a defender's leads and signals follow the carding
// options and equal cards are played in a fixed way (declarer at random within a run, dummy
// and a leading defender from the top, other defenders from the bottom).
//
// Ranks here are relative ranks of the play position (0 the highest card still in play); a
// holding is a mask of them. The stages run in order, each ending the choice or naming the
// stage to go to.
#include <bit>

#include "engine/card_choice.h"
#include "engine/engine_options.h"
#include "engine/holding_patterns.h"
#include "engine/engine_state.h"
#include "engine/play_position.h"

namespace quorvel::engine {
namespace {

// The stages in order; the comments below number them from 1 (kLead).
enum Stage { kEnd, kLead, kEqual, kSignals, kSpot, kHonour, kAttitude, kCount, kHighCard };

// Counts the cards in a holding mask, one per set bit.
int countOf(std::uint16_t holding) {
    return std::popcount(static_cast<unsigned>(holding));
}

class ConventionalChoice {
public:
    ConventionalChoice();
    void run();

private:
    // The k-th best card (1 the highest) of the holding; the lowest when it has fewer.
    int kthBest(int k) const;
    // Rank 0 is the highest card, so the lowest card held is the highest set bit. For example,
    // ranks {1, 3} give bit_width 4 and a result of 3, while highest() gives 1.
    // ConventionalCardChoice only builds this object when the search's card is in H, so H is never
    // empty here.
    int lowest() const { return std::bit_width(static_cast<unsigned>(H)) - 1; }
    int highest() const { return std::countr_zero(static_cast<unsigned>(H)); }
    // Plays rank k when the seat holds it.
    void play(int k) {
        // A rank the seat does not hold leaves y alone, so y stays the search's card or an earlier
        // stage's choice. Every stage can name a card without first checking that the seat holds
        // it.
        if (holdsRank(H, k)) y = k;
    }
    // Widens outward from rank while the seat holds the next card above and below. For example,
    // with ranks {2, 3, 4, 7}, runOf(3) gives top 2 and bottom 4. A rank with no held neighbour
    // gives top == bottom.
    void runOf(int rank, int& top, int& bottom) const;
    // The next card the seat holds above y; y itself when none.
    int higherCard() const;
    bool trumps() const { return c == t.Strain; }
    bool notrump() const { return t.Strain == Notrump; }
    bool firstTrick() const { return t.TricksLeft == 12; }
    bool leading() const { return t.StartPly == 0; }
    bool following() const { return !leading() && c == ledSuit; }
    bool discarding() const { return !leading() && c != ledSuit; }
    int position() const { return t.StartPly + 1; }  // 1 leads .. 4 plays last
    // The seats that play second and fourth in this trick, taken from the leader's row of the
    // trick order.
    int secondHand() const { return TrickOrderByLeader[t.Leader][1]; }
    int fourthHand() const { return TrickOrderByLeader[t.Leader][3]; }
    std::uint16_t dummyHolding() const { return pos.PlayHolding[c][t.Dummy]; }
    int lengthLead() const { return notrump() ? o.LengthLeadNt : o.LengthLeadSuit; }
    int fromxxx() const { return notrump() ? o.LeadFromxxxNt : o.LeadFromxxxSuit; }
    int fromxxxx() const { return notrump() ? o.LeadFromxxxxNt : o.LeadFromxxxxSuit; }
    int fromxxxxx() const { return notrump() ? o.LeadFromxxxxxNt : o.LeadFromxxxxxSuit; }
    bool zeroTwo() const { return (notrump() ? o.ZeroTwoLeadNt : o.ZeroTwoLeadSuit) == 1; }
    // Only true at the first trick, and only when the LeadFromAK option is set.
    bool akFirst() const { return o.LeadFromAK != 0 && firstTrick(); }

    Stage defenderLead();
    Stage equalCards();
    Stage signals();
    Stage declarerSpot();
    Stage honourLead();
    Stage notrumpHonourLead();
    Stage honourTable();
    Stage attitude();
    Stage kingLeadRules();
    Stage ruffingRule();
    // Under upside-down attitude an encouraging card is low, so the choice ends on the low card
    // already chosen. Otherwise it goes on to the high-card stage. discourage() mirrors this.
    Stage encourage() const { return o.UpsideDownAttitude != 0 ? kEnd : kHighCard; }
    Stage discourage() const { return o.UpsideDownAttitude == 0 ? kEnd : kHighCard; }
    Stage count();
    Stage highCard();
    void playSignal(int k);
    void randomInRun();

    const EngineOptionBytes& o = EngineOptions;
    const PlayTrickState& t = Engine.play.trick;
    const PlayPositionRecord& pos = Engine.play.position;
    // inf is not const because the lead stage records a middle-card lead in it.
    PlayInferenceTables& inf = Engine.play.inferences;
    // y starts as the search's card and is the card written back at the end. R is the rank led to
    // this trick and stays 0 when this seat leads. suitCount is the number of cards of the suit
    // still in play.
    int P, c, y, n, ledSuit, R = 0, suitCount, runTop, runBottom, halfMark;
    std::uint16_t H;
    bool declarer, dummy, defender;
};

ConventionalChoice::ConventionalChoice() {
    const auto& out = Engine.search.outcome;
    P = playSeatToPlay();
    c = out.OutSuit & 3;
    y = out.OutRank;
    H = pos.PlayHolding[c][P];
    n = pos.PlayLength[c][P];
    ledSuit = playLedSuit();
    if (!leading()) R = t.CardRank[t.Leader];
    suitCount = pos.PlaySuitCount[c];
    // The run is worked out once, around the search's card. Later stages that read runTop and
    // runBottom still refer to that card after y has changed. highCard works out its own run for
    // the current y.
    runOf(y, runTop, runBottom);
    // The top half of the cards still in play, floored at 0. For example, 13 cards give 5, and 1
    // card gives max(-1, 0) = 0.
    halfMark = std::max(suitCount / 2 - 1, 0);
    declarer = P == (Engine.auction.EngineContract.Declarer & 3);
    dummy = P == t.Dummy;
    defender = !declarer && !dummy;
}

// Scans from rank 0 downward, counting held cards until the k-th. For example, with ranks {1, 4,
// 9}, k = 2 gives 4 and k = 5 gives 9, the lowest. A k below 1 gives -1.
int ConventionalChoice::kthBest(int k) const {
    int last = -1;
    for (int rank = 0; rank < 13 && k > 0; ++rank) {
        if (holdsRank(H, rank)) {
            last = rank;
            --k;
        }
    }
    return last;
}

void ConventionalChoice::runOf(int rank, int& top, int& bottom) const {
    top = bottom = rank;
    while (holdsRank(H, top - 1)) --top;
    while (holdsRank(H, bottom + 1)) ++bottom;
}

int ConventionalChoice::higherCard() const {
    // Scans from just above y toward rank 0, so it finds the nearest held card above. For example,
    // with ranks {2, 5, 8} and y = 8, it gives 5.
    for (int rank = y - 1; rank >= 0; --rank) {
        if (holdsRank(H, rank)) return rank;
    }
    return y;
}

void ConventionalChoice::randomInRun() {
    // Picks a rank within the search card's run. For example, run 3..5 gives spread 3, and RSEED2
    // = 1000 gives (1000 / 256) % 3 = 0, so rank 3 is played.
    const int spread = runBottom - runTop + 1;
    play(runTop + (Engine.dealer.RSEED2 / 256) % spread);
}

// Stage 1: a defender's first lead of a suit.
Stage ConventionalChoice::defenderLead() {
    // Only a defender on lead qualifies, and only while at least ten cards of the suit remain in
    // play.
    if (!leading() || !defender || suitCount < 10) return kEqual;
    // The seat has led or played this suit before, so this is not its first lead. With eleven or
    // more cards left, a lead of rank 0 still counts as an honour lead for the equal-card stage.
    if (Engine.play.PlayedCount[c][P] != 0) {
        if (suitCount >= 11 && y == 0) Engine.play.HonourLeadFlag = 1;
        return kEqual;
    }
    // The search already chose one of the top five ranks. The flag makes the equal-card stage lead
    // the proper card of its run.
    if (y <= 4) {
        Engine.play.HonourLeadFlag = 1;
        return kEqual;
    }
    // True when the seat holds any of the top five ranks.
    const bool honour = (H & 0x1F) != 0;
    if (!firstTrick() && n == 2 && honour) return kEnd;
    if (trumps()) {
        play(lowest());
        return kEnd;
    }
    // Gives k, the place of the card to lead. Option 0 gives fourth best. Odd lengths give the
    // n-th best, which is the lowest. Option 1 gives third best. Any other setting gives second
    // best with at most one top-five card, and third best otherwise. For example, a five-card suit
    // with option 1 gives k = 5, the lowest card.
    const auto lengthRule = [&] {
        if (lengthLead() == 0) return 4;
        if (n % 2 == 1) return n;
        if (lengthLead() == 1) return 3;
        return countOf(H & 0x1F) <= 1 ? 2 : 3;
    };
    int k = 1;
    if (honour) {
        k = n <= 2 ? 1 : n == 3 ? 3 : lengthRule();
    } else if (n == 3) {
        // From three small cards, option 0 leads the top card, option 1 the middle card, and any
        // other value the bottom card. Option 1 also records the middle-card lead for the
        // equal-card stage.
        k = fromxxx() == 0 ? 1 : fromxxx() == 1 ? 2 : 3;
        if (fromxxx() == 1) inf.MiddleCardLed[c] = 1;
    } else if (n == 4) {
        if (fromxxxx() == 0) {
            // Four small cards lead the top card under option 0. The exception is LeadFrom9xxx ==
            // 1 with rank 5 but not rank 6, which leads the second best.
            k = o.LeadFrom9xxx == 1 && holdsRank(H, 5) && !holdsRank(H, 6) ? 2 : 1;
        } else {
            k = fromxxxx() == 1 ? 2 : lengthRule();
        }
    } else if (n >= 5) {
        k = fromxxxxx() == 0 ? 1 : fromxxxxx() == 1 ? 2 : lengthRule();
    }
    play(kthBest(k));
    // Holdings with a top-five card go on to the honour stage, which may replace the card chosen
    // here.
    return honour ? kHonour : kEnd;
}

// Stage 2: equal cards.
Stage ConventionalChoice::equalCards() {
    // The search's card touches no other card held, so there is no equal card to pick among.
    if (runTop == runBottom) {
        if (!defender) return kSignals;
        // This seat's middle-card lead from three small cards is on record, so it now plays its
        // highest card.
        if (fromxxx() == 1 && !trumps() && inf.LowLeadSeat[c] == P && inf.MiddleCardLed[c] == 1) {
            play(highest());
            return kEnd;
        }
        return kSignals;
    }
    if (Engine.play.HonourLeadFlag == 1) {
        // With rank 0 at the top of the run, it leads rank 0 when akFirst holds and rank 1
        // otherwise.
        if (runTop == 0) {
            play(akFirst() ? 0 : 1);
            return kHonour;
        }
        play(runTop);
        // The honour stage is kept for runs topped within the first four ranks or the top half.
        // Lower runs go to the signal stage instead.
        return runTop <= 3 || runTop <= halfMark ? kHonour : kSignals;
    }
    if (declarer) {
        randomInRun();
        return kSpot;
    }
    // Dummy and the leader play the top of the run. Only a run topped below both rank 3 and
    // halfMark still goes on to the signal stage.
    if (dummy || leading()) {
        play(runTop);
        return runTop > 3 && runTop > halfMark ? kSignals : kEnd;
    }
    // Playing second or fourth from a doubleton run topped by rank 2 or 3 chooses between the two
    // cards at random.
    if ((position() == 2 || position() == 4) && n == 2 && (runTop == 2 || runTop == 3)) {
        randomInRun();
        return kEnd;
    }
    play(runBottom);
    return kSignals;
}

// Stage 3: the partnership's signals.
Stage ConventionalChoice::signals() {
    if (o.TrustSignals == 0) return kEnd;
    const auto& played = Engine.play.PlayedCount;
    const int opener = Engine.play.OpeningLeader;
    // In notrump, the opening leader's partner returning the lead suit, after each of them has
    // played it once, leads its higher card from two. From longer holdings it leads third best,
    // but only when the search's card is rank 4 or lower. The check opener < 4 requires a valid
    // seat.
    if (notrump() && leading() && opener < 4 && P == partnerOf(opener) &&
        c == Engine.play.OpeningLeadSuit && played[c][opener] == 1 && played[c][P] == 1) {
        if (n == 2) {
            play(highest());
        } else if (n > 2 && y >= 4) {
            play(kthBest(3));
        }
        return kEnd;
    }
    // The routing below applies only to this seat's first card in the suit while ten or more cards
    // remain in play.
    if (suitCount < 10 || played[c][P] != 0) return kEnd;
    if (declarer) return kSpot;
    if (dummy) return kEnd;
    if (leading()) return kHonour;
    if (following() && (position() == 2 || position() == 4)) return kCount;
    return kAttitude;
}

// Stage 4: declarer's spot card when it follows below the cards that matter.
Stage ConventionalChoice::declarerSpot() {
    // m is the first rank in the lower half of the cards still in play. For example, 13 cards give
    // (14 / 2) + 1 = 8, and 11 cards give 7.
    const int m = (suitCount + 1) / 2 + 1;
    if (!declarer || suitCount < 11 || y < m || trumps() || !following()) return kEnd;
    // Playing last, declarer only swaps its spot card when another seat has already played a
    // higher card of the suit to this trick.
    if (position() == 4) {
        bool beaten = false;
        for (int seat = 0; seat < 4; ++seat) {
            if (seat != P && t.CardSuit[seat] == c && t.CardRank[seat] < y) beaten = true;
        }
        if (!beaten) return kEnd;
    }
    // Plays the highest held card among ranks m to m + 3. For example, with m = 8 and ranks 9 and
    // 11 held, it plays 9. Otherwise it tries m + 4.
    for (int rank = m; rank <= m + 3; ++rank) {
        if (holdsRank(H, rank)) {
            play(rank);
            return kEnd;
        }
    }
    play(m + 4);
    return kEnd;
}

// Stage 5: honour leads.
Stage ConventionalChoice::honourLead() {
    // After the first trick, it keeps the search's card when dummy has a singleton among the top
    // four ranks, or when the card led is rank 6 or lower.
    if (!firstTrick()) {
        const std::uint16_t d = dummyHolding();
        if (countOf(d) == 1 && (d & 0x0F) != 0) return kEnd;
        if (y >= 6) return kEnd;
    }
    if (n == 2) {
        // H == 0x3 is exactly ranks 0 and 1.
        if (H == 0x3 && akFirst()) {
            play(1);
        } else {
            play(highest());
        }
        return kEnd;
    }
    if (notrump()) return notrumpHonourLead();
    if (!firstTrick()) return honourTable();
    if (holdsRank(H, 0) && holdsRank(H, 1)) {
        // With both top ranks held, it leads rank 1 when LeadFromAK is 0 and rank 0 otherwise.
        play(o.LeadFromAK == 0 ? 1 : 0);
        return kEnd;
    }
    if (holdsRank(H, 0)) {
        // In trumps a lone rank 0 is not led, and the search's card stays.
        if (!trumps()) play(0);
        return kEnd;
    }
    if (topIs(H, 3, {1, 2})) {
        play(1);
        return kEnd;
    }
    return honourTable();
}

// Stage 5 in notrump: the length leads from honour holdings.
Stage ConventionalChoice::notrumpHonourLead() {
    const int level = Engine.auction.EngineContract.Level;
    const auto& si = Engine.inference.SeatInference;
    const int partner = partnerOf(P);
    // l1 leads third best when LengthLeadNt is set and fourth best otherwise. l2 leads fourth best
    // when the option is 0, and otherwise third best from four or fewer cards and fifth best from
    // longer holdings.
    const auto l1 = [&] {
        play(kthBest(o.LengthLeadNt != 0 ? 3 : 4));
        return kEnd;
    };
    const auto l2 = [&] {
        const int k = o.LengthLeadNt == 0 ? 4 : n <= 4 ? 3 : 5;
        play(kthBest(k));
        return kEnd;
    };
    // The five-card holdings that lead a length card at the first trick.
    const auto lengthHoldings = [&]() -> Stage {
        // Only five-card holdings can match the listed patterns. All other lengths go to the
        // honour table.
        if (n != 5) return honourTable();
        const bool listed =
            topIs(H, 7, {2, 3, 5}) || topIs(H, 8, {0, 4, 5}) || topIs(H, 8, {1, 4, 5}) ||
            topIs(H, 8, {2, 4, 5}) || topIs(H, 8, {3, 4, 6}) || topIs(H, 8, {0, 5, 6}) ||
            topIs(H, 8, {1, 5, 6}) || topIs(H, 8, {2, 5, 6}) || topIs(H, 8, {3, 5, 6}) ||
            topIs(H, 9, {4, 5, 6}) || topIs(H, 9, {4, 5, 7});
        if (!listed) return honourTable();
        if (firstTrick()) return l2();
        // After the first trick, a listed holding keeps its card unless rank 4 was chosen under
        // zero-or-two leads. In that case rank 5 is led instead.
        if (y == 4 && o.ZeroTwoLeadNt != 0) play(5);
        return kEnd;
    };
    // Broken holdings lead their length card.
    const auto brokenHoldings = [&]() -> Stage {
        if (topIs(H, 7, {0, 5, 6}) || topIs(H, 7, {1, 5, 6}) || topIs(H, 7, {2, 5, 6}) ||
            topIs(H, 7, {3, 4, 6}) || topIs(H, 7, {3, 5, 6}) || topIs(H, 7, {4, 5, 6}) ||
            (H & 0xF0) == ((1u << 4) | (1u << 5) | (1u << 7))) {
            return lengthHoldings();
        }
        // Below slam level, broken holdings outside the first pattern set take the l2 length lead.
        if (level < 6) return l2();
        if (topIs(H, 3, {0, 1}) || topIs(H, 3, {0, 1, 2}) || topIs(H, 3, {1, 2})) {
            return lengthHoldings();
        }
        return l2();
    };
    if (!firstTrick()) return lengthHoldings();
    // In a grand slam, holding rank 0 keeps the search's card.
    if (level == 7 && holdsRank(H, 0)) return kEnd;
    if (n == 6) {
        if (level >= 5) return lengthHoldings();
        // A seat known to hold four or more cards, with at most 10 high-card points, leads a
        // length card from a holding of that pattern.
        if (si.SLenMin[c][P] >= 4 && Engine.dealer.Evaluation.EvHCP[P] <= 10 &&
            topIs(H, 3, {0, 1})) {
            return l1();
        }
        if (si.SLenMin[c][partner] >= 3) return lengthHoldings();
        if (topIs(H, 5, {1, 2}) || topIs(H, 6, {2, 3}) || topIs(H, 7, {3, 4}) ||
            topIs(H, 4, {0, 2}) || topIs(H, 5, {0, 3}) || topIs(H, 6, {0, 4}) ||
            topIs(H, 5, {0})) {
            return l1();
        }
        return lengthHoldings();
    }
    if (n == 4 || n == 5) {
        if (si.SLenMin[c][partner] >= 4) return lengthHoldings();
        if (topIs(H, 6, {0, 1, 4}) || (n == 5 && topIs(H, 6, {0, 1, 5})) ||
            topIs(H, 6, {0, 2, 5}) || topIs(H, 6, {0, 2, 4}) || topIs(H, 6, {0, 3, 5}) ||
            topIs(H, 6, {1, 3, 5})) {
            return brokenHoldings();
        }
        // A holding with three or more of the top six ranks goes to lengthHoldings. Otherwise it
        // goes through the broken-holding checks.
        return countOf(H & 0x3F) >= 3 ? lengthHoldings() : brokenHoldings();
    }
    // Shorter and longer holdings have no length card to show.
    return lengthHoldings();
}

// Stage 5: the honour-lead table.
Stage ConventionalChoice::honourTable() {
    // A lead of rank 0 without rank 1 keeps its card, except at the first trick in notrump.
    if (!(holdsRank(H, 0) && holdsRank(H, 1)) && y == 0 && !(firstTrick() && notrump())) return kEnd;
    const int ak = akFirst() ? 0 : 1;
    struct Row {
        int m;
        std::initializer_list<int> ranks;
        int play;      // the rank led; -1 the ace-king choice
        int zeroTwo;   // the rank led under zero-or-two leads; -2 keep
    };
    // The first row whose pattern matches decides. Under zero-or-two leads the second column is
    // used. -1 becomes rank 0 or rank 1 through akFirst, and -2 keeps the search's card. For
    // example, {5, {0, 3, 4}} leads rank 3, or rank 4 under zero-or-two leads. A holding that
    // matches no row keeps its card.
    static const Row rows[] = {
        {3, {0, 1, 2}, -1, -1},    {4, {0, 1, 3}, -1, -1},    {4, {1, 2, 3}, 1, 1},
        {4, {0, 2, 3}, 2, 2},      {6, {0, 1, 4, 5}, -1, -1}, {5, {0, 3, 4}, 3, 4},
        {5, {1, 2, 4}, 1, 1},      {5, {1, 3, 4}, 3, 4},      {5, {2, 3, 4}, 2, 2},
        {6, {0, 2, 4, 5}, 4, 5},   {6, {0, 4, 5}, 4, 5},      {6, {1, 4, 5}, 4, 5},
        {6, {2, 3, 5}, 2, 2},      {6, {2, 4, 5}, 4, 5},      {6, {3, 4, 5}, 3, 3},
        {7, {3, 4, 6}, 3, 3},      {7, {4, 5, 6}, 4, 4},      {7, {0, 5, 6}, 5, -2},
        {7, {1, 5, 6}, 5, -2},     {7, {2, 5, 6}, 5, -2},     {7, {3, 5, 6}, 5, -2},
        {8, {4, 5, 7}, 4, 4},
    };
    for (const Row& row : rows) {
        if (!topIs(H, row.m, row.ranks)) continue;
        const int rank = zeroTwo() ? row.zeroTwo : row.play;
        if (rank == -2) return kEnd;
        play(rank == -1 ? ak : rank);
        return kEnd;
    }
    return kEnd;
}

// Stage 6: attitude, third hand following or any defender discarding.
Stage ConventionalChoice::attitude() {
    // A set bit above y is a lower card held. Attitude is only shown when the search has already
    // chosen the lowest card. For example, y = 6 with rank 9 held ends here.
    if (trumps() || (H >> (y + 1)) != 0) return kEnd;
    if (holdsRank(H, 0) || (holdsRank(H, 1) && holdsRank(H, 2))) return encourage();
    const std::uint16_t d = dummyHolding();
    if (discarding()) {
        if (!holdsRank(H, 1)) return discourage();
        // With rank 1, the discard depends on dummy's rank 0. If dummy plays before this seat,
        // that card discourages. If dummy plays after, it encourages.
        if (t.Dummy == secondHand()) return holdsRank(d, 0) ? discourage() : encourage();
        if (t.Dummy == fourthHand()) return holdsRank(d, 0) ? encourage() : discourage();
        return discourage();
    }
    // When the top card was led, holding rank 1 encourages.
    if (R == 0) {
        if (holdsRank(H, 1)) return encourage();
        return o.LeadFromAK == 1 && firstTrick() ? kingLeadRules() : ruffingRule();
    }
    if (R == 1) return kingLeadRules();
    if (R == 2) return holdsRank(H, 1) ? encourage() : discourage();
    const int second = secondHand();
    // When second hand has played rank 0 of the suit, holding rank 1 decides.
    if (t.CardSuit[second] == c && t.CardRank[second] == 0) {
        return holdsRank(H, 1) ? encourage() : discourage();
    }
    // A card below the led card discourages. Otherwise the choice ends here.
    return y > R ? discourage() : kEnd;
}

Stage ConventionalChoice::kingLeadRules() {
    const std::uint16_t d = dummyHolding();
    if (n == 2) return ruffingRule();
    if (holdsRank(H, 2)) return encourage();
    // Rank 3 encourages when dummy holds rank 0, or when rank 1 was led at the first trick under
    // LeadFromAK == 1.
    if (holdsRank(H, 3) && ((firstTrick() && o.LeadFromAK == 1 && R == 1) || holdsRank(d, 0))) {
        return encourage();
    }
    if (!firstTrick() || holdsRank(d, 2)) return ruffingRule();
    const int dummyLength = pos.PlayLength[c][t.Dummy];
    // With three cards in dummy, a holding of five or more that includes rank 3 encourages. With
    // four in dummy, four or more cards with rank 3 and rank 4 or 5 encourage.
    if (dummyLength == 3) return n >= 5 && holdsRank(H, 3) ? encourage() : ruffingRule();
    if (dummyLength == 4) {
        return n >= 4 && holdsRank(H, 3) && (holdsRank(H, 4) || holdsRank(H, 5)) ? encourage() : ruffingRule();
    }
    return ruffingRule();
}

// A side-suit doubleton with a trump left: high-low asks for a ruff.
Stage ConventionalChoice::ruffingRule() {
    // Only a side-suit doubleton, with a trump still held, can ask for a ruff. Every other holding
    // discourages.
    if (notrump() || trumps() || pos.PlayLength[t.Strain][P] == 0 || n != 2) return discourage();
    // Under upside-down attitude the low card already chosen is the signal.
    if (o.UpsideDownAttitude != 0) return kEnd;
    if (topIs(H, 13, {2, 3})) {
        play(higherCard());
        return kEnd;
    }
    const std::uint16_t d = dummyHolding();
    if (holdsRank(H, 2) || holdsRank(H, 3)) {
        const int second = secondHand();
        const bool secondAce = t.CardSuit[second] == c && t.CardRank[second] == 0;
        // It keeps the low card when second hand played rank 0, when dummy has five or more cards
        // and this seat lacks rank 3, or when dummy holds rank 0.
        if (secondAce || (pos.PlayLength[c][t.Dummy] >= 5 && !holdsRank(H, 3)) || holdsRank(d, 0)) {
            return kEnd;
        }
        // Otherwise it plays high-low, but only when the led card was not rank 0, or when akFirst
        // holds.
        if (R != 0 || akFirst()) play(higherCard());
        return kEnd;
    }
    play(higherCard());
    return kEnd;
}

// Stage 7: count, a defender following second or fourth with its lowest card.
Stage ConventionalChoice::count() {
    // Count is shown only from the lowest card, outside trumps, and only when SignalSeatB for the
    // suit equals 4.
    if (o.CountSignal == 0 || y != lowest() || trumps() || inf.SignalSeatB[c] != 4) return kEnd;
    // Standard count plays high from even lengths, and upside-down count plays high from odd
    // lengths. For example, four cards under standard count go to the high-card stage.
    const bool high = n % 2 == 0 ? o.UpsideDownCount == 0 : o.UpsideDownCount != 0;
    return high ? kHighCard : kEnd;
}

void ConventionalChoice::playSignal(int k) {
    // Steps down to the top of a touching run among ranks 5 to 7. For example, asking for rank 7
    // while holding ranks 5, 6 and 7 plays rank 5.
    if (k == 7 && holdsRank(H, 6)) k = 6;
    if (k == 6 && holdsRank(H, 5)) k = 5;
    play(k);
}

// Stage 8: the high signalling card in place of the lowest.
Stage ConventionalChoice::highCard() {
    int top = y, bottom = y;
    runOf(y, top, bottom);
    // A run topped within the first three ranks is too valuable to signal with, so it keeps the
    // card. A run topped at rank 3 to 5 plays that top card.
    if (top <= 2) return kEnd;
    if (top <= 5) {
        play(top);
        return kEnd;
    }
    int S = -1;
    // S is the highest held card among ranks 7 to 12. If there is none, the low card stays.
    for (int rank = 7; rank <= 12 && S < 0; ++rank) {
        if (holdsRank(H, rank)) S = rank;
    }
    if (S < 0) return kEnd;
    const bool thirdFollowing = following() && position() == 3;
    const bool secondOrFourth = following() && (position() == 2 || position() == 4);
    const int second = secondHand();
    const bool secondAbove = t.CardSuit[second] == c && R > t.CardRank[second];
    // Each return below plays a card and then returns kEnd, through the comma operator.
    if (S == y) {
        if (secondOrFourth && n >= 4) return playSignal(S), kEnd;
    } else if (!thirdFollowing) {
        return playSignal(S), kEnd;
    } else if (!secondAbove && R >= 6) {
        return playSignal(S), kEnd;
    }
    if (holdsRank(H, 6)) return playSignal(6), kEnd;
    if (following() && (position() == 3 || position() == 4) && !secondAbove && R >= 5) {
        return playSignal(S), kEnd;
    }
    if (holdsRank(H, 5)) {
        // Rank 5 is played from fewer than three cards. It is also played from three, unless this
        // seat is third hand following to a lead of rank 3.
        if (n < 3 || (n == 3 && !(thirdFollowing && R == 3))) return play(5), kEnd;
        const auto& si = Engine.inference.SeatInference;
        if (notrump() && thirdFollowing && (R == 3 || R == 4) && si.SLenMin[c][P] >= 3 &&
            countOf(H & 0x1F) < 3) {
            return playSignal(S), kEnd;
        }
        const std::uint16_t d = dummyHolding();
        int pick = 5;
        // The branches from here down choose between rank 5 and S, using the top-five cards held,
        // this seat's position and, in notrump, what dummy holds.
        if ((H & 0x1F) == 0) {
            pick = 5;
        } else if (holdsRank(H, 4) && (H & 0x0F) != 0) {
            pick = 5;
        } else if (topIs(H, 4, {0, 1, 2, 3}) || topIs(H, 4, {1, 2, 3}) || topIs(H, 4, {0, 2, 3}) ||
                   topIs(H, 4, {0, 1, 3}) || topIs(H, 4, {0, 1, 2}) || topIs(H, 4, {0, 1})) {
            pick = 5;
        } else if (!thirdFollowing) {
            pick = S;
        } else if (topIs(H, 4, {2, 3}) || topIs(H, 4, {1, 3}) || topIs(H, 4, {0, 3}) ||
                   topIs(H, 4, {1, 2}) || topIs(H, 4, {0, 2})) {
            pick = 5;
        } else if (R > 1 || (!holdsRank(H, 0) && !holdsRank(H, 2))) {
            pick = S;
        } else if (!notrump()) {
            pick = 5;
        } else if (t.Dummy != second) {
            pick = S;
        } else if (pos.PlayLength[c][t.Dummy] <= 3) {
            pick = 5;
        } else {
            pick = holdsRank(d, 3) || holdsRank(d, 4) ? S : 5;
        }
        if (pick == 5) return play(5), kEnd;
        return playSignal(S), kEnd;
    }
    if (secondOrFourth || notrump()) return playSignal(S), kEnd;
    // In a suit contract, third hand plays rank 4 when it also holds rank 3 or rank 2, or both
    // rank 0 and rank 1.
    if (holdsRank(H, 4) && (holdsRank(H, 3) || holdsRank(H, 2) || (holdsRank(H, 0) && holdsRank(H, 1)))) return play(4), kEnd;
    return playSignal(S), kEnd;
}

void ConventionalChoice::run() {
    Stage stage = kLead;
    // Each stage returns kEnd or a later stage in the enum order, so the loop ends after at most
    // eight passes.
    while (stage != kEnd) {
        switch (stage) {
            case kLead: stage = defenderLead(); break;
            case kEqual: stage = equalCards(); break;
            case kSignals: stage = signals(); break;
            case kSpot: stage = declarerSpot(); break;
            case kHonour: stage = honourLead(); break;
            case kAttitude: stage = attitude(); break;
            case kCount: stage = count(); break;
            case kHighCard: stage = highCard(); break;
            case kEnd: break;
        }
    }
    // y is written back as the final card. It can only differ from the search's card by a rank
    // held in the same suit.
    Engine.search.outcome.OutRank = static_cast<std::uint8_t>(y);
}

}  // namespace

void ConventionalCardChoice() {
    // The flag is cleared on every call, so an earlier choice's honour lead does not carry over.
    Engine.play.HonourLeadFlag = 0;
    const auto& out = Engine.search.outcome;
    if (out.OutSuit > 3) return;
    // It stops unless the search's card is a valid suit that the seat holds. This guarantees H is
    // non-empty for every stage.
    if (!(Engine.play.position.PlayHolding[out.OutSuit][playSeatToPlay()] & (1u << out.OutRank))) {
        return;
    }
    ConventionalChoice().run();
}

}  // namespace quorvel::engine
