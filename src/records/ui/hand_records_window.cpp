/*
 * Builds and drives the Hand Records window and the closed-room record actions of a team match.
 * TFormHrec shows Windows-1252 record lines in a read-only text box that does not wrap, offers
 * three font sizes, and lays its controls out by hand on each show and resize. Each time it is
 * shown, it reads the global ClosedRoomBoard, the match mode and the font slots. The free
 * functions get the closed room's record lines from the session file or from the auto player's
 * result file. They save those lines to a chosen file (appending after a backup), print them, or
 * list them in the window, and they call a replay opener that the program may install.
 */
#include "records/ui/hand_records_window.h"

#include <QButtonGroup>
#include <QFile>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QToolButton>
#include <utility>

#include "platform/atomic_file.h"
#include "platform/text_codec.h"
#include "platform/ui/font_mapping.h"
#include "platform/ui/message_box.h"
#include "records/closed_room.h"
#include "records/deal_set.h"
#include "records/record_files.h"
#include "records/record_saves.h"
#include "records/session_transfer.h"
#include "records/ui/printer_text.h"
#include "records/ui/save_target_dialog.h"
#include "records/ui/sheet_printing.h"
#include "state/config.h"
#include "state/data_folders.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "state/table_hooks.h"
#include "state/text_routines.h"

namespace quorvel::records {

namespace {

constexpr int kMargin = 8;
// Set through setReplayOpener; ShowClosedRoomRecord calls it only when it is set.
ReplayOpener g_replay = nullptr;

QToolButton* toolButton(QWidget* parent, const QString& name, const QString& caption,
                        const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setFixedSize(25, 25);
    return b;
}

std::vector<std::string> linesOf(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    Result<state::TextFileReader> file = state::TextFileReader::open(path);
    // A file that cannot be opened gives no lines, which callers treat as no record.
    if (!file) return lines;
    while (!file.value().atEnd()) lines.push_back(file.value().readLine());
    return lines;
}

std::filesystem::path autoPlayerResultFile(int board) {
    return state::DataFolders.BidsysFolder + "autorslt.b" + std::to_string(board);
}

bool twoTeamOutsidePlay() {
    // A two-team match that is not played from hand records, where the closed room's record comes
    // from the auto player's result file.
    return state::Glob.TwoTeamMatch == 1 && state::Glob.PlayHandRecords != 1;
}

}  // namespace

std::vector<std::string> closedRoomRecordLines(int board) {
    const state::QVglob& g = state::Glob;
    if (g.PlayHandRecords == 1) return nthRecord(linesOf(g.SessionFileName), board, false);
    std::vector<std::string> lines = linesOf(autoPlayerResultFile(board));
    // The result file's first two lines are dropped; with fewer than two lines there is no record.
    if (lines.size() < 2) return {};
    return {lines.begin() + 2, lines.end()};
}

ReplayOpener setReplayOpener(ReplayOpener opener) {
    // Returns the previous opener so that a caller can restore it.
    return std::exchange(g_replay, opener);
}

TFormHrec::TFormHrec(int screenClass, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("TFormHrec");
    setWindowTitle("Hand Records");
    BitBtn3 = new QPushButton("&Close", this);
    BitBtn3->setObjectName("BitBtn3");
    BitBtn3->setFixedSize(75, 25);
    BitBtn3->setDefault(true);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    QFont title(platform::availableFontFamily("Verdana"));
    title.setPixelSize(19);
    title.setBold(true);
    Label1->setFont(title);
    SmallBtn = toolButton(this, "SmallBtn", "&S", "Small Font");
    MediumBtn = toolButton(this, "MediumBtn", "&M", "Medium Font");
    LargeBtn = toolButton(this, "LargeBtn", "&L", "Large Font");
    auto* sizes = new QButtonGroup(this);
    for (QToolButton* b : {SmallBtn, MediumBtn, LargeBtn}) {
        b->setCheckable(true);
        sizes->addButton(b);
    }
    LabelHrec = new QLabel(this);
    LabelHrec->setObjectName("LabelHrec");
    FileButton = toolButton(this, "FileButton", "F", "Save to file");
    PrintButton = toolButton(this, "PrintButton", "P", "Print");
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    connect(BitBtn3, &QPushButton::clicked, this, &TFormHrec::BitBtn3Click);
    // Close is the default and the cancel button: Enter and Esc close the window.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter),
                                    QKeySequence(Qt::Key_Escape)}) {
        connect(new QShortcut(key, this), &QShortcut::activated, this, &TFormHrec::BitBtn3Click);
    }
    connect(SmallBtn, &QToolButton::clicked, this, &TFormHrec::SmallBtnClick);
    connect(MediumBtn, &QToolButton::clicked, this, &TFormHrec::MediumBtnClick);
    connect(LargeBtn, &QToolButton::clicked, this, &TFormHrec::LargeBtnClick);
    connect(FileButton, &QToolButton::clicked, this, &TFormHrec::FileButtonClick);
    connect(PrintButton, &QToolButton::clicked, this, &TFormHrec::PrintButtonClick);

    // FormCreate: the small window and font on the smallest screens.
    if (screenClass == 0) {
        resize(636, 400);
        SmallBtn->setChecked(true);
    } else {
        // Every other screen class gets the 720 by 500 window and the medium font.
        resize(720, 500);
        MediumBtn->setChecked(true);
    }
    // Places the controls for the initial size before the first show.
    FormResize();
}

