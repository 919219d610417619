// The option form's rules without the form: minor raises forced by the major raise, the
// notrump structure, the opening grid and the 1NT recommendations. (The enable rules are
// checked through the form itself, in the manager's window tests.)
#include "manager/option_rules.h"

#include <gtest/gtest.h>

namespace quorvel::manager {
namespace {

using compiler::SystemOptions;

// Each row gives a MajorRaises value, a minor-raise value and what minorRaiseFor returns for that
// pair. For example, {2, 3, 2} moves minor raise 3 down to 2, while {2, 1, 1}, {5, 2, 2} and {7,
// 3, 3} return the minor unchanged because that major raise allows it.
TEST(OptionRules, AMajorRaiseMovesAMinorRaiseItDoesNotAllow) {
    const struct {
        int major, minor, expected;
    } rows[] = {
        {1, 2, 1}, {1, 3, 1}, {2, 3, 2}, {2, 1, 1}, {3, 1, 2}, {4, 3, 2},
        {5, 2, 2}, {6, 1, 2}, {7, 3, 3}, {9, 1, 2}, {8, 2, 2},
    };
    for (const auto& r : rows) {
        // The trace prints the row as "major/minor", so a failure names the pair that broke.
        SCOPED_TRACE(testing::Message() << r.major << "/" << r.minor);
        EXPECT_EQ(minorRaiseFor(r.major, r.minor), r.expected);
        // Only MajorRaises is set on default options, so the enable rules judge the minor choice
        // against that major raise alone.
        const SystemOptions o = [&] {
            SystemOptions s;
            s.MajorRaises = r.major;
            return s;
        }();
        // The enable array counts from zero and the choices from one, so choice 2 is checked at
        // minorRaise[1].
        EXPECT_TRUE(enableRules(o).minorRaise[r.expected - 1]) << "the new choice is enabled";
    }
}

TEST(OptionRules, NotrumpStructure) {
    // The lambda sets six fields on default options and returns the seven texts notrumpStructure
    // builds from them.
    const auto with = [](int approach, int range, int twoNT, int oneOverOne, int twoOverOne,
                         int major) {
        SystemOptions o;
        o.GeneralApproach = approach;
        o.OneNTRange = range;
        o.TwoNTOpening = twoNT;
        o.TwoNTRebidOneOverOne = oneOverOne;
        o.TwoNTRebidTwoOverOne = twoOverOne;
        o.MajorRaises = major;
        return notrumpStructure(o);
    };
    using Texts = std::array<std::string, 7>;
    const struct {
        const char* name;
        Texts got, expected;
    } rows[] = {
        {"15-17, non-forcing rebids", with(1, 3, 1, 2, 2, 2),
         {"15-17", "12-14", "17-18", "19-19", "12-14", "18-19", "20-21"}},
        {"15-17, forcing 1/1 and strong 2/1", with(3, 3, 2, 1, 1, 2),
         {"15-17", "12-14", "18-20", "Long minor", "15-18", "19-20", "21-22"}},
        {"strong notrump", with(1, 1, 3, 2, 1, 2),
         {"16-18", "12-15", "17-18", "19-21", "15-18", "19-21", "22-24"}},
        {"weak notrump, 3NT balanced raise", with(2, 5, 1, 2, 2, 9),
         {"12-14", "15-18", "18-19", "Major raise", "15-18", "19-19", "20-21"}},
        {"weak notrump, non-forcing", with(2, 4, 1, 2, 2, 3),
         {"13-15", "15-16", "17-18", "19-19", "15-18", "19-19", "20-21"}},
        {"two over one", with(5, 2, 1, 1, 1, 7),
         {"15-18", "12-14", "18-19", "Long minor", "12-14 or 18+", "15-17", "20-21"}},
    };
    // Whole arrays are compared, so a single wrong text fails the row, and the trace names which
    // structure it was.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.got, r.expected);
    }
}

TEST(OptionRules, OpeningGridAndResponseColumns) {
    // The argument 3 shares column 0 with 1, and 6 comes before 5 in column order (6 gives column
    // 1, 5 gives column 2), so the mapping is not monotonic.
    EXPECT_EQ(responseRangeColumn(1), 0);
    EXPECT_EQ(responseRangeColumn(3), 0);
    EXPECT_EQ(responseRangeColumn(6), 1);
    EXPECT_EQ(responseRangeColumn(5), 2);
    // A missing grid becomes the text "none", so a grid and its absence compare as plain strings.
    const auto marks = [](int approach, int opening4432) {
        const auto m = openingMarks(approach, opening4432);
        return m ? std::string(m->begin(), m->end()) : std::string("none");
    };
    EXPECT_EQ(marks(4, 1), "DCDDCDCDCCCCDC") << "five-card majors ignore the 4432 choice";
    // Changing the 4432 choice here alters marks that a five-card-major approach leaves alone;
    // compare the first three letters "HHD" here with "DCD" above.
    EXPECT_EQ(marks(6, 3), "HHDDCDCDCCHHDC");
    EXPECT_EQ(marks(1, 1), "SSSDCHCDCSCHDC");
    EXPECT_EQ(marks(2, 2), "HHSSCHHDSSHHDC");
    EXPECT_EQ(marks(2, 3), "HHDDCDCCSSHHDC");
    // Approach 1 with a 4432 choice of 0 yields no grid at all rather than an empty one.
    EXPECT_EQ(marks(1, 0), "none");
}

TEST(OptionRules, OneNTRecommendations) {
    // Only the three 1NT response fields are set; every other option keeps its default.
    const auto with = [](int twoLevel, int threeMinor, int threeMajor) {
        SystemOptions o;
        o.OneNTTwoLevel = twoLevel;
        o.OneNTThreeMinor = threeMinor;
        o.OneNTThreeMajor = threeMajor;
        return oneNTRecommendations(o);
    };
    using Lines = std::pair<std::string, std::string>;
    EXPECT_EQ(with(1, 3, 1), Lines("3C, 3D = Slam Try  or  Game Invitation",
                                   "3H, 3S = Game Forcing or Invitational"));
    EXPECT_EQ(with(5, 1, 2), Lines("3C, 3D = Game Invitation",
                                   "3H, 3S = Slam Try,  Invitational  or  Preemptive"));
    // When only one line applies it comes first and the second is empty, even though it describes
    // the 3H/3S responses.
    EXPECT_EQ(with(2, 1, 2), Lines("3H, 3S = Slam Try,  Invitational  or  Preemptive", ""));
    // The settings (1, 1, 2) produce no recommendation at all, leaving both lines empty.
    EXPECT_EQ(with(1, 1, 2), Lines("", ""));
}

}  // namespace
}  // namespace quorvel::manager
