// The default system "ACS" as the library compiles: no error, no unreferenced sequence,
// the opening groups where the engine looks for them, and the installed files readable
// by the checked reader and equal to a fresh compilation.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "compiler/compiled_system.h"
#include "library/library_fixture.h"
#include "state/text_routines.h"

namespace quorvel::test {
namespace {

using compiler::CallByte;

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DefaultSystem, CompilesWithoutErrorsOrUnreferencedSequences) {
    const CompiledDefault& c = compiledDefault();
    EXPECT_EQ(c.job.CompileErrorCount, 0) << c.log.text();
    EXPECT_EQ(c.job.CompileIOResult, 0);
    EXPECT_EQ(c.log.text().find("not refered"), std::string::npos) << c.log.text();
    EXPECT_GE(c.job.tableCount, 1);
    EXPECT_GT(c.job.sequenceCount, 400);
}

TEST(DefaultSystem, FirstSequenceIsTheEmptyOneAndEverySeatOpensInTableZero) {
    const CompiledDefault& c = compiledDefault();
    const compiler::SequenceTable& sequences = c.compiler.sequences();
    ASSERT_GT(sequences.size(), 4);
    EXPECT_TRUE(sequences.calls(0).empty());
    std::vector<CallByte> passes;
    for (int seat = 1; seat <= 4; ++seat) {
        SCOPED_TRACE("seat " + std::to_string(seat));
        const int index = sequences.find(passes);
        ASSERT_GE(index, 0);
        EXPECT_EQ(sequences[index].tableByte & 0x3F, 0);
        passes.push_back(compiler::kCallPass);
    }
}

// Following the pass rules from record 0 must reach the four opening groups without
// leaving table 00: that is how the engine walks the opening passes.
TEST(DefaultSystem, PassRulesChainTheFourOpeningGroups) {
    auto system = compiler::LoadCompiledSystem(compiledDefault().folder.path(), "ACS");
    ASSERT_TRUE(system.ok()) << system.error().message;
    const state::TableBlock& table = system.value().tables[0];
    unsigned record = 0;
    for (int seat = 1; seat <= 3; ++seat) {
        SCOPED_TRACE("seat " + std::to_string(seat));
        bool found = false;
        for (unsigned r = record;; ++r) {
            const auto rule = rules::BiddingRuleRecord::fromBytes(&table[r * 20]);
            if (rule.strain() == rules::kStrainPass) {
                EXPECT_EQ(rule.RuleMode(), 0u);
                EXPECT_EQ(rule.nextTable(), 0u);
                record = rule.link();
                found = true;
                break;
            }
            if (rule.LastOfGroup()) break;
        }
        ASSERT_TRUE(found);
        EXPECT_GT(record, 0u);
    }
}

TEST(DefaultSystem, InstalledFilesLoadAndMatchTheLibrary) {
    const std::filesystem::path bidsys = installRoot() / "bidsys";
    auto installed = compiler::LoadCompiledSystem(bidsys, "ACS");
    ASSERT_TRUE(installed.ok()) << installed.error().message;

    const CompiledDefault& c = compiledDefault();
    EXPECT_EQ(installed.value().alert.tableCount, c.job.tableCount);
    for (int t = 0; t < c.job.tableCount; ++t) {
        char name[32];
        std::snprintf(name, sizeof name, "BIDTBL%02d.ACS", t);
        SCOPED_TRACE(name);
        EXPECT_EQ(fileBytes(bidsys / name), fileBytes(c.folder.path() / name))
            << "the installed system is older than the library: rebuild";
    }
    EXPECT_FALSE(std::filesystem::exists(bidsys / "SYKOPT.ACS"))
        << "a pre-built system has no option file";

    // The convention card and the summary came with it; line 5 of the card is the title.
    auto card = state::TextFileReader::open(bidsys / "CONVEN.ACS");
    ASSERT_TRUE(card.ok());
    std::string line;
    for (int i = 0; i < 5; ++i) line = card.value().readLine();
    EXPECT_EQ(line.substr(0, 20), "TITLE              :");
    EXPECT_GT(line.size(), 21u);
    for (int chapter = 1; chapter <= 11; ++chapter) {
        char name[32];
        std::snprintf(name, sizeof name, "SUMM%02d.ACS", chapter);
        EXPECT_TRUE(std::filesystem::exists(bidsys / name)) << name;
    }
}

}  // namespace
}  // namespace quorvel::test
