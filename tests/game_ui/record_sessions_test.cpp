// Record files through the main window, as a user reaches them: three Practice boards
// played, saved as a hand file, as hand records and as PBN through the Records menu's
// dialogs, printed to PDF, and loaded again through the NewSession commands; Review and
// Follow Hand Records replay the records; real-world PBN exports load as sessions; a PBN
// session with results keeps them in its own log and continues after a restart; a new
// session asks before it drops a board under way.
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "engine/restricted_deals.h"
#include "game/bidding_systems.h"
#include "program_fixture.h"
#include "records/deal_set.h"
#include "records/record_saves.h"
#include "records/ui/hand_records_window.h"
#include "records/ui/pbn_info_dialog.h"
#include "records/ui/printer_text.h"
#include "records/ui/save_hands_dialog.h"
#include "records/ui/save_records_dialog.h"
#include "records/ui/save_target_dialog.h"
#include "records/ui/sheet_printing.h"
#include "records/ui/this_session_dialog.h"
#include "scoring/ui/score_sheet_form.h"
#include "scoring/ui/sheet_forms.h"
#include "state/code_tables.h"
#include "state/messages.h"
#include "support/fake_xdg_open.h"
#include "support/modal_script.h"
#include "support/opened_pages.h"
#include "table/ui/main_window_controls.h"
#include "table/ui/widgets.h"

namespace quorvel::game {
using namespace state::seat_kind;

namespace {

namespace fs = std::filesystem;
using table::Controls;
using test::ModalScript;

// What a played board left in the session, to compare a reloaded file with.
struct PlayedBoard {
    records::DealMasks deal{};
    int vulnerability = 0, dealer = 0, number = 0;
    std::string contract;
    int declarer = 0, tricks = 0, nsScore = 0;
    state::AuctionGrid auction;
    state::PlayGrid play;
};

PlayedBoard playedBoard(int b) {
    const engine::SessionDealSet& deals = engine::Engine.deals.SessionDeals;
    const state::BoardScores& t = Glob.BoardScoreTable;
    return {deals.Deals[b],
            deals.Vulnerability[b],
            deals.Dealer[b],
            t.BoardNumbers[b],
            t.OwnContract[b],
            t.OwnDeclarer[b],
            t.OwnTricks[b],
            t.OwnNsScore[b],
            Glob.SessionAuctionRecords[b],
            Glob.SessionPlayRecords[b]};
}

// A card cell with its ten in either form ("S10", "ST ") as one text.
std::string sameTen(const std::string& cell) {
    const auto card = state::cardOfCode(cell);
    return card ? std::to_string(card->suit) + "/" + std::to_string(card->rank) : cell;
}

void expectSamePlay(const state::PlayGrid& expected, const state::PlayGrid& actual) {
    for (int trick = 0; trick < state::kTricks; ++trick) {
        for (int cell = 0; cell < 4; ++cell) {
            EXPECT_EQ(sameTen(actual[trick][cell]), sameTen(expected[trick][cell]))
                << "trick " << trick + 1 << " column " << cell;
        }
    }
}

class RecordSessionsTest : public test::ProgramFixture {
protected:
    std::string options() const override {
        return ProgramFixture::options() + "DelayAfterTrick=0\r\n";
    }
    platform::BoxAnswer answer(const platform::BoxRecord& box) override {
        if (box.text.startsWith("Recorded play is")) return platform::BoxAnswer::No;
        if (box.text.startsWith(QString::fromStdString(Texts.MessageTexts[207]))) {
            return leaveBoard ? platform::BoxAnswer::Yes : platform::BoxAnswer::No;
        }
        return platform::BoxAnswer::Yes;
    }

    // The cards the seat to play may play, as card-picture indexes.
    static std::vector<int> legalCards() {
        const int seat = Glob.SeatToPlay;
        auto held = [seat](int suit) {
            std::vector<int> cards;
            for (char ch : Glob.WorkingHands[seat][suit].str()) {
                const auto rank = std::string_view("AKQJT98765432").find(ch);
                if (ch == '1') cards.push_back(suit * 13 + state::kTenRank);
                if (rank != std::string_view::npos) cards.push_back(suit * 13 + int(rank));
            }
            return cards;
        };
        if (Glob.CardInTrick > 1) {
            const std::string led =
                Glob.PlayRecord[Glob.TrickNumber - 1][state::recordedColumn(Glob.TrickWinner)];
            const std::vector<int> following = held(state::cardOfCode(led)->suit);
            if (!following.empty()) return following;
        }
        std::vector<int> all;
        for (int suit = 0; suit < 4; ++suit) {
            for (int card : held(suit)) all.push_back(card);
        }
        return all;
    }

    static bool idle() { return !Controls.Timer1->isActive() && Glob.BusyFlag == 0; }
    static bool boardFinished() {
        return idle() && (Controls.SessionStartLabel->isVisible() ||
                          (Controls.AuctionStartBtn->isVisible() &&
                           Controls.AuctionStartBtn->text() == "Next Board"));
    }

