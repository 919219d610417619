// Hand files: the reader ends in whole deals or a status; a file it read, written again,
// reads back to the same boards and comments.
#include "fuzz/fuzz_target.h"
#include "records/hand_file.h"
#include "records/record_fixtures.h"
#include "state/text_routines.h"

namespace quorvel::fuzz {

// Builds two seed files from the same five boards: one with the comment lines "comment" and an
// empty one, written with the third argument 2, and one with no comments, written with 1.
std::vector<std::string> seedInputs() {
    using namespace records;
    std::vector<HandFileBoard> boards;
    // Boards 1 to 4 take vulnerability and dealer equal to i (0 to 3) and deals shuffled from
    // seeds 70 to 73; the fifth is numbered 12, so the numbers 1, 2, 3, 4, 12 do not run on.
    for (int i = 0; i < 4; ++i) boards.push_back({i + 1, i, i, fixtures::shuffledDeal(70u + i)});
    boards.push_back({12, 1, 4, fixtures::shuffledDeal(80)});
    const std::vector<std::string> comments = {"comment", ""};
    return {formatHandFile(comments, boards, 2), formatHandFile({}, boards, 1)};
}

}  // namespace quorvel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvel::records;
    using quorvel::state::TextFileReader;
    TextFileReader file =
        TextFileReader::fromText(std::string_view(reinterpret_cast<const char*>(data), size));
    const HandFileParse read = parseHandFile(file, true);
    FUZZ_CHECK(read.comments.size() <= static_cast<std::size_t>(kMaxCommentLines));
    // A failed read may end only in one of these two statuses; any other code fails the property.
    if (!read.boards) {
        const int code = read.boards.error().code;
        FUZZ_CHECK(code == kStatusNoBoard || code == kStatusFormatError);
        return 0;
    }
    const HandFileBoards& boards = read.boards.value();
    // A successful read holds at least one board and no more than kMaxBoards.
    FUZZ_CHECK(boards.deals.count >= 1 && boards.deals.count <= kMaxBoards);
    std::vector<HandFileBoard> written;
    for (int b = 0; b < boards.deals.count; ++b) {
        const auto i = static_cast<std::size_t>(b);
        FUZZ_CHECK(isCompleteDeal(boards.deals.deals[i]));
        // These are the value ranges every board read must keep: vulnerability 0 to 3, dealer 0 to
        // 4.
        FUZZ_CHECK(boards.deals.vulnerability[i] <= 3 && boards.deals.dealer[i] <= 4);
        // Each board is rebuilt in the field order seedInputs uses (number, vulnerability, dealer,
        // deal), so it can go back to formatHandFile.
        written.push_back({boards.numbers[i], boards.deals.vulnerability[i],
                           boards.deals.dealer[i], boards.deals.deals[i]});
    }
    // The same boards are written with both values of the third argument, and each writing must
    // read back alike.
    for (const int tenForm : {1, 2}) {
        TextFileReader again = TextFileReader::fromText(formatHandFile(read.comments, written, tenForm));
        const HandFileParse back = parseHandFile(again, true);
        FUZZ_CHECK(back.boards);
        // The line that parts the comments from the first board reads as one more empty
        // comment: comments compare without their trailing empty lines.
        auto text = [](std::vector<std::string> lines) {
            while (!lines.empty() && lines.back().empty()) lines.pop_back();
            return lines;
        };
        // For example, comments {"a", ""} that read back as {"a", "", ""} both trim to {"a"} and
        // compare equal.
        FUZZ_CHECK(text(back.comments) == text(read.comments));
        const HandFileBoards& b = back.boards.value();
        FUZZ_CHECK(b.deals.count == boards.deals.count);
        // The numbers compare as whole containers, so their count and order must match, not just
        // each board's deal.
        FUZZ_CHECK(b.numbers == boards.numbers);
        for (int k = 0; k < b.deals.count; ++k) {
            const auto i = static_cast<std::size_t>(k);
            FUZZ_CHECK(b.deals.deals[i] == boards.deals.deals[i]);
            FUZZ_CHECK(b.deals.vulnerability[i] == boards.deals.vulnerability[i]);
            FUZZ_CHECK(b.deals.dealer[i] == boards.deals.dealer[i]);
        }
    }
    return 0;
}
