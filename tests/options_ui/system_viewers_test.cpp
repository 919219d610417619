// The bidding-system windows over the installation's default system "ACS": the browser's
// tree and rule grid, the convention card and the summary shown and printed to PDF, a
// damaged table browsed without a hang, and the viewers as the manager uses them.
#include "manager/ui/system_viewers.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTreeWidget>
#include <random>

#include "game/bidding_systems.h"
#include "manager/manager_state.h"
#include "options/sequence_tree.h"
#include "options/ui/browser_window.h"
#include "options/ui/option_commands.h"
#include "options/ui/system_viewers.h"
#include "platform/ui/message_box.h"
#include "state/config.h"
#include "state/data_folders.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "support/qt_application.h"
#include "support/test_support.h"

namespace quorvel::options {
namespace {

class SystemViewersTest : public ::testing::Test {
protected:
    // Loads the installed ACS tables for all four used system slots, and stops the test if
    // allocation reports a startup error. Message boxes are recorded and answered Ok, so errors do
    // not block the test and can be counted. Printing goes to out.pdf in the temporary folder.
    void SetUp() override {
        test::qtApplication();
        state::resetGlob();
        state::Config = state::QvConfig{};
        state::LoadEnglishMessages();
        state::DataFolders =
            state::deriveDataFolders((test::installRoot() / "prog" / "Qv13").string());
        state::Glob.SystemCodes = {"ACS", "ACS", "", "", "ACS", "ACS"};
        game::AllocBiddingTables();
        ASSERT_EQ(state::Glob.StartupError, 0) << state::Glob.StartupErrorText;
        game::LoadBiddingSystems();
        platform::setBoxTestHook([this](const platform::BoxRecord& box) {
            boxes.push_back(box.text.toStdString());
            return platform::BoxAnswer::Ok;
        });
        setViewerPrinterChooser([this](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString((folder.path() / "out.pdf").string()));
            return true;
        });
    }
    void TearDown() override {
        // Both hooks are cleared and the tables are freed, so later tests run with default boxes
        // and printing.
        setViewerPrinterChooser({});
        platform::setBoxTestHook({});
        game::FreeBiddingTables();
    }
    // Pages of the PDF written by the last print.
    int pdfPages() const {
        QFile file(QString::fromStdString((folder.path() / "out.pdf").string()));
        // With no file, the count is 0.
        if (!file.open(QIODevice::ReadOnly)) return 0;
        const QByteArray pdf = file.readAll();
        // Only "/Type /Page" followed by a newline, return, '>' or space is counted, so the "/Type
        // /Pages" tree entry never adds a page.
        return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") +
                                pdf.count("/Type /Page>") + pdf.count("/Type /Page "));
    }

    test::TempFolder folder;
    std::vector<std::string> boxes;
};

TEST_F(SystemViewersTest, BrowserTreeOfTheDefaultSystem) {
    TFormBrow browser(nullptr);
    browser.show();
    const auto& nodes = browser.nodes(0);
    // Node 0 is the root; the openings are the nodes whose parent is 0. One-letter calls are
    // padded to two characters, as in "P ".
    ASSERT_GT(nodes.size(), 100u);
    EXPECT_EQ(nodes[0].text, "1st Hand Opening");
    std::vector<std::string> openings;
    for (const SequenceNode& n : nodes) {
        if (n.parent == 0) openings.push_back(n.text);
    }
    for (const char* call : {"1C", "1D", "1H", "1S", "1N", "2C", "2D", "2H", "2S", "2N", "P "}) {
        EXPECT_NE(std::find(openings.begin(), openings.end(), call), openings.end()) << call;
    }
    // Below 1NT the overcaller's calls; below its pass the responses, Stayman among them.
    auto childrenOf = [&](int parent) {
        std::vector<std::string> texts;
        for (const SequenceNode& n : nodes) {
            if (n.parent == parent) texts.push_back(n.text);
        }
        return texts;
    };
    // Gives -1 when no child matches, and childrenOf(-1) then finds nothing, so a missing call
    // shows up as failed lookups.
    auto childIndex = [&](int parent, const std::string& text) {
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i].parent == parent && nodes[i].text == text) return static_cast<int>(i);
        }
        return -1;
    };
    const int oneNotrump = childIndex(0, "1N");
    ASSERT_GT(oneNotrump, 0);
    const auto overcalls = childrenOf(oneNotrump);
    for (const char* call : {"P ", "X ", "2C"}) {
        EXPECT_NE(std::find(overcalls.begin(), overcalls.end(), call), overcalls.end()) << call;
    }
    const auto responses = childrenOf(childIndex(oneNotrump, "P "));
    for (const char* call : {"2C", "2D", "2H"}) {
        EXPECT_NE(std::find(responses.begin(), responses.end(), call), responses.end()) << call;
    }
    // The second show does not build again; EW is built on its first press.
    browser.hide();
    browser.show();
    // The same address means the NS tree was kept, not rebuilt.
    EXPECT_EQ(&browser.nodes(0), &nodes);
    EXPECT_TRUE(browser.nodes(1).empty());
    browser.EwBtn->click();
    // Both sides use ACS, so the EW tree has as many nodes as the NS tree.
    EXPECT_EQ(browser.nodes(1).size(), nodes.size());
    // Choosing 1NT shows its sequence and the rules of the continuation.
    browser.NsBtn->click();
    QTreeWidgetItem* item = browser.Outlines[0]->topLevelItem(0);
    for (int i = 0; i < item->childCount(); ++i) {
        if (item->child(i)->text(0) == "1N") {
            browser.Outlines[0]->setCurrentItem(item->child(i));
            // setCurrentItem does not emit itemClicked, so the signal is emitted by hand to run
            // the browser's click handling.
            emit browser.Outlines[0]->itemClicked(item->child(i), 0);
        }
    }
    EXPECT_TRUE(browser.SeqPanel->text().startsWith("1N-"));
    EXPECT_FALSE(browser.Grid1->item(0, 0)->text().isEmpty());
}

