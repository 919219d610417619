// TDilgCnd1 and TDilgCnd2.
#include "game/ui/restricted_deal_dialogs.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include "engine/engine_state.h"
#include "platform/ui/help_opener.h"
#include "platform/ui/message_box.h"
#include "state/code_tables.h"
#include "state/config.h"
#include "state/deal_choices.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "state/table_hooks.h"
#include "state/text_routines.h"

namespace quorvel::game {

namespace {

// Looks up a seat's name in the table row for the configured output language, with the language
// clamped to 0..9 so any setting still picks a row, and trims the blanks around the stored entry;
// callers pass seats 0..3.
QString seatName(int seat) {
    const int language = std::clamp(Config.OutputLanguage, 0, 9);
    return QString::fromUtf8(state::SeatNames[language][seat].data()).trimmed();
}

// Same lookup as seatName, over the vulnerability captions; callers pass codes 0..3.
QString vulnerabilityName(int code) {
    const int language = std::clamp(Config.OutputLanguage, 0, 9);
    return QString::fromUtf8(state::VulnerabilityNames[language][code].data()).trimmed();
}

// Builds the font named in text font slot 3 and raises a height of zero or less to 1, so the pixel
// size set is always positive.
QFont slotThreeFont() {
    const state::FontSlot& slot = Texts.FontSlots[3];
    QFont font(QString::fromStdString(slot.name));
    font.setPixelSize(std::max(slot.height, 1));
    return font;
}

// The id given here is what checkedId() later reports, so each group's ids must follow the order
// its callers treat as values.
QRadioButton* radio(QButtonGroup* group, QVBoxLayout* layout, const QString& caption, int id) {
    auto* button = new QRadioButton(caption);
    group->addButton(button, id);
    layout->addWidget(button);
    return button;
}

// Both dialogs' Help buttons open this same topic.
void showHelpTopic() {
    platform::openHelp(Texts.HelpFilePath, "::/qv0050.html");
}

// The engine record that storeEdits writes and TDilgCnd1::done reads back on cancel.
engine::DealConditionRecord& conditions() {
    return engine::Engine.deals.DealConditions;
}

}  // namespace

// ---- TDilgCnd2 ----

TDilgCnd2::TDilgCnd2(QWidget* parent) : QDialog(parent) {
    setObjectName("TDilgCnd2");
    setWindowTitle("Advanced Options");
    auto* dealerBox = new QGroupBox("Dealer");
    auto* dealerLayout = new QVBoxLayout(dealerBox);
    RadioGroup1 = new QButtonGroup(this);
    // Id 0 is Rotate and ids 1..4 are the seats. showEvent relabels ids 1..4 with localized names,
    // and TDilgCnd1::BitBtn1Click stores id 0 as 4 and id n as n-1.
    const char* dealers[] = {"&Rotate", "&North", "&South", "&East", "&West"};
    for (int i = 0; i < 5; ++i) radio(RadioGroup1, dealerLayout, dealers[i], i);
    auto* vulBox = new QGroupBox("Vulnerability");
    auto* vulLayout = new QVBoxLayout(vulBox);
    RadioGroup3 = new QButtonGroup(this);
    // Same id scheme as the dealer group: id 0 is Rotate, and showEvent relabels ids 1..4.
    const char* vuls[] = {"Rotate", "Neither vul", "NS vul", "EW vul", "Both vul"};
    for (int i = 0; i < 5; ++i) radio(RadioGroup3, vulLayout, vuls[i], i);
    auto* accuracyBox = new QGroupBox("Accuracy");
    auto* accuracyLayout = new QVBoxLayout(accuracyBox);
    RadioGroup2 = new QButtonGroup(this);
    // Ids 0..2; TDilgCnd1 copies the raw id on opening and converts it through accuracyTries on
    // OK.
    const char* accuracies[] = {"Ro&ugh  (Fast)", "N&ormal  (Slow)", "&Good  (Slowest)"};
    for (int i = 0; i < 3; ++i) radio(RadioGroup2, accuracyLayout, accuracies[i], i);
    auto* seedBox = new QGroupBox("Random Number Seed");
    seedBox->setObjectName("GroupBox1");
    auto* seedLayout = new QVBoxLayout(seedBox);
    // These two radios belong to no button group; both sit in seedBox. Edit1 is enabled only while
    // Specific is chosen, through the click handlers below and through apply.
    RadioButton1 = new QRadioButton("&Automatic");
    RadioButton2 = new QRadioButton("S&pecific Number:");
    Edit1 = new QLineEdit;
    Edit1->setObjectName("Edit1");
    // The seed text is checked only by specificSeed when OK is pressed.
    Edit1->setMaxLength(9);
    seedLayout->addWidget(RadioButton1);
    seedLayout->addWidget(RadioButton2);
    seedLayout->addWidget(Edit1);
    // clicked fires only on user clicks, so apply sets Edit1's enabled state itself for
    // programmatic changes.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { Edit1->setEnabled(false); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { Edit1->setEnabled(true); });

    auto* ok = new QPushButton("OK");
    auto* cancel = new QPushButton("Cancel");
    auto* help = new QPushButton("&Help");
    ok->setObjectName("BitBtn1");
    cancel->setObjectName("BitBtn2");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TDilgCnd2::BitBtn1Click);
    connect(cancel, &QPushButton::clicked, this, &TDilgCnd2::BitBtn2Click);
    connect(help, &QPushButton::clicked, this, showHelpTopic);

