/*
 * The Save Hands and Print Hands dialog builds on TBoardChoiceDialog and shows only the action
 * button and option box of its mode. To save, the checked boards go to ChooseSaveTarget and then
 * SaveSessionHands. To print, the print dialog runs first, then the session comments print, then
 * the checked boards print as pages of up to nine diagrams in rows of three. Each of those pages
 * opens with printBoardsPageHead.
 */
#include "records/ui/save_hands_dialog.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "records/record_files.h"
#include "records/record_saves.h"
#include "records/session_transfer.h"
#include "records/ui/printer_text.h"
#include "records/ui/save_target_dialog.h"
#include "records/ui/sheet_printing.h"
#include "state/qvglob.h"

namespace quorvel::records {

namespace {

// Three boards across and three rows down make nine boards a page; at most four comment entries
// are looked at for the page head.
constexpr int kBoardsPerRow = 3;
constexpr int kRowsPerPage = 3;
constexpr int kCommentLinesPerPage = 4;

// The page head of Print Hands: the title, the session's first comment lines (leading
// empty ones skipped) or, without any, the header block, and a bold rule.
void printBoardsPageHead(PrinterText& out, std::string_view indent,
                         const std::vector<std::string>& comments) {
    PrintHeading(out, indent, "Hand Record");
    int printed = 0;
    // The limit counts skipped entries as well: for comments {"", "A", "B", "C", "D"}, only A, B
    // and C print.
    for (std::size_t i = 0; i < comments.size() && i < kCommentLinesPerPage; ++i) {
        if (printed == 0 && comments[i].empty()) continue;
        out.write(indent);
        out.writeLine(comments[i]);
        ++printed;
    }
    // If no comment line was printed, the sheet header takes its place.
    if (printed == 0) WriteSheetHeader(out, indent);
    out.setBold(true);
    PrintRule(out, indent, 102);
}

}  // namespace

TDilgSvHn::TDilgSvHn(Mode mode, QWidget* parent) : TBoardChoiceDialog(parent) {
    setObjectName("TDilgSvHn");
    CheckBox33 = new QCheckBox("&Renumber Board(s) when Saving Hands");
    CheckBox33->setObjectName("CheckBox33");
    // The renumber option goes at the top of the inherited options column.
    m_options->insertWidget(0, CheckBox33);
    const bool save = mode == Mode::Save;
    setWindowTitle(save ? "Save Hands" : "Print Hands");
    BitBtn1->setVisible(save);
    CheckBox33->setVisible(save);
    BitBtn5->setVisible(!save);
    CheckBox34->setVisible(!save);
    (save ? BitBtn1 : BitBtn5)->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TDilgSvHn::BitBtn1Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TDilgSvHn::BitBtn5Click);
}

void TDilgSvHn::showEvent(QShowEvent* event) {
    // The dialog is placed 30 pixels right and 90 down from the parent's top-left corner.
    if (parentWidget()) move(parentWidget()->geometry().topLeft() + QPoint(30, 90));
    showSessionBoards();
    // Each time the dialog shows, every board's selected flag in the shared score table is
    // cleared.
    for (int& flag : state::Glob.BoardScoreTable.BoardSelected) flag = 0;
    QDialog::showEvent(event);
}

void TDilgSvHn::BitBtn1Click() {
    const bool renumber = CheckBox33->isChecked();
    // If no board is chosen, the dialog closes with nothing saved.
    if (selectCheckedBoards().empty()) {
        accept();
        return;
    }
    const SaveTarget target = ChooseSaveTarget(LastFiles.handFile, kSaveHands, parentWidget());
    // A save that failed leaves the dialog open with its boards chosen, to try elsewhere.
    if (target.refused && target.result == 0) return;
    if (target.result != 0) {
        // The second argument is true for an existing or last file (result 1) and false for a new
        // one (result 2).
        const Status saved = SaveSessionHands(target.path, target.result == 1, renumber);
        if (!saved) {
            ReportRecordError(saved.error());
            return;
        }
    }
    accept();
}

void TDilgSvHn::BitBtn5Click() {
    if (!RunPrintDialog(parentWidget())) {
        reject();
        return;
    }
    WaitCursor wait;
    PrinterText out(SharedPrinter());
    const std::string_view indent = kPrintIndent;
    const std::vector<std::string> comments = detail::sessionCommentLines();
    // printed records whether output has begun, so every later board page starts with a form feed.
    bool printed = printComments(out, PrintHeading);
    std::vector<int> boards;
    // Only the first 32 boards are offered; the list holds 1-based board numbers.
    for (int b = 0; b < state::Glob.BoardCount && b < 32; ++b) {
        if (BoardBoxes[static_cast<std::size_t>(b)]->isChecked()) boards.push_back(b + 1);
    }
    const std::size_t perPage = kBoardsPerRow * kRowsPerPage;
    // With 11 boards checked, pages hold nine and then two.
    for (std::size_t first = 0; first < boards.size(); first += perPage) {
        if (printed) out.newPage();
        printed = true;
        printBoardsPageHead(out, indent, comments);
        const std::size_t end = std::min(boards.size(), first + perPage);
        for (std::size_t row = first; row < end; row += kBoardsPerRow) {
            // Places past the page's boards give 0; with boards 1 to 11 checked, the last row is
            // PrintBoards(…, 10, 11, 0).
            auto at = [&](std::size_t i) { return i < end ? boards[i] : 0; };
            PrintBoards(out, indent, at(row), at(row + 1), at(row + 2));
        }
    }
    // Closing first ends the job, so the failure report covers the whole print.
    out.close();
    ReportPrintFailure(out, this);
    accept();
}

}  // namespace quorvel::records