void TFormHrec::setRecordLines(const std::vector<std::string>& lines) {
    QStringList text;
    for (const std::string& line : lines) {
        text << QString::fromStdString(platform::decodeText(line, platform::Codepage::Windows1252));
    }
    Memo1->setPlainText(text.join('\n'));
}

void TFormHrec::showRecords(const QString& title, QWidget* over) {
    setWindowFlag(Qt::WindowStaysOnTopHint, state::Config.StayAtBottom == 1);
    Label1->setText(title);
    setWindowState(windowState() & ~Qt::WindowMinimized);
    if (over) move(over->geometry().center() - rect().center());
    // Hiding first makes show() send a show event even when the window is already visible, so
    // FormShow refreshes the font, the note and the buttons every time.
    hide();
    show();
    raise();
}

bool TFormHrec::closedRoomButtons() const {
    const state::QVglob& g = state::Glob;
    // File and Print apply only to a current closed-room board whose record is in the session
    // file, or comes from the auto player in a two-team match.
    return g.ClosedRoomBoard != 0 && (twoTeamOutsidePlay() || g.PlayHandRecords == 1);
}

void TFormHrec::showEvent(QShowEvent* event) {
    FormShow();
    QWidget::showEvent(event);
}

void TFormHrec::FormShow() {
    applyFontHeight(SmallBtn->isChecked() ? 14 : MediumBtn->isChecked() ? 16 : 18);
    Memo1->setFocus();
    const bool note = twoTeamOutsidePlay() && state::Glob.ClosedRoomBoard != 0;
    if (note) {
        const state::FontSlot& slot = state::Texts.FontSlots[3];
        QFont font(platform::availableFontFamily(QString::fromStdString(slot.name)));
        // The note uses font slot 3, three pixels smaller than the slot's height but never below
        // 6.
        font.setPixelSize(std::max(slot.height - 3, 6));
        LabelHrec->setFont(font);
        LabelHrec->setText("Hand records of the Closed Room are saved to " +
                           QFile::decodeName(closedRecordPath().c_str()));
    }
    LabelHrec->setVisible(note);
    FileButton->setVisible(closedRoomButtons());
    PrintButton->setVisible(closedRoomButtons());
    // Showing or hiding the note changes the text box's height, so the layout is redone.
    FormResize();
}

void TFormHrec::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TFormHrec::FormResize() {
    const int cw = width();
    const int ch = height();
    // The layout runs from the right edge. For a window 720 wide, with a 75-pixel Close and
    // 25-pixel tool buttons, Close sits at x 637 and Small, Medium and Large at 546, 571 and 596.
    // Print then sits at 505, File at 480, and the title is 464 wide.
    const int size = SmallBtn->width();
    BitBtn3->move(cw - BitBtn3->width() - kMargin, kMargin);
    const int sizesLeft = cw - BitBtn3->width() - 3 * kMargin;
    SmallBtn->move(sizesLeft - 3 * size, kMargin);
    MediumBtn->move(sizesLeft - 2 * size, kMargin);
    LargeBtn->move(sizesLeft - size, kMargin);
    const int printLeft = cw - 3 * size - BitBtn3->width() - FileButton->width() - 5 * kMargin;
    PrintButton->move(printLeft, kMargin);
    FileButton->move(printLeft - FileButton->width(), kMargin);
    Label1->setGeometry(kMargin, kMargin, std::max(FileButton->x() - 2 * kMargin, 10), 25);
    // The text box starts 8 pixels below Close: with Close at y 8 and 25 pixels high, it starts at
    // y 41.
    const int top = BitBtn3->geometry().bottom() + 1 + kMargin;
    int height = ch - top - kMargin;
    // isVisibleTo asks whether the label would show, which still works before the window itself is
    // visible.
    if (LabelHrec->isVisibleTo(this)) {
        const int labelHeight = LabelHrec->sizeHint().height();
        height -= labelHeight + 3;
        LabelHrec->setGeometry(kMargin, ch - labelHeight - kMargin, cw - 2 * kMargin, labelHeight);
    }
    // The text box keeps at least 20 pixels of height in very small windows.
    Memo1->setGeometry(kMargin, top, cw - 2 * kMargin, std::max(height, 20));
}