    auto* grid = new QGridLayout(this);
    grid->addWidget(dealerBox, 0, 0);
    grid->addWidget(vulBox, 0, 1);
    grid->addWidget(accuracyBox, 1, 0);
    grid->addWidget(seedBox, 1, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {ok, cancel, help}) buttons->addWidget(b);
    grid->addLayout(buttons, 2, 0, 1, 2);
    // Starts from the Snapshot defaults: Rotate dealer, Rotate vulnerability, Rough accuracy,
    // automatic seed, empty seed text, and a disabled Edit1.
    apply(Snapshot{});
}

// Fields follow the Snapshot order dealer, vulnerability, accuracy, automatic, seed; note that
// RadioGroup3 is vulnerability and RadioGroup2 is accuracy.
TDilgCnd2::Snapshot TDilgCnd2::current() const {
    return {RadioGroup1->checkedId(), RadioGroup3->checkedId(), RadioGroup2->checkedId(),
            RadioButton1->isChecked(), Edit1->text()};
}

// Each id is clamped into its group's range so that button() always finds a button. For example, a
// stored dealer of 7 selects 4 (West), and -1 selects 0 (Rotate).
void TDilgCnd2::apply(const Snapshot& s) {
    RadioGroup1->button(std::clamp(s.dealer, 0, 4))->setChecked(true);
    RadioGroup3->button(std::clamp(s.vulnerability, 0, 4))->setChecked(true);
    RadioGroup2->button(std::clamp(s.accuracy, 0, 2))->setChecked(true);
    RadioButton1->setChecked(s.automatic);
    RadioButton2->setChecked(!s.automatic);
    Edit1->setText(s.seed);
    Edit1->setEnabled(!s.automatic);
}

// Clears m_ok and snapshots the controls, so closing by any route but OK (Cancel, Esc, the close
// box) makes done() restore them. The seat and vulnerability captions are reloaded on every
// showing, so a language change appears the next time the dialog opens.
void TDilgCnd2::showEvent(QShowEvent* event) {
    m_ok = false;
    m_saved = current();
    for (int seat = 0; seat < 4; ++seat) RadioGroup1->button(seat + 1)->setText(seatName(seat));
    for (int code = 0; code < 4; ++code)
        RadioGroup3->button(code + 1)->setText(vulnerabilityName(code));
    QDialog::showEvent(event);
}

