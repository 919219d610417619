// The start-up sequence of the main program and its message loop.
#include "qv13/ui/program_start.h"

#include <QApplication>
#include <QTimer>

#include "game/bidding_systems.h"
#include "game/startup.h"
#include "game/ui/dialog_hooks.h"
#include "game/ui/form_open.h"
#include "game/ui/restricted_deal_dialogs.h"
#include "qv13/ui/team_match_commands.h"
#include "qv13/ui/tournament_chooser.h"
#include "network/table_manager.h"
#include "network/ui/network_commands.h"
#include "options/ui/bidding_info_window.h"
#include "options/ui/browser_window.h"
#include "options/ui/option_commands.h"
#include "platform/message_loop.h"
#include "platform/ui/font_mapping.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_message_loop.h"
#include "platform/ui/window_placement.h"
#include "records/ui/hand_records_window.h"
#include "records/ui/sheet_printing.h"
#include "scoring/ui/form_sc.h"
#include "scoring/ui/score_commands.h"
#include "state/qvglob.h"
#include "state/screen_class.h"
#include "state/table_hooks.h"
#include "table/ui/action_commands.h"
#include "table/ui/form_main.h"
#include "table/ui/main_window_controls.h"
#include "table/ui/record_commands.h"
#include "table/ui/replay_window.h"
#include "table/ui/review_dialogs.h"
#include "table/ui/session_commands.h"
#include "table/ui/sound_effects.h"
#include "table/ui/table_hooks_install.h"
#include "table/ui/table_input.h"
#include "table/ui/table_startup.h"

namespace quorvel::qv13 {

ProgramWindows Windows;

ProgramWindows::~ProgramWindows() = default;

namespace {

// The splash form exists from the start of InitProgram to the end of FinishStartup.
std::unique_ptr<game::TFormOpen> splash;

void gauge(int percent) {
    if (splash) splash->gaugeStep(percent);
}

void InitProgram(const std::string& programPath) {
    splash = std::make_unique<game::TFormOpen>();
    splash->show();
    splash->repaint();
    game::InitProgramState(programPath, platform::fontInstalled);
}

void loadBiddingSystems() {
    game::BiddingSystemHooks hooks;
    hooks.gauge = gauge;
    // The table's hooks are not installed yet: the sound goes to the player directly.
    hooks.conventionFileMissing = [](const std::string& text) {
        table::PlaySoundIfEnabled(6);
        platform::showMessageBox(platform::BoxKind::Error, QString::fromStdString(text));
    };
    // A generation in Syk or Rimo holds bidsys/: the splash says so while the loaders wait.
    hooks.waiting = [](const std::string& text) {
        if (splash) splash->showNotice(QString::fromStdString(text));
        platform::processMessages();
    };
    game::AllocBiddingTables(hooks);
    if (Glob.StartupError == 0) game::LoadBiddingSystems(hooks);
}

// A close while the program waits inside its own work (BusyFlag) is deferred until the
// wait is over, so that nothing the wait still uses is freed under it.
void connectClose(table::TFormMain& window) {
    static QTimer* retry = nullptr;
    retry = new QTimer(&window);
    retry->setInterval(50);
    QObject::connect(retry, &QTimer::timeout, &window, [&window] {
        if (Glob.BusyFlag > 0) return;
        retry->stop();
        window.close();
    });
    QObject::connect(&window, &table::TFormMain::closeRequested, &window, [](bool* allowed) {
        if (Glob.BusyFlag > 0) {
            *allowed = false;
            retry->start();
            return;
        }
        *allowed = game::ProgramClose();
        if (*allowed) {
            Hooks.stopTimer1();
            QMetaObject::invokeMethod(
                qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        }
    });
}

// The forms in their order, the gauge between the groups. The viewer and bidding-information
// windows are made when first shown, the message board and the rule and debug windows with
// the commands that show them (ConnectOptionCommands, ConnectNetworkCommands).
void createForms() {
    Windows.main = std::make_unique<table::TFormMain>();
    Windows.main->FormCreate();
    if (game::StartupHalted == 1) return;
    table::CreateReplayWindow(Windows.main.get());
    // A board's closed-room record: its text into the Hand Records window, then the replay.
    scoring::setClosedRoomRecordViewer([](int board) {
        Glob.ClosedRoomBoard = board;
        if (Windows.handRecords) records::ShowClosedRoomRecord(*Windows.handRecords);
    });
    records::setReplayOpener([](records::TFormHrec& list) {
        table::TFormAnim* replay = table::ReplayWindow();
        return replay != nullptr && replay->showBoard(Glob.ClosedRoomBoard, &list);
    });
    gauge(40);
    Windows.wav->FormCreate();
    gauge(50);
    Windows.handRecords =
        std::make_unique<records::TFormHrec>(state::Screen.ScreenClass, Windows.main.get());
    gauge(60);
    scoring::CreateScoreForms(Windows.main.get());
    gauge(70);
}

// The Restricted Deal dialog and its Advanced dialog, made when first asked for: their
// hundred-odd fields hold memory that a session of automatic deals never needs.
game::TDilgCnd1* restrictedDealDialog() {
    if (!Windows.restrictedDeal && Windows.main) {
        Windows.advancedOptions = std::make_unique<game::TDilgCnd2>(Windows.main.get());
        Windows.restrictedDeal =
            std::make_unique<game::TDilgCnd1>(Windows.advancedOptions.get(), Windows.main.get());
    }
    return Windows.restrictedDeal.get();
}

// The links' windows: an alerted call of the table manager opens the bidding-information
// dialog with its explanation; a system the robot pipe loads makes the bidding-system
// browser build that side's tree again.
void connectLinkWindows() {
    network::Links.openBidInformation = [](bool) {
        options::OpenManualBiddingInfo(Windows.main.get());
    };
    network::Links.systemReloaded = [](int side) {
        if (options::TFormBrow* browser = options::BrowserWindow()) browser->forgetTree(side);
    };
}

// The main window's layout, and the wiring of the window to game control.
bool layOutMainWindow() {
    table::InstallMessageTableCaptions();
    const Status laid = table::LayOutMainWindow(*Windows.main, gauge);
    if (!laid) {
        platform::showMessageBox(platform::BoxKind::Error,
                                 QString::fromStdString(laid.error().message));
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(8); }, Qt::QueuedConnection);
        return false;
    }
    table::InstallTableHooks();
    game::InstallDialogHooks(Windows.main.get(), restrictedDealDialog);
    table::ConnectTableInput(*Windows.main);
    table::ConnectMenuCommands(*Windows.main);
    table::ConnectActionCommands(*Windows.main);
    records::InstallSystemDateTime();
    records::ConnectPrinterSetupCommand(*Windows.main);
    scoring::ConnectScoreCommands(*Windows.main);
    ConnectTeamMatchCommands(*Windows.main);
    ConnectTournamentCommands(*Windows.main);
    table::ConnectRecordCommands(*Windows.main, Windows.handRecords.get());
    options::ConnectOptionCommands(*Windows.main);
    network::ConnectNetworkCommands(*Windows.main);
    connectLinkWindows();
    connectClose(*Windows.main);
    return true;
}

}  // namespace

