// System generation: success, and each failure of the outcome table reproduced by fault
// injection, leaving the earlier system's files exactly as they were.
#include "compiler/system_generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <map>
#include <sstream>

#include "compiler/condition_symbols.h"
#include "compiler/summary_files.h"
#include "compiler/compiled_system.h"
#include "compiler/staged_files.h"
#include "module_fixture.h"
#include "support/generation_in_commit.h"
#include "support/kill_steps.h"

namespace quorvel::compiler {
namespace {

namespace fs = std::filesystem;

// Every file of a folder with its contents.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    // Reads every entry in binary mode so CR LF survives the comparison. Subfolders are listed by
    // name too, so a work folder left behind makes two snapshots differ.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        files[e.path().filename().string()] = text.str();
    }
    return files;
}

class GenerationTest : public ::testing::Test {
protected:
    // The options must be set before writeLibrary, because the library is built from them. The old
    // files must be written before `before` is taken.
    GenerationTest() {
        fs::create_directories(temp.path() / "bidsys");
        SetDefaultOptions(in.options, raises);
        in.CurrentSystemCode = "ab1";
        in.SystemFolder = temp.path() / "bidsys";
        in.ModuleFolder = temp.path() / "bidfiles";
        in.SummaryFolder = temp.path() / "summary";
        in.title = "Test system";
        writeLibrary(in.options);
        // An earlier system of the same code, and another system beside it.
        for (const char* name :
             {"BIDTBL00.AB1", "BIDTBL01.AB1", "BIDTBL02.AB1", "ALERT.AB1", "CONVEN.AB1",
              "SUMMINDX.AB1", "SUMM01.AB1", "SUMM12.AB1", "SYKOPT.AB1", "CONVEN.XYZ"}) {
            // Each old file holds "old " plus its own name, so any overwrite, swap or deletion
            // shows up in the snapshot.
            temp.write(std::string("bidsys/") + name, std::string("old ") + name);
        }
        before = snapshot(in.SystemFolder);
    }
    // Clears the fault hook so an injected fault cannot outlive its test.
    ~GenerationTest() override { setFaultHook({}); }

    // A module library for these options: the first module holds a one-rule system, the
    // others only a comment; every summary module one line.
    void writeLibrary(const SystemOptions& o) {
        // Builds the module list the generation itself will build, so every module it asks for
        // exists. Only the first module carries a sequence and a rule, so the compiled system is
        // exactly one rule.
        const GeneratorSettings g = TranslateOptions(o);
        std::vector<std::string> symbols = BuildSymbolList(g, o);
        const auto modules = BuildModuleList(g, o, symbols);
        for (std::size_t i = 0; i < modules.size(); ++i) {
            temp.write("bidfiles/" + modules[i],
                       i == 0 ? test::lines({test::sequenceLine(""), test::ruleLine("P ", '2', 7)})
                              : test::lines({"       * " + modules[i]}));
        }
        temp.write("bidfiles/alert.001", "         7 0 Seven\r\n");
        // One summary module is written per summary step the settings produce, each holding one
        // line that names it.
        for (const SummaryStep& step : SummarySteps(g, o)) {
            temp.write("summary/" + step.module, "text of " + step.module + "\r\n");
        }
    }
    GenerationOutcome generate() { return GenerateSystem(in, compiler); }
    std::string log() { return temp.read("bidsys/syk.log"); }
    // The folder as before, syk.log aside.
    void expectOldSystemUntouched() {
        auto now = snapshot(in.SystemFolder);
        now.erase("syk.log");
        EXPECT_EQ(now, before);
    }

    test::TempFolder temp{true};  // a generation flushes every file it writes
    RaisesByApproach raises;
    GenerationInputs in;
    ModuleCompiler compiler;
    std::map<std::string, std::string> before;
};

