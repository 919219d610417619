// The Hand Records window (sizes by screen class, the closed room's record, its file button
// against the 32-record limit, the replay window's List) and the printing of the board
// dialogs to PDF.
#include "records/ui/hand_records_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "engine/engine_state.h"
#include "platform/ui/message_box.h"
#include "records/deal_set.h"
#include "records/record_saves.h"
#include "records/ui/printer_text.h"
#include "records/ui/save_hands_dialog.h"
#include "records/ui/save_target_dialog.h"
#include "records/ui/sheet_printing.h"
#include "state/config.h"
#include "state/data_folders.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "state/table_hooks.h"
#include "support/modal_script.h"
#include "support/qt_application.h"
#include "support/test_support.h"

namespace quorvel::records {
namespace {

namespace fs = std::filesystem;

class HandRecordsWindowTest : public ::testing::Test {
protected:
    // The bidsys and program folders sit inside the temporary folder, so the result files and the
    // closed-room record are read and written there. Each message box is recorded in boxes and
    // answered Ok.
    void SetUp() override {
        state::resetGlob();
        state::LoadEnglishMessages();
        state::Texts.FontSlots = state::EnglishFonts();
        state::Config = state::QvConfig{};
        state::Config.IODelay = 0;
        state::DataFolders.BidsysFolder = folder.path().string() + "/bidsys/";
        state::DataFolders.ProgramFolder = folder.path().string() + "/prog/";
        fs::create_directories(state::DataFolders.BidsysFolder);
        fs::create_directories(state::DataFolders.ProgramFolder);
        platform::setBoxTestHook([this](const platform::BoxRecord& box) {
            boxes.push_back(box.text.toStdString());
            return platform::BoxAnswer::Ok;
        });
        // The records' boxes go through the table's hook, as in the program.
        state::Hooks.messageBox = [](platform::BoxKind kind, const std::string& text) {
            return platform::showMessageBox(kind, QString::fromStdString(text)) ==
                   platform::BoxAnswer::Ok;
        };
    }
    // Silent hooks and empty test hooks keep later tests from showing boxes or print dialogs.
    void TearDown() override {
        state::Hooks = state::silentTableHooks();
        platform::setBoxTestHook({});
        setPrintDialogTestHook({});
    }

    // The auto player's result file of a board: two lines of its own, then the record.
    void resultFile(int board, const std::string& record) {
        // The record starts after the auto player's two leading lines.
        folder.write("bidsys/autorslt.b" + std::to_string(board), "R 1\r\nline two\r\n" + record);
    }
    // These are minimal records, each opened by its marker line and numbered from 0, used to fill
    // a file up to the 32-record limit.
    static std::string records(int n) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += "<Hand Record>\r\n Board No." + std::to_string(i) + "\r\n";
        return text;
    }

    // Members are set up in declaration order, so the application exists before the folder, the
    // script's timer and any widget.
    QApplication& app = test::qtApplication();
    test::TempFolder folder;
    test::ModalScript script;
    std::vector<std::string> boxes;
};

// Screen class 0 gives 636 x 400 with the Small font and class 2 gives 720 x 500 with Medium. Each
// font is checked by the height range of its character cell.
TEST_F(HandRecordsWindowTest, SizeAndFontFollowTheScreenClass) {
    TFormHrec small(0);
    EXPECT_EQ(small.size(), QSize(636, 400));
    small.show();
    EXPECT_TRUE(small.SmallBtn->isChecked());
    // The sizes are those of the whole character cell.
    auto cell = [](const TFormHrec& w) { return QFontMetrics(w.Memo1->font()).height(); };
    EXPECT_LE(cell(small), 14);
    EXPECT_GE(cell(small), 12);
    small.LargeBtn->click();
    EXPECT_LE(cell(small), 18);
    EXPECT_GT(cell(small), 14);
    TFormHrec large(2);
    EXPECT_EQ(large.size(), QSize(720, 500));
    large.show();
    EXPECT_TRUE(large.MediumBtn->isChecked());
    EXPECT_LE(cell(large), 16);
    EXPECT_GT(cell(large), 14);
    // Outside team matches the note and the two buttons are not there.
    for (QWidget* w :
         {static_cast<QWidget*>(large.LabelHrec), static_cast<QWidget*>(large.FileButton),
          static_cast<QWidget*>(large.PrintButton)}) {
        // TwoTeamMatch is 0 after resetGlob.
        EXPECT_FALSE(w->isVisible());
    }
}

TEST_F(HandRecordsWindowTest, ClosedRoomRecordOfTheAutoPlayer) {
    Glob.TwoTeamMatch = 1;
    Glob.ClosedRoomBoard = 2;
    TFormHrec window(1);
    window.Memo1->setPlainText("earlier");
    ShowClosedRoomRecord(window);
    // CR LF shows as a line break and the final one is dropped.
    EXPECT_EQ(window.Memo1->toPlainText(), "earlier") << "no result file: nothing at all";
    resultFile(2, "<Hand Record>\r\n Board No. 2\r\n");
    ShowClosedRoomRecord(window);
    EXPECT_EQ(window.Memo1->toPlainText(), "<Hand Record>\n Board No. 2");
    window.show();
    EXPECT_TRUE(window.FileButton->isVisible() && window.PrintButton->isVisible());
    // The note names the record file as it is on disk, or as the auto player names it.
    EXPECT_TRUE(window.LabelHrec->text().endsWith("bidsys/CLOSED.REC"));
    // The label is rebuilt when the window is shown, and an existing file keeps its own letter
    // case.
    folder.write("bidsys/Closed.Rec", "");
    window.hide();
    window.show();
    EXPECT_TRUE(window.LabelHrec->text().endsWith("bidsys/Closed.Rec"));

    // Saved to a file of 31 records it makes 32; a file of 32 is refused and kept.
    const fs::path thirtyOne = folder.write("31.rec", records(31));
    const fs::path thirtyTwo = folder.write("32.rec", records(32));
    // Each pass presses Append and OK in the Save dialog, then types the path into the file
    // dialog.
    for (const fs::path& file : {thirtyOne, thirtyTwo}) {
        script
            .then("TDilgFop1",
                  [](QWidget* w) {
                      auto* dialog = static_cast<TDilgFop1*>(w);
                      dialog->AppendBtn->click();
                      dialog->BitBtn1->click();
                  })
            .then("FileDialog", [file](QWidget* w) {
                auto* dialog = static_cast<QFileDialog*>(w);
                dialog->findChild<QLineEdit*>("fileNameEdit")
                    ->setText(QString::fromStdString(file.string()));
                static_cast<QDialog*>(dialog)->accept();
            });
        window.FileButton->click();
        EXPECT_TRUE(script.done()) << script.pending();
    }
    EXPECT_EQ(folder.read("31.rec"), records(31) + "<Hand Record>\r\n Board No. 2\r\n");
    EXPECT_EQ(folder.read("32.rec"), records(32));
    // Only the 32-record file raises a box, and it is the one that stays unchanged.
    EXPECT_EQ(boxes, std::vector<std::string>{state::messageText(kTooManyRecords)});
}

// In Play Hand Records the closed room is the session's file: the replay window's List
// shows the board's record (after View Hand Records left no closed-room board), beside the
// replay window, with File and Print but no note about closed.rec.
TEST_F(HandRecordsWindowTest, TheReplaysListShowsTheBoardsRecordOfThePlayedFile) {
    Glob.TwoTeamMatch = 1;
    Glob.PlayHandRecords = 1;
    Glob.SessionFileName = folder.write("played.rec", records(3)).string();
    Glob.ClosedRoomBoard = 0;
    TFormHrec window(1);
    QWidget replay;
    replay.move(100, 80);
    // Board 2 is the second record in the file, which the helper numbered 1. The window opens 30
    // right and 20 below the replay window.
    ListClosedRoomRecord(window, 2, &replay);
    EXPECT_EQ(Glob.ClosedRoomBoard, 2);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.pos(), QPoint(130, 100));
    EXPECT_EQ(window.Label1->text(), "Hand Record (Closed Room)");
    EXPECT_EQ(window.Memo1->toPlainText(), "<Hand Record>\n Board No.1");
    EXPECT_TRUE(window.FileButton->isVisible() && window.PrintButton->isVisible());
    EXPECT_FALSE(window.LabelHrec->isVisible());

