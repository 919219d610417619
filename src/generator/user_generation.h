// The user bidding-system generator's command: the user's module files USRBID00.DAT to
// USRBID99.DAT of a target folder compiled into the tables BIDTBL00.USR and up of the same
// folder, with the log rimo.log. No ALERT file and no condition symbols: a user's
// conditional lines are never compiled. The tables are staged like the manager's, so a
// failed generation leaves the folder's earlier tables whole; the log says why.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/module_compiler.h"
#include "platform/result.h"

namespace quorvel::generator {

inline constexpr const char* kUserSystemCode = "USR";
inline constexpr const char* kUserLogName = "rimo.log";
inline constexpr int kMaxUserModules = 100;

// The log of a generation in `target`, as the boxes name it: its folder and its name.
std::string UserLogPath(const std::filesystem::path& target);

// The target folder of the text the user typed or chose: refused when empty, when it is
// not an absolute path, and when it is the root of the file system (nothing is ever
// written there).
Result<std::filesystem::path> TargetFolder(std::string_view text);

// The folder of the sample user module that comes with the installation (MyHands/
// UserSystem, holding USRBID00.DAT), as the target folder's text; empty when it is not
// there. `myHandsFolder` ends in "/".
inline constexpr const char* kSampleFolderName = "UserSystem";
std::string SampleTargetFolder(const std::string& myHandsFolder);

// The names of the module files USRBID00.DAT to USRBID99.DAT present in `target` (found
// whatever their case), in ascending number order.
std::vector<std::string> FindUserModules(const std::filesystem::path& target);

struct UserGenerationOutcome {
    int CompileErrorCount = 0;  // 0 success; the unreferenced-sequence warning not counted
    int CompileIOResult = 0;
    std::string CompileFailureText;
    std::string notice;  // after a success with warnings: where they are
    bool success() const { return CompileErrorCount <= 0 && CompileIOResult <= 0; }
};

// Compiles `modules` of `target` into its tables; `progress` moves the gauge 0-97. The
// tables are checked as the programs load them and moved in whole, or not at all; a
// generation killed meanwhile is finished or undone by the next one.
UserGenerationOutcome GenerateUserSystem(const std::filesystem::path& target,
                                         const std::vector<std::string>& modules,
                                         compiler::ModuleCompiler& compiler,
                                         const compiler::ProgressCallback& progress);

}  // namespace quorvel::generator
