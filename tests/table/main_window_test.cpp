// The main window at each screen class with a known deal, an auction with an alert and a
// trick in progress: the controls' places, pictures and texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <cstdlib>

#include "state/config.h"
#include "state/data_folders.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "state/screen_class.h"
#include "support/test_support.h"
#include "table/display_state.h"
#include "table/layout_tables.h"
#include "table/ui/form_main.h"
#include "table/ui/main_window_controls.h"
#include "table/ui/sound_effects.h"
#include "table/ui/table_display.h"
#include "table/ui/table_startup.h"
#include "table/ui/widgets.h"

namespace quorvel::table {
namespace {
using namespace state::seat_kind;

// Every test that builds widgets calls this first, so a QApplication exists before any QWidget is
// made. Qt requires argc and argv to stay valid for the application's whole life, so they are
// statics next to it.
QApplication& app() {
    static int argc = 1;
    static char name[] = "tests_table";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    return application;
}

// Adds a trailing slash because the folder fields are filled with a slash at the end, as the empty
// temp folder is below.
std::string installedFolder(const char* folder) {
    return (test::installRoot() / folder).string() + "/";
}

// South (the user) declares 4S; West has led the club king, North and East followed.
void putBoard() {
    // Resets the global first, so nothing left by an earlier test shapes this board.
    state::resetGlob();
    Glob.PlayerMode = state::player_mode::Normal;
    // Seat indices follow the hand table below (0 N, 1 S, 2 E, 3 W), so seat 1 is South, the user.
    Glob.YourSeat = 1;
    Glob.SeatKinds = {Computer, User, Computer, Computer};
    Glob.BoardCount = 8;
    Glob.BoardNumber = 3;
    Glob.BoardScoreTable.BoardNumbers[2] = 3;
    Glob.Vulnerability = 2;  // East-West
    Glob.Dealer = 1;         // South
    // Index 0 is North-South and index 1 East-West: the status panel later reads "NS: 2/1  EW:
    // SAY".
    Glob.SystemCodes[0] = "2/1";
    Glob.SystemCodes[1] = "SAY";
    // Hands [seat N, S, E, W][suit C, D, H, S].
    const char* hands[4][4] = {{"A54", "KQ3", "J872", "Q94"},
                               {"7", "A64", "AKQ", "AKJ1083"},
                               {"J1086", "J10987", "6", "765"},
                               {"KQ932", "52", "10943", "2"}};
    for (int seat = 0; seat < 4; ++seat) {
        for (int suit = 0; suit < 4; ++suit) Glob.WorkingHands[seat][suit] = hands[seat][suit];
    }
    // The dealt hands start equal to the working hands; only the working hands lose cards during
    // the trick below.
    Glob.DealtHands = Glob.WorkingHands;
}

// Runs once for each screen class 0 to 3, passed as the parameter.
class MainWindowTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        app();
        state::Config = state::QvConfig{};
        state::LoadEnglishMessages();
        state::DataFolders.CardFolder = installedFolder("card");
        state::DataFolders.WaveFolder = installedFolder("wave");
        state::Config.Sound = 0;
        state::Config.ShowActionButtons = 1;
        state::Config.ScreenSizeMax = GetParam();
        putBoard();
        window = std::make_unique<TFormMain>();
        window->informUser = [this](const QString&, const QString& text) { notices << text; };
        // A 1600 x 1200 desktop rates class 3 in desktopClassOf, and screenClassOf(3, n) gave n in
        // the cases tested, so the screen class follows the parameter.
        window->FormCreate(QSize(1600, 1200));
        const Status laid = LayOutMainWindow(*window);
        // ASSERT stops the test here, because every check reads controls that only exist after a
        // successful layout.
        ASSERT_TRUE(laid.ok()) << laid.error().message;
    }
    // Controls is global and outlives the fixture; clearing it keeps one class's controls from
    // reaching the next test.
    void TearDown() override { Controls = MainWindowControls{}; }

    std::unique_ptr<TFormMain> window;
    QStringList notices;
};