    // Printed: the heading, then the record without its marker line.
    const fs::path pdf = folder.path() / "closed.pdf";
    // The print dialog is bypassed and the output goes to a PDF file, so its pages can be counted.
    setPrintDialogTestHook([pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    });
    std::string printed;
    int jobs = 0;
    // The earlier observer is put back after the click. In the transcript the record's line, which
    // starts with one blank, appears after ten more.
    const PrintJobObserver before = setPrintJobObserver([&](const PrinterText& out) {
        ++jobs;
        for (const std::string& line : out.transcript()) printed += line + "\n";
    });
    window.PrintButton->click();
    setPrintJobObserver(before);
    EXPECT_EQ(jobs, 1);
    EXPECT_NE(printed.find("Hand Record (Closed Room)"), std::string::npos) << printed;
    EXPECT_NE(printed.find("           Board No.1\n"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("<Hand Record>"), std::string::npos) << printed;
    EXPECT_EQ(test::pdfPageCount(pdf), 1);
}

TEST_F(HandRecordsWindowTest, PrintHandsPutsNineBoardsOnAPage) {
    Glob.BoardCount = 12;
    auto& deals = engine::Engine.deals.SessionDeals;
    for (int b = 0; b < 12; ++b) {
        Glob.BoardScoreTable.BoardNumbers[b] = b + 1;
        deals.Dealer[b] = static_cast<std::uint8_t>(b % 4);
        for (int seat = 0; seat < 4; ++seat) {
            for (int suit = 0; suit < 4; ++suit) {
                // Each seat's four suits get the same bits, 0x1111 shifted by the seat and cut to
                // 13 bits; for seat 3 that is 0x0888.
                deals.Deals[b][seat][suit] = static_cast<RankMask>(0x1111u << seat & 0x1FFFu);
            }
        }
    }
    struct Case {
        bool comments;
        int pages;
    } cases[] = {{false, 2}, {true, 3}};
    for (const Case& c : cases) {
        Glob.CommentLines[0] = "Spring session";
        Glob.CommentLineCount = c.comments ? 1 : 0;
        const fs::path pdf = folder.path() / "hands.pdf";
        setPrintDialogTestHook([pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf.string()));
            return true;
        });
        TDilgSvHn dialog(TDilgSvHn::Mode::Print, nullptr);
        dialog.show();
        // Only as many board boxes are shown as there are boards, so the 13th box is hidden and
        // the 11th is labelled No. 11.
        EXPECT_FALSE(dialog.BoardBoxes[12]->isVisible());
        EXPECT_EQ(dialog.BoardBoxes[10]->text(), "No. 11");
        // Eleven boards fill one page of nine and part of a second. The comment line adds a third
        // page.
        for (int b = 0; b < 11; ++b)
            dialog.BoardBoxes[static_cast<std::size_t>(b)]->setChecked(true);
        dialog.CheckBox34->setChecked(c.comments);
        dialog.BitBtn5->click();
        EXPECT_EQ(test::pdfPageCount(pdf), c.pages) << "nine boards, then two";
    }
}

}  // namespace
}  // namespace quorvel::records
