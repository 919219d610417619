#include "compiler/system_generation.h"

#include <cerrno>
#include <cstring>

#include "compiler/compiled_system.h"
#include "compiler/condition_symbols.h"
#include "compiler/convention_card.h"
#include "compiler/output_file.h"
#include "compiler/staged_files.h"
#include "compiler/summary_files.h"
#include "compiler/system_files.h"
#include "platform/message_loop.h"

namespace quorvel::compiler {

namespace {

namespace fs = std::filesystem;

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

// Everything the new system consists of, into the staging folder: the compiled tables, the
// convention card, the summary files and the option file, then a trial load.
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
    // A system the programs would refuse to load is no success: the staged files are
    // loaded as they will be (an ALERT entry line that is not a number, modules that gave
    // no table) and a refusal fails the generation with the loader's reason.
    if (auto loaded = LoadCompiledSystem(m_staging, code); !loaded) {
        m_out.CompileFailureText = loaded.error().message;
        log.line(loaded.error().message);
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
    // One generation in the folder at a time; what a killed one left is finished first.
    const std::optional<GenerationLock> lock = GenerationLock::take(m_in.SystemFolder);
    if (!lock) {
        m_out.CompileFailureText =
            "Another generation is running in " + folderText(m_in.SystemFolder) + ".";
        return fail();
    }
    (void)RecoverStagedFiles(m_in.SystemFolder);
    auto log = LogFile::create(m_in.SystemFolder / kGenerationLogName);
    if (!log) {
        m_out.CompileFailureText = "Log file could not be opened.";
        return fail();
    }
    gauge(0);
    platform::processMessages();

    const StagedSet set{m_in.SystemFolder, StagedKind::System, code.value()};
    auto staging = MakeStagingFolder(set);
    if (!staging) {
        m_out.CompileIOResult = staging.error().code;
        m_out.CompileFailureText = staging.error().message;
        log.value().line(m_out.CompileFailureText);
        (void)log.value().close();
        return fail();
    }
    m_staging = staging.value();
    const bool built = buildFiles(code.value(), log.value());
    // The log names the files it wrote to the staging folder as created: it says they went.
    if (!built && log.value().text().find(" has been created.") != std::string::npos) {
        log.value().line(NotKeptLine(set));
    }
    const Status closed = log.value().close();
    if (!built) return fail();
    if (!closed) {
        m_out.CompileIOResult = closed.error().code;
        m_out.CompileFailureText = "Log file could not be written.";
        return fail();
    }
    const Status committed = CommitStagedFiles(set);
    if (!committed) {
        m_out.CompileIOResult = committed.error().code;
        m_out.CompileFailureText = committed.error().message;
        // The log was closed whole before the move; what became of the files follows it.
        if (auto more = LogFile::append(m_in.SystemFolder / kGenerationLogName)) {
            more.value().line(m_out.CompileFailureText);
            if (const std::string line = NotKeptLine(set); !line.empty()) more.value().line(line);
            (void)more.value().close();
        }
        return fail();
    }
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
