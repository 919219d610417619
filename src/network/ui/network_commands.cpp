// The Network menu, Timer2 and the hooks of network play on the main window.
#include "network/ui/network_commands.h"

#include <QAction>
#include <QTimer>

#include "game/session_flow.h"
#include "network/net_files.h"
#include "network/net_play.h"
#include "network/network_services.h"
#include "network/ui/link_sockets.h"
#include "network/ui/net_test_driver.h"
#include "network/ui/network_windows.h"
#include "platform/ui/message_box.h"
#include "state/config.h"
#include "state/data_folders.h"
#include "state/menu_states.h"
#include "state/qvglob.h"
#include "state/seat_routines.h"
#include "state/table_hooks.h"
#include "table/board_commands.h"
#include "table/display_state.h"
#include "table/game_step.h"
#include "table/ui/form_main.h"
#include "table/ui/main_window_controls.h"
#include "table/ui/record_commands.h"
#include "table/ui/table_display.h"
#include "table/ui/widgets.h"

namespace quorvel::network {

namespace {

using table::Controls;
using table::Display;

// The message board, created once by ConnectNetworkCommands. The hooks and MessageBoxCmdClick
// dereference it, so they must not run before that call.
TFormMsg* board = nullptr;
// These stay null until SetTournamentSessionCommands fills them. While null, runSessionCommand
// logs a problem for NewSession2 and NewSession3 instead of starting anything.
void (*teamMatchCommand)() = nullptr;
void (*pairsTournamentCommand)() = nullptr;

// The table's network marks follow this copy's role and the guests the host noticed.
void syncTableMarks() {
    Display.NetHost = Net.NetHost;
    Display.NetGuest = Net.NetGuest;
    // A seat shows as joined only on the host, never for the host's own seat, and only when
    // PeerPresent is exactly 1. On a guest all four marks are cleared on every call.
    for (int seat = 0; seat < 4; ++seat) {
        Display.GuestJoined[seat] =
            Net.NetHost == 1 && seat != Net.NetSeat && Net.PeerPresent[seat] == 1;
    }
}

// Installed as state::Hooks.ShowSessionCaption, so every caption refresh first brings the network
// marks up to date.
void showSessionCaption() {
    syncTableMarks();
    table::ShowSessionCaption();
}

// Runs the seat dialog modally. The result is 0 to 3 for a seat that was checked and enabled at
// OK, and -1 after Cancel or when the checked seat was disabled.
int chooseSeat(const std::array<std::string, 4>& captions, const std::array<bool, 4>& enabled,
               int checked) {
    TDilgCnct dialog(Controls.window, captions, enabled, checked);
    dialog.exec();
    return dialog.chosenSeat();
}

// The delay has a floor of 10 ms: 0 or -5 becomes 10, and 250 stays 250. Starting a running QTimer
// restarts it, so each call replaces the pending timeout.
void armTimer2(int milliseconds) {
    Controls.Timer2->setSingleShot(true);
    Controls.Timer2->start(std::max(milliseconds, 10));
}

// The `& 3` maps any position onto the four buttons, so 5 uses button 1. Kind 1 gives the stop
// glyph and any other kind the alert glyph. The kind is stored so alertButtonShowsAlert can tell
// the two apart later.
void showAlertButton(int position, int kind) {
    table::TBitBtn* alert = Controls.AltBtns[position & 3];
    const table::TImage* source = kind == 1 ? Controls.StopGlyphSource : Controls.AlertGlyphSource;
    alert->setGlyph(source->picture().toImage(), 1);
    Display.AlertMarkKinds[position & 3] = kind;
    alert->show();
    alert->raise();
}

// Maps the session number a host sends to the local command that starts that kind of session.
// Numbers 5, 6 and any unlisted one go to the problem log, as do 2 and 3 while their commands are
// unset.
void runSessionCommand(int command) {
    void (*start)() = nullptr;
    switch (command) {
        case 1:
            start = table::Loadhandfromfile1Click;
            break;
        case 2:
            start = teamMatchCommand;
            break;
        case 3:
            start = pairsTournamentCommand;
            break;
        case 4:
            start = table::PlayHandRecordsCmdClick;
            break;
        case 7:
            start = table::LoadPBNFileCmdClick;
            break;
        default:
            break;
    }
    if (start != nullptr) {
        start();
    } else {
        logNetProblem("NewSession" + std::to_string(command) +
                      ": this session kind cannot be started here");
    }
}

// Hooks not set here keep what silentNetworkHooks gives. The whole set is assigned to NetHooks at
// once, so network play never sees a half-filled set.
void installNetworkHooks() {
    NetworkHooks h = silentNetworkHooks();
    h.chooseSeat = chooseSeat;
    h.armTimer2 = armTimer2;
    h.stopTimer2 = [] { Controls.Timer2->stop(); };
    h.showRole = [](const char* role) {
        syncTableMarks();
        table::ShowNetworkRole(QString::fromUtf8(role));
    };
    h.hideRole = [] {
        syncTableMarks();
        table::HideNetworkRole();
    };
    h.appendToMessageLog = [](const std::vector<std::string>& lines) { board->appendToLog(lines); };
    h.showMessageBoard = [] { board->bringUp(); };
    h.runSessionCommand = runSessionCommand;
    h.startAuction = [] { table::StartAuction(); };
    // This only redraws a bid panel that is already visible; it never reveals a hidden one.
    h.showBidButtons = [] {
        if (Controls.BidBtnPanel->isVisible()) table::ShowBidButtons();
    };
    h.showAlertButton = showAlertButton;
    // True only for a visible button that carries the alert glyph. A hidden button, or one showing
    // the stop glyph (kind 1), gives false.
    h.alertButtonShowsAlert = [](int position) {
        return Controls.AltBtns[position & 3]->isVisible() &&
               Display.AlertMarkKinds[position & 3] != 1;
    };
    h.alertLinesAt = [](int position) { return Display.PositionAlertLines[position & 3]; };
    h.setAlertLinesAt = [](int position, const std::array<std::string, 4>& lines) {
        Display.PositionAlertLines[position & 3] = lines;
    };
    h.setSessionStartText = [](const std::string& text) {
        Controls.SessionStartLabel->setText(QString::fromStdString(text).replace('\r', '\n'));
    };
    NetHooks = h;
    state::Hooks.ShowSessionCaption = showSessionCaption;
}

// The action is found by its object name. A name with no matching QAction is skipped silently,
// leaving that menu command unwired.
void onTriggered(table::TFormMain& window, const char* name, void (*handler)()) {
    if (auto* action = window.findChild<QAction*>(name)) {
        QObject::connect(action, &QAction::triggered, handler);
    }
}

// Any positive BusyFlag blocks the menu commands below; zero or a negative value lets them run.
bool busy() {
    return Glob.BusyFlag > 0;
}

}  // namespace

void SetTournamentSessionCommands(void (*teamMatch)(), void (*pairsTournament)()) {
    teamMatchCommand = teamMatch;
    pairsTournamentCommand = pairsTournament;
}

TFormMsg* MessageBoard() {
    return board;
}

void NetworkSettingsCmdClick() {
    if (busy()) return;
    TDilgNets dialog(Controls.window);
    dialog.exec();
}

void SaveNetworkSettingsCmdClick() {
    // Only a failure is reported, in an error box; a successful save says nothing.
    const Status saved = state::SaveNetworkSettings(state::DataFolders.ProgramFolder);
    if (!saved) {
        platform::showMessageBox(platform::BoxKind::Error,
                                 QString::fromStdString(saved.error().message), Controls.window);
    }
}

void OpenNetworkPlayCmdClick() {
    if (!busy()) NetOpenHost();
}

void CloseNetworkPlayCmdClick() {
    if (!busy() && Net.NetHost == 1) NetCloseHost();
}

// A socket link asks for the manager's address first; the robot pipe's copy opens the
// Table Manager socket at the address it has.
void ConnectCmdClick() {
    if (busy()) return;
    // Each mode triggers at most one of the three branches. A value matching none of them does
    // nothing.
    const int link = state::Config.OneHandPlay;
    if (link == state::link_mode::None) NetConnectGuest();
    if (link == state::link_mode::OneHandManager || link == state::link_mode::TableManager)
        ConnectToTableManager();
    if (link == state::link_mode::Pipe) OpenTableManagerSocket();
}

void DisconnectCmdClick() {
    if (busy()) return;
    // Without a link, only a guest has anything to disconnect. In any link mode the table manager
    // connection is dropped, whatever the guest flag says.
    if (state::Config.OneHandPlay == state::link_mode::None && Net.NetGuest == 1)
        NetDisconnectGuest();
    if (state::Config.OneHandPlay != state::link_mode::None) DisconnectFromTableManager();
}

void MessageBoxCmdClick() {
    if (!busy()) board->bringUp();
}

void ChangeSeatCmdClick() {
    state::QVglob& g = Glob;
    if (busy()) return;
    {
        TDilgSeat dialog(Controls.window);
        dialog.exec();
    }
    // TDilgSeat clears DialogAccepted when shown and only its OK sets it to 1. Cancel or closing
    // the box therefore ends here.
    if (g.DialogAccepted != 1) return;
    // The same seat only makes a dummy swap permanent: the next auction keeps it.
    if (g.ChosenSeat == g.YourSeat) {
        g.SwapActive = 0;
        return;
    }
    // The cards and call bubbles are hidden while YourSeat still names the old seat.
    state::Hooks.HideAllCards();
    state::Hooks.HideCallBubbles();
    g.YourSeat = g.ChosenSeat;
    g.SwapActive = 0;
    state::ResetHumanSeats();
    state::Hooks.ShowSeatNames();
    state::Hooks.ShowSessionCaption();
    // Before Ready only the names and the caption follow the new seat; at Ready the board panel is
    // shown as well.
    if (g.GamePhase < state::Phase::Ready) return;
    state::Hooks.ShowBoardPanel();
    if (g.GamePhase == state::Phase::Ready) return;
    // A board that is over (the next one, or the end of the session, waits) is shown again
    // from the new seat; so is a finished auction waiting for Start Play.
    if (Controls.AuctionStartBtn->isVisible() || Controls.SessionStartLabel->isVisible()) {
        game::ShowFinishedBoard();
        return;
    }
    if (Controls.PlayStartBtn->isVisible()) {
        state::Hooks.ShowHands();
        state::Hooks.ShowDealerMarker();
        return;
    }
    // The board in progress starts again from the new seat.
    if (g.GamePhase == state::Phase::Auction) table::RebidCmdClick();
    if (g.GamePhase == state::Phase::Play) table::ReplayCmdClick();
}

// The board must exist before installNetworkHooks, whose message hooks dereference it. The test
// driver starts last, after every command, button and timer is wired.
void ConnectNetworkCommands(table::TFormMain& window) {
    board = new TFormMsg(&window);
    installNetworkHooks();
    ConnectLinks(window);
    onTriggered(window, "NetworkSettingsCmd", NetworkSettingsCmdClick);
    onTriggered(window, "SaveNetworkSettingsCmd", SaveNetworkSettingsCmdClick);
    onTriggered(window, "OpenNetworkPlayCmd", OpenNetworkPlayCmdClick);
    onTriggered(window, "CloseNetworkPlayCmd", CloseNetworkPlayCmdClick);
    onTriggered(window, "ConnectCmd", ConnectCmdClick);
    onTriggered(window, "DisconnectCmd", DisconnectCmdClick);
    onTriggered(window, "MessageBoxCmd", MessageBoxCmdClick);
    onTriggered(window, "ChangeSeatCmd", ChangeSeatCmdClick);
    QObject::connect(Controls.Timer2, &QTimer::timeout, [] { Timer2Timer(); });
    QObject::connect(Controls.NetAltBtn, &QPushButton::clicked, [] { NetAltBtnClick(); });
    QObject::connect(Controls.NetStopBtn, &QPushButton::clicked, [] { NetStopBtnClick(); });
    // The heartbeat timer is parented to the window, so it lives as long as the window. It fires
    // every kHeartbeatSeconds seconds for the whole run.
    auto* heartbeat = new QTimer(&window);
    QObject::connect(heartbeat, &QTimer::timeout, [] { NetHeartbeat(); });
    heartbeat->start(kHeartbeatSeconds * 1000);
    StartNetworkTestDriver();
}

}  // namespace quorvel::network
