// The table-manager links (link modes 1 and 2) and the robot pipe (mode 3): the dialogue of
// text lines, its log, and the board play it drives. The socket, the pipe and the timers
// are the window's; this code reaches them through LinkHooks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel::network {

struct LinkHooks {
    // The table-manager socket: bytes written as they are; the socket closed.
    void (*sendBytes)(const std::string& bytes);
    void (*closeSocket)();
    void (*armTimer4)(int milliseconds);
    // The bidding-information dialog for an alerted call of the manager: TDilgBin2 when
    // `simple`, else TDilgBinf; the explanation is in Glob.TableManagerExplanation.
    void (*openBidInformation)(bool simple);
    // A side's bidding system was loaded anew (0 North-South, 1 East-West): the
    // bidding-system browser builds that side's tree again when next shown.
    void (*systemReloaded)(int side);
    // The robot pipe: opened by name (an error text, empty on success); bytes waiting
    // (-1 when the pipe failed); at most `size` bytes read (nothing when it failed); bytes
    // written (false when it failed); the pipe client closed and released.
    std::string (*openPipe)();
    int (*peekPipe)();
    std::optional<std::string> (*readPipe)(int size);
    bool (*writePipe)(const std::string& bytes);
    void (*closePipe)();
    void (*armTimer5)(int milliseconds);
    // Ends the program (the main window is closed).
    void (*closeProgram)();
    // A monotonic clock in milliseconds: the platform's, a test's own in tests.
    std::int64_t (*milliseconds)();
};

LinkHooks silentLinkHooks();
extern LinkHooks Links;

// Socket events of the table-manager link.
void TableManagerConnected();
void TableManagerDisconnected();
void TableManagerReceived(std::string_view bytes);
// The Timer4 tick: one buffered line.
void Timer4Timer();
// One line of the Table Manager (upper case, blanks trimmed).
void HandleTableManagerLine(std::string_view line);
// One line of the One Hand Manager (upper case, blanks trimmed).
void HandleOneHandManagerLine(std::string_view line);
// The One Hand Manager replays the board: every call and card is given by it.
bool OneHandManagerReplaying();

// Bid explanations of the Olympus dialogue: the acting seat's certain and stated ranges
// narrowed, and the engine told to take the stated ones for the call it records next.
void ParseBidExplanation(std::string_view line);
struct Range {
    int min = 0;
    int max = 0;
};
// "a-b" with one or two digits before the "-"; nothing when malformed, a value not a whole
// number in 0-40, or max below min.
std::optional<Range> ParseRange(std::string_view text);

// The robot pipe's Timer5 tick and one command.
void Timer5Timer();
void HandlePipeCommand(std::string_view message);

// Socket and pipe logs (QVSocket.Log, QVPipe.Log).
void writeSocketLog(std::string_view text);
void writePipeLog(std::string_view text);

// Back to no link (tests).
void resetLinkState();

}  // namespace quorvel::network
