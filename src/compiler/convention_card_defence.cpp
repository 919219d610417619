// The left page of the convention card, lines 131 to 217: notrump overcalls, defences,
// special doubles, overcalls, preempts, cue bids and slam conventions.
#include <string>
#include <vector>

#include "compiler/choices.h"
#include "compiler/option_translation.h"

namespace quorvel::compiler {

namespace {

// Same 20-character continuation label as on the right page: 19 blanks and ':'.
const char* const kBlank = "                   :";

// Appends left-page lines straight into the caller's vector. It keeps only a reference, so that
// vector must outlive the Page.
class Page {
public:
    explicit Page(std::vector<std::string>& lines) : m_lines(lines) {}
    // The 19-character section names plus 107 hyphens give 126 characters, the same width as the
    // right page's headings.
    void heading(const std::string& name) { m_lines.push_back(name + std::string(107, '-')); }
    void line(const std::string& text) { m_lines.push_back(text); }
    void value(const std::string& label, const std::string& text) {
        m_lines.push_back(label + text);
    }
    void flag(const std::string& label, bool on) { m_lines.push_back(label + (on ? "1" : "0")); }

private:
    // Refers to the vector that ConventionCardLines returns. The left page is written after the
    // right page already in it.
    std::vector<std::string>& m_lines;
};

// Writes the notrump overcall block and the defence against notrump, driven by OneNTDefenceCode.
void notrumpDefence(Page& p, const GeneratorSettings& g) {
    const int d = g.OneNTDefenceCode;
    p.heading("NOTRUMP OVERCALLS  ");
    p.value("1NT                :", "16 to 18 HCP  (Balancing: 11 to 15)");
    p.value("Resp.              :", "2C=Stayman, Other Systems OFF.");
    p.value("Jump to 2NT        :", "");
    p.flag("Minors(x)          :", false);
    p.flag("2 Lowest Unbid(x)  :", true);
    p.value("Other              :", g.SandwichNotrumpCode == 1 ? "" : "Sandwich Notrump");
    p.heading("DEFENSE VS NOTRUMP ");
    p.flag("Weak(x)            :", true);
    p.flag("Strong(x)          :", true);
    p.flag("Direct(x)          :", true);
    p.flag("Balance(x)         :", true);
    p.value("2C shows           :",
            pick(d, 1,
                 {"Clubs", "Hearts + Spades  (Landy)", "Hearts + a minor  (Astro)",
                  "One-suited hand (Cappelletti)"}));
    p.value("2D shows           :", pick(d, 1,
                                         {"Diamonds", "Diamonds", "Spades + another suit  (Astro)",
                                          "Hearts + Spades (Cappelletti)"}));
    // Code 4 describes 2H and 2S as two-suiters; every other code shows them as natural.
    p.value("2H shows           :", d == 4 ? "Hearts + a minor (Cappelletti)" : "Hearts");
    p.value("2S shows           :", d == 4 ? "Spades + a minor (Cappelletti)" : "Spades");
    p.value("Other              :", "2NT=Both minors / strong unbalanced");
    // Only codes 2 and 3 have a follow-up line here; the pick starts its list at code 2.
    p.value(kBlank,
            pick(d, 2, {"3C over Landy=5-major asking", "2NT over Astro=Another suit asking"}));
}

// Writes the blocks for responses after the opponents' takeout double and for defence against
// opening preempts.
void overTakeoutAndPreempts(Page& p, const GeneratorSettings& g) {
    // Any Truscott code other than 1 turns on the whole group of lines below: the 1-level force,
    // the weak jump shift, and the 2NT and Other texts.
    const bool truscott = g.TruscottTwoNTCode != 1;
    p.heading("OVER OPP'S TAKE... ");
    p.line("New Suit Force");
    p.flag(" 1 level(x)        :", truscott);
    p.flag(" 2 level(x)        :", false);
    p.line("Jump Shift");
    p.flag(" Force(x)          :", false);
    p.flag(" Inv.(x)           :", true);
    p.flag(" Weak(x)           :", truscott);
    p.line("Redouble");
    p.flag(" implies no fit(x) :", false);
    p.value("2NT                :", truscott ? "Limit raises (Truscott 2NT/Jordan)" : "");
    p.value("Other              :", truscott ? "3NT balanced major raises" : "");
    p.value(kBlank, truscott ? "           Splinter bids" : "");
    p.heading("Vs Opening Pre...  ");
    p.flag("Weak 2  Takeout(x) :", true);
    p.flag("       Optional(x) :", false);
    p.flag("        Penalty(x) :", false);
    p.flag("3-bids  Takeout(x) :", true);
    p.flag("       Optional(x) :", false);
    p.flag("        Penalty(x) :", false);
    p.value("Conv. Takeout      :", g.WeakTwoLebensohlCode == 1 ? "" : "Lebensohl after weak 2s");
    p.value(kBlank, g.LeapingMichaelsCode == 1 ? "" : "Leaping Michaels over 2H and 2S opening");
}

// Writes the special doubles, simple overcall and jump overcall blocks.
void doublesAndOvercalls(Page& p, const GeneratorSettings& g) {
    const bool maximal = g.MaximalDoubleCode == 2;
    const bool support = g.SupportDoubleCode == 2;
    p.heading("SPECIAL DOUBLES    ");
    p.value("Takeout            :",
            g.TakeoutDoubleCode == 1 ? "Good 12 or more" : "Good 11 or more");
    p.value("Negative           :", g.NegativeDoubleCode == 1 ? "" : "Through 3S");
    p.value("Responsive         :", g.ResponsiveDoubleCode == 1 ? "" : "Through 3S");
    // With both maximal and support doubles, the maximal double takes the Other line and the
    // support double moves to the continuation line. With only the support double, it sits on
    // Other and the next line stays empty.
    p.value("Other              :", maximal   ? "Maximal Double (Game Try Double)"
                                    : support ? "Support Double (Through 2H)"
                                              : "");
    p.value(kBlank, maximal && support ? "Support Double (Through 2H)" : "");
    const int level = g.OneLevelOvercallCode;
    p.heading("SIMPLE OVERCALL    ");
    p.value("HCP                :", pick(level, 1,
                                         {"Good 8 to 16", "Good 7 to 16", "Good 6 to 16",
                                          "Good 10 to 16", "Good 9 to 16"}));
    p.flag("occ. light(x)      :", false);
    p.line("Response");
    p.flag("New Suit Forc(x)   :", false);
    p.flag("         NFConst(x):", true);
    p.flag("         NF(x)     :", false);
    // Overcall codes 4 and 5 have the higher minimums, which switches the cuebid and jump raise
    // meanings.
    const bool sound = level == 4 || level == 5;
    p.value("Cuebid is          :",
            sound ? "Unassuming. Jump=Splinter" : "Unassuming. Jump=support");
    p.value("Jump Raise is      :", sound ? "Invitational" : "Preemptive");
    const int ov = g.OvercallCode;
    // Codes 1 and 4, 2 and 5, and 3 and 6 share a two-level range. Codes 1 to 3 also make jump
    // overcalls weak, and 4 to 6 make them intermediate; for example, code 5 gives "11 to 16" with
    // intermediate jumps.
    const std::string twoLevel = ov == 1 || ov == 4   ? "2-level: 12 to 16"
                                 : ov == 2 || ov == 5 ? "2-level: 11 to 16"
                                 : ov == 3 || ov == 6 ? "2-level: 10 to 16"
                                                      : "";
    const bool fourCard = g.FourCardOvercallCode == 2;
    // The 4-card prefix is added only when there is a two-level range to follow it; otherwise the
    // line stays empty.
    p.value("Other              :",
            fourCard && !twoLevel.empty() ? "1-level: 4+card,  " + twoLevel : twoLevel);
    const bool weakJump = ov >= 1 && ov <= 3;
    p.heading("JUMP OVERCALL      ");
    p.flag("Strong(x)          :", false);
    p.flag("Intermediate(x)    :", !weakJump);
    p.flag("Weak(x)            :", weakJump);
    p.value("Special Resp.      :",
            weakJump ? pick(g.JumpOvercallTwoNTCode, 1, {"2NT=Ogust", "2NT=Feature asking"}) : "");
    p.value(kBlank, "");
}

// Writes the preempt, direct cuebid and slam convention blocks that end the card.
void preemptsCueBidsSlams(Page& p, const GeneratorSettings& g, const SystemOptions& o) {
    const int three = g.ThreeBidsCode;
    const int cue = g.DirectCueBidCode;
    p.heading("OPENING PREEMPTS   ");
    // Three bids code 1 means sound when not vulnerable and code 3 means light when vulnerable;
    // each vulnerability's light and sound flags are complementary.
    p.flag("Not VUL Light(x)   :", three != 1);
    p.flag("        Sound(x)   :", three == 1);
    p.flag("        Solid(x)   :", false);
    p.flag("VUL     Light(x)   :", three == 3);
    p.flag("        Sound(x)   :", three != 3);
    p.flag("        Solid(x)   :", false);
    p.value("Other              :", "");
    p.value(kBlank, "");
    p.heading("DIRECT CUEBID      ");
    p.line("Strong Takeout");
    p.flag(" Minor(x)          :", cue == 1);
    p.flag(" Major(x)          :", cue == 1);
    p.line("Natural");
    p.flag(" C(x)              :", false);
    p.flag(" D(x)              :", false);
    p.flag(" Artif. Bids(x)    :", false);
    p.flag("Two Suit(x)        :", cue != 1);
    p.value(kBlank, pick(cue, 2, {"Michaels.", "Ghestem."}));
    p.value(kBlank, cue == 1 ? "" : "5-5 or longer two suiter.");
    p.heading("SLAM CONVENTION    ");
    p.flag("Gerber(x)          :", true);
    p.value(kBlank, "Over 1NT opening,  2NT opening,  and direct 1NT overcall");
    // KeyCardResponses 1 selects the 1430 order; any other value selects 0314.
    const std::string keyCard = o.KeyCardResponses == 1 ? "Roman Key Card Blackwood (1430)"
                                                        : "Roman Key Card Blackwood (0314)";
    // FourNTConvention 0 means simple Blackwood, 1 means key-card with an agreed suit, and any
    // other value means key-card always. Codes 1 and 2 add the follow-up line below.
    p.value("4NT                :",
            o.FourNTConvention == 0   ? "Simple Blackwood.  New suit bid is an escape bid to 5NT"
            : o.FourNTConvention == 1 ? keyCard + " If there is an agreed trump suit."
                                      : keyCard);
    p.value(kBlank,
            pick(o.FourNTConvention, 1,
                 {"Simple Blackwood if there has been no agreement.",
                  "If there is no agreed trump suit, the last bid suit is intented as trumps."}));
}

}  // namespace

// Appends the left page after the right page. The four sections must keep this order because the
// card is read by line number.
void defensiveLines(std::vector<std::string>& lines, const GeneratorSettings& g,
                    const SystemOptions& o) {
    Page p(lines);
    notrumpDefence(p, g);
    overTakeoutAndPreempts(p, g);
    doublesAndOvercalls(p, g);
    preemptsCueBidsSlams(p, g, o);
}

}  // namespace quorvel::compiler