    // Plays the next board with the computer in every seat, pressing the table's buttons.
    void playBoardByComputer() {
        Glob.PlayerMode = state::player_mode::ComputerOnly;
        Glob.SeatKinds.fill(Computer);
        click(Controls.AuctionStartBtn);
        runBoard();
    }
    // Presses Start Play and Continue until the board is over; `userAct` acts when the
    // user is to call or play (and returns false when it did nothing).
    void runBoard(const std::function<bool()>& userAct = {}) {
        for (int steps = 0; steps < 400 && !boardFinished(); ++steps) {
            ASSERT_TRUE(waitFor([&] {
                return boardFinished() ||
                       (idle() && (Controls.PlayStartBtn->isVisible() ||
                                   Controls.ContinueBtn->isVisible() || Glob.TrickPause == 1 ||
                                   Glob.NextCallerKind == User || Glob.NextPlayerKind == User));
            }));
            if (boardFinished()) break;
            if (Controls.PlayStartBtn->isVisible()) {
                click(Controls.PlayStartBtn);
            } else if (Controls.ContinueBtn->isVisible()) {
                click(Controls.ContinueBtn);
            } else if (Glob.TrickPause == 1) {
                click(Controls.PlayCards[0]);
            } else {
                ASSERT_TRUE(userAct && userAct()) << "nobody acts";
            }
        }
        ASSERT_TRUE(boardFinished());
    }

    // Steps of the board dialogs and of the Save dialog.
    static ModalScript::Action checkBoards(std::vector<int> boards, const char* button) {
        return [boards, button](QWidget* w) {
            auto* dialog = static_cast<records::TBoardChoiceDialog*>(w);
            for (int b : boards)
                dialog->BoardBoxes[static_cast<std::size_t>(b - 1)]->setChecked(true);
            dialog->findChild<QPushButton*>(button)->click();
        };
    }
    static ModalScript::Action newFile() {
        return [](QWidget* w) {
            auto* dialog = static_cast<records::TDilgFop1*>(w);
            dialog->NewBtn->click();
            dialog->BitBtn1->click();
        };
    }
    static ModalScript::Action fileName(const fs::path& path, int filter = 1) {
        return [path, filter](QWidget* w) {
            auto* dialog = static_cast<QFileDialog*>(w);
            dialog->selectNameFilter(dialog->nameFilters()[filter - 1]);
            dialog->findChild<QLineEdit*>("fileNameEdit")
                ->setText(QString::fromStdString(path.string()));
            static_cast<QDialog*>(dialog)->accept();
        };
    }
    void run(const char* item) {
        menuItem(item)->trigger();
        EXPECT_TRUE(script.done()) << item << ": " << script.pending();
    }

    void printTo(const fs::path& pdf) {
        records::setPrintDialogTestHook([pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf.string()));
            return true;
        });
    }

    QApplication& app = test::qtApplication();  // before the script's timer
    ModalScript script;
    bool leaveBoard = true;
};

