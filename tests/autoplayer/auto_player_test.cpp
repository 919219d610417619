// The auto player: its command line (in process, and the built program with a bounded
// set of bad command lines), start-up failures, boards played and scored into their result
// files and CLOSED.REC, and the stop flag honoured before the next card.
#include "autoplayer/auto_player.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "autoplayer/auto_settings.h"
#include "autoplayer/ui/form_auto.h"
#include "game/bidding_systems.h"
#include "records/closed_room.h"
#include "records/hand_record_reader.h"
#include "state/config.h"
#include "state/contract_score.h"
#include "state/qvglob.h"
#include "state/text_routines.h"
#include "support/closed_room_folder.h"
#include "support/generation_in_commit.h"
#include "support/qt_application.h"
#include "support/test_support.h"
#include "support/window_checks.h"

namespace quorvel::autoplayer {
namespace {

// A good command line: systems ACS, aggressiveness B, level 0 (the quickest), IMPs, "T",
// and the agreements of a default QV.INI.
std::vector<std::string> goodArguments() {
    std::vector<std::string> a = {"ACS", "ACS", "2", "2", "0", "0", "1"};
    for (int pair = 0; pair < 2; ++pair) {
        for (const char* v : {"0", "0", "0", "0", "0", "0", "0"}) a.push_back(v);
    }
    for (const char* v : {"1", "1", "0", "0"}) a.push_back(v);
    for (int i = 0; i < 8; ++i) a.push_back(i % 4 == 3 ? "2" : "0");
    for (int i = 0; i < 8; ++i) a.push_back(i % 4 == 1 ? "2" : "0");
    a.push_back("0");
    a.push_back("1");
    return a;
}

TEST(AutoPlayerCommandLine, TakesAll43AndRefusesWhatItCannotUse) {
    const Result<AutoSettings> good = parseArguments(goodArguments());
    ASSERT_TRUE(good.ok()) << good.error().message;
    EXPECT_EQ(good.value().nsSystem, "ACS");
    EXPECT_EQ(good.value().playLevel, 0);
    EXPECT_EQ(good.value().pairSignals[1].LeadFromxxxxNt, 2);
    EXPECT_EQ(good.value().leadFrom9xxx[1], 1);

    struct Case {
        int argument;  // 0: the count; else the 1-based argument changed to `text`
        const char* text;
        const char* message;
    } cases[] = {
        {0, "", "Error: 43 arguments expected, 42 given."},
        {1, "A/B", "Error: argument 1: \"A/B\" is no bidding-system code."},
        {3, "5", "Error: argument 3: NS aggressiveness 5 is outside 1-4."},
        {5, "11", "Error: argument 5: play level 11 is outside 0-10."},
        {7, "x", "Error: argument 7: \"x\" is not a decimal number (T-10)."},
        {20, "3 ",
         "Error: argument 20: \"3 \" is not a decimal number (EW lead and signal option)."},
        {43, "-1", "Error: argument 43: lead option -1 is outside 0-255."},
        {42, "99999999999",
         "Error: argument 42: \"99999999999\" is not a decimal number (lead option)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> args = goodArguments();
        if (c.argument == 0) {
            args.pop_back();
        } else {
            args[static_cast<std::size_t>(c.argument - 1)] = c.text;
        }
        const Result<AutoSettings> refused = parseArguments(args);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error().message, c.message);
    }
    EXPECT_EQ(parseArguments({}).error().message, "Error: No parameters.");
}

// Runs the built auto player of `folder`/prog; its exit code and what it wrote to stderr.
struct ProgramRun {
    int code = -1;
    std::string errors;
};
ProgramRun runAutoPlayer(const test::ClosedRoomFolder& folder, const std::vector<std::string>& args) {
    std::string command =
        "QT_QPA_PLATFORM=offscreen timeout 120 '" + (folder.prog() / "QVauto").string() + "'";
    for (const std::string& a : args) {
        std::string quoted;
        for (char c : a) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        command += " '" + quoted + "'";
    }
    command += " 2>'" + (folder.root() / "stderr.txt").string() + "'";
    const int status = std::system(command.c_str());
    ProgramRun run;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.errors = folder.read("stderr.txt");
    return run;
}

void installProgram(const test::ClosedRoomFolder& folder) {
    std::filesystem::copy_file(test::installRoot() / "prog" / "QVauto", folder.prog() / "QVauto");
}

TEST(AutoPlayerProgram, BadCommandLinesAreRefusedWithAMessageAndNoFile) {
    test::ClosedRoomFolder folder;
    installProgram(folder);
    // A bounded set of mutations of a good command line, from a pinned seed.
    std::mt19937 random(20240514);
    const char* junk[] = {"", "-", "x", "999", "-7", "1e3", "0x10", "ACS", "../x", " 1", "１"};
    std::vector<std::vector<std::string>> lines = {{}, {"ACS"}};
    for (int i = 0; i < 12; ++i) {
        std::vector<std::string> args = goodArguments();
        const std::size_t at = random() % args.size();
        switch (i % 3) {
            case 0:
                args[at] = junk[random() % std::size(junk)];
                break;
            case 1:
                args.resize(at);
                break;
            default:
                args.insert(args.begin() + static_cast<std::ptrdiff_t>(at), "1");
                break;
        }
        if (parseArguments(args).ok()) continue;  // a mutation that happens to be good
        lines.push_back(args);
    }
    for (const std::vector<std::string>& args : lines) {
        SCOPED_TRACE(args.size());
        const ProgramRun run = runAutoPlayer(folder, args);
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.errors.substr(0, 15), "QVauto: Error: ");
    }
    EXPECT_FALSE(std::filesystem::exists(folder.bidsys() / "AUTORSLT.B1"));
    EXPECT_FALSE(std::filesystem::exists(folder.bidsys() / "CLOSED.REC"));
}

// Two boards played by the program itself: each result line agrees with the scoring table
// for the contract and tricks of its record, and CLOSED.REC holds both records.
TEST(AutoPlayerProgram, PlaysTheBoardsAndWritesResultsAndRecords) {
    test::ClosedRoomFolder folder;
    installProgram(folder);
    folder.writeBoards(2, 7);
    const ProgramRun run = runAutoPlayer(folder, goodArguments());
    ASSERT_EQ(run.code, 0) << run.errors;
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        const records::ClosedRoomResultFile file =
            records::parseResultFile(folder.read("bidsys/AUTORSLT.B" + std::to_string(n)));
        EXPECT_EQ(file.errorText, "");
        ASSERT_TRUE(file.result);
        const records::ClosedRoomResult& r = *file.result;
        if (r.declarer == 5) {
            EXPECT_EQ(r.contract, "P.O.");
            continue;
        }
        const int vulnerability = (n - 1) % 4;
        const int tricks = r.tricks >= 0 ? r.tricks + 6 : r.contract[0] - '0' + 6 + r.tricks;
        const int score = state::ContractScore(r.contract, r.declarer, vulnerability, tricks).total;
        EXPECT_EQ(r.nsScore, r.declarer / 2 == 0 ? score : -score);
    }
    state::TextFileReader records =
        state::TextFileReader::fromText(folder.read("bidsys/CLOSED.REC"));
    const records::HandRecordParse parse = records::parseHandRecordFile(records);
    ASSERT_TRUE(parse.records.ok()) << parse.records.error().message;
    EXPECT_EQ(parse.records.value().size(), 2u);
    EXPECT_NE(
        folder.read("bidsys/AUTORSLT.B2").find(" Quorvel  Auto Player  13.30  (Closed Room) "),
        std::string::npos);
}

