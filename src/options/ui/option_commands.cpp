#include "options/ui/option_commands.h"

#include <QAction>
#include <QPointer>

#include "game/auction_driver.h"
#include "game/engine_preparation.h"
#include "game/neighbour_services.h"
#include "game/play_driver.h"
#include "game/session_flow.h"
#include "game/startup.h"
#include "options/ui/bidding_info_window.h"
#include "options/ui/browser_window.h"
#include "options/ui/other_dialogs.h"
#include "options/ui/play_dialogs.h"
#include "options/ui/rule_windows.h"
#include "options/ui/signal_dialogs.h"
#include "options/ui/small_dialogs.h"
#include "options/ui/system_viewers.h"
#include "platform/ui/help_opener.h"
#include "platform/ui/made_on_use.h"
#include "scoring/ui/form_sc.h"
#include "state/config.h"
#include "state/data_folders.h"
#include "state/menu_states.h"
#include "state/messages.h"
#include "state/output_words.h"
#include "state/qvglob.h"
#include "state/screen_class.h"
#include "state/seat_routines.h"
#include "state/table_hooks.h"
#include "table/board_commands.h"
#include "table/file_sessions.h"
#include "table/game_step.h"
#include "table/ui/form_main.h"
#include "table/ui/main_window_controls.h"
#include "table/ui/review_dialogs.h"
#include "table/ui/table_display.h"
#include "table/ui/table_input.h"
#include "table/ui/widgets.h"

namespace quorvel::options {

namespace {

using state::StepControl;

constexpr std::size_t kSelectBoardButton = 10;  // in the action column

QPointer<QWidget> mainWindow;
QPointer<TFormInfo> infoWindow;
QPointer<TFormNbid> rulesWindow;
QPointer<TFormdebg> debugWindow;
QPointer<TFormConv> cardWindow;
QPointer<TFormSumm> summaryWindow;
QPointer<TFormBrow> browserWindow;

// The table display's writers of the bidding-information rows, followed by a refresh of
// the window that shows them.
state::TableHooks::Routine tableFill = nullptr;
state::TableHooks::Routine tableClear = nullptr;

void fillAndShow() {
    if (tableFill) tableFill();
    if (infoWindow) infoWindow->refresh();
}

void clearAndShow() {
    if (tableClear) tableClear();
    if (infoWindow) infoWindow->refresh();
}

// A window of the Bidding menu: stay-on-top when the main window stays behind others.
void showToolWindow(QWidget* window) {
    const bool onTop = state::Config.StayAtBottom == 1;
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) {
        window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    }
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
}

// Runs a modal dialog made over the main window; true after OK.
template <class Dialog, class... Args>
bool runDialog(Args... args) {
    // A dialog of the main program is placed over it: without the window nothing opens.
    if (!mainWindow) return false;
    Dialog dialog(mainWindow.data(), args...);
    return dialog.exec() == QDialog::Accepted;
}

void hideContinue() {
    state::setStepVisible(StepControl::ContinueBtn, false);
    state::setStepVisible(StepControl::ButtonBorder, false);
}

// The Welcome box, while it is open, names the settings as they now stand.
void refreshWelcome() {
    auto* welcome = mainWindow ? mainWindow->findChild<table::TDilgOInf*>() : nullptr;
    if (welcome && welcome->isVisible()) welcome->FormShow();
}

void onTriggered(table::TFormMain& window, const char* name, void (*handler)()) {
    if (auto* action = window.findChild<QAction*>(name)) {
        QObject::connect(action, &QAction::triggered, &window, handler);
    }
}

}  // namespace

