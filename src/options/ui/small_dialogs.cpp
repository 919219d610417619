/*
 * Builds four small modal dialogs: Set Contract, Select Board together with View Closed Room Play,
 * Alert, and About. Results travel through the global Glob instead of return values: Set Contract
 * writes DialogAccepted, Declarer and ContractText, and the board dialog writes SelectedBoard. Set
 * Contract and the board dialog call FormShow from their constructors to reset those results and
 * preset the choices. Alert waits for fill, which sets the picture and lines before calling its
 * own FormShow.
 */
#include "options/ui/small_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "game/neighbour_services.h"
#include "options/ui/dialog_frame.h"
#include "platform/ui/font_mapping.h"
#include "platform/ui/help_opener.h"
#include "state/code_tables.h"
#include "state/config.h"
#include "state/data_folders.h"
#include "state/deal_choices.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "state/screen_class.h"
#include "table/ui/widgets.h"

namespace quorvel::options {

namespace {

// Looks up the font slot by number in Texts.FontSlots; regular drops the slot's bold flag,
// otherwise the slot decides.
QFont slotFont(int slot, bool regular = false) {
    const state::FontSlot& f = state::Texts.FontSlots[static_cast<std::size_t>(slot)];
    return platform::makeFont(f.name, f.height, regular ? false : f.bold);
}

// Converts the message of that number from Texts to a QString.
QString message(int index) {
    return QString::fromStdString(Texts.message(index));
}

}  // namespace

// ---- Set Contract ----

TDilgCont::TDilgCont(QWidget* parent) : QDialog(parent) {
    setObjectName("TDilgCont");
    setWindowTitle(tr("Set Contract"));
    auto* layout = new QGridLayout(this);
    // Item order fixes the meaning of the indices: level index 0 is one, suit indices 0 to 4
    // follow the strain letters in applyChoice, and declarer indices run North, South, East, West,
    // which is the value stored in Glob.Declarer.
    LevelRadioGroup = new TRadioGroup(this, "LevelRadioGroup", tr("Level"),
                                      {"One (&1)", "Two (&2)", "Three (&3)", "Four (&4)",
                                       "Five (&5)", "Six (&6)", "Seven (&7)"});
    SuitRadioGroup = new TRadioGroup(this, "SuitRadioGroup", tr("Suit"),
                                     {"&Club", "D&iamond", "&Heart", "Sp&ade", "N&otrump"});
    DeclarerRadioGroup = new TRadioGroup(this, "DeclarerRadioGroup", tr("Declarer"),
                                         {"&North", "&South", "&East", "&West"});
    auto* others = new QGroupBox(tr("Others"), this);
    auto* othersLayout = new QVBoxLayout(others);
    DblCheckBox = new QCheckBox(tr("&Doubled"), others);
    RDblCheckBox = new QCheckBox(tr("&Redoubled"), others);
    PassOutCheckBox = new QCheckBox(tr("&Pass Out"), others);
    DblCheckBox->setObjectName("DblCheckBox");
    RDblCheckBox->setObjectName("RDblCheckBox");
    PassOutCheckBox->setObjectName("PassOutCheckBox");
    // All three boxes share boxRule, so every toggle reapplies the exclusion.
    for (QCheckBox* box : {DblCheckBox, RDblCheckBox, PassOutCheckBox}) {
        othersLayout->addWidget(box);
        connect(box, &QCheckBox::toggled, this, &TDilgCont::boxRule);
    }
    layout->addWidget(LevelRadioGroup, 0, 0, 2, 1);
    layout->addWidget(SuitRadioGroup, 0, 1, 2, 1);
    layout->addWidget(DeclarerRadioGroup, 0, 2);
    layout->addWidget(others, 1, 2);
    const ButtonRow row = addButtonRow(this, "BitBtn1", "BitBtn2");
    BitBtn1 = row.ok;
    layout->addLayout(row.layout, 2, 0, 1, 3);
    connect(BitBtn1, &QPushButton::clicked, this, &TDilgCont::BitBtn1Click);
    FormShow();
}

// A ticked box clears and disables the other two; Pass Out also the three groups.
void TDilgCont::boxRule() {
    const bool dbl = DblCheckBox->isChecked();
    const bool rdbl = RDblCheckBox->isChecked();
    const bool passOut = PassOutCheckBox->isChecked();
    // The blockers stop the setChecked calls below from firing toggled and re-entering boxRule;
    // the states were read beforehand, so the enabling below follows the boxes as the user left
    // them. Example: ticking Doubled clears and disables Redoubled and Pass Out while Doubled
    // stays enabled; unticking it enables both again.
    QSignalBlocker a(DblCheckBox), b(RDblCheckBox), c(PassOutCheckBox);
    // The first ticked box in the order Doubled, Redoubled, Pass Out is the one kept.
    if (dbl) {
        RDblCheckBox->setChecked(false);
        PassOutCheckBox->setChecked(false);
    } else if (rdbl) {
        DblCheckBox->setChecked(false);
        PassOutCheckBox->setChecked(false);
    } else if (passOut) {
        DblCheckBox->setChecked(false);
        RDblCheckBox->setChecked(false);
    }
    DblCheckBox->setEnabled(!rdbl && !passOut);
    RDblCheckBox->setEnabled(!dbl && !passOut);
    PassOutCheckBox->setEnabled(!dbl && !rdbl);
    // Pass Out greys out level, suit and declarer, since applyChoice ignores them for a passed-out
    // board.
    for (QWidget* group : std::initializer_list<QWidget*>{LevelRadioGroup, SuitRadioGroup,
                                                          DeclarerRadioGroup}) {
        group->setEnabled(!passOut);
    }
}

void TDilgCont::FormShow() {
    // Reset so that closing without OK leaves 0.
    Glob.DialogAccepted = 0;
    LevelRadioGroup->setItemIndex(0);
    SuitRadioGroup->setItemIndex(0);
    // Presets one club with South (index 1) as declarer.
    DeclarerRadioGroup->setItemIndex(1);
    for (int seat = 0; seat < 4; ++seat) {
        QRadioButton* item = DeclarerRadioGroup->item(seat);
        // Each seat caption is passed through withOutputWords.
        item->setText(withOutputWords(item->text()));
    }
    placeOverMainWindow(this, {60, 130});
}

void TDilgCont::BitBtn1Click() {
    // Set before applyChoice and accept.
    Glob.DialogAccepted = 1;
    applyChoice();
    accept();
}

// A passed-out board stores declarer 5 and "P.O."; otherwise ContractText is four characters: the
// level digit, the strain letter, then "X ", "XX" or two spaces. Example: level index 3, suit
// index 2 and Redoubled give "4HXX". The std::max calls turn an index of -1 into one club and
// North.
void TDilgCont::applyChoice() {
    if (PassOutCheckBox->isChecked()) {
        Glob.Declarer = 5;
        Glob.ContractText = "P.O.";
    } else {
        static const char strains[] = "CDHSN";
        std::string contract;
        contract += static_cast<char>('1' + std::max(LevelRadioGroup->itemIndex(), 0));
        contract += strains[std::max(SuitRadioGroup->itemIndex(), 0)];
        contract += DblCheckBox->isChecked() ? "X " : RDblCheckBox->isChecked() ? "XX" : "  ";
        Glob.Declarer = std::max(DeclarerRadioGroup->itemIndex(), 0);
        Glob.ContractText = contract;
    }
}

// ---- Select Board, View Closed Room Play ----

TDilgSbrd::TDilgSbrd(QWidget* parent, bool closedRoom) : QDialog(parent), m_closedRoom(closedRoom) {
    setObjectName(closedRoom ? "TDilgScrm" : "TDilgSbrd");
    setWindowTitle(closedRoom ? tr("View Closed Room Play") : tr("Select Board"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(tr("&Board No."), this);
    auto* grid = new QGridLayout(group);
    // 32 buttons in eight rows and four columns, filled column by column: button n goes to row n %
    // 8 and column n / 8, so button index 10 lands in row 2 of column 1.
    for (int n = 0; n < 32; ++n) {
        Boards[n] = new QRadioButton(group);
        Boards[n]->setObjectName(QString("RadioButton%1").arg(n + 1));
        grid->addWidget(Boards[n], n % 8, n / 8);
    }
    layout->addWidget(group);
    const ButtonRow row = addButtonRow(this, "BitBtn1", "BitBtn2");
    BitBtn1 = row.ok;
    layout->addLayout(row.layout);
    connect(BitBtn1, &QPushButton::clicked, this, &TDilgSbrd::BitBtn1Click);
    FormShow();
}

void TDilgSbrd::FormShow() {
    state::QVglob& g = Glob;
    // Reset so that cancelling or choosing nothing leaves 0.
    g.SelectedBoard = 0;
    // Closed-room results are read first when the auto player runs, so the statuses tested below
    // are current.
    if (m_closedRoom && g.AutoPlayerRunning != 0) game::ReadClosedRoomResults();
    for (int n = 0; n < 32; ++n) {
        QRadioButton* button = Boards[n];
        // Boards at or beyond BoardCount are hidden; the rest show their board number from the
        // score table.
        const bool shown = n < g.BoardCount;
        button->setVisible(shown);
        if (!shown) continue;
        button->setText(QString("No. %1").arg(g.BoardScoreTable.BoardNumbers[n]));
        // In View Closed Room Play, a board whose closed-room status is 4 is disabled and never
        // preselected.
        const bool pending = m_closedRoom && g.BoardScoreTable.ClosedRoomStatus[n] == 4;
        button->setEnabled(!pending);
        // BoardNumber counts from 1; in Select Board, a BoardNumber of 0 preselects the first
        // board.
        const bool current = n + 1 == g.BoardNumber || (!m_closedRoom && g.BoardNumber == 0 && n == 0);
        if (current && !pending) button->setChecked(true);
    }
    placeOverMainWindow(this, m_closedRoom ? QPoint(70, 70) : QPoint(50, 110));
}

void TDilgSbrd::BitBtn1Click() {
    // The buttons share one parent, so Qt's auto-exclusive radio buttons leave at most one
    // checked; its index plus 1 becomes SelectedBoard. When no button is both checked and enabled,
    // SelectedBoard keeps the 0 set in FormShow.
    for (int n = 0; n < 32; ++n) {
        if (Boards[n]->isVisible() || n < Glob.BoardCount) {
            if (Boards[n]->isChecked() && Boards[n]->isEnabled()) Glob.SelectedBoard = n + 1;
        }
    }
    accept();
}

// ---- Alert ----

TDilgAlt::TDilgAlt(QWidget* parent) : QDialog(parent) {
    setObjectName("TDilgAlt");
    setWindowTitle(tr("Alert"));
    auto* layout = new QHBoxLayout(this);
    BidPanel1 = new table::TPanel(this, "BidPanel1");
    BidPanel1->setColour(Qt::white);
    Bid = new table::TImage(BidPanel1, "Bid");
    layout->addWidget(BidPanel1, 0, Qt::AlignTop);
    auto* right = new QVBoxLayout;
    for (int i = 0; i < 4; ++i) {
        Lines[i] = new QLabel(this);
        Lines[i]->setObjectName(QString("Label%1").arg(i + 1));
        right->addWidget(Lines[i]);
    }
    BitBtn1 = new QPushButton(tr("OK"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setDefault(true);
    right->addWidget(BitBtn1, 0, Qt::AlignRight);
    layout->addLayout(right);
    // OK only closes the dialog; no result is written.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

void TDilgAlt::fill(const QPixmap& call, const std::array<std::string, 4>& lines) {
    Bid->setPicture(call);
    // A picture starts hidden, as every picture of the table does.
    Bid->show();
    // Each line is trimmed of surrounding white space.
    for (int i = 0; i < 4; ++i) Lines[i]->setText(QString::fromStdString(lines[i]).trimmed());
    // Placement and fonts are applied on every fill, after the content is set.
    FormShow();
}

void TDilgAlt::FormShow() {
    const int screenClass = state::Screen.ScreenClass;
    // Offsets by screen class; the class is clamped to 0..3, so class 5 uses the last pair.
    static const QPoint offsets[] = {{320, 180}, {420, 250}, {490, 316}, {618, 444}};
    const bool large = screenClass >= 2;
    // Screen classes 2 and up get the larger call panel.
    BidPanel1->setFixedSize(large ? QSize(49, 28) : QSize(45, 26));
    Bid->move(2, 2);
    // Font slot 3, with its own bold setting, is used for all four lines.
    const QFont font = slotFont(3);
    for (QLabel* line : Lines) line->setFont(font);
    placeOverMainWindow(this, offsets[std::clamp(screenClass, 0, 3)]);
}

// ---- About ----

TDilgAbou::TDilgAbou(QWidget* parent) : QDialog(parent) {
    setObjectName("TDilgAbou");
    // Message 0 supplies the product name for both the title and the large label.
    const QString product = message(0);
    setWindowTitle("About " + product);
    auto* layout = new QVBoxLayout(this);
    auto* icon = new QLabel(this);
    icon->setObjectName("Image1");
    icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    Label1 = new QLabel(product, this);
    Label1->setObjectName("Label1");
    QFont big = Label1->font();
    // Six points above the default size, in bold.
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    Label1->setFont(big);
    Label2 = new QLabel("Version  13.30", this);
    Label2->setObjectName("Label2");
    layout->addWidget(icon);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    // A button row with no second name; its OK only accepts.
    const ButtonRow row = addButtonRow(this, "BitBtn1", nullptr);
    layout->addLayout(row.layout);
    connect(row.ok, &QPushButton::clicked, this, &QDialog::accept);
    placeOverMainWindow(this, {}, true);
}

}  // namespace quorvel::options
