// The settings window offscreen: what it shows of QV.INI, what OK writes, the restart
// notice, the third-language button; and the main program's next start in the language
// and window size chosen.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "game/bidding_systems.h"
#include "qv13/ui/program_start.h"
#include "manager/ui/about_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_message_loop.h"
#include "settings/ui/form_sorel.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "state/screen_class.h"
#include "support/fake_xdg_open.h"
#include "support/modal_script.h"
#include "support/opened_pages.h"
#include "support/qt_application.h"
#include "support/test_support.h"
#include "support/window_checks.h"
#include "table/ui/form_main.h"

namespace quorvel::settings {
namespace {

namespace fs = std::filesystem;

// Each test gets a temporary root with prog and bin folders; the window is built from the program
// path prog/Sorel and reads and writes prog/QV.INI.
class SorelTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::qtApplication();
        platform::installQtYieldHook();
        fs::create_directories(root.path() / "prog");
        fs::create_directories(root.path() / "bin");
        // Every message box is recorded in boxes and answered Yes, so none waits for a user.
        platform::setBoxTestHook([this](const platform::BoxRecord& box) {
            boxes.push_back(box);
            return platform::BoxAnswer::Yes;
        });
    }
    void TearDown() override {
        // The window is destroyed before the hook is cleared, so a box it shows while closing
        // still meets the recording hook.
        sorel.reset();
        platform::setBoxTestHook({});
    }
    // QV.INI is written before the window is built, as the window reads it when made. A new call
    // destroys the previous window, so a reference from an earlier call must not be used after it.
    TForm1& start(const std::string& ini) {
        root.write("prog/QV.INI", ini);
        sorel = std::make_unique<TForm1>((root.path() / "prog" / "Sorel").string());
        sorel->show();
        return *sorel;
    }
    // OK; a restart notice, when one comes, is answered with its box as given.
    bool ok(TForm1& w, bool keepShowing = true) {
        test::ModalScript script;
        bool noticed = false;
        // The script acts on the modal dialog named TDilgInfo: it sets the tick box to keepShowing
        // and presses the notice's button so that BitBtn1Click can return.
        script.then("TDilgInfo", [&](QWidget* d) {
            noticed = true;
            auto* notice = static_cast<manager::TDilgInfo*>(d);
            notice->CheckBox1->setChecked(keepShowing);
            notice->BitBtn1->click();
        });
        w.BitBtn1Click();
        QTest::qWait(5);
        return noticed;
    }

    test::TempFolder root;
    std::unique_ptr<TForm1> sorel;
    std::vector<platform::BoxRecord> boxes;
};

TEST_F(SorelTest, StartedFromTheMainProgramItLeavesItsMenuBarUncovered) {
    const test::StartedBy starter(test::kStarterOn800x600);
    EXPECT_TRUE(test::placedClearOfStarter(&start("[Options]\r\n"), test::kStarterOn800x600));
}

TEST_F(SorelTest, OkWritesTheChoicesAndTheNoticeComesOnlyForAChange) {
    // With only Sound=1 and an unrelated key, the window shows the defaults: the first language,
    // sound on (RadioButton7) and buttons 9 and 11; RadioButton3 stays disabled as bin holds no
    // sorel3.def.
    TForm1& w = start("[Options]\r\nSound=1\r\nLevel=3\r\n");
    EXPECT_EQ(w.windowTitle(), "Environment Settings");
    EXPECT_EQ(w.size(), QSize(483, 429));
    EXPECT_TRUE(w.RadioButton1->isChecked() && w.RadioButton7->isChecked() &&
                w.RadioButton9->isChecked() && w.RadioButton11->isChecked());
    EXPECT_FALSE(w.RadioButton3->isEnabled()) << "no definition file";
    // Nothing chosen differs from the file, so no notice comes; OK hides the window and writes the
    // four missing keys after Level=3, which it keeps.
    EXPECT_FALSE(ok(w));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(root.read("prog/QV.INI"),
              "[Options]\r\nSound=1\r\nLevel=3\r\nLanguage=0\r\nScreenSizeMax=3\r\n"
              "BitmapBidBtn=1\r\nShowInfoSorel=1\r\n");

    // Only the sound changed: the notice, unticked, is not shown at the next change.
    TForm1& again = start(root.read("prog/QV.INI"));
    // RadioButton8 sets Sound=0, a change, so the notice comes; answered unticked, it makes OK
    // write ShowInfoSorel=0.
    again.RadioButton8->click();
    EXPECT_TRUE(ok(again, false));
    EXPECT_NE(root.read("prog/QV.INI").find("Sound=0\r\n"), std::string::npos);
    EXPECT_NE(root.read("prog/QV.INI").find("ShowInfoSorel=0\r\n"), std::string::npos);
    TForm1& third = start(root.read("prog/QV.INI"));
    // Sound goes back to 1, but with ShowInfoSorel=0 no notice is shown.
    third.RadioButton7->click();
    EXPECT_FALSE(ok(third));
    EXPECT_NE(root.read("prog/QV.INI").find("Sound=1\r\n"), std::string::npos);

    // Cancel writes nothing.
    const std::string before = root.read("prog/QV.INI");
    TForm1& cancelled = start(before);
    // A choice made before BitBtn4Click is dropped: the file stays as it was.
    cancelled.RadioButton2->click();
    cancelled.BitBtn4Click();
    EXPECT_EQ(root.read("prog/QV.INI"), before);
}

