/*
 * Builds the Other Options and 2-Team Match Options dialogs, which read the global Config when
 * shown and write it back on OK. Each constructor lays out its widgets, connects OK to a handler
 * that stores the values and calls accept(), and ends with FormShow. FormShow loads the current
 * values and centres the dialog over the main window. The 2-team dialog also lists the bidding
 * systems found in the bidsys folder and stores the closed-room pairs' system codes, level and
 * aggressiveness.
 */
#include "options/ui/other_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "compiler/convention_card.h"
#include "engine/engine_options.h"
#include "options/ui/dialog_frame.h"
#include "options/ui/play_dialogs.h"
#include "options/ui/signal_dialogs.h"
#include "platform/file_paths.h"
#include "platform/text_codec.h"
#include "platform/ui/font_mapping.h"
#include "state/config.h"
#include "state/data_folders.h"
#include "state/messages.h"
#include "state/output_words.h"
#include "state/qvglob.h"
#include "state/table_hooks.h"

namespace quorvel::options {

// Maps the Alerting item to the stored value: item 0 gives 0, item 1 gives 2 and item 2 gives 1.
// The index -1 (nothing checked), or any other index, also gives 1.
int alertValueOfItem(int item) {
    static const int values[] = {0, 2, 1};
    return item >= 0 && item < 3 ? values[item] : 1;
}

// Inverse of alertValueOfItem: 0 gives item 0 and 2 gives item 1. Any other value, 1 included,
// gives item 2, so 1 goes to item 2 and back to 1.
int alertItemOfValue(int value) {
    return value == 0 ? 0 : value == 2 ? 1 : 2;
}

// ---- Other Options ----

TDilgOthr::TDilgOthr(QWidget* parent) : QDialog(parent) {
    setObjectName("TDilgOthr");
    setWindowTitle(tr("Other Options"));
    auto* layout = new QGridLayout(this);
    // Item 0 is "10" and item 1 is "T". FormShow replaces item 1's caption with the output
    // language's honour word, with its mnemonic in front.
    RadioGroup2 = new TRadioGroup(this, "RadioGroup2", tr("Character Expression of Ten"),
                                  {"&10", "&T"}, 2);
    auto* trick = new QGroupBox(tr("Starting Next Trick"), this);
    auto* trickLayout = new QGridLayout(trick);
    RadioButton1 = new QRadioButton(tr("&Manually.  Press Enter Key or Click Mouse."), trick);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton2 = new QRadioButton(tr("Automatically.   &Delay Time is"), trick);
    RadioButton2->setObjectName("RadioButton2");
    SpinEdit1 = new QSpinBox(trick);
    SpinEdit1->setObjectName("SpinEdit1");
    // The delay is 1 to 99 seconds. The 4 shows only when the stored delay is 0, since FormShow
    // sets the spin box only for a nonzero delay.
    SpinEdit1->setRange(1, 99);
    SpinEdit1->setValue(4);
    trickLayout->addWidget(RadioButton1, 0, 0, 1, 3);
    trickLayout->addWidget(RadioButton2, 1, 0);
    trickLayout->addWidget(SpinEdit1, 1, 1);
    trickLayout->addWidget(new QLabel(tr("second(s)."), trick), 1, 2);

    auto* delays = new QGroupBox(tr("Minimum Delay"), this);
    auto* delayLayout = new QGridLayout(delays);
    SpinEdit2 = new QSpinBox(delays);
    SpinEdit3 = new QSpinBox(delays);
    SpinEdit2->setObjectName("SpinEdit2");
    SpinEdit3->setObjectName("SpinEdit3");
    int row = 0;
    // Both delay spin boxes get the same range, step and labels, one row each (rows 0 and 1).
    for (auto [spin, caption] : {std::pair<QSpinBox*, const char*>{SpinEdit2, "Bid:"},
                                 {SpinEdit3, "Play:"}}) {
        // Minimum delays run 0 to 9999 ms in steps of 10.
        spin->setRange(0, 9999);
        spin->setSingleStep(10);
        delayLayout->addWidget(new QLabel(tr(caption), delays), row, 0);
        delayLayout->addWidget(spin, row, 1);
        delayLayout->addWidget(new QLabel(tr("milli-seconds"), delays), row, 2);
        ++row;
    }

    auto* pairs = new QGroupBox(tr("Pairs Tournament Scoring"), this);
    auto* pairsLayout = new QVBoxLayout(pairs);
    pairsLayout->addWidget(new QLabel(tr("Matchpoint Pairs    IMP Pairs"), pairs));
    RadioButton3 = new QRadioButton(tr("&Simple MPs,          Simple Cross-IMPs"), pairs);
    RadioButton4 = new QRadioButton(tr("&Percentage,          Cross-IMPs / Comparison"), pairs);
    RadioButton3->setObjectName("RadioButton3");
    RadioButton4->setObjectName("RadioButton4");
    pairsLayout->addWidget(RadioButton3);
    pairsLayout->addWidget(RadioButton4);

    RadioGroup1 = new TRadioGroup(this, "RadioGroup1", tr("Alerting"),
                                  {"&No Alert", "Alert Alertable Calls Through &3NT",
                                   "Alert &All Alertable Calls"});

    auto* misc = new QGroupBox(tr("Miscellaneous"), this);
    auto* miscLayout = new QVBoxLayout(misc);
    // captions[i] and names[i] pair by index with Boxes[i] and with otherOptionValues(). The
    // object names are not in caption order: CheckBox1 is the fifth box.
    static const char* const captions[] = {
        "C&laim by the Computer",
        "C&oncession by the Computer",
        "Show &IMPs or Match Points at the End of Each Board",
        "&Become Declarer without Confirmation",
        "&Take Declarer's Seat when You Become Declarer",
        "Use the &Keyboard to Play a Card",
        "&Quorvel Window Stays Behind Raised Windows",
        "Show Card &Backs of the Hidden Hands",
        "Specify an Opening Lead Card"};
    static const char* const names[] = {"CheckBox3", "CheckBox4", "CheckBox5",
                                        "CheckBox6", "CheckBox1", "CheckBox7",
                                        "CheckBox8", "CheckBox2", "CheckBox9"};
    for (std::size_t i = 0; i < Boxes.size(); ++i) {
        Boxes[i] = new QCheckBox(tr(captions[i]), misc);
        Boxes[i]->setObjectName(names[i]);
        miscLayout->addWidget(Boxes[i]);
    }
    layout->addWidget(RadioGroup2, 0, 0);
    layout->addWidget(trick, 1, 0);
    layout->addWidget(delays, 2, 0);
    layout->addWidget(pairs, 3, 0);
    // Alerting spans rows 0 and 1 of the right column, and Miscellaneous spans rows 2 and 3; the
    // button row below spans both columns.
    layout->addWidget(RadioGroup1, 0, 1, 2, 1);
    layout->addWidget(misc, 2, 1, 2, 1);
    const ButtonRow buttons = addButtonRow(this, "BitBtn1", "BitBtn2", "BitBtn3");
    BitBtn1 = buttons.ok;
    layout->addLayout(buttons.layout, 4, 0, 1, 2);
    connect(BitBtn1, &QPushButton::clicked, this, &TDilgOthr::BitBtn1Click);
    // Loading at construction makes the dialog open with the stored settings.
    FormShow();
}

namespace {

// Lists the Config fields the Miscellaneous boxes stand for, in box order. FormShow and
// BitBtn1Click both walk this list, so each box needs its field at the same index here.
std::array<int*, 9> otherOptionValues() {
    return {&Config.Claim,          &Config.Concede,           &Config.DisplayDuplicateScore,
            &Config.BecomeDeclarer, &Config.TakeDeclarersSeat, &Config.KeyboardPlay,
            &Config.StayAtBottom,   &Config.ShowCardBack,      &Config.SpecifyOpeningLead};
}

}  // namespace

void TDilgOthr::FormShow() {
    const auto values = otherOptionValues();
    for (std::size_t i = 0; i < Boxes.size(); ++i) Boxes[i]->setChecked(*values[i] != 0);
    // This box is checked only for exactly 1, which overrides the loop's nonzero test: a stored 2
    // shows unchecked.
    Boxes[8]->setChecked(Config.SpecifyOpeningLead == 1);
    // A delay of 0 means manual. Any other value is the delay in seconds and selects
    // Automatically.
    if (Config.DelayAfterTrick != 0) {
        RadioButton2->setChecked(true);
        SpinEdit1->setValue(Config.DelayAfterTrick);
    } else {
        RadioButton1->setChecked(true);
    }
    (Config.PairsScoring != 0 ? RadioButton4 : RadioButton3)->setChecked(true);
    RadioGroup1->setItemIndex(alertItemOfValue(Config.Alert));
    SpinEdit2->setValue(Config.BidTiming);
    SpinEdit3->setValue(Config.PlayTiming);
    // A T10 of 2 selects "10", and any other value selects the letter.
    RadioGroup2->setItemIndex(Config.T10 == 2 ? 0 : 1);
    const std::string_view ten = state::outputWords(Config.OutputLanguage).honours[4];
    RadioGroup2->item(1)->setText("&" + QString::fromUtf8(ten.data(), static_cast<int>(ten.size())));
    // Centred, so the empty offset is not used.
    placeOverMainWindow(this, {}, true);
}

void TDilgOthr::BitBtn1Click() {
    const auto values = otherOptionValues();
    // Each box writes 1 or 0, so any other stored value becomes 1 after OK.
    for (std::size_t i = 0; i < Boxes.size(); ++i) *values[i] = Boxes[i]->isChecked() ? 1 : 0;
    // Manual stores 0; otherwise the spin box's value, 1 to 99.
    Config.DelayAfterTrick = RadioButton1->isChecked() ? 0 : SpinEdit1->value();
    Config.PairsScoring = RadioButton3->isChecked() ? 0 : 1;
    // With no alert item checked, the index -1 stores 1.
    Config.Alert = alertValueOfItem(RadioGroup1->itemIndex());
    Config.BidTiming = SpinEdit2->value();
    Config.PlayTiming = SpinEdit3->value();
    // Item 0 stores 2; item 1, or no item checked, stores 1.
    Config.T10 = RadioGroup2->itemIndex() == 0 ? 2 : 1;
    // The engine's copy of T10 is updated at once from the new value.
    engine::EngineOptions.T10 = state::engineOptionByte(Config.T10);
    // The hands are hidden and, once past the Ready phase, shown again, so the table is redrawn
    // with the new settings.
    state::Hooks.HideAllCards();
    if (state::Glob.GamePhase > state::Phase::Ready) state::Hooks.ShowHands();
    accept();
}

// ---- 2-Team Match Options ----

QStringList installedSystemItems(const std::filesystem::path& bidsys) {
    namespace fs = std::filesystem;
    // Gives one item per system: a file whose name starts with "conven." in any case and which has
    // a "bidtbl00" file with the same extension. For example, "conven.abc" next to "bidtbl00.abc"
    // gives "ABC : " followed by the title.
    QStringList items;
    std::error_code error;
    fs::directory_iterator it(platform::findPath(bidsys), error);
    // A folder that cannot be read gives an empty list.
    if (error) return items;
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        if (name.size() < 7 || !platform::sameNameIgnoringCase(name.substr(0, 7), "conven.")) continue;
        // The extension keeps its dot: "conven.abc" gives ".abc", so the table's name becomes
        // "bidtbl00.abc".
        const std::string extension = name.substr(6);  // with its dot
        if (!platform::pathExists(bidsys / ("bidtbl00" + extension))) continue;
        // The code drops the dot, is upper-cased and is padded with blanks to at least four
        // characters: "ab" gives "AB  ".
        std::string code = extension.substr(1);
        std::transform(code.begin(), code.end(), code.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        code.resize(std::max<std::size_t>(code.size(), 4), ' ');
        // This text stays when the file cannot be opened or has fewer than five lines.
        std::string title = " *** Error ***";
        auto reader = state::TextFileReader::open(entry.path());
        if (reader) {
            std::string line;
            bool complete = true;
            // complete stays true only if the file was not at its end before each of the five
            // reads, so line ends up holding the fifth line.
            for (int i = 0; i < 5; ++i) {
                complete = complete && !reader.value().atEnd();
                line = reader.value().readLine();
            }
            // The title is the fifth line from column 20, at most 80 characters. A line of 20
            // characters or fewer gives an empty title.
            if (complete) title = line.size() > 20 ? line.substr(20, 80) : std::string();
        }
        // The code and ": " come first, then the title decoded from Windows-1252.
        items << QString::fromStdString(code + ": ") +
                     QString::fromStdString(platform::decodeText(title, platform::Codepage::Windows1252));
    }
    return items;
}

TDilg2tea::TDilg2tea(QWidget* parent) : QDialog(parent) {
    setObjectName("TDilg2tea");
    setWindowTitle(tr("2-Team Match Options"));
    auto* layout = new QVBoxLayout(this);
    // Checked means the closed room takes its team mates' options, and DefaultCheckBoxClick
    // disables the Closed Room group.
    DefaultCheckBox = new QCheckBox(tr("&Closed Room pairs use the same options as their team mates"), this);
    DefaultCheckBox->setObjectName("DefaultCheckBox");
    layout->addWidget(DefaultCheckBox);
    auto* group = new QGroupBox(tr("Closed Room Options"), this);
    group->setObjectName("GroupBox1");
    auto* grid = new QGridLayout(group);
    ComboBox1 = new QComboBox(group);
    ComboBox2 = new QComboBox(group);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox2->setObjectName("ComboBox2");
    auto* label3 = new QLabel(withOutputWords(tr("Bidding System &NS:")), group);
    auto* label4 = new QLabel(withOutputWords(tr("Bidding System &EW:")), group);
    label3->setBuddy(ComboBox1);
    label4->setBuddy(ComboBox2);
    const state::FontSlot& slot = state::Texts.FontSlots[3];
    for (QComboBox* box : {ComboBox1, ComboBox2}) {
        box->setMaxVisibleItems(14);
        box->setFont(platform::makeFont(slot.name, slot.height, slot.bold));
        // A long system title makes the list wide, not the dialog: it stays on a small
        // screen, the list's items show whole when it opens.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(30);
    }
    grid->addWidget(label3, 0, 0);
    grid->addWidget(ComboBox1, 0, 1, 1, 2);
    grid->addWidget(label4, 1, 0);
    grid->addWidget(ComboBox2, 1, 1, 1, 2);
    // There are eleven items: level 0, then levels 1 to 9 and "X" for 10, each with its speed
    // label. The item index is the value stored in ClosedRoomPlayLevel.
    QStringList levels{"Level &0       Double Dummy Play"};
    static const char* const speeds[] = {"100MHz", "200MHz", "400MHz", "600MHz", "800MHz",
                                         "1.0GHz", "1.2GHz", "2.5GHz", "3.0GHz", "over 3GHz CPU"};
    for (int level = 1; level <= 10; ++level) {
        levels << QString("Level &%1       Fair Play     ( %2 )")
                      .arg(level == 10 ? QString("X") : QString::number(level))
                      .arg(speeds[level - 1]);
    }
    RadioGroup2 = new TRadioGroup(group, "RadioGroup2", tr("Level"), levels);
    // Eleven levels closely set, so that the dialog fits below the menu bar of an 800 x 600
    // screen.
    if (auto* levelsGrid = qobject_cast<QGridLayout*>(RadioGroup2->layout())) {
        levelsGrid->setVerticalSpacing(0);
    }
    // The aggressiveness items stand for values counted from 1: item index = value − 1 (see
    // FormShow and OkBtnClick).
    RadioGroup3 = new TRadioGroup(group, "RadioGroup3",
                                  withOutputWords(tr("&Bidding Aggressiveness NS")),
                                  aggressivenessItems());
    RadioGroup4 = new TRadioGroup(group, "RadioGroup4",
                                  withOutputWords(tr("Bidding &Aggressiveness EW")),
                                  aggressivenessItems());
    BitBtn1 = new QPushButton(tr("S&ignals..."), group);
    BitBtn1->setObjectName("BitBtn1");
    grid->addWidget(RadioGroup2, 2, 0, 2, 1);
    grid->addWidget(RadioGroup3, 2, 1);
    grid->addWidget(RadioGroup4, 3, 1);
    grid->addWidget(BitBtn1, 4, 1);
    layout->addWidget(group);
    const ButtonRow row = addButtonRow(this, "OkBtn", "CancelBtn");
    OkBtn = row.ok;
    layout->addLayout(row.layout);
    connect(DefaultCheckBox, &QCheckBox::clicked, this, &TDilg2tea::DefaultCheckBoxClick);
    connect(OkBtn, &QPushButton::clicked, this, &TDilg2tea::OkBtnClick);
    // Opens a modal Signals dialog built with true as its second argument. Its result is not read
    // here.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        TDilgSign closedRoomSignals(this, true);
        closedRoomSignals.exec();
    });
    FormShow();
}

