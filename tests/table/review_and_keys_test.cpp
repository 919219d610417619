// The Review Auction and Review Play dialogs, and the keyboard hook on a laid-out table:
// the arrow keys in the bid box and the wrapping card cursor.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "state/config.h"
#include "state/data_folders.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "support/qt_application.h"
#include "support/test_support.h"
#include "table/display_state.h"
#include "table/ui/form_main.h"
#include "table/ui/main_window_controls.h"
#include "table/ui/review_dialogs.h"
#include "table/ui/table_hooks_install.h"
#include "table/ui/table_input.h"
#include "table/ui/table_startup.h"
#include "table/ui/widgets.h"

namespace quorvel::table {
namespace {

// Each test gets a fresh application state, English texts, sound off and a 1600 x 1200 main window
// that is laid out, wired for keyboard and mouse input, and made the active window. The key clicks
// below go to the focused widget, so SetUp waits until the window is really active.
class TableFixture : public ::testing::Test {
protected:
    void SetUp() override {
        test::qtApplication();
        state::resetGlob();
        state::Config = state::QvConfig{};
        state::Config.Sound = 0;
        state::LoadEnglishMessages();
        // The folder paths are built as strings ending in "/", so the loaders can join a file name
        // straight onto them.
        state::DataFolders.CardFolder = (test::installRoot() / "card").string() + "/";
        state::DataFolders.WaveFolder = (test::installRoot() / "wave").string() + "/";
        window = std::make_unique<TFormMain>();
        window->FormCreate(QSize(1600, 1200));
        ASSERT_TRUE(LayOutMainWindow(*window).ok());
        ConnectTableInput(*window);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // The window is destroyed before Controls is cleared, because Controls holds pointers to the
    // window's widgets; once cleared, no test can read a widget left over from the one before.
    void TearDown() override {
        window.reset();
        Controls = MainWindowControls{};
    }
    std::unique_ptr<TFormMain> window;
};

// Bid button index = strain * 7 + level - 1, with the strains in the order clubs, diamonds,
// hearts, spades, notrump. So 0 is 1C, hearts + 1 = 15 is 2H, spades + 3 = 24 is 4S, and 4 * 7 + 6
// = 34 is 7NT.
TEST_F(TableFixture, ArrowsWalkAStrainOfTheBidBoxAndFallBackToPass) {
    Glob.GamePhase = state::Phase::Auction;
    Controls.BidBtnPanel->show();
    // Focuses a button, presses the key on it, and returns whatever widget holds the focus
    // afterwards.
    auto focusAfter = [](int index, Qt::Key key) {
        Controls.BidButtons[index]->setFocus();
        QTest::keyClick(Controls.BidButtons[index], key);
        return QApplication::focusWidget();
    };
    const int hearts = 2 * 7;
    const int spades = 3 * 7;
    EXPECT_EQ(focusAfter(0, Qt::Key_Up), Controls.PassButton) << "Up on 1C";
    // Down moves one level up within the strain, 2H to 3H; Up moves one level down, 2H to 1H.
    EXPECT_EQ(focusAfter(hearts + 1, Qt::Key_Down), Controls.BidButtons[hearts + 2]);
    EXPECT_EQ(focusAfter(hearts + 1, Qt::Key_Up), Controls.BidButtons[hearts]);
    // A disabled level below blocks the walk: Up from 4S lands on Pass rather than skipping over
    // 3S to 2S.
    Controls.BidButtons[spades + 2]->setEnabled(false);  // 3S outranked
    EXPECT_EQ(focusAfter(spades + 3, Qt::Key_Up), Controls.PassButton) << "Up on 4S";
    EXPECT_EQ(focusAfter(4 * 7 + 6, Qt::Key_Down), Controls.PassButton) << "Down on 7NT";
}

// The cursor slots are 1-based: slot n is drawn at handSlots[n - 1]. With slots 1 to 3 at x = 100,
// 120 and 140, Right from slot 3 wraps to slot 1 at (100, 500), and Left from slot 1 wraps back to
// slot 3 at (140, 500).
TEST_F(TableFixture, TheCardCursorWrapsAroundTheCardsItMayVisit) {
    Glob.GamePhase = state::Phase::Play;
    Glob.YourSeat = 1;
    Glob.SeatToPlay = 1;  // South, at the bottom
    auto& handSlots = Display.CardSlots[0];
    for (int i = 0; i < 3; ++i) handSlots[i] = CardSlot{100 + 20 * i, 500, 3, ""};
    Display.CursorFirstSlot = 1;
    Display.CursorLastSlot = 3;
    Display.CursorSlot = 3;
    Controls.CardSelectMark->show();
    QTest::keyClick(window.get(), Qt::Key_Right);
    EXPECT_EQ(Display.CursorSlot, 1);
    EXPECT_EQ(Controls.CardSelectMark->pos(), QPoint(100, 500));
    QTest::keyClick(window.get(), Qt::Key_Left);
    EXPECT_EQ(Display.CursorSlot, 3);
    EXPECT_EQ(Controls.CardSelectMark->pos(), QPoint(140, 500));
}

TEST_F(TableFixture, ReviewAuctionShowsTheRecordedCalls) {
    // A call of three spaces is a blank call. With every round blank, no call image is shown,
    // although the seat headings still are.
    for (auto& round : Glob.AuctionRecord) round.fill("   ");
    TDilgVauc auction(window.get());
    auction.show();
    for (TImage* image : auction.images) EXPECT_FALSE(image->isVisible());
    for (int c = 0; c < 4; ++c) EXPECT_EQ(auction.headings[c]->text(), QString("SWNE"[c]));
    auction.close();
    // After closing and showing the dialog again, it reads the record afresh. Only the two filled
    // calls of round 0 get images, and the call in the second column sits at (40, 6).
    Glob.AuctionRecord[0][1] = "1N ";
    Glob.AuctionRecord[0][2] = "P  ";
    auction.show();
    EXPECT_FALSE(auction.images[0]->isVisible());
    EXPECT_TRUE(auction.images[1]->isVisible());
    EXPECT_TRUE(auction.images[2]->isVisible());
    EXPECT_EQ(auction.images[1]->pos(), QPoint(40, 6));
    // Each seat letter stands over its column of calls.
    for (int c : {1, 2}) {
        SCOPED_TRACE(c);
        // Takes the horizontal middle of a widget in the dialog's own coordinates, so a heading
        // and a call image can be compared even if they have different parents.
        const auto centre = [&auction](const QWidget* w) {
            return w->mapTo(&auction, QPoint(w->width() / 2, 0)).x();
        };
        EXPECT_NEAR(centre(auction.headings[c]), centre(auction.images[c]), 1);
    }
}

TEST_F(TableFixture, ReviewPlayMarksTheWinnerAndLeavesClaimWordsAsTheyStand) {
    // Each trick holds four cards in seat order followed by a winner field. Here " W" marks West,
    // the second column of the headings "SWNE".
    for (auto& trick : Glob.PlayRecord) trick = {"   ", "   ", "   ", "   ", "  "};
    Glob.PlayRecord[0] = {"SK ", "S10", "ST ", "H2 ", " W"};
    // A claim's words are stored across the card fields. They must stay in the rank labels, word
    // fragments and all, with an empty suit and no winner underline.
    Glob.PlayRecord[1] = {"C l", "a i", "m  ", " - ", " -"};
    TDilgVpla play(window.get());
    play.show();
    EXPECT_EQ(play.suitLabels[0][0]->text(), "♠");
    EXPECT_EQ(play.rankLabels[0][1]->text(), "10");
    // "S10" shows its rank as "10", while "ST " keeps its "T" as it stands.
    EXPECT_EQ(play.rankLabels[0][2]->text(), "T");
    EXPECT_TRUE(play.rankLabels[0][1]->font().underline()) << "West won the trick";
    EXPECT_FALSE(play.rankLabels[0][0]->font().underline());
    EXPECT_EQ(play.suitLabels[1][0]->text(), "");
    EXPECT_EQ(play.rankLabels[1][0]->text(), "C l");
    for (QLabel* rank : play.rankLabels[1]) EXPECT_FALSE(rank->font().underline());
    // Each seat letter stands over its column of suits and ranks.
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(play.headings[c]->text(), QString("SWNE"[c]));
        const int heading = play.headings[c]->geometry().center().x();
        // A column's middle is taken from the left edge of its suit label to the right edge of its
        // rank label, and it may differ from the heading's centre by up to 2 pixels.
        const int column =
            (play.suitLabels[0][c]->geometry().left() + play.rankLabels[0][c]->geometry().right()) / 2;
        EXPECT_NEAR(heading, column, 2);
    }
}

// Installing the captions makes captionText look each menu caption up in the message table of the
// loaded language. A caption that is not in the table comes back unchanged.
TEST(MenuCaptions, ComeFromTheMessageTableOfTheLanguage) {
    state::LoadJapaneseMessages();
    InstallMessageTableCaptions();
    EXPECT_EQ(captionText("&Practice").toStdString(), state::Texts.MessageTexts[41]);
    EXPECT_NE(captionText("&Practice"), "&Practice");
    EXPECT_EQ(captionText("not in the table"), "not in the table");
    // Loading English again is enough to change the result, with no second call to
    // InstallMessageTableCaptions, so the lookup happens each time captionText is called.
    state::LoadEnglishMessages();
    EXPECT_EQ(captionText("&Practice"), "&Practice");
}

}  // namespace
}  // namespace quorvel::table
