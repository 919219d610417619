/*
 * Provides the generator's file-level steps: checking the typed target folder, finding the sample
 * folder, listing the USRBID module files, and generating the user system's tables.
 * GenerateUserSystem takes a lock on the folder, recovers files left staged by an earlier run, and
 * opens the log. It then compiles the modules into a staging folder, loads the compiled tables as
 * a check, commits them to the target, and finally removes the staging folder and closes the log.
 * Its outcome carries an error count, an I/O code, a failure text and an optional warning notice
 * for the window.
 */
#include "generator/user_generation.h"

#include <cerrno>
#include <cstdio>

#include "compiler/compiled_system.h"
#include "compiler/output_file.h"
#include "compiler/staged_files.h"
#include "compiler/system_files.h"
#include "platform/file_paths.h"

namespace quorvel::generator {

namespace {

namespace fs = std::filesystem;

// Two-digit module numbers: n=7 gives "USRBID07.DAT", which fits the 16-byte buffer.
std::string moduleName(int n) {
    char name[16];
    std::snprintf(name, sizeof name, "USRBID%02d.DAT", n);
    return name;
}

}  // namespace

std::string UserLogPath(const fs::path& target) {
    return compiler::folderText(target) + kUserLogName;
}

// Blank or all-space text, a relative path, and the root of the file system are each rejected with
// a message. Otherwise the lexically normalised path is returned; for example, "/data/x/../mods"
// becomes "/data/mods".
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

std::string SampleTargetFolder(const std::string& myHandsFolder) {
    // Returns an empty string when there is no MyHands folder or no sample folder inside it.
    if (myHandsFolder.empty()) return {};
    std::error_code ec;
    const fs::path folder = platform::findPath(fs::path(myHandsFolder) / kSampleFolderName);
    if (!fs::is_directory(folder, ec)) return {};
    return folder.lexically_normal().string();
}

std::vector<std::string> FindUserModules(const fs::path& target) {
    std::vector<std::string> names;
    std::error_code ec;
    // Probes numbers 0 up to kMaxUserModules-1 in order, allowing gaps, and keeps the file names
    // of the paths found.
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
    // One generation in the folder at a time; what a killed one left is finished first.
    const auto lock = compiler::GenerationLock::take(target);
    if (!lock) {
        out.CompileErrorCount = 1;
        out.CompileFailureText =
            "Another generation is running in " + compiler::folderText(target) + ".";
        return out;
    }
    (void)compiler::RecoverStagedFiles(target);
    auto log = compiler::LogFile::create(target / kUserLogName);
    if (!log) {
        out.CompileErrorCount = 1;
        out.CompileFailureText = "Log file could not be opened.";
        return out;
    }
    // Records the I/O code and text and writes the text to the log.
    const auto fail = [&](int err, const std::string& text) {
        out.CompileIOResult = err;
        out.CompileFailureText = text;
        log.value().line(text);
    };
    const compiler::StagedSet set{target, compiler::StagedKind::Tables, kUserSystemCode};
    // Compiled tables go to a staging folder first, so the target only receives them through
    // CommitStagedFiles.
    auto staging = compiler::MakeStagingFolder(set);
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
    // The warning on sequences no rule leads to is no error: the tables are whole.
    out.CompileErrorCount = job.CompileErrorCount - (job.UnreferencedSequences ? 1 : 0);
    out.CompileIOResult = job.CompileIOResult;
    out.CompileFailureText = job.CompileFailureText;
    if (out.success()) {
        // Tables the programs would refuse to load are no success: they are loaded as
        // they will be, and a refusal fails the generation with the loader's reason.
        if (auto loaded = compiler::LoadCompiledTables(staging.value(), kUserSystemCode, job.tableCount);
            !loaded) {
            out.CompileErrorCount = 1;
            out.CompileFailureText = loaded.error().message;
            log.value().line(loaded.error().message);
        }
    }
    if (out.success()) {
        const Status committed = compiler::CommitStagedFiles(set);
        if (!committed) fail(committed.error().code, committed.error().message);
    }
    // Lines written only when tables were produced and the generation failed.
    if (!out.success() && job.tableCount > 0) {
        // The log named tables as created, in the staging folder: it says they went.
        if (const std::string line = compiler::NotKeptLine(set); !line.empty()) {
            log.value().line(line);
        }
    }
    std::error_code ec;
    // The staging folder is removed on every path past this point, with errors ignored.
    fs::remove_all(staging.value(), ec);
    // A failed log close turns only a success into a failure, with EIO.
    if (!log.value().close() && out.success()) {
        out.CompileIOResult = EIO;
        out.CompileFailureText = "Log file could not be written.";
    }
    if (out.success() && job.UnreferencedSequences) {
        out.notice = "Warnings are stored in " + UserLogPath(target);
    }
    return out;
}

}  // namespace quorvel::generator
