/*
 * Builds the hand editor's modal Qt dialogs and their checks. Each dialog refreshes from the main
 * form's Store and CurrentSlot in showEvent before it appears. On OK it checks the choice with the
 * form's message boxes and stays open after an error or a No. It leaves the choice in public
 * fields such as result, storeFirst, sourceSlot and destinationSlot for the form to act on. The
 * comments dialog writes Store.comments itself, and Print Hands prints through printHandsJob and
 * the shared printer.
 */
#include "handeditor/ui/board_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include "handeditor/print_hands.h"
#include "handeditor/ui/form_main.h"
#include "platform/text_codec.h"
#include "platform/ui/font_mapping.h"
#include "records/ui/printer_text.h"
#include "records/ui/sheet_printing.h"

namespace quorvel::handeditor {

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

// OK and Cancel at the foot of a dialog.
QHBoxLayout* buttonRow(QPushButton* ok, QPushButton* cancel) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    ok->setDefault(true);
    return row;
}

// A stored number of 0 marks an empty slot.
QString slotCaption(const TFormMain& form, int slot) {
    const int number = form.Store.slot(slot).number;
    return number != 0 ? QString("No. %1").arg(number) : QString("... new");
}

// The source of a copy or the board to delete exists: a used slot, or the current slot
// while the window holds a pending board.
bool hasBoard(const TFormMain& form, int slot) {
    return form.Store.slot(slot).number != 0 ||
           (slot == form.CurrentSlot && form.HasPendingEdit());
}

}  // namespace

// Button ids are the slot numbers 1 to 32, so checkedId gives the slot directly. Slots 1 to 16
// fill the first column and 17 to 32 the second; slot 20 (i = 19) sits in row 3 of column 1.
SlotList::SlotList(QWidget* parent, const QString& title) {
    box = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(0);
    m_group = new QButtonGroup(box);
    for (int i = 0; i < 32; ++i) {
        auto* r = new QRadioButton(box);
        r->setObjectName(QString("Slot%1").arg(i + 1));
        m_group->addButton(r, i + 1);
        grid->addWidget(r, i % 16, i / 16);
        items[static_cast<std::size_t>(i)] = r;
    }
}

void SlotList::rebuild(const TFormMain& form) {
    for (int slot = 1; slot <= 32; ++slot) {
        items[static_cast<std::size_t>(slot - 1)]->setText(slotCaption(form, slot));
    }
}

void SlotList::select(int slot) {
    items[static_cast<std::size_t>(slot - 1)]->setChecked(true);
}

// checkedId is -1 while no button is checked, and this becomes 0.
int SlotList::selected() const {
    return std::max(0, m_group->checkedId());
}

// --- Select Board and Delete Board ----------------------------------------------------

SlotDialog::SlotDialog(TFormMain& form, const char* name, const char* title)
    : QDialog(&form), list(this, "&Board No."), m_form(form) {
    setObjectName(name);
    setWindowTitle(title);
    OkBtn = button(this, "OkBtn", "OK");
    CancelBtn = button(this, "CancelBtn", "Cancel");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list.box);
    layout->addLayout(buttonRow(OkBtn, CancelBtn));
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// FormShow runs before the dialog appears, so the captions match the store and result is reset on
// every showing; a Cancel then leaves 0.
void SlotDialog::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void SlotDialog::FormShow() {
    result = 0;
    list.rebuild(m_form);
    list.select(m_form.CurrentSlot);
}

TDilgSel::TDilgSel(TFormMain& form) : SlotDialog(form, "TDilgSel", "Select Board") {}

