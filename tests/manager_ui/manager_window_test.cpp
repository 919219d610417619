// The manager's window on Qt's offscreen platform over an installation of its own: the
// lists and the selection of both sides, New, Modify and Delete through their dialogs and
// real generations, the refusals, the progress dialog and the restart notice at close.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <fstream>
#include <map>

#include "compiler/system_options.h"
#include "compiler/ui/progress_dialog.h"
#include "platform/file_paths.h"
#include "manager/ui/about_box.h"
#include "manager/ui/option_form.h"
#include "manager/ui/system_dialogs.h"
#include "manager_fixture.h"
#include "support/fake_xdg_open.h"
#include "support/opened_pages.h"
#include "support/window_checks.h"

namespace quorvel::manager {
namespace {

namespace fs = std::filesystem;

std::string card(const std::string& title) {
    return "1\r\n2\r\n3\r\n4\r\nTITLE              :" + title + "\r\n";
}

QStringList itemsOf(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

QStringList itemsOf(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
}

// The file is read in binary so that comparisons see every byte, CRLFs included.
std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ManagerWindowTest : public ManagerInstallation {
protected:
    // A user-made system as the lists see it (no tables worth loading).
    void addListedSystem(const std::string& code, const std::string& title) {
        // The first table holds "x", which is enough for the lists but not for loading.
        root.write("bidsys/CONVEN." + code, card(title));
        root.write("bidsys/BIDTBL00." + code, "x");
        root.write("bidsys/SYKOPT." + code, "3\r\n");
    }

    // New with `code`, the option form's title and Create; `onForm` may change options.
    void createSystem(const QString& code, const QString& title,
                      const std::function<void(TDilgOpti&)>& onForm = {},
                      const QString& reference = {}) {
        // Both dialogs are answered in order. A null title leaves the form's own title, and an
        // empty reference means none.
        ModalScript script;
        script.then("TDilgNew", [&](QWidget* w) {
            auto* dialog = static_cast<TDilgNew*>(w);
            dialog->Edit1->setText(code);
            dialog->Edit2->setText(reference);
            dialog->BitBtn1->click();
        });
        script.then("TDilgOpti", [&](QWidget* w) {
            auto* form = static_cast<TDilgOpti*>(w);
            if (!title.isNull()) form->GenEdit1->setText(title);
            if (onForm) onForm(*form);
            form->CreateBtn->click();
        });
        // The start question and any overwrite question get Yes from the fixture unless the test
        // queued other answers.
        window->BitBtn6Click();
        EXPECT_TRUE(script.done());
    }
};

TEST_F(ManagerWindowTest, StartedFromTheMainProgramItLeavesItsMenuBarUncovered) {
    {
        const test::StartedBy starter(test::kStarterOn800x600);
        start();
    }
    // The check runs after the starter's scope has ended, on where the window was placed at start.
    EXPECT_TRUE(test::placedClearOfStarter(window.get(), test::kStarterOn800x600));
}

TEST_F(ManagerWindowTest, ListsSystemsAndWritesEachSidesChoiceAtOnce) {
    addListedSystem("AB1", "First");
    // XYZ's generation was killed after its commit, its convention card not yet moved in:
    // the manager finishes the commit at its start, and lists the system whole.
    root.write("bidsys/.syk-XYZ-commit/CONVEN.XYZ", card("Xylophone"));
    root.write("bidsys/.syk-XYZ-commit/BIDTBL00.XYZ", "x");
    root.write("bidsys/.syk-XYZ-commit/SYKOPT.XYZ", "3\r\n");
    root.write("bidsys/.syk-XYZ-commit/.manifest", "BIDTBL00.XYZ\r\nCONVEN.XYZ\r\nSYKOPT.XYZ\r\n");
    // "acs" in lower case and the extra SymbolNo key check that selection ignores case and that
    // writing keeps unknown keys.
    root.write("prog/QV.INI", "[Options]\r\nBiddingSystemNS=acs\r\nBiddingSystemEW=XYZ\r\n"
                              "ShowInfoBid=1\r\nSymbolNo=2\r\n");
    TFormMain& w = start();
    EXPECT_EQ(w.windowTitle(), "Bidding System Manager");
    // The window was created smaller than this, and its size is raised to the smallest client
    // area.
    EXPECT_EQ(w.size(), QSize(632, 418)) << "raised to the smallest client area";
    EXPECT_TRUE(w.SelectPanel->isVisible());
    EXPECT_FALSE(w.CustomPanel->isVisible());
    const QStringList all = {"AB1    First", "ACS    Five-card majors, 16-18 notrump, strong twos",
                             "XYZ    Xylophone"};
    EXPECT_EQ(itemsOf(w.ComboBox1), all);
    EXPECT_EQ(itemsOf(w.ComboBox2), all);
    EXPECT_EQ(w.ComboBox1->currentIndex(), 1) << "\"acs\" selects ACS";
    EXPECT_EQ(w.ComboBox2->currentIndex(), 2);
    EXPECT_EQ(w.state().selection.ewTitle, "Xylophone");
    // The NS row: NS offensive, EW defensive; the EW row the other way round.
    EXPECT_EQ(w.CodePanels[0]->text(), "acs");
    EXPECT_EQ(w.CodePanels[1]->text(), "XYZ");
    EXPECT_EQ(w.CodePanels[2]->text(), "XYZ");
    EXPECT_EQ(w.CodePanels[3]->text(), "acs");
    // The pair names of the output language (German: NS, OW).
    EXPECT_EQ(w.EWLabel->text(), "&OW Side:");
    EXPECT_EQ(w.AttentionLines[2]->text(), "for NS (or OW) side system are");

    w.CustomBtnClick();
    EXPECT_TRUE(w.CustomPanel->isVisible());
    // ACS has no option file, so it is absent from the list of systems the user can change.
    EXPECT_EQ(itemsOf(w.ListBox1), QStringList({"AB1    First", "XYZ    Xylophone"}))
        << "a pre-built system is not the user's to change";
    EXPECT_EQ(w.ListBox1->currentRow(), 0);

    w.SelectBtnClick();
    w.ComboBox1->setCurrentIndex(0);
    // Changing NS updates both panels that show the NS code, 0 and 3, and writes the key at once.
    w.ComboBox1Change();
    EXPECT_EQ(w.CodePanels[0]->text(), "AB1");
    EXPECT_EQ(w.CodePanels[3]->text(), "AB1");
    EXPECT_NE(root.read("prog/QV.INI").find("BiddingSystemNS=AB1\r\n"), std::string::npos)
        << "written before the program closes";

    // Closing after a change shows the notice; unticked, it is not shown again.
    ModalScript script;
    script.then("TDilgInfo", [](QWidget* d) {
        auto* notice = static_cast<TDilgInfo*>(d);
        notice->CheckBox1->setChecked(false);
        notice->BitBtn1->click();
    });
    w.ExitBtnClick();
    EXPECT_TRUE(script.done());
    EXPECT_FALSE(w.isVisible());
    // ShowInfoBid is rewritten in place from 1 to 0, and SymbolNo stays where it was.
    EXPECT_EQ(root.read("prog/QV.INI"),
              "[Options]\r\nBiddingSystemNS=AB1\r\nBiddingSystemEW=XYZ\r\nShowInfoBid=0\r\n"
              "SymbolNo=2\r\n");
    EXPECT_TRUE(w.CloseManager()) << "the close event after Exit does nothing more";
}

TEST_F(ManagerWindowTest, ClosingWithoutAChangeShowsNoNotice) {
    TFormMain& w = start();
    w.close();
    EXPECT_TRUE(boxes.empty());
    // Even without a change, closing appends ShowInfoBid=1 to an INI that lacked it.
    EXPECT_EQ(root.read("prog/QV.INI"),
              "[Options]\r\nBiddingSystemNS=ACS\r\nBiddingSystemEW=ACS\r\nShowInfoBid=1\r\n");
}

TEST_F(ManagerWindowTest, CreateModifyAndDeleteAUserSystem) {
    TFormMain& w = start();
    w.CustomBtnClick();

    // New from the defaults; the gauge follows the compiler.
    std::vector<int> gauge;
    // Every value the progress bar takes is recorded, to check the gauge's path during generation.
    QObject::connect(w.DilgGaug->Gauge1, &QProgressBar::valueChanged,
                     [&](int value) { gauge.push_back(value); });
    createSystem("ab9", "Defaults");
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().caption, "Information");
    EXPECT_EQ(boxes.back().text, "Creating successfully completed.");
    // The first box is the start question; the fixture answered it Yes.
    EXPECT_EQ(boxes[0].text, "Creating bidding system takes a few minutes.\nWill you start to create?");
    EXPECT_EQ(w.DilgGaug->windowTitle(), "AB9");
    EXPECT_EQ(w.DilgGaug->Label1->text(), "Creating the Bidding System...");
    EXPECT_FALSE(w.DilgGaug->isVisible());
    ASSERT_FALSE(gauge.empty());
    EXPECT_EQ(gauge.front(), 0);
    EXPECT_EQ(gauge.back(), 100);
    // The gauge must reach 47, 97 and 98 on its way, and it must never go back, since the list
    // stays sorted.
    for (const int mark : {47, 97, 98}) {
        EXPECT_NE(std::find(gauge.begin(), gauge.end(), mark), gauge.end()) << mark;
    }
    EXPECT_TRUE(std::is_sorted(gauge.begin(), gauge.end()));
    EXPECT_EQ(itemsOf(w.ListBox1), QStringList({"AB9    Defaults"}));
    for (const char* file : {"ALERT.AB9", "BIDTBL00.AB9", "CONVEN.AB9", "SUMMINDX.AB9", "SYKOPT.AB9"}) {
        EXPECT_TRUE(exists(file)) << file;
    }
    // Equal first tables show that a form left at its defaults generates the same system as ACS.
    EXPECT_EQ(fileText(bidsys("BIDTBL00.AB9")), fileText(bidsys("BIDTBL00.ACS")))
        << "the defaults are the pre-built system's options";

    // Modify: the form shows the stored options; changes on three pages reach the new files.
    boxes.clear();
    ModalScript modify;
    modify.then("TDilgOpti", [](QWidget* f) {
        auto* form = static_cast<TDilgOpti*>(f);
        EXPECT_EQ(form->GenEdit1->text(), "Defaults");
        EXPECT_EQ(form->windowTitle(), "Bidding Options for AB9");
        // Pages are chosen by index: 6 is 1NT, 10 is Defensive Bids and 2 is Raises.
        form->PageControl1->setCurrentIndex(6);  // 1NT
        form->check("OneNtFiveMajor1NT")->click();
        form->PageControl1->setCurrentIndex(10);  // Defensive Bids
        form->check("DefensiveCheckBox5")->click();
        form->PageControl1->setCurrentIndex(2);  // Raises
        form->radio("RaiseRadioButton1")->click();  // forcing raises
        form->GenEdit1->setText("Changed");
        form->CreateBtn->click();
    });
    // Modify works on the selected row, which is AB9, the only entry.
    w.BitBtn7Click();
    ASSERT_TRUE(modify.done());
    EXPECT_EQ(boxes.back().text, "Creating successfully completed.");
    EXPECT_EQ(itemsOf(w.ListBox1), QStringList({"AB9    Changed"}));
    compiler::SystemOptions stored;
    compiler::RaisesByApproach raises;
    ASSERT_TRUE(compiler::LoadSystemOptions(root.path() / "bidsys", "AB9", stored, raises).ok());
    EXPECT_EQ(stored.WeakFiveCardMajorOneNT, 1);
    EXPECT_EQ(stored.LeapingMichaels, 1);
    EXPECT_EQ(stored.MajorRaises, 1);
    // MajorRaises 1 takes minor raise 1 as well, matching the minorRaiseFor rows {1, 2, 1} and {1,
    // 3, 1}.
    EXPECT_EQ(stored.MinorRaises, 1) << "forcing major raises take forcing minor raises";
    EXPECT_NE(fileText(bidsys("CONVEN.AB9")).find("Changed"), std::string::npos);

    // Delete: refused while a side plays it, done after the question otherwise.
    w.state().selection.ewCode = "ab9";
    boxes.clear();
    w.BitBtn8Click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "This system is used by NS or EW pair.");
    EXPECT_TRUE(exists("SYKOPT.AB9"));
    w.state().selection.ewCode = "ACS";
    // Only the first question gets No. The next BitBtn8Click falls back to the default Yes and
    // deletes.
    answers = {platform::BoxAnswer::No};
    w.BitBtn8Click();
    EXPECT_TRUE(exists("SYKOPT.AB9")) << "No keeps the system";
    w.BitBtn8Click();
    EXPECT_EQ(boxes.back().text, "Are you sure to delete?");
    EXPECT_EQ(w.ListBox1->count(), 0);
    for (const auto& e : fs::directory_iterator(root.path() / "bidsys")) {
        // No path may contain AB9 afterwards, so every file of the system is gone.
        EXPECT_EQ(e.path().string().find("AB9"), std::string::npos) << e.path() << " is left";
    }
}

TEST_F(ManagerWindowTest, NewAsksBeforeOverwritingAndNeverOverwritesAPrebuiltSystem) {
    TFormMain& w = start();
    w.CustomBtnClick();
    createSystem("K1", "First");
    ASSERT_EQ(w.ListBox1->count(), 1);
    const std::string first = fileText(bidsys("CONVEN.K1"));

    // Overwrite: No ends the flow before the option form.
    boxes.clear();
    answers = {platform::BoxAnswer::No};
    ModalScript no;
    no.then("TDilgNew", [](QWidget* d) {
        auto* dialog = static_cast<TDilgNew*>(d);
        // The selected row's code is proposed as the reference before anything is typed.
        EXPECT_EQ(dialog->Edit2->text(), "K1") << "the selected system is proposed as reference";
        // The lower-case "k1" still matches K1, so the overwrite question appears.
        dialog->Edit1->setText("k1");
        dialog->BitBtn1->click();
    });
    w.BitBtn6Click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Name already exists. Are you sure to overwrite?");
    EXPECT_EQ(fileText(bidsys("CONVEN.K1")), first);

    // Yes, with the system itself as reference: one entry, the new title.
    createSystem("K1", "Second", {}, "k1");
    // The entry is replaced rather than added, with K1 padded to three characters before the four
    // spaces.
    EXPECT_EQ(itemsOf(w.ListBox1), QStringList({"K1     Second"}));

    // A pre-built system's code is refused before anything else.
    boxes.clear();
    ModalScript prebuilt;
    prebuilt.then("TDilgNew", [](QWidget* d) {
        auto* dialog = static_cast<TDilgNew*>(d);
        dialog->Edit1->setText("acs");
        dialog->BitBtn1->click();
    });
    const std::string acs = fileText(bidsys("BIDTBL00.ACS"));
    w.BitBtn6Click();
    // The only box is the refusal, so no start question or form came first.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Cannot modify this bidding system.");
    EXPECT_EQ(fileText(bidsys("BIDTBL00.ACS")), acs);
    EXPECT_FALSE(exists("SYKOPT.ACS"));
}

// A preset generates whole when the library holds its modules (the first preset does);
// until then the compiler's message in syk.log names the module missing, and no file of
// the system is written.
TEST_F(ManagerWindowTest, ASystemFromAPresetIsWholeOrNotThere) {
    TFormMain& w = start();
    w.CustomBtnClick();
    // The option form's script opens the preset dialog from inside the form, picks a row, and
    // checks that the form's title became the preset's name. The lambda returns whether the last
    // box was an Information box, meaning generation succeeded.
    const auto fromPreset = [&](const QString& code, int row, const QString& name) {
        boxes.clear();
        createSystem(code, QString(), [&](TDilgOpti& form) {
            ModalScript preset;
            preset.then("TDilgSset", [&](QWidget* d) {
                auto* dialog = static_cast<TDilgSset*>(d);
                dialog->ListBox1->setCurrentRow(row);
                dialog->BitBtn1->click();
            });
            form.LoadSystemBtnClick();
            EXPECT_EQ(form.GenEdit1->text(), name);
        });
        EXPECT_FALSE(boxes.empty());
        return !boxes.empty() && boxes.back().kind == platform::BoxKind::Information;
    };
    ASSERT_TRUE(fromPreset("P1", 0, "ACBL Club Series: Five Card Majors"))
        << root.read("bidsys/syk.log");
    compiler::SystemOptions stored;
    compiler::RaisesByApproach raises;
    ASSERT_TRUE(compiler::LoadSystemOptions(root.path() / "bidsys", "P1", stored, raises).ok());
    EXPECT_EQ(stored.TwoNTOpening, 3);
    EXPECT_EQ(itemsOf(w.ListBox1), QStringList({"P1     ACBL Club Series: Five Card Majors"}));

    // P14 is accepted either way: when it generates, it must carry its approach and be listed;
    // otherwise the failure must be the one below.
    if (fromPreset("P14", 13, "Two Over One Game Force")) {
        ASSERT_TRUE(compiler::LoadSystemOptions(root.path() / "bidsys", "P14", stored, raises).ok());
        EXPECT_EQ(stored.GeneralApproach, 5);
        EXPECT_EQ(w.ListBox1->count(), 2);
        return;
    }
    EXPECT_EQ(boxes.back().kind, platform::BoxKind::Error);
    const std::string log = root.read("bidsys/syk.log");
    // The log must hold " not found." with "File " somewhere before it, so the missing module is
    // named.
    const std::size_t missing = log.find(" not found.");
    ASSERT_NE(missing, std::string::npos) << log;
    EXPECT_NE(log.rfind("File ", missing), std::string::npos) << "the module is named";
    for (const auto& e : fs::directory_iterator(root.path() / "bidsys")) {
        EXPECT_EQ(e.path().string().find(".P14"), std::string::npos) << e.path();
    }
    // Only P1 is listed, so the failed P14 left no entry.
    EXPECT_EQ(w.ListBox1->count(), 1);
}

TEST_F(ManagerWindowTest, AMissingReferenceGoesOnWithTheDefaults) {
    TFormMain& w = start();
    w.CustomBtnClick();
    ModalScript script;
    script.then("TDilgNew", [](QWidget* d) {
        auto* dialog = static_cast<TDilgNew*>(d);
        dialog->Edit1->setText("R2");
        dialog->Edit2->setText("zz");
        dialog->BitBtn1->click();
    });
    script.then("TDilgOpti", [](QWidget* f) {
        auto* form = static_cast<TDilgOpti*>(f);
        // The form opens with an empty title and the default approach, since the reference was not
        // found.
        EXPECT_TRUE(form->GenEdit1->text().isEmpty());
        EXPECT_TRUE(form->radio("GenRadioButton3")->isChecked()) << "the default approach";
        form->CancelBtn->click();
    });
    w.BitBtn6Click();
    ASSERT_TRUE(script.done());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, platform::BoxKind::WarningNotice);
    EXPECT_EQ(boxes[0].text, "Reference Bidding System not found.");
    // Cancel on the form ends the flow: no option file is written and GenerationDone stays 0.
    EXPECT_FALSE(exists("SYKOPT.R2")) << "a cancelled form generates nothing";
    EXPECT_EQ(w.state().GenerationDone, 0);
}