// The table follows the new mode at once: the seats' kinds, the bid box and the Continue
// button of the auction, and whoever acts next; Beginner's mode in the middle of the play
// starts the play again. Nothing moves while Start Auction or Start Play waits.
void ApplyPlayerMode() {
    state::QVglob& g = Glob;
    state::ResetHumanSeats();
    game::WriteHumanSeats();
    Hooks.HideAllCards();
    if (!state::ShowTableForNewSeatKinds()) return;
    if (g.GamePhase == state::Phase::Auction && g.NextCallerKind != state::seat_kind::Ended) {
        if (g.PlayerMode >= state::player_mode::Normal &&
            g.PlayerMode <= state::player_mode::MultiControl)
            hideContinue();
        if (g.PlayerMode == state::player_mode::ComputerOnly ||
            g.PlayerMode == state::player_mode::Beginner) {
            Hooks.HideBidButtons();
        } else {
            table::ShowBidButtons();
        }
        // Beginner's: the computer calls for every seat.
        g.NextCallerKind = g.PlayerMode == state::player_mode::Beginner
                               ? state::seat_kind::Computer
                               : g.SeatKinds[g.SeatToAct & 3];
        if (g.NextCallerKind == state::seat_kind::Computer) table::GameStep();
    } else if (g.GamePhase == state::Phase::Play && g.NextPlayerKind != state::seat_kind::Ended) {
        if (g.PlayerMode != state::player_mode::ComputerOnly &&
            state::stepVisible(StepControl::ContinueBtn)) {
            hideContinue();
            Hooks.ClearTrick();
        }
        if (g.PlayerMode == state::player_mode::Beginner) table::ReplayCmdClick();
        g.NextPlayerKind = game::KindOfNextPlayer();
        if (g.NextPlayerKind == state::seat_kind::User) {
            Hooks.PlaceCardSelectMark();
        } else {
            table::Controls.CardSelectMark->hide();
        }
        table::Controls.CardSelectMark->repaint();
        if (g.CardInTrick == 1) Hooks.ShowTurnMarker();
        if (g.NextPlayerKind == state::seat_kind::Computer) table::GameStep();
    }
}

void PlayerModeCmdClick() {
    if (Glob.BusyFlag > 0) return;
    if (runDialog<TDilgPmod>()) ApplyPlayerMode();
}

void LevelCmdClick() {
    if (Glob.BusyFlag == 0 && runDialog<TDilgLevl>()) refreshWelcome();
}

void BiddingAggressivenessCmdClick() {
    if (Glob.BusyFlag == 0) runDialog<TDilgAgrs>();
}

void SignalsCmdClick() {
    if (Glob.BusyFlag == 0 && runDialog<TDilgSign>(false)) refreshWelcome();
}

void ExtendedSignalsCmdClick() {
    if (Glob.BusyFlag == 0) runDialog<TDilgESig>();
}

void N2TeamMatchCmdClick() {
    if (Glob.BusyFlag == 0) runDialog<TDilg2tea>();
}

void OthersCmdClick() {
    if (Glob.BusyFlag == 0 && runDialog<TDilgOthr>()) refreshWelcome();
}

// Runs also while the program waits inside its own work.
void NextBiddingRulesCmdClick() {
    if (rulesWindow) showToolWindow(rulesWindow);
}

void DebugModeCmdClick() {
    auto* item = mainWindow ? mainWindow->findChild<QAction*>("DebugModeCmd") : nullptr;
    if (!item) return;
    item->setCheckable(true);
    Glob.DebugModeFlag = item->isChecked() ? 1 : 0;
    if (Glob.DebugModeFlag == 1 && debugWindow) showToolWindow(debugWindow);
}

// The Bidding menu's viewers are made on first use: the convention card alone holds several
// megabytes of widgets that most sessions never show.
void ConventionCardCmdClick() {
    if (Glob.BusyFlag > 0) return;
    TFormConv* card = platform::madeOnUse(cardWindow, mainWindow.data(), mainProgramViewerContext);
    if (!card) return;
    card->hide();
    showToolWindow(card);
}

void SummaryCmdClick() {
    if (Glob.BusyFlag > 0) return;
    TFormSumm* summary =
        platform::madeOnUse(summaryWindow, mainWindow.data(), mainProgramViewerContext);
    if (!summary) return;
    summary->hide();
    showToolWindow(summary);
}

