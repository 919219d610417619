// What Print Hands prints: an optional page of comments, then pages of up to three rows
// of three boards, each page under the "Hand Record" heading with the first four comment
// lines. The window writes these lines to the printer.
#pragma once

#include <string>
#include <vector>

#include "handeditor/board_store.h"

namespace quorvel::handeditor {

struct PrintLine {
    enum class Kind { Text, Heading, FormFeed, Rule };
    Kind kind = Kind::Text;
    std::string text;  // Windows-1252; the heading's title; without the indent
};

// The job for the ticked slots `chosen` (increasing) in output language `outputLanguage`.
std::vector<PrintLine> printHandsJob(const BoardStore& store, const std::vector<int>& chosen,
                                     bool printComments, int outputLanguage);

}  // namespace quorvel::handeditor
