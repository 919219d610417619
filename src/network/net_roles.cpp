// Host and guest roles: opening and closing network play, connecting and disconnecting,
// the start of a session for the guests, and bringing the table up to date after a player
// joined or left.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <numeric>

#include "network/driver_hooks.h"
#include "network/net_files.h"
#include "network/net_internal.h"
#include "network/net_play.h"
#include "network/network_services.h"
#include "platform/file_paths.h"
#include "records/record_files.h"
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

namespace {

// Plays sound 5 before the confirmation box and passes the box's answer straight back, so false
// means the user declined.
bool confirm(const std::string& question) {
    Hooks.PlaySoundIfEnabled(5);
    return Hooks.messageBox(platform::BoxKind::Confirmation, question);
}

// Without a network folder the files of network play go to the current folder, where no
// copy on another machine looks for them: the user hears of it first and may stop.
bool mayOpenWithoutNetworkFolder() {
    // A set folder passes at once; only an empty setting leads to the warning.
    if (!state::Config.NetworkDirectory.empty()) return true;
    std::error_code ec;
    // The error_code form does not throw; when the current folder cannot be read the text is empty
    // and the message shows "." instead.
    const std::string here = std::filesystem::current_path(ec).string();
    Hooks.PlaySoundIfEnabled(5);
    return Hooks.messageBox(
        platform::BoxKind::Warning,
        "No network folder is set: the files of network play go to the current folder\r" +
            (here.empty() ? std::string(".") : here) +
            "\rwhere no player at another computer can find them.\r"
            "Choose the shared folder with Network Settings on the Network menu first.\r"
            "Open Network Play anyway?");
}

// Sound 6 comes before the error box, and the box's result is ignored.
void errorBox(const std::string& message) {
    Hooks.PlaySoundIfEnabled(6);
    Hooks.messageBox(platform::BoxKind::Error, message);
}

int netTimerInterval() {
    // Floors the configured timing at 10: a NetTiming of 0 or -5 arms Timer2 with 10, while 250
    // stays 250.
    return std::max(state::Config.NetTiming, 10);
}

// Writes this copy's presence file; false (the box shown) when the seat was taken
// meanwhile or the folder refused the file.
bool writePresence(const std::string& name, int seat) {
    // The IODelay pause comes before the create, as before every other write to the network folder
    // in these files.
    state::DelayWithMessages(state::Config.IODelay);
    switch (createNetFileExclusively(name, {presenceTimeText()})) {
        case CreateResult::Created:
            return true;
        // Exists means another copy's presence file for this seat is already there, so the seat is
        // reported taken rather than overwritten.
        case CreateResult::Exists:
            errorBox(seatWordOf(seat) + " has been taken by another player.");
            return false;
        // Failed leaves the switch and falls through to the general write-error box below.
        case CreateResult::Failed:
            break;
    }
    errorBox(Texts.message(251));
    return false;
}

// The first line of a presence file, or nothing when it cannot be read.
std::optional<std::string> presenceLine(const std::string& name) {
    const NetFileText file = readNetFile(name);
    if (file.status != ReadStatus::Read) {
        // An Incomplete read still counts as a presence file that is there, with an empty start
        // time, so callers treat the seat as occupied; only the other non-Read statuses give
        // nullopt.
        if (file.status == ReadStatus::Incomplete) return std::string();
        return std::nullopt;
    }
    // A file with no lines also gives an empty string rather than nullopt.
    return file.lines.empty() ? std::string() : file.lines.front();
}

std::string extensionUpper(const std::string& path) {
    std::string extension = state::SplitFileName(path).extension;
    // The unsigned char cast keeps toupper defined for bytes above 127; upper-casing lets ".pbn"
    // match ".PBN" in guestSession.
    for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return extension;
}

std::string withExtension(const std::string& path, const char* extension) {
    std::string base = path;
    // base starts as a copy of the whole path and receives the stripped form; the extension passed
    // in must carry its own dot, as every caller's does.
    state::StripExtension(path, base);
    return base + extension;
}

// A session file for a guest; one that cannot be copied is skipped (the guest's session
// command then reports its missing file) and logged.
void copyForGuest(const std::string& source, const std::string& name) {
    const Status copied = state::CopyTextFile(source, netPath(name));
    // A failed copy is logged only, without a box, so the loop over the other guest seats goes on.
    if (!copied) logNetProblem(name + " not written: " + copied.error().message);
}

// The session's file and its results log for a guest. The guest's old log goes first: a
// session without a log yet (nothing played) must not find the log of another one.
void copyWithLog(const std::string& session, int seat, const char* extension,
                 const char* logExtension) {
    copyForGuest(session, sessionFileName(seat, extension));
    netDeleteFile(sessionFileName(seat, logExtension));
    // The log sits beside the session file with only its extension swapped, e.g. ".TRS" with
    // ".TLG".
    const std::string log = withExtension(session, logExtension);
    if (platform::pathExists(log)) copyForGuest(log, sessionFileName(seat, logExtension));
}

// Every board of the session as a hand file for a guest.
void writeSessionHands(int seat) {
    const auto& g = Glob;
    // One flag per possible board: the first BoardCount are set, the count clamped so that a
    // negative count selects none and one above kMaxBoards selects all; BoardCount 5 gives
    // 1,1,1,1,1,0,….
    std::vector<int> selected(static_cast<std::size_t>(state::kMaxBoards), 0);
    std::fill_n(selected.begin(), std::clamp(g.BoardCount, 0, state::kMaxBoards), 1);
    const std::vector<int> numbers(g.BoardScoreTable.BoardNumbers.begin(),
                                   g.BoardScoreTable.BoardNumbers.end());
    const Status written = records::WriteHandFile(netPath(sessionFileName(seat, ".HND")), selected,
                                                  numbers, {}, 0, false);
    if (!written) logNetProblem("Session file not written: " + written.error().message);
}

// What a guest is sent of the session, by the first kind that matches: its files, and the
// command that starts the same session there.
enum class GuestFiles { TeamMatch, PairsTournament, PbnWithResults, HandRecords, Hands };
// Pairs the kind of files a guest is sent with the command that starts the session there.
struct GuestSession {
    GuestFiles files;
    std::string command;
};

GuestSession guestSession() {
    const auto& g = Glob;
    // The order of the checks decides a session that fits more than one kind: a three-team match
    // wins over a pairs tournament, then a PBN file with results, then hand records.
    if (g.ThreeTeamMatch == 1) return {GuestFiles::TeamMatch, "NewSession2"};
    if (g.PairsTournament == 1) return {GuestFiles::PairsTournament, "NewSession3"};
    if (extensionUpper(g.SessionFileName) == ".PBN" &&
        g.RecordResultsMode >= state::record_results::TableA)
        return {GuestFiles::PbnWithResults, "NewSession7"};
    if (g.PlayHandRecords == 1)
        return {GuestFiles::HandRecords,
                "NewSession" + std::to_string(4 + std::clamp(g.TeamMethod, 0, 2))};
    return {GuestFiles::Hands, "NewSession1"};
}

// NetStartSession on the host, once the table is set: the session's files for every
// remote seat, then the command that starts the same session there.
void copySessionForGuests() {
    const auto& g = Glob;
    const std::string& file = g.SessionFileName;
    const GuestSession session = guestSession();
    // Only seats marked RemoteHuman by NetStartSession get files, each under its own seat's name.
    for (int seat = 0; seat < 4; ++seat) {
        if (g.SeatKinds[seat] != state::seat_kind::RemoteHuman) continue;
        switch (session.files) {
            case GuestFiles::TeamMatch:
                writeSessionHands(seat);
                copyWithLog(file, seat, ".TRS", ".TLG");
                break;
            case GuestFiles::PairsTournament:
                writeSessionHands(seat);
                copyWithLog(file, seat, ".PRS", ".PLG");
                break;
            case GuestFiles::PbnWithResults:
                copyWithLog(file, seat, ".PBN", ".TLG");
                break;
            case GuestFiles::HandRecords:
                copyForGuest(file, sessionFileName(seat, ".REC"));
                break;
            case GuestFiles::Hands:
                writeSessionHands(seat);
                break;
        }
    }
    // The command goes out after every seat's files are written, so a guest acting on it finds
    // them; it is sent even when a copy failed and was only logged.
    NetSendCommand(session.command);
}

}  // namespace

