// The tournament chooser through the main window's NewSession commands, on a copy of the
// installed tournament data: the groups and entries, the selection that rests on a title
// line, erasing a tournament's results, and the session the chosen tournament starts.
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <map>

#include "game/session_logs.h"
#include "qv13/ui/tournament_chooser.h"
#include "program_fixture.h"
#include "scoring/ui/form_sc.h"
#include "scoring/ui/sheet_forms.h"
#include "support/modal_script.h"
#include "table/ui/main_window_controls.h"

namespace quorvel::game {

namespace {

namespace fs = std::filesystem;
using test::ModalScript;

class TournamentChooserTest : public test::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        fs::copy(test::installRoot() / "tourney", root.path() / "tourney");
        ASSERT_TRUE(startUp());
    }
    void TearDown() override {
        CurrentTournamentFile.clear();
        ProgramFixture::TearDown();
    }
};

TEST_F(TournamentChooserTest, APairsTournamentIsChosenAndItsResultsCanBeErased) {
    root.write("tourney/SPRINGIM.PLG", "\t2 boards / total 8 boards\r\n");
    ModalScript script;
    script.then("TDilgMenu", [](QWidget* w) {
        auto* menu = static_cast<qv13::TDilgMenu*>(w);
        EXPECT_EQ(menu->windowTitle(), "Pairs Tournament");
        ASSERT_EQ(menu->ComboBox1->count(), 1);
        EXPECT_EQ(menu->ComboBox1->itemText(0), "Club pairs tournaments");
        ASSERT_EQ(menu->ListBox1->count(), 6);
        EXPECT_EQ(menu->ListBox1->item(2)->text(), "Spring Pairs - IMPs");
        EXPECT_EQ(menu->ListBox1->item(3)->text(), "          Played out: 2 boards / total 8 boards");
        EXPECT_EQ(menu->ListBox1->item(5)->text(), " ");
        // A click on a status line below the selection moves on to the next title.
        menu->ListBox1->setCurrentRow(1);
        menu->ListBox1Click();
        EXPECT_EQ(menu->ListBox1->currentRow(), 2);
        menu->BitBtn3Click();  // erase, answered Yes
        EXPECT_EQ(menu->ListBox1->item(3)->text(), " ");
        menu->BitBtn1->click();
    });
    menuItem("PairsGameCmd")->trigger();
    ASSERT_TRUE(script.done()) << script.pending();
    EXPECT_FALSE(fs::exists(root.path() / "tourney" / "SPRINGIM.PLG"));
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text.toStdString(),
              "Results of the selected tournament\nwill be erased. Are you sure to erase?");
    EXPECT_EQ(Glob.PairsTournament, 1);
    EXPECT_EQ(Glob.PairsMethod, state::pairs_method::Imps);
    EXPECT_EQ(Glob.BoardCount, 8);
    EXPECT_EQ(Glob.TournamentTitles[1], "Spring Pairs - IMPs");
    EXPECT_EQ(Glob.GamePhase, state::Phase::Ready);
}

TEST_F(TournamentChooserTest, TheTeamChooserListsTheTeamMatchAndCancelChangesNothing) {
    ModalScript script;
    script.then("TDilgMenu", [](QWidget* w) {
        auto* menu = static_cast<qv13::TDilgMenu*>(w);
        EXPECT_EQ(menu->windowTitle(), "3-Team Match");
        EXPECT_EQ(menu->ListBox1->item(0)->text(), "Club Cup - 3-team match");
        menu->BitBtn2->click();
    });
    menuItem("N3TeamMatchCmd")->trigger();
    ASSERT_TRUE(script.done()) << script.pending();
    EXPECT_EQ(Glob.ThreeTeamMatch, 0);

    script.then("TDilgMenu", [](QWidget* w) { static_cast<qv13::TDilgMenu*>(w)->BitBtn1->click(); });
    menuItem("N3TeamMatchCmd")->trigger();
    ASSERT_TRUE(script.done()) << script.pending();
    EXPECT_EQ(Glob.ThreeTeamMatch, 1);
    EXPECT_EQ(Glob.BoardCount, 8);
}

TEST_F(TournamentChooserTest, WithoutTournamentDataTheChooserSaysSo) {
    fs::remove_all(root.path() / "tourney");
    ModalScript script;
    script.then("TDilgMenu", [](QWidget* w) {
        auto* menu = static_cast<qv13::TDilgMenu*>(w);
        menu->BitBtn1->click();  // nothing to choose: OK does nothing
        EXPECT_TRUE(menu->isVisible());
        menu->BitBtn2->click();
    });
    menuItem("PairsGameCmd")->trigger();
    EXPECT_TRUE(script.done()) << script.pending();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front().text.toStdString(), "There are no data. Please install tournament data.");
    EXPECT_EQ(Glob.PairsTournament, 0);
}

// The computer plays every seat; the sessions left are kept as hand records.
class TournamentCloseTest : public TournamentChooserTest {
protected:
    std::string options() const override {
        return ProgramFixture::options() +
               "PlayerMode=0\r\n[Development "
               "Options]\r\nAutomaticRecording=1\r\n";
    }

