// The main program through its window on Qt's offscreen platform: start-up with the
// default systems, a Practice board bid and played with clicks (one card refused), scored,
// the next board started, and the menus and action buttons at each phase; the Restricted
// Deal dialog made on first use and kept; start-up errors stop the program with their box
// and exit code 8.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "claim_answerer.h"
#include "engine/restricted_deals.h"
#include "game/bidding_systems.h"
#include "game/startup.h"
#include "qv13/ui/program_start.h"
#include "game/ui/restricted_deal_dialogs.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_message_loop.h"
#include "scoring/ui/form_sc.h"
#include "state/code_tables.h"
#include "state/qvglob.h"
#include "support/generation_in_commit.h"
#include "support/modal_script.h"
#include "support/qt_application.h"
#include "support/test_support.h"
#include "table/ui/form_main.h"
#include "table/ui/main_window_controls.h"
#include "table/ui/review_dialogs.h"
#include "table/ui/widgets.h"

namespace quorvel::game {

namespace {

namespace fs = std::filesystem;
using table::Controls;

// An installation of its own: the built tree's systems, pictures and sounds, and a QV.INI
// for quick play.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::qtApplication();
        // A program closed by an earlier test of this process asked the application to quit,
        // which ends every event loop at once, a dialog's too: a short run of the
        // application's own loop clears that.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        platform::installQtYieldHook();
        claims.start();
        state::resetGlob();
        const fs::path built = test::installRoot();
        fs::create_directories(root.path() / "prog");
        fs::copy(built / "bidsys", root.path() / "bidsys", fs::copy_options::recursive);
        for (const char* folder : {"card", "wave"}) {
            fs::create_directory_symlink(built / folder, root.path() / folder);
        }
        fs::create_directories(root.path() / "bin");
        root.write("prog/QV.INI",
                   "[Options]\r\nPlayLevel=1\r\nBidTiming=10\r\nPlayTiming=10\r\nSound=0\r\n"
                   "ShowInfoQV=0\r\nBecomeDeclarer=1\r\nFixRandom=1\r\nClaim=0\r\n");
        platform::setBoxTestHook([this](const platform::BoxRecord& box) {
            boxes.push_back(box);
            return platform::BoxAnswer::Yes;
        });
    }
    void TearDown() override {
        platform::setBoxTestHook({});
        if (qv13::Windows.main) qv13::Windows.main->close();
        qv13::ReleaseProgramWindows();
        FreeBiddingTables();
    }

    bool startUp() { return qv13::RunStartupSequence((root.path() / "prog" / "Qv13").string()); }

    // Lets the window run until `ready` holds (or fails after a while).
    static bool waitFor(const std::function<bool()>& ready) {
        for (int i = 0; i < 20000; ++i) {
            if (ready()) return true;
            QTest::qWait(1);
        }
        return ready();
    }
    static bool enabled(const char* item) {
        return qv13::Windows.main->findChild<QAction*>(item)->isEnabled();
    }
    static bool black(int button) {
        return Controls.ActionButtons[button]->captionColour() == QColor(Qt::black);
    }
    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    static bool userToCall() {
        return Glob.NextCallerKind == state::seat_kind::User && !Controls.Timer1->isActive() &&
               Glob.BusyFlag == 0;
    }
    static bool auctionOver() { return Glob.NextCallerKind == state::seat_kind::Ended; }

    // The user's call: the lowest bid the box still offers the first time, Pass after.
    void makeCall() {
        if (!userHasBid) {
            for (int level = 0; level < 7; ++level) {
                for (int strain = 0; strain < 5; ++strain) {
                    table::TBitBtn* button = Controls.BidButtons[strain * 7 + level];
                    if (!button->isEnabled()) continue;
                    userHasBid = true;
                    click(button);
                    return;
                }
            }
        }
        click(Controls.PassButton);
    }

