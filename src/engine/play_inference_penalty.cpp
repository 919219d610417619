// Card reading, the reading half: the penalty of a sampled layout of the hidden cards against
// what the cards played so far have shown. Each test compares the layout with one kind of
// record (honour and low leads, attitude and count signals, returns, drops, finesse
// positions) and adds points where the layout contradicts it. A penalty is no veto: the
// sampler keeps the layout with the lowest penalty, and coins read from RSEED2 soften some
// tests so that an unlikely but possible holding is still dealt now and then.
#include <algorithm>
#include <bit>

#include "engine/card_reading.h"
#include "engine/engine_options.h"
#include "engine/holding_patterns.h"
#include "engine/play_position.h"
#include "engine/sampling.h"

namespace quorvel::engine {
namespace {

// Every test measures holdings with this card count of a rank mask.
int bitsOf(unsigned mask) {
    return std::popcount(mask);
}
// The cards ranked above `rank` (absolute ranks: lower numbers).
unsigned above(int rank) {
    // Worked: above(3) is 0b111, the rank numbers 0 to 2, which outrank rank 3. A rank of 0 or
    // less gives an empty mask, so no shift by a negative count happens.
    return rank <= 0 ? 0u : (1u << rank) - 1;
}

// Each instance reads one sampled layout. The constructor fills the played and sampled masks, and
// score() adds up the tests over all four suits. The tests read those masks, the inference records
// and the option bytes, and none of them writes the masks.
class LayoutReader {
public:
    LayoutReader();
    int score();

private:
    // This is the seat's whole original holding in the layout: the unplayed cards the sampler
    // dealt it plus the cards it has already played. Lead and signal tests therefore judge the
    // suit as it was held when the card was chosen.
    unsigned cards(int suit, int seat) const { return sampled[suit][seat] | played[suit][seat]; }
    bool defender(int seat) const { return !onDeclarerSide(seat); }
    bool nt() const { return Engine.play.trick.Strain == Notrump; }
    bool openingSuit(int suit) const { return suit == Engine.play.OpeningLeadSuit; }
    // r is the seat to play, the seat the search chooses for. A defending root reads every record,
    // while declarer's side reads only what trusted() and the option bytes allow.
    bool rootDefends() const { return defender(r); }
    // A test for declarer's side runs only while the choice is open and its trust byte is 1.
    bool trusted(std::uint8_t trustByte) const {
        // For example, with declarer's side to play and OpenChoice 0, a record whose trust byte is
        // 1 is still skipped.
        return rootDefends() || (Engine.play.Choice.OpenChoice == 1 && trustByte == 1);
    }

    int honourLeads(int suit);
    int lowLeads(int suit);
    // Declarer's side reads small-card and length leads only by the options that say so.
    bool lengthLeadsTrusted(int suit) const {
        return rootDefends() ||
               (o.TrustLengthLead == 1 &&
                (o.TrustNewLeadJack == 1 || (t.Strain < Notrump && o.CountSig4Round == 1) ||
                 openingSuit(suit)));
    }
    int smallCardRules(int suit, int K, int Low, int Mid, int Hon, unsigned all);
    int lengthRules(int suit, int K, int Low, int Mid, int Hon, unsigned all);
    int attitude(int suit);
    int count(int suit);
    int notrumpSuits();
    int declarerTenace(int suit);
    int dummyTenace();
    int drops(int suit);
    int secondLeads(int suit);
    int returns(int suit);
    int defenceSingletonKings(int suit);

    const EngineOptionBytes& o = EngineOptions;
    const PlayInferenceTables& inf = Engine.play.inferences;
    const PlayTrickState& t = Engine.play.trick;
    // These are set by the constructor. The declarer seat is masked to 0..3 and dummy is
    // declarer's partner.
    int r, declarer, dummy;
    // Absolute masks: the layout's unplayed cards and the cards each seat has played.
    std::array<std::array<unsigned, 4>, 4> sampled{}, played{};
};

// Cards of the trick in progress are counted as played and then removed from sampled. Tests that
// read sampled alone (the "mine" masks) therefore see only cards still to come.
LayoutReader::LayoutReader() {
    r = playSeatToPlay();
    declarer = Engine.auction.EngineContract.Declarer & 3;
    dummy = partnerOf(declarer);
    const auto& p = Engine.play;
    std::array<std::array<unsigned, 4>, 4> inTrick{};
    for (int seat = 0; seat < 4; ++seat) {
        // Seats that have not yet played to this trick hold kNoCard. A relative rank that maps to
        // a negative absolute rank adds nothing.
        if (t.CardSuit[seat] == kNoCard) continue;
        const int suit = t.CardSuit[seat];
        const int rank = absoluteRankOf(suit, t.CardRank[seat]);
        if (rank >= 0) inTrick[suit][seat] |= 1u << rank;
    }
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < 13; ++rank) {
            // A card that is out of play goes to the seat PlayedBy recorded for it, masked to
            // 0..3.
            if (!(p.InPlay[suit] & rankBit(rank))) played[suit][p.PlayedBy[suit][rank] & 3] |= 1u << rank;
        }
        for (int seat = 0; seat < 4; ++seat) played[suit][seat] |= inTrick[suit][seat];
    }
    const auto& dealer = Engine.dealer;
    for (int seat = 0; seat < 4; ++seat) {
        // The reader takes at most HandSize cards of each dealt hand, and never more than 13.
        for (int i = 0; i < dealer.DealRequest.HandSize && i < 13; ++i) {
            const std::uint8_t card = dealer.DealtHands[seat][i];
            sampled[cardSuit(card)][seat] |= 1u << cardRank(card);
        }
        for (int suit = 0; suit < 4; ++suit) sampled[suit][seat] &= ~inTrick[suit][seat];
    }
}

