// The manager, the hand editor, the generator and the settings program on an 800 x 600
// desktop, the first three started from the main program's window: each dialog they open
// fits the screen with its buttons in reach and leaves its parent's title bar uncovered.
// (The auto player opens no dialog of its own.)
#include <QLineEdit>
#include <QPushButton>

#include "compiler/ui/progress_dialog.h"
#include "dialog_walk.h"
#include "generator/ui/form_rimo.h"
#include "handeditor/ui/form_main.h"
#include "manager/ui/about_box.h"
#include "manager/ui/option_form.h"
#include "manager/ui/system_dialogs.h"
#include "manager_ui/manager_fixture.h"
#include "settings/ui/form_sorel.h"

namespace quorvel::manager {

namespace {

// The manager's installation fixture, under a name of its own for the small-screen test.
class SykSmallScreen : public ManagerInstallation {};

TEST_F(SykSmallScreen, EveryDialogFitsTheScreenWithItsButtonsInReach) {
    const test::StartedBy starter(test::kStarterOn800x600);
    // The manager starts beside a starter placed as on the small desktop; the check on the
    // available geometry shows the offscreen screen file took effect.
    TFormMain& w = start();
    ASSERT_EQ(w.screen()->availableGeometry(), QRect(0, 0, 800, 600));
    EXPECT_TRUE(test::fitsTheScreen(&w));

    test::DialogWalk walk;
    // TDilgNew is filled in and confirmed rather than cancelled, so that whatever it leads to is
    // walked too.
    walk.on("TDilgNew", [](QDialog* d) {
        auto* dialog = static_cast<TDilgNew*>(d);
        dialog->Edit1->setText("ZZ1");
        dialog->BitBtn1->click();
    });
    // The load and advanced buttons are pressed so the dialogs they open are looked at and
    // cancelled by the walk; then the form itself is cancelled.
    walk.on("TDilgOpti", [](QDialog* d) {
        auto* form = static_cast<TDilgOpti*>(d);
        form->LoadSystemBtn->click();
        form->AdvancedBtn->click();
        form->CancelBtn->click();
    });
    w.CustomBtn->click();
    walk.run(&w, [&] { w.BitBtn6->click(); });
    walk.run(&w, [&] { w.AboutBtn->click(); });
    // exec runs the info box's own loop; the walk's timer looks at it and cancels it, which lets
    // exec return.
    walk.run(&w, [&] { w.DilgInfo->exec(); });
    // The gauge is shown beside the work rather than run as a modal dialog, so it is looked at
    // directly.
    walk.showAndLook(w.DilgGaug);
    walk.expectSeen({"TDilgNew", "TDilgOpti", "TDilgSset", "TDilgAdvn", "TDilgAbou", "TDilgInfo"});
}

}  // namespace
}  // namespace quorvel::manager

namespace quorvel::handeditor {

namespace {

TEST(TavikSmallScreen, EveryDialogFitsTheScreenWithItsButtonsInReach) {
    test::qtApplication();
    test::TempFolder folder;
    folder.write("prog/QV.INI", "[Options]\r\n");
    // Every box is answered No through the hook, so no message box stays open from one menu item
    // to the next.
    platform::setBoxTestHook([](const platform::BoxRecord&) { return platform::BoxAnswer::No; });
    EditorSetup setup;
    setup.programFolder = (folder.path() / "prog").string() + "/";
    // The editor is told the desktop size itself, beside the offscreen screen.
    setup.desktopWidth = 800;
    setup.desktopHeight = 600;
    std::unique_ptr<TFormMain> form;
    {
        const test::StartedBy starter(test::kStarterOn800x600);
        form = std::make_unique<TFormMain>(setup);
        form->show();
    }
    EXPECT_TRUE(test::fitsTheScreen(form.get()));
    test::DialogWalk walk;
    // Every enabled menu item but Exit1 and ManualContents1 is triggered; each dialog it opens is
    // looked at and then cancelled.
    walk.everyMenuItem(form.get(), {"Exit1", "ManualContents1"});
    walk.expectSeen(
        {"TDilgSwap", "TDilgCopy", "TDilgPrHn", "TDilgMemo", "TDilgAbou", "FileDialog"});
    // The form goes before the hook is cleared, so a box shown while it closes still gets its No.
    form.reset();
    platform::setBoxTestHook({});
}

}  // namespace
}  // namespace quorvel::handeditor

namespace quorvel::generator {

namespace {

TEST(RimoSmallScreen, EveryDialogFitsTheScreenWithItsButtonsInReach) {
    test::qtApplication();
    test::TempFolder folder;
    folder.write("prog/QV.INI", "[Options]\r\n");
    // The generator has no parent window, so only the screen and button checks apply to it.
    TFormRimo rimo((folder.path() / "prog" / "Rimo").string());
    rimo.show();
    EXPECT_TRUE(test::fitsTheScreen(&rimo));
    test::DialogWalk walk;
    walk.run(&rimo, [&] { rimo.BitBtn2->click(); });
    walk.run(&rimo, [&] { rimo.BitBtn5->click(); });
    walk.showAndLook(rimo.DilgGaug);
    walk.expectSeen({"TDilgAbou", "FolderDialog"});
}

}  // namespace
}  // namespace quorvel::generator

namespace quorvel::settings {

namespace {

TEST(SorelSmallScreen, EveryDialogFitsTheScreenWithItsButtonsInReach) {
    test::qtApplication();
    test::TempFolder folder;
    folder.write("prog/QV.INI", "[Options]\r\n");
    std::unique_ptr<TForm1> sorel;
    {
        const test::StartedBy starter(test::kStarterOn800x600);
        // The starter stands only while the window is built and shown, as that is when it is
        // placed.
        sorel = std::make_unique<TForm1>((folder.path() / "prog" / "Sorel").string());
        sorel->show();
    }
    EXPECT_TRUE(test::fitsTheScreen(sorel.get()));
    test::DialogWalk walk;
    walk.run(sorel.get(), [&] { sorel->BitBtn2->click(); });
    // exec returns once the walk has looked at the info box and cancelled it.
    walk.run(sorel.get(), [&] { sorel->DilgInfo->exec(); });
    walk.expectSeen({"TDilgAbou", "TDilgInfo"});
}

}  // namespace
}  // namespace quorvel::settings