TEST_F(ManagerWindowTest, AFailedGenerationLeavesTheEarlierSystemWhole) {
    TFormMain& w = start();
    w.CustomBtnClick();
    createSystem("OLD", "Before");
    std::map<std::string, std::string> before;
    for (const auto& e : fs::directory_iterator(root.path() / "bidsys")) {
        // Each .OLD file's contents are stored so the comparison after the failed Modify covers
        // every byte.
        if (e.path().extension() == ".OLD") before[e.path().filename()] = fileText(e.path());
    }

    // A library that lacks a module the system needs.
    fs::remove(root.path() / "bidfiles");
    fs::copy(test::installRoot() / "bidfiles", root.path() / "bidfiles");
    fs::remove(platform::findPath(root.path() / "bidfiles" / "OV.002"));
    boxes.clear();
    ModalScript modify;
    modify.then("TDilgOpti", [](QWidget* f) {
        static_cast<TDilgOpti*>(f)->GenEdit1->setText("After");
        static_cast<TDilgOpti*>(f)->CreateBtn->click();
    });
    w.BitBtn7Click();
    ASSERT_TRUE(modify.done());
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().kind, platform::BoxKind::Error);
    // The message names SYK.LOG in upper case, while the file read from disk is syk.log.
    EXPECT_EQ(boxes.back().text.toStdString(), "Error has been detected.\nError messages are stored in " +
                                                   (root.path() / "bidsys").string() + "/SYK.LOG");
    EXPECT_NE(root.read("bidsys/syk.log").find("OV.002 not found."), std::string::npos)
        << "the compiler's message names the missing module";
    std::map<std::string, std::string> after;
    for (const auto& e : fs::directory_iterator(root.path() / "bidsys")) {
        if (e.path().extension() == ".OLD") after[e.path().filename()] = fileText(e.path());
    }
    // The failed generation changed, added and removed no file of OLD.
    EXPECT_EQ(after, before);
    EXPECT_EQ(itemsOf(w.ListBox1), QStringList({"OLD    Before"}));
}

