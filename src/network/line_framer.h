// Frames the text of a stream (a socket, a local socket) into lines: a line split over
// two reads is joined, two lines in one read are split, CR LF and LF both end a line.
// Lines are capped in length and the text held is capped in size, so a peer that never
// sends a line end cannot make the program hold its text without bound.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace quorvel::network {

class LineFramer {
public:
    static constexpr std::size_t kMaxLine = 512;
    static constexpr std::size_t kMaxHeldLines = 256;

    // Adds received text; a line too long, or beyond what is held, is dropped whole.
    void feed(std::string_view text);
    bool hasLine() const { return !m_lines.empty(); }
    // The oldest complete line, without its line end.
    std::string takeLine();
    // The text after the last line end, taken as a line of its own (a peer that writes
    // whole messages without line ends); empty when there is none.
    std::string takePartial();
    bool hasPartial() const { return !m_partial.empty() && !m_discarding; }
    // Lines dropped since the last call (too long, or too many held), then reset.
    int takeDropped();
    void clear();

private:
    std::deque<std::string> m_lines;
    std::string m_partial;
    bool m_discarding = false;  // inside a line that was too long
    int m_dropped = 0;
};

}  // namespace quorvel::network
