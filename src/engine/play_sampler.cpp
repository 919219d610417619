// SampleDealForPlay: one layout of the hidden cards for the seat to play. The ranges the
// auction showed are widened a little for the opponents (whose bids may be trusted only as
// far as the option says), narrowed by what the play has shown, and handed to the dealer
// with every card already known fixed; the layouts are then scored against the ranges, the
// opening and the card reading. A first pass asks the dealer for eased length minima; when
// no layout meets everything, a second pass asks for the exact ones before the best layout
// is taken.
#include <algorithm>

#include "engine/card_reading.h"
#include "engine/deal_evaluation.h"
#include "engine/engine_options.h"
#include "engine/hidden_hands.h"
#include "engine/play_position.h"
#include "engine/random_dealer.h"
#include "engine/sampling.h"

namespace quorvel::engine {
namespace {

using SuitSeatInts = std::array<std::array<int, 4>, 4>;
using SeatInts = std::array<int, 4>;

// Who is who in this sampling.
struct PlayView {
    int root = 0;        // the seat to play
    int known = NoSeat;  // the other hand it sees: dummy, or declarer when it is dummy
    int declarer = 0, dummy = 0;
    int strain = 0;   // the contract's
    int trump = 255;  // EvaluateDeal's trump suit
    bool openingLead = false;
    bool rootDefends = false;
    int tricksLeft = 0;

