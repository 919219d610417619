// One rule of a compiled bidding table: 20 bytes, ten little-endian 16-bit words, packed by
// the module compiler and read by the engine and the table readers. Header-only and
// dependency-free: the compiler writes it, the engine reads it, and neither links the other.
//
//   w0  0-4 TP min      5-9 TP max (31 none)   10-12 level        13-15 strain/kind
//   w1  0-4 HCP min     5-9 HCP max (31 none)  10 "+" min mark    11 "-" max mark
//       12 trick min mark  13 trick max mark   14-15 SCORE (0 any, 1 "M", 2 "I")
//   w2  0-3 CNT min     4-7 CNT max (15 none)  8-9 VL kind        10-11 RuleMode (EOT)
//       12 WK           13-15 PRT
//   w3  0 LastOfGroup   1 STP  2 ILL  3-4 ST (forcing)  5-6 VL pair  8-15 ALT
//   w4-w7 clubs..spades: 0-4 length min, 5-9 length max (13 none), 10-15 HonourCode
//   w8  0-3 PLY/DP min  4-7 PLY/DP max (15 none)  8 PLY flag  10-15 next table
//   w9  link: first record of the continuation group within the next table
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace quorvel::rules {

inline constexpr std::size_t kRuleRecordSize = 20;
inline constexpr int kRulesPerTable = 2048;
inline constexpr std::size_t kTableBytes = kRuleRecordSize * kRulesPerTable;  // 40960
inline constexpr int kMaxTables = 64;

// Upper bounds that mean "no upper bound".
inline constexpr unsigned kOpenPoints = 31;  // TP and HCP maximum
inline constexpr unsigned kOpenNibble = 15;  // CNT and PLY/DP maximum
inline constexpr unsigned kOpenLength = 13;  // suit length maximum

// Call kinds in the strain field.
inline constexpr unsigned kStrainDouble = 5;
inline constexpr unsigned kStrainRedouble = 6;
inline constexpr unsigned kStrainPass = 7;

// A length bound of 16 + k names position k of "CLc.DId.HEh.SPs": bits 2-3 the suit,
// bits 0-1 the adjustment (0 the same length, 1 one more, 2 one less).
inline constexpr unsigned kRelativeLengthBase = 16;
constexpr bool isRelativeLength(unsigned bound) {
    return bound >= kRelativeLengthBase;
}
constexpr unsigned relativeLengthSuit(unsigned bound) {
    return (bound >> 2) & 3u;
}
constexpr unsigned relativeLengthAdjust(unsigned bound) {
    return bound & 3u;
}

// One suit word: length range and honour code.
struct SuitCondition {
    std::uint8_t lengthMin = 0;
    std::uint8_t lengthMax = kOpenLength;
    std::uint8_t HonourCode = 48;

    bool operator==(const SuitCondition&) const = default;
};

// Every field of a record, unpacked.
struct RuleFields {
    std::uint8_t tpMin = 0, tpMax = kOpenPoints;
    std::uint8_t level = 0, strain = 0;
    std::uint8_t hcpMin = 0, hcpMax = kOpenPoints;
    bool hcpMinMark = false, hcpMaxMark = false;
    bool trickMinMark = false, trickMaxMark = false;
    std::uint8_t score = 0;
    std::uint8_t cntMin = 0, cntMax = kOpenNibble;
    std::uint8_t vlKind = 0;
    std::uint8_t RuleMode = 0;
    bool wk = false;
    std::uint8_t priority = 0;
    bool LastOfGroup = false, stp = false, ill = false;
    std::uint8_t forcing = 0;
    std::uint8_t vlPair = 0;
    std::uint8_t alert = 0;
    std::array<SuitCondition, 4> suits{};  // clubs, diamonds, hearts, spades
    std::uint8_t plyDpMin = 0, plyDpMax = kOpenNibble;
    bool ply = false;
    std::uint8_t nextTable = 0;
    std::uint16_t link = 0;

    bool operator==(const RuleFields&) const = default;
};

class BiddingRuleRecord {
public:
    std::array<std::uint16_t, 10> words{};

    constexpr BiddingRuleRecord() = default;

    static constexpr BiddingRuleRecord fromBytes(const std::uint8_t* bytes) {
        BiddingRuleRecord r;
        for (std::size_t i = 0; i < r.words.size(); ++i) {
            r.words[i] = static_cast<std::uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        }
        return r;
    }
    constexpr void toBytes(std::uint8_t* bytes) const {
        for (std::size_t i = 0; i < words.size(); ++i) {
            bytes[2 * i] = static_cast<std::uint8_t>(words[i] & 0xFF);
            bytes[2 * i + 1] = static_cast<std::uint8_t>(words[i] >> 8);
        }
    }
    constexpr bool isZero() const {
        for (const std::uint16_t w : words) {
            if (w != 0) return false;
        }
        return true;
    }

    // Word 0.
    constexpr unsigned tpMin() const { return get(0, 0, 5); }
    constexpr unsigned tpMax() const { return get(0, 5, 5); }
    constexpr unsigned level() const { return get(0, 10, 3); }
    constexpr unsigned strain() const { return get(0, 13, 3); }
    // Word 1.
    constexpr unsigned hcpMin() const { return get(1, 0, 5); }
    constexpr unsigned hcpMax() const { return get(1, 5, 5); }
    constexpr bool hcpMinMark() const { return get(1, 10, 1); }
    constexpr bool hcpMaxMark() const { return get(1, 11, 1); }
    constexpr bool trickMinMark() const { return get(1, 12, 1); }
    constexpr bool trickMaxMark() const { return get(1, 13, 1); }
    constexpr unsigned score() const { return get(1, 14, 2); }
    // Word 2.
    constexpr unsigned cntMin() const { return get(2, 0, 4); }
    constexpr unsigned cntMax() const { return get(2, 4, 4); }
    constexpr unsigned vlKind() const { return get(2, 8, 2); }
    constexpr unsigned RuleMode() const { return get(2, 10, 2); }
    constexpr bool wk() const { return get(2, 12, 1); }
    constexpr unsigned priority() const { return get(2, 13, 3); }
    // Word 3.
    constexpr bool LastOfGroup() const { return get(3, 0, 1); }
    constexpr bool stp() const { return get(3, 1, 1); }
    constexpr bool ill() const { return get(3, 2, 1); }
    constexpr unsigned forcing() const { return get(3, 3, 2); }
    constexpr unsigned vlPair() const { return get(3, 5, 2); }
    constexpr unsigned alert() const { return get(3, 8, 8); }
    // Words 4-7, suit 0 clubs .. 3 spades.
    constexpr unsigned lengthMin(int suit) const { return get(4 + suit, 0, 5); }
    constexpr unsigned lengthMax(int suit) const { return get(4 + suit, 5, 5); }
    constexpr unsigned HonourCode(int suit) const { return get(4 + suit, 10, 6); }
    // Words 8-9.
    constexpr unsigned plyDpMin() const { return get(8, 0, 4); }
    constexpr unsigned plyDpMax() const { return get(8, 4, 4); }
    constexpr bool ply() const { return get(8, 8, 1); }
    constexpr unsigned nextTable() const { return get(8, 10, 6); }
    constexpr unsigned link() const { return words[9]; }

    constexpr void setLastOfGroup(bool on) { set(3, 0, 1, on ? 1u : 0u); }
    constexpr void setContinuation(unsigned table, unsigned record) {
        set(8, 10, 6, table);
        words[9] = static_cast<std::uint16_t>(record);
    }

    // Sets bits [first, first + count) of word w; values are cut to the field's width.
    constexpr void set(int w, int first, int count, unsigned value) {
        const unsigned mask = ((1u << count) - 1u) << first;
        words[static_cast<std::size_t>(w)] = static_cast<std::uint16_t>(
            (words[static_cast<std::size_t>(w)] & ~mask) | ((value << first) & mask));
    }
    constexpr unsigned get(int w, int first, int count) const {
        return (words[static_cast<std::size_t>(w)] >> first) & ((1u << count) - 1u);
    }

    bool operator==(const BiddingRuleRecord&) const = default;
};
static_assert(sizeof(BiddingRuleRecord) == kRuleRecordSize);

constexpr BiddingRuleRecord packRule(const RuleFields& f) {
    BiddingRuleRecord r;
    r.set(0, 0, 5, f.tpMin);
    r.set(0, 5, 5, f.tpMax);
    r.set(0, 10, 3, f.level);
    r.set(0, 13, 3, f.strain);
    r.set(1, 0, 5, f.hcpMin);
    r.set(1, 5, 5, f.hcpMax);
    r.set(1, 10, 1, f.hcpMinMark);
    r.set(1, 11, 1, f.hcpMaxMark);
    r.set(1, 12, 1, f.trickMinMark);
    r.set(1, 13, 1, f.trickMaxMark);
    r.set(1, 14, 2, f.score);
    r.set(2, 0, 4, f.cntMin);
    r.set(2, 4, 4, f.cntMax);
    r.set(2, 8, 2, f.vlKind);
    r.set(2, 10, 2, f.RuleMode);
    r.set(2, 12, 1, f.wk);
    r.set(2, 13, 3, f.priority);
    r.set(3, 0, 1, f.LastOfGroup);
    r.set(3, 1, 1, f.stp);
    r.set(3, 2, 1, f.ill);
    r.set(3, 3, 2, f.forcing);
    r.set(3, 5, 2, f.vlPair);
    r.set(3, 8, 8, f.alert);
    for (int s = 0; s < 4; ++s) {
        const SuitCondition& c = f.suits[static_cast<std::size_t>(s)];
        r.set(4 + s, 0, 5, c.lengthMin);
        r.set(4 + s, 5, 5, c.lengthMax);
        r.set(4 + s, 10, 6, c.HonourCode);
    }
    r.set(8, 0, 4, f.plyDpMin);
    r.set(8, 4, 4, f.plyDpMax);
    r.set(8, 8, 1, f.ply);
    r.setContinuation(f.nextTable, f.link);
    return r;
}

constexpr RuleFields unpackRule(const BiddingRuleRecord& r) {
    RuleFields f;
    f.tpMin = static_cast<std::uint8_t>(r.tpMin());
    f.tpMax = static_cast<std::uint8_t>(r.tpMax());
    f.level = static_cast<std::uint8_t>(r.level());
    f.strain = static_cast<std::uint8_t>(r.strain());
    f.hcpMin = static_cast<std::uint8_t>(r.hcpMin());
    f.hcpMax = static_cast<std::uint8_t>(r.hcpMax());
    f.hcpMinMark = r.hcpMinMark();
    f.hcpMaxMark = r.hcpMaxMark();
    f.trickMinMark = r.trickMinMark();
    f.trickMaxMark = r.trickMaxMark();
    f.score = static_cast<std::uint8_t>(r.score());
    f.cntMin = static_cast<std::uint8_t>(r.cntMin());
    f.cntMax = static_cast<std::uint8_t>(r.cntMax());
    f.vlKind = static_cast<std::uint8_t>(r.vlKind());
    f.RuleMode = static_cast<std::uint8_t>(r.RuleMode());
    f.wk = r.wk();
    f.priority = static_cast<std::uint8_t>(r.priority());
    f.LastOfGroup = r.LastOfGroup();
    f.stp = r.stp();
    f.ill = r.ill();
    f.forcing = static_cast<std::uint8_t>(r.forcing());
    f.vlPair = static_cast<std::uint8_t>(r.vlPair());
    f.alert = static_cast<std::uint8_t>(r.alert());
    for (int s = 0; s < 4; ++s) {
        SuitCondition& c = f.suits[static_cast<std::size_t>(s)];
        c.lengthMin = static_cast<std::uint8_t>(r.lengthMin(s));
        c.lengthMax = static_cast<std::uint8_t>(r.lengthMax(s));
        c.HonourCode = static_cast<std::uint8_t>(r.HonourCode(s));
    }
    f.plyDpMin = static_cast<std::uint8_t>(r.plyDpMin());
    f.plyDpMax = static_cast<std::uint8_t>(r.plyDpMax());
    f.ply = r.ply();
    f.nextTable = static_cast<std::uint8_t>(r.nextTable());
    f.link = static_cast<std::uint16_t>(r.link());
    return f;
}

// A call as the record holds it is valid when a bid has level 1-7 and any other kind
// (double, redouble, pass) level 0.
constexpr bool isValidRuleCall(const BiddingRuleRecord& r) {
    return r.strain() <= 4 ? (r.level() >= 1 && r.level() <= 7) : r.level() == 0;
}

}  // namespace quorvel::rules
