// Network play through the shared folder: the host and guest roles, the Timer2 poll with
// its commands and the claim handshake, the two network buttons and the message board's
// sending. What the window does for it (the seat dialog, the role marker, the message
// board, Timer2, the session commands) it asks through NetworkHooks, which the window
// fills at start-up; until then every hook does nothing, so the logic runs headless.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::network {

struct NetworkHooks {
    // TDilgCnct: the seat chosen (0-3), or -1 for Cancel.
    int (*chooseSeat)(const std::array<std::string, 4>& captions,
                      const std::array<bool, 4>& enabled, int checked);
    void (*armTimer2)(int milliseconds);
    void (*stopTimer2)();
    // The host and guest marker ("Host", "Guest"); the table's network marks follow
    // Net's flags and PeerPresent.
    void (*showRole)(const char* role);
    void (*hideRole)();
    // The message board: lines added to its log; shown as an arriving message shows it.
    void (*appendToMessageLog)(const std::vector<std::string>& lines);
    void (*showMessageBoard)();
    // The session commands a guest runs for "NewSession1" to "NewSession7" (1 Load Hand
    // from File, 2 3-Team Match, 3 Pairs Tournament, 4 Play Hand Records, 7 Load PBN File).
    void (*runSessionCommand)(int command);
    // The Start Auction action (advances the board number and starts its auction).
    void (*startAuction)();
    void (*showBidButtons)();
    // The alert button at a screen position: the alert sign (kind 0) or stop sign (1).
    void (*showAlertButton)(int position, int kind);
    // True when the button at the position is visible and shows the alert sign.
    bool (*alertButtonShowsAlert)(int position);
    std::array<std::string, 4> (*alertLinesAt)(int position);
    void (*setAlertLinesAt)(int position, const std::array<std::string, 4>& lines);
    // The text of SessionStartLabel.
    void (*setSessionStartText)(const std::string& text);
};

NetworkHooks silentNetworkHooks();
extern NetworkHooks NetHooks;

// The Network menu.
void NetOpenHost();
void NetConnectGuest();
// Called by the poll after a player joined or left.
void NetResyncTable();

// The Timer2 tick.
void Timer2Timer();
// A copy that ends without leaving network play (a crash, a pulled cable) leaves its
// presence file behind, and the others would wait for its calls for ever. So every copy
// renews its own presence file's time every few seconds (NetHeartbeat, on a timer of its
// own that runs even while a box is open), and a presence file not renewed for
// kPeerSilenceSeconds counts as gone.
inline constexpr int kHeartbeatSeconds = 5;
inline constexpr int kPeerSilenceSeconds = 30;
void NetHeartbeat();
// Acts on a received command line; true when it was one of the poll's commands.
bool ExecuteNetCommand(std::string_view line);
bool MayAnswerClaim();
void NetAltBtnClick();
void NetStopBtnClick();
// The Claim (kind 1) and Concede (2) commands in network play: the request file for the
// host. False when this copy is not in network play (the command then decides locally).
bool NetClaimRequest(int kind);

// The message board's Send: the lines to every other seat. False (nothing logged) when a
// file could not be written; true also outside network play, where nothing is sent.
bool NetSendBoardMessage(const std::vector<std::string>& lines);

// A received command, checked before it is acted on. Unknown or malformed commands are
// refused (logged and skipped by the poll).
struct NetCommand {
    enum class Kind { NewSession, SelectBoard, Alert, Stop, Claim, Invalid };
    Kind kind = Kind::Invalid;
    int number = 0;  // the session number, board number or seat
};
NetCommand parseNetCommand(std::string_view line);

// Back to no network play, as at start-up.
void resetNetworkState();

}  // namespace quorvel::network
