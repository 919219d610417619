/*
 * Builds the text of a system's convention card and reads values back from a written card.
 * ConventionCardLines sends one Card through the right-page sections in a fixed order (opening
 * block, notrump, majors, minors, 2C/2D, 2H/2S, other conventions), takes its lines, and lets
 * defensiveLines append the left page to the same vector. Each section turns GeneratorSettings
 * codes and SystemOptions values into a 20-column label followed by text or a 0/1 flag. Every call
 * emits exactly one line, even when its value is empty, so the line numbers the card is read by
 * never shift. WriteConventionCard joins the lines into one file; ReadConventionLine and
 * ReadConventionTitle read it back.
 */
#include "compiler/convention_card.h"

#include "compiler/choices.h"
#include "compiler/output_file.h"
#include "compiler/system_files.h"

namespace quorvel::compiler {

namespace {

// Collects card lines in the order they are written. Every helper adds exactly one line, so a
// line's position depends only on how many calls came before it.
class Card {
public:
    // Raw line with no label: used for sub-headings and the free-text rules at the top of the
    // card.
    void line(const std::string& text) { m_lines.push_back(text); }
    // A section heading: its 19-character name and hyphens to 126 characters.
    void heading(const std::string& name) { line(name + std::string(126 - name.size(), '-')); }
    // Labels are 20 characters wide, ending in ':', so the text starts at column 21 as the reader
    // expects.
    void value(const std::string& label, const std::string& text) { line(label + text); }
    // The check-box value is a single '1' or '0' placed at column 21, straight after the
    // 20-character label.
    void flag(const std::string& label, bool on) { line(label + (on ? "1" : "0")); }
    // Moves the collected lines out; meant to be called once, after the last section.
    std::vector<std::string> take() { return std::move(m_lines); }

private:
    // Card lines in file order, without line endings.
    std::vector<std::string> m_lines;
};

// A label of 19 blanks and ':' (20 characters), used for continuation lines whose value still has
// to start at column 21.
const char* const kBlank = "                   :";

// Shared by the 2D opening (weak two bids code 2) and both major two-bid openings, so all of them
// show the same range.
std::string weakTwoRange(int code) {
    return pick(code, 1, {" 7 to 10", " 7 to 11", " 6 to 10", " 6 to 11"});
}

// Writes the instructions, the title and the general approach and opening strength block at the
// top of the card.
void head(Card& c, const GeneratorSettings& g, const SystemOptions& o, const std::string& title) {
    c.line("Col.1-20 are comments. You can write messages after ':' (col.21-127).");
    c.line("(x) means check box and you must set 0(=No) or 1(Yes) on col.21.");
    c.line("Do not delete or move lines.");
    c.line(std::string(126, '-'));
    // The title is cut to kTitleLength characters; a shorter title is written as it is, without
    // padding.
    c.value("TITLE              :", title.substr(0, kTitleLength));
    // BaseSystem 1 and 2 override the general approach code entirely; any other base system takes
    // its name from GeneralApproachCode.
    const std::string approach =
        o.BaseSystem == 1 ? "Precision"
        : o.BaseSystem == 2
            ? "Schenken"
            : pick(g.GeneralApproachCode, 1,
                   {"American Four Card Majors (Goren)", "European Four Card Majors (Acol)",
                    "American Five Card Majors", "French Five Card Majors",
                    "Two Over One Game Force", "European Five Card Spades"});
    c.value("GENERAL APPROACH   :", approach);
    c.line("FORCING OPENING");
    // Two bids codes 1 and 5 clear the 2C flag. Code 5 instead shows "2C / 2D" under Other,
    // together with code 8.
    c.flag(" 2C(x)             :", !in(g.TwoBidsCode, {1, 5}));
    c.flag(" 2 BIDS(x)         :", g.TwoBidsCode == 1);
    c.flag(" Acol 2(x)         :", in(g.TwoBidsCode, {6, 7}));
    c.value(" Other             :", in(g.TwoBidsCode, {5, 8}) ? "2C / 2D" : "");
    c.line("1 IN A SUIT...");
    // The strength code packs two choices: (strength-1)%4 selects the balanced minimum and
    // (strength-1)/4 the unbalanced one. For example, code 6 gives remainder 1 and quotient 1.
    const int strength = g.OpeningStrengthCode;
    // 1NT range codes 4 and 5 fix the balanced minimum whatever the strength code is.
    const std::string balanced =
        g.OneNTRangeCode == 4 ? "Good 12 HCP"
        : g.OneNTRangeCode == 5
            ? "12 HCP"
            : pick((strength - 1) % 4, 0, {"13 HCP", "Good 12 HCP", "12 HCP", "Good 11 HCP"});
    // Bal. is left empty when the strength code is below 1. For 0, (strength-1)%4 is -1 in C++,
    // while the unbalanced line's -1/4 truncates to 0.
    c.value(" Bal.              :", strength >= 1 ? balanced : "");
    c.value(" Unbal.            :", pick((strength - 1) / 4, 0, {"11 HCP", "10 HCP", "9 HCP"}));
}

// Writes the notrump opening block: 1NT range, Stayman, transfers, minor and major jumps,
// Lebensohl, then 2NT and 3NT.
void notrumpOpenings(Card& c, const GeneratorSettings& g, const SystemOptions& o) {
    // OneNTTwoLevelCode drives several lines below. Code 1 clears both transfer flags, code 4
    // makes 3C the diamond transfer, and code 5 makes 2NT the diamond transfer instead.
    const int two = g.OneNTTwoLevelCode;
    const int responses = g.TwoNTResponsesCode;
    // 2NT responses codes 1 and 3 count as natural. They clear the Jacoby and minor-suit transfer
    // flags and blank the special response lines.
    const bool natural2NT = in(responses, {1, 3});
    c.heading("NOTRUMP OPENING... ");
    c.value(
        " 1NT               :",
        pick(g.OneNTRangeCode, 1, {"16 to 18", "15 to 18", "15 to 17", "13 to 15", "12 to 14"}));
    c.value(kBlank, o.WeakFiveCardMajorOneNT == 0 ? "" : "May have 5 majors");
    c.line("STAYMAN");
    c.flag(" 2C Forc. (x)      :", o.OneNTStayman == 1);
    c.flag(" Non-Forc.(x)      :", o.OneNTStayman == 2);
    c.flag(" 4-resp.  (x)      :", o.OneNTStayman == 3);
    c.line("TRANSFER (1NT)");
    c.flag(" 2D Transfer (x)   :", two != 1);
    c.flag(" 2H Transfer (x)   :", two != 1);
    c.flag(" Texas     (x)     :", g.OneNTTexasCode != 0);
    c.value(" 2S                :",
            pick(two, 1, {"", "Forces to 3C", "Minor Stayman", "Transfer to C", "Transfer to C"}));
    c.value(" 2NT               :", two == 5 ? "Transfer to D" : "");
    const std::string minor =
        pick(g.OneNTThreeMinorCode, 1, {"Slam try", "Invitational", "Preemptive"});
    // Under code 4 the 3C and 3D lines are fixed, so OneNTThreeMinorCode only shows through for
    // the other codes.
    c.value(" 3C                :", two == 4 ? "Transfer to D" : minor);
    c.value(" 3D                :", two == 4 ? "Invitational" : minor);
    c.value(
        "1NT-3H/3S          :",
        pick(g.OneNTThreeMajorCode, 1, {"Slam try", "Game forcing", "Preemptive", "Invitational"}));
    c.flag("Lebensohl(x)       :", g.OneNTLebensohlCode != 0);
    c.value(kBlank, g.OneNTLebensohlCode == 0 ? "" : "Fast Action Denies Stopper.");
    c.value(kBlank,
            pick(two, 1,
                 {"", "1NT-2S forces 3C for sign off in either minor.", "After 1NT-2S-2N/3C/3D:",
                  "After minor suit transfers:", "After minor suit transfers:"}));
    // 17 blanks plus the 20-column label place this continuation text under the words of the
    // preceding line.
    const std::string indent(17, ' ');
    c.value(kBlank,
            two == 3 ? indent + "3C=Both minors (Sign off), 3D=Sign off, 3H/3S=Singleton or void."
            : in(two, {4, 5}) ? indent + "Responder's new suit bids = Singleton or void."
                              : "");
    c.value(" 2NT               :",
            pick(g.TwoNTOpeningCode, 1, {"20 to 21", "21 to 22", "22 to 24"}));
    c.value(kBlank, responses == 3 ? "3C: Baron,   3D: Flint" : "");
    c.flag("Puppet Stayman(x)  :", responses == 4);
    c.line("TRANSFER (2NT)");
    c.flag(" Jacoby    (x)     :", !natural2NT);
    c.flag(" Texas  2NT(x)     :", g.TwoNTTexasCode != 0);
    c.flag(" Minor-suit ... (x):", !natural2NT);
    c.value("Special Resp.      :", natural2NT ? "" : "After 2NT-3S-3N/4C/4D:");
    c.value(kBlank, natural2NT ? "" : "                        4H/4S=Singleton or void.");
    c.value(" 3NT               :", pick(g.ThreeNTOpeningCode, 1,
                                         {"25 to 27", "Solid Minor.  No outside stoppers.",
                                          "Solid Minor.  Two outside stoppers."}));
}

// Writes the major opening block: suit length flags, raise structure, and the 2NT and 3NT
// responses.
void majorOpenings(Card& c, const GeneratorSettings& g, const SystemOptions& o) {
    const int a = g.GeneralApproachCode;
    const int j = g.MajorRaisesCode;
    c.heading("MAJOR OPENINGS     ");
    // Approach codes 1, 2 and 6 mark hearts as 4+. Only 1 and 2 do the same for spades, so code 6
    // gives 4-card hearts with 5-card spades.
    c.flag(" 1H  5+(x)         :", !in(a, {1, 2, 6}));
    c.flag("     4+(x)         :", in(a, {1, 2, 6}));
    c.flag("     4+ 3rd/4th(x) :", false);
    c.flag(" 1S  5+(x)         :", !in(a, {1, 2}));
    c.flag("     4+(x)         :", in(a, {1, 2}));
    c.flag("     4+ 3rd/4th(x) :", false);
    c.line("Double Raise");
    c.flag(" Forcing(x)        :", j == 1);
    c.flag(" Inv.(x)           :", j != 1);
    c.flag(" Weak(x)           :", false);
    c.value("After Overcall     :", g.PreemptiveJumpRaiseCode == 1 ? "Invitational" : "Preemptive");
    c.line("Conv. Raise");
    c.flag(" 2NT(x)            :", in(j, {7, 8}));
    c.flag(" 3NT(x)            :", j == 9);
    c.flag(" Splinter(x)       :", in(j, {6, 7, 8, 9}));
    c.value("Other              :",
            pick(j, 4, {"Value Swiss", "Trump Swiss", "", "2NT: Jacoby", "2NT: Stenberg"}));
    // 1NT forcing is marked only for approach 5 combined with a conventional 2NT or 3NT raise
    // (codes 7 to 9).
    c.flag(" 1NT Forcing(x)    :", a == 5 && in(j, {7, 8, 9}));
    c.flag("     Semi-forc.(x) :", false);
    const bool european = in(a, {2, 4, 6});
    c.value("2NT=               :", european ? (in(j, {7, 8, 9}) ? "" : "10 to 11 HCP")
                                             : (in(j, {7, 8}) ? "" : "12 to 15 HCP"));
    // Outside the European approaches, the 3NT range follows the raise code. Codes up to 6 give 16
    // to 18, codes 7 and 8 give 12 to 15, and 9 or more leave the line empty, because 3NT is then
    // the conventional raise.
    c.value("3NT=               :", european ? "12 to 15 HCP"
                                    : j <= 6 ? "16 to 18 HCP"
                                    : j <= 8 ? "12 to 15 HCP"
                                             : "");
    c.value("Other              :", o.WeakJumpShift == 0 ? "" : "When partner's opening bid is");
    c.value(kBlank, o.WeakJumpShift == 0 ? "" : "overcalled, a jump shift response is weak.");
}

// Writes the minor opening block. The raise descriptions reuse MajorRaisesCode for the Swiss and
// splinter text.
void minorOpenings(Card& c, const GeneratorSettings& g, const SystemOptions& o) {
    const int a = g.GeneralApproachCode;
    const int mi = g.MinorRaisesCode;
    const int j = g.MajorRaisesCode;
    c.heading("MINOR OPENINGS     ");
    // Clubs are shown as 4+ only for approaches 1 and 2. Even then the flag turns off when
    // Opening4432Code is 1 and the 1NT range code is 1, 2 or 3.
    const bool clubsFour =
        in(a, {1, 2}) && !(g.Opening4432Code == 1 && in(g.OneNTRangeCode, {1, 2, 3}));
    c.flag(" 1C  4+(x)         :", clubsFour);
    c.flag("     3+(x)         :", !clubsFour);
    c.flag("     Other(x)      :", false);
    c.flag(" 1D  4+(x)         :", in(a, {1, 2, 6}));
    c.flag("     3+(x)         :", !in(a, {1, 2, 6}));
    c.flag("     Other(x)      :", false);
    c.line("Double Raise");
    c.flag(" Forcing(x)        :", mi == 1);
    c.flag(" Inv.(x)           :", mi == 2);
    c.flag(" Weak(x)           :", mi == 3);
    c.value("After Overcall     :", g.PreemptiveJumpRaiseCode == 1 ? "Invitational" : "Preemptive");
    c.flag("Single Raise F (x) :", mi == 3);
    // Codes 6 and above all show Splinter here, including 9, which the major block treats as a 3NT
    // raise.
    c.value("Other              :", j == 4   ? "Swiss (High=14-15,  Low=12-13)"
                                    : j == 5 ? "Swiss (showing a stopper)"
                                    : j >= 6 ? "Splinter"
                                             : "");
    c.value("1C-1NT             :", mi == 3 || in(a, {2, 4, 5, 6}) ? " 6 to 9" : " 8 to 11");
    c.value("2NT=               :", in(a, {1, 3}) ? "12 to 15 HCP" : "10 to 11 HCP");
    c.value("3NT=               :", in(a, {1, 3}) ? "16 to 18 HCP" : "12 to 15 HCP");
    c.value("Other              :", o.WeakJumpShift == 0 ? "" : "When partner's opening bid is");
    c.value(kBlank, o.WeakJumpShift == 0 ? "" : "overcalled, a jump shift is weak.");
}

// Writes the 2C and 2D opening blocks, both driven mainly by TwoBidsCode.
void twoClubsAndDiamonds(Card& c, const GeneratorSettings& g, const SystemOptions& o) {
    const int t = g.TwoBidsCode;
    c.heading("2C OPENING         ");
    c.value("HCP                :", t == 1 ? " 21+" : in(t, {5, 8}) ? " 21 to 24" : " 22+");
    c.line("Describe");
    c.flag(" Strong(x)         :", t != 1);
    c.value(kBlank, in(t, {5, 8}) ? "or 8+ playing tricks" : "or 9+ playing tricks");
    c.value(kBlank, in(t, {5, 8}) ? "Acol Two type" : "");
    c.value("2NT=               :", t == 1 ? "Neg. 0-7 HCP" : "8+ HCP");
    // Stays empty for two bids code 1 and for any code outside 2 to 8, so the line is still
    // written with no value.
    std::string response;
    if (t == 5) response = "2D = Neg. 0-7 HCP";
    if (t == 8) response = "2D = Waiting";
    // For the strong-2C codes the response text has two parts. The 2D meaning comes from
    // TwoClubResponse and the second negative from TwoClubCheaperMinorCode.
    if (in(t, {2, 3, 4, 6, 7})) {
        response = std::string(o.TwoClubResponse == 0 ? "2D = Neg. 0-7 HCP, " : "2D = Waiting, ") +
                   (g.TwoClubCheaperMinorCode == 1 ? "2N Second Negative" : "Cheaper Minor");
    }
    c.value(kBlank, response);

    c.heading("2D OPENING         ");
    // Code 2 means weak twos, so the 2D range comes from the shared weak-two range; every other
    // code takes its range from the per-code list.
    c.value("HCP                :",
            t == 2 ? weakTwoRange(g.WeakTwoRangeCode)
                   : pick(t, 1,
                          {" 21+", "", " 17 to 20", " 11 to 15", " 23+", "", " 6 to 10", " 23+"}));
    c.line("Describe");
    c.flag(" Weak(x)           :", in(t, {2, 7}));
    c.flag(" Flannery(x)       :", t == 4);
    c.value(kBlank, pick(t, 1,
                         {"9+ playing tricks", "", "             Roman", "", "9+ playing tricks",
                          "            Acol Two", "Mini-Multicolored", "9+ playing tricks"}));
    c.flag(" (x)               :", !in(t, {1, 2, 4, 6}));
    c.value("2NT=               :",
            t == 2 ? pick(g.WeakTwoTwoNTCode, 1, {"Ogust", "Feature asking"})
                   : pick(t, 1,
                          {"Neg. 0-7 HCP", "", "Singleton asking", "Pattern asking", "8+ HCP",
                           "Neg. 0-7 HCP", "Inquiry about opener's hand.",
                           "8+ HCP, No Ace;  3NT = Two Aces"}));
    c.value(kBlank,
            t == 2 ? pick(g.WeakTwoNewSuitCode, 1,
                          {"          New suit N.F.", "          New suit forcing"})
                   : pick(t, 1,
                          {"", "", "          New suit sign off", "          New suit sign off",
                           "2H = Neg. 0-7 HCP", "", "2H = Weak hand (pass or correct)",
                           "2H = Neg. 0-7 HCP;  2S/3C/3D = One Ace"}));
}

// Lines 104-119: the 2H and 2S openings describe the same two-bid.
void twoMajors(Card& c, const GeneratorSettings& g) {
    // Codes 1, 6 and 7 describe strong major two-bids. All other codes use the weak-two range and
    // the weak-two 2NT and new-suit settings.
    const int t = g.TwoBidsCode;
    const bool strong = in(t, {1, 6, 7});
    const std::string twoNT =
        strong ? "Neg. 0-7 HCP" : pick(g.WeakTwoTwoNTCode, 1, {"Ogust", "Feature asking"});
    const std::string newSuit =
        strong ? ""
               : pick(g.WeakTwoNewSuitCode, 1,
                      {"          New suit N.F.", "          New suit forcing"});
    const std::string describe = t == 1          ? "or 9+ playing tricks"
                                 : in(t, {6, 7}) ? "            Acol Two"
                                                 : "";
    const std::string range = in(t, {6, 7}) ? "" : weakTwoRange(g.WeakTwoRangeCode);
    // The heart block comes first and the spade block second. Each writes the same number of
    // lines, so the spade values keep fixed line positions.
    for (const bool spades : {false, true}) {
        if (spades) {
            // The spade block uses a shorter fixed line instead of heading(), so its heading text
            // and length differ from the other sections.
            c.line("2S OPEN" + std::string(105, '-'));
            c.value("HCP                :", t == 1 ? "21 or more " : range);
        } else {
            c.heading("2H OPENING         ");
            c.value("HCP                :", t == 1 ? " 21+" : range);
        }
        c.line("Describe");
        c.flag(" Weak(x)           :", !strong);
        c.value(kBlank, describe);
        c.value(kBlank, "");
        c.value("2NT=               :", twoNT);
        c.value(kBlank, newSuit);
    }
}

// Writes the last right-page block: rebid conventions, fourth suit, splinter extensions and the
// 2NT rebid meanings.
void otherConventions(Card& c, const GeneratorSettings& g) {
    const int j = g.MajorRaisesCode;
    const int a = g.GeneralApproachCode;
    c.heading("OTHER CONVEN...    ");
    c.flag("New Minor Forc. (x):", g.OneNTRebidFollowUpCode == 2);
    c.flag("Checkback Stay. (x):", g.OneNTRebidFollowUpCode == 3);
    // Major raises codes 1 and 2 clear the fourth-suit flag and blank the explanation line that
    // follows.
    c.flag("4th Suit 1 Round(x):", !in(j, {1, 2}));
    c.flag("         To Game(x):", false);
    c.value(kBlank, in(j, {1, 2}) ? ""
                    : a == 5      ? "After 2 over 1, 4th suit bid shows a real suit."
                                  : "4th suit bids at the 3-level are forcing to game.");
    // With code 9 the splinter sentence moves down one line. The first line then states the 3NT
    // raise extension and the next line carries the splinter text.
    c.value(kBlank, in(j, {6, 7, 8})
                        ? "Splinter bids are extended to the opener's rebids and responder's rebids"
                    : j == 9 ? "3NT conventional major raises are extended to the opener's rebids."
                             : "");
    c.value(kBlank, j == 9
                        ? "Splinter bids are extended to the opener's rebids and responder's rebids"
                        : "");
    c.value(kBlank, g.TwoNTRebidOneOverOneCode == 1
                        ? "2NT after 1 over 1 is forcing and shows 18+ HCP"
                        : "2NT after 1 over 1 is non-forcing and shows 17-18 HCP");
    c.value(kBlank, g.TwoNTRebidTwoOverOneCode == 1
                        ? "2NT after 2 over 1 is forcing and shows 15-18 HCP"
                    : a == 5 ? "2NT after 2 over 1 shows 12-14 HCP or 18+ HCP"
                             : "2NT after 2 over 1 is non-forcing and shows 12-14 HCP");
    // Closing blank line of the right page; defensiveLines starts writing straight after it.
    c.value(kBlank, "");
}

}  // namespace

// The left page, lines 131 to 217, is written by convention_card_defence.cpp.
void defensiveLines(std::vector<std::string>& lines, const GeneratorSettings& g,
                    const SystemOptions& o);

// Runs the sections in card order on one Card. Reordering them, or adding or dropping a line,
// moves every later value to a different line number.
std::vector<std::string> ConventionCardLines(const GeneratorSettings& g, const SystemOptions& o,
                                             const std::string& title) {
    Card c;
    head(c, g, o, title);
    notrumpOpenings(c, g, o);
    majorOpenings(c, g, o);
    minorOpenings(c, g, o);
    twoClubsAndDiamonds(c, g, o);
    twoMajors(c, g);
    otherConventions(c, g);
    std::vector<std::string> lines = c.take();
    // Appends the left page to the same vector after the right page.
    defensiveLines(lines, g, o);
    return lines;
}

// Returns only the value part of a card line. One blank is appended after tab expansion, so a line
// of exactly 20 characters still yields a one-blank value. A 25-character line, for example,
// becomes 26 characters and yields columns 21 to 26.
std::string ReadConventionLine(state::TextFileReader& file) {
    if (file.atEnd()) return " ";
    const std::string line = state::ExpandTabs(file.readLine()) + " ";
    // Lines shorter than the 20-column label give an empty value; anything beyond column 254 is
    // dropped.
    return line.size() > 20 ? line.substr(20, 234) : std::string{};
}

Result<std::string> ReadConventionTitle(const std::filesystem::path& folder,
                                        const std::string& code) {
    auto file = state::TextFileReader::open(folder / conventionFileName(code));
    if (!file) return Error{9, "Error: " + conventionFileName(code) + "  file not found.", 0};
    std::string value;
    for (int line = 1; line <= 5; ++line) value = ReadConventionLine(file.value());
    // For an all-blank value, find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
    // string is erased and the title comes back empty.
    value.erase(value.find_last_not_of(' ') + 1);
    return value;
}

// The whole card is built in memory and written in one go under the name conventionFileName gives
// for the code.
Status WriteConventionCard(const std::filesystem::path& folder, const std::string& code,
                           const GeneratorSettings& g, const SystemOptions& o,
                           const std::string& title) {
    const std::string name = conventionFileName(code);
    // writeCanonicalFile reports a failure as an optional value, and writeError turns it into the
    // error returned to the caller.
    if (const auto failure =
            writeCanonicalFile(folder, name, joinLines(ConventionCardLines(g, o, title)))) {
        return writeError(*failure, name);
    }
    return success();
}

}  // namespace quorvel::compiler
