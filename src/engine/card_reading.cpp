// Card reading, the recording half: after every card, what it shows of the hands. An opening
// lead shows length, an honour lead the card below it, a defender's first card in a suit an
// attitude or count signal, a cheap win denies the next card, a card dropped under a winner
// its neighbours, and some tricks place a defender's card by the finesse position. The
// records go into the per-suit tables of PlayInferenceTables and as denials and placements
// into PlayedBy, which the play sampler hands to the dealer.
#include "engine/card_reading.h"

#include <bit>

#include "engine/engine_options.h"
#include "engine/holding_patterns.h"
#include "engine/engine_state.h"
#include "engine/play_position.h"

namespace quorvel::engine {
namespace {

// Masks the seat to 0–3 before indexing, so any seat value reads one of the four HumanSeats
// entries.
bool isHuman(int seat) {
    return EngineOptions.HumanSeats[seat & 3] != 0;
}

// Reads the trick at construction: the card just played, the led card and the best led-suit card
// so far. run() then dispatches to the recorders. One recorder is built per card, since every
// field is a snapshot.
class CardRecorder {
public:
    CardRecorder();
    void run();

private:
    // Converts a rank k as the trick and holdings number it (0 is the top card) through
    // absoluteRankOf. A negative k, the card above the top, gives -1, which deny and place both
    // ignore.
    int abs(int suit, int k) const { return k < 0 ? -1 : absoluteRankOf(suit, k); }
    // Seat denies the card: a seat bit in PlayedBy. `keepPlaced` leaves a placed card alone.
    void deny(int seat, int suit, int rank, bool keepPlaced = false);
    // Claims the card for the seat: PlayedBy becomes kPlayedMark plus the seat, which also clears
    // any denial bits on it. A card that already carries the mark is left as it is.
    void place(int seat, int suit, int rank);
    std::uint16_t holding(int suit, int seat) const { return pos.PlayHolding[suit][seat]; }
    int lengthOf(int suit, int seat) const { return pos.PlayLength[suit][seat]; }
    bool playedSuit(int seat, int suit) const { return t.CardSuit[seat] == suit; }
    // Ply 0 is the leader, and plies 1 to 3 follow in TrickOrderByLeader order.
    int seatAt(int ply) const { return TrickOrderByLeader[t.Leader][ply]; }
    // Option value 2 means Rusinow leads all hand; 1 means only while firstTrick() holds; any
    // other value means never.
    bool isRusinow() const {
        const int r = nt() ? o.RusinowLeadNt : o.RusinowLeadSuit;
        return r == 2 || (r == 1 && firstTrick());
    }
    bool zeroTwo() const { return (nt() ? o.ZeroTwoLeadNt : o.ZeroTwoLeadSuit) == 1; }
    bool nt() const { return t.Strain == Notrump; }
    bool firstTrick() const { return t.TricksLeft == 12; }
    // True only when dummy's whole holding in the suit is that single card.
    bool dummyExactly(int suit, int rank) const { return holding(suit, t.Dummy) == (1u << rank); }

    void openingLeadLength();
    void defenderLead();
    void secondLead();
    void cardAbove();
    void honourLead();
    void lowLead();
    void defenderFollows();
    void denyBelow();
    void attitudeRecord();
    void countRecord();
    void countSlot();
    void finessePositions();
    void notrumpSuits();
    void thirdHandBeforeDeclarer();
    bool secondHandHigh();
    void dropsUnderWinner();
    void placedHonours();

