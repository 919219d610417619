// Which summary modules make up each chapter of a system's summary, in order.

#include "compiler/choices.h"
#include "compiler/summary_files.h"

namespace quorvel::compiler {

namespace {

// Collects summary steps one chapter at a time. chapter() sets the chapter that later copy() and
// append() calls stamp into each step, so the helpers below must call it before adding that
// chapter's modules.
class Steps {
public:
    explicit Steps(int chapter) : m_chapter(chapter) {}
    void chapter(int n) { m_chapter = n; }
    void copy(bool when, const std::string& module) { add(when, module, false); }
    void append(bool when, const std::string& module) { add(when, module, true); }
    // Moves the collected steps out and leaves the object holding none, so it is taken once, after
    // every chapter has been added.
    std::vector<SummaryStep> take() { return std::move(m_steps); }

private:
    // The chapter becomes a two-digit extension, so "OP5M" in chapter 1 becomes "OP5M.S01" and
    // "OV" in chapter 10 becomes "OV.S10". A false condition adds nothing, so callers pass every
    // candidate and the conditions pick.
    void add(bool when, const std::string& module, bool append) {
        const std::string ext =
            ".S" + std::string(m_chapter < 10 ? "0" : "") + std::to_string(m_chapter);
        if (when) m_steps.push_back({m_chapter, module + ext, append});
    }
    int m_chapter;
    std::vector<SummaryStep> m_steps;
};

std::string n(int value) {
    return std::to_string(value);
}

// Chapter 2: one module named by approach and raise choices, or none.
std::string raisesModule(const GeneratorSettings& g) {
    // The prefix is indexed by the approach code, 1 to 6. An approach outside that range returns
    // an empty name before the prefix is used.
    static const char* const kPrefix[] = {"4A", "4E", "5A", "5E", "2G", "5D"};
    const int a = g.GeneralApproachCode;
    const int j = g.MajorRaisesCode;
    const int mi = g.MinorRaisesCode;
    if (a < 1 || a > 6) return {};
    std::string part;
    const bool conventional = in(j, {7, 8, 9}) && in(mi, {2, 3});
    // conv is built for every input but used only when j is 7, 8 or 9 and mi is 2 or 3. j 7, 8 or
    // other picks "2J", "2S" or "3N", and mi 2 picks "ML", else "MI", so j=8, mi=3 gives "2SMI".
    const std::string conv = std::string(j == 7   ? "2J"
                                         : j == 8 ? "2S"
                                                  : "3N") +
                             (mi == 2 ? "ML" : "MI");
    // Each matching rule overwrites part. No two of these conditions hold for the same codes, so
    // at most one part survives, and an unmatched combination leaves it empty.
    if (in(a, {1, 3}) && j == 1) part = "FCMF";
    if (a == 3 && j == 2 && mi == 1) part = "L1MF";
    if (a == 3 && j == 2 && mi == 2) part = "L1ML";
    if (in(a, {1, 3, 5}) && conventional) part = conv;
    // kParts is indexed by j-3, so j=3 gives "L2ML" and j=8 gives "2SML". The bounds check keeps
    // the index inside the six names.
    if (in(a, {2, 4, 6}) && mi == 2 && j >= 3 && j <= 8) {
        static const char* const kParts[] = {"L2ML", "VSML", "TSML", "L3ML", "2JML", "2SML"};
        part = kParts[j - 3];
    }
    if (in(a, {2, 4, 6}) && mi == 3 && j >= 6 && j <= 8) {
        static const char* const kParts[] = {"L3MI", "2JMI", "2SMI"};
        part = kParts[j - 6];
    }
    // Example: a=3, j=2, mi=2 picks "L1ML", and kPrefix[2] makes "5AL1ML", which Steps turns into
    // "5AL1ML.S02".
    return part.empty() ? std::string{} : kPrefix[a - 1] + part;
}

void openingChapters(Steps& s, const GeneratorSettings& g) {
    const int a = g.GeneralApproachCode;
    const int r = g.OneNTRangeCode;
    const int p = g.Opening4432Code;
    const bool four = in(a, {1, 2});
    s.chapter(1);
    // The six copy conditions exclude one another: approaches 1 and 2 are split by p and by the
    // range code, and the others by approach alone. At most one copy starts chapter 1.
    s.copy(four && p == 1 && r >= 1 && r <= 3, "OP4M1ST");
    s.copy(four && p == 1 && in(r, {4, 5}), "OP4M1WK");
    s.copy(four && p == 2, "OP4M2");
    s.copy(four && p == 3, "OP4M3");
    s.copy(in(a, {3, 4, 5}), "OP5M");
    s.copy(a == 6, "OP5D");
    // Strength code 12 appends "OP1L112". A code outside 1 to 12 adds no strength module.
    s.append(g.OpeningStrengthCode >= 1 && g.OpeningStrengthCode <= 12,
             "OP1L1" + n(g.OpeningStrengthCode));

    s.chapter(2);
    const std::string raises = raisesModule(g);
    // When raisesModule finds no module, the false condition keeps its empty name out of the
    // steps, and chapter 2 gets no step at all.
    s.copy(!raises.empty(), raises);

    const int j = g.MajorRaisesCode;
    const int one = g.TwoNTRebidOneOverOneCode;
    const int two = g.TwoNTRebidTwoOverOneCode;
    const bool strong = r >= 1 && r <= 3;
    const bool weak = in(r, {4, 5});
    s.chapter(3);
    s.copy(one == 1 && j != 9 && strong, "1_1OST");
    s.copy(one == 1 && j != 9 && weak, "1_1OWK");
    s.copy(one == 2 && j != 9 && strong, "1_1PST");
    s.copy(one == 2 && j != 9 && weak, "1_1PWK");
    s.copy(one == 1 && j == 9 && strong, "1_1NST");
    s.copy(one == 1 && j == 9 && weak, "1_1NWK");
    s.append(j >= 6, "SPL");
    s.append(two == 1 && a != 5, "1_2Q");
    s.append(two == 2 && a != 5, "1_2R");
    s.append(a == 5, "1_22G");
    s.append(j >= 6 && a != 5, "SPL");
    s.append(in(g.MinorRaisesCode, {1, 2}), "1LMFML");
    s.append(g.MinorRaisesCode == 3 && strong, "1LMIST");
    s.append(g.MinorRaisesCode == 3 && weak, "1LMIWK");
    // 1LMAJ is appended for every system, whatever the settings.
    s.append(true, "1LMAJ");
    s.append(in(j, {3, 4, 5}), "1L4TA");
    s.append(j >= 6, "1LSP4TA");
    s.append(g.OneNTRebidFollowUpCode == 2, "1LNM");
    s.append(g.OneNTRebidFollowUpCode == 3, "1LCB");
}

void notrumpAndTwoBidChapters(Steps& s, const GeneratorSettings& g, const SystemOptions& o) {
    const int t2 = g.OneNTTwoLevelCode;
    s.chapter(4);
    // Range code 2 copies "1N32.S04" to start chapter 4. The appends after it are named the same
    // way from their option codes, each only inside its numbered range.
    s.copy(g.OneNTRangeCode >= 1 && g.OneNTRangeCode <= 5, "1N3" + n(g.OneNTRangeCode));
    s.append(o.OneNTStayman >= 1 && o.OneNTStayman <= 3, "1N61" + n(o.OneNTStayman));
    s.append(t2 >= 1 && t2 <= 5, "1N62" + n(t2));
    s.append(t2 != 4 && g.OneNTThreeMinorCode >= 1 && g.OneNTThreeMinorCode <= 3,
             "1N63" + n(g.OneNTThreeMinorCode));
    s.append(g.OneNTThreeMajorCode >= 1 && g.OneNTThreeMajorCode <= 4,
             "1N64" + n(g.OneNTThreeMajorCode));
    s.append(g.OneNTTexasCode == 0, "1NT0");
    s.append(g.OneNTTexasCode == 1, "1NT1");

    const int t = g.TwoBidsCode;
    const int cm = g.TwoClubCheaperMinorCode;
    const bool two22 = g.TwoNTOpeningCode == 2;
    // Each two-club variant copies the response module chosen by TwoClubResponse and appends one
    // stem module: cm picks T or C, and a 2NT opening code of 2 picks B over A. For example, t=6
    // and cm=2 with that code give "OP2L46CB".
    const auto twoClubs = [&](bool when, const std::string& stem) {
        s.copy(when && o.TwoClubResponse == 0, "OP2LNEG");
        s.copy(when && o.TwoClubResponse == 1, "OP2LWAI");
        s.append(when && cm == 1 && !two22, stem + "TA");
        s.append(when && cm == 1 && two22, stem + "TB");
        s.append(when && cm == 2 && !two22, stem + "CA");
        s.append(when && cm == 2 && two22, stem + "CB");
    };
    s.chapter(5);
    s.copy(t == 1, "OP2L41");
    twoClubs(in(t, {2, 3, 4}), "OP2L42");
    s.copy(t == 5 && !two22, "OP2L45A");
    s.copy(t == 5 && two22, "OP2L45B");
    twoClubs(t == 6, "OP2L46");
    twoClubs(t == 7, "OP2L47");
    s.copy(t == 8 && !two22, "OP2L48A");
    s.copy(t == 8 && two22, "OP2L48B");
    s.append(t == 3, "OP2L43");
    s.append(t == 4, "OP2L44");
    const int w = g.WeakTwoRangeCode;
    const bool rangeOk = w >= 1 && w <= 4;
    const std::string v = g.WeakTwoTwoNTCode == 1 ? "O" : g.WeakTwoTwoNTCode == 2 ? "F" : "";
    // The loops try every kind and range but append only the one matching w and v, so w=3 with
    // WeakTwoTwoNTCode 2 gives "OP2H83F". A code other than 1 or 2 leaves v empty, and nothing
    // matches.
    const auto weakTwos = [&](bool when, const std::string& stem) {
        for (const char* kind : {"O", "F"}) {
            for (int range = 1; range <= 4; ++range) {
                s.append(when && rangeOk && range == w && v == kind, stem + n(range) + kind);
            }
        }
        s.append(when && g.WeakTwoNewSuitCode == 1, "OP2DN");
        s.append(when && g.WeakTwoNewSuitCode == 2, "OP2DF");
    };
    weakTwos(t == 2, "OP2D8");
    weakTwos(in(t, {3, 4, 5, 8}), "OP2H8");
}

void strongOpeningChapters(Steps& s, const GeneratorSettings& g, const SystemOptions& o) {
    // Responses codes outside 1 to 3 fall to 4. Opening codes 1, 2 and anything else map to 3, 2
    // and 1, so opening code 2 with responses 3 copies "OP2N4273.S06".
    const int r = in(g.TwoNTResponsesCode, {1, 2, 3}) ? g.TwoNTResponsesCode : 4;
    const int opening = g.TwoNTOpeningCode == 1 ? 3 : g.TwoNTOpeningCode == 2 ? 2 : 1;
    s.chapter(6);
    s.copy(true, "OP2N4" + n(opening) + "7" + n(r));
    s.append(in(g.TwoNTResponsesCode, {1, 3}) && g.TwoNTTexasCode == 0, "OP2N71T0");
    s.append(in(g.TwoNTResponsesCode, {2, 4}) && g.TwoNTTexasCode == 0, "OP2N72T0");
    s.append(g.TwoNTTexasCode == 1, "OP2NT1");
    s.append(g.ThreeNTOpeningCode == 1, "OP3N2527");
    s.append(g.ThreeNTOpeningCode == 2, "OP3NGMBL");
    s.append(g.ThreeNTOpeningCode == 3, "OP3NACOL");
    s.append(g.ThreeBidsCode >= 1 && g.ThreeBidsCode <= 3, "OP3L" + n(g.ThreeBidsCode));

    const int fourNT = o.FourNTConvention;
    const int keyCard = o.KeyCardResponses;
    s.chapter(7);
    s.copy(true, "SLAM1");
    s.append(fourNT == 0, "SLAM2S");
    s.append(fourNT == 1 && keyCard == 0, "SLAM2C03");
    s.append(fourNT == 1 && keyCard == 1, "SLAM2C14");
    s.append(fourNT == 2 && keyCard == 0, "SLAM2K03");
    s.append(fourNT == 2 && keyCard == 1, "SLAM2K14");
    s.append(true, "SLAM3");
}

void competitiveChapters(Steps& s, const GeneratorSettings& g, const SystemOptions& o) {
    s.chapter(8);
    // Double code 2, jump raise code 1 and a nonzero WeakJumpShift give "OFD2K1J2". Either code
    // outside 1 or 2 leaves chapter 8 without its copy.
    s.copy(in(g.NegativeDoubleCode, {1, 2}) && in(g.PreemptiveJumpRaiseCode, {1, 2}),
           "OFD" + n(g.NegativeDoubleCode) + "K" + n(g.PreemptiveJumpRaiseCode) + "J" +
               (o.WeakJumpShift != 0 ? "2" : "1"));
    // Each ==/!= pair of conditions below appends exactly one of its two modules.
    s.append(g.SupportDoubleCode == 2, "OFI2");
    s.append(g.MaximalDoubleCode == 1, "OFH1");
    s.append(g.MaximalDoubleCode != 1, "OFH2");
    s.append(g.TruscottTwoNTCode == 1, "OFF1");
    s.append(g.TruscottTwoNTCode != 1, "OFF2");
    s.append(g.OneNTLebensohlCode != 0, "OF671");
    s.append(g.OneNTLebensohlCode == 0, "OF670");

    const int ov = g.OvercallCode;
    const int level = g.OneLevelOvercallCode;
    const bool weakJump = ov >= 1 && ov <= 3;
    s.chapter(9);
    s.copy(g.SandwichNotrumpCode == 1, "OVJ1");
    s.copy(g.SandwichNotrumpCode != 1, "OVJ2");
    s.append(g.TakeoutDoubleCode == 1, "OVC1");
    s.append(g.TakeoutDoubleCode != 1, "OVC2");
    s.append(level >= 1 && level <= 5,
             "OVA" + n(level) + (g.FourCardOvercallCode == 1 ? "1" : "2"));
    // (ov - 1) % 3 + 1 folds codes 1 to 6 onto 1 to 3, so ov=5 with level 4 gives "OVB24". A level
    // of 3 or less, zero included, picks the "1" suffix.
    s.append(ov >= 1 && ov <= 6, "OVB" + n((ov - 1) % 3 + 1) + (level <= 3 ? "1" : "4"));
    s.append(true, "OVB");
    s.append(weakJump && g.JumpOvercallTwoNTCode == 0, "OVBW");
    s.append(weakJump && g.JumpOvercallTwoNTCode == 1, "OVBWO");
    s.append(weakJump && g.JumpOvercallTwoNTCode == 2, "OVBWF");
    s.append(ov >= 4, "OVBI");
    s.append(g.DirectCueBidCode == 1, "OVE1");
    s.append(g.DirectCueBidCode == 2, "OVE2");
    s.append(!in(g.DirectCueBidCode, {1, 2}), "OVE3");
    s.append(g.ResponsiveDoubleCode == 1, "OVG1");
    s.append(g.ResponsiveDoubleCode != 1, "OVG2");

    const bool weakTwos = in(g.TwoBidsCode, {2, 3, 4, 5, 8});
    const int leb = g.WeakTwoLebensohlCode;
    const int leap = g.LeapingMichaelsCode;
    s.chapter(10);
    s.copy(g.OneNTDefenceCode >= 1 && g.OneNTDefenceCode <= 4, "OV65" + n(g.OneNTDefenceCode));
    s.append(weakTwos && leb == 1 && leap == 1, "OVWK2");
    s.append(weakTwos && leb == 1 && leap == 2, "OVWK2M");
    s.append(weakTwos && leb == 2 && leap == 1, "OVWK2L");
    s.append(weakTwos && leb == 2 && leap == 2, "OVWK2LM");
    s.append(true, "OV");

    s.chapter(11);
    // Chapter 11 is a single copied module and the last step of the list, the one whose failure
    // the summary writer counts.
    s.copy(true, "OVROPEN");
}

}  // namespace

std::vector<SummaryStep> SummarySteps(const GeneratorSettings& g, const SystemOptions& o) {
    Steps s(1);
    // The helpers run in chapter order, each setting its own chapters, so the steps come out
    // grouped by chapter from 1 to 11.
    openingChapters(s, g);
    notrumpAndTwoBidChapters(s, g, o);
    strongOpeningChapters(s, g, o);
    competitiveChapters(s, g, o);
    // The index comes first as a fixed copy into chapter 0, named "SUMMINDX.001" rather than by a
    // chapter extension. The chapter steps follow in the order the helpers added them.
    std::vector<SummaryStep> steps = {{0, "SUMMINDX.001", false}};
    for (SummaryStep& step : s.take()) steps.push_back(std::move(step));
    return steps;
}

}  // namespace quorvel::compiler
