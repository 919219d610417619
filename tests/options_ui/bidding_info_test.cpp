// The bidding-information dialogs and the small dialogs of the main window, driven
// offscreen: what each shows from the engine's ranges and the game state, what OK stores,
// and what a faulty box or Cancel leaves alone.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "options/ui/bidding_info_dialogs.h"
#include "options/ui/dialog_frame.h"
#include "options/ui/small_dialogs.h"
#include "platform/ui/message_box.h"
#include "state/config.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "support/qt_application.h"

namespace quorvel::options {
namespace {
using namespace state::seat_kind;

// Each test starts from reset game state, configuration, engine state, engine options and seat
// inference, with the English message table loaded. Message boxes are not shown: their texts are
// collected in `boxes`, and each is answered with `answer`.
class BiddingInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The application object has to exist before any dialog is built in a test body.
        test::qtApplication();
        state::resetGlob();
        state::Config = state::QvConfig{};
        engine::ResetEngineState();
        engine::resetEngineOptions();
        engine::ResetSeatInference();
        state::LoadEnglishMessages();
        // The hook captures `this` and reads `answer` at each box, so a test can change the reply
        // between two clicks.
        platform::setBoxTestHook([this](const platform::BoxRecord& box) {
            boxes.push_back(box.text.toStdString());
            return answer;
        });
    }
    // The lambda points at this fixture, so it is removed before the fixture goes.
    void TearDown() override { platform::setBoxTestHook({}); }

    // The record the dialogs read from and write back to.
    engine::SeatInferenceRecord& s() { return engine::Engine.inference.SeatInference; }

    std::vector<std::string> boxes;
    // Confirmations go through by default; tests set No to check what a refusal keeps.
    platform::BoxAnswer answer = platform::BoxAnswer::Yes;
};

// In the auction, North (a computer) shows and stores the W set and South (a person) the P set. OK
// touches only the set each seat showed, and the stop boxes follow the seat kinds.
TEST_F(BiddingInfoTest, FourSeatsEditTheSetOfEachSeatKindAndPhase) {
    Glob.GamePhase = state::Phase::Auction;
    Glob.SeatKinds = {Computer, User, Computer, Computer};  // North a computer, South a person
    Glob.SeatToAct = 1;
    s().WHcpMin[0] = 12;
    s().PHcpMin[1] = 5;
    s().CHcpMax[2] = 35;  // shows open and comes back as the open maximum
    s().WLenMax[3][0] = 14;
    TDilgBinf dialog(nullptr);
    EXPECT_EQ(dialog.Boxes[0].hcpMin->text(), "12");
    // Numbers are shown two characters wide, so 5 has a leading blank.
    EXPECT_EQ(dialog.Boxes[1].hcpMin->text(), " 5");
    EXPECT_EQ(dialog.Boxes[2].certainHcpMax->text(), "");
    EXPECT_EQ(dialog.Label49->text(), "Auction");
    EXPECT_TRUE(dialog.Groups[1]->title().startsWith("< South (Person)"));
    // South's stop box can be ticked here and North's cannot.
    EXPECT_TRUE(dialog.StopAutoSet[1]->isEnabled());
    EXPECT_FALSE(dialog.StopAutoSet[0]->isEnabled());
    EXPECT_TRUE(dialog.MemoAlert->isHidden());
    dialog.Boxes[0].hcpMax->setText("15");
    dialog.Boxes[1].lengthMin[3]->setText("5");
    dialog.StopAutoSet[1]->setChecked(true);
    dialog.BitBtn1->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(s().WHcpMax[0], 15);     // North's auction range
    EXPECT_EQ(s().PLenMin[3][1], 5);   // South's stated range
    EXPECT_EQ(s().WLenMin[3][1], 0);   // not South's auction range
    EXPECT_EQ(s().CHcpMax[2], 40);
    // An out-of-range length maximum of 14 comes back as 13, although its box was not edited.
    EXPECT_EQ(s().WLenMax[3][0], 13);
    EXPECT_EQ(Glob.StopAutoSettingChecks[1], 1);
    EXPECT_EQ(engine::EngineOptions.StopAutoSetting[1], 1);
    // A valid OK raises no message box.
    EXPECT_TRUE(boxes.empty());
}

// In the play, the same boxes edit other fields: hcpMin goes to HcpFloor and tpMax to WTpMax, and
// the P set stays as it was. No stop box can be ticked.
TEST_F(BiddingInfoTest, FourSeatsInThePlayEditThePlayRanges) {
    Glob.GamePhase = state::Phase::Play;
    Glob.SeatKinds = {User, Computer, Computer, Computer};
    TDilgBinf dialog(nullptr);
    EXPECT_EQ(dialog.Label49->text(), "Play");
    for (QCheckBox* box : dialog.StopAutoSet) EXPECT_FALSE(box->isEnabled());
    dialog.Boxes[0].hcpMin->setText("9");
    dialog.Boxes[2].tpMax->setText("20");
    dialog.BitBtn1->click();
    EXPECT_EQ(s().HcpFloor[0], 9);
    EXPECT_EQ(s().WTpMax[2], 20);
    EXPECT_EQ(s().PHcpMin[0], 0);
}

