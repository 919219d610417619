// The seats as the scoring routines number them, for the tests' tables of cases.
#pragma once

namespace quorvel::scoring::seats {

inline constexpr int N = 0, S = 1, E = 2, W = 3;

}  // namespace quorvel::scoring::seats
