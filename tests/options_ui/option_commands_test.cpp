// The options subsystem's commands in the running main program (offscreen): the Level
// dialog's level on the status line, Set Contract starting the play of the board, Select
// Board starting the chosen board (and telling a network guest), the Bidding Information
// and Next Bidding Rules windows following the auction, the Bidding menu's viewers made
// once when first asked for, the Alert dialog, Save Option Settings writing QV.INI, Player
// Mode changed in the middle of a board, and View Closed Room Play asking before it shows
// a board not played here.
#include "options/ui/option_commands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <filesystem>

#include "game/startup.h"
#include "game_ui/program_fixture.h"
#include "options/ui/bidding_info_window.h"
#include "options/ui/dialog_frame.h"
#include "options/ui/other_dialogs.h"
#include "options/ui/play_dialogs.h"
#include "options/ui/rule_windows.h"
#include "options/ui/small_dialogs.h"
#include "records/ui/pbn_info_dialog.h"
#include "state/code_tables.h"
#include "state/config.h"
#include "state/network_state.h"
#include "support/modal_script.h"
#include "table/display_state.h"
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
        setFourHearts(1, afterOk);
        ASSERT_EQ(Glob.YourSeat, 1);
    }

    // Set Contract with 4H by `declarer` (N, S, E, W).
    void setFourHearts(int declarer, void (*afterOk)() = nullptr) {
        test::ModalScript script;
        script.then("TDilgCont", [afterOk, declarer](QWidget* w) {
            auto* dialog = static_cast<TDilgCont*>(w);
            dialog->LevelRadioGroup->item(3)->click();
            dialog->SuitRadioGroup->item(2)->click();
            dialog->DeclarerRadioGroup->item(declarer)->click();
            dialog->BitBtn1->click();
            if (afterOk) afterOk();
        });
        menuItem("SetContractCmd")->trigger();
        ASSERT_TRUE(script.done()) << script.pending();
        ASSERT_EQ(Glob.Declarer, declarer);
        ASSERT_TRUE(Controls.PlayStartBtn->isVisible());
    }

    // Select Board with the board in slot `slot` (1 to 32) chosen.
    void selectBoard(int slot) {
        test::ModalScript script;
        script.then("TDilgSbrd", [slot](QWidget* w) {
            auto* dialog = static_cast<TDilgSbrd*>(w);
            dialog->Boards[slot - 1]->click();
            dialog->BitBtn1->click();
        });
        menuItem("SelectBoardCmd")->trigger();
        ASSERT_TRUE(script.done()) << script.pending();
    }

    // The user calls for the seats ticked (N, S, E, W) in Multi-Control, and the auction of
    // the first board, North dealing, is started.
    void userCallsFor(std::array<bool, 4> seats) {
        startSession();
        choosePlayerMode("RadioBtnMulti", seats);
        click(Controls.AuctionStartBtn);
        ASSERT_TRUE(
            waitFor([] { return idle() && Glob.NextCallerKind == state::seat_kind::User; }));
        ASSERT_EQ(Glob.Dealer, 0);
    }
    // A call from the bid box: "P", or a level and strain letter such as "1N".
    static void bid(const std::string& call) {
        const int before = Glob.CallNumber;
        if (call == "P") {
            click(Controls.PassButton);
        } else {
            const auto strain = std::string_view("CDHSN").find(call[1]);
            click(Controls.BidButtons[static_cast<int>(strain) * 7 + (call[0] - '1')]);
        }
        ASSERT_EQ(Glob.CallNumber, before + 1) << call;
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

// In Beginner's mode the auction waits for Continue after every fourth call: a contract
// set then brings up Start Play alone.
TEST_F(OptionCommandsTest, SetContractLeavesNoContinueButton) {
    startSession();
    choosePlayerMode("RadioBtnBeginner");
    // An auction may end at its fourth call (1NT and three passes): the next board then.
    for (int board = 1; board <= 8 && !Controls.ContinueBtn->isVisible(); ++board) {
        if (board == 1) {
            click(Controls.AuctionStartBtn);
        } else {
            menuItem("NextBoardCmd")->trigger();
        }
        ASSERT_TRUE(waitFor([] {
            return idle() &&
                   (Controls.ContinueBtn->isVisible() || Controls.PlayStartBtn->isVisible() ||
                    Glob.GamePhase != state::Phase::Auction);
        }));
    }
    ASSERT_TRUE(Controls.ContinueBtn->isVisible());
    ASSERT_EQ(Glob.GamePhase, state::Phase::Auction);
    ASSERT_NO_FATAL_FAILURE(setFourHearts(1));
    EXPECT_FALSE(Controls.ContinueBtn->isVisible());
    EXPECT_FALSE(Controls.Timer1->isActive());
}

TEST_F(OptionCommandsTest, SelectBoardStartsTheChosenBoard) {
    startSession();
    ASSERT_NO_FATAL_FAILURE(selectBoard(5));
    EXPECT_EQ(Glob.BoardNumber, 5);
    EXPECT_EQ(Glob.GamePhase, state::Phase::Auction);
}

// This copy hosts network play with a guest at East, played by the test: it takes every
// file sent to East from the shared folder, as East's copy would, and keeps the commands
// that start a session or a board (the computer's alerts come as commands too).
TEST_F(OptionCommandsTest, AHostsBoardCommandsReachTheGuest) {
    ASSERT_TRUE(startUp());
    test::TempFolder shared;
    state::Config.NetworkDirectory = shared.path().string() + "/";
    state::Config.NetTiming = 10;
    state::Config.NetDelay = 0;
    state::Config.IODelay = 0;
    test::ModalScript seat;
    seat.then("TDilgCnct", [](QWidget* w) {
        w->findChild<QRadioButton*>("RadioButton1")->click();  // North
        w->findChild<QPushButton*>("BitBtn1")->click();
    });
    menuItem("OpenNetworkPlayCmd")->trigger();
    ASSERT_TRUE(seat.done()) << seat.pending();
    shared.write("DAD_GUES.E", "2026/01/01 10:00:00\r\n");
    ASSERT_TRUE(waitFor([] { return state::Net.PeerPresent[2] == 1; }));

    std::vector<std::string> commands;
    QTimer east;
    QObject::connect(&east, &QTimer::timeout, [&] {
        for (const auto& entry : std::filesystem::directory_iterator(shared.path())) {
            const std::string name = entry.path().filename().string();
            if (!name.ends_with(".E") || name == "DAD_GUES.E") continue;
            const std::string text = shared.read(name);
            if (!text.ends_with("\r\n")) continue;  // still being written
            const std::string command = text.substr(0, text.find('\r'));
            if (name == "DAD_CMD.E" && !command.starts_with("Alert")) commands.push_back(command);
            std::filesystem::remove(entry.path());
        }
    });
    east.start(5);
    menuItem("DealAutomatically1")->trigger();
    ASSERT_EQ(Glob.PlayerMode, state::player_mode::Network);

    ASSERT_NO_FATAL_FAILURE(selectBoard(3));
    EXPECT_EQ(Glob.BoardNumber, 3);
    menuItem("RebidCmd")->trigger();
    menuItem("NextBoardCmd")->trigger();
    EXPECT_TRUE(waitFor([&] { return commands.size() >= 4; }));
    EXPECT_EQ(commands, (std::vector<std::string>{"NewSession1", "SelectBoard03", "SelectBoard03",
                                                  "SelectBoard04"}));
    east.stop();
    std::filesystem::remove(shared.path() / "DAD_GUES.E");
    menuItem("CloseNetworkPlayCmd")->trigger();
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

// Opened during the auction on the 800 x 600 screen, where the listing is wider than the
// window, Next Bidding Rules shows its last line from the first column (Call, HCP ...), not
// scrolled sideways to where that line ends.
TEST_F(OptionCommandsTest, NextBiddingRulesOpensAtTheLastLineAndTheFirstColumn) {
    ASSERT_NO_FATAL_FAILURE(userCallsFor({false, true, false, false}));
    menuItem("NextBiddingRulesCmd")->trigger();
    auto* rules = qv13::Windows.main->findChild<TFormNbid*>("TFormNbid");
    ASSERT_NE(rules, nullptr);
    ASSERT_TRUE(rules->isVisible());
    QApplication::processEvents();
    const QScrollBar* down = rules->Memo1->verticalScrollBar();
    const QScrollBar* across = rules->Memo1->horizontalScrollBar();
    ASSERT_GT(down->maximum(), 0) << "the listing fits the window's height";
    ASSERT_GT(across->maximum(), 0) << "the listing fits the window's width";
    EXPECT_EQ(down->value(), down->maximum());
    EXPECT_EQ(across->value(), 0);
    // The listing of West's call, written while the window is open.
    const int before = down->maximum();
    bid("P");
    QApplication::processEvents();
    ASSERT_GT(down->maximum(), before);
    EXPECT_EQ(down->value(), down->maximum());
    EXPECT_EQ(across->value(), 0);
}

// From the 13th call on, the grid's visible rows at the window's default size no longer
// hold the whole auction: the newest call's row is the last one in view, also when the
// window is first opened after the calls.
TEST_F(OptionCommandsTest, BiddingInformationKeepsTheNewestCallInView) {
    ASSERT_NO_FATAL_FAILURE(userCallsFor({true, true, true, true}));
    const auto newestRowIsLastInView = [](TFormInfo* info) {
        QTableWidget* grid = info->Grid1;
        const int newest = Glob.CallNumber - 2;  // the grid's rows start at the first call
        const QRect view = grid->viewport()->rect();
        return view.contains(grid->visualItemRect(grid->item(newest, 1))) &&
               !view.contains(grid->visualRect(grid->model()->index(newest + 1, 1)));
    };
    for (const char* call :
         {"1C", "1D", "1H", "1S", "1N", "2C", "2D", "2H", "2S", "2N", "3C", "3D", "3H", "3S"}) {
        bid(call);
    }
    menuItem("BiddingInformationBoxCmd")->trigger();
    TFormInfo* info = BiddingInformationWindow();
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->height(), 393);
    EXPECT_TRUE(newestRowIsLastInView(info)) << "14 calls";
    for (const char* call : {"3N", "4C", "4D"}) {
        bid(call);
        EXPECT_TRUE(newestRowIsLastInView(info)) << Glob.CallNumber - 1 << " calls";
    }
}

// North's strong 2C is alerted, South being a computer seat: the alert button shows the
// call's bubble picture beside the explanation. Under a peer's stop picture the button asks
// the user to wait instead, in the words of the message table.
TEST_F(OptionCommandsTest, AlertButtonsShowTheAlertedCallOrTheStopNotice) {
    ASSERT_NO_FATAL_FAILURE(userCallsFor({true, false, true, true}));
    bid("2C");
    const int p = table::screenPosition(0);
    ASSERT_TRUE(Controls.AltBtns[p]->isVisible());

    struct Shown {
        QImage picture;
        bool visible = false;
        QString firstLine;
    } shown;
    test::ModalScript script;
    script.then("TDilgAlt", [&shown](QWidget* w) {
        auto* dialog = static_cast<TDilgAlt*>(w);
        shown = {dialog->BidPanel1->grab().toImage(), dialog->Bid->isVisible(),
                 dialog->Lines[0]->text()};
        dialog->BitBtn1->click();
    });
    click(Controls.AltBtns[p]);
    ASSERT_TRUE(script.done()) << script.pending();
    EXPECT_TRUE(shown.visible);
    EXPECT_FALSE(shown.firstLine.isEmpty());
    // The bubble's picture stands in the white panel, 2 pixels from its corner.
    const QPixmap& bubble = Controls.Bidding[p]->picture();
    ASSERT_FALSE(bubble.isNull());
    const QImage panel = shown.picture.convertToFormat(QImage::Format_RGB32);
    QImage expected(panel.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter(&expected).drawPixmap(2, 2, bubble);
    const QRect inside = QRect(QPoint(2, 2), bubble.size()) & panel.rect().adjusted(0, 0, -2, -2);
    EXPECT_TRUE(panel.copy(inside) == expected.copy(inside)) << "the panel does not show the call";

    // A peer's stop: the box, not the dialog. A box shown past the test hook is closed.
    table::Display.AlertMarkKinds[p] = 1;
    state::Texts.MessageTexts[183] = "Bitte warten.";
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    closer.start(10);
    boxes.clear();
    click(Controls.AltBtns[p]);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Stop Call");
    EXPECT_EQ(boxes[0].text, "Bitte warten.");
    EXPECT_EQ(boxes[0].kind, platform::BoxKind::Information);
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
