// The header block that starts every saved or printed score sheet and hand record: the
// product and version, the session kind, the date and time, the bidding systems and the
// computer's level, the output language and the source of the boards. The lines are 8-bit
// Windows-1252 text, one byte a column, as the files hold them; the printer decodes them.
//
// WriteSheetHeader appends the block of the running session to a text; the printed form
// (records/ui/sheet_printing.h) writes the same lines to the printer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvel::records {

inline constexpr std::string_view kProductName = "Quorvel";
inline constexpr std::string_view kProductVersion = "13.30";

// What the header says, as the session holds it when the sheet is written.
struct SheetHeaderInput {
    std::string sessionKindName;  // 21 characters (SessionKindLongNames)
    std::string dateTime;         // the current local date and time
    int outputLanguage = 0;       // SymbolNo 0-9
    std::string nsSystem, ewSystem;
    std::string levelCode;  // LevelCode(): 5 characters
    // The third line and the tournament's second title line: 0 to 2 lines, Windows-1252
    // (a character it cannot hold becomes "?"), and the same lines in UTF-8, whole, for
    // the printer, which shows every character of a file's name.
    std::vector<std::string> sourceLines;
    std::vector<std::string> sourceTexts;
};

// The session kind's 21-character name: the first of Review, Follow Hand Records, 2-team
// match (or one recorded result per board), Play Hand Records, 3-team match (or two
// recorded results), the three pairs scorings, Practice.
struct SessionKindFlags {
    bool review = false, follow = false, play = false;
    bool twoTeam = false, threeTeam = false, pairs = false;
    int pairsMethod = 0;        // 0 match points, 1 IMPs, 2 Butler
    int recordResultsMode = 0;  // 2 one recorded result per board, 3 two
};
std::string SessionKindName(const SessionKindFlags& flags);

// The flags of the running session.
SessionKindFlags sessionKindOfSession();

// Five characters: the N-S aggressiveness "A"-"D", the E-W one "A-"-"D-", the play level
// digit ("X" for 10) and the double-dummy mark (blank, "p" partner, "c" defence, "d" both).
std::string LevelCode(int aggressivenessNS, int aggressivenessEW, int playLevel,
                      int doubleDummyDefense, int doubleDummyPartner);

// Lines 1 and 2 and the source lines, without indent or line ends.
std::vector<std::string> sheetHeaderLines(const SheetHeaderInput& input);

// The auto player's two header lines for the closed room's records: its own product line,
// and the systems line with a 4-character level code (no double-dummy mark).
std::vector<std::string> autoPlayerHeaderLines(std::string_view dateTime, int outputLanguage,
                                               std::string_view nsSystem, std::string_view ewSystem,
                                               std::string_view levelCode4);

// The header of the running session (game state, options and the current time).
SheetHeaderInput sheetHeaderOfSession();

// Appends the session's header lines, each after `indent` and ended by CR LF.
void WriteSheetHeader(std::string& out, std::string_view indent);

// The current local date and time in the short date and long time form. The user
// interface installs the system's formats; the default is "YYYY/MM/DD hh:mm:ss".
using DateTimeSource = std::string (*)();
DateTimeSource setDateTimeSource(DateTimeSource source);
std::string currentDateTimeText();

}  // namespace quorvel::records
