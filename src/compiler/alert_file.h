// The ALERT file beside a system's bidding tables: a header line with the table count and
// the two ace-asking digits, then the explanation texts of alerted calls (entry 0-255,
// line 0-3, 25 characters). The compiler writes it; the loaders read it.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/result.h"

namespace quorvel::compiler {

inline constexpr int kAlertEntries = 256;
inline constexpr int kAlertLines = 4;
inline constexpr std::size_t kAlertTextWidth = 25;

// "      '" + two-digit table count + "  " + 4NT digit + " " + key-card digit.
std::string alertHeaderLine(int tableCount, int fourNTConvention, int keyCardResponses);

struct AlertFile {
    int tableCount = 0;
    int fourNTConvention = 0;
    int keyCardResponses = 0;
    // texts[entry][line], each 25 characters; blanks where the file gives nothing.
    std::vector<std::array<std::string, kAlertLines>> texts;
};

// Reads an ALERT file (found whatever its case). A header or entry field that is not a
// number, or a table count outside 1-64, is refused with the file and line named.
Result<AlertFile> ReadAlertFile(const std::filesystem::path& path);

// Checks the explanation lines an ALERT file is made of (those of alert.001, which follow
// its header) as ReadAlertFile will read them: the first it would refuse is named by its
// line in `source`.
Status CheckAlertEntries(const std::vector<std::string>& lines,
                         const std::filesystem::path& source);

}  // namespace quorvel::compiler
