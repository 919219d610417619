// Frames the text of a stream (a socket, a local socket) into lines: a line split over
// two reads is joined, two lines in one read are split, CR LF and LF both end a line, and
// for a framer that takes it so a CR alone too (its LF, should one follow in this read or a
// later one, is part of the same line end).
// Lines are capped in length and the lines held are capped in number, so a peer that
// floods the program or never sends a line end cannot make it hold its text without
// bound. A filter keeps a peer's junk out of the held lines altogether: junk is dropped as
// its line ends, so that however much of it arrives, a line that passes the filter still
// finds a place. A framer that drops repeats also drops a line the same as one it holds or
// as the line taken last (until the program says it has answered since), so that a flood
// of one line that looks right costs no place either. Dropped lines are counted in runs
// (up to the next line held), so that a log can say "so many dropped" once instead of once
// a line. A peer that must have an answer to every line it sends is served by a framer
// that holds a line too long in its place, marked, instead of dropping it.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace quorvel::network {

class LineFramer {
public:
    static constexpr std::size_t kMaxLine = 512;
    static constexpr std::size_t kMaxHeldLines = 256;
    static constexpr std::size_t kShownOfDropped = 80;  // characters kept of a run's first line

    // True for a line worth holding (as received, without its line end).
    using Filter = std::function<bool(std::string_view line)>;

    enum class Repeats { Keep, Drop };
    enum class TooLong { Drop, Hold };
    enum class LoneCr { InLine, EndsLine };

    LineFramer() = default;
    explicit LineFramer(TooLong tooLong, LoneCr loneCr = LoneCr::InLine)
        : m_holdTooLong(tooLong == TooLong::Hold), m_crEndsLine(loneCr == LoneCr::EndsLine) {}
    explicit LineFramer(Filter wanted, Repeats repeats = Repeats::Keep)
        : m_wanted(std::move(wanted)), m_dropRepeats(repeats == Repeats::Drop) {}

    // Adds received text; returns the number of lines held from it. A line too long (unless
    // held marked), one the filter refuses, or one beyond the lines held is dropped whole.
    int feed(std::string_view text);
    bool hasLine() const { return !m_lines.empty(); }
    // The oldest line stands for a line too long (TooLong::Hold); its text is the line's start.
    bool lineTooLong() const { return !m_lines.empty() && m_lines.front().tooLong; }
    // The oldest complete line, without its line end.
    std::string takeLine();
    // The program has sent something since it took its last line: the peer may now send
    // that line again, as an answer of its own rather than a repeat.
    void forgetLastTaken() { m_lastTaken.reset(); }
    // The text after the last line end ends as a line would (a peer that writes whole
    // messages without line ends): it is held, or dropped as any line.
    void endPartial();
    // Text after the last line end is waiting, a line too long among it.
    bool hasPartial() const { return !m_partial.empty() || m_discarding; }
    // That text as received; empty inside a line too long that is dropped.
    std::string_view partial() const { return m_partial; }
    // Inside a line too long: the rest of it, up to its line end, is not kept.
    bool insideTooLong() const { return m_discarding; }

    // A run of dropped lines: how many, and the start of the first of them.
    struct DroppedRun {
        int count = 0;
        std::string first;
    };
    // The runs that have ended (a line was held after them), oldest first; with
    // `includeOpen` also the run still going on, which then ends.
    std::vector<DroppedRun> takeDroppedRuns(bool includeOpen = false);
    // True while lines are being dropped and none has been held since.
    bool dropping() const { return m_open.count > 0; }
    void clear();

private:
    void drop(std::string_view line);
    void hold(std::string line, bool tooLong = false);
    // The line end of the text after the last one: 1 when a line is held from it.
    int endLine();

    bool isRepeat(const std::string& line) const;

    struct Held {
        std::string text;
        bool tooLong = false;
    };

    Filter m_wanted;
    bool m_dropRepeats = false;
    bool m_holdTooLong = false;
    bool m_crEndsLine = false;
    bool m_afterCr = false;  // a CR ended the last line: an LF next is part of its line end
    std::deque<Held> m_lines;
    std::unordered_set<std::string> m_held;  // the lines of m_lines, when repeats are dropped
    std::optional<std::string> m_lastTaken;
    std::string m_partial;
    bool m_discarding = false;  // inside a line that was too long
    DroppedRun m_open;
    std::vector<DroppedRun> m_ended;
};

}  // namespace quorvel::network
