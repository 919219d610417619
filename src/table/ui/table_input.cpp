// Wiring of the table's input.
#include "table/ui/table_input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include "platform/ui/help_opener.h"
#include "platform/ui/message_box.h"
#include "state/code_tables.h"
#include "state/config.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "table/display_state.h"
#include "table/game_step.h"
#include "table/ui/form_main.h"
#include "table/ui/main_window_controls.h"
#include "table/ui/widgets.h"

namespace quorvel::table {

namespace {

constexpr int kCallAfterWaiting = 183;  // the message under the stop picture

// Installed on the application object, so it sees key events of every widget first; returning
// false lets the event go on to its target as usual.
class KeyboardFilter : public QObject {
public:
    using QObject::QObject;
    // The base filter adds nothing here, so a key goes on to its target unless KeyboardHook acted
    // on it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        return KeyboardHook(watched, event) || QObject::eventFilter(watched, event);
    }
};

// Start Auction (Next Board), Start Play and Continue take turns on one spot: the second
// press of a double click would reach the button that the first click just brought up, and
// a quick pair of clicks on Continue would start the next board before its result was seen.
// The step buttons ignore that second press.
class StepButtonGuard : public QObject {
public:
    using QObject::QObject;
    // Returning true swallows the double-click event, so the second press never reaches the step
    // button.
    bool eventFilter(QObject* watched, QEvent* event) override {
        return event->type() == QEvent::MouseButtonDblClick || QObject::eventFilter(watched, event);
    }
};

// Linear search over the 35 bid buttons; -1 for any other object, such as Pass, Double or
// Redouble.
int bidButtonIndex(QObject* watched) {
    for (int i = 0; i < 35; ++i) {
        if (Controls.BidButtons[i] == watched) return i;
    }
    return -1;
}

// Up and Down walk a strain's levels; past either end the focus goes to Pass.
bool bidBoxArrow(int index, int key) {
    // Buttons are laid out as strain * 7 + level - 1. For example, index 9 gives strain 1 and
    // level 3.
    const int strain = index / 7;
    const int level = index % 7 + 1;
    // Pass is the fallback focus: it is used at either end and when Up finds the lower button
    // disabled.
    QWidget* target = Controls.PassButton;
    // With index 9, Up moves to index 8 (level 2), but only if that button is enabled.
    if (key == Qt::Key_Up && level > 1) {
        TBitBtn* lower = Controls.BidButtons[strain * 7 + level - 2];
        if (lower->isEnabled()) target = lower;
    } else if (key == Qt::Key_Down && level < 7) {
        target = Controls.BidButtons[strain * 7 + level];
    }
    // Always reports the key as handled, so the focused button never sees the arrow itself.
    target->setFocus();
    return true;
}

bool isBidBoxButton(QObject* watched) {
    return bidButtonIndex(watched) >= 0 || watched == Controls.PassButton ||
           watched == Controls.DoubleButton || watched == Controls.RedoubleButton;
}

// CursorSlot is 1-based and wraps around. A step past CursorLastSlot lands on CursorFirstSlot and
// the reverse, so Right on the last card goes to the first.
void moveCardMark(int step) {
    Display.CursorSlot += step;
    if (Display.CursorSlot > Display.CursorLastSlot) Display.CursorSlot = Display.CursorFirstSlot;
    if (Display.CursorSlot < Display.CursorFirstSlot) Display.CursorSlot = Display.CursorLastSlot;
    // The slot is looked up in the row of the seat to play, using its screen position, and the
    // mark is moved onto that card's corner.
    const CardSlot& slot =
        Display.CardSlots[screenPosition(Glob.SeatToPlay)][Display.CursorSlot - 1];
    Controls.CardSelectMark->move(slot.left, slot.top);
    Controls.CardSelectMark->repaint();
}

bool cardCursorKey(int key) {
    switch (key) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            moveCardMark(1);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Up:
            moveCardMark(-1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            Controls.CardSelectMark->hide();
            // The slot is clamped to 1..13 before indexing, so a cursor outside a full hand still
            // selects the nearest slot.
            const int slot = std::clamp(Display.CursorSlot, 1, 13) - 1;
            const std::string code = Display.CardSlots[screenPosition(Glob.SeatToPlay)][slot].code;
            PlayCursorCard(code);
            return true;
        }
        default:
            return false;
    }
}

