// The module compiler on small fixtures: layout, links, table files, the ALERT file, the
// log, and every error that must stop a compilation before a file is written.
#include "compiler/module_compiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>

#include "compiler/alert_file.h"
#include "module_fixture.h"

namespace quorvel::compiler {
namespace {

namespace fs = std::filesystem;
using test::columns;
using test::ruleLine;
using test::sequenceLine;

// Splits on '\n' and drops one trailing '\r' from each piece, so CRLF-ended logs and ALERT files
// compare as plain lines; a final line ending adds no empty entry, because getline stops at end of
// input.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

// Binary mode keeps the bytes unchanged, so the "\r\n" endings and the zero padding of table files
// stay in the returned string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Sorting makes the result independent of directory iteration order, so tests can compare a
// folder's contents against a fixed list.
std::vector<std::string> folderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// True when `expected` occurs as consecutive lines of `log`.
bool hasLines(const std::string& log, const std::vector<std::string>& expected) {
    // std::search looks for the whole `expected` list as one unbroken run of lines, so a match on
    // lines that are split apart in the log does not count.
    const std::vector<std::string> all = splitLines(log);
    return std::search(all.begin(), all.end(), expected.begin(), expected.end()) != all.end();
}

// Each test gets a fresh temporary folder holding bidsys and bidfiles, plus a job aimed at them
// with system code TST and an in-memory log; the constructor writes an empty alert.001 so a
// compilation finds an alert source unless the test removes it.
class CompilerTest : public ::testing::Test {
protected:
    // Members are built in declaration order (temp, compiler, log, job), so temp.path() and &log
    // are already valid when this body runs.
    CompilerTest() {
        fs::create_directories(systemFolder());
        fs::create_directories(moduleFolder());
        job.CurrentSystemCode = "TST";
        job.SystemFolder = systemFolder();
        job.ModuleFolder = moduleFolder();
        job.GenerationLog = &log;
        temp.write("bidfiles/alert.001", "");
    }
    // Resets the fault hook with an empty function, so a hook installed in one test, including one
    // that captures a local by reference, is not left active for later tests.
    ~CompilerTest() override { setFaultHook({}); }

    fs::path systemFolder() const { return temp.path() / "bidsys"; }
    fs::path moduleFolder() const { return temp.path() / "bidfiles"; }

    // Writes the module with CRLF endings and appends its name, so the order of calls fixes the
    // compile order and the file numbers shown in the log.
    void module(const std::string& name, const std::vector<std::string>& lines) {
        temp.write("bidfiles/" + name, test::lines(lines));
        job.ModuleList.push_back(name);
    }
    // The same job is reused, so tests that compile twice reset CompileErrorCount and
    // CompileIOResult by hand between the runs.
    void compile() { compiler.CompileModules(job); }
    // Builds the table file name: n = 0 gives "BIDTBL00.TST" and n = 1 gives "BIDTBL01.TST";
    // because the prefix ends in a fixed '0', only single-digit n fits this form.
    std::string table(int n) {
        return readFile(systemFolder() / ("BIDTBL0" + std::to_string(n) + ".TST"));
    }
    // Decodes the record that starts at byte index * kRuleRecordSize; the caller must check that
    // `bytes` is long enough, because the pointer is used without a bound.
    rules::BiddingRuleRecord record(const std::string& bytes, int index) {
        return rules::BiddingRuleRecord::fromBytes(
            reinterpret_cast<const std::uint8_t*>(bytes.data()) + index * rules::kRuleRecordSize);
    }