TEST_F(SystemViewersTest, DamagedTablesGiveABoundedTree) {
    // A fixed seed keeps the 40 rounds repeatable. Odd rounds fill the blocks with any byte, and
    // even rounds only with values 0 to 15.
    std::mt19937 random(1234);
    std::vector<state::TableBlock> blocks(3);
    for (int round = 0; round < 40; ++round) {
        for (auto& block : blocks) {
            for (auto& byte : block) byte = static_cast<std::uint8_t>(random() & (round % 2 ? 0xFF : 0x0F));
        }
        const SideTables tables{blocks[0].data(), blocks[1].data(), blocks[2].data()};
        // The tree must stop at the 5000-node cap and at kMaxTreeDepth, the rule grid at
        // kGridRules rows from any start below 41000, and sequenceLine must return for the
        // deepest-listed node.
        const auto nodes = BuildSequenceTree(tables, 0, 5000);
        ASSERT_LE(nodes.size(), 5000u);
        for (const SequenceNode& n : nodes) ASSERT_LE(n.depth, kMaxTreeDepth);
        const auto rows = FormatRuleRows(blocks[0].data(), static_cast<int>(random() % 41000), nullptr, 0);
        ASSERT_LE(rows.size(), static_cast<std::size_t>(kGridRules));
        if (!nodes.empty()) (void)sequenceLine(nodes, static_cast<int>(nodes.size()) - 1);
    }
}

