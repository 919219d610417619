// `BuildSymbolList`: the condition symbols of a system, which select the "!" lines of
// the module files. Each symbol is five characters, padded with blanks.
#pragma once

#include <string>
#include <vector>

#include "compiler/option_translation.h"

namespace quorvel::compiler {

inline constexpr std::size_t kMaxSymbols = 100;

std::vector<std::string> BuildSymbolList(const GeneratorSettings& g, const SystemOptions& o);

// The short list that replaces it for a strong-club base system (BaseSystem 1 or 2).
std::vector<std::string> strongClubSymbols(const GeneratorSettings& g, const SystemOptions& o);

}  // namespace quorvel::compiler
