/*
 * Checks that dealing 20 boards whose conditions can never be met fills the dialog's two result
 * labels with one "X" per board as they are dealt.
 */
#include "engine/ui/deal_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "engine/engine_state.h"
#include "engine/restricted_deals.h"

namespace quorvel::engine {
namespace {

TEST(TDilgDeal, ShowsTheResultsOfEveryBoardAsTheyAreDealt) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    // A QApplication has to exist before any widget is built, so it comes before the dialog.
    QApplication app(argc, argv);
    ResetEngineState();
    Engine.deals.DealConditions = openDealConditions();
    Engine.deals.DealConditions.MinHCP[North] = 38;  // never met: every board an "X"
    TDilgDeal dialog;
    dialog.show();
    std::int32_t boards = 20, seed1 = 1, seed2 = 2, tries = 2;
    ASSERT_TRUE(GenerateRestrictedDeals(boards, seed1, seed2, tries));
    // The 20 boards are split between the labels: 16 marks on the first and the remaining 4 on the
    // second.
    EXPECT_EQ(dialog.LbSatisfy1->text(), QString(16, 'X'));
    EXPECT_EQ(dialog.LbSatisfy2->text(), "XXXX");
}

}  // namespace
}  // namespace quorvel::engine
