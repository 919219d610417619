// The system option form and its dialogs, offscreen: the enable rules as a table, the
// forced minor raises, the raises remembered per approach, the hints, the presets, the
// advanced options and the new-system dialog's code check.
#include "manager/ui/option_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <set>

#include "manager/manager_state.h"
#include "manager/ui/system_dialogs.h"
#include "manager_fixture.h"
#include "support/opened_pages.h"
#include "support/window_checks.h"

namespace quorvel::manager {
namespace {

using compiler::SystemOptions;

class OptionFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Loading from a folder that does not exist leaves the language with whatever
        // LoadManagerLanguage falls back to; the tests only compare strings the form builds from
        // the options.
        state.language = LoadManagerLanguage(0, "/nonexistent/", {});
        compiler::SetDefaultOptions(state.options, state.raises);
        state.CurrentSystemCode = "NEW";
        // Every message box is recorded in `boxes` and answered Yes at once, so Create's question
        // and the new-system dialog's refusal go on without a modal wait.
        platform::setBoxTestHook([this](const platform::BoxRecord& box) {
            boxes.push_back(box);
            return platform::BoxAnswer::Yes;
        });
    }
    // The hook captures `this`, so it is cleared before the fixture and its `boxes` vector are
    // gone.
    void TearDown() override { platform::setBoxTestHook({}); }

    // Shows the form for `options` without waiting.
    TDilgOpti& open(const SystemOptions& options) {
        // The options go into the shared state before show, because the form reads state.options
        // when it is shown; changing them after show changes nothing on screen.
        state.options = options;
        form.show();
        return form;
    }
    bool enabled(const char* name) const {
        // A name is looked up as a radio button first and only then as a check box, so one helper
        // serves both kinds of control in the tables.
        if (QRadioButton* r = form.radio(name)) return r->isEnabled();
        return form.check(name)->isEnabled();
    }
    bool checked(const char* name) const { return form.radio(name)->isChecked(); }
    // Tabs used here: 0 General, 1 One in a Suit, 2 Raises, 6 the 1NT page. Leaving a tab is when
    // its choices are written back into state.options (see the OneNTThreeMajor check).
    void leaveTo(int tab) { form.PageControl1->setCurrentIndex(tab); }

    // Members are built in declaration order, so the application must come before any widget.
    QApplication& app = test::qtApplication();  // before the dialogs below
    ManagerState state;
    std::vector<platform::BoxRecord> boxes;
    // The presets and advanced dialogs are declared before the form because the form holds
    // references to them; the form is destroyed first.
    TDilgSset presets{state};
    TDilgAdvn advanced{state};
    TDilgOpti form{state, presets, advanced};
};

