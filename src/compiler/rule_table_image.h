// The compiler's image of a system's bidding tables (64 tables of 2048 records, 2.6 MB,
// kept on the heap and allocated once) and `WriteBidTable`, which writes one table file.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "compiler/output_file.h"
#include "rules/bidding_rule_record.h"

namespace quorvel::compiler {

class RuleTableImage {
public:
    RuleTableImage();

    // Zeroes every record and count, so padding never carries an earlier compilation.
    void clear();

    void store(int table, int record, const rules::BiddingRuleRecord& rule);
    rules::BiddingRuleRecord record(int table, int record) const;
    const std::uint8_t* tableBytes(int table) const;

    std::array<std::uint16_t, rules::kMaxTables> counts{};

private:
    std::vector<std::uint8_t> m_bytes;
};

// The size a table file gets: the byte count rounded up to whole 256-byte blocks, at
// least one block.
std::size_t tableFileSize(std::size_t byteCount);

// Writes `table` of the image as folder/name: `byteCount` bytes of records, zero-padded
// to whole 256-byte blocks. Returns the failure (open or write) when it was not written.
std::optional<WriteFailure> WriteBidTable(const RuleTableImage& image, int table,
                                          std::size_t byteCount, const fs::path& folder,
                                          const std::string& name);

}  // namespace quorvel::compiler
