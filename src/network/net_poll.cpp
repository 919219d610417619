// The Timer2 poll of network play: joins and departures, the message board, commands,
// calls and cards for this copy, the host's relays of alerts and stop signs, and the
// claim handshake. Everything read from a file is checked before it is acted on; a bad
// message is logged in QVNet.Log and skipped.
#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>

#include "network/driver_hooks.h"
#include "network/net_files.h"
#include "network/net_internal.h"
#include "network/net_play.h"
#include "network/network_services.h"
#include "state/code_tables.h"
#include "state/config.h"
#include "state/menu_states.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "state/seat_routines.h"
#include "state/table_hooks.h"
#include "state/text_routines.h"

namespace quorvel::network {

using state::StepControl;
namespace claim_kind = state::claim_kind;

// Starts with the hooks that do nothing, so every call made before the window fills in its own
// hooks (or in tests that never do) is harmless.
NetworkHooks NetHooks = silentNetworkHooks();

// chooseSeat answers -1, which callers read as Cancel, and alertButtonShowsAlert answers false;
// every other hook ignores its arguments.
NetworkHooks silentNetworkHooks() {
    NetworkHooks h{};
    h.chooseSeat = [](const std::array<std::string, 4>&, const std::array<bool, 4>&, int) {
        return -1;
    };
    h.armTimer2 = [](int) {};
    h.stopTimer2 = [] {};
    h.showRole = [](const char*) {};
    h.hideRole = [] {};
    h.appendToMessageLog = [](const std::vector<std::string>&) {};
    h.showMessageBoard = [] {};
    h.runSessionCommand = [](int) {};
    h.startAuction = [] {};
    h.showBidButtons = [] {};
    h.showAlertButton = [](int, int) {};
    h.alertButtonShowsAlert = [](int) { return false; };
    h.alertLinesAt = [](int) { return std::array<std::string, 4>{}; };
    h.setAlertLinesAt = [](int, const std::array<std::string, 4>&) {};
    h.setSessionStartText = [](const std::string&) {};
    return h;
}

// Both indices are masked with & 3, so any int picks a row and column of the 4-by-4 table; seat 6
// reads as seat 2.
int seatToScreen(int yourSeat, int seat) {
    return state::SeatToScreen[static_cast<std::size_t>(yourSeat & 3)]
                              [static_cast<std::size_t>(seat & 3)];
}

// The seat names are kept padded with blanks in the table of the configured output language, and
// TrimBlanks strips that padding so the word can go inside a sentence or a "<East>" header.
std::string seatWordOf(int seat) {
    const auto word = state::SeatNames[static_cast<std::size_t>(state::Config.OutputLanguage)]
                                      [static_cast<std::size_t>(seat & 3)];
    return state::TrimBlanks(word);
}

// The format gives 19 characters, so the 40-byte buffer always holds them and their terminator.
std::string presenceTimeText() {
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    char text[40] = {};
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", std::localtime(&now));
    return text;
}

// Accepts only the exact shapes below and returns Invalid for anything else, including extra
// characters or a trailing blank. "SelectBoard07" gives board 7, and "SelectBoard00" or a board
// above kMaxBoards gives Invalid.
NetCommand parseNetCommand(std::string_view line) {
    using Kind = NetCommand::Kind;
    auto digitAt = [&](std::size_t i) { return i < line.size() && line[i] >= '0' && line[i] <= '9'; };
    // Only NewSession1 to NewSession7 are accepted, which is the range the session commands cover.
    if (line.size() == 11 && line.substr(0, 10) == "NewSession" && line[10] >= '1' &&
        line[10] <= '7') {
        return {Kind::NewSession, line[10] - '0'};
    }
    if (line.size() == 13 && line.substr(0, 11) == "SelectBoard" && digitAt(11) && digitAt(12)) {
        const int board = (line[11] - '0') * 10 + (line[12] - '0');
        if (board >= 1 && board <= state::kMaxBoards) return {Kind::SelectBoard, board};
        return {};
    }
    // Alert and Stop take a seat digit 0-3, which the caller turns into a screen position.
    if (line.size() == 6 && line.substr(0, 5) == "Alert" && line[5] >= '0' && line[5] <= '3')
        return {Kind::Alert, line[5] - '0'};
    if (line.size() == 5 && line.substr(0, 4) == "Stop" && line[4] >= '0' && line[4] <= '3')
        return {Kind::Stop, line[4] - '0'};
    // Every claim and concession line maps to the same Claim kind with number 0; ExecuteNetCommand
    // reads the text again to tell claim from concession and request from answer.
    for (const char* claim : {"ClaimRequested", "Claim", "ClaimReject", "ConcedeRequested",
                              "Concede", "ConcedeReject"}) {
        if (line == claim) return {Kind::Claim, 0};
    }
    return {};
}

namespace {

// Timer2's interval in milliseconds, never below 10, so a configured 0 or a negative value cannot
// make the poll spin.
int netTimerInterval() {
    return std::max(state::Config.NetTiming, 10);
}

// Plays sound 5 and shows an information box; it is used for joins, departures and claim results.
void information(const std::string& message) {
    Hooks.PlaySoundIfEnabled(5);
    Hooks.messageBox(platform::BoxKind::Information, message);
}

// Polls for which a file stayed incomplete, by name: a writer that does not rename may
// still be writing it, so it is left alone for a while before it is given up.
std::map<std::string, int> incompletePolls;
// With a NetTiming of 500 ms, 20 polls give a slow writer about ten seconds, plus the read delays,
// before its file is discarded.
constexpr int kIncompletePollLimit = 20;

// Logs the reason first so the log keeps it even if the deletion fails, then waits NetDelay before
// deleting.
void refuse(const std::string& name, const std::string& why) {
    logNetProblem(name + ": " + why);
    state::DelayWithMessages(state::Config.NetDelay);
    netDeleteFile(name);
}

// Leaves network play at this copy without touching the folder: the poll's way out.
void leaveLocally() {
    // Clears both role flags first, so the tick's inNetworkPlay checks stop every later step of
    // the same tick.
    auto& g = Glob;
    const bool guest = Net.NetGuest == 1;
    Net.NetHost = 0;
    Net.NetGuest = 0;
    if (guest) {
        NetHooks.setSessionStartText(
            "Please choose\rNewSession from the menu bar\rto start a new session");
    }
    NetHooks.hideRole();
    // Keeps a copy of the seat kinds so the comparison after ResetHumanSeats marks exactly the
    // seats whose kind it changed; NetResyncTable can then update only those.
    const auto saved = g.SeatKinds;
    g.PlayerMode = state::player_mode::Normal;
    state::ResetHumanSeats();
    for (int seat = 0; seat < 4; ++seat) Net.SeatKindChanged[seat] = saved[seat] != g.SeatKinds[seat];
}

// Deletes a message this copy has read. A file that stays (no right to delete it) would
// be taken again at the next tick: Retry or Cancel, and Cancel leaves network play.
bool consume(const std::string& name) {
    // Repeats until the file is gone. Each failure is logged and shows a Retry box, and Cancel is
    // the only other way out of the loop.
    while (!netDeleteFile(name)) {
        logNetProblem("Cannot delete " + name);
        Hooks.PlaySoundIfEnabled(6);
        if (!Hooks.messageBox(platform::BoxKind::RetryWrite,
                              "Cannot delete " + name + " in the network folder.\r" +
                                  Texts.message(246) + "\r" + Texts.message(247))) {
            // On Cancel this copy removes its guest presence file so the others see it leave,
            // drops network play and resyncs the table; false tells the caller not to act on the
            // message.
            netDeleteFile(guestFileName(Net.NetSeat));
            leaveLocally();
            NetResyncTable();
            return false;
        }
    }
    return true;
}

// The reading rule: wait, read (once more after another wait when the file cannot be
// opened), delete. Nothing when the file is not (yet) to be acted on.
std::optional<std::vector<std::string>> takeMessage(const std::string& name) {
    // Waits NetDelay before the first read so a writer in the middle of its rename can finish; an
    // unopenable file gets one more wait and one more read.
    state::DelayWithMessages(state::Config.NetDelay);
    NetFileText file = readNetFile(name);
    if (file.status == ReadStatus::Unreadable) {
        state::DelayWithMessages(state::Config.NetDelay);
        file = readNetFile(name);
    }
    switch (file.status) {
        case ReadStatus::Missing:
            // A missing file may be one that another tick or another copy already consumed, so it
            // is not logged.
            return std::nullopt;
        case ReadStatus::Unreadable:
            // An unopenable file is logged and left in place, so the next tick tries it again.
            logNetProblem(name + ": cannot be opened");
            state::setStatusText("Cannot read " + name + " in the network folder.");
            return std::nullopt;
        case ReadStatus::TooLarge:
            refuse(name, "larger than " + std::to_string(kMaxNetMessageBytes >> 10) +
                             " KB: no message, not read");
            state::setStatusText(name + " in the network folder is no message (larger than " +
                                 std::to_string(kMaxNetMessageBytes >> 10) +
                                 " KB): removed unread.");
            return std::nullopt;
        case ReadStatus::Incomplete:
            // An incomplete file is left in place and counted per name; only the 20th incomplete
            // poll discards it, and the count is then erased so a new file under that name starts
            // again from zero.
            if (++incompletePolls[name] >= kIncompletePollLimit) {
                incompletePolls.erase(name);
                refuse(name, "incomplete file discarded");
            }
            return std::nullopt;
        case ReadStatus::Read:
            break;
    }
    // A complete read resets that name's count, then deletes the file before returning its lines,
    // so no later tick takes it a second time.
    incompletePolls.erase(name);
    if (!consume(name)) return std::nullopt;
    // A file with no lines still yields one empty line, so callers may use front() without
    // checking.
    if (file.lines.empty()) file.lines.emplace_back();
    return file.lines;
}

// Pads to exactly three characters with blanks, so "P" becomes "P  ", the width used by the call
// and card code tables.
std::string padded3(std::string line) {
    line.resize(3, ' ');
    return line;
}

// ---- Who is at the table: joins, this copy's own presence, departed guests ----

// A presence file that is there and was renewed lately.
bool presenceAlive(const std::string& name) {
    // A missing or unreadable file counts as not alive, the same as a stale one.
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(netPath(name), ec);
    if (ec) return false;
    // Measured on the file clock, the same clock NetHeartbeat stamps with, so a file touched 31
    // seconds ago is taken as gone when kPeerSilenceSeconds is 30.
    const auto age = std::filesystem::file_time_type::clock::now() - written;
    return age < std::chrono::seconds(kPeerSilenceSeconds);
}

void noteJoins() {
    auto& g = Glob;
    // Announces each guest file that appears at a seat not yet marked present, once per seat,
    // because the seat is marked present before the box is shown.
    for (int seat = 0; seat < 4; ++seat) {
        if (Net.PeerPresent[seat] != 0 || !netFileExists(guestFileName(seat))) continue;
        Net.PeerPresent[seat] = 1;
        information(seatWordOf(seat) + Texts.message(261) + "\r" + Texts.message(262));
        Hooks.ShowSessionCaption();
    }
    // Only before network play has begun are seats whose guest file vanished marked free again;
    // once play has begun, guestDeparted handles departures.
    if (g.PlayerMode == state::player_mode::Network) return;
    for (int seat = 0; seat < 4; ++seat) {
        if (seat == Net.NetSeat || Net.PeerPresent[seat] != 1) continue;
        if (netFileExists(guestFileName(seat))) continue;
        Net.PeerPresent[seat] = 0;
        Hooks.ShowSessionCaption();
    }
}

// This copy leaves network play when its own presence file is gone or, as a guest, when
// the host has not been heard of; true when it left (the tick ends, Timer2 stays off).
bool ownPresenceGone() {
    // A host whose own host file is gone leaves at once; guests have two further checks.
    if (Net.NetHost == 1 && !netFileExists(hostFileName(Net.NetSeat))) {
        leaveLocally();
        NetResyncTable();
        return true;
    }
    if (Net.NetGuest != 1) return false;
    if (!netFileExists(guestFileName(Net.NetSeat))) {
        leaveLocally();
        NetResyncTable();
        return true;
    }
    // The host counts as gone once its file is missing or not renewed within kPeerSilenceSeconds;
    // the log line is written only for a stale file that still exists.
    if (Net.NetHostSeat >= 0 && !presenceAlive(hostFileName(Net.NetHostSeat))) {
        if (netFileExists(hostFileName(Net.NetHostSeat))) {
            logNetProblem(hostFileName(Net.NetHostSeat) + ": the host has not been heard of for " +
                          std::to_string(kPeerSilenceSeconds) + " s; taken as gone");
        }
        leaveLocally();
        // A guest leaving because the host is gone removes its own presence file and then shows
        // message 260.
        netDeleteFile(guestFileName(Net.NetSeat));
        information(Texts.message(260));
        NetResyncTable();
        return true;
    }
    return false;
}

// A guest whose presence file is no longer renewed has left its seat: the host gives the
// seat to the computer, a guest marks it unknown. True when a departed guest was handled
// (the tick ends, re-armed).
bool guestDeparted() {
    auto& g = Glob;
    // Only during play in network player mode; before that, noteJoins handles presence.
    if (g.PlayerMode != state::player_mode::Network) return false;
    for (int seat = 0; seat < 4; ++seat) {
        // Only seats played by remote humans are checked, never the host's own seat; the first
        // departed guest found ends the scan, so one departure is handled per tick.
        if (g.SeatKinds[seat] != state::seat_kind::RemoteHuman || seat == Net.NetHostSeat) continue;
        const std::string presence = guestFileName(seat);
        if (presenceAlive(presence)) continue;
        // Only the host deletes a stale guest file and gives the seat to the computer. A guest
        // only marks the seat Unknown, which lets readCall and readCard still accept that seat's
        // calls and cards.
        if (netFileExists(presence) && Net.NetHost == 1) {
            logNetProblem(presence + ": not heard of for " + std::to_string(kPeerSilenceSeconds) +
                          " s; the seat is played by the computer");
            netDeleteFile(presence);
        }
        if (Net.NetHost == 1) {
            Net.PeerPresent[seat] = 0;
            g.SeatKinds[seat] = state::seat_kind::Computer;
        } else {
            g.SeatKinds[seat] = state::seat_kind::Unknown;
        }
        Net.SeatKindChanged[seat] = 1;
        NetResyncTable();
        return true;
    }
    return false;
}

// ---- Messages for this copy: the message board, commands, calls and cards ----

void readBoardMessages() {
    // A message file for each other seat is read in turn, so one tick may show several messages,
    // each under a header of its sender's seat word.
    for (int seat = 0; seat < 4; ++seat) {
        if (seat == Net.NetSeat) continue;
        const std::string name = boardMessageFileName(seat, Net.NetSeat);
        if (!netFileExists(name)) continue;
        const auto lines = takeMessage(name);
        if (!lines) continue;
        std::vector<std::string> log{"<" + seatWordOf(seat) + ">"};
        log.insert(log.end(), lines->begin(), lines->end());
        NetHooks.appendToMessageLog(log);
        NetHooks.showMessageBoard();
    }
}

void startSelectedBoard(int board) {
    auto& g = Glob;
    // The board number was range-checked when parsed, but it must also be within the loaded
    // session; a number above BoardCount is logged and ignored.
    if (board > g.BoardCount) {
        logNetProblem("SelectBoard beyond the session's " +
                      state::CountedNoun(g.BoardCount, "board", "boards") + ": " +
                      std::to_string(board));
        return;
    }
    // Set one below the board wanted because the startAuction hook advances the board number;
    // SelectBoard05 gives 4, and the auction runs for board 5.
    g.BoardNumber = board - 1;
    state::HideActionButtons();
    NetHooks.startAuction();
    state::UpdateMenuStates();
}

void readCommand() {
    const std::string name = commandFileName(Net.NetSeat);
    if (!netFileExists(name)) return;
    const auto lines = takeMessage(name);
    if (!lines) return;
    // Only the first line is the command; the lines after it carry an alert's explanation or the
    // tournament titles.
    const std::string& line = lines->front();
    const NetCommand command = parseNetCommand(line);
    if (command.kind == NetCommand::Kind::Invalid) {
        logNetProblem(name + ": unknown command \"" + line + "\" skipped");
        return;
    }
    // An Alert command carries the four explanation lines after it; missing lines become empty
    // strings, and they are stored at the alerting seat's screen position before ExecuteNetCommand
    // shows the button.
    if (command.kind == NetCommand::Kind::Alert) {
        std::array<std::string, 4> explanation;
        for (std::size_t i = 0; i < 4; ++i)
            explanation[i] = i + 1 < lines->size() ? (*lines)[i + 1] : std::string();
        NetHooks.setAlertLinesAt(seatToScreen(Glob.YourSeat, command.number), explanation);
    }
    if (command.kind == NetCommand::Kind::NewSession &&
        (command.number == 2 || command.number == 3)) {
        for (std::size_t i = 0; i < 2; ++i)
            Glob.TournamentTitles[i] = i + 1 < lines->size() ? (*lines)[i + 1] : std::string();
    }
    ExecuteNetCommand(line);
    if (command.kind == NetCommand::Kind::NewSession) {
        // NewSession4 to NewSession6 all run session command 4 and choose TeamMethod 0, 1 or 2;
        // NewSession5 gives TeamMethod 1. The other numbers run the command of their own number.
        if (command.number >= 4 && command.number <= 6) {
            Glob.TeamMethod = command.number - 4;
            NetHooks.runSessionCommand(4);
        } else {
            NetHooks.runSessionCommand(command.number);
        }
    } else if (command.kind == NetCommand::Kind::SelectBoard) {
        startSelectedBoard(command.number);
    }
}

void readCall() {
    auto& g = Glob;
    // A call is taken only during the auction, when the seat to act is played by a remote human or
    // is Unknown; the file read is the one from that seat to this copy.
    if (g.GamePhase != state::Phase::Auction ||
        (g.NextCallerKind != state::seat_kind::RemoteHuman &&
         g.NextCallerKind != state::seat_kind::Unknown))
        return;
    const std::string name = callFileName(g.SeatToAct, Net.NetSeat);
    if (!netFileExists(name)) return;
    const auto lines = takeMessage(name);
    if (!lines) return;
    // Only the first three characters count, padded to three, and the result must be in the call
    // code table; otherwise the line is logged and the consumed file is dropped.
    const std::string call = padded3(lines->front().substr(0, 3));
    if (state::callCodeIndex(call) < 0) {
        logNetProblem(name + ": not a call \"" + lines->front() + "\" skipped");
        return;
    }
    g.CurrentCall = call;
    Drivers.AuctionDriver();
}

void readCard() {
    auto& g = Glob;
    // A card is not taken during a trick pause, while the Continue button is shown or while a
    // claim handshake runs, so a card that arrives then waits in its file for a later tick.
    if (g.GamePhase != state::Phase::Play || g.TrickPause != 0 ||
        state::stepVisible(StepControl::ContinueBtn) ||
        (g.NextPlayerKind != state::seat_kind::RemoteHuman &&
         g.NextPlayerKind != state::seat_kind::Unknown) ||
        g.ClaimHandshake != state::Handshake::None) {
        return;
    }
    const std::string name = cardFileName(g.SeatToPlay, Net.NetSeat);
    if (!netFileExists(name)) return;
    const auto lines = takeMessage(name);
    if (!lines) return;
    const std::string card = padded3(lines->front().substr(0, 3));
    if (!state::cardOfCode(card)) {
        logNetProblem(name + ": not a card \"" + lines->front() + "\" skipped");
        return;
    }
    g.CurrentCard = card;
    Drivers.PlayDriver();
}

// ---- The host's relays of alerts and stop signs, and the claim handshake ----

void relayFlag(bool stop) {
    // Seats are scanned from 3 down to 0, and only the first flag found is relayed in each call;
    // any others wait for later ticks.
    for (int n = 3; n >= 0; --n) {
        const std::string name = stop ? stopFlagName(n) : alertFlagName(n);
        if (!netFileExists(name)) continue;
        const int p = seatToScreen(Glob.YourSeat, n);
        // The host shows the sign at its own table, and for an alert puts the standard explanation
        // (messages 179 to 182) under it, before sending the command to the other copies.
        NetHooks.showAlertButton(p, stop ? 1 : 0);
        Hooks.PlaySoundIfEnabled(3);
        if (!stop)
            NetHooks.setAlertLinesAt(p, {Texts.message(179), Texts.message(180), Texts.message(181),
                                         Texts.message(182)});
        NetSendCommand((stop ? "Stop" : "Alert") + std::to_string(n));
        state::DelayWithMessages(state::Config.NetDelay);
        consume(name);
        return;
    }
}

// For a North-South declarer (seat 0 or 1) the kinds of seats 2 and 3 must sum to zero; otherwise
// the kinds of seats 0 and 1 must.
bool bothDefendersComputers() {
    const auto& k = Glob.SeatKinds;
    const bool northSouthDeclares = Glob.Declarer == 0 || Glob.Declarer == 1;
    return northSouthDeclares ? k[2] + k[3] == 0 : k[0] + k[1] == 0;
}

void redrawAllHands() {
    // Every displayed hand is reset to "-" before ShowHands, so the hands exposed for the claim
    // are drawn again from the table state.
    for (auto& seat : Glob.DisplayedHands) seat.fill(state::HandText("-"));
    Hooks.ShowHands();
}

// Claim (kind 1) or concession (2) accepted: every copy finishes the board.
void finishByClaim(int kind) {
    auto& g = Glob;
    // The claim result is shown only at copies that neither answered nor declare, since those two
    // already know it.
    if (!MayAnswerClaim() && Net.NetSeat != g.Declarer) {
        information(Texts.message(kind == claim_kind::Claim ? 166 : 171));
    }
    state::setStatusText("");
    // Also for the host's own computer declarer (a request pending): the board ends by
    // the kind that was accepted.
    g.ClaimKind = kind;
    Drivers.PlayDriver();
}

// Clears ClaimInProgress so that a new claim can be requested. A handshake left Waiting becomes
// Rejected, and PlayDriver runs to resume play from it.
void rejectClaim(int kind) {
    auto& g = Glob;
    g.ClaimInProgress = 0;
    if (!MayAnswerClaim()) information(Texts.message(kind == claim_kind::Claim ? 165 : 170));
    state::setStatusText("");
    redrawAllHands();
    if (g.ClaimHandshake == state::Handshake::Waiting) {
        g.ClaimHandshake = state::Handshake::Rejected;
        Drivers.PlayDriver();
    }
}

void hostRequest(int kind) {
    auto& g = Glob;
    // The request, question and answer files share the prefix DAD_CLM or DAD_CON and differ only
    // in their extension: .REQ, .ASK, .OK or .NG.
    const char* prefix = kind == claim_kind::Claim ? "DAD_CLM" : "DAD_CON";
    const std::string request = std::string(prefix) + ".REQ";
    if (!netFileExists(request)) return;
    // All copies expose the hands: the host does so here, and the others when the Requested
    // command arrives.
    Hooks.ExposeAllHands();
    NetSendCommand(kind == claim_kind::Claim ? "ClaimRequested" : "ConcedeRequested");
    state::DelayWithMessages(state::Config.NetDelay);
    consume(request);
    if (!MayAnswerClaim())
        state::setStatusText(Texts.message(kind == claim_kind::Claim ? 167 : 172) +
                             Texts.message(168));
    // When a human defends, the host does not decide; it writes the .ASK file and waits for
    // hostAnswer to find .OK or .NG on a later tick.
    if (!bothDefendersComputers()) {
        writeNetFileAtomically(std::string(prefix) + ".ASK", {""});
        return;
    }
    const int declarerTricks = g.ClaimTricks;
    const int defenderTricks = g.ConcedeTricks;
    bool stands = false;
    if (g.ClaimHandshake == state::Handshake::Waiting) {
        // The host's own computer declarer: its claim already passed the engine's check.
        stands = true;
    } else if (kind == claim_kind::Claim) {
        // For a claim, the defenders must have no tricks and the declarer's count must equal rest.
        // With TrickNumber 10, rest is 5 when CardInTrick is 1 and 4 otherwise.
        const int rest = (g.CardInTrick == 1 ? 15 : 14) - g.TrickNumber;
        stands = defenderTricks == 0 && declarerTricks == rest;
    } else {
        // For a concession with TrickNumber 10, the defenders must have 4 tricks and the declarer
        // 1 when CardInTrick is 1, or 0 otherwise.
        stands = defenderTricks == 14 - g.TrickNumber &&
                 declarerTricks == (g.CardInTrick == 1 ? 1 : 0);
    }
    if (stands) {
        NetSendCommand(kind == claim_kind::Claim ? "Claim" : "Concede");
        if (Net.NetSeat != g.Declarer)
            information(Texts.message(kind == claim_kind::Claim ? 166 : 171));
        g.ClaimKind = kind;
        Drivers.PlayDriver();
    } else {
        NetSendCommand(kind == claim_kind::Claim ? "ClaimReject" : "ConcedeReject");
        g.ClaimInProgress = 0;
        information(Texts.message(kind == claim_kind::Claim ? 165 : 170));
        redrawAllHands();
        if (g.ClaimHandshake == state::Handshake::Waiting) {
            g.ClaimHandshake = state::Handshake::Rejected;
            Drivers.PlayDriver();
        }
    }
}

void answerQuestion(int kind) {
    const std::string ask = kind == claim_kind::Claim ? "DAD_CLM.ASK" : "DAD_CON.ASK";
    // Only the copy that MayAnswerClaim names answers, and only while the question file exists.
    if (!netFileExists(ask) || !MayAnswerClaim()) return;
    Hooks.PlaySoundIfEnabled(5);
    const std::array<std::string, 3> lines = {Texts.message(kind == claim_kind::Claim ? 167 : 172),
                                              Texts.message(168),
                                              Texts.message(kind == claim_kind::Claim ? 169 : 174)};
    const bool yes = Hooks.askClaimOrConcession(lines);
    const std::string prefix = kind == claim_kind::Claim ? "DAD_CLM" : "DAD_CON";
    // The answer is written before the question file is deleted, so when the question is gone its
    // answer is already there.
    writeNetFileAtomically(prefix + (yes ? ".OK" : ".NG"), {""});
    consume(ask);
}

void hostAnswer(int kind) {
    const std::string prefix = kind == claim_kind::Claim ? "DAD_CLM" : "DAD_CON";
    // .OK is checked before .NG, and an answer is relayed to every copy before the host acts on
    // it.
    if (netFileExists(prefix + ".OK")) {
        NetSendCommand(kind == claim_kind::Claim ? "Claim" : "Concede");
        state::DelayWithMessages(state::Config.NetDelay);
        consume(prefix + ".OK");
        finishByClaim(kind);
    } else if (netFileExists(prefix + ".NG")) {
        NetSendCommand(kind == claim_kind::Claim ? "ClaimReject" : "ConcedeReject");
        state::DelayWithMessages(state::Config.NetDelay);
        consume(prefix + ".NG");
        rejectClaim(kind);
    }
}

bool inNetworkPlay() {
    return Net.NetHost == 1 || Net.NetGuest == 1;
}

}  // namespace

// With North-South declaring, East (seat 2) answers, or West (seat 3) when East is not a remote
// human; with East-West declaring, North (0) answers, or South (1) when North is not a remote
// human. False when no declarer is set.
bool MayAnswerClaim() {
    const auto& g = Glob;
    const int me = Net.NetSeat;
    if (g.Declarer == 0 || g.Declarer == 1) {
        return me == 2 || (me == 3 && g.SeatKinds[2] != state::seat_kind::RemoteHuman);
    }
    if (g.Declarer == 2 || g.Declarer == 3) {
        return me == 0 || (me == 1 && g.SeatKinds[0] != state::seat_kind::RemoteHuman);
    }
    return false;
}

bool ExecuteNetCommand(std::string_view line) {
    auto& g = Glob;
    const NetCommand command = parseNetCommand(line);
    if (command.kind == NetCommand::Kind::Alert || command.kind == NetCommand::Kind::Stop) {
        const int p = seatToScreen(g.YourSeat, command.number);
        const bool stop = command.kind == NetCommand::Kind::Stop;
        // A Stop always replaces the button. An Alert is shown only when the button does not
        // already show the alert sign, so the host's relayed alert does not play its sound twice.
        if (stop || !NetHooks.alertButtonShowsAlert(p)) {
            NetHooks.showAlertButton(p, stop ? 1 : 0);
            Hooks.PlaySoundIfEnabled(3);
        }
        return true;
    }
    if (command.kind != NetCommand::Kind::Claim) return false;
    // "Concede" is seven letters and "Claim" five. The rest of the line tells the step:
    // "Requested", nothing (accepted) or "Reject".
    const int kind = line.substr(0, 5) == "Claim" ? claim_kind::Claim : claim_kind::Concession;
    const std::string_view rest = line.substr(kind == claim_kind::Claim ? 5 : 7);
    if (rest == "Requested") {
        Hooks.ExposeAllHands();
        if (!MayAnswerClaim())
            state::setStatusText(Texts.message(kind == claim_kind::Claim ? 167 : 172) +
                                 Texts.message(168));
    } else if (rest.empty()) {
        finishByClaim(kind);
    } else {
        rejectClaim(kind);
    }
    return true;
}

void Timer2Timer() {
    auto& g = Glob;
    // While the program is busy the tick does nothing and re-arms itself, so files are never acted
    // on in the middle of another action.
    if (g.BusyFlag > 0) {
        NetHooks.armTimer2(netTimerInterval());
        return;
    }
    // The timer stays off during the tick, whose message waits may let other events run, and is
    // re-armed at the end only while still in network play, so a tick that left network play
    // leaves it off.
    NetHooks.stopTimer2();
    if (!inNetworkPlay()) return;
    if (Net.NetGuest != 1) noteJoins();
    // SeatKindChanged is cleared after noteJoins, so it reports only changes made later in this
    // tick.
    Net.SeatKindChanged.fill(0);
    if (ownPresenceGone()) return;
    if (!guestDeparted()) {
        readBoardMessages();
        // inNetworkPlay is checked again before each step because consume can leave network play
        // when a deletion is cancelled.
        if (inNetworkPlay()) readCommand();
        if (inNetworkPlay()) readCall();
        if (inNetworkPlay()) readCard();
        const bool host = Net.NetHost == 1;
        // Only the host relays alert and stop flags and decides claims; any copy may answer a
        // claim question.
        if (host && g.GamePhase == state::Phase::Auction) {
            relayFlag(false);
            relayFlag(true);
        }
        if (host && g.GamePhase == state::Phase::Play) {
            hostRequest(claim_kind::Claim);
            hostRequest(claim_kind::Concession);
        }
        if (inNetworkPlay() && g.GamePhase == state::Phase::Play) {
            answerQuestion(claim_kind::Claim);
            answerQuestion(claim_kind::Concession);
        }
        if (host && g.GamePhase == state::Phase::Play) {
            hostAnswer(claim_kind::Claim);
            hostAnswer(claim_kind::Concession);
        }
    }
    if (inNetworkPlay()) NetHooks.armTimer2(netTimerInterval());
}

// Touches the presence file's write time only while the file exists, so a deleted presence file is
// never recreated and ownPresenceGone still sees it gone; a failure to touch it is ignored.
void NetHeartbeat() {
    if (!inNetworkPlay()) return;
    const std::string own = Net.NetHost == 1 ? hostFileName(Net.NetSeat) : guestFileName(Net.NetSeat);
    std::error_code ec;
    if (netFileExists(own)) {
        std::filesystem::last_write_time(netPath(own), std::filesystem::file_time_type::clock::now(),
                                         ec);
    }
}

void NetAltBtnClick() {
    if (Glob.BusyFlag > 0 || !inNetworkPlay()) return;
    // The flag is named for YourSeat ^ 1, which with seats N 0, S 1, E 2, W 3 is the partner's
    // seat: N with S, E with W.
    writeNetFileAtomically(alertFlagName(Glob.YourSeat ^ 1), {""});
}

void NetStopBtnClick() {
    // A stop sign can be sent only when this seat is the one to act.
    if (Glob.BusyFlag > 0 || !inNetworkPlay() || Glob.SeatToAct != Glob.YourSeat) return;
    writeNetFileAtomically(stopFlagName(Glob.YourSeat), {""});
}

bool NetClaimRequest(int kind) {
    auto& g = Glob;
    if (g.PlayerMode != state::player_mode::Network || !inNetworkPlay()) return false;
    // A second request while one is pending returns true without writing another file. A failed
    // write clears the flag so the request can be tried again, and true is still returned so the
    // command is not decided locally.
    if (g.ClaimInProgress == 1) return true;
    g.ClaimInProgress = 1;
    if (!NetWriteMessage(kind == claim_kind::Claim ? "DAD_CLM.REQ" : "DAD_CON.REQ", ""))
        g.ClaimInProgress = 0;
    return true;
}

}  // namespace quorvel::network
