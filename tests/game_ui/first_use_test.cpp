// What a new user meets first: the Welcome box on a small desktop and the settings it names,
// the error sound of a missing convention card at start-up, and quick clicks on the table's
// step buttons.
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "options/ui/dialog_frame.h"
#include "options/ui/play_dialogs.h"
#include "program_fixture.h"
#include "state/qvglob.h"
#include "support/modal_script.h"
#include "support/window_checks.h"
#include "table/ui/main_window_controls.h"
#include "table/ui/review_dialogs.h"
#include "table/ui/sound_effects.h"

namespace quorvel::game {

namespace {

namespace fs = std::filesystem;
using table::Controls;

class FirstUseTest : public test::ProgramFixture {
protected:
    platform::BoxAnswer answer(const platform::BoxRecord& box) override {
        // The sound heard as the box comes up.
        const table::TFormWav* player = table::soundForm();
        soundsAtBox.push_back(
            player ? fs::path(player->currentFile().toStdString()).filename().string()
                   : "no player");
        return ProgramFixture::answer(box);
    }
    std::vector<std::string> soundsAtBox;
};

TEST_F(FirstUseTest, TheWelcomeBoxStaysOnADesktopEightHundredWide) {
    root.write("prog/QV.INI", "[Options]\r\nShowInfoQV=1\r\nSound=0\r\n");
    ASSERT_TRUE(startUp());
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(desktop.width(), 800) << "the offscreen desktop";
    ASSERT_TRUE(qv13::Windows.welcome->isVisible());
    EXPECT_TRUE(desktop.contains(qv13::Windows.welcome->frameGeometry()))
        << qv13::Windows.welcome->frameGeometry().width() << " x "
        << qv13::Windows.welcome->frameGeometry().height();
    EXPECT_TRUE(test::placedClearOf(qv13::Windows.welcome.get(), qv13::Windows.main.get()));
    // It names the system installed for both sides, as the convention card names it.
    ASSERT_FALSE(Glob.SystemTitles[0].empty());
    EXPECT_EQ(qv13::Windows.welcome->findChild<QLabel*>("WelcomeLine270")->text().toStdString(),
              "'ACS - " + Glob.SystemTitles[0] + "' is initially chosen");
    // Every line whole: neither cut off at the side nor squeezed into its neighbours.
    for (const QLabel* line : qv13::Windows.welcome->findChildren<QLabel*>()) {
        SCOPED_TRACE(line->text().toStdString());
        EXPECT_GE(line->width(), line->sizeHint().width());
        EXPECT_GE(line->height(), line->sizeHint().height());
    }
}

// The user turned sounds off in Sorel, saved level 5 and mouse play from the Options, and
// East-West lead the ace from ace-king: the box names these, not the first settings.
TEST_F(FirstUseTest, TheWelcomeBoxNamesTheSettingsInForce) {
    root.write("prog/QV.INI",
               "[Options]\r\nShowInfoQV=1\r\nSound=0\r\nPlayLevel=5\r\nKeyboardPlay=0\r\n"
               "[Signals]\r\nLeadFromAKSuitEW=1\r\n");
    ASSERT_TRUE(startUp());
    const table::TDilgOInf* welcome = qv13::Windows.welcome.get();
    ASSERT_TRUE(welcome->isVisible());
    const auto line = [welcome](int entry) {
        return welcome->findChild<QLabel*>(QString("WelcomeLine%1").arg(entry))->text().toStdString();
    };
    EXPECT_EQ(line(273), "Defenders' Signals are: NS King from AK, 4th Best, Top from xxx; "
                         "EW Ace from AK, 4th Best, Top from xxx.");
    EXPECT_EQ(line(275), "Play Level is 5, and you need 1.5GHz CPU power to play smoothly.");
    EXPECT_EQ(line(277), "You play a card with the mouse; no cursor is shown above your cards.");
    EXPECT_EQ(line(281), "The Sound setting is Off. To turn on the sound, choose Tools ->");
    EXPECT_EQ(line(282), "Environment Settings from the menu bar, and choose Sounds On.");

    // The level changed while the box is open: the box follows.
    test::ModalScript script;
    script.then("TDilgLevl", [](QWidget* w) {
        auto* dialog = static_cast<options::TDilgLevl*>(w);
        dialog->RadioGroup1->item(10)->click();
        dialog->OkBtn->click();
    });
    menuItem("LevelCmd")->trigger();
    ASSERT_TRUE(waitFor([&] { return script.done(); })) << script.pending();
    EXPECT_EQ(line(275), "Play Level is X, and you need 6.0GHz CPU power to play smoothly.");
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(
        welcome->frameGeometry()));
}

TEST_F(FirstUseTest, AMissingConventionCardSoundsTheErrorAtStartUp) {
    std::string keys = options();
    keys.replace(keys.find("Sound=0"), 7, "Sound=1");
    root.write("prog/QV.INI", "[Options]\r\n" + keys);
    for (const auto& entry : fs::directory_iterator(root.path() / "bidsys")) {
        if (entry.path().filename().string().starts_with("CONVEN.")) fs::remove(entry.path());
    }
    ASSERT_TRUE(startUp());
    ASSERT_FALSE(boxes.empty());
    EXPECT_TRUE(boxes[0].text.contains("CONVEN.")) << boxes[0].text.toStdString();
    ASSERT_FALSE(soundsAtBox.empty());
    EXPECT_EQ(soundsAtBox[0], "error.wav");
    EXPECT_TRUE(qv13::Windows.main->isVisible()) << "the program goes on";
}

TEST_F(FirstUseTest, TheSecondPressOfADoubleClickOnAStepButtonIsIgnored) {
    ASSERT_TRUE(startUp());
    menuItem("DealAutomatically1")->trigger();
    ASSERT_TRUE(Controls.AuctionStartBtn->isVisible());
    // A double click's second press reaches the button as a double-click event.
    QTest::mouseDClick(Controls.AuctionStartBtn, Qt::LeftButton);
    QTest::mouseRelease(Controls.AuctionStartBtn, Qt::LeftButton);
    EXPECT_EQ(Glob.GamePhase, state::Phase::Ready);
    EXPECT_TRUE(Controls.AuctionStartBtn->isVisible());
    click(Controls.AuctionStartBtn);
    EXPECT_EQ(Glob.GamePhase, state::Phase::Auction);
    EXPECT_EQ(Glob.BoardNumber, 1);
}

}  // namespace
}  // namespace quorvel::game