TEST_P(MainWindowTest, RegionsAndCompassFollowTheLayout) {
    const int cls = GetParam();
    EXPECT_EQ(state::Screen.ScreenClass, cls);
    const ClassLayout& layout = classLayout(cls);
    EXPECT_EQ(window->client()->size(),
              QSize(layout.tableWidth + kActionColumnWidth, layout.tableHeight));
    EXPECT_EQ(Controls.InfoPanel->geometry(),
              QRect(layout.infoPanel.left, layout.infoPanel.top, layout.infoPanel.width,
                    layout.infoPanel.height));
    // Button 4 * 7 is 1NT (strain 4, level 1). Its left is 4 * (width - 1) because neighbours
    // share one pixel: with width 35 in class 0 that is 136.
    EXPECT_EQ(
        Controls.BidButtons[4 * 7]->geometry(),
        QRect(4 * (layout.bidButtonWidth - 1), 0, layout.bidButtonWidth, layout.bidButtonHeight));
    EXPECT_EQ(Controls.CenterPanel->width(), cls == 0 ? 58 : 80);
    EXPECT_EQ(Controls.TurnMarkerLeft[0], cls == 0 ? 16 : 27);
    EXPECT_EQ(Controls.ActionButtons[11]->y(), layout.actionButtonTops[11]);
    EXPECT_EQ(Controls.StatusPanels[3]->width(), 123);
    // Class 0 forces the compact display with its notice.
    EXPECT_EQ(state::Config.CardDisplayType, cls == 0 ? 1 : 0);
    EXPECT_EQ(notices.size(), cls == 0 ? 1 : 0);
    // Captions and seat letters.
    EXPECT_EQ(Controls.menuItem("CancelAndExposeCmd")->text(), "Cancel && &Expose");
    EXPECT_EQ(Controls.ActionButtons[2]->text(), "Review Auction...");
    EXPECT_EQ(Controls.SideLabels[0]->text(), "S");
    EXPECT_EQ(Controls.MenuItems.size(), 82u);
    EXPECT_EQ(window->findChild<QLabel*>("Label7")->text(),
              cls <= 1 ? "S   W    N    E" : "S    W     N     E");
}