// An honour lead shows the card below it (above it for a Rusinow lead).
int LayoutReader::honourLeads(int suit) {
    // A seat of 4 means no honour-lead record for this suit. A lead by the reading seat itself is
    // never tested.
    const int L = inf.SignalSeatA[suit];
    if (L == 4 || L == r) return 0;
    int V = inf.SignalRankA[suit];
    const int partner = partnerOf(L);
    const auto& si = Engine.inference.SeatInference;
    const bool opening = openingSuit(suit);
    const bool zeroTwo = (nt() ? o.ZeroTwoLeadNt : o.ZeroTwoLeadSuit) == 1;
    int penalty = 0;
    // This is a notrump opening lead when partner may hold fewer than four cards. Four or more
    // cards with fewer than three of them among the top ranks up to limit costs 2. Worked: V 4
    // gives limit 7, so ranks 0..7 are counted. V above 4 gives limit -1 and counts only played
    // cards of ranks 0..5.
    if (nt() && rootDefends() && opening && si.SLenMin[suit][partner] < 4) {
        const int limit = V == 4 ? 7 : V == 3 ? 6 : V <= 2 ? 5 : -1;
        const unsigned all = cards(suit, L);
        int high = bitsOf(limit >= 0 ? all & ((1u << (limit + 1)) - 1)
                                     : played[suit][L] & ((1u << 6) - 1));
        if (bitsOf(all) >= 4 && high < 3) penalty += 2;
    }
    // Under zero-or-two leads, a record of 4 or more gets only the notrump test above. lowLeads
    // reads the same record in that case.
    if (zeroTwo && V >= 4) return penalty;
    if (V == 13) V = 0;
    // V 13 is read as 0. Worked: V 2 gives B 3 and rank 2, the card below the lead. V 14 gives B 0
    // and rank 1, the card above it, as the comment on the method says.
    const int B = V <= 12 ? V + 1 : V - 14;
    const int rank = V >= 13 ? V - 13 : V;
    const unsigned mine = sampled[suit][L], gone = played[suit][L];
    // In a suit contract a lead of 2 or more while the leader still holds the ace costs 2 on a
    // coin. In the opening suit it also costs 2 on a second coin or whenever the root defends.
    if (t.Strain < Notrump && V >= 2 && holdsRank(mine, Ace)) {
        if (coin(0x1000) || (opening && (coin(0x2000) || rootDefends()))) return penalty + 2;
    }
    bool kingShown = false, shapeTest = false;
    // aceCase holds only for the opening suit with LeadFromAK nonzero. kingAfterAce holds when
    // LeadFromAK is 0 or, otherwise, when the root defends outside the opening suit.
    const auto aceCase = [&] { return !(o.LeadFromAK == 0 || !opening); };
    const auto kingAfterAce = [&] {
        if (o.LeadFromAK == 0) return true;
        return !(!rootDefends() || opening);
    };
    // Holding the shown card B ends the test without penalty in most cases. The exceptions are the
    // ace and king cases, which go on to the shape test, and V 1 under LeadFromAK 1, which marks
    // the king as shown.
    if (V == 1 && holdsRank(mine, Ace)) {
        if (!aceCase()) return penalty;
        shapeTest = true;
    } else if (holdsRank(mine, B)) {
        if (V == 0) {
            if (!kingAfterAce()) return penalty;
            shapeTest = true;
        } else if (V == 1 && o.LeadFromAK == 1) {
            kingShown = true;
        } else {
            return penalty;
        }
    }
    // When the shown card is not still held, a shown card already played settles the test. A V 0
    // lead whose shown card is in neither mask costs 2 only for an opening lead at level 5 or
    // lower under LeadFromAK 1, and then in notrump or on a coin.
    if (!shapeTest) {
        if ((V == 1 || V == 14) && holdsRank(gone, Ace)) {
            if (!aceCase()) return penalty;
        } else if (V == 0 && holdsRank(gone, King)) {
            if (!kingAfterAce()) return penalty;
        } else if (holdsRank(gone, B) || kingShown) {
            return penalty;
        } else if (V == 0) {
            const bool due = opening && Engine.auction.EngineContract.Level <= 5 && o.LeadFromAK == 1;
            if (due && (nt() || coin(0xC000))) penalty += 2;
            return penalty;
        }
    }
    // The shape behind the lead.
    const int n = bitsOf(cards(suit, L));
    // This counts unplayed cards that outrank the led card. Two or more of them contradict the
    // lead outright.
    int higher = 0;
    for (int k = 0; k < rank; ++k) {
        if (!holdsRank(mine, k)) continue;
        if (k == Ace && V == 1 && (!rootDefends() || (o.LeadFromAK != 0 && opening))) continue;
        ++higher;
    }
    if (higher >= 2) return penalty + 2;
    const bool partnerLong = si.SLenMin[suit][partner] >= 3;
    // From two cards or fewer, any higher card costs 2. A lead of V 1 or 14, or a doubleton lead
    // of V 2 or 15, costs 2 on a coin when partner is not known to hold three or more.
    if (n <= 2) {
        if (higher > 0) return penalty + 2;
        if ((V == 1 || V == 14 || ((V == 2 || V == 15) && n == 2)) && coin(0x4000) && !partnerLong) {
            penalty += 2;
        }
        return penalty;
    }
    // From three or more cards, the lead is accepted only when nothing higher is held, partner may
    // be long and declarer's side reads, or when V is 3 or 4 outside the opening suit. Every other
    // case costs 2.
    if (higher == 0 && partnerLong && !rootDefends()) return penalty;
    if (opening) return penalty + 2;
    if (V == 3 || V == 4) return penalty;
    return penalty + 2;
}

