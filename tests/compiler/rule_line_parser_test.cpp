// Rule lines to records: the 20 bytes of each column group written out by hand from the
// record layout, and every check of the rule-line columns with its exact message.
#include "compiler/rule_line_parser.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "compiler/module_line.h"
#include "module_fixture.h"

namespace quorvel::compiler {
namespace {

using test::columns;

// Packs the fields into one record and prints every byte as two upper-case hex digits followed by
// a space; the 4-byte buffer holds "XX " plus the terminator, and pop_back removes the last space.
std::string hexBytes(const rules::RuleFields& fields) {
    std::uint8_t bytes[rules::kRuleRecordSize];
    rules::packRule(fields).toBytes(bytes);
    std::string out;
    char buffer[4];
    for (const std::uint8_t b : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X ", b);
        out += buffer;
    }
    out.pop_back();
    return out;
}

// Each call uses a fresh CallRunState with test mode off, so no earlier line's call run can add a
// duplicate or mismatch message.
ParsedRule parse(const std::string& text, const AuctionEnd& end = {}) {
    CallRunState runs;
    return ParseRuleLine(readModuleLine(text), end, runs, false);
}

// Keeps only the text of each message and drops its warning flag, so an empty result means that
// neither errors nor warnings were raised.
std::vector<std::string> texts(const ParsedRule& rule) {
    std::vector<std::string> out;
    for (const RuleMessage& m : rule.messages) out.push_back(m.text);
    return out;
}

// The suit words of a line without suit conditions: length 0-13, honour code 48.
const char* const kPlainSuits = "A0 C1 A0 C1 A0 C1 A0 C1";

// Every case must parse with no message at all, so a byte string is compared only for lines that
// are fully valid.
TEST(RuleLine, ColumnGroupsGiveTheirBytes) {
    struct Case {
        const char* what;
        std::string line;
        std::string bytes;
    };
    const std::string plain = kPlainSuits;
    const Case cases[] = {
        {"call, EOT 2 and nothing else: every range open", columns({{8, "1C"}, {73, "2"}}),
         "E0 07 E0 03 F0 08 00 00 " + plain + " F0 00 00 00"},
        {"ILL, PRT, WK and ALT", columns({{8, "2H%5$123"}, {73, "2"}}),
         "E0 4B E0 03 F0 B8 04 7B " + plain + " F0 00 00 00"},
        {"TP range, VL pair NV, HCP with both marks, EOT 3",
         columns({{8, "1N"}, {17, "12-15 NV10+14-"}, {73, "3"}}),
         "EC 85 CA 0D F0 0F 20 00 " + plain + " F0 00 00 00"},
        {"right-aligned one-digit maxima, open TP maximum",
         columns({{8, "1S"}, {17, "20-"}, {25, " 6- 9"}, {73, "2"}}),
         "F4 67 26 01 F0 08 00 00 " + plain + " F0 00 00 00"},
        {"PLY with both marks, ST G, SCORE I, STP 1",
         columns({{8, "4S"}, {32, "PA+C-"}, {73, "2 G I 1"}}),
         "E0 73 E0 B3 F0 08 12 00 " + plain + " CA 01 00 00"},
        {"DP range and CNT with a right-aligned maximum, pass, EOT 0",
         columns({{8, "P "}, {33, "2-5 3- 6"}, {73, "0"}}),
         "E0 E3 E0 03 63 00 00 00 " + plain + " 52 00 00 00"},
        {"lengths, relative lengths and honour codes, VL V",
         columns({{8, "3D"}, {23, "V "}, {41, "5-6 AK  H-h 1%  S-  -KQ c-L 2>"}, {73, "2"}}),
         "E0 2F E0 03 F0 0A 00 00 C5 58 58 E7 BC 15 32 36 F0 00 00 00"},
        {"redouble with an alert, blanks in ALT read as 0",
         columns({{8, "XX"}, {13, "  7"}, {73, "2"}}),
         "E0 C3 E0 03 F0 08 00 07 " + plain + " F0 00 00 00"},
        {"the pattern --- holds no honour: code 0",
         columns({{8, "1C"}, {45, "---"}, {73, "2"}}),
         "E0 07 E0 03 F0 08 00 00 A0 01 A0 C1 A0 C1 A0 C1 F0 00 00 00"},
        {"a length without its '-' sets no condition, code 7 is the ace",
         columns({{8, "1C"}, {41, "5   7"}, {73, "2"}}),
         "E0 07 E0 03 F0 08 00 00 A0 69 A0 C1 A0 C1 A0 C1 F0 00 00 00"},
    };
    // Allowing double and redouble means the legality check never adds a message here, and the XX
    // case is decided by its columns alone.
    AuctionEnd anyCall;
    anyCall.doubleLegal = anyCall.redoubleLegal = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ParsedRule rule = parse(c.line, anyCall);
        EXPECT_EQ(texts(rule), std::vector<std::string>{});
        EXPECT_EQ(hexBytes(rule.fields), c.bytes);
    }
}

TEST(RuleLine, TabsMoveTextToTheirStops) {
    // A tab in column 3 moves the next character to column 9: "1C" becomes columns 9-10.
    const ModuleLine line = readModuleLine("ab\t1C");
    EXPECT_EQ(line.col(9), '1');
    // The tab is expanded into six spaces, filling columns 3-8, so asRead shows the line as the
    // column checks see it.
    EXPECT_EQ(line.asRead, "ab      1C");
    // The column array is padded to the fixed width whatever the length of the line, so col() can
    // be read at any module column.
    EXPECT_EQ(line.columns.size(), kModuleColumns);
}

// Each line contains one fault and must give exactly that one message, so a check that also fired
// on a neighbouring column would fail the case; the texts are compared exactly as the parser
// spaces them.
TEST(RuleLine, EveryColumnCheckHasItsMessage) {
    struct Case {
        std::string line;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {columns({{8, "1C"}, {16, "x"}, {73, "2"}}), {"Column 16 must be blank :"}},
        {columns({{8, "1Z"}, {73, "2"}}), {"SUIT   error : "}},
        {columns({{8, "8C"}, {73, "2"}}), {"LEVEL  error : "}},
        {columns({{8, "1C!"}, {73, "2"}}), {"ILL    error : "}},
        {columns({{8, "1C 8"}, {73, "2"}}), {"PRT error :"}},
        {columns({{8, "1C  #"}, {73, "2"}}), {"WK     error : "}},
        {columns({{8, "1C"}, {13, "256"}, {73, "2"}}), {"ALT error :"}},
        {columns({{8, "1C"}, {17, "12"}, {73, "2"}}), {"TP     error : "}},
        {columns({{8, "1C"}, {17, "12+"}, {73, "2"}}), {"TP     error : "}},
        {columns({{8, "1C"}, {17, "32-"}, {73, "2"}}), {"TPMIN   error : "}},
        {columns({{8, "1C"}, {17, "12-10"}, {73, "2"}}), {"TPMAX   error : "}},
        {columns({{8, "1C"}, {17, "12-31"}, {73, "2"}}), {"TPMAX   error : "}},
        {columns({{8, "1C"}, {23, "NX"}, {73, "2"}}), {"VL     error : "}},
        {columns({{8, "1C"}, {25, "10"}, {73, "2"}}), {"HCP    error : "}},
        {columns({{8, "1C"}, {25, "1x-"}, {73, "2"}}), {"HCPMIN  error : "}},
        {columns({{8, "1C"}, {25, "10-09"}, {73, "2"}}), {"HCPMAX  error : "}},
        {columns({{8, "1C"}, {25, "10-12+"}, {73, "2"}}), {"HCPMAX  error : "}},
        {columns({{8, "1C"}, {32, "Q"}, {73, "2"}}), {"PLY    error : "}},
        {columns({{8, "1C"}, {32, "P5"}, {73, "2"}}), {"PLY     error : "}},
        {columns({{8, "1C"}, {32, "PE-"}, {73, "2"}}), {"PLYMIN  error : "}},
        {columns({{8, "1C"}, {32, "P8-7"}, {73, "2"}}), {"PLYMAX  error : "}},
        {columns({{8, "1C"}, {32, "P8-9+"}, {73, "2"}}), {"PLYMAX  error : "}},
        {columns({{8, "1C"}, {33, "5"}, {73, "2"}}), {"DP      error : "}},
        {columns({{8, "1C"}, {33, "2-5-"}, {73, "2"}}), {"Column 36 must be blank :"}},
        {columns({{8, "1C"}, {33, "2+5"}, {73, "2"}}), {"DP     error : "}},
        {columns({{8, "1C"}, {33, "A-5"}, {73, "2"}}), {"DPMIN   error : "}},
        {columns({{8, "1C"}, {33, "5-2"}, {73, "2"}}), {"DPMAX   error : "}},
        {columns({{8, "1C"}, {37, "3+"}, {73, "2"}}), {"CNT    error : "}},
        {columns({{8, "1C"}, {37, "D-"}, {73, "2"}}), {"CNTMIN  error : "}},
        {columns({{8, "1C"}, {37, "3-13"}, {73, "2"}}), {"CNTMAX  error : "}},
        {columns({{8, "1C"}, {41, "5+6"}, {73, "2"}}), {"CL     error : "}},
        {columns({{8, "1C"}, {41, "c-"}, {73, "2"}}), {"CLMIN  error : "}},
        {columns({{8, "1C"}, {49, ".-"}, {73, "2"}}), {"DLMIN  error : "}},
        {columns({{8, "1C"}, {57, "3-E"}, {73, "2"}}), {"HLMAX  error : "}},
        {columns({{8, "1C"}, {69, "AJ"}, {73, "2"}}), {"SST    error : "}},
        {columns({{8, "1C"}, {45, " K"}, {73, "2"}}), {"CST    error : "}},
        {columns({{8, "1C"}, {73, "4"}}), {"EOT    error : "}},
        {columns({{8, "1C"}, {73, "2 X"}}), {"ST     error : "}},
        {columns({{8, "1C"}, {73, "2   Q"}}), {"SCORE  error : "}},
        {columns({{8, "1C"}, {73, "2     2"}}), {"STP    error : "}},
        {columns({{8, "1C"}, {73, "2"}, {80, "z"}}), {"Column 80 must be blank :"}},
    };
    // For example "2-5-" placed at column 33 puts its last '-' in column 36, so that case reports
    // the blank-column rule rather than a DP error.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(texts(parse(c.line)), c.messages);
    }
}