// The small window of the closed room, started by the main program whose window fills the
// screen (the offscreen one, 800 x 800): in the lower right corner of the table, clear of
// the menu bar and above the status line, without taking the focus from the table.
TEST(AutoPlayerWindow, OpensWhereItHidesLeastOfTheMainWindow) {
    test::qtApplication();
    const char* const filling = "0,0,800,800,45,776,0,0,0,0";
    std::unique_ptr<TForm1> window;
    {
        const test::StartedBy starter(filling);
        window = std::make_unique<TForm1>(AutoSettings{}, false);
    }
    window->show();
    ASSERT_EQ(window->screen()->availableGeometry(), QRect(0, 0, 800, 800));
    EXPECT_TRUE(test::placedClearOfStarter(window.get(), filling));
    const QRect frame = window->frameGeometry();
    EXPECT_EQ(frame.bottom(), 775) << "just above the status line";
    EXPECT_EQ(frame.right(), 799);
    EXPECT_LE(frame.height(), 60);
    EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));

    // A main window that names its free area (between its hands and played cards) has the
    // window there, as narrow as its texts allow.
    const char* const withFreeArea = "0,0,800,800,45,776,0,0,0,0,100,150,175,120";
    std::unique_ptr<TForm1> placed;
    {
        const test::StartedBy starter(withFreeArea);
        placed = std::make_unique<TForm1>(AutoSettings{}, false);
    }
    placed->show();
    EXPECT_TRUE(test::placedClearOfStarter(placed.get(), withFreeArea));
    const QRect free(100, 150, 175, 120);
    EXPECT_EQ(placed->frameGeometry().center().y(), free.center().y());
    EXPECT_LE(placed->frameGeometry().width(), std::max(175, placed->minimumSizeHint().width() + 4));
}