// Low and length leads.
int LayoutReader::lowLeads(int suit) {
    // Declarer's side reads low leads only while the choice is open, and never in the trump suit.
    if (!rootDefends() && (Engine.play.Choice.OpenChoice != 1 || suit == t.Strain)) return 0;
    const bool zeroTwoByte = (nt() ? o.ZeroTwoLeadNt : o.ZeroTwoLeadSuit) == 1;
    int L = inf.LowLeadSeat[suit], K = inf.LowLeadRank[suit];
    bool zeroTwo = false;
    // With no low-lead record, zero-or-two leads reuse the honour-lead record when its rank is 3
    // or more.
    if (L == 4) {
        if (!zeroTwoByte) return 0;
        L = inf.SignalSeatA[suit];
        K = inf.SignalRankA[suit];
        if (L == 4 || L == r || K < 3) return 0;
        zeroTwo = true;
    }
    if (L == r) return 0;
    const unsigned all = cards(suit, L);
    // The leader's cards are split around the led rank K. Low counts K and the cards below it. Hon
    // counts cards above K inside mask 0x1F and Mid counts those outside it. Worked: holding ranks
    // {1,3,8,10} and leading 8 gives Low 2, Hon 2, Mid 0.
    const unsigned over = all & above(K);
    const int Low = bitsOf(all & ~above(K));
    const int Mid = bitsOf(over & ~0x1Fu);
    const int Hon = bitsOf(over & 0x1Fu);
    const auto complete = [&](std::initializer_list<int> ranks) {
        for (int k : ranks) {
            if (!holdsRank(over, k)) return false;
        }
        return true;
    };
    const bool AK = holdsRank(sampled[suit][L] & over, Ace) && holdsRank(sampled[suit][L] & over, King);
    // Under zero-or-two leads with no honour above, the lead costs 2 only when K is Ten with three
    // or more cards at or below it and no Nine. A Jack lead always costs 2, and otherwise exactly
    // two honours above pass.
    if (zeroTwo && (rootDefends() || o.TrustHonorLead == 1)) {
        if (Hon == 0) return K == Ten && Low > 2 && !holdsRank(all, Nine) ? 2 : 0;
        if (K == Jack) return 2;
        return Hon == 2 ? 0 : 2;
    }
    // One honour above a led card that is the leader's lowest, with nothing between, always costs
    // 2.
    if (Low == 1 && Mid == 0 && Hon == 1) return 2;
    // In the trump suit only a lead of the leader's lowest card passes.
    if (suit == t.Strain) return Low == 1 ? 0 : 2;
    const bool tenSmall = o.Treat10AsSmall == 1 && !(nt() && o.TrustNewLeadJack == 1);
    // This case has no honour above the lead, or a single honour that is a ten read as small. The
    // small-card rules judge it.
    if (Hon == 0 || (tenSmall && Hon == 1 && holdsRank(over, Ten))) {
        return smallCardRules(suit, K, Low, Mid, Hon, all);
    }
    // These lines mark down honour holdings the lead contradicts: touching Jack-Ten with the Nine,
    // three honours that match neither listed pattern, more than three honours, and a low card
    // under a touching pair.
    if (Hon <= 2 && complete({Jack, Ten}) && holdsRank(all, Nine)) return 2;
    if (Hon == 3 && !complete({Ace, Queen, Ten}) && !(nt() && complete({Ace, King, Ten}))) return 2;
    if (Hon > 3) return 2;
    if (Low == 1 && Mid == 0 &&
        (AK || complete({King, Queen}) || complete({Queen, Jack}) || complete({Jack, Ten}))) {
        return 2;
    }
    const bool opening = openingSuit(suit);
    // In a suit contract, an ace above the lead costs 2 when the king or queen is also above.
    // Otherwise it costs 2 on a coin, or in the opening suit on a second coin or when the root
    // defends.
    if (t.Strain < Notrump && holdsRank(over, Ace)) {
        const int kq = holdsRank(over, King) + holdsRank(over, Queen);
        int penalty = 0;
        if (kq >= 1 || !coin(0x2000)) {
            penalty = 2;
        } else if (opening && (!coin(0x1000) || rootDefends())) {
            penalty = 2;
        }
        if (penalty != 0) return penalty;
    }
    if (t.Strain < Notrump && opening && rootDefends() &&
        (complete({King, Queen}) || complete({Queen, Jack}) || complete({Jack, Ten}))) {
        return 2;
    }
    return lengthRules(suit, K, Low, Mid, Hon, all);
}