// With Specific chosen, text that specificSeed cannot parse plays a sound, shows an error and
// keeps the dialog open. With Automatic chosen, no check is made.
void TDilgCnd2::BitBtn1Click() {
    if (RadioButton2->isChecked() && !state::specificSeed(Edit1->text().toStdString())) {
        Hooks.PlaySoundIfEnabled(4);
        platform::showMessageBox(platform::BoxKind::Error,
                                 QString::fromStdString(Texts.MessageTexts[231]), this);
        return;
    }
    // m_ok must be set before accept(), because accept() goes through done(), which restores the
    // snapshot unless m_ok is true.
    m_ok = true;
    accept();
}

void TDilgCnd2::BitBtn2Click() {
    reject();
}

// Every close path ends here, so this one check covers Cancel, Esc and the close box.
void TDilgCnd2::done(int result) {
    if (!m_ok) apply(m_saved);
    QDialog::done(result);
}

// Called from TDilgCnd1::done on cancel. At that point DealChoices still holds the raw ids that
// TDilgCnd1::showEvent copied, so this dialog returns to its state when Restricted Deal opened,
// even if its own OK was pressed in between.
void TDilgCnd2::restoreFromDealChoices() {
    const state::DealChoiceValues& c = state::DealChoices;
    apply({c.DealDealerChoice, c.DealVulnerabilityChoice, c.DealAccuracy, c.DealSeedAutomatic == 1,
           QString::fromStdString(c.DealSeedText)});
}

// ---- TDilgCnd1 ----

TDilgCnd1::TDilgCnd1(TDilgCnd2* advanced, QWidget* parent) : QDialog(parent), m_advanced(advanced) {
    setObjectName("TDilgCnd1");
    setWindowTitle(" Restricted Deal");
    SpinEdit1 = new QSpinBox;
    SpinEdit1->setObjectName("SpinEdit1");
    // m_savedSpin also starts at 8, matching this first value.
    SpinEdit1->setRange(1, state::kMaxBoards);
    SpinEdit1->setValue(8);
    auto* spinLabel = new QLabel("Number of &Boards to Deal:");
    spinLabel->setBuddy(SpinEdit1);

    auto* box = new QGroupBox("Restrictions");
    box->setObjectName("GroupBox2");
    auto* grid = new QGridLayout(box);
    LbNS = new QLabel;
    LbNorth = new QLabel;
    LbSouth = new QLabel;
    LbEast = new QLabel;
    LbWest = new QLabel;
    // Each heading spans two grid columns (min and max) starting at column 2, so heading h uses
    // columns 2+2h and 3+2h. For example, West (h=4) takes columns 10 and 11.
    QLabel* heads[] = {LbNS, LbNorth, LbSouth, LbEast, LbWest};
    for (int h = 0; h < 5; ++h) {
        grid->addWidget(heads[h], 0, 2 + 2 * h, 1, 2, Qt::AlignHCenter);
        grid->addWidget(new QLabel("min    max"), 1, 2 + 2 * h, 1, 2, Qt::AlignHCenter);
    }
    // Eleven rows: three point rows, then four length rows and four honour rows with one row per
    // suit. The empty names continue the group named above them.
    const char* rowNames[] = {"High Card Points:",
                              "Distributional Points:",
                              "Total Points:",
                              "Length:",
                              "",
                              "",
                              "",
                              "Honors:",
                              "",
                              "",
                              ""};
    const char* suits[] = {"♠", "♥", "♦", "♣"};
    // One validator, owned by the dialog, serves all 110 edits. It accepts up to two characters,
    // each a digit or a space, so blank, padded and one- or two-digit values pass.
    auto* validator = new QRegularExpressionValidator(QRegularExpression("[0-9 ]{0,2}"), this);
    // Edit index = row*10 + k, named MaskEdit(index+1), in grid column 2+k. For example, row 3
    // (spade length) with k=4 gives index 34, MaskEdit35, in column 6, which is South's min.
    for (int row = 0; row < 11; ++row) {
        grid->addWidget(new QLabel(rowNames[row]), 2 + row, 0);
        // Rows 3..10 cycle through the four suits, so row 3 and row 7 both show spades.
        if (row >= 3) grid->addWidget(new QLabel(suits[(row - 3) % 4]), 2 + row, 1);
        for (int k = 0; k < 10; ++k) {
            const int index = row * 10 + k;
            auto* edit =
                new QLineEdit(QString::fromUtf8(state::conditionEditDefault(index + 1).data()));
            edit->setObjectName(QString("MaskEdit%1").arg(index + 1));
            edit->setMaxLength(2);
            edit->setValidator(validator);
            edit->setFixedWidth(30);
            grid->addWidget(edit, 2 + row, 2 + k);
            MaskEdits[index] = edit;
            // Also fires on the programmatic setText in done and BitBtn5Click, so the colour keeps
            // up with the text.
            connect(edit, &QLineEdit::textChanged, this, [this, index] { colourEdit(index); });
        }
    }
    Label18 = new QLabel;
    Label19 = new QLabel;
    grid->addWidget(Label18, 13, 0, 1, 12);
    grid->addWidget(Label19, 14, 0, 1, 12);

    auto* ok = new QPushButton("OK");
    auto* cancel = new QPushButton("Cancel");
    auto* advancedButton = new QPushButton("&Advanced...");
    auto* help = new QPushButton("&Help");
    auto* remove = new QPushButton("&Remove Restrictions");
    ok->setObjectName("BitBtn1");
    cancel->setObjectName("BitBtn2");
    advancedButton->setObjectName("BitBtn3");
    remove->setObjectName("BitBtn5");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TDilgCnd1::BitBtn1Click);
    connect(cancel, &QPushButton::clicked, this, &TDilgCnd1::BitBtn2Click);
    connect(advancedButton, &QPushButton::clicked, this, &TDilgCnd1::BitBtn3Click);
    connect(help, &QPushButton::clicked, this, &TDilgCnd1::BitBtn4Click);
    connect(remove, &QPushButton::clicked, this, &TDilgCnd1::BitBtn5Click);

    auto* layout = new QVBoxLayout(this);
    auto* spinRow = new QHBoxLayout;
    spinRow->addWidget(spinLabel);
    spinRow->addWidget(SpinEdit1);
    spinRow->addStretch();
    layout->addLayout(spinRow);
    layout->addWidget(box);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {ok, cancel, advancedButton, help, remove}) buttons->addWidget(b);
    layout->addLayout(buttons);
}

