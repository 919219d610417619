// Line framing with bounded lines.
#include "network/line_framer.h"

namespace quorvel::network {

void LineFramer::feed(std::string_view text) {
    for (const char c : text) {
        if (c == '\n') {
            if (!m_partial.empty() && m_partial.back() == '\r') m_partial.pop_back();
            if (m_discarding) {
                m_discarding = false;
            } else if (m_lines.size() >= kMaxHeldLines) {
                ++m_dropped;
            } else {
                m_lines.push_back(m_partial);
            }
            m_partial.clear();
            continue;
        }
        if (m_discarding) continue;
        if (m_partial.size() >= kMaxLine) {
            m_partial.clear();
            m_discarding = true;
            ++m_dropped;
            continue;
        }
        m_partial.push_back(c);
    }
}

std::string LineFramer::takeLine() {
    if (m_lines.empty()) return {};
    std::string line = std::move(m_lines.front());
    m_lines.pop_front();
    return line;
}

std::string LineFramer::takePartial() {
    if (m_discarding) return {};
    std::string line = std::move(m_partial);
    m_partial.clear();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

int LineFramer::takeDropped() {
    const int dropped = m_dropped;
    m_dropped = 0;
    return dropped;
}

void LineFramer::clear() {
    m_lines.clear();
    m_partial.clear();
    m_discarding = false;
    m_dropped = 0;
}

}  // namespace quorvel::network