    static std::vector<int> cardsOf(int seat, int suit) {
        std::vector<int> cards;
        const std::string text = Glob.WorkingHands[seat][suit].str();
        for (char ch : text) {
            const auto rank = std::string_view("AKQJT98765432").find(ch);
            if (ch == '1') cards.push_back(suit * 13 + state::kTenRank);
            if (rank != std::string_view::npos) cards.push_back(suit * 13 + static_cast<int>(rank));
        }
        return cards;
    }
    static std::vector<int> legalCards(int ledSuit) {
        const int seat = Glob.SeatToPlay;
        if (Glob.CardInTrick > 1 && !cardsOf(seat, ledSuit).empty()) return cardsOf(seat, ledSuit);
        std::vector<int> all;
        for (int suit = 0; suit < 4; ++suit)
            for (int card : cardsOf(seat, suit)) all.push_back(card);
        return all;
    }

    test::TempFolder root;
    std::vector<platform::BoxRecord> boxes;
    bool userHasBid = false;
    // The computer's claims are declined, so that every card of the board is played.
    test::ClaimAnswerer claims;
};

TEST_F(ProgramTest, APracticeBoardIsBidPlayedAndScoredAndTheNextOneStarts) {
    ASSERT_TRUE(startUp());
    ASSERT_TRUE(qv13::Windows.main->isVisible());
    EXPECT_EQ(Glob.GamePhase, state::Phase::NoBoard);
    EXPECT_TRUE(Controls.SessionStartLabel->isVisible());
    EXPECT_TRUE(enabled("ExitCmd") && enabled("PracticeCmd") && enabled("LevelCmd"));
    EXPECT_FALSE(enabled("SaveHandsCmd") || enabled("PrivateScoreCmd") || enabled("HintCmd"));
    EXPECT_FALSE(qv13::Windows.welcome->isVisible());

    qv13::Windows.main->findChild<QAction*>("DealAutomatically1")->trigger();
    std::int32_t count = 8, seed1 = 5, seed2 = 7, tries = 1;
    ASSERT_TRUE(engine::GenerateRestrictedDeals(count, seed1, seed2, tries).ok());
    EXPECT_EQ(Glob.GamePhase, state::Phase::Ready);
    EXPECT_TRUE(Controls.AuctionStartBtn->isVisible());
    EXPECT_EQ(Controls.AuctionStartBtn->text(), "Start Auction");
    EXPECT_TRUE(enabled("PrivateScoreCmd") && enabled("NextBoardCmd"));
    EXPECT_FALSE(enabled("ReviewAuctionCmd") || enabled("HintCmd"));

    // The auction: the computer's calls by the engine, the user's by clicks.
    click(Controls.AuctionStartBtn);
    EXPECT_EQ(Glob.GamePhase, state::Phase::Auction);
    EXPECT_EQ(Glob.BoardNumber, 1);
    EXPECT_TRUE(enabled("ReviewAuctionCmd") && enabled("SetContractCmd"));
    EXPECT_FALSE(enabled("ReviewPlayCmd") || enabled("ReplayCmd"));
    while (!auctionOver()) {
        ASSERT_TRUE(waitFor([] { return userToCall() || auctionOver(); }));
        if (auctionOver()) break;
        EXPECT_TRUE(enabled("HintCmd") && black(0));
        makeCall();
    }
    ASSERT_NE(Glob.Declarer, 5) << "the user's bid stands at least";
    EXPECT_TRUE(Controls.PlayStartBtn->isVisible());
    EXPECT_FALSE(enabled("HintCmd")) << "the Start Play button waits";
    // Review Auction shows its dialog, the same one each time.
    for (int time = 0; time < 2; ++time) {
        qv13::Windows.main->findChild<QAction*>("ReviewAuctionCmd")->trigger();
    }
    const auto reviews = qv13::Windows.main->findChildren<table::TDilgVauc*>();
    ASSERT_EQ(reviews.size(), 1);
    EXPECT_TRUE(reviews[0]->isVisible());
    reviews[0]->close();

    // The play: the user's cards by clicks, one refused.
    click(Controls.PlayStartBtn);
    EXPECT_EQ(Glob.GamePhase, state::Phase::Play);
    EXPECT_TRUE(enabled("ReviewPlayCmd") && enabled("ReplayCmd"));
    bool refused = false;
    int pauses = 0;
    while (Glob.BoardScoreTable.BoardPlayed[0] != 1) {
        ASSERT_TRUE(waitFor([] {
            const bool idle = !Controls.Timer1->isActive() && Glob.BusyFlag == 0;
            return Glob.BoardScoreTable.BoardPlayed[0] == 1 ||
                   (idle && (Glob.NextPlayerKind == state::seat_kind::User ||
                             Glob.TrickPause == 1 || Controls.ContinueBtn->isVisible()));
        }));
        if (Glob.BoardScoreTable.BoardPlayed[0] == 1) break;
        if (Glob.TrickPause == 1) {
            ++pauses;
            EXPECT_EQ(Controls.StatusBar4->text(), "Hit Enter key or click a mouse button.");
            EXPECT_FALSE(enabled("HintCmd"));
            click(Controls.PlayCards[0]);
            continue;
        }
        if (Controls.ContinueBtn->isVisible()) {
            click(Controls.ContinueBtn);
            continue;
        }
        const int ledSuit =
            Glob.CardInTrick == 1
                ? -1
                : state::cardOfCode(Glob.PlayRecord[Glob.TrickNumber - 1]
                                                   [state::recordedColumn(Glob.TrickWinner)])
                      ->suit;
        const std::vector<int> legal = legalCards(std::max(ledSuit, 0));
        ASSERT_FALSE(legal.empty());
        if (!refused && Glob.CardInTrick > 1 && legal.front() / 13 == ledSuit) {
            for (int suit = 0; suit < 4 && !refused; ++suit) {
                if (suit == ledSuit || cardsOf(Glob.SeatToPlay, suit).empty()) continue;
                const int card = Glob.CardInTrick;
                click(Controls.CardImages[cardsOf(Glob.SeatToPlay, suit).front()]);
                EXPECT_EQ(Controls.StatusBar4->text(), "Illegal play");
                EXPECT_EQ(Glob.CardInTrick, card);
                refused = true;
            }
        }
        click(Controls.CardImages[legal.front()]);
    }
    EXPECT_TRUE(refused) << "the user never held a card off the suit led";
    EXPECT_GT(pauses, 0);

    // Scored, and the next board.
    EXPECT_EQ(Glob.BoardScoreTable.OwnContract[0], Glob.ContractText.str());
    EXPECT_EQ(Glob.BoardScoreTable.OwnDeclarer[0], Glob.Declarer);
    EXPECT_EQ(Glob.SessionPlayRecords[0][12][4].size(), 2u);
    // The score window shows the board from the user's side (South, partner of North).
    const scoring::TFormSc* score = scoring::ScoreWindow();
    ASSERT_TRUE(score && score->isVisible());
    EXPECT_EQ(score->BoardNo->text(), "Board No. 1");
    EXPECT_TRUE(score->Contract->text().contains(" by "));
    const int ns = Glob.BoardScoreTable.OwnNsScore[0];
    EXPECT_EQ(score->Total->text().toInt(), Glob.YourSeat / 2 == 0 ? ns : -ns);
    EXPECT_EQ(score->MadeDown->text().startsWith(Glob.BoardScoreTable.OwnTricks[0] < 0 ? "Down"
                                                                                     : "Made"),
              true);
    EXPECT_FALSE(score->ImpPanel->isVisible()) << "practice compares with nothing";
    EXPECT_TRUE(Controls.AuctionStartBtn->isVisible());
    EXPECT_EQ(Controls.AuctionStartBtn->text(), "Next Board");
    EXPECT_TRUE(enabled("LastBoardCmd") && enabled("NextBoardCmd"));
    click(Controls.AuctionStartBtn);
    EXPECT_EQ(Glob.BoardNumber, 2);
    EXPECT_EQ(Glob.GamePhase, state::Phase::Auction);
    EXPECT_TRUE(waitFor([] { return userToCall() || auctionOver(); }));
}

