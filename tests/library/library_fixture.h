// Shared by the library tests: where the library lives, the default system's module list
// and symbols, and one compilation of the default system per test program.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "compiler/module_compiler.h"
#include "compiler/module_list.h"
#include "compiler/condition_symbols.h"
#include "compiler/option_translation.h"
#include "compiler/system_options.h"
#include "support/test_support.h"

namespace quorvel::test {

// The source tree: from the environment under CTest, else from the test data folder.
inline std::filesystem::path sourceDir() {
    const char* dir = std::getenv("QUORVEL_SOURCE_DIR");
    return dir ? std::filesystem::path(dir) : testData("library").parent_path().parent_path().parent_path();
}
inline std::filesystem::path moduleFolder() { return sourceDir() / "data" / "bidfiles"; }
inline std::filesystem::path summaryFolder() { return sourceDir() / "data" / "summary"; }

struct DefaultSystem {
    std::vector<std::string> modules;
    std::vector<std::string> symbols;
};

// The module list and condition symbols of the default options.
inline DefaultSystem defaultSystem() {
    compiler::SystemOptions options;
    compiler::RaisesByApproach raises;
    compiler::SetDefaultOptions(options, raises);
    const compiler::GeneratorSettings settings = compiler::TranslateOptions(options);
    DefaultSystem d;
    d.symbols = compiler::BuildSymbolList(settings, options);
    d.modules = compiler::BuildModuleList(settings, options, d.symbols);
    return d;
}

// The default system compiled into a temporary folder, once for the whole test program.
struct CompiledDefault {
    TempFolder folder;
    compiler::ModuleCompiler compiler;
    compiler::LogFile log = compiler::LogFile::inMemory();
    compiler::CompileJob job;
};

inline const CompiledDefault& compiledDefault() {
    static const std::unique_ptr<CompiledDefault> compiled = [] {
        auto c = std::make_unique<CompiledDefault>();
        const DefaultSystem d = defaultSystem();
        c->job.CurrentSystemCode = "ACS";
        c->job.ModuleFolder = moduleFolder();
        c->job.SystemFolder = c->folder.path();
        c->job.ModuleList = d.modules;
        c->job.SymbolList = d.symbols;
        c->job.GenerationLog = &c->log;
        c->compiler.CompileModules(c->job);
        return c;
    }();
    return *compiled;
}

}  // namespace quorvel::test