// Low and length leads: a lead from small cards.
int LayoutReader::smallCardRules(int suit, int K, int Low, int Mid, int Hon, unsigned all) {
    const bool opening = openingSuit(suit);
    if (!lengthLeadsTrusted(suit)) return 0;
    const bool tenSmall = o.Treat10AsSmall == 1 && !(nt() && o.TrustNewLeadJack == 1);
    const bool ten = holdsRank(all & above(K), Ten);
    // N counts the small cards, plus a ten when tens count as small. Each branch below accepts
    // only the Mid count its option byte names.
    const int N = Low + Mid + (tenSmall && ten ? 1 : 0);
    const bool nine = holdsRank(all, Nine), eight = holdsRank(all, 6), seven = holdsRank(all, 7);
    // From two cards, LowFromxx nonzero wants the lowest card led. Otherwise it wants no card
    // between the lead and the honours.
    if (N <= 2) {
        if (o.LowFromxx != 0) return Low == 1 ? 0 : 2;
        return Mid == 0 ? 0 : 2;
    }
    // Outside the opening suit under TrustNewLeadJack, the leader's lowest card costs 2 and any
    // other lead passes.
    if (!opening && o.TrustNewLeadJack == 1) return Low == 1 ? 2 : 0;
    if (N == 3) {
        if (tenSmall && ten) {
            if (nine) return 2;
            return Mid + 1 == 1 ? 0 : 2;
        }
        // For three cards, an option of 0, 1 or other wants Mid of 0, 1 or 2 respectively.
        const int choice = nt() ? o.LeadFromxxxNt : o.LeadFromxxxSuit;
        const int want = choice == 0 ? 0 : choice == 1 ? 1 : 2;
        return Mid == want ? 0 : 2;
    }
    // Four or five cards and more choose between the xxxx and xxxxx options. LeadFrom9xxx turns
    // option 0 into 1 for four cards headed by the Nine without rank 6.
    int option = N == 4 ? (nt() ? o.LeadFromxxxxNt : o.LeadFromxxxxSuit)
                        : (nt() ? o.LeadFromxxxxxNt : o.LeadFromxxxxxSuit);
    if (option == 0 && N == 4 && o.LeadFrom9xxx == 1 && nine && !eight) option = 1;
    if (option == 1 && Mid == 0 && ((nine && eight) || (!nine && eight && seven))) return 0;
    // Under Lead2ndIf109, Mid 0 passes, Mid of 2 or more costs 2, and Mid 1 depends on the ten and
    // nine.
    if (o.Lead2ndIf109 != 0) {
        if (Mid == 0) return 0;
        if (Mid != 1) return 2;
        if (ten) return nine ? 2 : 0;
        return nine && !eight ? 0 : 2;
    }
    if (option == 0) return Mid == 0 ? 0 : 2;
    if (option == 1) return Mid == 1 ? 0 : 2;
    return lengthRules(suit, K, Low, Mid, Hon, all);
}

