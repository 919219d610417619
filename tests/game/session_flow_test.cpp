// Starting practice sessions, the table they leave, and the end of the last board.
#include "game/session_flow.h"

#include "game_fixture.h"
#include "state/deal_choices.h"
#include "state/messages.h"

namespace quorvel::game::test {

namespace {

using SessionFlowTest = GameTest;

// With FixRandom set, an automatic deal must leave the game Ready with eight boards that were not
// read from a file. The auction-start step must be shown and its caption set. The engine's two
// seeds must hold the fixed values checked here.
TEST_F(SessionFlowTest, AnAutomaticDealReadiesEightBoards) {
    Config.FixRandom = 1;
    // Only captions of the auction-start control are recorded, so the last status entry is the
    // caption that control was given last.
    Hooks.setStepCaption = [](state::StepControl control, const std::string& text) {
        if (control == state::StepControl::AuctionStartBtn) Log.status.push_back("caption " + text);
    };
    StartAutomaticDeal();
    EXPECT_EQ(Glob.GamePhase, state::Phase::Ready);
    EXPECT_EQ(Glob.BoardCount, 8);
    EXPECT_EQ(Glob.SessionFromFile, 0);
    EXPECT_EQ(engine::Engine.deals.SessionDeals.SessionDealCount, 8);
    EXPECT_EQ(Glob.BoardScoreTable.BoardNumbers[7], 8);
    EXPECT_TRUE(state::stepVisible(state::StepControl::AuctionStartBtn));
    EXPECT_FALSE(state::stepVisible(state::StepControl::SessionStartLabel));
    EXPECT_EQ(Log.status.back(), "caption Start Auction");
    EXPECT_EQ(engine::EngineOptions.SeedStart1, 12345);
    EXPECT_EQ(engine::EngineOptions.SeedStart2, 43517);
    // Every board's vulnerability in the score table must match the engine's session deal, and
    // each board's own declarer starts at 4.
    for (int board = 0; board < 8; ++board) {
        EXPECT_EQ(Glob.BoardScoreTable.BoardVulnerability[board],
                  engine::Engine.deals.SessionDeals.Vulnerability[board]);
        EXPECT_EQ(Glob.BoardScoreTable.OwnDeclarer[board], 4);
    }
}

// dealSession leaves eight boards. Board 1's declarer is marked first, so a return of 0 with the
// mark and count unchanged shows that declining the restricted deal touched nothing.
TEST_F(SessionFlowTest, ACancelledRestrictedDealLeavesTheSessionAlone) {
    dealSession();
    Glob.BoardScoreTable.OwnDeclarer[0] = 1;
    Log.restrictedDealAnswer = false;
    EXPECT_EQ(StartConditionalDeal(), 0);
    EXPECT_EQ(Glob.BoardScoreTable.OwnDeclarer[0], 1);
    EXPECT_EQ(Glob.BoardCount, 8);
}

// The restricted deal is accepted for five boards with North always dealing and vulnerability
// choice 0, which every dealt board must carry.
TEST_F(SessionFlowTest, ARestrictedDealWithAFixedDealer) {
    Log.restrictedDealAnswer = true;
    state::DealChoices.BoardsToDeal = 5;
    state::DealChoices.DealAccuracy = 10;
    state::DealChoices.DealDealerChoice = engine::North;
    state::DealChoices.DealVulnerabilityChoice = 0;
    state::DealChoices.DealSeed1 = 3;
    state::DealChoices.DealSeed2 = 4;
    engine::Engine.deals.DealConditions = engine::openDealConditions();
    engine::Engine.deals.DealConditions.MinLen[3 * 4 + engine::North] = 6;  // six spades
    // The completion hook leaves a 99 in the sounds log, so counting 99s tells how often the
    // results were shown.
    Hooks.showDealCompleted = [](const std::array<std::string, 2>&) { Log.sounds.push_back(99); };
    EXPECT_EQ(StartConditionalDeal(), 1);
    const auto completed = std::count(Log.sounds.begin(), Log.sounds.end(), 99);
    EXPECT_EQ(Glob.BoardCount, 5);
    EXPECT_EQ(Glob.GamePhase, state::Phase::Ready);
    const auto& deals = engine::Engine.deals;
    bool allMet = true;
    for (int board = 0; board < 5; ++board) {
        EXPECT_EQ(deals.SessionDeals.Dealer[board], engine::North);
        EXPECT_EQ(deals.SessionDeals.Vulnerability[board], 0);
        allMet = allMet && deals.DealSatisfied[board] == engine::kConditionsMet;
    }
    // If every board met its conditions the hook must not run; if any board missed, it runs
    // exactly once.
    EXPECT_EQ(completed, allMet ? 0 : 1) << "the results are shown only when a board missed";
}

// On board 7 of 8 the auction-start step stays. On board 8 it and the button border go, and the
// session-start label appears. Under a table-manager link the status line also reads "Ready for
// deal".
TEST_F(SessionFlowTest, TheLastBoardEndsWithTheSessionPrompt) {
    dealSession();
    Glob.BoardNumber = 7;
    ShowNextBoardButtons();
    EXPECT_TRUE(state::stepVisible(state::StepControl::AuctionStartBtn));
    Glob.BoardNumber = 8;
    ShowNextBoardButtons();
    EXPECT_FALSE(state::stepVisible(state::StepControl::AuctionStartBtn));
    EXPECT_FALSE(state::stepVisible(state::StepControl::ButtonBorder));
    EXPECT_TRUE(state::stepVisible(state::StepControl::SessionStartLabel));
    Config.OneHandPlay = state::link_mode::TableManager;
    ShowNextBoardButtons();
    EXPECT_EQ(Log.lastStatus(), "Ready for deal");
}

}  // namespace
}  // namespace quorvel::game::test
