// The table-display routines: game control calls them after every change of state. They
// take no arguments (except the role text of ShowNetworkRole), read the shared game state
// and redraw their whole field through MainWindowControls; nearly all draw nothing while a
// silent replay runs.
#pragma once

#include <QString>

namespace quorvel::table {

// Table status (status line, board panel, seat letters and pictures, markers).
void ShowSessionCaption();
void HideBoardPanel();
void ShowBoardPanel();
void ShowTurnMarker();
void PlaceCardSelectMark();
void ShowDealerMarker();
void ShowSeatNames();
void ShowNetworkRole(const QString& roleText);
void HideNetworkRole();

// Hands and tricks.
void ShowHands();
void ShowHand(int seat, int position, bool faceDown);
void ExposeAllHands();
void HideAllCards();
void ClearTrick();
void ShowPlayedCard();
void HidePlayPanel();
void ShowTrickWon();
void ResetTrickCounts();

// Auction.
void ShowAuctionDisplay();
void HideAuctionDisplay();
void ShowBidButtons();
void HideBidButtons();
void HideCallBubbles();
void ShowCall();
void RedrawAuction();
void ShowAlertMark();
void HideAlertButtons();
void ShowContract();
void HideContract();
void FillBiddingInfoGrid();
void ClearBiddingInfoGrid();

}  // namespace quorvel::table
