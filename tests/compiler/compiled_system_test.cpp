// Reading compiled systems: the ALERT file's columns, and every table check refusing its
// fault with its own message.
#include "compiler/compiled_system.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "compiler/module_compiler.h"
#include "support/test_support.h"

namespace quorvel::compiler {
namespace {

namespace fs = std::filesystem;

// The small fixture system compiled into a fresh folder as "TST".
class CompiledSystemTest : public ::testing::Test {
protected:
    // The constructor compiles the two fixture modules, with the single symbol SYMB1, into the
    // temporary folder as system TST, logging to memory so that a compile error prints the log
    // text. It then keeps the table file's bytes in `table`, which every later patch edits.
    CompiledSystemTest() {
        LogFile log = LogFile::inMemory();
        CompileJob job;
        job.CurrentSystemCode = "TST";
        job.SystemFolder = temp.path();
        job.ModuleFolder = test::testData("compiler/small");
        job.ModuleList = {"MOD1.001", "MOD2.001"};
        job.SymbolList = {"SYMB1"};
        job.GenerationLog = &log;
        ModuleCompiler compiler;
        compiler.CompileModules(job);
        EXPECT_EQ(job.CompileErrorCount, 0) << log.text();
        table = temp.read("BIDTBL00.TST");
    }

    // Changes record `index` of the table file.
    void patch(int index, void (*change)(rules::BiddingRuleRecord&)) {
        // Record `index` begins at index times kRuleRecordSize bytes into the kept string. Each
        // change goes into that in-memory copy, so patches add up until the whole string is
        // written out again.
        auto* bytes =
            reinterpret_cast<std::uint8_t*>(table.data()) + index * rules::kRuleRecordSize;
        rules::BiddingRuleRecord r = rules::BiddingRuleRecord::fromBytes(bytes);
        change(r);
        r.toBytes(bytes);
        temp.write("BIDTBL00.TST", table);
    }
    // A successful load is reported as the word "loaded", so each check compares one string
    // whether the load succeeded or failed.
    std::string refusal() {
        auto loaded = LoadCompiledSystem(temp.path(), "TST");
        return loaded ? "loaded" : loaded.error().message;
    }

