// The suite's text files are 8-bit: Windows-1252 for English and the third language,
// Shift-JIS for Japanese. In memory every text is UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace quorvel::platform {

enum class Codepage { Windows1252, ShiftJis };

// Decodes 8-bit text to UTF-8; a byte that the code page does not define becomes U+FFFD.
std::string decodeText(std::string_view bytes, Codepage codepage);

// Encodes UTF-8 text to the code page; a character it cannot hold becomes "?".
std::string encodeText(std::string_view utf8, Codepage codepage);

}  // namespace quorvel::platform
