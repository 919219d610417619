/*
 * Checks that the deal dialog, once shown, marks each board the engine generates as O or X in two
 * label rows. With North needing 38 points, none of the twenty boards qualifies: sixteen X fill
 * the first row and four the second.
 */
#include "game/ui/deal_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "engine/engine_state.h"
#include "engine/restricted_deals.h"
#include "state/messages.h"
#include "support/qt_application.h"

namespace quorvel::game {
namespace {

TEST(TDilgDeal, ShowsTheResultsOfEveryBoardAsTheyAreDealt) {
    test::qtApplication();
    state::LoadEnglishMessages();
    engine::ResetEngineState();
    auto& conditions = engine::Engine.deals.DealConditions;
    conditions = engine::openDealConditions();
    conditions.MinHCP[engine::North] = 38;  // never met: every board an "X"
    TDilgDeal dialog;
    dialog.show();
    EXPECT_EQ(dialog.Label2->text(), "O = The restrictions are satisfied,   X = Not satisfied");
    // Twenty boards end up as 16 marks in LbSatisfy1 and the remaining 4 in LbSatisfy2.
    std::int32_t boards = 20, seed1 = 1, seed2 = 2, tries = 2;
    ASSERT_TRUE(engine::GenerateRestrictedDeals(boards, seed1, seed2, tries));
    EXPECT_EQ(dialog.LbSatisfy1->text(), QString(16, 'X'));
    EXPECT_EQ(dialog.LbSatisfy2->text(), "XXXX");
}

}  // namespace
}  // namespace quorvel::game
