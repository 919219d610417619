// The user generator's window offscreen: the target folder kept in QV.INI, the generate
// command with its question, progress and one outcome box, the refusals, the folder
// browser; and the main program loading a user's tables as a system and bidding with them.
#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "compiler/ui/progress_dialog.h"
#include "engine/engine_state.h"
#include "engine/restricted_deals.h"
#include "game/bidding_systems.h"
#include "qv13/ui/program_start.h"
#include "generator/ui/form_rimo.h"
#include "generator/user_generation.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_message_loop.h"
#include "state/code_tables.h"
#include "state/qvglob.h"
#include "support/fake_xdg_open.h"
#include "support/modal_script.h"
#include "support/opened_pages.h"
#include "support/qt_application.h"
#include "support/test_support.h"
#include "table/ui/form_main.h"
#include "table/ui/main_window_controls.h"
#include "table/ui/widgets.h"

namespace quorvel::generator {
namespace {

namespace fs = std::filesystem;
using platform::BoxAnswer;

// Reads the whole file as raw bytes; a path that cannot be opened gives an empty string, because
// the stream iterator then starts at its end.
std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test gets a temporary root with prog and bin folders and a target folder "my bids" holding
// two module files. QV.INI in prog points RimoTargetDir at that target. Every message box is
// recorded in boxes and answered from answers in order, with Yes once the queue runs dry.
class RimoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before start() builds any window, so the widgets and the loop used while generating
        // have a Qt application behind them.
        test::qtApplication();
        platform::installQtYieldHook();
        fs::create_directories(root.path() / "prog");
        fs::create_directories(root.path() / "bin");
        target = root.path() / "my bids";
        fs::create_directories(target);
        // The two module names differ in case; the first test's question counts both, so the
        // generator finds module files whatever their case.
        root.write("my bids/usrbid03.dat", fileText(test::testData("compiler/small/MOD1.001")));
        root.write("my bids/USRBID10.DAT", fileText(test::testData("compiler/small/mod2.001")));
        // CRLF line ends; the close test compares the rewritten file byte for byte against this
        // layout.
        root.write("prog/QV.INI", "[Options]\r\nRimoTargetDir=" + target.string() + "\r\n");
        // The hook replaces real boxes: it records each one and pops the next scripted answer. It
        // defaults to Yes, so a test that scripts nothing goes straight through the confirmation
        // question.
        platform::setBoxTestHook([this](const platform::BoxRecord& box) {
            boxes.push_back(box);
            if (answers.empty()) return BoxAnswer::Yes;
            const BoxAnswer a = answers.front();
            answers.pop_front();
            return a;
        });
    }
    // The hook is cleared because its lambda captures this fixture, which is destroyed after
    // TearDown; the window goes first so nothing it does on destruction reaches a cleared hook.
    void TearDown() override {
        rimo.reset();
        platform::setBoxTestHook({});
    }
    // The program path is prog/Rimo, so the window reads the fixture's prog/QV.INI; a second call
    // replaces the earlier window.
    TFormRimo& start() {
        rimo = std::make_unique<TFormRimo>((root.path() / "prog" / "Rimo").string());
        rimo->show();
        return *rimo;
    }

    test::TempFolder root;
    fs::path target;
    std::unique_ptr<TFormRimo> rimo;
    std::vector<platform::BoxRecord> boxes;
    std::deque<BoxAnswer> answers;
};

