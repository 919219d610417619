/*
 * Carries out the Actions menu's board commands on the shared globals Glob, the engine state and
 * the display Hooks. Hint asks the engine for a call or a card and shows it in a box; because that
 * query moves the engine's state, Hint then restarts the auction or the play, replaying silently
 * up to the current call or card when any has been made. Undo picks an earlier call or trick as
 * the silent replay's target and restarts the same way. Rebid, Replay and Next Board clear the
 * display before restarting, and most commands return at once while BusyFlag is raised.
 */
#include "table/board_commands.h"

#include <algorithm>

#include "engine/auction_entries.h"
#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "game/auction_driver.h"
#include "game/card_entries.h"
#include "game/engine_preparation.h"
#include "game/neighbour_services.h"
#include "game/play_driver.h"
#include "game/session_flow.h"
#include "network/network_services.h"
#include "state/code_tables.h"
#include "state/config.h"
#include "state/menu_states.h"
#include "state/messages.h"
#include "state/output_words.h"
#include "state/qvglob.h"
#include "state/seat_routines.h"
#include "state/table_hooks.h"
#include "table/game_step.h"

namespace quorvel::table {

namespace {

using state::QVglob;
using state::StepControl;

// Message table entries that open the recommendation's box; the call or card, in the output
// language's words, is appended to them.
constexpr int kRecommendedCall = 177;
constexpr int kRecommendedPlay = 178;

// BusyFlag is raised while DelayWithMessages runs window messages, so a command clicked meanwhile
// returns instead of acting in the middle of a step.
bool busy() {
    return Glob.BusyFlag > 0;
}

// While a silent replay runs every seat is taken as human and nothing is drawn.
void startSilentReplay(state::ReplayKind kind) {
    // The player mode and seat kinds are saved before they are overwritten with multi-control and
    // all-user seats.
    QVglob& g = Glob;
    g.SilentReplay = kind;
    g.SavedPlayerMode = g.PlayerMode;
    g.PlayerMode = state::player_mode::MultiControl;
    g.SavedSeatKinds = g.SeatKinds;
    g.SeatKinds.fill(state::seat_kind::User);
}

// A step still pending from before belongs to the auction or play given up: it would act
// for whoever is to act now, the user included.
void restartAuction() {
    Hooks.stopTimer1();
    game::NewAuction();
    // The timer is armed only when the computer calls next, a replay runs or hand records are
    // reviewed; otherwise the auction waits for the user's call.
    if (Glob.NextCallerKind == state::seat_kind::Computer ||
        Glob.SilentReplay != state::ReplayKind::None || Glob.ReviewHandRecords == 1) {
        Hooks.armTimer1(5);
    }
}

void restartPlay() {
    // Unlike the auction, the play always arms Timer1 after restarting.
    Hooks.stopTimer1();
    game::NewPlay();
    Hooks.armTimer1(5);
}

// Only "P  " and three-character bids ending in a blank are translated: "3N " becomes "3" plus the
// strain word at index 4. Doubles, redoubles and other text come back unchanged.
std::string callWords(const std::string& call) {
    const state::OutputWords& words = state::outputWords(state::Config.OutputLanguage);
    if (call == "P  ") return std::string(words.pass);
    const auto strain =
        call.size() == 3 ? std::string_view("CDHSN").find(call[1]) : std::string_view::npos;
    if (strain != std::string_view::npos && call[2] == ' ') {
        return call.substr(0, 1) + std::string(words.strains[strain]);
    }
    return call;
}

// The suit letter becomes the first letter of the language's strain word, and an honour letter the
// first letter of its honour word; spot digits stay. Text shorter than three characters is
// returned as given.
std::string cardWords(std::string card) {
    const state::OutputWords& words = state::outputWords(state::Config.OutputLanguage);
    if (card.size() < 3) return card;
    const auto suit = std::string_view("CDHS").find(card[0]);
    if (suit != std::string_view::npos) card[0] = words.strains[suit][0];
    const auto honour = std::string_view("AKQJT").find(card[1]);
    if (honour != std::string_view::npos) card[1] = words.honours[honour][0];
    return card;
}

void showRecommendation(const std::string& text) {
    state::ClearStatusLine();
    Hooks.PlaySoundIfEnabled(5);
    Hooks.messageBox(platform::BoxKind::Information, text);
}

void hintCall() {
    QVglob& g = Glob;
    game::WriteHumanSeats();
    game::PrepareEngineForCall(g.SeatToAct);
    // HintMode is raised only around the engine's call and cleared before the result is checked,
    // so a failing call still leaves it at 0.
    engine::Engine.auction.HintMode = 1;
    std::int32_t given = 0, error = 0, declarer = 4, alert = 0;
    std::int32_t ruleMode = g.RuleMode, table = g.TableNumber, side = g.CallSide;
    std::string call = "   ";
    std::string contract = g.ContractText.str();
    const Status chosen = engine::EngineChooseCall(given, call, error, declarer, contract, alert,
                                                   ruleMode, table, side);
    engine::Engine.auction.HintMode = 0;
    if (!chosen) {
        state::ClearStatusLine();
        Hooks.messageBox(platform::BoxKind::Error, chosen.error().message);
        return;
    }
    showRecommendation(Texts.message(kRecommendedCall) + callWords(call));
}

void hintCard() {
    QVglob& g = Glob;
    game::CopyCardingOptions();
    // The play level is applied with 1 when the seat to play shares seat / 2 with the declarer,
    // and with 0 otherwise.
    const bool declarerSide = g.SeatToPlay / 2 == g.Declarer / 2;
    game::ApplyPlayParameters(state::Config.PlayLevel, declarerSide ? 1 : 0);
    state::HandStrings hands = g.WorkingHands;  // the engine's choice must not play the card
    state::CardText card = "   ";
    const Result<game::CardEntryResult> chosen =
        game::ChooseCardInEngine(hands, card, 1, g.SeatToPlay);
    if (!chosen) {
        state::ClearStatusLine();
        Hooks.messageBox(platform::BoxKind::Error, chosen.error().message);
        return;
    }
    showRecommendation(Texts.message(kRecommendedPlay) + cardWords(card.str()));
}

}  // namespace

// The slot is sent as two digits: 7 gives "SelectBoard07" and 12 gives "SelectBoard12".
void sendBoardToGuests(int slot) {
    if (Glob.PlayerMode != state::player_mode::Network || state::Net.NetHost != 1) return;
    const std::string digits = std::to_string(slot);
    network::NetSendCommand("SelectBoard" + std::string(digits.size() < 2 ? "0" : "") + digits);
}

void HintCmdClick() {
    QVglob& g = Glob;
    // A hint is refused while busy, during a replay, outside the auction and play, or when a
    // computer seat is to act.
    if (busy() || g.SilentReplay != state::ReplayKind::None) return;
    if (g.GamePhase == state::Phase::Auction && g.NextCallerKind != state::seat_kind::User) return;
    if (g.GamePhase == state::Phase::Play && g.NextPlayerKind != state::seat_kind::User) return;
    if (g.GamePhase != state::Phase::Auction && g.GamePhase != state::Phase::Play) return;
    state::ShowThinking();
    if (g.GamePhase == state::Phase::Auction) {
        hintCall();
        // The engine's choice changed its auction state: the auction is built up again.
        if (g.CallNumber > 1) {
            g.SilentReplayTarget = g.CallNumber;
            startSilentReplay(state::ReplayKind::Hint);
        }
        restartAuction();
        return;
    }
    hintCard();
    // The play is replayed only when a card has already been played; the target is the current
    // trick and card.
    if (g.TrickNumber > 1 || g.CardInTrick > 1) {
        g.SilentReplayTarget = g.TrickNumber;
        g.SilentReplayTargetCard = g.CardInTrick;
        startSilentReplay(state::ReplayKind::Hint);
    }
    Hooks.ClearTrick();
    restartPlay();
}

void UndoCmdClick() {
    QVglob& g = Glob;
    if (busy() || g.SilentReplay != state::ReplayKind::None) return;
    if (g.GamePhase == state::Phase::Auction) {
        // In Normal and Network modes the auction goes back past the computer's calls since the
        // user's and the user's own call: CallNumber 8 with 2 computer calls gives 5. Other modes
        // go back a full round, so 9 gives 5. A target of 1 or less starts a fresh auction without
        // replay.
        g.SilentReplayTarget = (g.PlayerMode == state::player_mode::Normal ||
                                g.PlayerMode == state::player_mode::Network)
                                   ? g.CallNumber - g.ComputerCallsSinceHuman - 1
                                   : g.CallNumber - 4;
        if (g.SilentReplayTarget > 1) startSilentReplay(state::ReplayKind::Undo);
        restartAuction();
        return;
    }
    if (g.GamePhase != state::Phase::Play) return;
    Hooks.ClearTrick();
    Hooks.HideAllCards();
    if (g.TrickNumber > state::kTricks) {
        // A finished play (trick beyond kTricks) is taken back to trick 12.
        g.SilentReplayTarget = 12;
    } else if (std::all_of(g.SeatKinds.begin(), g.SeatKinds.end(),
                           [](int k) { return k == state::seat_kind::Computer; })) {
        // With only computer seats, the play goes back two tricks (never below 0), and the
        // continue button and its border are hidden.
        g.SilentReplayTarget = std::max(g.TrickNumber - 2, 0);
        state::setStepVisible(StepControl::ContinueBtn, false);
        state::setStepVisible(StepControl::ButtonBorder, false);
    } else {
        // Back to the start of this trick when the user has played to it, else the last.
        const bool userPlayed = g.CardInTrick > 1 && g.GivenCardInTrick == 1;
        // Trick 5 with the user's card given at position 1 and a later card played gives 5;
        // otherwise the target is 4.
        g.SilentReplayTarget = userPlayed ? g.TrickNumber : g.TrickNumber - 1;
    }
    g.TrickPause = 0;
    if (g.SilentReplayTarget > 1) startSilentReplay(state::ReplayKind::Undo);
    game::RestoreBoardSuitLengths();
    restartPlay();
}

void RebidCmdClick() {
    QVglob& g = Glob;
    if (busy()) return;
    // The guests are told the board before the phase is checked, so the host sends it even when no
    // board is under way.
    sendBoardToGuests(g.BoardNumber);
    if (g.GamePhase <= state::Phase::Ready) return;
    g.GamePhase = state::Phase::Auction;
    state::HideActionButtons();
    g.ContractGiven = 0;
    state::UpdateMenuStates();
    if (g.FollowHandRecords == 1) {
        // In Follow Hand Records the new auction goes back on the record, and the Free Play label
        // is hidden.
        g.AuctionOffRecord = 0;
        state::setStepVisible(StepControl::FreePlayLabel, false);
    }
    Hooks.HidePlayPanel();
    Hooks.ClearTrick();
    Hooks.HideAllCards();
    Hooks.HideContract();
    restartAuction();
}

void ReplayCmdClick() {
    QVglob& g = Glob;
    if (busy() || g.GamePhase != state::Phase::Play) return;
    Hooks.HidePlayPanel();
    Hooks.ClearTrick();
    Hooks.HideAllCards();
    state::HideActionButtons();
    // A play after an auction that left the record leaves the record too, under a "Free Play"
    // label; otherwise the play follows the record again.
    if (g.FollowHandRecords == 1 && g.AuctionOffRecord == 1) {
        g.PlayOffRecord = 1;
        Hooks.setStepCaption(StepControl::FreePlayLabel, "Free Play");
        state::setStepVisible(StepControl::FreePlayLabel, true);
    } else {
        g.PlayOffRecord = 0;
        state::setStepVisible(StepControl::FreePlayLabel, false);
    }
    g.TrickPause = 0;
    game::RestoreBoardSuitLengths();
    restartPlay();
}

void NextBoardCmdClick() {
    if (busy()) return;
    // The guests are told the next slot, BoardNumber + 1, before the local board starts.
    sendBoardToGuests(Glob.BoardNumber + 1);
    state::HideActionButtons();
    Hooks.stopTimer1();
    StartAuction();
    state::UpdateMenuStates();
}

void CancelAndExposeCmdClick() {
    if (busy()) return;
    Hooks.stopTimer1();
    game::ShowFinishedBoard();
}

void StartFreePlayCmdClick() {
    // Unlike most commands, this one and Enable Reclaim act even while BusyFlag is raised.
    Glob.PlayOffRecord = 1;
    Hooks.setStepCaption(StepControl::FreePlayLabel, "Free Play");
    state::setStepVisible(StepControl::FreePlayLabel, true);
    state::UpdateMenuStates();
}

void EnableReclaimCmdClick() {
    Glob.ReclaimEnabled = 1;
    state::UpdateMenuStates();
}

void SearchCacheOff(bool checked) {
    engine::EngineOptions.SearchCacheOff = checked ? 1 : 0;
}

void ShowAllHands(bool checked) {
    if (busy()) return;
    // The check state is stored before the cards are hidden; the hands are redrawn only when a
    // board is under way, so before that the table stays empty.
    state::Config.HandDisplayMode = checked ? 1 : 0;
    Hooks.HideAllCards();
    if (Glob.GamePhase > state::Phase::Ready) {
        // Every hand is drawn again: the displayed copy is forgotten.
        for (auto& hand : Glob.DisplayedHands) hand.fill(state::HandText("-"));
        Hooks.ShowHands();
    }
}

}  // namespace quorvel::table