    const EngineOptionBytes& o = EngineOptions;
    PlayState& p = Engine.play;
    const PlayTrickState& t = Engine.play.trick;
    const PlayPositionRecord& pos = Engine.play.position;
    PlayInferenceTables& inf = Engine.play.inferences;
    // P, c and y are the seat to play and its card; L, s and R are the leader and the led card. w
    // is the smallest rank number among the led-suit cards played so far, with 13 meaning none.
    int P, c, y, L, s, R, declarer, w = 13;
};

CardRecorder::CardRecorder() {
    P = playSeatToPlay();
    c = t.CardSuit[P];
    y = t.CardRank[P];
    L = t.Leader;
    s = t.CardSuit[L];
    R = t.CardRank[L];
    declarer = Engine.auction.EngineContract.Declarer & 3;
    // The loop runs up to and including StartPly, so w takes in the card just played.
    for (int ply = 0; ply <= t.StartPly; ++ply) {
        const int seat = seatAt(ply);
        if (t.CardSuit[seat] == s && t.CardRank[seat] < w) w = t.CardRank[seat];
    }
}

// Denial bits sit at 8 << seat (bits 3 to 6), above the low bits that place() uses for the holding
// seat. Ranks outside 0–12, such as the -1 from abs(), are dropped.
void CardRecorder::deny(int seat, int suit, int rank, bool keepPlaced) {
    if (rank < 0 || rank > 12) return;
    auto& flags = p.PlayedBy[suit][rank];
    // With keepPlaced, a card already marked as held is not given a denial bit.
    if (keepPlaced && (flags & kPlayedMark)) return;
    flags |= static_cast<std::uint8_t>(8 << seat);
}

void CardRecorder::place(int seat, int suit, int rank) {
    if (rank < 0 || rank > 12) return;
    auto& flags = p.PlayedBy[suit][rank];
    if (!(flags & kPlayedMark)) flags = static_cast<std::uint8_t>(kPlayedMark | seat);
}

// The opening lead in notrump shows length: three cards, or two when in every other suit an
// opponent has shown three; nothing when partner has shown the suit.
void CardRecorder::openingLeadLength() {
    // Writes straight into the auction-level seat inference, so the shown lengths last beyond this
    // trick.
    auto& si = Engine.inference.SeatInference;
    const int q = partnerOf(P);
    const auto& opening = si.OpeningBid;
    const bool partnerOpened = opening.Seat == q && opening.Strain == c && c <= Diamonds;
    // No length is read from the lead when partner has shown four or more, or opened this suit
    // (diamonds or below) and has shown three.
    if (si.SLenMin[c][q] >= 4 || (partnerOpened && si.SLenMin[c][q] >= 3)) return;
    // A minimum of exactly three is copied to CLenMin. A minimum above three is left alone.
    if (si.SLenMin[c][P] == 3) {
        si.CLenMin[c][P] = 3;
    } else if (si.SLenMin[c][P] < 3) {
        // Looks for another suit where neither opponent has shown three cards. Finding one lifts
        // the shown length to 3; otherwise it is 2.
        const int left = NextSeat[P], right = partnerOf(left);
        bool shortElsewhere = false;
        for (int suit = 0; suit < 4; ++suit) {
            if (suit != c && si.WLenMin[suit][left] < 3 && si.WLenMin[suit][right] < 3) {
                shortElsewhere = true;
            }
        }
        const std::uint8_t shown = shortElsewhere ? 3 : 2;
        si.SLenMin[c][P] = shown;
        si.CLenMin[c][P] = shown;
    }
}

void CardRecorder::defenderLead() {
    if (nt() && firstTrick()) openingLeadLength();
    int seatsBefore = 0;
    // PlayedCount does not yet include this card, so this counts the seats that played the suit on
    // earlier tricks.
    for (int seat = 0; seat < 4; ++seat) seatsBefore += p.PlayedCount[c][seat] != 0;
    const bool topFourOut = (p.InPlay[c] & 0x0F) == 0x0F && seatsBefore <= 2;
    // With ten or more cards of the suit out, the lead is read as an honour lead. That needs the
    // four low bits of InPlay set and at most two seats already in the suit, or else eleven out
    // and one of the top two cards led.
    if (pos.PlaySuitCount[c] >= 10 && (topFourOut || (pos.PlaySuitCount[c] >= 11 && y <= 1))) {
        honourLead();
        return;
    }
    secondLead();
    cardAbove();
}

// A defender's lead of a suit it has played once before, with eight or more cards out: the
// second or third card out shows the card below it (unless dummy holds just that card); the
// third card or lower says the leader lacks the suit's top card.
void CardRecorder::secondLead() {
    // Needs eight or more cards out and exactly one earlier card from the leader in this suit.
    if (pos.PlaySuitCount[c] < 8 || p.PlayedCount[c][P] != 1) return;
    if ((y == 1 || y == 2) && !dummyExactly(c, y + 1)) {
        const int below = abs(c, y + 1);
        // Seat 4 is the "none" value used in all the inference tables. It is stored when the card
        // below does not exist.
        inf.SecondLeadSeat[c] = static_cast<std::uint8_t>(below < 0 ? 4 : P);
        inf.SecondLeadRank[c] = static_cast<std::uint8_t>(below < 0 ? 0 : below);
    }
    if (y >= 2) {
        inf.TopCardSeat[c] = static_cast<std::uint8_t>(P);
        inf.TopCardRank[c] = static_cast<std::uint8_t>(abs(c, 0));
    }
}

// A defender's lead denies the card above it (not for the top card, a human's second card,
// a card above that is below the ten, the ace after its own lead of the second card, or when
// signals are not trusted). In notrump, partner's first return of the opening lead's suit is
// recorded.
void CardRecorder::cardAbove() {
    // For the top card (y = 0), above is -1.
    const int above = abs(c, y - 1);
    const bool aceAfterKingLead =
        above == Ace && inf.SignalSeatA[c] == P && inf.SignalRankA[c] == 1;
    if (!(y == 0 || (y == 1 && isHuman(P)) || above >= 5 || aceAfterKingLead ||
          o.TrustSignals == 0)) {
        deny(P, c, above);
    }
    // OpeningLeader values of 4 or more are treated as no opening lead yet.
    const int opener = p.OpeningLeader;
    if (nt() && opener < 4 && P == partnerOf(opener) && c == p.OpeningLeadSuit &&
        p.PlayedCount[c][opener] == 1 && p.PlayedCount[c][P] == 1) {
        inf.ReturnSeat[c] = static_cast<std::uint8_t>(P);
        inf.ReturnRank = static_cast<std::uint8_t>(abs(c, y));
        // ReturnHigh is set for ranks 4 and lower, counting from the top card.
        inf.ReturnHigh = y > 3 ? 1 : 0;
    }
}

// A defender's lead early in a suit (ten or more cards out): the top two cards show the card
// below (or, Rusinow, the card above); the third to sixth show it or deny the card above, as
// the lead options say; a lower card is a low lead.
void CardRecorder::honourLead() {
    // On the first trick, dummy's holding does not suppress the reading.
    const bool dummyNext = !firstTrick() && dummyExactly(c, y + 1);
    if (y <= 1) {
        if (dummyNext) return;
        inf.SignalSeatA[c] = static_cast<std::uint8_t>(P);
        // The Rusinow reading is encoded by adding 13 to the rank. A Rusinow lead of rank 1 is
        // stored as 14, and rank 1 otherwise.
        inf.SignalRankA[c] = static_cast<std::uint8_t>(y + (isRusinow() ? 13 : 0));
        return;
    }
    if (y > 5) {
        lowLead();
        return;
    }
    // For rank 5 this denial does not check TrustSignals, unlike the denial lambda below.
    if (y == 5 && !(zeroTwo() || isRusinow())) {
        deny(P, c, abs(c, y - 1));
        lowLead();
        return;
    }
    const auto denial = [&] {
        if (o.TrustSignals != 0) deny(P, c, abs(c, y - 1));
    };
    // With the ten-lead option set to 1, a rank-4 lead records nothing at all.
    if (y == 4 && (nt() ? o.Lead10Nt : o.Lead10Suit) == 1) return;
    // With fewer than five tricks left, or dummy holding just the next card, only the card above
    // is denied.
    if (t.TricksLeft < 5 || dummyNext) {
        denial();
        return;
    }
    inf.SignalSeatA[c] = static_cast<std::uint8_t>(P);
    inf.SignalRankA[c] = static_cast<std::uint8_t>(y);
    // Under zero-or-two leads, the card above is denied only for ranks 2 and 3. A Rusinow lead
    // records just the +13 rank and no denial.
    if (zeroTwo()) {
        if (y < 4) denial();
        return;
    }
    if (isRusinow()) {
        inf.SignalRankA[c] = static_cast<std::uint8_t>(y + 13);
        return;
    }
    denial();
}

void CardRecorder::lowLead() {
    // A low card in a suit the leader has played before is read as a second lead instead.
    if (p.PlayedCount[c][P] != 0) {
        secondLead();
        cardAbove();
        return;
    }
    inf.LowLeadSeat[c] = static_cast<std::uint8_t>(P);
    inf.LowLeadRank[c] = static_cast<std::uint8_t>(abs(c, y));
}

void CardRecorder::defenderFollows() {
    const int ply = t.StartPly;
    // A discard (neither the led suit nor trumps) is an attitude signal. A ruff records nothing.
    if (c != s) {
        if (c != t.Strain) attitudeRecord();
        return;
    }
    // Second and fourth hand. A non-human playing one of the top two cards denies the card below
    // it.
    if (ply == 1 || ply == 3) {
        if (!isHuman(P) && y <= 1) denyBelow();
        countRecord();
        return;
    }
    const int second = seatAt(1);
    // Third hand. If the leader's card, or a following card from second hand, is higher, this card
    // is an attitude signal. If second hand ruffed, it is count. Otherwise third hand is playing
    // high, which denies the card below.
    if (R < y) {
        attitudeRecord();
    } else if (playedSuit(second, s) && t.CardRank[second] < y) {
        attitudeRecord();
    } else if (t.CardSuit[second] == t.Strain && t.Strain != s) {
        countRecord();
    } else {
        denyBelow();
        countRecord();
    }
}

void CardRecorder::denyBelow() {
    if (o.TrustSignals == 0) return;
    // Human seats deny the card below only with their absolute rank at 4 or above.
    if (isHuman(P) && abs(c, y) > 4) return;
    deny(P, c, abs(c, y + 1));
}

void CardRecorder::attitudeRecord() {
    // Fresh means ten or more cards of the suit out and this seat's first card in it.
    const bool fresh = pos.PlaySuitCount[c] >= 10 && p.PlayedCount[c][P] == 0;
    // With count signals in this mode, only spot cards (rank 5 or lower) are recorded, and as
    // count, not attitude.
    if (o.CountSignal == 1 && o.CountSig4Round == 1) {
        if (fresh && y >= 5) countSlot();
        return;
    }
    // Only the first attitude card per suit is kept; SignalSeatB stays 4 until then.
    if (!fresh || inf.SignalSeatB[c] != 4) return;
    inf.SignalSeatB[c] = static_cast<std::uint8_t>(P);
    std::uint8_t info = static_cast<std::uint8_t>(abs(c, y));
    // Third hand following under a leader's card of rank 0–2 gets extra flags in the info byte
    // next to the absolute rank.
    if (t.StartPly == 2 && c == s && R < 3) {
        info |= kSignalThirdLow;
        if (R == 1 && holdsRank(holding(c, t.Dummy), 0)) info |= kSignalDummyTop;
        if (R < 2) {
            bool allTrumps = false;
            if (t.Strain < Notrump) allTrumps = pos.PlaySuitCount[t.Strain] == 13;
            if (firstTrick() || allTrumps) info |= kSignalEarly;
            if (R == 0 && !(o.LeadFromAK == 1 && firstTrick())) info |= kSignalOnAceLead;
        }
    }
    inf.SignalInfoB[c] = info;
}

void CardRecorder::countRecord() {
    const int ply = t.StartPly;
    if (o.CountSignal != 1 || (ply != 1 && ply != 3) || c == t.Strain) return;
    if (pos.PlaySuitCount[c] < 10 || p.PlayedCount[c][P] != 0 || inf.SignalSeatB[c] != 4) return;
    if (ply == 3) {
        bool lower = false;
        // Fourth hand's card counts only when some earlier card has a smaller rank number, that
        // is, a higher card.
        for (int q = 0; q < 3; ++q) lower |= t.CardRank[seatAt(q)] < y;
        if (!lower) return;
    }
    if (y >= 5) countSlot();
}

void CardRecorder::countSlot() {
    const auto rank = static_cast<std::uint8_t>(abs(c, y));
    // The first count card fills slot 1. Every later one overwrites slot 2.
    if (inf.CountSeat1[c] == 4) {
        inf.CountSeat1[c] = static_cast<std::uint8_t>(P);
        inf.CountRank1[c] = rank;
    } else {
        inf.CountSeat2[c] = static_cast<std::uint8_t>(P);
        inf.CountRank2[c] = rank;
    }
}

// At the fourth card: the finesse position places a defender without a card.
void CardRecorder::finessePositions() {
    // Each suit gets at most one finesse record.
    if (inf.FinesseSeat[s] != 4) return;
    const int second = seatAt(1), third = seatAt(2), fourth = seatAt(3);
    const bool declarerLed = onDeclarerSide(L);
    bool allFour = true;
    for (int seat = 0; seat < 4; ++seat) allFour &= playedSuit(seat, s);
    // F is the seat read as lacking the card g. d, when set, is a further card that F is denied.
    int F = -1, g = -1, d = -1;
    if (!allFour) {
        const int partner = partnerOf(L);
        const bool partnerOff = !playedSuit(partner, s) && t.CardSuit[partner] != t.Strain;
        const bool followLow = playedSuit(second, s) && playedSuit(fourth, s) &&
                               t.CardRank[second] != 0 && t.CardRank[fourth] != 0;
        // The leader must hold every rank from 1 through max(R, 2). For R = 1 that is ranks 1 and
        // 2, and R = 0 never qualifies.
        bool sequence = R >= 1;
        for (int k = 1; k <= std::max(R, 2) && sequence; ++k) sequence = holdsRank(holding(s, L), k);
        if (declarerLed && partnerOff && followLow && sequence) {
            F = fourth;
            g = 0;
        }
    } else {
        // All four followed suit, so the seat whose rank equals w won the trick. The leader is
        // only a fallback.
        const int winner = [&] {
            for (int seat = 0; seat < 4; ++seat) {
                if (t.CardRank[seat] == w) return seat;
            }
            return L;
        }();
        // The patterns are tested with topIs on the combined declarer-and-dummy holding.
        const std::uint16_t H = holding(s, declarer) | holding(s, t.Dummy);
        if (onDeclarerSide(winner)) {
            bool pattern = false;
            if (w >= 3 && topIs(H, 5, {0, 1, 4})) {
                g = 2, d = 3, pattern = true;
            } else if (w >= 3 && topIs(H, 5, {1, 2, 4})) {
                g = 3, pattern = true;
            } else if (w >= 2) {
                pattern = true;
                if (topIs(H, 5, {0, 3, 4})) {
                    g = 1, d = 2;
                } else if (topIs(H, 5, {1, 3, 4})) {
                    g = 2;
                } else if (topIs(H, 4, {0, 1, 3})) {
                    g = 2;
                } else if (topIs(H, 4, {0, 2, 3}) || topIs(H, 4, {0, 2})) {
                    g = 1;
                } else {
                    pattern = false;
                }
            }
            if (pattern) {
                // When the defender led, fourth hand is placed only if it holds neither of the top
                // two cards.
                if (declarerLed) {
                    F = fourth;
                } else if (!holdsRank(holding(s, fourth), 0) && !holdsRank(holding(s, fourth), 1)) {
                    F = third;
                }
            } else if (w == 1 || w == 2) {
                const auto single = [&](int seat) {
                    // single() is true when the seat holds exactly one of the four top ranks and
                    // that card is not rank 0.
                    const unsigned top = holding(s, seat) & 0x0F;
                    return std::popcount(top) == 1 && (top & 0x0E) != 0;
                };
                const std::uint16_t lead = holding(s, L);
                const bool leaderDoubleton =
                    lengthOf(s, L) == 2 && (holdsRank(lead, 1) || holdsRank(lead, 2));
                if (single(declarer) && single(t.Dummy) && declarerLed &&
                    (t.CardRank[third] == 1 || t.CardRank[third] == 2) && !leaderDoubleton) {
                    F = fourth;
                    g = 0;
                }
            } else if (w == 0 && topIs(H, 4, {0, 2})) {
                if (t.CardRank[second] == 0 && t.CardRank[third] == 1) {
                    F = third;
                    g = 3;
                } else if (t.CardRank[third] == 0 && t.CardRank[fourth] == 1) {
                    F = fourth;
                    g = 3;
                }
            }
        } else if (w == 0) {
            const bool lowCards =
                t.CardRank[declarer] >= 3 && t.CardRank[t.Dummy] >= 3;
            int target = -1;
            if (topIs(H, 5, {1, 2, 4})) target = 3;
            if (topIs(H, 5, {1, 3, 4})) target = 2;
            if (target >= 0 && lowCards) {
                if (declarerLed && t.CardRank[fourth] == 0) {
                    F = fourth;
                } else if (!declarerLed && !holdsRank(holding(s, fourth), 1) &&
                           !holdsRank(holding(s, fourth), 2) && t.CardRank[third] == 0) {
                    F = third;
                }
                g = target;
            }
        }
    }
    // Nothing is recorded unless both a seat and a card were chosen and the card maps to a real
    // absolute rank.
    if (F < 0 || g < 0 || abs(s, g) < 0) return;
    inf.FinesseSeat[s] = static_cast<std::uint8_t>(F);
    inf.FinesseRank[s] = static_cast<std::uint8_t>(abs(s, g));
    if (d >= 0) deny(F, s, abs(s, d), true);
}

// The first two suits declarer's side leads in notrump, in the first five tricks.
void CardRecorder::notrumpSuits() {
    // Runs only on notrump leads by declarer's side while more than seven tricks remain, for suits
    // with ten or more cards out that the leader has not played yet.
    if (!nt() || t.StartPly != 0 || !onDeclarerSide(P) || t.TricksLeft <= 7) return;
    if (pos.PlaySuitCount[c] < 10 || p.PlayedCount[c][P] != 0) return;
    if (inf.NtFirstSuit == 4) {
        inf.NtFirstSuit = static_cast<std::uint8_t>(c);
    } else if (inf.NtSecondSuit == 4 && c != inf.NtFirstSuit) {
        inf.NtSecondSuit = static_cast<std::uint8_t>(c);
    }
}

// Declarer played fourth: third hand's card limits what it holds.
void CardRecorder::thirdHandBeforeDeclarer() {
    // Runs only when declarer plays fourth, and keeps one record per suit.
    if (t.StartPly != 3 || P != declarer || inf.ThirdHandSeat[c] != 4) return;
    if (pos.PlaySuitCount[c] < 7) return;
    int offSuit = 0;
    bool trumped = false, onlyDummyOff = true;
    for (int seat = 0; seat < 4; ++seat) {
        if (playedSuit(seat, s)) continue;
        ++offSuit;
        if (t.CardSuit[seat] == t.Strain) trumped = true;
        if (seat != t.Dummy) onlyDummyOff = false;
    }
    // If anyone showed out, it still reads the trick only with eight or more cards out, no ruff,
    // and dummy as the only seat off suit.
    if (offSuit > 0 && (pos.PlaySuitCount[c] < 8 || trumped || !onlyDummyOff)) return;
    const int third = seatAt(2);
    int W = L;
    for (int seat = 0; seat < 4; ++seat) {
        if (playedSuit(seat, s) && t.CardRank[seat] == w) W = seat;
    }
    int limit = w;
    const auto record = [&] {
        inf.ThirdHandSeat[c] = static_cast<std::uint8_t>(third);
        inf.ThirdHandLimit[c] = static_cast<std::uint8_t>(abs(c, limit));
    };
    const auto defenderRule = [&] {
        const int k = t.CardRank[third];
        if (playedSuit(third, s) && k <= 2 && t.CardRank[t.Dummy] != k + 1 &&
            holdsRank(holding(s, t.Dummy), k + 1)) {
            // Example: third hand plays rank 1 while dummy holds rank 2 without having played it;
            // third hand is then denied rank 3.
            deny(third, s, abs(s, k + 2), true);
        }
    };
    const std::uint16_t dummyTop = holding(c, t.Dummy) & 0x0F;
    const auto dummyIs = [&](std::initializer_list<int> ranks) { return topIs(dummyTop, 4, ranks); };
    if (W == t.Dummy) {
        bool yes = dummyIs({}) || dummyIs({0}) || dummyIs({3});
        if (w <= 4) {
            yes = yes || dummyIs({1}) || dummyIs({2}) || dummyIs({0, 2}) || dummyIs({0, 3});
            const bool ntLong = nt() && Engine.inference.SeatInference.WLenMin[c][third] >= 4;
            if ((dummyIs({1, 3}) || dummyIs({2, 3})) && !ntLong) yes = true;
        }
        if (yes) record();
        return;
    }
    if (W != declarer || !(dummyIs({}) || dummyIs({0}) || dummyIs({0, 1}))) {
        defenderRule();
        return;
    }
    if (R == 2 && nt()) {
        defenderRule();
        return;
    }
    if (R == 3 && w == 2 && pos.PlaySuitCount[c] == 13 && dummyIs({})) {
        inf.ThirdHandSeat[c] = static_cast<std::uint8_t>(third);
        inf.ThirdHandLimit[c] = 1;
        return;
    }
    // The limit rule.
    const int thirdCard = t.CardRank[third];
    // thirdAbove means third hand's card beat both dummy's card and the leader's.
    const bool thirdAbove = playedSuit(third, s) && thirdCard < t.CardRank[t.Dummy] &&
                            thirdCard < t.CardRank[L];
    if (lengthOf(s, t.Dummy) < 2 || !thirdAbove) {
        record();
        return;
    }
    // h is the leader's best remaining card, or 12 when nothing is left. Example: w = 0, third
    // hand played 4 and the leader keeps 2, so the limit becomes 2.
    const std::uint16_t rest = holding(s, L) & static_cast<std::uint16_t>(~(1u << R));
    const int h = rest == 0 ? 12 : std::countr_zero(static_cast<unsigned>(rest));
    if (!(h > thirdCard || h <= w)) limit = h;
    record();
}

// Second hand high in front of dummy shows the cards next to it, as a drop does; true when
// it recorded.
bool CardRecorder::secondHandHigh() {
    // On second hand's turn, an existing drop record for the suit blocks a new one.
    if (t.StartPly == 1 && inf.DropSeat[s] != 4) return false;
    if (t.StartPly != 1 && t.StartPly != 3) return false;
    const int second = seatAt(1);
    if (seatAt(2) != t.Dummy || !playedSuit(second, s)) return false;
    const int d = t.CardRank[second];
    // Second hand's card must be one of the top three, and the led card at least three ranks
    // lower. With d = 1, R must be 4 or more.
    if (d > 2 || R < d + 3) return false;
    const std::uint16_t dummy = holding(s, t.Dummy);
    // If dummy holds the card just above the led one, climbs up to three cards of dummy's run.
    // Example: R = 6 with dummy holding 5 and 4 gives top 4, which still clears d + 3 = 4 for d =
    // 1.
    if (holdsRank(dummy, R - 1)) {
        int top = R, taken = 0;
        while (taken < 3 && holdsRank(dummy, top - 1)) --top, ++taken;
        if (top < d + 3) return false;
    }
    bool record = false;
    // With dummy void, a record is made only in a suit contract where dummy still has trumps.
    if (lengthOf(s, t.Dummy) == 0) {
        record = !nt() && lengthOf(t.Strain, t.Dummy) > 0;
    } else if (topIs(dummy, 4, {0, 3}) && d == 2) {
        record = false;
    } else {
        record = holdsRank(dummy, 0) || (d == 2 && holdsRank(dummy, 1));
    }
    if (!record) return false;
    const int below = abs(s, d + 2);
    inf.DropSeat[s] = static_cast<std::uint8_t>(below < 0 ? 4 : second);
    inf.DropRank1[s] = static_cast<std::uint8_t>(std::max(abs(s, d + 1), 0));
    inf.DropRank2[s] = static_cast<std::uint8_t>(std::max(below, 0));
    return true;
}

// A card dropped under a winner shows the cards next to it.
void CardRecorder::dropsUnderWinner() {
    // On second and third hand's turns an existing drop record is kept. Otherwise it is cleared
    // before a new drop is looked for.
    if ((t.StartPly == 1 || t.StartPly == 2) && inf.DropSeat[s] != 4) return;
    inf.DropSeat[s] = 4;
    int off = 0;
    for (int ply = 0; ply <= t.StartPly; ++ply) off += !playedSuit(seatAt(ply), s);
    // At most one seat may be off suit, and only once the whole trick is in.
    if (off > 1 || (off == 1 && t.StartPly != 3)) return;
    // Whether a drop by the leader's partner counts: a long suit by the seats the rule reads.
    const auto& si = Engine.inference.SeatInference;
    const bool ownSide = P == South || P == East;
    const int a = ownSide ? P : NextSeat[P], b = partnerOf(a);
    const bool lengthFlag = si.WLenMin[c][a] >= 4 || si.WLenMin[c][b] >= 4;
    // Tries each of the top four ranks k as the dropped card. The card at k must come after the
    // trick was already beaten and before rank k+1 shows up. Example: for k = 2, rank 1 played
    // first means rank 0 is denied too.
    for (int k = 0; k <= 3; ++k) {
        bool beaten = false, denyTop = false, ended = false, belowSeen = false;
        int D = -1;
        for (int ply = 0; ply <= t.StartPly && !ended; ++ply) {
            const int seat = seatAt(ply);
            if (!playedSuit(seat, s)) {
                if (t.CardSuit[seat] == t.Strain) beaten = true;
                continue;
            }
            const int rank = t.CardRank[seat];
            if (rank == k + 1) {
                ended = true;
            } else if (k >= 1 && rank < k) {
                if (!belowSeen && k >= 2 && rank == k - 1) denyTop = true;
                belowSeen = true;
                beaten = true;
            } else if (beaten && rank == k && D < 0) {
                D = seat;
            }
        }
        if (ended || D < 0) continue;
        // Drops by dummy are skipped, as are declarer's drops when dummy holds the next card, and
        // humans' drops of rank 3. The leader's partner's drops count only when the length
        // condition is met.
        if (D == t.Dummy || (D == declarer && holdsRank(holding(s, t.Dummy), k + 1)) ||
            (k == 3 && isHuman(D)) || (D == partnerOf(L) && !lengthFlag)) {
            continue;
        }
        const int below = abs(s, k + 2);
        inf.DropSeat[s] = static_cast<std::uint8_t>(below < 0 ? 4 : D);
        inf.DropRank1[s] = static_cast<std::uint8_t>(std::max(abs(s, k + 1), 0));
        inf.DropRank2[s] = static_cast<std::uint8_t>(std::max(below, 0));
        if (denyTop) deny(D, s, abs(s, k - 2));
        return;
    }
}

// When all four followed suit: honours placed or denied by who won the trick.
void CardRecorder::placedHonours() {
    const int second = seatAt(1), third = seatAt(2);
    const std::uint16_t dummy = holding(s, t.Dummy), lead = holding(s, L);
    // A non-human defender's lead of rank 2–4 that won the trick, from a holding without both of
    // the next two cards. The missing higher card goes to the leader's partner. Example: R = 3 and
    // dummy lacks 2 places rank 2 with the partner.
    if (!onDeclarerSide(L) && !isHuman(L) && R >= 2 && R <= 4 && w == R) {
        if (!(holdsRank(lead, R + 1) && holdsRank(lead, R + 2))) {
            if (!holdsRank(dummy, R - 1)) {
                place(partnerOf(L), s, abs(s, R - 1));
            } else if (!holdsRank(dummy, R - 2) && !holdsRank(lead, R - 2) && t.Dummy == second) {
                place(partnerOf(L), s, abs(s, R - 2));
            }
        }
    }
    // Only when dummy played second and third hand's card won the trick.
    if (t.Dummy != second || t.CardRank[third] != w) return;
    if (w == 1 && t.CardRank[t.Dummy] != 2) inf.OpenTopRank[s] = static_cast<std::uint8_t>(abs(s, 0));
    if (w == 2 || w == 3) deny(declarer, s, abs(s, w - 1), true);
}

void CardRecorder::run() {
    // Marks the card as this seat's own before any recorder runs, so later denials with keepPlaced
    // leave it alone.
    p.PlayedBy[c][abs(c, y)] = static_cast<std::uint8_t>(kPlayedMark | P);
    // Signal readings come only from the defenders' cards. The trick-wide recorders below run for
    // every seat.
    if (!onDeclarerSide(P)) {
        if (t.StartPly == 0) {
            defenderLead();
        } else {
            defenderFollows();
        }
    }
    bool allFour = t.StartPly == 3;
    for (int seat = 0; seat < 4 && allFour; ++seat) allFour = playedSuit(seat, s);
    if (t.StartPly == 3) finessePositions();
    notrumpSuits();
    thirdHandBeforeDeclarer();
    const bool dropRecorded = secondHandHigh();
    if (t.StartPly != 0 && !dropRecorded) dropsUnderWinner();
    if (allFour) placedHonours();
}

}  // namespace

void RecordPlayInferences() {
    // A new recorder per call re-reads the trick state for the card just played.
    CardRecorder().run();
}

void AddFinesseExclusions() {
    const auto& inf = Engine.play.inferences;
    auto& flags = Engine.dealer.DealRequest.CardFlags;
    for (int suit = 0; suit < 4; ++suit) {
        const int seat = inf.FinesseSeat[suit];
        if (seat == 4) continue;
        const int rank = inf.FinesseRank[suit];
        // A king record is applied only when this suit's bit (bit 8 plus the suit) is set in
        // RSEED2.
        if (rank == King && (Engine.dealer.RSEED2 & (0x100u << suit)) == 0) continue;
        // Bars the recorded card from the seat in the dealer's request, so sampled deals do not
        // give it that card.
        flags[suit][rank] |= cardBarredFrom(seat);
    }
}

}  // namespace quorvel::engine
