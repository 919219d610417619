// Call tokens, call bytes and the call lists of sequence lines.
#include "compiler/call_codes.h"

#include <gtest/gtest.h>

#include "compiler/module_line.h"

namespace quorvel::compiler {
namespace {

TEST(CallCodes, TokensAndTheirBytes) {
    const std::pair<const char*, int> cases[] = {
        {"1C", 1},   {"7N", 71},  {"3H", 35},  {"X", 80},   {"X ", 80},  {" X", 80},
        {"XX", 96},  {"P", 112},  {"P ", 112}, {" P", 112}, {"  ", 0},   {"", 0},
        {"En", 255}, {"8C", 254}, {"1Z", 254}, {"1c", 254}, {"0N", 254}, {"xx", 254},
    };
    for (const auto& [token, byte] : cases) {
        SCOPED_TRACE(token);
        EXPECT_EQ(ParseCallToken(token), byte);
    }
    EXPECT_EQ(CallTokenText(80), "X ");
    EXPECT_EQ(CallTokenText(96), "XX");
    EXPECT_EQ(CallTokenText(112), "P ");
    EXPECT_EQ(CallTokenText(71), "7N");
    EXPECT_EQ(callListText({1, 112, 35}), "1C-P -3H");
}

TEST(CallCodes, SequenceLineCalls) {
    struct Case {
        const char* line;
        std::vector<CallByte> calls;
        bool bad;
    };
    const Case cases[] = {
        {"       ##", {}, false},
        {"       ## 1C-P -1H", {1, 112, 33}, false},
        {"       ## 1C-P  1H", {1, 112}, false},  // the list ends at a column that is not "-"
        {"       ## 1C-9Z-1H", {1, 254}, true},   // a bad token ends it and is counted
        {"       ## 1C-", {1}, false},            // a blank token after "-" ends it
        {"      '## End of table.", {255}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const SequenceCalls calls = ReadSequenceCalls(readModuleLine(c.line).columns);
        EXPECT_EQ(calls.calls, c.calls);
        EXPECT_EQ(calls.bad, c.bad);
    }
}

TEST(CallCodes, LineKinds) {
    const std::vector<std::string> symbols = {"OPB1 ", "5H   "};
    const std::pair<const char*, LineKind> cases[] = {
        {"", LineKind::Skipped},
        {"      ", LineKind::Skipped},
        {"       * comment ##", LineKind::Skipped},
        {"       ## 1C", LineKind::Sequence},
        {"        > 1C", LineKind::ForwardLink},
        {"       1C", LineKind::Rule},
        {"!OPB1  ## 1C", LineKind::Sequence},  // a selected symbol
        {"!5H    1C", LineKind::Rule},
        {"!5H2N  1C", LineKind::Skipped},  // not selected
        {"!OPB   1C", LineKind::Skipped},  // five characters must match exactly
    };
    for (const auto& [line, kind] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(classifyLine(readModuleLine(line), symbols), kind);
    }
    EXPECT_EQ(classifyLine(readModuleLine("!OPB1  1C"), {}), LineKind::Skipped);
}

}  // namespace
}  // namespace quorvel::compiler