    test::TempFolder temp;
    std::string table;
};

TEST_F(CompiledSystemTest, LoadsACompiledSystem) {
    // The code is given in lower case here while the files were written as TST.
    auto loaded = LoadCompiledSystem(temp.path(), "tst");  // found whatever the case
    ASSERT_TRUE(loaded) << loaded.error().message;
    // The fixture compiles to one table of eight rules. Alert texts are indexed by entry, then by
    // line, and each is padded to 25 columns; entry 0 stays blank.
    EXPECT_EQ(loaded.value().ruleCounts, std::vector<int>{8});
    EXPECT_EQ(loaded.value().alert.tableCount, 1);
    EXPECT_EQ(loaded.value().alert.texts[1][0], "Artificial: 16+ HCP      ");
    EXPECT_EQ(loaded.value().alert.texts[1][1], "any shape                ");
    EXPECT_EQ(loaded.value().alert.texts[0][0], std::string(25, ' '));
}

// The checks run in order on one accumulating table, so each patch must leave every earlier check
// passing for the next fault to be the one reported.
TEST_F(CompiledSystemTest, EachFaultIsRefusedWithItsMessage) {
    temp.write("BIDTBL00.TST", table.substr(0, 250));
    // 250 bytes is not a multiple of 256, so the size check fails before any rule is read.
    EXPECT_EQ(refusal(), "BIDTBL00.TST is truncated: 250 bytes are not whole 256-byte blocks.");

    // Appending 40960 zero bytes pushes the file over the limit whatever the compiled table's own
    // size.
    temp.write("BIDTBL00.TST", table + std::string(40960, '\0'));
    EXPECT_EQ(refusal(), "BIDTBL00.TST is longer than 40960 bytes.");

    temp.write("BIDTBL00.TST", table);
    // The continuation is given as next table, then link. Link 9 points past rules 0 to 7.
    patch(0, [](rules::BiddingRuleRecord& r) { r.setContinuation(0, 9); });
    EXPECT_EQ(refusal(), "BIDTBL00.TST, rule 0: link 9 lies past the 8 rules of table 0.");

    patch(0, [](rules::BiddingRuleRecord& r) { r.setContinuation(3, 3); });
    EXPECT_EQ(refusal(), "BIDTBL00.TST, rule 0: next table 3 is not among the 1 tables.");

    patch(0, [](rules::BiddingRuleRecord& r) { r.setContinuation(0, 4); });
    EXPECT_EQ(refusal(), "BIDTBL00.TST, rule 0: link 4 does not start a group of table 0.");

    // Link 3 starts a group, so the link checks pass and the reader reaches rule 7, whose
    // last-rule mark is cleared.
    patch(0, [](rules::BiddingRuleRecord& r) { r.setContinuation(0, 3); });
    patch(7, [](rules::BiddingRuleRecord& r) { r.setLastOfGroup(false); });
    EXPECT_EQ(refusal(), "BIDTBL00.TST, rule 7: the group has no last-rule mark.");

    // The mark is restored so that the group check passes and only the call fields are at fault.
    patch(7, [](rules::BiddingRuleRecord& r) {
        r.setLastOfGroup(true);
        r.set(0, 10, 3, 0);
        r.set(0, 13, 3, 2);
    });
    EXPECT_EQ(refusal(), "BIDTBL00.TST, rule 7: the call is no call.");

    // One zeroed 256-byte block passes both size checks but holds no rule.
    temp.write("BIDTBL00.TST", std::string(256, '\0'));
    EXPECT_EQ(refusal(), "BIDTBL00.TST holds no rule.");
}

TEST_F(CompiledSystemTest, TableCountMustMatchTheFiles) {
    const std::string alert = temp.read("ALERT.TST");
    temp.write("ALERT.TST", "      '00  0 0\r\n");
    EXPECT_EQ(refusal(), "ALERT.TST: the table count 0 is outside 1 to 64.");
    temp.write("ALERT.TST", "      '65  0 0\r\n");
    EXPECT_EQ(refusal(), "ALERT.TST: the table count 65 is outside 1 to 64.");
    temp.write("ALERT.TST", "      '02  0 0\r\n");
    EXPECT_EQ(refusal(), "BIDTBL01.TST is missing; ALERT.TST counts 2 tables.");
    temp.write("ALERT.TST", alert);
    // An extra table file is found even when its name is written in lower case.
    temp.write("bidtbl01.tst", table);
    EXPECT_EQ(refusal(), "bidtbl01.tst is there although ALERT.TST counts 1 tables.");
    fs::remove(temp.path() / "bidtbl01.tst");
    fs::remove(temp.path() / "ALERT.TST");
    EXPECT_EQ(refusal(), "Error: ALERT.TST  file not found.");
}

// The fixed seed repeats the same 300 mutations on every run. Each round changes three bytes
// within the first 160, and every tenth round also cuts the file to a random length, possibly
// zero; the test needs no crash and at least one refusal.
TEST_F(CompiledSystemTest, MutatedTablesNeverCrashTheReader) {
    std::mt19937 random(20240611);
    int refused = 0;
    for (int round = 0; round < 300; ++round) {
        std::string mutated = table;
        for (int flips = 0; flips < 3; ++flips) {
            mutated[random() % 160] = static_cast<char>(random() & 0xFF);
        }
        if (round % 10 == 0) mutated.resize(random() % mutated.size());
        temp.write("BIDTBL00.TST", mutated);
        refused += refusal() != "loaded";
    }
    EXPECT_GT(refused, 0);
}

TEST(AlertFile, HeaderAndEntryColumns) {
    // Header columns: six spaces, a quote, the two-digit table count, two spaces, the 4NT
    // convention, a space, then the key-card responses.
    EXPECT_EQ(alertHeaderLine(9, 1, 0), "      '09  1 0");
    EXPECT_EQ(alertHeaderLine(12, 2, 1), "      '12  2 1");

    test::TempFolder temp;
    const std::string text =
        "       * a comment before the header\r\n"
        "      '12  2 1\r\n"
        "         5 1 seventeen chars..\r\n"
        "       200 0 a text longer than twenty-five characters\r\n"
        "       255 4 line four is ignored\r\n"
        "       300 0 entry 300 is ignored\r\n"
        "\t17 3 tabbed\r\n";
    const auto path = temp.write("ALERT.ABC", text);
    auto alert = ReadAlertFile(path);
    ASSERT_TRUE(alert) << alert.error().message;
    EXPECT_EQ(alert.value().tableCount, 12);
    EXPECT_EQ(alert.value().fourNTConvention, 2);
    EXPECT_EQ(alert.value().keyCardResponses, 1);
    EXPECT_EQ(alert.value().texts[5][1], "seventeen chars..        ");
    EXPECT_EQ(alert.value().texts[200][0], "a text longer than twenty");
    EXPECT_EQ(alert.value().texts[255][3], std::string(25, ' '));
    EXPECT_EQ(alert.value().texts[17][3], "tabbed                   ");

    temp.write("BAD.ABC", "      '01  0 0\r\n        5  0 entry in columns 8-9\r\n");
    auto bad = ReadAlertFile(temp.path() / "BAD.ABC");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().message, "BAD.ABC: file format error in line 2 (entry).");
    temp.write("BAD.ABC", "      'x1  0 0\r\n");
    EXPECT_FALSE(ReadAlertFile(temp.path() / "BAD.ABC"));
    temp.write("BAD.ABC", "       * only a comment\r\n");
    EXPECT_FALSE(ReadAlertFile(temp.path() / "BAD.ABC"));
}

}  // namespace
}  // namespace quorvel::compiler
