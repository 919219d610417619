// The 4NT choices of the option form reach the engine through the system's alert file: the
// same ask gets simple Blackwood's count of aces, or key cards for the agreed suit in the
// 1430 or the 3014 order, by the options the system was generated with.
#include <gtest/gtest.h>

#include "compiler/alert_file.h"
#include "compiler/system_files.h"
#include "engine/engine_options.h"
#include "engine/play_levels.h"
#include "engine_test_support.h"
#include "library/library_fixture.h"
#include "support/bidding_deals.h"
#include "support/table_bidding.h"

namespace quorvel::engine {
namespace {

class AceAskingTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(SetPlayParameters(Engine.levels, 1, kDeclarerSide).ok());
    }
};

// North opens 1S and asks with 4NT (given) after South's reply; South answers. With a
// spade fit key cards count the spade king; without a fit the key-card-when-agreed choice
// answers plain aces, and the always-key-card choice counts key cards for the suit the
// auction agreed last (South's hearts here, with the heart king).
TEST_F(AceAskingTest, TheAnswerFollowsTheSystemsFourNotrumpChoice) {
    const struct {
        const char* south;
        const char* reply;    // South's call between 1S and 4NT
        std::array<const char*, 4> answers;  // simple, key cards if agreed 1430 / 0314, always 1430
    } cases[] = {
        {"KT98.A43.J2.Q953", "3S", {"5D", "5H", "5H", "5H"}},  // one ace and the trump king
        {"T985.A43.AJ2.Q95", "3S", {"5H", "5H", "5H", "5H"}},  // two aces
        {"KT98.Q43.QJ2.Q95", "2S", {"5C", "5C", "5D", "5C"}},  // no ace, the trump king
        {"T985.KQ4.AJ2.Q95", "3S", {"5D", "5C", "5D", "5C"}},  // one ace, no trump king
        {"T5.AKJ43.J92.Q95", "2H", {"5D", "5D", "5D", "5H"}},  // no fit, one ace; hearts taken as agreed
    };
    const struct {
        int fourNT, keyCard;
        const char* name;
    } systems[] = {{0, 0, "simple"}, {1, 1, "1430 if agreed"}, {1, 0, "0314 if agreed"}, {2, 1, "1430"}};
    for (std::size_t n = 0; n < std::size(systems); ++n) {
        const auto& s = systems[n];
        SCOPED_TRACE(s.name);
        compiler::SystemOptions o;
        compiler::RaisesByApproach raises;
        compiler::SetDefaultOptions(o, raises);
        o.FourNTConvention = s.fourNT;
        o.KeyCardResponses = s.keyCard;
        const auto g = test::generate(test::systemOf(s.name, o), "AK");
        ASSERT_EQ(g->outcome.CompileErrorCount, 0) << g->log;
        auto tables = test::loadSystemTables(g->folder.path(), g->code);
        ASSERT_TRUE(tables) << tables.error().message;
        auto alert = compiler::ReadAlertFile(g->folder.path() / compiler::alertFileName(g->code));
        ASSERT_TRUE(alert) << alert.error().message;
        EXPECT_EQ(alert.value().fourNTConvention, s.fourNT);
        EXPECT_EQ(alert.value().keyCardResponses, s.keyCard);
        test::TableBidding bidding(tables.value(), tables.value());
        for (const auto& c : cases) {
            SCOPED_TRACE(c.south);
            test::AuctionCase deal;
            ASSERT_TRUE(test::detail::readLine(std::string("x | N | None | N:AQJ43.KQ2.KQ3.K2 J2.JT98.T987.J87 ") +
                                                   c.south + " 765.765.A654.AT4 | P",
                                               deal));
            test::setBoard(deal.deal, North, 0);
            EngineOptions.HumanSeats = {};
            EngineOptions.HumanSeats[North] = 1;
            ASSERT_TRUE(bidding.newAuction());
            // The game sets these from the system's alert file before each call.
            Engine.auction.ConventionDigits = {static_cast<std::uint8_t>(alert.value().fourNTConvention),
                                               static_cast<std::uint8_t>(alert.value().keyCardResponses)};
            std::string auction;
            for (const char* given : {"1S ", "", "", "", "4N ", "", ""}) {
                auction += test::trimmedCall(bidding.call(given).call) + " ";
            }
            EXPECT_EQ(auction, std::string("1S P ") + c.reply + " P 4N P " + c.answers[n] + " ");
        }
    }
}

}  // namespace
}  // namespace quorvel::engine