    bool hidden(int seat) const { return seat != root && seat != known; }
};

// The wanted ranges of one pass.
struct PlayRanges {
    SuitSeatInts lenMin{}, lenMax{}, required{};
    SeatInts hcpMin{}, hcpMax{}, tpMin{}, tpMax{}, hcpSlack{};
    SeatInts knownAces{}, playedAces{}, playedTrumpKings{};
    SuitSeatInts playedLength{};  // cards of the suit the seat already played
};

const SeatInferenceRecord& inference() {
    return Engine.inference.SeatInference;
}

PlayView makeView() {
    const auto& t = Engine.play.trick;
    const auto& contract = Engine.auction.EngineContract;
    PlayView v;
    v.root = playSeatToPlay();
    v.declarer = contract.Declarer & 3;
    v.dummy = partnerOf(v.declarer);
    v.strain = contract.Strain;
    v.openingLead = t.TricksLeft == 12 && t.StartPly == 0;
    if (!v.openingLead) v.known = v.root == v.dummy ? v.declarer : v.dummy;
    v.rootDefends = !onDeclarerSide(v.root);
    v.tricksLeft = t.TricksLeft;
    const int agreed = inference().AgreedSuit;
    v.trump = agreed < 4 ? agreed : v.strain < 4 ? v.strain : 255;
    return v;
}

// The wanted lengths: the auction's ranges, a card wider for the opponents.
void lengthRanges(const PlayView& v, PlayRanges& r) {
    const auto& si = inference();
    for (int seat = 0; seat < 4; ++seat) {
        const bool opponent = sideOf(seat) != sideOf(v.root);
        const int w = opponent ? 1 : 0;
        const bool certainOnly = opponent && EngineOptions.TrustOppSuitBids != 1 && !v.openingLead;
        for (int suit = 0; suit < 4; ++suit) {
            const int certainMin = si.CLenMin[suit][seat] - (si.CLenMin[suit][seat] >= 7 ? 1 : 0);
            int lo = 0, hi = 13;
            if (certainOnly && suit != v.strain) {
                lo = certainMin;
                hi = si.CLenMax[suit][seat];
            } else {
                const int sMin = si.SLenMin[suit][seat], wMin = si.WLenMin[suit][seat];
                const int sMax = si.SLenMax[suit][seat], wMax = si.WLenMax[suit][seat];
                lo = sMin < 2 ? sMin : sMin >= wMin ? sMin - w : std::min(sMin, wMin - w);
                hi = sMax <= 1 ? sMax : sMax <= wMax ? sMax + w : std::max(sMax, wMax + w);
                lo = std::max(lo, certainMin);
                hi = std::min<int>(hi, si.CLenMax[suit][seat]);
            }
            r.lenMin[suit][seat] = std::clamp(lo, 0, 13);
            r.lenMax[suit][seat] = std::clamp(hi, 0, 13);
        }
    }
}

// The wanted lengths, continued: declarer's trumps and a denied major fit.
void declarerRanges(const PlayView& v, PlayRanges& r) {
    const auto& si = inference();
    const auto& trick1 = Engine.play.Trick1Length;
    const int d = v.declarer;
    if (v.strain < 4) {
        int& lo = r.lenMin[v.strain][d];
        if (!v.openingLead && lo < si.SLenMin[v.strain][d] && lo + trick1[v.strain][v.dummy] <= 7) {
            ++lo;
        } else if (coin(0x0C00) && si.WLenMin[v.strain][d] > lo) {
            ++lo;
        }
        if (v.tricksLeft <= 5 && !coin(0x00C0)) ++lo;
        lo = std::min(lo, 13);
    }
    if (v.rootDefends && !v.openingLead && v.strain != Hearts && v.strain != Spades) {
        for (const int suit : {Hearts, Spades}) {
            const int sMax = si.SLenMax[suit][d];
            if (sMax == si.WLenMax[suit][d] && trick1[suit][v.dummy] >= si.SLenMin[suit][v.dummy] &&
                sMax + trick1[suit][v.dummy] == 7) {
                r.lenMax[suit][d] = sMax;
            }
        }
    }
}

// The wanted points: the auction's ranges, a little wider.
void pointRanges(PlayRanges& r) {
    const auto& si = inference();
    for (int seat = 0; seat < 4; ++seat) {
        const int a = std::max<int>(si.HcpFloor[seat], si.TpFloor[seat] / 2);
        const int b = std::max(si.WHcpMin[seat] - 2, 0);
        int hcpMin = a >= b ? std::max(a - 2, 0) : std::min(a, std::max(b - 2, 0));
        int hcpMax = si.WHcpMax[seat] + 2;
        r.tpMin[seat] = std::max(si.TpFloor[seat] - 2, 0);
        r.tpMax[seat] = std::min(si.WTpMax[seat] + 1, hcpMax + 6) + 2;
        hcpMin = std::max<int>(hcpMin, si.CHcpMin[seat]);
        hcpMax = std::min<int>(hcpMax, si.CHcpMax[seat]);
        r.hcpMin[seat] = hcpMin;
        r.hcpMax[seat] = hcpMax;
        r.hcpSlack[seat] = si.WHcpMin[seat] - hcpMin;
    }
}

// The ace answers, and a wider request once the choice is settled.
void widenWhenSettled(const PlayView& v, PlayRanges& r) {
    for (int seat = 0; seat < 4; ++seat) r.knownAces[seat] = inference().AcesShown[seat];
    if (Engine.play.Choice.OpenChoice != 0) return;
    for (int seat = 0; seat < 4; ++seat) {
        if (seat != partnerOf(v.root)) {
            for (int suit = 0; suit < 4; ++suit) {
                r.lenMin[suit][seat] = std::max(r.lenMin[suit][seat] - 1, 0);
                r.lenMax[suit][seat] = std::min(r.lenMax[suit][seat] + 1, 13);
            }
        }
        r.hcpMin[seat] = std::max(r.hcpMin[seat] - 2, 0);
        r.hcpMax[seat] = std::min(r.hcpMax[seat] + 2, 40);
        r.tpMin[seat] = std::max(r.tpMin[seat] - 4, 0);
        r.tpMax[seat] = std::min(r.tpMax[seat] + 2, 40);
        r.knownAces[seat] = kUnknown;
    }
}

// The card flags from the play: shown-out suits closed, played cards withheld, the cards of
// the trick and of the hands the seat sees fixed.
void cardFlags(const PlayView& v) {
    const auto& p = Engine.play;
    auto& request = Engine.dealer.DealRequest;
    request.SuitClosed = Engine.search.ShownOut;
    request.CardFlags = p.PlayedBy;
    if (p.Choice.OpenChoice == 0) {
        const auto keep = static_cast<std::uint8_t>(0x87 | cardBarredFrom(partnerOf(v.root)));
        for (auto& suit : request.CardFlags) {
            for (auto& flags : suit) flags &= keep;
        }
    } else if (!v.rootDefends) {
        AddFinesseExclusions();
    }
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < 13; ++rank) {
            auto& flags = request.CardFlags[suit][rank];
            if (!(p.InPlay[suit] & rankBit(rank))) {
                flags = static_cast<std::uint8_t>(kCardWithheld | (flags & 3));
                continue;
            }
            for (const int seat : {v.root, v.known}) {
                if (seat != NoSeat && (p.position.PlayCards[suit][seat] & rankBit(rank))) {
                    flags = static_cast<std::uint8_t>(kCardMustGo | seat);
                }
            }
        }
    }
}

