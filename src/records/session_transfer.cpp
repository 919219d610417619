/*
 * Holds what the hand-file, hand-record and PBN routines share. It reports errors in a message
 * box, checks that a file parses, converts the session's comment lines to and from Windows-1252,
 * and opens files within size and line-length limits. It also copies deals into FileDeals or the
 * session's SessionDeals, merges selected session boards behind a file's boards, and writes files
 * atomically. The shared state is Glob's comment lines, FileDeals and the engine's SessionDeals.
 * mergeSelectedBoards expects FileDeals to hold the file's boards already.
 */
#include "records/session_transfer.h"

#include <algorithm>
#include <cerrno>

#include "engine/engine_state.h"
#include "platform/atomic_file.h"
#include "platform/text_codec.h"
#include "records/hand_record_reader.h"
#include "records/pbn_reader.h"
#include "records/record_files.h"
#include "state/config.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "state/table_hooks.h"

namespace quorvel::records {

// An error with an empty message shows no box and plays no sound.
void ReportRecordError(const Error& error, bool sound) {
    if (error.message.empty()) return;
    if (sound) state::Hooks.PlaySoundIfEnabled(6);
    state::Hooks.messageBox(platform::BoxKind::Error, error.message);
}

namespace {

// Parses the whole file only to learn whether it is valid; the parse results are then discarded.
// For PBN, a file that parses without error but holds no board is still refused.
Status checkRecordFile(const std::filesystem::path& path, RecordFileKind kind) {
    Result<state::TextFileReader> file = detail::openForReading(path);
    if (!file) return file.error();
    switch (kind) {
        case RecordFileKind::Hands: {
            const HandFileParse parse = parseHandFile(file.value(), false);
            if (!parse.boards) return parse.boards.error();
            break;
        }
        case RecordFileKind::HandRecords: {
            const HandRecordParse parse = parseHandRecordFile(file.value());
            if (!parse.records) return parse.records.error();
            break;
        }
        case RecordFileKind::Pbn: {
            const PbnParse parse = parsePbnFile(file.value());
            if (parse.error) return *parse.error;
            if (parse.boards.empty()) return pbnNoBoardError(parse);
            break;
        }
    }
    return success();
}

}  // namespace

Status CheckRecordFile(const std::filesystem::path& path, RecordFileKind kind) {
    Status checked = checkRecordFile(path, kind);
    // Only failures pass through aboutFile with the path; success is returned unchanged.
    if (!checked) return aboutFile(checked.error(), path);
    return checked;
}

}  // namespace quorvel::records