// Low and length leads: a length lead.
int LayoutReader::lengthRules(int suit, int K, int Low, int Mid, int Hon, unsigned all) {
    const bool opening = openingSuit(suit);
    if (!lengthLeadsTrusted(suit)) return 0;
    // A counts the cards above the lead and N the whole suit. LeadFromHxx accepts only Mid 0 when
    // three cards hold one honour.
    const int A = Mid + Hon, N = Low + A;
    if (o.LeadFromHxx != 0 && Hon == 1 && Low + Mid == 2) return Mid == 0 ? 0 : 2;
    int penalty = 0;
    // A Nine lead with the Ten held costs 2 for a defending root, and a Nine lead with rank 6 held
    // ends the test there. A rank-6 lead with Ten and Nine both held also costs 2 for a defending
    // root.
    if (K == Nine) {
        if (rootDefends() && holdsRank(all, Ten)) penalty += 2;
        if (holdsRank(all, 6)) return penalty;
    } else if (K == 6 && rootDefends() && holdsRank(all, Ten) && holdsRank(all, Nine)) {
        penalty += 2;
    }
    if (N == 1) return penalty;
    if (N == 2) return penalty + (o.TrustNewLeadJack == 1 && !opening ? 0 : 2);
    if (N == 3) return penalty + (A == 2 ? 0 : 2);
    // Worked for rule 1: with four cards (even), exactly two must be above the lead. With five
    // cards, the lead must be the only card at or below K.
    int rule = nt() ? o.LengthLeadNt : o.LengthLeadSuit;
    if (nt() && o.TrustNewLeadJack == 1 && !opening) rule = 3;
    bool fine = false;
    switch (rule) {
        case 0: fine = A == 3; break;
        case 1: fine = N % 2 == 0 ? A == 2 : Low == 1; break;
        case 2: fine = N % 2 == 0 ? (A <= 2 || (N >= 6 && A == 3)) : Low == 1; break;
        default: fine = Low == 1; break;
    }
    return penalty + (fine ? 0 : 2);
}

// An attitude signal.
int LayoutReader::attitude(int suit) {
    const int A = inf.SignalSeatB[suit];
    if (A == r) return 0;
    // The low nibble is the signal rank and the other bits are the kSignal flags. Top counts rank
    // numbers 0..2. Low and High split the remaining cards at the signal rank.
    const int S = inf.SignalInfoB[suit] & 0x0F;
    const int flags = inf.SignalInfoB[suit];
    const unsigned all = cards(suit, A);
    const int Top = bitsOf(all & 0x7u);
    const unsigned small = all & ~0x7u;
    const int Low = bitsOf(small & ~above(S)), High = bitsOf(small & above(S));
    const int SmallHigh = bitsOf(small & above(S) & ~0x7Fu);
    const int Hon = bitsOf(all & 0x1Fu);
    const bool jack = holdsRank(all, Jack);
    const bool lowSignal = Low <= 1;
    // lowSignal means the signal was the signaller's lowest small card. UpsideDownAttitude
    // reverses which of the two encourages.
    const bool encouraging = lowSignal == (o.UpsideDownAttitude != 0);
    // A defending root charges 2 when the signal was not the lowest small card while a small card
    // of rank number 7 or more outranked it.
    if (!lowSignal && SmallHigh > 0 && rootDefends()) return 2;
    if (!encouraging) {
        if (t.Strain < Notrump && (flags & kSignalEarly) && Top == 0 && Low + High == 2) return 2;
        if (Low + High + Top - Hon <= 1) return 0;
        if (Top >= 2) return 2;
        if (Top == 1) {
            if (!rootDefends()) return 0;
            if (holdsRank(all, Ace)) return 2;
            if (flags & kSignalOnAceLead) return holdsRank(all, King) ? 2 : 0;
            return (flags & kSignalThirdLow) ? 2 : 0;
        }
        if (!jack || !rootDefends()) return 0;
        return (flags & kSignalDummyTop) ? 2 : 0;
    }
    // An encouraging signal with the ace or king held always passes. Without them, the queen, jack
    // and dummy-top flags decide.
    if (holdsRank(all, Ace) || holdsRank(all, King)) return 0;
    if (holdsRank(all, Queen)) {
        if ((flags & kSignalOnAceLead) || !(flags & kSignalThirdLow)) return 2;
        if (S != Queen || jack) return 0;
        return Low >= 2 ? 2 : 0;
    }
    if (jack && (flags & kSignalDummyTop)) return 0;
    if (Low + High == 3) return Hon == 2 ? 0 : 2;
    if (Low + High == 2) {
        if (Hon == 1) return 0;
        if (nt() || !(flags & kSignalThirdLow) || High > 0) return 2;
        return Low == 2 ? 0 : 2;
    }
    return 2;
}