// Only images, panels and shapes are connected; a control of any other kind is left without a
// click handler.
void connectClickToTable(QObject* control) {
    if (auto* image = qobject_cast<TImage*>(control)) {
        QObject::connect(image, &TImage::clicked, [] { FormClick(); });
    } else if (auto* panel = qobject_cast<TPanel*>(control)) {
        QObject::connect(panel, &TPanel::clicked, [] { FormClick(); });
    } else if (auto* shape = qobject_cast<TShape*>(control)) {
        QObject::connect(shape, &TShape::clicked, [] { FormClick(); });
    }
}

// The compact display draws cards as characters: the pointer picture marks the card under
// the mouse.
void CharacterCardMouseMove(TImage* card) {
    // Only narrow cards are handled, those under 25 pixels wide, and only during play; wider card
    // pictures get no pointer.
    if (Glob.GamePhase != state::Phase::Play || card->width() >= 25) return;
    // The cursor sits one pixel up and left of the card and is raised before the card. Raising the
    // card afterwards leaves the card above the cursor, so the cursor shows as a frame around it.
    Controls.CardCursor->move(card->x() - 1, card->y() - 1);
    Controls.CardCursor->raise();
    Controls.CardCursor->show();
    card->raise();
}

// Function-local static holding an empty std::function until setAlertDialog fills it. The empty
// state selects the plain message box below.
AlertDialog& alertDialog() {
    static AlertDialog installed;
    return installed;
}

// The alert explanation of a seat's last alerted call, or the stop notice of a peer.
void AltBtnClick(int position) {
    // Ignored while the game is busy.
    if (Glob.BusyFlag > 0) return;
    // Alert mark kind 1 means the button shows the stop notice, not an alert explanation.
    if (Display.AlertMarkKinds[position] == 1) {
        platform::showMessageBox(platform::BoxKind::Information, "Stop Call",
                                 QString::fromStdString(state::Texts.message(kCallAfterWaiting)),
                                 Controls.window);
        return;
    }
    if (alertDialog()) {
        std::array<std::string, 4> explanation;
        for (std::size_t i = 0; i < explanation.size(); ++i)
            explanation[i] = Display.PositionAlertLines[position][i];
        alertDialog()(Controls.Bidding[position]->picture(), explanation);
        return;
    }
    // Fallback with no installed dialog: the four lines are trimmed and joined with newlines under
    // the alerted call's picture.
    QStringList lines;
    for (const std::string& line : Display.PositionAlertLines[position]) {
        lines << QString::fromStdString(line).trimmed();
    }
    QMessageBox box(QMessageBox::NoIcon, "Alert", lines.join('\n'), QMessageBox::Ok,
                    Controls.window);
    box.setIconPixmap(Controls.Bidding[position]->picture());
    box.exec();
}

}  // namespace

void GuideBtnClick() {
    // The range check guards the 0-based lookup into BoardNumbers that follows.
    if (Glob.BusyFlag > 0 || Glob.BoardNumber < 1 || Glob.BoardNumber > state::kMaxBoards) return;
    // The anchor uses the board's number from the record table, not the session's running
    // BoardNumber.
    const int number = Glob.BoardScoreTable.BoardNumbers[static_cast<std::size_t>(Glob.BoardNumber - 1)];
    // A guide kind other than help file or web page makes the button do nothing.
    if (Glob.GuideKind == state::guide_kind::HelpFile) {
        platform::openFileOnDesktop(Glob.GuideHelpFile);
    } else if (Glob.GuideKind == state::guide_kind::WebPage) {
        platform::openFileOnDesktop(Glob.GuidePageFile, "Board_" + std::to_string(number));
    }
}

void setAlertDialog(AlertDialog dialog) {
    alertDialog() = std::move(dialog);
}

bool KeyboardHook(QObject* watched, QEvent* event) {
    // Key presses are ignored while the game is busy or before the window is bound. Returning
    // false hands the key back to its control.
    if (event->type() != QEvent::KeyPress || Glob.BusyFlag > 0 || !Controls.window) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Auction arrows are taken only on the numbered bid buttons. On Pass, Double and Redouble they
    // fall through to the default handling.
    if (Glob.GamePhase == state::Phase::Auction && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        const int index = bidButtonIndex(watched);
        if (index >= 0) return bidBoxArrow(index, key);
    }
    // Enter clicks whichever bid-box button has the focus, so it triggers BidClick just as a mouse
    // click would.
    if (Glob.GamePhase == state::Phase::Auction && enter && isBidBoxButton(watched)) {
        static_cast<QPushButton*>(watched)->click();
        return true;
    }
    const bool active = Controls.window->isActiveWindow();
    // During the pause after a trick, Enter continues play before any cursor handling is
    // considered.
    if (Glob.GamePhase == state::Phase::Play && active && Glob.TrickPause == 1 && enter)
        return EnterAfterTrick();
    // The card cursor keys work only when the step timer is idle, play is on, the window is active
    // and the selection mark is visible; otherwise the key is not handled.
    if (Controls.Timer1->isActive() || Glob.GamePhase != state::Phase::Play || !active ||
        !Controls.CardSelectMark->isVisible()) {
        return false;
    }
    return cardCursorKey(key);
}

