/*
 * Builds the closed-room replay window with fixed geometry, loads one board through the records
 * layer into a ClosedRoomReplay, and draws the replay's state onto labels after each step.
 * showBoard first decides which buttons suit the results mode. load then reads either a PBN board
 * for table 1 or 2 or the closed-room record, replaces m_replay, draws the board's fixed labels
 * and resets to the start of play. The step handlers move the replay and call drawAll.
 * AutomateButtonClick repeats NextCardButtonClick until m_running turns false, pausing through the
 * replaceable g_delay. One shared window is kept in g_window, made on first use under the owner
 * named by CreateReplayWindow.
 */
#include "table/ui/replay_window.h"

#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <utility>

#include "platform/text_codec.h"
#include "platform/ui/font_mapping.h"
#include "platform/ui/made_on_use.h"
#include "records/closed_room.h"
#include "records/hand_record_writer.h"
#include "records/symbol_language.h"
#include "records/ui/hand_records_window.h"
#include "state/code_tables.h"
#include "state/config.h"
#include "state/data_folders.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "state/table_hooks.h"
#include "state/text_routines.h"
#include "table/auction_texts.h"
#include "table/ui/arrange_main_window.h"
#include "table/ui/main_window_controls.h"

namespace quorvel::table {

using records::closedRecordPath;
using records::ClosedRoomReplay;
using records::holdingInLanguage;
using records::holdingText;
using records::PrintClosedRoomRecord;
using records::ReadClosedRoomBoard;
using records::ReadPBNBoardForReplay;
using records::ReplayBoard;
using records::SaveClosedRoomRecord;
using records::SymbolLanguage;
using records::SymbolWords;

namespace {

// The single replay window; a QPointer turns null once its widget is destroyed, so a stale window
// is never handed out.
QPointer<TFormAnim> g_window;
QPointer<QWidget> g_owner;  // the main window, which owns the replay window once it is made
// The pause used between replay steps; setReplayDelay swaps it, for example so tests need not
// wait.
ReplayDelay g_delay = state::DelayWithMessages;

// Fixed client width; the memo and the file label below the panel take their widths from it and
// their heights from the window's height.
constexpr int kClientWidth = 611;
constexpr int kMinClientHeight = 410;
// Indexed by strain number 0 to 3, clubs first, the same numbering drawAll gets from
// engine::strainOfLetter and clamps into.
const char* kSuitSymbols[4] = {"\u2663", "\u2666", "\u2665", "\u2660"};  // clubs .. spades

// Record texts and language words are held as Windows-1252 bytes; they are decoded to Unicode
// first so that accented letters show correctly in Qt.
QString latin(const std::string& text) {
    return QString::fromStdString(platform::decodeText(text, platform::Codepage::Windows1252));
}

QLabel* label(QWidget* parent, const QString& name, QRect geometry) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    return b;
}

// Maps a seat to a screen position through the SeatToScreen row of the user's seat; the mask keeps
// that row index within 0 to 3.
int screenOf(int seat) {
    return state::SeatToScreen[static_cast<std::size_t>(Glob.YourSeat & 3)]
                              [static_cast<std::size_t>(seat)];
}

// A call's picture of the main window's bid pictures, or its text when there are none.
void showCall(QLabel* image, const std::string& call, int language) {
    // A cell with no picture index, such as a blank one, hides the label. An index beyond the
    // loaded pictures, as when none are loaded yet, falls back to the call's text in the record's
    // language.
    const std::optional<int> index = callPictureIndex(call);
    const auto& pictures = Controls.BidImageList.pictures;
    image->setVisible(index.has_value());
    if (!index) return;
    if (static_cast<std::size_t>(*index) < pictures.size()) {
        image->setPixmap(pictures[static_cast<std::size_t>(*index)]);
    } else {
        image->setText(latin(callDisplayText(call, language)));
    }
}

// Hand places by screen position: bottom, left, top, right.
constexpr std::array<QPoint, 4> kHandPlaces = {QPoint(110, 212), QPoint(8, 110), QPoint(110, 8),
                                               QPoint(224, 110)};
// Where each position's played card is shown around the table's centre, in the same bottom, left,
// top, right order as kHandPlaces.
constexpr std::array<QPoint, 4> kCardPlaces = {QPoint(140, 180), QPoint(112, 140), QPoint(140, 100),
                                               QPoint(168, 140)};

}  // namespace

