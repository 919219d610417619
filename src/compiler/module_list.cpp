/*
 * Builds the ordered list of module file names for a system from the generator settings and
 * options. A nonzero base system takes a fixed strong-club list and replaces the symbols.
 * Otherwise the four seat openings, the notrump and 2NT groups, the two-bids and then the raise,
 * response and competition steps append to one Modules list in that order. Each choice adds one
 * entry, empty when no alternative holds, and entries past kMaxModules are dropped.
 */
#include "compiler/module_list.h"

#include "compiler/condition_symbols.h"
#include "compiler/module_list_builder.h"

namespace quorvel::compiler {

using namespace modulelist;

namespace {

// The opening modules of one seat position.
void openings(Modules& m, const GeneratorSettings& g, int seat) {
    // Seats 1 and 2 share .001, seat 3 uses .003 and seat 4 .004; e.g. seat 2 with approach 6 and
    // range 2 adds OP1LST5D.001.
    const std::string e = seat <= 2 ? "001" : seat == 3 ? "003" : "004";
    const int a = g.GeneralApproachCode;
    const int r = g.OneNTRangeCode;
    const int t = g.TwoBidsCode;
    // Range codes up to 3 take the strong stem and others the weak one, the same split
    // notrumpGroup uses.
    const std::string stem = r <= 3 ? "OP1LST" : "OP1LWK";
    m.add("OP.00" + digit(seat));
    // Approach codes of 2 or below depend on the 4432 code; an approach above 6, or a 4432 code
    // outside 1-3, leaves an empty entry.
    m.choose({{a <= 2 && g.Opening4432Code == 1, stem + "41." + e},
              {a <= 2 && g.Opening4432Code == 2, stem + "42." + e},
              {a <= 2 && g.Opening4432Code == 3, stem + "43." + e},
              {in(a, {3, 4, 5}), stem + "5M." + e},
              {a == 6, stem + "5D." + e}});
    // Ranges 1-4 have one .001 module each; only range 5 varies by seat.
    m.choose({{r >= 1 && r <= 4, "OP1N3" + digit(r) + ".001"}, {r == 5, "OP1N35." + e}});
    m.choose({{g.TwoNTOpeningCode == 1, "OP2N2021.001"},
              {g.TwoNTOpeningCode == 2, "OP2N2122.001"},
              {g.TwoNTOpeningCode == 3, "OP2N2224.001"}});
    m.choose({{g.ThreeNTOpeningCode == 1, "OP3N2527.001"},
              {g.ThreeNTOpeningCode == 2, seat == 4 ? "OP3NGMBL.004" : "OP3NGMBL.001"},
              {g.ThreeNTOpeningCode == 3, "OP3NACOL.001"}});
    // Code 7 is the only one that varies by seat, e.g. seat 3 and code 7 give OP2L47.003.
    m.chooseIn(t, 1, 8, [&](int v) { return "OP2L4" + digit(v) + (v == 7 ? "." + e : ".001"); });
    // The diamond range module comes only with code 2 and the major one with codes 2, 3, 4, 5 and
    // 8, matching the continuations twoBids adds.
    if (t == 2)
        m.chooseIn(g.WeakTwoRangeCode, 1, 4, [&](int w) { return "OP2D8" + digit(w) + "." + e; });
    if (in(t, {2, 3, 4, 5, 8})) {
        m.chooseIn(g.WeakTwoRangeCode, 1, 4, [&](int w) { return "OP2H2S8" + digit(w) + "." + e; });
    }
    m.add("OP3L." + e);
}

// The strong or weak notrump group.
void notrumpGroup(Modules& m, const GeneratorSettings& g, const SystemOptions& o) {
    const bool strong = g.OneNTRangeCode <= 3;
    const std::string p = strong ? "1NST" : "1NWK";
    const int t = g.OneNTTwoLevelCode;
    const int d = g.OneNTDefenceCode;
    // With the strong-notrump double option, the base .001 module is left out and 1NSTDBL replaces
    // the defence choice below.
    if (!(strong && o.StrongOneNTDouble == 1)) m.add(p + ".001");
    // Code 1 has its own 621 module and every other code uses 62J; codes 2 to 5 add one more
    // module.
    m.add(t == 1 ? p + "621.001" : p + "62J.001");
    if (t == 2 || t == 3) m.add(p + "6223.001");
    if (t == 4) m.add(p + "624.001");
    if (t == 5) m.add(p + "625.001");
    if (t != 4) m.add(g.OneNTThreeMinorCode == 3 ? p + "633.001" : p + "631.001");
    m.add(g.OneNTThreeMajorCode == 3 ? p + "643.001" : p + "641.001");
    if (strong && o.StrongOneNTDouble == 1) {
        m.add("1NSTDBL.001");
    } else {
        m.chooseIn(d, 1, 4, [&](int v) { return p + "65" + digit(v) + ".001"; });
    }
    m.add(g.OneNTTexasCode != 0 ? p + "T1.001" : p + "T0.001");
    // Indexed [Lebensohl code][defence code - 1][entry]; e.g. a strong notrump with Lebensohl 1
    // and defence 4 gives 1NSTC40.001, 1NSTD41.001 and 1NSTHS11.001.
    static const char* const kDefence[2][4][3] = {
        {{"C10", "D10", "HS10"},
         {"C20", "D10", "HS10"},
         {"C30", "D30", "HS10"},
         {"C40", "D40", "HS10"}},
        {{"C11", "D11", "HS11"},
         {"C21", "D11", "HS11"},
         {"C31", "D31", "HS11"},
         {"C40", "D41", "HS11"}},
    };
    const int leb = g.OneNTLebensohlCode;
    for (int i = 0; i < 3; ++i) {
        // The range check comes before the index, so the table is never read out of bounds;
        // unknown codes add three empty entries.
        const bool known = d >= 1 && d <= 4 && (leb == 0 || leb == 1);
        m.add(known ? p + kDefence[leb][d - 1][i] + ".001" : std::string{});
    }
    if (!strong && o.WeakOneNTEscape == 1) m.add("1NWKESC.001");
}

// The notrump openings, then the strong or weak notrump group.
void notrumpOpenings(Modules& m, const GeneratorSettings& g, const SystemOptions& o) {
    const int r = g.OneNTRangeCode;
    // An unknown range adds one empty entry and skips the rest, including notrumpGroup.
    if (r < 1 || r > 5) {
        m.add({});
        return;
    }
    const std::string base = "1N3" + digit(r);
    // Stayman codes other than 1 and 2 leave s empty, so each stayman entry below is added as an
    // empty entry.
    const std::string s = g.OneNTStaymanCode == 1 ? "fs" : g.OneNTStaymanCode == 2 ? "ns" : "";
    const int t = g.OneNTTwoLevelCode;
    const auto stayman = [&](const std::string& ext) { return s.empty() ? "" : base + s + ext; };
    // With range 2 and two-level code 3, for example, this gives 1N32623.001.
    const auto numbered = [&](const std::string& part, int v, int max, const std::string& ext) {
        return v >= 1 && v <= max ? base + part + digit(v) + ext : std::string{};
    };
    m.add(base + ".001");
    m.add(stayman(".001"));
    m.add(numbered("62", t, 5, ".001"));
    if (t != 4) m.add(numbered("63", g.OneNTThreeMinorCode, 3, ".001"));
    m.add(numbered("64", g.OneNTThreeMajorCode, 4, ".001"));
    // Texas codes above 1 give an empty entry here, while notrumpGroup treats any nonzero code as
    // T1.
    m.add(g.OneNTTexasCode == 0 ? base + "T0.001" : g.OneNTTexasCode == 1 ? base + "T1.001" : "");
    m.add(base + ".002");
    m.add(stayman(".002"));
    m.add(stayman(".003"));
    m.add(numbered("62", t, 5, ".002"));
    if (t != 1) m.add(base + "62j.002");
    if (t != 4) m.add(numbered("63", g.OneNTThreeMinorCode, 3, ".002"));
    m.add(numbered("64", g.OneNTThreeMajorCode, 4, ".002"));
    notrumpGroup(m, g, o);
}

// The 2NT openings and the 2NT rebids after 2C and 2D.
void twoNotrump(Modules& m, const GeneratorSettings& g) {
    const int s = g.TwoNTResponsesCode;
    // For the .001 module, response codes 1-3 keep their value and others become 4; for the .002
    // module, 1 and 3 keep theirs and others become 2. Code 4, for example, gives 74 and 72.
    const int a = in(s, {1, 2, 3}) ? s : 4;
    const int b = s == 1 ? 1 : s == 3 ? 3 : 2;
    const auto group = [&](const std::string& p, bool withSecond) {
        m.add(p + ".001");
        m.add(p + "7" + digit(a) + ".001");
        m.add(g.TwoNTTexasCode != 0 ? p + "T1.001" : p + "T0.001");
        if (withSecond) m.add(p + ".002");
        if (s == 1 || s == 2) m.add(p + "ST.002");
        if (s == 4) m.add(p + "PU.002");
        m.add(p + "7" + digit(b) + ".002");
    };
    const int opening = g.TwoNTOpeningCode;
    // Opening codes outside 1-3 add no opening group, but 2N.003 is added in every case.
    if (in(opening, {1, 2, 3}))
        group(opening == 1 ? "2N2021" : opening == 2 ? "2N2122" : "2N2224", true);
    m.add("2N.003");
    if (g.TwoBidsCode >= 2 && g.TwoBidsCode <= 8) {
        // Opening codes 1 and 3 share the 2N2C22 group; code 2 uses 2N2C23.
        if (opening == 1 || opening == 3) group("2N2C22", false);
        if (opening == 2) group("2N2C23", false);
    }
    if (g.TwoBidsCode == 5 || g.TwoBidsCode == 8) {
        m.add("2N2D.001");
        // Response codes other than 2 and 4 share the 7173 modules.
        m.add(s == 2 ? "2N2D72.001" : s == 4 ? "2N2D74.001" : "2N2D7173.001");
        m.add(g.TwoNTTexasCode != 0 ? "2N2DT1.001" : "2N2DT0.001");
        m.add(s == 2 || s == 4 ? "2N2D72.002" : "2N2D7173.002");
        m.add(s == 4 ? "2N2DPU.002" : "2N2DST.002");
    }
}

// The weak-two continuation suffix: 2NT response and new-suit response.
std::string weakTwoSuffix(const GeneratorSettings& g) {
    const int n = g.WeakTwoTwoNTCode;
    const int f = g.WeakTwoNewSuitCode;
    // Both codes must be 1 or 2, else no suffix; e.g. 2NT code 2 and new-suit code 1 give "FN".
    if (!in(n, {1, 2}) || !in(f, {1, 2})) return {};
    return std::string(1, n == 1 ? 'O' : 'F') + (f == 1 ? 'N' : 'F');
}

void weakTwoContinuations(Modules& m, const GeneratorSettings& g, bool diamonds, bool majors) {
    const int l = g.WeakTwoLebensohlCode;
    const std::string suffix = weakTwoSuffix(g);
    // Lebensohl codes other than 1 and 2, or an empty suffix, still add an empty entry.
    if (diamonds) m.choose({{l == 1, "2D42.002"}, {l == 2, "2D42L.002"}});
    if (majors) m.choose({{l == 1, "2H2S.002"}, {l == 2, "2H2SL.002"}});
    if (diamonds) m.add(suffix.empty() ? "" : "2D42" + suffix + ".001");
    if (majors) m.add(suffix.empty() ? "" : "2H2S" + suffix + ".001");
}

// Three-level openings, two-bids and 3NT.
void twoBids(Modules& m, const GeneratorSettings& g, const SystemOptions& o) {
    const int t = g.TwoBidsCode;
    const auto cheaperMinor = [&] {
        m.choose({{g.TwoClubCheaperMinorCode == 1, "2CTRAD.001"},
                  {g.TwoClubCheaperMinorCode == 2, "2CCHEAP.001"}});
    };
    m.add("3L.001");
    if (t == 1) m.add("2L41.001");
    if (in(t, {2, 3, 4})) {
        m.add("2C.001");
        m.add("2D4" + digit(t) + ".001");
        m.add("2H2S.001");
        cheaperMinor();
    }
    if (t == 5) {
        // Code 5 uses a combined 2C2D module, with the W variant when PositiveWaiting is nonzero.
        m.add(o.PositiveWaiting == 0 ? "2C2D45.001" : "2C2D45W.001");
        m.add("2H2S.001");
    }
    if (t == 6 || t == 7) {
        m.add("2C.001");
        m.add("2L4" + digit(t) + ".001");
        m.add("2LACO.001");
        cheaperMinor();
    }
    if (t == 8) {
        m.add("2C2D48.001");
        m.add("2H2S.001");
    }
    // Diamond continuations come only with code 2, major ones with the codes that added 2H2S.001.
    weakTwoContinuations(m, g, t == 2, in(t, {2, 3, 4, 5, 8}));
    m.choose({{g.ThreeNTOpeningCode == 1, "3N2527.001"},
              {g.ThreeNTOpeningCode == 2, "3NGMBL.001"},
              {g.ThreeNTOpeningCode == 3, "3NACOL.001"}});
}

}  // namespace

std::vector<std::string> BuildModuleList(const GeneratorSettings& g, const SystemOptions& o,
                                         std::vector<std::string>& symbols) {
    Modules m;
    // Any nonzero base system returns early with this list; base system 1 also gets the 2NT
    // modules and the OV5 rather than OV4 modules.
    if (o.BaseSystem != 0) {
        // The symbol list passed in is overwritten with the strong-club symbols.
        symbols = strongClubSymbols(g, o);
        for (const char* name : {"OP.001", "ARTOP.001", "OP.002", "ARTOP.001", "OP.003",
                                 "ARTOP.003", "OP.004", "ARTOP.004", "ARTRESP.001"}) {
            m.add(name);
        }
        notrumpOpenings(m, g, o);
        if (o.BaseSystem == 1) twoNotrump(m, g);
        m.add("3L.001");
        m.add("3NGMBL.001");
        m.add("2H2S.001");
        // Only the major continuations are added here; the diamond entries are not.
        weakTwoContinuations(m, g, false, true);
        for (const char* name : {"ARTOVDUM.001", "ARTOV.001", "ARTOV.002"}) m.add(name);
        m.add(o.BaseSystem == 1 ? "OV5HD2.002" : "OV4HD2.002");
        m.add(o.BaseSystem == 1 ? "OV5SD2.002" : "OV4SD2.002");
        for (const char* name :
             {"ARTOV.003", "ARTOV.004", "ARTROPEN.004", "ARTOV.005", "ARTOV.006", "ARTOV1C.001",
              "ARTOV1CN.001", "ARTOV2C.001", "ARTOV2D.001", "ARTEXT1.001", "ARTEXT2.001",
              "ARTEXT3.001", "OPLINK.002", "OPLINK43.003", "OPLINK43.004"}) {
            m.add(name);
        }
        return m.take();
    }
    // Seat openings come first, in seat order, before the shared groups.
    for (int seat = 1; seat <= 4; ++seat) openings(m, g, seat);
    notrumpOpenings(m, g, o);
    twoNotrump(m, g);
    twoBids(m, g, o);
    raiseModules(m, g);
    responseModules(m, g);
    competitionModules(m, g, o);
    return m.take();
}

}  // namespace quorvel::compiler
