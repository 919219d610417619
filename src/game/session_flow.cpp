// ResetSession, ResetTableDisplay, the practice starters and the end of a board.
#include "game/session_flow.h"

#include <algorithm>

#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "engine/restricted_deals.h"
#include "game/neighbour_services.h"
#include "network/network_services.h"
#include "platform/message_loop.h"
#include "state/config.h"
#include "state/deal_choices.h"
#include "state/menu_states.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "state/seat_routines.h"
#include "state/table_hooks.h"
#include "state/text_routines.h"

namespace quorvel::game {

namespace {

using engine::Engine;
using engine::EngineOptions;

// With FixRandom 1, every session starts the engine from the same fixed seed pair. Otherwise both
// seeds come from one clock reading, narrowed to 16 bits.
void takeSessionSeeds() {
    if (Config.FixRandom == 1) {
        EngineOptions.SeedStart1 = engine::kFixedSeed1;
        EngineOptions.SeedStart2 = engine::kFixedSeed2;
        return;
    }
    const state::ClockSeeds seeds = state::DealSeedsFromClock();
    EngineOptions.SeedStart1 = static_cast<std::uint16_t>(seeds.first);
    EngineOptions.SeedStart2 = static_cast<std::uint16_t>(seeds.second);
}

// The results log is written first. The LASTSESS.2LG team log follows only in a two-team match not
// played from hand records.
void writeLogsOfEndingSession() {
    const state::QVglob& g = Glob;
    WriteLogOfRunningSession();
    if (g.TwoTeamMatch == 1 && g.PlayHandRecords != 1) WriteTeamSessionLog();
}

// All kMaxBoards slots are numbered, not just BoardCount: slot i shows board i + 1.
void numberBoards() {
    for (int i = 0; i < state::kMaxBoards; ++i) Glob.BoardScoreTable.BoardNumbers[i] = i + 1;
}

// Deals BoardCount boards from DealChoices' seeds and accuracy into SessionDeals.
void generateBoards() {
    // The engine takes 32-bit locals. A DealAccuracy below 1 is raised to 1, so the tries count is
    // never zero or negative. A failed deal is only reported in an error box.
    std::int32_t count = Glob.BoardCount;
    std::int32_t seed1 = state::DealChoices.DealSeed1;
    std::int32_t seed2 = state::DealChoices.DealSeed2;
    std::int32_t tries = std::max(state::DealChoices.DealAccuracy, 1);
    const Status dealt = engine::GenerateRestrictedDeals(count, seed1, seed2, tries);
    if (!dealt) Hooks.messageBox(platform::BoxKind::Error, dealt.error().message);
}

// Both deal seeds and the seed number come from a single clock reading, so they stay consistent
// with each other.
void seedsFromClock() {
    const state::ClockSeeds seeds = state::DealSeedsFromClock();
    state::DealChoices.DealSeed1 = seeds.first;
    state::DealChoices.DealSeed2 = seeds.second;
    state::DealChoices.DealSeedNumber = seeds.clock;
}

}  // namespace

// The order matters. The logs are written while the session kinds, LogPending and
// CurrentTournamentFile still describe the ending session, because they decide which logs are
// written and where. Only after that are those values cleared and the score table reset.
void ResetSession() {
    state::QVglob& g = Glob;
    // This clears the finished-board flag set by ShowFinishedBoard, so hands are drawn normally
    // again.
    g.FinishedBoardShown = 0;
    g.GamePhase = state::Phase::NoBoard;
    g.BoardNumber = 0;
    state::setStepVisible(state::StepControl::FreePlayLabel, false);
    state::ClearStatusLine();
    takeSessionSeeds();
    writeLogsOfEndingSession();
    // The log written, the session's file is forgotten: the next session keeps its own.
    CurrentTournamentFile.clear();
    g.clearSessionKinds();
    g.GuideKind = state::guide_kind::None;
    g.LogPending = 0;
    // A user still holding declarer's seat hands it back first. SwapDummyToDeclarer reads
    // SwapActive 1 as the hand-back, so the flag is cleared only after the call.
    if (g.SwapActive == 1) {
        state::SwapDummyToDeclarer();
        g.SwapActive = 0;
    }
    g.resetBoardScoreTable();
}

void ResetTableDisplay() {
    state::QVglob& g = Glob;
    // The table is set to Ready, and every board display and step button of the previous session
    // is hidden.
    g.GamePhase = state::Phase::Ready;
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
    for (state::StepControl control :
         {state::StepControl::SessionStartLabel, state::StepControl::PlayStartBtn,
          state::StepControl::ContinueBtn, state::StepControl::GuideBtn}) {
        state::setStepVisible(control, false);
    }
    // While a link plays (OneHandPlay not None), the auction start button and its border stay
    // hidden. Otherwise the button shows MessageTexts[4].
    if (Config.OneHandPlay != state::link_mode::None) {
        state::setStepVisible(state::StepControl::AuctionStartBtn, false);
        state::setStepVisible(state::StepControl::ButtonBorder, false);
    } else {
        state::setStepVisible(state::StepControl::ButtonBorder, true);
        Hooks.setStepCaption(state::StepControl::AuctionStartBtn, Texts.MessageTexts[4]);
        state::setStepVisible(state::StepControl::AuctionStartBtn, true);
    }
    // Vulnerabilities are copied from SessionDeals for all kMaxBoards slots. Callers must
    // therefore deal or read the boards before calling this.
    for (int i = 0; i < state::kMaxBoards; ++i) {
        g.BoardScoreTable.BoardVulnerability[i] = Engine.deals.SessionDeals.Vulnerability[i];
    }
    // Reviewed or followed hand records caption the private score entry with MessageTexts[79];
    // every other session uses MessageTexts[78].
    const bool recorded = g.ReviewHandRecords == 1 || g.FollowHandRecords == 1;
    Hooks.setMenuCaption("PrivateScoreCmd", Texts.MessageTexts[recorded ? 79 : 78]);
    state::UpdateMenuStates();
}

void StartAutomaticDeal() {
    state::QVglob& g = Glob;
    // SessionFromFile is cleared before ResetSession, as in the other practice starter.
    g.SessionFromFile = 0;
    ResetSession();
    // The deal choices are overwritten each time: 8 boards, accuracy 1, and dealer and
    // vulnerability choice 4. New clock seeds and open conditions then deal the boards without
    // restrictions.
    g.BoardCount = 8;
    g.CommentLineCount = 0;
    state::DealChoices.DealAccuracy = 1;
    state::DealChoices.DealDealerChoice = 4;
    state::DealChoices.DealVulnerabilityChoice = 4;
    seedsFromClock();
    Engine.deals.DealConditions = engine::openDealConditions();
    // Dealing comes before numbering and the network start. ResetTableDisplay comes last because
    // it copies the vulnerabilities of the dealt boards.
    generateBoards();
    numberBoards();
    network::NetStartSession();
    ResetTableDisplay();
}

int StartConditionalDeal() {
    state::QVglob& g = Glob;
    // A cancelled dialog returns before ResetSession, so the running session is untouched.
    if (!Hooks.showRestrictedDealDialog()) return 0;
    g.CommentLineCount = 0;
    g.SessionFromFile = 0;
    ResetSession();
    // BoardsToDeal is clamped, e.g. 0 gives 1 board and anything above kMaxBoards gives
    // kMaxBoards.
    g.BoardCount = std::clamp(state::DealChoices.BoardsToDeal, 1, state::kMaxBoards);
    Hooks.openDealProgress();
    generateBoards();
    Hooks.closeDealProgress();
    const auto& satisfied = Engine.deals.DealSatisfied;
    if (std::any_of(satisfied.begin(), satisfied.end(),
                    [](std::uint8_t s) { return s == engine::kConditionsNotMet; })) {
        // When any board missed its conditions, pending window messages are handled before the
        // results box. BusyFlag is raised around this, so game handlers ignore those messages.
        ++g.BusyFlag;
        platform::processMessages();
        --g.BusyFlag;
        Hooks.showDealCompleted(engine::RestrictionResultTexts());
    }
    // Dealer and vulnerability choices are applied after dealing, to the boards just dealt.
    engine::ApplyDealChoices(state::DealChoices.DealDealerChoice,
                             state::DealChoices.DealVulnerabilityChoice);
    numberBoards();
    network::NetStartSession();
    ResetTableDisplay();
    return 1;
}

void ShowFinishedBoard() {
    state::QVglob& g = Glob;
    // Play is undone: the working hands go back to the dealt ones, and every displayed card text
    // becomes "-".
    g.WorkingHands = g.DealtHands;
    for (auto& hand : g.DisplayedHands) hand.fill(state::HandText("-"));
    if (g.GamePhase == state::Phase::Play) Hooks.ClearTrick();
    // From here on every drawing of the hands (after a change of player mode, seat or
    // display option too) shows the board as it ended: all four face up, drawn as in the
    // auction.
    g.FinishedBoardShown = 1;
    // HandDisplayMode 1 and the Auction phase are set only for the ShowHands call. Both are
    // restored at once, so the rest of the program sees the real mode and phase.
    const int savedMode = Config.HandDisplayMode;
    const state::Phase savedPhase = g.GamePhase;
    Config.HandDisplayMode = 1;
    g.GamePhase = state::Phase::Auction;
    Hooks.ShowHands();
    Config.HandDisplayMode = savedMode;
    g.GamePhase = savedPhase;
    Hooks.HideAuctionDisplay();
    Hooks.ShowAuctionPanel();
    Hooks.HidePlayPanel();
    ShowNextBoardButtons();
}

void ShowNextBoardButtons() {
    const state::QVglob& g = Glob;
    // Boards are left, e.g. BoardNumber 3 of 8: the auction button is captioned MessageTexts[5]
    // for the next board.
    if (g.BoardNumber < g.BoardCount) {
        Hooks.setStepCaption(state::StepControl::AuctionStartBtn, Texts.MessageTexts[5]);
        state::setStepVisible(state::StepControl::AuctionStartBtn, true);
        state::setStepVisible(state::StepControl::ButtonBorder, true);
        state::setStepVisible(state::StepControl::PlayStartBtn, false);
        state::setStepVisible(state::StepControl::ContinueBtn, false);
        state::ClearStatusLine();
    } else {
        // The session is over and every step button is hidden. A link shows "Ready for deal";
        // otherwise the session start label appears.
        for (state::StepControl control :
             {state::StepControl::PlayStartBtn, state::StepControl::ContinueBtn,
              state::StepControl::AuctionStartBtn, state::StepControl::ButtonBorder}) {
            state::setStepVisible(control, false);
        }
        if (Config.OneHandPlay != state::link_mode::None) {
            state::setStatusText("Ready for deal");
        } else {
            state::ClearStatusLine();
            state::setStepVisible(state::StepControl::SessionStartLabel, true);
        }
    }
    state::UpdateMenuStates();
}

}  // namespace quorvel::game
