// NewAuction, AuctionDriver and the bidding-table switch.
#include "game/auction_driver.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/auction_entries.h"
#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "engine/rule_matching.h"
#include "game/bidding_systems.h"
#include "network/link_lines.h"
#include "game/neighbour_services.h"
#include "game/session_flow.h"
#include "network/network_services.h"
#include "records/symbol_language.h"
#include "scoring/board_result_state.h"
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

// Declarer values outside the seats 0-3. NewAuction sets Declarer to kAuctionRunning unless a
// contract is given, and AuctionDriver keeps taking calls while it stays there. kPassedOut makes
// endOfAuction record "P.O.", and it stops startEngineAuction for a given contract.
constexpr int kPassedOut = 5;
constexpr int kAuctionRunning = 4;

// True for every replay kind except None; silent runs skip the thinking display, the rule listings
// and the debug dumps.
bool silent() {
    return Glob.SilentReplay != state::ReplayKind::None;
}
int linkMode() {
    return Config.OneHandPlay;
}

// An engine entry refused its arguments: our own fault, reported rather than crashed on.
void reportEntryFault(const Error& error) {
    Hooks.messageBox(platform::BoxKind::Error, error.message);
}

// On failure only the message box appears and the auction goes on. LoadSideTables copies staged
// tables into the blocks only after every file has loaded and been checked, so the side keeps the
// tables it had.
void reloadSideTables(int side, const std::string& code, int count) {
    const Status loaded = LoadSideTables(side, code, count);
    if (!loaded) Hooks.messageBox(platform::BoxKind::Error, loaded.error().message);
}

// Called first by NewAuction: a side with a second/fourth-seat system bids by it when the
// other side deals.
void loadSecondFourthSeatTables() {
    // Runs on every new board, because the previous board may have left the other set of tables in
    // a side's blocks. Example: with East dealing and SystemCodes[2] set, side 0 loads
    // SystemCodes[2] with TableCounts[2]. With North dealing it loads its main SystemCodes[0]
    // back.
    const state::QVglob& g = Glob;
    if (g.SystemCodes[2].empty() && g.SystemCodes[3].empty()) return;
    // Staged system files are recovered first, so the table files read below are complete.
    AwaitGenerations();
    const bool northSouthDeals = g.Dealer == engine::North || g.Dealer == engine::South;
    if (!g.SystemCodes[2].empty()) {
        if (northSouthDeals) {
            reloadSideTables(0, g.SystemCodes[0], g.TableCounts[0]);
        } else {
            reloadSideTables(0, g.SystemCodes[2], g.TableCounts[2]);
        }
    }
    if (!g.SystemCodes[3].empty()) {
        if (northSouthDeals) {
            reloadSideTables(1, g.SystemCodes[3], g.TableCounts[3]);
        } else {
            reloadSideTables(1, g.SystemCodes[1], g.TableCounts[1]);
        }
    }
}

void blankAuctionRecord() {
    state::QVglob& g = Glob;
    // In a silent replay, cells before the dealer's recorded column plus SilentReplayTarget keep
    // the recorded calls that recordedCallAt feeds back. Example: column 1 and target 3 blank
    // cells 4 onward, which is round 1, column 0 to the end. std::max keeps a negative start at
    // cell 0.
    const int from = silent() ? state::recordedColumn(g.Dealer) + g.SilentReplayTarget : 0;
    for (int cell = std::max(from, 0); cell < state::kAuctionRounds * 4; ++cell) {
        g.AuctionRecord[cell / 4][cell % 4] = "   ";
    }
}

void prepareAuctionDisplay() {
    if (!silent()) Hooks.HideAllCards();
    // A Hint replay stops here, so the table display is left as it stands.
    if (Glob.SilentReplay == state::ReplayKind::Hint) return;
    Hooks.ClearBiddingInfoGrid();
    Hooks.HideCallBubbles();
    Hooks.HideAuctionDisplay();
    Hooks.HideAlertButtons();
    Hooks.HideContract();
    Hooks.HidePlayPanel();
    Hooks.ClearTrick();
    state::ClearStatusLine();
    Hooks.ShowHands();
    Hooks.ShowAuctionDisplay();
    Hooks.ShowDealerMarker();
    state::setStepVisible(state::StepControl::GuideBtn, Glob.GuideKind != state::guide_kind::None);
}

