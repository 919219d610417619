#include "generator/user_generation.h"

#include <cerrno>
#include <cstdio>

#include "compiler/output_file.h"
#include "compiler/staged_files.h"
#include "compiler/system_files.h"
#include "platform/file_paths.h"

namespace quorvel::generator {

namespace {

namespace fs = std::filesystem;

std::string moduleName(int n) {
    char name[16];
    std::snprintf(name, sizeof name, "USRBID%02d.DAT", n);
    return name;
}

// The table files of the user's system: BIDTBLnn.USR, whatever their case.
bool isUserTable(std::string_view name) {
    return compiler::isSystemFileOf(name, kUserSystemCode) && name.size() == 12 &&
           platform::sameNameIgnoringCase(name.substr(0, 6), "BIDTBL");
}

}  // namespace

Result<fs::path> TargetFolder(std::string_view text) {
    if (text.find_first_not_of(' ') == std::string_view::npos) {
        return Error{1, "Please choose the target folder.", 0};
    }
    const fs::path path(platform::toNativeSeparators(text));
    if (!path.is_absolute()) {
        return Error{1, "The target folder must be a full path: " + std::string(text), 0};
    }
    const fs::path normal = path.lexically_normal();
    if (normal == normal.root_path() || normal.relative_path().empty()) {
        return Error{1, "The root of the file system cannot be the target folder.", 0};
    }
    return normal;
}

std::vector<std::string> FindUserModules(const fs::path& target) {
    std::vector<std::string> names;
    std::error_code ec;
    for (int n = 0; n < kMaxUserModules; ++n) {
        const fs::path path = platform::findPath(target / moduleName(n));
        if (fs::is_regular_file(path, ec)) names.push_back(path.filename().string());
    }
    return names;
}

UserGenerationOutcome GenerateUserSystem(const fs::path& target,
                                         const std::vector<std::string>& modules,
                                         compiler::ModuleCompiler& compiler,
                                         const compiler::ProgressCallback& progress) {
    UserGenerationOutcome out;
    auto log = compiler::LogFile::create(target / kUserLogName);
    if (!log) {
        out.CompileErrorCount = 1;
        out.CompileFailureText = "Log file could not be opened.";
        return out;
    }
    const auto fail = [&](int err, const std::string& text) {
        out.CompileIOResult = err;
        out.CompileFailureText = text;
        log.value().line(text);
    };
    auto staging = compiler::MakeStagingFolder(target, ".rimo-new");
    if (!staging) {
        fail(staging.error().code, staging.error().message);
        (void)log.value().close();
        return out;
    }

    compiler::CompileJob job;
    job.CurrentSystemCode = kUserSystemCode;
    job.SystemFolder = staging.value();
    job.ModuleFolder = target;
    job.GenerationLog = &log.value();
    job.SkipAlertFile = true;
    job.ModuleList = modules;
    job.progress = progress;
    compiler.CompileModules(job);
    out.CompileErrorCount = job.CompileErrorCount;
    out.CompileIOResult = job.CompileIOResult;
    out.CompileFailureText = job.CompileFailureText;
    if (out.success()) {
        const Status committed = compiler::CommitStagedFiles(staging.value(), target, isUserTable,
                                                             ".rimo-old");
        if (!committed) fail(committed.error().code, committed.error().message);
    }
    std::error_code ec;
    fs::remove_all(staging.value(), ec);
    if (!log.value().close() && out.success()) {
        out.CompileIOResult = EIO;
        out.CompileFailureText = "Log file could not be written.";
    }
    return out;
}

}  // namespace quorvel::generator