// Choosing nothing or the current slot closes with result 0. Otherwise, a pending edit asks Yes,
// No or Cancel: Cancel keeps the dialog open and Yes sets storeFirst. storeFirst is reset first so
// that an earlier Yes does not carry over.
void TDilgSel::OkBtnClick() {
    storeFirst = false;
    const int slot = list.selected();
    if (slot == 0 || slot == m_form.CurrentSlot) {
        accept();
        return;
    }
    if (m_form.HasPendingEdit()) {
        const TFormMain::Answer a = m_form.askYesNoCancel(kSaveBoardChanges);
        if (a == TFormMain::Answer::Cancel) return;
        storeFirst = a == TFormMain::Answer::Yes;
    }
    result = slot;
    accept();
}

TDilgDel::TDilgDel(TFormMain& form) : SlotDialog(form, "TDilgDel", "Delete Board") {}

// No choice or an empty slot shows an error and keeps the dialog open, as does a No to the
// confirmation; result is set only after both pass.
void TDilgDel::OkBtnClick() {
    const int slot = list.selected();
    if (slot == 0 || !hasBoard(m_form, slot)) {
        m_form.errorBox(kSelectedBoardEmpty);
        return;
    }
    if (!m_form.askYesNo(kDeleteBoardQuestion)) return;
    result = slot;
    accept();
}

// --- Copy Board -------------------------------------------------------------------------

TDilgCopy::TDilgCopy(TFormMain& form)
    : QDialog(&form),
      source(this, "&Source Board. No."),
      destination(this, "&Destination Board. No."),
      m_form(form) {
    setObjectName("TDilgCopy");
    setWindowTitle("Copy Board");
    source.box->setObjectName("SourceGroup");
    destination.box->setObjectName("DestinationGroup");
    OkBtn = button(this, "OkBtn", "OK");
    CancelBtn = button(this, "CancelBtn", "Cancel");
    auto* lists = new QHBoxLayout;
    lists->addWidget(source.box);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(new QLabel("Copy", this));
    middle->addWidget(new QLabel("==>", this));
    middle->addStretch();
    lists->addLayout(middle);
    lists->addWidget(destination.box);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(buttonRow(OkBtn, CancelBtn));
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TDilgCopy::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

// Both lists start on the current slot, and both results stay 0 until OK passes its checks.
void TDilgCopy::FormShow() {
    sourceSlot = destinationSlot = 0;
    source.rebuild(m_form);
    destination.rebuild(m_form);
    source.select(m_form.CurrentSlot);
    destination.select(m_form.CurrentSlot);
}

// The checks run in order: a destination, then a source that holds a board, then a confirmation.
// That confirmation is for overwriting a stored board or, when the destination is the empty
// current slot, the board being entered there. Any error or No keeps the dialog open with both
// slots still 0.
void TDilgCopy::OkBtnClick() {
    const int from = source.selected(), to = destination.selected();
    if (to == 0) {
        m_form.errorBox(kNoDestination);
        return;
    }
    if (from == 0 || !hasBoard(m_form, from)) {
        m_form.errorBox(kSourceEmpty);
        return;
    }
    if (m_form.Store.slot(to).number != 0) {
        if (!m_form.askYesNo(kDestinationExists)) return;
    } else if (to == m_form.CurrentSlot && m_form.HasPendingEdit()) {
        if (!m_form.askYesNo(kDestinationEdited)) return;
    }
    sourceSlot = from;
    destinationSlot = to;
    accept();
}

// --- Swap Hands -------------------------------------------------------------------------

TDilgSwap::TDilgSwap(TFormMain& form) : QDialog(&form) {
    setObjectName("TDilgSwap");
    setWindowTitle("Swap Hands");
    auto* box = new QGroupBox("&Direction", this);
    auto* column = new QVBoxLayout(box);
    const char* texts[6] = {" N <--> S", " N <--> E", " N <--> W",
                            " S <--> E", " S <--> W", " E <--> W"};
    for (int i = 0; i < 6; ++i) {
        auto* r = new QRadioButton(texts[i], box);
        r->setObjectName(QString("Pair%1").arg(i));
        column->addWidget(r);
        items[static_cast<std::size_t>(i)] = r;
    }
    // The first pair is checked only here, so the last choice stays from one showing to the next.
    items[0]->setChecked(true);
    OkBtn = button(this, "OkBtn", "OK");
    CancelBtn = button(this, "CancelBtn", "Cancel");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(buttonRow(OkBtn, CancelBtn));
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
}

void TDilgSwap::showEvent(QShowEvent* event) {
    // Only the result is reset on showing. A close by Escape or the title bar goes to
    // QDialog::reject and so leaves {-1, -1}.
    result = {-1, -1};
    QDialog::showEvent(event);
}

void TDilgSwap::OkBtnClick() {
    // Seats North 0, South 1, East 2, West 3.
    constexpr std::pair<int, int> kPairs[6] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    for (int i = 0; i < 6; ++i) {
        if (items[static_cast<std::size_t>(i)]->isChecked()) result = kPairs[i];
    }
    accept();
}

void TDilgSwap::CancelBtnClick() {
    result = {-1, -1};
    reject();
}

// --- Comments ---------------------------------------------------------------------------

TDilgMemo::TDilgMemo(TFormMain& form) : QDialog(&form), m_form(form) {
    setObjectName("TDilgMemo");
    setWindowTitle("Comments");
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    OkBtn = button(this, "OkBtn", "OK");
    CancelBtn = button(this, "CancelBtn", "Cancel");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Memo1);
    layout->addLayout(buttonRow(OkBtn, CancelBtn));
    resize(form.windowMode() == 0 ? 640 : 700, 420);
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        // Past 32767 characters the last character of the text is removed, and the deletion raises
        // textChanged again until the text fits.
        if (Memo1->toPlainText().size() > 32767) {
            QTextCursor c = Memo1->textCursor();
            c.movePosition(QTextCursor::End);
            c.deletePreviousChar();
        }
        // Any change counts, setPlainText in FormShow included, which is why FormShow clears the
        // flag afterwards.
        modified = true;
    });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
}

