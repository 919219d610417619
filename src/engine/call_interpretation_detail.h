// What the parts of the built-in interpretation share while one call is read: the calling
// seat, the call, the flags of its preparation, the marks of a suit bid, and the values of
// the seat remembered before the call. Internal to call_interpretation*.cpp.
#pragma once

#include <algorithm>

#include "engine/judgement_common.h"

namespace quorvel::engine::interpretation {

using namespace judge;

struct Reading {
    int s = 0, p = 0;  // the calling seat and its partner
    int pos = 0;       // the call's place in the auction record
    Call call;
    int forcingAtCall = 0;  // the side's forcing state as it stood for the call

    bool oppBidLast = false, oppBidLastRaw = false, partnerBidLast = false;
    bool fiveMinorOver3Nt = false, raise = false, preference = false;
    bool strong = false, reverse = false;
    bool doubleInPlay = false, partnerDoubled = false;
    int partnerDoubledStrain = 4, partnerDoubledLevel = 0;
    int doubledStrain = 4, doubledLevel = 0;  // the bid a double doubles
    bool unsupported = false, cueOfTheirSuit = false;
    int cueMark = 0, newSuitMark = 0, rebidMark = 0;

    int tpMin0 = 0, tpFloor0 = 0, hcpMin0 = 0, hcpFloor0 = 0;
};

// The call `back` places before the current one; pass when there is none.
inline Call callBack(const Reading& r, int back) {
    const int i = r.pos - back;
    if (i < 0) return Call{KindPass, 0};
    return Call{Rec().CallKind[i], Rec().CallLevel[i]};
}
inline int seatBack(const Reading& r, int back) {
    const int i = r.pos - back;
    return i < 0 ? NoSeat : Rec().CallSeat[i] & 3;
}

// The cheapest level of `strain` over the bid `over`.
inline int neededAfter(Call over, int strain) {
    return over.level + (strain > over.kind ? 0 : 1);
}

inline std::uint8_t clampByte(int v, int hi) {
    return static_cast<std::uint8_t>(std::clamp(v, 0, hi));
}
inline void raiseTo(std::uint8_t& field, int value, int hi = 40) {
    if (field < value) field = clampByte(value, hi);
}
inline void lowerTo(std::uint8_t& field, int value) {
    if (field > value) field = clampByte(value, 40);
}

void interpretSuitBid(Reading& r);
void penaltyRule(Reading& r, int strain, int level);

}  // namespace quorvel::engine::interpretation
