/*
 * Pure functions that turn the system options being edited into what the options dialogs show.
 * They decide which choices are enabled and move a minor raise onto an allowed value. They also
 * build the notrump range texts, pick a response-range column and an opening-mark column, and
 * compose the 1NT recommendation lines. No state is shared between calls.
 */
#include "manager/option_rules.h"

namespace quorvel::manager {

namespace {

// A linear search over the list, where an empty list gives false.
bool oneOf(int value, std::initializer_list<int> values) {
    for (const int v : values) {
        if (v == value) return true;
    }
    return false;
}

}  // namespace

OptionEnables enableRules(const compiler::SystemOptions& o) {
    OptionEnables e;
    // General: a strong-club base system fixes the approach and the 4432 openings.
    e.approach = o.BaseSystem == 0;
    // The 4432 choice is enabled only for approaches 1 and 2, the same approaches for which
    // openingMarks reads opening4432.
    e.opening4432 = o.BaseSystem == 0 && oneOf(o.GeneralApproach, {1, 2});

    // One in a Suit.
    e.balancedMinimum = o.OneNTRange <= 3;
    e.twoNTRebid = {true, true, true, true};
    // The rules stack: approach 5 disables all four, a range above 3 clears the last two, and
    // MajorRaises 9 clears the first two. Approach 1 with range 4 and raises 9 leaves all four
    // false.
    if (o.GeneralApproach == 5) {
        e.twoNTRebid = {false, false, false, false};
    } else if (o.OneNTRange > 3) {
        e.twoNTRebid[2] = e.twoNTRebid[3] = false;
    }
    if (o.MajorRaises == 9) e.twoNTRebid[0] = e.twoNTRebid[1] = false;

    // Raises: the major raises by approach (7 and 8 always), the minor raises by the
    // major raise chosen.
    const int a = o.GeneralApproach;
    const bool fourCard = oneOf(a, {2, 4, 6});
    e.majorRaise[0] = oneOf(a, {1, 3});
    e.majorRaise[1] = a == 3;
    for (int b = 2; b < 6; ++b) e.majorRaise[b] = fourCard;
    e.majorRaise[6] = e.majorRaise[7] = true;
    e.majorRaise[8] = oneOf(a, {1, 3, 5});
    const int m = o.MajorRaises;
    // Read as minor choices 1-3: the first is allowed only after major raise 1 or 2, the second
    // after any but 1, and the third after 6-9.
    e.minorRaise = {oneOf(m, {1, 2}), m != 1, oneOf(m, {6, 7, 8, 9})};

    // Two in a Suit: strong twos have neither; the Benjamin and French styles no 2C
    // responses; Acol twos no weak twos.
    const int t = o.TwoBids;
    e.twoClubResponses = oneOf(t, {2, 3, 4, 6, 7});
    e.weakTwo = oneOf(t, {2, 3, 4, 5, 8});

    e.keyCard = oneOf(o.FourNTConvention, {1, 2});
    e.jumpOvercallResponses = o.JumpOvercall == 1;
    e.oneNTThreeMinor = o.OneNTTwoLevel != 4;  // 3C is a minor-suit transfer then
    return e;
}

// Keeps the minor on a choice enableRules allows for this major. Major 2 with minor 3 gives 2,
// major 6 with minor 1 gives 2, and majors 3-5 always give 2. A major outside 1-9 leaves the minor
// as it is.
int minorRaiseFor(int major, int minor) {
    if (major == 1) return 1;
    if (major == 2) return minor == 3 ? 2 : minor;
    if (oneOf(major, {3, 4, 5})) return 2;
    if (oneOf(major, {6, 7, 8, 9})) return minor == 1 ? 2 : minor;
    return minor;
}

std::array<std::string, 7> notrumpStructure(const compiler::SystemOptions& o) {
    static constexpr const char* kOneNT[] = {"16-18", "15-18", "15-17", "13-15", "12-14"};
    static constexpr const char* kTwoNT[] = {"20-21", "21-22", "22-24"};
    static constexpr const char* kTop[] = {"19", "20", "21"};
    std::array<std::string, 7> pt;
    const int range = o.OneNTRange;
    const int twoNT = o.TwoNTOpening;
    // A range or 2NT value outside its table leaves that entry empty.
    if (range >= 1 && range <= 5) pt[0] = kOneNT[range - 1];
    if (twoNT >= 1 && twoNT <= 3) pt[6] = kTwoNT[twoNT - 1];
    // Without a valid 2NT value, top is empty, so texts such as "18-" end bare.
    const std::string top = twoNT >= 1 && twoNT <= 3 ? kTop[twoNT - 1] : "";
    const bool forcing = o.TwoNTRebidOneOverOne == 1 || o.MajorRaises == 9;
    const std::string raise = o.MajorRaises == 9 ? "Major raise" : "Long minor";
    const bool strongTwoOverOne = o.TwoNTRebidTwoOverOne == 1;

    // Approach 5 uses its own table for pt[1] and fixed texts for pt[4] and pt[5], then returns
    // early.
    if (o.GeneralApproach == 5) {
        static constexpr const char* kAfterOneOverOne[] = {"12-15", "12-14", "12-14", "16-18",
                                                           "15-18"};
        if (range >= 1 && range <= 5) pt[1] = kAfterOneOverOne[range - 1];
        pt[2] = "18-" + top;
        pt[3] = raise;
        pt[4] = "12-14 or 18+";
        pt[5] = "15-17";
        return pt;
    }
    const auto oneOverOneRebids = [&] {
        pt[2] = forcing ? "18-" + top : "17-18";
        pt[3] = forcing ? raise : "19-" + top;
    };
    // Trace: range 3 and TwoNTOpening 2 without forcing or strong rebids give "15-17", "12-14",
    // "17-18", "19-20", "12-14", "18-20", "21-22". A range outside 1-5 leaves pt[1] to pt[5]
    // empty.
    if (range == 1 || range == 2) {
        pt[1] = range == 1 ? "12-15" : "12-14";
        oneOverOneRebids();
        pt[4] = strongTwoOverOne ? "15-18" : "12-14";
        pt[5] = "19-" + top;
    } else if (range == 3) {
        pt[1] = "12-14";
        oneOverOneRebids();
        pt[4] = strongTwoOverOne ? "15-18" : "12-14";
        pt[5] = (strongTwoOverOne ? "19-" : "18-") + top;
    } else if (range == 4 || range == 5) {
        if (forcing) {
            pt[1] = range == 4 ? "16-18" : "15-18";
            pt[2] = "18-" + top;
            pt[3] = raise;
        } else {
            pt[1] = "15-16";
            pt[2] = "17-18";
            pt[3] = "19-" + top;
        }
        pt[4] = "15-18";
        pt[5] = "19-" + top;
    }
    return pt;
}

// Approaches 1 and 3 give column 0, and 2, 4 and 6 give column 1. Anything else, including 5 and
// 0, gives column 2.
int responseRangeColumn(int approach) {
    if (oneOf(approach, {1, 3})) return 0;
    if (oneOf(approach, {2, 4, 6})) return 1;
    return 2;
}

std::optional<std::array<char, kOpeningPatterns>> openingMarks(int approach, int opening4432) {
    // Columns: five-card majors, five-card spades, prepared, major first, lower first.
    static constexpr std::array<const char*, 5> kColumns = {
        "DCDDCDCDCCCCDC", "HHDDCDCDCCHHDC", "SSSDCHCDCSCHDC", "HHSSCHHDSSHHDC",
        "HHDDCDCCSSHHDC"};
    // Approaches 3-5 use column 0 and approach 6 column 1. Approaches 1 and 2 use columns 2-4 by
    // opening4432, so approach 2 with opening4432 3 takes column 4. Any other combination gives no
    // marks.
    int column = -1;
    if (oneOf(approach, {3, 4, 5})) {
        column = 0;
    } else if (approach == 6) {
        column = 1;
    } else if (oneOf(approach, {1, 2}) && opening4432 >= 1 && opening4432 <= 3) {
        column = 1 + opening4432;
    }
    if (column < 0) return std::nullopt;
    std::array<char, kOpeningPatterns> marks{};
    for (int row = 0; row < kOpeningPatterns; ++row) marks[row] = kColumns[column][row];
    return marks;
}

std::pair<std::string, std::string> oneNTRecommendations(const compiler::SystemOptions& o) {
    std::string first, second;
    // add fills first when it is still empty, otherwise second. Only one add can apply for a given
    // twoLevel, so second is set only after a 3C/3D line.
    const auto add = [&](const char* text) { (first.empty() ? first : second) = text; };
    const int twoLevel = o.OneNTTwoLevel;
    // For twoLevel 1 with OneNTThreeMinor 3 and OneNTThreeMajor 1, this line is first and the
    // game-forcing line second. For twoLevel 3 with OneNTThreeMajor 2, the slam-try line is first
    // and second stays empty.
    if (oneOf(twoLevel, {1, 2}) && o.OneNTThreeMinor == 3) {
        first = "3C, 3D = Slam Try  or  Game Invitation";
    }
    if (twoLevel == 5 && oneOf(o.OneNTThreeMinor, {1, 3})) first = "3C, 3D = Game Invitation";
    if (twoLevel == 1 && oneOf(o.OneNTThreeMajor, {1, 3})) add("3H, 3S = Game Forcing or Invitational");
    if (twoLevel != 1 && o.OneNTThreeMajor == 2) {
        add("3H, 3S = Slam Try,  Invitational  or  Preemptive");
    }
    return {first, second};
}

}  // namespace quorvel::manager
