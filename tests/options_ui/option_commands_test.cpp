// The options subsystem's commands in the running main program (offscreen): the Level
// dialog's level on the status line, Set Contract starting the play of the board, Select
// Board starting the chosen board, the Bidding Information and Next Bidding Rules windows
// following the auction, the Bidding menu's viewers made once when first asked for, Save
// Option Settings writing QV.INI, Player Mode changed in the middle of a board, and View
// Closed Room Play asking before it shows a board not played here.
#include "options/ui/option_commands.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "game/startup.h"
#include "game_ui/program_fixture.h"
#include "options/ui/bidding_info_window.h"
#include "options/ui/dialog_frame.h"
#include "options/ui/other_dialogs.h"
#include "options/ui/play_dialogs.h"
#include "options/ui/small_dialogs.h"
#include "records/ui/pbn_info_dialog.h"
#include "state/code_tables.h"
#include "state/config.h"
#include "support/modal_script.h"
#include "table/game_step.h"
#include "table/ui/main_window_controls.h"
#include "table/ui/review_dialogs.h"
#include "table/ui/widgets.h"

namespace quorvel::options {
namespace {

using table::Controls;

class OptionCommandsTest : public test::ProgramFixture {
protected:
    void startSession() {
        ASSERT_TRUE(startUp()) << (boxes.empty() ? std::string("no box") : boxes[0].text.toStdString());
        menuItem("DealAutomatically1")->trigger();
        ASSERT_EQ(Glob.GamePhase, state::Phase::Ready);
    }

    static bool idle() { return !Controls.Timer1->isActive() && Glob.BusyFlag == 0; }

    // 4H by South, the user's seat, set in the auction of the next board: West leads, and
    // North is dummy. `afterOk` runs once OK is clicked, before the dialog has closed.
    void contractForTheUser(void (*afterOk)() = nullptr) {
        click(Controls.AuctionStartBtn);
        ASSERT_EQ(Glob.GamePhase, state::Phase::Auction);
        test::ModalScript script;
        script.then("TDilgCont", [afterOk](QWidget* w) {
            auto* dialog = static_cast<TDilgCont*>(w);
            dialog->LevelRadioGroup->item(3)->click();
            dialog->SuitRadioGroup->item(2)->click();
            dialog->DeclarerRadioGroup->item(1)->click();
            dialog->BitBtn1->click();
            if (afterOk) afterOk();
        });
        menuItem("SetContractCmd")->trigger();
        ASSERT_TRUE(script.done()) << script.pending();
        ASSERT_EQ(Glob.Declarer, 1);
        ASSERT_EQ(Glob.YourSeat, 1);
        ASSERT_TRUE(Controls.PlayStartBtn->isVisible());
    }

    // The Player Mode dialog answered with the mode radio button `mode`; with Multi-Control
    // the seats ticked are `seats` (N, S, E, W).
    void choosePlayerMode(const char* mode, std::array<bool, 4> seats = {}) {
        test::ModalScript script;
        script.then("TDilgPmod", [mode, seats](QWidget* w) {
            auto* dialog = static_cast<TDilgPmod*>(w);
            dialog->findChild<QRadioButton*>(mode)->click();
            for (int seat = 0; seat < 4; ++seat) dialog->SeatBoxes[seat]->setChecked(seats[seat]);
            dialog->BitBtn3->click();
        });
        menuItem("PlayerModeCmd")->trigger();
        ASSERT_TRUE(script.done()) << script.pending();
    }

