// `GenerateSystem`: a complete user-made bidding system from its options: tables and
// ALERT file (the compiler), convention card, summary files and option file, with the log
// syk.log and one outcome for the manager to show. Every file of the new system is
// written into a temporary folder inside the system folder and moved in only when every
// step succeeded, replacing that code's old files; on failure the old system is untouched.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "compiler/module_compiler.h"
#include "compiler/module_list.h"
#include "compiler/system_options.h"

namespace quorvel::compiler {

struct GenerationInputs {
    std::string CurrentSystemCode;        // as typed: 1-3 letters or digits
    std::filesystem::path SystemFolder;   // bidsys
    std::filesystem::path ModuleFolder;   // bidfiles
    std::filesystem::path SummaryFolder;  // summary
    SystemOptions options;
    std::string title;  // the card's title, 8-bit text, at most 80 characters
    std::string successText = "Creating successfully completed.";  // the manager's text 11
    ProgressCallback progress;          // gauge 0-100; the caller shows and hides its dialog
    TestModeTable* testMode = nullptr;  // set while the manager's test mode is on
};

struct GenerationOutcome {
    int CompileErrorCount = 0;  // 0 success, 1 failure
    int CompileIOResult = 0;
    std::string CompileFailureText;
    std::string caption;  // "Information" or "Error"
    std::string text;  // the box's text: the success text, or "Error has been detected." CR detail
    std::vector<std::string> notices;  // test mode: one error box each, shown before the outcome
};

GenerationOutcome GenerateSystem(const GenerationInputs& inputs, ModuleCompiler& compiler);

// The file name of the generation log in the system folder.
inline constexpr const char* kGenerationLogName = "syk.log";

}  // namespace quorvel::compiler
