/*
 * Builds the condition-symbol list of a system from its generator settings and options. Each
 * option code maps to fixed symbol names, added in order: opening, then response, then competitive
 * symbols. The list is capped at kMaxSymbols, and any later addition is dropped silently, so this
 * order decides which symbols survive. strongClubSymbols builds a separate fixed list driven only
 * by the base system and one notrump code.
 */
#include "compiler/condition_symbols.h"

#include "compiler/choices.h"
#include "compiler/module_line.h"

namespace quorvel::compiler {

namespace {

class Symbols {
public:
    void add(const char* symbol) {
        // Symbols are stored padded by paddedSymbol; once the cap is reached, further calls do
        // nothing.
        if (m_list.size() < kMaxSymbols) m_list.push_back(paddedSymbol(symbol));
    }
    // `choices` indexed from `first`: the one for `value`, nothing when it is out of reach.
    void pick(int value, int first, std::initializer_list<const char*> choices) {
        const int at = value - first;
        // Example: with first 3 and {"5HAMR", "5HEUR", "5H2G"}, value 4 adds "5HEUR", while 2 or 6
        // adds nothing.
        if (at >= 0 && at < static_cast<int>(choices.size())) add(choices.begin()[at]);
    }
    // Moves the list out, leaving the member in a moved-from state, so each builder calls take
    // once at the end.
    std::vector<std::string> take() { return std::move(m_list); }

private:
    std::vector<std::string> m_list;
};

void openingSymbols(Symbols& s, const GeneratorSettings& g) {
    const int strength = g.OpeningStrengthCode;
    // Worked cases: strength 8 adds OPB2, OPB3 and OPU1; strength 12 adds OPB2, OPB3, OPU1 and
    // OPU2; codes 1, 5 and 9 add no OPB symbol.
    if (in(strength, {2, 6, 10})) s.add("OPB1");
    if (in(strength, {3, 7, 11})) s.add("OPB2");
    if (in(strength, {4, 8, 12})) {
        s.add("OPB2");
        s.add("OPB3");
    }
    if (strength >= 5 && strength <= 8) s.add("OPU1");
    if (strength >= 9) {
        s.add("OPU1");
        s.add("OPU2");
    }
    const int a = g.GeneralApproachCode;
    // Approach code 0, or any code above 6, adds none of the suit symbols.
    if (a == 1 || a == 2) {
        s.add("4H");
        s.add("4S");
    } else if (a >= 3 && a <= 5) {
        s.add("5H");
        s.add("5S");
    } else if (a == 6) {
        s.add("4H");
        s.add("5S");
    }
    if (a == 3 || a == 4) s.add("5H2N");
    s.pick(a, 3, {"5HAMR", "5HEUR", "5H2G"});
    s.pick(g.Opening4432Code, 1, {"PREP", "MJ1ST", "LW1ST"});
    s.add(g.OneNTRangeCode <= 3 ? "ST1N" : "WK1N");
    // The 2NT rebid choice adds a symbol here only when the 1NT range code is 4 or more.
    if (g.OneNTRangeCode >= 4) s.pick(g.TwoNTRebidOneOverOneCode, 1, {"WK1NO", "WK1NP"});
}

void responseSymbols(Symbols& s, const GeneratorSettings& g, const SystemOptions& o) {
    s.add(g.MajorRaisesCode <= 5 ? "NSPL" : "SPL");
    // DefensiveSplinter 0 follows the raise code, 2 forces SPLD, and 1 leaves SPLD out.
    if ((g.MajorRaisesCode >= 6 && o.DefensiveSplinter == 0) || o.DefensiveSplinter == 2) {
        s.add("SPLD");
    }
    s.pick(g.TwoNTRebidOneOverOneCode, 1, {"FJ2N", "NFJ2N"});
    s.pick(g.TwoNTRebidTwoOverOneCode, 1, {"F2N", "NF2N"});
    // Raise code 9 suppresses LNG3N and NAT3N; the next line maps raise codes 7, 8 and 9 to 2NJAC,
    // 2NSTN and ART3N.
    if (g.MajorRaisesCode != 9) s.pick(g.TwoNTRebidOneOverOneCode, 1, {"LNG3N", "NAT3N"});
    s.pick(g.MajorRaisesCode, 7, {"2NJAC", "2NSTN", "ART3N"});
    s.pick(g.MinorRaisesCode, 2, {"MILIM", "MIINV"});
    if (g.MinorRaisesCode == 1) s.add("MIFRC");
    s.pick(g.MajorRaisesCode, 4, {"VSWIS", "TSWIS"});
    if (g.OneNTRebidFollowUpCode != 3) s.add("NCBS");
    s.add(g.ThreeBidsCode == 2 || g.ThreeBidsCode == 3 ? "3LNV" : "3SNV");
    s.add(g.ThreeBidsCode == 3 ? "3LVL" : "3SVL");
    if (g.TwoNTOpeningCode == 1 || g.TwoNTOpeningCode == 3) s.add("2CN22");
    if (g.TwoNTOpeningCode == 2) s.add("2CN23");
    // 1N3CF needs all three conditions to hold; any other combination adds 1N3CN.
    s.add(g.OneNTThreeMinorCode == 1 && o.OneNTStayman <= 2 && g.OneNTTwoLevelCode <= 3 ? "1N3CF"
                                                                                        : "1N3CN");
}

void competitiveSymbols(Symbols& s, const GeneratorSettings& g, const SystemOptions& o) {
    s.add(g.OneLevelOvercallCode <= 3 ? "AGR" : "CON");
    if (g.FourCardOvercallCode == 2) s.add("4+OVC");
    s.add(g.OvercallCode <= 3 ? "JOWK" : "JOIM");
    if (g.DirectCueBidCode <= 2) s.add("NGHES");
    s.add(g.PreemptiveJumpRaiseCode == 1 ? "JRLIM" : "JRPRE");
    if (o.TournamentOffence == 1) {
        s.add("TOU_O");
        // TOU_W is added only for 1NT range code 5; every other range gives TOU_S.
        s.add(g.OneNTRangeCode == 5 ? "TOU_W" : "TOU_S");
    } else {
        s.add("STD_O");
    }
    s.add(o.TournamentDefence == 1 ? "TOU_D" : "STD_D");
    if (o.WeakFiveCardMajorOneNT == 1) s.add("1N5M");
    s.pick(o.TwoClubResponse, 0, {"2DNEG", "2DWAI"});
    if (o.OneNTStayman <= 2) s.add("1N3RS");
    if (o.OneNTStayman == 3) s.add("1N4RS");
    s.add(g.OneNTTwoLevelCode != 5 ? "2NNAT" : "2NTRN");
    if (g.TwoNTResponsesCode == 1) s.add("2N3MN");
    s.add(o.WeakOneNTEscape == 0 ? "XXPEN" : "XXESC");
    s.add(o.NamyatsDefence == 0 ? "NNAMY" : "NAMY");
    s.add(o.LeapingMichaels == 0 ? "NLEAP" : "LEAP");
    s.add(o.NegativeDouble == 1 ? "DBNEG" : "DBPEN");
    s.add(o.WeakJumpShift == 1 ? "WJSC" : "SJSC");
    s.add(g.ResponsiveDoubleCode == 1 ? "NRDBL" : "RDBL");
    // Support doubles and sandwich notrump change calls of groups that modules shared by
    // every system hold; the module list alone cannot tell them.
    if (g.SupportDoubleCode == 2) s.add("SUPDB");
    if (g.SandwichNotrumpCode == 2) s.add("SNDNT");
}

}  // namespace

std::vector<std::string> BuildSymbolList(const GeneratorSettings& g, const SystemOptions& o) {
    Symbols s;
    openingSymbols(s, g);
    responseSymbols(s, g, o);
    competitiveSymbols(s, g, o);
    return s.take();
}

std::vector<std::string> strongClubSymbols(const GeneratorSettings& g, const SystemOptions& o) {
    Symbols s;
    // Unlike BuildSymbolList, the choice between 1N3CF and 1N3CN here depends on
    // OneNTThreeMinorCode alone.
    if (o.BaseSystem == 1) {
        s.add("4H");
        s.add("4S");
    } else {
        s.add("5H");
        s.add("5S");
    }
    s.add(g.OneNTThreeMinorCode == 1 ? "1N3CF" : "1N3CN");
    for (const char* symbol : {"WK1N", "3LNV", "AGR", "JOWK", "JRPRE", "NGHES"}) s.add(symbol);
    return s.take();
}

}  // namespace quorvel::compiler