TEST_F(SorelTest, StoredValuesOutsideAGroupSelectNothingAndOkWritesTheLastChoice) {
    TForm1& w = start("[Options]\r\nLanguage=4\r\nSound=5\r\nScreenSizeMax=7\r\nBitmapBidBtn=2\r\n"
                      "ShowInfoSorel=0\r\n");
    // Language 4, Sound 5, ScreenSizeMax 7 and BitmapBidBtn 2 lie outside their groups, so no
    // radio button is checked.
    for (QRadioButton* b : w.findChildren<QRadioButton*>()) {
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    }
    // ShowInfoSorel=0 keeps the notice away, and the groups with nothing checked are written as
    // Language=2, Sound=0, ScreenSizeMax=3 and BitmapBidBtn=1.
    EXPECT_FALSE(ok(w));
    EXPECT_EQ(root.read("prog/QV.INI"),
              "[Options]\r\nLanguage=2\r\nSound=0\r\nScreenSizeMax=3\r\nBitmapBidBtn=1\r\n"
              "ShowInfoSorel=0\r\n");
}

TEST_F(SorelTest, TheNoticeSpeaksTheLanguageJustChosen) {
    // A whole ten-line definition enables RadioButton3 with its first line as caption.
    root.write("bin/sorel3.def", "Deutsch\r\nLiberation Serif\r\n16\r\nB\r\nLiberation Mono\r\n"
                                 "15\r\nR\r\nLiberation Sans\r\n14\r\nR\r\n");
    TForm1& w = start("[Options]\r\nLanguage=0\r\n");
    EXPECT_EQ(w.RadioButton3->text(), "Deutsch");
    EXPECT_TRUE(w.RadioButton3->isEnabled());
    // The current language is the first, yet the notice already comes in the second language just
    // clicked, at pixel size 14.
    w.RadioButton2->click();
    test::ModalScript script;
    script.then("TDilgInfo", [](QWidget* d) {
        auto* notice = static_cast<manager::TDilgInfo*>(d);
        EXPECT_EQ(notice->Label1->text(), "新しい設定はQuorvelを再起動した後に有効になります。");
        EXPECT_EQ(notice->CheckBox1->text(), "このメッセージを毎回表示する。");
        EXPECT_EQ(notice->Label1->font().pixelSize(), 14);
        notice->BitBtn1->click();
    });
    w.BitBtn1Click();
    // done() fails, naming what was still pending, when no TDilgInfo came.
    ASSERT_TRUE(script.done()) << script.pending();
    EXPECT_NE(root.read("prog/QV.INI").find("Language=1\r\n"), std::string::npos);

    // With the third language stored, the window's about box takes the definition's first font,
    // bold from its B style.
    TForm1& about = start("[Options]\r\nLanguage=2\r\n");
    EXPECT_TRUE(about.RadioButton3->isChecked());
    EXPECT_EQ(about.DilgAbou->texts.messageFont.family(), "Liberation Serif");
    EXPECT_TRUE(about.DilgAbou->texts.messageFont.bold());
    EXPECT_EQ(about.DilgAbou->texts.program.version, std::string("6.00"));
}

