// Short readers shared by the auction summary, the built-in interpretation and the bidding
// judgement: the seat to call and its partner, lengths and ranges, the last bid, and the
// comparisons of a (level, strain) pair with it. Internal to the engine's bidding side.
#pragma once

#include <algorithm>

#include "engine/engine_options.h"
#include "engine/engine_state.h"

namespace quorvel::engine::judge {

inline JudgementState& J() {
    return Engine.judgement;
}
inline AuctionSummaryRecord& Sum() {
    return Engine.judgement.Summary;
}
inline SeatInferenceRecord& SI() {
    return Engine.inference.SeatInference;
}
inline HandFeatureState& F() {
    return Engine.features;
}
inline EngineAuctionRecord& Rec() {
    return Engine.auction.EngineAuction;
}

// The seat that calls just before `seat`.
inline constexpr std::array<int, 4> PrevSeat = {West, East, North, South};

inline int me() {
    return Rec().SeatToCall & 3;
}
inline int pard() {
    return me() ^ 1;
}
inline int lho() {
    return NextSeat[me()];
}
inline int rho() {
    return PrevSeat[me()];
}
inline int ourSide() {
    return sideOf(me());
}
inline bool vulnerable(int side) {
    return sideVulnerable(side, Engine.deals.BoardDeal.Vulnerability & 3);
}
inline int forcing() {
    return Engine.auction.ForcingState[ourSide()];
}
inline int stp() {
    return Engine.auction.StpState[ourSide()];
}
inline bool isHuman(int seat) {
    return EngineOptions.HumanSeats[seat & 3] != 0;
}

// Hand features of WorkDeal.
inline int len(int suit, int seat) {
    return F().HandLength[suit][seat];
}
inline int ourLen(int suit) {
    return len(suit, me());
}
inline int pardLen(int suit) {
    return len(suit, pard());
}
inline int pairLen(int suit) {
    return ourLen(suit) + pardLen(suit);
}
inline int quality(int suit, int seat) {
    return F().SuitQuality[suit][seat];
}
inline int ourQuality(int suit) {
    return quality(suit, me());
}
inline int pairQuality(int suit) {
    return ourQuality(suit) + quality(suit, pard());
}
inline RankMask cards(int suit, int seat) {
    return Engine.deals.WorkDeal.Deal[suit][seat];
}
inline RankMask ourCards(int suit) {
    return cards(suit, me());
}
inline bool holds(int suit, int seat, int rank) {
    return (cards(suit, seat) & rankBit(rank)) != 0;
}
inline int ourHcp() {
    return F().HandHcp[me()];
}
inline int ourTp() {
    return F().HandTp[me()];
}
inline int ourDp() {
    return F().HandDp[me()];
}
inline int ourSurplus() {
    return F().ShapeSurplus[me()];
}

// Inferred ranges.
inline int wmin(int suit, int seat) {
    return SI().WLenMin[suit][seat];
}
inline int wmax(int suit, int seat) {
    return SI().WLenMax[suit][seat];
}
inline int smin(int suit, int seat) {
    return SI().SLenMin[suit][seat];
}
inline int fitCount(int suit) {
    return ourLen(suit) + wmin(suit, pard());
}
// A strain that may be notrump, which holds no cards: its pair length and fit count are 0.
inline int pairLenOf(int strain) {
    return strain <= Spades ? pairLen(strain) : 0;
}
inline int fitCountOf(int strain) {
    return strain <= Spades ? fitCount(strain) : 0;
}

// The last bid, as level 0 in clubs before any bid.
inline int LL() {
    return Sum().LastBidLevel;
}
inline int LS() {
    return Sum().LastBidStrain;
}
inline int lastSeat() {
    return Sum().LastBidSeat;
}
inline bool noBidYet() {
    return Sum().LastBidSeat >= 4;
}
inline bool ourSideBidLast() {
    return !noBidYet() && sideOf(lastSeat()) == ourSide();
}
inline bool theyBidLast() {
    return !noBidYet() && sideOf(lastSeat()) != ourSide();
}
inline bool isMajor(int strain) {
    return strain == Hearts || strain == Spades;
}
inline bool isMinor(int strain) {
    return strain == Clubs || strain == Diamonds;
}

// (level, strain) reaches the last bid: higher, or equal in a strain at least as high.
inline bool reaches(int level, int strain) {
    return level > LL() || (level == LL() && strain >= LS());
}
// (level, strain) is strictly above the last bid.
inline bool strictlyAbove(int level, int strain) {
    return level > LL() || (level == LL() && strain > LS());
}
// The lowest level at which the strain can be bid now.
inline int neededLevel(int strain) {
    if (noBidYet()) return 1;
    return LL() + (strain > LS() ? 0 : 1);
}

}  // namespace quorvel::engine::judge