    // Presses the table's buttons until board `board` (1-based) is scored.
    static bool playBoard(int board) {
        return waitFor([board] {
            if (Glob.BoardScoreTable.BoardPlayed[board - 1] == 1) return true;
            if (table::Controls.Timer1->isActive() || Glob.BusyFlag > 0) return false;
            for (QPushButton* b : {table::Controls.AuctionStartBtn, table::Controls.PlayStartBtn,
                                   table::Controls.ContinueBtn}) {
                if (b->isVisible()) {
                    b->click();
                    break;
                }
            }
            return false;
        });
    }
    void startPairs() {
        ModalScript script;
        script.then("TDilgMenu", [](QWidget* w) { static_cast<qv13::TDilgMenu*>(w)->BitBtn1->click(); });
        menuItem("PairsGameCmd")->trigger();
        ASSERT_TRUE(script.done()) << script.pending();
        ASSERT_EQ(Glob.PairsTournament, 1);
    }
    // Every file of the tournament data, with its text.
    std::map<std::string, std::string> tournamentFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(root.path() / "tourney")) {
            files[entry.path().filename().string()] =
                root.read("tourney/" + entry.path().filename().string());
        }
        return files;
    }
};

TEST_F(TournamentCloseTest, ACloseDuringAnAuctionWritesTheLogAndTheLastSession) {
    startPairs();
    ASSERT_TRUE(playBoard(1));
    ASSERT_TRUE(waitFor([] { return table::Controls.AuctionStartBtn->isVisible(); }));
    table::Controls.AuctionStartBtn->click();
    EXPECT_EQ(Glob.GamePhase, state::Phase::Auction) << "the second board's auction runs";
    qv13::Windows.main->close();
    EXPECT_EQ(root.read("tourney/SPRINGMP.PLG").substr(0, 27), "\t1 board / total 8 boards\r\n");
    const std::string records = root.read("prog/LASTSESS.REC");
    EXPECT_EQ(records.rfind("<Hand Record>", 0), 0u);
    EXPECT_EQ(records.find("<Hand Record>", 1), std::string::npos) << "only the finished board";
}

// After Next Board the score window still shows the board just played, above the table it
// belongs to: its Traveling Score button stays enabled when the window is activated and
// opens that board's traveller, while the Score menu's traveller is the current board's,
// which is not finished.
TEST_F(TournamentCloseTest, TheScoreWindowOpensTheTravellerOfItsBoardAfterNextBoard) {
    startPairs();
    ASSERT_TRUE(playBoard(1));
    scoring::TFormSc* score = scoring::ScoreWindow();
    ASSERT_TRUE(score != nullptr && score->isVisible());
    EXPECT_EQ(score->windowType(), Qt::Tool) << "kept above the main window";
    EXPECT_EQ(score->parentWidget(), qv13::Windows.main.get());
    const QString boardNo = score->BoardNo->text();
    ASSERT_TRUE(waitFor([] { return table::Controls.AuctionStartBtn->isVisible(); }));
    table::Controls.AuctionStartBtn->click();  // Next Board
    ASSERT_EQ(Glob.BoardNumber, 2);
    ASSERT_EQ(Glob.BoardScoreTable.OwnDeclarer[1], 4) << "the new board is not played";

    score->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(score));
    EXPECT_EQ(score->BoardNo->text(), boardNo);
    ASSERT_TRUE(score->TravellingScoreBtn->isEnabled());
    score->TravellingScoreBtn->click();
    EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
    ASSERT_NE(scoring::Sheets.T1, nullptr);
    EXPECT_TRUE(scoring::Sheets.T1->isVisible());
    EXPECT_TRUE(scoring::Sheets.T1->Label3->text().contains(
        QString::number(Glob.BoardScoreTable.BoardNumbers[0])))
        << scoring::Sheets.T1->Label3->text().toStdString();
    EXPECT_EQ(Glob.BoardNumber, 2) << "the current board stays";

    menuItem("TravelingScoreCmd")->trigger();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Current board is not finished.");
}

// A PBN session with results after a pairs tournament in the same run keeps its results in
// its own log beside the PBN file: the tournament's files stay as the tournament left them.
TEST_F(TournamentCloseTest, APbnSessionAfterATournamentLeavesTheTournamentsLogAlone) {
    startPairs();
    ASSERT_TRUE(playBoard(1));
    const auto tournament = tournamentFiles();
    ASSERT_EQ(tournament.count("SPRINGMP.PLG"), 1u) << "the board's result is kept at once";

    const fs::path pbn = root.path() / "MyHands" / "four.pbn";
    fs::create_directories(pbn.parent_path());
    fs::copy_file(test::testData("records/four_boards.pbn"), pbn);
    ModalScript script;
    script
        .then("FileDialog",
              [pbn](QWidget* w) {
                  auto* dialog = static_cast<QFileDialog*>(w);
                  dialog->findChild<QLineEdit*>("fileNameEdit")
                      ->setText(QString::fromStdString(pbn.string()));
                  static_cast<QDialog*>(dialog)->accept();
              })
        .then("TDilgPBNI", [](QWidget* w) { w->findChild<QPushButton*>("Button2")->click(); });
    menuItem("LoadPBNFileCmd")->trigger();
    ASSERT_TRUE(script.done()) << script.pending();
    ASSERT_EQ(Glob.RecordResultsMode, state::record_results::TableA);
    ASSERT_TRUE(playBoard(1));
    menuItem("DealAutomatically1")->trigger();  // the PBN session ends

    EXPECT_EQ(tournamentFiles(), tournament);
    EXPECT_EQ(root.read("MyHands/four.TLG").rfind("\t1 board / total 4 boards\r\n", 0), 0u);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
}

}  // namespace
}  // namespace quorvel::game
