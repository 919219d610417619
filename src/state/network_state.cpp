/*
 * Defines `Net` and the receive buffer, a ten-slot queue kept packed from slot 0: append fills
 * slot m_count, and take returns slot 0 and shifts the rest down one place.
 */
#include "state/network_state.h"

namespace quorvel::state {

NetworkState Net;

bool ReceiveBuffer::append(std::string_view line) {
    if (m_count == kCapacity) return false;
    m_lines[m_count++] = std::string(line);
    return true;
}

std::string ReceiveBuffer::take() {
    if (m_count == 0) return {};
    std::string line = std::move(m_lines[0]);
    for (int i = 1; i < m_count; ++i) m_lines[i - 1] = std::move(m_lines[i]);
    // Clearing the freed slot keeps every slot at or past m_count empty.
    m_lines[--m_count].clear();
    return line;
}

void ReceiveBuffer::clear() {
    for (auto& line : m_lines) line.clear();
    m_count = 0;
}

}  // namespace quorvel::state
