// InitProgramState, FinishStartup and ProgramClose.
#include "game/startup.h"

#include <filesystem>

#include "engine/engine_options.h"
#include "engine/play_entries.h"
#include "game/bidding_systems.h"
#include "game/engine_preparation.h"
#include "game/game_hooks.h"
#include "game/neighbour_services.h"
#include "network/network_services.h"
#include "platform/atomic_file.h"
#include "platform/file_paths.h"
#include "platform/message_loop.h"
#include "state/config.h"
#include "state/data_folders.h"
#include "state/menu_states.h"
#include "state/qvglob.h"
#include "state/seat_routines.h"
#include "state/table_hooks.h"

namespace quorvel::game {

// Starts at 1 so that a close during start-up returns true without work; FinishStartup clears it
// and ProgramClose sets it back after its work, so a second close does nothing.
int CloseGuard = 1;
int StartupHalted = 0;
int ConfirmClosedRoomView = 1;
int ClosedRoomViewAnswer = 0;

namespace {

using engine::EngineOptions;

// The five bytes FinishStartup sets after ApplyPlayParameters; three others are set in
// InitProgramState right after the configuration loads.
void copyOptionBytes() {
    EngineOptions.T10 = state::engineOptionByte(Config.T10);
    EngineOptions.TrustHonorLead = state::engineOptionByte(Config.TrustHonorLead);
    EngineOptions.TrustLengthLead = state::engineOptionByte(Config.TrustLengthLead);
    EngineOptions.TrustAttitude = state::engineOptionByte(Config.TrustAttitude);
    EngineOptions.TrustCount = state::engineOptionByte(Config.TrustCount);
}

bool lastSessionLogExists() {
    return platform::pathExists(std::filesystem::path(DataFolders.BidsysFolder) / "LASTSESS.2LG");
}

// Robot mode: the pipe log (when PipeLog is 1) and the pipe; a pipe that cannot be opened
// leaves its error text on the status line and the program runs without it.
void startRobotPipe() {
    network::StartPipeLog();
    const network::PipeOpenResult pipe = network::OpenRobotPipe();
    if (!pipe.connected) {
        state::setStatusText(pipe.errorText);
        return;
    }
    state::setStatusText("Pipe is connected");
    Hooks.armTimer5(Config.PipeTiming);
}

// While the engine thinks, window messages run with BusyFlag raised, so that the game's
// handlers keep out.
void yieldWhileBusy() {
    ++Glob.BusyFlag;
    platform::processMessages();
    --Glob.BusyFlag;
}

}  // namespace

// Order matters: the folders must exist before the configuration is loaded from ProgramFolder, the
// option bytes need the loaded Config, and the language needs Config.Language and BinFolder.
void InitProgramState(const std::string& programPath, const state::FontProbe& fontInstalled) {
    CloseGuard = 1;
    StartupHalted = 0;
    state::Net.NetGuest = 0;
    state::Net.NetHost = 0;
    Glob.BusyFlag = 0;
    DataFolders = state::deriveDataFolders(programPath);
    state::loadProgramConfiguration(DataFolders.ProgramFolder);
    EngineOptions.TrustOppSuitBids = state::engineOptionByte(Config.TrustOppSuitBids);
    EngineOptions.LightPenaltyDouble = state::engineOptionByte(Config.LightPenaltyDouble);
    EngineOptions.ThinkContinuously = state::engineOptionByte(Config.ThinkContinuously);
    CopyLinkMode();
    // Lets the engine hand control to the message loop while it thinks.
    engine::setEngineYieldHook(yieldWhileBusy);
    InstallGameHooks();
    state::LoadLanguage(Config.Language, DataFolders.BinFolder, fontInstalled);
}

void FinishStartup() {
    state::QVglob& g = Glob;
    g.resetIdleState();
    g.AlertNumber = 0;
    g.ClaimInProgress = 0;
    ConfirmClosedRoomView = 1;
    // Each run starts again at LASTSESS.REC.
    LastSessIndex = 0;
    state::Net.SocketConnected = 0;
    ApplyPlayParameters(Config.PlayLevel, 0);
    copyOptionBytes();
    state::ResetHumanSeats();
    Hooks.ShowSessionCaption();
    Hooks.HideBoardPanel();
    Hooks.HideAllCards();
    Hooks.HidePlayPanel();
    Hooks.ShowSeatNames();
    state::UpdateMenuStates();
    Hooks.setMenuEnabled("ContinuationOfTheLastSessionCmd", lastSessionLogExists());
    state::setStepVisible(state::StepControl::SessionStartLabel, true);
    if (Config.HandDisplayMode == 1) Hooks.setMenuChecked("ShowAllHandsCmd", true);
    // Cleared before the pipe opens, so a close from here on runs its work even when the pipe
    // fails.
    CloseGuard = 0;
    if (Config.OneHandPlay == state::link_mode::Pipe) startRobotPipe();
}

// The network is closed first and the user asked next; each refusal returns false before any file
// is written or table freed.
bool ProgramClose() {
    state::QVglob& g = Glob;
    if (CloseGuard == 1) return true;
    if (state::Net.NetGuest == 1) {
        if (!network::NetDisconnectGuest()) return false;
    } else if (state::Net.NetHost == 1) {
        if (!network::NetCloseHost()) return false;
    }
    if (g.TwoTeamMatch == 1 && g.PlayHandRecords == 0 && g.AutoPlayerRunning != 0) {
        // Gives a finished closed room one more chance to report before the warning.
        ReadClosedRoomResults();
        if (g.AutoPlayerRunning != 0) {
            Hooks.PlaySoundIfEnabled(5);
            if (!Hooks.messageBox(platform::BoxKind::Warning,
                                  Texts.MessageTexts[213] + "\r" + Texts.MessageTexts[214])) {
                return false;
            }
        }
    }
    // Only without a link: the flag file tells an auto player in the bidsys folder to stop.
    if (Config.OneHandPlay == state::link_mode::None) {
        // A file that cannot be written is ignored: no auto player may be running.
        (void)platform::writeFileAtomically(
            std::filesystem::path(DataFolders.BidsysFolder) / "AUTOSTOP.FLG", "STOP\r\n");
    }
    if (Config.OneHandPlay == state::link_mode::Pipe) network::CloseRobotPipe();
    if (Config.AutomaticRecording == 1) SaveLastSession();
    if (g.ThreeTeamMatch == 1 || g.PairsTournament == 1 ||
        g.RecordResultsMode >= state::record_results::TableA) {
        WriteSessionLog();
    }
    if (g.TwoTeamMatch == 1 && g.PlayHandRecords == 0) WriteTeamSessionLog();
    // Freed after every log is written, then CloseGuard set, so a later close returns true without
    // work.
    FreeBiddingTables();
    CloseGuard = 1;
    return true;
}

}  // namespace quorvel::game
