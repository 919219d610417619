/*
 * Turns the store and the ticked slots into a flat list of PrintLine items for the window to
 * print. An optional Comments section comes first, then pages that each open with a Hand Record
 * heading, the head comments and a rule. Each page holds up to three rows of three boards from
 * records::printedBoardLines, with a rule after each row. A form feed goes before every board page
 * unless it would be the job's first item.
 */
#include "handeditor/print_hands.h"

#include <optional>

#include "records/printed_boards.h"

namespace quorvel::handeditor {

namespace {

// Nine boards fit on a page: ten chosen slots give three full rows on one page and a single board
// on a second page.
constexpr int kRowsPerPage = 3;

records::PrintedBoard printed(const StoredBoard& b) {
    return {b.number, b.dealer, b.vulnerability, b.deal};
}

// The comment lines under each board heading: from the first non-empty one, at most four.
std::vector<std::string> headComments(const std::vector<std::string>& comments) {
    // Empty lines before the first text are skipped but later ones are kept: "", "A", "", "B", "C"
    // gives "A", "", "B", "C".
    std::vector<std::string> lines;
    bool started = false;
    for (const std::string& c : comments) {
        started = started || !c.empty();
        if (!started) continue;
        lines.push_back(c);
        if (lines.size() == 4) break;
    }
    return lines;
}

}  // namespace

std::vector<PrintLine> printHandsJob(const BoardStore& store, const std::vector<int>& chosen,
                                     bool printComments, int outputLanguage) {
    using Kind = PrintLine::Kind;
    std::vector<PrintLine> job;
    if (printComments && !store.comments.empty()) {
        job.push_back({Kind::Heading, "Comments"});
        for (const std::string& c : store.comments) job.push_back({Kind::Text, c});
    }
    const std::vector<std::string> head = headComments(store.comments);
    std::size_t next = 0;
    while (next < chosen.size()) {
        if (!job.empty()) job.push_back({Kind::FormFeed, ""});
        job.push_back({Kind::Heading, "Hand Record"});
        for (const std::string& c : head) job.push_back({Kind::Text, c});
        if (!head.empty()) job.push_back({Kind::Rule, ""});
        for (int row = 0; row < kRowsPerPage && next < chosen.size(); ++row) {
            std::optional<records::PrintedBoard> boards[3];
            for (auto& b : boards) {
                if (next < chosen.size()) b = printed(store.slot(chosen[next++]));
            }
            for (std::string& line :
                 records::printedBoardLines(*boards[0], boards[1], boards[2], outputLanguage, 1)) {
                job.push_back({Kind::Text, std::move(line)});
            }
            job.push_back({Kind::Rule, ""});
        }
    }
    return job;
}

}  // namespace quorvel::handeditor