TEST_F(RimoTest, GeneratesTheTargetFoldersModulesAfterTheQuestion) {
    TFormRimo& w = start();
    EXPECT_EQ(w.windowTitle(), "User System Generator");
    EXPECT_EQ(w.size(), QSize(580, 353));
    EXPECT_EQ(w.Edit1->text().toStdString(), target.string());
    EXPECT_EQ(w.Label2->text(),
              "This generator enables you to use your own bidding system in Quorvel.");

    // No: nothing is written, not even the log.
    answers = {BoxAnswer::No};
    // With No answered, only the question box appears and the target gets no log.
    w.BitBtn4Click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, platform::BoxKind::Confirmation);
    EXPECT_EQ(boxes[0].text,
              "2 Bidding System Data file(s) were found.\nWill you generate Bidding Rule Tables?");
    EXPECT_FALSE(fs::exists(target / "rimo.log"));

    // Yes: the tables and the log, the gauge to 100, one box.
    std::vector<int> gauge;
    // Records every value the bar takes, so both the final value and an intermediate one can be
    // checked.
    QObject::connect(w.DilgGaug->Gauge1, &QProgressBar::valueChanged,
                     [&](int value) { gauge.push_back(value); });
    boxes.clear();
    // The answer queue is now empty, so the hook answers Yes.
    w.BitBtn4Click();
    // The question plus a single outcome box: there is no box per module file.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].kind, platform::BoxKind::Information);
    EXPECT_EQ(boxes[1].text, "Creating successfully completed.");
    EXPECT_EQ(w.DilgGaug->windowTitle(), "USR");
    // The progress dialog carries the USR title and is hidden again once generation ends.
    EXPECT_FALSE(w.DilgGaug->isVisible());
    ASSERT_FALSE(gauge.empty());
    EXPECT_EQ(gauge.back(), 100);
    // The gauge must pass through this exact intermediate value, not just jump to 100.
    EXPECT_NE(std::find(gauge.begin(), gauge.end(), 47), gauge.end());
    EXPECT_TRUE(fs::exists(target / "BIDTBL00.USR"));
    EXPECT_TRUE(fs::exists(target / "rimo.log"));
    // Generation writes no ALERT.USR; the main-program test writes its own.
    EXPECT_FALSE(fs::exists(target / "ALERT.USR"));
}

// A new user, with no target folder of his own yet, finds the installation's sample module
// in the target field and generates it at once.
TEST_F(RimoTest, ANewUserGeneratesTheSampleModuleAtOnce) {
    // With no RimoTargetDir in QV.INI, the window falls back to MyHands/UserSystem beside prog.
    const fs::path sample = root.path() / "MyHands" / "UserSystem";
    fs::create_directories(sample);
    fs::copy_file(test::installRoot() / "MyHands" / "UserSystem" / "USRBID00.DAT",
                  sample / "USRBID00.DAT");
    // A leftover .rimo-new folder must be removed as soon as the window opens, before any
    // generation runs.
    fs::create_directory(sample / ".rimo-new");  // left by a generation killed at its start
    root.write("prog/QV.INI", "[Options]\r\n");
    TFormRimo& w = start();
    EXPECT_EQ(w.Edit1->text().toStdString(), sample.string());
    EXPECT_FALSE(fs::exists(sample / ".rimo-new")) << "thrown away at the start";
    // No answers are scripted, so the question is answered Yes.
    w.BitBtn4Click();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text,
              "1 Bidding System Data file(s) were found.\nWill you generate Bidding Rule Tables?");
    EXPECT_EQ(boxes[1].kind, platform::BoxKind::Information);
    EXPECT_EQ(boxes[1].text, "Creating successfully completed.");
    EXPECT_TRUE(fs::exists(sample / "BIDTBL00.USR"));
}

// A warning is no error: a module of the installation's library, whose sequences the other
// modules would lead to, gives tables that are kept; the box says where the warning is,
// and the table the log names is there.
TEST_F(RimoTest, AWarningKeepsTheTablesAndTheBoxSaysWhereItIs) {
    // Empties the target so the copied library module is its only module file.
    for (const auto& e : fs::directory_iterator(target)) fs::remove(e.path());
    // Copied under a module name the generator scans for.
    fs::copy_file(test::installRoot() / "bidfiles" / "1C1N6_9.012", target / "USRBID00.DAT");
    TFormRimo& w = start();
    w.BitBtn4Click();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].kind, platform::BoxKind::Information);
    // A warning changes only the outcome text; the box kind stays Information, and the text gives
    // the log's full path.
    EXPECT_EQ(boxes[1].text, QString::fromStdString("Creating successfully completed.\nWarnings are stored in " +
                                                    target.string() + "/rimo.log"));
    const std::string log = fileText(target / "rimo.log");
    // The log must hold both the warning and the creation line for the table.
    EXPECT_NE(log.find("defined but not refered"), std::string::npos) << log;
    EXPECT_NE(log.find("BIDTBL00.USR has been created."), std::string::npos) << log;
    EXPECT_TRUE(fs::exists(target / "BIDTBL00.USR"));
}