class AutoPlayerRun : public ::testing::Test {
protected:
    void SetUp() override {
        state::resetGlob();
        state::Config = {};
        settings = parseArguments(goodArguments()).value();
    }
    void TearDown() override { game::FreeBiddingTables(); }

    test::ClosedRoomFolder folder;
    AutoSettings settings;
};

TEST_F(AutoPlayerRun, StartUpFailuresNameTheFileInTheFirstResultFile) {
    struct Case {
        const char* remove;
        const char* write;  // CLOSED.HND text, when given
        int state;
        const char* tail;
    } cases[] = {
        {"ALERT.ACS", nullptr, kLoadError, "ALERT.ACS file not found."},
        {"BIDTBL01.ACS", nullptr, kLoadError, "BIDTBL01.ACS file not found."},
        {"CLOSED.HND", nullptr, kLoadError, "CLOSED.HND file not found."},
        {nullptr, "       1  None    N\r\n", kLoadError, "CLOSED.HND file format error."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        test::ClosedRoomFolder own;
        own.writeBoards(1, 3);
        if (c.remove) std::filesystem::remove(own.bidsys() / c.remove);
        if (c.write) own.write("bidsys/CLOSED.HND", c.write);
        state::resetGlob();
        AutoPlayer player(settings, own.bidsys(), 0, false);
        EXPECT_FALSE(player.startUp());
        EXPECT_EQ(player.errorState(), c.state);
        const std::string text = player.errorText();
        EXPECT_EQ(text.substr(0, 7), "Error: ");
        EXPECT_EQ(text.substr(text.size() - std::string(c.tail).size()), c.tail);
        EXPECT_EQ(records::parseResultFile(own.read("bidsys/AUTORSLT.B1")).errorText, text);
        game::FreeBiddingTables();
    }
}

// The main program starts the auto player while Syk moves a new generation of the pairs'
// system into bidsys/: the window says that it waits, and once the generation is over the
// auto player finishes its commit and plays with the new system.
TEST_F(AutoPlayerRun, StartUpWaitsForAGenerationThatHoldsTheSystemsFolder) {
    test::qtApplication();
    folder.writeBoards(1, 3);
    test::catchCommitMidWay(folder.bidsys(), "ACS", "The new generation");
    test::GenerationLockHolder holder(folder.bidsys());
    ASSERT_TRUE(holder.holding());
    AutoPlayer player(settings, folder.bidsys(), 0, false);
    TForm1 window(settings, true);  // debug mode: no board starts by itself
    window.show();
    QString notice;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (window.ErrorLabel->isVisible() && notice.isEmpty()) {
            notice = window.ErrorLabel->text();
            holder.release();
        }
    });
    watch.start();
    window.startUp(player);
    watch.stop();
    EXPECT_EQ(notice.toStdString(), game::kGenerationWaitText);
    EXPECT_EQ(player.errorState(), kNoError) << player.errorText();
    EXPECT_FALSE(window.ErrorLabel->isVisible());
    EXPECT_EQ(state::Glob.SystemTitles[0], "The new generation");
    EXPECT_FALSE(std::filesystem::exists(folder.bidsys() / ".syk-ACS-commit"));
}

