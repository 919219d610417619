// The user generator's command without its window: the target folder's checks, the module
// files it finds, a generation into the folder, and a failed one that leaves the earlier
// tables whole with the reason in rimo.log.
#include "generator/user_generation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "compiler/compiled_system.h"
#include "compiler/output_file.h"
#include "compiler/staged_files.h"
#include "support/kill_steps.h"
#include "support/test_support.h"

namespace quorvel::generator {
namespace {

namespace fs = std::filesystem;

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(UserGeneration, TheTargetMustBeAFolderOtherThanTheRoot) {
    const struct {
        const char* text;
        const char* error;  // nullptr: accepted
        const char* path;
    } rows[] = {
        {"", "Please choose the target folder.", nullptr},
        {"   ", "Please choose the target folder.", nullptr},
        {"/", "The root of the file system cannot be the target folder.", nullptr},
        {"//", "The root of the file system cannot be the target folder.", nullptr},
        {"/tmp/..", "The root of the file system cannot be the target folder.", nullptr},
        {"\\", "The root of the file system cannot be the target folder.", nullptr},
        {"my/modules", "The target folder must be a full path: my/modules", nullptr},
        {"/home/user/bids/", nullptr, "/home/user/bids/"},
        {"\\home\\user\\bids", nullptr, "/home/user/bids"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        const auto target = TargetFolder(r.text);
        if (r.error) {
            ASSERT_FALSE(target.ok());
            EXPECT_EQ(target.error().message, r.error);
        } else {
            ASSERT_TRUE(target.ok());
            EXPECT_EQ(target.value(), fs::path(r.path));
        }
    }
}

TEST(UserGeneration, FindsTheNumberedModulesInOrderWhateverTheirCase) {
    test::TempFolder target;
    for (const char* name : {"USRBID10.DAT", "usrbid03.dat", "USRBID5.DAT", "USRBID100.DAT",
                             "USRBID99.TXT", "USRBID99.DAT"}) {
        target.write(name, "x");
    }
    fs::create_directory(target.path() / "USRBID04.DAT");  // a folder is no module
    EXPECT_EQ(FindUserModules(target.path()),
              (std::vector<std::string>{"usrbid03.dat", "USRBID10.DAT", "USRBID99.DAT"}));
    EXPECT_TRUE(FindUserModules(target.path() / "missing").empty());
}

// Every file of a folder with its contents (a folder as an empty text).
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder)) {
        files[e.path().filename().string()] = e.is_regular_file() ? fileText(e.path()) : "";
    }
    return files;
}

class UserGenerationRun : public ::testing::Test {
protected:
    void SetUp() override {
        target.write("usrbid03.dat", fileText(test::testData("compiler/small/MOD1.001")));
        target.write("USRBID10.DAT", fileText(test::testData("compiler/small/mod2.001")));
    }
    UserGenerationOutcome generate() {
        return GenerateUserSystem(target.path(), FindUserModules(target.path()), compiler,
                                  [this](int g) { gauge.push_back(g); });
    }
    test::TempFolder target{true};  // a generation flushes every file it writes
    compiler::ModuleCompiler compiler;
    std::vector<int> gauge;
};

TEST_F(UserGenerationRun, CompilesTheModulesIntoTablesOfTheFolderWithoutAnAlertFile) {
    target.write("BIDTBL05.USR", "stale table of an earlier run");
    const UserGenerationOutcome out = generate();
    ASSERT_TRUE(out.success()) << fileText(target.path() / "rimo.log");
    EXPECT_EQ(namesIn(target.path()),
              (std::vector<std::string>{"BIDTBL00.USR", "USRBID10.DAT", "rimo.log", "usrbid03.dat"}));
    EXPECT_EQ(fs::file_size(target.path() / "BIDTBL00.USR"), 256u)
        << "7 records: the conditional line is never compiled";
    const std::string log = fileText(target.path() / "rimo.log");
    EXPECT_NE(log.find("File   1 (usrbid03.dat) start."), std::string::npos) << log;
    EXPECT_NE(log.find("BIDTBL00.USR has been created."), std::string::npos);
    EXPECT_EQ(gauge.back(), 97);
}

TEST_F(UserGenerationRun, AFailureLeavesTheEarlierTablesWholeAndTheLogSaysWhy) {
    ASSERT_TRUE(generate().success());
    const std::string before = fileText(target.path() / "BIDTBL00.USR");
    target.write("USRBID10.DAT", "       ## 1C-1D\r\n       XX            no call here      2\r\n");
    const UserGenerationOutcome out = generate();
    EXPECT_FALSE(out.success());
    EXPECT_EQ(fileText(target.path() / "BIDTBL00.USR"), before);
    EXPECT_EQ(namesIn(target.path()),
              (std::vector<std::string>{"BIDTBL00.USR", "USRBID10.DAT", "rimo.log", "usrbid03.dat"}));
    const std::string log = fileText(target.path() / "rimo.log");
    EXPECT_NE(log.find("       XX            no call here      2"), std::string::npos)
        << "the log names the line:\n" << log;

    // A table that cannot be moved in puts everything back.
    target.write("USRBID10.DAT", fileText(test::testData("compiler/small/mod2.001")));
    target.write("BIDTBL01.USR", "old second table");
    compiler::setFaultHook([](compiler::FileOp op, const fs::path& path) {
        return op == compiler::FileOp::Rename && path.filename() == "BIDTBL00.USR" &&
                       path.parent_path().filename() != ".rimo-old"
                   ? ENOSPC
                   : 0;
    });
    const UserGenerationOutcome moved = generate();
    compiler::setFaultHook({});
    EXPECT_FALSE(moved.success());
    EXPECT_EQ(moved.CompileIOResult, ENOSPC);
    EXPECT_EQ(fileText(target.path() / "BIDTBL00.USR"), before);
    EXPECT_EQ(fileText(target.path() / "BIDTBL01.USR"), "old second table");
}

