// InitProgramState, FinishStartup and ProgramClose.
#include "game/startup.h"

#include <filesystem>

#include "engine/engine_options.h"
#include "engine/play_entries.h"
#include "game/bidding_systems.h"
#include "game/config.h"
#include "game/data_folders.h"
#include "game/menu_states.h"
#include "game/neighbour_services.h"
#include "game/qvglob.h"
#include "game/table_hooks.h"
#include "network/network_services.h"
#include "platform/atomic_file.h"
#include "platform/file_paths.h"
#include "platform/message_loop.h"
#include "scoring/seat_routines.h"

namespace quorvel::game {

int CloseGuard = 1;
int StartupHalted = 0;
int ConfirmClosedRoomView = 1;
int ClosedRoomViewAnswer = 0;

namespace {

using engine::EngineOptions;

void copyOptionBytes() {
    EngineOptions.T10 = engineOptionByte(Config.T10);
    EngineOptions.TrustHonorLead = engineOptionByte(Config.TrustHonorLead);
    EngineOptions.TrustLengthLead = engineOptionByte(Config.TrustLengthLead);
    EngineOptions.TrustAttitude = engineOptionByte(Config.TrustAttitude);
    EngineOptions.TrustCount = engineOptionByte(Config.TrustCount);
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
        setStatusText(pipe.errorText);
        return;
    }
    setStatusText("Pipe is connected");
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

void InitProgramState(const std::string& programPath, const FontProbe& fontInstalled) {
    CloseGuard = 1;
    StartupHalted = 0;
    network::Net.NetGuest = 0;
    network::Net.NetHost = 0;
    Glob.BusyFlag = 0;
    DataFolders = deriveDataFolders(programPath);
    loadProgramConfiguration(DataFolders.ProgramFolder);
    EngineOptions.TrustOppSuitBids = engineOptionByte(Config.TrustOppSuitBids);
    EngineOptions.LightPenaltyDouble = engineOptionByte(Config.LightPenaltyDouble);
    EngineOptions.ThinkContinuously = engineOptionByte(Config.ThinkContinuously);
    // Under a link the engine skips its claim check and the revoke check of given cards.
    EngineOptions.OneHandPlay = engineOptionByte(Config.OneHandPlay);
    engine::setEngineYieldHook(yieldWhileBusy);
    InstallScoringHooks();
    LoadLanguage(Config.Language, DataFolders.BinFolder, fontInstalled);
}

void FinishStartup() {
    QVglob& g = Glob;
    g.resetIdleState();
    g.AlertNumber = 0;
    g.ClaimInProgress = 0;
    ConfirmClosedRoomView = 1;
    LastSessIndex = 0;
    network::Net.SocketConnected = 0;
    ApplyPlayParameters(Config.PlayLevel, 0);
    copyOptionBytes();
    scoring::ResetHumanSeats();
    Hooks.ShowSessionCaption();
    Hooks.HideBoardPanel();
    Hooks.HideAllCards();
    Hooks.HidePlayPanel();
    Hooks.ShowSeatNames();
    UpdateMenuStates();
    Hooks.setMenuEnabled("ContinuationOfTheLastSessionCmd", lastSessionLogExists());
    setStepVisible(StepControl::SessionStartLabel, true);
    if (Config.HandDisplayMode == 1) Hooks.setMenuChecked("ShowAllHandsCmd", true);
    CloseGuard = 0;
    if (Config.OneHandPlay == 3) startRobotPipe();
}

bool ProgramClose() {
    QVglob& g = Glob;
    if (CloseGuard == 1) return true;
    if (network::Net.NetGuest == 1) {
        if (!network::NetDisconnectGuest()) return false;
    } else if (network::Net.NetHost == 1) {
        if (!network::NetCloseHost()) return false;
    }
    if (g.TwoTeamMatch == 1 && g.PlayHandRecords == 0 && g.AutoPlayerRunning != 0) {
        ReadClosedRoomResults();
        if (g.AutoPlayerRunning != 0) {
            Hooks.PlaySoundIfEnabled(5);
            if (!Hooks.messageBox(platform::BoxKind::Warning,
                                  Texts.MessageTexts[213] + "\r" + Texts.MessageTexts[214])) {
                return false;
            }
        }
    }
    if (Config.OneHandPlay == 0) {
        // A file that cannot be written is ignored: no auto player may be running.
        (void)platform::writeFileAtomically(
            std::filesystem::path(DataFolders.BidsysFolder) / "AUTOSTOP.FLG", "STOP\r\n");
    }
    if (Config.OneHandPlay == 3) network::CloseRobotPipe();
    if (Config.AutomaticRecording == 1) SaveLastSession();
    if (g.ThreeTeamMatch == 1 || g.PairsTournament == 1 || g.RecordResultsMode >= 2) {
        WriteSessionLog();
    }
    if (g.TwoTeamMatch == 1 && g.PlayHandRecords == 0) WriteTeamSessionLog();
    FreeBiddingTables();
    CloseGuard = 1;
    return true;
}

}  // namespace quorvel::game
