// The natural module list after the openings and two-bids: raises, responses to one of a
// suit, opener's rebids, overcalls, competition and the opening links.
#include "compiler/module_list_builder.h"

namespace quorvel::compiler::modulelist {

namespace {

// Called by raiseModules when the major-raise code j is 5 or less. With approach a of 1 or 3 only
// the first list is used and the function returns. At most one of its four entries holds: a=3,
// j=2, mi=2 picks 5AL1ML.011, while a=1 with j=2 matches none.
void limitRaises(Modules& m, int a, int j, int mi) {
    if (a == 1 || a == 3) {
        m.choose({{a == 1 && j == 1 && mi == 1, "4AFCMF.011"},
                  {a == 3 && j == 1 && mi == 1, "5AFCMF.011"},
                  {a == 3 && j == 2 && mi == 1, "5AL1MF.011"},
                  {a == 3 && j == 2 && mi == 2, "5AL1ML.011"}});
        return;
    }
    // Reached only when a is neither 1 nor 3. This list depends on mi==2, so with any other mi
    // none of its entries holds.
    m.choose({{j == 3 && mi == 2, "4E5EL2ML.011"},
              {j == 4 && mi == 2, "4E5EVSML.011"},
              {j == 5 && mi == 2, "4E5ETSML.011"}});
    // Here a=2 and a=6 share the 4E names and a=4 takes the 5E ones; a=5, or j outside 3-5,
    // matches no entry. For example a=6, j=4 gives 4EVSH.011.
    m.choose({{in(a, {2, 6}) && j == 3, "4EL2H.011"},
              {in(a, {2, 6}) && j == 4, "4EVSH.011"},
              {in(a, {2, 6}) && j == 5, "4ETSH.011"},
              {a == 4 && j == 3, "5EL2H.011"},
              {a == 4 && j == 4, "5EVSH.011"},
              {a == 4 && j == 5, "5ETSH.011"}});
    // Unlike the list above, a=6 is grouped with a=4 here, so a=6, j=4 adds 5EVSS.011 beside the
    // 4EVSH.011 chosen above.
    m.choose({{a == 2 && j == 3, "4EL2S.011"},
              {a == 2 && j == 4, "4EVSS.011"},
              {a == 2 && j == 5, "4ETSS.011"},
              {in(a, {4, 6}) && j == 3, "5EL2S.011"},
              {in(a, {4, 6}) && j == 4, "5EVSS.011"},
              {in(a, {4, 6}) && j == 5, "5ETSS.011"}});
}

// Called when j is above 5. The first list depends only on a and mi: mi=1 matches none of its
// entries, and a=5 has its own pair of names.
void conventionalRaises(Modules& m, int a, int j, int mi) {
    m.choose({{in(a, {1, 3}) && mi == 2, "4A5AML.011"},
              {in(a, {1, 3}) && mi == 3, "4A5AMI.011"},
              {in(a, {2, 4, 6}) && mi == 2, "4E5ESPML.011"},
              {in(a, {2, 4, 6}) && mi == 3, "4E5ESPMI.011"},
              {a == 5 && mi == 2, "2GML.011"},
              {a == 5 && mi == 3, "2GMI.011"}});
    // j of 7 and j of 8 share the same names here; otherResponses is where they are told apart.
    const bool jacoby = j == 7 || j == 8;
    // These adds are not exclusive with the list below. For a=6 with j of 7 or 8, 4M2J2SH.011 is
    // added here and the list below picks 5M2J2SS.011.
    if (in(a, {2, 6}) && j == 6) m.add("4EL3H.011");
    if (a == 4 && j == 6) m.add("5EL3H.011");
    if (in(a, {1, 2, 6}) && jacoby) m.add("4M2J2SH.011");
    if (in(a, {3, 4}) && jacoby) m.add("5M2J2SH.011");
    // At most one entry holds. Only a of 1, 3 and 5 have a j=9 name, so a of 2, 4 or 6 with j=9
    // adds nothing from this list.
    m.choose({{a == 2 && j == 6, "4EL3S.011"},
              {in(a, {4, 6}) && j == 6, "5EL3S.011"},
              {in(a, {1, 2}) && jacoby, "4M2J2SS.011"},
              {in(a, {3, 4, 6}) && jacoby, "5M2J2SS.011"},
              {a == 1 && j == 9, "4A3N.011"},
              {a == 3 && j == 9, "5A3N.011"},
              {a == 5 && jacoby, "2G2J2S.011"},
              {a == 5 && j == 9, "2G3N.011"}});
}

// COM.012 is always added; every list after it is keyed on the approach a alone. a=6 sits with 1-2
// in the heart lists and with 3-4 in the spade lists, so it gets 1H_24M.012 but 1S_25A5E.012.
void majorResponses(Modules& m, int a) {
    m.add("COM.012");
    m.choose({{in(a, {1, 2, 6}), "1H_24M.012"},
              {in(a, {3, 4}), "1H_25A5E.012"},
              {a == 5, "1H_22G.012"}});
    m.choose({{in(a, {1, 2}), "1S_24M.012"},
              {in(a, {3, 4, 6}), "1S_25A5E.012"},
              {a == 5, "1S_22G.012"}});
    // In these two lists a=5 shares the 5M names instead of having its own 2G name, unlike the
    // lists around them.
    m.choose({{in(a, {1, 2, 6}), "4MH.012"}, {in(a, {3, 4, 5}), "5MH.012"}});
    m.choose({{in(a, {1, 2}), "4MS.012"}, {a >= 3 && a <= 6, "5MS.012"}});
    m.choose({{in(a, {1, 2, 6}), "1H1N4M.012"},
              {in(a, {3, 4}), "1H1N5A5E.012"},
              {a == 5, "1H1N2G.012"}});
    m.choose({{in(a, {1, 2}), "1S1N4M.012"},
              {in(a, {3, 4, 6}), "1S1N5A5E.012"},
              {a == 5, "1S1N2G.012"}});
}

// j is the major-raise code and mi the minor-raise code. Both mi=1 and mi=2 add MFML.012 along
// with one name of their own; any other mi, including 0, adds only MI.012.
void otherResponses(Modules& m, int a, int j, int mi) {
    if (mi == 1) {
        m.add("MFML.012");
        m.add("MF.012");
    } else if (mi == 2) {
        m.add("MFML.012");
        m.add("ML.012");
    } else {
        m.add("MI.012");
    }
    // a of 1 or 3 selects the first name of each pair. The 1N choice also needs mi of 1 or 2, so
    // a=1 with mi=3 still gets 1C1N6_9.012.
    m.add(in(a, {1, 3}) && in(mi, {1, 2}) ? "1C1N8_11.012" : "1C1N6_9.012");
    m.add(in(a, {1, 3}) ? "1C2N1215.012" : "1C2N1011.012");
    m.add(in(a, {1, 3}) ? "1C3N1618.012" : "1C3N1215.012");
    // Only j=1 gets 1M3MFC.012; every other j, conventional codes included, gets 1M3MLM.012.
    m.add(j == 1 ? "1M3MFC.012" : "1M3MLM.012");
    // j of 7 or 8 skips the approach-based 2N name and gets its own name below. For other j, a=5
    // is grouped with 3.
    if (j != 7 && j != 8) {
        m.choose({{a == 1, "1H2N4A.012"},
                  {in(a, {3, 5}), "1H2N5A2G.012"},
                  {in(a, {2, 4, 6}), "1H2N4E5E.012"}});
    }
    if (j == 7) m.add("1H2N2J.012");
    if (j == 8) m.add("1H2N2S.012");
    // The chain stops at its first match, so the narrow cases win. a=1, j=1 adds only 1H3N4A.012
    // and no 1S name. a=1, j=4 falls through to the fourth branch and adds 1H3N4M.012 and
    // 1S3N4M.012. a=3, j=9 fails the second branch and takes 1H3NFR.012. An approach outside 1-6
    // adds nothing.
    if (a == 1 && j == 1) {
        m.add("1H3N4A.012");
    } else if (a == 3 && in(j, {1, 2})) {
        m.add("1H3N5A.012");
    } else if (in(a, {1, 3, 5}) && j == 9) {
        m.add("1H3NFR.012");
    } else if (in(a, {1, 2})) {
        m.add("1H3N4M.012");
        m.add("1S3N4M.012");
    } else if (in(a, {3, 4, 5})) {
        m.add("1H3N5M.012");
        m.add("1S3N5M.012");
    } else if (a == 6) {
        m.add("1H3N4M.012");
        m.add("1S3N5M.012");
    }
    // The same j values that raiseModules sends to conventionalRaises also add SP.012.
    if (j >= 6) m.add("SP.012");
}

// These lists mirror those in majorResponses under the .013 suffix. Here a=5 always has its own 2G
// names, and a=6 goes with 3-4 only in the spade list.
void rebids(Modules& m, const GeneratorSettings& g, int a, int j) {
    m.add("COM.013");
    m.choose({{in(a, {1, 2, 6}), "4MH.013"}, {in(a, {3, 4}), "5A5EH.013"}, {a == 5, "2GH.013"}});
    m.choose({{in(a, {1, 2}), "4MS.013"}, {in(a, {3, 4, 6}), "5A5ES.013"}, {a == 5, "2GS.013"}});
    if (j == 9) m.add("3NFR.013");
    // The one-over-one 2N setting always adds one of two names. In the two-over-one list a=5
    // overrides the setting. If a is not 5 and the code is neither 1 nor 2, none of its entries
    // holds.
    m.add(g.TwoNTRebidOneOverOneCode == 1 ? "2NO.013" : "2NP.013");
    m.choose({{a == 5, "2NR2G.013"},
              {g.TwoNTRebidTwoOverOneCode == 1 && a != 5, "2NQ.013"},
              {g.TwoNTRebidTwoOverOneCode == 2 && a != 5, "2NR.013"}});
    // j of 3 or more takes the 4TA family with both suit lists. Any j below 3 takes 4TN, whose
    // list has names only for a of 1 and 3.
    if (j >= 3) {
        m.add("4TA.013");
        m.choose({{in(a, {1, 2, 6}), "4TA4MH.013"},
                  {in(a, {3, 4}), "4TA5A5EH.013"},
                  {a == 5, "4TA2GH.013"}});
        m.choose({{in(a, {1, 2}), "4TA4MS.013"},
                  {in(a, {3, 4, 6}), "4TA5A5ES.013"},
                  {a == 5, "4TA2GS.013"}});
    } else {
        m.add("4TN.013");
        m.choose({{a == 1, "4TN4M.013"}, {a == 3, "4TN5A5E.013"}});
    }
    if (j >= 6) m.add("SP.013");
    // A follow-up code outside 1-3 leaves f empty. The add below then receives an empty name, and
    // neither entry of the suited list holds.
    const int follow = g.OneNTRebidFollowUpCode;
    const std::string f = follow == 1 ? "NN" : follow == 2 ? "NF" : follow == 3 ? "CB" : "";
    // The notrump range code is checked first: 3 or less gives ST whatever the 2N rebid setting.
    // For range 4, 2N one-over-one code 2 and follow-up 2, this gives WKPNF.013 and, for a=1,
    // WKP4MNF.013.
    const std::string stem = g.OneNTRangeCode <= 3             ? "ST"
                             : g.TwoNTRebidOneOverOneCode == 1 ? "WKO"
                                                               : "WKP";
    m.add(f.empty() ? "" : stem + f + ".013");
    // a=5 joins 3-4 for the 5M name here, and an approach outside 1-6 gets neither name.
    m.choose({{in(a, {1, 2, 6}) && !f.empty(), stem + "4M" + f + ".013"},
              {in(a, {3, 4, 5}) && !f.empty(), stem + "5M" + f + ".013"}});
    m.add("1_1.012");
    m.choose({{in(a, {1, 2, 6}), "1H1S4M.012"}, {in(a, {3, 4, 5}), "1H1S5M.012"}});
}

// The same five additions run once for each suit letter. The letters A, B, C and E after OV1 plus
// the suit tie each name to one setting; only p + ".001" is added whatever the settings are.
void overcalls(Modules& m, const GeneratorSettings& g) {
    for (const char* x : {"C", "D", "H", "S"}) {
        const std::string p = std::string("OV1") + x;
        m.chooseIn(g.OneLevelOvercallCode, 1, 5,
                   [&](int n) { return p + "A" + digit(n) + ".001"; });
        m.chooseIn(g.OvercallCode, 1, 6, [&](int n) { return p + "B" + digit(n) + ".001"; });
        m.chooseIn(g.TakeoutDoubleCode, 1, 2, [&](int n) { return p + "C" + digit(n) + ".001"; });
        m.chooseIn(g.DirectCueBidCode, 1, 3, [&](int n) { return p + "E" + digit(n) + ".001"; });
        m.add(p + ".001");
    }
}

}  // namespace

// The major-raise code decides which helper runs: 5 or less goes to limitRaises, above 5 to
// conventionalRaises. Both helpers also receive the minor-raise code.
void raiseModules(Modules& m, const GeneratorSettings& g) {
    const int a = g.GeneralApproachCode;
    const int j = g.MajorRaisesCode;
    if (j <= 5) {
        limitRaises(m, a, j, g.MinorRaisesCode);
    } else {
        conventionalRaises(m, a, j, g.MinorRaisesCode);
    }
}

// The four groups are added in a fixed order and all read the same settings. The major-raise code
// is passed to otherResponses and to rebids as j.
void responseModules(Modules& m, const GeneratorSettings& g) {
    const int a = g.GeneralApproachCode;
    majorResponses(m, a);
    otherResponses(m, a, g.MajorRaisesCode, g.MinorRaisesCode);
    rebids(m, g, a, g.MajorRaisesCode);
    overcalls(m, g);
}

// grp is AGR when the one-level overcall code is 3 or less and CON otherwise. It is spliced into
// names in the .003, .004 and .006 blocks. Names are added in blocks by suffix: .002, .003, .004,
// then .005 with .006, then the opening links.
void competitionModules(Modules& m, const GeneratorSettings& g, const SystemOptions& o) {
    const std::string grp = g.OneLevelOvercallCode <= 3 ? "AGR" : "CON";
    const int a = g.GeneralApproachCode;
    const int neg = g.NegativeDoubleCode;
    const int cue = g.DirectCueBidCode;
    const int sandwich = g.SandwichNotrumpCode;
    for (const char* name : {"OV.002", "OV1.006", "OV2.006"}) m.add(name);
    m.chooseIn(g.TruscottTwoNTCode, 1, 2, [](int n) { return "OVF" + digit(n) + ".002"; });
    m.chooseIn(cue, 1, 3, [](int n) { return "OVE" + digit(n) + ".002"; });
    m.chooseIn(neg, 1, 2, [](int n) { return "OVD" + digit(n) + ".002"; });
    // The negative-double code, which TranslateOptions always sets to 1 or 2, is spliced in
    // through digit. a=6 again takes the heart name from the 4 group and the spade name from the 5
    // group.
    const std::string n = digit(neg);
    if (in(a, {1, 2})) {
        m.add("OV4HD" + n + ".002");
        m.add("OV4SD" + n + ".002");
    } else if (in(a, {3, 4, 5})) {
        m.add("OV5HD" + n + ".002");
        m.add("OV5SD" + n + ".002");
    } else if (a == 6) {
        m.add("OV4HD" + n + ".002");
        m.add("OV5SD" + n + ".002");
    }

    // The first two literals are wrapped in std::string so that every element of the braced list
    // has the same type, which the range-for needs to deduce it.
    for (const std::string& name :
         {std::string("OV.003"), std::string("OVDBL.003"), "OV" + grp + ".003"}) {
        m.add(name);
    }
    // The responsive-double code is read twice: once for a plain name and once for a name carrying
    // grp.
    m.chooseIn(g.ResponsiveDoubleCode, 1, 2, [](int v) { return "OVG" + digit(v) + ".003"; });
    m.chooseIn(g.ResponsiveDoubleCode, 1, 2,
               [&](int v) { return "OVG" + digit(v) + grp + ".003"; });
    // Only cue-bid codes 1 and 2 add a name in this block; code 3 adds none.
    if (cue == 1) m.add("OVE1.003");
    if (cue == 2) m.add("OVE2.003");
    // weakJump holds for OvercallCode 1-3 and also for 0, which TranslateOptions leaves when
    // either source option is out of range. With weakJump, a 2NT jump code above 2 matches no
    // entry.
    const bool weakJump = g.OvercallCode <= 3;
    m.choose({{weakJump && g.JumpOvercallTwoNTCode == 0, "OVBW.003"},
              {weakJump && g.JumpOvercallTwoNTCode == 1, "OVBWO.003"},
              {weakJump && g.JumpOvercallTwoNTCode == 2, "OVBWF.003"},
              {!weakJump, "OVBI.003"}});
    if (neg == 2) {
        m.add("OVD2.003");
        m.add("OVD2" + grp + ".003");
    }

    m.add("OV.004");
    m.add("OVROPEN.004");
    m.add(g.MinorRaisesCode != 3 ? "OVML.004" : "OVMI.004");
    m.chooseIn(sandwich, 1, 2, [](int v) { return "OVJ" + digit(v) + ".004"; });
    // Cue codes 1 and 3 share OVE13.004.
    m.choose({{cue == 1 || cue == 3, "OVE13.004"}, {cue == 2, "OVE2.004"}});
    // The sandwich code is read a second time, and this name carries the same BW/BI split that
    // weakJump makes above.
    m.chooseIn(sandwich, 1, 2,
               [&](int v) { return "OVJ" + digit(v) + (weakJump ? "BW.004" : "BI.004"); });
    m.add("OVR.004");
    m.add("OVR" + grp + ".004");
    // The support-double code is 1 plus the option. Only code 2 adds the SD names here; in the
    // .006 block below, codes 1 and 2 take separate branches.
    if (g.SupportDoubleCode == 2) {
        m.add("OVRSD.004");
        m.add("OVR" + grp + "SD.004");
    }

    m.add("OV.005");
    m.add("OVDBL.005");
    // Range codes 1-3 add OVST.005 and codes 4-5 add OVWK.005; any other range code adds neither.
    if (g.OneNTRangeCode >= 1 && g.OneNTRangeCode <= 3) m.add("OVST.005");
    if (g.OneNTRangeCode == 4 || g.OneNTRangeCode == 5) m.add("OVWK.005");
    if (g.SupportDoubleCode == 1) {
        m.add("OV1PD.006");
        if (sandwich == 2) m.add("OVJ2PD.006");
    } else if (g.SupportDoubleCode == 2) {
        m.add("OV1SD.006");
        if (sandwich == 2) m.add("OVJ2SD.006");
    }
    m.add(g.MinorRaisesCode == 3 ? "OVMI.006" : "OVML.006");
    m.add("OVH0.006");
    if (g.MaximalDoubleCode == 1) m.add("OVH1.006");
    if (g.MaximalDoubleCode == 2) m.add("OVH2.006");
    m.add("OV" + grp + ".006");

    // t is the two-bids code. The link name comes from t and the passed-hand reopen option and is
    // added with all three suffixes: t=4 with reopen off gives OPLINK43.002, OPLINK43.003 and
    // OPLINK43.004.
    const int t = g.TwoBidsCode;
    const bool reopen = o.PassedHandReopen != 0;
    if (reopen) {
        m.add("OVROPENP.011");
        m.add("OVROPENP.004");
    }
    const std::string link = t == 2                ? (reopen ? "OPLINKP2" : "OPLINK42")
                             : in(t, {3, 4, 5, 8}) ? (reopen ? "OPLINKP3" : "OPLINK43")
                                                   : (reopen ? "OPLINKP" : "OPLINK");
    for (const char* ext : {".002", ".003", ".004"}) m.add(link + ext);
}

}  // namespace quorvel::compiler::modulelist