void TDilgMemo::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TDilgMemo::FormShow() {
    const EditorLanguage& t = m_form.texts();
    Label1->setText(QString::fromStdString(t.text(kCommentsLabel)));
    // The label is bold only when the window mode is not 0 and the text font asks for bold.
    Label1->setFont(platform::makeFont(t.textFont.name, t.textFont.height,
                                       m_form.windowMode() != 0 && t.textFont.bold));
    Memo1->setFont(platform::makeFont(t.fixedFont.name, t.fixedFont.height, false));
    QStringList lines;
    // Comments are kept in Windows-1252 and decoded for the editor, and OK encodes them back.
    for (const std::string& c : m_form.Store.comments) {
        lines << QString::fromStdString(platform::decodeText(c, platform::Codepage::Windows1252));
    }
    Memo1->setPlainText(lines.join("\n"));
    Memo1->moveCursor(QTextCursor::Start);
    Memo1->setFocus();
    modified = false;
}

void TDilgMemo::OkBtnClick() {
    // At most 400 lines are kept, the reader's limit, and trailing empty lines are dropped. The
    // comments are always replaced, but StoreModified is set only after an edit.
    const QStringList lines = Memo1->toPlainText().split('\n');
    std::vector<std::string> comments;
    for (int i = 0; i < std::min<int>(lines.size(), 400); ++i) {
        comments.push_back(platform::encodeText(lines[i].toStdString(),
                                                platform::Codepage::Windows1252));
    }
    while (!comments.empty() && comments.back().empty()) comments.pop_back();
    m_form.Store.comments = std::move(comments);
    if (modified) m_form.StoreModified = true;
    accept();
}

void TDilgMemo::CancelBtnClick() {
    // A No leaves the dialog open. It calls QDialog::reject directly, because the override of
    // reject would call this method again.
    if (modified && !m_form.askYesNo(kDiscardComments)) return;
    QDialog::reject();
}

// Escape and the title-bar close go through the same discard question as Cancel.
void TDilgMemo::reject() {
    CancelBtnClick();
}