// The cards a seat already played come off its ranges.
void takeOffPlayedCards(const PlayView& v, PlayRanges& r) {
    const auto& flags = Engine.dealer.DealRequest.CardFlags;
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < 13; ++rank) {
            if (!(flags[suit][rank] & kCardWithheld)) continue;
            const int seat = flags[suit][rank] & 3;
            ++r.playedLength[suit][seat];
            r.lenMin[suit][seat] = std::max(r.lenMin[suit][seat] - 1, 0);
            r.lenMax[suit][seat] = r.lenMax[suit][seat] == 0 ? 12 : r.lenMax[suit][seat] - 1;
            if (rank == Ace) {
                ++r.playedAces[seat];
                if (r.knownAces[seat] != kUnknown && r.knownAces[seat] > 0) --r.knownAces[seat];
            }
            if (rank == King && suit == v.trump) ++r.playedTrumpKings[seat];
            const int points = honourPoints(rank);
            if (points == 0) continue;
            if (r.hcpMin[seat] < points) r.hcpSlack[seat] -= points - r.hcpMin[seat];
            r.hcpMin[seat] = std::max(r.hcpMin[seat] - points, 0);
            r.tpMin[seat] = std::max(r.tpMin[seat] - points, 0);
            r.hcpMax[seat] = std::max(r.hcpMax[seat] - points, 0);
            r.tpMax[seat] = std::max(r.tpMax[seat] - points, 0);
        }
    }
}

// The dealer's request for one pass: the wanted ranges and card flags; the first pass eases
// the length minima by a card.
PlayRanges prepareRequest(const PlayView& v, int pass) {
    auto& request = Engine.dealer.DealRequest;
    request.HandSize = static_cast<std::uint8_t>(v.tricksLeft + 1);
    Engine.dealer.EvTrumpSuit = static_cast<std::uint8_t>(v.trump);
    PlayRanges r;
    lengthRanges(v, r);
    declarerRanges(v, r);
    pointRanges(r);
    widenWhenSettled(v, r);
    cardFlags(v);
    takeOffPlayedCards(v, r);
    const auto& t = Engine.play.trick;
    if (t.TricksLeft == 12 && t.StartPly == 2) {
        for (int suit = 0; suit < 4; ++suit) {
            if (inference().WLenMin[suit][v.declarer] != 0) {
                r.lenMin[suit][v.declarer] = std::max(r.lenMin[suit][v.declarer], 2);
            }
        }
    }
    r.required = r.lenMin;
    for (int seat = 0; seat < 4; ++seat) {
        for (int suit = 0; suit < 4; ++suit) {
            const int lo = r.lenMin[suit][seat];
            request.LenMin[suit][seat] = byteIn(pass == 1 && lo > 0 ? lo - 1 : lo, 0, 13);
            request.LenMax[suit][seat] = byteIn(r.lenMax[suit][seat], 0, 13);
        }
        request.HCPMin[seat] = byteIn(r.hcpMin[seat], 0, 40);
        request.HCPMax[seat] = byteIn(r.hcpMax[seat], 0, 40);
    }
    return r;
}

// Declarer in notrump without a stopper in a suit the defenders showed, where dummy has
// none either: 1.
int stopperPenalty(const PlayView& v, int suit) {
    const auto& ev = Engine.dealer.Evaluation;
    const auto& packed = Engine.dealer.PackedDeal;
    const RankMask mine = packed[suit][v.declarer];
    const int n = ev.EvLen[suit][v.declarer];
    const auto holds = [](RankMask h, int relative) { return (h & rankBit(relative)) != 0; };
    if (holds(mine, 0)) return 0;
    if (holds(mine, 1)) {
        if (n >= 3) return 0;
        if (n == 2) {
            const RankMask dummy = packed[suit][v.dummy];
            const bool blank = v.tricksLeft == 11 && !holds(mine, 2) && !holds(mine, 3) &&
                               !holds(dummy, 0) && !holds(dummy, 2) &&
                               Engine.play.position.PlaySuitCount[suit] <= 10;
            return blank ? 1 : 0;
        }
    }
    if ((holds(mine, 2) && n >= 3) || (holds(mine, 3) && n >= 4)) return 0;
    const RankMask dummy = packed[suit][v.dummy];
    const int m = ev.EvLen[suit][v.dummy];
    const bool stopped = holds(dummy, 0) || (holds(dummy, 1) && m >= 2) ||
                         (holds(dummy, 2) && m >= 3) || (holds(dummy, 3) && m >= 4);
    return stopped ? 0 : 1;
}

// The defenders' own tests while signals are trusted: stoppers for their long suits in
// notrump, the consistency of the auction, and the length the opening lead showed.
int defenderPenalty(const PlayView& v, const PlayRanges& r) {
    const auto& si = inference();
    int penalty = 0;
    const int partner = partnerOf(v.root);
    if (v.strain == Notrump) {
        for (int suit = 0; suit < 4; ++suit) {
            const int a = si.WLenMin[suit][v.root], b = si.WLenMin[suit][partner];
            if (a >= 5 || b >= 5 || a + b >= 8) penalty += stopperPenalty(v, suit);
        }
    }
    DealToMasks();
    penalty += 2 * auctionConsistencyWeight(v.root, true);
    const auto& p = Engine.play;
    const int leader = p.OpeningLeader;
    if (v.strain == Notrump && leader != NoSeat && leader != v.root) {
        const int suit = p.OpeningLeadSuit;
        const int length =
            Engine.dealer.Evaluation.EvLen[suit][leader] + r.playedLength[suit][leader];
        if (si.SLenMin[suit][leader] == 3 && length < 4 && coin(0x0300)) penalty += 2;
    }
    return penalty;
}

