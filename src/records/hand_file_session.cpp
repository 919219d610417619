// ReadHandFile and WriteHandFile: hand files to and from the session's deal sets.
#include "records/hand_file.h"
#include "records/record_files.h"
#include "records/session_transfer.h"
#include "state/config.h"

namespace quorvel::records {

// Each call first sets HandFileStatus to done and, on any error it returns, leaves that error's
// code there. With readComments set, the session's comment lines are cleared and then replaced by
// the parsed ones even when the boards are refused; the deals in `target` and `numbers` change
// only when the whole board list parses.
Status ReadHandFile(const std::filesystem::path& path, BoardNumbers& numbers, bool readComments,
                    int target) {
    HandFileStatus = kStatusDone;
    Result<state::TextFileReader> file = detail::openForReading(path);
    if (!file) {
        HandFileStatus = file.error().code;
        return aboutFile(file.error(), path);
    }
    if (readComments) detail::setSessionCommentLines({});
    const HandFileParse parse = parseHandFile(file.value(), readComments);
    if (readComments) detail::setSessionCommentLines(parse.comments);
    if (!parse.boards) {
        HandFileStatus = parse.boards.error().code;
        return aboutFile(parse.boards.error(), path);
    }
    detail::storeDeals(parse.boards.value().deals, target);
    numbers = parse.boards.value().numbers;
    return success();
}

Status WriteHandFile(const std::filesystem::path& path, std::span<const int> selected,
                     std::span<const int> sessionNumbers, std::span<const int> fileNumbers,
                     int fileCount, bool renumber) {
    HandFileStatus = kStatusDone;
    Result<std::vector<HandFileBoard>> boards =
        detail::mergeSelectedBoards(selected, sessionNumbers, fileNumbers, fileCount, renumber);
    Status saved = success();
    if (!boards) {
        saved = boards.error();
    } else if (!boards.value().empty()) {
        const std::vector<std::string> comments = detail::sessionCommentLines();
        // The session's comment lines head the file, and the T10 setting chooses how tens are
        // written.
        saved = detail::saveRecordFile(path,
                                       formatHandFile(comments, boards.value(), state::Config.T10));
    }
    if (!saved) HandFileStatus = saved.error().code;
    return saved;
}

}  // namespace quorvel::records