TEST_F(RecordSessionsTest, PlayedBoardsSurviveEveryFileAndReplayFromTheirRecords) {
    ASSERT_TRUE(startUp());
    menuItem("DealAutomatically1")->trigger();
    std::int32_t count = 8, seed1 = 5, seed2 = 7, tries = 1;
    ASSERT_TRUE(engine::GenerateRestrictedDeals(count, seed1, seed2, tries).ok());
    Glob.CommentLines[0] = "Practice of three boards";
    Glob.CommentLineCount = 1;
    std::vector<PlayedBoard> played;
    for (int b = 0; b < 3; ++b) {
        playBoardByComputer();
        ASSERT_EQ(Glob.BoardScoreTable.BoardPlayed[b], 1);
        played.push_back(playedBoard(b));
    }

    // Saved through the Records menu: deals as a hand file, records as .rec and as PBN.
    const fs::path hands = root.path() / "MyHands" / "three.hnd";
    fs::create_directories(hands.parent_path());
    script.then("TDilgSvHn", checkBoards({1, 2, 3}, "BitBtn1"))
        .then("TDilgFop1", newFile())
        .then("FileDialog", fileName(root.path() / "MyHands" / "three"));
    run("SaveHandsCmd");
    ASSERT_TRUE(fs::exists(hands));
    script
        .then("TDilgSvPr",
              [](QWidget* w) {
                  auto* dialog = static_cast<records::TDilgSvPr*>(w);
                  EXPECT_FALSE(dialog->BoardBoxes[3]->isEnabled()) << "board 4 is not played";
                  dialog->BitBtn4->click();
                  dialog->BitBtn1->click();
              })
        .then("TDilgFop1", newFile())
        .then("FileDialog", fileName(root.path() / "MyHands" / "three.rec"));
    run("SaveHandRecordsCmd");
    script.then("TDilgSvPr", checkBoards({1, 2, 3}, "BitBtn1"))
        .then("TDilgFop1", newFile())
        .then("FileDialog", fileName(root.path() / "MyHands" / "three", 2));
    run("SaveHandRecordsCmd");
    EXPECT_EQ(records::LastFiles.handRecordFile, (root.path() / "MyHands" / "three.pbn").string());
    EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();

    // Printed to PDF: all eight deals with the comments, and the three records.
    printTo(root.path() / "hands.pdf");
    script.then("TDilgSvHn", [](QWidget* w) {
        auto* dialog = static_cast<records::TDilgSvHn*>(w);
        dialog->CheckBox34->setChecked(true);
        dialog->BitBtn4->click();
        dialog->BitBtn5->click();
    });
    run("PrintHandsCmd");
    EXPECT_EQ(test::pdfPageCount(root.path() / "hands.pdf"), 2) << "the comments, then eight deals";
    printTo(root.path() / "records.pdf");
    script.then("TDilgSvPr", checkBoards({1, 2, 3}, "BitBtn5"));
    run("PrintHandRecordsCmd");
    EXPECT_EQ(test::pdfPageCount(root.path() / "records.pdf"), 3);
    records::setPrintDialogTestHook({});
    // QUORVEL_KEEP_OUTPUT names a folder that keeps the prints and files to look at.
    if (const char* keep = std::getenv("QUORVEL_KEEP_OUTPUT")) {
        for (const char* file : {"hands.pdf", "records.pdf", "MyHands/three.hnd",
                                 "MyHands/three.rec", "MyHands/three.pbn"}) {
            fs::copy_file(root.path() / file, fs::path(keep) / fs::path(file).filename(),
                          fs::copy_options::overwrite_existing);
        }
    }

    // The hand file as a Practice session: the same deals and numbers.
    script.then("FileDialog", fileName(hands));
    run("Loadhandfromfile1");
    ASSERT_EQ(Glob.BoardCount, 3);
    EXPECT_EQ(Glob.SessionFileName, hands.string());
    EXPECT_EQ(Glob.CommentLines[0], "Practice of three boards");
    for (int b = 0; b < 3; ++b) {
        const engine::SessionDealSet& deals = engine::Engine.deals.SessionDeals;
        EXPECT_EQ(deals.Deals[b], played[b].deal);
        EXPECT_EQ(deals.Dealer[b], played[b].dealer);
        EXPECT_EQ(deals.Vulnerability[b], played[b].vulnerability);
        EXPECT_EQ(Glob.BoardScoreTable.BoardNumbers[b], played[b].number);
    }

    // The PBN records: the boards to be played against their recorded results.
    script.then("FileDialog", fileName(root.path() / "MyHands" / "three.pbn"))
        .then("TDilgPBNI", [](QWidget* w) {
            auto* dialog = static_cast<records::TDilgPBNI*>(w);
            EXPECT_EQ(dialog->ModeLb->text(), "2-Team Match");
            EXPECT_EQ(dialog->Mess1Lb->text(), "The PBN file contains one result per board.");
            EXPECT_FALSE(dialog->EraseBtn->isVisible()) << "no results log";
            dialog->Button2->click();
        });
    run("LoadPBNFileCmd");
    ASSERT_EQ(Glob.BoardCount, 3);
    EXPECT_EQ(Glob.RecordResultsMode, state::record_results::TableA);
    for (int b = 0; b < 3; ++b) {
        SCOPED_TRACE(b);
        const state::BoardScores& t = Glob.BoardScoreTable;
        EXPECT_EQ(engine::Engine.deals.SessionDeals.Deals[b], played[b].deal);
        EXPECT_EQ(t.ClosedRoomStatus[b], played[b].declarer);
        EXPECT_EQ(t.OtherContract[b], played[b].contract);
        EXPECT_EQ(t.OtherTricks[b], played[b].tricks);
        EXPECT_EQ(t.OtherNsScore[b], played[b].nsScore);
        EXPECT_EQ(t.OwnDeclarer[b], 4);
    }

    // Review Hand Records: the records, and board 1 replayed call by call and card by card.
    const fs::path rec = root.path() / "MyHands" / "three.rec";
    script.then("FileDialog", fileName(rec));
    run("ReviewHandRecordsCmd");
    ASSERT_EQ(Glob.ReviewHandRecords, 1);
    ASSERT_EQ(Glob.BoardCount, 3);
    for (int b = 0; b < 3; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(engine::Engine.deals.SessionDeals.Deals[b], played[b].deal);
        EXPECT_EQ(Glob.BoardScoreTable.OwnContract[b], played[b].contract);
        EXPECT_EQ(Glob.BoardScoreTable.OwnNsScore[b], played[b].nsScore);
        EXPECT_EQ(Glob.SessionAuctionRecords[b], played[b].auction);
        expectSamePlay(played[b].play, Glob.SessionPlayRecords[b]);
    }
    click(Controls.AuctionStartBtn);
    runBoard();
    EXPECT_EQ(Glob.AuctionRecord, played[0].auction);
    expectSamePlay(played[0].play, Glob.PlayRecord);

    // Follow Hand Records: the user's differing call gives way to the recorded one; a
    // differing card, refused, turns the rest of the board into free play.
    script.then("FileDialog", fileName(rec));
    run("FollowHandRecordsCmd");
    ASSERT_EQ(Glob.FollowHandRecords, 1);
    EXPECT_EQ(Glob.PlayerMode, state::player_mode::Normal);
    boxes.clear();
    click(Controls.AuctionStartBtn);
    bool offeredCall = false;
    bool leftRecord = false;
    runBoard([&] {
        if (Glob.GamePhase == state::Phase::Auction) {
            const state::AuctionCell cell = state::auctionCell(Glob.Dealer, Glob.CallNumber);
            const std::string recorded = Glob.SessionAuctionRecords[0][cell.round][cell.column];
            // A call other than the recorded one.
            table::TBitBtn* other = Controls.PassButton;
            if (recorded == "P  ") {
                for (table::TBitBtn* bid : Controls.BidButtons) {
                    if (bid->isEnabled() && bid->isVisible()) {
                        other = bid;
                        break;
                    }
                }
            }
            offeredCall = true;
            click(other);
            EXPECT_EQ(Glob.AuctionRecord[cell.round][cell.column], recorded);
            return true;
        }
        const std::string recorded =
            Glob.SessionPlayRecords[0][Glob.TrickNumber - 1]
                                   [state::recordedColumn(Glob.SeatToPlay)];
        const std::vector<int> legal = legalCards();
        int choice = legal.front();
        for (int card : legal) {
            if (leftRecord) break;
            if (sameTen(std::string(state::cardCode(card / 13, card % 13, 1))) !=
                sameTen(recorded)) {
                choice = card;
                break;
            }
        }
        click(Controls.CardImages[choice]);
        leftRecord = Glob.PlayOffRecord == 1;
        return true;
    });
    EXPECT_TRUE(offeredCall);
    EXPECT_TRUE(leftRecord);
    EXPECT_EQ(Glob.PlayOffRecord, 1);
    EXPECT_EQ(Controls.FreePlayLabel->text(), "Free Play");
    EXPECT_EQ(Glob.AuctionRecord, played[0].auction) << "every call followed the record";
    bool askedCall = false, askedPlay = false;
    for (const auto& box : boxes) {
        askedCall = askedCall || box.text.startsWith("Recorded call is");
        askedPlay = askedPlay || box.text.startsWith("Recorded play is");
    }
    EXPECT_TRUE(askedCall && askedPlay);

    // Play Hand Records: the records become the other table of a team match, scored by the
    // method chosen in the Scoring Method dialog.
    script.then("FileDialog", fileName(rec)).then("TDilgTscr", [](QWidget* w) {
        w->findChild<QRadioButton*>("RadioButton2")->click();
        w->findChild<QPushButton*>("OkBtn")->click();
    });
    run("PlayHandRecordsCmd");
    EXPECT_EQ(Glob.PlayHandRecords, 1);
    EXPECT_EQ(Glob.TwoTeamMatch, 1);
    EXPECT_EQ(Glob.TeamMethod, state::team_method::BoardAMatch1);
    EXPECT_EQ(engine::EngineOptions.ScoringTactics, 0) << "Board-a-Match is played for tops";
    for (int b = 0; b < 3; ++b) {
        const state::BoardScores& t = Glob.BoardScoreTable;
        EXPECT_EQ(t.ClosedRoomStatus[b], played[b].declarer);
        EXPECT_EQ(t.OtherNsScore[b], played[b].nsScore);
        EXPECT_EQ(t.OwnDeclarer[b], 4);
        EXPECT_EQ(t.BoardPlayed[b], 0);
    }
}

