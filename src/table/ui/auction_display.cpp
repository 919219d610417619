// Auction display: the bid box, the call bubbles, the auction grid, the alert buttons, the
// contract in the board panel and the rows of the Bidding Information grid.
#include <QApplication>
#include <QLabel>
#include <QScrollArea>

#include "platform/message_loop.h"
#include "state/code_tables.h"
#include "state/config.h"
#include "state/output_words.h"
#include "state/qvglob.h"
#include "table/auction_texts.h"
#include "table/display_state.h"
#include "table/ui/bidding_info_source.h"
#include "table/ui/main_window_controls.h"
#include "table/ui/sound_effects.h"
#include "table/ui/table_display.h"
#include "table/ui/widgets.h"

namespace quorvel::table {

namespace {

// Any replay kind other than None counts as silent.
bool silent() {
    return Glob.SilentReplay != state::ReplayKind::None;
}

// The caller's screen position and grid cell of the call being shown.
int callerPosition() {
    // CallNumber counts from 1. For example, a dealer at screen position 2 and call 3 give (2+2)%4
    // = 0.
    return (screenPosition(Glob.Dealer) + Glob.CallNumber - 1) % 4;
}
int gridCell() {
    // The grid fills rows of four with the first call in the dealer's column. For example, column
    // 3 and call 2 give cell 4, the first cell of the second row.
    return state::recordedColumn(Glob.Dealer) + Glob.CallNumber - 1;
}

int modeForBidBox() {
    // During a silent replay the bid box follows the mode saved before it.
    return Glob.SilentReplay != state::ReplayKind::None ? Glob.SavedPlayerMode : Glob.PlayerMode;
}

// The alert lines of the call just made, from the side whose texts explain it.
std::array<std::string, 4> alertLines(int number) {
    // AlertTableSide 2 picks the caller's pair (seats 0 and 1 give side 0, seats 2 and 3 give side
    // 1), 1 picks side 1, and anything else side 0. A number out of range gives four empty lines.
    const int caller = Glob.SeatToAct & 3;
    const int side = Glob.AlertTableSide == 2 ? caller / 2 : (Glob.AlertTableSide == 1 ? 1 : 0);
    std::array<std::string, 4> lines;
    if (number < 0 || number >= state::kAlertEntries) return lines;
    for (int line = 0; line < 4; ++line) lines[line] = Glob.AlertTexts[side][line][number];
    return lines;
}

void setDoubleButtons(const DoubleButtons& buttons) {
    Controls.DoubleButton->setEnabled(buttons.doubleEnabled);
    Controls.RedoubleButton->setEnabled(buttons.redoubleEnabled);
}

void showCallPicture(TImage* image, std::string_view call) {
    // A call without a picture leaves the image's current picture in place.
    if (const auto index = callPictureIndex(call))
        image->setPicture(Controls.BidImageList.at(*index));
}

}  // namespace

void ShowAuctionDisplay() {
    // Nothing happens in the play, or when Declarer is 5, the passed-out case that ShowContract
    // shows as "Pass out".
    if (Glob.GamePhase == state::Phase::Play || Glob.Declarer == 5) return;
    HideCallBubbles();
    for (TBitBtn* alert : Controls.AltBtns) alert->hide();
    for (TPanel* bubble : Controls.BidPanels) bubble->show();
    for (TImage* cell : Controls.AuctionGridImages) cell->hide();
    Controls.AuctionPanel->show();
    for (TBitBtn* button : Controls.BidButtons) button->setEnabled(true);
    // A new auction: the last board's bids no longer make a double legal.
    Display.LastNonPassCall.clear();
    Display.LastNonPassPosition = -1;
    setDoubleButtons({false, false});
    const int mode = modeForBidBox();
    // The bid box appears only once the phase has left Ready, in a mode other than computer-only
    // or beginner, and while hand records are not being reviewed.
    if (Glob.GamePhase != state::Phase::Ready && mode != state::player_mode::ComputerOnly &&
        mode != state::player_mode::Beginner && !Glob.ReviewHandRecords) {
        ShowBidButtons();
    } else {
        HideBidButtons();
    }
}

void HideAuctionDisplay() {
    HideCallBubbles();
    for (TBitBtn* alert : Controls.AltBtns) alert->hide();
    for (TPanel* bubble : Controls.BidPanels) bubble->hide();
    HideBidButtons();
    // A passed-out auction keeps its panel and grid on view.
    if (!(Glob.GamePhase == state::Phase::Auction && Glob.Declarer == 5))
        Controls.AuctionPanel->hide();
}

void ShowBidButtons() {
    int users = 0, remote = 0;
    for (int kind : Glob.SeatKinds) {
        users += kind == state::seat_kind::User;
        remote += kind == state::seat_kind::RemoteHuman;
    }
    // The stop button is enabled only for exactly one user seat against three remote ones. This is
    // set even when a link mode then keeps the box hidden.
    Controls.NetStopBtn->setEnabled(users == 1 && remote == 3);
    if (state::Config.OneHandPlay != state::link_mode::None) return;
    // The alert button stays disabled until ShowCall finds the partner bubble showing.
    Controls.NetAltBtn->setEnabled(false);
    Controls.BidBtnPanel->show();
    Controls.BidBtnPanel->raise();
    Controls.PassButton->setFocus();
}

void HideBidButtons() {
    Controls.BidBtnPanel->hide();
}

void HideCallBubbles() {
    for (TImage* bubble : Controls.Bidding) bubble->hide();
}

void ShowCall() {
    const std::string call = Glob.CurrentCall.str();
    const int p = callerPosition();
    const auto picture = callPictureIndex(call);
    // 1. Bids outrank the buttons up to their own.
    if (picture && *picture < 35) {
        // Disables every button up to and including the bid. Picture i maps to button (i%5)*7 +
        // i/5; for example, picture 7 disables button 15.
        for (int i = 0; i <= *picture; ++i)
            Controls.BidButtons[(i % 5) * 7 + i / 5]->setEnabled(false);
    }
    // 2. The explanation lines of an alerted call and the board's alert notes.
    if (Glob.AlertNumber != 0) {
        const auto lines = alertLines(Glob.AlertNumber);
        for (int line = 0; line < 4; ++line) Display.PositionAlertLines[p][line] = lines[line];
        if (const auto note = alertNote(call, state::Config.OutputLanguage, lines);
            note && Glob.AlertNoteCount < state::kMaxAlertNotes) {
            Glob.AlertNotes[Glob.AlertNoteCount] = {note->first, note->second};
            ++Glob.AlertNoteCount;
        }
    }
    // 3. The table, unless a silent replay is more than three calls from its target.
    if (!silent() || Glob.CallNumber + 3 >= Glob.SilentReplayTarget) {
        if (const auto buttons =
                doubleButtonsAfter(call, p, Display.LastNonPassCall, Display.LastNonPassPosition)) {
            setDoubleButtons(*buttons);
        }
        Controls.Bidding[p]->hide();
        showCallPicture(Controls.Bidding[p], call);
        Controls.Bidding[p]->show();
        if (Glob.PlayerMode != state::player_mode::ComputerOnly &&
            Glob.PlayerMode != state::player_mode::Beginner && !Glob.ReviewHandRecords) {
            // Pending events are handled with BusyFlag raised. Then the next caller's previous
            // bubble and alert are cleared, so the old round does not linger there.
            ++Glob.BusyFlag;
            platform::processMessages();
            --Glob.BusyFlag;
            const int next = (p + 1) % 4;
            Controls.AltBtns[next]->hide();
            Controls.Bidding[next]->hide();
        }
        const int partner = Glob.YourSeat ^ 1;
        // Enabled when YourSeat is the user, the seat YourSeat ^ 1 is a remote human, and bubble 2
        // is showing.
        Controls.NetAltBtn->setEnabled(Glob.SeatKinds[Glob.YourSeat] == state::seat_kind::User &&
                                       Glob.SeatKinds[partner] == state::seat_kind::RemoteHuman &&
                                       Controls.Bidding[2]->isVisible());
        if (Controls.BidBtnPanel->isVisible()) Controls.PassButton->setFocus();
    }
    // Only a pass ("P" with two spaces) leaves the last non-pass call as it was; doubles count as
    // non-pass.
    if (call != "P  ") {
        Display.LastNonPassCall = call;
        Display.LastNonPassPosition = p;
    }
    // 4. The grid and the record; a call beyond the 60th cell reaches only the game state.
    const int cell = gridCell();
    // In a silent replay the cell's picture is not set, but the cell is still shown and recorded.
    // The record takes cell/4 as the round and cell%4 as the column.
    if (cell >= 0 && cell < 60) {
        TImage* image = Controls.AuctionGridImages[cell];
        if (!silent()) showCallPicture(image, call);
        image->show();
        Controls.ScrollBox1->ensureWidgetVisible(image, 0, 0);
        Glob.AuctionRecord[cell / 4][cell % 4] = call;
    }
    if (!silent()) PlaySoundIfEnabled(1);
}

// Rebuilds the grid from AuctionRecord alone. Blank or empty entries stay hidden, and each drawn
// cell is scrolled into view in turn.
void RedrawAuction() {
    for (int column = 0; column < 4; ++column) {
        for (int round = 0; round < state::kAuctionRounds; ++round) {
            TImage* image = Controls.AuctionGridImages[round * 4 + column];
            const std::string& call = Glob.AuctionRecord[round][column];
            image->hide();
            if (call == "   " || call.empty()) continue;
            Controls.ScrollBox1->ensureWidgetVisible(image, 0, 0);
            showCallPicture(image, call);
            image->show();
        }
    }
}

void ShowAlertMark() {
    // Alert 0 turns the marks off. During a silent replay, a review or while following hand
    // records none is shown.
    if (state::Config.Alert == 0 || Glob.AlertNumber == 0 || silent() || Glob.ReviewHandRecords ||
        Glob.FollowHandRecords) {
        return;
    }
    const std::string call = Glob.CurrentCall.str();
    // Alert 2 marks only calls whose first character is 1 to 3.
    if (state::Config.Alert == 2 && (call.empty() || call[0] < '1' || call[0] > '3')) return;
    const int p = callerPosition();
    TBitBtn* alert = Controls.AltBtns[p];
    alert->setGlyph(Controls.AlertGlyphSource->picture().toImage(), 1);
    Display.AlertMarkKinds[p] = 0;
    alert->show();
    alert->raise();
    PlaySoundIfEnabled(3);
    // Cleared here, so ShowCall and FillBiddingInfoGrid, which read AlertNumber, must run before
    // this for the same call.
    Glob.AlertNumber = 0;
}

void HideAlertButtons() {
    for (TBitBtn* alert : Controls.AltBtns) alert->hide();
    Glob.AlertNumber = 0;
}

void ShowContract() {
    if (Glob.Declarer == 5) {
        Controls.ContractLabel->setText("Pass out");
        Controls.ContractLabel->show();
        for (QWidget* w : {static_cast<QWidget*>(Controls.DeclarerLabel),
                           static_cast<QWidget*>(Controls.ContractPanel),
                           static_cast<QWidget*>(Controls.ContractImage1),
                           static_cast<QWidget*>(Controls.ContractImage2)}) {
            w->hide();
        }
        return;
    }
    // Padded so that the two characters at position 2 always exist.
    const std::string contract = Glob.ContractText.str() + "    ";
    for (int i = 0; i < 35; ++i) {
        // Picture i is matched to the call code at 3 + (i%5)*7 + i/5 by its first two characters.
        const std::string_view code = state::CallCodes[3 + (i % 5) * 7 + i / 5];
        if (code.substr(0, 2) == contract.substr(0, 2))
            Controls.ContractImage1->setPicture(Controls.BidImageList.at(i));
    }
    Controls.ContractLabel->setText("Contract:");
    // A language outside 0 to 9 falls back to 0.
    const int language = state::Config.OutputLanguage >= 0 && state::Config.OutputLanguage <= 9
                             ? state::Config.OutputLanguage
                             : 0;
    Controls.DeclarerLabel->setText("Declarer: " +
                                    toQString(state::SeatNames[language][Glob.Declarer & 3]));
    for (QWidget* w : {static_cast<QWidget*>(Controls.ContractLabel),
                       static_cast<QWidget*>(Controls.DeclarerLabel),
                       static_cast<QWidget*>(Controls.ContractPanel),
                       static_cast<QWidget*>(Controls.ContractImage1)}) {
        w->show();
    }
    const std::string doubled = contract.substr(2, 2);
    // A double shows picture 36 and a redouble 37. Otherwise the second picture is hidden.
    if (doubled == "X " || doubled == "XX") {
        Controls.ContractImage2->setPicture(Controls.BidImageList.at(doubled == "XX" ? 37 : 36));
        Controls.ContractImage2->show();
    } else {
        Controls.ContractImage2->hide();
    }
}

void HideContract() {
    for (QWidget* w : {static_cast<QWidget*>(Controls.ContractLabel),
                       static_cast<QWidget*>(Controls.DeclarerLabel),
                       static_cast<QWidget*>(Controls.ContractPanel),
                       static_cast<QWidget*>(Controls.ContractImage1),
                       static_cast<QWidget*>(Controls.ContractImage2)}) {
        w->hide();
    }
}

void FillBiddingInfoGrid() {
    // The row is the call number. Row 0 is never written here or cleared, and calls at or beyond
    // kInfoGridRows are skipped.
    const int row = Glob.CallNumber;
    if (row < 1 || row >= kInfoGridRows) return;
    const int caller = Glob.SeatToAct & 3;
    const std::string call = Glob.CurrentCall.str();
    const BiddingInfo info = biddingInfoOfCall(caller);
    CallMatch match = info.match;
    // The alert flag comes from the current call, overriding whatever the match held.
    match.alerted = Glob.AlertNumber != 0;
    // A whole UTF-8 letter: the Danish and Swedish East ("Ø", "Ö") take two bytes.
    const std::string_view letter =
        state::outputWords(state::Config.OutputLanguage).seatLetters[caller];
    Display.InfoGrid[row] = biddingInfoRow(
        letter, callDisplayText(call, state::Config.OutputLanguage), match, info.ranges);
    if (Glob.AlertNumber != 0) {
        // The lines are those ShowCall stored for this caller, so ShowCall must run first. Empty
        // lines are skipped, and memos stop once InfoMemo is full.
        const auto memo = alertMemoLines(call, state::Config.OutputLanguage,
                                         Display.PositionAlertLines[callerPosition()]);
        for (const std::string& line : memo) {
            if (!line.empty() &&
                Display.InfoMemoCount < static_cast<int>(Display.InfoMemo.size())) {
                Display.InfoMemo[Display.InfoMemoCount++] = line;
            }
        }
    }
    Display.InfoGridLastRow = row;
    ScrollInfoGridToRow(row);
}

void ClearBiddingInfoGrid() {
    // Rows from 1 on are emptied and the view returns to row 1 with no last row.
    for (int row = 1; row < kInfoGridRows; ++row) {
        for (auto& cell : Display.InfoGrid[row]) cell.clear();
    }
    Display.InfoGridTopRow = 1;
    Display.InfoGridLastRow = 0;
    for (auto& line : Display.InfoMemo) line.clear();
    Display.InfoMemoCount = 0;
}

}  // namespace quorvel::table
