// The fourteen pre-defined settings the manager offers ("Loading Pre-Defined Settings"):
// a name each and a value for every one of the 56 system options, in option-file order.
#pragma once

#include <array>
#include <string_view>

#include "compiler/system_options.h"

namespace quorvel::manager {

inline constexpr int kPresetCount = 14;

struct PresetSetting {
    std::string_view name;
    std::array<int, compiler::kOptionCount> values;  // option-file order
};

const std::array<PresetSetting, kPresetCount>& PresetTable();

// All 56 options take the preset's values (index 0-13 in list order).
void ApplyPreset(int index, compiler::SystemOptions& options);

}  // namespace quorvel::manager
