// The game's dialogs: the Restricted Deal dialog and its Advanced Options, the opening-lead
// dialog and the claim question.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <memory>

#include "engine/engine_state.h"
#include "game/ui/play_dialogs.h"
#include "game/ui/restricted_deal_dialogs.h"
#include "platform/ui/message_box.h"
#include "state/code_tables.h"
#include "state/deal_choices.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "support/qt_application.h"

namespace quorvel::game {
using namespace state::seat_kind;

namespace {

// Each test starts from reset global, engine and deal-choice state with English messages, and
// every message box is recorded in boxes and answered Ok without being shown.
class RestrictedDealDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::qtApplication();
        state::resetGlob();
        state::LoadEnglishMessages();
        engine::ResetEngineState();
        state::DealChoices = state::DealChoiceValues{};
        platform::setBoxTestHook([this](const platform::BoxRecord& box) {
            boxes.push_back(box.text.toStdString());
            return platform::BoxAnswer::Ok;
        });
    }
    // Clearing the hook afterwards keeps a later box from reaching a lambda that captured this
    // destroyed fixture.
    void TearDown() override { platform::setBoxTestHook({}); }
    const engine::DealConditionRecord& conditions() const {
        return engine::Engine.deals.DealConditions;
    }
    std::vector<std::string> boxes;
    // Members initialise in declaration order, before SetUp runs: the Advanced Options dialog must
    // exist first because the Restricted Deal dialog is built with a pointer to it, and the
    // references then bind to the two owned dialogs.
    std::unique_ptr<TDilgCnd2> advancedOptions = makeAdvanced();
    std::unique_ptr<TDilgCnd1> restrictedDeal = std::make_unique<TDilgCnd1>(advancedOptions.get());
    TDilgCnd2& advanced = *advancedOptions;
    TDilgCnd1& dialog = *restrictedDeal;

private:
    // The application is made here as well because this runs during member initialisation, ahead
    // of SetUp's own call.
    static std::unique_ptr<TDilgCnd2> makeAdvanced() {
        test::qtApplication();
        return std::make_unique<TDilgCnd2>();
    }
};

TEST_F(RestrictedDealDialogTest, OkStoresTheEditsAndAnEmptyEditTakesItsDefault) {
    dialog.show();
    dialog.MaskEdits[2]->setText("20");  // North's minimum points
    dialog.MaskEdits[3]->setText("");    // North's maximum: back to 37
    dialog.SpinEdit1->setValue(12);
    // The edit's colour follows its text: 20 turns it red, 0 back to black.
    EXPECT_EQ(dialog.MaskEdits[2]->styleSheet(), "color: red");
    dialog.MaskEdits[2]->setText("0");
    EXPECT_EQ(dialog.MaskEdits[2]->styleSheet(), "color: black");
    dialog.MaskEdits[2]->setText("20");
    // OK sets DialogResult to 1, writes the edits into the engine's deal conditions, fills the
    // empty maximum with 37 and stores the spin box as BoardsToDeal, while dealer, accuracy and
    // seed keep their defaults of 4, 10000 and 1.
    dialog.BitBtn1Click();
    EXPECT_EQ(Glob.DialogResult, 1);
    EXPECT_EQ(conditions().MinHCP[engine::North], 20);
    EXPECT_EQ(conditions().MaxHCP[engine::North], 37);
    EXPECT_EQ(dialog.MaskEdits[3]->text(), "37");
    EXPECT_EQ(state::DealChoices.BoardsToDeal, 12);
    EXPECT_EQ(state::DealChoices.DealDealerChoice, 4) << "Rotate";
    EXPECT_EQ(state::DealChoices.DealAccuracy, 10000) << "Rough";
    EXPECT_EQ(state::DealChoices.DealSeedAutomatic, 1);
}

// Cancel sets DialogResult to 0 and puts back the main dialog's fields and also the Advanced
// Options' dealer group changed through advanced: the edit to 0, the board count to 8, the checked
// id to 0.
TEST_F(RestrictedDealDialogTest, CancelPutsBackWhatTheRecordHeldAtTheOpening) {
    dialog.show();
    dialog.MaskEdits[0]->setText("12");
    dialog.SpinEdit1->setValue(3);
    advanced.RadioGroup1->button(2)->setChecked(true);  // South deals
    dialog.BitBtn2Click();
    EXPECT_EQ(Glob.DialogResult, 0);
    EXPECT_EQ(dialog.MaskEdits[0]->text(), "0");
    EXPECT_EQ(dialog.SpinEdit1->value(), 8);
    EXPECT_EQ(advanced.RadioGroup1->checkedId(), 0);

    dialog.show();
    // After the cancel, Remove Restrictions on the reopened dialog sets MaskEdits[109] to 5.
    dialog.BitBtn5Click();  // Remove Restrictions
    EXPECT_EQ(dialog.MaskEdits[109]->text(), "5");
}