bool RunStartupSequence(const std::string& programPath) {
    platform::fitDialogsToScreen();
    InitProgram(programPath);
    if (game::StartupHalted == 0) {
        // The player exists before the systems load, whose errors sound; it greets the
        // user later, with the forms.
        Windows.wav = std::make_unique<table::TFormWav>();
        table::setSoundForm(Windows.wav.get());
        loadBiddingSystems();
        gauge(30);
        QApplication::setApplicationDisplayName("Quorvel");
        createForms();
    }
    if (game::StartupHalted == 1) return false;
    if (!layOutMainWindow()) return false;
    game::FinishStartup();
    Windows.main->show();
    splash.reset();
    // The Welcome box goes over the main window once the window manager placed it, below
    // its menu bar.
    platform::waitUntilFramed(Windows.main.get());
    Windows.welcome = std::make_unique<table::TDilgOInf>(Windows.main.get());
    Windows.welcome->FormCreate();
    return true;
}

int ProgramStart(QApplication& app) {
    platform::installQtYieldHook();
    RunStartupSequence(QCoreApplication::applicationFilePath().toStdString());
    const int code = app.exec();
    ReleaseProgramWindows();
    return code;
}

void ReleaseProgramWindows() {
    Hooks = state::silentTableHooks();
    network::Links = network::silentLinkHooks();
    table::setSoundForm(nullptr);
    Windows.welcome.reset();
    Windows.handRecords.reset();
    Windows.restrictedDeal.reset();
    Windows.advancedOptions.reset();
    Windows.wav.reset();
    Windows.main.reset();
    table::Controls = table::MainWindowControls{};
    splash.reset();
}

}  // namespace quorvel::qv13
