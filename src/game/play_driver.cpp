// NewPlay, PlayDriver, the carding options and the settling of claims.
#include "game/play_driver.h"

#include <algorithm>

#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "game/auction_driver.h"
#include "game/card_entries.h"
#include "network/link_lines.h"
#include "game/neighbour_services.h"
#include "network/network_services.h"
#include "state/code_tables.h"
#include "state/config.h"
#include "state/menu_states.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "state/seat_routines.h"
#include "state/table_hooks.h"

namespace quorvel::game {

namespace {

using engine::EngineOptions;
namespace claim_kind = state::claim_kind;

// Every replay kind other than None is silent, hint and undo replays alike.
bool silent() {
    return Glob.SilentReplay != state::ReplayKind::None;
}
int linkMode() {
    return Config.OneHandPlay;
}
// Cards come from the records when reviewing them, or when following them without playing off.
bool recordedPlay() {
    return Glob.ReviewHandRecords == 1 || (Glob.FollowHandRecords == 1 && Glob.PlayOffRecord == 0);
}
// Dummy counts as declarer's side.
bool onDeclarerSide(int seat) {
    return seat == Glob.Declarer || seat == Glob.Dummy;
}
// ---- NewPlay ----

std::string cut(const std::string& text, std::size_t width) {
    // Pads with spaces or truncates to exactly width: "AB" at width 4 becomes "AB  ", and "ABCDE"
    // at width 3 becomes "ABC".
    std::string cell = text;
    cell.resize(width, ' ');
    return cell;
}

state::BiddingInfoSnapshot::Range range(std::uint8_t min, std::uint8_t max) {
    return {min, max};
}

// Keeps the engine's seat inference and the bidding-information rows for this board, for
// RestoreBoardSuitLengths to read back. Board numbers outside 1 to kMaxBoards keep nothing.
void archiveBiddingInfo() {
    state::QVglob& g = Glob;
    if (g.BoardNumber < 1 || g.BoardNumber > state::kMaxBoards) return;
    state::BiddingInfoSnapshot& snapshot = g.BiddingInfoRecord[g.BoardNumber - 1];
    const auto& si = engine::Engine.inference.SeatInference;
    for (int seat = 0; seat < 4; ++seat) {
        auto& s = snapshot.seats[seat];
        s.certainHcp = range(si.CHcpMin[seat], si.CHcpMax[seat]);
        s.probableHcp = range(si.WHcpMin[seat], si.WHcpMax[seat]);
        s.probableTotal = range(si.WTpMin[seat], si.WTpMax[seat]);
        for (int suit = 0; suit < 4; ++suit) {
            // The engine's arrays are indexed [suit][seat], while the snapshot is indexed
            // [seat][suit].
            s.certainLength[suit] = range(si.CLenMin[suit][seat], si.CLenMax[suit][seat]);
            s.probableLength[suit] = range(si.WLenMin[suit][seat], si.WLenMax[suit][seat]);
        }
        s.aces = si.AcesShown[seat];
        s.keyCards = si.KeyCardsLow[seat];
        s.keyCardsSecond = si.KeyCardsHigh[seat];
    }
    // Widths for cells 1 to 9 of each row; cell 0 is not cut. At most 40 rows are kept.
    static constexpr std::size_t widths[] = {4, 3, 9, 3, 9, 8, 8, 8, 8};
    snapshot.rows = Hooks.biddingInfoRows();
    if (snapshot.rows.size() > 40) snapshot.rows.resize(40);
    for (auto& row : snapshot.rows) {
        for (std::size_t column = 1; column <= 9; ++column)
            row[column] = cut(row[column], widths[column - 1]);
    }
}

}  // namespace

// Only the certain and probable suit lengths go back into the engine; the point ranges and ace
// counts stay as the engine has them. A board number out of range restores nothing.
void RestoreBoardSuitLengths() {
    const state::QVglob& g = Glob;
    if (g.BoardNumber < 1 || g.BoardNumber > state::kMaxBoards) return;
    // NewPlay kept them when the board's play started (its rows may be none: a contract
    // set without an auction).
    const state::BiddingInfoSnapshot& kept = g.BiddingInfoRecord[g.BoardNumber - 1];
    auto& si = engine::Engine.inference.SeatInference;
    for (int seat = 0; seat < 4; ++seat) {
        const auto& s = kept.seats[seat];
        for (int suit = 0; suit < 4; ++suit) {
            si.CLenMin[suit][seat] = s.certainLength[suit].min;
            si.CLenMax[suit][seat] = s.certainLength[suit].max;
            si.WLenMin[suit][seat] = s.probableLength[suit].min;
            si.WLenMax[suit][seat] = s.probableLength[suit].max;
        }
    }
}

namespace {

// The leader starts as the seat after declarer, and the engine may change it. A failed start is
// reported, and play then proceeds from that unchanged seat, because StartPlayInEngine writes back
// only on success.
void startPlayInEngine() {
    state::QVglob& g = Glob;
    // Every play follows the link mode in force, whoever set it: a stale mode would have
    // the engine check a link's cards against the filler's hidden hands.
    CopyLinkMode();
    int leader = state::NextSeat[g.Declarer & 3];
    const Status started = StartPlayInEngine(leader);
    if (!started) Hooks.messageBox(platform::BoxKind::Error, started.error().message);
    g.SeatToPlay = leader & 3;
    g.TrickWinner = g.SeatToPlay;
    g.NextPlayerKind = g.SeatKinds[g.SeatToPlay];
}

// ---- PlayDriver ----

// 0 the engine chooses, 2 the card is given.
int cardMode() {
    state::QVglob& g = Glob;
    if (recordedPlay()) return 2;
    if ((linkMode() == state::link_mode::OneHandManager || linkMode() == state::link_mode::Pipe) &&
        g.LinkGivenAction == 1)
        return 2;
    const bool computerOnLead = g.PlayerMode == state::player_mode::ComputerOnly ||
                                g.SeatKinds[g.SeatToPlay & 3] == state::seat_kind::Computer;
    if (g.TrickNumber == 1 && g.CardInTrick == 1 && Config.SpecifyOpeningLead == 1 && !silent() &&
        computerOnLead) {
        // An empty answer or three spaces means no lead was picked, so the engine chooses.
        // Otherwise the picked lead becomes CurrentCard and is played as a given card.
        const std::string lead = Hooks.chooseOpeningLead();
        if (lead == "   " || lead.empty()) return 1;
        g.CurrentCard = lead;
        return 2;
    }
    // At trick 13 without a link each seat holds one card, so the engine plays them all.
    if (g.PlayerMode == state::player_mode::ComputerOnly ||
        (g.TrickNumber == 13 && linkMode() == state::link_mode::None))
        return 1;
    if (g.SeatToPlay == g.Dummy)
        return g.SeatKinds[g.Declarer & 3] != state::seat_kind::Computer ? 2 : 1;
    return g.SeatKinds[g.SeatToPlay & 3] != state::seat_kind::Computer ? 2 : 1;
}

// Runs the card entry; false when it could not run at all (reported).
bool runCardEntry(int mode, CardEntryResult& result) {
    state::QVglob& g = Glob;
    auto entry = ChooseCardInEngine(g.WorkingHands, g.CurrentCard, mode, g.SeatToPlay);
    if (!entry) {
        Hooks.messageBox(platform::BoxKind::Error, entry.error().message);
        return false;
    }
    result = entry.value();
    if (result.error != 0) return true;
    g.SeatToPlay = result.seatToPlay & 3;
    g.TrickWinner = result.trickWinner & 3;
    g.ClaimTricks = result.sideTricks;
    g.ConcedeTricks = result.otherSideTricks;
    g.ClaimKind = result.claimKind;
    return true;
}

// ErrorFlag makes finish() show the refusal text and sound. Both manager links and the pipe are
// told "ILLEGAL PLAY".
void refuseCard() {
    state::QVglob& g = Glob;
    if (g.NextPlayerKind == state::seat_kind::User) Hooks.PlaceCardSelectMark();
    g.ErrorFlag = 1;
    if (linkMode() == state::link_mode::OneHandManager ||
        linkMode() == state::link_mode::TableManager)
        network::SendTableManagerLine("ILLEGAL PLAY");
    if (linkMode() == state::link_mode::Pipe) network::SendPipeLine("ILLEGAL PLAY");
}

// Declarer's side always gets PlayLevel as side 1. A defender gets level 0 when its partner is a
// computer with DoubleDummyDefense on, or a user with DoubleDummyPartner on; otherwise it gets
// PlayLevel.
void setLevelForSeat(int seat) {
    const state::QVglob& g = Glob;
    if (onDeclarerSide(seat)) {
        ApplyPlayParameters(Config.PlayLevel, 1);
        return;
    }
    const int partnerKind = g.SeatKinds[engine::partnerOf(seat)];
    const bool doubleDummy =
        (partnerKind == state::seat_kind::Computer && Config.DoubleDummyDefense == 1) ||
        (partnerKind == state::seat_kind::User && Config.DoubleDummyPartner == 1);
    ApplyPlayParameters(doubleDummy ? 0 : Config.PlayLevel, 0);
}

// A claim stands only when it covers exactly the remaining tricks. At trick 10, rest is 4: a claim
// of 4 stands if Config.Claim is 1, but a claim of 3 does not. It never stands while silent, after
// ClaimsAllowed was cleared, at trick 13, or for a defender.
bool engineClaimStands() {
    const state::QVglob& g = Glob;
    if (silent() || g.ClaimsAllowed != 1 || g.ClaimKind == claim_kind::None || g.TrickNumber == 13)
        return false;
    if (!onDeclarerSide(g.SeatToAct)) return false;
    const int rest = 14 - g.TrickNumber;
    if (g.ClaimKind == claim_kind::Claim) return Config.Claim == 1 && g.ClaimTricks == rest;
    if (g.ClaimKind == claim_kind::Concession)
        return Config.Concede == 1 && g.ConcedeTricks == rest;
    return false;
}

// After the swap, WorkingHands shows the hand from before the engine's card while the claim is
// settled. ClaimSavedHand holds the hand after the card, which rejectClaim puts back before that
// card is played.
void swapWithClaimSavedHand() {
    state::QVglob& g = Glob;
    auto& hand = g.WorkingHands[g.SeatToAct & 3];
    for (int suit = 0; suit < 4; ++suit) {
        const std::string after = hand[suit].str();
        hand[suit] = g.ClaimSavedHand[suit];
        g.ClaimSavedHand[suit] = after;
    }
}

enum class Next { PlayCard, SettleClaim, Failed };

// The engine's card, to be played or held back while its claim is settled.
Next engineCard(CardEntryResult& result) {
    state::QVglob& g = Glob;
    if (!silent()) state::ShowThinking();
    g.ClaimKind = claim_kind::None;
    for (int suit = 0; suit < 4; ++suit)
        g.ClaimSavedHand[suit] = g.WorkingHands[g.SeatToAct & 3][suit].str();
    setLevelForSeat(g.SeatToAct & 3);
    state::DisableMenusWhileThinking();
    const bool ran = runCardEntry(1, result);
    state::UpdateMenuStates();
    if (!ran) return Next::Failed;
    // Only a card goes out to a link: an engine that answers with anything else was given
    // a deal no table can hold. That is reported like a failed entry, and nothing is sent.
    const auto chosen = state::cardOfCode(g.CurrentCard.view());
    if (!chosen) {
        Hooks.messageBox(platform::BoxKind::Error,
                         "EngineChooseCard: no card was chosen (\"" + g.CurrentCard.str() + "\").");
        return Next::Failed;
    }
    if (!silent()) {
        DebugDump(2);
        state::ClearStatusLine();
    }
    // The link word is looked up by the chosen card's suit and rank.
    const std::string word(state::TableManagerWords.cards[chosen->suit][chosen->rank]);
    if (linkMode() == state::link_mode::OneHandManager ||
        linkMode() == state::link_mode::TableManager) {
        network::SendTableManagerLine(network::seatWord(g.SeatToAct) + " plays " + word);
    } else if (linkMode() == state::link_mode::Pipe) {
        network::SendPipeLine(word);
    }
    if (!engineClaimStands()) {
        g.ClaimKind = claim_kind::None;
        return Next::PlayCard;
    }
    swapWithClaimSavedHand();
    return Next::SettleClaim;
}

// The engine's claim or concession put to the other side: true when it was accepted (the
// board is over), false when rejected; `wait` is set while a network peer has to answer.
bool settleClaim(bool& wait) {
    state::QVglob& g = Glob;
    Hooks.ExposeAllHands();
    const bool claim = g.ClaimKind == claim_kind::Claim;
    if (!recordedPlay() && g.SeatKinds[g.Declarer & 3] != state::seat_kind::Computer) return true;
    if (recordedPlay()) {
        Hooks.PlaySoundIfEnabled(5);
        const auto lines = claimQuestion(g.ClaimKind);
        Hooks.messageBox(platform::BoxKind::Information, lines[0] + "\r" + lines[1]);
        return true;
    }
    // With the computer in every seat nobody here defends: the claim, which the engine's
    // own check let stand, is taken and said on the status line.
    const bool nobodyHere = std::all_of(g.SeatKinds.begin(), g.SeatKinds.end(), [](int kind) {
        return kind == state::seat_kind::Computer;
    });
    if (nobodyHere && g.PlayerMode != state::player_mode::Network) {
        state::setStatusText(Texts.MessageTexts[claim ? 166 : 171]);
        return true;
    }
    if (g.PlayerMode == state::player_mode::Network && state::Net.NetHost == 1) {
        // If the request cannot be written, the claim is taken as accepted.
        if (network::NetWriteMessage(claim ? "DAD_CLM.REQ" : "DAD_CON.REQ", "")) {
            // While Waiting, the next oneCard call accepts the claim; a Rejected handshake makes
            // it reject instead.
            g.ClaimHandshake = state::Handshake::Waiting;
            wait = true;
            return false;
        }
        return true;
    }
    Hooks.PlaySoundIfEnabled(5);
    const bool yes = Hooks.askClaimOrConcession(claimQuestion(g.ClaimKind));
    g.DialogResult = yes ? 1 : 0;
    return yes;
}

// Only a claim adds tricks: the current and all later tricks, 14 - TrickNumber, so a claim at
// trick 11 adds 3. A concession adds none. The record is filled in only when play is neither
// reviewed nor followed from records.
void acceptClaim() {
    state::QVglob& g = Glob;
    g.ClaimHandshake = state::Handshake::None;
    if (g.ClaimKind == claim_kind::Claim) g.DeclarerSideTricks += 14 - g.TrickNumber;
    if (g.ReviewHandRecords != 1 && g.FollowHandRecords != 1) {
        CompletePlayRecordAfterClaim(g.ClaimKind);
    }
    g.NextPlayerKind = state::seat_kind::Ended;
    Hooks.armTimer1(5);
}

// Puts back the hand from after the held card, so the caller can play it. DisplayedHands turn to
// "-", and ClaimsAllowed 0 stops any further claim until NewPlay sets it again outside silent
// replay.
void rejectClaim() {
    state::QVglob& g = Glob;
    g.ClaimHandshake = state::Handshake::None;
    auto& hand = g.WorkingHands[g.SeatToAct & 3];
    for (int suit = 0; suit < 4; ++suit) hand[suit] = g.ClaimSavedHand[suit];
    for (auto& seat : g.DisplayedHands) seat.fill(state::HandText("-"));
    Hooks.ShowHands();
    g.ClaimsAllowed = 0;
    g.ClaimInProgress = 0;
}

// PlayerMode and SeatKinds return to the values saved before the replay.
void endSilentReplay() {
    state::QVglob& g = Glob;
    g.SilentReplay = state::ReplayKind::None;
    g.PlayerMode = g.SavedPlayerMode;
    g.SeatKinds = g.SavedSeatKinds;
    Hooks.ShowHands();
    g.ClaimTricks = 0;
    g.ConcedeTricks = 0;
}

// A hint's silent replay ends at its target card; returns true when a completed trick
// goes straight to its closing.
bool endOfHintReplay() {
    state::QVglob& g = Glob;
    if (g.SilentReplay != state::ReplayKind::Hint) return false;
    const bool atTargetCard =
        g.CardInTrick == g.SilentReplayTargetCard && g.TrickNumber == g.SilentReplayTarget;
    const bool trickBeforeTarget = g.CardInTrick == 5 &&
                                   g.TrickNumber + 1 == g.SilentReplayTarget &&
                                   g.SilentReplayTargetCard == 1;
    if (!atTargetCard && !trickBeforeTarget) return false;
    endSilentReplay();
    return g.CardInTrick == 5;
}

// Network play uses the smaller of PlayTiming and three quarters of NetTiming, but at least 10:
// PlayTiming 500 with NetTiming 400 gives 300. Recorded play adds 200 with no floor, and other
// play floors PlayTiming at 10.
int cardWait() {
    const state::QVglob& g = Glob;
    if (g.PlayerMode == state::player_mode::Network) {
        return std::max(std::min(Config.PlayTiming, (3 * Config.NetTiming) / 4), 10);
    }
    if (recordedPlay()) return Config.PlayTiming + 200;
    return std::max(Config.PlayTiming, 10);
}

void armTrickDelay() {
    // The same setting gives a tenth of the wait under a link: a DelayAfterTrick of 2 arms 200
    // under a link and 2000 otherwise.
    Hooks.armTimer1(Config.DelayAfterTrick * (linkMode() != state::link_mode::None ? 100 : 1000));
}

// An undo replay ends on the trick just before its target, and that target trick's record row is
// emptied here.
void pauseAfterTrick() {
    state::QVglob& g = Glob;
    if (g.SilentReplay == state::ReplayKind::Undo && g.TrickNumber + 1 == g.SilentReplayTarget) {
        endSilentReplay();
        // The replay fed the cards of the tricks before the target from the record; the
        // target trick's own cards were taken back and leave the record too.
        if (g.SilentReplayTarget >= 1 && g.SilentReplayTarget <= state::kTricks) {
            auto& trick = g.PlayRecord[static_cast<std::size_t>(g.SilentReplayTarget - 1)];
            for (int i = 0; i < 4; ++i) trick[static_cast<std::size_t>(i)] = "   ";
            trick[4] = "  ";
        }
    }
    if (silent()) return;
    const bool userIsDummy = (g.PlayerMode == state::player_mode::Normal ||
                              g.PlayerMode == state::player_mode::Network ||
                              g.PlayerMode == state::player_mode::Beginner) &&
                             g.YourSeat == g.Dummy;
    const bool nobodyByHand =
        g.ReviewHandRecords == 1 || g.PlayerMode == state::player_mode::ComputerOnly || userIsDummy;
    // When nobody plays by hand and there is no delay, the Continue button waits for the user
    // instead of a timer.
    if (nobodyByHand && Config.DelayAfterTrick == 0) {
        state::setStepVisible(state::StepControl::ContinueBtn, true);
        state::setStepVisible(state::StepControl::ButtonBorder, true);
        return;
    }
    if (Config.DelayAfterTrick > 0) armTrickDelay();
    g.TrickPause = 1;
    state::setStatusText(Texts.MessageTexts[185]);
}

// The winner's letter goes into record cell 4 as a space plus a letter: TrickWinner 2 gives " E".
void closeTrick() {
    state::QVglob& g = Glob;
    if (onDeclarerSide(g.TrickWinner)) ++g.DeclarerSideTricks;
    if (g.TrickWinner == engine::North || g.TrickWinner == engine::South) {
        ++g.NsTricks;
    } else {
        ++g.EwTricks;
    }
    // A silent replay closes tricks whose rows already name their winners.
    if (!silent() && g.TrickNumber >= 1 && g.TrickNumber <= state::kTricks) {
        g.PlayRecord[g.TrickNumber - 1][4] = std::string(" ") + "NSEW"[g.TrickWinner & 3];
    }
    Hooks.ShowTrickWon();
    g.CardInTrick = 1;
    ++g.TrickNumber;
    g.GivenCardInTrick = 0;
}

// After trick 13 closes, TrickNumber is 14, so the board ends here.
void whoPlaysNext() {
    state::QVglob& g = Glob;
    if (g.TrickNumber > 13) {
        g.NextPlayerKind = state::seat_kind::Ended;
        Hooks.armTimer1(5);
        return;
    }
    g.NextPlayerKind = KindOfNextPlayer();
    // The turn marker follows the seat to play (and puts the card cursor on the user's
    // hand): within a trick, and while a finished trick still lies, at its winner, who
    // leads next.
    if (!silent()) Hooks.ShowTurnMarker();
}

}  // namespace

// On dummy's turn the declarer's seat kind is reported, so whoever plays declarer also plays
// dummy.
int KindOfNextPlayer() {
    const state::QVglob& g = Glob;
    if (g.TrickNumber > 13) return state::seat_kind::Ended;
    if (g.TrickNumber == 13 && linkMode() == state::link_mode::None)
        return state::seat_kind::Computer;
    const int seat = g.SeatToPlay == g.Dummy ? g.Declarer : g.SeatToPlay;
    return g.SeatKinds[seat & 3];
}

namespace {

// The pipe link only stops the timer and, at the board's end, stores it. The manager links say
// "ready for dummy" right after the opening lead and "ready for <seat>'s card" when a user or
// given action is next. Lines go out only after a given card or under TableManager.
void linkStepsAfterCard(bool given) {
    state::QVglob& g = Glob;
    const int link = linkMode();
    if (link == state::link_mode::Pipe) {
        Hooks.stopTimer1();
        g.TrickPause = 0;
        if (g.NextPlayerKind == state::seat_kind::Ended) {
            network::StoreTableManagerBoard();
            state::setStatusText("Ready for deal");
        }
        return;
    }
    if (link != state::link_mode::OneHandManager && link != state::link_mode::TableManager) return;
    if (g.NextPlayerKind == state::seat_kind::Ended) {
        network::BoardOverAtLink(given);
        return;
    }
    // After the opening lead, trick 1 has CardInTrick 2; every seat but dummy asks for dummy's
    // cards.
    if (g.TrickNumber == 1 && g.CardInTrick == 2 && g.YourSeat != g.Dummy) {
        const std::string line = network::seatWord(g.YourSeat) + " ready for dummy";
        state::Net.TableManagerLastLine = line;
        if (given || link == state::link_mode::TableManager) network::SendTableManagerLine(line);
        g.WaitingForDummy = state::DummyWait::Asked;
        state::setStatusText("Ready for dummy");
        return;
    }
    if (g.NextPlayerKind == state::seat_kind::User ||
        (link == state::link_mode::OneHandManager && g.LinkGivenAction == 1)) {
        const std::string line = network::seatWord(g.YourSeat) + " ready for " + network::seatWord(g.SeatToPlay) +
                                 "'s card to trick " + std::to_string(g.TrickNumber);
        state::Net.TableManagerLastLine = line;
        if (given || link == state::link_mode::TableManager) {
            // CardInTrick 4 means three cards lie on the table, so the viewing wait comes before
            // the request for the trick's last card.
            if (g.CardInTrick == 4) {
                if (Config.PlayWaitForViewingTM == 1) network::WaitForViewingShort();
                if (Config.PlayWaitForViewingTM > 1) network::WaitForViewingLong();
            }
            network::SendTableManagerLine(line);
        }
        if (link == state::link_mode::OneHandManager && g.LinkGivenAction == 1) {
            Hooks.stopTimer1();
            // CardInTrick 1 means a trick has just closed; under a given action the trick is
            // cleared at once instead of pausing.
            if (g.CardInTrick == 1) {
                Hooks.ClearTrick();
                Hooks.ShowTurnMarker();
                g.TrickPause = 0;
            }
        }
        return;
    }
    // Under TableManager a computer leading a new trick does not wait for the trick pause.
    if (link == state::link_mode::TableManager && g.CardInTrick == 1 &&
        g.NextPlayerKind == state::seat_kind::Computer) {
        Hooks.stopTimer1();
        g.TrickPause = 0;
    }
}

// The card in the board's play record, at its trick and the acting seat's column. The
// drivers keep the record, not the window: the links check the hands they are told against
// it, with a window or without.
void recordPlayedCard() {
    // Nothing is recorded when CurrentCard is not a card code or the trick is out of range;
    // recordedColumn maps the acting seat to its cell.
    state::QVglob& g = Glob;
    if (!state::cardOfCode(g.CurrentCard.view()) || g.TrickNumber < 1 ||
        g.TrickNumber > state::kTricks)
        return;
    g.PlayRecord[g.TrickNumber - 1][state::recordedColumn(g.SeatToAct)] = g.CurrentCard.str();
}

// Once the card stands: recorded, shown and sent to network peers, the trick closed when
// it is complete, the next player found and the link told.
void playCard(bool given) {
    // The order matters. The card is recorded before CardInTrick advances, so it lands in the
    // right trick. The trick closes after the pause is armed, and whoPlaysNext runs after
    // closeTrick, so a board that has just ended is seen.
    state::QVglob& g = Glob;
    recordPlayedCard();
    Hooks.ShowPlayedCard();
    Hooks.ShowHands();
    network::NetSendCall();
    ++g.CardInTrick;
    const bool straightToClose = endOfHintReplay();
    if (g.CardInTrick <= 4) {
        Hooks.armTimer1(cardWait());
    } else {
        if (!straightToClose) pauseAfterTrick();
        closeTrick();
    }
    whoPlaysNext();
    linkStepsAfterCard(given);
}

void finish() {
    // A set ErrorFlag means a refused card: the refusal text and sound come once the driver stops.
    state::QVglob& g = Glob;
    if (g.ErrorFlag != 0) {
        state::setStatusText(Texts.MessageTexts[187]);
        Hooks.PlaySoundIfEnabled(4);
    }
    g.ClaimKind = claim_kind::None;
    state::UpdateMenuStates();
}

// One card of the play, given or chosen (or a claim settled); false when the driver must
// stop (a refused card, a wait).
bool oneCard() {
    // A pending handshake is handled before any new card. Rejected puts back the held card and
    // plays it, and Waiting is taken as acceptance.
    state::QVglob& g = Glob;
    g.ErrorFlag = 0;
    g.TrickPause = 0;
    if (g.CardInTrick == 1 && !silent()) DebugDump(0);
    bool claimToSettle = false;
    bool given = false;
    if (g.ClaimHandshake == state::Handshake::Rejected) {
        rejectClaim();
        playCard(false);
        return true;
    }
    if (g.ClaimHandshake == state::Handshake::Waiting) {
        acceptClaim();
        return false;
    }
    claimToSettle = g.ClaimKind == claim_kind::Claim || g.ClaimKind == claim_kind::Concession;
    // CompletePlayRecordAfterClaim marks the trick where a claim began with "C l" or "C o" in cell
    // 0. The mark is also looked for one trick ahead when the current card is " - ", an empty spot
    // of a partly played claimed trick. TrickNumber < 13 keeps that look inside the grid.
    if (!claimToSettle && recordedPlay() && g.BoardNumber >= 1 && g.TrickNumber <= 13) {
        const state::PlayGrid& record = g.SessionPlayRecords[g.BoardNumber - 1];
        auto markAt = [&](std::string_view mark) {
            if (record[g.TrickNumber - 1][0] == mark) return true;
            return g.TrickNumber < 13 && g.CurrentCard == " - " && record[g.TrickNumber][0] == mark;
        };
        if (markAt("C l")) g.ClaimKind = claim_kind::Claim;
        if (markAt("C o")) g.ClaimKind = claim_kind::Concession;
        claimToSettle = g.ClaimKind != claim_kind::None;
    }
    if (!claimToSettle) {
        g.SeatToAct = g.SeatToPlay;
        CopyCardingOptions();
        const int mode = cardMode();
        CardEntryResult result;
        // A refused given card stops the driver with ErrorFlag set, so the card can be given
        // again.
        if (mode == 2) {
            if (!runCardEntry(2, result)) return false;
            if (result.error != 0) {
                refuseCard();
                return false;
            }
            g.GivenCardInTrick = 1;
            given = true;
            playCard(given);
            return true;
        }
        const Next next = engineCard(result);
        if (next == Next::Failed) return false;
        if (next == Next::PlayCard) {
            playCard(false);
            return true;
        }
    }
    // Reached only with a claim to settle, whether taken from the records or from the engine's
    // card.
    bool wait = false;
    if (settleClaim(wait)) {
        acceptClaim();
        return false;
    }
    if (wait) return false;
    rejectClaim();
    playCard(false);
    return true;
}

}  // namespace

// A partly played trick has its empty cells filled with " - " and its winner cell with " -", and
// the marks go on the next trick. Otherwise they go on the current trick. A claim after two cards
// of trick 11 leaves trick 11 with two dashes and puts the claim mark on trick 12. After cards of
// trick 13, firstUnplayed is 14 and no mark is written.
void CompletePlayRecordAfterClaim(int kind) {
    state::QVglob& g = Glob;
    int firstUnplayed = g.TrickNumber;  // 1-based
    if (g.CardInTrick > 1 && g.TrickNumber <= 13) {
        auto& trick = g.PlayRecord[g.TrickNumber - 1];
        for (int i = 0; i < 4; ++i) {
            if (trick[i] == "   " || trick[i].empty()) trick[i] = " - ";
        }
        if (trick[4] == "  " || trick[4].empty()) trick[4] = " -";
        firstUnplayed = g.TrickNumber + 1;
    }
    for (int t = firstUnplayed; t <= 13; ++t) {
        auto& trick = g.PlayRecord[t - 1];
        for (int i = 0; i < 4; ++i) trick[i] = " - ";
        trick[4] = " -";
    }
    if (firstUnplayed <= 13) {
        auto& trick = g.PlayRecord[firstUnplayed - 1];
        if (kind == claim_kind::Claim) {
            trick[0] = "C l";
            trick[1] = "a i";
            trick[2] = "m  ";
        } else {
            trick[0] = "C o";
            trick[1] = "n c";
            trick[2] = "e d";
            trick[3] = "e  ";
        }
    }
}

// Any kind other than Claim gets the concession texts.
std::array<std::string, 3> claimQuestion(int kind) {
    const auto& m = Texts.MessageTexts;
    if (kind == claim_kind::Claim) return {m[167], m[168], m[169]};
    return {m[172], m[173], m[174]};
}

// WorkingHands are reset from DealtHands. The engine's start comes after the record and panels are
// reset and before the trick counters are set. Under Beginner mode the user sits in declarer's
// seat.
void NewPlay() {
    state::QVglob& g = Glob;
    g.FinishedBoardShown = 0;
    g.WorkingHands = g.DealtHands;
    if (!silent()) {
        DebugDump(0);
        WriteHumanSeats();
        archiveBiddingInfo();
    }
    // A silent replay keeps rows 0 to target - 1, and the replay feeds those cards back: target 5
    // keeps tricks 1 to 5 and empties 6 to 13.
    for (int t = silent() ? std::max(g.SilentReplayTarget, 0) : 0; t < state::kTricks; ++t) {
        auto& trick = g.PlayRecord[t];
        for (int i = 0; i < 4; ++i) trick[i] = "   ";
        trick[4] = "  ";
    }
    if (g.PlayerMode == state::player_mode::Beginner) {
        g.YourSeat = g.Declarer & 3;
        state::ResetHumanSeats();
        Hooks.ShowSeatNames();
    }
    g.TrickNumber = 0;
    Hooks.ShowSessionCaption();
    Hooks.ShowBoardPanel();
    Hooks.HidePlayPanel();
    Hooks.ResetTrickCounts();
    Hooks.ShowHands();
    state::ClearStatusLine();
    startPlayInEngine();
    g.TrickNumber = 1;
    g.CardInTrick = 1;
    g.DeclarerSideTricks = 0;
    g.NsTricks = 0;
    g.EwTricks = 0;
    g.ClaimInProgress = 0;
    g.ClaimTricks = 0;
    g.ConcedeTricks = 0;
    g.ClaimKind = claim_kind::None;
    g.ClaimHandshake = state::Handshake::None;
    g.GivenCardInTrick = 0;
    if (!silent()) {
        g.ClaimsAllowed = 1;
        state::UpdateMenuStates();
    }
}

void PlayDriver() {
    state::QVglob& g = Glob;
    // Outside a silent replay, one card is handled per call. During a replay each next card is
    // read from the record, at the new trick and the next seat's cell, until oneCard stops or the
    // board ends.
    while (oneCard() && silent() && g.TrickNumber <= 13) {
        g.CurrentCard = g.PlayRecord[g.TrickNumber - 1][state::recordedColumn(g.SeatToPlay & 3)];
    }
    finish();
}

}  // namespace quorvel::game
