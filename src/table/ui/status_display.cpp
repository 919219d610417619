// Table status display: the status line, the board panel, the seat letters and pictures,
// the dealer and turn marker, the keyboard card mark and the network role.
#include <QLabel>

#include "state/code_tables.h"
#include "state/config.h"
#include "state/output_words.h"
#include "state/qvglob.h"
#include "table/display_state.h"
#include "table/status_texts.h"
#include "table/ui/arrange_main_window.h"
#include "table/ui/main_window_controls.h"
#include "table/ui/table_display.h"
#include "table/ui/widgets.h"

namespace quorvel::table {

namespace {

void setLetterColour(QLabel* label, bool red) {
    // The palette is copied, changed and set back, so only the text colour changes.
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, red ? QColor(255, 0, 0) : QColor(0, 0, 0));
    label->setPalette(p);
}

void moveMarker(int position) {
    // The one DealerSide image serves as both dealer and turn marker; TurnMarkerLeft and
    // TurnMarkerTop give its place for each screen position.
    Controls.DealerSide->move(Controls.TurnMarkerLeft[position], Controls.TurnMarkerTop[position]);
    Controls.DealerSide->show();
    // Lowered to the bottom of its siblings, so it stays behind the other table widgets.
    Controls.DealerSide->lower();
}

}  // namespace

void ShowSessionCaption() {
    // During a silent replay the caption, status panels and seat pictures keep what they showed.
    if (Glob.SilentReplay != state::ReplayKind::None) return;
    SessionFlags flags;
    flags.twoTeamMatch = Glob.TwoTeamMatch;
    flags.threeTeamMatch = Glob.ThreeTeamMatch;
    flags.pairsTournament = Glob.PairsTournament;
    flags.pairsMethod = Glob.PairsMethod;
    flags.reviewHandRecords = Glob.ReviewHandRecords;
    flags.followHandRecords = Glob.FollowHandRecords;
    flags.playHandRecords = Glob.PlayHandRecords;
    flags.recordResultsMode = Glob.RecordResultsMode;
    // Panels 0 to 3 take the session kind, the board count, the level settings and the bidding
    // systems; FitStatusPanels runs only after all four texts are set.
    Controls.StatusPanels[0]->setText(toQString(sessionCaption(flags, state::Config.OneHandPlay)));
    Controls.StatusPanels[1]->setText(toQString(boardCountText(Glob.BoardCount)));
    LevelSettings level{state::Config.BiddingAggressivenessNS,
                        state::Config.BiddingAggressivenessEW,
                        state::Config.PlayLevel,
                        state::Config.DoubleDummyDefense,
                        state::Config.DoubleDummyPartner,
                        state::Config.FixRandom};
    Controls.StatusPanels[2]->setText(toQString(levelLine(level)));
    Controls.StatusPanels[3]->setText(toQString(
        systemsLine(state::Config.OutputLanguage, Glob.SystemCodes[0], Glob.SystemCodes[1])));
    FitStatusPanels();

    SeatPictureState state;
    state.playerMode = Glob.PlayerMode;
    state.gamePhase = Glob.GamePhase;
    state.yourSeat = Glob.YourSeat;
    state.seatKinds = Glob.SeatKinds;
    state.host = Display.NetHost == 1;
    state.guestJoined = Display.GuestJoined;
    const auto pictures = seatPictures(state);
    // Sources in the order computer, user, remote, joined guest, unknown.
    static const int sourceOf[] = {0, 1, 2, 4, 3};
    for (int p = 0; p < 4; ++p) {
        Controls.SeatPictures[p]->setPicture(
            Controls.SeatKindSources[sourceOf[pictures[p]]]->picture());
        Controls.SeatPictures[p]->show();
    }
}

void HideBoardPanel() {
    Controls.InfoPanel->hide();
}

void ShowBoardPanel() {
    if (Glob.SilentReplay != state::ReplayKind::None) return;
    // With MonotoneColor 1 the letters keep whatever colour they already have.
    if (state::Config.MonotoneColor != 1) {
        const SeatLetterColours colours =
            seatLetterColours(Glob.GamePhase, Glob.Vulnerability, Glob.YourSeat);
        // The labels are indexed by screen position, as ShowSeatNames fills them, so positions 0
        // and 2 share one colour and 1 and 3 the other.
        setLetterColour(Controls.SideLabels[0], colours.userSideRed);
        setLetterColour(Controls.SideLabels[2], colours.userSideRed);
        setLetterColour(Controls.SideLabels[1], colours.otherSideRed);
        setLetterColour(Controls.SideLabels[3], colours.otherSideRed);
    }
    // BoardNumber is 1-based into BoardNumbers: BoardNumber 3 shows BoardNumbers[2]; any value
    // outside 1..kMaxBoards gives board 0.
    const int board = Glob.BoardNumber >= 1 && Glob.BoardNumber <= state::kMaxBoards
                          ? Glob.BoardScoreTable.BoardNumbers[Glob.BoardNumber - 1]
                          : 0;
    const BoardPanelTexts texts =
        boardPanelTexts(Glob.GamePhase, state::Config.OutputLanguage, board, Glob.Vulnerability,
                        Glob.Dealer, Glob.BoardCount);
    Controls.BoardNoLabel->setText(toQString(texts.boardNo));
    Controls.VulLabel->setText(toQString(texts.vulnerability));
    Controls.DealerLabel->setText(toQString(texts.dealer));
    Controls.InfoPanel->show();
}

