// What each fuzz target gives the driver: the function run on one input, and seed inputs
// made by the writers (beside the corpus files named on the command line). The same
// function is the entry point of a coverage-guided fuzzer when one is linked instead of
// the driver.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace quorvel::fuzz {

std::vector<std::string> seedInputs();

// Set by the replay driver to keep the input that failed.
inline void (*onPropertyFailed)() = nullptr;

// A property that does not hold: the input is kept for replay and the run stops.
[[noreturn]] inline void propertyFailed(const char* what, const char* file, int line) {
    if (onPropertyFailed) onPropertyFailed();
    std::fprintf(stderr, "%s:%d: property failed: %s\n", file, line, what);
    std::abort();
}

}  // namespace quorvel::fuzz

#define FUZZ_CHECK(condition)                                                      \
    do {                                                                           \
        if (!(condition)) ::quorvel::fuzz::propertyFailed(#condition, __FILE__, __LINE__); \
    } while (false)
