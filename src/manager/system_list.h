// The manager's lists of bidding systems. A system is listed wherever its convention-card
// file and its first bidding table are in the system folder; the list of user-made
// systems (the ones that can be modified and deleted) also needs the option file, which
// the pre-built systems do not have. List entries are texts: a 7-character code area and
// the title, as the combo boxes and the list box show them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_codec.h"

namespace quorvel::manager {

inline constexpr std::size_t kEntryTitleColumn = 8;  // 1-based
inline constexpr std::size_t kTitleLength = 80;

enum class SystemListKind { Selecting, Creating };

// The sorted entries of the systems in `bidsys`. Titles come from line 5 of each
// convention-card file (columns 21-100, decoded from `codepage`); a card that cannot be
// read gives the title " *** Error ***". Only extensions that can be system codes (1-3
// letters or digits) are listed.
std::vector<std::string> ListSystems(const std::filesystem::path& bidsys, SystemListKind kind,
                                     platform::Codepage codepage);

std::string entryCode(std::string_view entry);   // characters 1-3
std::string entryTitle(std::string_view entry);  // characters 8-87
// The entry of a system just generated: the upper-case code (3 characters), 4 blanks, the
// title.
std::string generatedEntry(std::string_view code, std::string_view title);

// A code as the lists compare it: upper-cased, padded with blanks to 3 characters and cut
// there ("acs" -> "ACS", "a" -> "A  ").
std::string paddedCode(std::string_view code);

// True when `bidsys` holds a listed system of `code` without an option file: a pre-built
// system, which the manager neither modifies, overwrites nor deletes.
bool isPrebuiltSystem(const std::filesystem::path& bidsys, std::string_view code);

// Deletes every file of system `code` in `bidsys` (option file, ALERT, convention card,
// summary files and bidding tables, whatever their case); missing files are no error.
void DeleteSystemFiles(const std::filesystem::path& bidsys, std::string_view code);

// The new-system dialog's reading of a typed code: the text followed by three blanks, cut
// to 3 characters, letters a-z upper-cased.
std::string typedCode(std::string_view text);
// Whether the dialog accepts a code read by typedCode: three blanks (cancel), or a letter
// or digit followed by letters or digits, blanks only at the end.
bool acceptableCode(std::string_view code);

}  // namespace quorvel::manager