// The count signals of a suit without an attitude record.
int LayoutReader::count(int suit) {
    int penalty = 0;
    const std::pair<int, int> slots[] = {{inf.CountSeat1[suit], inf.CountRank1[suit]},
                                         {inf.CountSeat2[suit], inf.CountRank2[suit]}};
    // Each of the two count records is tested on its own, at 3 points per contradiction. oddShown
    // is the parity the card showed, reversed under UpsideDownCount.
    const bool udc = o.UpsideDownCount != 0;
    for (const auto& [C, CR] : slots) {
        if (C == 4 || C == r) continue;
        const unsigned all = cards(suit, C);
        const int Low = bitsOf(all & ~above(CR));
        const unsigned over = all & above(CR);
        const int Hon = bitsOf(over & 0x1Fu), High = bitsOf(over & ~0x1Fu);
        const int M8 = bitsOf(over & ~0x3Fu), M7 = bitsOf(over & ~0x7Fu);
        const int N = Low + High + Hon;
        const bool oddShown = (N % 2 == 1) != udc;
        // When the signal was not the lowest card, the test charges for a shown odd count, or for
        // a defending root a card of rank number 7 or more above it.
        if (Low != 1) {
            if ((rootDefends() && M7 > 0) || oddShown) penalty += 3;
        } else if (!oddShown) {
            if (High == 0) continue;
            if (M8 == 0) {
                if (rootDefends() && N < 4) penalty += 3;
            } else if (M7 > 0 || N < 4) {
                penalty += 3;
            }
        }
    }
    return penalty;
}

// The suits declarer's side led first in notrump are its long or strong ones.
int LayoutReader::notrumpSuits() {
    int penalty = 0;
    for (const int suit : {int(inf.NtFirstSuit), int(inf.NtSecondSuit)}) {
        // A second suit equal to the first is scored once. A seat of 4 means no suit was recorded.
        if (suit == 4 || (suit == inf.NtSecondSuit && suit == inf.NtFirstSuit)) continue;
        const unsigned a = cards(suit, declarer), b = cards(suit, dummy);
        const int N = bitsOf(a) + bitsOf(b), Lg = std::max(bitsOf(a), bitsOf(b));
        const unsigned both = a | b;
        const int AK = bitsOf(both & 0x3u), H10 = bitsOf(both & 0x1Fu), H11 = bitsOf(both & 0xFu);
        // The combined length N and the longer hand Lg choose the scale, and fewer top cards cost
        // more. Worked: N 7 with one card in mask 0x1F costs 1, and N 6 with both rank 0 and rank
        // 1 costs 0.
        if (N >= 9 || Lg >= 7) continue;
        if (N == 8 || Lg == 6) {
            penalty += H10 == 0;
        } else if (N == 7 || Lg == 5) {
            penalty += H10 < 2 ? 2 - H10 : 0;
        } else if (N >= 5 || Lg == 4) {
            penalty += AK == 2 || H10 >= 3 ? 0 : 3 - H10;
        } else if (N == 4) {
            if (AK == 2) continue;
            // With four cards split evenly between declarer's and dummy's unplayed holdings, the
            // suit costs 2 unless both rank 0 and rank 1 are held.
            if (bitsOf(sampled[suit][declarer]) == bitsOf(sampled[suit][dummy])) {
                penalty += 2;
            } else if (H11 < 3) {
                penalty += 3 - H11;
            }
        } else if (N == 3) {
            penalty += AK == 2 ? 0 : 2;
        } else {
            penalty += 2;
        }
    }
    return penalty;
}

// Declarer's A-Q tenace does not expect a singleton king that would have shown.
int LayoutReader::declarerTenace(int suit) {
    // This reads the dealer's full packed layout rather than the masks built in the constructor.
    const auto& packed = Engine.dealer.PackedDeal;
    const unsigned a = packed[suit][declarer], b = packed[suit][dummy];
    if (a == 0 || b == 0 || bitsOf(a) + bitsOf(b) < 3 || !topIs(a | b, 3, {0, 2})) return 0;
    const int left = NextSeat[declarer], right = partnerOf(left);
    const int defence = bitsOf(packed[suit][left]) + bitsOf(packed[suit][right]);
    if (defence < 2 || defence > 4) return 0;
    int D = -1;
    // D is the defender whose holding is exactly rank 1 alone. The lower seat number is checked
    // first.
    for (const int seat : {std::min(left, right), std::max(left, right)}) {
        if (D < 0 && packed[suit][seat] == 2u) D = seat;
    }
    if (D < 0) return 0;
    // Inside a trick in this suit there is no penalty when the current play is the last of the
    // trick, or when D played just before it.
    if (playLedSuit() == suit) {
        if (t.StartPly == 3) return 0;
        const int before = TrickOrderByLeader[t.Leader][(t.StartPly + 3) & 3];
        if (t.StartPly > 0 && before == D) return 0;
    }
    const bool late = t.TricksLeft < 3;
    // When D discarded on this suit, 4 points come on a coin. The coin's odds change when fewer
    // than three tricks are left.
    if (Engine.play.LastPlayKind[suit][D] == kPlayedOffSuit) {
        return (late ? coin(0x3000) : !coin(0x1000)) ? 4 : 0;
    }
    if (defence >= 3) return (late ? !coin(0x1000) : !coin(0x3000)) ? 4 : 0;
    return 0;
}

