// Every pre-defined setting and strong-club base the library holds the modules of
// generates as the manager generates it: no compile error or warning, every sequence referenced, the four opening
// groups in table 00, and every file of a system written.
#include <gtest/gtest.h>

#include "compiler/call_codes.h"
#include "compiler/compiled_system.h"
#include "library/library_fixture.h"

namespace quorvel::test {
namespace {

TEST(PresetSystems, GenerateWithoutErrorOrWarning) {
    std::vector<std::pair<DefaultSystem, std::string>> systems;
    for (const int preset : kGeneratingPresets)
        systems.emplace_back(presetSystem(preset), "P" + std::to_string(preset));
    for (const int base : kGeneratingBases)
        systems.emplace_back(strongClubSystem(base), "SC" + std::to_string(base));
    for (const auto& [d, code] : systems) {
        SCOPED_TRACE(d.name);
        const auto g = generate(d, code);
        ASSERT_EQ(g->outcome.CompileErrorCount, 0) << g->outcome.text << "\n" << g->log;
        EXPECT_EQ(g->log.find("arning"), std::string::npos) << g->log;
        EXPECT_EQ(g->log.find("not found"), std::string::npos)
            << "every summary module is there too\n" << g->log;

        const compiler::SequenceTable& sequences = g->compiler.sequences();
        ASSERT_GT(sequences.size(), 4);
        EXPECT_TRUE(sequences.calls(0).empty());
        std::vector<compiler::CallByte> passes;
        for (int seat = 1; seat <= 4; ++seat) {
            const int index = sequences.find(passes);
            ASSERT_GE(index, 0) << "seat " << seat;
            EXPECT_EQ(sequences[index].tableByte & 0x3F, 0) << "seat " << seat;
            passes.push_back(compiler::kCallPass);
        }
        auto system = compiler::LoadCompiledSystem(g->folder.path(), g->code);
        EXPECT_TRUE(system.ok()) << system.error().message;
        for (const char* file : {"CONVEN.", "SUMMINDX.", "SUMM11.", "SYKOPT."}) {
            EXPECT_TRUE(std::filesystem::exists(g->folder.path() / (file + g->code))) << file;
        }
    }
}

}  // namespace
}  // namespace quorvel::test