void resetNetworkState() {
    Net.NetGuest = 0;
    Net.NetHost = 0;
    Net.NetSeat = 0;
    // A NetHostSeat of -1 is what NetConnectGuest reads as no host found.
    Net.NetHostSeat = -1;
    Net.PeerPresent.fill(0);
    Net.SeatKindChanged.fill(0);
}

void NetOpenHost() {
    // Opening is refused while this copy already holds either role.
    if (Net.NetHost == 1 || Net.NetGuest == 1) return;
    if (!mayOpenWithoutNetworkFolder()) return;
    for (int seat = 0; seat < 4; ++seat) {
        const std::string name = hostFileName(seat);
        // A host presence file left on any seat means another host seems open; each one is removed
        // only after the user confirms, and a decline stops the opening with the files confirmed
        // so far already deleted.
        if (!netFileExists(name)) continue;
        const std::string started = presenceLine(name).value_or("");
        if (!confirm(Texts.message(252) + "\r" + Texts.message(253) + started + "\r" +
                     Texts.message(254)))
            return;
        netDeleteFile(name);
    }
    std::array<std::string, 4> captions;
    for (int seat = 0; seat < 4; ++seat) captions[seat] = seatWordOf(seat);
    const int chosen = NetHooks.chooseSeat(captions, {true, true, true, true}, 1);
    // A choice outside 0..3, such as a cancelled dialog, leaves without writing anything.
    if (chosen < 0 || chosen > 3) return;
    Net.NetSeat = chosen;
    Net.NetHostSeat = chosen;
    if (!writePresence(hostFileName(chosen), chosen)) return;
    // Once this copy's presence file is written, guest presence files and all sixteen board
    // message files are cleared, so every guest must connect again and no old message is read as
    // new.
    for (int x = 0; x < 4; ++x) {
        netDeleteFile(guestFileName(x));
        for (int y = 0; y < 4; ++y) netDeleteFile(boardMessageFileName(x, y));
    }
    Net.PeerPresent.fill(0);
    // Only this copy's own seat starts as present.
    Net.PeerPresent[static_cast<std::size_t>(chosen)] = 1;
    Net.NetHost = 1;
    Net.NetGuest = 0;
    NetHooks.showRole("Host");
    NetHooks.armTimer2(netTimerInterval());
    // Menus are updated last so they see NetHost already set.
    state::UpdateMenuStates();
}

