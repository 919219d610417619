// Shared by the library tests: where the library lives, the default system's module list
// and symbols, and one compilation of the default system per test program.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/condition_symbols.h"
#include "compiler/module_compiler.h"
#include "compiler/module_list.h"
#include "compiler/option_translation.h"
#include "compiler/system_generation.h"
#include "compiler/system_options.h"
#include "manager/pre_defined_settings.h"
#include "state/text_routines.h"
#include "support/test_support.h"

namespace quorvel::test {

// The source tree: from the environment under CTest, else from the test data folder.
inline std::filesystem::path sourceDir() {
    const char* dir = std::getenv("QUORVEL_SOURCE_DIR");
    return dir ? std::filesystem::path(dir) : testData("library").parent_path().parent_path().parent_path();
}
inline std::filesystem::path moduleFolder() { return sourceDir() / "data" / "bidfiles"; }
inline std::filesystem::path summaryFolder() { return sourceDir() / "data" / "summary"; }

// The options of a system of the library, with its module list and condition symbols.
struct DefaultSystem {
    std::string name;
    compiler::SystemOptions options;
    std::vector<std::string> modules;
    std::vector<std::string> symbols;
};

inline DefaultSystem systemOf(const std::string& name, const compiler::SystemOptions& options) {
    const compiler::GeneratorSettings settings = compiler::TranslateOptions(options);
    DefaultSystem d;
    d.name = name;
    d.options = options;
    d.symbols = compiler::BuildSymbolList(settings, options);
    d.modules = compiler::BuildModuleList(settings, options, d.symbols);
    return d;
}

// The module list and condition symbols of the default options.
inline DefaultSystem defaultSystem() {
    compiler::SystemOptions options;
    compiler::RaisesByApproach raises;
    compiler::SetDefaultOptions(options, raises);
    return systemOf("defaults", options);
}

// The pre-defined settings (numbered 1-14 in the manager's list) whose modules the library
// holds; each one added here is generated, linted and bid by the library's tests.
inline constexpr int kGeneratingPresets[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

inline DefaultSystem presetSystem(int preset) {
    compiler::SystemOptions options;
    manager::ApplyPreset(preset - 1, options);
    return systemOf(std::string(manager::PresetTable()[static_cast<std::size_t>(preset - 1)].name),
                    options);
}

// The strong-club base systems (1: five-card majors, 2: four-card majors) whose modules
// the library holds, each on the default options otherwise.
inline constexpr int kGeneratingBases[] = {1, 2};

inline DefaultSystem strongClubSystem(int base) {
    compiler::SystemOptions options;
    compiler::RaisesByApproach raises;
    compiler::SetDefaultOptions(options, raises);
    options.BaseSystem = base;
    return systemOf(base == 1 ? "strong club, five-card majors" : "strong club, four-card majors",
                    options);
}

// The default system, every generating preset and every generating strong-club base.
inline std::vector<DefaultSystem> librarySystems() {
    std::vector<DefaultSystem> systems = {defaultSystem()};
    for (const int preset : kGeneratingPresets) systems.push_back(presetSystem(preset));
    for (const int base : kGeneratingBases) systems.push_back(strongClubSystem(base));
    return systems;
}

// A system of an option family beyond the presets, with the file of its hand-made deals
// (relative to the test data folder).
struct FamilySystem {
    DefaultSystem system;
    std::string deals;
};

// The systems a "*.systems" file of the test data lists, one a line: name | the options
// that differ from the defaults, as Field=value | the deal file. Lines that cannot be read
// (a field without three parts, an unknown option, a value outside its range) go to
// `faults`.
inline std::vector<FamilySystem> familySystems(const std::filesystem::path& file,
                                               std::vector<std::string>& faults) {
    std::vector<FamilySystem> systems;
    int number = 0;
    for (const std::string& raw : fileLines(file)) {
        ++number;
        const std::string line = state::TrimBlanks(raw);
        if (line.empty() || line[0] == '#') continue;
        const std::string where = file.filename().string() + " line " + std::to_string(number);
        std::vector<std::string> fields;
        std::stringstream in(line);
        for (std::string field; std::getline(in, field, '|');)
            fields.push_back(state::TrimBlanks(field));
        if (fields.size() != 3 || fields[0].empty() || fields[2].empty()) {
            faults.push_back(where + ": not name | options | deals");
            continue;
        }
        compiler::SystemOptions options;
        compiler::RaisesByApproach raises;
        compiler::SetDefaultOptions(options, raises);
        std::stringstream settings(fields[1]);
        bool ok = true;
        for (std::string setting; settings >> setting;) {
            const std::size_t eq = setting.find('=');
            const auto& all = compiler::optionFields();
            const auto f = std::find_if(all.begin(), all.end(), [&](const compiler::OptionField& o) {
                return eq != std::string::npos && setting.compare(0, eq, o.name) == 0 &&
                       std::string_view(o.name).size() == eq;
            });
            const int value = f == all.end() ? 0 : std::atoi(setting.c_str() + eq + 1);
            if (f == all.end() || value < f->min || value > f->max) {
                faults.push_back(where + ": " + setting);
                ok = false;
                continue;
            }
            options.*(f->field) = value;
        }
        if (ok) systems.push_back({systemOf(fields[0], options), "library/" + fields[2]});
    }
    return systems;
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

// A system of the library generated as the manager generates it, into a temporary folder.
struct GeneratedSystem {
    TempFolder folder;
    compiler::ModuleCompiler compiler;
    compiler::GenerationOutcome outcome;
    std::string code;
    std::string log;  // syk.log
};

inline std::unique_ptr<GeneratedSystem> generate(const DefaultSystem& d, const std::string& code) {
    auto g = std::make_unique<GeneratedSystem>();
    compiler::GenerationInputs in;
    in.CurrentSystemCode = code;
    in.SystemFolder = g->folder.path();
    in.ModuleFolder = moduleFolder();
    in.SummaryFolder = summaryFolder();
    in.options = d.options;
    in.title = d.name.substr(0, 80);
    g->code = code;
    g->outcome = compiler::GenerateSystem(in, g->compiler);
    g->log = g->folder.read(compiler::kGenerationLogName);
    return g;
}

}  // namespace quorvel::test
