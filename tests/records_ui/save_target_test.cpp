// The Save dialog and ChooseSaveTarget: which choice each kind offers first, the names
// each kind refuses, the extension a bare name gets, and a cancelled file dialog.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/message_box.h"
#include "records/deal_set.h"
#include "records/ui/save_target_dialog.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "support/modal_script.h"
#include "support/qt_application.h"
#include "support/test_support.h"

namespace quorvel::records {
namespace {

class SaveTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::qtApplication();
        state::resetGlob();
        state::LoadEnglishMessages();
        platform::setBoxTestHook([this](const platform::BoxRecord& box) {
            boxes.push_back(box.text.toStdString());
            return platform::BoxAnswer::Ok;
        });
    }
    void TearDown() override { platform::setBoxTestHook({}); }

    // Steps of the Save dialog: choose a radio button and press OK.
    static test::ModalScript::Action press(const char* button) {
        return [button](QWidget* w) {
            auto* dialog = static_cast<TDilgFop1*>(w);
            dialog->findChild<QRadioButton*>(button)->click();
            dialog->BitBtn1->click();
        };
    }
    // Steps of the file dialog: a name under filter `filter` (1-based), or cancel.
    static test::ModalScript::Action fileName(std::string path, int filter = 1) {
        return [path, filter](QWidget* w) {
            auto* dialog = static_cast<QFileDialog*>(w);
            dialog->selectNameFilter(dialog->nameFilters()[filter - 1]);
            // Typed into the name field, as a user would: selectFile() only opens the
            // folder of a file that does not exist yet.
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(path));
            static_cast<QDialog*>(dialog)->accept();
        };
    }
    static void cancel(QWidget* w) { static_cast<QDialog*>(w)->reject(); }

    SaveTarget choose(std::string& last, int kind) {
        SaveTarget target = ChooseSaveTarget(last, kind, nullptr);
        EXPECT_TRUE(script.done()) << "steps left: " << script.pending();
        return target;
    }

    QApplication& app = test::qtApplication();  // before the script's timer
    test::TempFolder folder;
    test::ModalScript script;
    std::vector<std::string> boxes;
};

TEST_F(SaveTargetTest, ListsOfferTheLastFileFirstAndRecordsANewFile) {
    TDilgFop1 list(kSaveListFile, "/tmp/score.txt");
    EXPECT_TRUE(list.CurrentBtn->isChecked());
    EXPECT_TRUE(list.Label1->isHidden());
    EXPECT_EQ(list.CurrentFile->toPlainText(), "/tmp/score.txt");
    TDilgFop1 hands(kSaveHands, "/tmp/a.hnd");
    EXPECT_TRUE(hands.NewBtn->isChecked());
    EXPECT_TRUE(hands.CurrentBtn->isEnabled());
    EXPECT_FALSE(hands.Label1->isHidden());
    TDilgFop1 firstList(kSaveListFile, "");
    EXPECT_TRUE(firstList.NewBtn->isChecked());
    EXPECT_FALSE(firstList.CurrentBtn->isEnabled());
}

TEST_F(SaveTargetTest, ABareNameTakesTheExtensionOfItsKindAndFilter) {
    struct Case {
        int kind, filter;
        const char* typed;
        const char* saved;
    } cases[] = {
        {kSaveListFile, 1, "sheet", "sheet.txt"},    {kSaveHands, 1, "deals", "deals.hnd"},
        {kSaveHands, 2, "deals", "deals.pbn"},       {kSaveHandRecords, 1, "play", "play.rec"},
        {kSaveHandRecords, 2, "play", "play.pbn"},   {kSaveClosedRecords, 1, "room", "room.rec"},
        {kSaveHands, 2, "a.b.pbn", "a.b.pbn"},  // an extension is never added to
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string typed = (folder.path() / c.typed).string();
        script.then("TDilgFop1", press("NewBtn")).then("FileDialog", fileName(typed, c.filter));
        std::string last;
        const SaveTarget target = choose(last, c.kind);
        EXPECT_EQ(target.result, 2);
        EXPECT_EQ(target.path, folder.path() / c.saved);
        EXPECT_EQ(last, target.path.string());
        EXPECT_TRUE(std::filesystem::exists(target.path));
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SaveTargetTest, RefusedNamesAreExplainedAndTheDialogAsksAgain) {
    const std::string rec = folder.write("old.rec", "kept").string();
    const std::string pbn = (folder.path() / "old.PBN").string();
    // The session's records under the PBN filter need a PBN name.
    script.then("TDilgFop1", press("AppendBtn"))
        .then("FileDialog", fileName(rec, 2))
        .then("TDilgFop1", press("AppendBtn"))
        .then("FileDialog", fileName(rec, 1));
    std::string last;
    SaveTarget target = choose(last, kSaveHandRecords);
    EXPECT_EQ(target.result, 1);
    EXPECT_EQ(target.path, rec);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], state::messageText(kPbnExtensionNeeded));
    EXPECT_EQ(folder.read("old.rec"), "kept") << "appending leaves the file to its writer";

    // The closed room's records are never PBN, not even as the last file.
    boxes.clear();
    last = pbn;
    script.then("TDilgFop1", press("CurrentBtn")).then("TDilgFop1", [](QWidget* w) {
        static_cast<TDilgFop1*>(w)->BitBtn2->click();
    });
    target = choose(last, kSaveClosedRecords);
    EXPECT_EQ(target.result, 0);
    EXPECT_EQ(boxes, std::vector<std::string>{state::messageText(kClosedRoomAsPbn)});
    EXPECT_EQ(last, pbn);
}

TEST_F(SaveTargetTest, ACancelledFileDialogLeavesTheSaveDialogOpen) {
    script.then("TDilgFop1", press("NewBtn"))
        .then("FileDialog", cancel)
        .then("TDilgFop1", [](QWidget* w) {
            auto* dialog = static_cast<TDilgFop1*>(w);
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(dialog->saveResult(), 0);
            dialog->BitBtn2->click();
        });
    std::string last = "/somewhere/last.hnd";
    EXPECT_EQ(choose(last, kSaveHands).result, 0);
    EXPECT_EQ(last, "/somewhere/last.hnd");
}

// The box names the file and the reason, and the dialog comes again for another choice.
TEST_F(SaveTargetTest, ALastFileThatCannotBeWrittenIsReported) {
    std::string last = (folder.path() / "gone" / "last.rec").string();
    script.then("TDilgFop1", press("CurrentBtn")).then("TDilgFop1", cancel);
    const SaveTarget target = choose(last, kSaveHandRecords);
    EXPECT_EQ(target.result, 0);
    EXPECT_TRUE(target.refused);
    EXPECT_EQ(boxes, std::vector<std::string>{"Cannot write " + last + ": No such file or directory"});
}

}  // namespace
}  // namespace quorvel::records