TEST_F(RecordSessionsTest, PbnExportsOfOtherProgramsLoadAsSessions) {
    struct Case {
        const char* file;
        int boards, mode;
        const char *mode1, *ignored, *event;
        int tableADeclarer, tableAScore;  // of board 1
    } cases[] = {
        {"club_results.pbn", 3, 2, "The PBN file contains one result per board.", "",
         "Tuesday Pairs", 1, 430},
        {"two_results.pbn", 2, 3, "The PBN file contains two results per board.",
         "\"ScoreTable\" tag was found but ignored. ", "Teams of four", 0, 420},
        {"loose.pbn", 2, 1, "The PBN file contains no result.", "", "", 4, 0},
        {"tournament_export.pbn", 3, 2, "The PBN file contains one result per board.",
         "Some boards have two results, but ignored. ", "Spring Teams", 1, 400},
        {"odd_export.pbn", 2, 1, "The PBN file contains no result.",
         "Results without a valid contract were ignored.", "Odd Club", 4, 0},
    };
    ASSERT_TRUE(startUp());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QString mode, ignored, event;
        script.then("FileDialog", fileName(test::testData(std::string("records/") + c.file)))
            .then("TDilgPBNI", [&](QWidget* w) {
                auto* dialog = static_cast<records::TDilgPBNI*>(w);
                mode = dialog->Mess1Lb->text();
                ignored = dialog->Mess2Lb->text();
                event = dialog->EventLb->text();
                dialog->Button2->click();
            });
        run("LoadPBNFileCmd");
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(Glob.BoardCount, c.boards);
        EXPECT_EQ(Glob.RecordResultsMode, c.mode);
        EXPECT_EQ(mode.toStdString(), c.mode1);
        EXPECT_EQ(ignored.toStdString(), c.ignored);
        EXPECT_EQ(event.toStdString(), c.event);
        EXPECT_EQ(Glob.BoardScoreTable.ClosedRoomStatus[0], c.tableADeclarer);
        if (c.tableADeclarer != 4) {
            EXPECT_EQ(Glob.BoardScoreTable.OtherNsScore[0], c.tableAScore);
        }
        EXPECT_EQ(Glob.GamePhase, state::Phase::Ready);
        EXPECT_TRUE(Controls.AuctionStartBtn->isVisible());
    }
    // A session of the export is played against its recorded results.
    click(Controls.AuctionStartBtn);
    EXPECT_EQ(Glob.BoardNumber, 1);
}