// --- Print Hands ------------------------------------------------------------------------

TDilgPrHn::TDilgPrHn(TFormMain& form) : QDialog(&form), m_form(form) {
    setObjectName("TDilgPrHn");
    setWindowTitle("Print Hands");
    auto* box = new QGroupBox("&Board No.", this);
    auto* grid = new QGridLayout(box);
    for (int i = 0; i < 32; ++i) {
        auto* c = new QCheckBox(box);
        c->setObjectName(QString("CheckBox%1").arg(i + 1));
        // The boxes form four columns of eight: slot n is in row (n - 1) % 8 of column (n - 1) /
        // 8.
        grid->addWidget(c, i % 8, i / 8);
        CheckBoxes[static_cast<std::size_t>(i)] = c;
    }
    CheckBox34 = new QCheckBox("Print C&omments", this);
    CheckBox34->setObjectName("CheckBox34");
    BitBtn3 = button(this, "BitBtn3", "&Clear");
    BitBtn4 = button(this, "BitBtn4", "Select &All");
    BitBtn2 = button(this, "BitBtn2", "Cancel");
    BitBtn5 = button(this, "BitBtn5", "&Print...");
    BitBtn5->setDefault(true);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BitBtn3, BitBtn4, BitBtn5, BitBtn2}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(CheckBox34);
    layout->addLayout(buttons);
    // Clear and Select All touch only used slots; the boxes of empty slots stay disabled and
    // unticked.
    const auto tickUsed = [this](bool ticked) {
        for (int i = 0; i < 32; ++i) {
            if (m_form.Store.slotBoards[static_cast<std::size_t>(i)].number != 0) {
                CheckBoxes[static_cast<std::size_t>(i)]->setChecked(ticked);
            }
        }
    };
    connect(BitBtn3, &QPushButton::clicked, this, [tickUsed] { tickUsed(false); });
    connect(BitBtn4, &QPushButton::clicked, this, [tickUsed] { tickUsed(true); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
}

void TDilgPrHn::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

// All boxes start unticked on each showing, and only slots with a board can be ticked.
void TDilgPrHn::FormShow() {
    for (int slot = 1; slot <= 32; ++slot) {
        QCheckBox* c = CheckBoxes[static_cast<std::size_t>(slot - 1)];
        c->setText(slotCaption(m_form, slot));
        c->setEnabled(m_form.Store.slot(slot).number != 0);
        c->setChecked(false);
    }
}

void TDilgPrHn::BitBtn5Click() {
    // Cancelling the printer dialog closes Print Hands as well.
    if (!records::RunPrintDialog(this)) {
        reject();
        return;
    }
    std::vector<int> chosen;
    // Slots are collected in increasing order, as printHandsJob expects.
    for (int slot = 1; slot <= 32; ++slot) {
        if (CheckBoxes[static_cast<std::size_t>(slot - 1)]->isChecked()) chosen.push_back(slot);
    }
    const std::vector<PrintLine> job =
        printHandsJob(m_form.Store, chosen, CheckBox34->isChecked(), m_form.outputLanguage());
    {
        // The wait cursor and the printer text live only for this block, so both are destroyed
        // before accept.
        records::WaitCursor wait;
        records::PrinterText out(records::SharedPrinter());
        out.setDocumentTitle("Hand Editor");
        const std::string indent(records::kPrintIndent);
        for (const PrintLine& line : job) {
            switch (line.kind) {
                case PrintLine::Kind::Heading:
                    records::PrintHeading(out, indent, line.text);
                    break;
                case PrintLine::Kind::FormFeed:
                    out.newPage();
                    break;
                case PrintLine::Kind::Rule:
                    records::PrintRule(out, indent, 102);
                    out.setBold(true);
                    break;
                case PrintLine::Kind::Text:
                    out.writeLine(indent + line.text);
                    break;
            }
        }
        records::EndPrintJob(out, this);
    }
    accept();
}

}  // namespace quorvel::handeditor
