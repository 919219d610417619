// ResetSession, ResetTableDisplay, the practice starters and the end of a board.
#include "game/session_flow.h"

#include <algorithm>

#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "engine/restricted_deals.h"
#include "game/config.h"
#include "game/deal_choices.h"
#include "game/menu_states.h"
#include "game/messages.h"
#include "game/neighbour_services.h"
#include "game/qvglob.h"
#include "game/table_hooks.h"
#include "game/text_routines.h"
#include "network/network_services.h"
#include "platform/message_loop.h"
#include "scoring/seat_routines.h"

namespace quorvel::game {

namespace {

using engine::Engine;
using engine::EngineOptions;

void takeSessionSeeds() {
    if (Config.FixRandom == 1) {
        EngineOptions.SeedStart1 = engine::kFixedSeed1;
        EngineOptions.SeedStart2 = engine::kFixedSeed2;
        return;
    }
    const ClockSeeds seeds = DealSeedsFromClock();
    EngineOptions.SeedStart1 = static_cast<std::uint16_t>(seeds.first);
    EngineOptions.SeedStart2 = static_cast<std::uint16_t>(seeds.second);
}

void writeLogsOfEndingSession() {
    const QVglob& g = Glob;
    WriteLogOfRunningSession();
    if (g.TwoTeamMatch == 1 && g.PlayHandRecords != 1) WriteTeamSessionLog();
}

void numberBoards() {
    for (int i = 0; i < kMaxBoards; ++i) Glob.BoardScoreTable.BoardNumbers[i] = i + 1;
}

// Deals BoardCount boards from DealChoices' seeds and accuracy into SessionDeals.
void generateBoards() {
    std::int32_t count = Glob.BoardCount;
    std::int32_t seed1 = DealChoices.DealSeed1;
    std::int32_t seed2 = DealChoices.DealSeed2;
    std::int32_t tries = std::max(DealChoices.DealAccuracy, 1);
    const Status dealt = engine::GenerateRestrictedDeals(count, seed1, seed2, tries);
    if (!dealt) Hooks.messageBox(platform::BoxKind::Error, dealt.error().message);
}

void seedsFromClock() {
    const ClockSeeds seeds = DealSeedsFromClock();
    DealChoices.DealSeed1 = seeds.first;
    DealChoices.DealSeed2 = seeds.second;
    DealChoices.DealSeedNumber = seeds.clock;
}

}  // namespace

void ResetSession() {
    QVglob& g = Glob;
    g.GamePhase = -1;
    g.BoardNumber = 0;
    setStepVisible(StepControl::FreePlayLabel, false);
    scoring::ClearStatusLine();
    takeSessionSeeds();
    writeLogsOfEndingSession();
    // The log written, the session's file is forgotten: the next session keeps its own.
    CurrentTournamentFile.clear();
    g.clearSessionKinds();
    g.GuideKind = 0;
    g.LogPending = 0;
    if (g.SwapActive == 1) {
        scoring::SwapDummyToDeclarer();
        g.SwapActive = 0;
    }
    g.resetBoardScoreTable();
}

void ResetTableDisplay() {
    QVglob& g = Glob;
    g.GamePhase = 0;
    Hooks.HideAllCards();
    Hooks.HideHandPanels();
    Hooks.ClearTrick();
    Hooks.HidePlayPanel();
    Hooks.HideContract();
    // No board is under way: the turn marker of the session before goes.
    Hooks.ShowDealerMarker();
    Hooks.ShowSessionCaption();
    Hooks.ShowBoardPanel();
    Hooks.ShowAuctionDisplay();
    Hooks.HideBidPanels();
    for (StepControl control : {StepControl::SessionStartLabel, StepControl::PlayStartBtn,
                                StepControl::ContinueBtn, StepControl::GuideBtn}) {
        setStepVisible(control, false);
    }
    if (Config.OneHandPlay != 0) {
        setStepVisible(StepControl::AuctionStartBtn, false);
        setStepVisible(StepControl::ButtonBorder, false);
    } else {
        setStepVisible(StepControl::ButtonBorder, true);
        Hooks.setStepCaption(StepControl::AuctionStartBtn, Texts.MessageTexts[4]);
        setStepVisible(StepControl::AuctionStartBtn, true);
    }
    for (int i = 0; i < kMaxBoards; ++i) {
        g.BoardScoreTable.BoardVulnerability[i] = Engine.deals.SessionDeals.Vulnerability[i];
    }
    const bool recorded = g.ReviewHandRecords == 1 || g.FollowHandRecords == 1;
    Hooks.setMenuCaption("PrivateScoreCmd", Texts.MessageTexts[recorded ? 79 : 78]);
    UpdateMenuStates();
}

void StartAutomaticDeal() {
    QVglob& g = Glob;
    g.SessionFromFile = 0;
    ResetSession();
    g.BoardCount = 8;
    g.CommentLineCount = 0;
    DealChoices.DealAccuracy = 1;
    DealChoices.DealDealerChoice = 4;
    DealChoices.DealVulnerabilityChoice = 4;
    seedsFromClock();
    Engine.deals.DealConditions = engine::openDealConditions();
    generateBoards();
    numberBoards();
    network::NetStartSession();
    ResetTableDisplay();
}

int StartConditionalDeal() {
    QVglob& g = Glob;
    if (!Hooks.showRestrictedDealDialog()) return 0;
    g.CommentLineCount = 0;
    g.SessionFromFile = 0;
    ResetSession();
    g.BoardCount = std::clamp(DealChoices.BoardsToDeal, 1, kMaxBoards);
    Hooks.openDealProgress();
    generateBoards();
    Hooks.closeDealProgress();
    const auto& satisfied = Engine.deals.DealSatisfied;
    if (std::any_of(satisfied.begin(), satisfied.end(),
                    [](std::uint8_t s) { return s == engine::kConditionsNotMet; })) {
        ++g.BusyFlag;
        platform::processMessages();
        --g.BusyFlag;
        Hooks.showDealCompleted(engine::RestrictionResultTexts());
    }
    engine::ApplyDealChoices(DealChoices.DealDealerChoice, DealChoices.DealVulnerabilityChoice);
    numberBoards();
    network::NetStartSession();
    ResetTableDisplay();
    return 1;
}

void ShowFinishedBoard() {
    QVglob& g = Glob;
    g.WorkingHands = g.DealtHands;
    for (auto& hand : g.DisplayedHands) hand.fill(HandText("-"));
    if (g.GamePhase == 2) Hooks.ClearTrick();
    const int savedMode = Config.HandDisplayMode;
    const int savedPhase = g.GamePhase;
    Config.HandDisplayMode = 1;
    g.GamePhase = 1;
    Hooks.ShowHands();
    Config.HandDisplayMode = savedMode;
    g.GamePhase = savedPhase;
    Hooks.HideAuctionDisplay();
    Hooks.ShowAuctionPanel();
    Hooks.HidePlayPanel();
    ShowNextBoardButtons();
}

void ShowNextBoardButtons() {
    const QVglob& g = Glob;
    if (g.BoardNumber < g.BoardCount) {
        Hooks.setStepCaption(StepControl::AuctionStartBtn, Texts.MessageTexts[5]);
        setStepVisible(StepControl::AuctionStartBtn, true);
        setStepVisible(StepControl::ButtonBorder, true);
        setStepVisible(StepControl::PlayStartBtn, false);
        setStepVisible(StepControl::ContinueBtn, false);
        scoring::ClearStatusLine();
    } else {
        for (StepControl control : {StepControl::PlayStartBtn, StepControl::ContinueBtn,
                                    StepControl::AuctionStartBtn, StepControl::ButtonBorder}) {
            setStepVisible(control, false);
        }
        if (Config.OneHandPlay != 0) {
            setStatusText("Ready for deal");
        } else {
            scoring::ClearStatusLine();
            setStepVisible(StepControl::SessionStartLabel, true);
        }
    }
    UpdateMenuStates();
}

}  // namespace quorvel::game
