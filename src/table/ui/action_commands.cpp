/*
 * Connects the main window's menu actions and action buttons to the board commands, the external
 * tool programs and the help topics, and assigns the menu shortcuts. ConnectActionCommands reads
 * the window's QAction children by object name and the buttons from Controls.ActionButtons, so
 * both must exist before it runs; an action that is not found is skipped without notice. Tool
 * items go through ToolProgramName and StartToolProgram, and ToolCommand turns a failed start into
 * an error box. The undo wrapper reads Glob before and after UndoCmdClick to hide the trick
 * pictures that the replay takes back.
 */
#include "table/ui/action_commands.h"

#include <QAction>
#include <QKeySequence>
#include <QProcess>
#include <algorithm>
#include <map>

#include "platform/child_process.h"
#include "platform/file_paths.h"
#include "platform/ui/help_opener.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_placement.h"
#include "state/config.h"
#include "state/data_folders.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "table/board_commands.h"
#include "table/ui/form_main.h"
#include "table/ui/main_window_controls.h"
#include "table/ui/widgets.h"

namespace quorvel::table {

namespace {

void onTriggered(TFormMain& window, const char* name, void (*handler)()) {
    if (auto* action = window.findChild<QAction*>(name)) {
        // The window is the context object, so the connection ends when the window is destroyed.
        QObject::connect(action, &QAction::triggered, &window, handler);
    }
}

// An action button acts only while its caption is black.
void onButton(std::size_t index, void (*handler)()) {
    TBitBtn* button = Controls.ActionButtons[index];
    QObject::connect(button, &QPushButton::clicked, [button, handler] {
        // Any other caption colour marks the button as inactive, and the click is ignored.
        if (button->captionColour() == QColor(Qt::black)) handler();
    });
}

void onToggled(TFormMain& window, const char* name, void (*handler)(bool)) {
    if (auto* action = window.findChild<QAction*>(name)) {
        // The triggered signal passes the action's checked state on to the handler.
        QObject::connect(action, &QAction::triggered, &window, handler);
    }
}

void showHelp(const char* topic) {
    // The topic is addressed as a page inside the help file, for example "::/st0010.html".
    platform::openHelp(state::Texts.HelpFilePath, std::string("::/") + topic + ".html");
}

// Undo in the play replays up to the start of an earlier trick: the quitted-trick pictures
// of that trick and the later ones go with the cards taken back.
void undoCommand() {
    // Taken before UndoCmdClick, which changes the phase and the replay state that this test
    // reads.
    const bool inPlay = Glob.GamePhase == state::Phase::Play && Glob.BusyFlag == 0 &&
                        Glob.SilentReplay == state::ReplayKind::None;
    UndoCmdClick();
    // Only an undo that started a silent undo replay from a quiet play phase hides pictures.
    if (!inPlay || Glob.SilentReplay != state::ReplayKind::Undo) return;
    // Target 3 hides trick images 3 up to kTricks; a target of 0 still starts at the first image.
    for (int t = std::max(Glob.SilentReplayTarget, 1); t <= state::kTricks; ++t) {
        Controls.TrickImages[static_cast<std::size_t>(t - 1)]->hide();
    }
}

}  // namespace

std::string menuShortcut(const std::string& item) {
    static const std::map<std::string, std::string> kShortcuts = {
        {"HintCmd", "Ctrl+H"},
        {"UndoCmd", "Ctrl+U"},
        {"ReviewAuctionCmd", "F4"},
        {"ReviewPlayCmd", "F5"},
        {"ClaimCmd", "F2"},
        {"ConcedeCmd", "F3"},
        {"StartFreePlayCmd", "Ctrl+F"},
        {"RebidCmd", "Ctrl+B"},
        {"ReplayCmd", "Ctrl+P"},
        {"NextBoardCmd", "Ctrl+N"},
        {"PrivateScoreCmd", "F6"},
        {"ViewClosedRoomPlayCmd", "Ctrl+C"},
        {"ConventionCardCmd", "F7"},
        {"SummaryCmd", "F8"},
        {"BiddingInformationBoxCmd", "Ctrl+I"},
        {"NextBiddingRulesCmd", "Ctrl+R"},
        {"BiddingSystemBrowserCmd", "Ctrl+S"},
        {"ShowAllHandsCmd", "Ctrl+V"},
        {"MessageBoxCmd", "F9"},
        {"ManualContentsCmd", "F1"},
        {"EnableReclaimCmd", "Ctrl+F2"},
        {"DebugModeCmd", "Ctrl+D"},
        {"SearchCacheOffCmd", "Ctrl+O"},
    };
    const auto found = kShortcuts.find(item);
    // Unknown items get an empty string, which leaves their shortcut unchanged in
    // ConnectActionCommands.
    return found == kShortcuts.end() ? std::string() : found->second;
}

std::string ToolProgramName(const std::string& item) {
    static const std::map<std::string, std::string> kPrograms = {
        {"HandEditor1", "Tavik"},    {"BiddingSystemManager1", "Syk"},
        {"CardSelection1", "Pixor"}, {"InstallTournamentData1", "Velda"},
        {"Environment1", "Sorel"},
    };
    const auto found = kPrograms.find(item);
    return found == kPrograms.end() ? std::string() : found->second;
}

ToolStart StartToolProgram(const std::string& item) {
    const std::string name = ToolProgramName(item);
    // An unknown item returns a value-initialised ToolStart without touching the file system.
    if (name.empty()) return {};
    const std::string folder = state::DataFolders.ProgramFolder;
    const std::filesystem::path program = platform::findPath(folder + name);
    // A missing file yields pid 0 with a failure text that ToolCommand shows.
    if (!std::filesystem::is_regular_file(program)) {
        return {0, "The program \"" + name + "\" is not installed in " + folder};
    }
    // Not waited for and not kept: the program lives on its own, its window beside ours.
    if (Controls.window) platform::announceToStartedPrograms(Controls.window);
    QProcess process;
    process.setProgram(QString::fromStdString(program.string()));
    process.setWorkingDirectory(QString::fromStdString(folder));
    // A fresh environment starts empty, so the child sees only the listed entries; each is split
    // at its first '=' and entries without one are dropped.
    QProcessEnvironment environment;
    for (const std::string& entry : platform::startedProgramEnvironment()) {
        const std::size_t eq = entry.find('=');
        if (eq == std::string::npos) continue;
        environment.insert(QString::fromStdString(entry.substr(0, eq)),
                           QString::fromStdString(entry.substr(eq + 1)));
    }
    process.setProcessEnvironment(environment);
    qint64 pid = 0;
    // startDetached lets the program outlive this QProcess object, which goes out of scope on
    // return.
    if (!process.startDetached(&pid)) {
        return {0, "The program \"" + name + "\" (" + program.string() +
                       ") could not be started: " + process.errorString().toStdString()};
    }
    return {pid, {}};
}

void ToolCommand(const std::string& item) {
    const ToolStart started = StartToolProgram(item);
    // Only a failure with a message goes on: a running pid, or an empty failure as for an unknown
    // item, returns quietly.
    if (started.pid != 0 || started.failure.empty()) return;
    QString command;
    if (Controls.window) {
        if (const auto* action = Controls.window->findChild<QAction*>(QString::fromStdString(item))) {
            // '&' marks the menu mnemonic and is removed so the message reads as plain text.
            command = action->text().remove('&');
        }
    }
    const QString text = (command.isEmpty() ? QString() : command + ": ") +
                         QString::fromStdString(started.failure) + ".";
    platform::showMessageBox(platform::BoxKind::Error, text, Controls.window);
}

void ConnectActionCommands(TFormMain& window) {
    const std::pair<const char*, void (*)()> board[] = {
        {"HintCmd", HintCmdClick},
        {"UndoCmd", undoCommand},
        {"StartFreePlayCmd", StartFreePlayCmdClick},
        {"RebidCmd", RebidCmdClick},
        {"ReplayCmd", ReplayCmdClick},
        {"NextBoardCmd", NextBoardCmdClick},
        {"CancelAndExposeCmd", CancelAndExposeCmdClick},
        {"EnableReclaimCmd", EnableReclaimCmdClick},
    };
    for (const auto& [name, handler] : board) onTriggered(window, name, handler);
    // Button indices are positions in Controls.ActionButtons; indices 2 to 5 and 10 get no handler
    // here, and undo goes through the same wrapper as the menu.
    const std::pair<std::size_t, void (*)()> buttons[] = {
        {0, HintCmdClick},
        {1, undoCommand},
        {6, StartFreePlayCmdClick},
        {7, RebidCmdClick},
        {8, ReplayCmdClick},
        {9, NextBoardCmdClick},
        {11, CancelAndExposeCmdClick},
    };
    for (const auto& [index, handler] : buttons) onButton(index, handler);

    onToggled(window, "ShowAllHandsCmd", ShowAllHands);
    onToggled(window, "SearchCacheOffCmd", SearchCacheOff);
    if (auto* column = window.findChild<QAction*>("ShowActionButtonsCmd")) {
        // Runs while the engine thinks too: only the window's width changes.
        QObject::connect(column, &QAction::triggered, &window, [&window](bool checked) {
            // The value is stored before FormResize so that the new layout reads the changed
            // width.
            state::Config.ShowActionButtons = checked ? 1 : 0;
            window.FormResize();
        });
    }

    for (const char* tool : {"HandEditor1", "BiddingSystemManager1", "CardSelection1",
                             "InstallTournamentData1", "Environment1"}) {
        if (auto* action = window.findChild<QAction*>(tool)) {
            QObject::connect(action, &QAction::triggered, &window,
                             [name = std::string(tool)] { ToolCommand(name); });
        }
    }
    const std::pair<const char*, const char*> topics[] = {
        {"ManualContentsCmd", "toppage"},
        {"QuickStartCmd", "st0010"},
        {"ChangingBiddingSystemCmd", "st0020"},
        {"NetworkPlayCmd", "qv0030"},
        {"TroubleshootingCmd", "mi0125"},
        {"UpdatedModulesCmd", "mi0120"},
        {"PurchasingCmd", "mi0100"},
    };
    for (const auto& [name, topic] : topics) {
        if (auto* action = window.findChild<QAction*>(name)) {
            QObject::connect(action, &QAction::triggered, &window, [topic] { showHelp(topic); });
        }
    }

    // Runs over every action of the window, including those not connected above.
    for (QAction* action : window.findChildren<QAction*>()) {
        const std::string keys = menuShortcut(action->objectName().toStdString());
        if (!keys.empty()) action->setShortcut(QKeySequence(QString::fromStdString(keys)));
    }
}

}  // namespace quorvel::table
