#include "compiler/system_generation.h"

#include <cerrno>
#include <cstring>

#include "compiler/condition_symbols.h"
#include "compiler/convention_card.h"
#include "compiler/output_file.h"
#include "compiler/summary_files.h"
#include "compiler/system_files.h"
#include "platform/message_loop.h"

namespace quorvel::compiler {

namespace {

namespace fs = std::filesystem;

struct Failure {
    int err = 0;
    std::string text;
};

// Renames `from` to `to` unless the fault hook fails it; returns 0 or the errno.
int moveFile(const fs::path& from, const fs::path& to) {
    if (const int err = injectedFault(FileOp::Rename, to)) return err;
    std::error_code ec;
    fs::rename(from, to, ec);
    return ec ? ec.value() : 0;
}

// Moves the staged files into `folder`, the code's old files out to a backup first; on
// any failure everything goes back as it was.
std::optional<Failure> commitStaged(const fs::path& staging, const fs::path& folder,
                                    const std::string& code) {
    std::error_code ec;
    const fs::path backup = folder / (".syk-old-" + code);
    fs::remove_all(backup, ec);
    if (injectedFault(FileOp::MakeFolder, backup) != 0 || !fs::create_directory(backup, ec)) {
        return Failure{ec ? ec.value() : EACCES, "Could not create the folder " + backup.string()};
    }
    std::vector<std::string> moved;   // old files now in the backup
    std::vector<std::string> placed;  // new files now in the folder
    int err = 0;
    std::string failedName;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || !isSystemFileOf(name, code)) continue;
        if ((err = moveFile(entry.path(), backup / name)) != 0) {
            failedName = name;
            break;
        }
        moved.push_back(name);
    }
    if (err == 0) {
        for (const auto& entry : fs::directory_iterator(staging, ec)) {
            const std::string name = entry.path().filename().string();
            if ((err = moveFile(entry.path(), folder / name)) != 0) {
                failedName = name;
                break;
            }
            placed.push_back(name);
        }
    }
    if (err != 0) {
        for (const std::string& name : placed) fs::rename(folder / name, staging / name, ec);
        for (const std::string& name : moved) fs::rename(backup / name, folder / name, ec);
    }
    fs::remove_all(backup, ec);
    if (err != 0)
        return Failure{err, "Could not move the file " + failedName + " into " + folder.string()};
    return std::nullopt;
}

class Generation {
public:
    Generation(const GenerationInputs& in, ModuleCompiler& compiler)
        : m_in(in), m_compiler(compiler) {}

    GenerationOutcome run();

private:
    void gauge(int value) {
        if (m_in.progress) m_in.progress(value);
    }
    bool buildFiles(const std::string& code, LogFile& log);
    void markTestMode(const std::vector<std::string>& modules,
                      const std::vector<std::string>& symbols);
    GenerationOutcome fail();

    const GenerationInputs& m_in;
    ModuleCompiler& m_compiler;
    fs::path m_staging;
    GenerationOutcome m_out;
};

void Generation::markTestMode(const std::vector<std::string>& modules,
                              const std::vector<std::string>& symbols) {
    if (m_in.testMode == nullptr || m_in.options.BaseSystem != 0) return;
    m_out.notices = MarkTestModeTable(*m_in.testMode, modules, symbols);
    if (const auto failure = writeCanonicalFile(m_in.ModuleFolder, "SYKTEST.LOG",
                                                testModeTableText(*m_in.testMode))) {
        m_out.notices.push_back("SYKTEST.LOG could not be written: " +
                                std::string(std::strerror(failure->err)));
    }
}

