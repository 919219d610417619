/*
 * Builds the error results of the engine entries. ArgumentCheck chains word, byte and range tests
 * on one entry, keeps only the first failure as a range error naming the entry and argument, and
 * result turns it into a Status. entryStateError builds the state error.
 */
#include "engine/entry_convention.h"

#include <sstream>

namespace quorvel::engine {

ArgumentCheck& ArgumentCheck::word(std::string_view name, std::int32_t value) {
    return range(name, value, 0, 65535);
}

ArgumentCheck& ArgumentCheck::byte(std::string_view name, std::int32_t value) {
    return range(name, value, 0, 255);
}

ArgumentCheck& ArgumentCheck::range(std::string_view name, std::int64_t value, std::int64_t low,
                                    std::int64_t high) {
    // Once an error is kept, later checks do nothing: word("a", -1) followed by byte("b", 300)
    // reports only a.
    if (m_error || (value >= low && value <= high)) return *this;
    std::ostringstream text;
    text << m_entry << ": argument " << name << " is " << value << ", outside " << low << ".."
         << high << ".";
    m_error = quorvel::Error{kEntryRangeError, text.str(), 0};
    return *this;
}

Status ArgumentCheck::result() const {
    if (m_error) return *m_error;
    return success();
}

quorvel::Error entryStateError(std::string_view entry, std::string_view reason) {
    std::ostringstream text;
    text << entry << ": " << reason;
    return quorvel::Error{kEntryStateError, text.str(), 0};
}

}  // namespace quorvel::engine