// The ace and key-card answers, while the choice is open and the opponents are trusted.
int acePenalty(const PlayView& v, const PlayRanges& r) {
    if (Engine.play.Choice.OpenChoice != 1 || EngineOptions.TrustOppSuitBids == 0) return 0;
    const auto& ev = Engine.dealer.Evaluation;
    const auto& si = inference();
    int penalty = 0;
    for (int seat = 0; seat < 4; ++seat) {
        if (r.knownAces[seat] != kUnknown)
            penalty += 2 * std::abs(ev.EvAces[seat] - r.knownAces[seat]);
        if (v.trump > 3 || si.KeyCardsLow[seat] == kUnknown) continue;
        const int keys =
            ev.EvAces[seat] + r.playedAces[seat] + ev.EvTrumpKing[seat] + r.playedTrumpKings[seat];
        if (keys != si.KeyCardsLow[seat] && keys != si.KeyCardsHigh[seat]) {
            penalty += 2 * std::min(std::abs(keys - si.KeyCardsLow[seat]),
                                    std::abs(keys - si.KeyCardsHigh[seat]));
        }
    }
    return penalty;
}

// The penalty of the layout just dealt.
int layoutPenalty(const PlayView& v, const PlayRanges& r) {
    const auto& ev = Engine.dealer.Evaluation;
    const auto& si = inference();
    int penalty = 0;
    const int opener = si.OpeningBid.Seat;
    if (opener != v.root && opener != v.known) penalty += ev.EvOpeningSuit;
    for (int seat = 0; seat < 4; ++seat) {
        if (!v.hidden(seat)) continue;
        for (int suit = 0; suit < 4; ++suit) {
            penalty += 2 * rangePenalty(ev.EvLen[suit][seat], r.required[suit][seat],
                                        r.lenMax[suit][seat]);
        }
        int hcp = ev.EvHCP[seat];
        if (EngineOptions.HumanSeats[seat] != 0) hcp += ev.EvSingletonHonours[seat];
        int hcpMin = r.hcpMin[seat];
        if (ev.EvDP[seat] == 0) hcpMin += r.hcpSlack[seat] >= 4 ? 2 : r.hcpSlack[seat] >= 2 ? 1 : 0;
        penalty += rangePenalty(hcp, hcpMin, r.hcpMax[seat]);
        const int dp =
            ev.EvDP[seat] - (ev.EvDP[seat] != 0 && EngineOptions.AggressivenessType <= 2);
        penalty += rangePenalty(hcp + dp, r.tpMin[seat], r.tpMax[seat]) / 2;
    }
    if (v.rootDefends && v.strain < 4) {
        const auto trumps = [&](int seat) {
            return ev.EvLen[v.strain][seat] + r.playedLength[v.strain][seat];
        };
        if (trumps(v.declarer) < si.SLenMin[v.strain][v.declarer] &&
            trumps(v.declarer) + trumps(v.dummy) < 7) {
            penalty += 2;
        }
    }
    penalty += acePenalty(v, r);
    penalty += ScorePlayInferences();
    if (v.rootDefends && EngineOptions.TrustSignals != 0) penalty += defenderPenalty(v, r);
    return penalty;
}

// The layout into the search position.
void layoutToSearch() {
    EvaluateDeal();
    PackDeal();
    auto& t = Engine.search.trick;
    t.SuitCount = Engine.dealer.Evaluation.EvSuitCount;
    t.Length = Engine.dealer.Evaluation.EvLen;
    t.Holding = Engine.dealer.PackedDeal;
}

}  // namespace

void SampleDealForPlay() {
    const PlayView v = makeView();
    const int tries = std::max<int>(Engine.levels.Parameters.PlaySampleTries, 1);
    BestLayout best;
    for (int pass = 1; pass <= 2; ++pass) {
        const PlayRanges r = prepareRequest(v, pass);
        for (int attempt = 1; attempt <= tries; ++attempt) {
            RandomDealer();
            EvaluateDeal();
            PackDeal();
            if (best.offer(layoutPenalty(v, r))) {
                layoutToSearch();
                return;
            }
        }
    }
    best.restore();
    layoutToSearch();
}

}  // namespace quorvel::engine
