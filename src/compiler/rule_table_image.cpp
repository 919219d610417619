/*
 * Keeps all tables in one flat zero-filled buffer: table t starts at t * kTableBytes, and its
 * record r sits r * kRuleRecordSize bytes further on. store and record convert through the
 * record's byte form. WriteBidTable copies the used start of one table into a zeroed string of the
 * file's size and hands that string to writeCanonicalFile.
 */
#include "compiler/rule_table_image.h"

#include <algorithm>
#include <cassert>

namespace quorvel::compiler {

namespace {
constexpr std::size_t kBlockSize = 256;
}

RuleTableImage::RuleTableImage() : m_bytes(rules::kTableBytes * rules::kMaxTables, 0) {}

void RuleTableImage::clear() {
    std::fill(m_bytes.begin(), m_bytes.end(), std::uint8_t{0});
    counts.fill(0);
}

void RuleTableImage::store(int table, int record, const rules::BiddingRuleRecord& rule) {
    assert(table >= 0 && table < rules::kMaxTables && record >= 0 &&
           record < rules::kRulesPerTable);
    rule.toBytes(m_bytes.data() + static_cast<std::size_t>(table) * rules::kTableBytes +
                 static_cast<std::size_t>(record) * rules::kRuleRecordSize);
}

rules::BiddingRuleRecord RuleTableImage::record(int table, int record) const {
    return rules::BiddingRuleRecord::fromBytes(
        tableBytes(table) + static_cast<std::size_t>(record) * rules::kRuleRecordSize);
}

const std::uint8_t* RuleTableImage::tableBytes(int table) const {
    return m_bytes.data() + static_cast<std::size_t>(table) * rules::kTableBytes;
}

std::size_t tableFileSize(std::size_t byteCount) {
    // Rounds up to whole blocks, with at least one: 0 bytes gives 1 block (256), and 300 gives
    // (300 + 255) / 256 = 2 blocks (512). The result is capped at one table's bytes.
    const std::size_t blocks = std::max<std::size_t>(1, (byteCount + kBlockSize - 1) / kBlockSize);
    return std::min(blocks * kBlockSize, rules::kTableBytes);
}

std::optional<WriteFailure> WriteBidTable(const RuleTableImage& image, int table,
                                          std::size_t byteCount, const fs::path& folder,
                                          const std::string& name) {
    // Clamps the copy to one table; the bytes past it stay zero from the string's constructor.
    const std::size_t used = std::min(byteCount, rules::kTableBytes);
    std::string bytes(tableFileSize(byteCount), '\0');
    std::copy_n(image.tableBytes(table), used, bytes.begin());
    return writeCanonicalFile(folder, name, bytes);
}

}  // namespace quorvel::compiler
