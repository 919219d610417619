// The main program on a 1280 x 1024 desktop, where its windows have room for all they
// show: every label and column named below fits its text in the font that draws it, the
// text windows are as wide as their longest line, and the viewers open beside the main
// window without covering its menu bar.
#include <QCheckBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <cstdlib>

#include "game_ui/program_fixture.h"
#include "options/ui/bidding_info_window.h"
#include "options/ui/browser_window.h"
#include "options/ui/play_dialogs.h"
#include "options/ui/rule_windows.h"
#include "options/ui/system_viewers.h"
#include "scoring/board_result.h"
#include "scoring/ui/form_sc.h"
#include "support/window_checks.h"
#include "table/ui/arrange_main_window.h"
#include "table/ui/main_window_controls.h"
#include "table/ui/table_display.h"
#include "table/ui/widgets.h"

namespace quorvel::game {

namespace {

// Before the application exists: Qt's offscreen platform with one 1280 x 1024 screen.
const bool kWideScreen = [] {
    // This runs during static initialisation, so the platform variable is set before
    // ProgramFixture creates the application. The third argument of setenv, 1, overwrites any
    // platform already set in the environment.
    const std::string platform =
        "offscreen:configfile=" + test::testData("screens/1280x1024.json").string();
    ::setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    return true;
}();

using table::Controls;

class TextsFitTest : public test::ProgramFixture {
protected:
    // PlayerMode=0 is appended to the fixture's options, so that these settings take part in every
    // test of this file.
    std::string options() const override {
        return ProgramFixture::options() + "PlayerMode=0\r\n";
    }

