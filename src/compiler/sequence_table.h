// The compiler's table of bidding sequences: per sequence its call count, rule count,
// first record and table byte, and one shared area of the calls of all sequences. A hash
// index finds a sequence by its calls at once, where a linear search over the call area
// would make compiling grow with the square of the number of sequences.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "compiler/call_codes.h"

namespace quorvel::compiler {

inline constexpr int kLastSequenceIndex = 25000;
inline constexpr std::size_t kCallAreaSize = 200000;

// Table byte: bits 0-5 the table, bit 7 set once a rule links to the sequence.
inline constexpr std::uint8_t kReferencedBit = 0x80;

struct SequenceEntry {
    std::uint8_t callCount = 0;
    std::uint16_t ruleCount = 0;
    std::uint32_t firstRecord = 0;
    std::uint8_t tableByte = 0;
    std::uint32_t callOffset = 0;  // where its calls start in the call area
};

class SequenceTable {
public:
    SequenceTable();

    void clear();
    int size() const { return static_cast<int>(m_entries.size()); }
    std::size_t callBytesUsed() const { return m_area.size(); }

    // Appends a sequence; false when its calls no longer fit in the call area.
    bool append(const std::vector<CallByte>& calls, const SequenceEntry& entry);

    // The first sequence with exactly these calls, -1 when none.
    int find(const std::vector<CallByte>& calls) const;

    SequenceEntry& operator[](int index) { return m_entries[static_cast<std::size_t>(index)]; }
    const SequenceEntry& operator[](int index) const {
        return m_entries[static_cast<std::size_t>(index)];
    }
    std::vector<CallByte> calls(int index) const;

private:
    static std::string key(const std::vector<CallByte>& calls);

    std::vector<SequenceEntry> m_entries;
    std::vector<CallByte> m_area;
    std::unordered_map<std::string, int> m_index;
};

}  // namespace quorvel::compiler
