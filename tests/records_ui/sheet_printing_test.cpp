// Printing through the printer text device into PDF files: the heading and header block of
// every printed sheet, rules, rows of boards, page breaks, and a job that cannot be written.
#include "records/ui/sheet_printing.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QPrinter>
#include <QWidget>
#include <filesystem>

#include "engine/engine_state.h"
#include "records/sheet_header.h"
#include "records/ui/printer_text.h"
#include "state/config.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "support/qt_application.h"
#include "support/test_support.h"

namespace quorvel::records {
namespace {

// Fixed clock installed in SetUp, so the header line's closing date and time can be compared as
// exact text.
std::string fixedTime() {
    return "2024/05/14 13:45:07";
}

// Each test starts from reset global state, English messages and font slots, the fixed clock, and
// a fresh high-resolution A4 printer whose PDF goes into a temporary folder the fixture owns.
class SheetPrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::qtApplication();
        state::resetGlob();
        state::Config = {};
        state::LoadEnglishMessages();
        state::Texts.FontSlots = state::EnglishFonts();
        state::Glob.SystemCodes = {"ACS", "ACS", "", "", "", ""};
        // setDateTimeSource hands back the source it replaces; keeping it lets TearDown put it
        // back, so later tests do not run on the fixed clock.
        previous = setDateTimeSource(fixedTime);
        printerOwner = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer().setOutputFormat(QPrinter::PdfFormat);
        printer().setOutputFileName(QString::fromStdString(pdf().string()));
        printer().setPageSize(QPageSize(QPageSize::A4));
    }
    void TearDown() override { setDateTimeSource(previous); }

    std::filesystem::path pdf() const { return folder.path() / "out.pdf"; }

    test::TempFolder folder;
    std::unique_ptr<QPrinter> printerOwner;
    QPrinter& printer() { return *printerOwner; }
    DateTimeSource previous = nullptr;
};

TEST_F(SheetPrintingTest, HeadingHeaderAndRulesFitThePage) {
    {
        // The PrinterText lives in an inner block so it is gone before the PDF's size is read at
        // the end of the test.
        PrinterText out(printer());
        PrintSheetHeading(out, kPrintIndent, "Private Score");
        WriteSheetHeader(out, kPrintIndent);
        PrintRule(out, kPrintIndent, 80);
        out.close();
        ASSERT_TRUE(out.ok()) << out.errorText().toStdString();
        const std::vector<std::string> lines = out.transcript();
        // Eight transcript lines: the heading is at index 3, the 80-column rule at index 4, and
        // the header block starts at index 5.
        ASSERT_EQ(lines.size(), 8u);
        EXPECT_EQ(lines[0], "");
        EXPECT_EQ(lines[3], std::string(kPrintIndent) + "Private Score");
        EXPECT_EQ(lines[4], std::string(kPrintIndent) + std::string(80, '_'));
        // From column 10 on, the header line must match exactly; this depends on the English
        // messages and the fixed clock set for every test.
        EXPECT_EQ(lines[5].substr(10),
                  " Quorvel         V13.30          Practice                    "
                  "2024/05/14 13:45:07");
        EXPECT_EQ(lines[6].substr(10, 20), "[Bidding System] NS:");
        EXPECT_LE(out.widestLine(), out.pageWidth()) << "a 90-column line is clipped";
        EXPECT_EQ(out.pageCount(), 1);
        EXPECT_EQ(printer().docName(), "Quorvel  Private Score");
    }
    EXPECT_GT(std::filesystem::file_size(pdf()), 500u);
}

TEST_F(SheetPrintingTest, ThreeBoardsAcrossAndPagesBreakWhenFull) {
    engine::Engine.deals.SessionDeals.Deals[0][0][3] = 0x1FFF;
    // Board numbers 1 to 3 go into the first three score-table slots, which each PrintBoards call
    // below prints side by side.
    for (int b = 0; b < 3; ++b) state::Glob.BoardScoreTable.BoardNumbers[b] = b + 1;
    PrinterText out(printer());
    PrintHeading(out, kPrintIndent, "Hand Record");
    for (int row = 0; row < 6; ++row) PrintBoards(out, kPrintIndent, 1, 2, 3);
    out.close();
    ASSERT_TRUE(out.ok());
    const std::vector<std::string> lines = out.transcript();
    // Four heading lines plus 18 lines per row of boards: 4 + 6 x 18 = 112.
    ASSERT_EQ(lines.size(), 4u + 6 * 18);
    EXPECT_EQ(lines[3], std::string(kPrintIndent) + std::string(102, '_'));
    EXPECT_EQ(lines[4].substr(10, 9), "Board No.");
    EXPECT_EQ(lines[4][44], '|');
    // Index 21 is 4 + 18 - 1, the last line of the first row.
    EXPECT_EQ(lines[21], lines[3]) << "each row of boards ends with the bold rule";
    EXPECT_LE(out.widestLine(), out.pageWidth());
    EXPECT_EQ(out.pageCount(), 2) << "112 lines of 8 points do not fit one A4 page";
}

// Two form feeds but only two pages: the first newPage comes before any output and adds no page,
// while the second follows the heading.
TEST_F(SheetPrintingTest, AFormFeedStartsANewPageOnlyAfterOutput) {
    PrinterText out(printer());
    out.newPage();
    PrintHeading(out, kPrintIndent, "Hand Record");
    out.newPage();
    PrintBoards(out, kPrintIndent, 1, 0, 0);
    out.close();
    EXPECT_TRUE(out.ok());
    EXPECT_EQ(out.pageCount(), 2);
}

// The output file sits in a directory that does not exist; the calls after the failure must still
// return normally, and the error text must name the file.
TEST_F(SheetPrintingTest, AFileThatCannotBeWrittenIsReportedAndNothingIsDrawn) {
    printer().setOutputFileName(
        QString::fromStdString((folder.path() / "no/such/dir/x.pdf").string()));
    PrinterText out(printer());
    PrintSheetHeading(out, kPrintIndent, "Ranking Sheet");
    out.writeLine("more");
    out.close();
    EXPECT_FALSE(out.ok());
    EXPECT_NE(out.errorText().toStdString().find("x.pdf"), std::string::npos);
}

TEST_F(SheetPrintingTest, PrinterSetupRunsFromTheMenuExceptWhileBusy) {
    QWidget window;
    // The window owns the action, and its object name is set before ConnectPrinterSetupCommand
    // runs, so that name must match exactly.
    auto* item = new QAction(&window);
    item->setObjectName("PrinterSetupCmd");
    ConnectPrinterSetupCommand(window);
    int shown = 0;
    // The hook takes the place of the print dialog, counts each call and reports acceptance, since
    // ++shown > 0 is true on every call.
    setPrintDialogTestHook([&](QPrinter&) { return ++shown > 0; });
    item->trigger();
    // With BusyFlag set, the second trigger must not reach the hook, so the count stays at 1.
    state::Glob.BusyFlag = 1;
    item->trigger();
    setPrintDialogTestHook({});
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace quorvel::records