TEST_F(ManagerWindowTest, TheThirdLanguageComesFromTheBinFolder) {
    root.write("prog/QV.INI", "[Options]\r\nLanguage=2\r\n");
    std::string texts;
    for (int n = 1; n <= 74; ++n) {
        std::string label = "line " + std::to_string(n);
        label.resize(10, ' ');  // the text begins in column 11
        texts += label + "Text " + std::to_string(n) + "\r\n";
    }
    root.write("bin/sorel3syk.txt", texts);
    // The definition gives the language name, the main font with its size and "B" for bold, then
    // the fixed font with its size and "R".
    root.write("bin/sorel3.def", "Third\r\nLiberation Serif\r\n15\r\nB\r\nLiberation Mono\r\n13\r\nR\r\n");
    TFormMain& w = start();
    EXPECT_EQ(w.AttentionLines[0]->text(), "Text 17");
    EXPECT_EQ(w.ComboBox1->font().family(), "Liberation Serif");
    EXPECT_TRUE(w.ComboBox1->font().bold());
    EXPECT_EQ(w.state().language.fixedFont.name, "Liberation Mono");
    // The help file is looked for in bin under the same sorel3 name.
    EXPECT_EQ(w.state().language.helpFile, (root.path() / "bin").string() + "/sorel3.chm");
    EXPECT_EQ(w.DilgInfo->texts.text, "Text 73");
}

TEST_F(ManagerWindowTest, TestModeWithoutItsTableEndsTheProgram) {
    root.write("prog/QV.INI", "[Development Options]\r\nSykTestMode=1\r\n");
    TFormMain& w = start();
    // Test mode without SYKTEST.LOG reports the missing file and sets exit code 8 during start.
    EXPECT_EQ(w.startupExitCode(), 8);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "File SYKTEST.LOG not found.");
    // The timer ends the loop with 99 if the program never exits, so a hang fails the check
    // instead of blocking it. A result of 8 shows that the exit was already queued.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QCoreApplication::exec(), 8);
}

TEST_F(ManagerWindowTest, HelpOpensTheManagersPage) {
    test::OpenedPages::linkHelpPages(root.path() / "bin");
    TFormMain& w = start();
    {
        test::OpenedPages pages;
        w.HelpBtn->click();
        // The help button opens the manager's page, topic sy0010.
        EXPECT_EQ(pages.takeTopic(), "sy0010");
    }
    // The help button must also name that page when no browser is available.
    EXPECT_TRUE(test::helpNamesItsPageWithoutABrowser([&] { w.HelpBtn->click(); }, "sy0010"));
}

}  // namespace
}  // namespace quorvel::manager