void warnBoardAlreadyPlayed() {
    const state::QVglob& g = Glob;
    const bool scoredSession = g.TwoTeamMatch == 1 || g.ThreeTeamMatch == 1 ||
                               g.PairsTournament == 1 ||
                               g.RecordResultsMode >= state::record_results::TableA;
    // The range check also guards the BoardScoreTable index below.
    if (!scoredSession || silent() || g.BoardNumber < 1 || g.BoardNumber > state::kMaxBoards)
        return;
    // An OwnDeclarer of 4 (the kAuctionRunning value) counts as a board not yet played. Any other
    // value plays sound 5 and shows the warning.
    if (g.BoardScoreTable.OwnDeclarer[g.BoardNumber - 1] == 4) return;
    Hooks.PlaySoundIfEnabled(5);
    Hooks.messageBox(platform::BoxKind::WarningNotice,
                     Texts.MessageTexts[219] + "\r" + Texts.MessageTexts[220]);
}

void clearManualSettings() {
    // Called by NewAuction and again after every accepted call, so stop-auto, hand-set Blackwood
    // and manual info flags last for one call only.
    EngineOptions.StopAutoSetting.fill(0);
    EngineOptions.BlackwoodByHand = 0;
    ClearManualInfoFlags();
}

void startEngineAuction() {
    state::QVglob& g = Glob;
    // A given passed-out contract has nothing for the engine to start.
    if (g.ContractGiven == 1 && g.Declarer == kPassedOut) return;
    // Mode 1 hands the engine the given declarer and contract; mode 0 starts a free auction. The
    // error out-value is not read: only a refused Status is reported.
    std::int32_t mode = g.ContractGiven == 1 ? 1 : 0;
    std::int32_t declarer = g.Declarer;
    std::string contract = g.ContractText.str();
    std::int32_t error = 0;
    const Status started = engine::EngineStartAuction(mode, declarer, contract, error);
    if (!started) reportEntryFault(started.error());
    if (mode == 0 && !silent()) RuleListing(1);
}

// ---- AuctionDriver ----

bool callIsGiven() {
    // Decides whether the call comes from outside the engine: the bid box, a hand record or a link
    // line. When none of these applies, the engine chooses. The & 3 keeps the seat index in 0-3.
    const state::QVglob& g = Glob;
    const int kind = g.SeatKinds[g.SeatToAct & 3];
    if (kind == state::seat_kind::User && (g.PlayerMode == state::player_mode::Normal ||
                                           g.PlayerMode == state::player_mode::MultiControl))
        return true;
    // In network play any seat kind from User upward gives its call; the engine does not choose
    // for it.
    if (kind >= state::seat_kind::User && g.PlayerMode == state::player_mode::Network) return true;
    if (g.ReviewHandRecords == 1) return true;
    // Following hand records, calls come from the record until AuctionOffRecord is set.
    if (g.FollowHandRecords == 1 && g.AuctionOffRecord == 0) return true;
    return (linkMode() == state::link_mode::OneHandManager ||
            linkMode() == state::link_mode::Pipe) &&
           g.LinkGivenAction == 1;
}

// ok false means the engine entry refused its arguments and the fault has already been reported.
// error 1 means the engine rejected the call itself.
struct EngineCall {
    bool ok = false;
    int error = 0;
};

