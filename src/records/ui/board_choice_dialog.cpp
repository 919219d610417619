/*
 * Builds the board-choice frame shared by two dialogs. The frame holds 32 check boxes in four
 * columns of eight, a column with Save and Print stacked together, and the Clear, Select All and
 * Cancel buttons and a Print Comments option. Before the dialog is shown, showSessionBoards
 * prepares the boxes from the global board count and score table. Clear and Select All act only on
 * the session's first BoardCount boxes. selectCheckedBoards then writes the state of every box
 * into the table's selected flags and returns the chosen positions. printLinesOf and printComments
 * send comment text to a PrinterText line by line.
 */
#include "records/ui/board_choice_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "records/session_transfer.h"
#include "records/ui/printer_text.h"
#include "records/ui/sheet_printing.h"
#include "state/qvglob.h"

namespace quorvel::records {

namespace {

QPushButton* button(const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    return b;
}

}  // namespace

// Splits the text at each CR LF and writes each piece after the indent. A closing CR LF adds no
// empty line, so "a\r\nb\r\n" prints two lines, and an empty text prints nothing.
void printLinesOf(PrinterText& out, std::string_view indent, std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        out.write(indent);
        out.writeLine(text.substr(start, end - start));
        start = end + 2;
    }
}

TBoardChoiceDialog::TBoardChoiceDialog(QWidget* parent) : QDialog(parent) {
    auto* boards = new QGroupBox("&Board No.");
    boards->setObjectName("GroupBox1");
    auto* grid = new QGridLayout(boards);
    for (int i = 0; i < 32; ++i) {
        auto* box = new QCheckBox(QString("No. %1").arg(i + 1));
        box->setObjectName(QString("CheckBox%1").arg(i + 1));
        // The four columns keep their places when a short session hides boxes.
        QSizePolicy policy = box->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        box->setSizePolicy(policy);
        // Box i sits at row i % 8 and column i / 8, so box 10 (i = 9) goes to row 1, column 1.
        grid->addWidget(box, i % 8, i / 8);
        BoardBoxes[static_cast<std::size_t>(i)] = box;
    }
    BitBtn1 = button("BitBtn1", "&Save...");
    BitBtn1->setDefault(true);
    BitBtn2 = button("BitBtn2", "Cancel");
    BitBtn3 = button("BitBtn3", "&Clear");
    BitBtn4 = button("BitBtn4", "Select &All");
    BitBtn5 = button("BitBtn5", "&Print...");
    CheckBox34 = new QCheckBox("Print C&omments");
    CheckBox34->setObjectName("CheckBox34");

    // Print stands where Save stands: each mode shows its own button in the same place.
    m_buttons = new QVBoxLayout;
    m_buttons->addWidget(BitBtn5);
    m_buttons->addWidget(BitBtn1);
    auto* right = new QVBoxLayout;
    right->addLayout(m_buttons);
    right->addSpacing(12);
    right->addWidget(BitBtn3);
    right->addWidget(BitBtn4);
    right->addStretch();
    right->addWidget(BitBtn2);
    auto* top = new QHBoxLayout;
    top->addWidget(boards, 1);
    top->addLayout(right);
    m_options = new QVBoxLayout;
    m_options->addWidget(CheckBox34);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(m_options);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(BitBtn2, &QPushButton::clicked, this, &TBoardChoiceDialog::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TBoardChoiceDialog::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TBoardChoiceDialog::BitBtn4Click);
}

void TBoardChoiceDialog::BitBtn2Click() {
    reject();
}

void TBoardChoiceDialog::BitBtn3Click() {
    for (int b = 0; b < state::Glob.BoardCount && b < 32; ++b) {
        BoardBoxes[static_cast<std::size_t>(b)]->setChecked(false);
    }
}

void TBoardChoiceDialog::BitBtn4Click() {
    for (int b = 0; b < state::Glob.BoardCount && b < 32; ++b) {
        QCheckBox* box = BoardBoxes[static_cast<std::size_t>(b)];
        // A disabled box keeps its state.
        if (box->isEnabled()) box->setChecked(true);
    }
}

void TBoardChoiceDialog::showSessionBoards() {
    const state::BoardScores& table = state::Glob.BoardScoreTable;
    for (int b = 0; b < 32; ++b) {
        QCheckBox* box = BoardBoxes[static_cast<std::size_t>(b)];
        box->setChecked(false);
        // Boxes past BoardCount are hidden but still hold their grid cells.
        box->setVisible(b < state::Glob.BoardCount);
        box->setText(QString("No. %1").arg(table.BoardNumbers[static_cast<std::size_t>(b)]));
    }
}

std::vector<int> TBoardChoiceDialog::selectCheckedBoards() {
    std::vector<int> chosen;
    state::BoardScores& table = state::Glob.BoardScoreTable;
    for (int b = 0; b < 32; ++b) {
        // A position past BoardCount counts as unchecked whatever its box shows, so its flag is
        // cleared.
        const bool checked =
            b < state::Glob.BoardCount && BoardBoxes[static_cast<std::size_t>(b)]->isChecked();
        table.BoardSelected[static_cast<std::size_t>(b)] = checked ? 1 : 0;
        // Returns the 1-based box position, not the board number shown on the caption.
        if (checked) chosen.push_back(b + 1);
    }
    return chosen;
}

bool TBoardChoiceDialog::printComments(PrinterText& out, Heading heading) {
    const std::vector<std::string> comments = detail::sessionCommentLines();
    if (!CheckBox34->isChecked() || comments.empty()) return false;
    heading(out, kPrintIndent, "Comments");
    // Adding CR LF to each line makes a line without breaks print once, while a line that holds CR
    // LF breaks prints as several lines.
    for (const std::string& line : comments) printLinesOf(out, kPrintIndent, line + "\r\n");
    return true;
}

}  // namespace quorvel::records