// Compares the exact text with the default text, so a value written differently from its default
// counts as changed and shows red.
void TDilgCnd1::colourEdit(int index) {
    const bool changed =
        MaskEdits[index]->text().toStdString() != state::conditionEditDefault(index + 1);
    MaskEdits[index]->setStyleSheet(changed ? "color: red" : "color: black");
}

// Each edit's text, parsed by conditionValue, goes into condition field i+1, which is the same
// numbering as the MaskEdit names.
void TDilgCnd1::storeEdits() {
    for (int i = 0; i < state::kConditionEdits; ++i) {
        state::conditionField(conditions(), i + 1) =
            state::conditionValue(MaskEdits[i]->text().toStdString());
    }
}

// Clears DialogResult so done() treats any close but OK as a cancel. It then records the spin
// value, the advanced dialog's raw ids and the current edits, which is exactly the state done()
// restores.
void TDilgCnd1::showEvent(QShowEvent* event) {
    Glob.DialogResult = 0;
    const QFont font = slotThreeFont();
    Label18->setFont(font);
    Label19->setFont(font);
    Label18->setText(QString::fromStdString(Texts.MessageTexts[155]));
    Label19->setText(QString::fromStdString(Texts.MessageTexts[156]));
    LbNS->setText(seatName(0) + "+" + seatName(1));
    QLabel* seats[] = {LbNorth, LbSouth, LbEast, LbWest};
    for (int seat = 0; seat < 4; ++seat) seats[seat]->setText(seatName(seat));
    m_savedSpin = SpinEdit1->value();
    state::DealChoices.DealDealerChoice = m_advanced->RadioGroup1->checkedId();
    state::DealChoices.DealAccuracy = m_advanced->RadioGroup2->checkedId();
    state::DealChoices.DealVulnerabilityChoice = m_advanced->RadioGroup3->checkedId();
    state::DealChoices.DealSeedAutomatic = m_advanced->RadioButton1->isChecked() ? 1 : 0;
    state::DealChoices.DealSeedText = m_advanced->Edit1->text().toStdString();
    // Storing the edits on opening makes DealConditions match the dialog, so a cancel reads back
    // what was shown rather than some older values.
    storeEdits();
    QDialog::showEvent(event);
}