// Dummy's tenace in front of declarer.
int LayoutReader::dummyTenace() {
    // This runs only while dummy has played to the trick and declarer has not, and the led card's
    // rank is above 1.
    if (t.StartPly == 0 || t.CardSuit[dummy] == kNoCard || t.CardSuit[declarer] != kNoCard) return 0;
    if (t.CardRank[t.Leader] <= 1) return 0;
    const int suit = t.CardSuit[dummy];
    const unsigned d = Engine.play.position.PlayHolding[suit][dummy];
    int x = 0;
    if (topIs(d, 3, {1, 2}) || topIs(d, 3, {0, 2})) {
        x = 3;
    } else if (topIs(d, 4, {2, 3}) || topIs(d, 4, {1, 3})) {
        x = 4;
    } else {
        return 0;
    }
    // x starts past dummy's tenace, one further when dummy did not lead, and then skips every rank
    // dummy holds next to it.
    if (t.Leader != dummy) ++x;
    while (holdsRank(d, x)) ++x;
    if (t.CardRank[dummy] <= x) return 0;
    const unsigned mine = Engine.dealer.PackedDeal[suit][declarer];
    // It costs 1 when declarer holds cards in the suit but none of rank numbers 0..x.
    return mine != 0 && (mine & ((1u << (x + 1)) - 1)) == 0 ? 1 : 0;
}

// A drop shows the cards next to it.
int LayoutReader::drops(int suit) {
    const int D = inf.DropSeat[suit];
    if (D == 4 || D == r || D == dummy) return 0;
    // With the choice closed, only a drop by the reading seat's partner is read.
    if (Engine.play.Choice.OpenChoice == 0 && D != partnerOf(r)) return 0;
    const unsigned mine = sampled[suit][D];
    const int rank1 = inf.DropRank1[suit], rank2 = inf.DropRank2[suit];
    // below counts unplayed cards ranked under the first dropped card. With none left, the drop is
    // consistent.
    const int below = bitsOf(mine & ~above(rank1 + 1));
    if (below == 0) return 0;
    // Under CountSig4Round, one lower card is allowed for a drop of rank 4 or more, or of rank 3
    // or more before any pruning.
    if (o.CountSig4Round == 1 && below == 1 &&
        (rank1 >= 4 || (rank1 >= 3 && Engine.play.Choice.PrunePhase == kNoPruneYet))) {
        return 0;
    }
    const bool has1 = holdsRank(mine, rank1), has2 = holdsRank(mine, rank2);
    if (has1 && has2) return 0;
    if (has1 && D == declarer && holdsRank(sampled[suit][dummy], rank2)) return 0;
    // When neither card is left unexplained, more than one lower card costs 3 and exactly one
    // costs 1.
    return below != 1 ? 3 : 1;
}

// A second lead from near the top.
int LayoutReader::secondLeads(int suit) {
    const int S = inf.SecondLeadSeat[suit];
    if (S == 4) return 0;
    const int rank = inf.SecondLeadRank[suit];
    if (holdsRank(cards(suit, S), rank)) return 0;
    // Still holding two or more cards that outrank the lead costs 2. A four-card holding without
    // the recorded card also costs 2.
    if ((sampled[suit][S] & above(rank - 1)) != 0) return 2;
    return bitsOf(cards(suit, S)) == 4 ? 2 : 0;
}

// The notrump return of the opening suit.
int LayoutReader::returns(int suit) {
    const int Q = inf.ReturnSeat[suit];
    if (Q == 4 || Q == r) return 0;
    const int returned = inf.ReturnRank;
    const int High = bitsOf(cards(suit, Q) & above(returned));
    const int HighSampled = bitsOf(sampled[suit][Q] & above(returned));
    const int N = bitsOf(cards(suit, Q));
    const bool signalled = inf.SignalSeatB[suit] == Q;
    const int signal = inf.SignalInfoB[suit] & 0x0F;
    // Holdings shorter than three are not read. With three cards, one higher card passes only when
    // a recorded signal was not above the returned card, or, with no signal, when the higher card
    // was played.
    if (N < 3) return 0;
    if (N == 3) {
        if (High == 0) return 0;
        if (High == 1) {
            if (signalled) return signal > returned ? 2 : 0;
            return HighSampled > 0 ? 2 : 0;
        }
        return 2;
    }
    // From four or more, only a return recorded as high is read. It should leave three higher
    // cards, or two when a signal at or above it was shown.
    if (inf.ReturnHigh == 0) return 0;
    if (signalled && signal >= returned) return High == 2 ? 0 : 2;
    return High == 3 ? 0 : 2;
}

