// The hand editor's window driven as a user would: cards clicked into hands, boards stored,
// saved as a hand file and as PBN, opened again and read by the main program's readers;
// the board commands and their questions; faulty files; printing; closing.
#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cerrno>
#include <random>

#include "engine/engine_state.h"
#include "handeditor/ui/board_dialogs.h"
#include "handeditor/ui/form_main.h"
#include "platform/atomic_file.h"
#include "platform/ui/message_box.h"
#include "records/record_files.h"
#include "records/ui/printer_text.h"
#include "records/ui/sheet_printing.h"
#include "support/fake_xdg_open.h"
#include "support/modal_script.h"
#include "support/opened_pages.h"
#include "support/qt_application.h"
#include "support/test_support.h"
#include "support/window_checks.h"

namespace quorvel::handeditor {
namespace {

// Seat indices as this editor orders its hands (North, South, East, West), used for the hand
// buttons, the count labels, the dealer items and the first index of a deal mask.
constexpr int kNorth = 0, kSouth = 1, kEast = 2, kWest = 3;

// Each test gets its own temporary folder holding prog/QV.INI, and a message-box hook that records
// every box text and answers with `answer`, so a test can change the answer between two commands.
class TavikWindow : public ::testing::Test {
protected:
    TavikWindow() {
        test::qtApplication();
        // The recent list is written with a gap: File3 holds the only entry, so a later close that
        // writes File1=/x/old.hnd shows the list was compacted.
        folder.write("prog/QV.INI", "[Options]\r\nScreenSizeMax=3\r\n[HandEditor]\r\nFile3=/x/old.hnd\r\n");
        // The hook is process-wide and captures `this`, so the destructor must clear it before the
        // fixture dies.
        platform::setBoxTestHook([this](const platform::BoxRecord& box) {
            boxes.push_back(box.text.toStdString());
            return answer;
        });
    }
    ~TavikWindow() override { platform::setBoxTestHook({}); }

    // The desktop size decides the window mode: 1280x1024 gives mode 3, while 1024x768 and 800x600
    // give mode 1 in the tests below.
    std::unique_ptr<TFormMain> open(int width = 1280, int height = 1024) {
        EditorSetup setup;
        setup.programFolder = (folder.path() / "prog").string() + "/";
        setup.desktopWidth = width;
        setup.desktopHeight = height;
        setup.recent = {"", "", "/x/old.hnd", "", ""};
        auto form = std::make_unique<TFormMain>(setup);
        form->show();
        return form;
    }

    // Clicks card `card` (index suit * 13 + rank) into `hand` with the mouse.
    static void place(TFormMain& form, int card, int hand) {
        // The hand button must be clicked first, because it picks where the following card click
        // sends the card.
        QTest::mouseClick(form.SpeedBtns[static_cast<std::size_t>(hand)], Qt::LeftButton);
        QTest::mouseClick(form.Images[static_cast<std::size_t>(card)], Qt::LeftButton);
    }