TEST_F(RimoTest, RefusesAnEmptyTargetAndTheRootAndReportsModuleErrors) {
    TFormRimo& w = start();
    const struct {
        const char* folder;
        const char* text;
    } refused[] = {
        {"", "Please choose the target folder."},
        {"/", "The root of the file system cannot be the target folder."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.folder);
        boxes.clear();
        w.Edit1->setText(r.folder);
        // Each refused folder gives a single Error box and no confirmation question.
        w.BitBtn4Click();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].kind, platform::BoxKind::Error);
        EXPECT_EQ(boxes[0].text, r.text);
    }
    // The root is refused before anything is written, so no log lands at /.
    EXPECT_FALSE(fs::exists("/rimo.log"));

    boxes.clear();
    // bin exists but holds no module files: one box and no log.
    w.Edit1->setText(QString::fromStdString((root.path() / "bin").string()));
    w.BitBtn4Click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "No bidding system data files were found.");
    EXPECT_FALSE(fs::exists(root.path() / "bin" / "rimo.log"));

    // Replaces the second module with a two-line sequence the generator rejects; the other module
    // stays valid.
    root.write("my bids/USRBID10.DAT", "       ## 1C-1D\r\n       XX                      2\r\n");
    boxes.clear();
    w.Edit1->setText(QString::fromStdString(target.string()));
    w.BitBtn4Click();
    // First the question, then the error outcome box.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, QString::fromStdString("Error has been detected.\nError messages are "
                                                    "stored in " + target.string() + "/rimo.log"));
    // Each message names the module file and the line, which follows as it was read.
    const std::string log = fileText(target / "rimo.log");
    // Each entry starts on a CRLF with the module name and line number 2, then the message, then
    // the offending source line exactly as read.
    EXPECT_NE(log.find("\r\nUSRBID10.DAT line 2: Bid Seq. error : ## 1C-1D\r\n"
                       "       XX                      2\r\n"),
              std::string::npos)
        << log;
    // An error leaves no table behind.
    EXPECT_FALSE(fs::exists(target / "BIDTBL00.USR"));
}