// Builds every widget by hand at fixed places. The panel holds the table, the auction and the
// buttons; the memo and the closed-room file label sit under it, and showBoard later fits them to
// the window's height.
TFormAnim::TFormAnim(QWidget* mainWindow) : QWidget(mainWindow, Qt::Window), m_main(mainWindow) {
    setObjectName("TFormAnim");
    setWindowTitle(tr("View Closed Room Play"));
    resize(kClientWidth, kMinClientHeight);
    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(0, 0, kClientWidth, 330);
    Panel1->setAutoFillBackground(true);
    QPalette palette = Panel1->palette();
    const QColor top = tableTopColour(state::Config.TableTopColor, state::Config.TableTopUserColor);
    // With MonotoneColor 1 the table is grey; otherwise it uses the configured table top colour,
    // and grey again when that colour is invalid.
    palette.setColor(QPalette::Window, state::Config.MonotoneColor == 1
                                           ? QColor(192, 192, 192)
                                           : (top.isValid() ? top : QColor(192, 192, 192)));
    palette.setColor(QPalette::WindowText,
                     state::Config.MonotoneColor == 1 ? QColor(Qt::gray) : QColor(Qt::white));
    Panel1->setPalette(palette);

    const char* seatNames[4] = {"South1Lbl", "West1Lbl", "North1Lbl", "East1Lbl"};
    // First object-name number for each position's four holding labels; for example, left (p = 1)
    // gets Label13 to Label16.
    const int holdingBase[4] = {5, 13, 1, 9};
    for (int p = 0; p < 4; ++p) {
        const QPoint at = kHandPlaces[static_cast<std::size_t>(p)];
        SeatLabels[p] = label(Panel1, seatNames[p], {at.x() + 12, at.y(), 100, 16});
        WonShapes[p] = new QFrame(Panel1);
        WonShapes[p]->setGeometry(at.x(), at.y() + 3, 9, 9);
        WonShapes[p]->setStyleSheet("background: yellow; border: 1px solid black;");
        for (int s = 0; s < 4; ++s) {
            HoldingLabels[p][s] = label(Panel1, QString("Label%1").arg(holdingBase[p] + s),
                                        {at.x(), at.y() + 18 + 16 * s, 100, 16});
        }
        // The object name takes the position's letter from "SWNE", so the bottom card label is
        // Card S Lbl, the left one Card W Lbl, and so on.
        CardLabels[p] = label(Panel1, QString("Card%1Lbl").arg("SWNE"[p]),
                              {kCardPlaces[static_cast<std::size_t>(p)].x(),
                               kCardPlaces[static_cast<std::size_t>(p)].y(), 40, 20});
        CardLabels[p]->setAutoFillBackground(true);
        CardLabels[p]->setAlignment(Qt::AlignCenter);
        CardLabels[p]->setStyleSheet("background: white;");
    }

    // The board's labels and the auction grid on the right.
    BoradNoLbl = label(Panel1, "BoradNoLbl", {320, 6, 280, 16});
    DealerLbl = label(Panel1, "DealerLbl", {320, 22, 280, 16});
    VulLbl = label(Panel1, "VulLbl", {320, 38, 280, 16});
    ContractLbl = label(Panel1, "ContractLbl", {320, 56, 130, 20});
    ContractImage1 = label(Panel1, "ContractImage1", {440, 54, 38, 23});
    ContractImage2 = label(Panel1, "ContractImage2", {480, 54, 38, 23});
    DeclarerLbl = label(Panel1, "DeclarerLbl", {320, 78, 280, 16});
    MakeDownLbl = label(Panel1, "MakeDownLbl", {320, 94, 140, 16});
    ScoreLbl = label(Panel1, "ScoreLbl", {460, 94, 140, 16});
    label(Panel1, "Label18", {320, 110, 40, 16})->setText("N-S");
    TrickNsLabel = label(Panel1, "TrickNsLabel", {360, 110, 30, 16});
    label(Panel1, "Label19", {400, 110, 40, 16})->setText("E-W");
    TrickEwLabel = label(Panel1, "TrickEwLabel", {440, 110, 30, 16});
    ClaimLbl = label(Panel1, "ClaimLbl", {120, 150, 80, 20});
    auto* box = new QScrollArea(Panel1);
    box->setObjectName("AuctionScrollBox");
    box->setGeometry(440, 144, 166, 146);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* grid = new QWidget;
    // Room for 15 auction rows of 4 calls, each cell 38 by 23 pixels, plus a margin; the scroll
    // area shows only part of it.
    grid->setFixedSize(4 * 38 + 8, 15 * 23 + 8);
    grid->setAutoFillBackground(true);
    QPalette paper = grid->palette();
    paper.setColor(QPalette::Window, QColor(255, 255, 240));
    grid->setPalette(paper);
    box->setWidget(grid);
    const char* headers[4] = {"South2Lbl", "West2Lbl", "North2Lbl", "East2Lbl"};
    // Columns run South, West, North, East; this maps each column to its index in the language's
    // seatNames.
    const int seatOfColumn[4] = {1, 3, 0, 2};
    const state::QvConfig& config = state::Config;
    for (int c = 0; c < 4; ++c) {
        QLabel* header = label(Panel1, headers[c], {444 + 38 * c, 128, 38, 14});
        header->setText(latin(SymbolLanguage(config.OutputLanguage)
                                  .seatNames[static_cast<std::size_t>(seatOfColumn[c])]));
    }
    for (int r = 0; r < 15; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Object names Image209 to Image268 in row-major order. The same r * 4 + c index
            // addresses AuctionImages and, in drawBoardLabels, the record's auction[r][c].
            QLabel* image = label(grid, QString("Image%1").arg(209 + r * 4 + c),
                                  {38 * c + 4, 23 * r + 6, 38, 23});
            image->setStyleSheet("color: black;");
            AuctionImages[static_cast<std::size_t>(r * 4 + c)] = image;
        }
    }

    // The step buttons, the speed and the window's buttons.
    StartPosButton = button(Panel1, "StartPosButton", "|<", {8, 296, 34, 26});
    PrevCardButton = button(Panel1, "PrevCardButton", "<", {44, 296, 34, 26});
    StopButton = button(Panel1, "StopButton", tr("Stop"), {80, 296, 44, 26});
    NextCardButton = button(Panel1, "NextCardButton", ">", {126, 296, 34, 26});
    AutomateButton = button(Panel1, "AutomateButton", ">>", {162, 296, 34, 26});
    TrackBar1 = new QSlider(Qt::Horizontal, Panel1);
    TrackBar1->setObjectName("TrackBar1");
    // Every pause scales with m_speed + 5, so the range gives factors 2 to 11; at the default 0 an
    // ordinary card waits 140 * 5 = 700 ms.
    TrackBar1->setRange(-3, 6);
    TrackBar1->setValue(0);
    TrackBar1->setGeometry(204, 300, 110, 20);
    TableLbl = label(Panel1, "TableLbl", {320, 134, 40, 16});
    TableLbl->setText(tr("Table"));
    TableABtn = button(Panel1, "TableABtn", "A", {320, 150, 30, 24});
    TableBBtn = button(Panel1, "TableBBtn", "B", {352, 150, 30, 24});
    // The two table buttons are checkable and are kept exclusive by their own click handlers, not
    // by a button group.
    TableABtn->setCheckable(true);
    TableBBtn->setCheckable(true);
    ListButton = button(Panel1, "ListButton", tr("&List"), {320, 296, 54, 26});
    FileButton = button(Panel1, "FileButton", tr("&File..."), {376, 296, 54, 26});
    PrintButton = button(Panel1, "PrintButton", tr("Print..."), {432, 296, 54, 26});
    CloseButton = button(Panel1, "CloseButton", tr("&Close"), {540, 296, 62, 26});
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setGeometry(8, 336, kClientWidth - 16, 50);
    LabelHrec = label(this, "LabelHrec", {8, 390, kClientWidth - 16, 16});

    connect(StartPosButton, &QPushButton::clicked, this, &TFormAnim::StartPosButtonClick);
    connect(PrevCardButton, &QPushButton::clicked, this, &TFormAnim::PrevCardButtonClick);
    connect(StopButton, &QPushButton::clicked, this, &TFormAnim::StopButtonClick);
    connect(NextCardButton, &QPushButton::clicked, this, &TFormAnim::NextCardButtonClick);
    connect(AutomateButton, &QPushButton::clicked, this, &TFormAnim::AutomateButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &TFormAnim::CloseButtonClick);
    connect(ListButton, &QPushButton::clicked, this, &TFormAnim::ListButtonClick);
    connect(FileButton, &QPushButton::clicked, this, &TFormAnim::FileButtonClick);
    connect(PrintButton, &QPushButton::clicked, this, &TFormAnim::PrintButtonClick);
    connect(TableABtn, &QPushButton::clicked, this, &TFormAnim::TableABtnClick);
    connect(TableBBtn, &QPushButton::clicked, this, &TFormAnim::TableBBtnClick);
    connect(TrackBar1, &QSlider::valueChanged, this, &TFormAnim::TrackBar1Change);
}

