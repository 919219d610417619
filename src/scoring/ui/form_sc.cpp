/*
 * Builds and drives the score window shown after a board, and the team Scoring Method dialog. One
 * score window lives in g_window: CreateScoreWindow makes it, and ShowScoreWindow fills it from a
 * ScoreWindowView and also refills the open session sheets that the view asks for. The window's
 * buttons act on Glob.LastScoredBoard rather than the current board, so its traveller stays
 * reachable after Next Board. The closed-room button calls a viewer registered through
 * setClosedRoomRecordViewer and does nothing until one is set. The dialog reads and writes
 * Glob.TeamMethod, and it locks the choice for network guests.
 */
#include "scoring/ui/form_sc.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <utility>

#include "platform/ui/font_mapping.h"
#include "scoring/ui/sheet_forms.h"
#include "state/config.h"
#include "state/menu_states.h"
#include "state/messages.h"
#include "state/network_state.h"
#include "state/qvglob.h"
#include "state/screen_class.h"
#include "state/table_hooks.h"

namespace quorvel::scoring {

namespace {

// QPointer clears itself when the window is destroyed, so ScoreWindow then returns nullptr instead
// of a dangling pointer.
QPointer<TFormSc> g_window;
// Null until setClosedRoomRecordViewer is called; ClosedRoomBtnClick checks it before calling.
ClosedRoomRecordViewer g_closedRoomViewer = nullptr;

// Fixed client size; resizeEvent pushes any other size back to it.
constexpr int kClientWidth = 465;
constexpr int kClientHeight = 281;

QString message(int index) {
    return QString::fromStdString(Texts.message(index));
}

// Each label is a child of parent, so Qt's parent ownership deletes it; its text colour is set
// through a style sheet.
QLabel* label(QWidget* parent, const char* name, const QString& text, QRect geometry,
              const char* colour, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setAlignment(align);
    l->setStyleSheet(QString("color: %1").arg(colour));
    return l;
}

// The board the window shows is the one scored last, also after Next Board has made
// another board current; its traveller exists once its own table has a declarer.
std::size_t shownBoardSlot() {
    // LastScoredBoard is clamped into 1..kMaxBoards before becoming a 0-based slot, so 0 reads
    // slot 0.
    return static_cast<std::size_t>(std::clamp(Glob.LastScoredBoard, 1, state::kMaxBoards) - 1);
}

bool shownBoardPlayed() {
    // Declarer 4 is the not-played mark, as in the traveling sheets.
    return Glob.BoardScoreTable.OwnDeclarer[shownBoardSlot()] != 4;
}

QFrame* bevel(QWidget* parent, int left, int top, int width) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(left, top, width, 2);
    return line;
}

// All five buttons share x 252, width 205 and height 29; only the top differs.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, int top) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(252, top, 205, 29);
    return b;
}

}  // namespace