bool NetCloseHost() {
    for (int seat = 0; seat < 4; ++seat) {
        // Each seat other than this copy's own with a guest presence file is asked about
        // separately; declining any of them returns false before anything is deleted.
        if (seat == Net.NetSeat || !netFileExists(guestFileName(seat))) continue;
        if (!confirm(seatWordOf(seat) + Texts.message(255) + "\r" + Texts.message(256)))
            return false;
    }
    // A failed delete is logged and shown, yet the close still returns true.
    if (!netDeleteFile(hostFileName(Net.NetSeat))) {
        logNetProblem("Cannot delete " + hostFileName(Net.NetSeat));
        errorBox("Cannot delete " + hostFileName(Net.NetSeat) + " in the network folder.");
    }
    return true;
}

void NetConnectGuest() {
    if (Net.NetHost == 1 || Net.NetGuest == 1) return;
    // Reset first so that, when no seat has a host presence file, the check below finds -1.
    Net.NetHostSeat = -1;
    std::array<std::string, 4> captions;
    std::array<bool, 4> enabled{};
    for (int seat = 0; seat < 4; ++seat) {
        std::string presence = guestFileName(seat);
        // On a seat with a host file the host's file is read instead of the guest's, and
        // NetHostSeat keeps the last such seat.
        if (netFileExists(hostFileName(seat))) {
            Net.NetHostSeat = seat;
            presence = hostFileName(seat);
        }
        const auto started = presenceLine(presence);
        // Any presence file, even one with an empty start time, disables its seat in the chooser.
        enabled[seat] = !started.has_value();
        captions[seat] = seatWordOf(seat) + (started ? "   started at " + *started : "");
    }
    if (Net.NetHostSeat < 0) {
        errorBox(Texts.message(258));
        return;
    }
    const auto first = std::find(enabled.begin(), enabled.end(), true);
    if (first == enabled.end()) {
        errorBox(Texts.message(259));
        return;
    }
    // The chooser opens on the first free seat: with enabled {false, true, true, false} it starts
    // on seat 1.
    const int chosen =
        NetHooks.chooseSeat(captions, enabled, static_cast<int>(first - enabled.begin()));
    // The choice is checked again against the free seats, so a taken one is refused here as well.
    if (chosen < 0 || chosen > 3 || !enabled[chosen]) return;
    Net.NetSeat = chosen;
    // A failed write leaves NetGuest at 0, so this copy stays out of network play.
    if (!writePresence(guestFileName(chosen), chosen)) return;
    Net.NetGuest = 1;
    Net.NetHost = 0;
    NetHooks.showRole("Guest");
    // The guest drops its own session and board display and only shows the waiting text; its start
    // buttons are hidden so it cannot begin a session of its own before the host's command.
    Drivers.ResetSession();
    Glob.BoardCount = 0;
    Hooks.HideAllCards();
    Hooks.ClearTrick();
    Hooks.HidePlayPanel();
    Hooks.HideContract();
    Hooks.HideBoardPanel();
    Hooks.HideAuctionDisplay();
    Hooks.ShowSessionCaption();
    NetHooks.setSessionStartText("  Please wait\r  until the host player starts\r  a new session");
    state::setStepVisible(StepControl::SessionStartLabel, true);
    for (StepControl control : {StepControl::PlayStartBtn, StepControl::ContinueBtn,
                                StepControl::AuctionStartBtn, StepControl::ButtonBorder}) {
        state::setStepVisible(control, false);
    }
    state::UpdateMenuStates();
    // Timer2 is armed last, after the table and menus are in their guest state.
    NetHooks.armTimer2(netTimerInterval());
}