TEST_P(MainWindowTest, BoardAuctionAndTrickAreShown) {
    const int cls = GetParam();
    const bool compact = cls == 0;
    Glob.GamePhase = state::Phase::Auction;
    ShowSessionCaption();
    ShowBoardPanel();
    ShowDealerMarker();
    EXPECT_EQ(Controls.StatusPanels[0]->text(), "Practice     ");
    EXPECT_EQ(Controls.StatusPanels[1]->text(), "8 boards");
    EXPECT_EQ(Controls.StatusPanels[3]->text(), "NS: 2/1  EW: SAY");
    EXPECT_EQ(Controls.BoardNoLabel->text(), "Board No. 3");
    EXPECT_EQ(Controls.DealerLabel->text(), "Dealer:    South");
    // East-West vulnerable: the left and right letters are red.
    EXPECT_EQ(Controls.SideLabels[1]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(Controls.SideLabels[0]->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_EQ(Controls.DealerSide->pos(),
              QPoint(Controls.TurnMarkerLeft[0], Controls.TurnMarkerTop[0]));
    // Compared as images, pixel for pixel.
    EXPECT_TRUE(Controls.SeatPictures[0]->picture().toImage() ==
                Controls.SeatKindSources[1]->picture().toImage());

    // Auction: 1NT (alerted) by South, pass, 4S... shown call by call.
    Glob.AlertTexts[0][0][12] = "15-17 HCP";
    Glob.AlertTexts[0][1][12] = "balanced";
    state::Config.Alert = 1;
    ShowAuctionDisplay();
    const char* calls[] = {"1N ", "P  ", "4S ", "P  ", "P  ", "P  "};
    for (int k = 0; k < 6; ++k) {
        Glob.CallNumber = k + 1;
        // Maps call k to seats 1, 3, 0, 2, which is South, West, North, East in turn.
        Glob.SeatToAct = (k % 4 == 0) ? 1 : (k % 4 == 1) ? 3 : (k % 4 == 2) ? 0 : 2;
        Glob.CurrentCall = calls[k];
        Glob.AlertNumber = k == 0 ? 12 : 0;
        ShowCall();
        FillBiddingInfoGrid();
        if (k == 0) {
            ShowAlertMark();
            EXPECT_TRUE(Controls.AltBtns[0]->isVisibleTo(window.get()));
        }
    }
    // Normal mode keeps the calls of the last three callers: the bottom one is gone again.
    EXPECT_FALSE(Controls.AltBtns[0]->isVisibleTo(window.get()));
    // The record is indexed [round][k % 4]. The sixth call (k = 5) lands in round 1, column 1.
    EXPECT_EQ(Glob.AuctionRecord[0][0], "1N ");
    EXPECT_EQ(Glob.AuctionRecord[0][2], "4S ");
    EXPECT_EQ(Glob.AuctionRecord[1][1], "P  ");
    EXPECT_TRUE(Controls.AuctionGridImages[2]->isVisibleTo(window.get()));
    // Call pictures run level by level, five strains each, so 4S is (4 - 1) * 5 + 3 = 18.
    EXPECT_TRUE(Controls.AuctionGridImages[2]->picture().toImage() ==
                Controls.BidImageList.at(18).toImage());
    EXPECT_EQ(Controls.AuctionGridImages[2]->pos(),
              QPoint(auctionGridSpot(cls, 2).left, auctionGridSpot(cls, 2).top));
    EXPECT_EQ(Glob.AlertNoteCount, 1);
    EXPECT_EQ(Glob.AlertNotes[0][0], "1N : 15-17 HCP balanced");
    // biddingInfoRow may append "." or "*" to the call cell, so only the first three characters
    // are compared.
    EXPECT_EQ(Display.InfoGrid[1][1].substr(0, 3), "1N ");
    // Buttons are indexed strain * 7 + level - 1: 4S is 3 * 7 + 3 = 24 and 4NT is 4 * 7 + 3 = 31.
    EXPECT_FALSE(Controls.BidButtons[3 * 7 + 3]->isEnabled());  // 4S and below outranked
    EXPECT_TRUE(Controls.BidButtons[4 * 7 + 3]->isEnabled());   // 4NT

    Glob.Declarer = 1;
    Glob.Dummy = 0;
    Glob.ContractText = "4S  ";
    ShowContract();
    EXPECT_EQ(Controls.DeclarerLabel->text(), "Declarer: South");
    EXPECT_TRUE(Controls.ContractImage1->picture().toImage() ==
                Controls.BidImageList.at(18).toImage());
    EXPECT_FALSE(Controls.ContractImage2->isVisibleTo(window.get()));

    // Play: West led the club king, North and East followed; South is to play.
    HideAuctionDisplay();
    Glob.GamePhase = state::Phase::Play;
    Glob.TrickNumber = 1;
    ResetTrickCounts();
    // Each entry is a card and its player's seat digit. West (3) leads, then North (0) and East
    // (2).
    const char* trick[][2] = {{"CK ", "3"}, {"C4 ", "0"}, {"C6 ", "2"}};
    // A copy is kept so the check below can show that drawing the cards leaves the play record
    // unchanged.
    const state::PlayGrid record = Glob.PlayRecord;
    for (int i = 0; i < 3; ++i) {
        Glob.CardInTrick = i + 1;
        Glob.CurrentCard = trick[i][0];
        Glob.SeatToAct = trick[i][1][0] - '0';
        ShowPlayedCard();
    }
    // Takes each played club out of its player's working hand, so ShowHands draws only what is
    // left.
    Glob.WorkingHands[3][0] = "Q932";
    Glob.WorkingHands[0][0] = "A5";
    Glob.WorkingHands[2][0] = "J1086";
    Glob.WorkingHands[2][0] = "J108";
    Glob.CardInTrick = 4;
    Glob.SeatToPlay = 1;
    Glob.NextPlayerKind = User;
    ShowHands();
    ShowTurnMarker();
    EXPECT_EQ(Glob.PlayRecord, record) << "the play driver keeps the record, the display draws";
    // Suit 0 is clubs, led by West's king.
    EXPECT_EQ(Display.SuitLed, 0);
    if (compact) {
        EXPECT_TRUE(Controls.PlayCardRanks[1]->isVisibleTo(window.get()));
        // In the compact list, index 52 is the club mark, the first of the four marks after the 52
        // faces.
        EXPECT_TRUE(Controls.Bidding[1]->picture().toImage() ==
                    Controls.CardImageListV.at(52).toImage());
    } else {
        EXPECT_TRUE(Controls.PlayCards[1]->isVisibleTo(window.get()));
        EXPECT_EQ(Controls.PlayCards[1]->pos(), QPoint(classLayout(cls).playedCards[1].left,
                                                       classLayout(cls).playedCards[1].top));
        // Card pictures are indexed suit * 13 + rank with the ace as 0, so 1 is the club king.
        EXPECT_TRUE(Controls.PlayCards[1]->picture().toImage() ==
                    Controls.CardImageListV.at(1).toImage());
    }
    // South's spade ace is face up, North (dummy, at the top) is down, East's cards are backs.
    EXPECT_TRUE(Controls.CardImages[39]->isVisibleTo(window.get()));
    // Index 39 is 3 * 13 + 0, the spade ace.
    EXPECT_TRUE(Controls.CardImages[39]->picture().toImage() ==
                Controls.CardImageListV.at(39).toImage());
    EXPECT_TRUE(Controls.CardImages[0]->isVisibleTo(window.get()));  // North's club ace
    if (!compact) {
        // Index 13 + 4 is the diamond ten, one of East's cards, so it must show a back.
        EXPECT_TRUE(Controls.CardImages[13 + 4]->picture().toImage() ==
                    Controls.CardBackBitmaps[2][1].convertToFormat(QImage::Format_RGB32));
    }
    EXPECT_TRUE(Controls.DummyShape->isVisibleTo(window.get()));
    // Marker index 2 is the top position, where North, the dummy, sits.
    EXPECT_EQ(Controls.DummyShape->pos(),
              QPoint(Controls.DummyMarkerLeft[2], Controls.DummyMarkerTop[2]));
    EXPECT_EQ(Controls.DealerSide->pos(),
              QPoint(Controls.TurnMarkerLeft[0], Controls.TurnMarkerTop[0]));
    EXPECT_EQ(Glob.DisplayedHands[1][3], "AKJ1083");
}

// If the second ShowAuctionDisplay kept West's 1S, South would face an opponent's bid after two
// passes and could double. The final checks catch that.
TEST_P(MainWindowTest, ANewAuctionForgetsTheLastBoardsBids) {
    Glob.GamePhase = state::Phase::Auction;
    ShowAuctionDisplay();
    auto call = [](int number, int seat, const char* text) {
        Glob.CallNumber = number;
        Glob.SeatToAct = seat;
        Glob.CurrentCall = text;
        ShowCall();
    };
    call(1, 3, "1S ");  // West opens: North may double
    EXPECT_TRUE(Controls.DoubleButton->isEnabled());
    // The next board: North and East pass; South, to call, may not double.
    ShowAuctionDisplay();
    EXPECT_FALSE(Controls.DoubleButton->isEnabled());
    call(1, 0, "P  ");
    call(2, 2, "P  ");
    EXPECT_FALSE(Controls.DoubleButton->isEnabled());
    EXPECT_FALSE(Controls.RedoubleButton->isEnabled());
}

// Names the instances Class0 to Class3.
INSTANTIATE_TEST_SUITE_P(ScreenClasses, MainWindowTest, ::testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return "Class" + std::to_string(info.param); });

TEST(MainWindowPictures, AMissingPictureNamesTheFile) {
    app();
    test::TempFolder empty;
    state::Config = state::QvConfig{};
    state::LoadEnglishMessages();
    // An empty folder makes the first face picture impossible to load.
    state::DataFolders.CardFolder = empty.path().string() + "/";
    state::Config.ScreenSizeMax = 2;
    TFormMain window;
    window.FormCreate(QSize(1600, 1200));
    const Status laid = LayOutMainWindow(window);
    ASSERT_FALSE(laid.ok());
    // Class 2 with the normal display loads Card2sca.bmp first, as the picture-name table gives.
    EXPECT_NE(laid.error().message.find("Card2sca.bmp"), std::string::npos) << laid.error().message;
    // This test has no fixture TearDown, so it clears the global controls itself.
    Controls = MainWindowControls{};
}

TEST(MainWindowClass, DesktopAndScreenClasses) {
    // 1279 x 1023 is the smallest class-3 desktop: one pixel less in either direction gives class
    // 2.
    EXPECT_EQ(desktopClassOf(QSize(1279, 1023)), 3);
    EXPECT_EQ(desktopClassOf(QSize(1278, 1023)), 2);
    EXPECT_EQ(desktopClassOf(QSize(1279, 1022)), 2);
    EXPECT_EQ(desktopClassOf(QSize(798, 599)), 0);
    // In these cases the screen class never exceeds either argument.
    EXPECT_EQ(screenClassOf(3, 3), 3);
    EXPECT_EQ(screenClassOf(3, 1), 1);
    EXPECT_EQ(screenClassOf(0, 1), 0);
}

TEST(SoundEffects, KindsAndSilence) {
    app();
    // Kinds 4 and 6 share one file, and kind 9 has none.
    EXPECT_EQ(soundFile(4), soundFile(6));
    EXPECT_EQ(soundFile(1), "bid.wav");
    EXPECT_EQ(soundFile(9), "");
    state::Config = state::QvConfig{};
    state::LoadEnglishMessages();
    state::DataFolders.WaveFolder = installedFolder("wave");
    TFormWav form;
    // Registers the local form as the global sound player. It is unregistered at the end so the
    // registration does not outlive the form.
    setSoundForm(&form);
    state::Config.Sound = 0;
    form.FormCreate();
    PlaySoundIfEnabled(2);
    // With Sound 0, PlaySoundIfEnabled plays nothing, even though the form was created.
    EXPECT_EQ(form.playCount(), 0);
    state::Config.Sound = 1;
    PlaySoundIfEnabled(7);
    EXPECT_EQ(form.playCount(), 1);
    EXPECT_TRUE(form.currentFile().endsWith("good.wav"));
    setSoundForm(nullptr);
}

}  // namespace
}  // namespace quorvel::table
