// TrumpHoldingPatterns: short trump holdings whose tricks the suit cases would misjudge,
// read from a fixed table. Each row is written for hand 0 (with seat 2 the opponent after
// it) and tried again for hand 1 with the seats mirrored.
#include <initializer_list>

#include "engine/suit_analyzer.h"

namespace quorvel::engine {
namespace {

// Builds a mask with one bit set for each index listed.
constexpr std::uint16_t set(std::initializer_list<int> indices) {
    std::uint16_t m = 0;
    for (int i : indices) m |= static_cast<std::uint16_t>(1u << i);
    return m;
}

// The top k indices of a holding.
constexpr std::uint16_t top(std::uint16_t h, int k) {
    // Clears every bit from index k upward; index 0 is the highest card.
    return h & static_cast<std::uint16_t>((1u << k) - 1);
}

// One table entry, copied field by field into the output by trumpHoldingPatterns.
struct Row {
    int tricks = 0;
    int lengthTricks = 0;
    int delayed = 0;
    int winners = 0;  // of the hand the row is written for
    std::uint8_t leadToward = kNoEntryCode;
    std::int8_t tempo = kTempoNone;
};

constexpr Row kDelayedOne{0, 0, 1, 0, kNoEntryCode, kTempoNone};

// The table for hand a (partner b); o2 plays after a, o3 after b.
bool matchRow(const SuitInput& in, int a, int b, int o2, int o3, Row& row) {
    // Rows are written with a, b, o2 and o3 as seats 0, 1, 2 and 3, so the same tests serve both
    // hands.
    const std::uint16_t h0 = in.SuitMask[a];
    const std::uint16_t h1 = in.SuitMask[b];
    const std::uint16_t p2 = in.SuitMask[o2];
    const std::uint16_t p3 = in.SuitMask[o3];
    const int l0 = in.SuitCount[a];
    const int l1 = in.SuitCount[b];
    const int l2 = in.SuitCount[o2];
    const int l3 = in.SuitCount[o3];
    auto has = [](std::uint16_t m, int i) { return ((m >> i) & 1) != 0; };
    const std::uint16_t theirs = p2 | p3;

    // Group A: two or three cards.
    if (l0 == 2 || l0 == 3) {
        // aShape: among the top four indexes the hand holds exactly 0 and 2. bShape: exactly index
        // 1 among the top four, or exactly indexes 1 and 3 in all.
        const bool aShape = top(h0, 4) == set({0, 2});
        const bool bShape = top(h0, 4) == set({1}) || h0 == set({1, 3});
        const Row a{1, 1, 0, 0, kNoEntryCode, 1};
        const Row bRow{0, 1, 0, 0, kNoEntryCode, 0};
        // Each match assigns the row and returns true through the comma expression; earlier rows
        // take precedence.
        if (has(p3, 1) && p3 != set({1}) && l1 == 0 && aShape) return row = a, true;
        if (has(p3, 0) && p3 != set({0}) && l1 == 0 && bShape) return row = bRow, true;
        // Fallback for both shapes: seat 3 is void, seat 2 is not a singleton, and the partner has
        // at most two cards and none of the top four.
        if (!has(p3, 0) && !has(p3, 1) && l3 == 0 && l2 != 1 && l1 <= 2 && top(h1, 4) == 0) {
            if (aShape) return row = a, true;
            if (bShape) return row = bRow, true;
        }
    }
    // Group B: three cards.
    if (l0 == 3) {
        const Row lead1{1, 1, 0, 1, kNoEntryCode, 1};
        if (top(h0, 3) == set({1, 2})) {
            // With indexes 1 and 2 over the top card in seat 3, two length tricks come with
            // lead-toward code 2.
            if (has(p3, 0)) return row = {0, 2, 0, 0, 2, 0}, true;
            if (l3 == 0 && has(p2, 0)) return row = {0, 2, 0, 0, kNoEntryCode, 0}, true;
        }
        if (top(h0, 3) == set({2})) {
            const bool top2in3 = has(p3, 0) && has(p3, 1);
            const bool top2in2 = has(p2, 0) && has(p2, 1);
            if (top2in3 || (l3 == 0 && top2in2) ||
                (p3 == set({3}) && top2in2 && top(h0, 5) == set({2, 4}))) {
                return row = kDelayedOne, true;
            }
        }
        // The ace-like top with the second card in seat 2 alongside more cards, index 3 with
        // either opponent, and the partner holding index 2 among two or more cards.
        if (top(h0, 3) == set({0}) && has(p2, 1) && p2 != set({1}) && (has(p2, 3) || has(p3, 3)) &&
            has(h1, 2) && l1 >= 2) {
            return row = {1, 1, 0, 1, 0, 1}, true;
        }
        // The opponents' top five indexes are exactly 0, 1 and 4.
        const bool oppsTop5 = top(theirs, 5) == set({0, 1, 4});
        if (top(h0, 4) == set({2, 3}) && oppsTop5) return row = kDelayedOne, true;
        if ((top(h0, 4) == set({2}) || top(h0, 4) == set({3})) && (has(h1, 2) || has(h1, 3)) &&
            l1 >= 2 && oppsTop5) {
            return row = kDelayedOne, true;
        }
        if (top(h0, 4) == set({1, 3})) {
            if (top(p3, 4) == set({0, 2})) return row = {0, 2, 0, 0, 2, 0}, true;
            if (l3 == 0 && top(p2, 4) == set({0, 2}))
                return row = {0, 1, 1, 0, kNoEntryCode, 0}, true;
            // Only the exact holding 1, 3, 5 against a seat 2 singleton of index 4 takes this row.
            if (p2 == set({4}) && top(p3, 4) == set({0, 2}) && h0 == set({1, 3, 5})) {
                return row = {0, 1, 1, 0, kNoEntryCode, 0}, true;
            }
        }
        if (top(h0, 4) == set({0, 3})) {
            if (top(p3, 4) == set({1, 2})) return row = {1, 1, 0, 1, 2, 1}, true;
            if (l3 == 0 && top(p2, 4) == set({1, 2})) return row = lead1, true;
            if (p2 == set({4}) && top(p3, 4) == set({1, 2}) && h0 == set({0, 3, 5})) {
                return row = lead1, true;
            }
        }
        // Seat 3's top three indexes are exactly 1, or exactly 2.
        const bool top3of3 = top(p3, 3) == set({1}) || top(p3, 3) == set({2});
        if (top(h0, 5) == set({0, 3, 4}) && !has(h1, 1) && !has(h1, 2) && l2 + l3 > 2 && top3of3) {
            return row = {1, 1, 0, 1, 2, 1}, true;
        }
        if (top(h0, 5) == set({0, 4}) && has(h1, 3) && top(p3, 3) == set({1, 2})) {
            return row = {1, 1, 0, 1, 2, 1}, true;
        }
    }
    // Group C: any length.
    if (top(h0, 5) == set({1, 3, 4}) && has(p2, 0) && has(p3, 2))
        return row = {0, 2, 0, 0, 3, 0}, true;
    if (top(h0, 4) == set({1, 3}) && has(p2, 0) && has(p3, 2))
        return row = {0, 1, 0, 0, 2, 0}, true;
    if (top(h0, 5) == set({1, 2, 4}) && has(p2, 0) && has(p3, 3))
        return row = {0, 2, 0, 0, 2, 0}, true;
    if (top(h0, 6) == set({2, 4, 5}) && (has(p2, 0) || has(p2, 1)) && has(p3, 3) &&
        top(theirs, 4) == set({0, 1, 3})) {
        return row = kDelayedOne, true;
    }
    if (top(h0, 6) == set({1, 4, 5}) && has(p2, 0) && (has(p3, 2) || has(p3, 3)) &&
        top(theirs, 4) == set({0, 2, 3})) {
        return row = kDelayedOne, true;
    }
    // Either indexes 0 and 3 with index 4 in the partner's hand, or 0, 3 and 4 in hand 0 itself,
    // against seat 2 holding 1 and 2 with seat 3 at most a singleton.
    if (l0 == 3 && ((top(h0, 5) == set({0, 3}) && has(h1, 4)) || top(h0, 5) == set({0, 3, 4})) &&
        top(p2, 3) == set({1, 2}) && l3 <= 1) {
        return row = {1, 1, 0, 1, kNoEntryCode, 1}, true;
    }
    return false;
}

}  // namespace

// Hand 0's table is tried first, so a match there wins even when the mirrored table would also
// match.
bool SuitAnalyzer::trumpHoldingPatterns() {
    Row row;
    int hand = 0;
    if (!matchRow(in, 0, 1, 2, 3, row)) {
        if (!matchRow(in, 1, 0, 3, 2, row)) return false;
        hand = 1;
        // Entry codes name the other hand in the mirror.
        if (row.leadToward != kNoEntryCode) row.leadToward ^= 2;
    }
    // Only the matched hand's Winners entry is written; the other hand's entry keeps its earlier
    // value.
    out.Tricks = static_cast<std::int8_t>(row.tricks);
    out.LengthTricks = static_cast<std::int8_t>(row.lengthTricks);
    out.DelayedTricks = static_cast<std::int8_t>(row.delayed);
    out.Winners[hand] = static_cast<std::int8_t>(row.winners);
    out.LeadTowardNeed = row.leadToward;
    out.Tempo = row.tempo;
    return true;
}

}  // namespace quorvel::engine
