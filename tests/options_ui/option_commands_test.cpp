// The options subsystem's commands in the running main program (offscreen): the Level
// dialog's level on the status line, Set Contract starting the play of the board, Select
// Board starting the chosen board, the Bidding Information and Next Bidding Rules windows
// following the auction, the Bidding menu's viewers made once when first asked for, and
// Save Option Settings writing QV.INI.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "game/config.h"
#include "game_ui/program_fixture.h"
#include "options/ui/dialog_frame.h"
#include "options/ui/bidding_info_window.h"
#include "options/ui/option_commands.h"
#include "options/ui/other_dialogs.h"
#include "options/ui/play_dialogs.h"
#include "options/ui/small_dialogs.h"
#include "support/modal_script.h"
#include "table/game_step.h"
#include "table/ui/main_window_controls.h"

namespace quorvel::options {
namespace {

using game::Glob;
using table::Controls;

class OptionCommandsTest : public test::ProgramFixture {
protected:
    void startSession() {
        ASSERT_TRUE(startUp()) << (boxes.empty() ? std::string("no box") : boxes[0].text.toStdString());
        menuItem("DealAutomatically1")->trigger();
        ASSERT_EQ(Glob.GamePhase, 0);
    }
};

TEST_F(OptionCommandsTest, LevelChosenInTheDialogIsOnTheStatusLine) {
    ASSERT_TRUE(startUp()) << (boxes.empty() ? std::string("no box") : boxes[0].text.toStdString());
    test::ModalScript script;
    script.then("TDilgLevl", [](QWidget* w) {
        auto* dialog = static_cast<TDilgLevl*>(w);
        dialog->RadioGroup1->item(7)->click();
        dialog->OkBtn->click();
    });
    menuItem("LevelCmd")->trigger();
    ASSERT_TRUE(waitFor([&] { return script.done(); })) << script.pending();
    EXPECT_EQ(game::Config.PlayLevel, 7);
    EXPECT_NE(Controls.StatusPanels[2]->text().indexOf("-7"), -1) << Controls.StatusPanels[2]->text().toStdString();
    // Save Option Settings writes the level into QV.INI.
    menuItem("SaveOptionSettingCmd")->trigger();
    EXPECT_NE(root.read("prog/QV.INI").find("PlayLevel=7"), std::string::npos);
}

TEST_F(OptionCommandsTest, ViewersAreMadeOnFirstUseAndShownAgainAfterwards) {
    startSession();
    const std::pair<const char*, const char*> viewers[] = {
        {"ConventionCardCmd", "TFormConv"},
        {"SummaryCmd", "TFormSumm"},
        {"BiddingSystemBrowserCmd", "TFormBrow"},
        {"BiddingInformationBoxCmd", "TFormInfo"},
    };
    QWidget* main = game::Windows.main.get();
    for (const auto& [command, window] : viewers) {
        SCOPED_TRACE(command);
        EXPECT_EQ(main->findChild<QWidget*>(window), nullptr) << "nothing before it is asked for";
        menuItem(command)->trigger();
        auto* shown = main->findChild<QWidget*>(window);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        shown->close();
        menuItem(command)->trigger();
        EXPECT_EQ(main->findChildren<QWidget*>(window).size(), 1);
        EXPECT_TRUE(shown->isVisible()) << "the same window comes back";
    }
}

TEST_F(OptionCommandsTest, SetContractPlaysTheBoardFromTheContract) {
    startSession();
    click(Controls.AuctionStartBtn);
    ASSERT_EQ(Glob.GamePhase, 1);
    test::ModalScript script;
    script.then("TDilgCont", [](QWidget* w) {
        auto* dialog = static_cast<TDilgCont*>(w);
        dialog->LevelRadioGroup->item(3)->click();
        dialog->SuitRadioGroup->item(2)->click();
        dialog->DeclarerRadioGroup->item(1)->click();
        dialog->BitBtn1->click();
        // The computer's next call comes before the dialog has closed.
        table::GameStep();
    });
    menuItem("SetContractCmd")->trigger();
    ASSERT_TRUE(waitFor([&] { return script.done(); })) << script.pending();
    EXPECT_EQ(Glob.ContractText.str(), "4H  ");
    EXPECT_EQ(Glob.Declarer, 1);
    EXPECT_TRUE(Controls.PlayStartBtn->isVisible());
}

TEST_F(OptionCommandsTest, SelectBoardStartsTheChosenBoard) {
    startSession();
    test::ModalScript script;
    script.then("TDilgSbrd", [](QWidget* w) {
        auto* dialog = static_cast<TDilgSbrd*>(w);
        dialog->Boards[4]->click();
        dialog->BitBtn1->click();
    });
    menuItem("SelectBoardCmd")->trigger();
    ASSERT_TRUE(waitFor([&] { return script.done(); })) << script.pending();
    EXPECT_EQ(Glob.BoardNumber, 5);
    EXPECT_EQ(Glob.GamePhase, 1);
}

TEST_F(OptionCommandsTest, BiddingWindowsFollowTheAuction) {
    startSession();
    menuItem("BiddingInformationBoxCmd")->trigger();
    menuItem("NextBiddingRulesCmd")->trigger();
    TFormInfo* info = BiddingInformationWindow();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());
    click(Controls.AuctionStartBtn);
    ASSERT_TRUE(waitFor([] { return Glob.CallNumber > 1; }));
    ASSERT_NE(info->Grid1->item(0, 1), nullptr);
    EXPECT_FALSE(info->Grid1->item(0, 1)->text().isEmpty());
    auto* rules = game::Windows.main->findChild<QWidget*>("TFormNbid");
    ASSERT_NE(rules, nullptr);
    EXPECT_TRUE(rules->isVisible());
    EXPECT_TRUE(rules->findChild<QPlainTextEdit*>("Memo1")->toPlainText().startsWith("--"));
}

}  // namespace
}  // namespace quorvel::options
