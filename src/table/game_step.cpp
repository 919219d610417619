// The game step, the table buttons and the card and call input.
#include "table/game_step.h"

#include <string>

#include "engine/restricted_deals.h"
#include "game/auction_driver.h"
#include "game/neighbour_services.h"
#include "game/play_driver.h"
#include "game/session_flow.h"
#include "network/table_manager.h"
#include "scoring/board_result_state.h"
#include "state/code_tables.h"
#include "state/config.h"
#include "state/menu_states.h"
#include "state/messages.h"
#include "state/output_words.h"
#include "state/qvglob.h"
#include "state/seat_routines.h"
#include "state/table_hooks.h"

namespace quorvel::table {

namespace {

using state::StepControl;

bool anyTableButton() {
    return state::stepVisible(StepControl::AuctionStartBtn) ||
           state::stepVisible(StepControl::PlayStartBtn) ||
           state::stepVisible(StepControl::ContinueBtn);
}

// Zero-based index of the current board in the session's auction and play records; use it only
// after validSlot has passed.
int slot() {
    return Glob.BoardNumber - 1;
}

// Guards every record lookup: BoardNumber 1..kMaxBoards maps to slots 0..kMaxBoards-1, and any
// other board number reads as no record.
bool validSlot() {
    return Glob.BoardNumber >= 1 && Glob.BoardNumber <= state::kMaxBoards;
}

void scoreFinishedBoard() {
    game::ShowFinishedBoard();
    scoring::BoardResult();
}

// Performs at most one auction action for this tick.
void stepAuction() {
    // Under a link the other seats' calls come from the link: a tick left from the last
    // board must not make a call for them.
    if (state::Config.OneHandPlay != state::link_mode::None &&
        Glob.NextCallerKind != state::seat_kind::Computer)
        return;
    // While the One Hand Manager replays the board every call comes from it: a tick still
    // armed from a replayed call must not make the computer act.
    if (network::OneHandManagerReplaying()) return;
    // Review and Follow load the recorded call into CurrentCall before the driver runs, so the
    // seat that acts on this tick makes the call from the record.
    if (Glob.ReviewHandRecords == 1 || Glob.FollowHandRecords == 1) {
        Glob.CurrentCall = recordedCallAtSlot();
    }
    game::AuctionDriver();
}

// The next card of the play, or the scoring once it is over: a recorded card in Review
// Hand Records, and in Follow Hand Records for the computer's seats until the play leaves
// the record; the computer's card (none while the One Hand Manager replays the play);
// nothing while a human is to play.
void nextPlayAction() {
    // Review takes every card from the record, including the user's seats, until the play has
    // ended.
    if (Glob.ReviewHandRecords == 1 && Glob.NextPlayerKind != state::seat_kind::Ended) {
        Glob.CurrentCard = recordedCardAtSlot();
        game::PlayDriver();
    } else if (Glob.FollowHandRecords == 1 && Glob.NextPlayerKind != state::seat_kind::User &&
               Glob.NextPlayerKind != state::seat_kind::Ended && Glob.PlayOffRecord == 0) {
        Glob.CurrentCard = recordedCardAtSlot();
        game::PlayDriver();
    } else if (Glob.NextPlayerKind == state::seat_kind::Computer &&
               !network::OneHandManagerReplaying()) {
        game::PlayDriver();
    } else if (Glob.NextPlayerKind == state::seat_kind::Ended) {
        scoreFinishedBoard();
    }
}

// Clears the trick only when CardInTrick is 1. The turn marker is shown again only while there is
// still a player to act.
void clearTrickBeforeLead() {
    if (Glob.CardInTrick != 1) return;
    Hooks.ClearTrick();
    if (Glob.NextPlayerKind != state::seat_kind::Ended) Hooks.ShowTurnMarker();
}

// A trick pause is ended and the menus are refreshed before the status line is cleared and the
// next action runs.
void stepPlay() {
    clearTrickBeforeLead();
    if (Glob.TrickPause == 1) {
        Glob.TrickPause = 0;
        state::UpdateMenuStates();
    }
    state::ClearStatusLine();
    nextPlayAction();
}

// The text of a recorded call in the Follow Hand Records question.
std::string recordedCallWords(std::string_view call) {
    // Pass, double and redouble use the output language's words. Any index below 3 returns the
    // recorded text unchanged. A bid keeps its first character and gets a strain word, with the
    // codes grouped seven to a strain: index 12 gives (12-3)/7 = 1, so strains[1].
    const state::OutputWords& words = state::outputWords(state::Config.OutputLanguage);
    if (call == "P  ") return std::string(words.pass);
    if (call == "X  ") return std::string(words.doubleWord);
    if (call == "XX ") return std::string(words.redoubleWord);
    const int index = state::callCodeIndex(call);
    if (index < 3) return std::string(call);
    return std::string(1, call[0]) + std::string(words.strains[(index - 3) / 7]);
}

// The display text of a recorded card in the Follow Hand Records question.
std::string recordedCardWords(std::string_view card) {
    // Only the first character of each word replaces the letter. "HK " becomes strains[2][0]
    // followed by honours[1][0]. A text shorter than 3 characters, and any character found in
    // neither list, stays as it is.
    const state::OutputWords& words = state::outputWords(state::Config.OutputLanguage);
    std::string text(card);
    if (text.size() < 3) return text;
    const auto suit = std::string_view("CDHS").find(text[0]);
    if (suit != std::string_view::npos) text[0] = words.strains[suit][0];
    const auto honour = std::string_view("AKQJT").find(text[1]);
    if (honour != std::string_view::npos) text[1] = words.honours[honour][0];
    return text;
}

// Entries of the message table: the Follow Hand Records questions.
constexpr int kRecordedCall = 199;
// 199 and 205 open the call and card questions, followed by the recorded call or card in words, a
// line break, and then 200 or 206. 203 and 204 are asked on their own.
constexpr int kFollowCall = 200;
constexpr int kClaimQuestion = 203;
constexpr int kConcedeQuestion = 204;
constexpr int kRecordedPlay = 205;
constexpr int kFollowPlay = 206;

// Plays sound 5 and then shows a confirmation box; true when the user accepts.
bool askConfirmation(const std::string& text) {
    Hooks.PlaySoundIfEnabled(5);
    return Hooks.messageBox(platform::BoxKind::Confirmation, text);
}

// From here the play is off the record: nextPlayAction no longer plays recorded cards for the
// computer's seats, and CheckPlayAgainstRecord returns at once.
void leaveRecordedPlay() {
    Glob.PlayOffRecord = 1;
}

}  // namespace

// Dealer and CallNumber give the auction round and column. Three blanks come back for a board
// outside the records or for a call beyond the recorded rounds.
std::string_view recordedCallAtSlot() {
    if (!validSlot()) return "   ";
    const state::AuctionCell cell = state::auctionCell(Glob.Dealer, Glob.CallNumber);
    if (cell.round >= state::kAuctionRounds) return "   ";
    return Glob.SessionAuctionRecords[slot()][cell.round][cell.column];
}

// The trick selects the record row and the seat to play (its low two bits) selects the column.
// Three blanks come back when the board or trick is out of range.
std::string_view recordedCardAtSlot() {
    if (!validSlot() || Glob.TrickNumber < 1 || Glob.TrickNumber > state::kTricks) return "   ";
    return Glob.SessionPlayRecords[slot()][Glob.TrickNumber - 1]
                                  [state::recordedColumn(Glob.SeatToPlay & 3)];
}

// Timer1 is stopped before anything else, so each early return below leaves the tick stopped.
void GameStep() {
    Hooks.stopTimer1();
    if (state::Config.OneHandPlay != state::link_mode::None &&
        Glob.WaitingForDummy == state::DummyWait::Asked)
        return;
    // A silent replay reads the board's own AuctionRecord and PlayRecord rather than the session
    // records, and skips the link and record checks. An out-of-range slot leaves the current call
    // or card unchanged.
    if (Glob.SilentReplay != state::ReplayKind::None) {
        if (Glob.GamePhase == state::Phase::Auction) {
            const state::AuctionCell cell = state::auctionCell(Glob.Dealer, Glob.CallNumber);
            if (cell.round < state::kAuctionRounds)
                Glob.CurrentCall = Glob.AuctionRecord[cell.round][cell.column];
            game::AuctionDriver();
        } else if (Glob.GamePhase == state::Phase::Play) {
            if (Glob.TrickNumber >= 1 && Glob.TrickNumber <= state::kTricks) {
                Glob.CurrentCard = Glob.PlayRecord[Glob.TrickNumber - 1]
                                                  [state::recordedColumn(Glob.SeatToPlay & 3)];
            }
            game::PlayDriver();
        }
        return;
    }
    if (Glob.GamePhase == state::Phase::Auction) {
        stepAuction();
    } else if (Glob.GamePhase == state::Phase::Play) {
        stepPlay();
    }
}

// BoardNumber is advanced first. Both failure paths put back the phase and the number, so a retry
// deals the same board. Only the tournament failure shows the Start Auction button again.
void StartAuction() {
    Glob.GamePhase = state::Phase::Auction;
    ++Glob.BoardNumber;
    Glob.ContractText = " N  ";
    if (Glob.PairsTournament == 1 && !game::TournamentLines()) {
        // Without the field the board cannot be scored: it is not started.
        Glob.GamePhase = state::Phase::Ready;
        --Glob.BoardNumber;
        state::setStepVisible(StepControl::AuctionStartBtn, true);
        return;
    }
    std::int32_t board = Glob.BoardNumber;
    std::int32_t vulnerability = 0;
    std::int32_t dealer = 0;
    engine::HandTexts hands;
    // The generator fills board, vulnerability, dealer and the four hands. The dealer is masked to
    // 0..3 before it is stored.
    const Status fetched = engine::FetchGeneratedDeal(board, vulnerability, dealer, hands);
    if (!fetched) {
        Hooks.messageBox(platform::BoxKind::Error, fetched.error().message);
        Glob.GamePhase = state::Phase::Ready;
        --Glob.BoardNumber;
        return;
    }
    Glob.Vulnerability = vulnerability;
    Glob.Dealer = dealer & 3;
    for (int seat = 0; seat < 4; ++seat) {
        for (int suit = 0; suit < 4; ++suit) Glob.WorkingHands[seat][suit] = hands[seat][suit];
    }
    Hooks.ShowBoardPanel();
    Glob.DealtHands = Glob.WorkingHands;
    Glob.ContractGiven = 0;
    // Under Follow, each new board starts back on the recorded auction with the Free label hidden.
    if (Glob.FollowHandRecords == 1) {
        Glob.AuctionOffRecord = 0;
        state::setStepVisible(StepControl::FreePlayLabel, false);
    }
    game::NewAuction();
    // Timer1 is armed only when the computer calls first or in Review; otherwise the auction waits
    // for the user's bid.
    if (Glob.NextCallerKind == state::seat_kind::Computer || Glob.ReviewHandRecords == 1)
        Hooks.armTimer1(5);
}

// Ignored while busy. The button is hidden before the deal, and StartAuction shows it again when a
// tournament board cannot start.
void AuctionStartBtnClick() {
    if (Glob.BusyFlag > 0) return;
    state::setStepVisible(StepControl::AuctionStartBtn, false);
    state::setStepVisible(StepControl::ButtonBorder, false);
    StartAuction();
    state::UpdateMenuStates();
}

void PlayStartBtnClick() {
    if (Glob.BusyFlag > 0) return;
    Glob.GamePhase = state::Phase::Play;
    // A user who is dummy in normal mode, without Review or a link, becomes declarer automatically
    // when BecomeDeclarer is 1; otherwise message 198 asks first. SwapActive records that the swap
    // happened.
    if (Glob.PlayerMode == state::player_mode::Normal && Glob.YourSeat == Glob.Dummy &&
        Glob.ReviewHandRecords != 1 && state::Config.OneHandPlay == state::link_mode::None) {
        if (state::Config.BecomeDeclarer == 1 || askConfirmation(state::Texts.MessageTexts[198])) {
            state::SwapDummyToDeclarer();
            Glob.SwapActive = 1;
        }
    }
    // A hand is treated as face up when all hands are shown, when its seat is a user's, or when it
    // is the user's own seat outside MultiControl. Each face-up seat's DisplayedHands are filled
    // with empty HandText.
    for (int seat = 0; seat < 4; ++seat) {
        const bool faceUp =
            state::Config.HandDisplayMode == 1 || Glob.SeatKinds[seat] == state::seat_kind::User ||
            (seat == Glob.YourSeat && Glob.PlayerMode != state::player_mode::MultiControl);
        if (faceUp) Glob.DisplayedHands[seat].fill(state::HandText{});
    }
    Hooks.HideCallBubbles();
    Hooks.HideAuctionDisplay();
    Hooks.HideAlertButtons();
    state::setStepVisible(StepControl::PlayStartBtn, false);
    state::setStepVisible(StepControl::ButtonBorder, false);
    // An auction that already left the record starts the play off the record as well, labelled
    // "Free Play". Otherwise the play starts back on the record.
    if (Glob.FollowHandRecords == 1 && Glob.AuctionOffRecord == 1) {
        Glob.PlayOffRecord = 1;
        Hooks.setStepCaption(StepControl::FreePlayLabel, "Free Play");
        state::setStepVisible(StepControl::FreePlayLabel, true);
    } else {
        Glob.PlayOffRecord = 0;
        state::setStepVisible(StepControl::FreePlayLabel, false);
    }
    state::UpdateMenuStates();
    game::NewPlay();
    Hooks.armTimer1(5);
}

void ContinueBtnClick() {
    if (Glob.BusyFlag > 0) return;
    Hooks.stopTimer1();
    state::setStepVisible(StepControl::ContinueBtn, false);
    state::setStepVisible(StepControl::ButtonBorder, false);
    // In Review, Continue in the auction makes the recorded call. In other modes the driver gets
    // whatever CurrentCall already holds.
    if (Glob.GamePhase == state::Phase::Auction) {
        Hooks.HideCallBubbles();
        Hooks.HideAlertButtons();
        if (Glob.ReviewHandRecords == 1) Glob.CurrentCall = recordedCallAtSlot();
        game::AuctionDriver();
        return;
    }
    clearTrickBeforeLead();
    nextPlayAction();
}

// During a trick pause, a card click only continues the game and no card is played. cardIndex 40
// gives suit 40/13 = 3 and rank 40%13 = 1. The card is held against the record before the driver
// sees it.
void CardClickCB(int cardIndex) {
    if (Glob.BusyFlag > 0 || Glob.GamePhase != state::Phase::Play || anyTableButton()) return;
    if (Glob.TrickPause == 1) {
        GameStep();
        return;
    }
    if (Hooks.timer1Enabled() || Glob.NextPlayerKind != state::seat_kind::User) return;
    if (cardIndex < 0 || cardIndex >= 52) return;
    state::ClearStatusLine();
    Glob.CurrentCard = state::cardCode(cardIndex / 13, cardIndex % 13, 2);
    CheckPlayAgainstRecord();
    game::PlayDriver();
}

// Has none of the busy, phase or turn checks that CardClickCB makes.
void PlayCursorCard(std::string_view cardCode) {
    Glob.CurrentCard = cardCode;
    CheckPlayAgainstRecord();
    game::PlayDriver();
}

void BidClick(int callIndex) {
    // Ignored while busy, while a tick is armed, or for a caller kind of RemoteHuman or higher.
    if (Glob.BusyFlag > 0 || Hooks.timer1Enabled() ||
        Glob.NextCallerKind >= state::seat_kind::RemoteHuman)
        return;
    if (Glob.GamePhase != state::Phase::Auction || callIndex < 0 || callIndex >= 38) return;
    state::ClearStatusLine();
    Glob.CurrentCall = state::CallCodes[callIndex];
    // Only a call that differs from the record is questioned. Accepting replaces it with the
    // recorded call. Refusing takes the auction off the record for the rest of the board, which
    // PlayStartBtnClick later carries into the play.
    if (Glob.FollowHandRecords == 1 && Glob.AuctionOffRecord == 0) {
        const std::string recorded(recordedCallAtSlot());
        if (recorded != Glob.CurrentCall.str()) {
            if (askConfirmation(Texts.message(kRecordedCall) + recordedCallWords(recorded) + "\r" +
                                Texts.message(kFollowCall))) {
                Glob.CurrentCall = recorded;
            } else {
                Glob.AuctionOffRecord = 1;
                Hooks.setStepCaption(StepControl::FreePlayLabel, "Free Bid");
                state::setStepVisible(StepControl::FreePlayLabel, true);
            }
        }
    }
    game::AuctionDriver();
}

// A click on the table does something only during a trick pause, where it continues the game.
void FormClick() {
    if (Glob.BusyFlag > 0 || Glob.GamePhase != state::Phase::Play || anyTableButton()) return;
    if (Glob.TrickPause != 1) return;
    Glob.TrickPause = 0;
    state::UpdateMenuStates();
    GameStep();
}

// Like FormClick, except that it does not check the table buttons and it reports whether the key
// was used.
bool EnterAfterTrick() {
    if (Glob.BusyFlag > 0 || Glob.GamePhase != state::Phase::Play || Glob.TrickPause != 1)
        return false;
    Glob.TrickPause = 0;
    state::UpdateMenuStates();
    GameStep();
    return true;
}

void CheckPlayAgainstRecord() {
    if (Glob.FollowHandRecords != 1 || Glob.PlayOffRecord != 0 || !validSlot()) return;
    const int trick = Glob.TrickNumber;
    if (trick < 1 || trick > state::kTricks) return;
    const auto& record = Glob.SessionPlayRecords[slot()];
    const std::string recorded = std::string(recordedCardAtSlot());
    // A claim or concession mark sits in the first column of the trick's row. It also counts when
    // the recorded card here is " - " and the next row starts with the mark. Example: trick 9 with
    // " - " and record[9][0] "C l" asks the claim question.
    auto marked = [&](std::string_view mark) {
        if (record[trick - 1][0] == mark) return true;
        return recorded == " - " && trick < state::kTricks && record[trick][0] == mark;
    };
    if (marked("C l")) {
        if (askConfirmation(Texts.message(kClaimQuestion))) {
            Glob.ClaimKind = state::claim_kind::Claim;
        } else {
            leaveRecordedPlay();
        }
    } else if (marked("C o")) {
        if (askConfirmation(Texts.message(kConcedeQuestion))) {
            Glob.ClaimKind = state::claim_kind::Concession;
        } else {
            leaveRecordedPlay();
        }
    } else {
        const std::string user = Glob.CurrentCard.str();
        // The ten is written either as "10" or as "T": "H10" and "HT " count as the same card.
        const bool sameTen =
            user.size() >= 2 && recorded.size() >= 2 && user[0] == recorded[0] &&
            ((user[1] == '1' && recorded[1] == 'T') || (user[1] == 'T' && recorded[1] == '1'));
        if (user != recorded && !sameTen) {
            if (askConfirmation(Texts.message(kRecordedPlay) + recordedCardWords(recorded) + "\r" +
                                Texts.message(kFollowPlay))) {
                Glob.CurrentCard = recorded;
            } else {
                leaveRecordedPlay();
            }
        }
    }
    // Whenever the play is off the record after the checks, the "Free Play" label is shown.
    if (Glob.PlayOffRecord == 1) {
        Hooks.setStepCaption(StepControl::FreePlayLabel, "Free Play");
        state::setStepVisible(StepControl::FreePlayLabel, true);
    }
}

}  // namespace quorvel::table