TEST_F(ProgramTest, TheRestrictedDealDialogIsMadeOnFirstUseAndKeepsWhatWasChosen) {
    ASSERT_TRUE(startUp());
    EXPECT_FALSE(qv13::Windows.restrictedDeal) << "nothing before it is asked for";
    QAction* restricted = qv13::Windows.main->findChild<QAction*>("DealConditionally1");
    test::ModalScript script;
    script.then("TDilgCnd1", [](QWidget* dialog) {
        static_cast<TDilgCnd1*>(dialog)->SpinEdit1->setValue(2);
        dialog->findChild<QPushButton*>("BitBtn1")->click();
    });
    restricted->trigger();
    ASSERT_TRUE(waitFor([&] { return script.done(); })) << script.pending();
    EXPECT_EQ(Glob.BoardCount, 2);
    QWidget* first = qv13::Windows.restrictedDeal.get();
    ASSERT_NE(first, nullptr);
    int shownBoards = 0;
    test::ModalScript again;  // a script acts once on a given dialog
    again.then("TDilgCnd1", [&](QWidget* dialog) {
        EXPECT_EQ(dialog, first) << "the same dialog each time";
        shownBoards = static_cast<TDilgCnd1*>(dialog)->SpinEdit1->value();
        dialog->findChild<QPushButton*>("BitBtn2")->click();
    });
    restricted->trigger();
    ASSERT_TRUE(waitFor([&] { return again.done(); })) << again.pending();
    EXPECT_EQ(shownBoards, 2);
}

