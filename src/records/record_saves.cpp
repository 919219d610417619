/*
 * Builds and writes the text of a hand-record or PBN save, the text of the Hand Records view, and
 * the tabbed form of a record line. SaveHandRecords reads the target's lines when appending and
 * picks a builder by the file's extension. The builder returns a backup (session comments plus the
 * old records) and the whole new file, which begins with that backup. The backup is written before
 * the target. HandFileStatus is reset at the start of each save and takes the code of any failure,
 * so it tells the outcome of the last save.
 */
#include "records/record_saves.h"

#include "platform/atomic_file.h"
#include "records/deal_set.h"
#include "records/pbn_writer.h"
#include "records/record_files.h"
#include "records/session_transfer.h"
#include "records/sheet_header.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "state/text_routines.h"

namespace quorvel::records {

namespace {

// Every line these routines append ends in CR LF, whatever the platform.
constexpr std::string_view kEol = "\r\n";
constexpr std::string_view kMarker = "<Hand Record>";
constexpr std::string_view kFrenchMarker = "<Enregistrement de donne>";

void appendLines(std::string& out, std::span<const std::string> lines) {
    for (const std::string& line : lines) out.append(line).append(kEol);
}

std::vector<std::string> fileLines(state::TextFileReader& file) {
    std::vector<std::string> lines;
    while (!file.atEnd()) lines.push_back(file.readLine());
    return lines;
}

}  // namespace

// The prefix test also accepts a marker followed by more text on the same line; the exact test
// rejects trailing blanks or other text.
bool isRecordMarker(std::string_view line, bool exact) {
    if (exact) return line == kMarker || line == kFrenchMarker;
    return line.starts_with(kMarker) || line.starts_with(kFrenchMarker);
}

// `seen` counts the markers passed before the current line, so a marker line belongs to the record
// it opens. For n = 1, the lines before the first marker are skipped, the first marker raises
// `seen` to 1 and is kept, and the second marker stops the loop. An n of 0 returns the lines
// before the first marker.
std::vector<std::string> nthRecord(std::span<const std::string> lines, int n, bool exact) {
    std::vector<std::string> record;
    int seen = 0;
    for (const std::string& line : lines) {
        if (isRecordMarker(line, exact)) {
            if (seen == n) break;
            ++seen;
        }
        if (seen == n) record.push_back(line);
    }
    return record;
}

std::string sessionRecordText(int board) {
    std::string out;
    out.append(kMarker).append(kEol);
    WriteSheetHeader(out, "");
    out.append(kEol);
    WriteHandRecord(out, "", board);
    return out;
}

Result<RecordSaveText> handRecordSaveText(const std::vector<std::string>* existing,
                                          std::span<const int> selected) {
    RecordSaveText text;
    const std::vector<std::string> comments = detail::sessionCommentLines();
    // The session's comments replace any comment lines the old file had; the blank separator is
    // added only when there is at least one comment.
    for (const std::string& comment : comments) text.backup.append("*" + comment).append(kEol);
    if (!comments.empty()) text.backup.append(kEol);
    if (existing != nullptr) {
        bool started = false;
        std::size_t records = 0;
        // Lines before the first exact marker (the old file's own comments) are dropped; from that
        // marker on, every line is copied, and each marker is counted as one record.
        for (const std::string& line : *existing) {
            const bool marker = isRecordMarker(line, true);
            started = started || marker;
            if (marker) ++records;
            if (started) text.backup.append(line).append(kEol);
        }
        // Checked only when appending: for example, 30 records in the file and 3 selected boards
        // make 33, which is past the limit of 32.
        if (records + selected.size() > static_cast<std::size_t>(kMaxBoards)) {
            return Error{kStatusTooManyBoards, state::messageText(kTooManyRecords), 0};
        }
    }
    // The file text starts as a copy of the backup, so the backup is always a prefix of what is
    // written to the target.
    text.file = text.backup;
    for (const int board : selected) text.file += sessionRecordText(board);
    return text;
}

RecordSaveText pbnRecordSaveText(const std::vector<std::string>* existing,
                                 std::span<const int> selected) {
    RecordSaveText text;
    // The old games are carried after a fresh head that holds the session's comments; this builder
    // has no board limit and cannot fail.
    text.backup = pbnFileHead(detail::sessionCommentLines(), false);
    if (existing != nullptr) {
        text.backup += carriedPbnText({*existing, {}}, false);
    }
    text.file = text.backup;
    for (const int board : selected) WritePBNHandRecord(text.file, board);
    return text;
}

Status SaveHandRecords(const std::filesystem::path& path, bool append,
                       std::span<const int> selected, const std::filesystem::path& backupPath) {
    // Reset first, so a save that succeeds leaves the done status even after an earlier failure.
    HandFileStatus = kStatusDone;
    std::vector<std::string> lines;
    // When appending, a target that cannot be opened or read fails the whole save, and nothing is
    // written.
    if (append) {
        Result<state::TextFileReader> file = detail::openForReading(path);
        if (!file) {
            HandFileStatus = file.error().code;
            return file.error();
        }
        lines = fileLines(file.value());
    }
    // The extension is compared in upper case, so ".pbn" and ".Pbn" also select PBN.
    const bool pbn = upperCase(state::SplitFileName(path.string()).extension) == ".PBN";
    Result<RecordSaveText> text =
        pbn ? Result<RecordSaveText>(pbnRecordSaveText(append ? &lines : nullptr, selected))
            : handRecordSaveText(append ? &lines : nullptr, selected);
    Status saved = success();
    if (!text) {
        saved = text.error();
    } else {
        // The target is rewritten from the backup: without it the append does not go on.
        if (append) saved = platform::writeFileAtomically(backupPath, text.value().backup);
        // A failed backup write is turned into a status 12 error, and the target is left
        // unwritten.
        saved = saved ? detail::saveRecordFile(path, text.value().file)
                      : Status(detail::cannotWrite(saved.error()));
    }
    if (!saved) HandFileStatus = saved.error().code;
    return saved;
}

// When appending, the existing file is read first and its board count is then taken from
// FileDeals; a failed read is returned before anything is written. The two writers take the file
// numbers, the count and the renumber flag in different argument orders.
Status SaveSessionHands(const std::filesystem::path& path, bool append, bool renumber) {
    const state::BoardScores& table = state::Glob.BoardScoreTable;
    const bool pbn = upperCase(state::SplitFileName(path.string()).extension) == ".PBN";
    BoardNumbers fileNumbers{};
    int fileCount = 0;
    if (append) {
        const Status read =
            pbn ? ReadPBNFile(path, fileNumbers, 0, 1) : ReadHandFile(path, fileNumbers, false, 1);
        if (!read) {
            return read;
        }
        fileCount = FileDeals.count;
    }
    return pbn ? WritePBNHands(path, table.BoardSelected, table.BoardNumbers, renumber, fileCount,
                               fileNumbers)
               : WriteHandFile(path, table.BoardSelected, table.BoardNumbers, fileNumbers,
                               fileCount, renumber);
}

std::string viewedRecordsText(std::span<const int> selected) {
    std::string out;
    const state::QVglob& g = state::Glob;
    // Only a value of exactly 1 selects the session file as the source. If that file cannot be
    // opened, the result is an empty text and no error is reported.
    if (g.ReviewHandRecords == 1 || g.FollowHandRecords == 1) {
        Result<state::TextFileReader> file = detail::openForReading(g.SessionFileName);
        if (!file) return out;
        const std::vector<std::string> lines = fileLines(file.value());
        // Each selected value is used as a record position from 1, with the looser prefix test for
        // markers.
        for (const int board : selected) appendLines(out, nthRecord(lines, board, false));
        return out;
    }
    for (const int board : selected) out += sessionRecordText(board);
    return out;
}

// Works in 8-column cells. For "ab      cd", the first cell "ab      " keeps "ab" and gains a tab,
// and the short last cell "cd" is kept as it is. A full cell of non-blanks gets no tab, and an
// all-blank cell becomes a lone tab.
std::string tabbedLine(std::string_view line) {
    std::string out;
    for (std::size_t start = 0; start < line.size(); start += 8) {
        const std::string_view cell = line.substr(start, 8);
        const std::size_t last = cell.find_last_not_of(' ');
        const std::string_view kept =
            last == std::string_view::npos ? std::string_view() : cell.substr(0, last + 1);
        out.append(kept);
        // Only a full 8-character cell reaches a tab stop. Blanks at the end of a shorter last
        // cell are dropped without a tab.
        if (cell.size() == 8 && kept.size() < 8) out += '\t';
    }
    return out;
}

}  // namespace quorvel::records
