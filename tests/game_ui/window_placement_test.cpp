// The windows a user opens over the main program's window on a small screen (the offscreen
// one, 800 x 800): the convention card, the summary, and the save-target and file
// dialogs of a score sheet open inside the screen and leave the menu bar of the window
// they came from uncovered.
#include <QDialog>
#include <QFileDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "options/ui/system_viewers.h"
#include "program_fixture.h"
#include "records/ui/save_target_dialog.h"
#include "scoring/ui/score_sheet_form.h"
#include "scoring/ui/sheet_forms.h"
#include "support/modal_script.h"
#include "support/window_checks.h"
#include "table/ui/main_window_controls.h"
#include "table/ui/widgets.h"

namespace quorvel::game {

namespace {

class WindowPlacementTest : public test::ProgramFixture {};

TEST_F(WindowPlacementTest, NewWindowsLeaveTheMenuBarOfTheirParentUncovered) {
    ASSERT_TRUE(startUp());
    QWidget* main = qv13::Windows.main.get();

    menuItem("ConventionCardCmd")->trigger();
    auto* card = main->findChild<options::TFormConv*>();
    ASSERT_TRUE(card && card->isVisible());
    EXPECT_TRUE(test::placedClearOf(card, main));
    menuItem("SummaryCmd")->trigger();
    auto* summary = main->findChild<options::TFormSumm*>();
    ASSERT_TRUE(summary && summary->isVisible());
    EXPECT_TRUE(test::placedClearOf(summary, main));
    card->hide();
    summary->hide();

    // The main window names where a small window of another program hides least: clear of
    // the played cards and the calls of every seat, with room for the closed room's window.
    const QRect free = main->property(platform::kFreeAreaProperty).toRect();
    ASSERT_TRUE(free.isValid());
    EXPECT_GE(free.width(), 150);
    EXPECT_GE(free.height(), 60);
    for (int p = 0; p < 4; ++p) {
        for (const QWidget* w : {static_cast<QWidget*>(table::Controls.PlayCards[p]),
                                 static_cast<QWidget*>(table::Controls.Bidding[p])}) {
            EXPECT_FALSE(QRect(w->mapTo(main, QPoint()), w->size()).intersects(free)) << p;
        }
    }

    // An option dialog with the long titles of the installed systems stays on the screen.
    test::ModalScript options;
    bool teamOptionsSeen = false;
    options.then("TDilg2tea", [&](QWidget* dialog) {
        teamOptionsSeen = true;
        EXPECT_TRUE(test::placedClearOf(dialog, main));
        static_cast<QDialog*>(dialog)->reject();
    });
    menuItem("N2TeamMatchCmd")->trigger();
    EXPECT_TRUE(teamOptionsSeen && options.done()) << options.pending();

    menuItem("DealAutomatically1")->trigger();
    ASSERT_EQ(Glob.GamePhase, state::Phase::Ready);
    menuItem("PrivateScoreCmd")->trigger();
    scoring::TScoreSheetForm* sheet = scoring::Sheets.P1;
    ASSERT_TRUE(sheet && sheet->isVisible());

    // Save...: the save-target dialog over the sheet, then the file dialog over it.
    test::ModalScript script;
    bool saveTargetSeen = false, fileDialogSeen = false;
    script.then("TDilgFop1", [&](QWidget* dialog) {
        saveTargetSeen = true;
        EXPECT_TRUE(test::placedClearOf(dialog, sheet));
        dialog->findChild<QRadioButton*>("NewBtn")->setChecked(true);
        dialog->findChild<QPushButton*>("BitBtn1")->click();
    });
    script.then("FileDialog", [&](QWidget* dialog) {
        fileDialogSeen = true;
        EXPECT_TRUE(test::placedClearOf(dialog, dialog->parentWidget()));
        static_cast<QFileDialog*>(dialog)->reject();
    });
    script.then("TDilgFop1", [&](QWidget* dialog) {
        dialog->findChild<QPushButton*>("BitBtn2")->click();
    });
    sheet->FileButton->click();
    EXPECT_TRUE(script.done()) << script.pending();
    EXPECT_TRUE(saveTargetSeen && fileDialogSeen);
}

}  // namespace
}  // namespace quorvel::game