// Steps 6 to 10: everything the new system consists of, into the staging folder.
bool Generation::buildFiles(const std::string& code, LogFile& log) {
    const SystemOptions& o = m_in.options;
    const GeneratorSettings g = TranslateOptions(o);
    std::vector<std::string> symbols = BuildSymbolList(g, o);
    const std::vector<std::string> modules = BuildModuleList(g, o, symbols);
    markTestMode(modules, symbols);

    CompileJob job;
    job.CurrentSystemCode = code;
    job.SystemFolder = m_staging;
    job.ModuleFolder = m_in.ModuleFolder;
    job.GenerationLog = &log;
    job.SymbolList = symbols;
    job.ModuleList = modules;
    job.FourNTConvention = o.FourNTConvention;
    job.KeyCardResponses = o.KeyCardResponses;
    job.SykTestMode = m_in.testMode != nullptr;
    job.progress = m_in.progress;
    m_compiler.CompileModules(job);
    m_out.CompileIOResult = job.CompileIOResult;
    m_out.CompileFailureText = job.CompileFailureText;
    if (job.CompileErrorCount > 0 || job.CompileIOResult > 0) return false;

    const auto record = [&](const Error& e) {
        m_out.CompileIOResult = e.code;
        m_out.CompileFailureText = e.message;
        log.line(e.message);
    };
    if (Status card = WriteConventionCard(m_staging, code, g, o, m_in.title); !card) {
        record(card.error());
        return false;
    }
    gauge(98);
    const SummaryResult summary = WriteSummaryFiles(m_in.SummaryFolder, m_staging, code, g, o, log);
    if (summary.ioResult != 0) {
        m_out.CompileIOResult = summary.ioResult;
        m_out.CompileFailureText = summary.failureText;
        return false;
    }
    // The option file is what makes the system modifiable: a system without it is not
    // complete, so its failure fails the generation.
    if (Status saved = SaveSystemOptions(m_staging, code, o); !saved) {
        record(saved.error());
        return false;
    }
    return true;
}

GenerationOutcome Generation::fail() {
    std::error_code ec;
    if (!m_staging.empty()) fs::remove_all(m_staging, ec);
    if (m_out.CompileFailureText.empty()) {
        m_out.CompileFailureText =
            "Error messages are stored in " + folderText(m_in.SystemFolder) + "SYK.LOG";
    }
    m_out.CompileErrorCount = 1;
    m_out.caption = "Error";
    m_out.text = "Error has been detected.\r" + m_out.CompileFailureText;
    return m_out;
}

GenerationOutcome Generation::run() {
    auto code = NormaliseSystemCode(m_in.CurrentSystemCode);
    if (!code) {
        m_out.CompileFailureText = code.error().message;
        return fail();
    }
    auto log = LogFile::create(m_in.SystemFolder / kGenerationLogName);
    if (!log) {
        m_out.CompileFailureText = "Log file could not be opened.";
        return fail();
    }
    gauge(0);
    platform::processMessages();

    std::error_code ec;
    m_staging = m_in.SystemFolder / (".syk-new-" + code.value());
    fs::remove_all(m_staging, ec);
    if (injectedFault(FileOp::MakeFolder, m_staging) != 0 || !fs::create_directory(m_staging, ec)) {
        m_out.CompileIOResult = ec ? ec.value() : EACCES;
        m_out.CompileFailureText = "Could not create the folder " + m_staging.string();
        log.value().line(m_out.CompileFailureText);
        (void)log.value().close();
        m_staging.clear();
        return fail();
    }
    const bool built = buildFiles(code.value(), log.value());
    const Status closed = log.value().close();
    if (!built) return fail();
    if (!closed) {
        m_out.CompileIOResult = closed.error().code;
        m_out.CompileFailureText = "Log file could not be written.";
        return fail();
    }
    if (const auto failure = commitStaged(m_staging, m_in.SystemFolder, code.value())) {
        m_out.CompileIOResult = failure->err;
        m_out.CompileFailureText = failure->text;
        return fail();
    }
    fs::remove_all(m_staging, ec);
    gauge(100);
    m_out.caption = "Information";
    m_out.text = m_in.successText;
    return m_out;
}

}  // namespace

GenerationOutcome GenerateSystem(const GenerationInputs& inputs, ModuleCompiler& compiler) {
    return Generation(inputs, compiler).run();
}

}  // namespace quorvel::compiler