// A defender's singleton or doubleton king that declarer's play would have caught.
int LayoutReader::defenceSingletonKings(int suit) {
    // This test is skipped for the suit of the trick in progress, and for a suit either defender
    // has shown out of.
    if (t.StartPly > 0 && suit == playLedSuit()) return 0;
    const auto& shownOut = Engine.search.ShownOut;
    const int left = NextSeat[declarer], right = partnerOf(left);
    if (shownOut[suit][left] || shownOut[suit][right]) return 0;
    const auto& packed = Engine.dealer.PackedDeal;
    const unsigned a = packed[suit][left], b = packed[suit][right];
    const auto leftOf = [](int seat) { return NextSeat[seat]; };
    // A two-card holding while partner is void costs 1 on a coin when it matches topIs with {1}
    // and the next seat holds rank 0 among two or more cards while its partner is not void.
    if ((bitsOf(a) == 2 && b == 0) || (bitsOf(b) == 2 && a == 0)) {
        const int D = a != 0 ? left : right;
        const int X = leftOf(D);
        const unsigned x = packed[suit][X];
        if (topIs(packed[suit][D], 3, {1}) && bitsOf(x) >= 2 && holdsRank(x, 0) &&
            packed[suit][partnerOf(X)] != 0 && coin(0x400)) {
            return 1;
        }
        return 0;
    }
    // Two singletons that together match topIs with {1} cost 1 unless a coin comes up. The
    // holdings of the seat after the left-hand defender and of its partner can rule the penalty
    // out first.
    if (bitsOf(a) != 1 || bitsOf(b) != 1 || !topIs(a | b, 3, {1})) return 0;
    const int X = leftOf(left);
    const unsigned x = packed[suit][X], xp = packed[suit][partnerOf(X)];
    if (x == 0) return 0;
    if (bitsOf(x) == 1) {
        if (holdsRank(x, 0) || bitsOf(xp) <= 1) return 0;
    } else if (xp == 0 || xp == 1u) {
        return 0;
    }
    return coin(0xA00) ? 0 : 1;
}

int LayoutReader::score() {
    const bool signals = o.TrustSignals != 0;
    const bool open = Engine.play.Choice.OpenChoice == 1;
    int penalty = 0;
    // The suits are tested from Spades down to Clubs, and every test adds its points to one sum.
    for (int suit = Spades; suit >= Clubs; --suit) {
        if (signals) {
            if (trusted(o.TrustHonorLead)) penalty += honourLeads(suit);
            penalty += lowLeads(suit);
            if (inf.SignalSeatB[suit] != 4) {
                if (trusted(o.TrustAttitude)) penalty += attitude(suit);
            } else if (trusted(o.TrustCount)) {
                penalty += count(suit);
            }
            if (rootDefends()) {
                const int seat = inf.ThirdHandSeat[suit];
                if (seat != 4 && seat != r) {
                    // For a defending root, each unplayed card above the third-hand limit in that
                    // seat's holding costs 2.
                    penalty += 2 * bitsOf(sampled[suit][seat] & above(inf.ThirdHandLimit[suit]));
                }
            }
        }
        if (!rootDefends()) penalty += declarerTenace(suit);
        penalty += drops(suit);
        if (signals && rootDefends()) {
            penalty += secondLeads(suit) + returns(suit);
            const int top = inf.OpenTopRank[suit];
            // Declarer still holding both the recorded top rank and the rank two below it costs 2.
            // A top rank of 13 means no record.
            if (top != 13 && holdsRank(sampled[suit][declarer], top) &&
                holdsRank(sampled[suit][declarer], top + 2)) {
                penalty += 2;
            }
        }
        if (!rootDefends()) {
            penalty += defenceSingletonKings(suit);
            const int seat = inf.FinesseSeat[suit];
            // While the choice is open, a king finesse seat whose holding is exactly rank 1 alone
            // costs 4.
            if (open && seat != 4 && inf.FinesseRank[suit] == King &&
                Engine.dealer.PackedDeal[suit][seat] == 2u) {
                penalty += 4;
            }
        }
        const int topSeat = inf.TopCardSeat[suit];
        // In a suit contract, outside trumps and while the choice is open, a recorded top card
        // still held by its seat costs 2 unless a coin comes up.
        if (open && t.Strain < Notrump && suit != t.Strain && topSeat != 4 &&
            holdsRank(sampled[suit][topSeat], inf.TopCardRank[suit]) && !coin(0x2000)) {
            penalty += 2;
        }
    }
    // These two tests run once per layout rather than once per suit.
    if (signals && rootDefends()) {
        if (nt()) penalty += notrumpSuits();
        penalty += dummyTenace();
    }
    return penalty;
}

}  // namespace

// Each call builds a fresh reader, so the masks always follow the current trick and the dealer's
// latest hands. A higher sum means a worse fit.
int ScorePlayInferences() {
    return LayoutReader().score();
}

}  // namespace quorvel::engine
