// The drivers' tests: recording table hooks in place of the window, the default system
// "ACS" of the installation tree loaded for both sides, and a session of dealt boards.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "engine/restricted_deals.h"
#include "game/bidding_systems.h"
#include "game/game_hooks.h"
#include "game/session_flow.h"
#include "state/config.h"
#include "state/data_folders.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "state/table_hooks.h"
#include "support/test_support.h"

namespace quorvel::game::test {

// What the hooks saw. Boxes are answered from `answers` (false when it runs dry).
struct HookLog {
    std::vector<std::string> status;
    std::vector<int> sounds;
    std::vector<std::pair<platform::BoxKind, std::string>> boxes;
    std::deque<bool> answers;
    int timer1 = -1;  // the last interval armed, -1 while stopped
    int cardsShown = 0;
    std::vector<std::string> played;  // every card shown, in order
    int callsShown = 0;
    std::string openingLead = "   ";
    bool claimAnswer = false;
    std::array<std::string, 3> claimLines;
    bool restrictedDealAnswer = false;

    std::string lastStatus() const { return status.empty() ? std::string() : status.back(); }
};
inline HookLog Log;

inline void installRecordingHooks() {
    Log = HookLog{};
    state::Hooks = state::silentTableHooks();
    InstallGameHooks();
    state::Hooks.setStatusText = [](const std::string& text) { Log.status.push_back(text); };
    state::Hooks.PlaySoundIfEnabled = [](int kind) { Log.sounds.push_back(kind); };
    state::Hooks.messageBox = [](platform::BoxKind kind, const std::string& text) {
        Log.boxes.emplace_back(kind, text);
        if (Log.answers.empty()) return false;
        const bool answer = Log.answers.front();
        Log.answers.pop_front();
        return answer;
    };
    state::Hooks.armTimer1 = [](int ms) { Log.timer1 = ms; };
    state::Hooks.stopTimer1 = [] { Log.timer1 = -1; };
    state::Hooks.timer1Enabled = [] { return Log.timer1 >= 0; };
    state::Hooks.ShowPlayedCard = [] {
        ++Log.cardsShown;
        Log.played.push_back(state::Glob.CurrentCard.str());
    };
    state::Hooks.ShowCall = [] { ++Log.callsShown; };
    state::Hooks.chooseOpeningLead = [] { return Log.openingLead; };
    state::Hooks.askClaimOrConcession = [](const std::array<std::string, 3>& lines) {
        Log.claimLines = lines;
        return Log.claimAnswer;
    };
    state::Hooks.showRestrictedDealDialog = [] { return Log.restrictedDealAnswer; };
}

// Fresh state, English texts, recording hooks and ACS for both sides.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        state::resetGlob();
        engine::ResetEngineState();
        engine::resetEngineOptions();
        state::Config = state::QvConfig{};
        // The engine's sampling seeds come from the clock otherwise: a test would play
        // a different card now and then.
        state::Config.FixRandom = 1;
        state::LoadEnglishMessages();
        installRecordingHooks();
        state::DataFolders.BidsysFolder = (quorvel::test::installRoot() / "bidsys").string() + "/";
        state::Glob.SystemCodes = {"ACS", "ACS", "", "", "ACS", "ACS"};
        AllocBiddingTables();
        if (state::Glob.StartupError == 0) LoadBiddingSystems();
        ASSERT_EQ(state::Glob.StartupError, 0) << state::Glob.StartupErrorText;
    }
    void TearDown() override {
        FreeBiddingTables();
        state::Hooks = state::silentTableHooks();
    }

    // An automatic session whose boards come from fixed seeds.
    void dealSession(int seed1 = 11, int seed2 = 22) {
        StartAutomaticDeal();
        std::int32_t count = 8, s1 = seed1, s2 = seed2, tries = 1;
        ASSERT_TRUE(engine::GenerateRestrictedDeals(count, s1, s2, tries).ok());
    }
};

}  // namespace quorvel::game::test

#include "table/game_step.h"

namespace quorvel::game::test {

// Runs what the window would: the game step while Timer1 is armed, Continue while it is
// shown, a click while a completed trick waits; stops when a human must act, or when
// `done` holds once no step is pending.
template <typename Done>
void runSteps(Done done, int limit = 4000) {
    for (int i = 0; i < limit; ++i) {
        if (Log.timer1 < 0 && done()) return;
        if (Log.timer1 >= 0) {
            table::GameStep();
        } else if (state::stepVisible(state::StepControl::ContinueBtn)) {
            table::ContinueBtnClick();
        } else if (state::Glob.GamePhase == state::Phase::Play && state::Glob.TrickPause == 1) {
            table::FormClick();
        } else {
            return;
        }
    }
}
inline void runSteps() {
    runSteps([] { return false; });
}

}  // namespace quorvel::game::test
