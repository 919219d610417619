// The 20-byte rule record: every field lands in its documented bits and comes back.
#include "rules/bidding_rule_record.h"

#include <gtest/gtest.h>

namespace quorvel::rules {
namespace {

// One row per field: the setter puts the field at its largest value, and bits is what word number
// word must then hold while the other nine words stay zero.
struct FieldCase {
    const char* name;
    void (*set)(RuleFields&);
    int word;
    std::uint16_t bits;  // the word's value with only this field set
};

// Some fields default to non-zero values (the byte test shows TP max defaulting to 31), so a
// record with only one field set needs these cleared first.
const RuleFields kZero = [] {
    RuleFields f;
    f.tpMax = f.hcpMax = 0;
    f.cntMax = f.plyDpMax = 0;
    for (auto& s : f.suits) s = SuitCondition{0, 0, 0};
    return f;
}();

TEST(BiddingRuleRecord, EveryFieldHasItsBits) {
    // Words 4 to 7 carry the suits in order; the cases put length min in bits 0-4, length max in
    // bits 5-9 and the honour code in bits 10-15. Spades min uses 30 = 0b11110, so its word is
    // 0x001E rather than 0x001F.
    const FieldCase cases[] = {
        {"tpMin", [](RuleFields& f) { f.tpMin = 31; }, 0, 0x001F},
        {"tpMax", [](RuleFields& f) { f.tpMax = 31; }, 0, 0x03E0},
        {"level", [](RuleFields& f) { f.level = 7; }, 0, 0x1C00},
        {"strain", [](RuleFields& f) { f.strain = 7; }, 0, 0xE000},
        {"hcpMin", [](RuleFields& f) { f.hcpMin = 31; }, 1, 0x001F},
        {"hcpMax", [](RuleFields& f) { f.hcpMax = 31; }, 1, 0x03E0},
        {"hcpMinMark", [](RuleFields& f) { f.hcpMinMark = true; }, 1, 0x0400},
        {"hcpMaxMark", [](RuleFields& f) { f.hcpMaxMark = true; }, 1, 0x0800},
        {"trickMinMark", [](RuleFields& f) { f.trickMinMark = true; }, 1, 0x1000},
        {"trickMaxMark", [](RuleFields& f) { f.trickMaxMark = true; }, 1, 0x2000},
        {"score", [](RuleFields& f) { f.score = 3; }, 1, 0xC000},
        {"cntMin", [](RuleFields& f) { f.cntMin = 15; }, 2, 0x000F},
        {"cntMax", [](RuleFields& f) { f.cntMax = 15; }, 2, 0x00F0},
        {"vlKind", [](RuleFields& f) { f.vlKind = 3; }, 2, 0x0300},
        {"RuleMode", [](RuleFields& f) { f.RuleMode = 3; }, 2, 0x0C00},
        {"wk", [](RuleFields& f) { f.wk = true; }, 2, 0x1000},
        {"priority", [](RuleFields& f) { f.priority = 7; }, 2, 0xE000},
        {"LastOfGroup", [](RuleFields& f) { f.LastOfGroup = true; }, 3, 0x0001},
        {"stp", [](RuleFields& f) { f.stp = true; }, 3, 0x0002},
        {"ill", [](RuleFields& f) { f.ill = true; }, 3, 0x0004},
        {"forcing", [](RuleFields& f) { f.forcing = 3; }, 3, 0x0018},
        {"vlPair", [](RuleFields& f) { f.vlPair = 3; }, 3, 0x0060},
        {"alert", [](RuleFields& f) { f.alert = 255; }, 3, 0xFF00},
        {"clubs min", [](RuleFields& f) { f.suits[0].lengthMin = 31; }, 4, 0x001F},
        {"diamonds max", [](RuleFields& f) { f.suits[1].lengthMax = 31; }, 5, 0x03E0},
        {"hearts honour", [](RuleFields& f) { f.suits[2].HonourCode = 63; }, 6, 0xFC00},
        {"spades min", [](RuleFields& f) { f.suits[3].lengthMin = 30; }, 7, 0x001E},
        {"plyDpMin", [](RuleFields& f) { f.plyDpMin = 15; }, 8, 0x000F},
        {"plyDpMax", [](RuleFields& f) { f.plyDpMax = 15; }, 8, 0x00F0},
        {"ply", [](RuleFields& f) { f.ply = true; }, 8, 0x0100},
        {"nextTable", [](RuleFields& f) { f.nextTable = 63; }, 8, 0xFC00},
        {"link", [](RuleFields& f) { f.link = 2047; }, 9, 0x07FF},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        RuleFields f = kZero;
        c.set(f);
        const BiddingRuleRecord r = packRule(f);
        // Ten 16-bit words make the 20-byte record; checking all of them catches a field that
        // spills into a neighbouring word.
        for (int w = 0; w < 10; ++w) {
            EXPECT_EQ(r.words[static_cast<std::size_t>(w)], w == c.word ? c.bits : 0)
                << "word " << w;
        }
        // unpackRule must restore exactly the fields that were set, including the ones kZero
        // cleared.
        EXPECT_EQ(unpackRule(r), f);
    }
}

// Word 0 is tpMax 31 << 5 = 0x03E0 plus level 1 << 10 = 0x0400, giving 0x07E0, stored low byte
// first; nextTable 5 << 10 = 0x1400 in word 8 puts 0x14 in byte 17; link 0x0123 in word 9 gives
// bytes 0x23 and 0x01.
TEST(BiddingRuleRecord, BytesAreLittleEndianWords) {
    RuleFields f;
    f.level = 1;
    f.link = 0x0123;
    f.nextTable = 5;
    const BiddingRuleRecord r = packRule(f);
    std::uint8_t bytes[kRuleRecordSize] = {};
    r.toBytes(bytes);
    EXPECT_EQ(bytes[0], 0xE0);  // TP max 31, level 1: 0x07E0
    EXPECT_EQ(bytes[1], 0x07);
    EXPECT_EQ(bytes[17], 5 << 2);  // next table in bits 2-7 of byte 17
    EXPECT_EQ(bytes[18], 0x23);
    EXPECT_EQ(bytes[19], 0x01);
    EXPECT_EQ(BiddingRuleRecord::fromBytes(bytes), r);
}

// Every call here sits in a constant expression, so static_assert checks it while compiling, and a
// change that makes packRule or unpackRule non-constexpr stops the build.
TEST(BiddingRuleRecord, PackIsConstexpr) {
    constexpr RuleFields f = [] {
        RuleFields x;
        x.strain = kStrainPass;
        x.LastOfGroup = true;
        return x;
    }();
    constexpr BiddingRuleRecord r = packRule(f);
    static_assert(r.strain() == kStrainPass && r.LastOfGroup() && isValidRuleCall(r));
    static_assert(unpackRule(r) == f);
    static_assert(relativeLengthSuit(16 + 9) == 2 && relativeLengthAdjust(16 + 9) == 1);
}

}  // namespace
}  // namespace quorvel::rules
