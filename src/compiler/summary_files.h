// The summary of a system: SUMMINDX.<code> (the chapter titles) and SUMM01.<code> to
// SUMM11.<code>, each joined from ready-made summary modules of the summary folder chosen
// by the system's settings. Every written line is a tab and the module's line.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "compiler/option_translation.h"
#include "compiler/output_file.h"

namespace quorvel::compiler {

inline constexpr int kSummaryChapters = 11;

// One step: copy (start the file) or append a module to a chapter (0 = the index).
struct SummaryStep {
    int chapter = 0;
    std::string module;
    bool append = false;
};

// The steps for a system, in order.
std::vector<SummaryStep> SummarySteps(const GeneratorSettings& g, const SystemOptions& o);

struct SummaryResult {
    int ioResult = 0;         // errno of the failure that counts, 0 when none does
    std::string failureText;  // its message
};

// Writes the summary files into `systemFolder`, reading the modules from `summaryFolder`.
// Every failure is logged and the writer goes on. What counts is a chapter file that could
// not be written, or the last step (the reopening chapter, copied last) failing: a missing
// module elsewhere leaves its chapter short and the generation goes on.
SummaryResult WriteSummaryFiles(const std::filesystem::path& summaryFolder,
                                const std::filesystem::path& systemFolder, const std::string& code,
                                const GeneratorSettings& g, const SystemOptions& o, LogFile& log);

}  // namespace quorvel::compiler
