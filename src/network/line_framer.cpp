// Line framing with bounded lines, a filter for junk and repeats, and runs of dropped lines.
#include "network/line_framer.h"

#include <utility>

namespace quorvel::network {

void LineFramer::drop(std::string_view line) {
    if (m_open.count == 0) m_open.first = std::string(line.substr(0, kShownOfDropped));
    ++m_open.count;
}

bool LineFramer::isRepeat(const std::string& line) const {
    return m_dropRepeats && (line == m_lastTaken || m_held.contains(line));
}

void LineFramer::hold(std::string line, bool tooLong) {
    if (!tooLong && ((m_wanted && !m_wanted(line)) || isRepeat(line))) {
        drop(line);
        return;
    }
    // Held lines are the dialogue's own: a peer never runs this far ahead of the program,
    // so the bound only stops a flood of lines that look right.
    if (m_lines.size() >= kMaxHeldLines) {
        drop(line);
        return;
    }
    if (m_dropRepeats && !tooLong) m_held.insert(line);
    m_lines.push_back({std::move(line), tooLong});
    if (m_open.count > 0) {
        // Runs nobody takes are merged rather than kept without bound.
        if (m_ended.size() < kMaxHeldLines) {
            m_ended.push_back(std::move(m_open));
        } else {
            m_ended.back().count += m_open.count;
        }
        m_open = DroppedRun{};
    }
}

int LineFramer::endLine() {
    if (!m_partial.empty() && m_partial.back() == '\r') m_partial.pop_back();
    int taken = 0;
    if (m_discarding && !m_holdTooLong) {
        m_discarding = false;
    } else {
        const std::size_t held = m_lines.size();
        hold(std::move(m_partial), std::exchange(m_discarding, false));
        taken = m_lines.size() > held ? 1 : 0;
    }
    m_partial.clear();
    return taken;
}

int LineFramer::feed(std::string_view text) {
    int taken = 0;
    for (const char c : text) {
        if (std::exchange(m_afterCr, false) && c == '\n') continue;
        if (c == '\n' || (c == '\r' && m_crEndsLine)) {
            m_afterCr = c == '\r';
            taken += endLine();
            continue;
        }
        if (m_discarding) continue;
        if (m_partial.size() >= kMaxLine) {
            // Held marked, the line keeps its start; dropped, it is counted now.
            if (!m_holdTooLong) {
                drop(m_partial);
                m_partial.clear();
            }
            m_discarding = true;
            continue;
        }
        m_partial.push_back(c);
    }
    return taken;
}

std::string LineFramer::takeLine() {
    if (m_lines.empty()) return {};
    Held line = std::move(m_lines.front());
    m_lines.pop_front();
    if (m_dropRepeats && !line.tooLong) {
        m_held.erase(line.text);
        m_lastTaken = line.text;
    }
    return std::move(line.text);
}

void LineFramer::endPartial() {
    if (hasPartial()) endLine();
}

std::vector<LineFramer::DroppedRun> LineFramer::takeDroppedRuns(bool includeOpen) {
    std::vector<DroppedRun> runs = std::move(m_ended);
    m_ended.clear();
    if (includeOpen && m_open.count > 0) {
        runs.push_back(std::move(m_open));
        m_open = DroppedRun{};
    }
    return runs;
}

void LineFramer::clear() {
    m_lines.clear();
    m_held.clear();
    m_lastTaken.reset();
    m_partial.clear();
    m_discarding = false;
    m_afterCr = false;
    m_open = DroppedRun{};
    m_ended.clear();
}

}  // namespace quorvel::network