// The stop flag appears after the third card of board 1: not one more card is played, the
// board's result file stays empty and CLOSED.REC holds nothing.
TEST_F(AutoPlayerRun, TheStopFlagEndsTheRunBeforeTheNextCard) {
    folder.writeBoards(2, 11);
    AutoPlayer player(settings, folder.bidsys(), 0, false);
    ASSERT_TRUE(player.startUp()) << player.errorText();
    int cards = 0;
    bool inPlay = false;
    AutoPlayerHooks hooks;
    hooks.showPlay = [&](const std::string& shown) {
        if (shown.size() == 3 && shown[0] >= 'A' && shown != "P  " && inPlay) ++cards;
    };
    hooks.letMessagesRun = [&] {
        if (state::Glob.Declarer != 4 && state::Glob.Declarer != 5) inPlay = true;
        if (cards == 3) folder.write("bidsys/AUTOSTOP.FLG", "STOP\r\n");
    };
    EXPECT_EQ(player.playBoard(1, hooks), AutoPlayer::Outcome::Stopped);
    EXPECT_EQ(cards, 3);
    EXPECT_EQ(folder.read("bidsys/AUTORSLT.B1"), "");
    EXPECT_EQ(folder.read("bidsys/CLOSED.REC"), "");
    EXPECT_EQ(player.playBoard(2, hooks), AutoPlayer::Outcome::Stopped) << "before the board";
    EXPECT_FALSE(std::filesystem::exists(folder.bidsys() / "AUTORSLT.B2"));
}

// The small window names the board being played before the count: "is running.   Board 2"
// and "/ 3" read as one line. The run is stopped once board 2 shows.
TEST_F(AutoPlayerRun, TheWindowShowsTheBoardBeforeTheCount) {
    test::qtApplication();
    folder.writeBoards(3, 5);
    AutoPlayer player(settings, folder.bidsys(), 0, false);
    TForm1 window(settings, false);
    window.show();
    std::string line;
    int gap = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!window.BoardNoLabel->text().endsWith(" 2") || !line.empty()) return;
        line = (window.Label1->text() + " " + window.BoardNoLabel->text() + " " +
                window.TotalBoardLabel->text())
                   .toStdString();
        gap = window.TotalBoardLabel->x() - window.BoardNoLabel->geometry().right();
        folder.write("bidsys/AUTOSTOP.FLG", "STOP\r\n");
    });
    watch.start(1);
    window.startUp(player);
    QElapsedTimer clock;
    clock.start();
    while (window.isVisible() && clock.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ASSERT_FALSE(window.isVisible()) << "the run ends at the stop flag";
    EXPECT_EQ(line, "Closed Room: is running.   Board 2 / 3");
    EXPECT_LE(gap, 12) << "the count follows the board";
}

TEST(AutoPlayerScoring, TheResultOfThePlayedContract) {
    records::BoardRecord board;
    board.contract = "4SX ";
    board.declarer = 2;  // East, East-West vulnerable, down 2
    board = scoredBoard(board, 2, 8);
    EXPECT_EQ(board.tricks, -2);
    EXPECT_EQ(board.nsScore, 500);
    EXPECT_EQ(records::formatResultLine({board.contract, 2, -2, 500}), "4SX  2 -2   500");

    board.contract = "3N  ";
    board.declarer = 1;
    board = scoredBoard(board, 0, 10);
    EXPECT_EQ(board.tricks, 4);
    EXPECT_EQ(board.nsScore, 430);
    board.declarer = 5;
    EXPECT_EQ(scoredBoard(board, 3, 0).contract, "P.O.");
}

}  // namespace
}  // namespace quorvel::autoplayer