    test::TempFolder folder;
    std::vector<std::string> boxes;
    platform::BoxAnswer answer = platform::BoxAnswer::Yes;
};

// The starter exists only while the form is built, so the placement is decided at construction and
// checked afterwards.
TEST_F(TavikWindow, StartedFromTheMainProgramItLeavesItsMenuBarUncovered) {
    std::unique_ptr<TFormMain> form;
    {
        const test::StartedBy starter(test::kStarterOn800x600);
        form = open(800, 600);
    }
    EXPECT_TRUE(test::placedClearOfStarter(form.get(), test::kStarterOn800x600));
}

TEST_F(TavikWindow, BoardsPlacedByMouseAreSavedReopenedAndLoadedByTheMainProgram) {
    auto form = open();
    EXPECT_EQ(form->windowMode(), 3);
    EXPECT_FALSE(form->Save1->isEnabled()) << "no document yet";
    form->New1Click();
    EXPECT_EQ(form->windowTitle(), "Hand Editor - (Untitled)");
    EXPECT_TRUE(form->Save1->isEnabled());

    // Board 1: clubs to North, diamonds to South, hearts to East, spades to West.
    for (int card = 0; card < 52; ++card) place(*form, card, card / 13);
    // Board 2 after OK: card c goes round the table.
    form->OkBtnClick();
    // OK stores the board in slot 1 and moves the edit on to slot 2.
    EXPECT_EQ(form->CurrentSlot, 2);
    EXPECT_EQ(form->Label2->text(), "2nd board");
    // card % 4 deals round the table: card 0 goes to North, 1 to South, 2 to East, 3 to West, so
    // each hand ends with 13 cards.
    for (int card = 0; card < 52; ++card) place(*form, card, card % 4);
    EXPECT_EQ(form->countLabels[kWest]->text(), "13");
    form->SpinEdit1->setValue(17);
    form->dealerItems[kEast]->click();
    form->OkBtnClick();
    // boxes.front() is only streamed when the assertion fails, so it is never read from an empty
    // vector.
    ASSERT_TRUE(boxes.empty()) << boxes.front();

    // The expected masks are indexed [hand][suit], with rank bit card % 13. Card 14 is suit 1,
    // rank 1 (bit 2): on board 1 it goes to hand 1, on board 2 to hand 14 % 4 = 2 (East).
    records::DealMasks first{}, second{};
    for (int card = 0; card < 52; ++card) {
        const auto bit = static_cast<records::RankMask>(1u << (card % 13));
        first[static_cast<std::size_t>(card / 13)][static_cast<std::size_t>(card / 13)] |= bit;
        second[static_cast<std::size_t>(card % 4)][static_cast<std::size_t>(card / 13)] |= bit;
    }
    EXPECT_EQ(form->Store.slot(1).deal, first);
    EXPECT_EQ(form->Store.slot(2).deal, second);
    EXPECT_EQ(form->Store.slot(2).number, 17);
    EXPECT_EQ(form->Store.slot(2).dealer, kEast);

    for (const char* name : {"two.hnd", "two.pbn"}) {
        SCOPED_TRACE(name);
        const std::string path = (folder.path() / name).string();
        // Setting the name directly skips the Save As dialog, and the extension alone picks the
        // hand-file or PBN writer.
        form->CurrentFileName = path;
        ASSERT_TRUE(form->SaveHands());
        EXPECT_FALSE(form->StoreModified);

        // Opened again in a fresh editor: the same two boards.
        auto again = open();
        again->Open1Click(path);
        EXPECT_EQ(again->Label1->text(), "2 boards have been loaded.");
        EXPECT_EQ(again->windowTitle(), QString::fromStdString("Hand Editor - " + path));
        EXPECT_EQ(again->Store.slot(1).deal, first);
        EXPECT_EQ(again->Store.slot(2).deal, second);
        EXPECT_EQ(again->Store.slot(2).number, 17);
        // Opening moves the path to the top of the recent list and closes the gaps, so the old
        // entry from position 3 now comes second.
        EXPECT_EQ(again->Recent[0], path);
        EXPECT_EQ(again->Recent[1], "/x/old.hnd");
        EXPECT_EQ(again->cards().count(kSouth), 13) << "the first board is shown";

        // The main program's readers load them as a session.
        records::BoardNumbers numbers{};
        // The main program's readers fill the engine's global session deals, which is why the
        // checks below read engine::Engine rather than `numbers` alone.
        const Status read = isPbnName(path)
                                ? records::ReadPBNFile(path, numbers, 0, 0)
                                : records::ReadHandFile(path, numbers, false, 0);
        ASSERT_TRUE(read) << read.error().message;
        EXPECT_EQ(numbers[0], 1);
        EXPECT_EQ(numbers[1], 17);
        EXPECT_EQ(engine::Engine.deals.SessionDeals.Deals[0], first);
        EXPECT_EQ(engine::Engine.deals.SessionDeals.Deals[1], second);
        EXPECT_EQ(engine::Engine.deals.SessionDeals.Dealer[1], kEast);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(TavikWindow, FaultyFilesLeaveTheStoreAsItWas) {
    auto form = open();
    form->New1Click();
    // Dealing the remaining cards completes the board, so OK accepts it without a question.
    form->DealRemainingCmdClick();
    form->OkBtnClick();
    const std::string good = (folder.path() / "good.hnd").string();
    form->CurrentFileName = good;
    ASSERT_TRUE(form->SaveHands());
    const std::string goodPbn = (folder.path() / "good.pbn").string();
    form->CurrentFileName = goodPbn;
    ASSERT_TRUE(form->SaveHands());
    // This is a full copy of the store, kept to compare against after every refused file.
    const BoardStore before = form->Store;

    // Truncated and mutated copies of both files, from a pinned seed.
    std::mt19937 random(32);
    int refused = 0;
    for (const std::string& source : {good, goodPbn}) {
        const std::string text = folder.read(std::filesystem::path(source).filename().string());
        for (int i = 0; i < 20; ++i) {
            std::string bad = text;
            // Even rounds cut the file to a random length (which can be zero); odd rounds
            // overwrite three random bytes with random values.
            if (i % 2 == 0) {
                bad.resize(random() % bad.size());
            } else {
                for (int k = 0; k < 3; ++k) bad[random() % bad.size()] = static_cast<char>(random() % 256);
            }
            const std::string name = "bad" + std::to_string(i) + std::filesystem::path(source).extension().string();
            const std::string path = folder.write(name, bad).string();
            // Reopening the good PBN before each bad file resets the store and the file name, and
            // clearing `boxes` afterwards leaves only the bad file's messages.
            form->Open1Click(goodPbn);
            boxes.clear();
            form->Open1Click(path);
            if (boxes.empty()) continue;  // a mutation that left a readable file
            ++refused;
            SCOPED_TRACE(name);
            // The 23 characters are exactly the fixed opening of the format-error message;
            // whatever detail follows it is ignored.
            EXPECT_EQ(boxes.front().substr(0, 23), "Hand file format error.");
            EXPECT_EQ(form->CurrentFileName, goodPbn);
            for (int slot = 1; slot <= 32; ++slot) {
                EXPECT_EQ(form->Store.slot(slot).number, before.slot(slot).number);
                EXPECT_EQ(form->Store.slot(slot).deal, before.slot(slot).deal);
            }
        }
    }
    // At least 11 of the 40 mutated files must be refused, so the checks inside the loop cannot
    // pass by being skipped.
    EXPECT_GT(refused, 10);
}

TEST_F(TavikWindow, BoardCommandsAskBeforeDroppingAnEdit) {
    auto form = open(1024, 768);
    EXPECT_EQ(form->windowMode(), 1);
    form->New1Click();
    place(*form, 0, kNorth);
    // A single placed card already counts as a pending edit.
    ASSERT_TRUE(form->HasPendingEdit());

    // OK with an incomplete board refuses; Next Board answered Yes does too and stays.
    form->OkBtnClick();
    EXPECT_EQ(boxes.back(), "Editing is not completed.");
    // A Yes answer does not get Next Board past an incomplete board: the slot stays at 1.
    form->NextBoardCmdClick();
    EXPECT_EQ(boxes.back(), "Editing is not completed.");
    EXPECT_EQ(form->CurrentSlot, 1);
    // Cancel answered No keeps the edit; Clear Hands answered Yes clears it.
    answer = platform::BoxAnswer::No;
    form->CancelBtnClick();
    EXPECT_EQ(boxes.back(), "Are you sure to discard changes to this board?");
    EXPECT_EQ(form->cards().count(kNorth), 1);
    answer = platform::BoxAnswer::Yes;
    // Yes discards the edit, including the pending flag.
    form->ClearHandsCmdClick();
    EXPECT_EQ(form->cards().count(kNorth), 0);
    EXPECT_FALSE(form->HasPendingEdit());

    // Rotation turns dealer and vulnerability with the hands.
    form->DealRemainingCmdClick();
    form->vulnerabilityItems[1]->click();  // NS vul
    const records::DealMasks dealt = form->editHoldings();
    // Rotating with true moves North's holding to East, the dealer from North to East, and NS
    // vulnerability (item 1) to EW (item 2).
    form->RotateHandsCmdClick(true);
    EXPECT_TRUE(form->dealerItems[kEast]->isChecked());
    EXPECT_TRUE(form->vulnerabilityItems[2]->isChecked());
    EXPECT_EQ(form->editHoldings()[kEast], dealt[kNorth]);
    // The diagram lines appear once the board is complete, starting with the spade line "S ".
    EXPECT_FALSE(form->diagramLines[kNorth][0]->isHidden()) << "the diagram of a whole board";
    EXPECT_EQ(form->diagramLines[kNorth][0]->text().left(2), "S ");

    // Copy the edited board onto slot 5, then delete slot 5.
    test::ModalScript script;
    script.then("TDilgCopy", [](QWidget* w) {
        auto* d = static_cast<TDilgCopy*>(w);
        d->destination.select(5);
        d->OkBtnClick();
    });
    form->CopyBoardCmdClick();
    EXPECT_TRUE(script.done()) << script.pending();
    EXPECT_EQ(form->Store.slot(5).deal, form->editHoldings());
    // Copying takes the board being edited, not a stored one, so slot 1 stays empty while slot 5
    // gets the deal.
    EXPECT_EQ(form->Store.slot(1).number, 0) << "the source itself is not stored";
    EXPECT_TRUE(form->StoreModified);
    script.then("TDilgDel", [](QWidget* w) {
        auto* d = static_cast<TDilgDel*>(w);
        d->list.select(7);
        // Choosing empty slot 7 raises a box and leaves the dialog open, so the second selection
        // in the same script still reaches it.
        d->OkBtnClick();  // an empty slot: refused, the dialog stays
        d->list.select(5);
        d->OkBtnClick();
    });
    form->DeleteBoardCmdClick();
    EXPECT_TRUE(script.done()) << script.pending();
    // The empty-slot box comes just before the confirmation, which the Yes answer accepts.
    EXPECT_EQ(boxes[boxes.size() - 2], "Selected board is empty.");
    EXPECT_EQ(boxes.back(), "Are you sure to delete this board?");
    EXPECT_EQ(form->Store.slot(5).number, 0);
}

TEST_F(TavikWindow, PrintsBoardsToPdfAndAsksOnceAtClose) {
    auto form = open();
    form->New1Click();
    for (int b = 0; b < 4; ++b) {
        form->DealRemainingCmdClick();
        form->OkBtnClick();
    }
    form->Store.comments = {"Tuesday club"};
    const std::filesystem::path pdf = folder.path() / "hands.pdf";
    // Instead of showing the print dialog, the hook sends output to a PDF file and returns true as
    // if the user had accepted.
    records::setPrintDialogTestHook([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    });
    std::vector<std::string> transcript;
    // The observer gets the rendered job; every line must fit the page width.
    records::setPrintJobObserver([&](const records::PrinterText& out) {
        transcript = out.transcript();
        EXPECT_LE(out.widestLine(), out.pageWidth());
    });
    test::ModalScript script;
    script.then("TDilgPrHn", [](QWidget* w) {
        auto* d = static_cast<TDilgPrHn*>(w);
        d->BitBtn4->click();  // Select All
        d->CheckBox34->setChecked(true);
        d->BitBtn5Click();
    });
    form->PrintHands1Click();
    // Both hooks are process-wide, so they are cleared before the checks that follow.
    records::setPrintDialogTestHook({});
    records::setPrintJobObserver({});
    EXPECT_TRUE(script.done()) << script.pending();
    // One page holds the comments; the four boards fit on one page, as two rows of two.
    EXPECT_EQ(test::pdfPageCount(pdf), 2) << "the comments, then four boards";
    ASSERT_FALSE(transcript.empty());
    bool sawBoard4 = false;
    for (const std::string& line : transcript) sawBoard4 |= line.find("Board No. 4") != std::string::npos;
    EXPECT_TRUE(sawBoard4);

    // Closing with unsaved boards asks; No closes and writes the recent files.
    answer = platform::BoxAnswer::Cancel;
    EXPECT_FALSE(form->close());
    EXPECT_EQ(boxes.back(), "Save current boards to the file?");
    answer = platform::BoxAnswer::No;
    EXPECT_TRUE(form->close());
    // After a No at close, asking again returns true without a new box.
    EXPECT_TRUE(form->QueryCloseEditor()) << "asked only once";
    // The recent entry first given as File3 is written back as File1, since gaps are dropped.
    EXPECT_NE(folder.read("prog/QV.INI").find("File1=/x/old.hnd"), std::string::npos);
}

TEST_F(TavikWindow, ACloseThatCannotSaveTheRecentFilesSaysSoAndCloses) {
    auto form = open();
    // Every file sync fails with ENOSPC, so writing the INI on close cannot complete.
    platform::setFileSyncForTesting([](int) {
        errno = ENOSPC;
        return -1;
    });
    EXPECT_TRUE(form->close());
    platform::setFileSyncForTesting(nullptr);
    const std::string ini = (folder.path() / "prog" / "QV.INI").string();
    // The close still succeeds, with exactly one box naming the INI path and the system's text for
    // ENOSPC.
    EXPECT_EQ(boxes, std::vector<std::string>{"Cannot write " + ini + ": No space left on device"});
    // Because the write failed, the earlier INI stays whole, still without a File1 line.
    EXPECT_EQ(folder.read("prog/QV.INI").find("File1="), std::string::npos) << "the old file stays";
}

// A name typed into the file dialog under filter `filter` (1-based).
test::ModalScript::Action fileName(const std::string& path, int filter) {
    // fileNameEdit is the line edit inside Qt's own, non-native file dialog; the filter index is
    // 1-based, so 2 picks nameFilters()[1].
    return [path, filter](QWidget* w) {
        auto* dialog = static_cast<QFileDialog*>(w);
        dialog->selectNameFilter(dialog->nameFilters()[filter - 1]);
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(path));
        static_cast<QDialog*>(dialog)->accept();
    };
}

TEST_F(TavikWindow, SaveAsTakesItsFormatFromTheFilterAndTheName) {
    auto form = open(800, 600);
    EXPECT_EQ(form->windowMode(), 1);
    form->New1Click();
    form->DealRemainingCmdClick();
    const std::string txt = (folder.path() / "deal.txt").string();
    const std::string bare = (folder.path() / "deal").string();
    test::ModalScript script;
    // The first dialog gets deal.txt under filter 2 and is refused with the PBN hint; the second
    // gets a bare name under filter 2, which receives .pbn, giving deal.pbn.
    script.then("FileDialog", fileName(txt, 2)).then("FileDialog", fileName(bare, 2));
    EXPECT_TRUE(form->SaveHandsAs());
    EXPECT_TRUE(script.done()) << script.pending();
    EXPECT_EQ(boxes.front(),
              "To save a file using PBN format, specify .PBN for the file name extension.");
    EXPECT_EQ(form->CurrentFileName, bare + ".pbn");
    EXPECT_EQ(folder.read("deal.pbn").substr(0, 9), "% PBN 1.0");
    EXPECT_EQ(form->Recent[0], bare + ".pbn");

    // Closing with changes, answering Yes and cancelling the Save As dialog keeps it open.
    form->New1Click();
    form->DealRemainingCmdClick();
    answer = platform::BoxAnswer::Yes;
    // Answering Yes to the save question opens Save As; rejecting it cancels the close.
    script.then("FileDialog", [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(script.done()) << script.pending();
    EXPECT_TRUE(form->isVisible());
}

TEST_F(TavikWindow, ManualContentsOpensTheEditorsHelpPage) {
    // Help pages are linked under the temporary bin folder so that the manual command finds a page
    // to open.
    test::OpenedPages::linkHelpPages(folder.path() / "bin");
    const auto form = open();
    {
        test::OpenedPages pages;
        form->ManualContents1->trigger();
        EXPECT_EQ(pages.takeTopic(), "tv0010");
    }
    // The second check triggers the same command with no browser and requires that the topic
    // tv0010 is still named.
    EXPECT_TRUE(
        test::helpNamesItsPageWithoutABrowser([&] { form->ManualContents1->trigger(); }, "tv0010"));
}

}  // namespace
}  // namespace quorvel::handeditor