// A tool window of the main window: it stays above the table it belongs to when the user
// goes on playing, instead of falling behind it.
TFormSc::TFormSc(QWidget* mainWindow) : QWidget(mainWindow, Qt::Tool), m_main(mainWindow) {
    setObjectName("TFormSc");
    setWindowTitle(tr("Score"));
    setFixedSize(kClientWidth, kClientHeight);
    QFont verdana = platform::makeFont("Verdana", 13, false);

    Panel2 = new QFrame(this);
    Panel2->setObjectName("Panel2");
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel2->setGeometry(8, 8, 209, 267);
    Panel2->setFont(verdana);
    BoardNo = label(Panel2, "BoardNo", "", {8, 4, 190, 20}, "purple");
    Contract = label(Panel2, "Contract", "", {8, 26, 195, 20}, "navy");
    MadeDown = label(Panel2, "MadeDown", "", {8, 46, 190, 20}, "navy");
    bevel(Panel2, 6, 70, 197);
    const char* captions[] = {"Trick Score", "Overtricks",     "Part Score",  "Game Bonus",
                              "Slam Bonus",  "Dbl Made Bonus", "Undertricks", "Total"};
    QLabel** values[] = {&TrickPt, &Overtrick, &PartScore, &Game, &Slam, &Dbl, &Undertrick, &Total};
    const char* names[] = {"TrickPt", "Overtrick", "PartScore",  "Game",
                           "Slam",    "Dbl",       "Undertrick", "Total"};
    for (int i = 0; i < 8; ++i) {
        // Seven rows at 22-pixel steps, from 76 to 208; Total sits at 240, below the bevel drawn
        // at 234.
        const int top = i < 7 ? 76 + 22 * i : 240;
        // Caption labels are named Label3 to Label10.
        label(Panel2, QString("Label%1").arg(i + 3).toUtf8().constData(), captions[i],
              {8, top, 130, 20}, "navy");
        *values[i] = label(Panel2, names[i], "", {139, top, 54, 20}, "navy",
                           Qt::AlignRight | Qt::AlignVCenter);
    }
    bevel(Panel2, 6, 234, 197);

    ImpPanel = new QFrame(this);
    ImpPanel->setObjectName("ImpPanel");
    ImpPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ImpPanel->setGeometry(224, 152, 233, 123);
    ImpPanel->setFont(verdana);
    // The fifth line sits below the bevel at 88.
    const int tops[] = {4, 24, 44, 64, 96};
    for (int i = 0; i < 5; ++i) {
        const char* colour = i == 0 ? "purple" : "navy";
        // The heading row is 116 wide so that ImpLine0C at x 124 has room; fill widens it to 220
        // when ImpLine0C is hidden.
        ImpLine[i] = label(ImpPanel, QString("ImpLine%1").arg(i).toUtf8().constData(), "",
                           {8, tops[i], i == 0 ? 116 : 220, 20}, colour);
        // The object names differ in case: ImpLine0C, then ImpLine1c to ImpLine4c.
        ImpLineC[i] = label(
            ImpPanel,
            (i == 0 ? QString("ImpLine0C") : QString("ImpLine%1c").arg(i)).toUtf8().constData(), "",
            {124, tops[i], 105, 20}, colour);
    }
    bevel(ImpPanel, 6, 88, 221);

    BitBtn1 = button(this, "BitBtn1", tr("&Close"), 6);
    // The caption starts as message 6; fill switches it between messages 6 and 7.
    BitBtn2 = button(this, "BitBtn2", message(6), 42);
    TravellingScoreBtn = button(this, "TravellingScoreBtn", tr("&Traveling Score"), 78);
    RankingTableBtn = button(this, "RankingTableBtn", tr("&Ranking Sheet..."), 113);
    ClosedRoomBtn = button(this, "ClosedRoomBtn", tr("&View Closed Room Play"), 148);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormSc::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormSc::BitBtn2Click);
    connect(TravellingScoreBtn, &QPushButton::clicked, this, &TFormSc::TBtnClick);
    connect(RankingTableBtn, &QPushButton::clicked, this, &TFormSc::RBtnClick);
    connect(ClosedRoomBtn, &QPushButton::clicked, this, &TFormSc::ClosedRoomBtnClick);

    // The notice of a 2-team match: a white panel framed, two lines in font slot 3, each as
    // high as the font, the panel ending where the IMP panel begins.
    ContinuationMsg = new QFrame(this);
    ContinuationMsg->setObjectName("ContinuationMsg");
    const state::FontSlot& slot = state::Texts.FontSlots[3];
    const QFont notice = platform::makeFont(slot.name, slot.height, slot.bold);
    // Each line is at least 16 pixels high, even with a smaller font.
    const int lineHeight = std::max(16, QFontMetrics(notice).height());
    const int noticeHeight = 2 * lineHeight + 4;
    // The top is at most 111 and early enough to end by ImpPanel's top at 152. With 16-pixel lines
    // the notice is 36 high and 152 - 36 = 116, so 111 is used; with 22-pixel lines it is 48 high
    // and starts at 104.
    ContinuationMsg->setGeometry(252, std::min(111, ImpPanel->y() - noticeHeight), 205,
                                 noticeHeight);
    ContinuationMsg->setFrameStyle(QFrame::Box | QFrame::Plain);
    ContinuationMsg->setStyleSheet("QFrame#ContinuationMsg { background: white; }");
    for (int i = 0; i < 2; ++i) {
        QLabel* line = label(ContinuationMsg, i == 0 ? "Label1" : "Label2", message(215 + i),
                             {4, 2 + lineHeight * i, 197, lineHeight}, "black", Qt::AlignCenter);
        line->setFont(notice);
    }
    // The notice, the comparison panel and the three sheet buttons start hidden; fill sets their
    // visibility from each view.
    ContinuationMsg->hide();
    ImpPanel->hide();
    TravellingScoreBtn->hide();
    RankingTableBtn->hide();
    ClosedRoomBtn->hide();
}