    // The user's card for the seat to play: the first one that follows suit.
    static void playUserCard() {
        const int seat = Glob.SeatToPlay;
        int led = -1;
        if (Glob.CardInTrick > 1) {
            const std::string lead =
                Glob.PlayRecord[Glob.TrickNumber - 1][state::recordedColumn(Glob.TrickWinner)];
            led = state::cardOfCode(lead)->suit;
        }
        for (int pass = 0; pass < 2; ++pass) {
            for (int suit = 0; suit < 4; ++suit) {
                if (pass == 0 && suit != led) continue;
                for (char ch : Glob.WorkingHands[seat][suit].str()) {
                    const auto rank = std::string_view("AKQJT98765432").find(ch == '1' ? 'T' : ch);
                    if (rank == std::string_view::npos) continue;
                    click(Controls.CardImages[suit * 13 + static_cast<int>(rank)]);
                    return;
                }
            }
        }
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
    EXPECT_EQ(state::Config.PlayLevel, 7);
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
    QWidget* main = qv13::Windows.main.get();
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
    // The computer's next call comes before the dialog has closed.
    contractForTheUser([] { table::GameStep(); });
    EXPECT_EQ(Glob.ContractText.str(), "4H  ");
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
    EXPECT_EQ(Glob.GamePhase, state::Phase::Auction);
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
    auto* rules = qv13::Windows.main->findChild<QWidget*>("TFormNbid");
    ASSERT_NE(rules, nullptr);
    EXPECT_TRUE(rules->isVisible());
    EXPECT_TRUE(rules->findChild<QPlainTextEdit*>("Memo1")->toPlainText().startsWith("--"));
}

TEST_F(OptionCommandsTest, PlayerModeChangedMidBoardLeavesDummyToTheDeclaringUser) {
    startSession();
    contractForTheUser();
    // While Start Play waits, a new mode changes nothing on the table.
    choosePlayerMode("RadioBtnNormal");
    EXPECT_TRUE(Controls.PlayStartBtn->isVisible());
    EXPECT_EQ(Glob.GamePhase, state::Phase::Auction);

    click(Controls.PlayStartBtn);
    ASSERT_TRUE(waitFor([] { return idle() && Glob.SeatToPlay == Glob.Dummy; }));
    ASSERT_EQ(Glob.CardInTrick, 2) << "West led";
    choosePlayerMode("RadioBtnMulti", {false, true, false, false});
    EXPECT_EQ(Glob.PlayerMode, state::player_mode::MultiControl);
    EXPECT_EQ(Glob.NextPlayerKind, state::seat_kind::User)
        << "dummy's card is declarer's, the user's";
    EXPECT_FALSE(Controls.Timer1->isActive());
    EXPECT_EQ(Glob.CardInTrick, 2) << "the computer did not play for dummy";
    playUserCard();
    EXPECT_EQ(Glob.CardInTrick, 3) << "the user played dummy's card";
}

TEST_F(OptionCommandsTest, BeginnersModeMidBoardHandsTheCallsToTheComputerAndReplaysThePlay) {
    startSession();
    click(Controls.AuctionStartBtn);
    ASSERT_TRUE(waitFor([] { return idle() && Glob.NextCallerKind == state::seat_kind::User; }));
    const int call = Glob.CallNumber;
    choosePlayerMode("RadioBtnBeginner");
    EXPECT_EQ(Glob.PlayerMode, state::player_mode::Beginner);
    EXPECT_FALSE(Controls.BidBtnPanel->isVisible());
    EXPECT_GT(Glob.CallNumber, call) << "the computer called for the user";

    // Back in Normal mode with the user declaring, a switch to Beginner's after the first
    // trick starts the play again.
    choosePlayerMode("RadioBtnNormal");
    menuItem("CancelAndExposeCmd")->trigger();
    contractForTheUser();
    click(Controls.PlayStartBtn);
    ASSERT_TRUE(waitFor([] {
        if (!idle()) return false;
        if (Glob.TrickNumber >= 2 && Glob.NextPlayerKind == state::seat_kind::User &&
            Glob.TrickPause == 0)
            return true;
        if (Glob.TrickPause == 1) {
            table::FormClick();
        } else if (Glob.NextPlayerKind == state::seat_kind::User) {
            playUserCard();
        }
        return false;
    }));
    choosePlayerMode("RadioBtnBeginner");
    EXPECT_EQ(Glob.TrickNumber, 1);
    EXPECT_FALSE(Controls.ContinueBtn->isVisible());
}

TEST_F(OptionCommandsTest, ViewClosedRoomPlayAsksFirstForABoardNotPlayedHere) {
    ASSERT_TRUE(startUp());
    // A PBN file with one result per board: the boards' other table, none played here.
    test::ModalScript load;
    load.then("FileDialog",
              [](QWidget* w) {
                  auto* dialog = static_cast<QFileDialog*>(w);
                  dialog->findChild<QLineEdit*>("fileNameEdit")
                      ->setText(QString::fromStdString(
                          test::testData("records/club_results.pbn").string()));
                  static_cast<QDialog*>(dialog)->accept();
              })
        .then("TDilgPBNI", [](QWidget* w) {
            static_cast<records::TDilgPBNI*>(w)->Button2->click();
        });
    menuItem("LoadPBNFileCmd")->trigger();
    ASSERT_TRUE(load.done()) << load.pending();
    ASSERT_EQ(Glob.RecordResultsMode, state::record_results::TableA);
    ASSERT_EQ(Glob.BoardScoreTable.OwnDeclarer[1], 4);

    const auto view = [](std::optional<bool> answer, bool keepAsking) {
        test::ModalScript script;
        script.then("TDilgScrm", [](QWidget* w) {
            auto* dialog = static_cast<TDilgSbrd*>(w);
            dialog->Boards[1]->click();
            dialog->BitBtn1->click();
        });
        if (answer) {
            script.then("TDilgCinf", [answer, keepAsking](QWidget* w) {
                auto* dialog = static_cast<table::TDilgCinf*>(w);
                dialog->CheckBox1->setChecked(keepAsking);
                *answer ? dialog->Button1Click() : dialog->Button2Click();
            });
        }
        Glob.ClosedRoomBoard = 0;
        menuItem("ViewClosedRoomPlayCmd")->trigger();
        EXPECT_TRUE(script.done()) << script.pending();
    };
    view(false, true);
    EXPECT_EQ(Glob.ClosedRoomBoard, 0) << "No shows nothing";
    view(true, false);
    EXPECT_EQ(Glob.ClosedRoomBoard, 2);
    EXPECT_EQ(game::ConfirmClosedRoomView, 0);
    view(std::nullopt, false);
    EXPECT_EQ(Glob.ClosedRoomBoard, 2) << "shown without asking again in this run";
}

}  // namespace
}  // namespace quorvel::options