void ShowDealerMarker() {
    if (Glob.SilentReplay != state::ReplayKind::None) return;
    Controls.DealerSide->hide();
    // Hidden first, the marker comes back only in the auction or the play, so in any other phase
    // it stays hidden.
    if (Glob.GamePhase == state::Phase::Auction || Glob.GamePhase == state::Phase::Play)
        moveMarker(screenPosition(Glob.Dealer));
}

void ShowTurnMarker() {
    if (Glob.SilentReplay != state::ReplayKind::None || Glob.GamePhase != state::Phase::Play)
        return;
    // In play the same marker leaves the dealer and moves to the seat to play.
    moveMarker(screenPosition(Glob.SeatToPlay));
    Controls.DealerSide->repaint();
    // The keyboard mark is placed only when a user is next to play.
    if (Glob.NextPlayerKind == state::seat_kind::User) PlaceCardSelectMark();
}

void PlaceCardSelectMark() {
    // Outside play or with a one-hand link mode, the mark is left exactly as it is, shown or
    // hidden.
    if (Glob.GamePhase != state::Phase::Play || state::Config.OneHandPlay != state::link_mode::None)
        return;
    // With keyboard play off, or while hand records are reviewed, the mark is hidden instead.
    if (state::Config.KeyboardPlay == 0 || Glob.ReviewHandRecords) {
        Controls.CardSelectMark->hide();
        return;
    }
    const auto& handSlots = Display.CardSlots[screenPosition(Glob.SeatToPlay)];
    // Slots count from 1, and suit 4 marks an empty slot; the range runs from slot 1 to the last
    // filled slot, and the middle is chosen: filled slots up to 9 give (1+9)/2 = 5.
    auto wholeHand = [&] {
        Display.CursorFirstSlot = 1;
        Display.CursorLastSlot = 0;
        for (int i = 0; i < 13; ++i) {
            if (handSlots[i].suit != 4) Display.CursorLastSlot = i + 1;
        }
        return (Display.CursorFirstSlot + Display.CursorLastSlot) / 2;
    };
    int chosen = 0;
    // On the first card of a trick the whole hand is open to choice.
    if (Glob.CardInTrick == 1) {
        chosen = wholeHand();
    } else {
        int first = 0, last = 0;
        // Otherwise the range spans the slots of the suit led and the cursor starts on the last of
        // them: suit led in slots 4 to 7 gives range 4..7 and cursor 7.
        for (int i = 0; i < 13; ++i) {
            if (handSlots[i].suit == Display.SuitLed) {
                if (first == 0) first = i + 1;
                last = i + 1;
            }
        }
        if (first == 0) {
            chosen = wholeHand();  // void in the suit led: as on lead
        } else {
            Display.CursorFirstSlot = first;
            Display.CursorLastSlot = last;
            chosen = last;
        }
    }
    // An empty hand gives CursorLastSlot 0 and (1+0)/2 = 0, so the cursor and the mark stay where
    // they were.
    if (chosen < 1) return;
    Display.CursorSlot = chosen;
    // chosen counts from 1, while handSlots is indexed from 0.
    Controls.CardSelectMark->move(handSlots[chosen - 1].left, handSlots[chosen - 1].top);
    Controls.CardSelectMark->show();
    Controls.CardSelectMark->raise();
    Controls.CardSelectMark->repaint();
}

void ShowSeatNames() {
    const state::OutputWords& words = state::outputWords(state::Config.OutputLanguage);
    // Each seat's letter goes to the label at its screen position, so a turned table moves the
    // letters with the seats.
    for (int seat = 0; seat < 4; ++seat)
        Controls.SideLabels[screenPosition(seat)]->setText(toQString(words.seatLetters[seat]));
}

void ShowNetworkRole(const QString& roleText) {
    // Any text other than exactly "Host" shows the guest picture.
    Controls.NetworkRole->setPicture(
        (roleText == "Host" ? Controls.HostRoleSource : Controls.GuestRoleSource)->picture());
    Controls.NetworkRole->show();
    for (TImage* mark : Controls.NetworkMarks) mark->show();
}

void HideNetworkRole() {
    Controls.NetworkRole->hide();
    for (TImage* mark : Controls.NetworkMarks) mark->hide();
}

}  // namespace quorvel::table
