// The hand editor's texts in its user-interface language: 24 menu captions and 31
// messages (English, Japanese, or the third language read over the English from
// bin/sorel3tav.txt), the box captions, and the editor's two fonts and help file.
#pragma once

#include <array>
#include <string>

#include "state/messages.h"

namespace quorvel::handeditor {

inline constexpr int kEditorTexts = 55;

// Numbers of the texts (1-based, the order of the third-language file).
enum EditorText : int {
    kMenuFile = 1,
    kMenuNew,
    kMenuOpen,
    kMenuSave,
    kMenuSaveAs,
    kMenuExit,
    kMenuPrintHands,
    kMenuPrinterSetup,
    kMenuDeal,
    kMenuDealRemaining,
    kMenuRotateClockwise,
    kMenuRotateCounterclockwise,
    kMenuSwapHands,
    kMenuClearHands,
    kMenuBoard,
    kMenuNextBoard,
    kMenuPreviousBoard,
    kMenuSelectBoard,
    kMenuCopyBoard,
    kMenuDeleteBoard,
    kMenuComments,
    kMenuHelp,
    kMenuManualContents,
    kMenuAbout,
    kEditingNotCompleted,  // 25
    kDiscardBoardChanges,
    kSaveBoardChanges,
    kClearHandsQuestion,
    kNoDestination,
    kSourceEmpty,
    kDestinationExists,
    kDestinationEdited,
    kSelectedBoardEmpty,
    kDeleteBoardQuestion,
    kSaveCurrentBoards,  // 35
    kPbnExtensionNeeded,
    kDiscardComments,
    kFormatErrorHead,
    kFileEmpty,
    kTooManyBoards,
    kCouldNotOpen,  // 41
    kNoBoardLoaded,
    kOneBoardLoaded,
    kBoardsLoaded,
    kNewFile,
    kCommentsLabel,
    kBoardNumberError,  // 47
    kVulnerabilityError,
    kDealerError,
    kUnexpectedEnd,
    kIllegalCharacter,
    kDuplicateCards,
    kSuitTooLong,
    kNotEnoughCards,
    kIllegalDistribution,  // 55
};

struct EditorLanguage {
    std::array<std::string, kEditorTexts> texts;  // UTF-8
    std::array<std::string, 4> captions;          // "Error", "Information", "Confirmation", "Warning"
    std::string pad80 = std::string(80, ' ');
    state::FontSlot fixedFont;  // the diagram's holdings and the comments
    state::FontSlot textFont;   // labels and the status line
    std::string helpFile;
    std::array<std::string, 4> aboutLines;

    const std::string& text(int n) const { return texts[static_cast<std::size_t>(n - 1)]; }
};

// The texts, fonts and help file of `language` (1 Japanese, 2 the third language over the
// English, anything else English). `binFolder` ends with a separator.
EditorLanguage LoadEditorLanguage(int language, const std::string& binFolder,
                                  const state::FontProbe& fontInstalled);

// The status line after a file was read: no board, one board, or "<n> boards".
std::string loadedBoardsText(const EditorLanguage& l, int boards);

}  // namespace quorvel::handeditor