// The entry works on copies of the globals. They are written back only when it returns no error,
// so a rejected call leaves the call, declarer, contract and table state as they were.
EngineCall callEngine(bool given) {
    state::QVglob& g = Glob;
    std::int32_t callGiven = given ? 1 : 0;
    std::string call = g.CurrentCall.str();
    std::int32_t error = 0;
    std::int32_t declarer = g.Declarer;
    std::string contract = g.ContractText.str();
    std::int32_t alert = 0;
    std::int32_t ruleMode = g.RuleMode;
    std::int32_t tableNumber = g.TableNumber;
    std::int32_t callSide = g.CallSide;
    const Status chosen = engine::EngineChooseCall(callGiven, call, error, declarer, contract,
                                                   alert, ruleMode, tableNumber, callSide);
    if (!chosen) {
        reportEntryFault(chosen.error());
        return {};
    }
    if (error != 0) return {true, 1};
    g.CurrentCall = call;
    g.Declarer = declarer;
    g.ContractText = contract;
    // The engine's alert value is converted by storedAlertNumber before it is stored.
    g.AlertNumber = state::storedAlertNumber(alert);
    g.RuleMode = ruleMode;
    g.TableNumber = tableNumber;
    g.CallSide = callSide;
    return {true, 0};
}

// Only the opening side's tables serve the auction once it has been opened.
void switchTables() {
    state::QVglob& g = Glob;
    // CallSide 0 or 1 fixes the side whose tables are in use. NewAuction starts CurrentTableSide
    // at 2, so no table is selected until a side has called with one.
    if (g.CallSide == 0 || g.CallSide == 1) g.CurrentTableSide = g.CallSide;
    // With no side, or with RuleMode above 1, the loaded tables stay.
    if (g.CallSide == 2 || g.RuleMode > 1) return;
    // A table is selected only when the engine names a different one from LoadedTableNumber, so
    // repeated calls from the same table cost no reload.
    if (g.TableNumber != g.LoadedTableNumber && g.CurrentTableSide == 0) {
        SelectBiddingTableNS(g.TableNumber);
        g.LoadedTableNumber = g.TableNumber;
    }
    if (g.TableNumber != g.LoadedTableNumber && g.CurrentTableSide == 1) {
        SelectBiddingTableEW(g.TableNumber);
        g.LoadedTableNumber = g.TableNumber;
    }
}

void showAndSendCall() {
    Hooks.ShowCall();
    Hooks.FillBiddingInfoGrid();
    network::NetSendCall();
}

void showAlert() {
    const state::QVglob& g = Glob;
    if (g.AlertNumber == 0) return;
    // The caller's seat goes with the command, for example "Alert2" for seat 2.
    const int caller = g.SeatToAct & 3;
    Hooks.ShowAlertMark();
    if (g.PlayerMode == state::player_mode::Network)
        network::NetSendCommand("Alert" + std::to_string(caller));
}

void refuseCall() {
    // ErrorFlag makes finish show message 186 and play sound 4.
    Glob.ErrorFlag = 1;
    if (linkMode() == state::link_mode::OneHandManager ||
        linkMode() == state::link_mode::TableManager)
        network::SendTableManagerLine("ILLEGAL BID");
    if (linkMode() == state::link_mode::Pipe) network::SendPipeLine("ILLEGAL BID");
}

// Returns false when the engine refused the call.
bool processGivenCall() {
    state::QVglob& g = Glob;
    if (!silent()) WriteHumanSeats();
    // Seats 0-1 give side 0 and seats 2-3 give side 1. ConventionDigits take that side's two
    // ALERT-file digits, which commitAlertTexts stores at side and 2 + side.
    const int side = (g.SeatToAct & 3) / 2;
    engine::Engine.auction.ConventionDigits = {
        static_cast<std::uint8_t>(g.AlertFileDigits[side]),
        static_cast<std::uint8_t>(g.AlertFileDigits[2 + side])};
    engine::Engine.auction.HintMode = 0;
    const EngineCall result = callEngine(true);
    if (!result.ok) return false;
    if (result.error != 0) {
        refuseCall();
        return false;
    }
    switchTables();
    // A given call resets the run of computer calls.
    g.ComputerCallsSinceHuman = 0;
    showAndSendCall();
    // The alert mark of a given call is shown only when this program is not a network guest and
    // the caller's partner is neither User nor RemoteHuman.
    if (g.AlertNumber != 0 && state::Net.NetGuest != 1) {
        const int partnerKind = g.SeatKinds[engine::partnerOf(g.SeatToAct & 3)];
        if (partnerKind != state::seat_kind::User && partnerKind != state::seat_kind::RemoteHuman)
            showAlert();
    }
    return true;
}