// The main program at its next start: the language and the screen size Sorel wrote.
class NextStartTest : public SorelTest {
protected:
    void SetUp() override {
        SorelTest::SetUp();
        const fs::path built = test::installRoot();
        // The root gets the built bidsys folder as a copy and the card and wave folders as links,
        // beside prog and bin.
        fs::copy(built / "bidsys", root.path() / "bidsys", fs::copy_options::recursive);
        for (const char* folder : {"card", "wave"}) {
            fs::create_directory_symlink(built / folder, root.path() / folder);
        }
    }
    void TearDown() override {
        // The main program is closed before the base fixture drops the settings window and the box
        // hook.
        closeQv13();
        SorelTest::TearDown();
    }
    // Sorel with `choose`, OK, then the main program's start.
    void chooseAndStart(const std::function<void(TForm1&)>& choose) {
        // ShowInfoSorel=0 keeps the restart notice away, so OK writes at once.
        TForm1& w = start("[Options]\r\nShowInfoSorel=0\r\nShowInfoQV=0\r\n");
        choose(w);
        ok(w);
        // A main program from an earlier call is closed and the globals reset, so the start reads
        // the new QV.INI into fresh state.
        closeQv13();
        state::resetGlob();
        ASSERT_TRUE(qv13::RunStartupSequence((root.path() / "prog" / "Qv13").string()));
    }
    static QString caption(const char* item) {
        return qv13::Windows.main->findChild<QAction*>(item)->text();
    }
    static void closeQv13() {
        // Closing the window, releasing the program's windows and freeing the bidding tables lets
        // RunStartupSequence run again in the same process.
        if (qv13::Windows.main) qv13::Windows.main->close();
        qv13::ReleaseProgramWindows();
        game::FreeBiddingTables();
    }
};

TEST_F(NextStartTest, TheMainProgramStartsInTheLanguageAndSizeChosen) {
    // English first, keeping its caption to compare the later starts against.
    chooseAndStart([](TForm1& w) { w.RadioButton1->click(); });
    const QString english = caption("PracticeCmd");
    EXPECT_EQ(english, "&Practice");

    // Japanese with RadioButton4: the message table switches and the screen class becomes 0.
    chooseAndStart([](TForm1& w) {
        w.RadioButton2->click();
        w.RadioButton4->click();
    });
    EXPECT_EQ(state::Texts.MessageTexts[40], state::JapaneseMessageTable[40]);
    EXPECT_NE(caption("PracticeCmd"), english);
    EXPECT_EQ(state::Screen.ScreenClass, 0) << "VGA at most";

    // The third language: its texts from bin/sorel3qv.txt, its fonts from sorel3.def.
    std::string third;
    // One line per localised text from kFirstLocalised on, the English text upper-cased and
    // indented by ten spaces, which the reader strips.
    for (int n = state::kFirstLocalised; n < state::kMessageCount; ++n) {
        std::string text(state::EnglishMessageTable[static_cast<std::size_t>(n)]);
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        third += "          " + text + "\r\n";
    }
    root.write("bin/sorel3qv.txt", third);
    root.write("bin/sorel3.def", "Capitals\r\nLiberation Serif\r\n16\r\nB\r\nLiberation Mono\r\n"
                                 "15\r\nR\r\nLiberation Sans\r\n14\r\nR\r\n");
    chooseAndStart([](TForm1& w) {
        // RadioButton6 gives screen class 1 on this desktop; the caption comes upper-cased from
        // the file and font slot 3 takes the definition's first font.
        w.RadioButton3->click();
        w.RadioButton6->click();
    });
    EXPECT_EQ(caption("PracticeCmd"), "&PRACTICE");
    EXPECT_EQ(state::Texts.FontSlots[3].name, "Liberation Serif");
    EXPECT_EQ(state::Screen.ScreenClass, 1) << "the offscreen desktop is 800 x 600";
}

TEST_F(SorelTest, HelpOpensTheSettingsPage) {
    // The help pages are linked into bin; BitBtn3 must ask for topic ot0030, both as recorded by
    // OpenedPages and when no browser is at hand.
    test::OpenedPages::linkHelpPages(root.path() / "bin");
    TForm1& w = start("[Options]\r\n");
    {
        test::OpenedPages pages;
        w.BitBtn3->click();
        EXPECT_EQ(pages.takeTopic(), "ot0030");
    }
    EXPECT_TRUE(test::helpNamesItsPageWithoutABrowser([&] { w.BitBtn3->click(); }, "ot0030"));
}

}  // namespace
}  // namespace quorvel::settings