TFormAnim::~TFormAnim() = default;

// From the TableA results mode up, the board comes from the PBN file's game for `table`; below it,
// from the closed-room record, and `table` is unused. On failure the error is shown, the panel is
// hidden and any earlier m_replay is kept. On success the replay is replaced, the fixed labels are
// drawn and StartPosButtonClick resets to the first card.
bool TFormAnim::load(int table) {
    Result<ReplayBoard> board = Glob.RecordResultsMode >= state::record_results::TableA
                                    ? ReadPBNBoardForReplay(m_board, table)
                                    : ReadClosedRoomBoard(m_board);
    if (!board) {
        state::Hooks.messageBox(platform::BoxKind::Error, board.error().message);
        Panel1->hide();
        return false;
    }
    m_replay = std::make_unique<ClosedRoomReplay>(std::move(board.value()));
    Panel1->show();
    drawBoardLabels();
    StartPosButtonClick();
    return true;
}

// m_board and m_list are stored before loading, because List, File and Print later act on them.
// The table buttons appear only in TablesAB mode, and each call starts again at table A. When load
// fails the window is hidden and false is returned.
bool TFormAnim::showBoard(int board, records::TFormHrec* list) {
    m_board = board;
    m_list = list;
    const int mode = Glob.RecordResultsMode;
    // The record's List, File and Print are for hand records, not for a PBN file's games.
    const bool records = mode < state::record_results::TableA;
    ListButton->setVisible(records && list != nullptr);
    FileButton->setVisible(records);
    PrintButton->setVisible(records);
    TableLbl->setVisible(mode == state::record_results::TablesAB);
    TableABtn->setVisible(mode == state::record_results::TablesAB);
    TableBBtn->setVisible(mode == state::record_results::TablesAB);
    TableABtn->setChecked(true);
    TableBBtn->setChecked(false);
    // The file label appears only for a two-team match's closed-room files outside Play Hand
    // Records. The memo then gives up the label's height plus a 3-pixel gap.
    const bool closedRoomFiles = Glob.TwoTeamMatch != 0 && Glob.PlayHandRecords == 0 && records;
    LabelHrec->setVisible(closedRoomFiles);
    LabelHrec->setText(QString::fromStdString(state::Texts.MessageTexts[8]) +
                       QFile::decodeName(closedRecordPath().c_str()));
    Memo1->setGeometry(8, 336, kClientWidth - 16,
                       height() - 336 - 8 - (closedRoomFiles ? LabelHrec->height() + 3 : 0));
    LabelHrec->move(8, height() - 8 - LabelHrec->height());
    // The stay-on-top hint is set exactly when StayAtBottom is 1, and a minimized window is
    // restored before being shown.
    setWindowFlag(Qt::WindowStaysOnTopHint, state::Config.StayAtBottom == 1);
    setWindowState(windowState() & ~Qt::WindowMinimized);
    if (!load(1)) {
        hide();
        return false;
    }
    show();
    raise();
    return true;
}

