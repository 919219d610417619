// The convention card as the viewers read it: the 217 fixed lines of CONVEN.<code>, each
// filling one text field (LB1-LB94) or box field (CK1-CK88) of the two card pages or heading
// a section, and the leads-and-signals marks that the main program's card takes from a
// side's signal options.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/result.h"

namespace quorvel::state {
struct LeadAndCountSignals;
}

namespace quorvel::options {

enum class FieldKind { Skip, Heading, Text, Box };

struct CardLine {
    int line;
    FieldKind kind;
    int field;            // n of LBn or CKn; 0 for headings
    const char* caption;  // the card's caption beside the field ("" continues the one above)
};

// The 217 lines in order; lines 6-130 fill the right page, 131-217 the left page.
const std::vector<CardLine>& conventionCardLines();
inline constexpr int kFirstLeftPageLine = 131;

struct CardFields {
    std::array<std::string, 95> text;  // LB1 .. LB94 at their numbers
    std::array<bool, 89> box{};        // CK1 .. CK88 at their numbers
};

// Reads bidsys/CONVEN.<code> (found whatever its case). A short file leaves the rest blank
// and clear; a file that cannot be opened is an error naming it.
Result<CardFields> LoadConventionCardFields(const std::filesystem::path& bidsys,
                                            const std::string& code);

// The leads-and-signals area for one side's signal options: the ticked boxes OP01-OP11
// (index 1-11) and the names of the lead cards picked out in green.
struct SignalMarks {
    std::array<bool, 12> op{};
    std::vector<std::string> pickedCards;
};
SignalMarks signalMarks(const state::LeadAndCountSignals& s);
// Every lead card whose emphasis can change, in its group order.
const std::vector<std::vector<std::string>>& leadCardGroups();

}  // namespace quorvel::options
