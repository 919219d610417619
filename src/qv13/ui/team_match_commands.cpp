/*
 * Runs the 2-team match commands of the NewSession menu. The three deal commands do nothing while
 * BusyFlag is above zero; otherwise they save the last session when automatic recording is on, set
 * up the session's boards (automatic deal, conditional deal or hand file), call StartClosedRoom
 * and refresh the session caption. StartClosedRoom asks for the scoring method and sets the
 * engine's scoring tactics from it. It then stops an auto player still running through the Wait
 * dialog, prepares the closed room's files and launches a new auto player.
 * ConnectTeamMatchCommands must run first: it stores the main window that every handler uses as
 * parent.
 */
#include "qv13/ui/team_match_commands.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "game/neighbour_services.h"
#include "game/session_flow.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/window_placement.h"
#include "records/closed_room.h"
#include "records/record_files.h"
#include "scoring/ui/form_sc.h"
#include "state/config.h"
#include "state/menu_states.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "state/table_hooks.h"
#include "state/text_routines.h"

namespace quorvel::qv13 {

namespace {

// Set by ConnectTeamMatchCommands; as a QPointer it reads null once that window is destroyed.
QPointer<QWidget> g_main;

QString message(int index) {
    return QString::fromStdString(Texts.message(index));
}

// Waits, letting window messages run, until the earlier auto player has ended or the
// user forces the continuation; true when it ended.
bool stopEarlierAutoPlayer(QWidget* parent) {
    records::WriteStopFlag();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* wait = new TDilgIntr(parent);
    wait->show();
    while (records::AutoPlayerProcessRunning() && !wait->forced()) state::DelayWithMessages(50);
    // The answer comes from forced() alone: if the user forced the continuation, the result is
    // false even if the process ended at the same moment.
    const bool ended = !wait->forced();
    wait->close();
    // The dialog is released here rather than left to its parent, so each wait creates and
    // destroys its own.
    delete wait;
    // Pairs with the wait cursor set on entry, for both outcomes.
    QApplication::restoreOverrideCursor();
    return ended;
}

// Unlike the tournament commands' version, this asks for no confirmation and cannot cancel the
// command.
void leaveSession() {
    if (Config.AutomaticRecording == 1) game::SaveLastSession();
}

}  // namespace

TDilgIntr::TDilgIntr(QWidget* parent) : QDialog(parent) {
    setObjectName("TDilgIntr");
    setWindowTitle(tr("Wait"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    Label3 = new QLabel(this);
    ForceButton = new QPushButton(tr("Force to Continue"), this);
    ForceButton->setObjectName("ForceButton");
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, Label3, ForceButton}) {
        layout->addWidget(w);
    }
    // The wait loop reads this flag between its message-handling delays.
    connect(ForceButton, &QPushButton::clicked, this, [this] { m_forced = true; });
}

void TDilgIntr::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Label1->setText(message(210));
    Label2->setText(message(211));
    Label3->setText(message(212));
    // Cleared at each show, so no earlier forced state carries into a new wait.
    m_forced = false;
}

void StartClosedRoom(QWidget* parent) {
    state::QVglob& g = Glob;
    scoring::ShowScoringMethodDialog(parent);
    // Scoring tactics are 1 for the IMPs team method and 0 for any other method.
    engine::EngineOptions.ScoringTactics = g.TeamMethod == state::team_method::Imps ? 1 : 0;
    // Both tests must hold: the flag says results are still expected, and the process really still
    // runs.
    if (g.AutoPlayerRunning == records::kAutoPlayerRunning && records::AutoPlayerProcessRunning()) {
        // BusyFlag stays raised during the wait, so deal commands that the message loop delivers
        // meanwhile return at once.
        ++g.BusyFlag;
        const bool ended = stopEarlierAutoPlayer(parent);
        --g.BusyFlag;
        // When the user forced the continuation, the closed room is not prepared and no auto
        // player is launched.
        if (!ended) return;
    }
    const Status prepared = records::PrepareClosedRoom();
    // On failure: sound 4 and an error box with the status message; no auto player is started.
    if (!prepared) {
        Hooks.PlaySoundIfEnabled(4);
        Hooks.messageBox(platform::BoxKind::Error, prepared.error().message);
        return;
    }
    // The closed room's small window opens where it hides least of this one.
    platform::announceToStartedPrograms(parent);
    records::LaunchAutoPlayer();
    // Menu states are updated after the launch, so they reflect the new AutoPlayerRunning value.
    state::UpdateMenuStates();
}

void DealAutomatically2Click() {
    if (Glob.BusyFlag > 0) return;
    leaveSession();
    game::StartAutomaticDeal();
    StartClosedRoom(g_main);
    Hooks.ShowSessionCaption();
}

void DealConditionally2Click() {
    if (Glob.BusyFlag > 0) return;
    leaveSession();
    // A conditional deal that returns 0 ends the command here, after the last session was already
    // saved.
    if (game::StartConditionalDeal() == 0) return;
    StartClosedRoom(g_main);
    Hooks.ShowSessionCaption();
}

// The 2-team match needs the boards at hand: no network guest's copy is read here.
void LoadHandFromFile2Click() {
    state::QVglob& g = Glob;
    if (g.BusyFlag > 0) return;
    leaveSession();
    platform::FileDialogRequest request;
    request.title = QObject::tr("Hand File");
    request.filter = "Hand files (*.hnd)|*.hnd";
    request.directory = platform::handDialogFolder(g_main);
    request.fileMustExist = true;
    const std::optional<platform::FileDialogAnswer> chosen =
        platform::runFileDialog(g_main, request);
    if (!chosen) return;
    platform::rememberHandDialogFolder(g_main, chosen->path);
    const std::string file = chosen->path.toStdString();
    // The phase is set to NoBoard before the read, so a failed read leaves the table showing no
    // board; the cards, trick, play panel and contract are then hidden.
    g.GamePhase = state::Phase::NoBoard;
    const Status read = records::ReadHandFile(file, g.BoardScoreTable.BoardNumbers, true, 0);
    if (!read) {
        Hooks.PlaySoundIfEnabled(4);
        Hooks.messageBox(platform::BoxKind::Error, read.error().message);
        for (auto routine :
             {Hooks.HideAllCards, Hooks.ClearTrick, Hooks.HidePlayPanel, Hooks.HideContract}) {
            routine();
        }
        state::UpdateMenuStates();
        return;
    }
    // The file name is stored after ResetSession has run.
    g.SessionFromFile = 1;
    game::ResetSession();
    g.SessionFileName = file;
    // The board count is taken from the engine's session deal count.
    g.BoardCount = engine::Engine.deals.SessionDeals.SessionDealCount;
    game::ResetTableDisplay();
    StartClosedRoom(g_main);
    Hooks.ShowSessionCaption();
}

void ContinuationOfTheLastSessionCmdClick() {
    (void)game::ContinueLastSession();
}

void ConnectTeamMatchCommands(QWidget& main) {
    g_main = &main;
    const std::pair<const char*, void (*)()> commands[] = {
        {"DealAutomatically2", DealAutomatically2Click},
        {"DealConditionally2", DealConditionally2Click},
        {"LoadHandFromFile2", LoadHandFromFile2Click},
        {"ContinuationOfTheLastSessionCmd", ContinuationOfTheLastSessionCmdClick},
    };
    for (const auto& [name, handler] : commands) {
        if (auto* item = main.findChild<QAction*>(name)) {
            // Actions not found by object name are skipped without any message; main is the
            // context object, so each connection ends with that window.
            QObject::connect(item, &QAction::triggered, &main, handler);
        }
    }
}

}  // namespace quorvel::qv13