void BiddingSystemBrowserCmdClick() {
    if (Glob.BusyFlag > 0) return;
    if (TFormBrow* browser = platform::madeOnUse(browserWindow, mainWindow.data()))
        showToolWindow(browser);
}

void HowtoChangeBiddingSystemCmdClick() {
    platform::openHelp(state::Texts.HelpFilePath, "::/st0020.html");
}

// The window reads the table's rows when shown and follows them while it exists.
void BiddingInformationBoxCmdClick() {
    if (Glob.BusyFlag > 0) return;
    if (TFormInfo* info = platform::madeOnUse(infoWindow, mainWindow.data())) showToolWindow(info);
}

// The board starts again from the contract set: the auction is skipped. The computer's
// calls go on while the dialog is open, and one may come after OK and before the dialog has
// closed, so the choice is written again once the game step is stopped.
void SetContractCmdClick() {
    if (Glob.BusyFlag > 0 || !mainWindow) return;
    TDilgCont dialog(mainWindow.data());
    if (dialog.exec() != QDialog::Accepted) return;
    state::QVglob& g = Glob;
    Hooks.stopTimer1();
    dialog.applyChoice();
    g.WorkingHands = g.DealtHands;
    g.ContractGiven = 1;
    g.GamePhase = state::Phase::Auction;
    Hooks.ClearTrick();
    Hooks.HidePlayPanel();
    // Start Play comes up where Continue or Start Auction may still stand.
    state::HideActionButtons();
    game::NewAuction();
    game::AuctionDriver();
    state::UpdateMenuStates();
}

void SelectBoardCmdClick() {
    if (Glob.BusyFlag > 0 || !table::ConfirmLeavingBoard(table::LeavingFor::AnotherBoard)) {
        return;
    }
    if (!runDialog<TDilgSbrd>(false) || Glob.SelectedBoard == 0) return;
    // No computer call of the board left may reach the guests while the command waits.
    Hooks.stopTimer1();
    table::sendBoardToGuests(Glob.SelectedBoard);
    for (auto routine : {Hooks.ClearTrick, Hooks.HidePlayPanel, Hooks.HideContract}) routine();
    state::HideActionButtons();
    Glob.BoardNumber = Glob.SelectedBoard - 1;
    table::StartAuction();
    state::UpdateMenuStates();
}

namespace {

// A board not played at this table yet: the closed room's play would show its cards, so
// the user is asked first, until they untick "Show this message each time." for the run.
bool confirmClosedRoomView(int board) {
    if (board < 1 || board > state::kMaxBoards) return false;
    if (Glob.BoardScoreTable.OwnDeclarer[static_cast<std::size_t>(board - 1)] != 4) return true;
    if (game::ConfirmClosedRoomView == 0) return true;
    Hooks.PlaySoundIfEnabled(5);
    runDialog<table::TDilgCinf>();
    return game::ClosedRoomViewAnswer == 1;
}

}  // namespace

void ViewClosedRoomPlayCmdClick() {
    if (Glob.BusyFlag > 0) return;
    if (!runDialog<TDilgSbrd>(true) || Glob.SelectedBoard == 0) return;
    if (!confirmClosedRoomView(Glob.SelectedBoard)) return;
    // The score window's viewer of a closed-room record, read back without changing it.
    const scoring::ClosedRoomRecordViewer viewer = scoring::setClosedRoomRecordViewer(nullptr);
    scoring::setClosedRoomRecordViewer(viewer);
    if (viewer) viewer(Glob.SelectedBoard);
}

void AboutQuorvelCmdClick() {
    runDialog<TDilgAbou>();
}

// Runs also while the program waits inside its own work: it only writes the file.
void SaveOptionSettingCmdClick() {
    const Status saved = state::SaveOptionSettings(state::DataFolders.ProgramFolder);
    if (!saved) {
        Hooks.PlaySoundIfEnabled(6);
        Hooks.messageBox(platform::BoxKind::Error, saved.error().message);
    }
}