void TFormSc::fill(const ScoreWindowView& v) {
    auto set = [](QLabel* l, const std::string& text) { l->setText(QString::fromStdString(text)); };
    set(BoardNo, v.BoardNo);
    set(Contract, v.Contract);
    set(MadeDown, v.MadeDown);
    set(TrickPt, v.TrickPt);
    set(Overtrick, v.Overtrick);
    set(PartScore, v.PartScore);
    set(Game, v.Game);
    set(Slam, v.Slam);
    set(Dbl, v.Dbl);
    set(Undertrick, v.Undertrick);
    set(Total, v.Total);
    for (std::size_t i = 0; i < 5; ++i) {
        set(ImpLine[i], v.ImpLine[i]);
        set(ImpLineC[i], v.ImpLineC[i]);
    }
    ImpLineC[0]->setVisible(v.ImpLine0CVisible);
    // The heading takes the panel's width unless the second table's heading stands beside.
    ImpLine[0]->resize(v.ImpLine0CVisible ? 116 : 220, ImpLine[0]->height());
    ImpPanel->setVisible(v.ImpPanelVisible);
    TravellingScoreBtn->setVisible(v.TravellingScoreBtn);
    RankingTableBtn->setVisible(v.RankingTableBtn);
    ClosedRoomBtn->setVisible(v.ClosedRoomBtn);
    ContinuationMsg->setVisible(v.ContinuationMsg);
    // Message 7 when the view asks for the recorded-score caption, else message 6.
    BitBtn2->setText(message(v.RecordedScoreCaption ? 7 : 6));
}

void TFormSc::showWindow() {
    // Changing a window flag on a visible widget hides it in Qt, so show() follows. The
    // stay-on-top hint is set when StayAtBottom is 1 and cleared otherwise.
    setWindowFlag(Qt::WindowStaysOnTopHint, state::Config.StayAtBottom == 1);
    // Clears only the minimized bit and keeps any other state.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
}

// Beside the main window's client area, closer on smaller screens; the closed-room
// button takes the traveling button's place (they are never shown together).
void TFormSc::FormShow() {
    static constexpr std::array<QPoint, 4> kOffsets = {QPoint(15, 17), QPoint(65, 87),
                                                       QPoint(122, 105), QPoint(250, 105)};
    // Without a QMainWindow as m_main, the window is not moved.
    if (auto* main = qobject_cast<QMainWindow*>(m_main)) {
        const QRect frame = main->frameGeometry();
        const QWidget* client = main->centralWidget();
        // The central widget's top below the frame's top: its y inside the window plus the title
        // bar height (geometry top minus frame top); 0 when there is no central widget.
        const int clientTop = client != nullptr ? client->mapTo(main, QPoint(0, 0)).y() +
                                                      main->geometry().top() - frame.top()
                                                : 0;
        // ScreenClass is clamped to 0..3 to pick an offset; class 1 places the window 65 right of
        // the frame's left edge and 87 below the client area's top.
        const QPoint offset =
            kOffsets[static_cast<std::size_t>(std::clamp(state::Screen.ScreenClass, 0, 3))];
        move(frame.left() + offset.x(), frame.top() + clientTop + offset.y());
    }
    ClosedRoomBtn->move(TravellingScoreBtn->pos());
}

