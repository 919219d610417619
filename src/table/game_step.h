// The main window's game step and the user's calls and cards, without the widgets: the
// Timer1 tick that performs one action of the seat to act, the three table buttons (Start
// Auction, Start Play, Continue) and the input handlers that turn a click or a key into the
// current call or card for the drivers. The window's handlers only find which control was
// used and call these.
#pragma once

#include <string_view>

namespace quorvel::table {

// The Timer1 tick.
void GameStep();
// Deals and starts the next board.
void StartAuction();
void AuctionStartBtnClick();
void PlayStartBtnClick();
void ContinueBtnClick();

// The card picture `cardIndex` (suit x 13 + rank, ranks from the ace) was clicked.
void CardClickCB(int cardIndex);
// The bid-box button of CallCodes entry `callIndex` was clicked.
void BidClick(int callIndex);
// A click on the table, outside every control with a click of its own.
void FormClick();
// Enter in the play while a completed trick waits: true when it continued the game.
bool EnterAfterTrick();
// Enter on the keyboard card cursor: plays `cardCode`.
void PlayCursorCard(std::string_view cardCode);

// Follow Hand Records: holds the user's CurrentCard against the record before the play
// driver sees it.
void CheckPlayAgainstRecord();

// The recorded call and card of the current board at the slot about to be made.
std::string_view recordedCallAtSlot();
std::string_view recordedCardAtSlot();

}  // namespace quorvel::table
