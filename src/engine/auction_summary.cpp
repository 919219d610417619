// The auction summary: one walk over the auction record from the point of view of the seat
// to call, condensed into the facts the judgement tests again and again.
#include "engine/auction_summary.h"

#include "engine/judgement_common.h"

namespace quorvel::engine {
namespace {

using namespace judge;

// The seat to call and its side, fixed for one walk over the record.
struct Walk {
    int us = 0;         // seat to call
    int ourSideNo = 0;  // its side
};

bool onOurSide(const Walk& w, int seat) {
    return sideOf(seat) == w.ourSideNo;
}

// The opener and the first overcaller.
void noteOpening(AuctionSummaryRecord& s, int seat, int kind, int level) {
    // Opener at 4 or above means no opening yet, so the first non-pass call becomes the opening. A
    // 1NT or 2NT opening sets FourClubState 2, which noteOurCall turns into 1 in the same step on
    // the opener's side and noteTheirCall clears on the other.
    if (s.Opener >= 4) {
        s.Opener = static_cast<std::uint8_t>(seat);
        if (kind == Notrump && (level == 1 || level == 2)) s.FourClubState = 2;
        if ((kind == Clubs || kind == Diamonds) && level == 2) s.StrongTwo = 1;
        return;
    }
    // Only the first non-pass call from the side that did not open is taken; every later one
    // returns here.
    if (s.FirstOvercaller < 4 || sideOf(seat) == sideOf(s.Opener)) return;
    s.FirstOvercaller = static_cast<std::uint8_t>(seat);
    if (s.FourClubState != 1 && kind == KindDouble) s.DirectDouble = 1;
    if (kind == Notrump && level == 1) s.FourClubState = 2;
}

// A call of the opponents other than a pass.
void noteTheirCall(AuctionSummaryRecord& s, const Walk& w, int kind) {
    s.OppActive = 1;
    // Any call of theirs ends a pending 4C state; only a double leaves the ask and the reply code
    // standing.
    s.FourClubState = 0;
    if (kind != KindDouble) {
        s.FourClubAsk = 0;
        s.ReplyCode = 0;
    }
    // Notrump and doubles stop here, and so do suits our side already owns.
    if (kind > Spades || s.SuitOwner[kind] == 2) return;
    const int a = NextSeat[w.us], b = a ^ 1;
    if (std::max(smin(kind, a), smin(kind, b)) < 3) return;
    // Example: a 2D bid where the bidder has shown three diamonds (smin 3) but fewer than four
    // working, and its partner fewer than three, is not real and leaves diamonds unowned; clubs,
    // or four working cards, would mark the suit theirs (1).
    const bool real = kind == Clubs || std::max(wmin(kind, a), wmin(kind, b)) >= 4 ||
                      (smin(kind, a) >= 3 && smin(kind, b) >= 3);
    if (real) s.SuitOwner[kind] = 1;
}

// Reply tracking of an ace-asking sequence at the five level.
void trackReply(AuctionSummaryRecord& s, int index, int kind, int level) {
    // Each call of our side below or above the five level clears the code, and codes 6 and 7 last
    // only until our next call.
    if (level != 5 || s.ReplyCode >= 6) {
        s.ReplyCode = 0;
        return;
    }
    switch (s.ReplyCode) {
        case 5: {
            // Our side's previous call before this one.
            int previous = KindPass;
            // Steps of two reach only our side's calls; the side test takes the first of them.
            for (int i = index - 2; i >= 0; i -= 2) {
                if (sideOf(Rec().CallSeat[i]) == sideOf(Rec().CallSeat[index])) {
                    previous = Rec().CallKind[i];
                    break;
                }
            }
            s.ReplyCode = kind == Notrump && previous == Spades ? 7 : 0;
            break;
        }
        // Example, with a suit agreed and the opponents passing: 4NT, 5C, 5D, 5H. The 5C reply
        // sets code 1 below, 5D turns it into 3 below, and the 5H call reaches this case and gives
        // code 5 with KingAskStep 1.
        case 3:
            if (kind == Notrump) {
                s.ReplyCode = 0;
            } else {
                s.ReplyCode = 5;
                s.KingAskStep = kind == Hearts ? 1 : kind == Spades ? 2 : s.KingAskStep;
            }
            break;
        case 4:
            s.ReplyCode = 6;
            s.KingAskStep = kind == Spades ? 1 : kind == Notrump ? 2 : s.KingAskStep;
            break;
        default:
            break;
    }
}

// A call of our side (passes included).
void noteOurCall(AuctionSummaryRecord& s, const Walk& w, int index) {
    const int seat = Rec().CallSeat[index], kind = Rec().CallKind[index];
    const int level = Rec().CallLevel[index];
    // trackReply runs before the stage logic below, so it sees the code left by our side's
    // previous call.
    trackReply(s, index, kind, level);
    const bool bid = kind <= Notrump;
    const int blackwoodSuit = SI().AgreedSuit;
    if (kind <= Spades) {
        // Stage 1 comes from a 4NT bid not from the tables; our next two suit bids below the six
        // level step it to 2 and 3, writing reply codes for club or diamond answers.
        if (s.FourNtStage == 1 && level < 6) {
            s.FourNtStage = 2;
            if (blackwoodSuit <= Spades) {
                if (kind == Clubs) s.ReplyCode = 1;
                if (kind == Diamonds) s.ReplyCode = 2;
            }
        } else if (s.FourNtStage == 2 && level < 6) {
            s.FourNtStage = 3;
            if (s.ReplyCode == 1 && kind == Diamonds && blackwoodSuit != Diamonds) {
                s.ReplyCode = 3;
            } else if (s.ReplyCode == 2 && kind == Hearts && blackwoodSuit != Hearts) {
                s.ReplyCode = 4;
            } else {
                s.ReplyCode = 0;
            }
        }
        ++s.SuitBidCount[kind];
        const bool shown = std::max(smin(kind, w.us), smin(kind, w.us ^ 1)) >= 3;
        const bool clubOpening = kind == Clubs && SI().OpeningBid.Seat < 4 &&
                                 SI().OpeningBid.Strain == Clubs && SI().OpeningBid.Level == 1;
        const bool four = std::max(wmin(kind, w.us), wmin(kind, w.us ^ 1)) >= 4;
        // A suit already theirs never becomes ours; meeting the test again re-selects AgreedSuit,
        // so the latest qualifying suit wins.
        if (s.SuitOwner[kind] != 1 && shown && (clubOpening || four)) {
            s.SuitOwner[kind] = 2;
            s.AgreedSuit = static_cast<std::uint8_t>(kind);
        }
    }
    // The 4C ace ask.
    if (s.FourClubAsk != 0) {
        // After the ask each further call of ours rewrites it: 2 for a 5C reply, 3 for anything
        // else.
        s.FourClubAsk = kind == Clubs && level == 5 ? 2 : 3;
    } else if (kind == Clubs && level == 4 && s.FourClubState == 1) {
        s.FourClubAsk = 1;
    } else if (kind != KindPass) {
        // Any other non-pass call moves state 2 to 1, where a 4C would ask, and otherwise ends it;
        // passes leave it as it is.
        s.FourClubState = s.FourClubState == 2 ? 1 : 0;
    }
    if (kind <= Spades) {
        auto& slots = isMajor(kind) ? s.OurMajors : s.OurMinors;
        // Slots hold 4 when empty; the first two distinct majors or minors of our side fill them
        // and a third is dropped.
        if (slots[0] != kind && slots[1] != kind) {
            if (slots[0] >= 4) {
                slots[0] = static_cast<std::uint8_t>(kind);
            } else if (slots[1] >= 4) {
                slots[1] = static_cast<std::uint8_t>(kind);
            }
        }
    }
    const bool fromTables = Rec().CallFromTables[index] != 0;
    if (kind == Notrump && level == 4 && !fromTables && s.FourClubAsk == 0) {
        s.FourNtStage = 1;
        s.AskedByPartner = seat != w.us ? 1 : 0;
    }
    if (kind == Notrump && level == 5 && !fromTables && s.FourNtStage != 0 &&
        s.ReplyCode != 6) {
        const int fromEnd = Rec().CallCount - index;
        // Example: 5NT as the last recorded call gives fromEnd 1 and position 1, three calls back
        // gives 2, five or more gives 0. ReplyCode is read after trackReply, so a 5NT that just
        // turned code 4 into 6 is not counted.
        s.FiveNtPosition = fromEnd <= 2 ? 1 : fromEnd <= 4 ? 2 : 0;
    }
    if (kind != KindPass) {
        s.OurActive = 1;
        if (seat != w.us) {
            s.PartnerActive = 1;
            if (bid && kind == Notrump) s.PartnerBidNotrump = 1;
        }
    }
}

// The last bid and the doubles after it.
void noteLastBid(AuctionSummaryRecord& s, const Walk& w, int seat, int kind, int level) {
    if (kind <= Notrump) {
        // A new bid cancels our pending double (state 1) but keeps a settled state 2.
        if (s.PartnerPenaltyState == 1) {
            s.PartnerPenaltyState = 0;
            s.PartnerPenaltyStrain = 7;
        }
        s.PrevBidSeat = s.LastBidSeat;
        s.PrevBidStrain = s.LastBidStrain;
        s.PrevBidLevel = s.LastBidLevel;
        s.LastBidSeat = static_cast<std::uint8_t>(seat);
        s.LastBidStrain = static_cast<std::uint8_t>(kind);
        s.LastBidLevel = static_cast<std::uint8_t>(level);
        s.DoubleState = 0;
        return;
    }
    const int partner = w.us ^ 1;
    // The & 3 keeps the index among the suits when LastBidStrain is Notrump, a case the first test
    // already decides.
    const bool partnerLong =
        s.LastBidStrain == Notrump || smin(s.LastBidStrain & 3, partner) >= 3;
    if (kind == KindPass) {
        // State 1 means we doubled; partner passing it with length in the strain turns it into
        // state 2 with that strain.
        if (seat == partner && s.PartnerPenaltyState == 1 && partnerLong) {
            s.PartnerPenaltyState = 2;
            s.PartnerPenaltyStrain = s.LastBidStrain;
        }
        return;
    }
    if (kind == KindDouble) {
        s.DoubleState = 1;
        s.Doubler = static_cast<std::uint8_t>(seat);
        if (s.PartnerPenaltyState == 2) return;
        if (seat == w.us) {
            s.PartnerPenaltyState = 1;
        } else if (seat == partner &&
                   (s.LastBidStrain == Notrump || s.LastBidLevel >= 6 || partnerLong)) {
            s.PartnerPenaltyState = 2;
            s.PartnerPenaltyStrain = s.LastBidStrain;
        }
        return;
    }
    s.DoubleState = 2;
}

// After a strong two opening the 4C trackers count every seat's calls.
void strongTwoCorrection(AuctionSummaryRecord& s) {
    // Runs only after a 2C or 2D opening whose opener has shown at least 22 points and whose
    // partner has shown none.
    if (!s.StrongTwo || s.Opener >= 4) return;
    if (SI().WHcpMin[s.Opener] < 22 || SI().WHcpMin[s.Opener ^ 1] != 0) return;
    s.FourClubState = 0;
    // Every seat's calls are walked here, and passes count the state down. Example, with
    // FourClubAsk still 0: 2C, P, 2NT, P, 4C gives 2 at 2NT, 1 after the pass, and the ask at 4C.
    for (int i = 0; i < Rec().CallCount; ++i) {
        const int kind = Rec().CallKind[i], level = Rec().CallLevel[i];
        if (kind == Notrump && level == 2) {
            s.FourClubState = 2;
        } else if (kind == KindPass) {
            if (s.FourClubState > 0) --s.FourClubState;
        } else if (s.FourClubAsk != 0) {
            s.FourClubAsk = kind == Clubs && level == 5 ? 2 : 3;
        } else if (kind == Clubs && level == 4 && s.FourClubState == 1) {
            s.FourClubAsk = 1;
        } else {
            s.FourClubState = 0;
        }
    }
}

}  // namespace

void AuctionSummary() {
    auto& s = Sum();
    const Walk w{me(), ourSide()};
    // A full reset, so no value from an earlier summary survives.
    s = AuctionSummaryRecord{};
    s.OurMajors = {4, 4};
    s.OurMinors = {4, 4};
    s.Opener = s.FirstOvercaller = s.LastBidSeat = s.PrevBidSeat = NoSeat;
    s.AgreedSuit = NoStrain;
    s.PartnerPenaltyStrain = 7;
    s.Partner = static_cast<std::uint8_t>(w.us ^ 1);
    // Before the first bid the last bid reads as level 0 in clubs.
    for (int i = 0; i < Rec().CallCount; ++i) {
        const int seat = Rec().CallSeat[i] & 3, kind = Rec().CallKind[i];
        const int level = Rec().CallLevel[i];
        // noteOpening runs before the side handlers, so the FourClubState it sets is adjusted in
        // the same step.
        if (kind != KindPass) noteOpening(s, seat, kind, level);
        if (onOurSide(w, seat)) {
            noteOurCall(s, w, i);
        } else if (kind != KindPass) {
            noteTheirCall(s, w, kind);
        }
        noteLastBid(s, w, seat, kind, level);
    }
    // Only a settled penalty position (state 2) survives the walk.
    if (s.PartnerPenaltyState != 2) {
        s.PartnerPenaltyState = 0;
        s.PartnerPenaltyStrain = 7;
    }
    // A take-out double by partner or by the right-hand opponent is not for penalty.
    if (s.DoubleState == 1) {
        s.DoubleIsPenalty = 1;
        const int d = s.Doubler;
        // Example: partner doubles 1H when neither partner nor we have shown three hearts:
        // take-out, DoubleIsPenalty 0. A double of a notrump bid always stays penalty.
        if (s.LastBidStrain <= Spades && smin(s.LastBidStrain, d) < 3 &&
            smin(s.LastBidStrain, d ^ 1) < 3 && (d == (w.us ^ 1) || d == PrevSeat[w.us])) {
            s.DoubleIsPenalty = 0;
        }
    }
    // Suits nobody bid belong to the side that showed four cards in them.
    for (int suit = 0; suit < 4; ++suit) {
        if (s.SuitOwner[suit] != 0) continue;
        // Each later seat of this loop overwrites the earlier ones, so when both sides show four
        // cards the seat reached last decides.
        for (int seat = West; seat >= North; --seat) {
            if (wmin(suit, seat) >= 4) s.SuitOwner[suit] = sideOf(seat) == w.ourSideNo ? 2 : 1;
        }
    }
    for (int suit = 0; suit < 4; ++suit) {
        // Partner's notrump flag is cleared when partner has shown no length in some suit our side
        // does not own.
        if (s.SuitOwner[suit] != 2 && wmin(suit, w.us ^ 1) == 0) s.PartnerBidNotrump = 0;
    }
    // An opponents' last bid that showed no real suit.
    if (s.LastBidSeat < 4 && sideOf(s.LastBidSeat) != w.ourSideNo) {
        const int a = s.LastBidSeat, b = a ^ 1;
        if (s.LastBidStrain <= Spades) {
            s.LastBidArtificial =
                wmin(s.LastBidStrain, a) < 3 && wmin(s.LastBidStrain, b) < 3 ? 1 : 0;
        } else {
            for (int suit = 0; suit < 4; ++suit) {
                // A notrump bid counts as artificial when in some suit neither opponent has shown
                // any length.
                if (wmin(suit, a) == 0 && wmin(suit, b) == 0) s.LastBidArtificial = 1;
            }
        }
    }
    // Partner's activity from the inference: shown values make partner active, a hand that
    // has shown nothing at all passive.
    const int p = w.us ^ 1;
    // These override the flag set by the calls: 6 or more total points shown make partner active,
    // nothing shown at all passive.
    if (SI().WTpMin[p] >= 6) s.PartnerActive = 1;
    bool noLength = true;
    for (int suit = 0; suit < 4; ++suit) noLength = noLength && wmin(suit, p) == 0;
    if (SI().WTpMin[p] == 0 && noLength) s.PartnerActive = 0;
    strongTwoCorrection(s);
    if (s.LastBidSeat >= 4) {
        s.LastBidStrain = Clubs;
        s.LastBidLevel = 0;
    }
}

}  // namespace quorvel::engine
