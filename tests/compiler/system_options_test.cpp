// The option file SYKOPT: round trip, short and malformed files, range checks.
#include "compiler/system_options.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace quorvel::compiler {
namespace {

// Builds the first count default option values in optionFields() order, with CRLF between them and
// end after the last; numbers(1) is "3\r\n", since the default GeneralApproach is 3.
std::string numbers(int count, const char* end = "\r\n") {
    std::string text;
    SystemOptions defaults;
    RaisesByApproach raises;
    SetDefaultOptions(defaults, raises);
    for (int i = 0; i < count; ++i) {
        text += std::to_string(defaults.*optionFields()[static_cast<std::size_t>(i)].field);
        // The separator goes only between values, so end alone decides how the last line closes,
        // and an empty end gives a file with no final line break.
        if (i + 1 < count) text += "\r\n";
    }
    return text + end;
}

class OptionFileTest : public ::testing::Test {
protected:
    // Writes text as SYKOPT.ABC in the temporary folder and loads it into the fixture's options
    // and raises.
    Status load(const std::string& text) {
        temp.write("SYKOPT.ABC", text);
        return LoadSystemOptions(temp.path(), "ABC", options, raises);
    }
    test::TempFolder temp;
    SystemOptions options;
    RaisesByApproach raises;
};

TEST_F(OptionFileTest, SavedOptionsReadBack) {
    SystemOptions saved;
    saved.GeneralApproach = 5;
    saved.MajorRaises = 9;
    saved.BaseSystem = 2;
    saved.WeakJumpShift = 1;
    saved.OpeningMinimum = 12;
    ASSERT_TRUE(SaveSystemOptions(temp.path(), "ABC", saved));
    const std::string text = temp.read("SYKOPT.ABC");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 64);
    EXPECT_EQ(text.substr(0, 8), "5\r\n12\r\n3");
    EXPECT_EQ(text.substr(text.size() - 6), "0\r\n0\r\n");

    // The approach is changed before loading, so the equality below shows that the load replaced
    // it.
    options.GeneralApproach = 1;
    // The code is given in lower case, yet the file saved under "ABC" is expected to load.
    ASSERT_TRUE(LoadSystemOptions(temp.path(), "abc", options, raises));
    EXPECT_EQ(options, saved);
    // The approach's raise entries follow the file; the others keep theirs.
    EXPECT_EQ(raises.major[4], 9);
    EXPECT_EQ(raises.major[2], RaisesByApproach{}.major[2]);
}

TEST_F(OptionFileTest, FiftySixNumbersAreEnough) {
    EXPECT_TRUE(load(numbers(56)));
    EXPECT_TRUE(load(numbers(56, "")));
    EXPECT_TRUE(load("\r\n  \r\n" + numbers(56)));  // blank lines before a value are skipped
    // Dropping the first character of numbers(56) removes the default 3, so the first line is "3
    // trailing words are skipped" and still yields 3.
    EXPECT_TRUE(load("3 trailing words are skipped" + numbers(56).substr(1)));
}

TEST_F(OptionFileTest, BadFilesAreRefusedWithTheirLineAndLeaveTheDefaults) {
    struct Case {
        std::string text;
        std::string message;
    };
    // A value too large for an int is reported as not a number, not as out of range.
    const Case cases[] = {
        {numbers(55), "SYKOPT.ABC holds 55 of the 56 option values."},
        {"", "SYKOPT.ABC holds 0 of the 56 option values."},
        {"3\r\nabc\r\n", "SYKOPT.ABC line 2: \"abc\" is not a number for OpeningMinimum."},
        {"3\r\n2\r\n3\r\n12\r\n", "SYKOPT.ABC line 4: MajorRaises is 12, outside 1 to 9."},
        {"-1\r\n", "SYKOPT.ABC line 1: GeneralApproach is -1, outside 1 to 6."},
        {"99999999999\r\n",
         "SYKOPT.ABC line 1: \"99999999999\" is not a number for GeneralApproach."},
    };
    SystemOptions defaults;
    RaisesByApproach defaultRaises;
    SetDefaultOptions(defaults, defaultRaises);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Both are changed before each load, so the checks below show that a refused file resets
        // every option and raise entry to its default.
        options.GeneralApproach = 5;
        raises.major[2] = 7;
        const Status status = load(c.text);
        ASSERT_FALSE(status);
        EXPECT_EQ(status.error().message, c.message);
        EXPECT_EQ(options, defaults);
        EXPECT_EQ(raises, defaultRaises);
    }
    std::filesystem::remove(temp.path() / "SYKOPT.ABC");
    EXPECT_FALSE(LoadSystemOptions(temp.path(), "ABC", options, raises));
}

TEST(SystemOptions, DefaultsFollowApproachThree) {
    SystemOptions o;
    RaisesByApproach r;
    o.MajorRaises = 9;
    r.major[2] = 9;
    // Values set beforehand are overwritten in the options and in the raise table alike, and the
    // table ends equal to a default-constructed RaisesByApproach.
    SetDefaultOptions(o, r);
    EXPECT_EQ(o.GeneralApproach, 3);
    EXPECT_EQ(o.MajorRaises, 2);
    EXPECT_EQ(o.MinorRaises, 2);
    EXPECT_EQ(r, RaisesByApproach{});
    EXPECT_EQ(optionFields()[49].name, std::string("FourNTConvention"));
}

}  // namespace
}  // namespace quorvel::compiler
