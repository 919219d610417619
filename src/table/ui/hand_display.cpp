// Hand and trick display: which hands are face up, where their cards lie, the played
// cards of the trick, the quitted tricks and the trick counters.
#include <QLabel>

#include "engine/encodings.h"
#include "state/code_tables.h"
#include "state/config.h"
#include "state/qvglob.h"
#include "state/screen_class.h"
#include "table/display_state.h"
#include "table/hand_layout.h"
#include "table/layout_tables.h"
#include "table/ui/main_window_controls.h"
#include "table/ui/sound_effects.h"
#include "table/ui/table_display.h"
#include "table/ui/widgets.h"

namespace quorvel::table {

namespace {

bool linkActive() {
    // True for any link mode other than None.
    return state::Config.OneHandPlay != state::link_mode::None;
}
bool silentBefore() {
    // During a silent replay, tricks before the target trick are not drawn.
    return Glob.SilentReplay != state::ReplayKind::None &&
           Glob.TrickNumber < Glob.SilentReplayTarget;
}
int backDesign() {
    // The back design cycles 0..3 with the board: board 1 gives 0, board 4 gives 3, board 5 gives
    // 0. The second modulo keeps it non-negative, so board 0 gives 3.
    return ((Glob.BoardNumber - 1) % 4 + 4) % 4;
}
bool compact() {
    // Character cards (set by FormCreate on class-0 screens).
    return state::Config.CardDisplayType == 1;
}

bool isUserSeat(int seat) {
    return Glob.SeatKinds[seat] == state::seat_kind::User ||
           (seat == Glob.YourSeat && Glob.PlayerMode != state::player_mode::MultiControl);
}

// Face up "for the user": the user's own view, turned over when a link shows this
// program's computer seat instead.
void drawForUser(int seat, bool faceUp) {
    // ShowHand takes faceDown, so without a link faceUp is negated; with a link the value passes
    // through unchanged, and a "face up" request draws the hand face down.
    ShowHand(seat, screenPosition(seat), linkActive() ? faceUp : !faceUp);
}

// The play as the hands show it: not once the board has ended and lies face up.
bool playShown() {
    return Glob.GamePhase == state::Phase::Play && Glob.FinishedBoardShown != 1;
}

void forget(int seat) {
    // Clearing the displayed copy makes ShowHand's unchanged-hand shortcut fail, so the next draw
    // of this seat is done in full.
    for (auto& suit : Glob.DisplayedHands[seat]) suit = "";
}

int trumpStrain() {
    // The strain letter is the second character of the contract, so "4S" gives 'S'; a shorter text
    // or an unrecognized letter falls back to Notrump.
    const char letter = Glob.ContractText.size() >= 2 ? Glob.ContractText[1] : 'N';
    const int strain = engine::strainOfLetter(letter);
    return strain < 0 ? engine::Notrump : strain;
}

void showPlayHands() {
    // User seats are drawn face up first; the later steps decide the other seats.
    const bool userIsDummy = Glob.YourSeat == Glob.Dummy;
    for (int seat = 0; seat < 4; ++seat) {
        if (isUserSeat(seat)) drawForUser(seat, true);
    }
    // Before the opening lead, or right after it, the other seats are drawn from their user view,
    // which is face up only when a link is active and the user is dummy.
    if (Glob.TrickNumber == 0 || (Glob.TrickNumber == 1 && Glob.CardInTrick == 1)) {
        for (int seat = 0; seat < 4; ++seat) {
            if (isUserSeat(seat)) continue;
            drawForUser(seat, linkActive() && Glob.YourSeat == Glob.Dummy);
        }
        if (Glob.TrickNumber == 1) {
            // The opening lead is out: dummy goes down (and declarer's hand for a dummy user).
            forget(Glob.Dummy);
            drawForUser(Glob.Dummy, true);
            if (Glob.PlayerMode != state::player_mode::MultiControl && userIsDummy) {
                forget(Glob.Declarer);
                drawForUser(Glob.Declarer, true);
            }
        }
        // Without a link the seats are already settled here, so the face-down loop below is
        // skipped.
        if (!linkActive()) return;
    } else if (Glob.PlayerMode != state::player_mode::MultiControl) {
        // Outside multi-control play, dummy goes face up, or declarer when the user is dummy.
        drawForUser(userIsDummy ? Glob.Declarer : Glob.Dummy, true);
    } else {
        const int dummyKind = Glob.SeatKinds[Glob.Dummy];
        // In multi-control play dummy is shown when it is a computer seat without a link, a user
        // seat with a link, or the user's own seat.
        if ((!linkActive() && dummyKind == state::seat_kind::Computer) ||
            (linkActive() && dummyKind == state::seat_kind::User) || Glob.Dummy == Glob.YourSeat) {
            drawForUser(Glob.Dummy, true);
        }
    }
    // The seats still left are drawn face down, skipping every seat shown face up above.
    for (int seat = 0; seat < 4; ++seat) {
        if (isUserSeat(seat)) continue;
        if (Glob.PlayerMode != state::player_mode::MultiControl) {
            if (seat == Glob.YourSeat || seat == Glob.Dummy ||
                (userIsDummy && seat == Glob.Declarer))
                continue;
        } else if (seat == Glob.Dummy && Glob.SeatKinds[seat] == state::seat_kind::Computer) {
            continue;
        }
        drawForUser(seat, false);
    }
}

}  // namespace

void ShowHands() {
    // Nothing is drawn while hands are hidden or during any silent replay.
    if (state::Config.HideAllHands == 1 || Glob.SilentReplay != state::ReplayKind::None) return;
    if (!playShown()) {
        Controls.DummyShape->hide();
        Controls.DummyLabel->hide();
        const bool finished = Glob.FinishedBoardShown == 1 && Glob.GamePhase >= state::Phase::Auction;
        // Outside the shown play, display mode 1 or a finished board shows all four hands face up;
        // a beginner without that draws nothing here.
        if (state::Config.HandDisplayMode == 1 || finished) {
            for (int seat = 0; seat < 4; ++seat) ShowHand(seat, screenPosition(seat), false);
        } else if (Glob.PlayerMode != state::player_mode::Beginner) {
            for (int seat = 0; seat < 4; ++seat) drawForUser(seat, isUserSeat(seat));
        }
        return;
    }
    // Display mode 1 shows every hand face up during the play as well.
    if (state::Config.HandDisplayMode == 1) {
        for (int seat = 0; seat < 4; ++seat) ShowHand(seat, screenPosition(seat), false);
        return;
    }
    showPlayHands();
}

void ShowHand(int seat, int position, bool faceDown) {
    // The dummy marker appears only when a face-up hand is drawn at dummy's screen position; the
    // label sits 4 pixels right and 1 pixel down from the shape.
    if (playShown() && !faceDown && position == screenPosition(Glob.Dummy)) {
        Controls.DummyShape->move(Controls.DummyMarkerLeft[position],
                                  Controls.DummyMarkerTop[position]);
        Controls.DummyLabel->move(Controls.DummyMarkerLeft[position] + 4,
                                  Controls.DummyMarkerTop[position] + 1);
        Controls.DummyShape->show();
        Controls.DummyShape->raise();
        Controls.DummyLabel->show();
        Controls.DummyLabel->raise();
    }
    // Without a link, a hand equal to the copy last drawn is not drawn again; with a link it is
    // always redrawn.
    if (!linkActive() && Glob.WorkingHands[seat] == Glob.DisplayedHands[seat]) return;

    HandView view;
    view.screenClass = state::Screen.ScreenClass;
    view.position = position;
    view.faceDown = faceDown;
    view.compact = compact();
    // A finished board is drawn in the auction's suit order, whenever it is drawn again.
    view.inPlay = playShown();
    view.trumpStrain = trumpStrain();
    view.isDeclarer = seat == Glob.Declarer;
    view.isDummy = seat == Glob.Dummy;
    view.cardSelectMarkOption = state::Config.CardSelectMark;
    TImage* panel = Controls.HandPanels[position];
    view.panelLeft = panel->x();
    view.panelTop = panel->y();
    // With character cards the hand panel itself is hidden for a face-down hand and shown for a
    // face-up one.
    if (compact()) {
        if (faceDown) {
            panel->hide();
            Controls.CardCursor->hide();
        } else {
            panel->show();
        }
    }
    SuitTexts suits;
    for (int suit = 0; suit < 4; ++suit) suits[suit] = Glob.WorkingHands[seat][suit].view();
    const HandPlacement placement = placeHand(view, suits);
    // Only a face-up hand replaces the cursor slots of its position; a face-down draw leaves them
    // as they were.
    if (!faceDown) {
        auto& handSlots = Display.CardSlots[position];
        handSlots = placement.cursorSlots;
    }
    const QPixmap back =
        QPixmap::fromImage(Controls.CardBackBitmaps[backDesign()][placement.sideways ? 1 : 0]);
    for (const PlacedCard& card : placement.cards) {
        TImage* image = Controls.CardImages[card.card];
        // Each card is hidden first; a face-down card stays hidden unless ShowCardBack is 1.
        // Raising each card in turn stacks later cards over earlier ones.
        image->hide();
        if (faceDown) {
            if (state::Config.ShowCardBack != 1) continue;
            image->setPicture(back);
        } else {
            image->setPicture(Controls.CardImageListV.at(card.card));
        }
        image->move(card.left, card.top);
        image->show();
        image->raise();
    }
    // Recording what was drawn feeds the unchanged-hand test above.
    Glob.DisplayedHands[seat] = Glob.WorkingHands[seat];
}

void ExposeAllHands() {
    // Setting every displayed suit to "-" makes the stored copies differ from any working hand
    // whose suits are not "-", so ShowHand redraws them all.
    for (auto& hand : Glob.DisplayedHands) {
        for (auto& suit : hand) suit = "-";
    }
    const int saved = state::Config.HandDisplayMode;
    // Display mode 1 is set only for this call, so ShowHands shows all hands face up, and the
    // user's setting is then restored.
    state::Config.HandDisplayMode = 1;
    ShowHands();
    state::Config.HandDisplayMode = saved;
}

void HideAllCards() {
    Controls.DummyShape->hide();
    Controls.DummyLabel->hide();
    for (TImage* card : Controls.CardImages) card->hide();
    // Hand panels are hidden only for a beginner with character cards, up to the auction phase.
    if (Glob.PlayerMode == state::player_mode::Beginner && compact() &&
        Glob.GamePhase <= state::Phase::Auction) {
        for (TImage* panel : Controls.HandPanels) panel->hide();
    }
    // Emptying the stored copies makes the next ShowHand of each seat draw in full.
    for (auto& hand : Glob.DisplayedHands) {
        for (auto& suit : hand) suit = "";
    }
}

void ClearTrick() {
    if (silentBefore()) return;
    for (int p = 0; p < 4; ++p) {
        // Character cards use the rank and suit pictures of the bubble; the repaint clears the
        // rank at once rather than on a later paint.
        if (compact()) {
            Controls.PlayCardRanks[p]->hide();
            Controls.Bidding[p]->hide();
            Controls.PlayCardRanks[p]->repaint();
        } else {
            Controls.PlayCards[p]->hide();
        }
    }
    Controls.CardSelectMark->hide();
}

// The play driver keeps the play record (the cards and the tricks' winners): the display
// only draws from the game state.
void ShowPlayedCard() {
    const auto card = state::cardOfCode(Glob.CurrentCard.view());
    if (!card) return;
    // The picture index is suit * 13 + rank, so suit 2 with rank 5 gives 31; a code that does not
    // decode returns with no sound and no change to the suit led.
    const int index = card->suit * 13 + card->rank;
    if (!silentBefore()) {
        const int p = screenPosition(Glob.SeatToAct);
        // The card leaves the hand picture and reappears in the trick at the position of the seat
        // to act.
        Controls.CardImages[index]->hide();
        if (compact()) {
            Controls.PlayCardRanks[p]->setPicture(Controls.CardImageListV.at(index));
            // The suit's picture is at 52 + suit in the image list, shown in the bubble's Bidding
            // picture.
            Controls.Bidding[p]->setPicture(Controls.CardImageListV.at(52 + card->suit));
            Controls.Bidding[p]->show();
            Controls.PlayCardRanks[p]->show();
            Controls.PlayCardRanks[p]->raise();
        } else {
            Controls.PlayCards[p]->setPicture(Controls.CardImageListV.at(index));
            Controls.PlayCards[p]->show();
            Controls.PlayCards[p]->raise();
        }
    }
    // Any silent replay plays no sound, even for tricks at or after the target that are drawn.
    if (Glob.SilentReplay == state::ReplayKind::None) PlaySoundIfEnabled(2);
    // The first card of a trick sets the suit led.
    if (Glob.CardInTrick == 1) Display.SuitLed = card->suit;
}

void HidePlayPanel() {
    // During a silent replay the panel and the quitted tricks keep what they show.
    if (Glob.SilentReplay != state::ReplayKind::None) return;
    Controls.PlayPanel->hide();
    for (TImage* trick : Controls.TrickImages) trick->hide();
}

void ShowTrickWon() {
    if (Glob.SilentReplay != state::ReplayKind::None) return;
    Controls.TrickNsLabel->setText(QString::number(Glob.NsTricks));
    Controls.TrickEwLabel->setText(QString::number(Glob.EwTricks));
    Controls.PlayPanel->show();
    const int t = Glob.TrickNumber;
    // Quitted tricks are drawn only for tricks 1..13, without monotone colour and outside the
    // TableManager and Pipe link modes.
    if (t >= 1 && t <= 13 && state::Config.MonotoneColor != 1 &&
        state::Config.OneHandPlay != state::link_mode::TableManager &&
        state::Config.OneHandPlay != state::link_mode::Pipe) {
        static const int step[] = {13, 13, 14, 15};
        static const int offset[] = {364, 513, 604, 803};
        static const int top[] = {318, 429, 543, 757};
        const int cls = state::Screen.ScreenClass;
        // The trick counts as ours when the winner and the user's seat give the same value of seat
        // / 2; ours is drawn upright, the other side's sideways and 20 pixels lower.
        const bool ours = Glob.TrickWinner / 2 == Glob.YourSeat / 2;
        TImage* trick = Controls.TrickImages[t - 1];
        trick->setPicture(QPixmap::fromImage(Controls.CardBackBitmaps[backDesign()][ours ? 0 : 1]));
        // Position is step * trick + offset for the class: in class 2, trick 5 lies at x = 14 * 5
        // + 604 = 674, with y = 543 for ours and 563 for theirs.
        trick->move(step[cls] * t + offset[cls], top[cls] + (ours ? 0 : 20));
        trick->show();
        trick->raise();
    }
}

void ResetTrickCounts() {
    // A silent replay (Hint, Undo) rebuilds the tricks without drawing them: the counters
    // keep what they show until a trick is drawn again, so that a Hint in the middle of a
    // trick leaves them as they were.
    if (Glob.SilentReplay == state::ReplayKind::None) {
        Controls.TrickNsLabel->setText("0");
        Controls.TrickEwLabel->setText("0");
    }
    // The play panel, and with character cards the bubbles, are shown even during a silent replay.
    Controls.PlayPanel->show();
    if (compact()) {
        for (TPanel* bubble : Controls.BidPanels) bubble->show();
    }
}

}  // namespace quorvel::table