// A PBN file with results keeps the user's results in its log (the file's name with
// ".TLG"), written as each board ends: after the program is closed and started again the
// session continues at the first board not played, with the earlier results in its sheets.
TEST_F(RecordSessionsTest, APbnSessionWithResultsContinuesWhereItStopped) {
    ASSERT_TRUE(startUp());
    const fs::path pbn = root.path() / "MyHands" / "four.pbn";
    fs::create_directories(pbn.parent_path());
    fs::copy_file(test::testData("records/four_boards.pbn"), pbn);
    auto load = [&](const std::function<void(records::TDilgPBNI*)>& look) {
        script.then("FileDialog", fileName(pbn)).then("TDilgPBNI", [look](QWidget* w) {
            auto* dialog = static_cast<records::TDilgPBNI*>(w);
            look(dialog);
            dialog->Button2->click();
        });
        run("LoadPBNFileCmd");
    };
    load([](records::TDilgPBNI* dialog) { EXPECT_FALSE(dialog->LogLb->isVisible()); });
    ASSERT_EQ(Glob.BoardCount, 4);
    ASSERT_EQ(Glob.RecordResultsMode, state::record_results::TableA);
    for (int b = 0; b < 3; ++b) playBoardByComputer();

    // The log holds the three boards already, before the session ends.
    const std::string log = root.read("MyHands/four.TLG");
    EXPECT_EQ(log.rfind("\t3 boards / total 4 boards\r\n", 0), 0u) << log;
    EXPECT_NE(log.find("       #4\t****\r\n"), std::string::npos) << log;
    const state::BoardScores played = Glob.BoardScoreTable;
    auto sheetRows = [] {
        menuItem("PrivateScoreCmd")->trigger();
        std::vector<std::string> rows;
        for (int row = 0; row < 4; ++row) {
            std::string text;
            for (int column = 0; column < 16; ++column)
                text += scoring::Sheets.P2->cellText(row, column) + "|";
            rows.push_back(text);
        }
        return rows;
    };
    const std::vector<std::string> rows = sheetRows();
    EXPECT_NE(rows[2], rows[3]) << "board 3 is on the sheet, board 4 is not";

    // Closed, started again and loaded again.
    qv13::Windows.main->close();
    qv13::ReleaseProgramWindows();
    FreeBiddingTables();
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    state::resetGlob();
    ASSERT_TRUE(startUp());
    EXPECT_EQ(root.read("MyHands/four.TLG"), log);
    load([](records::TDilgPBNI* dialog) {
        EXPECT_TRUE(dialog->LogLb->isVisible());
        EXPECT_EQ(dialog->LogLb->text(), "3 boards / total 4 boards");
    });
    EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
    EXPECT_EQ(Glob.BoardNumber, 3) << "board 4 comes next";
    EXPECT_EQ(Glob.BoardScoreTable.OwnDeclarer[3], 4);
    for (std::size_t b = 0; b < 3; ++b) {
        SCOPED_TRACE(b + 1);
        const state::BoardScores& t = Glob.BoardScoreTable;
        EXPECT_EQ(t.OwnDeclarer[b], played.OwnDeclarer[b]);
        EXPECT_EQ(t.OwnContract[b], played.OwnContract[b]);
        EXPECT_EQ(t.OwnTricks[b], played.OwnTricks[b]);
        EXPECT_EQ(t.OwnNsScore[b], played.OwnNsScore[b]);
        EXPECT_EQ(t.BoardResultValue[b], played.BoardResultValue[b]);
    }
    EXPECT_EQ(sheetRows(), rows);
    click(Controls.AuctionStartBtn);
    EXPECT_EQ(Glob.BoardNumber, 4);

    // A log cut inside its last line (board 3's result lost) is refused with its line, not
    // read with a result of 0; the session starts at its first board.
    const std::size_t third = log.find("       #3\t");
    const std::string cut = log.substr(0, log.rfind('\t', log.find("\r\n", third)));
    root.write("MyHands/four.TLG", cut);
    script.then("FileDialog", fileName(pbn));
    run("LoadPBNFileCmd");
    EXPECT_TRUE(script.done()) << script.pending();
    ASSERT_FALSE(boxes.empty());  // after "Current board is not finished." for board 4
    EXPECT_EQ(boxes.back().text.toStdString().substr(0, 80),
              "Log File format error.\nfour.TLG, line 4: The result in columns 57-61 is missing.");
    EXPECT_EQ(root.read("MyHands/four.TLG"), cut) << "kept for the user to mend";
    EXPECT_EQ(Glob.BoardNumber, 0);
}