    test::TempFolder temp;
    ModuleCompiler compiler;
    LogFile log = LogFile::inMemory();
    CompileJob job;
};

// A sequence with `count` rule lines of one call (a first line, then continuation lines).
std::vector<std::string> sequenceOf(const std::string& calls, const std::string& call, char eot,
                                    int count) {
    // Produces the sequence header, then one rule line that names the call, then count - 1 lines
    // that carry only the EOT mark in column 73 and so continue the same call; count 3 gives four
    // lines, and any count below 2 gives a single rule line.
    std::vector<std::string> lines = {sequenceLine(calls), ruleLine(call, eot)};
    for (int i = 1; i < count; ++i) lines.push_back(columns({{73, std::string(1, eot)}}));
    return lines;
}

// Sets every job option, so the fixture's conditional lines are all compiled: 8 rules over 6
// sequences gives the average 8 / 6 = 1.33, logged as "1.3", and the largest group is the opening
// with records 0-2.
TEST_F(CompilerTest, SmallSystemLaysOutLinksAndLogs) {
    job.ModuleFolder = test::testData("compiler/small");
    job.ModuleList = {"MOD1.001", "MOD2.001"};
    job.SymbolList = {"SYMB1"};
    job.FourNTConvention = 2;
    job.KeyCardResponses = 1;
    compile();
    EXPECT_EQ(job.CompileErrorCount, 0);
    EXPECT_EQ(job.CompileIOResult, 0);
    EXPECT_EQ(
        splitLines(log.text()),
        (std::vector<std::string>{
            "*** Pass 1 start.***", "File   1 (MOD1.001    ) start.",
            "File   2 (MOD2.001    ) start.", "*** Pass 2 start.***",
            "File   1 (MOD1.001    ) start.", "File   2 (MOD2.001    ) start.",
            "1 Bidding Rule Table files will be created.", "BIDTBL00.TST has been created.",
            "ALEART.TST has been created.", "", "Number of Bidding Rule Table files  : 1 (max 64)",
            "Number of bidding sequences         : 6 (max 25000)",
            "Number of bidding rules             : 8 (max 200000)",
            "Average number of rules per one bid : 1.3",
            "Maximum number of rules per one bid : 3 (max 500)"}));

    // 8 records of 20 bytes fill 160 bytes, and the file is padded to one 256-byte block.
    const std::string bytes = table(0);
    ASSERT_EQ(bytes.size(), 256u);
    // Groups: "" 0-2, "1C" 3-4 (and "1H" through its forward link), "1C-1D" 5, "P" 6, "P-P" 7.
    struct Expected {
        unsigned strain, level, mode, link;
        bool last;
    };
    // Each link is the index of the record that starts the group reached after that call, as the
    // group comment lays out; LastOfGroup is set on records 2, 4, 5, 6 and 7, the final record of
    // each group, and nextTable is 0 because everything fits in table 0.
    const Expected expected[] = {
        {0, 1, 0, 3, false}, {2, 1, 0, 3, false}, {7, 0, 1, 7, true}, {1, 1, 0, 5, false},
        {2, 1, 2, 0, true},  {7, 0, 2, 0, true},  {0, 1, 2, 0, true}, {7, 0, 2, 0, true},
    };
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const rules::BiddingRuleRecord r = record(bytes, i);
        const Expected& e = expected[i];
        EXPECT_EQ(r.strain(), e.strain);
        EXPECT_EQ(r.level(), e.level);
        EXPECT_EQ(r.RuleMode(), e.mode);
        EXPECT_EQ(r.link(), e.link);
        EXPECT_EQ(r.nextTable(), 0u);
        EXPECT_EQ(r.LastOfGroup(), e.last);
    }
    EXPECT_EQ(record(bytes, 0).alert(), 1u);
    EXPECT_EQ(record(bytes, 0).tpMin(), 16u);
    EXPECT_EQ(record(bytes, 1).lengthMin(2), 5u);
    // Everything after the eighth record (bytes 160-255) must be zero padding.
    EXPECT_TRUE(std::all_of(bytes.begin() + 160, bytes.end(), [](char c) { return c == 0; }));

