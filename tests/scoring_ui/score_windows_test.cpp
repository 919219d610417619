// The score window and the score sheets as windows (offscreen): placement by screen class,
// the comparison panel, the Score menu's commands by session kind, the refresh of open
// sheets when a board is scored, the frame's minimum height and cell painting, and every
// sheet printed to PDF without a line wider than the page.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <cerrno>
#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/ui/message_box.h"
#include "records/deal_set.h"
#include "records/sheet_header.h"
#include "records/ui/printer_text.h"
#include "records/ui/save_target_dialog.h"
#include "records/ui/sheet_printing.h"
#include "scoring/board_result_state.h"
#include "scoring/ui/form_sc.h"
#include "scoring/ui/score_commands.h"
#include "scoring/ui/sheet_forms.h"
#include "state/config.h"
#include "state/messages.h"
#include "state/network_state.h"
#include "state/qvglob.h"
#include "state/screen_class.h"
#include "state/table_hooks.h"
#include "support/modal_script.h"
#include "support/qt_application.h"
#include "support/sheet_sessions.h"
#include "support/test_support.h"

namespace quorvel::scoring {
namespace {

// The sound kinds and message texts the hooks receive; SetUp clears both before each test.
std::vector<int> g_sounds;
std::vector<std::string> g_boxes;

class ScoreWindows : public ::testing::Test {
protected:
    void SetUp() override {
        test::qtApplication();
        state::resetGlob();
        state::Config = {};
        Glob.resetBoardScoreTable();
        state::LoadEnglishMessages();
        state::Texts.FontSlots = state::EnglishFonts();
        state::Screen = {};
        g_sounds.clear();
        g_boxes.clear();
        // All table hooks start silent, then sound and message box are replaced by recorders; the
        // box answers true.
        state::Hooks = state::silentTableHooks();
        state::Hooks.PlaySoundIfEnabled = [](int kind) { g_sounds.push_back(kind); };
        state::Hooks.messageBox = [](platform::BoxKind, const std::string& text) {
            g_boxes.push_back(text);
            return true;
        };
        // The window's actions carry the command names that trigger looks up.
        main = std::make_unique<QMainWindow>();
        main->setCentralWidget(new QWidget);
        for (const char* name : {"LastBoardCmd", "PrivateScoreCmd", "TravelingScoreCmd",
                                 "RankingSheetCmd", "OriginalScoreCmd"}) {
            auto* item = new QAction(main.get());
            item->setObjectName(name);
            main->addAction(item);
        }
        // The main window is placed and shown before the score forms are created, since the score
        // window's position is checked against its frame.
        main->setGeometry(100, 80, 800, 600);
        main->show();
        CreateScoreForms(main.get());
        ConnectScoreCommands(*main);
    }
    void TearDown() override {
        // The hook is cleared before the main window goes, so no later test reaches this window's
        // forms.
        setScoreWindowHook(nullptr);
        main.reset();
        state::Hooks = state::silentTableHooks();
    }

    void trigger(const char* name) { main->findChild<QAction*>(name)->trigger(); }

