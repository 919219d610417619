/*
 * Wires the Records menu and the file-loading NewSession items to their handlers, once
 * ConnectRecordCommands has stored the hand records window. Commands that start a session pass
 * through one gate (not while busy, only when the user agrees to leave the board, saving the last
 * session when AutomaticRecording is 1). They then get a file, either the host's copy for a
 * network guest or one chosen in a file dialog, and hand it to a file-session loader. The save,
 * view and print commands only open their dialog when not busy. Review and Follow share one
 * handler, told apart by a flag.
 */
#include "table/ui/record_commands.h"

#include <QAction>
#include <optional>

#include "game/neighbour_services.h"
#include "network/network_services.h"
#include "platform/ui/file_dialogs.h"
#include "records/ui/hand_records_window.h"
#include "records/ui/pbn_info_dialog.h"
#include "records/ui/save_hands_dialog.h"
#include "records/ui/save_records_dialog.h"
#include "records/ui/this_session_dialog.h"
#include "scoring/ui/form_sc.h"
#include "state/config.h"
#include "state/network_state.h"
#include "state/qvglob.h"
#include "table/file_sessions.h"
#include "table/ui/form_main.h"
#include "table/ui/main_window_controls.h"

namespace quorvel::table {

namespace {

// Set by ConnectRecordCommands and handed to each TDilgSvPr dialog; null until then.
records::TFormHrec* handRecordsWindow = nullptr;

QWidget* mainWindow() {
    return Controls.window;
}

// The common start of a NewSession command: nothing while busy; a board under way is
// left only when the user agrees; the session left is kept when AutomaticRecording is 1.
bool mayStartSession() {
    // The busy check short-circuits, so the user is not asked while a job runs.
    if (Glob.BusyFlag > 0 || !ConfirmLeavingBoard()) return false;
    // The save happens before any file is chosen, so it stands even when the user then cancels the
    // dialog.
    if (state::Config.AutomaticRecording == 1) game::SaveLastSession();
    return true;
}

// The file of a NewSession command: a guest of network play takes the host's copy for
// its seat, everyone else chooses in the file dialog.
std::optional<std::string> sessionFile(const QString& filter, const QString& title,
                                       const char* guestExtension) {
    // Passing nullptr as the extension makes even a guest choose in the dialog, as Review and
    // Follow do.
    if (guestExtension != nullptr && state::Net.NetGuest == 1) {
        return network::GuestSessionFile(guestExtension);
    }
    platform::FileDialogRequest request;
    request.mode = platform::FileDialogRequest::Mode::Open;
    request.title = title;
    request.filter = filter;
    request.fileMustExist = true;
    // The dialog opens in the remembered hand folder, and the chosen file's folder is remembered
    // for next time.
    request.directory = platform::handDialogFolder(mainWindow());
    const auto answer = platform::runFileDialog(mainWindow(), request);
    // A cancelled dialog gives no file, and every caller then does nothing.
    if (!answer) return std::nullopt;
    platform::rememberHandDialogFolder(mainWindow(), answer->path);
    return answer->path.toStdString();
}

// A guest sees the host's choice without waiting; everyone else chooses.
void chooseTeamScoring() {
    // The second argument is true for everyone except a network guest.
    scoring::ShowScoringMethodDialog(mainWindow(), state::Net.NetGuest != 1);
}

void showPbnInformation() {
    records::TDilgPBNI dialog(mainWindow());
    dialog.exec();
}

void AboutThisSessionCmdClick() {
    if (Glob.BusyFlag > 0) return;
    records::TDilgSess dialog(mainWindow());
    dialog.exec();
}

// An action missing from the window is skipped without notice, unlike the assert in bindControls.
void onTriggered(TFormMain& window, const char* name, void (*handler)()) {
    if (auto* action = window.findChild<QAction*>(name)) {
        QObject::connect(action, &QAction::triggered, handler);
    }
}

// TDilgSvPr also takes the hand records window; the other dialog only takes its mode and parent.
template <typename Dialog, typename Mode>
void runBoardDialog(Mode mode) {
    if (Glob.BusyFlag > 0) return;
    if constexpr (std::is_same_v<Dialog, records::TDilgSvPr>) {
        Dialog dialog(mode, handRecordsWindow, mainWindow());
        dialog.exec();
    } else {
        Dialog dialog(mode, mainWindow());
        dialog.exec();
    }
}

}  // namespace

void Loadhandfromfile1Click() {
    if (!mayStartSession()) return;
    const auto file = sessionFile("Hand files (*.hnd)|*.hnd", "Hand File", ".HND");
    if (file) LoadHandFileSession(*file);
}

void LoadPBNFileCmdClick() {
    if (!mayStartSession()) return;
    const auto file = sessionFile("PBN files (*.pbn)|*.pbn", "PBN File", ".PBN");
    if (file) LoadPbnSession(*file, showPbnInformation);
}

void ReviewHandRecordsCmdClick(bool follow) {
    if (!mayStartSession()) return;
    const auto file = sessionFile("Hand record files(*.rec)|*.rec", "Hand Record File", nullptr);
    if (file) {
        LoadHandRecordSession(*file,
                              follow ? RecordSessionKind::Follow : RecordSessionKind::Review);
    }
}

void PlayHandRecordsCmdClick() {
    if (!mayStartSession()) return;
    const auto file = sessionFile("Hand record files(*.rec)|*.rec", "Hand Record File", ".REC");
    if (file) LoadHandRecordSession(*file, RecordSessionKind::Play, chooseTeamScoring);
}

void SaveHandsCmdClick() {
    runBoardDialog<records::TDilgSvHn>(records::TDilgSvHn::Mode::Save);
}

void PrintHandsCmdClick() {
    runBoardDialog<records::TDilgSvHn>(records::TDilgSvHn::Mode::Print);
}

void SaveHandRecordsCmdClick() {
    runBoardDialog<records::TDilgSvPr>(records::TDilgSvPr::Mode::Save);
}

void ViewHandRecordsCmdClick() {
    runBoardDialog<records::TDilgSvPr>(records::TDilgSvPr::Mode::View);
}

void PrintHandRecordsCmdClick() {
    runBoardDialog<records::TDilgSvPr>(records::TDilgSvPr::Mode::Print);
}

void ConnectRecordCommands(TFormMain& window, records::TFormHrec* handRecords) {
    handRecordsWindow = handRecords;
    onTriggered(window, "Loadhandfromfile1", Loadhandfromfile1Click);
    onTriggered(window, "LoadPBNFileCmd", LoadPBNFileCmdClick);
    // Captureless lambdas convert to the plain function pointer that onTriggered takes.
    onTriggered(window, "ReviewHandRecordsCmd", [] { ReviewHandRecordsCmdClick(false); });
    onTriggered(window, "FollowHandRecordsCmd", [] { ReviewHandRecordsCmdClick(true); });
    onTriggered(window, "PlayHandRecordsCmd", PlayHandRecordsCmdClick);
    onTriggered(window, "AboutThisSessionCmd", AboutThisSessionCmdClick);
    onTriggered(window, "SaveHandsCmd", SaveHandsCmdClick);
    onTriggered(window, "PrintHandsCmd", PrintHandsCmdClick);
    onTriggered(window, "SaveHandRecordsCmd", SaveHandRecordsCmdClick);
    onTriggered(window, "ViewHandRecordsCmd", ViewHandRecordsCmdClick);
    onTriggered(window, "PrintHandRecordsCmd", PrintHandRecordsCmdClick);
}

}  // namespace quorvel::table
