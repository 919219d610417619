// The fetch of a session board into the engine's current board, apart from the restricted
// deal generator: the auto player plays the boards of a hand file and is built without it.
#include <algorithm>
#include <string>

#include "engine/engine_state.h"
#include "engine/entry_convention.h"
#include "engine/random_dealer.h"
#include "engine/restricted_deals.h"

namespace quorvel::engine {

// Checks BoardNo, copies that session board into BoardDeal and the auction slots, and hands back
// its four hands as text together with its vulnerability and dealer. BoardNo, Vulnerability and
// Dealer are read and also written back.
Status FetchGeneratedDeal(std::int32_t& BoardNo, std::int32_t& Vulnerability, std::int32_t& Dealer,
                          HandTexts& Hands) {
    // When the argument check fails, its status is returned at once and nothing is changed.
    if (auto status = ArgumentCheck("FetchGeneratedDeal").word("BoardNo", BoardNo).result();
        !status) {
        return status;
    }
    auto& deals = Engine.deals;
    // The count is capped at kMaxBoards because SessionDealCount is a byte and could exceed the 32
    // entries of the session arrays.
    const int count = std::min<int>(deals.SessionDeals.SessionDealCount, kMaxBoards);
    if (BoardNo < 1 || BoardNo > count) {
        // The message agrees in number with the count: with count 1 it ends "(the session has 1
        // board)."
        return entryStateError("FetchGeneratedDeal", "board " + std::to_string(BoardNo) +
                                                         " was not dealt (the session has " +
                                                         std::to_string(count) +
                                                         (count == 1 ? " board)." : " boards)."));
    }
    auto& slots = Engine.auction.Slots;
    slots.BoardNo = static_cast<std::uint16_t>(BoardNo);
    // Boards are numbered from 1 but stored from 0, so board 5 reads index 4.
    const int board = slots.BoardNo - 1;
    auto& current = deals.BoardDeal;
    current.Vulnerability = deals.SessionDeals.Vulnerability[board];
    current.Dealer = deals.SessionDeals.Dealer[board];
    for (int seat = 0; seat < 4; ++seat) {
        for (int suit = 0; suit < 4; ++suit) {
            // SessionDeals is laid out [board][seat][suit] while BoardDeal is [suit][seat], so the
            // copy swaps the two inner indices.
            current.Deal[suit][seat] = deals.SessionDeals.Deals[board][seat][suit];
        }
    }
    SuitSeatTexts texts;
    MasksToHandStrings(texts, current.Deal, {FullSuit, FullSuit, FullSuit, FullSuit});
    for (int seat = 0; seat < 4; ++seat) {
        // The texts come back [suit][seat] and Hands is [seat][suit], so the indices are swapped
        // again.
        for (int suit = 0; suit < 4; ++suit) Hands[seat][suit] = texts[suit][seat];
    }
    slots.Vulnerability = current.Vulnerability;
    slots.Dealer = current.Dealer;
    // The outputs are read back from the slots, so the caller gets the values as they were stored.
    BoardNo = slots.BoardNo;
    Vulnerability = slots.Vulnerability;
    Dealer = slots.Dealer;
    return success();
}

}  // namespace quorvel::engine