TEST_F(SystemViewersTest, ConventionCardOfTheDefaultSystemShownAndPrinted) {
    TFormConv card(nullptr, mainProgramViewerContext);
    state::Config.Signals[0].LengthLeadSuit = 2;
    state::Config.Signals[0].LeadFromxxxxSuit = 2;
    state::Config.Signals[0].CountSignal = 0;
    state::Config.Signals[0].UpsideDownCount = 1;
    card.show();
    // Showing the card raises no message box.
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(card.field("LB1")->text().isEmpty());
    EXPECT_EQ(card.windowTitle().left(6), "ACS - ");
    // U+2612 is a ticked ballot box and U+2610 an empty one, drawn from the signal options set
    // above.
    EXPECT_TRUE(card.field("OP10")->text().startsWith(QChar(0x2612)));
    EXPECT_TRUE(card.field("OP05")->text().startsWith(QChar(0x2610)));
    EXPECT_TRUE(card.field("OP09")->text().startsWith(QChar(0x2610)));
    EXPECT_TRUE(card.field("Sxxxx2")->styleSheet().contains("bold"));
    card.LeftBtn->click();
    EXPECT_TRUE(card.ScrollBox2->isVisible());
    card.EwBtn->click();
    EXPECT_TRUE(card.ScrollBox2->isVisible());
    ASSERT_TRUE(card.BitBtn1Click());
    // Every page is printed whole, in 456-pixel windows 452 apart, two windows a sheet.
    int sheets = 0;
    for (QScrollArea* box : {card.ScrollBox1, card.ScrollBox2}) {
        const int height = box->widget()->height();
        // Each scroll area needs at least two windows. For a height of 1000: (544 + 451) / 452 + 1
        // = 3 windows, covering 2 × 452 + 456 = 1360 pixels, printed on (3 + 1) / 2 = 2 sheets.
        const int windows = std::max(2, (std::max(height - 456, 0) + 451) / 452 + 1);
        EXPECT_GE((windows - 1) * 452 + 456, height);
        sheets += (windows + 1) / 2;
    }
    EXPECT_EQ(pdfPages(), sheets);
    // The halves fill the sheet's width and both fit on it.
    QPrinter a4(QPrinter::HighResolution);
    a4.setPageSize(QPageSize(QPageSize::A4));
    const QRect top = TFormConv::printedHalf(a4.width(), 0);
    const QRect bottom = TFormConv::printedHalf(a4.width(), 1);
    EXPECT_GE(top.width(), a4.width() * 8 / 10);
    EXPECT_LE(top.right(), a4.width());
    EXPECT_LT(top.top(), bottom.top());
    EXPECT_LE(bottom.bottom(), a4.height());
    // A system without a card: the error box, and the card keeps what it showed.
    const QString before = card.field("LB1")->text();
    // ZZZ has no conven file installed, so one error box appears and the fields loaded earlier
    // stay as they were.
    card.LoadConventionCard("ZZZ");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("CONVEN.ZZZ  file not found."), std::string::npos);
    EXPECT_EQ(card.field("LB1")->text(), before);
}

TEST_F(SystemViewersTest, SummaryOfTheDefaultSystemShownAndPrinted) {
    TFormSumm summary(nullptr, mainProgramViewerContext);
    summary.show();
    EXPECT_TRUE(boxes.empty());
    ASSERT_GE(summary.ComboBox1->count(), 10);
    // Page numbers are right-aligned to two places, so item 8 reads " 9. " and item 9 reads "10.
    // ".
    EXPECT_TRUE(summary.ComboBox1->itemText(8).startsWith(" 9. "));
    EXPECT_TRUE(summary.ComboBox1->itemText(9).startsWith("10. "));
    EXPECT_FALSE(summary.Memo1->toPlainText().isEmpty());
    const QString first = summary.Memo1->toPlainText();
    summary.ComboBox1->setCurrentIndex(1);
    summary.LoadSummaryPage(1, "ACS");
    EXPECT_NE(summary.Memo1->toPlainText(), first);
    summary.EwBtnClick();
    EXPECT_TRUE(summary.ComboBox2->isVisible());
    summary.NsBtnClick();
    // Switching to EW and back to NS keeps the NS page chosen before.
    EXPECT_EQ(summary.ComboBox1->currentIndex(), 1);
    ASSERT_TRUE(summary.PrintSummary("ACS", "title"));
    EXPECT_GE(pdfPages(), 2);
    // Page index 40 asks for file number 41, one more than the index, and that file is not
    // installed.
    summary.LoadSummaryPage(40, "ACS");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("SUMM41.ACS  file not found."), std::string::npos);
}

TEST_F(SystemViewersTest, TheManagerShowsItsSelection) {
    // The viewers are opened from a ManagerState rather than from Glob: the window title joins the
    // selection's code and NS title.
    manager::ManagerState state;
    state.folders = state::DataFolders;
    state.selection.nsCode = "ACS";
    state.selection.ewCode = "ACS";
    state.selection.nsTitle = "Chosen in the manager";
    QWidget parent;
    ASSERT_TRUE(manager::systemViewersAvailable());
    manager::ShowSystemViewer(manager::SystemViewer::Summary, state, &parent);
    // ShowSystemViewer parents each viewer to the given widget, which is how findChild finds it.
    auto* summary = parent.findChild<TFormSumm*>();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->windowTitle(), "ACS - Chosen in the manager");
    manager::ShowSystemViewer(manager::SystemViewer::ConventionCard, state, &parent);
    auto* card = parent.findChild<TFormConv*>();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->field("LB1")->text().isEmpty());
    // The manager has no signal options: the area keeps its design state.
    EXPECT_TRUE(card->field("OP01")->text().startsWith(QChar(0x2610)));
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
}  // namespace quorvel::options
