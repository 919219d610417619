// ShapeAdjustment of the seat to call (South): voids and singletons against partner's and
// the opponents' suits, honours partner's shortness makes useless, and a ruffing value.
#include "engine/shape_adjustment.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/engine_options.h"
#include "engine/hand_features.h"
#include "engine_test_support.h"

namespace quorvel::engine {
namespace {

class ShapeAdjustmentTest : public testing::EngineTest {
protected:
    // Rebuilds the fixture for one call. It sets the aggressiveness, makes South the seat to call
    // and deals only South's hand. It then applies `shown` to fresh seat inference, computes hand
    // features, sets the strain, runs ShapeAdjustment and returns Engine.match.ShapeAdjust.
    int adjust(const char* south, const std::function<void(SeatInferenceRecord&)>& shown,
               int strain = NoStrain, int aggressiveness = 2) {
        // SetUp runs again on each call because one test calls adjust once per row, and each row
        // must start from clean engine state.
        SetUp();
        EngineOptions.AggressivenessType = static_cast<std::uint8_t>(aggressiveness);
        Engine.auction.EngineAuction.SeatToCall = South;
        auto& deal = Engine.deals.WorkDeal.Deal;
        // The deal is emptied so that only South holds cards.
        deal = {};
        testing::setHand(deal, South, south);
        // The reset must come before `shown`, or it would wipe the lengths the row sets.
        ResetSeatInference();
        shown(Engine.inference.SeatInference);
        // Hand features are computed only after South's hand and the shown lengths are in place.
        HandFeatures();
        Engine.match.TestStrain = static_cast<std::uint8_t>(strain);
        ShapeAdjustment();
        return Engine.match.ShapeAdjust;
    }
};

TEST_F(ShapeAdjustmentTest, ShortSuitsAndWastedHonours) {
    const auto westHearts = [](SeatInferenceRecord& s) { s.WLenMin[Hearts][West] = 5; };
    const auto northHearts = [](SeatInferenceRecord& s) {
        s.WLenMin[Hearts][North] = 5;
        s.SLenMin[Hearts][North] = 5;
    };
    // This caps North's club length at one, so South's club honours face partner's shortness.
    const auto northShortClubs = [](SeatInferenceRecord& s) { s.WLenMax[Clubs][North] = 1; };
    struct Row {
        const char* name;
        const char* south;
        std::function<void(SeatInferenceRecord&)> shown;
        int expected;
        // Every row but the last leaves this at NoStrain; the last tests a singleton honour in
        // hearts.
        int strain = NoStrain;
    };
    const Row rows[] = {
        {"nothing shown", "AK32.K32.Q32.432", [](SeatInferenceRecord&) {}, 0},
        {"void in the opponents' suit, partner silent", "AK432.-.Q5432.432", westHearts, 1},
        {"singleton in the opponents' suit", "AK432.2.Q543.432", westHearts, 1},
        {"singleton ace in the opponents' suit", "K5432.A.Q543.432", westHearts, 0},
        {"void in partner's long suit", "AK432.-.Q5432.432", northHearts, -2},
        {"small cards opposite partner's shortness", "AK32.AK32.Q32.32", northShortClubs, 2},
        {"a lone ace opposite partner's shortness", "KQ32.KQ3.Q32.A32", northShortClubs, 1},
        {"singleton honour in the strain", "AK5432.K.Q543.32", [](SeatInferenceRecord&) {}, 1,
         Hearts},
    };
    for (const Row& row : rows) {
        // The trace names the failing row, since all rows share one expectation line.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(adjust(row.south, row.shown, row.strain), row.expected);
    }
}

TEST_F(ShapeAdjustmentTest, RuffingValueInSupport) {
    // Five hearts opposite four and a small singleton: one point more for types A and B.
    const auto partnerHearts = [](SeatInferenceRecord& s) { s.WLenMin[Hearts][North] = 4; };
    EXPECT_EQ(adjust("A32.KQ432.Q543.2", partnerHearts, NoStrain, 2), 1);
    // The same hand and shown lengths at aggressiveness 3 get no ruffing point.
    EXPECT_EQ(adjust("A32.KQ432.Q543.2", partnerHearts, NoStrain, 3), 0);
}

}  // namespace
}  // namespace quorvel::engine