// The button opens the traveller of the board on show (as TBtnClick does), not that of the
// current board, which after Next Board is not played yet.
void TFormSc::FormActivate() {
    // Before any board is scored, the button's enabled state is left as it is.
    if (Glob.LastScoredBoard < 1) return;
    TravellingScoreBtn->setEnabled(shownBoardPlayed());
}

void TFormSc::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TFormSc::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Restores the fixed size whenever something else resizes the window.
    if (width() != kClientWidth || height() != kClientHeight) resize(kClientWidth, kClientHeight);
}

void TFormSc::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Runs only when the window becomes active, not when it loses activation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TFormSc::BitBtn1Click() {
    close();
}

void TFormSc::BitBtn2Click() {
    ShowPrivateScore();
}

void TFormSc::TBtnClick() {
    // BoardNumber is swapped to the shown board so FillTravelingScore, which reads the current
    // board, builds that board's traveller. The old value is put back after either branch, so the
    // current board is unchanged afterwards.
    const int current = std::exchange(Glob.BoardNumber, Glob.LastScoredBoard);
    if (!shownBoardPlayed()) {
        // Sound 5 and message 207 report that the shown board has no traveller yet.
        state::Hooks.PlaySoundIfEnabled(5);
        state::Hooks.messageBox(platform::BoxKind::WarningNotice, state::Texts.MessageTexts[207]);
    } else {
        // Called with 1, unlike the refresh in ShowScoreWindow, which passes 0.
        FillTravelingScore(1);
    }
    Glob.BoardNumber = current;
}

void TFormSc::RBtnClick() {
    // Called with 1, as for the traveling sheet.
    FillRankingSheet(1);
}

void TFormSc::ClosedRoomBtnClick() {
    // Passes the shown board, not the current one.
    if (g_closedRoomViewer != nullptr) g_closedRoomViewer(Glob.LastScoredBoard);
}

TDilgTscr::TDilgTscr(QWidget* parent) : QDialog(parent) {
    setObjectName("TDilgTscr");
    setWindowTitle(tr("Scoring Method"));
    // CustomizeWindowHint without a close-button hint leaves the title bar with no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowStaysOnTopHint);
    setFixedSize(304, 156);
    auto* group = new QGroupBox(tr("Scoring Method"), this);
    group->setGeometry(12, 8, 280, 100);
    RadioButton1 = new QRadioButton(tr("&IMPs"), group);
    RadioButton2 = new QRadioButton(tr("Board-a-Match (&1  1/2  0)"), group);
    RadioButton3 = new QRadioButton(tr("Board-a-Match (&2  1  0)"), group);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton2->setObjectName("RadioButton2");
    RadioButton3->setObjectName("RadioButton3");
    RadioButton1->setGeometry(16, 22, 250, 22);
    RadioButton2->setGeometry(16, 46, 250, 22);
    RadioButton3->setGeometry(16, 70, 250, 22);
    OkBtn = new QPushButton(tr("OK"), this);
    OkBtn->setObjectName("OkBtn");
    OkBtn->setDefault(true);
    OkBtn->setGeometry(114, 118, 76, 28);
    connect(OkBtn, &QPushButton::clicked, this, &TDilgTscr::OkBtnClick);
}

void TDilgTscr::FormShow() {
    // Any method other than Imps and BoardAMatch1 checks the third button.
    QRadioButton* checked = Glob.TeamMethod == state::team_method::Imps           ? RadioButton1
                            : Glob.TeamMethod == state::team_method::BoardAMatch1 ? RadioButton2
                                                                                  : RadioButton3;
    checked->setChecked(true);
    // A network guest sees the host's choice and cannot change it.
    const bool guest = state::Net.NetGuest == 1;
    for (QRadioButton* b : {RadioButton1, RadioButton2, RadioButton3}) {
        // For a guest only the checked button stays enabled; otherwise all three are.
        b->setEnabled(!guest || b == checked);
    }
}

