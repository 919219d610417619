// A 2-team match through the main window (offscreen) with the real auto player of the build
// in the closed room: four boards loaded from a hand file, played by the computer in the
// open room, the closed room's results read back and compared on Private Score, a
// closed-room board replayed and its record listed, saved and printed, a new closed room
// stopping the running auto player first, and the close of the program asking while
// results are pending.
#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>

#include "claim_answerer.h"
#include "game/bidding_systems.h"
#include "qv13/ui/program_start.h"
#include "qv13/ui/team_match_commands.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_message_loop.h"
#include "records/closed_room.h"
#include "records/closed_room_replay.h"
#include "records/ui/hand_records_window.h"
#include "records/ui/save_target_dialog.h"
#include "records/ui/sheet_printing.h"
#include "scoring/ui/form_sc.h"
#include "scoring/ui/sheet_forms.h"
#include "state/contract_score.h"
#include "state/qvglob.h"
#include "support/closed_room_folder.h"
#include "support/modal_script.h"
#include "support/qt_application.h"
#include "support/test_support.h"
#include "table/ui/form_main.h"
#include "table/ui/main_window_controls.h"
#include "table/ui/replay_window.h"

namespace quorvel::game {

namespace {

namespace fs = std::filesystem;
using table::Controls;

// The IMP scale, written out here to check the program's comparison.
int impsOf(int difference) {
    static const int thresholds[] = {20,   50,   90,   130,  170,  220,  270,  320,
                                     370,  430,  500,  600,  750,  900,  1100, 1300,
                                     1500, 1750, 2000, 2250, 2500, 3000, 3500, 4000};
    int imps = 0;
    for (int t : thresholds) imps += std::abs(difference) >= t ? 1 : 0;
    return imps;
}

// A room's North-South score from its contract, declarer and tricks value.
int nsScore(const std::string& contract, int declarer, int tricksValue, int vulnerability) {
    if (declarer == 5) return 0;
    const int level = contract[0] - '0';
    const int tricks = tricksValue >= 1 ? tricksValue + 6 : level + 6 + tricksValue;
    const int score = state::ContractScore(contract, declarer, vulnerability, tricks).total;
    return declarer / 2 == 0 ? score : -score;
}

class TeamMatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::qtApplication();
        platform::installQtYieldHook();
        claims.start();
        state::resetGlob();
        for (const char* sub : {"card", "wave"}) {
            fs::create_directory_symlink(test::installRoot() / sub, folder.root() / sub);
        }
        fs::create_directories(folder.root() / "bin");
        fs::copy_file(test::installRoot() / "prog" / "QVauto", folder.prog() / "QVauto");
        // The computer plays every seat of the open room at the quickest level; the closed
        // room takes the open room's settings.
        folder.write("prog/QV.INI",
                     "[Options]\r\nPlayLevel=0\r\nBidTiming=10\r\nPlayTiming=10\r\nSound=0\r\n"
                     "ShowInfoQV=0\r\nPlayerMode=0\r\nFixRandom=1\r\nClaim=0\r\n");
        folder.writeBoards(4, 20240514);
        fs::copy_file(folder.bidsys() / "CLOSED.HND", folder.root() / "match.hnd");
        platform::setBoxTestHook([this](const platform::BoxRecord& box) {
            boxes.push_back(box.text.toStdString());
            return answer;
        });
        ASSERT_TRUE(qv13::RunStartupSequence((folder.prog() / "Qv13").string()));
    }
    void TearDown() override {
        records::WriteStopFlag();
        waitFor([] { return !records::AutoPlayerProcessRunning(); });
        platform::setBoxTestHook({});
        if (qv13::Windows.main) {
            answer = platform::BoxAnswer::Yes;
            qv13::Windows.main->close();
        }
        qv13::ReleaseProgramWindows();
        FreeBiddingTables();
        // The close asked the message loop to end, and no loop ran to take it: a loop is
        // run and ended here, so that the next test's dialogs do not end at once.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }

    static bool waitFor(const std::function<bool()>& ready, int seconds = 120) {
        for (int i = 0; i < seconds * 100; ++i) {
            if (ready()) return true;
            QTest::qWait(10);
        }
        return ready();
    }

    // Loads match.hnd as a 2-team match, scored in IMPs.
    void startMatch() {
        test::ModalScript script;
        script.then("FileDialog", [this](QWidget* w) {
            auto* dialog = static_cast<QFileDialog*>(w);
            dialog->findChild<QLineEdit*>("fileNameEdit")
                ->setText(QString::fromStdString((folder.root() / "match.hnd").string()));
            static_cast<QDialog*>(dialog)->accept();
        });
        script.then("TDilgTscr",
                    [](QWidget* w) { static_cast<scoring::TDilgTscr*>(w)->OkBtn->click(); });
        qv13::Windows.main->findChild<QAction*>("LoadHandFromFile2")->trigger();
        ASSERT_TRUE(script.done()) << script.pending();
    }

    // The open room's board: Start Auction, Continue through the pauses, Start Play.
    static bool playBoard(int board) {
        auto scored = [board] { return Glob.BoardScoreTable.BoardPlayed[board - 1] == 1; };
        return waitFor([&] {
            if (scored()) return true;
            const bool idle = !Controls.Timer1->isActive() && Glob.BusyFlag == 0;
            if (!idle) return false;
            for (QPushButton* b :
                 {Controls.AuctionStartBtn, Controls.PlayStartBtn, Controls.ContinueBtn}) {
                if (b->isVisible()) {
                    b->click();
                    break;
                }
            }
            return false;
        });
    }

    test::ClosedRoomFolder folder;
    std::vector<std::string> boxes;
    test::ClaimAnswerer claims;  // declined: every card of the open room is played
    platform::BoxAnswer answer = platform::BoxAnswer::Yes;
};

TEST_F(TeamMatchTest, FourBoardsAgainstTheClosedRoomOfTheAutoPlayer) {
    startMatch();
    EXPECT_EQ(Glob.TwoTeamMatch, 1);
    EXPECT_EQ(Glob.BoardCount, 4);
    EXPECT_EQ(Glob.AutoPlayerRunning, records::kAutoPlayerRunning);
    for (int board = 1; board <= 4; ++board) ASSERT_TRUE(playBoard(board)) << "board " << board;
    ASSERT_TRUE(waitFor([] { return !records::AutoPlayerProcessRunning(); }));
    EXPECT_EQ(records::AutoPlayerExitCode(), 0);

    scoring::FillPrivateScoreA(1);  // reads the results that arrived
    EXPECT_EQ(Glob.AutoPlayerRunning, 0);
    const state::BoardScores& t = Glob.BoardScoreTable;
    int own = 0, other = 0;
    for (std::size_t b = 0; b < 4; ++b) {
        SCOPED_TRACE(b + 1);
        ASSERT_NE(t.ClosedRoomStatus[b], 4) << "the closed room's result arrived";
        const int vulnerability = t.BoardVulnerability[b];
        const int open = nsScore(t.OwnContract[b], t.OwnDeclarer[b], t.OwnTricks[b], vulnerability);
        const int closed =
            nsScore(t.OtherContract[b], t.ClosedRoomStatus[b], t.OtherTricks[b], vulnerability);
        EXPECT_EQ(t.OwnNsScore[b], open);
        EXPECT_EQ(t.OtherNsScore[b], closed);
        const int imps = impsOf(open - closed) * (open >= closed ? 1 : -1);
        (imps >= 0 ? own : other) += std::abs(imps);
        EXPECT_EQ(scoring::Sheets.P2->cellText(static_cast<int>(b), 15),
                  QString("%1").arg(imps, 3).toStdString());
    }
    EXPECT_EQ(scoring::Sheets.P2->LabelTotalIMP->text().toStdString(),
              QString("%1 - %2").arg(own, 3).arg(other, 3).toStdString());

    // The closed room's play of board 2, from the score window's button.
    Glob.LastScoredBoard = 2;
    scoring::ScoreWindow()->ClosedRoomBtnClick();
    table::TFormAnim* replay = table::ReplayWindow();
    ASSERT_TRUE(replay->isVisible());
    EXPECT_EQ(replay->BoradNoLbl->text().trimmed(), "Board No. 2");
    if (t.ClosedRoomStatus[1] != 5) {
        replay->NextCardButtonClick();
        EXPECT_EQ(replay->replay()->shown(), 1) << "the opening lead";
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front();

    // Its record beside it: List shows it in the Hand Records window, File saves it and
    // the Hand Records window's Print prints it.
    const std::string result = folder.read("bidsys/AUTORSLT.B2");
    std::string record = result.substr(result.find("<Hand Record>"));
    ASSERT_TRUE(replay->ListButton->isVisible() && replay->FileButton->isVisible());
    replay->ListButton->click();
    records::TFormHrec* list = qv13::Windows.handRecords.get();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->Label1->text(), "Hand Record (Closed Room)");
    EXPECT_EQ(list->pos(), replay->pos() + QPoint(30, 20));
    QString shown = QString::fromStdString(record).replace("\r\n", "\n");
    if (shown.endsWith('\n')) shown.chop(1);
    EXPECT_EQ(list->Memo1->toPlainText(), shown);
    EXPECT_TRUE(list->FileButton->isVisible() && list->PrintButton->isVisible());
    EXPECT_TRUE(list->LabelHrec->isVisible());

    const fs::path saved = folder.root() / "closed_board2.rec";
    test::ModalScript save;
    save.then("TDilgFop1",
              [](QWidget* w) {
                  auto* dialog = static_cast<records::TDilgFop1*>(w);
                  dialog->NewBtn->click();
                  dialog->BitBtn1->click();
              })
        .then("FileDialog", [saved](QWidget* w) {
            auto* dialog = static_cast<QFileDialog*>(w);
            dialog->findChild<QLineEdit*>("fileNameEdit")
                ->setText(QString::fromStdString(saved.string()));
            static_cast<QDialog*>(dialog)->accept();
        });
    replay->FileButton->click();
    ASSERT_TRUE(save.done()) << save.pending();
    EXPECT_EQ(folder.read("closed_board2.rec"), record);

    const fs::path pdf = folder.root() / "closed_board2.pdf";
    records::setPrintDialogTestHook([pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    });
    list->PrintButton->click();
    records::setPrintDialogTestHook({});
    EXPECT_EQ(test::pdfPageCount(pdf), 1);
    // QUORVEL_KEEP_OUTPUT names a folder that keeps the print to look at.
    if (const char* keep = std::getenv("QUORVEL_KEEP_OUTPUT")) {
        fs::copy_file(pdf, fs::path(keep) / pdf.filename(), fs::copy_options::overwrite_existing);
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front();

    // A new session keeps the finished match in LASTSESS.2LG, and Continuation of the Last
    // Session brings it back with both rooms' results.
    const state::BoardScores played = t;
    qv13::Windows.main->findChild<QAction*>("DealAutomatically1")->trigger();
    EXPECT_EQ(Glob.TwoTeamMatch, 0);
    ASSERT_TRUE(fs::exists(folder.bidsys() / "LASTSESS.2LG"));
    QAction* continuation = qv13::Windows.main->findChild<QAction*>("ContinuationOfTheLastSessionCmd");
    ASSERT_TRUE(continuation->isEnabled());
    continuation->trigger();
    EXPECT_EQ(Glob.TwoTeamMatch, 1);
    EXPECT_EQ(Glob.BoardCount, 4);
    EXPECT_EQ(Glob.BoardNumber, 0) << "every board was played: the first comes next";
    for (std::size_t b = 0; b < 4; ++b) {
        EXPECT_EQ(t.OwnNsScore[b], played.OwnNsScore[b]);
        EXPECT_EQ(t.OtherNsScore[b], played.OtherNsScore[b]);
        EXPECT_EQ(t.ClosedRoomStatus[b], played.ClosedRoomStatus[b]);
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(TeamMatchTest, ANewClosedRoomStopsTheRunningOneAndACloseAsksFirst) {
    startMatch();
    ASSERT_TRUE(records::AutoPlayerProcessRunning());
    startMatch();  // the earlier auto player is stopped and waited for
    EXPECT_FALSE(fs::exists(folder.bidsys() / "AUTOSTOP.FLG")) << "deleted for the new one";
    EXPECT_EQ(Glob.AutoPlayerRunning, records::kAutoPlayerRunning);

    answer = platform::BoxAnswer::No;
    qv13::Windows.main->close();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(),
              "Closed Room is still playing. If you exit now, the results will be discarded.\n"
              "Are you sure to exit?");
    EXPECT_TRUE(qv13::Windows.main->isVisible()) << "No keeps the program";
    answer = platform::BoxAnswer::Yes;
    qv13::Windows.main->close();
    EXPECT_TRUE(waitFor([] { return !records::AutoPlayerProcessRunning(); }))
        << "the stop flag ends the auto player";
}

}  // namespace
}  // namespace quorvel::game