    // The header line follows the table count, as the other tests show: '01 here with one table
    // and '02 when two tables are written.
    EXPECT_EQ(
        splitLines(readFile(systemFolder() / "ALERT.TST")),
        (std::vector<std::string>{"      '01  2 1", "       * alert texts of the fixture",
                                  "         1 0 Artificial: 16+ HCP", "         1 1 any shape"}));
}

// None of the options the first test sets are given here, so the conditional 1H line is dropped:
// the 1C group shrinks to the single record 3, and every group after it moves up one place,
// leaving record 7 as zero padding.
TEST_F(CompilerTest, UnselectedConditionalLinesAreLeftOut) {
    job.ModuleFolder = test::testData("compiler/small");
    job.ModuleList = {"MOD1.001", "MOD2.001"};
    compile();
    ASSERT_EQ(job.CompileErrorCount, 0);
    const std::string bytes = table(0);
    EXPECT_EQ(record(bytes, 3).strain(), 1u);  // 1D alone in the 1C group
    EXPECT_TRUE(record(bytes, 3).LastOfGroup());
    EXPECT_EQ(record(bytes, 0).link(), 3u);
    EXPECT_EQ(record(bytes, 2).link(), 6u);  // P-P moved up by one
    EXPECT_TRUE(record(bytes, 7).isZero());
}

// 13 records of 20 bytes make 260 bytes, 4 bytes past one 256-byte block, so the file is rounded
// up to 512 bytes and bytes 260-511 stay zero.
TEST_F(CompilerTest, ThirteenRecordsFillTwoBlocks) {
    module("A.001", sequenceOf("", "P ", '2', 13));
    compile();
    ASSERT_EQ(job.CompileErrorCount, 0);
    const std::string bytes = table(0);
    ASSERT_EQ(bytes.size(), 512u);
    EXPECT_TRUE(record(bytes, 12).LastOfGroup());
    EXPECT_FALSE(record(bytes, 11).LastOfGroup());
    EXPECT_TRUE(std::all_of(bytes.begin() + 260, bytes.end(), [](char c) { return c == 0; }));
}

// Each group's call leads to the next sequence in the chain, so every group links to the one after
// it; 2048 records of 20 bytes make exactly 40960 bytes, the size checked for table 0.
TEST_F(CompilerTest, TheRecordPastTableEndOpensTheNextTable) {
    // 4 x 500 + 48 records fill table 0 exactly; the 2049th record starts table 1.
    std::vector<std::string> lines;
    const char* calls[] = {"", "1C", "1C-1D", "1C-1D-1H", "1C-1D-1H-1S"};
    const char* next[] = {"1C", "1D", "1H", "1S", "1N"};
    for (int i = 0; i < 5; ++i) {
        const auto part = sequenceOf(calls[i], next[i], '0', i < 4 ? 500 : 48);
        lines.insert(lines.end(), part.begin(), part.end());
    }
    const auto last = sequenceOf("1C-1D-1H-1S-1N", "P ", '2', 1);
    lines.insert(lines.end(), last.begin(), last.end());
    module("BIG.001", lines);
    compile();
    ASSERT_EQ(job.CompileErrorCount, 0) << log.text();
    const std::string first = table(0);
    const std::string second = table(1);
    ASSERT_EQ(first.size(), 40960u);
    ASSERT_EQ(second.size(), 256u);
    // Record 2047 is the last 1N rule; its target group, the pass after 1C-1D-1H-1S-1N, opens
    // table 1, so the link is 0 (counted from the start of that table) and nextTable is 1; record
    // 1999, the last 1S rule, still links inside table 0, to index 2000.
    EXPECT_TRUE(record(first, 2047).LastOfGroup());
    EXPECT_EQ(record(first, 2047).nextTable(), 1u);
    EXPECT_EQ(record(first, 2047).link(), 0u);
    EXPECT_EQ(record(first, 1999).nextTable(), 0u);
    EXPECT_EQ(record(first, 1999).link(), 2000u);
    EXPECT_EQ(record(second, 0).strain(), rules::kStrainPass);
    EXPECT_TRUE(record(second, 0).LastOfGroup());
    EXPECT_EQ(splitLines(readFile(systemFolder() / "ALERT.TST")).at(0), "      '02  0 0");
    EXPECT_TRUE(hasLines(log.text(), {"2 Bidding Rule Table files will be created."}));
}

// Each case builds its own folder, log and job and expects at least one error, no failure text,
// the exact logged lines, and an empty sys folder; secondPass records whether the fault is found
// only in pass 2, as the illegal double and the missing next bid are.
TEST_F(CompilerTest, FaultyModulesStopBeforeAnyFileIsWritten) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::vector<std::string> logged;
        bool secondPass;
    };
    // 501 rule lines of one call, one more than the limit of 500 rules per bid.
    std::vector<std::string> tooMany = sequenceOf("", "P ", '2', 501);
    const Case cases[] = {
        {"duplicate sequence",
         {sequenceLine(""), ruleLine("1C", '0'), sequenceLine("1C"), ruleLine("P ", '2'),
          sequenceLine("1C"), ruleLine("P ", '2')},
         {"M.001 line 5: Duplicate seq: ", "       ## 1C"},
         false},
        {"501 rules", tooMany, {"M.001 line 1: Number of rules per one bid exceeds 500"}, false},
        {"illegal double",
         {sequenceLine(""), ruleLine("1H", '0'), sequenceLine("1H"), ruleLine("P ", '0'),
          sequenceLine("1H-P "), ruleLine("X ", '2')},
         {"M.001 line 6: Bid Seq. error : ## 1H-P ", columns({{8, "X "}, {73, "2"}})},
         true},
        {"rule line under a forward link",
         {sequenceLine(""), ruleLine("1C", '0'), ruleLine("1D", '0'), sequenceLine("1C"),
          ruleLine("P ", '2'), sequenceLine("1D"), test::linkLine("1C"), ruleLine("P ", '2')},
         {"M.001 line 8: Rules under forward link: ## 1D", columns({{8, "P "}, {73, "2"}})},
         false},
        {"sequence with neither rules nor link",
         {sequenceLine(""), ruleLine("1C", '0'), sequenceLine("1C"), sequenceLine("1D"),
          ruleLine("P ", '2')},
         {"M.001 line 3: Sequence without rules: ## 1C"},
         false},
        {"rule line before the first sequence",
         {ruleLine("1C", '2'), sequenceLine(""), ruleLine("1C", '2')},
         {"M.001 line 1: No sequence before rule: ", columns({{8, "1C"}, {73, "2"}})},
         false},
        {"forward link to nothing",
         {sequenceLine(""), ruleLine("1C", '0'), sequenceLine("1C"), test::linkLine("1D")},
         {"M.001 line 4: Forward link not found: ## 1C", "        > 1D"},
         false},
        {"link target missing",
         {sequenceLine(""), ruleLine("1C", '0'), ruleLine("1D", '2')},
         {"M.001 line 2: Next bid not found: ##", columns({{8, "1C"}, {73, "0"}})},
         true},
        {"bad call in a sequence line",
         {sequenceLine(""), ruleLine("1C", '2'), sequenceLine("1C-9Q")},
         {"M.001 line 3: Bid seq. error: ", "       ## 1C-9Q"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for every case, so files left by one case cannot spoil another case's
        // empty-folder check.
        test::TempFolder folder;
        fs::create_directories(folder.path() / "sys");
        folder.write("mod/M.001", test::lines(c.lines));
        LogFile caseLog = LogFile::inMemory();
        CompileJob one;
        one.CurrentSystemCode = "TST";
        one.ModuleFolder = folder.path() / "mod";
        one.SystemFolder = folder.path() / "sys";
        one.GenerationLog = &caseLog;
        one.ModuleList = {"M.001"};
        // The fixture's compiler object is reused across all cases, each time with a new job.
        compiler.CompileModules(one);
        EXPECT_GT(one.CompileErrorCount, 0);
        EXPECT_EQ(one.CompileFailureText, "");
        EXPECT_TRUE(hasLines(caseLog.text(), c.logged)) << caseLog.text();
        EXPECT_EQ(hasLines(caseLog.text(), {"*** Pass 2 start.***"}), c.secondPass);
        EXPECT_TRUE(folderNames(folder.path() / "sys").empty());
    }
}

// GONE.001 fails and the empty name after it is not reported, which is why the count stays at
// exactly 1; the second run compiles "" on its own to show that it resolves to the folder path
// with a trailing '/'.
TEST_F(CompilerTest, MissingModuleStopsThePass) {
    module("A.001", {sequenceLine(""), ruleLine("P ", '2')});
    job.ModuleList.push_back("GONE.001");
    job.ModuleList.push_back("");  // an empty name names the folder itself
    compile();
    EXPECT_EQ(job.CompileErrorCount, 1);
    // The expected path joins with '/', so this expectation relies on '/' as the separator.
    EXPECT_TRUE(hasLines(log.text(), {"File   1 (A.001       ) start.",
                                      "File " + moduleFolder().string() + "/GONE.001 not found."}));
    job.ModuleList = {""};
    job.CompileErrorCount = 0;
    compile();
    EXPECT_TRUE(hasLines(log.text(), {"File " + moduleFolder().string() + "/ not found."}));
}

// Nothing leads to 1C-P or 2C, so both are listed under one warning, and the warning adds exactly
// one error; the tables and ALERT are still written.
TEST_F(CompilerTest, UnreferencedSequencesFailButTablesAreWritten) {
    module("A.001", {sequenceLine(""), ruleLine("1C", '0'), ruleLine("P ", '1'), sequenceLine("1C"),
                     ruleLine("P ", '2'), sequenceLine("P "), ruleLine("1D", '2'),
                     sequenceLine("P -P "), ruleLine("P ", '2'), sequenceLine("1C-P "),
                     ruleLine("P ", '2'), sequenceLine("2C"), ruleLine("P ", '2')});
    compile();
    EXPECT_EQ(job.CompileErrorCount, 1);
    EXPECT_TRUE(hasLines(log.text(),
                         {"Warning      : Following bidding sequences are defined but not refered.",
                          "## 1C-P ", "## 2C", "1 Bidding Rule Table files will be created."}));
    EXPECT_EQ(folderNames(systemFolder()), (std::vector<std::string>{"ALERT.TST", "BIDTBL00.TST"}));
}

// The hook is given each file operation and path and returns an errno value, with 0 meaning that
// the operation goes ahead.
TEST_F(CompilerTest, FileFailuresStopTheWritingAndAreReported) {
    fs::remove(moduleFolder() / "alert.001");
    module("A.001", sequenceOf("", "P ", '2', 3));
    int failOn = ENOSPC;
    // failOn is captured by reference, so setting it to EIO changes the hook's result for the
    // second run without installing a new hook.
    setFaultHook([&](FileOp op, const fs::path& path) {
        return op == FileOp::Write && path.filename() == "BIDTBL00.TST" ? failOn : 0;
    });
    compile();
    EXPECT_EQ(job.CompileIOResult, ENOSPC);
    EXPECT_EQ(job.CompileFailureText, "Disk is full.");
    EXPECT_TRUE(hasLines(log.text(), {"Disk is full."}));
    // ENOSPC while writing the table leaves no file at all behind.
    EXPECT_TRUE(folderNames(systemFolder()).empty());  // no table, no ALERT, no temporary

    failOn = EIO;
    job.CompileIOResult = 0;
    compile();
    EXPECT_EQ(job.CompileFailureText, "File write error.");

    // This time only creating ALERT.TST fails, so the table written before it stays in place and
    // ALERT.TST is never made.
    setFaultHook([](FileOp op, const fs::path& path) {
        return op == FileOp::Create && path.filename() == "ALERT.TST" ? EACCES : 0;
    });
    job.CompileIOResult = 0;
    compile();
    EXPECT_EQ(job.CompileFailureText, "Could not open the file ALERT.TST");
    EXPECT_EQ(job.CompileIOResult, EACCES);
    EXPECT_EQ(job.CompileErrorCount, 1);
    EXPECT_EQ(folderNames(systemFolder()), std::vector<std::string>{"BIDTBL00.TST"});
}

// Without alert.001, ALERT.TST still gets its header line with CRLF, the failure text is set, and
// the statistics are still logged after the failure line and a blank line.
TEST_F(CompilerTest, MissingAlertSourceLeavesTheHeaderAndFails) {
    fs::remove(moduleFolder() / "alert.001");
    module("A.001", sequenceOf("", "P ", '2', 1));
    compile();
    EXPECT_EQ(job.CompileErrorCount, 1);
    EXPECT_EQ(job.CompileFailureText, "File alert.001 not found.");
    EXPECT_EQ(readFile(systemFolder() / "ALERT.TST"), "      '01  0 0\r\n");
    EXPECT_TRUE(hasLines(log.text(), {"File alert.001 not found.", ""}));
    EXPECT_TRUE(hasLines(log.text(), {"Maximum number of rules per one bid : 1 (max 500)"}));
}

// The old lower-case bidtbl00.tst is replaced by the upper-case name, BIDTBL05.TST is removed
// because this run writes no table 5, and a file with another system code is kept; the alert
// source is also found under the upper-case name ALERT.001.
TEST_F(CompilerTest, TablesGetOneSpellingAndStaleTablesGo) {
    temp.write("bidsys/bidtbl00.tst", "old");
    temp.write("bidsys/BIDTBL05.TST", "stale");
    temp.write("bidsys/BIDTBL01.XYZ", "another system");
    fs::remove(moduleFolder() / "alert.001");
    temp.write("bidfiles/ALERT.001", "");
    module("A.001", sequenceOf("", "P ", '2', 1));
    compile();
    ASSERT_EQ(job.CompileErrorCount, 0) << log.text();
    EXPECT_EQ(folderNames(systemFolder()),
              (std::vector<std::string>{"ALERT.TST", "BIDTBL00.TST", "BIDTBL01.XYZ"}));
}

// With zero sequences the average is printed as 0.0, and table 0 is still written as one all-zero
// 256-byte block.
TEST_F(CompilerTest, NoSequenceGivesEmptyStatistics) {
    module("A.001", {"       * nothing but a comment"});
    compile();
    EXPECT_EQ(job.CompileErrorCount, 0);
    EXPECT_TRUE(hasLines(log.text(), {"Number of bidding sequences         : 0 (max 25000)",
                                      "Number of bidding rules             : 0 (max 200000)",
                                      "Average number of rules per one bid : 0.0"}));
    EXPECT_EQ(table(0), std::string(256, '\0'));
}

// 7 modules over two passes report 14 module starts, and the gauge receives exactly 14 values; the
// log pads or cuts each name to 12 characters, so "LONGNAMEX.0012" is shown as "LONGNAMEX.00".
TEST_F(CompilerTest, ProgressMovesPerModuleAndTheLogNamesEachModule) {
    for (int i = 1; i <= 6; ++i) module("C" + std::to_string(i) + ".001", {"       * empty"});
    module("LONGNAMEX.0012", sequenceOf("", "P ", '2', 1));
    std::vector<int> gauge;
    job.progress = [&](int g) { gauge.push_back(g); };
    compile();
    ASSERT_EQ(job.CompileErrorCount, 0);
    EXPECT_EQ(gauge, (std::vector<int>{6, 13, 20, 26, 33, 40, 47, 54, 61, 68, 75, 82, 89, 97}));
    EXPECT_TRUE(hasLines(log.text(), {"File   7 (LONGNAMEX.00) start."}));
}

}  // namespace
}  // namespace quorvel::compiler
