// The Restricted Deal dialog's edits and the typed seed.
#include "state/deal_choices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace quorvel::state {
namespace {

// Each edit from 1 to kConditionEdits must give a different byte of the record. Writing every
// edit's default text must then give the open conditions byte for byte.
TEST(DealChoices, EveryEditFillsItsOwnFieldAndTheDefaultsRestrictNothing) {
    engine::DealConditionRecord record{};
    std::set<const std::uint8_t*> fields;
    for (int edit = 1; edit <= kConditionEdits; ++edit) {
        std::uint8_t& field = conditionField(record, edit);
        EXPECT_TRUE(fields.insert(&field).second) << "edit " << edit;
        field = conditionValue(conditionEditDefault(edit));
    }
    const engine::DealConditionRecord open = engine::openDealConditions();
    EXPECT_EQ(std::memcmp(&record, &open, sizeof record), 0);
}

TEST(DealChoices, EditsByPosition) {
    engine::DealConditionRecord r{};
    struct Row {
        int edit;
        std::uint8_t* field;
        std::string_view text;
    } rows[] = {
        {2, &r.NsMaxHCP, "40"},           {7, &r.MinHCP[2], "0"},
        {14, &r.MaxDP[0], "15"},          {22, &r.NsMaxTP, "60"},
        {31, &r.NsMinLen[3], "0"},        {34, &r.MaxLen[3 * 4], "13"},
        {70, &r.MaxLen[0 * 4 + 3], "13"}, {72, &r.NsMaxHonours[3], "5"},
        {110, &r.MaxHonours[3], "5"},
    };
    // Edits 34 and 70 both land in MaxLen, at 12 and 3, so the numbering of edits does not run
    // through one array in order.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.edit);
        EXPECT_EQ(&conditionField(r, row.edit), row.field);
        EXPECT_EQ(conditionEditDefault(row.edit), row.text);
    }
}

TEST(DealChoices, ValuesAndSeeds) {
    // A leading blank is skipped; empty text, or text that doesn't start with a digit, gives 0.
    EXPECT_EQ(conditionValue(" 7"), 7);
    EXPECT_EQ(conditionValue("99"), 99);
    EXPECT_EQ(conditionValue(""), 0);
    EXPECT_EQ(conditionValue("x1"), 0);
    // The pair matches 123456789 = 3767 × 32768 + 19733. The seed must be one to nine digits, with
    // no sign, blank or letter.
    EXPECT_EQ(specificSeed("123456789"), (SeedPair{123456789, 3767, 19733}));
    EXPECT_EQ(specificSeed("0"), (SeedPair{0, 0, 0}));
    for (const char* bad : {"", "-5", "12a", "1234567890", " "}) {
        EXPECT_FALSE(specificSeed(bad)) << bad;
    }
    EXPECT_EQ(accuracyTries(0), 10000);
    EXPECT_EQ(accuracyTries(2), 1000000);
}

}  // namespace
}  // namespace quorvel::state