namespace {

// Selects the last item of `box` whose code matches `code`; false when none does.
bool selectSystem(QComboBox* box, const std::string& code) {
    // Matches on the code's first three characters, upper-cased and blank-padded: "ab" gives "AB
    // ", which matches an item starting "AB  : ".
    std::string padded = code.substr(0, 3);
    std::transform(padded.begin(), padded.end(), padded.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    padded.resize(3, ' ');
    for (int i = box->count() - 1; i >= 0; --i) {
        if (box->itemText(i).left(3).toStdString() == padded) {
            box->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

}  // namespace

void TDilg2tea::FormShow() {
    const state::QVglob& g = state::Glob;
    DefaultCheckBox->setChecked(Config.ClosedRoomOptions == 0);
    // A stored level outside 0 to 10 unchecks every item.
    RadioGroup2->setItemIndex(Config.ClosedRoomPlayLevel);
    // The stored value 1 checks item 0.
    RadioGroup3->setItemIndex(Config.ClosedRoomBiddingAggressivenessNS - 1);
    RadioGroup4->setItemIndex(Config.ClosedRoomBiddingAggressivenessEW - 1);
    // The system list is read again each time the dialog is shown.
    const QStringList items = installedSystemItems(state::DataFolders.BidsysFolder);
    for (int side = 0; side < 2; ++side) {
        QComboBox* box = side == 0 ? ComboBox1 : ComboBox2;
        box->clear();
        box->addItems(items);
        // Nothing is selected to begin with. When neither code matches, the box stays empty and OK
        // leaves that side's code as it was.
        box->setCurrentIndex(-1);
        // The closed-room code at SystemCodes[4 + side] is tried first, then the side's own system
        // code.
        if (!selectSystem(box, g.SystemCodes[4 + side])) selectSystem(box, g.SystemCodes[side]);
    }
    // setChecked does not emit clicked, so the enabling is set here to match the box.
    DefaultCheckBoxClick();
    placeOverMainWindow(this, {}, true);
}

void TDilg2tea::DefaultCheckBoxClick() {
    // The closed-room controls are enabled only while the box is unchecked.
    const bool own = !DefaultCheckBox->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn1, RadioGroup2, RadioGroup3,
                                                      RadioGroup4, ComboBox1, ComboBox2}) {
        w->setEnabled(own);
    }
}

void TDilg2tea::OkBtnClick() {
    state::QVglob& g = state::Glob;
    // 0 means the closed room uses the team mates' options, and 1 means its own.
    Config.ClosedRoomOptions = DefaultCheckBox->isChecked() ? 0 : 1;
    // Level and types index the engine's tables: an unchecked group keeps its value.
    if (RadioGroup2->itemIndex() >= 0) Config.ClosedRoomPlayLevel = RadioGroup2->itemIndex();
    if (RadioGroup3->itemIndex() >= 0)
        Config.ClosedRoomBiddingAggressivenessNS = RadioGroup3->itemIndex() + 1;
    if (RadioGroup4->itemIndex() >= 0)
        Config.ClosedRoomBiddingAggressivenessEW = RadioGroup4->itemIndex() + 1;
    for (int side = 0; side < 2; ++side) {
        const QComboBox* box = side == 0 ? ComboBox1 : ComboBox2;
        // With no item selected (-1), the stored code is kept.
        if (box->currentIndex() >= 0) {
            // The code is the item's first three characters, blanks of a short code removed.
            g.SystemCodes[4 + side] = box->currentText().left(3).trimmed().toStdString();
        }
    }
    // The 2-team values are written only to Config and the closed-room system codes in the global
    // state.
    accept();
}

}  // namespace quorvel::options
