/*
 * Builds the Player Mode, Level and Bidding Aggressiveness dialogs and the helpers that carry the
 * Level dialog's choices into the engine. Each constructor builds its widgets, wires the clicks
 * and ends by calling FormShow. FormShow loads the controls from the shared Glob and Config values
 * and places the dialog over the main window. Each OK handler writes the controls back to Glob or
 * Config, copies the affected bytes into engine::EngineOptions, then accepts. Player Mode enables
 * its seat boxes only in Multi-Control Mode, and Level greys its double-dummy defence boxes at
 * level 0.
 */
#include "options/ui/play_dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "engine/engine_options.h"
#include "game/neighbour_services.h"
#include "options/ui/dialog_frame.h"
#include "state/config.h"
#include "state/qvglob.h"
#include "state/table_hooks.h"
#include "state/text_routines.h"
#include "table/ui/widgets.h"
#include "table/welcome_texts.h"

namespace quorvel::options {

// Item i stands for stored type i + 1: TDilgAgrs reads and writes with that offset, so this order
// must match the types A to D.
QStringList aggressivenessItems() {
    return {"Type A     Slightly Conservative", "Type B     Normal",
            "Type C     Slightly Aggressive", "Type D     Aggressive"};
}

// The 11 items are indexed by level, so item index equals the stored level, and levelRule treats
// index 0 as double-dummy play. Level 10 is captioned "X" with mnemonic &X, and the others use
// their digit. For example, level 3 gives "Level &3       Fair Play     (  <playLevelCpu(3)> CPU
// )".
QStringList levelItems() {
    QStringList items{"Level &0       Double Dummy Play"};
    for (int level = 1; level <= 10; ++level) {
        items << QString("Level &%1       Fair Play     (  %2 CPU )")
                     .arg(level == 10 ? QString("X") : QString::number(level))
                     .arg(table::toQString(table::playLevelCpu(level)));
    }
    return items;
}

// Play parameters always follow the level. The practice tactics reach ScoringTactics only outside
// a two- or three-team match, a pairs tournament or a results-recording mode of TableA or later.
// In those sessions the engine keeps whatever tactics it already had.
void applyLevelToEngine(int level, int practiceStrategy) {
    game::ApplyPlayParameters(level, 0);
    const state::QVglob& g = Glob;
    const bool scoredSession = g.TwoTeamMatch == 1 || g.ThreeTeamMatch == 1 ||
                               g.PairsTournament == 1 ||
                               g.RecordResultsMode >= state::record_results::TableA;
    if (!scoredSession) {
        engine::EngineOptions.ScoringTactics = state::engineOptionByte(practiceStrategy);
    }
}

// Acts only when the request differs from Config.FixRandom, so repeating the current setting
// leaves the seeds in use untouched. Switching on loads the two fixed seed constants. Switching
// off draws fresh seeds from the clock, each truncated to 16 bits.
void applyFixedSeeds(bool fixed) {
    auto& e = engine::EngineOptions;
    if (fixed && Config.FixRandom == 0) {
        Config.FixRandom = 1;
        e.SeedStart1 = engine::kFixedSeed1;
        e.SeedStart2 = engine::kFixedSeed2;
    } else if (!fixed && Config.FixRandom == 1) {
        Config.FixRandom = 0;
        const state::ClockSeeds seeds = state::DealSeedsFromClock();
        e.SeedStart1 = static_cast<std::uint16_t>(seeds.first);
        e.SeedStart2 = static_cast<std::uint16_t>(seeds.second);
    }
}

// ---- Player Mode ----

TDilgPmod::TDilgPmod(QWidget* parent) : QDialog(parent) {
    setObjectName("TDilgPmod");
    setWindowTitle(tr("Player Mode"));
    auto* layout = new QVBoxLayout(this);
    auto* modes = new QGridLayout;
    RadioBtnBeginner = new QRadioButton(tr("&Beginner's Mode"), this);
    RadioBtnNormal = new QRadioButton(tr("N&ormal Mode"), this);
    RadioBtnMulti = new QRadioButton(tr("&Multi-Control Mode"), this);
    RadioBtnBeginner->setObjectName("RadioBtnBeginner");
    RadioBtnNormal->setObjectName("RadioBtnNormal");
    RadioBtnMulti->setObjectName("RadioBtnMulti");
    BitBtn2 = new QPushButton(tr("Beginner"), this);
    BitBtn1 = new QPushButton(tr("Normal"), this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn1->setObjectName("BitBtn1");
    Panel1 = new table::TPanel(this, "Panel1");
    auto* panelLayout = new QGridLayout(Panel1);
    Label1 = new QLabel(tr("You Control"), Panel1);
    Label1->setObjectName("Label1");
    panelLayout->addWidget(Label1, 0, 0, 1, 2);
    // Index order N, S, E, W matches both SeatBoxes and Glob.SeatKinds, which FormShow and
    // BitBtn3Click index by the same seat number.
    static const char* const names[] = {"CheckBoxN", "CheckBoxS", "CheckBoxE", "CheckBoxW"};
    static const char* const captions[] = {"&North", "&South", "&East", "&West"};
    // Greyed seats stay readable on the grey panel: their captions take a darker grey
    // than the style's, which would all but vanish there.
    QPalette greyed = Panel1->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        greyed.setColor(QPalette::Disabled, role, QColor(96, 96, 96));
    }
    for (int seat = 0; seat < 4; ++seat) {
        SeatBoxes[seat] = new QCheckBox(captions[seat], Panel1);
        SeatBoxes[seat]->setObjectName(names[seat]);
        SeatBoxes[seat]->setPalette(greyed);
        // Row 1 + seat / 2 and column seat % 2 put North and South on row 1 and East and West on
        // row 2, below the label on row 0.
        panelLayout->addWidget(SeatBoxes[seat], 1 + seat / 2, seat % 2);
    }
    modes->addWidget(RadioBtnBeginner, 0, 0);
    modes->addWidget(RadioBtnNormal, 0, 1);
    modes->addWidget(RadioBtnMulti, 0, 2);
    modes->addWidget(BitBtn2, 1, 0);
    modes->addWidget(BitBtn1, 1, 1);
    modes->addWidget(Panel1, 1, 2);
    layout->addLayout(modes);
    const ButtonRow row = addButtonRow(this, "BitBtn3", "BitBtn4", "BitBtn5");
    BitBtn3 = row.ok;
    BitBtn4 = row.cancel;
    layout->addLayout(row.layout);

    // The radio buttons, the two picture buttons and the panel all go through chooseMode, so the
    // seat boxes' enabled state always follows the mode chosen.
    connect(RadioBtnBeginner, &QRadioButton::clicked, this, [this] { chooseMode(RadioBtnBeginner); });
    connect(RadioBtnNormal, &QRadioButton::clicked, this, [this] { chooseMode(RadioBtnNormal); });
    connect(RadioBtnMulti, &QRadioButton::clicked, this, [this] { chooseMode(RadioBtnMulti); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { chooseMode(RadioBtnBeginner); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { chooseMode(RadioBtnNormal); });
    connect(Panel1, &table::TPanel::clicked, this, [this] { chooseMode(RadioBtnMulti); });
    // Only OK is wired to a handler here; OK alone writes Glob.
    connect(BitBtn3, &QPushButton::clicked, this, &TDilgPmod::BitBtn3Click);
    FormShow();
}

// Checking the mode's button also unchecks the other modes, since they share this parent. The seat
// boxes are usable only while Multi-Control is chosen.
void TDilgPmod::chooseMode(QRadioButton* mode) {
    mode->setChecked(true);
    for (QCheckBox* box : SeatBoxes) box->setEnabled(mode == RadioBtnMulti);
}

// DialogAccepted stays 0 unless BitBtn3Click sets it to 1. Any mode other than Normal or Beginner
// opens as Multi-Control, with each box ticked when its seat is a User seat. In Normal or Beginner
// the boxes keep their previous ticks.
void TDilgPmod::FormShow() {
    Glob.DialogAccepted = 0;
    if (Glob.PlayerMode == state::player_mode::Normal) {
        chooseMode(RadioBtnNormal);
    } else if (Glob.PlayerMode == state::player_mode::Beginner) {
        chooseMode(RadioBtnBeginner);
    } else {
        chooseMode(RadioBtnMulti);
        for (int seat = 0; seat < 4; ++seat)
            SeatBoxes[seat]->setChecked(Glob.SeatKinds[seat] == state::seat_kind::User);
    }
    for (int seat = 0; seat < 4; ++seat) {
        SeatBoxes[seat]->setText(withOutputWords(SeatBoxes[seat]->text()));
    }
    placeOverMainWindow(this, {10, 65});
}

// Seat kinds are written only in the Multi-Control branch, and a Multi-Control choice with no
// ticked seat is stored as ComputerOnly. For example, ticking only South stores Computer, User,
// Computer, Computer and MultiControl.
void TDilgPmod::BitBtn3Click() {
    Glob.DialogAccepted = 1;
    if (RadioBtnNormal->isChecked()) {
        Glob.PlayerMode = state::player_mode::Normal;
    } else if (RadioBtnBeginner->isChecked()) {
        Glob.PlayerMode = state::player_mode::Beginner;
    } else {
        bool any = false;
        for (int seat = 0; seat < 4; ++seat) {
            Glob.SeatKinds[seat] =
                SeatBoxes[seat]->isChecked() ? state::seat_kind::User : state::seat_kind::Computer;
            any = any || SeatBoxes[seat]->isChecked();
        }
        Glob.PlayerMode = any ? state::player_mode::MultiControl : state::player_mode::ComputerOnly;
    }
    accept();
}

// ---- Level ----

TDilgLevl::TDilgLevl(QWidget* parent) : QDialog(parent) {
    setObjectName("TDilgLevl");
    setWindowTitle(tr("Level"));
    auto* layout = new QVBoxLayout(this);
    RadioGroup1 = new TRadioGroup(this, "RadioGroup1", tr("Level"), levelItems());
    RadioGroup2 = new TRadioGroup(this, "RadioGroup2", tr("Tactics for Practice Session"),
                                  {"&Match Point Mode (Try to Take Extra Tricks) ",
                                   "&IMP Mode (Make a Contract Safely)"});
    FixRandomCheckBox =
        new QCheckBox(tr("&Fix Random Number Seed for the Computer's Bid and Play"), this);
    FixRandomCheckBox->setObjectName("FixRandomCheckBox");
    auto* group = new QGroupBox(tr("Double Dummy Defense"), this);
    group->setObjectName("GroupBox1");
    auto* groupLayout = new QVBoxLayout(group);
    DoubleDummyDefenseCheckBox = new QCheckBox(tr("By the &Computer Pair"), group);
    DoubleDummyDefenseCheckBox->setObjectName("DoubleDummyDefenseCheckBox");
    DoubleDummyPartnerCheckBox = new QCheckBox(tr("By Your Computer &Partner"), group);
    DoubleDummyPartnerCheckBox->setObjectName("DoubleDummyPartnerCheckBox");
    groupLayout->addWidget(DoubleDummyDefenseCheckBox);
    groupLayout->addWidget(DoubleDummyPartnerCheckBox);
    for (QWidget* w : std::initializer_list<QWidget*>{RadioGroup1, RadioGroup2,
                                                      FixRandomCheckBox, group}) {
        layout->addWidget(w);
    }
    const ButtonRow row = addButtonRow(this, "OkBtn", "CancelBtn", "BitBtn3");
    OkBtn = row.ok;
    layout->addLayout(row.layout);
    // Rerunning levelRule on each click of the level group keeps the double-dummy boxes in step
    // with the chosen level; FormShow calls it once for the loaded level.
    connect(RadioGroup1, &TRadioGroup::clicked, this, &TDilgLevl::levelRule);
    connect(OkBtn, &QPushButton::clicked, this, &TDilgLevl::OkBtnClick);
    FormShow();
}

// Level 0 greys both boxes without unticking them, and OK still saves their ticks.
void TDilgLevl::levelRule() {
    const bool doubleDummyPlay = RadioGroup1->itemIndex() == 0;
    DoubleDummyDefenseCheckBox->setEnabled(!doubleDummyPlay);
    DoubleDummyPartnerCheckBox->setEnabled(!doubleDummyPlay);
}

void TDilgLevl::FormShow() {
    // The stored level and practice strategy are used directly as item indices.
    RadioGroup1->setItemIndex(Config.PlayLevel);
    RadioGroup2->setItemIndex(Config.PracticeStrategy);
    FixRandomCheckBox->setChecked(Config.FixRandom != 0);
    DoubleDummyDefenseCheckBox->setChecked(Config.DoubleDummyDefense != 0);
    DoubleDummyPartnerCheckBox->setChecked(Config.DoubleDummyPartner != 0);
    levelRule();
    placeOverMainWindow(this, {100, 50});
}

void TDilgLevl::OkBtnClick() {
    // The level indexes the engine's parameter tables: an unchecked group keeps the level.
    if (RadioGroup1->itemIndex() >= 0) Config.PlayLevel = RadioGroup1->itemIndex();
    if (RadioGroup2->itemIndex() >= 0) Config.PracticeStrategy = RadioGroup2->itemIndex();
    // The engine is fed from Config after the stores above, so an unchecked group applies the
    // previously stored value.
    applyLevelToEngine(Config.PlayLevel, Config.PracticeStrategy);
    applyFixedSeeds(FixRandomCheckBox->isChecked());
    Config.DoubleDummyDefense = DoubleDummyDefenseCheckBox->isChecked() ? 1 : 0;
    Config.DoubleDummyPartner = DoubleDummyPartnerCheckBox->isChecked() ? 1 : 0;
    // Refreshes the session caption so it reflects the new level.
    state::Hooks.ShowSessionCaption();
    accept();
}

// ---- Bidding Aggressiveness ----

TDilgAgrs::TDilgAgrs(QWidget* parent) : QDialog(parent) {
    setObjectName("TDilgAgrs");
    setWindowTitle(tr("Bidding Aggressiveness"));
    auto* layout = new QVBoxLayout(this);
    // Both sides share one item list, so a given index means the same type for NS and EW.
    RadioGroup1 = new TRadioGroup(this, "RadioGroup1", "&NS", aggressivenessItems());
    RadioGroup2 = new TRadioGroup(this, "RadioGroup2", "&EW", aggressivenessItems());
    CheckBox1 = new QCheckBox(tr("Light Penalty Double of Opp's Robots"), this);
    CheckBox1->setObjectName("CheckBox1");
    layout->addWidget(RadioGroup1);
    layout->addWidget(RadioGroup2);
    layout->addWidget(CheckBox1);
    const ButtonRow row = addButtonRow(this, "BitBtn1", "BitBtn2");
    BitBtn1 = row.ok;
    layout->addLayout(row.layout);
    connect(BitBtn1, &QPushButton::clicked, this, &TDilgAgrs::BitBtn1Click);
    FormShow();
}

void TDilgAgrs::FormShow() {
    // Stored types 1 to 4 become indices 0 to 3. For example, BiddingAggressivenessNS = 2 (Type B)
    // checks item 1.
    RadioGroup1->setItemIndex(Config.BiddingAggressivenessNS - 1);
    RadioGroup2->setItemIndex(Config.BiddingAggressivenessEW - 1);
    CheckBox1->setChecked(Config.LightPenaltyDouble == 1);
    // The box is hidden unless ExtendedSignals is 1, yet OK still saves its tick.
    CheckBox1->setVisible(Config.ExtendedSignals == 1);
    RadioGroup1->setTitle(withOutputWords(RadioGroup1->title()));
    RadioGroup2->setTitle(withOutputWords(RadioGroup2->title()));
    placeOverMainWindow(this, {140, 70});
}

void TDilgAgrs::BitBtn1Click() {
    // The type indexes the engine's aggressiveness tables: a side without a checked item
    // keeps its type rather than storing 0.
    if (RadioGroup1->itemIndex() >= 0) Config.BiddingAggressivenessNS = RadioGroup1->itemIndex() + 1;
    if (RadioGroup2->itemIndex() >= 0) Config.BiddingAggressivenessEW = RadioGroup2->itemIndex() + 1;
    // Refreshes the session caption so it shows the new aggressiveness types.
    state::Hooks.ShowSessionCaption();
    Config.LightPenaltyDouble = CheckBox1->isChecked() ? 1 : 0;
    // The engine's flag is copied from the value just stored, so Config and the engine agree after
    // OK.
    engine::EngineOptions.LightPenaltyDouble = state::engineOptionByte(Config.LightPenaltyDouble);
    accept();
}

}  // namespace quorvel::options