TEST_F(ProgramTest, ACloseWhileTheProgramWaitsIsDeferredUntilTheWaitEnds) {
    ASSERT_TRUE(startUp());
    ++Glob.BusyFlag;  // a wait inside the program's own work, as the engine's yield
    qv13::Windows.main->close();
    QTest::qWait(100);
    EXPECT_TRUE(qv13::Windows.main->isVisible());
    EXPECT_EQ(CloseGuard, 0) << "nothing was released";
    --Glob.BusyFlag;
    EXPECT_TRUE(waitFor([] { return !qv13::Windows.main->isVisible(); }));
    EXPECT_EQ(CloseGuard, 1);
    EXPECT_EQ(root.read("bidsys/AUTOSTOP.FLG"), "STOP\r\n");
}

// Syk is moving a new generation of the installation's system into bidsys/ as the program
// starts: the splash says that the program waits, and once the generation is over the
// program finishes its commit and starts with the new system, without an error box.
TEST_F(ProgramTest, AStartWaitsForAGenerationThatHoldsTheSystemsFolder) {
    const fs::path bidsys = root.path() / "bidsys";
    test::catchCommitMidWay(bidsys, "ACS", "The new generation");
    test::GenerationLockHolder holder(bidsys);
    ASSERT_TRUE(holder.holding());
    QString notice;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            const auto* label = window->objectName() == "FormOpen"
                                    ? window->findChild<QLabel*>("Label1")
                                    : nullptr;
            if (label && label->isVisible() && notice.isEmpty()) {
                notice = label->text();
                holder.release();
            }
        }
    });
    watch.start();
    const bool started = startUp();
    watch.stop();
    EXPECT_EQ(notice.toStdString(), game::kGenerationWaitText);
    for (const auto& box : boxes) ADD_FAILURE() << box.text.toStdString();
    ASSERT_TRUE(started);
    EXPECT_EQ(Glob.SystemTitles[0], "The new generation");
    EXPECT_FALSE(fs::exists(bidsys / ".syk-ACS-commit"));
}

// Each start-up error: its box, no table, and the message loop ends with exit code 8.
class StartupErrorTest : public ProgramTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(StartupErrorTest, AMissingSystemFileStopsTheProgram) {
    fs::remove(root.path() / "bidsys" / GetParam());
    EXPECT_FALSE(startUp());
    EXPECT_EQ(StartupHalted, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].text.toStdString(), Glob.StartupErrorText);
    EXPECT_NE(boxes[0].text.toStdString().find(GetParam()), std::string::npos);
    EXPECT_FALSE(qv13::Windows.handRecords) << "no further form is created";
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QCoreApplication::exec(), 8);
}

// Cases named by the file, its dot made an underscore: ALERT_ACS.
INSTANTIATE_TEST_SUITE_P(Files, StartupErrorTest, ::testing::Values("ALERT.ACS", "BIDTBL01.ACS"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

}  // namespace
}  // namespace quorvel::game