// Draws everything that does not change while the play is stepped through: the texts, the contract
// pictures, all 60 auction cells, the memo and the seat names.
void TFormAnim::drawBoardLabels() {
    const ReplayBoard& b = m_replay->board();
    BoradNoLbl->setText(latin(b.boardLabel));
    DealerLbl->setText(latin(b.dealerLabel));
    VulLbl->setText(latin(b.vulLabel));
    ContractLbl->setText(latin(b.contractLabel));
    DeclarerLbl->setText(latin(b.declarerLabel));
    MakeDownLbl->setText(latin(b.makeDownLabel));
    ScoreLbl->setText(latin(b.scoreLabel));
    ContractImage1->setVisible(!b.contractCall.empty());
    if (!b.contractCall.empty()) showCall(ContractImage1, b.contractCall, b.language);
    ContractImage2->setVisible(b.doubling != 0);
    // A doubling of 2 shows the redouble picture and any other nonzero value shows the double; the
    // calls are padded to three characters like the record's cells.
    if (b.doubling != 0) showCall(ContractImage2, b.doubling == 2 ? "XX " : "X  ", b.language);
    for (int r = 0; r < 15; ++r) {
        for (int c = 0; c < 4; ++c) {
            const std::string& call =
                b.record.auction[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            showCall(AuctionImages[static_cast<std::size_t>(r * 4 + c)], call, b.language);
        }
    }
    Memo1->clear();
    for (const std::string& line : b.memo) Memo1->appendPlainText(latin(line));
    const SymbolWords& words = SymbolLanguage(state::Config.OutputLanguage);
    for (int seat = 0; seat < 4; ++seat) {
        QString name = latin(words.seatNames[static_cast<std::size_t>(seat)]).trimmed();
        // A negative declarer marks no dummy; otherwise the declarer's partner gets the Dummy
        // suffix at its screen position.
        if (b.declarer >= 0 && seat == engine::partnerOf(b.declarer))
            name += " (" + tr("Dummy") + ")";
        SeatLabels[static_cast<std::size_t>(screenOf(seat))]->setText(name);
    }
    setStepButtons();
}

void TFormAnim::setStepButtons() {
    // The five step buttons are enabled only when a replay is loaded and its board has a declarer
    // (declarer >= 0).
    const bool playable = m_replay && m_replay->board().declarer >= 0;
    for (QPushButton* b :
         {StartPosButton, PrevCardButton, StopButton, NextCardButton, AutomateButton}) {
        b->setEnabled(playable);
    }
}

// Every seat's holdings, the cards of the current trick, the marker and the counts.
void TFormAnim::drawAll() {
    // Redraws the play state after every step. It writes each seat's four holdings with spades on
    // the top row (suit = 3 - k) and shows the card that seat has on the table, if any. It also
    // moves the yellow marker to the replay's marker seat and updates both trick counts.
    const ClosedRoomReplay& r = *m_replay;
    const SymbolWords& words = SymbolLanguage(r.board().language);
    for (int seat = 0; seat < 4; ++seat) {
        const std::size_t p = static_cast<std::size_t>(screenOf(seat));
        for (int k = 0; k < 4; ++k) {
            const int suit = 3 - k;
            std::string text = holdingText(
                r.hands()[static_cast<std::size_t>(seat)][static_cast<std::size_t>(suit)],
                state::Config.T10 == 2);
            // A void suit is shown as "-" so that its row never looks blank.
            if (text.empty()) text = "-";
            HoldingLabels[p][static_cast<std::size_t>(k)]->setText(
                QString::fromUtf8(kSuitSymbols[suit]) + " " +
                latin(holdingInLanguage(text, words)));
        }
        const std::string card = r.shownCard(seat);
        QLabel* shown = CardLabels[p];
        shown->setVisible(!card.empty());
        if (!card.empty()) {
            // The card's first character is its suit letter, and characters 1 and 2 hold its rank
            // padded with spaces.
            const int suit = engine::strainOfLetter(card[0]);
            std::string rank = card.substr(1, 2);
            // Trims trailing spaces, so a rank of "T " becomes "T". An all-space rank is cleared
            // completely, because npos + 1 wraps to 0.
            rank.erase(rank.find_last_not_of(' ') + 1);
            shown->setText(QString::fromUtf8(kSuitSymbols[std::clamp(suit, 0, 3)]) +
                           latin(holdingInLanguage(rank, words)));
            // Diamonds (1) and hearts (2) are red, unless MonotoneColor 1 greys every card.
            const bool red = suit == 1 || suit == 2;
            shown->setStyleSheet(
                QString("background: white; color: %1;")
                    .arg(state::Config.MonotoneColor == 1 ? "gray" : (red ? "red" : "black")));
        }
        WonShapes[p]->setVisible(r.markerSeat() == seat);
    }
    TrickNsLabel->setText(QString::number(r.tricksNS()));
    TrickEwLabel->setText(QString::number(r.tricksEW()));
}

// Also clears m_running, so a running automatic replay ends after its current step.
void TFormAnim::StartPosButtonClick() {
    if (!m_replay) return;
    ClaimLbl->hide();
    m_running = false;
    m_replay->start();
    drawAll();
}

void TFormAnim::NextCardButtonClick() {
    if (!m_replay) return;
    // Finished, Claim and Concession each end an automatic run and return without redrawing. Only
    // TrickCleared and Card reach drawAll.
    ClosedRoomReplay::Step step = m_replay->next();
    switch (step) {
        case ClosedRoomReplay::Step::Finished:
            m_running = false;
            return;
        case ClosedRoomReplay::Step::Claim:
        case ClosedRoomReplay::Step::Concession:
            ClaimLbl->setText(step == ClosedRoomReplay::Step::Claim ? tr("Claim") : tr("Concede"));
            ClaimLbl->show();
            m_running = false;
            return;
        case ClosedRoomReplay::Step::TrickCleared: {
            // The last trick's cards go first; the new lead follows a moment later.
            for (QLabel* card : CardLabels) card->hide();
            // repaint paints the cleared cards at once, before the pause; a queued update would
            // not show until after it. At speed 0 the pause is 40 * 5 = 200 ms.
            repaint();
            g_delay(40 * (m_speed + 5));
            break;
        }
        case ClosedRoomReplay::Step::Card:
            break;
    }
    drawAll();
}

void TFormAnim::PrevCardButtonClick() {
    if (!m_replay) return;
    // Stepping back leaves the point of any claim, so its label is hidden.
    ClaimLbl->hide();
    m_replay->previous();
    drawAll();
}

// Steps the play until Finished, a claim, a concession or Stop clears m_running. Every button that
// could start another step, switch tables or close the window is disabled, while Stop stays
// enabled so a click handled during a pause can end the loop. BusyFlag is raised for the loop's
// duration.
void TFormAnim::AutomateButtonClick() {
    if (!m_replay) return;
    m_running = true;
    const std::array<QPushButton*, 7> locked = {StartPosButton, PrevCardButton, NextCardButton,
                                                AutomateButton, TableABtn,      TableBBtn,
                                                CloseButton};
    for (QPushButton* b : locked) b->setEnabled(false);
    ++Glob.BusyFlag;
    while (m_running) {
        NextCardButtonClick();
        if (!m_running) break;
        // A longer pause follows a complete trick of four shown cards. At speed 0 that is 300 * 5
        // = 1500 ms, against 700 ms after any other card.
        g_delay(m_replay->shown() == 4 ? 300 * (m_speed + 5) : 140 * (m_speed + 5));
    }
    --Glob.BusyFlag;
    for (QPushButton* b : locked) b->setEnabled(true);
    // Re-enabling every locked button would also enable steps on a board without a declarer, so
    // setStepButtons applies its rule again.
    setStepButtons();
}

void TFormAnim::StopButtonClick() {
    m_running = false;
}

void TFormAnim::TrackBar1Change() {
    m_speed = TrackBar1->value();
}

void TFormAnim::CloseButtonClick() {
    close();
}

// Refuses to close while an automatic replay runs, because that loop still uses m_replay and the
// labels.
void TFormAnim::closeEvent(QCloseEvent* event) {
    if (m_running) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TFormAnim::TableABtnClick() {
    TableABtn->setChecked(true);
    TableBBtn->setChecked(false);
    // A table whose board cannot be loaded closes the window rather than leaving an empty panel.
    if (!load(1)) close();
}

void TFormAnim::TableBBtnClick() {
    TableABtn->setChecked(false);
    TableBBtn->setChecked(true);
    if (!load(2)) close();
}

void TFormAnim::ListButtonClick() {
    // m_list is a QPointer, so nothing happens once the Hand Records window is gone.
    if (m_list) ListClosedRoomRecord(*m_list, m_board, this);
}

void TFormAnim::FileButtonClick() {
    SaveClosedRoomRecord(m_board, this);
}

void TFormAnim::PrintButtonClick() {
    PrintClosedRoomRecord(m_board, this);
}

TFormAnim* ReplayWindow() {
    return platform::madeOnUse(g_window, g_owner.data());
}

void CreateReplayWindow(QWidget* mainWindow) {
    g_owner = mainWindow;
}

ReplayDelay setReplayDelay(ReplayDelay delay) {
    // A null argument restores the default delay. The previous delay is returned so that a caller
    // can put it back.
    return std::exchange(g_delay, delay != nullptr ? delay : state::DelayWithMessages);
}

}  // namespace quorvel::table