bool NetDisconnectGuest() {
    for (int seat = 0; seat < 4; ++seat) {
        // The question is asked at most once, on finding the first host presence file; with no
        // host file the guest leaves without asking.
        if (!netFileExists(hostFileName(seat))) continue;
        if (!confirm(Texts.message(257))) return false;
        break;
    }
    // As in NetCloseHost, a failed delete is reported but the disconnect still returns true.
    if (!netDeleteFile(guestFileName(Net.NetSeat))) {
        logNetProblem("Cannot delete " + guestFileName(Net.NetSeat));
        errorBox("Cannot delete " + guestFileName(Net.NetSeat) + " in the network folder.");
    }
    return true;
}

void NetStartSession() {
    auto& g = Glob;
    const bool host = Net.NetHost == 1;
    if (!host && Net.NetGuest != 1) return;
    // Seats with no presence file become Computer on the host and Unknown on a guest; any seat
    // with a host or guest presence file becomes RemoteHuman, and this copy's own seat is set to
    // User last so it overrides that.
    g.SeatKinds.fill(host ? state::seat_kind::Computer : state::seat_kind::Unknown);
    for (int seat = 0; seat < 4; ++seat) {
        if (netFileExists(hostFileName(seat)) || netFileExists(guestFileName(seat)))
            g.SeatKinds[seat] = state::seat_kind::RemoteHuman;
    }
    g.SeatKinds[static_cast<std::size_t>(Net.NetSeat)] = state::seat_kind::User;
    g.YourSeat = Net.NetSeat;
    // The mode is Normal only when the seat kinds' values add up to exactly 1; any other sum gives
    // Network.
    g.PlayerMode = std::accumulate(g.SeatKinds.begin(), g.SeatKinds.end(), 0) == 1
                       ? state::player_mode::Normal
                       : state::player_mode::Network;
    Hooks.ShowSeatNames();
    // Guests stop here; only the host clears the session's exchange files and sends the guests
    // their copies.
    if (!host) return;
    // Clears call and card files for all sixteen sender and receiver pairs, the alert and stop
    // flags of each seat, and the eight CLM and CON request and answer files, so nothing left from
    // an earlier session is read as new.
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            netDeleteFile(callFileName(x, y));
            netDeleteFile(cardFileName(x, y));
        }
        netDeleteFile(alertFlagName(x));
        netDeleteFile(stopFlagName(x));
    }
    for (const char* kind : {"CLM", "CON"}) {
        for (const char* answer : {".REQ", ".ASK", ".OK", ".NG"})
            netDeleteFile(std::string("DAD_") + kind + answer);
    }
    if (g.PlayerMode == state::player_mode::Network) copySessionForGuests();
}

std::string GuestSessionFile(std::string_view extension) {
    // Builds the name from this copy's NetSeat, as copySessionForGuests does for each guest seat
    // on the host.
    return netPath(sessionFileName(Net.NetSeat, extension)).string();
}

void NetResyncTable() {
    auto& g = Glob;
    // Nothing is resynced when the table is not redrawn for the new seat kinds.
    if (!state::ShowTableForNewSeatKinds()) return;
    // The seat is masked with 3 so the index stays within 0..3.
    const auto changed = [&](int seat) { return Net.SeatKindChanged[seat & 3] == 1; };
    if (g.GamePhase == state::Phase::Auction && g.NextCallerKind != state::seat_kind::Ended) {
        NetHooks.showBidButtons();
        state::setStepVisible(StepControl::ContinueBtn, false);
        state::setStepVisible(StepControl::ButtonBorder, false);
        // Only a change of kind at the seat to call replaces the expected caller; a computer seat
        // then gets Timer1 armed with 5.
        if (changed(g.SeatToAct)) {
            g.NextCallerKind = g.SeatKinds[g.SeatToAct & 3];
            if (g.NextCallerKind == state::seat_kind::Computer) Hooks.armTimer1(5);
        }
    } else if (g.GamePhase == state::Phase::Play && g.NextPlayerKind != state::seat_kind::Ended) {
        state::setStepVisible(StepControl::ContinueBtn, false);
        state::setStepVisible(StepControl::ButtonBorder, false);
        // Dummy's card is chosen by declarer, so declarer's seat is checked: SeatToPlay 2 with
        // Dummy 2 and Declarer 0 checks seat 0.
        const int seat = g.SeatToPlay == g.Dummy ? g.Declarer : g.SeatToPlay;
        if (changed(seat) && g.TrickNumber <= 13) {
            g.NextPlayerKind = g.SeatKinds[seat & 3];
            // Timer1 is armed for every kind of new player, and a User also gets the card
            // selection mark.
            Hooks.armTimer1(5);
            if (g.NextPlayerKind == state::seat_kind::User) {
                Hooks.PlaceCardSelectMark();
            }
        }
    }
}

}  // namespace quorvel::network
