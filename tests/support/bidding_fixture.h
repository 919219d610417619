// Compiling module-file fixtures into a system folder for the tests that load or bid with
// a whole bidding system (the loaders, the engine's table bidding).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "compiler/module_compiler.h"

namespace quorvel::test {

// Compiles `modules` of `moduleFolder` (with alert.001 beside them) into `systemFolder` as
// system `code`; a compile error fails the calling test.
inline void compileFixtureSystem(const std::filesystem::path& moduleFolder,
                                 const std::vector<std::string>& modules,
                                 const std::filesystem::path& systemFolder, const std::string& code,
                                 const std::vector<std::string>& symbols = {}) {
    compiler::LogFile log = compiler::LogFile::inMemory();
    compiler::CompileJob job;
    job.CurrentSystemCode = code;
    job.SystemFolder = systemFolder;
    job.ModuleFolder = moduleFolder;
    job.ModuleList = modules;
    job.SymbolList = symbols;
    job.GenerationLog = &log;
    std::filesystem::create_directories(systemFolder);
    compiler::ModuleCompiler compiler;
    compiler.CompileModules(job);
    ASSERT_EQ(job.CompileErrorCount, 0) << log.text();
    ASSERT_EQ(job.CompileIOResult, 0) << job.CompileFailureText;
}

}  // namespace quorvel::test