std::string rangeText(int low, int high) {
    return std::to_string(low) + "-" + std::to_string(high);
}

// " HCP=.. ,Total=.. ,C=.." of the caller's inferred ranges, for the Olympus dialogue.
std::string inferredRangeText(int seat) {
    const auto& si = engine::Engine.inference.SeatInference;
    // Example: HCP 12-14, total 13-15 and clubs 2-5 give " HCP=12-14,Total=13-15,C=2-5", followed
    // by D, H and S the same way and a final ".".
    std::string text = " HCP=" + rangeText(si.WHcpMin[seat], si.WHcpMax[seat]) +
                       ",Total=" + rangeText(si.WTpMin[seat], si.WTpMax[seat]);
    static const char* suits[] = {",C=", ",D=", ",H=", ",S="};
    for (int suit = 0; suit < 4; ++suit)
        text += suits[suit] + rangeText(si.WLenMin[suit][seat], si.WLenMax[suit][seat]);
    return text + ".";
}

std::string withoutTrailingBlanks(std::string text) {
    // An all-blank text has no non-blank, so npos + 1 wraps to 0 and the whole text is erased,
    // leaving it empty.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

void sendComputerCallToLink() {
    const state::QVglob& g = Glob;
    const int link = linkMode();
    if (link == state::link_mode::None) return;
    const int caller = g.SeatToAct & 3;
    // The robot pipe gets the call code, and when it is alerted, " ALERT:" and the alert entry's
    // four lines, each trimmed and followed by a blank.
    if (link == state::link_mode::Pipe) {
        std::string line = g.CurrentCall.str();
        if (g.AlertNumber != 0) {
            line += " ALERT:";
            // AlertTableSide 2 means no fixed side, so the caller's own side (seat / 2) supplies
            // the texts.
            const int side = g.AlertTableSide == 2 ? caller / 2 : g.AlertTableSide;
            for (int i = 0; i < 4; ++i) {
                // The alert number is clamped so that it always indexes inside the alert-entry
                // table.
                const int entry = std::clamp(g.AlertNumber, 0, state::kAlertEntries - 1);
                line += withoutTrailingBlanks(g.AlertTexts[side][i][entry]) + " ";
            }
        }
        network::SendPipeLine(line);
        return;
    }
    std::string text = tableManagerCallWord(g.CurrentCall.str().c_str());
    // With the Olympus option every computer call carries " Alert." or " Infos." and the caller's
    // inferred ranges. Otherwise only an alerted call gets " Alert.", and only when TMAlertIgnored
    // is 0.
    if (link == state::link_mode::TableManager && Config.OlympusProject == 1) {
        text += g.AlertNumber != 0 ? " Alert." : " Infos.";
        text += inferredRangeText(caller);
    } else if (link == state::link_mode::TableManager && g.AlertNumber != 0 &&
               Config.TMAlertIgnored == 0) {
        text += " Alert.";
    }
    network::SendTableManagerLine(network::seatWord(g.YourSeat) + " " + text);
}

bool processComputerCall() {
    state::QVglob& g = Glob;
    if (!silent()) {
        state::ShowThinking();
        WriteHumanSeats();
    }
    PrepareEngineForCall(g.SeatToAct & 3);
    // Menus stay disabled while the engine thinks. UpdateMenuStates restores them even when the
    // entry refuses.
    state::DisableMenusWhileThinking();
    const EngineCall result = callEngine(false);
    state::UpdateMenuStates();
    if (!result.ok) return false;
    if (!silent()) DebugDump(1);
    switchTables();
    if (!silent()) state::ClearStatusLine();
    // Counts computer calls since the last given call; endSilentReplay caps it at 3.
    ++g.ComputerCallsSinceHuman;
    showAndSendCall();
    sendComputerCallToLink();
    showAlert();
    return true;
}

void timerForNextComputerCall() {
    const state::QVglob& g = Glob;
    int wait = Config.BidTiming;
    if (g.PlayerMode == state::player_mode::Network)
        wait = std::min(wait, (3 * Config.NetTiming) / 4);
    Hooks.armTimer1(std::max(wait, 10));
}

// Continue stands where the bid box would: nobody here calls while it waits, so the bid
// box (left from a seat the user just gave to the computer) goes.
void showContinueButton() {
    Hooks.HideBidButtons();
    state::setStepVisible(state::StepControl::ContinueBtn, true);
    state::setStepVisible(state::StepControl::ButtonBorder, true);
}

// The auction goes on: who calls next, and when.
void nextStep(bool given) {
    state::QVglob& g = Glob;
    if (g.ReviewHandRecords == 1) {
        // CallNumber has already moved on, so a remainder of 1 means the next call opens a round
        // (calls 5, 9, ...). Review mode pauses there for Continue.
        if (g.CallNumber % 4 == 1) {
            showContinueButton();
        } else {
            Hooks.armTimer1(std::max(Config.BidTiming, 10));
        }
        return;
    }
    if (g.FollowHandRecords == 1 && g.AuctionOffRecord == 0) {
        if (g.NextCallerKind == state::seat_kind::Computer)
            Hooks.armTimer1(std::max(Config.BidTiming, 10));
        return;
    }
    const int link = linkMode();
    if (((link == state::link_mode::OneHandManager || link == state::link_mode::TableManager) &&
         g.NextCallerKind == state::seat_kind::User) ||
        (link == state::link_mode::OneHandManager && g.LinkGivenAction == 1)) {
        // The line is kept as TableManagerLastLine in every case. It is sent only after a given
        // call, or always when this program is the table manager. The optional viewing waits come
        // first.
        const std::string line =
            network::seatWord(g.YourSeat) + " ready for " + network::seatWord(g.SeatToAct) + "'s bid";
        state::Net.TableManagerLastLine = line;
        if (given || link == state::link_mode::TableManager) {
            if (Config.BidWaitForViewingTM == 1) network::WaitForViewingShort();
            if (Config.BidWaitForViewingTM > 1) network::WaitForViewingLong();
            network::SendTableManagerLine(line);
        }
        if (link == state::link_mode::OneHandManager && g.LinkGivenAction == 1) Hooks.stopTimer1();
        return;
    }
    // The pipe supplies the next call itself, so the timer stops and nothing is armed.
    if (link == state::link_mode::Pipe) {
        Hooks.stopTimer1();
        return;
    }
    // For a human next, nothing is armed: the auction waits for the bid box.
    if (g.NextCallerKind == state::seat_kind::Computer) {
        if (g.CallNumber % 4 == 1 && (g.PlayerMode == state::player_mode::ComputerOnly ||
                                      g.PlayerMode == state::player_mode::Beginner)) {
            showContinueButton();
        } else {
            timerForNextComputerCall();
        }
    }
}

// Follow Hand Records, after a free auction: the recorded contract may be taken instead.
void offerRecordedContract() {
    state::QVglob& g = Glob;
    const int slot = g.BoardNumber - 1;
    const std::string& recorded = g.BoardScoreTable.OwnContract[slot];
    const int recordedDeclarer = g.BoardScoreTable.OwnDeclarer[slot];
    // A free auction that reached the recorded contract and declarer puts the board back on record
    // without asking.
    if (recorded == g.ContractText.str() && recordedDeclarer == g.Declarer) {
        g.AuctionOffRecord = 0;
    } else {
        std::string question =
            Texts.MessageTexts[201] + records::FormatContractText(recorded, Config.OutputLanguage);
        // The seat name is added only for a real declarer of a contract that was not passed out.
        if (recorded != "P.O." && recordedDeclarer >= 0 && recordedDeclarer < 4) {
            question += " by " + withoutTrailingBlanks(std::string(
                                     state::SeatNames[Config.OutputLanguage][recordedDeclarer]));
        }
        question += "\r" + Texts.MessageTexts[202];
        Hooks.PlaySoundIfEnabled(5);
        if (Hooks.messageBox(platform::BoxKind::Confirmation, question)) {
            g.ContractText = recorded;
            g.Declarer = recordedDeclarer;
            // Accepting replaces the contract, the declarer and the whole auction with the
            // recorded ones.
            g.AuctionRecord = g.SessionAuctionRecords[slot];
            Hooks.RedrawAuction();
            g.AuctionOffRecord = 0;
            if (recorded != "P.O.") {
                // ContractGiven is set only for the engine start and then cleared, so the next
                // board starts a free auction.
                g.ContractGiven = 1;
                startEngineAuction();
                g.ContractGiven = 0;
            }
        }
    }
    state::setStepVisible(state::StepControl::FreePlayLabel, false);
}

void endOfAuction(bool given) {
    state::QVglob& g = Glob;
    const int link = linkMode();
    if (g.Declarer == kPassedOut) g.ContractText = "P.O.";
    if (g.FollowHandRecords == 1 && g.AuctionOffRecord == 1) offerRecordedContract();
    Hooks.ShowContract();
    if (g.Declarer == kPassedOut) {
        Hooks.HideAuctionDisplay();
        // Without a link, a passed-out board is finished and scored here. With a link,
        // BoardOverAtLink takes it over.
        if (link == state::link_mode::None) {
            ShowFinishedBoard();
            ShowNextBoardButtons();
            scoring::BoardResult();
        } else {
            network::BoardOverAtLink(given);
        }
    } else {
        Hooks.HideBidButtons();
        state::setStepVisible(state::StepControl::PlayStartBtn, true);
        state::setStepVisible(state::StepControl::ButtonBorder, true);
        if (link == state::link_mode::OneHandManager) {
            const std::string line =
                "Contract " + g.ContractText.str() + " by " + network::seatWord(g.Declarer);
            state::Net.TableManagerLastLine = line;
            if (given) network::SendTableManagerLine(line);
        }
        if (link == state::link_mode::TableManager &&
            g.YourSeat != state::NextSeat[g.Declarer & 3]) {
            // The line is queued in the receive buffer as if the table manager had sent it.
            state::Net.TableManagerReceiveBuffer.append("LET'S START PLAY\r\n");
        }
    }
    g.NextCallerKind = state::seat_kind::Ended;
    // Dummy is set only for a declarer in 0-3; a passed-out board leaves it unchanged.
    if (g.Declarer >= 0 && g.Declarer < 4) g.Dummy = engine::partnerOf(g.Declarer);
}

void finish() {
    const state::QVglob& g = Glob;
    if (g.ErrorFlag != 0) {
        state::setStatusText(Texts.MessageTexts[186]);
        Hooks.PlaySoundIfEnabled(4);
    }
    // More than 52 calls gets the overflow warning.
    if (g.CallNumber > 52) {
        state::setStatusText("Caution:  Bidding sequence overflowed!");
        Hooks.PlaySoundIfEnabled(4);
    }
    state::UpdateMenuStates();
}

void endSilentReplay() {
    state::QVglob& g = Glob;
    g.SilentReplay = state::ReplayKind::None;
    // The saved player mode and seat kinds come back, and the next caller's kind is taken from
    // them again.
    g.PlayerMode = g.SavedPlayerMode;
    g.SeatKinds = g.SavedSeatKinds;
    g.NextCallerKind = g.SeatKinds[g.SeatToAct & 3];
    // Example: CallNumber 7 gives 3, CallNumber 2 gives 2.
    g.ComputerCallsSinceHuman = std::min(g.CallNumber, 3);
}

std::string recordedCallAt(int callNumber) {
    const state::AuctionCell cell = state::auctionCell(Glob.Dealer, callNumber);
    // Calls beyond the recorded rounds read as blank "   ".
    if (cell.round >= state::kAuctionRounds) return "   ";
    return Glob.AuctionRecord[cell.round][cell.column];
}

}  // namespace