void TFormHrec::applyFontHeight(int pixels) {
    QFont font(
        platform::availableFontFamily(QString::fromStdString(state::Texts.FontSlots[0].name)));
    font.setStyleHint(QFont::TypeWriter);
    // The height is the whole character cell, leading included, as the sizes were
    // designed: the largest font whose lines are no taller.
    int size = pixels;
    // Shrinks the font one pixel at a time while its line height exceeds the target. The last size
    // tried is 7 pixels, which is kept even if it is still too tall.
    do {
        font.setPixelSize(size);
    } while (QFontMetrics(font).height() > pixels && --size > 6);
    Memo1->setFont(font);
    // The records' tabs stand for blanks up to the next multiple of eight columns.
    Memo1->setTabStopDistance(QFontMetricsF(font).horizontalAdvance(' ') * 8);
}

void TFormHrec::SmallBtnClick() {
    applyFontHeight(14);
}

void TFormHrec::MediumBtnClick() {
    applyFontHeight(16);
}

void TFormHrec::LargeBtnClick() {
    applyFontHeight(18);
}

void TFormHrec::BitBtn3Click() {
    close();
}

void TFormHrec::FileButtonClick() {
    SaveClosedRoomRecord(state::Glob.ClosedRoomBoard, parentWidget());
}

void TFormHrec::PrintButtonClick() {
    PrintClosedRoomRecord(state::Glob.ClosedRoomBoard, this);
}

void SaveClosedRoomRecord(int board, QWidget* parent) {
    const SaveTarget target = ChooseSaveTarget(LastFiles.handRecordFile, kSaveClosedRecords, parent);
    // Result 0 is a cancelled choice, and 1 appends to the chosen existing file. Any other value
    // writes the record alone.
    if (target.result == 0) return;
    std::string text;
    if (target.result == 1) {
        int records = 0;
        // The existing file is read back with CR LF endings and its records are counted, so the
        // file stays within kMaxBoards records.
        for (const std::string& line : linesOf(target.path)) {
            text.append(line).append("\r\n");
            if (isRecordMarker(line, true)) ++records;
        }
        if (records >= kMaxBoards) {
            ReportRecordError(Error{kStatusTooManyBoards, state::messageText(kTooManyRecords), 0});
            return;
        }
        // A copy of the existing text goes to SAVEHREC.BAK in the program folder before the file
        // is rewritten; if the backup fails, the save stops.
        const Status backup =
            platform::writeFileAtomically(state::DataFolders.ProgramFolder + "SAVEHREC.BAK", text);
        if (!backup) {
            ReportRecordError(detail::cannotWrite(backup.error()));
            return;
        }
    }
    // The record follows the existing text, or stands alone in a new file; an empty record adds
    // nothing.
    for (const std::string& line : closedRoomRecordLines(board)) text.append(line).append("\r\n");
    if (const Status saved = detail::saveRecordFile(target.path, text); !saved) {
        ReportRecordError(saved.error());
    }
}

void PrintClosedRoomRecord(int board, QWidget* parent) {
    if (!RunPrintDialog(parent)) return;
    WaitCursor wait;
    PrinterText out(SharedPrinter());
    PrintSheetHeading(out, kPrintIndent, "Hand Record (Closed Room)");
    // The record's lines after its "<Hand Record>" line.
    std::vector<std::string> lines = closedRoomRecordLines(board);
    // Only a leading marker line is removed; a record without one prints whole.
    if (!lines.empty() && isRecordMarker(lines.front(), false)) lines.erase(lines.begin());
    for (const std::string& line : lines) {
        out.write(kPrintIndent);
        out.writeLine(line);
    }
    EndPrintJob(out, parent);
}

void ListClosedRoomRecord(TFormHrec& window, int board, QWidget* beside) {
    // Set first, because the window's File and Print buttons and its closed-room note read this
    // global.
    state::Glob.ClosedRoomBoard = board;
    window.setRecordLines(closedRoomRecordLines(board));
    // The window is offset from `beside`, and showRecords gets no widget, so it does not recentre.
    if (beside) window.move(beside->pos() + QPoint(30, 20));
    window.showRecords("Hand Record (Closed Room)", nullptr);
}

void ShowClosedRoomRecord(TFormHrec& window) {
    const state::QVglob& g = state::Glob;
    const int board = g.ClosedRoomBoard;
    // The record is loaded only when no results are being recorded; otherwise the window keeps its
    // current text.
    if (g.RecordResultsMode == state::record_results::None) {
        const bool fromAutoPlayer = g.PlayHandRecords != 1;
        // When the record comes from the auto player and the board has no result, nothing opens,
        // not even the replay.
        if (fromAutoPlayer && linesOf(autoPlayerResultFile(board)).size() < 2) return;
        window.setRecordLines(closedRoomRecordLines(board));
    }
    // The opener's result is not checked here.
    if (g_replay) g_replay(window);
}

}  // namespace quorvel::records
