// A system made in the manager, through its window and the real files, is chosen for both
// sides there, and the main program loads it at its next start and bids with it.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "compiler/compiled_system.h"
#include "engine/restricted_deals.h"
#include "game/bidding_systems.h"
#include "qv13/ui/program_start.h"
#include "manager/ui/option_form.h"
#include "manager/ui/system_dialogs.h"
#include "manager_fixture.h"
#include "state/code_tables.h"
#include "state/qvglob.h"
#include "table/ui/form_main.h"
#include "table/ui/main_window_controls.h"
#include "table/ui/widgets.h"

namespace quorvel::manager {
namespace {

namespace fs = std::filesystem;

// The main program also needs the card and wave folders, which are linked from the built tree, and
// a QV.INI of its own.
class CreatedSystemTest : public ManagerInstallation {
protected:
    void SetUp() override {
        ManagerInstallation::SetUp();
        for (const char* folder : {"card", "wave"}) {
            fs::create_directory_symlink(test::installRoot() / folder, root.path() / folder);
        }
        // This replaces the fixture's QV.INI so the main program starts with sound and its notices
        // off, short timings and FixRandom=1.
        root.write("prog/QV.INI",
                   "[Options]\r\nBiddingSystemNS=ACS\r\nBiddingSystemEW=ACS\r\nPlayLevel=1\r\n"
                   "BidTiming=10\r\nPlayTiming=10\r\nSound=0\r\nShowInfoQV=0\r\nShowInfoBid=0\r\n"
                   "FixRandom=1\r\n");
        // The global state is reset so values left by an earlier test cannot reach the main
        // program's start.
        state::resetGlob();
    }
    // The main program's windows and bidding tables are released before the base TearDown destroys
    // the manager window and removes the box hook.
    void TearDown() override {
        if (qv13::Windows.main) qv13::Windows.main->close();
        qv13::ReleaseProgramWindows();
        game::FreeBiddingTables();
        ManagerInstallation::TearDown();
    }
};

TEST_F(CreatedSystemTest, TheMainProgramLoadsTheSystemAtItsNextStartAndBidsWithIt) {
    // The manager: a new system, chosen for both sides.
    TFormMain& syk = start();
    // New works from the custom panel, so it is opened first.
    syk.CustomBtnClick();
    // The script answers the two modal dialogs in the order they open: the code first, then the
    // option form.
    ModalScript script;
    script.then("TDilgNew", [](QWidget* d) {
        auto* dialog = static_cast<TDilgNew*>(d);
        dialog->Edit1->setText("qv1");
        dialog->BitBtn1->click();
    });
    script.then("TDilgOpti", [](QWidget* f) {
        auto* form = static_cast<TDilgOpti*>(f);
        form->GenEdit1->setText("Made in the manager");
        form->CreateBtn->click();
    });
    syk.BitBtn6Click();
    ASSERT_TRUE(script.done());
    // This is the last box, the completion notice, since the start question is answered Yes by
    // default.
    ASSERT_EQ(boxes.back().text, "Creating successfully completed.");
    syk.SelectBtnClick();
    for (QComboBox* box : {syk.ComboBox1, syk.ComboBox2}) {
        // Entries are the code followed by the title, so each side's entry is found by prefix.
        const int index = box->findText("QV1", Qt::MatchStartsWith);
        ASSERT_GE(index, 0);
        box->setCurrentIndex(index);
    }
    // The change handlers are called directly; they write each side's choice to QV.INI.
    syk.ComboBox1Change();
    syk.ComboBox2Change();
    syk.ExitBtnClick();
    // The manager window is destroyed before the main program starts, as a separate run would have
    // it.
    window.reset();
    const std::string ini = root.read("prog/QV.INI");
    EXPECT_NE(ini.find("BiddingSystemNS=QV1"), std::string::npos);
    EXPECT_NE(ini.find("BiddingSystemEW=QV1"), std::string::npos);

    // The main program: both sides play the new system's files.
    boxes.clear();
    // No box may be shown during the start, so loading QV1 for both sides raised no message.
    ASSERT_TRUE(qv13::RunStartupSequence((root.path() / "prog" / "Qv13").string()));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Glob.SystemCodes[0], "QV1");
    EXPECT_EQ(Glob.SystemCodes[1], "QV1");
    // Only the first 19 characters, the length of the typed title, are compared, so anything
    // stored after it does not matter.
    EXPECT_EQ(Glob.SystemTitles[0].substr(0, 19), "Made in the manager");
    auto system = compiler::LoadCompiledSystem(root.path() / "bidsys", "QV1");
    ASSERT_TRUE(system.ok());
    // Every table of the compiled system must be loaded for both sides and equal it byte for byte.
    for (int side = 0; side < 2; ++side) {
        for (std::size_t t = 0; t < system.value().tables.size(); ++t) {
            ASSERT_TRUE(Glob.TableBlocks[side][t]);
            EXPECT_EQ(*Glob.TableBlocks[side][t], system.value().tables[t]) << side << " " << t;
        }
    }

    // A board: the computer seats call by those tables until the user (South) is to call.
    qv13::Windows.main->findChild<QAction*>("DealAutomatically1")->trigger();
    // These fixed values make the deal the same on every run.
    std::int32_t count = 4, seed1 = 5, seed2 = 7, tries = 1;
    ASSERT_TRUE(engine::GenerateRestrictedDeals(count, seed1, seed2, tries).ok());
    QTest::mouseClick(table::Controls.AuctionStartBtn, Qt::LeftButton);
    bool toUser = false;
    // The test polls in 1 ms waits, up to 20000 times. It stops once the user is to call with no
    // timer running and nothing busy, or once the auction has ended.
    for (int i = 0; i < 20000 && !toUser; ++i) {
        toUser = (Glob.NextCallerKind == state::seat_kind::User &&
                  !table::Controls.Timer1->isActive() && Glob.BusyFlag == 0) ||
                 Glob.NextCallerKind == state::seat_kind::Ended;
        if (!toUser) QTest::qWait(1);
    }
    ASSERT_TRUE(toUser);
    // A count of at least 2 shows the computer seats really bid with the loaded tables.
    EXPECT_GE(Glob.CallNumber, 2) << "North, the dealer of board 1, called";
}

}  // namespace
}  // namespace quorvel::manager