const char* tableManagerCallWord(const char* callCode) {
    const int index = state::callCodeIndex(callCode);
    // A call code not found in the table gives "PASSES".
    return index < 0 ? "PASSES" : state::TableManagerWords.calls[index].data();
}

void NewAuction() {
    state::QVglob& g = Glob;
    g.FinishedBoardShown = 0;
    loadSecondFourthSeatTables();
    // Both sides start on table 0, and the side stays 2 until a call names one, as switchTables
    // requires.
    SelectBiddingTableNS(0);
    SelectBiddingTableEW(0);
    g.LoadedTableNumber = 0;
    g.CurrentTableSide = 2;
    g.AlertTableSide = 2;
    if (!silent()) {
        RuleListing(0);
        DebugDump(0);
    }
    if (g.SwapActive == 1) {
        state::SwapDummyToDeclarer();
        g.SwapActive = 0;
    }
    g.WorkingHands = g.DealtHands;
    // A given contract keeps its declarer; otherwise the running value keeps AuctionDriver taking
    // calls.
    if (g.ContractGiven != 1) g.Declarer = kAuctionRunning;
    g.CallNumber = 1;
    g.ComputerCallsSinceHuman = 0;
    g.SeatToPlay = -1;
    g.SeatToAct = g.Dealer;
    // In Beginner mode every caller is treated as Computer.
    g.NextCallerKind = g.PlayerMode == state::player_mode::Beginner ? state::seat_kind::Computer
                                                                    : g.SeatKinds[g.Dealer & 3];
    prepareAuctionDisplay();
    warnBoardAlreadyPlayed();
    blankAuctionRecord();
    for (auto& note : g.AlertNotes) note = {"", ""};
    g.AlertNoteCount = 0;
    clearManualSettings();
    EngineOptions.ManualInfo.fill(0);
    if (!silent() && g.BoardNumber >= 1 && g.BoardNumber <= state::kMaxBoards) {
        g.BiddingInfoRecord[g.BoardNumber - 1] = {};
    }
    // A silent replay keeps the engine's history before the replay target; a normal auction
    // empties it.
    engine::EmptyAuctionHistory(silent() ? std::max(g.SilentReplayTarget - 1, 0) : 0);
    startEngineAuction();
}