    std::unique_ptr<QMainWindow> main;
};

TEST_F(ScoreWindows, TheScoreWindowBesideTheClientAreaAtEachScreenClass) {
    // The client area's top within the frame: the central widget's offset in the window plus the
    // frame's height above the window geometry.
    const int clientTop = main->centralWidget()->mapTo(main.get(), QPoint()).y() +
                          main->geometry().top() - main->frameGeometry().top();
    const QPoint offsets[] = {{15, 17}, {65, 87}, {122, 105}, {250, 105}};
    for (int screenClass = 0; screenClass < 4; ++screenClass) {
        SCOPED_TRACE(screenClass);
        state::Screen.ScreenClass = screenClass;
        // Closed-room board 3, 4S by South making 420 against -50 in the closed room, for +10
        // IMPs.
        ShowScoreWindow(computeBoardResult(test::closedRoomBoard()).window);
        TFormSc* window = ScoreWindow();
        ASSERT_TRUE(window->isVisible());
        const QPoint offset = offsets[screenClass];
        // Each screen class places the window at its own offset from the frame's left edge and the
        // client area's top.
        EXPECT_EQ(window->pos(),
                  main->frameGeometry().topLeft() + QPoint(offset.x(), clientTop + offset.y()));
        EXPECT_EQ(window->BoardNo->text(), "Board No. 3");
        EXPECT_EQ(window->Contract->text(), "4S    by South");
        EXPECT_EQ(window->MadeDown->text(), "Made  4");
        EXPECT_EQ(window->Total->text(), "420");
        EXPECT_EQ(window->ImpLine[0]->text(), "[Closed Room]");
        EXPECT_EQ(window->ImpLine[3]->text(), "NS:   -50");
        EXPECT_EQ(window->ImpLine[4]->text(), "+10  IMPs");
        EXPECT_TRUE(window->ImpPanel->isVisible());
        EXPECT_TRUE(window->ClosedRoomBtn->isVisible());
        EXPECT_FALSE(window->TravellingScoreBtn->isVisible());
        // The closed-room button takes the place of the hidden traveling-score button.
        EXPECT_EQ(window->ClosedRoomBtn->pos(), window->TravellingScoreBtn->pos());
        EXPECT_TRUE(window->ContinuationMsg->isVisible()) << "no auto player runs";
        window->close();
    }
    // Showing the window once per screen class plays sound kind 7 four times.
    EXPECT_EQ(g_sounds, (std::vector<int>{7, 7, 7, 7}));
    ScoreWindow()->resize(600, 400);
    // A resize leaves the score window at its fixed size.
    EXPECT_EQ(ScoreWindow()->size(), QSize(465, 281)) << "the window keeps its size";
}

TEST_F(ScoreWindows, AScoredBoardRefillsTheOpenSheetAndLastBoardShowsTheWindowAgain) {
    test::practiceSession();
    trigger("PrivateScoreCmd");
    ASSERT_TRUE(Sheets.P1->isVisible());
    // Board 4 has not been played yet, so its contract cell is blank.
    EXPECT_EQ(Sheets.P1->cellText(3, 3), "");

    // 3N by North with 8 tricks, vulnerable, is down one for -100.
    Glob.BoardNumber = 4;
    Glob.ContractText = "3N  ";
    Glob.Declarer = test::kNorth;
    Glob.Vulnerability = 3;
    Glob.DeclarerSideTricks = 8;
    // Scoring the board refills the open private sheet and shows the score window.
    BoardResult();
    EXPECT_EQ(Sheets.P1->cellText(3, 3), " 3N  ");
    EXPECT_EQ(Sheets.P1->cellText(3, 7), " -100");
    EXPECT_TRUE(ScoreWindow()->isVisible());
    EXPECT_EQ(ScoreWindow()->Undertrick->text(), "-100");
    EXPECT_EQ(ScoreWindow()->MadeDown->text(), "Down  1");

    ScoreWindow()->close();
    // The last-board command shows the stored result again without scoring anything.
    trigger("LastBoardCmd");
    EXPECT_TRUE(ScoreWindow()->isVisible());
    EXPECT_EQ(ScoreWindow()->Total->text(), "-100") << "shown again, not recomputed";
}

TEST_F(ScoreWindows, TheScoreMenuOpensTheSheetsOfTheSessionKind) {
    test::threeTeamSession();
    state::Screen.DesktopClass = 1;
    // On desktop class 1 the combined three-team sheet opens alone; the separate sheets are not
    // created.
    trigger("PrivateScoreCmd");
    EXPECT_TRUE(Sheets.P4->isVisible());
    EXPECT_EQ(Sheets.P2, nullptr) << "a sheet is made when first shown";
    EXPECT_EQ(Sheets.P4->LabelTotalIMPB->text(), " 22 -  0");
    Sheets.P4->close();
    state::Screen.DesktopClass = 0;
    // On desktop class 0 the score window's button opens the two separate sheets in place of the
    // combined one.
    ScoreWindow()->BitBtn2->click();
    EXPECT_TRUE(Sheets.P2->isVisible() && Sheets.P3->isVisible())
        << "two sheets on a small desktop";
    EXPECT_FALSE(Sheets.P4->isVisible());
    trigger("OriginalScoreCmd");
    EXPECT_TRUE(Sheets.O1->isVisible());
    EXPECT_EQ(Sheets.O1->LabelTotalIMP->text(), " 23 -   0");

    state::resetGlob();
    Glob.resetBoardScoreTable();
    test::pairsSession(0);
    trigger("OriginalScoreCmd");
    EXPECT_TRUE(Sheets.O2->isVisible());
    // Board 3 is unfinished, so the traveling command shows a message, plays sound 5 and creates
    // no sheet.
    Glob.BoardNumber = 3;
    trigger("TravelingScoreCmd");
    EXPECT_EQ(g_boxes, std::vector<std::string>{"Current board is not finished."});
    EXPECT_EQ(g_sounds, std::vector<int>{5});
    EXPECT_EQ(Sheets.T1, nullptr);
    Glob.BoardNumber = 1;
    trigger("TravelingScoreCmd");
    EXPECT_TRUE(Sheets.T1->isVisible());
    // Row index 2 is the own row, the third row of the traveling sheet.
    EXPECT_EQ(Sheets.T1->highlightedRow(), 2);
    trigger("RankingSheetCmd");
    EXPECT_TRUE(Sheets.R1->isVisible());
    // With one board played its count is singular.
    Glob.BoardScoreTable.OwnDeclarer[1] = 4;
    trigger("RankingSheetCmd");
    EXPECT_TRUE(Sheets.R1->LabelTotal->text().endsWith("(1 board)"))
        << Sheets.R1->LabelTotal->text().toStdString();

    // Whilst the busy flag is set, the ranking command does nothing.
    Glob.BusyFlag = 1;
    Sheets.R1->close();
    trigger("RankingSheetCmd");
    EXPECT_FALSE(Sheets.R1->isVisible()) << "no command while the program is busy";
}

TEST_F(ScoreWindows, TheGridKeepsItsMinimumHeightAndShowsNoSelection) {
    test::practiceSession();
    FillPrivateScore(1);
    TFormScP1& sheet = *Sheets.P1;
    // Shrinking the window to 60 leaves the grid at its 50-pixel minimum, and the window still
    // holds the whole grid.
    sheet.resize(sheet.width(), 60);
    EXPECT_EQ(sheet.ScoreGrid1->height(), 50);
    EXPECT_GE(sheet.height(), sheet.ScoreGrid1->geometry().bottom());

    QTest::mouseClick(
        sheet.ScoreGrid1->viewport(), Qt::LeftButton, {},
        sheet.ScoreGrid1->visualRect(sheet.ScoreGrid1->model()->index(0, 3)).center());
    EXPECT_EQ(sheet.ScoreGrid1->currentColumn(), 3);
    const QImage grid = sheet.ScoreGrid1->viewport()->grab().toImage();
    const QRect cell = sheet.ScoreGrid1->visualRect(sheet.ScoreGrid1->model()->index(0, 3));
    // The clicked cell becomes current, yet its pixels keep the base colour of an unselected cell.
    EXPECT_EQ(grid.pixelColor(cell.right() - 2, cell.bottom() - 1),
              sheet.ScoreGrid1->palette().color(QPalette::Base))
        << "a selected cell is painted like any other";
}

TEST_F(ScoreWindows, EverySheetPrintsToPdfWithinThePage) {
    test::TempFolder folder;
    std::vector<std::string> checked;
    // The print dialog is replaced by a hook that prints to a PDF in the temporary folder and
    // accepts.
    records::setPrintDialogTestHook([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString((folder.path() / "sheet.pdf").string()));
        return true;
    });
    records::setPrintJobObserver([&](const records::PrinterText& out) {
        EXPECT_TRUE(out.ok());
        EXPECT_LE(out.widestLine(), out.pageWidth()) << out.transcript().at(3);
        EXPECT_EQ(out.pageCount(), 1);
        checked.push_back(out.transcript().at(3).substr(10));
    });
    test::practiceSession();
    FillPrivateScore(1);
    Sheets.P1->PrintButton->click();
    state::resetGlob();
    Glob.resetBoardScoreTable();
    test::twoTeamSession();
    FillPrivateScoreA(1);
    Sheets.P2->PrintButton->click();
    state::resetGlob();
    Glob.resetBoardScoreTable();
    test::threeTeamSession();
    // Each fill creates and fills its sheet before its print button is pressed.
    for (auto fill : {FillPrivateScoreB, FillPrivateScore3, FillOriginalScoreTeams}) fill(1);
    for (TScoreSheetForm* sheet :
         std::initializer_list<TScoreSheetForm*>{Sheets.P3, Sheets.P4, Sheets.O1}) {
        sheet->PrintButton->click();
    }
    state::resetGlob();
    Glob.resetBoardScoreTable();
    test::pairsSession(0);
    for (auto fill : {FillTravelingScore, FillRankingSheet, FillOriginalScorePairs}) fill(1);
    for (TScoreSheetForm* sheet :
         std::initializer_list<TScoreSheetForm*>{Sheets.T1, Sheets.R1, Sheets.O2}) {
        sheet->PrintButton->click();
    }
    // Both print hooks are removed before the checks, so later tests print normally.
    records::setPrintJobObserver({});
    records::setPrintDialogTestHook({});
    EXPECT_EQ(checked,
              (std::vector<std::string>{"Private Score", "Private Score", "Private Score B",
                                        "Private Score", "Original Score", "Traveling Score",
                                        "Ranking Sheet", "Traveling Score (Original)"}));
}

TEST_F(ScoreWindows, TheScoringMethodDialogOpensOnTheCurrentChoiceAndAGuestCannotChange) {
    Glob.TeamMethod = state::team_method::BoardAMatch2;
    TDilgTscr dialog(main.get());
    dialog.show();
    // Method BoardAMatch2 opens on the third button, and a host can choose any button.
    EXPECT_TRUE(dialog.RadioButton3->isChecked());
    EXPECT_TRUE(dialog.RadioButton1->isEnabled());
    dialog.RadioButton2->click();
    // The second button with OK stores BoardAMatch1 and closes the dialog.
    dialog.OkBtn->click();
    EXPECT_EQ(Glob.TeamMethod, state::team_method::BoardAMatch1);
    EXPECT_FALSE(dialog.isVisible());

    state::Net.NetGuest = 1;
    dialog.show();
    // A guest sees the stored choice, with the other two buttons disabled.
    EXPECT_TRUE(dialog.RadioButton2->isChecked());
    EXPECT_FALSE(dialog.RadioButton1->isEnabled() || dialog.RadioButton3->isEnabled());
    // Rejecting the dialog, as Escape does, leaves it open.
    dialog.reject();  // Escape
    EXPECT_TRUE(dialog.isVisible()) << "only OK closes it";
    state::Net.NetGuest = 0;
}

// The list file: appended to the last list file, old contents first; a write that fails
// says so and leaves the file as it was.
TEST_F(ScoreWindows, SavedSheetsAreAppendedWholeAndAFailedSaveLosesNothing) {
    test::TempFolder folder;
    std::vector<std::string> boxes;
    platform::setBoxTestHook([&](const platform::BoxRecord& box) {
        boxes.push_back(box.text.toStdString());
        return platform::BoxAnswer::Ok;
    });
    // The list file already holds one earlier sheet before the save.
    const std::filesystem::path list = folder.write("scores.txt", "earlier sheet\r\n");
    records::LastFiles.listFile = list.string();
    test::practiceSession();
    FillPrivateScore(1);
    // Scripts the save dialog to pick the current list file and confirm it, then fails the test if
    // the dialog never appeared.
    auto appendToLast = [] {
        auto script = std::make_unique<test::ModalScript>();
        script->then("TDilgFop1", [](QWidget* w) {
            auto* dialog = static_cast<records::TDilgFop1*>(w);
            dialog->CurrentBtn->click();
            dialog->BitBtn1->click();
        });
        Sheets.P1->FileButton->click();
        EXPECT_TRUE(script->done()) << script->pending();
    };
    appendToLast();
    const std::string saved = folder.read("scores.txt");
    // The new sheet, title line first, follows the earlier contents.
    EXPECT_EQ(saved.substr(0, 32), "earlier sheet\r\n<Private Score>\r\n");
    EXPECT_NE(saved.find("\r\n None   1   4S    S   5      450\r\n"), std::string::npos);
    EXPECT_TRUE(boxes.empty());

    // Every file sync now fails with EIO, so the append fails at its flush.
    platform::setFileSyncForTesting([](int) {  // the write fails at its flush
        errno = EIO;
        return -1;
    });
    appendToLast();
    platform::setFileSyncForTesting(nullptr);
    // After the failed save the file holds exactly what the first save left.
    EXPECT_EQ(folder.read("scores.txt"), saved);
    ASSERT_EQ(boxes.size(), 1u);
    // 14 characters are "Cannot write " plus the slash after the folder path.
    EXPECT_EQ(boxes[0].substr(0, 14 + folder.path().string().size()),
              "Cannot write " + folder.path().string() + "/")
        << "the file and the reason: " << boxes[0];
    // The box hook and the last-file record are reset for the tests that follow.
    platform::setBoxTestHook({});
    records::LastFiles = {};
}

}  // namespace
}  // namespace quorvel::scoring
