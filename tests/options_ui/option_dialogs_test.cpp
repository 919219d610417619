// The option dialogs driven offscreen: each stored value shown by its control, written
// back by OK through the control's mapping, and left alone by Cancel; the engine bytes that
// follow some of them; the lists of the 2-Team Match Options dialog; Save Option Settings.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "engine/play_levels.h"
#include "options/ui/dialog_frame.h"
#include "options/ui/option_commands.h"
#include "options/ui/other_dialogs.h"
#include "options/ui/play_dialogs.h"
#include "options/ui/signal_dialogs.h"
#include "platform/ini_file.h"
#include "state/config.h"
#include "state/data_folders.h"
#include "state/qvglob.h"
#include "support/qt_application.h"
#include "support/test_support.h"

namespace quorvel::options {
namespace {
using namespace state::seat_kind;

class OptionDialogsTest : public ::testing::Test {
protected:
    // Runs before every test: the shared application, a reset glob, a default Config and reset
    // engine options, so values one test's OK writes never reach the next test.
    void SetUp() override {
        test::qtApplication();
        state::resetGlob();
        Config = state::QvConfig{};
        engine::resetEngineOptions();
    }
};

// Each row gives the stored mode and seat kinds, the radio button to click, the seat boxes to set,
// and the mode and kinds expected after OK. In the "normal" row, ticking every box still writes
// kinds {1, 0, 0, 0}, so seat ticks do not reach SeatKinds once Normal is chosen. In the "multi
// without seats" row, Multi with no seat ticked stores mode 0.
TEST_F(OptionDialogsTest, PlayerModeShowsTheStoredModeAndStoresTheChosenOne) {
    struct Row {
        const char* name;
        int storedMode;
        std::array<int, 4> storedKinds;
        const char* choose;        // radio button to choose, or "" to keep
        std::array<int, 4> ticks;  // -1 keeps the box
        int mode;
        std::array<int, 4> kinds;
    };
    const Row rows[] = {
        {"multi without seats", 1, {1, 0, 0, 0}, "RadioBtnMulti", {0, 0, 0, 0}, 0, {0, 0, 0, 0}},
        {"network mode reads as multi", 2, {1, 2, 0, 0}, "", {-1, -1, -1, -1}, 3, {1, 0, 0, 0}},
        {"beginner keeps the seat kinds", 3, {0, 1, 1, 0}, "RadioBtnBeginner", {-1, -1, -1, -1},
         4, {0, 1, 1, 0}},
        {"normal", 4, {1, 0, 0, 0}, "RadioBtnNormal", {1, 1, 1, 1}, 1, {1, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Glob.PlayerMode = row.storedMode;
        Glob.SeatKinds = row.storedKinds;
        TDilgPmod dialog(nullptr);
        // Stored modes 1 and 4 show their own radio button. Every other mode, including 2, shows
        // Multi and enables the seat boxes.
        const bool multi = row.storedMode != 1 && row.storedMode != 4;
        EXPECT_EQ(dialog.RadioBtnMulti->isChecked(), multi);
        EXPECT_EQ(dialog.SeatBoxes[0]->isEnabled(), multi);
        if (multi) {
            // A box is ticked only for kind 1. In the network row, stored kinds {1, 2, 0, 0} tick
            // box 0 alone, so OK writes {1, 0, 0, 0}.
            for (int s = 0; s < 4; ++s)
                EXPECT_EQ(dialog.SeatBoxes[s]->isChecked(), row.storedKinds[s] == 1);
        }
        if (*row.choose) dialog.findChild<QRadioButton*>(row.choose)->click();
        for (int s = 0; s < 4; ++s) {
            // setChecked works on disabled boxes too, which is how the "normal" row proves that
            // disabled ticks are ignored.
            if (row.ticks[s] >= 0) dialog.SeatBoxes[s]->setChecked(row.ticks[s] == 1);
        }
        // DialogAccepted stays 0 until the accepting button is pressed; the next checks show that
        // BitBtn3 is that button.
        EXPECT_EQ(Glob.DialogAccepted, 0);
        dialog.BitBtn3->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(Glob.DialogAccepted, 1);
        EXPECT_EQ(Glob.PlayerMode, row.mode);
        EXPECT_EQ(Glob.SeatKinds, row.kinds);
    }
}

// Clicking Normal disables the seat boxes inside the dialog, but BitBtn4 rejects it, so neither
// the mode nor the seat kinds in Glob change.
TEST_F(OptionDialogsTest, PlayerModeCancelChangesNothing) {
    Glob.PlayerMode = state::player_mode::MultiControl;
    Glob.SeatKinds = {User, User, Computer, Computer};
    TDilgPmod dialog(nullptr);
    dialog.RadioBtnNormal->click();
    EXPECT_FALSE(dialog.SeatBoxes[2]->isEnabled());
    dialog.BitBtn4->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(Glob.PlayerMode, state::player_mode::MultiControl);
    EXPECT_EQ(Glob.SeatKinds, (std::array<int, 4>{User, User, Computer, Computer}));
}

// Stored level 5 selects radio index 5. Level 0 disables the double-dummy defence box, and level 8
// enables the partner box. Choosing RadioGroup2 item 0 writes 0 both to PracticeStrategy and to
// the engine's ScoringTactics.
TEST_F(OptionDialogsTest, LevelReachesTheEngineWithItsSampleCounts) {
    Config.PlayLevel = 5;
    Config.DoubleDummyDefense = 1;
    TDilgLevl dialog(nullptr);
    EXPECT_EQ(dialog.RadioGroup1->itemIndex(), 5);
    EXPECT_TRUE(dialog.DoubleDummyDefenseCheckBox->isChecked());
    EXPECT_TRUE(dialog.DoubleDummyDefenseCheckBox->isEnabled());
    dialog.RadioGroup1->item(0)->click();
    EXPECT_FALSE(dialog.DoubleDummyDefenseCheckBox->isEnabled());
    dialog.RadioGroup1->item(8)->click();
    EXPECT_TRUE(dialog.DoubleDummyPartnerCheckBox->isEnabled());
    dialog.DoubleDummyPartnerCheckBox->setChecked(true);
    dialog.RadioGroup2->item(0)->click();
    dialog.OkBtn->click();
    EXPECT_EQ(Config.PlayLevel, 8);
    EXPECT_EQ(Config.PracticeStrategy, 0);
    EXPECT_EQ(Config.DoubleDummyPartner, 1);
    EXPECT_EQ(engine::EngineOptions.ScoringTactics, 0);
    // The engine's block holds level 8's sample counts, not level 5's.
    engine::PlayLevels expected;
    // The expected counts come from a separate PlayLevels block built for level 8 with the same
    // second argument, 0, and the engine's block is compared against it.
    ASSERT_TRUE(engine::SetPlayParameters(expected, 8, 0));
    const engine::PlayParameters& used = engine::Engine.levels.Parameters;
    EXPECT_EQ(used.Level, 8);
    EXPECT_EQ(used.PlaySampleTries, expected.Parameters.PlaySampleTries);
    EXPECT_EQ(used.Method4SamplesNT, expected.Parameters.Method4SamplesNT);
    EXPECT_EQ(used.EffortSuit, expected.Parameters.EffortSuit);
    // Levels 5 and 8 differ in EffortSuit, so the comparison above cannot pass if OK left level
    // 5's parameters in place.
    engine::PlayLevels level5;
    ASSERT_TRUE(engine::SetPlayParameters(level5, 5, 0));
    EXPECT_NE(used.EffortSuit, level5.Parameters.EffortSuit);
}

TEST_F(OptionDialogsTest, LevelSeedsAndTacticsRules) {
    // Ticking the fixed seed sets the fixed seeds; ticking it again keeps the seeds.
    Config.FixRandom = 0;
    engine::EngineOptions.SeedStart1 = 7;
    {
        TDilgLevl dialog(nullptr);
        dialog.FixRandomCheckBox->setChecked(true);
        dialog.OkBtn->click();
    }
    EXPECT_EQ(Config.FixRandom, 1);
    EXPECT_EQ(engine::EngineOptions.SeedStart1, engine::kFixedSeed1);
    EXPECT_EQ(engine::EngineOptions.SeedStart2, engine::kFixedSeed2);
    // 99 is not a fixed seed: if it survives, an OK with the box already ticked does not write the
    // seeds again.
    engine::EngineOptions.SeedStart1 = 99;
    {
        TDilgLevl dialog(nullptr);
        dialog.OkBtn->click();
    }
    EXPECT_EQ(engine::EngineOptions.SeedStart1, 99);
    // A 2-team match keeps the tactics its scoring set.
    Glob.TwoTeamMatch = 1;
    engine::EngineOptions.ScoringTactics = 1;
    {
        TDilgLevl dialog(nullptr);
        // Item 0 still stores PracticeStrategy 0 in Config, but ScoringTactics stays 1 because
        // TwoTeamMatch is set.
        dialog.RadioGroup2->item(0)->click();
        dialog.OkBtn->click();
    }
    EXPECT_EQ(Config.PracticeStrategy, 0);
    EXPECT_EQ(engine::EngineOptions.ScoringTactics, 1);
}

// The radio index is the stored type minus one: NS 3 shows item 2, EW 1 shows item 0, and clicking
// item 3 stores 4. With ExtendedSignals at 0, CheckBox1 is hidden and LightPenaltyDouble stays 0.
TEST_F(OptionDialogsTest, AggressivenessTypesAndLightPenaltyDouble) {
    Config.BiddingAggressivenessNS = 3;
    Config.BiddingAggressivenessEW = 1;
    Config.ExtendedSignals = 0;
    {
        TDilgAgrs dialog(nullptr);
        EXPECT_EQ(dialog.RadioGroup1->itemIndex(), 2);
        EXPECT_EQ(dialog.RadioGroup2->itemIndex(), 0);
        EXPECT_TRUE(dialog.CheckBox1->isHidden());
        dialog.RadioGroup2->item(3)->click();
        dialog.BitBtn1->click();
    }
    EXPECT_EQ(Config.BiddingAggressivenessNS, 3);
    EXPECT_EQ(Config.BiddingAggressivenessEW, 4);
    EXPECT_EQ(Config.LightPenaltyDouble, 0);
    // A type nothing shows keeps its place in the tables rather than becoming 0.
    Config.BiddingAggressivenessNS = 0;
    // ExtendedSignals 1 shows CheckBox1. Ticking it writes 1 to both Config and the engine
    // options.
    Config.ExtendedSignals = 1;
    {
        TDilgAgrs dialog(nullptr);
        EXPECT_EQ(dialog.RadioGroup1->itemIndex(), -1);
        EXPECT_FALSE(dialog.CheckBox1->isHidden());
        dialog.CheckBox1->setChecked(true);
        dialog.BitBtn1->click();
    }
    EXPECT_EQ(Config.BiddingAggressivenessNS, 0);
    EXPECT_EQ(Config.LightPenaltyDouble, 1);
    EXPECT_EQ(engine::EngineOptions.LightPenaltyDouble, 1);
}

TEST_F(OptionDialogsTest, SignalsMapOddValuesToTheirControlsAndBack) {
    // ew is a reference into Config, so the checks after OK read the values the dialog wrote.
    state::SideSignals& ew = Config.Signals[1];
    Config.Signals[0].LengthLeadSuit = 5;
    Config.Signals[0].LeadFromAKSuit = 1;
    Config.Signals[0].UpsideDownAttitude = 3;
    ew.CountSignal = 0;
    ew.UpsideDownCount = 1;
    ew.ZeroTwoLeadNt = 2;
    Config.TrustAttitude = 2;
    Config.TrustHonorLead = 1;
    TDilgSign dialog(nullptr, false);
    // Odd stored values are read into the nearest control: LengthLeadSuit 5 shows item 2 and OK
    // writes back 2. UpsideDownAttitude 3 comes back as 1, and ZeroTwoLeadNt 2 shows unticked and
    // comes back as 0.
    EXPECT_EQ(dialog.SidePages[0]->LengthSuit->itemIndex(), 2);  // Parity
    EXPECT_EQ(dialog.SidePages[0]->AkSuit->itemIndex(), 0);      // Ace
    EXPECT_EQ(dialog.SidePages[1]->Count->itemIndex(), 2);       // None
    EXPECT_FALSE(dialog.SidePages[1]->ZeroTwoNt->isChecked());
    EXPECT_FALSE(dialog.TrustBoxes[2]->isChecked());
    dialog.BitBtn1->click();
    EXPECT_EQ(Config.Signals[0].LengthLeadSuit, 2);
    EXPECT_EQ(Config.Signals[0].LeadFromAKSuit, 1);
    EXPECT_EQ(Config.Signals[0].UpsideDownAttitude, 1);
    // Count shows None (item 2), and None writes 0 to both count fields, which is why the stored
    // UpsideDownCount of 1 becomes 0.
    EXPECT_EQ(ew.CountSignal, 0);
    EXPECT_EQ(ew.UpsideDownCount, 0);
    EXPECT_EQ(ew.ZeroTwoLeadNt, 0);
    // TrustAttitude 2 shows TrustBoxes[2] unticked, so OK writes 0 to Config and to the engine.
    // TrustHonorLead 1 reaches the engine unchanged.
    EXPECT_EQ(Config.TrustAttitude, 0);
    EXPECT_EQ(engine::EngineOptions.TrustHonorLead, 1);
    EXPECT_EQ(engine::EngineOptions.TrustAttitude, 0);
}

// Each Count item writes a pair: item 0 gives (1, 0), item 1 gives (1, 1), item 2 gives (0, 0). A
// fresh dialog must show the same item again, so every pair reads back to the item that wrote it.
TEST_F(OptionDialogsTest, SignalCountChoices) {
    struct Row {
        int item;
        int countSignal, upsideDownCount;
    };
    for (const Row row : {Row{0, 1, 0}, Row{1, 1, 1}, Row{2, 0, 0}}) {
        SCOPED_TRACE(row.item);
        TDilgSign dialog(nullptr, false);
        dialog.SidePages[0]->Count->item(row.item)->click();
        dialog.BitBtn1->click();
        EXPECT_EQ(Config.Signals[0].CountSignal, row.countSignal);
        EXPECT_EQ(Config.Signals[0].UpsideDownCount, row.upsideDownCount);
        TDilgSign again(nullptr, false);
        EXPECT_EQ(again.SidePages[0]->Count->itemIndex(), row.item);
    }
}

TEST_F(OptionDialogsTest, ClosedRoomSignalsAndCancelLeaveTheOpenRoomAlone) {
    const state::QvConfig before = Config;
    engine::EngineOptions.TrustCount = 1;
    {
        // true opens the closed-room variant. It writes ClosedRoomSignals and TrustCount2, leaves
        // the open-room Signals alone, and does not touch the engine's TrustCount, which stays 1.
        TDilgSign dialog(nullptr, true);
        EXPECT_EQ(dialog.objectName(), "TDilg2sig");
        dialog.SidePages[0]->LengthSuit->item(1)->click();
        dialog.TrustBoxes[3]->setChecked(false);
        dialog.BitBtn1->click();
    }
    EXPECT_EQ(Config.ClosedRoomSignals[0].LengthLeadSuit, 1);
    EXPECT_EQ(Config.TrustCount2, 0);
    EXPECT_EQ(Config.Signals[0].LengthLeadSuit, before.Signals[0].LengthLeadSuit);
    EXPECT_EQ(engine::EngineOptions.TrustCount, 1);
    {
        TDilgSign dialog(nullptr, false);
        dialog.SidePages[1]->LengthSuit->item(2)->click();
        dialog.TrustBoxes[0]->setChecked(false);
        // reject() discards both the EW length choice and the unticked trust box.
        dialog.reject();
    }
    EXPECT_EQ(Config.Signals[1].LengthLeadSuit, before.Signals[1].LengthLeadSuit);
    EXPECT_EQ(Config.TrustHonorLead, before.TrustHonorLead);
}

// Any non-zero stored value ticks its box, and OK writes the tick back as 1, so LeadFromHxx 2
// becomes 1. RusinowLeadNt 7 shows item 2 and is stored as 2. IgnoreAllSignals is the inverse of
// TrustSignals: 0 shows it ticked, and unticking it stores 1.
TEST_F(OptionDialogsTest, ExtendedSignalsTickAnyNonZeroValue) {
    Config.Signals[0].LeadFromHxx = 2;
    Config.Signals[1].RusinowLeadNt = 7;
    Config.TrustSignals = 0;
    TDilgESig dialog(nullptr);
    EXPECT_TRUE(dialog.SidePages[0]->Boxes[0]->isChecked());
    EXPECT_EQ(dialog.SidePages[1]->RusinowNt->itemIndex(), 2);
    EXPECT_TRUE(dialog.IgnoreAllSignals->isChecked());
    dialog.SidePages[1]->Boxes[8]->setChecked(true);
    dialog.IgnoreAllSignals->setChecked(false);
    dialog.BitBtn1->click();
    EXPECT_EQ(Config.Signals[0].LeadFromHxx, 1);
    EXPECT_EQ(Config.Signals[1].RusinowLeadNt, 2);
    EXPECT_EQ(Config.Signals[1].LeadFrom9xxx, 1);
    EXPECT_EQ(Config.TrustSignals, 1);
}

TEST_F(OptionDialogsTest, OtherOptionsMappings) {
    struct Row {
        int storedAlert, item, writtenAlert;
    };
    // Alerts 0, 2 and 1 map to items 0, 1 and 2 and back again. An out-of-range 5 shows item 2, so
    // it is written back as 1.
    for (const Row row : {Row{0, 0, 0}, Row{2, 1, 2}, Row{1, 2, 1}, Row{5, 2, 1}}) {
        SCOPED_TRACE(row.storedAlert);
        EXPECT_EQ(alertItemOfValue(row.storedAlert), row.item);
        EXPECT_EQ(alertValueOfItem(row.item), row.writtenAlert);
    }
    Config.Alert = 2;
    Config.SpecifyOpeningLead = 2;
    Config.DelayAfterTrick = 0;
    Config.T10 = 1;
    Config.BidTiming = 0;
    Config.StayAtBottom = 1;
    // With DelayAfterTrick 0, RadioButton1 is checked and the spin shows 4. T10 at 1 shows
    // RadioGroup2 item 1.
    TDilgOthr dialog(nullptr);
    EXPECT_EQ(dialog.RadioGroup1->itemIndex(), 1);
    EXPECT_FALSE(dialog.Boxes[8]->isChecked());
    EXPECT_TRUE(dialog.Boxes[6]->isChecked());
    EXPECT_TRUE(dialog.RadioButton1->isChecked());
    EXPECT_EQ(dialog.SpinEdit1->value(), 4);
    EXPECT_EQ(dialog.RadioGroup2->itemIndex(), 1);
    // Automatic with a typed 0 keeps the spin's minimum: automatic mode never stores 0.
    dialog.RadioButton2->setChecked(true);
    dialog.SpinEdit1->setValue(0);
    // 20000 comes back as a PlayTiming of 9999.
    dialog.SpinEdit3->setValue(20000);
    // Item 0 of the ten group stores T10 as 2, both in Config and in the engine options.
    dialog.RadioGroup2->item(0)->click();
    dialog.BitBtn1->click();
    EXPECT_EQ(Config.DelayAfterTrick, 1);
    EXPECT_EQ(Config.SpecifyOpeningLead, 0);
    EXPECT_EQ(Config.Alert, 2);
    EXPECT_EQ(Config.BidTiming, 0);
    EXPECT_EQ(Config.PlayTiming, 9999);
    EXPECT_EQ(Config.T10, 2);
    EXPECT_EQ(engine::EngineOptions.T10, 2);
}

TEST_F(OptionDialogsTest, TenShowsTheOutputLanguagesLetter) {
    Config.OutputLanguage = 1;  // French
    TDilgOthr dialog(nullptr);
    // The label of the ten group's second item follows the output language. With language 1 it
    // reads "&X".
    EXPECT_EQ(dialog.RadioGroup2->item(1)->text(), "&X");
}

// Builds a bidsys folder with five conven files. ACS and the lower-case xy each have a table; ZZZ
// has no table; BAD has a table but a two-line conven file. Glob.SystemCodes slots 4 and 5 hold
// QQQ and XY, which the dialog's two combos write back.
class TeamMatchOptionsTest : public OptionDialogsTest {
protected:
    void SetUp() override {
        OptionDialogsTest::SetUp();
        // The title line starts with 20 spaces, which the listing drops: the line above gives "ACS
        // : Standard American".
        const std::string title(20, ' ');
        root.write("bidsys/CONVEN.ACS", "1\r\n2\r\n3\r\n4\r\n" + title + "Standard American\r\n");
        root.write("bidsys/BIDTBL00.ACS", "x");
        root.write("bidsys/conven.xy", "1\r\n2\r\n3\r\n4\r\n" + title + "Two letters\r\n");
        root.write("bidsys/bidtbl00.xy", "x");
        root.write("bidsys/CONVEN.ZZZ", "1\r\n2\r\n3\r\n4\r\n" + title + "No table\r\n");
        root.write("bidsys/CONVEN.BAD", "short\r\n");
        root.write("bidsys/BIDTBL00.BAD", "x");
        // The folder path ends in a slash.
        state::DataFolders.BidsysFolder = (root.path() / "bidsys").string() + "/";
        Glob.SystemCodes = {"ACS", "ACS", "", "", "QQQ", "XY"};
    }
    test::TempFolder root;
};

TEST_F(TeamMatchOptionsTest, SystemListsAndTheirSelection) {
    // The listing sorts by name order only after sort(), so it is sorted here before comparing.
    // ZZZ is missing because it has no table, XY is padded to three characters, and BAD's short
    // file is shown as an error entry.
    QStringList items = installedSystemItems(root.path() / "bidsys");
    items.sort();
    EXPECT_EQ(items, (QStringList{"ACS : Standard American", "BAD :  *** Error ***",
                                  "XY  : Two letters"}));
    // ClosedRoomOptions 1 leaves DefaultCheckBox unticked. Clicking it disables the play-level
    // group and the system combos.
    Config.ClosedRoomOptions = 1;
    Config.ClosedRoomPlayLevel = 6;
    TDilg2tea dialog(nullptr);
    EXPECT_EQ(dialog.RadioGroup3->title(), "&Bidding Aggressiveness NS");
    EXPECT_EQ(dialog.RadioGroup4->title(), "Bidding &Aggressiveness EW");
    // The closed-room NS system is no longer installed: the open room's is selected.
    EXPECT_EQ(dialog.ComboBox1->currentText().left(3), "ACS");
    EXPECT_EQ(dialog.ComboBox2->currentText().left(3), "XY ");
    EXPECT_FALSE(dialog.DefaultCheckBox->isChecked());
    EXPECT_TRUE(dialog.RadioGroup2->isEnabled());
    dialog.DefaultCheckBox->click();
    EXPECT_FALSE(dialog.RadioGroup2->isEnabled());
    EXPECT_FALSE(dialog.ComboBox1->isEnabled());
    dialog.RadioGroup3->item(3)->setChecked(true);
    dialog.OkBtn->click();
    // Default mode stores ClosedRoomOptions 0 but keeps the closed-room play level of 6.
    // Aggressiveness item 3 is still stored as 4. Slot 4 becomes ACS because the stored QQQ was
    // not listed.
    EXPECT_EQ(Config.ClosedRoomOptions, 0);
    EXPECT_EQ(Config.ClosedRoomPlayLevel, 6);
    EXPECT_EQ(Config.ClosedRoomBiddingAggressivenessNS, 4);
    EXPECT_EQ(Glob.SystemCodes[4], "ACS");
    EXPECT_EQ(Glob.SystemCodes[5], "XY");
}

TEST_F(TeamMatchOptionsTest, EmptyListsKeepTheStoredSystems) {
    // A missing folder leaves both combos empty, and OK then keeps the stored codes QQQ and XY.
    state::DataFolders.BidsysFolder = (root.path() / "none").string() + "/";
    TDilg2tea dialog(nullptr);
    EXPECT_EQ(dialog.ComboBox1->count(), 0);
    dialog.OkBtn->click();
    EXPECT_EQ(Glob.SystemCodes[4], "QQQ");
    EXPECT_EQ(Glob.SystemCodes[5], "XY");
}

TEST_F(OptionDialogsTest, SaveOptionSettingsWritesWhatTheDialogsSet) {
    test::TempFolder folder;
    // The INI holds one other section, [Network], to check that saving keeps keys the dialogs
    // never set.
    folder.write("QV.INI", "[Options]\r\nSymbolNo=0\r\nPlayLevel=2\r\n[Network]\r\nNetTiming=300\r\n");
    state::DataFolders.ProgramFolder = folder.path().string() + "/";
    {
        TDilgOthr dialog(nullptr);
        dialog.RadioGroup1->item(0)->click();
        dialog.BitBtn1->click();
    }
    {
        TDilgSign dialog(nullptr, false);
        dialog.SidePages[1]->LengthNt->item(1)->click();
        dialog.BitBtn1->click();
    }
    // Set directly rather than through a dialog: saving writes the whole current Config, not only
    // dialog changes.
    Config.PlayLevel = 9;
    SaveOptionSettingCmdClick();
    auto ini = platform::IniFile::load(folder.path() / "QV.INI");
    ASSERT_TRUE(ini);
    state::QvConfig read;
    auto glob = std::make_unique<state::QVglob>();
    // The file is read back through the normal configuration reader into a fresh Config. Alert 0
    // comes from item 0, LengthLeadNt 1 from the EW page, and NetTiming 300 survives from the
    // untouched section.
    state::readConfiguration(ini.value(), read, *glob);
    EXPECT_EQ(read.PlayLevel, 9);
    EXPECT_EQ(read.Alert, 0);
    EXPECT_EQ(read.Signals[1].LengthLeadNt, 1);
    EXPECT_EQ(read.NetTiming, 300);
}

}  // namespace
}  // namespace quorvel::options
