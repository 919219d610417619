/*
 * Converts text between the suite's two 8-bit code pages and UTF-8 through iconv. Both public
 * functions copy input made only of bytes below 0x80 unchanged, without opening a converter. Any
 * other input goes to convert, which never stops on bad input and puts its replacement text in
 * place of each unconvertible sequence.
 */
#include "platform/text_codec.h"

#include <cerrno>
#include <iconv.h>

namespace quorvel::platform {

namespace {

// Any code page other than ShiftJis gets iconv's Windows-1252 name.
const char* iconvName(Codepage codepage) {
    return codepage == Codepage::ShiftJis ? "CP932" : "CP1252";
}

// Converts with iconv, replacing every sequence that cannot be converted by `replacement`
// and going on one byte further, so that bad input never stops the conversion.
std::string convert(std::string_view in, const char* to, const char* from,
                    std::string_view replacement) {
    iconv_t cd = iconv_open(to, from);
    // When iconv cannot open this pair of encodings, the input comes back unconverted.
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
    std::string out;
    out.reserve(in.size() * 2);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char buffer[512];
    while (srcLeft > 0) {
        char* dst = buffer;
        // Output passes through a 512-byte buffer. E2BIG only means the buffer filled, so the loop
        // appends what was written and calls iconv again.
        std::size_t dstLeft = sizeof buffer;
        const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        // Any other failure writes the replacement and steps one byte past the failing position,
        // so every pass makes progress.
        if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
            out.append(replacement);
            ++src;
            --srcLeft;
            if (from == std::string_view("UTF-8")) {
                // Skip the rest of a multi-byte UTF-8 character.
                while (srcLeft > 0 && (static_cast<unsigned char>(*src) & 0xC0) == 0x80) {
                    ++src;
                    --srcLeft;
                }
            }
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::string decodeText(std::string_view bytes, Codepage codepage) {
    bool ascii = true;
    for (const char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) return std::string(bytes);
    return convert(bytes, "UTF-8", iconvName(codepage), "\xEF\xBF\xBD");
}

std::string encodeText(std::string_view utf8, Codepage codepage) {
    bool ascii = true;
    for (const char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) return std::string(utf8);
    return convert(utf8, iconvName(codepage), "UTF-8", "?");
}

}  // namespace quorvel::platform
