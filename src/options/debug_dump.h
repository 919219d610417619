// The engine debug dump: after a call (mode 1) or a card (mode 2) the engine chose, what it
// knows and computed (the remaining deal, the ranges of every seat, its evaluation of the
// calls or its card-play statistics, seeds and cache use), written to debuginf.txt.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/result.h"

namespace quorvel::options {

// The lines of a dump from the game and engine state.
std::vector<std::string> DebugDumpLines(int mode);

// Rewrites `file` with the dump (CR LF lines) and reads it back: the lines as the file holds
// them, or why it could not be written or read.
Result<std::vector<std::string>> WriteDebugDump(const std::string& file, int mode);

}  // namespace quorvel::options
