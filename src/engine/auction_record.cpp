/*
 * Keeps and reads the engine's auction record in Engine.auction.EngineAuction: which call may come
 * next, who opened and overcalled, appending a call, and settling the contract. The record is a
 * set of parallel arrays by position (CallSeat, CallKind, CallLevel) filled up to CallCount, and
 * every query reads only positions below CallCount. Appending takes two steps: writeCallAtEnd
 * stores the call at CallCount, then advanceAfterCall counts it and passes the turn.
 * settleAuctionEnd writes EngineContract only once three passes follow a bid.
 */
#include "engine/auction_record.h"

#include "engine/auction_state.h"
#include "engine/engine_state.h"

namespace quorvel::engine {
namespace {

// Every query reads the live record through this reference, so its answers change as soon as
// advanceAfterCall counts a new call.
const EngineAuctionRecord& record() {
    return Engine.auction.EngineAuction;
}

// Kind of the call `back` places before the next one (1 = the last call).
int kindBack(int back) {
    // Needs back between 1 and CallCount; answersCall checks CallCount before each use, since a
    // larger back would read before the start of the arrays.
    return record().CallKind[record().CallCount - back];
}

bool isBidKind(int kind) {
    // Strains 0-4 are the bids; double 5, redouble 6 and pass 7 all sort above them.
    return kind <= Notrump;
}

// Position of the last bid, or -1.
int lastBidPosition() {
    // Scans backwards, so doubles, redoubles and passes after the last bid are skipped.
    for (int i = record().CallCount - 1; i >= 0; --i) {
        if (isBidKind(record().CallKind[i])) return i;
    }
    return -1;
}

int trailingPasses() {
    int passes = 0;
    for (int i = record().CallCount - 1; i >= 0 && record().CallKind[i] == KindPass; --i) {
        ++passes;
    }
    return passes;
}

bool isDoubleKind(int kind) {
    return kind == KindDouble;
}

// A double or redouble may follow the call it answers directly, or after two passes: so
// only an opponent's call can be answered.
bool answersCall(bool (*answered)(int kind)) {
    const int n = record().CallCount;
    // The check on n keeps kindBack off position -1 on an empty record. Example: after 1H P P, n
    // is 3, kindBack(3) is the 1H bid and both later calls are passes, so a double is accepted.
    if (n >= 1 && answered(kindBack(1))) return true;
    return n >= 3 && answered(kindBack(3)) && kindBack(2) == KindPass && kindBack(1) == KindPass;
}

}  // namespace

bool callIsLegal(Call call) {
    switch (call.kind) {
        case KindPass:
            return true;
        case KindDouble:
            // A double needs a bid to answer and a redouble a double; whether the auction has
            // already ended is not checked here.
            return answersCall(isBidKind);
        case KindRedouble:
            return answersCall(isDoubleKind);
        default:
            break;
    }
    const auto last = lastRecordedBid();
    // With no bid yet any bid is accepted; otherwise bidIsHigher decides against the last bid.
    return !last || bidIsHigher(call, *last);
}

std::optional<Call> lastRecordedBid() {
    const int last = lastBidPosition();
    if (last < 0) return std::nullopt;
    return Call{record().CallKind[last], record().CallLevel[last]};
}

int openingSeat() {
    const auto& r = record();
    for (int i = 0; i < r.CallCount; ++i) {
        if (r.CallKind[i] != KindPass) return r.CallSeat[i];
    }
    return NoSeat;
}

int firstOvercaller() {
    const auto& r = record();
    const int opener = openingSeat();
    if (opener == NoSeat) return NoSeat;
    for (int i = 0; i < r.CallCount; ++i) {
        // Doubles count as calls here, so a double of the opening makes the doubler the first
        // overcaller.
        if (r.CallKind[i] != KindPass && sideOf(r.CallSeat[i]) != sideOf(opener)) {
            return r.CallSeat[i];
        }
    }
    return NoSeat;
}

bool doubledDirectlyAfterOpening(int seat) {
    const auto& r = record();
    for (int i = 0; i + 1 < r.CallCount; ++i) {
        // Only the first non-pass call is examined; when it is the last recorded call the loop
        // stops one short and the result is false.
        if (r.CallKind[i] == KindPass) continue;
        return r.CallSeat[i + 1] == seat && r.CallKind[i + 1] == KindDouble;
    }
    return false;
}

bool passBack(int back) {
    const int position = record().CallCount - back;
    // Example: with two calls recorded, passBack(3) gives position -1 and reports a pass.
    return position < 0 || record().CallKind[position] == KindPass;
}

bool auctionIsOver() {
    const int passes = trailingPasses();
    // Exactly four calls, all passes, is a passed-out deal; once a bid is recorded, three trailing
    // passes end the auction.
    if (passes == 4 && record().CallCount == 4) return true;
    return passes >= 3 && lastBidPosition() >= 0;
}

void writeCallAtEnd(Call call) {
    auto& r = Engine.auction.EngineAuction;
    // The seat comes from SeatToCall, so this must run before advanceAfterCall; until then the
    // call lies outside CallCount, where none of the queries see it.
    r.CallSeat[r.CallCount] = r.SeatToCall;
    r.CallKind[r.CallCount] = call.kind;
    r.CallLevel[r.CallCount] = call.level;
}

void advanceAfterCall() {
    auto& r = Engine.auction.EngineAuction;
    ++r.CallCount;
    // Masking with 3 keeps the index inside NextSeat whatever byte is stored.
    r.SeatToCall = static_cast<std::uint8_t>(NextSeat[r.SeatToCall & 3]);
}

int settleAuctionEnd() {
    const auto& r = record();
    // Neither early return writes EngineContract.
    if (r.CallCount == 4 && trailingPasses() == 4) return kPassedOut;
    const int last = lastBidPosition();
    if (trailingPasses() < 3 || last < 0) return kAuctionRunning;

    const int strain = r.CallKind[last];
    int doubling = 0;
    for (int i = last + 1; i < r.CallCount; ++i) {
        // A redouble sets 2 outright; a double only lifts 0 to 1, so a double after a redouble
        // leaves 2.
        if (r.CallKind[i] == KindRedouble) doubling = 2;
        if (r.CallKind[i] == KindDouble && doubling == 0) doubling = 1;
    }
    // The declarer: the first of the partnership to name the strain.
    const int side = sideOf(r.CallSeat[last]);
    int declarer = r.CallSeat[last];
    // Example: N 1H, E pass, S 4H, then three passes: the last bid is by S, and the scan meets N's
    // 1H first, so N declares.
    for (int i = 0; i <= last; ++i) {
        if (r.CallKind[i] == strain && sideOf(r.CallSeat[i]) == side) {
            declarer = r.CallSeat[i];
            break;
        }
    }
    auto& contract = Engine.auction.EngineContract;
    contract.Declarer = static_cast<std::uint8_t>(declarer);
    contract.Strain = static_cast<std::uint8_t>(strain);
    contract.Level = r.CallLevel[last];
    contract.Doubling = static_cast<std::uint8_t>(doubling);
    return declarer;
}

}  // namespace quorvel::engine
