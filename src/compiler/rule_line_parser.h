// `ParseRuleLine`: checks one rule line of a module file column by column and packs its
// fields. Messages come back in column order; the compiler logs each with the current
// sequence and the line, and counts the errors (warnings count nothing).
#pragma once

#include <string>
#include <vector>

#include "compiler/call_codes.h"
#include "compiler/module_line.h"
#include "rules/bidding_rule_record.h"

namespace quorvel::compiler {

// The runs of rule lines in the current sequence: the calls that began a run and the
// call, EOT, ST and STP of the current run. Emptied at each sequence line.
struct CallRunState {
    static constexpr std::size_t kMaxRuns = 38;  // every call once: 35 bids, X, XX, pass
    std::vector<std::string> seen;
    std::string call;  // columns 8-9 of the run's first line, " P"/" X" as "P "/"X "
    char eot = '0', st = ' ', stp = '0';

    void reset() { *this = CallRunState{}; }
};

struct RuleMessage {
    std::string text;
    bool warning = false;
};

struct ParsedRule {
    rules::RuleFields fields;  // every field but LastOfGroup, next table and link
    CallByte call = kBadCall;  // kBadCall when the call could not be read
    std::vector<RuleMessage> messages;

    int errorCount() const;
};

// `testMode` adds the length-bound warnings of the manager's test mode.
ParsedRule ParseRuleLine(const ModuleLine& line, const AuctionEnd& end, CallRunState& runs,
                         bool testMode);

// The honour code of a three-character pattern ("AK ", "1% ", "---"), -1 when unknown.
int honourCodeOf(std::string_view pattern);

}  // namespace quorvel::compiler