TEST_F(GenerationTest, SuccessReplacesTheCodesFiles) {
    std::vector<int> gauge;
    // Records every gauge value reported. The gauge must start at 0, end at 100 and pass through
    // 98.
    in.progress = [&](int g) { gauge.push_back(g); };
    const GenerationOutcome out = generate();
    ASSERT_EQ(out.CompileErrorCount, 0) << out.text << "\n" << log();
    EXPECT_EQ(out.caption, "Information");
    EXPECT_EQ(out.text, "Creating successfully completed.");
    EXPECT_EQ(gauge.front(), 0);
    EXPECT_EQ(gauge.back(), 100);
    EXPECT_NE(std::find(gauge.begin(), gauge.end(), 98), gauge.end());

    const auto files = snapshot(in.SystemFolder);
    std::vector<std::string> names;
    for (const auto& [name, text] : files) names.push_back(name);
    std::vector<std::string> expected = {"ALERT.AB1", "BIDTBL00.AB1", "CONVEN.AB1", "CONVEN.XYZ",
                                         "SUMMINDX.AB1"};
    // Eleven summary chapters are produced, so SUMM12, left from the earlier system, must be gone.
    for (int chapter = 1; chapter <= 11; ++chapter) {
        expected.push_back("SUMM" + std::string(chapter < 10 ? "0" : "") + std::to_string(chapter) +
                           ".AB1");
    }
    expected.push_back("SYKOPT.AB1");
    expected.push_back("syk.log");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);  // old tables 01-02 and SUMM12 are gone, the other system stays
    EXPECT_EQ(files.at("CONVEN.XYZ"), "old CONVEN.XYZ");
    // The alert file starts with a header line of its own, followed by the library's entry lines
    // unchanged.
    EXPECT_EQ(files.at("ALERT.AB1"), "      '01  0 0\r\n         7 0 Seven\r\n");
    // A summary chapter is the module's text with a tab in front.
    EXPECT_EQ(files.at("SUMM11.AB1"), "\ttext of OVROPEN.S11\r\n");
    // The option file must be exactly what optionFileText makes of the options used.
    EXPECT_EQ(files.at("SYKOPT.AB1"), optionFileText(in.options));
    EXPECT_NE(files.at("CONVEN.AB1").find("TITLE              :Test system\r\n"),
              std::string::npos);
    EXPECT_NE(log().find("SUMM11.AB1 has been created."), std::string::npos);
}

// Each case starts from no log and a freshly written library, which undoes the removals and
// rewrites of earlier cases. It injects one fault, generates, and then checks the outcome, the log
// and that the folder is unchanged.
TEST_F(GenerationTest, EveryFailureLeavesTheEarlierSystem) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string detail;
        const char* logged;
    };
    const std::string logPointer =
        "Error messages are stored in " + in.SystemFolder.string() + "/SYK.LOG";
    const Case cases[] = {
        {"system folder without write access",
         [] {
             // Every file creation fails, so not even the log can be opened. logged is null
             // because there is no log to search.
             setFaultHook(
                 [](FileOp op, const fs::path&) { return op == FileOp::Create ? EACCES : 0; });
         },
         "Log file could not be opened.", nullptr},
        {"a module file missing", [&] { fs::remove(in.ModuleFolder / "OP3L.004"); }, logPointer,
         "OP3L.004 not found."},
        {"an unreferenced sequence",
         [&] {
             // OPLINK.004 now defines a sequence that nothing refers to. That warning alone fails
             // the whole generation.
             temp.write("bidfiles/OPLINK.004",
                        test::lines({test::sequenceLine("2C"), test::ruleLine("P ", '2')}));
         },
         logPointer, "Warning      : Following bidding sequences are defined but not refered."},
        {"a table that cannot be written",
         [] {
             // Only the write of the new bid table fails, with ENOSPC, which is reported as a full
             // disk.
             setFaultHook([](FileOp op, const fs::path& p) {
                 return op == FileOp::Write && p.filename() == "BIDTBL00.AB1" ? ENOSPC : 0;
             });
         },
         "Disk is full.", "Disk is full."},
        {"alert.001 missing", [&] { fs::remove(in.ModuleFolder / "alert.001"); },
         "File alert.001 not found.", "File alert.001 not found."},
        {"an alert.001 entry line that is no number",
         [&] { temp.write("bidfiles/alert.001", "         7 0 Seven\r\n       x 7 0 Bad\r\n"); },
         "alert.001: file format error in line 2 (entry).",
         "alert.001: file format error in line 2 (entry).\r\n       x 7 0 Bad\r\n"},
        {"the last summary module missing", [&] { fs::remove(in.SummaryFolder / "OVROPEN.S11"); },
         "File OVROPEN.S11 not found.", "File OVROPEN.S11 not found."},
        {"the convention card cannot be written",
         [] {
             setFaultHook([](FileOp op, const fs::path& p) {
                 return op == FileOp::Create && p.filename() == "CONVEN.AB1" ? EACCES : 0;
             });
         },
         "Could not open the file CONVEN.AB1", "Could not open the file CONVEN.AB1"},
        {"the option file cannot be written",
         [] {
             setFaultHook([](FileOp op, const fs::path& p) {
                 return op == FileOp::Write && p.filename() == "SYKOPT.AB1" ? EIO : 0;
             });
         },
         "File write error.", nullptr},
        {"the new files cannot be moved in",
         [] {
             // The first move of the new convention card into the folder fails; putting
             // the old one back succeeds.
             setFaultHook([failed = false](FileOp op, const fs::path& p) mutable {
                 if (failed || op != FileOp::Rename || p.filename() != "CONVEN.AB1" ||
                     p.parent_path().filename() != "bidsys") {
                     return 0;
                 }
                 failed = true;
                 return EXDEV;
             });
         },
         "", "Could not move the file CONVEN.AB1 into"},
    };
    // A log that names files as created says at its end that none of them was kept.
    const std::string notKept = "None of these files was kept: " + in.SystemFolder.string() +
                                "/ keeps the earlier files of system AB1.\r\n";
    int listingFiles = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(in.SystemFolder / "syk.log");
        writeLibrary(in.options);
        c.arrange();
        const GenerationOutcome out = generate();
        // The hook is cleared before any check, so the fault reaches only this generation.
        setFaultHook({});
        EXPECT_EQ(out.CompileErrorCount, 1);
        EXPECT_EQ(out.caption, "Error");
        if (!c.detail.empty()) {
            EXPECT_EQ(out.text, "Error has been detected.\r" + c.detail);
        } else {
            EXPECT_EQ(out.text.rfind("Error has been detected.\rCould not move the file", 0), 0u)
                << out.text;
        }
        if (c.logged) EXPECT_NE(log().find(c.logged), std::string::npos) << log();
        // Only a log that names files as created must close with the notice that none of them was
        // kept.
        if (fs::exists(in.SystemFolder / "syk.log") &&
            log().find(" has been created.") != std::string::npos) {
            ++listingFiles;
            EXPECT_TRUE(log().ends_with(notKept)) << log();
        }
        expectOldSystemUntouched();
    }
    // At least six cases must fail late enough to have logged created files, so the closing notice
    // is actually exercised.
    EXPECT_GE(listingFiles, 6);
}