    template <class Window>
    static Window* shown(const char* item) {
        // The window is found as a child of the main window after the menu command opens it. A
        // null result fails the check here and must also be caught by the caller's ASSERT_TRUE.
        menuItem(item)->trigger();
        auto* window = qv13::Windows.main->findChild<Window*>();
        EXPECT_TRUE(window && window->isVisible()) << item;
        return window;
    }
    // Bids the board with the computer in every seat, pressing Continue between rounds.
    static bool bidTheBoard() {
        click(Controls.AuctionStartBtn);
        // Each round waits until the timer has stopped and either Play, Continue or a declarer of
        // 5 has appeared. The bidding is done when Continue is not shown. A wait that times out,
        // or 40 rounds with Continue still showing, gives false.
        for (int round = 0; round < 40; ++round) {
            if (!waitFor([] {
                    return !Controls.Timer1->isActive() &&
                           (Controls.PlayStartBtn->isVisible() || Controls.ContinueBtn->isVisible() ||
                            Glob.Declarer == 5);
                })) {
                return false;
            }
            if (!Controls.ContinueBtn->isVisible()) return true;
            click(Controls.ContinueBtn);
        }
        return false;
    }
    static bool noSideScroll(const QPlainTextEdit* box) {
        // The one-millisecond wait lets pending events run, so that the scroll bar range reflects
        // the latest text and size. A maximum of 0 means that no line is wider than the box.
        QTest::qWait(1);
        return box->horizontalScrollBar()->maximum() == 0;
    }
};

TEST_F(TextsFitTest, TheTextWindowsAreAsWideAsTheirLines) {
    ASSERT_TRUE(startUp());
    ASSERT_EQ(qv13::Windows.main->screen()->availableGeometry().size(), QSize(1280, 1024));
    auto* summary = shown<options::TFormSumm>("SummaryCmd");
    ASSERT_TRUE(summary);
    EXPECT_TRUE(test::placedClearOf(summary, qv13::Windows.main.get()));
    // Each size button re-lays the summary. At every size its lines must still fit without
    // scrolling, and its whole frame must stay on the 1280 x 1024 screen.
    for (QPushButton* size : {summary->SmallBtn, summary->MediumBtn, summary->LargeBtn}) {
        SCOPED_TRACE(size->objectName().toStdString());
        size->click();
        EXPECT_TRUE(noSideScroll(summary->Memo1)) << "the summary's lines are cut";
        EXPECT_TRUE(qv13::Windows.main->screen()->availableGeometry().contains(summary->frameGeometry()));
    }
    summary->hide();

    auto* card = shown<options::TFormConv>("ConventionCardCmd");
    ASSERT_TRUE(card);
    EXPECT_TRUE(test::placedClearOf(card, qv13::Windows.main.get()));
    card->hide();

    // The rules listed before each call, with their alert column.
    auto* rules = shown<options::TFormNbid>("NextBiddingRulesCmd");
    ASSERT_TRUE(rules);
    menuItem("DealAutomatically1")->trigger();
    ASSERT_TRUE(bidTheBoard());
    EXPECT_TRUE(rules->Memo1->toPlainText().contains("Alert"));
    EXPECT_TRUE(noSideScroll(rules->Memo1)) << "the rules' lines are cut";
    EXPECT_TRUE(qv13::Windows.main->screen()->availableGeometry().contains(rules->frameGeometry()));
}

TEST_F(TextsFitTest, TheColumnsOfTheBiddingWindowsFitTheirTexts) {
    ASSERT_TRUE(startUp());
    auto* info = shown<options::TFormInfo>("BiddingInformationBoxCmd");
    ASSERT_TRUE(info);
    menuItem("DealAutomatically1")->trigger();
    ASSERT_TRUE(bidTheBoard());
    ASSERT_FALSE(info->Grid1->item(0, 1)->text().isEmpty()) << "the first call's row";
    EXPECT_TRUE(test::columnsFit(info->Grid1));
    // columnsFit checks each column's text. Summing the column widths checks the grid as a whole:
    // it must fit in the visible viewport, so that the last column is not pushed out of view.
    int columns = 0;
    for (int c = 0; c < info->Grid1->columnCount(); ++c) columns += info->Grid1->columnWidth(c);
    EXPECT_LE(columns, info->Grid1->viewport()->width()) << "the Ace column is cut off";

    auto* browser = shown<options::TFormBrow>("BiddingSystemBrowserCmd");
    ASSERT_TRUE(browser);
    QTreeWidget* tree = browser->Outlines[0];
    int filled = 0;
    // Clicking an outline item does not always fill the grid. Only items that fill cell (0, 2) are
    // checked, at most 12 of them, and at least one must do so.
    for (QTreeWidgetItemIterator it(tree); *it && filled < 12; ++it) {
        emit tree->itemClicked(*it, 0);
        if (!browser->Grid1->item(0, 2)) continue;
        ++filled;
        SCOPED_TRACE((*it)->text(0).toStdString());
        EXPECT_TRUE(test::columnsFit(browser->Grid1));
    }
    EXPECT_GT(filled, 0);
}

TEST_F(TextsFitTest, TheScoreWindowStatusLineAndPlayerModeShowTheirWords) {
    ASSERT_TRUE(startUp());
    scoring::ScoreWindowView view;
    view.ImpPanelVisible = true;
    for (const char* heading : {"[Match points score]", "[IMP score]", "[Closed Room]"}) {
        SCOPED_TRACE(heading);
        view.ImpLine[0] = heading;
        scoring::ShowScoreWindow(view);
        EXPECT_TRUE(test::labelFits(scoring::ScoreWindow()->ImpLine[0]));
    }
    view.ImpLine[0] = "[Table A]";
    view.ImpLineC[0] = "[Table B]";
    view.ImpLine0CVisible = true;
    scoring::ShowScoreWindow(view);
    for (QLabel* l : {scoring::ScoreWindow()->ImpLine[0], scoring::ScoreWindow()->ImpLineC[0]}) {
        EXPECT_TRUE(test::labelFits(l));
        // The two table headings share a line, so each label is checked against the other for
        // overlap.
        EXPECT_FALSE(l->geometry().intersects(l == scoring::ScoreWindow()->ImpLine[0]
                                                   ? scoring::ScoreWindow()->ImpLineC[0]->geometry()
                                                   : scoring::ScoreWindow()->ImpLine[0]->geometry()));
    }
    // The 2-team match's notice: both lines whole, in the notice's frame, above the IMP panel.
    view.ContinuationMsg = true;
    scoring::ShowScoreWindow(view);
    const QFrame* notice = scoring::ScoreWindow()->ContinuationMsg;
    for (const QLabel* line : notice->findChildren<QLabel*>()) {
        SCOPED_TRACE(line->text().toStdString());
        EXPECT_TRUE(test::labelFits(line));
        EXPECT_GE(line->height(), QFontMetrics(line->font()).height());
        EXPECT_TRUE(notice->contentsRect().contains(line->geometry()));
    }
    EXPECT_FALSE(notice->geometry().intersects(scoring::ScoreWindow()->ImpPanel->geometry()));
    scoring::ScoreWindow()->close();

    // Every session's name on the status line, and the panels after it.
    const auto kinds = {&state::QVglob::TwoTeamMatch, &state::QVglob::ThreeTeamMatch,
                        &state::QVglob::PairsTournament, &state::QVglob::ReviewHandRecords,
                        &state::QVglob::FollowHandRecords};
    // Each session flag is set through a pointer to its member and cleared again before the next,
    // so that only one kind at a time decides the caption. StatusBar4 is left out of the fit
    // check.
    for (auto kind : kinds) {
        Glob.*kind = 1;
        table::ShowSessionCaption();
        for (QLabel* panel : Controls.StatusPanels) {
            SCOPED_TRACE(panel->text().toStdString());
            if (panel != Controls.StatusBar4) {
                EXPECT_TRUE(test::labelFits(panel));
            }
        }
        Glob.*kind = 0;
    }

    // The seats of Player Mode, greyed outside Multi-Control, still readable on the panel.
    options::TDilgPmod mode(qv13::Windows.main.get());
    // Choosing Normal greys the seat boxes. Their disabled text colour must still reach a contrast
    // ratio of 3.0 against the panel's colour.
    mode.RadioBtnNormal->click();
    for (QCheckBox* seat : mode.SeatBoxes) {
        SCOPED_TRACE(seat->text().toStdString());
        ASSERT_FALSE(seat->isEnabled());
        const QColor text = seat->palette().color(QPalette::Disabled, QPalette::WindowText);
        EXPECT_GE(test::contrastRatio(text, mode.Panel1->colour()), 3.0);
    }
}

}  // namespace
}  // namespace quorvel::game
