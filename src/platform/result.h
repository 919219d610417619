// Result of an operation on outside data (a file, a socket, a user's text): a value, or an
// Error a user can act on. Readers return these; asserts are kept for our own bugs.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace quorvel {

struct Error {
    int code = 0;          // the caller's result code (a HandFileStatus, an errno ...)
    std::string message;   // a sentence a user can act on
    int line = 0;          // 1-based line of the input, 0 when not about a line

    bool operator==(const Error&) const = default;
};

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_data(std::move(value)) {}
    Result(Error error) : m_data(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(m_data); }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<T>(m_data); }
    const T& value() const& { return std::get<T>(m_data); }
    T&& value() && { return std::get<T>(std::move(m_data)); }
    const Error& error() const { return std::get<Error>(m_data); }

private:
    std::variant<T, Error> m_data;
};

// An operation that gives nothing back but may fail.
struct Done {};
using Status = Result<Done>;
inline Status success() { return Done{}; }

}  // namespace quorvel