TEST_F(RecordSessionsTest, AboutThisSessionDescribesTheSessionAndEditsItsComments) {
    ASSERT_TRUE(startUp());
    menuItem("DealAutomatically1")->trigger();
    Glob.CommentLines[0] = "kept";
    Glob.CommentLineCount = 1;
    struct Shown {
        QString type, scoring, boards, heading, source;
        bool scoringShown = false;
    } shown;
    auto look = [&shown](QWidget* w) {
        auto* d = static_cast<records::TDilgSess*>(w);
        shown = {d->TypeLabel->text(), d->ScoringLabel->text(), d->BdLabel->text(),
                 d->Label3->text(),    d->Label5->text(),       d->ScoringLabel->isVisible()};
    };
    // A comment typed on line 5 alone: four empty lines before it.
    script.then("TDilgSess", [&](QWidget* w) {
        look(w);
        auto* d = static_cast<records::TDilgSess*>(w);
        EXPECT_EQ(d->Memo1->toPlainText(), "kept");
        d->Memo1->setPlainText("\n\n\n\nline five\n\n");
        d->BitBtn1->click();
    });
    run("AboutThisSessionCmd");
    EXPECT_EQ(shown.type, "Practice");
    EXPECT_FALSE(shown.scoringShown);
    EXPECT_EQ(shown.boards, " 8  Boards");
    EXPECT_EQ(shown.heading, "Automatic Deal:");
    EXPECT_TRUE(shown.source.startsWith("Random Number Seed: ")) << shown.source.toStdString();
    EXPECT_EQ(shown.source.size(), 30);
    EXPECT_EQ(Glob.CommentLineCount, 5);
    EXPECT_EQ(Glob.CommentLines[3], "");
    EXPECT_EQ(Glob.CommentLines[4], "line five");
    EXPECT_EQ(records::commentLinesOfMemo(QString("x\n").repeated(450)).size(), 400u);

    // Cancel keeps the comments; a PBN file with results is a team match from a file.
    script.then("FileDialog", fileName(test::testData("records/club_results.pbn")))
        .then("TDilgPBNI", [](QWidget* w) { static_cast<records::TDilgPBNI*>(w)->Button2->click(); });
    run("LoadPBNFileCmd");
    const std::vector<std::string> comments(Glob.CommentLines.begin(),
                                            Glob.CommentLines.begin() + Glob.CommentLineCount);
    script.then("TDilgSess", [&](QWidget* w) {
        look(w);
        auto* d = static_cast<records::TDilgSess*>(w);
        d->Memo1->setPlainText("");
        d->BitBtn2->click();
    });
    run("AboutThisSessionCmd");
    EXPECT_EQ(shown.type, "2-Team Match");
    EXPECT_TRUE(shown.scoringShown);
    EXPECT_EQ(shown.boards, " 3  Boards");
    EXPECT_EQ(shown.heading, "Hand File:");
    EXPECT_TRUE(shown.source.endsWith("club_results.pbn"));
    EXPECT_EQ(std::vector<std::string>(Glob.CommentLines.begin(),
                                       Glob.CommentLines.begin() + Glob.CommentLineCount),
              comments);
}

// A record file with a guide page beside it: the Guide button opens the page at the board
// as the file numbers it, About This Session's Guide opens the page whole.
TEST_F(RecordSessionsTest, TheGuideButtonOpensTheBoardInTheGuidePage) {
    test::OpenedPages pages;
    const std::vector<QUrl>& opened = pages.urls;
    ASSERT_TRUE(startUp());
    menuItem("DealAutomatically1")->trigger();
    playBoardByComputer();
    playBoardByComputer();
    // Board 2 alone: the file's only record, numbered 2.
    const fs::path rec = root.path() / "MyHands" / "lesson.rec";
    fs::create_directories(rec.parent_path());
    const int second[] = {2};
    ASSERT_TRUE(records::SaveHandRecords(rec, false, second, root.path() / "prog" / "SAVEHREC.BAK"));
    root.write("MyHands/LESSON.HTM", "<html><body><h2 id=\"Board_2\">Board 2</h2></body></html>");

    script.then("FileDialog", fileName(rec));
    run("ReviewHandRecordsCmd");
    ASSERT_EQ(Glob.GuideKind, state::guide_kind::WebPage);
    EXPECT_FALSE(Controls.GuideBtn->isVisible()) << "shown with the board's auction";
    click(Controls.AuctionStartBtn);
    ASSERT_TRUE(Controls.GuideBtn->isVisible());
    click(Controls.GuideBtn);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].toLocalFile().endsWith("/MyHands/LESSON.HTM"));
    EXPECT_TRUE(fs::exists(opened[0].toLocalFile().toStdString()));
    EXPECT_EQ(opened[0].fragment(), "Board_2");

    script.then("TDilgSess", [](QWidget* w) {
        auto* d = static_cast<records::TDilgSess*>(w);
        d->BitBtn3->click();
        d->BitBtn2->click();
    });
    run("AboutThisSessionCmd");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].toLocalFile(), opened[0].toLocalFile());
    EXPECT_FALSE(opened[1].hasFragment());

    // Without a browser the box names the guide page.
    const platform::DesktopOpener recording = platform::setDesktopOpener({});
    {
        test::FakeXdgOpen opener(test::FakeXdgOpen::Desktop::NoBrowser);
        boxes.clear();
        click(Controls.GuideBtn);
        EXPECT_EQ(opener.handed().size(), 1u);
    }
    platform::setDesktopOpener(recording);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains(opened[0].toLocalFile())) << boxes[0].text.toStdString();
}