namespace quorvel::records::detail {

using platform::Codepage;

std::vector<std::string> sessionCommentLines() {
    std::vector<std::string> lines;
    // The count is clamped to 0..kMaxCommentLines, so a bad count cannot index past the comment
    // array.
    const int count = std::clamp(Glob.CommentLineCount, 0, state::kMaxCommentLines);
    for (int i = 0; i < count; ++i) {
        lines.push_back(platform::encodeText(Glob.CommentLines[static_cast<std::size_t>(i)],
                                             Codepage::Windows1252));
    }
    return lines;
}

void setSessionCommentLines(std::span<const std::string> lines) {
    // Lines past kMaxCommentLines are dropped. Array entries past the new count are not cleared,
    // but only the first CommentLineCount lines are used.
    const std::size_t count = std::min<std::size_t>(lines.size(), state::kMaxCommentLines);
    for (std::size_t i = 0; i < count; ++i) {
        Glob.CommentLines[i] = platform::decodeText(lines[i], Codepage::Windows1252);
    }
    Glob.CommentLineCount = static_cast<int>(count);
}

Result<state::TextFileReader> openForReading(const std::filesystem::path& path) {
    // An empty path fails as "could not open" without touching the file system.
    if (path.empty()) return Error{kStatusCannotOpen, state::messageText(kCouldNotOpen), 0};
    Result<std::string> text = platform::readWholeFile(path, kMaxRecordFileBytes);
    if (!text) {
        // An EFBIG failure is reported as the size limit with status 7; every other read failure
        // gets status 9 with the system's message added.
        if (text.error().code != EFBIG) {
            return Error{kStatusCannotOpen,
                         state::messageText(kCouldNotOpen) + "\n" + text.error().message, 0};
        }
        return Error{kStatusFormatError,
                     path.string() + "\nThe file is larger than " +
                         std::to_string(kMaxRecordFileBytes >> 20) +
                         " MB and is not read: it is no hand, hand-record or PBN file.",
                     0};
    }
    state::TextFileReader file = state::TextFileReader::fromText(text.value());
    const auto [length, line] = file.longestLine();
    // The longest line is checked once for the whole file; its line number is put in the error
    // text and in the error's line field.
    if (length > kMaxRecordLineLength) {
        return Error{kStatusFormatError,
                     path.string() + "\nLine " + std::to_string(line) + " is longer than " +
                         std::to_string(kMaxRecordLineLength) +
                         " characters and the file is not read.",
                     line};
    }
    return file;
}

HandFileBoard sessionBoard(int b, int number) {
    const engine::SessionDealSet& set = engine::Engine.deals.SessionDeals;
    const std::size_t i = static_cast<std::size_t>(b);
    // `b` indexes the session set directly; the board number is given separately, so the caller
    // picks the numbering.
    return {number, set.Vulnerability[i], set.Dealer[i], set.Deals[i]};
}

void storeDeals(const DealSet& deals, int target) {
    // The count is clamped to 0..kMaxBoards: a set claiming 40 boards copies only the first 32,
    // and a negative count copies none. Any nonzero target means FileDeals.
    const std::size_t n = static_cast<std::size_t>(std::clamp(deals.count, 0, kMaxBoards));
    if (target != 0) {
        FileDeals.count = static_cast<int>(n);
        std::copy_n(deals.vulnerability.begin(), n, FileDeals.vulnerability.begin());
        std::copy_n(deals.dealer.begin(), n, FileDeals.dealer.begin());
        std::copy_n(deals.deals.begin(), n, FileDeals.deals.begin());
        return;
    }
    engine::SessionDealSet& set = engine::Engine.deals.SessionDeals;
    set.SessionDealCount = static_cast<std::uint8_t>(n);
    std::copy_n(deals.vulnerability.begin(), n, set.Vulnerability.begin());
    std::copy_n(deals.dealer.begin(), n, set.Dealer.begin());
    std::copy_n(deals.deals.begin(), n, set.Deals.begin());
}

Result<std::vector<HandFileBoard>> mergeSelectedBoards(std::span<const int> selected,
                                                       std::span<const int> sessionNumbers,
                                                       std::span<const int> fileNumbers,
                                                       int fileCount, bool renumber) {
    std::vector<HandFileBoard> boards;
    // The file's boards come first, with their numbers from fileNumbers; a board past the end of
    // fileNumbers gets 0.
    const int already = std::clamp(fileCount, 0, kMaxBoards);
    for (int i = 0; i < already; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const int number = k < fileNumbers.size() ? fileNumbers[k] : 0;
        boards.push_back(
            {number, FileDeals.vulnerability[k], FileDeals.dealer[k], FileDeals.deals[k]});
    }
    const int sessionBoards = std::clamp(Glob.BoardCount, 0, kMaxBoards);
    for (int b = 0; b < sessionBoards; ++b) {
        const std::size_t k = static_cast<std::size_t>(b);
        // Only session boards with a nonzero entry in `selected` are taken, in session order. A
        // board past the end of either span is skipped or numbered 0.
        if (k >= selected.size() || selected[k] == 0) continue;
        // The error comes as soon as a board would be the 33rd, and it returns before FileDeals is
        // touched, so a failed merge leaves FileDeals as it was.
        if (boards.size() == static_cast<std::size_t>(kMaxBoards)) {
            return Error{kStatusTooManyBoards, state::messageText(kTooManyBoards), 0};
        }
        boards.push_back(sessionBoard(b, k < sessionNumbers.size() ? sessionNumbers[k] : 0));
    }
    // Rewrites FileDeals from index 0 with the merged list. The file's boards are written back to
    // their own places, so only the added boards change it. Renumbering makes the numbers 1..n in
    // merged order.
    for (std::size_t i = 0; i < boards.size(); ++i) {
        if (renumber) boards[i].number = static_cast<int>(i) + 1;
        FileDeals.vulnerability[i] = static_cast<std::uint8_t>(boards[i].vulnerability);
        FileDeals.dealer[i] = static_cast<std::uint8_t>(boards[i].dealer);
        FileDeals.deals[i] = boards[i].deal;
    }
    FileDeals.count = static_cast<int>(boards.size());
    return boards;
}

Status saveRecordFile(const std::filesystem::path& path, const std::string& bytes) {
    if (path.empty()) return Error{kStatusCannotWrite, state::messageText(kCouldNotOpen), 0};
    // The configured IODelay is waited out before every write, whether it succeeds or not.
    state::DelayWithMessages(state::Config.IODelay);
    if (Status saved = platform::writeFileAtomically(path, bytes); !saved) {
        return cannotWrite(saved.error());
    }
    return success();
}

// Keeps the failure's text but replaces its code with status 12 and clears the line number.
Error cannotWrite(const Error& failure) {
    return Error{kStatusCannotWrite, failure.message, 0};
}

}  // namespace quorvel::records::detail