// A generation whose files the programs would refuse to load is a failure, never a
// success that leaves an unusable system behind.
TEST_F(GenerationTest, ASystemTheLoaderRefusesIsNoSuccess) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* reason;
    };
    const Case cases[] = {
        {"modules without a sequence",
         [&] {
             const GeneratorSettings g = TranslateOptions(in.options);
             std::vector<std::string> symbols = BuildSymbolList(g, in.options);
             const auto modules = BuildModuleList(g, in.options, symbols);
             // The first module now holds only a comment, so the compiled system has no rule at
             // all. The reason must appear in both the returned text and the log.
             temp.write("bidfiles/" + modules[0], test::lines({"       * nothing here"}));
         },
         "holds no rule"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeLibrary(in.options);
        c.arrange();
        const GenerationOutcome out = generate();
        EXPECT_EQ(out.CompileErrorCount, 1);
        EXPECT_EQ(out.caption, "Error");
        EXPECT_NE(out.text.find(c.reason), std::string::npos) << out.text;
        EXPECT_NE(log().find(c.reason), std::string::npos) << log();
        expectOldSystemUntouched();
    }
}

// A generation killed at any file step leaves the system whole, the earlier one or the new
// one, once the next program has started (it finishes or undoes what the generation
// left) or the next generation has run.
TEST_F(GenerationTest, AGenerationKilledAtAnyFileStepLeavesOneWholeSystem) {
    const fs::path bidsys = in.SystemFolder;
    const auto withoutLog = [&] {
        auto files = snapshot(bidsys);
        files.erase("syk.log");
        return files;
    };
    // Rebuilds the folder from a map. remove_all also deletes any work folder a killed generation
    // left behind.
    const auto restore = [&](const std::map<std::string, std::string>& files) {
        fs::remove_all(bidsys);
        fs::create_directories(bidsys);
        for (const auto& [name, text] : files) temp.write("bidsys/" + name, text);
    };
    // The earlier system, and the new one: the same library with one rule more.
    ASSERT_EQ(generate().CompileErrorCount, 0) << log();
    const auto earlier = withoutLog();
    const GeneratorSettings g = TranslateOptions(in.options);
    std::vector<std::string> symbols = BuildSymbolList(g, in.options);
    const std::string first = BuildModuleList(g, in.options, symbols)[0];
    temp.write("bidfiles/" + first, test::lines({test::sequenceLine(""), test::ruleLine("P ", '2', 7),
                                                 test::ruleLine("1C", '2', 7)}));
    ASSERT_EQ(generate().CompileErrorCount, 0) << log();
    const auto fresh = withoutLog();
    // The extra 1C rule changes BIDTBL00, so the earlier and the fresh systems can be told apart.
    ASSERT_NE(earlier.at("BIDTBL00.AB1"), fresh.at("BIDTBL00.AB1"));

    int steps = 0;
    // killedAtStep returns false once the generation finishes before reaching step k, which ends
    // the loop. steps keeps the last step at which a kill happened.
    for (int k = 1; k < 1000; ++k) {
        SCOPED_TRACE("killed at file step " + std::to_string(k));
        restore(earlier);
        if (!test::killedAtStep(k, [&] { (void)generate(); })) break;
        steps = k;
        // The next start of a program that reads the folder.
        (void)RecoverStagedFilesIfIdle(bidsys);
        const auto now = withoutLog();
        EXPECT_TRUE(now == earlier || now == fresh) << "a mix, or work folders left behind";
        // Whichever system is left, the loader must accept it.
        EXPECT_TRUE(LoadCompiledSystem(bidsys, "AB1").ok());
    }
    EXPECT_GT(steps, 20) << "every step of the staging and the commit was reached";

    // The next generation after a kill at each step of the commit: the new system, whole.
    for (int k = steps - 12; k <= steps; ++k) {
        SCOPED_TRACE("the next generation after a kill at file step " + std::to_string(k));
        restore(earlier);
        ASSERT_TRUE(test::killedAtStep(k, [&] { (void)generate(); }));
        ASSERT_EQ(generate().CompileErrorCount, 0) << log();
        EXPECT_EQ(withoutLog(), fresh);
    }
}