void AuctionDriver() {
    state::QVglob& g = Glob;
    bool given = false;
    // The loop normally ends after one call. In a silent replay it feeds recorded calls back in
    // until CallNumber reaches SilentReplayTarget, then restores play and goes on as usual.
    for (;;) {
        g.ErrorFlag = 0;
        if (g.ContractGiven == 1) {
            endOfAuction(false);
            break;
        }
        given = callIsGiven();
        const bool accepted = given ? processGivenCall() : processComputerCall();
        // A refused call leaves SeatToAct and CallNumber unchanged, so the same seat calls again
        // next time.
        if (!accepted) break;
        clearManualSettings();
        // Any declarer value other than kAuctionRunning ends the auction, including kPassedOut.
        if (g.Declarer != kAuctionRunning) {
            endOfAuction(given);
            break;
        }
        g.SeatToAct = state::NextSeat[g.SeatToAct & 3];
        ++g.CallNumber;
        if (!silent()) RuleListing(1);
        g.NextCallerKind = g.PlayerMode == state::player_mode::Beginner
                               ? state::seat_kind::Computer
                               : g.SeatKinds[g.SeatToAct & 3];
        if (silent()) {
            if (g.CallNumber != g.SilentReplayTarget) {
                g.CurrentCall = recordedCallAt(g.CallNumber);
                continue;
            }
            endSilentReplay();
        }
        nextStep(given);
        break;
    }
    finish();
}

}  // namespace quorvel::game
