// The hand editor's board store: 32 slotBoards, each a board number (0 marks an empty slot),
// vulnerability, dealer and deal, with the comment lines of the file; the default dealer
// and vulnerability of a board number; and the editor's readers and writers of hand files
// and PBN files over the store.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "handeditor/editor_messages.h"
#include "records/deal_set.h"

namespace quorvel::handeditor {

inline constexpr int kSlots = 32;
inline constexpr int kNoDealer = 4;

struct StoredBoard {
    int number = 0;         // 0-99; 0 the slot is empty
    int vulnerability = 0;  // 0 none, 1 NS, 2 EW, 3 both
    int dealer = 0;         // 0-3 N, S, E, W; 4 none (a blank dealer column)
    records::DealMasks deal{};
};

struct BoardStore {
    std::array<StoredBoard, kSlots> slotBoards{};  // slot n is slotBoards[n - 1]
    std::vector<std::string> comments;        // Windows-1252, at most 400

    StoredBoard& slot(int n) { return slotBoards[static_cast<std::size_t>(n - 1)]; }
    const StoredBoard& slot(int n) const { return slotBoards[static_cast<std::size_t>(n - 1)]; }
    int usedSlots() const;
    void clearNumbers();
};

// The defaults of board number n (1-99): dealer N, E, S, W in turn, and the standard
// sixteen-board vulnerability cycle.
int defaultDealer(int number);
int defaultVulnerability(int number);

// "1st board" .. "32nd board".
std::string slotOrdinal(int slot);

// What a reader or writer left: the HandFileStatus code, the text of its error box (empty
// when it shows none) and, for a reader, whether boards beyond the 32nd were left out.
struct FileOutcome {
    int status = records::kStatusDone;
    std::string boxText;  // UTF-8
    bool boardsDropped = false;
    bool ok() const { return status == records::kStatusDone; }
};

// True when the name's extension (from the first "." of its last component) is ".PBN" in
// any case.
bool isPbnName(const std::string& path);

// Readers fill the store's slotBoards 1, 2, .. in file order (every number 0 first) and its
// comments; after a format error the boards read are not to be used, the comments are.
FileOutcome ReadHandFile(const std::filesystem::path& path, BoardStore& store,
                         const EditorLanguage& texts);
FileOutcome ReadPBNFile(const std::filesystem::path& path, BoardStore& store,
                        const EditorLanguage& texts);
// Writers save the used slotBoards in slot order, atomically.
FileOutcome WriteHandFile(const std::filesystem::path& path, const BoardStore& store,
                          const EditorLanguage& texts);
FileOutcome WritePBNFile(const std::filesystem::path& path, const BoardStore& store,
                         const EditorLanguage& texts);

// The text of a PBN file as the editor reads it (tests and the reader share it).
FileOutcome parseEditorPbn(const std::string& text, BoardStore& store, const EditorLanguage& texts);

}  // namespace quorvel::handeditor