TEST_F(BiddingInfoTest, AFaultyBoxStoresNothing) {
    Glob.GamePhase = state::Phase::Auction;
    // A copy of the record from before the dialog, so fields can be checked against it.
    const engine::SeatInferenceRecord before = s();
    {
        TDilgBinf dialog(nullptr);
        // A valid entry, which must not be stored either, since another box fails.
        dialog.Boxes[0].certainHcpMin->setText("10");
        dialog.Boxes[3].lengthMax[3]->setText("x");  // SmaxW
        dialog.BitBtn1->click();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
    // One box holds the bad character, and the whole OK is refused.
    EXPECT_EQ(boxes, std::vector<std::string>{"Illegal character."});
    EXPECT_EQ(s().CHcpMin[0], before.CHcpMin[0]);
    {
        TDilgBinf dialog(nullptr);
        // 99 is out of range. Its message text is not checked here, only that a second box came
        // and nothing was stored.
        dialog.Boxes[2].hcpMax->setText("99");
        dialog.BitBtn1->click();
    }
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(s().WHcpMax[2], before.WHcpMax[2]);
}

// The one-seat dialog edits the seat to act, East (2). Refusing the confirmation stores nothing. A
// probable minimum of 11 below the certain 12 gives the range error. Only probable 12-14 inside
// certain 12-14 is accepted.
TEST_F(BiddingInfoTest, OneSeatConfirmsChecksAndMarksOnlyThatSeat) {
    Glob.SeatToAct = 2;
    engine::EngineOptions.StopAutoSetting[0] = 1;
    answer = platform::BoxAnswer::No;
    TDilgBin2 dialog(nullptr);
    EXPECT_EQ(dialog.LabelSide->text(), "East");
    dialog.Boxes.certainHcpMin->setText("12");
    dialog.Boxes.certainHcpMax->setText("14");
    dialog.Boxes.hcpMin->setText("11");
    dialog.BitBtn1->click();  // No to "Are you sure to OK?"
    EXPECT_EQ(boxes.back(), "Are you sure to OK?");
    EXPECT_EQ(s().CHcpMin[2], 0);
    answer = platform::BoxAnswer::Yes;
    dialog.BitBtn1->click();
    EXPECT_EQ(boxes.back(), "Range error: Probable range is wider than Certain range.");
    dialog.Boxes.hcpMin->setText("12");
    dialog.Boxes.hcpMax->setText("14");
    dialog.BitBtn1->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(s().CHcpMin[2], 12);
    EXPECT_EQ(s().PHcpMax[2], 14);
    // North's earlier stop mark is cleared: only East's seat is marked.
    EXPECT_EQ(engine::EngineOptions.StopAutoSetting, (std::array<std::uint8_t, 4>{0, 0, 1, 0}));
}

TEST_F(BiddingInfoTest, OneSeatCancelAsksFirst) {
    answer = platform::BoxAnswer::No;
    TDilgBin2 dialog(nullptr);
    // The dialog is shown, so that isVisible tells whether Cancel closed it.
    dialog.show();
    dialog.BitBtn2->click();
    EXPECT_EQ(boxes.back(), "Are you sure to Cancel?");
    EXPECT_TRUE(dialog.isVisible());
    answer = platform::BoxAnswer::Yes;
    dialog.BitBtn2->click();
    EXPECT_FALSE(dialog.isVisible());
}

// The Blackwood dialog stores either every count it holds or none of them.
TEST_F(BiddingInfoTest, BlackwoodConditionStoresAllOrNothing) {
    s().AgreedSuit = 9;
    s().KeyCardsHigh[1] = 4;
    s().TrumpQueen = {1, 0, 255, 1};  // answers about the trump queen
    {
        TDilgAinf dialog(nullptr);
        EXPECT_TRUE(dialog.StopAutoBlackwood->isChecked());
        EXPECT_EQ(dialog.RadioGroup1->itemIndex(), 5);
        EXPECT_FALSE(dialog.EditA[0]->isEnabled());
        // Ticking a key-card count enables its second box.
        dialog.KeyCount[0]->setChecked(true);
        EXPECT_TRUE(dialog.EditK2[0]->isEnabled());
        dialog.EditK1[0]->setText("1");
        dialog.AcesCount[3]->setChecked(true);  // its box left empty
        // The empty box fails, so KeyCardsLow, BlackwoodByHand and the trump-queen answers keep
        // their old values.
        dialog.BitBtn1->click();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(boxes, std::vector<std::string>{"Illegal character."});
    EXPECT_EQ(s().KeyCardsLow[0], 255);
    EXPECT_EQ(engine::EngineOptions.BlackwoodByHand, 0);
    EXPECT_EQ(s().TrumpQueen, (engine::SeatBytes{1, 0, 255, 1}));
    {
        TDilgAinf dialog(nullptr);
        dialog.KeyCount[0]->setChecked(true);
        dialog.EditK1[0]->setText("1");
        dialog.BitBtn1->click();
        // OK fills the empty second key-card box from the first, so the range 1-1 is stored.
        EXPECT_EQ(dialog.EditK2[0]->text(), "1");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(s().KeyCardsLow[0], 1);
    EXPECT_EQ(s().KeyCardsHigh[0], 1);
    EXPECT_EQ(s().KeyCardsHigh[1], 4);  // "No Condition" keeps the second count
    // Stored as 255 after OK, not the 9 it held before.
    EXPECT_EQ(s().AgreedSuit, 255);
    EXPECT_EQ(engine::EngineOptions.BlackwoodByHand, 1);
    // The trump-queen answers went with the counts set by hand.
    EXPECT_EQ(s().TrumpQueen, (engine::SeatBytes{255, 255, 255, 255}));
}

// The Blackwood button of the four-seat dialog opens the Blackwood dialog. Its OK is stored, but
// the four-seat dialog closes as Rejected, and its edited 20 is dropped.
TEST_F(BiddingInfoTest, BlackwoodStopClosesTheFourSeatDialogWithoutStoring) {
    Glob.GamePhase = state::Phase::Auction;
    TDilgBinf dialog(nullptr);
    dialog.Boxes[0].hcpMin->setText("20");
    // The click below does not return until the nested dialog closes, so this zero timer fires
    // inside that modal loop and presses its OK.
    QTimer::singleShot(0, [] {
        auto* blackwood = qobject_cast<TDilgAinf*>(QApplication::activeModalWidget());
        ASSERT_NE(blackwood, nullptr);
        blackwood->BitBtn1->click();
    });
    dialog.BitBtn3->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(s().WHcpMin[0], 0);
    EXPECT_EQ(engine::EngineOptions.BlackwoodByHand, 1);
}

TEST_F(BiddingInfoTest, SetContractTexts) {
    struct Row {
        int level, suit, declarer;
        bool dbl, rdbl, passOut;
        const char* contract;
        int declarerOut;
    };
    // The contract text is always four characters, padded with blanks. An unclicked declarer comes
    // back as South (1). A pass-out gives "P.O." with declarer 5.
    const Row rows[] = {{3, 4, 3, false, true, false, "3NXX", 3},
                        {1, 0, -1, false, false, false, "1C  ", 1},
                        {4, 2, 0, true, false, false, "4HX ", 0},
                        {6, 3, 2, false, false, true, "P.O.", 5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.contract);
        TDilgCont dialog(nullptr);
        // Each new dialog starts at 0, although the last row's OK left it at 1.
        EXPECT_EQ(Glob.DialogAccepted, 0);
        // Level radio items run from 1 to 7 at indexes 0 to 6.
        dialog.LevelRadioGroup->item(row.level - 1)->click();
        dialog.SuitRadioGroup->item(row.suit)->click();
        if (row.declarer >= 0) dialog.DeclarerRadioGroup->item(row.declarer)->click();
        dialog.DblCheckBox->setChecked(row.dbl);
        dialog.RDblCheckBox->setChecked(row.rdbl);
        dialog.PassOutCheckBox->setChecked(row.passOut);
        if (row.passOut) EXPECT_FALSE(dialog.SuitRadioGroup->isEnabled());
        if (row.rdbl) EXPECT_FALSE(dialog.DblCheckBox->isEnabled());
        dialog.BitBtn1->click();
        EXPECT_EQ(Glob.DialogAccepted, 1);
        EXPECT_EQ(Glob.ContractText.str(), row.contract);
        EXPECT_EQ(Glob.Declarer, row.declarerOut);
    }
}

// The eight slots are labelled with the table's board numbers 15 to 22, and slots past the eighth
// are hidden. Choosing slot index 2 gives the one-based position 3.
TEST_F(BiddingInfoTest, BoardChoicesGiveThePosition) {
    Glob.BoardCount = 8;
    for (int n = 0; n < 8; ++n) Glob.BoardScoreTable.BoardNumbers[n] = 15 + n;
    Glob.BoardNumber = 0;
    {
        TDilgSbrd dialog(nullptr, false);
        EXPECT_EQ(dialog.Boards[0]->isChecked(), true);
        EXPECT_TRUE(dialog.Boards[8]->isHidden());
        EXPECT_EQ(dialog.Boards[2]->text(), "No. 17");
        dialog.Boards[2]->click();
        dialog.BitBtn1->click();
    }
    EXPECT_EQ(Glob.SelectedBoard, 3);
    for (int n = 0; n < 8; ++n) Glob.BoardScoreTable.ClosedRoomStatus[n] = 4;
    Glob.BoardNumber = 2;
    {
        // In the closed-room form, all eight boards have status 4 and are disabled. Building the
        // dialog already resets SelectedBoard from 3 to 0, and OK leaves it there.
        TDilgSbrd dialog(nullptr, true);
        EXPECT_EQ(Glob.SelectedBoard, 0);
        for (int n = 0; n < 8; ++n) EXPECT_FALSE(dialog.Boards[n]->isEnabled());
        dialog.BitBtn1->click();
    }
    EXPECT_EQ(Glob.SelectedBoard, 0);
}

}  // namespace
}  // namespace quorvel::options
