// The message files of shared-folder network play: their names, and writing, reading and
// deleting them so that no copy ever acts on half a file. A message file is written under
// a name of its own and renamed into place; a presence file is created exclusively, so
// two copies cannot take one seat; a reader takes lines ending in CR LF or LF alike.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::network {

inline constexpr std::string_view kSeatLetters = "NSEW";

char seatLetter(int seat);
// 0-3 for "N", "S", "E", "W" (either case), -1 otherwise.
int seatOfLetter(char letter);

// The file names of the shared folder.
std::string hostFileName(int seat);                       // DAD_HOST.N
std::string guestFileName(int seat);                      // DAD_GUES.N
std::string commandFileName(int seat);                    // DAD_CMD.N
std::string callFileName(int from, int to);               // DAD_BIDN.E
std::string cardFileName(int from, int to);               // DAD_PLYN.E
std::string boardMessageFileName(int from, int to);       // DAD_MESN.E
std::string alertFlagName(int seat);                      // DAD_ALT.0
std::string stopFlagName(int seat);                       // DAD_STOP.0
std::string sessionFileName(int seat, std::string_view extension);  // DAD_N.HND

// The path of a name in the network folder (the folder as configured, "\" taken as "/").
std::filesystem::path netPath(std::string_view name);
bool netFileExists(std::string_view name);
// True when the file is gone afterwards (also when it never existed).
bool netDeleteFile(std::string_view name);
// Tests put a failing unlink in place of the platform's (nullptr restores it): a shared
// folder may refuse a deletion that a local one, for this process, never does.
void setNetUnlinkForTesting(int (*unlinkFile)(const char*));

// Writes `lines` (each followed by CR LF) as the whole file `name`: the text goes to a
// temporary file of this write's own first and is renamed into place. False when it failed.
bool writeNetFileAtomically(std::string_view name, const std::vector<std::string>& lines);

enum class CreateResult { Created, Exists, Failed };
// Creates `name` with `lines` only when no file of that name exists, atomically: a reader
// sees either no file or the whole of it, and of two copies racing for one name exactly
// one succeeds.
CreateResult createNetFileExclusively(std::string_view name, const std::vector<std::string>& lines);

// Message files hold a few lines (a command, an alert's four lines, a message of the
// board): a larger file is no message and is refused unread, so that a file in the shared
// folder cannot make the program hold any amount of text.
inline constexpr std::uintmax_t kMaxNetMessageBytes = 64u << 10;

enum class ReadStatus { Read, Missing, Incomplete, Unreadable, TooLarge };
struct NetFileText {
    ReadStatus status = ReadStatus::Missing;
    std::vector<std::string> lines;  // without their CR LF or LF
};
// Reads a message file. A file whose last line has no line end is still being written by
// a writer that does not rename (ours end every line): Incomplete. A file of more than
// kMaxNetMessageBytes: TooLarge, nothing read.
NetFileText readNetFile(std::string_view name);

// Splits text at LF, dropping a CR before it; a last piece without a line end is kept
// when `keepUnterminated`.
std::vector<std::string> splitLines(std::string_view text, bool keepUnterminated = true);

// The log of network play: one line per message refused or file that failed, appended to
// "QVNet.Log" in the program folder.
void logNetProblem(std::string_view text);

}  // namespace quorvel::network
