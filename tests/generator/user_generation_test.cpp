// The user generator's command without its window: the target folder's checks, the module
// files it finds, a generation into the folder, and a failed one that leaves the earlier
// tables whole with the reason in rimo.log.
#include "generator/user_generation.h"

#include <gtest/gtest.h>

#include <fstream>

#include "compiler/output_file.h"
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
    test::TempFolder target;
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

}  // namespace
}  // namespace quorvel::generator
