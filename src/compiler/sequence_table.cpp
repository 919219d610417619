/*
 * Stores the calls of every sequence back to back in one call area, and each entry records where
 * its calls start and how many there are. A hash map keyed by the calls as a byte string gives the
 * index of the first sequence appended with them.
 */
#include "compiler/sequence_table.h"

namespace quorvel::compiler {

SequenceTable::SequenceTable() {
    m_entries.reserve(kLastSequenceIndex + 1);
    m_area.reserve(kCallAreaSize);
}

void SequenceTable::clear() {
    m_entries.clear();
    m_area.clear();
    m_index.clear();
}

std::string SequenceTable::key(const std::vector<CallByte>& calls) {
    return std::string(calls.begin(), calls.end());
}

bool SequenceTable::append(const std::vector<CallByte>& calls, const SequenceEntry& entry) {
    // Checked before anything changes, so a false return leaves the entries, the area and the
    // index as they were.
    if (m_area.size() + calls.size() > kCallAreaSize) return false;
    SequenceEntry stored = entry;
    stored.callCount = static_cast<std::uint8_t>(calls.size());
    stored.callOffset = static_cast<std::uint32_t>(m_area.size());
    m_area.insert(m_area.end(), calls.begin(), calls.end());
    // Here size() is still the new entry's index, because push_back follows. emplace never
    // overwrites an existing key, so find keeps returning the earliest sequence with these calls.
    m_index.emplace(key(calls), size());  // keeps the first sequence of equal calls
    m_entries.push_back(stored);
    return true;
}

int SequenceTable::find(const std::vector<CallByte>& calls) const {
    const auto it = m_index.find(key(calls));
    return it == m_index.end() ? -1 : it->second;
}

std::vector<CallByte> SequenceTable::calls(int index) const {
    const SequenceEntry& e = (*this)[index];
    const auto first = m_area.begin() + e.callOffset;
    return std::vector<CallByte>(first, first + e.callCount);
}

}  // namespace quorvel::compiler