void ConnectOptionCommands(table::TFormMain& window) {
    mainWindow = &window;
    const std::pair<const char*, void (*)()> commands[] = {
        {"PlayerModeCmd", PlayerModeCmdClick},
        {"LevelCmd", LevelCmdClick},
        {"BiddingAggressivenessCmd", BiddingAggressivenessCmdClick},
        {"SignalsCmd", SignalsCmdClick},
        {"ExtendedSignalsCmd", ExtendedSignalsCmdClick},
        {"N2TeamMatchCmd", N2TeamMatchCmdClick},
        {"OthersCmd", OthersCmdClick},
        {"SaveOptionSettingCmd", SaveOptionSettingCmdClick},
        {"BiddingInformationBoxCmd", BiddingInformationBoxCmdClick},
        {"SetContractCmd", SetContractCmdClick},
        {"SelectBoardCmd", SelectBoardCmdClick},
        {"ViewClosedRoomPlayCmd", ViewClosedRoomPlayCmdClick},
        {"AboutQuorvelCmd", AboutQuorvelCmdClick},
        {"NextBiddingRulesCmd", NextBiddingRulesCmdClick},
        {"DebugModeCmd", DebugModeCmdClick},
        {"ConventionCardCmd", ConventionCardCmdClick},
        {"SummaryCmd", SummaryCmdClick},
        {"BiddingSystemBrowserCmd", BiddingSystemBrowserCmdClick},
        {"HowtoChangeBiddingSystemCmd", HowtoChangeBiddingSystemCmdClick},
    };
    for (const auto& [name, handler] : commands) onTriggered(window, name, handler);
    // The action column's Select Board button acts while its caption is black.
    if (table::TBitBtn* select = table::Controls.ActionButtons[kSelectBoardButton]) {
        QObject::connect(select, &QPushButton::clicked, &window, [select] {
            if (select->captionColour() == QColor(Qt::black)) SelectBoardCmdClick();
        });
    }
    if (auto* debug = window.findChild<QAction*>("DebugModeCmd")) debug->setCheckable(true);
    // These two keep what the auction and the play write to them while hidden.
    rulesWindow = new TFormNbid(&window);
    debugWindow = new TFormdebg(&window);
    game::setOptionWindowHooks({[](int mode) {
                                    if (rulesWindow) rulesWindow->RuleListing(mode);
                                },
                                [](int mode) {
                                    if (debugWindow) debugWindow->DebugDump(mode);
                                }});
    tableFill = Hooks.FillBiddingInfoGrid;
    tableClear = Hooks.ClearBiddingInfoGrid;
    Hooks.FillBiddingInfoGrid = fillAndShow;
    Hooks.ClearBiddingInfoGrid = clearAndShow;
    // The alert buttons show their explanation in the Alert dialog.
    table::setAlertDialog([](const QPixmap& call, const std::array<std::string, 4>& lines) {
        TDilgAlt dialog(mainWindow.data());
        dialog.fill(call, lines);
        dialog.exec();
    });
}

ViewerContext mainProgramViewerContext() {
    ViewerContext c;
    const state::QVglob& g = Glob;
    c.bidsys = state::DataFolders.BidsysFolder;
    c.codes = {g.SystemCodes[0], g.SystemCodes[1]};
    c.titles = g.SystemTitles;
    c.screenClass = state::Screen.ScreenClass;
    if (!state::Texts.FontSlots[0].name.empty()) c.fixedFont = state::Texts.FontSlots[0].name;
    const state::OutputWords& words = state::outputWords(state::Config.OutputLanguage);
    c.pairWords = {std::string(words.northSouth), std::string(words.eastWest)};
    c.productName = state::Texts.MessageTexts[0];
    c.errorSound = [] { Hooks.PlaySoundIfEnabled(6); };
    c.signalOptions = [](int side) -> const state::LeadAndCountSignals* {
        return &state::Config.Signals[static_cast<std::size_t>(side & 1)];
    };
    return c;
}

TFormBrow* BrowserWindow() {
    return browserWindow.data();
}

TFormInfo* BiddingInformationWindow() {
    return infoWindow.data();
}

}  // namespace quorvel::options