TEST_F(RestrictedDealDialogTest, ASpecificSeedMustBeANumber) {
    advanced.show();
    advanced.RadioButton2->click();
    EXPECT_TRUE(advanced.Edit1->isEnabled());
    advanced.Edit1->setText("12x");
    // A seed of 12x gives exactly one box with that message and leaves the dialog open; a numeric
    // seed then closes it.
    advanced.BitBtn1Click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Random number seed must be an integer.");
    EXPECT_TRUE(advanced.isVisible());
    advanced.Edit1->setText("123456789");
    advanced.RadioGroup3->button(1)->setChecked(true);  // Neither vul
    advanced.BitBtn1Click();
    EXPECT_FALSE(advanced.isVisible());

    dialog.show();
    // The main dialog's OK carries the Advanced seed into DealChoices together with the two seed
    // values checked below, and vulnerability button 1 is stored as choice 0.
    dialog.BitBtn1Click();
    EXPECT_EQ(state::DealChoices.DealSeedNumber, 123456789u);
    EXPECT_EQ(state::DealChoices.DealSeed1, 3767);
    EXPECT_EQ(state::DealChoices.DealSeed2, 19733);
    EXPECT_EQ(state::DealChoices.DealVulnerabilityChoice, 0);
}

TEST(OpeningLeadDialog, OffersTheHiddenHandsAndTakesOnlyTheLeadersCards) {
    test::qtApplication();
    state::resetGlob();
    state::LoadEnglishMessages();
    std::vector<std::string> boxes;
    platform::setBoxTestHook([&](const platform::BoxRecord& box) {
        boxes.push_back(box.text.toStdString());
        return platform::BoxAnswer::Ok;
    });
    Glob.PlayerMode = state::player_mode::Normal;
    Glob.YourSeat = 1;
    Glob.SeatKinds = {Computer, User, Computer, Computer};
    Glob.Declarer = 1;
    Glob.Dummy = 0;
    Glob.SeatToPlay = 3;  // West leads
    Glob.WorkingHands[3] = {"A", "", "", "KT"};
    Glob.WorkingHands[2] = {"", "Q", "", ""};
    Glob.WorkingHands[0] = {"J", "", "", ""};
    // A hidden hand's buttons are enabled while dummy's are not, so a click on a hidden card that
    // is not the leader's is refused by a box, not by the button state.
    TDilgOpld dialog;
    dialog.show();
    EXPECT_TRUE(dialog.cardButtons[3][state::kTenRank]->isEnabled());
    EXPECT_TRUE(dialog.cardButtons[1][2]->isEnabled()) << "East's hand is hidden from the user";
    EXPECT_FALSE(dialog.cardButtons[0][3]->isEnabled()) << "dummy's cards";
    dialog.CardBtnClick(1, 2);
    EXPECT_EQ(boxes, std::vector<std::string>{"This is not an opening leader's card"});
    dialog.CardBtnClick(3, state::kTenRank);
    EXPECT_EQ(Glob.CurrentCard, "ST ") << "the ten as the hand writes it";
    dialog.BitBtn54Click();
    EXPECT_EQ(Glob.CurrentCard, "   ");
    // Without a fixture the test clears its own hook, whose lambda captures the local boxes.
    platform::setBoxTestHook({});
}

TEST(ClaimDialog, YesAndNoSetTheDialogResult) {
    test::qtApplication();
    // DialogResult is set to 0 first so Yes is seen to change it to 1 before No sets it back.
    Glob.DialogResult = 0;
    TDilgDcls dialog({"Declarer claimed to cash ", "all remaining tricks.", "Will you accept?"});
    EXPECT_EQ(dialog.labels[2]->text(), "Will you accept?");
    dialog.BitBtn1Click();
    EXPECT_EQ(Glob.DialogResult, 1);
    dialog.BitBtn2Click();
    EXPECT_EQ(Glob.DialogResult, 0);
}

}  // namespace
}  // namespace quorvel::game