// analyseSequence turns the list of calls into the AuctionEnd that the parser checks against:
// three passes still allow 7N, while a fourth pass ends the auction, so even 1C is refused.
TEST(RuleLine, CallMustBeLegalAfterTheSequence) {
    struct Case {
        std::vector<CallByte> sequence;
        const char* call;
        bool legal;
    };
    const Case cases[] = {
        {{}, "1C", true},
        {{}, "X ", false},
        {{kCallPass, kCallPass, kCallPass}, "7N", true},
        {{bidByte(1, 2)}, "1H", false},  // not higher
        {{bidByte(1, 2)}, "1S", true},
        {{bidByte(1, 2)}, " X", true},
        {{bidByte(1, 2), kCallPass}, "X ", false},  // partner's bid: no double
        {{bidByte(1, 2), kCallPass, kCallPass}, "X ", true},
        {{bidByte(1, 2), kCallDouble}, "XX", true},
        {{bidByte(1, 2), kCallDouble, kCallPass, kCallPass}, "XX", true},
        {{bidByte(1, 2), kCallDouble, kCallPass}, "XX", false},
        {{kCallPass, kCallPass, kCallPass, kCallPass}, "1C", false},
        {{bidByte(2, 1), kCallDouble}, " P", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(callListText(c.sequence) + " then " + c.call);
        const ParsedRule rule =
            parse(columns({{8, c.call}, {73, "2"}}), analyseSequence(c.sequence));
        // Any illegal call gives exactly the one message "Bid Seq. error : ".
        EXPECT_EQ(texts(rule), c.legal ? std::vector<std::string>{}
                                       : std::vector<std::string>{"Bid Seq. error : "});
    }
}

// One CallRunState is kept across the lines: a line with no call continues the current run and
// must repeat its EOT, ST and STP columns; each mismatch is reported only for its own line, 1C
// then opens a new run, and a later pass in either spelling is a duplicate.
TEST(RuleLine, RunsOfACallKeepTheirFirstLine) {
    CallRunState runs;
    auto next = [&](const std::string& text) {
        return texts(ParseRuleLine(readModuleLine(text), AuctionEnd{}, runs, false));
    };
    EXPECT_EQ(next(columns({{8, " P"}, {73, "2 F"}})), std::vector<std::string>{});
    EXPECT_EQ(next(columns({{73, "2 F"}})), std::vector<std::string>{});
    EXPECT_EQ(next(columns({{73, "3 F"}})), std::vector<std::string>{"EOT mismatched :"});
    EXPECT_EQ(next(columns({{73, "2 G"}})), std::vector<std::string>{"ST  mismatched :"});
    EXPECT_EQ(next(columns({{73, "2 F   1"}})), std::vector<std::string>{"STP mismatched :"});
    EXPECT_EQ(next(columns({{8, "1C"}, {73, "2"}})), std::vector<std::string>{});
    // " P" and "P " are one call.
    EXPECT_EQ(next(columns({{8, "P "}, {73, "2 F"}})),
              std::vector<std::string>{"Duplicate Bids :"});
}

// A continuation line with no run before it has no call to continue, so it reports "Bid missing
// :".
TEST(RuleLine, ContinuationWithoutACallAndOverfullRunsAreErrors) {
    CallRunState runs;
    EXPECT_EQ(texts(ParseRuleLine(readModuleLine(columns({{73, "2"}})), {}, runs, false)),
              std::vector<std::string>{"Bid missing :"});

    // 38 different calls fill the list; a 39th token cannot be recorded.
    runs.reset();
    for (int i = 0; i < 38; ++i) runs.seen.push_back(std::to_string(i));
    EXPECT_EQ(
        texts(ParseRuleLine(readModuleLine(columns({{8, "2C"}, {73, "2"}})), {}, runs, false)),
        std::vector<std::string>{"Too many bids in one sequence :"});
    EXPECT_EQ(runs.seen.size(), CallRunState::kMaxRuns);
}

// In test mode, a length given relative to another suit produces a message flagged as a warning,
// and errorCount() does not count it, so the line still counts as free of errors.
TEST(RuleLine, TestModeWarnsOfLengthsRelativeToAnotherSuit) {
    CallRunState runs;
    const ParsedRule rule =
        ParseRuleLine(readModuleLine(columns({{8, "2H"}, {41, "S-H"}, {73, "2"}})), {}, runs, true);
    ASSERT_EQ(rule.messages.size(), 1u);
    EXPECT_EQ(rule.messages[0].text, "CLMIN warning: ");
    EXPECT_TRUE(rule.messages[0].warning);
    EXPECT_EQ(rule.errorCount(), 0);
}

}  // namespace
}  // namespace quorvel::compiler