TEST_F(OptionFormTest, EnableRules) {
    struct Row {
        const char* name;
        std::function<void(SystemOptions&)> set;
        std::vector<std::pair<const char*, bool>> controls;
    };
    // Each row starts from the defaults and changes only the fields its lambda sets; the controls
    // listed are those whose state the row pins down.
    const std::vector<Row> rows = {
        {"defaults: five-card majors, strong notrump, strong twos",
         [](SystemOptions&) {},
         {{"GenRadioButton1", true}, {"GenRadioButton10", false}, {"OneRadioButton11", true},
          {"OneRadioButton1", true}, {"OneRadioButton4", true}, {"RaiseRadioButton1", true},
          {"RaiseRadioButton2", true}, {"RaiseRadioButton3", false}, {"RaiseRadioButton6", false},
          {"RaiseRadioButton7", true}, {"RaiseRadioButton9", true}, {"RaiseRadioButton11", true},
          {"RaiseRadioButton12", true}, {"RaiseRadioButton13", false}, {"TwoRadioButton21", false},
          {"TwoCheckBox1", false}, {"TwoRadioButton11", false}, {"TwoRadioButton16", false},
          {"SlamRadioButton4", false}, {"OvRadioButton16", true}, {"OneNtRadioButton17", true}}},
        {"a strong-club base system",
         [](SystemOptions& o) { o.BaseSystem = 1; },
         {{"GenRadioButton1", false}, {"GenRadioButton6", false}, {"GenRadioButton10", false}}},
        {"four-card majors",
         [](SystemOptions& o) { o.GeneralApproach = 1; },
         {{"GenRadioButton10", true}, {"GenRadioButton12", true}, {"RaiseRadioButton1", true},
          {"RaiseRadioButton2", false}, {"RaiseRadioButton5", false}, {"RaiseRadioButton9", true}}},
        {"two over one",
         [](SystemOptions& o) { o.GeneralApproach = 5; },
         {{"OneRadioButton1", false}, {"OneRadioButton4", false}, {"OneRadioButton5", true},
          {"RaiseRadioButton1", false}, {"RaiseRadioButton4", false}, {"RaiseRadioButton8", true},
          {"RaiseRadioButton9", true}}},
        {"Acol with a weak notrump",
         [](SystemOptions& o) {
             o.GeneralApproach = 2;
             o.OneNTRange = 4;
             o.MajorRaises = 3;
         },
         {{"OneRadioButton11", false}, {"OneRadioButton15", true}, {"OneRadioButton1", true},
          {"OneRadioButton3", false}, {"OneRadioButton4", false}, {"RaiseRadioButton1", false},
          {"RaiseRadioButton3", true}, {"RaiseRadioButton9", false}, {"RaiseRadioButton11", false},
          {"RaiseRadioButton12", true}, {"RaiseRadioButton13", false}}},
        {"3NT balanced forcing raise",
         [](SystemOptions& o) { o.MajorRaises = 9; },
         {{"OneRadioButton1", false}, {"OneRadioButton2", false}, {"OneRadioButton3", true},
          {"RaiseRadioButton11", false}, {"RaiseRadioButton12", true},
          {"RaiseRadioButton13", true}}},
        {"weak twos",
         [](SystemOptions& o) { o.TwoBids = 2; },
         {{"TwoRadioButton21", true}, {"TwoCheckBox1", true}, {"TwoRadioButton18", true}}},
        {"Benjamin twos",
         [](SystemOptions& o) { o.TwoBids = 5; },
         {{"TwoRadioButton22", false}, {"TwoRadioButton11", true}, {"TwoRadioButton17", true}}},
        {"Acol twos",
         [](SystemOptions& o) { o.TwoBids = 6; },
         {{"TwoRadioButton21", true}, {"TwoRadioButton14", false}}},
        {"key-card Blackwood",
         [](SystemOptions& o) { o.FourNTConvention = 1; },
         {{"SlamRadioButton4", true}, {"SlamRadioButton5", true}}},
        {"intermediate jump overcalls",
         [](SystemOptions& o) { o.JumpOvercall = 2; },
         {{"OvRadioButton16", false}, {"OvRadioButton18", false}}},
        {"minor-suit transfers",
         [](SystemOptions& o) { o.OneNTTwoLevel = 4; },
         {{"OneNtRadioButton17", false}, {"OneNtRadioButton19", false},
          {"OneNtRadioButton21", true}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SystemOptions o;
        // Fresh defaults for every row, so one row's changes never carry into the next.
        compiler::SetDefaultOptions(o, state.raises);
        row.set(o);
        open(o);
        for (const auto& [control, on] : row.controls) EXPECT_EQ(enabled(control), on) << control;
        // Hiding lets the next open() show the form again and reread the new options.
        form.hide();
    }
}

TEST_F(OptionFormTest, RaisesFollowTheApproachAndTheMajorRaise) {
    SystemOptions o;
    compiler::SetDefaultOptions(o, state.raises);
    // Approach 1 with major and minor raise 1: the starting point whose raises are remembered and
    // later restored.
    o.GeneralApproach = 1;
    o.MajorRaises = 1;
    o.MinorRaises = 1;
    open(o);

    // A major raise moves a minor raise it does not allow.
    leaveTo(2);  // Raises
    // Major raise 9 rules out minor raise 11, so the form moves the minor raise to 12 and disables
    // 11.
    form.radio("RaiseRadioButton9")->click();
    EXPECT_TRUE(checked("RaiseRadioButton12"));
    EXPECT_FALSE(enabled("RaiseRadioButton11"));
    // The reverse case: minor 13 is chosen, then major raise 1 rules it out and the minor raise
    // falls back to 11.
    form.radio("RaiseRadioButton13")->click();
    form.radio("RaiseRadioButton1")->click();
    EXPECT_TRUE(checked("RaiseRadioButton11"));
    EXPECT_FALSE(enabled("RaiseRadioButton13"));
    // Back to major 9, which again pushes the minor raise to 12; so approach 1 is left remembering
    // 9 and 12.
    form.radio("RaiseRadioButton9")->click();

    // Approach 2 and back brings back the raises chosen under approach 1.
    leaveTo(0);
    form.radio("GenRadioButton2")->click();
    leaveTo(2);
    // Approach 2 has never been visited, so its raise comes from the remembered defaults in
    // state.raises.
    EXPECT_TRUE(checked("RaiseRadioButton6")) << "approach 2's remembered raise";
    EXPECT_TRUE(checked("RaiseRadioButton12"));
    leaveTo(0);
    form.radio("GenRadioButton1")->click();
    leaveTo(2);
    EXPECT_TRUE(checked("RaiseRadioButton9"));
    EXPECT_TRUE(checked("RaiseRadioButton12"));

    // Two over one: the 2NT rebids go, the raises of approach 5 come.
    leaveTo(0);
    form.radio("GenRadioButton5")->click();
    leaveTo(1);
    EXPECT_FALSE(enabled("OneRadioButton1"));
    EXPECT_FALSE(enabled("OneRadioButton3"));
    leaveTo(2);
    EXPECT_TRUE(checked("RaiseRadioButton7"));
    EXPECT_TRUE(checked("RaiseRadioButton13"));

    // Create collects every page, after the question.
    form.CreateBtn->click();
    EXPECT_EQ(state.OptionsConfirmed, 1);
    EXPECT_EQ(state.options.GeneralApproach, 5);
    EXPECT_EQ(state.options.MajorRaises, 7);
    EXPECT_EQ(state.options.MinorRaises, 3);
    // Slot 0 of the remembered major raises still holds 9, the raise chosen under approach 1,
    // although approach 5 is the one confirmed.
    EXPECT_EQ(state.raises.major[0], 9);
}

TEST_F(OptionFormTest, HintsFollowTheValuesShown) {
    SystemOptions o;
    compiler::SetDefaultOptions(o, state.raises);
    o.GeneralApproach = 1;
    o.Opening4432 = 2;
    o.OneNTRange = 3;
    o.TwoNTOpening = 1;
    o.TwoNTRebidOneOverOne = 2;
    o.TwoNTRebidTwoOverOne = 2;
    o.OneNTTwoLevel = 1;
    o.OneNTThreeMinor = 3;
    o.OneNTThreeMajor = 1;
    open(o);
    QStringList pt;
    for (QLabel* label : form.NotrumpLabels) pt << label->text();
    // Seven point-range labels follow from the options set above, among them the 1NT range 12-14
    // for OneNTRange 3.
    EXPECT_EQ(pt, QStringList({"15-17", "12-14", "17-18", "19-19", "12-14", "18-19", "20-21"}));

    // The opening grid: the American ranges, and "major suit first" marks.
    EXPECT_TRUE(form.responseColumnMarked(0));
    EXPECT_FALSE(form.responseColumnMarked(1));
    // Arguments are (hand row, suit column); row 2 is the 4-3-4-2 shape, and with major first it
    // opens the spade.
    EXPECT_TRUE(form.openingMarked(2, 0)) << "4342 opens a spade";
    EXPECT_FALSE(form.openingMarked(2, 2));
    form.radio("GenRadioButton12")->click();
    EXPECT_TRUE(form.openingMarked(2, 2)) << "lower suit first opens 4342 with a diamond";

    // A click on the One in a Suit page recomputes the structure at once.
    form.radio("OneRadioButton3")->click();
    EXPECT_EQ(form.NotrumpLabels[4]->text(), "15-18");
    EXPECT_EQ(form.NotrumpLabels[5]->text(), "19-19");

    // With OneNTTwoLevel 1, OneNTThreeMinor 3 and OneNTThreeMajor 1 a recommendation is shown;
    // choosing buttons 17 and 22 makes a combination with none.
    EXPECT_FALSE(form.RecommendationLabel->isHidden());
    EXPECT_EQ(form.RecommendationLines[0]->text(), "3C, 3D = Slam Try  or  Game Invitation");
    EXPECT_EQ(form.RecommendationLines[1]->text(), "3H, 3S = Game Forcing or Invitational");
    form.radio("OneNtRadioButton17")->click();
    form.radio("OneNtRadioButton22")->click();
    EXPECT_TRUE(form.RecommendationLabel->isHidden());

    // Value 4 of the 3H/3S responses sits on the third button; the fourth stores 3.
    leaveTo(6);
    form.radio("OneNtRadioButton24")->click();
    leaveTo(0);
    // Button 24 is the fourth 3H/3S choice, and it is stored as 3 once the 1NT page is left.
    EXPECT_EQ(state.options.OneNTThreeMajor, 3);
    state.options.OneNTThreeMajor = 4;
    form.showAllPages();
    // Value 4 is shown on the third button, not on a fourth, so 3 and 4 map to different buttons
    // than their order suggests.
    EXPECT_TRUE(checked("OneNtRadioButton23"));

    form.resize(800, 600);
    // The form keeps its fixed size whatever size is asked for.
    EXPECT_EQ(form.size(), QSize(663, 464));
}

// Every recommendation the 1NT page can give shows whole, under its heading.
TEST_F(OptionFormTest, TheRecommendationsFitTheirLines) {
    SystemOptions o;
    compiler::SetDefaultOptions(o, state.raises);
    int shown = 0;
    // All 5 × 3 × 4 = 60 combinations of the three 1NT responses are shown in turn.
    for (int twoLevel = 1; twoLevel <= 5; ++twoLevel) {
        for (int minor = 1; minor <= 3; ++minor) {
            for (int major = 1; major <= 4; ++major) {
                o.OneNTTwoLevel = twoLevel;
                o.OneNTThreeMinor = minor;
                o.OneNTThreeMajor = major;
                open(o);
                leaveTo(6);
                // A short wait lets the layout run before the labels are measured.
                QTest::qWait(1);
                for (QLabel* line : form.RecommendationLines) {
                    if (line->text().isEmpty()) continue;
                    ++shown;
                    SCOPED_TRACE(line->text().toStdString());
                    EXPECT_TRUE(test::labelFits(line));
                    EXPECT_GT(line->y(), form.RecommendationLabel->y());
                }
                form.hide();
            }
        }
    }
    // Across the 60 combinations more than ten non-empty lines must appear, so the fit checks
    // cannot pass by showing nothing.
    EXPECT_GT(shown, 10);
}

TEST_F(OptionFormTest, PresetsAndAdvancedOptions) {
    open(state.options);
    // The script acts inside the modal dialog whose class name it is given, while the click below
    // is still waiting for it.
    ModalScript script;
    script.then("TDilgSset", [](QWidget* d) {
        auto* dialog = static_cast<TDilgSset*>(d);
        EXPECT_EQ(dialog->ListBox1->count(), 14);
        dialog->ListBox1->setCurrentRow(13);
        dialog->BitBtn1->click();
    });
    form.LoadSystemBtnClick();
    // Without the dialog having run, none of the checks below say anything.
    ASSERT_TRUE(script.done());
    EXPECT_EQ(form.GenEdit1->text(), "Two Over One Game Force");
    EXPECT_EQ(state.options.GeneralApproach, 5);
    EXPECT_TRUE(checked("RaiseRadioButton7"));
    EXPECT_TRUE(checked("RaiseRadioButton13"));
    EXPECT_TRUE(checked("SlamRadioButton3"));
    // SlamRadioButton4 is disabled under the defaults; loading the preset reran the enable rules
    // with its slam convention.
    EXPECT_TRUE(enabled("SlamRadioButton4"));

    // OK with nothing selected loads nothing; the title stays.
    ModalScript none;
    none.then("TDilgSset", [](QWidget* d) {
        auto* dialog = static_cast<TDilgSset*>(d);
        // OK with no row selected must leave both the title and the options as the last preset
        // left them.
        dialog->ListBox1->clearSelection();
        dialog->BitBtn1->click();
    });
    form.LoadSystemBtnClick();
    EXPECT_EQ(form.GenEdit1->text(), "Two Over One Game Force");
    EXPECT_EQ(state.options.GeneralApproach, 5);

    // Precision disables the General page; Cancel changes nothing.
    state.config.SykAdvancedBtn = 1;
    form.hide();
    // Hiding and showing again makes the form reread SykAdvancedBtn and show the Advanced button.
    form.show();
    EXPECT_TRUE(form.AdvancedBtn->isVisibleTo(&form));
    ModalScript precision;
    precision.then("TDilgAdvn", [](QWidget* d) {
        auto* dialog = static_cast<TDilgAdvn*>(d);
        // RadioButton11 stands for base system 1; TournamentModeD sets defence mode 1 and leaves
        // offence 0.
        dialog->RadioButton11->setChecked(true);
        dialog->TournamentModeD->setChecked(true);
        dialog->BitBtn1->click();
    });
    form.AdvancedBtnClick();
    EXPECT_EQ(state.options.BaseSystem, 1);
    EXPECT_EQ(state.options.TournamentDefence, 1);
    EXPECT_EQ(state.options.TournamentOffence, 0);
    EXPECT_FALSE(enabled("GenRadioButton1"));
    EXPECT_FALSE(enabled("GenRadioButton11"));
    ModalScript cancel;
    cancel.then("TDilgAdvn", [](QWidget* d) {
        auto* dialog = static_cast<TDilgAdvn*>(d);
        // The dialog opens with the base system now in the state, and Cancel after a change leaves
        // it at 1.
        EXPECT_TRUE(dialog->RadioButton11->isChecked());
        dialog->RadioButton10->setChecked(true);
        dialog->BitBtn2->click();
    });
    form.AdvancedBtnClick();
    EXPECT_EQ(state.options.BaseSystem, 1);
}

TEST_F(OptionFormTest, TheNewSystemDialogRefusesCodesThatCannotNameFiles) {
    TDilgNew dialog(state);
    ModalScript script;
    script.then("TDilgNew", [&](QWidget*) {
        // "a-b" holds a non-alphanumeric character: the click brings up one recorded box and the
        // dialog stays open.
        dialog.Edit1->setText("a-b");
        dialog.BitBtn1->click();
        EXPECT_TRUE(dialog.isVisible());
        dialog.Edit1->setText("x");
        dialog.Edit2->setText("ab");
        dialog.BitBtn1->click();
    });
    dialog.exec();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Please use alphanumeric characters for Bidding System Name.");
    // Accepted codes are upper-cased and padded with blanks to three characters: "x" gives "X  ",
    // "ab" gives "AB ".
    EXPECT_EQ(state.CurrentSystemCode, "X  ");
    EXPECT_EQ(state.ReferenceSystemCode, "AB ");
    ModalScript closed;
    closed.then("TDilgNew", [&](QWidget*) {
        EXPECT_EQ(dialog.Edit1->text(), "x") << "kept from the last use";
        dialog.close();
    });
    dialog.exec();
    // Closing without OK keeps the edit's text but sets the current code to three blanks.
    EXPECT_EQ(state.CurrentSystemCode, "   ");
}

// Every help button of the form, and the presets dialog's, opens a page of its own.
TEST_F(OptionFormTest, EveryHelpButtonOpensItsPage) {
    // OpenedPages records the help topic each request asks for, and takeTopic hands back the
    // latest.
    test::OpenedPages pages;
    state.language.helpFile = (test::installRoot() / "bin" / "qve.chm").string();
    open(state.options);
    std::set<std::string> topics;
    for (QAbstractButton* help : form.findChildren<QAbstractButton*>()) {
        const QString name = help->objectName();
        // Only buttons whose object name contains "Help" and ends in "Btn" count as help buttons.
        if (!name.contains("Help") || !name.endsWith("Btn")) continue;
        // A group that the other choices rule out is disabled with its help button: its
        // page is asked for all the same.
        emit help->clicked();
        const std::string topic = pages.takeTopic();
        EXPECT_EQ(topic.substr(0, 2), "sy") << help->objectName().toStdString() << ": " << topic;
        topics.insert(topic);
    }
    // The set drops repeats, so 24 means 24 distinct pages; a button that shared another's topic
    // would lower the count.
    EXPECT_EQ(topics.size(), 24u);
    EXPECT_EQ(topics.count("sy0070"), 1u) << "the form's own Help";
    presets.BitBtn3->click();
    EXPECT_EQ(pages.takeTopic(), "sy0075");
}

}  // namespace
}  // namespace quorvel::manager