void TDilgTscr::OkBtnClick() {
    // The method follows the checked button; Glob.TeamMethod is written only here, on OK.
    Glob.TeamMethod = RadioButton1->isChecked()   ? state::team_method::Imps
                      : RadioButton2->isChecked() ? state::team_method::BoardAMatch1
                                                  : state::team_method::BoardAMatch2;
    accept();
}

void TDilgTscr::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
    if (parentWidget() != nullptr) {
        // Centres the dialog on the parent's frame; without a parent it keeps its place.
        move(parentWidget()->frameGeometry().center() - rect().center());
    }
}

// No close box and no Escape: only OK closes the dialog.
void TDilgTscr::closeEvent(QCloseEvent* event) {
    // Close requests from the window system are ignored, while close() called from code still goes
    // through.
    if (event->spontaneous()) event->ignore();
}

// Escape and other reject requests end here and are dropped, so accept() in OkBtnClick is the path
// that finishes the dialog.
void TDilgTscr::reject() {}

TFormSc* ScoreWindow() {
    return g_window.data();
}

void CreateScoreWindow(QWidget* mainWindow) {
    // The window is a child of mainWindow, which owns and deletes it.
    g_window = new TFormSc(mainWindow);
}

void ShowScoreWindow(const ScoreWindowView& view) {
    // Without a window, the view still drives the sheet refreshes, the sound and the menu states.
    if (g_window) g_window->fill(view);
    // The open sheets of the session, refilled without being brought forward.
    auto refresh = [](bool wanted, QWidget* sheet, void (*fill)(int)) {
        // A sheet is refilled only when the view asks for it and it exists and is visible.
        if (wanted && sheet != nullptr && sheet->isVisible()) fill(0);
    };
    refresh(view.refreshTravelingScore, Sheets.T1, FillTravelingScore);
    refresh(view.refreshRankingSheet, Sheets.R1, FillRankingSheet);
    refresh(view.refreshOriginalScorePairs, Sheets.O2, FillOriginalScorePairs);
    refresh(view.refreshPrivateScore, Sheets.P1, FillPrivateScore);
    refresh(view.refreshPrivateScoreA, Sheets.P2, FillPrivateScoreA);
    refresh(view.refreshPrivateScoreB, Sheets.P3, FillPrivateScoreB);
    refresh(view.refreshPrivateScore3, Sheets.P4, FillPrivateScore3);
    if (g_window && view.showWindow) g_window->showWindow();
    // Sound and menu states are updated whether or not the window is shown.
    state::Hooks.PlaySoundIfEnabled(view.soundKind);
    state::UpdateMenuStates();
}

void ShowPrivateScore() {
    // TwoTeamMatch and TableA are tested first, so a session flagged as both two- and three-team
    // opens sheet A only.
    if (Glob.TwoTeamMatch != 0 || Glob.RecordResultsMode == state::record_results::TableA) {
        FillPrivateScoreA(1);
    } else if (Glob.ThreeTeamMatch != 0 ||
               Glob.RecordResultsMode == state::record_results::TablesAB) {
        // DesktopClass 0 opens sheets A and B separately instead of the combined sheet 3.
        if (state::Screen.DesktopClass != 0) {
            FillPrivateScore3(1);
        } else {
            FillPrivateScoreA(1);
            FillPrivateScoreB(1);
        }
    } else {
        FillPrivateScore(1);
    }
}

void ShowScoringMethodDialog(QWidget* parent, bool wait) {
    auto* dialog = new TDilgTscr(parent);
    // The dialog is flagged to delete itself on close, so no pointer to it is kept.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (wait) {
        // exec blocks until the dialog ends; with wait false the call returns at once and the
        // dialog stays non-modal.
        dialog->exec();
    } else {
        dialog->show();
        dialog->activateWindow();
    }
}

ClosedRoomRecordViewer setClosedRoomRecordViewer(ClosedRoomRecordViewer viewer) {
    // Returns the previous viewer so that a caller can put it back.
    return std::exchange(g_closedRoomViewer, viewer);
}

}  // namespace quorvel::scoring
