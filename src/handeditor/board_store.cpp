/*
 * Reads and writes the hand editor's board store through the records library. Readers first empty
 * the store, then parse a hand file or a PBN file's whole bytes, copy the boards into slots 1, 2,
 * .. in file order and keep the comments. Writers gather the numbered slots in slot order and save
 * the formatted text atomically. Failures come back as a FileOutcome whose box text is in the
 * editor's language, and a known English reason from the records reader is translated.
 */
#include "handeditor/board_store.h"

#include <charconv>

#include "engine/encodings.h"
#include "platform/atomic_file.h"
#include "records/hand_file.h"
#include "records/pbn_writer.h"
#include "state/messages.h"
#include "state/text_routines.h"

namespace quorvel::handeditor {

namespace {

// Indexed by (board number - 1) % 4. With the store's seat codes (0 N, 1 S, 2 E, 3 W) this gives
// board 1 North, 2 East, 3 South and 4 West, then the same again from board 5.
constexpr std::array<int, 4> kDealerCycle = {0, 2, 1, 3};  // N, E, S, W as seat codes

// The records library's English reasons and the editor's texts for them.
constexpr std::array<std::pair<records::RecordMessage, EditorText>, 9> kReasons = {{
    {records::kBoardNumberError, kBoardNumberError},
    {records::kVulnerabilityError, kVulnerabilityError},
    {records::kDealerError, kDealerError},
    {records::kUnexpectedEnd, kUnexpectedEnd},
    {records::kIllegalCharacter, kIllegalCharacter},
    {records::kDuplicateCards, kDuplicateCards},
    {records::kSuitTooLong, kSuitTooLong},
    {records::kNotEnoughCards, kNotEnoughCards},
    {records::kIllegalDistribution, kIllegalDistribution},
}};

FileOutcome cannotOpen(const EditorLanguage& texts) {
    return {records::kStatusCannotOpen, texts.text(kCouldNotOpen), false};
}

FileOutcome formatError(const EditorLanguage& texts, const std::string& detail) {
    return {records::kStatusFormatError, texts.text(kFormatErrorHead) + "\n" + detail, false};
}

// The records reader's box text in the editor's words: its head line replaced, and its
// last line (the reason) given in the editor's language.
std::string editorDetail(const std::string& recordsText, const EditorLanguage& texts) {
    // Keeps everything after the first line break. A text with no break is kept whole, because
    // npos + 1 wraps to 0.
    std::string detail = recordsText.substr(recordsText.find('\n') + 1);
    const std::size_t lastBreak = detail.rfind('\n');
    // The reason is the last line, or the whole detail when it is a single line.
    const std::size_t reasonStart = lastBreak == std::string::npos ? 0 : lastBreak + 1;
    const std::string reason = detail.substr(reasonStart);
    // Only an exact match with one of the nine records texts is translated. If the last line
    // equals the records text of kDuplicateCards, the editor's text for the same reason replaces
    // it. Any other last line stays in English.
    for (const auto& [code, text] : kReasons) {
        if (reason == state::messageText(code)) {
            return detail.substr(0, reasonStart) + texts.text(text);
        }
    }
    return detail;
}

FileOutcome writeText(const std::filesystem::path& path, const std::string& text,
                      const EditorLanguage& texts) {
    // An empty path reports a write failure, though its box shows the could-not-open text.
    if (path.empty()) return {records::kStatusCannotWrite, texts.text(kCouldNotOpen), false};
    // A failed write says which file and why (a full disk, a folder without write access).
    if (const Status saved = platform::writeFileAtomically(path, text); !saved) {
        return {records::kStatusCannotWrite, saved.error().message, false};
    }
    return {};
}

// Empty slots (number 0) are skipped, so the boards keep slot order with the gaps closed.
std::vector<records::HandFileBoard> usedBoards(const BoardStore& store) {
    std::vector<records::HandFileBoard> boards;
    for (const StoredBoard& b : store.slotBoards) {
        if (b.number != 0) boards.push_back({b.number, b.vulnerability, b.dealer, b.deal});
    }
    return boards;
}

}  // namespace

int BoardStore::usedSlots() const {
    int used = 0;
    for (const StoredBoard& b : slotBoards) used += b.number != 0 ? 1 : 0;
    return used;
}

void BoardStore::clearNumbers() {
    for (StoredBoard& b : slotBoards) b.number = 0;
}

// number must be 1 or more, because the index is (number - 1) % 4. Board 6 gives index 1, East.
int defaultDealer(int number) {
    return kDealerCycle[static_cast<std::size_t>((number - 1) % 4)];
}

// Uses the same scheme over the sixteen-entry cycle, so board 17 takes the vulnerability of board
// 1.
int defaultVulnerability(int number) {
    return engine::VulnerabilityCycle[static_cast<std::size_t>((number - 1) % 16)];
}

// Only 10 to 19 count as teens, so 11, 12 and 13 take "th", while 21 gives "21st board" and 32
// gives "32nd board".
std::string slotOrdinal(int slot) {
    const int lastDigit = slot % 10;
    const bool teen = slot / 10 == 1;
    const char* suffix = "th";
    if (!teen && lastDigit == 1) suffix = "st";
    if (!teen && lastDigit == 2) suffix = "nd";
    if (!teen && lastDigit == 3) suffix = "rd";
    return std::to_string(slot) + suffix + " board";
}

bool isPbnName(const std::string& path) {
    return records::upperCase(state::SplitFileName(path).extension) == ".PBN";
}

FileOutcome ReadHandFile(const std::filesystem::path& path, BoardStore& store,
                         const EditorLanguage& texts) {
    // The store is emptied before the path is checked, so any failure leaves no numbered slot.
    store.comments.clear();
    store.clearNumbers();
    if (path.empty()) return cannotOpen(texts);
    auto file = state::TextFileReader::open(path);
    if (!file) return cannotOpen(texts);
    records::HandFileParse parse = records::parseHandFile(file.value(), true);
    // Comments are taken before the boards are checked, so they survive a format error.
    store.comments = parse.comments;
    if (!parse.boards) {
        // A file without a board opens as an empty store.
        if (parse.boards.error().code == records::kStatusNoBoard) return {};
        return formatError(texts, editorDetail(parse.boards.error().message, texts));
    }
    const records::HandFileBoards& boards = parse.boards.value();
    // deals.count boards go to slots 1, 2, .. in order. Later slots keep number 0 from
    // clearNumbers, though their old deals stay in place.
    for (int i = 0; i < boards.deals.count; ++i) {
        const std::size_t b = static_cast<std::size_t>(i);
        store.slotBoards[b] = {boards.numbers[b], boards.deals.vulnerability[b],
                          boards.deals.dealer[b], boards.deals.deals[b]};
    }
    FileOutcome outcome;
    // Passed on from the parser, which decides whether boards beyond the 32nd were left out.
    outcome.boardsDropped = parse.boardsDropped;
    return outcome;
}

FileOutcome WriteHandFile(const std::filesystem::path& path, const BoardStore& store,
                          const EditorLanguage& texts) {
    return writeText(path, records::formatHandFile(store.comments, usedBoards(store), 1), texts);
}

FileOutcome WritePBNFile(const std::filesystem::path& path, const BoardStore& store,
                         const EditorLanguage& texts) {
    return writeText(path, records::formatPbnHandsFile(store.comments, nullptr, false,
                                                       usedBoards(store)),
                     texts);
}

FileOutcome ReadPBNFile(const std::filesystem::path& path, BoardStore& store,
                        const EditorLanguage& texts) {
    store.comments.clear();
    store.clearNumbers();
    if (path.empty()) return cannotOpen(texts);
    // Takes the whole file as bytes and leaves all parsing to parseEditorPbn.
    auto bytes = platform::readWholeFile(path);
    if (!bytes) return cannotOpen(texts);
    return parseEditorPbn(bytes.value(), store, texts);
}

}  // namespace quorvel::handeditor
