// The bidding-system browser's model: the tree of bid sequences of one side's tables, built
// by a depth-first walk, and the rows of the rule grid of one group. The walk is bounded by
// the loaded tables, the 40960-byte blocks, 80 levels and 100,000 items: a link into a table
// that is not loaded or outside its block makes its item a leaf.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state/qvglob.h"

namespace quorvel::options {

inline constexpr int kMaxTreeItems = 100000;
inline constexpr int kMaxTreeDepth = 80;
inline constexpr int kGridRules = 501;

struct SequenceNode {
    std::string text;      // "1C", "P -2H", "1st Hand Opening" for the root
    int parent = -1;       // index of the parent node, -1 for the root
    int depth = 0;         // 0 for the root
    bool hasGroup = false;  // the node's continuation below is known
    int offset = 0;        // byte offset of its continuation group
    int table = 0;         // table number of that group
    int ruleMode = 0;      // the RuleMode of the node's record
};

// The loaded tables of one side: table n at index n (null or missing when not loaded).
using SideTables = std::vector<const std::uint8_t*>;

// Nodes in the order they are added (the root first); `outputLanguage` sets the strain texts.
std::vector<SequenceNode> BuildSequenceTree(const SideTables& tables, int outputLanguage,
                                            int maxItems = kMaxTreeItems);

// The sequence line of a node: the path from the root without the root, joined by "-",
// at most 200 characters, then "-P -?" when its rule mode is not 0, else "-?".
std::string sequenceLine(const std::vector<SequenceNode>& nodes, int node);

// The 14 cells of each grid row for the group at `offset` of `block`; rows stop after the
// group's last rule (at most 501 rows, never past the block).
using RuleRow = std::array<std::string, 14>;
std::vector<RuleRow> FormatRuleRows(const std::uint8_t* block, int offset,
                                    const state::AlertTextTable* alerts, int outputLanguage);

// A record's call as the browser writes it: three characters with the output language's
// strain ("1SA" for one notrump in French).
std::string browserCallText(const std::uint8_t* record, int outputLanguage);

// The honour text of an honour code in the output language (five characters; empty for a
// code not in the list).
std::string honourText(unsigned code, int outputLanguage);

}  // namespace quorvel::options
