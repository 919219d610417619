// ShortText<N>: a text of at most N 8-bit characters kept inline, for the short codes that
// the engine and the file formats read at fixed widths (a call "1C ", a card "H10", a
// contract "4SX ", a hand "AKQ32"). Like a length-prefixed string of fixed capacity:
// assignment keeps the first N characters and drops the rest, the unused bytes stay zero,
// so the type is trivially copyable and compares by value.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel::platform {

template <std::size_t N>
class ShortText {
    static_assert(N > 0 && N < 256, "the length must fit in one byte");

public:
    constexpr ShortText() = default;
    // Implicit from any text, so that `Glob.CurrentCall = "1C ";` reads as the assignment
    // it is.
    template <typename T>
    requires std::convertible_to<const T&, std::string_view>
    constexpr ShortText(const T& text) { assign(std::string_view(text)); }

    // Keeps the first N characters of `text`.
    constexpr void assign(std::string_view text) {
        m_size = static_cast<std::uint8_t>(std::min(text.size(), N));
        for (std::size_t i = 0; i < N; ++i) m_chars[i] = i < m_size ? text[i] : '\0';
    }
    // `count` copies of `c` (cut to N): the blank-filled idle values.
    static constexpr ShortText filled(std::size_t count, char c) {
        ShortText text;
        text.m_size = static_cast<std::uint8_t>(std::min(count, N));
        for (std::size_t i = 0; i < text.m_size; ++i) text.m_chars[i] = c;
        return text;
    }

    static constexpr std::size_t capacity() { return N; }
    constexpr std::size_t size() const { return m_size; }
    constexpr bool empty() const { return m_size == 0; }
    constexpr char operator[](std::size_t i) const { return m_chars[i]; }
    constexpr std::string_view view() const { return {m_chars.data(), m_size}; }
    std::string str() const { return std::string(view()); }

    friend constexpr bool operator==(const ShortText&, const ShortText&) = default;
    template <typename T>
    requires std::convertible_to<const T&, std::string_view>
    friend constexpr bool operator==(const ShortText& a, const T& b) {
        return a.view() == std::string_view(b);
    }

private:
    std::array<char, N> m_chars{};
    std::uint8_t m_size = 0;
};

}  // namespace quorvel::platform
