/*
 * The Save, Print and View Hand Records dialog builds on TBoardChoiceDialog and has one action
 * button per mode. showEvent enables only played boards, and for Save only those whose auction has
 * a call in its first round. Save runs ChooseSaveTarget, then SaveHandRecords with a backup file
 * in the program folder. Print puts each chosen board on its own page and may add that board's "*"
 * lines from the session file. View writes the records to a work file and hands their lines,
 * converted by tabbedLine, to the Hand Records window.
 */
#include "records/ui/save_records_dialog.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/atomic_file.h"
#include "records/record_files.h"
#include "records/record_saves.h"
#include "records/session_transfer.h"
#include "records/ui/hand_records_window.h"
#include "records/ui/printer_text.h"
#include "records/ui/save_target_dialog.h"
#include "records/ui/sheet_printing.h"
#include "state/data_folders.h"
#include "state/qvglob.h"

namespace quorvel::records {

namespace {

// Only the auction's first row is checked; a cell that is empty or three blanks holds no call.
bool firstRoundHasCall(int b) {
    for (const std::string& cell :
         state::Glob.SessionAuctionRecords[static_cast<std::size_t>(b)][0]) {
        if (cell != "   " && !cell.empty()) return true;
    }
    return false;
}

// Splitting is on CRLF only: "a\r\n\r\nb" gives {"a", "", "b"}, a trailing CRLF adds no empty last
// line, and a lone "\n" stays inside its line.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        // Past the last line, end is the text's size, so start goes beyond it and the loop stops.
        start = end + 2;
    }
    return lines;
}

}  // namespace

TDilgSvPr::TDilgSvPr(Mode mode, TFormHrec* records, QWidget* parent)
    : TBoardChoiceDialog(parent), m_mode(mode), m_records(records) {
    setObjectName("TDilgSvPr");
    BitBtn6 = new QPushButton("&View...");
    BitBtn6->setObjectName("BitBtn6");
    // The View button goes at the front of the inherited button row.
    m_buttons->insertWidget(0, BitBtn6);
    static const char* kCaptions[3] = {"Save Hand Records", "Print Hand Records",
                                       "View Hand Records"};
    // The captions follow the enum's order of Save, Print and View.
    setWindowTitle(kCaptions[static_cast<int>(mode)]);
    BitBtn1->setVisible(mode == Mode::Save);
    BitBtn5->setVisible(mode == Mode::Print);
    CheckBox34->setVisible(mode == Mode::Print);
    BitBtn6->setVisible(mode == Mode::View);
    QPushButton* action = mode == Mode::Save ? BitBtn1 : mode == Mode::Print ? BitBtn5 : BitBtn6;
    action->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TDilgSvPr::BitBtn1Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TDilgSvPr::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TDilgSvPr::BitBtn6Click);
}

void TDilgSvPr::showEvent(QShowEvent* event) {
    if (parentWidget()) move(parentWidget()->geometry().topLeft() + QPoint(30, 100));
    showSessionBoards();
    // Only played boards can be chosen; saving needs at least one recorded call.
    const state::BoardScores& table = state::Glob.BoardScoreTable;
    // Only the first 32 boards have boxes to enable.
    for (int b = 0; b < state::Glob.BoardCount && b < 32; ++b) {
        const bool played = table.BoardPlayed[static_cast<std::size_t>(b)] == 1;
        BoardBoxes[static_cast<std::size_t>(b)]->setEnabled(
            played && (m_mode != Mode::Save || firstRoundHasCall(b)));
    }
    QDialog::showEvent(event);
}

void TDilgSvPr::BitBtn1Click() {
    const std::vector<int> selected = selectCheckedBoards();
    if (selected.empty()) {
        accept();
        return;
    }
    const SaveTarget target =
        ChooseSaveTarget(LastFiles.handRecordFile, kSaveHandRecords, parentWidget());
    // A save that failed leaves the dialog open with its boards chosen, to try elsewhere.
    if (target.refused && target.result == 0) return;
    if (target.result != 0) {
        // true means an existing or last file; the backup path in the program folder is passed
        // along with the selection.
        const Status saved = SaveHandRecords(target.path, target.result == 1, selected,
                                             state::DataFolders.ProgramFolder + "SAVEHREC.BAK");
        if (!saved) {
            ReportRecordError(saved.error());
            return;
        }
    }
    accept();
}

void TDilgSvPr::BitBtn5Click() {
    if (!RunPrintDialog(parentWidget())) {
        reject();
        return;
    }
    WaitCursor wait;
    PrinterText out(SharedPrinter());
    const std::string_view indent = kPrintIndent;
    const state::QVglob& g = state::Glob;
    // printed tells later boards to begin with a form feed once anything is on the page.
    bool printed = printComments(out, PrintSheetHeading);
    // With the comments, a recorded session's own "*" lines follow each board's record.
    std::vector<std::string> fileLines;
    // The file is read only when the option is checked and the session reviews or follows hand
    // records; otherwise, or when the file cannot be opened, fileLines stays empty.
    if (CheckBox34->isChecked() && (g.ReviewHandRecords == 1 || g.FollowHandRecords == 1)) {
        if (auto file = state::TextFileReader::open(g.SessionFileName)) {
            while (!file.value().atEnd()) fileLines.push_back(file.value().readLine());
        }
    }
    for (int b = 0; b < g.BoardCount && b < 32; ++b) {
        if (!BoardBoxes[static_cast<std::size_t>(b)]->isChecked()) continue;
        // Each chosen board gets its own page.
        if (printed) out.newPage();
        printed = true;
        PrintSheetHeading(out, indent, "Hand Record");
        WriteSheetHeader(out, indent);
        PrintRule(out, indent, 80);
        std::string block;
        // The record is built into a text block first and then printed line by line under the
        // indent.
        WriteHandRecord(block, "", b + 1);
        printLinesOf(out, indent, block);
        for (const std::string& line : nthRecord(fileLines, b + 1, false)) {
            // Only lines that start with "*" print, without the star, e.g. "*Good lead" prints as
            // "Good lead".
            if (!line.empty() && line[0] == '*') {
                out.write(indent);
                out.writeLine(std::string_view(line).substr(1));
            }
        }
    }
    out.close();
    ReportPrintFailure(out, this);
    accept();
}

void TDilgSvPr::BitBtn6Click() {
    const std::vector<int> selected = selectCheckedBoards();
    if (selected.empty()) {
        accept();
        return;
    }
    // The records go through DAD_WORK.REC in the program folder, which stays for the user.
    const std::string text = viewedRecordsText(selected);
    (void)platform::writeFileAtomically(state::DataFolders.ProgramFolder + "DAD_WORK.REC", text);
    std::vector<std::string> lines = splitLines(text);
    for (std::string& line : lines) line = tabbedLine(line);
    // With no records window, nothing is shown, but the dialog is still accepted.
    if (m_records) {
        m_records->setRecordLines(lines);
        // The shared ClosedRoomBoard value is cleared before the window is told to show the
        // records.
        state::Glob.ClosedRoomBoard = 0;
        m_records->showRecords("Hand Records", parentWidget());
    }
    accept();
}

}  // namespace quorvel::records
