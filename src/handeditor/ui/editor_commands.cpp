// The hand editor's menu commands: New, Open, Save and Save As with the recent files;
// the Deal and Board commands over the card table and the store; Print Hands, Comments,
// Help and the close sequence.
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <chrono>
#include <filesystem>

#include "handeditor/ui/board_dialogs.h"
#include "handeditor/ui/form_main.h"
#include "manager/ui/about_box.h"
#include "platform/file_paths.h"
#include "platform/ini_file.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/help_opener.h"
#include "platform/ui/message_box.h"
#include "records/ui/sheet_printing.h"
#include "state/text_routines.h"

namespace quorvel::handeditor {

namespace {

// A dealer turned one seat on (clockwise: N to E, E to S, S to W, anything else to N).
int rotatedDealer(int dealer, bool clockwise) {
    // Seat indices are North 0, South 1, East 2, West 3, so clockwise sends North to East (0 to
    // 2), East to South (2 to 1), South to West (1 to 3) and West to North (3 to 0).
    constexpr int kClockwise[4] = {2, 3, 1, 0};         // N->E, S->W, E->S, W->N
    constexpr int kCounterclockwise[4] = {3, 2, 0, 1};  // N->W, S->E, E->N, W->S
    // West (3) is also caught here and gets the same result as the tables: clockwise gives 0
    // (North), counterclockwise gives 1 (South). An unchecked dealer (-1) becomes North or South
    // in the same way.
    if (dealer < 0 || dealer > 2) return clockwise ? 0 : 1;
    return clockwise ? kClockwise[dealer] : kCounterclockwise[dealer];
}

}  // namespace

// --- Files ------------------------------------------------------------------------------

void TFormMain::setCaption() {
    setWindowTitle(CurrentFileName.empty()
                       ? QString("Hand Editor - (Untitled)")
                       : "Hand Editor - " + QString::fromStdString(CurrentFileName));
}

// Save, Save As, the Deal and Board menus and Comments stay disabled until a New or Open sets
// DocumentOpen. At most five recent entries are shown, and their separator is hidden when there
// are none.
void TFormMain::RebuildFileMenu() {
    for (QAction* a : {Save1, saveas1, Deal1->menuAction(), Board1->menuAction(), Comments1}) {
        a->setEnabled(DocumentOpen);
    }
    const int shown = visibleRecentItems(Recent);
    FileDelimiter->setVisible(shown > 0);
    for (int i = 0; i < 5; ++i) {
        QAction* item = EditFiles[static_cast<std::size_t>(i)];
        item->setVisible(i < shown);
        if (i < shown) item->setText(QString::fromStdString(recentItemCaption(Recent, i)));
    }
}

// The reader is chosen by the file name: PBN names go to the PBN reader and any other name to the
// hand-file reader. A failure already shows its own error box, so callers only need to check ok().
FileOutcome TFormMain::readFile(const std::string& path) {
    const FileOutcome outcome = isPbnName(path) ? ReadPBNFile(path, Store, m_texts)
                                                : ReadHandFile(path, Store, m_texts);
    if (!outcome.ok()) {
        platform::showMessageBox(platform::BoxKind::Error, QString::fromStdString(outcome.boxText), this);
    }
    return outcome;
}

FileOutcome TFormMain::writeFile(const std::string& path) {
    const FileOutcome outcome = isPbnName(path) ? WritePBNFile(path, Store, m_texts)
                                                : WriteHandFile(path, Store, m_texts);
    if (!outcome.ok()) {
        platform::showMessageBox(platform::BoxKind::Error, QString::fromStdString(outcome.boxText), this);
    }
    return outcome;
}

// Returns true when the caller may go on. A Yes that ends without a finished save still returns
// false, because the modified or pending flags stay set. This happens when Save As is cancelled or
// the board on screen is incomplete.
bool TFormMain::offerToSave() {
    if (!StoreModified && !HasPendingEdit()) return true;
    const Answer a = askYesNoCancel(kSaveCurrentBoards);
    if (a == Answer::Cancel) return false;
    if (a == Answer::No) return true;
    SaveHands();
    return !StoreModified && !HasPendingEdit();
}

// Unsaved work is dealt with before anything is cleared. The new document has no name, and
// ShowCurrentBoard fills slot 1 with its defaults.
void TFormMain::New1Click() {
    if (!offerToSave()) return;
    DocumentOpen = true;
    RebuildFileMenu();
    CurrentFileName.clear();
    setCaption();
    StoreModified = false;
    Store.clearNumbers();
    Store.comments.clear();
    CurrentSlot = 1;
    ShowCurrentBoard();
}

// An empty recentPath opens the file dialog. A recent-file item passes its stored path, so no
// dialog is shown.
void TFormMain::Open1Click(const std::string& recentPath) {
    if (!offerToSave()) return;
    std::string path = recentPath;
    if (path.empty()) {
        platform::FileDialogRequest request;
        request.title = "Open";
        request.filter = "Hand files (*.hnd)|*.hnd|PBN files (*.pbn)|*.pbn";
        request.directory = QString::fromStdString(m_dialogFolder);
        const auto answer = platform::runFileDialog(this, request);
        if (!answer) return;
        path = answer->path.toStdString();
        // The chosen folder is remembered as the starting folder for the next Open or Save As
        // dialog.
        m_dialogFolder = std::filesystem::path(path).parent_path().string();
    }
    // A file that proves faulty leaves the document as it was: boards, comments, name.
    const BoardStore previousStore = Store;
    const std::string previousName = CurrentFileName;
    const bool previousModified = StoreModified;
    const bool previousDocument = DocumentOpen;
    // The name, the recent list and the menu are updated before reading, so the caption shows the
    // file while it loads.
    CurrentFileName = path;
    DocumentOpen = true;
    AddRecentFile(Recent, path);
    RebuildFileMenu();
    StoreModified = false;
    QString status;
    // A path that is missing or is not a regular file still opens a document. After an error box,
    // it becomes a new, empty document that keeps the chosen name, and the status says so.
    if (platform::pathExists(path) && std::filesystem::is_regular_file(platform::findPath(path))) {
        setCaption();
        const FileOutcome outcome = readFile(path);
        if (!outcome.ok()) {
            Store = previousStore;
            CurrentFileName = previousName;
            StoreModified = previousModified;
            DocumentOpen = previousDocument;
            setCaption();
            RebuildFileMenu();
            // If no document was open before the failed read, the editor returns to its initial
            // disabled state, and no board is shown.
            if (!DocumentOpen) return;
        } else {
            if (outcome.boardsDropped) {
                // Said plainly rather than dropped without a word.
                platform::showMessageBox(
                    platform::BoxKind::Information,
                    QString::fromStdString(m_texts.text(kTooManyBoards)) +
                        "\nOnly the first 32 boards have been loaded.",
                    this);
            }
            // The status line reports how many slots the file filled.
            status = QString::fromStdString(loadedBoardsText(m_texts, Store.usedSlots()));
        }
    } else {
        errorBox(kCouldNotOpen);
        Store.clearNumbers();
        status = QString::fromStdString(m_texts.text(kNewFile));
        setCaption();
    }
    CurrentSlot = 1;
    ShowCurrentBoard();
    // After a failed read that restored an open document, the status stays empty and the label is
    // hidden.
    Label1->setText(status);
    Label1->setVisible(!status.isEmpty());
}

// With no file name yet, this falls through to Save As. Otherwise the board being edited is stored
// first, and a failed write leaves StoreModified set.
bool TFormMain::SaveHands() {
    if (CurrentFileName.empty()) return SaveHandsAs();
    if (!storeForSaving() || !writeFile(CurrentFileName).ok()) return false;
    StoreModified = false;
    return true;
}

// filterIndex 1 is the hand-file filter and 2 is the PBN filter. Example: "deals.txt" with the PBN
// filter shows an error and reopens the dialog. "deals" with the PBN filter is saved as
// "deals.pbn".
bool TFormMain::SaveHandsAs() {
    std::string path;
    int filter = 1;
    for (;;) {
        platform::FileDialogRequest request;
        request.mode = platform::FileDialogRequest::Mode::Save;
        request.title = "Save As";
        request.filter = "Hand files(*.hnd)|*.hnd|PBN files(*.pbn)|*.pbn";
        request.overwritePrompt = true;
        request.directory = QString::fromStdString(m_dialogFolder);
        const auto answer = platform::runFileDialog(this, request);
        if (!answer) return false;
        path = answer->path.toStdString();
        filter = answer->filterIndex;
        const std::string extension = state::SplitFileName(path).extension;
        // Under the hand-file filter any extension is accepted. The format then follows the name
        // in writeFile, so "x.pbn" is still written as PBN.
        if (filter == 2 && !extension.empty() && !isPbnName(path)) {
            errorBox(kPbnExtensionNeeded);
            continue;
        }
        break;
    }
    m_dialogFolder = std::filesystem::path(path).parent_path().string();
    // The board on screen is committed only after the dialog, so cancelling the dialog changes
    // nothing.
    if (!storeForSaving()) return false;
    if (state::SplitFileName(path).extension.empty()) path += filter == 2 ? ".pbn" : ".hnd";
    // On a failed write the document keeps its old name, and it stays marked as modified.
    if (!writeFile(path).ok()) return false;
    CurrentFileName = path;
    setCaption();
    StoreModified = false;
    AddRecentFile(Recent, path);
    RebuildFileMenu();
    return true;
}

// --- Deal menu --------------------------------------------------------------------------

void TFormMain::DealRemainingCmdClick() {
    // The generator is seeded from the steady clock, so each Deal Remaining gives a different
    // deal.
    std::mt19937 random(static_cast<unsigned>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    m_table->dealRemaining(random);
    refreshCounts();
    EditPending = true;
    doArrange();
}

void TFormMain::RotateHandsCmdClick(bool clockwise) {
    m_table->rotate(clockwise);
    refreshCounts();
    // checkedId() is -1 when no dealer is checked, and rotatedDealer maps that to North or South.
    const int dealer = rotatedDealer(m_dealerGroup->checkedId(), clockwise);
    dealerItems[static_cast<std::size_t>(dealer)]->setChecked(true);
    const int vulnerability = selectedVulnerability();
    // Only vulnerability values 1 and 2 swap (3 - 1 = 2, 3 - 2 = 1). Values 0 and 3 stay as they
    // are.
    if (vulnerability == 1 || vulnerability == 2) {
        vulnerabilityItems[static_cast<std::size_t>(3 - vulnerability)]->setChecked(true);
    }
    EditPending = true;
    doArrange();
}

void TFormMain::SwapHandsCmdClick() {
    DilgSwap->exec();
    // A negative first index means the swap dialog was left without a choice.
    if (DilgSwap->result.first < 0) return;
    m_table->swapHands(DilgSwap->result.first, DilgSwap->result.second);
    refreshCounts();
    EditPending = true;
    doArrange();
}

void TFormMain::ClearHandsCmdClick() {
    // The question is asked only when cards are placed and an edit is pending. Otherwise the table
    // is cleared at once.
    if (HasPendingEdit() && !askYesNo(kClearHandsQuestion)) return;
    clearTable();
    refreshCards();
    refreshCounts();
    EditPending = false;
}

// --- Board menu -------------------------------------------------------------------------

bool TFormMain::storeEdited() {
    doArrange();
    if (!m_arranged.complete) {
        errorBox(kEditingNotCompleted);
        return false;
    }
    StoreCurrentBoard();
    return true;
}

// Yes stores the board and fails if the deal is incomplete. No leaves and drops the changes.
// Cancel stays on the board.
bool TFormMain::leaveCurrentBoard() {
    if (!HasPendingEdit()) return true;
    const Answer a = askYesNoCancel(kSaveBoardChanges);
    if (a == Answer::Cancel) return false;
    return a == Answer::No || storeEdited();
}

// A complete arrangement is stored even when nothing was edited. An error appears only when cards
// are placed, edits are pending and the deal is still incomplete.
bool TFormMain::storeForSaving() {
    doArrange();
    if (m_arranged.complete) StoreCurrentBoard();
    if (HasPendingEdit()) {
        errorBox(kEditingNotCompleted);
        return false;
    }
    return true;
}

void TFormMain::NextBoardCmdClick() {
    // Moving stops at the last slot (kSlots). The pending edit is settled before CurrentSlot
    // changes.
    if (CurrentSlot == kSlots || !leaveCurrentBoard()) return;
    ++CurrentSlot;
    ShowCurrentBoard();
}

void TFormMain::PreviousBoardCmdClick() {
    if (CurrentSlot == 1 || !leaveCurrentBoard()) return;
    --CurrentSlot;
    ShowCurrentBoard();
}

void TFormMain::SelectBoardCmdClick() {
    DilgSel->exec();
    // A result of 0 means no board was picked. Without storeFirst, any pending edit is dropped
    // when the new slot is shown.
    if (DilgSel->result == 0) return;
    if (DilgSel->storeFirst && !storeEdited()) return;
    CurrentSlot = DilgSel->result;
    ShowCurrentBoard();
}

void TFormMain::CopyBoardCmdClick() {
    DilgCopy->exec();
    const int from = DilgCopy->sourceSlot, to = DilgCopy->destinationSlot;
    if (from == 0) return;
    // When copying from the board being edited, the copy takes the values on screen rather than
    // the stored slot. The source slot itself is not stored by this.
    if (from == CurrentSlot && HasPendingEdit()) {
        doArrange();
        if (!m_arranged.complete) {
            errorBox(kEditingNotCompleted);
            return;
        }
        StoreModified = true;
        Store.slot(to) = {SpinEdit1->value(), selectedVulnerability(), selectedDealer(),
                          m_arranged.deal};
    } else {
        StoreModified = true;
        Store.slot(to) = Store.slot(from);
    }
    // Showing the target slot again replaces the screen with the copied board.
    if (to == CurrentSlot) ShowCurrentBoard();
}

void TFormMain::DeleteBoardCmdClick() {
    DilgDel->exec();
    if (DilgDel->result == 0) return;
    StoreModified = true;
    // A number of 0 is what ShowCurrentBoard treats as an unused slot. The slot's other fields are
    // left as they are.
    Store.slot(DilgDel->result).number = 0;
    if (DilgDel->result == CurrentSlot) ShowCurrentBoard();
}

// --- Printing, comments, help, closing --------------------------------------------------

void TFormMain::PrintHands1Click() {
    DilgPrHn->exec();
}

void TFormMain::PrinterSetup1Click() {
    records::PrinterSetupCmdClick(this);
}

void TFormMain::Comments1Click() {
    DilgMemo->exec();
}

void TFormMain::ManualContents1Click() {
    // The help page is given as a path inside the help file named by m_texts.helpFile.
    platform::openHelp(m_texts.helpFile, "::/tv0010.html");
}

void TFormMain::About1Click() {
    About->exec();
}

// m_closedOnce makes a second close request pass at once, without asking again or rewriting the
// INI file. The recent list is written to QV.INI in the program folder, under section HandEditor
// with keys File1 to File5.
bool TFormMain::QueryCloseEditor() {
    if (m_closedOnce) return true;
    if (!offerToSave()) return false;
    const std::filesystem::path iniPath = std::filesystem::path(m_setup.programFolder) / "QV.INI";
    auto ini = platform::IniFile::load(iniPath);
    // A file that cannot be loaded turns into an error status, so it reaches the same message box
    // as a failed save.
    Status saved = ini ? success() : Status(ini.error());
    if (ini) {
        for (int i = 0; i < 5; ++i) {
            ini.value().writeString("HandEditor", "File" + std::to_string(i + 1),
                                    Recent[static_cast<std::size_t>(i)]);
        }
        saved = ini.value().save();
    }
    // The program closes all the same: only the list of recent files is lost.
    if (!saved) {
        platform::showMessageBox(platform::BoxKind::Error,
                                 QString::fromStdString(saved.error().message), this);
    }
    m_closedOnce = true;
    return true;
}

void TFormMain::Exit1Click() {
    close();
}

}  // namespace quorvel::handeditor