// Tables the programs would refuse are no success: a module of comments only gives a
// table without a rule, which the loader refuses; the generation fails with the loader's
// reason and the earlier tables stay.
TEST_F(UserGenerationRun, TablesTheProgramsRefuseAreNoSuccess) {
    ASSERT_TRUE(generate().success());
    const auto before = snapshot(target.path());
    fs::remove(target.path() / "usrbid03.dat");
    target.write("USRBID10.DAT", "       * only a comment\r\n");
    const UserGenerationOutcome out = generate();
    EXPECT_FALSE(out.success());
    EXPECT_NE(out.CompileFailureText.find("holds no rule"), std::string::npos) << out.CompileFailureText;
    const std::string log = fileText(target.path() / "rimo.log");
    EXPECT_NE(log.find("holds no rule"), std::string::npos) << log;
    EXPECT_NE(log.find("None of these tables was kept"), std::string::npos) << log;
    EXPECT_EQ(fileText(target.path() / "BIDTBL00.USR"), before.at("BIDTBL00.USR"));
}

// The warning on sequences no rule leads to is no error: the tables are kept, the box says
// where the warning is, and every table the log names as created is there.
TEST_F(UserGenerationRun, AWarningKeepsTheTables) {
    target.write("USRBID20.DAT", "       ## 7N\r\n       P                                                                2\r\n");
    const UserGenerationOutcome out = generate();
    ASSERT_TRUE(out.success()) << out.CompileFailureText;
    EXPECT_EQ(out.notice, "Warnings are stored in " + target.path().string() + "/rimo.log");
    const std::string log = fileText(target.path() / "rimo.log");
    EXPECT_NE(log.find("Warning      : Following bidding sequences are defined but not refered."),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("BIDTBL00.USR has been created."), std::string::npos);
    EXPECT_TRUE(fs::exists(target.path() / "BIDTBL00.USR"));
    EXPECT_TRUE(compiler::LoadCompiledTables(target.path(), "USR", 1).ok());
}

// The sample module the build installs compiles without an error or a warning into a
// table the programs load.
TEST(UserGeneration, TheSampleModuleGivesATableThatLoads) {
    const fs::path sample = test::installRoot() / "MyHands" / kSampleFolderName;
    test::TempFolder target(true);
    fs::copy_file(sample / "USRBID00.DAT", target.path() / "USRBID00.DAT");
    compiler::ModuleCompiler compiler;
    const UserGenerationOutcome out =
        GenerateUserSystem(target.path(), FindUserModules(target.path()), compiler, {});
    const std::string log = fileText(target.path() / "rimo.log");
    ASSERT_TRUE(out.success()) << out.CompileFailureText << "\n" << log;
    EXPECT_TRUE(out.notice.empty()) << log;
    EXPECT_TRUE(compiler::LoadCompiledTables(target.path(), "USR", 1).ok());
    EXPECT_EQ(SampleTargetFolder(sample.parent_path().string() + "/"), sample.lexically_normal().string());
    EXPECT_EQ(SampleTargetFolder(target.path().string() + "/"), "");
}

// A generation killed at any file step leaves the folder with the earlier tables or the
// new ones, whole, once the next generation (or Rimo's next start) has run; the user's own
// files are never touched.
TEST_F(UserGenerationRun, AGenerationKilledAtAnyFileStepLeavesOneWholeSetOfTables) {
    target.write("ALERT.USR", "the user's own file");
    ASSERT_TRUE(generate().success());
    const auto withoutLog = [&] {
        auto files = snapshot(target.path());
        files.erase("rimo.log");
        return files;
    };
    const auto earlier = withoutLog();
    target.write("USRBID10.DAT", fileText(test::testData("compiler/small/mod2.001")) +
                                     "       ## 1C-1D-P\r\n       P                                                                2\r\n");
    target.write("USRBID11.DAT", "       * a later module\r\n");
    ASSERT_TRUE(generate().success());
    const auto fresh = withoutLog();
    const auto restore = [&](const std::map<std::string, std::string>& files) {
        for (const auto& e : fs::directory_iterator(target.path())) fs::remove_all(e.path());
        for (const auto& [name, text] : files) target.write(name, text);
    };
    int steps = 0;
    for (int k = 1; k < 200; ++k) {
        SCOPED_TRACE("killed at file step " + std::to_string(k));
        restore(earlier);
        target.write("USRBID10.DAT", fresh.at("USRBID10.DAT"));
        target.write("USRBID11.DAT", fresh.at("USRBID11.DAT"));
        if (!test::killedAtStep(k, [&] { (void)generate(); })) break;
        steps = k;
        // Every other time Rimo starts again first; else the next generation comes at once.
        if (k % 2 == 1) {
            (void)compiler::RecoverStagedFilesIfIdle(target.path());
            auto now = withoutLog();
            EXPECT_TRUE(now == fresh || now == [&] {
                auto e = earlier;
                e["USRBID10.DAT"] = fresh.at("USRBID10.DAT");
                e["USRBID11.DAT"] = fresh.at("USRBID11.DAT");
                return e;
            }()) << "a mix, or work folders left behind";
            EXPECT_EQ(now.at("ALERT.USR"), "the user's own file");
        }
        ASSERT_TRUE(generate().success());
        EXPECT_EQ(withoutLog(), fresh);
    }
    EXPECT_GT(steps, 5);
}

}  // namespace
}  // namespace quorvel::generator
