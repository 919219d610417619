// From options to settings, condition symbols and module lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "compiler/condition_symbols.h"
#include "compiler/module_list.h"
#include "compiler/option_translation.h"
#include "module_fixture.h"

namespace quorvel::compiler {
namespace {

// Strips trailing blanks for comparison. For an all-blank symbol, find_last_not_of returns npos,
// npos + 1 wraps to 0, and erase(0) leaves an empty string.
std::vector<std::string> trimmed(const std::vector<std::string>& symbols) {
    std::vector<std::string> out;
    for (std::string s : symbols) out.push_back(s.erase(s.find_last_not_of(' ') + 1));
    return out;
}

struct Built {
    std::vector<std::string> symbols;
    std::vector<std::string> modules;
};
// Runs the same chain a generation runs: options to settings, settings to symbols, and symbols to
// modules. Trimming happens only after BuildModuleList, so the module builder receives the symbols
// exactly as BuildSymbolList made them.
Built build(const SystemOptions& o) {
    const GeneratorSettings g = TranslateOptions(o);
    Built b;
    b.symbols = BuildSymbolList(g, o);
    b.modules = BuildModuleList(g, o, b.symbols);
    b.symbols = trimmed(b.symbols);
    return b;
}

// Splits on ", ". When no separator is left, find returns npos and min clamps end to the text
// size, so the last piece is taken whole. at = end + 2 then passes the size and ends the loop. "a,
// b" gives {"a", "b"}; an empty text gives an empty list.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(", ", at), text.size());
        out.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

// Each case starts from the default options, applies its own change, and checks only the codes it
// names. SCOPED_TRACE puts the case's description on any failure.
TEST(TranslateOptions, Table) {
    struct Case {
        const char* what;
        void (*set)(SystemOptions&);
        void (*check)(const GeneratorSettings&);
    };
    const Case cases[] = {
        {"defaults", [](SystemOptions&) {},
         [](const GeneratorSettings& g) {
             EXPECT_EQ(g.OpeningStrengthCode, 2);
             EXPECT_EQ(g.GeneralApproachCode, 3);
             EXPECT_EQ(g.Opening4432Code, 1);
             EXPECT_EQ(g.TwoNTRebidOneOverOneCode, 1);
             EXPECT_EQ(g.TwoNTRebidTwoOverOneCode, 1);
             EXPECT_EQ(g.OneNTRangeCode, 1);
             EXPECT_EQ(g.OneNTStaymanCode, 2);
             EXPECT_EQ(g.OvercallCode, 1);
             EXPECT_EQ(g.NegativeDoubleCode, 1);
             EXPECT_EQ(g.DirectCueBidCode, 1);
             for (int code :
                  {g.TwoClubCheaperMinorCode, g.WeakTwoLebensohlCode, g.LeapingMichaelsCode,
                   g.FourCardOvercallCode, g.MaximalDoubleCode, g.SupportDoubleCode,
                   g.SandwichNotrumpCode, g.PreemptiveJumpRaiseCode}) {
                 EXPECT_EQ(code, 1);
             }
         }},
        {"12-14 notrump, minimum 12",
         [](SystemOptions& o) {
             o.OneNTRange = 5;
             o.OpeningMinimum = 12;
         },
         [](const GeneratorSettings& g) { EXPECT_EQ(g.OpeningStrengthCode, 11); }},
        {"12-14 notrump, minimum 6",
         [](SystemOptions& o) {
             o.OneNTRange = 5;
             o.OpeningMinimum = 6;
         },
         [](const GeneratorSettings& g) { EXPECT_EQ(g.OpeningStrengthCode, 7); }},
        {"13-15 notrump, minimum 3",
         [](SystemOptions& o) {
             o.OneNTRange = 4;
             o.OpeningMinimum = 3;
         },
         [](const GeneratorSettings& g) { EXPECT_EQ(g.OpeningStrengthCode, 1); }},
        {"two over one wins over the weak notrump",
         [](SystemOptions& o) {
             o.GeneralApproach = 5;
             o.OneNTRange = 4;
             o.TwoNTRebidOneOverOne = 2;
         },
         [](const GeneratorSettings& g) {
             EXPECT_EQ(g.TwoNTRebidTwoOverOneCode, 2);
             EXPECT_EQ(g.TwoNTRebidOneOverOneCode, 1);
         }},
        {"four-card majors keep their 4432 choice, four-response Stayman",
         [](SystemOptions& o) {
             o.GeneralApproach = 2;
             o.Opening4432 = 2;
             o.OneNTStayman = 3;
         },
         [](const GeneratorSettings& g) {
             EXPECT_EQ(g.Opening4432Code, 2);
             // OneNTStayman 3 translates to code 1, which is lower than the default code 2.
             EXPECT_EQ(g.OneNTStaymanCode, 1);
         }},
        {"intermediate jumps, two-level from good 10",
         [](SystemOptions& o) {
             o.JumpOvercall = 2;
             o.TwoLevelOvercall = 3;
         },
         [](const GeneratorSettings& g) { EXPECT_EQ(g.OvercallCode, 6); }},
        {"strong club with five-card majors",
         [](SystemOptions& o) {
             o.BaseSystem = 1;
             o.GeneralApproach = 2;
             o.OneNTRange = 1;
             o.TwoBids = 6;
         },
         [](const GeneratorSettings& g) {
             // BaseSystem 1 overrides the chosen GeneralApproach 2 and OneNTRange 1, and sets
             // WeakTwoLebensohlCode and OneNTDefenceCode even though no option for them was
             // changed.
             EXPECT_EQ(g.GeneralApproachCode, 3);
             EXPECT_EQ(g.OneNTRangeCode, 4);
             EXPECT_EQ(g.TwoBidsCode, 1);
             EXPECT_EQ(g.WeakTwoLebensohlCode, 2);
             EXPECT_EQ(g.OneNTDefenceCode, 4);
             EXPECT_EQ(g.OpeningStrengthCode, 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SystemOptions o = test::defaultOptions();
        c.set(o);
        c.check(TranslateOptions(o));
    }
}

TEST(ConditionSymbols, DefaultsAndEdges) {
    // The default symbol list is compared as a vector, so order and count matter as well as
    // membership.
    EXPECT_EQ(
        build(test::defaultOptions()).symbols,
        split("OPB1, 5H, 5S, 5H2N, 5HAMR, PREP, ST1N, NSPL, FJ2N, F2N, LNG3N, MILIM, NCBS, "
              "3SNV, 3SVL, 2CN22, 1N3CF, CON, JOWK, NGHES, JRLIM, STD_O, STD_D, 2DNEG, 1N3RS, "
              "2NNAT, 2N3MN, XXPEN, NNAMY, NLEAP, DBPEN, SJSC, NRDBL"));

    GeneratorSettings g = TranslateOptions(test::defaultOptions());
    // The code is set on the settings directly, bypassing TranslateOptions, so BuildSymbolList is
    // exercised on that code alone. The list then opens with four symbols in place of the default
    // OPB1.
    g.OpeningStrengthCode = 12;
    const auto strong = trimmed(BuildSymbolList(g, test::defaultOptions()));
    EXPECT_EQ(std::vector<std::string>(strong.begin(), strong.begin() + 4),
              split("OPB2, OPB3, OPU1, OPU2"));

    SystemOptions o = test::defaultOptions();
    // MajorRaises 9 adds three symbols and removes three that the default list has.
    o.MajorRaises = 9;
    const auto art = build(o).symbols;
    for (const char* s : {"SPL", "ART3N", "SPLD"})
        EXPECT_NE(std::find(art.begin(), art.end(), s), art.end()) << s;
    for (const char* s : {"NSPL", "LNG3N", "NAT3N"})
        EXPECT_EQ(std::find(art.begin(), art.end(), s), art.end()) << s;

    o = test::defaultOptions();
    o.OneNTStayman = 3;  // the option, not its code, decides rows 23 and 33
    const auto four = build(o).symbols;
    // Option 3 translates to OneNTStaymanCode 1 (see the table test above), yet these
    // four-response symbols appear, so the symbol builder reads the option itself rather than the
    // code.
    EXPECT_NE(std::find(four.begin(), four.end(), "1N3CN"), four.end());
    EXPECT_NE(std::find(four.begin(), four.end(), "1N4RS"), four.end());

    o = test::defaultOptions();
    // With BaseSystem 2 the list shrinks to nine symbols, none of which open with OPB.
    o.BaseSystem = 2;
    o.OneNTThreeMinor = 2;
    EXPECT_EQ(build(o).symbols, split("5H, 5S, 1N3CN, WK1N, 3LNV, AGR, JOWK, JRPRE, NGHES"));
}

// The options whose calls sit in modules every system shares carry symbols of their own,
// one for each choice, and none of them is in the default list.
TEST(ConditionSymbols, SharedModulesTellTheOptionsApart) {
    // Each case changes one option from the defaults, then requires one symbol present and its
    // counterpart absent.
    const struct {
        void (*set)(SystemOptions&);
        const char* present;
        const char* absent;
    } cases[] = {
        {[](SystemOptions& o) { o.MinorRaises = 1; }, "MIFRC", "MILIM"},
        {[](SystemOptions& o) { o.MinorRaises = 3; }, "MIINV", "MIFRC"},
        {[](SystemOptions& o) { o.MajorRaises = 4; }, "VSWIS", "TSWIS"},
        {[](SystemOptions& o) { o.MajorRaises = 5; }, "TSWIS", "VSWIS"},
        {[](SystemOptions& o) { o.SupportDouble = 1; }, "SUPDB", "SNDNT"},
        {[](SystemOptions& o) { o.SandwichNotrump = 1; }, "SNDNT", "SUPDB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.present);
        SystemOptions o = test::defaultOptions();
        c.set(o);
        const auto symbols = build(o).symbols;
        EXPECT_NE(std::find(symbols.begin(), symbols.end(), c.present), symbols.end());
        EXPECT_EQ(std::find(symbols.begin(), symbols.end(), c.absent), symbols.end());
    }
}

TEST(ModuleList, DefaultNaturalSystem) {
    const auto modules = build(test::defaultOptions()).modules;
    // The module list is not a set. OP1N31.001, OP1LST5M.001 and others recur once per opening
    // block, so the comparison also checks the repetitions and their positions.
    EXPECT_EQ(
        modules,
        split(
            "OP.001, OP1LST5M.001, OP1N31.001, OP2N2021.001, OP3N2527.001, OP2L41.001, OP3L.001, "
            "OP.002, "
            "OP1LST5M.001, OP1N31.001, OP2N2021.001, OP3N2527.001, OP2L41.001, OP3L.001, OP.003, "
            "OP1LST5M.003, OP1N31.001, OP2N2021.001, OP3N2527.001, OP2L41.001, OP3L.003, OP.004, "
            "OP1LST5M.004, OP1N31.001, OP2N2021.001, OP3N2527.001, OP2L41.001, OP3L.004, 1N31.001, "
            "1N31ns.001, 1N31621.001, 1N31631.001, 1N31642.001, 1N31T0.001, 1N31.002, 1N31ns.002, "
            "1N31ns.003, 1N31621.002, 1N31631.002, 1N31642.002, 1NST.001, 1NST621.001, "
            "1NST631.001, "
            "1NST641.001, 1NST651.001, 1NSTT0.001, 1NSTC10.001, 1NSTD10.001, 1NSTHS10.001, "
            "2N2021.001, "
            "2N202171.001, 2N2021T0.001, 2N2021.002, 2N2021ST.002, 2N202171.002, 2N.003, 3L.001, "
            "2L41.001, 3N2527.001, 5AL1ML.011, COM.012, 1H_25A5E.012, 1S_25A5E.012, 5MH.012, "
            "5MS.012, "
            "1H1N5A5E.012, 1S1N5A5E.012, MFML.012, ML.012, 1C1N8_11.012, 1C2N1215.012, "
            "1C3N1618.012, "
            "1M3MLM.012, 1H2N5A2G.012, 1H3N5A.012, COM.013, 5A5EH.013, 5A5ES.013, 2NO.013, "
            "2NQ.013, "
            "4TN.013, 4TN5A5E.013, STNN.013, ST5MNN.013, 1_1.012, 1H1S5M.012, OV1CA5.001, "
            "OV1CB1.001, "
            "OV1CC1.001, OV1CE1.001, OV1C.001, OV1DA5.001, OV1DB1.001, OV1DC1.001, OV1DE1.001, "
            "OV1D.001, "
            "OV1HA5.001, OV1HB1.001, OV1HC1.001, OV1HE1.001, OV1H.001, OV1SA5.001, OV1SB1.001, "
            "OV1SC1.001, OV1SE1.001, OV1S.001, OV.002, OV1.006, OV2.006, OVF1.002, OVE1.002, "
            "OVD1.002, "
            "OV5HD1.002, OV5SD1.002, OV.003, OVDBL.003, OVCON.003, OVG1.003, OVG1CON.003, "
            "OVE1.003, "
            "OVBW.003, OV.004, OVROPEN.004, OVML.004, OVJ1.004, OVE13.004, OVJ1BW.004, OVR.004, "
            "OVRCON.004, OV.005, OVDBL.005, OVST.005, OV1PD.006, OVML.006, OVH0.006, OVH1.006, "
            "OVCON.006, OPLINK.002, OPLINK.003, OPLINK.004"));
    // Restates the count so a length mismatch is reported directly.
    EXPECT_EQ(modules.size(), 140u);
}

// BaseSystem 2 replaces the natural opening and overcall modules with the ARTOP, ARTRESP and ARTOV
// families.
TEST(ModuleList, StrongClubSystems) {
    SystemOptions o = test::defaultOptions();
    o.BaseSystem = 2;
    EXPECT_EQ(
        build(o).modules,
        split(
            "OP.001, ARTOP.001, OP.002, ARTOP.001, OP.003, ARTOP.003, OP.004, ARTOP.004, "
            "ARTRESP.001, "
            "1N33.001, 1N33ns.001, 1N33621.001, 1N33631.001, 1N33642.001, 1N33T0.001, 1N33.002, "
            "1N33ns.002, 1N33ns.003, 1N33621.002, 1N33631.002, 1N33642.002, 1NST.001, 1NST621.001, "
            "1NST631.001, 1NST641.001, 1NST654.001, 1NSTT0.001, 1NSTC40.001, 1NSTD40.001, "
            "1NSTHS10.001, 3L.001, 3NGMBL.001, 2H2S.001, 2H2SL.002, 2H2SON.001, ARTOVDUM.001, "
            "ARTOV.001, ARTOV.002, OV4HD2.002, OV4SD2.002, ARTOV.003, ARTOV.004, ARTROPEN.004, "
            "ARTOV.005, ARTOV.006, ARTOV1C.001, ARTOV1CN.001, ARTOV2C.001, ARTOV2D.001, "
            "ARTEXT1.001, "
            "ARTEXT2.001, ARTEXT3.001, OPLINK.002, OPLINK43.003, OPLINK43.004"));

    // o keeps every other default, so only the base system differs from the run above.
    o.BaseSystem = 1;
    const Built precision = build(o);
    EXPECT_EQ(precision.modules.size(), 62u);
    for (const char* name :
         {"1N34.001", "1NWK654.001", "2N2021.001", "2N.003", "OV5HD2.002", "OV5SD2.002"}) {
        EXPECT_NE(std::find(precision.modules.begin(), precision.modules.end(), name),
                  precision.modules.end())
            << name;
    }
    // For BaseSystem 1 the trimmed symbol list begins with "4H" instead of the default OPB1.
    EXPECT_EQ(precision.symbols.front(), "4H");
}

TEST(ModuleList, ChoicesThatSwapEntries) {
    auto has = [](const std::vector<std::string>& list, const char* name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    SystemOptions o = test::defaultOptions();
    // StrongOneNTDouble 1 swaps 1NST.001 for 1NSTDBL.001 and also drops 1NST651.001 from the list.
    o.StrongOneNTDouble = 1;
    auto list = build(o).modules;
    EXPECT_FALSE(has(list, "1NST.001"));
    EXPECT_TRUE(has(list, "1NSTDBL.001"));
    EXPECT_FALSE(has(list, "1NST651.001"));

    o = test::defaultOptions();
    // With Lebensohl on and OneNTDefence 4, the club, diamond and major-suit defence modules take
    // the variants ending 40, 41 and 11.
    o.OneNTLebensohl = 1;
    o.OneNTDefence = 4;
    list = build(o).modules;
    EXPECT_TRUE(has(list, "1NSTC40.001") && has(list, "1NSTD41.001") && has(list, "1NSTHS11.001"));

    o = test::defaultOptions();
    o.TwoBids = 5;
    // PositiveWaiting 1 takes the 45W variant of the 2C 2D module instead of the plain 2C2D45.001.
    o.PositiveWaiting = 1;
    list = build(o).modules;
    EXPECT_TRUE(has(list, "2C2D45W.001") && has(list, "2H2S.001") && has(list, "2N2D.001"));
    EXPECT_FALSE(has(list, "2C2D45.001"));

    o = test::defaultOptions();
    o.GeneralApproach = 1;
    o.MajorRaises = 6;  // a combination the option form never offers
    list = build(o).modules;
    // The builder does not fail on this combination. It puts an empty name in the list, which the
    // reachability test below skips.
    EXPECT_TRUE(has(list, ""));
}

// Random option sets within their ranges: every name produced is one of the 738, and
// between them they produce all 738.
TEST(ModuleList, EveryNameIsKnownAndReachable) {
    // AllModuleNames must hold 738 distinct names. The ASSERT stops the test if the table has
    // duplicates or a different count.
    const std::set<std::string> known(AllModuleNames().begin(), AllModuleNames().end());
    ASSERT_EQ(known.size(), 738u);
    std::set<std::string> seen;
    // A fixed seed makes the 6000 rounds the same on every run, so a name reported unseen is
    // reproducible.
    std::mt19937 random(738);
    for (int round = 0; round < 6000; ++round) {
        SystemOptions o = test::defaultOptions();
        for (const OptionField& f : optionFields()) {
            // Each field is assigned through its member pointer, uniformly within [min, max]. For
            // min 1 and max 3, random() % 3 gives 0 to 2, and adding min gives 1 to 3.
            o.*f.field =
                f.min + static_cast<int>(random() % static_cast<unsigned>(f.max - f.min + 1));
        }
        // Two rounds in three force BaseSystem 0, so the natural-system modules get most rounds.
        // Every third round keeps the random base system to reach the strong-club modules.
        if (round % 3 != 0) o.BaseSystem = 0;
        for (const std::string& name : build(o).modules) {
            if (name.empty()) continue;
            EXPECT_TRUE(known.count(name)) << name;
            seen.insert(name);
        }
    }
    std::vector<std::string> unseen;
    // std::set iterates in sorted order, which set_difference requires of both ranges.
    std::set_difference(known.begin(), known.end(), seen.begin(), seen.end(),
                        std::back_inserter(unseen));
    EXPECT_EQ(unseen, std::vector<std::string>{});
}

TEST(ModuleList, TestModeMarksTheModulesUsed) {
    TestModeTable table = {{' ', "OP.001", "     "},
                           {' ', "OP1LST5M.001", "5H   "},
                           {' ', "OP1LST5M.001", "4H   "},
                           {' ', "UNUSED.001", "     "}};
    // MarkTestModeTable matches module names without regard to case, as op1lst5m.001 shows. A row
    // with blank symbols is marked when its module is used. A row with a symbol is marked only if
    // that symbol is among the given ones, so the 5H row is marked and the 4H row is not. Each
    // used module without a row is reported.
    const auto missing = MarkTestModeTable(table, {"OP.001", "op1lst5m.001", "NEW.001"}, {"5H   "});
    EXPECT_EQ(missing, std::vector<std::string>{"NEW.001 not found in SYKTEST.LOG (Test Mode)"});
    // Each row is printed as its mark, a blank, the module name padded to 14 columns, and the
    // 5-column symbol field, ending in CR LF. Unmarked rows start with a blank.
    EXPECT_EQ(testModeTableText(table),
              "* OP.001             \r\n* OP1LST5M.001  5H   \r\n  OP1LST5M.001  4H   \r\n"
              "  UNUSED.001         \r\n");
}

}  // namespace
}  // namespace quorvel::compiler
