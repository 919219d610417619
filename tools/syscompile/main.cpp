// quorvel_syscompile: the build's way to make bidding systems without the manager.
//   quorvel_syscompile compile --modules DIR --system DIR --code ABC
//                      [--symbol SYM]... [--skip-alert] [--log FILE] MODULE... | --list FILE
//   quorvel_syscompile generate --bidsys DIR --modules DIR --summary DIR --code ABC
//                      [--options DIR/SYKOPT.XYZ | --preset N] [--title TEXT]
//   quorvel_syscompile modules --modules DIR --summary DIR
//                      [--options DIR/SYKOPT.XYZ | --preset N] [--missing]
// "modules" prints the condition symbols, the module list and the summary modules a system
// of those options takes; with --missing only the names the folders lack (exit 1 if any).
// --preset N takes the options of the manager's pre-defined setting N (1-14 in its list).
// Prints the log and exits 1 on any compile error or file failure, 2 on bad arguments.
#include <cctype>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "compiler/condition_symbols.h"
#include "compiler/module_compiler.h"
#include "compiler/module_list.h"
#include "compiler/option_translation.h"
#include "compiler/summary_files.h"
#include "compiler/system_files.h"
#include "compiler/system_generation.h"
#include "manager/pre_defined_settings.h"
#include "platform/file_paths.h"
#include "state/text_routines.h"

namespace {

using namespace quorvel;

int usage(const std::string& problem) {
    std::cerr
        << "quorvel_syscompile: " << problem << "\n"
        << "usage: quorvel_syscompile compile --modules DIR --system DIR --code ABC\n"
        << "         [--symbol SYM]... [--skip-alert] [--log FILE] (MODULE... | --list FILE)\n";
    return 2;
}

// Module names of a list file, one a line; blank lines and lines from "#" on are skipped.
bool readList(const std::string& path, std::vector<std::string>& names) {
    auto file = state::TextFileReader::open(path);
    if (!file) return false;
    while (!file.value().atEnd()) {
        const std::string name = state::TrimBlanks(file.value().readLine());
        if (!name.empty() && name[0] != '#') names.push_back(name);
    }
    return true;
}

int compile(int argc, char** argv) {
    compiler::CompileJob job;
    std::string logPath;
    std::string code;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--modules" && hasValue) {
            job.ModuleFolder = argv[++i];
        } else if (arg == "--system" && hasValue) {
            job.SystemFolder = argv[++i];
        } else if (arg == "--code" && hasValue) {
            code = argv[++i];
        } else if (arg == "--symbol" && hasValue) {
            job.SymbolList.push_back(compiler::paddedSymbol(argv[++i]));
        } else if (arg == "--log" && hasValue) {
            logPath = argv[++i];
        } else if (arg == "--list" && hasValue) {
            if (!readList(argv[++i], job.ModuleList))
                return usage("cannot read the list " + std::string(argv[i]));
        } else if (arg == "--skip-alert") {
            job.SkipAlertFile = true;
        } else if (arg.rfind("--", 0) == 0) {
            return usage("unknown option " + arg);
        } else {
            job.ModuleList.push_back(arg);
        }
    }
    auto normalised = compiler::NormaliseSystemCode(code);
    if (!normalised) return usage(normalised.error().message);
    if (job.ModuleFolder.empty() || job.SystemFolder.empty()) return usage("folders missing");
    job.CurrentSystemCode = normalised.value();

    auto log = logPath.empty() ? Result<compiler::LogFile>(compiler::LogFile::inMemory())
                               : compiler::LogFile::create(logPath);
    if (!log) return usage(log.error().message);
    job.GenerationLog = &log.value();
    compiler::ModuleCompiler().CompileModules(job);
    const bool logOk = log.value().close().ok();
    std::cout << log.value().text();
    if (job.CompileErrorCount > 0 || job.CompileIOResult != 0 || !logOk) {
        std::cerr << "quorvel_syscompile: compiling " << job.CurrentSystemCode << " failed"
                  << (job.CompileFailureText.empty() ? "" : ": " + job.CompileFailureText) << "\n";
        return 1;
    }
    return 0;
}

// An option file named SYKOPT.<code> anywhere.
Status loadOptions(const std::string& value, compiler::SystemOptions& options,
                   compiler::RaisesByApproach& raises) {
    const std::filesystem::path file(value);
    const std::string name = file.filename().string();
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos) return Error{1, value + " is not named SYKOPT.<code>", 0};
    return compiler::LoadSystemOptions(file.parent_path(), name.substr(dot + 1), options, raises);
}