// A hand file whose name holds letters beyond ASCII: saved and loaded under that name,
// shown in About This Session as the file system gives it, and written into a saved sheet's
// "[File]" line in the sheet's Windows-1252, every letter it can hold kept ("?" for the
// others); a printed sheet shows the whole name.
TEST_F(RecordSessionsTest, FileNamesBeyondAsciiAreShownAsOnDiskAndKeptInSheets) {
    ASSERT_TRUE(startUp());
    menuItem("DealAutomatically1")->trigger();
    const std::string name = "Spiel_\u00fcbung_\u65e5\u672c.hnd";
    const fs::path hands = root.path() / "MyHands" / name;
    fs::create_directories(hands.parent_path());
    script.then("TDilgSvHn", checkBoards({1, 2}, "BitBtn1"))
        .then("TDilgFop1", newFile())
        .then("FileDialog", fileName(hands));
    run("SaveHandsCmd");
    ASSERT_TRUE(fs::exists(hands));

    script.then("FileDialog", fileName(hands));
    run("Loadhandfromfile1");
    ASSERT_EQ(Glob.SessionFileName, hands.string());
    QString shown;
    script.then("TDilgSess", [&](QWidget* w) {
        shown = static_cast<records::TDilgSess*>(w)->Label5->text();
        static_cast<records::TDilgSess*>(w)->BitBtn2->click();
    });
    run("AboutThisSessionCmd");
    EXPECT_EQ(shown, QString::fromStdString(hands.string()));
    EXPECT_TRUE(shown.endsWith(QString::fromUtf8("Spiel_\u00fcbung_\u65e5\u672c.hnd")));

    const fs::path list = root.path() / "MyHands" / "score.txt";
    script.then("TDilgFop1", newFile()).then("FileDialog", fileName(list));
    menuItem("PrivateScoreCmd")->trigger();
    scoring::Sheets.P1->FileButton->click();
    EXPECT_TRUE(script.done()) << script.pending();
    const std::string saved = root.read("MyHands/score.txt");
    const std::string folder = (root.path() / "MyHands").string();
    EXPECT_NE(saved.find("\r\n[File] " + folder + "/Spiel_\xFC" "bung_??.hnd\r\n"),
              std::string::npos)
        << saved;

    printTo(root.path() / "score.pdf");
    std::vector<std::string> printed;
    records::setPrintJobObserver([&](const records::PrinterText& out) { printed = out.transcript(); });
    scoring::Sheets.P1->PrintButton->click();
    records::setPrintDialogTestHook({});
    records::setPrintJobObserver({});
    EXPECT_NE(std::find(printed.begin(), printed.end(),
                        std::string(records::kPrintIndent) + "[File] " + hands.string()),
              printed.end());
}

// A save that cannot be written says which file and why, offers the Save dialog again, and
// keeps the Save Hands dialog open with its boards chosen.
TEST_F(RecordSessionsTest, AFailedSaveNamesTheFileAndLeavesTheDialogOpen) {
    ASSERT_TRUE(startUp());
    menuItem("DealAutomatically1")->trigger();
    const fs::path nowhere = root.path() / "MyHands" / "no such folder" / "x.hnd";
    bool stillChosen = false;
    script.then("TDilgSvHn", checkBoards({2}, "BitBtn1"))
        .then("TDilgFop1", newFile())
        .then("FileDialog", fileName(nowhere))
        .then("TDilgFop1", [](QWidget* w) { static_cast<records::TDilgFop1*>(w)->BitBtn2->click(); })
        .then("TDilgSvHn", [&](QWidget* w) {
            auto* dialog = static_cast<records::TDilgSvHn*>(w);
            stillChosen = dialog->BoardBoxes[1]->isChecked();
            dialog->BitBtn2->click();
        });
    run("SaveHandsCmd");
    EXPECT_TRUE(stillChosen);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, platform::BoxKind::Error);
    EXPECT_EQ(boxes[0].text.toStdString(),
              "Cannot write " + nowhere.string() + ": No such file or directory");
    EXPECT_FALSE(fs::exists(nowhere));
}

