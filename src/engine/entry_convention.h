// The calling convention of the six engine entries: every argument is checked and copied into
// its slot of the engine state before the body runs, and written back from it afterwards.
// A number outside its slot (0-65535 for a word, 0-255 for a byte) is the caller's fault: the
// entry refuses it with an error result and leaves the state and the arguments untouched.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace quorvel::engine {

// The error code of an argument outside its slot.
inline constexpr int kEntryRangeError = 201;
// The error code of an entry refused for the state it finds (an index past the boards
// generated, an auction that is over).
inline constexpr int kEntryStateError = 202;

// Checks the input arguments of one entry; the first failure is kept.
class ArgumentCheck {
public:
    explicit ArgumentCheck(std::string_view entry) : m_entry(entry) {}

    ArgumentCheck& word(std::string_view name, std::int32_t value);
    ArgumentCheck& byte(std::string_view name, std::int32_t value);
    // A number that must lie in [low, high] for the entry to make sense at all.
    ArgumentCheck& range(std::string_view name, std::int64_t value, std::int64_t low,
                         std::int64_t high);

    Status result() const;

private:
    std::string m_entry;
    std::optional<quorvel::Error> m_error;
};

// An entry refused for the state it finds.
quorvel::Error entryStateError(std::string_view entry, std::string_view reason);

// Texts are copied up to their slot length; a shorter text is padded with blanks.
template <std::size_t N>
void copyTextIn(std::array<char, N>& slot, std::string_view text) {
    slot.fill(' ');
    for (std::size_t i = 0; i < N && i < text.size(); ++i) slot[i] = text[i];
}

template <std::size_t N>
std::string slotText(const std::array<char, N>& slot) {
    return std::string(slot.begin(), slot.end());
}

}  // namespace quorvel::engine
