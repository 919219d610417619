// The pre-defined settings: values every preset must hold, and the presets' characteristic
// values.
#include "manager/pre_defined_settings.h"

#include <gtest/gtest.h>

namespace quorvel::manager {
namespace {

using compiler::SystemOptions;

// Presets are numbered from one in these tests, while ApplyPreset takes a zero-based index, hence
// p - 1.
SystemOptions preset(int p) {
    SystemOptions o;
    ApplyPreset(p - 1, o);
    return o;
}

TEST(Presets, EveryValueIsInItsOptionsRange) {
    for (int n = 1; n <= kPresetCount; ++n) {
        const SystemOptions o = preset(n);
        // The table is indexed from zero as well, so name belongs to preset(n).
        const std::string_view name = PresetTable()[static_cast<std::size_t>(n - 1)].name;
        SCOPED_TRACE(std::string(name));
        for (const auto& field : compiler::optionFields()) {
            // Each option field holds a pointer to an int member, so one loop reads every option
            // and checks it against that field's inclusive min and max.
            const int value = o.*field.field;
            EXPECT_TRUE(value >= field.min && value <= field.max) << field.name << " " << value;
        }
        // These fields must be 0 in every preset, whichever system it describes.
        for (int SystemOptions::*zero :
             {&SystemOptions::BaseSystem, &SystemOptions::StrongOneNTDouble,
              &SystemOptions::TournamentDefence, &SystemOptions::WeakFiveCardMajorOneNT,
              &SystemOptions::PositiveWaiting, &SystemOptions::PassedHandReopen,
              &SystemOptions::DefensiveSplinter, &SystemOptions::TournamentOffence,
              &SystemOptions::KeyCardResponses, &SystemOptions::WeakOneNTEscape,
              &SystemOptions::NamyatsDefence, &SystemOptions::LeapingMichaels,
              &SystemOptions::FourCardOvercall}) {
            EXPECT_EQ(o.*zero, 0);
        }
        // Only the preset with this exact name may set FourNTConvention to a nonzero value and
        // SupportDouble to 1; every other preset must leave both off.
        const bool twoOverOne = name == "Two Over One Game Force";
        EXPECT_EQ(o.FourNTConvention != 0, twoOverOne);
        EXPECT_EQ(o.SupportDouble == 1, twoOverOne);
    }
}

TEST(Presets, CharacteristicValues) {
    // Table index 13 is preset(14), following the one-based numbering of preset().
    EXPECT_EQ(PresetTable()[13].name, "Two Over One Game Force");
    EXPECT_EQ(preset(14).GeneralApproach, 5);
    EXPECT_EQ(preset(14).MajorRaises, 7);
    EXPECT_EQ(preset(14).MinorRaises, 3);
    EXPECT_EQ(preset(8).OpeningMinimum, 1);
    EXPECT_EQ(preset(8).TwoNTOpening, 2);
    EXPECT_EQ(preset(11).OneNTRange, 5) << "Traditional Acol plays a weak notrump";
    EXPECT_EQ(preset(11).TwoBids, 6);
    // A copy of preset 13 with its approach changed to 3 must equal preset 12 in every field,
    // which relies on SystemOptions comparing whole.
    SystemOptions thirteen = preset(13);
    EXPECT_EQ(preset(12).GeneralApproach, 3);
    EXPECT_EQ(thirteen.GeneralApproach, 1);
    thirteen.GeneralApproach = 3;
    EXPECT_EQ(thirteen, preset(12)) << "P12 and P13 differ only in the approach";
}

}  // namespace
}  // namespace quorvel::manager