TEST_F(RimoTest, TheFolderBrowserAndTheCloseKeepTheTargetFolder) {
    TFormRimo& w = start();
    const fs::path chosen = root.path() / "chosen";
    fs::create_directories(chosen);
    // When the folder dialog opens modally, the script checks its title, points it at chosen and
    // accepts it, which ends the modal loop so BitBtn5Click returns.
    test::ModalScript script;
    script.then("FolderDialog", [&](QWidget* d) {
        auto* dialog = static_cast<QFileDialog*>(d);
        EXPECT_EQ(dialog->windowTitle(), "Select Target Folder");
        dialog->setDirectory(QString::fromStdString(chosen.string()));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    w.BitBtn5Click();
    // done() is false if the dialog never opened; pending() names the steps that are left.
    ASSERT_TRUE(script.done()) << script.pending();
    EXPECT_EQ(w.Edit1->text().toStdString(), chosen.string());

    // Exit hides the window and writes the current target into QV.INI.
    w.BitBtn3Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(root.read("prog/QV.INI"), "[Options]\r\nRimoTargetDir=" + chosen.string() + "\r\n");
    // Resets the INI to check that a later close does not write it again.
    root.write("prog/QV.INI", "[Options]\r\n");
    w.close();
    EXPECT_EQ(root.read("prog/QV.INI"), "[Options]\r\n") << "written once, at Exit";
}

// The user installs his tables as system "USR" (the tables and an ALERT file of his own in
// bidsys) and plays them for North-South.
TEST_F(RimoTest, TheMainProgramLoadsTheUsersTablesAndBidsWithThem) {
    // Generates into the fixture target with the default Yes answer, then drops the window.
    start().BitBtn4Click();
    ASSERT_EQ(boxes.back().text, "Creating successfully completed.");
    rimo.reset();

    const fs::path built = test::installRoot();
    // bidsys is copied so the generated table and ALERT.USR can be added to it; card and wave are
    // only linked.
    fs::copy(built / "bidsys", root.path() / "bidsys", fs::copy_options::recursive);
    for (const char* folder : {"card", "wave"}) {
        fs::create_directory_symlink(built / folder, root.path() / folder);
    }
    fs::copy_file(target / "BIDTBL00.USR", root.path() / "bidsys" / "BIDTBL00.USR");
    // ALERT.USR is a header line followed by a test alert file.
    root.write("bidsys/ALERT.USR", "      '01  0 0\r\n" +
                                       fileText(test::testData("compiler/small/alert.001")));
    // North-South play the generated USR system, East-West ACS.
    root.write("prog/QV.INI",
               "[Options]\r\nBiddingSystemNS=USR\r\nBiddingSystemEW=ACS\r\nPlayLevel=1\r\n"
               "BidTiming=10\r\nSound=0\r\nShowInfoQV=0\r\nFixRandom=1\r\n");
    // Clears global state from earlier tests before the program starts.
    state::resetGlob();
    boxes.clear();
    ASSERT_TRUE(qv13::RunStartupSequence((root.path() / "prog" / "Qv13").string()));
    // Startup raises exactly one box, naming CONVEN.USR, which is not supplied.
    ASSERT_EQ(boxes.size(), 1u) << "the missing convention card is reported, and no more";
    EXPECT_NE(boxes[0].text.toStdString().find("CONVEN.USR"), std::string::npos);
    EXPECT_EQ(state::Glob.SystemCodes[0], "USR");

    // North deals 16-18 points with six spades: the user's strong club, where the
    // pre-built system opens its spades.
    qv13::Windows.main->findChild<QAction*>("DealAutomatically1")->trigger();
    auto& conditions = engine::Engine.deals.DealConditions;
    // Starts from open conditions, then narrows North to 16–18 HCP and, with suit 3, at least six
    // cards; lengths are indexed suit*4+seat.
    conditions = engine::openDealConditions();
    conditions.MinHCP[engine::North] = 16;
    conditions.MaxHCP[engine::North] = 18;
    conditions.MinLen[3 * 4 + engine::North] = 6;
    // Fixed seeds make the deal repeatable; tries caps the search.
    std::int32_t count = 1, seed1 = 11, seed2 = 13, tries = 20000;
    ASSERT_TRUE(engine::GenerateRestrictedDeals(count, seed1, seed2, tries).ok());
    // The deal must actually meet the conditions, not merely come back after the tries ran out.
    ASSERT_EQ(engine::Engine.deals.DealSatisfied[0], engine::kConditionsMet);
    QTest::mouseClick(table::Controls.AuctionStartBtn, Qt::LeftButton);
    // Bidding advances through the event loop, so the test spins it in 1 ms waits until CallNumber
    // reaches 2 or the 20000-wait cap is hit.
    for (int i = 0; i < 20000 && state::Glob.CallNumber < 2; ++i) QTest::qWait(1);
    // Maps the dealer and call 1 to the auction record's round and column of the opening call.
    const state::AuctionCell first = state::auctionCell(state::Glob.Dealer, 1);
    EXPECT_EQ(state::Glob.Dealer, engine::North);
    EXPECT_EQ(state::Glob.AuctionRecord[first.round][first.column].substr(0, 2), "1C");

    // Closes the main program and frees its tables so later tests start clean.
    qv13::Windows.main->close();
    qv13::ReleaseProgramWindows();
    game::FreeBiddingTables();
}

TEST_F(RimoTest, HelpOpensTheGeneratorsPage) {
    // The help pages are linked into bin, where the help lookup finds them.
    test::OpenedPages::linkHelpPages(root.path() / "bin");
    TFormRimo& w = start();
    {
        test::OpenedPages pages;
        w.BitBtn1->click();
        ASSERT_EQ(pages.urls.size(), 1u);
        // The page names the log as the generator writes it.
        const std::string page = fileText(pages.urls[0].toLocalFile().toStdString());
        // The page must give the log name exactly as kUserLogName, never in upper case.
        EXPECT_NE(page.find(std::string("<code>") + kUserLogName + "</code>"), std::string::npos);
        EXPECT_EQ(page.find("RIMO.LOG"), std::string::npos);
        EXPECT_EQ(pages.takeTopic(), "rm0010");
    }
    EXPECT_TRUE(test::helpNamesItsPageWithoutABrowser([&] { w.BitBtn1->click(); }, "rm0010"));
}

}  // namespace
}  // namespace quorvel::generator