void ConnectTableInput(TFormMain& window) {
    // Each Timer1 tick drives one GameStep.
    QObject::connect(Controls.Timer1, &QTimer::timeout, [] { GameStep(); });
    QObject::connect(Controls.AuctionStartBtn, &QPushButton::clicked,
                     [] { AuctionStartBtnClick(); });
    QObject::connect(Controls.PlayStartBtn, &QPushButton::clicked, [] { PlayStartBtnClick(); });
    QObject::connect(Controls.ContinueBtn, &QPushButton::clicked, [] { ContinueBtnClick(); });
    // The guard is parented to the window, which owns and deletes it, and one instance serves all
    // three buttons.
    auto* guard = new StepButtonGuard(&window);
    for (QPushButton* step :
         {Controls.AuctionStartBtn, Controls.PlayStartBtn, Controls.ContinueBtn}) {
        step->installEventFilter(guard);
    }
    for (int p = 0; p < 4; ++p) {
        QObject::connect(Controls.AltBtns[p], &QPushButton::clicked, [p] { AltBtnClick(p); });
        // Tracking lets a pointer move over a hand panel hide the character-card pointer without a
        // button held.
        Controls.HandPanels[p]->setMouseTracking(true);
        QObject::connect(Controls.HandPanels[p], &TImage::mouseMoved,
                         [] { Controls.CardCursor->hide(); });
    }
    for (int i = 0; i < 52; ++i) {
        TImage* card = Controls.CardImages[i];
        card->setMouseTracking(true);
        QObject::connect(card, &TImage::mouseMoved, [card] { CharacterCardMouseMove(card); });
        // The mark is hidden for the click, except during a trick pause. It comes back when
        // ErrorFlag is set after CardClickCB and the user is still to play.
        QObject::connect(Controls.CardImages[i], &TImage::clicked, [i] {
            if (Glob.TrickPause != 1) Controls.CardSelectMark->hide();
            CardClickCB(i);
            if (Glob.NextPlayerKind == state::seat_kind::User && Glob.ErrorFlag != 0)
                Controls.CardSelectMark->show();
        });
    }
    for (int i = 0; i < 35; ++i) {
        // Bid codes 0, 1 and 2 are Pass, Double and Redouble, so button i sends code 3 + i.
        QObject::connect(Controls.BidButtons[i], &QPushButton::clicked, [i] { BidClick(3 + i); });
    }
    QObject::connect(Controls.PassButton, &QPushButton::clicked, [] { BidClick(0); });
    QObject::connect(Controls.DoubleButton, &QPushButton::clicked, [] { BidClick(1); });
    QObject::connect(Controls.RedoubleButton, &QPushButton::clicked, [] { BidClick(2); });
    QObject::connect(&window, &TFormMain::tableClicked, [] { FormClick(); });
    QObject::connect(Controls.GuideBtn, &QPushButton::clicked, [] { GuideBtnClick(); });
    for (int p = 0; p < 4; ++p) {
        connectClickToTable(Controls.PlayCards[p]);
        connectClickToTable(Controls.PlayCardRanks[p]);
        connectClickToTable(Controls.Bidding[p]);
        connectClickToTable(Controls.BidPanels[p]);
        connectClickToTable(Controls.SeatPictures[p]);
        connectClickToTable(Controls.HandPanels[p]);
    }
    connectClickToTable(Controls.CenterPanel);
    connectClickToTable(Controls.DummyShape);
    for (TImage* trick : Controls.TrickImages) connectClickToTable(trick);
    // With a link the keys stay with the controls: the link plays this copy's seat.
    if (state::Config.OneHandPlay == state::link_mode::None)
        qApp->installEventFilter(new KeyboardFilter(&window));
}

}  // namespace quorvel::table
