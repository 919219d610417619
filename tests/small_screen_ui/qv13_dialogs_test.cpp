// The main program on an 800 x 600 desktop: every dialog its menus open, before a board and
// in the play of one, fits the screen with its buttons in reach; the tallest of them (the
// signals, a side's page of two columns of lead choices) scrolls below its buttons.
#include <QCheckBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>

#include "dialog_walk.h"
#include "game/ui/deal_dialog.h"
#include "game/ui/play_dialogs.h"
#include "game_ui/program_fixture.h"
#include "network/ui/link_sockets.h"
#include "network/ui/network_windows.h"
#include "options/ui/bidding_info_dialogs.h"
#include "options/ui/signal_dialogs.h"
#include "options/ui/small_dialogs.h"
#include "qv13/ui/team_match_commands.h"
#include "records/ui/pbn_info_dialog.h"
#include "table/ui/main_window_controls.h"
#include "table/ui/review_dialogs.h"
#include "table/ui/widgets.h"

namespace quorvel::game {

namespace {

using table::Controls;

class Qv13SmallScreen : public test::ProgramFixture {
protected:
    std::string options() const override {
        return ProgramFixture::options() +
               "PlayerMode=0\r\n[Development Options]\r\nExtendedSignals=1\r\n";
    }
    // Bids the board with the computer in every seat, pressing Continue between rounds.
    static bool bidTheBoard() {
        click(Controls.AuctionStartBtn);
        for (int round = 0; round < 40; ++round) {
            if (!waitFor([] {
                    return !Controls.Timer1->isActive() &&
                           (Controls.PlayStartBtn->isVisible() ||
                            Controls.ContinueBtn->isVisible() || Glob.Declarer == 5);
                })) {
                return false;
            }
            if (!Controls.ContinueBtn->isVisible()) return true;
            click(Controls.ContinueBtn);
        }
        return false;
    }
};

// Items that leave the program, start other programs, open help pages or make this copy a
// network host.
const std::set<std::string> kQv13NotWalked = {
    "ExitCmd",
    "HandEditor1",
    "BiddingSystemManager1",
    "CardSelection1",
    "InstallTournamentData1",
    "Environment1",
    "ManualContentsCmd",
    "QuickStartCmd",
    "ChangingBiddingSystemCmd",
    "NetworkPlayCmd",
    "TroubleshootingCmd",
    "UpdatedModulesCmd",
    "PurchasingCmd",
    "HowtoChangeBiddingSystemCmd",
    "OpenNetworkPlayCmd",
};

TEST_F(Qv13SmallScreen, EveryDialogFitsTheScreenWithItsButtonsInReach) {
    ASSERT_TRUE(startUp());
    QWidget* main = qv13::Windows.main.get();
    ASSERT_EQ(main->screen()->availableGeometry(), QRect(0, 0, 800, 600));

    test::DialogWalk walk;
    // Dialogs that open others: each of those is looked at too.
    walk.on("TDilgCnd1", [](QDialog* d) { d->findChild<QPushButton*>("BitBtn3")->click(); });
    walk.on("TDilgSvHn", [](QDialog* d) {
        // Save of the first board: the dialog that asks where.
        auto* save = d->findChild<QPushButton*>("BitBtn1");
        if (!save->isVisible()) return;
        d->findChild<QCheckBox*>("CheckBox1")->setChecked(true);
        save->click();
    });
    walk.on("TDilgSign", [](QDialog* d) {
        // Every page of the tallest dialog, each control of it in reach.
        auto* pages = d->findChild<QTabWidget*>("Pages");
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            EXPECT_TRUE(test::fitsTheScreen(d)) << page;
        }
        EXPECT_TRUE(d->findChild<QScrollArea*>()) << "taller than the screen";
    });
    walk.everyMenuItem(main, kQv13NotWalked);

    // A board bid by the computer: the review of its auction and the commands of its play.
    menuItem("DealAutomatically1")->trigger();
    ASSERT_TRUE(bidTheBoard());
    std::set<std::string> notWalked = kQv13NotWalked;
    notWalked.insert("NewSessionCmd");
    walk.everyMenuItem(main, notWalked);

    walk.expectSeen({"TDilgSign", "TDilgESig", "TDilgLevl", "TDilgPmod", "TDilgAgrs", "TDilgOthr",
                     "TDilg2tea", "TDilgCnd1", "TDilgCnd2", "TDilgNets", "TDilgAbou", "TDilgMenu",
                     "TDilgTscr", "TDilgSess", "TDilgSvHn", "TDilgSvPr", "TDilgFop1", "TDilgSbrd",
                     "TDilgScrm", "TDilgCont", "TDilgSeat", "TDilgVauc", "FileDialog"});

    // The dialogs of other moments (a network session, a claim, an alert, the bidding
    // information window's buttons, the start), shown over the table as their commands show
    // them.
    const std::function<QDialog*()> others[] = {
        [&] { return new options::TDilgBinf(main); },
        [&] { return new options::TDilgBin2(main); },
        [&] { return new options::TDilgAinf(main); },
        [&] { return new options::TDilgAlt(main); },
        [&] { return new options::TDilgSign(main, true); },
        [&] { return new records::TDilgPBNI(main); },
        [&] { return new game::TDilgDeal(main); },
        [&] {
            return new game::TDilgDcls({"North claims", "the rest", ""}, main);
        },
        [&] { return new game::TDilgOpld(main); },
        [&] { return new network::TFormMsg(main); },
        [&] {
            return new network::TDilgCnct(main, {"North", "South", "East", "West"},
                                          {true, true, true, true}, 0);
        },
        [&] { return new network::TDilgIPad(main); },
        [&] { return new qv13::TDilgIntr(main); },
        [&] { return new table::TDilgVpla(main); },
        [&] { return new table::TDilgCinf(main); },
        [&] { return new table::TDilgOInf(main); },
    };
    for (const auto& make : others) {
        QDialog* dialog = make();
        walk.showAndLook(dialog);
        delete dialog;
    }
}

}  // namespace
}  // namespace quorvel::game