// A reader waits for a generation that holds the folder only so long: when its time is up
// it is told so and has touched nothing of the generation's. A free folder is recovered at
// once, without a wait.
TEST_F(GenerationTest, AReaderWaitsForAGenerationOnlySoLong) {
    const fs::path bidsys = in.SystemFolder;
    // A half-written table in the work folder stands for a generation still running.
    temp.write("bidsys/.syk-AB1-new/BIDTBL00.AB1", "half written");
    test::GenerationLockHolder holder(bidsys);
    ASSERT_TRUE(holder.holding());
    int looks = 0;
    // While the lock is held, the wait gives up after 120 ms and returns false. It calls the
    // callback on each look, and the work folder must still be there afterwards.
    EXPECT_FALSE(RecoverStagedFilesWhenIdle(bidsys, std::chrono::milliseconds(120), [&] { ++looks; }));
    EXPECT_GE(looks, 1);
    EXPECT_TRUE(fs::exists(bidsys / ".syk-AB1-new" / "BIDTBL00.AB1"));
    holder.release();
    // Once the lock is free, recovery returns true without calling the callback, and the work
    // folder is gone.
    EXPECT_TRUE(RecoverStagedFilesWhenIdle(bidsys, std::chrono::milliseconds(120),
                                           [] { ADD_FAILURE() << "a wait for a free folder"; }));
    EXPECT_FALSE(fs::exists(bidsys / ".syk-AB1-new"));
}

TEST_F(GenerationTest, BadSystemCodesNeverReachAPath) {
    // The codes are empty, too long, holding path separators, or holding a blank. Each must be
    // refused before any path is built from it.
    for (const char* code : {"", "ABCD", "../", "A B", "a/b"}) {
        SCOPED_TRACE(code);
        in.CurrentSystemCode = code;
        const GenerationOutcome out = generate();
        EXPECT_EQ(out.CompileErrorCount, 1);
        EXPECT_EQ(out.text.rfind("Error has been detected.\rThe system code", 0), 0u);
    }
    auto now = snapshot(in.SystemFolder);
    // syk.log is not erased from this snapshot, so a refused code must not even create a log.
    EXPECT_EQ(now, before);
}

TEST_F(GenerationTest, TestModeMarksTheTableAndReportsUnknownModules) {
    TestModeTable table = {{' ', "OP.001", "     "}, {' ', "OP1LST5M.001", "5H   "}};
    // Only OP.001 and OP1LST5M.001 have rows here. OP1N31.001, the next module the defaults use,
    // has none and must be the first notice.
    in.testMode = &table;
    const GenerationOutcome out = generate();
    EXPECT_EQ(out.CompileErrorCount, 0) << log();
    EXPECT_EQ(table[0].mark, '*');
    EXPECT_EQ(table[1].mark, '*');
    ASSERT_FALSE(out.notices.empty());
    EXPECT_EQ(out.notices[0], "OP1N31.001 not found in SYKTEST.LOG (Test Mode)");
    // The marked table is written as SYKTEST.LOG in the module folder, in the same text form
    // testModeTableText produces.
    EXPECT_EQ(temp.read("bidfiles/SYKTEST.LOG"), testModeTableText(table));
}

}  // namespace
}  // namespace quorvel::compiler