// The options of pre-defined setting `value` (1-14).
Status loadPreset(const std::string& value, compiler::SystemOptions& options) {
    int n = 0;
    for (const char c : value) n = std::isdigit(static_cast<unsigned char>(c)) ? n * 10 + (c - '0') : -1;
    if (value.empty() || n < 1 || n > manager::kPresetCount) {
        return Error{1, "no pre-defined setting " + value, 0};
    }
    manager::ApplyPreset(n - 1, options);
    return success();
}

// The files a system of the given options is made of, and which of them are missing.
int modules(int argc, char** argv) {
    compiler::SystemOptions options;
    compiler::RaisesByApproach raises;
    compiler::SetDefaultOptions(options, raises);
    std::filesystem::path moduleFolder, summaryFolder;
    bool missingOnly = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--missing") {
            missingOnly = true;
            continue;
        }
        if (i + 1 >= argc) return usage("a value is missing after " + arg);
        const std::string value = argv[++i];
        if (arg == "--modules") {
            moduleFolder = value;
        } else if (arg == "--summary") {
            summaryFolder = value;
        } else if (arg == "--options") {
            Status loaded = loadOptions(value, options, raises);
            if (!loaded) return usage(loaded.error().message);
        } else if (arg == "--preset") {
            Status loaded = loadPreset(value, options);
            if (!loaded) return usage(loaded.error().message);
        } else {
            return usage("unknown option " + arg);
        }
    }
    if (moduleFolder.empty() || summaryFolder.empty()) return usage("folders missing");
    const compiler::GeneratorSettings g = compiler::TranslateOptions(options);
    std::vector<std::string> symbols = compiler::BuildSymbolList(g, options);
    const std::vector<std::string> list = compiler::BuildModuleList(g, options, symbols);
    int missing = 0;
    auto show = [&](const std::filesystem::path& folder, const std::string& name) {
        const bool found = platform::pathExists(folder / name);
        missing += found ? 0 : 1;
        if (!missingOnly || !found) std::cout << (found ? "  " : "- ") << name << "\n";
    };
    if (!missingOnly) {
        std::cout << "symbols:";
        for (const std::string& s : symbols) std::cout << " " << s;
        std::cout << "\nmodules:\n";
    }
    for (const std::string& name : list) show(moduleFolder, name);
    if (!missingOnly) std::cout << "summary:\n";
    for (const compiler::SummaryStep& step : compiler::SummarySteps(g, options)) {
        show(summaryFolder, step.module);
    }
    return missing == 0 ? 0 : 1;
}

// A whole system from its options (the defaults, or an option file), as the manager
// generates it.
int generate(int argc, char** argv) {
    compiler::GenerationInputs in;
    compiler::RaisesByApproach raises;
    compiler::SetDefaultOptions(in.options, raises);
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return usage("a value is missing after " + arg);
        const std::string value = argv[++i];
        if (arg == "--bidsys") {
            in.SystemFolder = value;
        } else if (arg == "--modules") {
            in.ModuleFolder = value;
        } else if (arg == "--summary") {
            in.SummaryFolder = value;
        } else if (arg == "--code") {
            in.CurrentSystemCode = value;
        } else if (arg == "--title") {
            in.title = value;
        } else if (arg == "--options") {
            Status loaded = loadOptions(value, in.options, raises);
            if (!loaded) return usage(loaded.error().message);
        } else if (arg == "--preset") {
            Status loaded = loadPreset(value, in.options);
            if (!loaded) return usage(loaded.error().message);
            if (in.title.empty()) {
                in.title = manager::PresetTable()[static_cast<std::size_t>(std::stoi(value) - 1)].name;
            }
        } else {
            return usage("unknown option " + arg);
        }
    }
    if (in.SystemFolder.empty() || in.ModuleFolder.empty() || in.SummaryFolder.empty()) {
        return usage("folders missing");
    }
    compiler::ModuleCompiler compiler;
    const compiler::GenerationOutcome out = compiler::GenerateSystem(in, compiler);
    auto log = state::TextFileReader::open(in.SystemFolder / compiler::kGenerationLogName);
    while (log && !log.value().atEnd()) std::cout << log.value().readLine() << "\n";
    std::string text = out.text;
    for (char& c : text) c = c == '\r' ? '\n' : c;
    (out.CompileErrorCount == 0 ? std::cout : std::cerr) << text << "\n";
    return out.CompileErrorCount == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "compile") == 0) return compile(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "generate") == 0) return generate(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "modules") == 0) return modules(argc, argv);
    return usage("no command");
}