// Only the texts are reset, and colourEdit turns them black again; DealConditions changes only on
// OK.
void TDilgCnd1::BitBtn5Click() {
    for (int i = 0; i < state::kConditionEdits; ++i)
        MaskEdits[i]->setText(QString::fromUtf8(state::conditionEditDefault(i + 1).data()));
}

// Modal; TDilgCnd2 keeps or restores its own controls, and this dialog reads them on OK.
void TDilgCnd1::BitBtn3Click() {
    m_advanced->exec();
}

void TDilgCnd1::BitBtn4Click() {
    showHelpTopic();
}

// Blank edits get their default text back before storing, so conditionValue never receives an
// empty field.
void TDilgCnd1::BitBtn1Click() {
    state::DealChoices.BoardsToDeal = SpinEdit1->value();
    for (int i = 0; i < state::kConditionEdits; ++i) {
        if (MaskEdits[i]->text().trimmed().isEmpty())
            MaskEdits[i]->setText(QString::fromUtf8(state::conditionEditDefault(i + 1).data()));
    }
    storeEdits();
    const int dealer = m_advanced->RadioGroup1->checkedId();
    const int vulnerability = m_advanced->RadioGroup3->checkedId();
    // Rotate (id 0) is stored as 4 and seats 1..4 as 0..3; for example, East (id 3) becomes 2.
    // Vulnerability follows the same mapping, so Both vul (4) becomes 3.
    state::DealChoices.DealDealerChoice = dealer == 0 ? 4 : dealer - 1;
    state::DealChoices.DealVulnerabilityChoice = vulnerability == 0 ? 4 : vulnerability - 1;
    state::DealChoices.DealAccuracy = state::accuracyTries(m_advanced->RadioGroup2->checkedId());
    state::DealChoices.DealSeedAutomatic = m_advanced->RadioButton1->isChecked() ? 1 : 0;
    state::DealChoices.DealSeedText = m_advanced->Edit1->text().toStdString();
    const auto typed = state::specificSeed(state::DealChoices.DealSeedText);
    // The clock supplies both seeds and the seed number when Automatic is chosen or the typed text
    // does not parse.
    if (state::DealChoices.DealSeedAutomatic == 1 || !typed) {
        const state::ClockSeeds seeds = state::DealSeedsFromClock();
        state::DealChoices.DealSeed1 = seeds.first;
        state::DealChoices.DealSeed2 = seeds.second;
        state::DealChoices.DealSeedNumber = seeds.clock;
    } else {
        state::DealChoices.DealSeedNumber = typed->number;
        state::DealChoices.DealSeed1 = typed->seed1;
        state::DealChoices.DealSeed2 = typed->seed2;
    }
    // Set before accept() so that done() skips the restore.
    Glob.DialogResult = 1;
    accept();
}

void TDilgCnd1::BitBtn2Click() {
    reject();
}

// On cancel, the spin value, the advanced dialog and the edits return to what showEvent recorded.
// The edits are rebuilt with QString::number from the stored fields, so they show plain digits
// rather than their exact earlier text.
void TDilgCnd1::done(int result) {
    if (Glob.DialogResult == 0) {
        SpinEdit1->setValue(m_savedSpin);
        m_advanced->restoreFromDealChoices();
        for (int i = 0; i < state::kConditionEdits; ++i) {
            MaskEdits[i]->setText(QString::number(state::conditionField(conditions(), i + 1)));
        }
    }
    QDialog::done(result);
}

}  // namespace quorvel::game