// After a save was refused, the Save dialog that comes again shows the name the user typed,
// whole and not greyed, and offers it again in the file dialog; that dialog and the next
// Load Hand dialog start in the folder of the last file saved, not in the one that refused.
TEST_F(RecordSessionsTest, ARefusedSaveOffersTheTypedNameAgainFromTheLastGoodFolder) {
    ASSERT_TRUE(startUp());
    menuItem("DealAutomatically1")->trigger();
    const fs::path good = root.path() / "MyHands";
    fs::create_directories(good);
    script.then("TDilgSvHn", checkBoards({1}, "BitBtn1"))
        .then("TDilgFop1", newFile())
        .then("FileDialog", fileName(good / "first"));
    run("SaveHandsCmd");
    ASSERT_TRUE(fs::exists(good / "first.hnd"));

    // A folder that refuses the file: its name is taken by a folder.
    const fs::path stick = root.path() / "Stick of the Tuesday club";
    const fs::path refused = stick / "deals_of_tuesday_evening.hnd";
    fs::create_directories(refused);
    QString shown, offered, startFolder;
    bool black = false, chosenAgain = false, whole = false;
    script.then("TDilgSvHn", checkBoards({1}, "BitBtn1"))
        .then("TDilgFop1", newFile())
        .then("FileDialog", fileName(stick / "deals_of_tuesday_evening"))
        .then("TDilgFop1",
              [&](QWidget* w) {
                  auto* dialog = static_cast<records::TDilgFop1*>(w);
                  auto* memo = dialog->CurrentFile;
                  shown = memo->toPlainText();
                  black = memo->palette().color(QPalette::Text) == QColor(Qt::black);
                  chosenAgain = dialog->NewBtn->isChecked();
                  const QWidget* box = memo->parentWidget();
                  whole = memo->document()->size().height() > 40 &&  // two lines at least
                          memo->document()->size().height() <= memo->height() &&
                          memo->geometry().bottom() < box->height() &&
                          box->geometry().bottom() < dialog->Label1->y() &&
                          dialog->Label1->geometry().bottom() < dialog->height();
                  dialog->BitBtn1->click();
              })
        .then("FileDialog",
              [&](QWidget* w) {
                  auto* dialog = static_cast<QFileDialog*>(w);
                  offered = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
                  startFolder = dialog->directory().absolutePath();
                  static_cast<QDialog*>(dialog)->reject();
              })
        .then("TDilgFop1", [](QWidget* w) { static_cast<records::TDilgFop1*>(w)->BitBtn2->click(); })
        .then("TDilgSvHn", [](QWidget* w) { w->findChild<QPushButton*>("BitBtn2")->click(); });
    run("SaveHandsCmd");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.toStdString(), "Cannot write " + refused.string() + ": Is a directory");
    EXPECT_EQ(shown.toStdString(), refused.string());
    EXPECT_TRUE(black && chosenAgain && whole);
    EXPECT_EQ(offered, "deals_of_tuesday_evening.hnd");
    EXPECT_EQ(startFolder.toStdString(), good.string());
    EXPECT_EQ(records::LastFiles.handFile, (good / "first.hnd").string());

    script.then("FileDialog", [&](QWidget* w) {
        startFolder = static_cast<QFileDialog*>(w)->directory().absolutePath();
        static_cast<QDialog*>(w)->reject();
    });
    run("Loadhandfromfile1");
    EXPECT_EQ(startFolder.toStdString(), good.string());
}

TEST_F(RecordSessionsTest, ANewSessionAsksBeforeDroppingABoardAndAFaultyFileDropsNothing) {
    ASSERT_TRUE(startUp());
    menuItem("DealAutomatically1")->trigger();
    click(Controls.AuctionStartBtn);
    ASSERT_TRUE(waitFor(idle));
    ASSERT_EQ(Glob.GamePhase, state::Phase::Auction);
    const auto deals = engine::Engine.deals.SessionDeals.Deals;

    leaveBoard = false;
    menuItem("DealAutomatically1")->trigger();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, platform::BoxKind::Warning);
    EXPECT_EQ(boxes[0].text.toStdString(),
              "Current board is not finished.\nAre you sure to start a new session?");
    EXPECT_EQ(Glob.GamePhase, state::Phase::Auction) << "the board goes on";
    EXPECT_EQ(Glob.BoardNumber, 1);
    // Select Board starts no session: its question says what it does.
    boxes.clear();
    menuItem("SelectBoardCmd")->trigger();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.toStdString(),
              "Current board is not finished.\nAre you sure to leave it for another board?");
    EXPECT_EQ(Glob.GamePhase, state::Phase::Auction);
    boxes.clear();

    // Leaving for a faulty file: the reader's box, and the board is still there.
    leaveBoard = true;
    boxes.clear();
    const fs::path faulty = root.write(
        "MyHands/faulty.hnd", "        1      NONE    N\r\n       * only one suit line\r\n");
    script.then("FileDialog", fileName(faulty));
    run("Loadhandfromfile1");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[1].text.startsWith(QString::fromStdString(
        "Hand file format error.\n" + faulty.string() + ", line 1:\n[        01     NONE    N")))
        << "the box names the file, the line and the fault: " << boxes[1].text.toStdString();
    EXPECT_TRUE(boxes[1].text.endsWith("]\nVulnerability error."));
    EXPECT_EQ(Glob.GamePhase, state::Phase::Auction);
    EXPECT_EQ(Glob.BoardCount, 8);
    EXPECT_EQ(engine::Engine.deals.SessionDeals.Deals, deals);

    boxes.clear();
    EXPECT_TRUE(Controls.DealerSide->isVisible()) << "the turn marker of the board under way";
    menuItem("DealAutomatically1")->trigger();
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Glob.GamePhase, state::Phase::Ready) << "a new session";
    EXPECT_FALSE(Controls.DealerSide->isVisible()) << "no turn marker before the first board";
}

}  // namespace
}  // namespace quorvel::game
