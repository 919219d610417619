// The robot pipe (link mode 3): one command a Timer5 tick, each answered. The pipe is a
// stream here, so commands and answers are lines: a command ends at its line end (CR LF,
// LF or CR), and one sent without a line end is taken once the host has been quiet for
// half a second. Every command is answered, one too long to hold as any unknown command.
// Every command is checked against the state of the board: a call or card out of turn is
// answered "ILLEGAL BID" or "ILLEGAL PLAY" instead of reaching the drivers, and so are a
// card its seat cannot hold and a PLAY for dummy before dummy's hand is told. A refused
// BIDMADE or PLAYMADE is then answered "OK" as every one is, whoever refused it. SETROBOT
// during a board is answered "OK" as every command but leaves the seat as it is.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <optional>

#include "network/driver_hooks.h"
#include "engine/engine_options.h"
#include "network/line_framer.h"
#include "network/link_board.h"
#include "network/network_services.h"
#include "network/table_manager.h"
#include "scoring/board_result_state.h"
#include "state/code_tables.h"
#include "state/config.h"
#include "state/data_folders.h"
#include "state/menu_states.h"
#include "state/qvglob.h"
#include "state/table_hooks.h"
#include "state/text_routines.h"

namespace quorvel::network {

using state::StepControl;

namespace {

// A command too long is held in its place, so that it is answered in turn. A host may end
// its commands with a CR alone.
LineFramer pipeFramer(LineFramer::TooLong::Hold, LineFramer::LoneCr::EndsLine);
// Text without a line end is a command once the host has been quiet this long. A stream
// keeps no message boundaries: a command the host writes at once may arrive in pieces, and
// a host may write one in parts some tens of milliseconds apart. A piece taken as a command
// of its own is answered apart and puts every later answer out of step for the rest of the
// session, so the wait is far longer than such a split lasts; a host that ends its commands
// with a line end never waits for it.
constexpr std::int64_t kQuietEndsCommandMs = 500;
std::int64_t lastArrivalMs = 0;  // when the last text arrived
bool sessionReset = false;
std::string vulnText, dealerText, handText;
bool pipeOpen = false;
bool pipeLogOpen = false;

std::string pipeLogPath() {
    return std::string(state::DataFolders.ProgramFolder) + "QVPipe.Log";
}

void pipeLogLine(const std::string& text) {
    if (!pipeLogOpen) return;
    std::ofstream(pipeLogPath(), std::ios::binary | std::ios::app) << text << "\r\n";
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Characters from column `from` (1-based) to column `to`, or to the end.
std::string columns(std::string_view text, std::size_t from, std::size_t to = std::string::npos) {
    if (text.size() < from) return {};
    const std::size_t count = to == std::string::npos ? std::string::npos : to - from + 1;
    return std::string(text.substr(from - 1, count));
}

void pipeBroken() {
    state::setStatusText("Pipe is bloken");
    pipeLogLine("Pipe has been closed.");
    pipeOpen = false;
    Links.closeProgram();
}

// The first command after the pipe opens starts a new session.
void startPipeSessionIfDue() {
    if (!sessionReset) return;
    sessionReset = false;
    if (Config.AutomaticRecording == 1) Drivers.SaveLastSession();
    Drivers.ResetSession();
    Glob.BoardCount = 0;
    Drivers.ResetTableDisplay();
    engine::EngineOptions.ScoringTactics = state::engineOptionByte(Config.PracticeStrategy);
    vulnText.clear();
    dealerText.clear();
    handText.clear();
}

void startBoard() {
    auto& g = Glob;
    const int saved = g.BoardNumber;
    if (g.BoardNumber == 0) {
        g.BoardNumber = 1;
    } else if (g.BoardScoreTable.BoardPlayed[g.BoardNumber - 1] == 1) {
        g.BoardNumber = std::min(g.BoardNumber + 1, state::kMaxBoards);
    }
    g.GamePhase = state::Phase::Auction;
    g.ContractText = " N  ";
    if (!SetPipeBoard(vulnText, dealerText, handText)) {
        pipeLogLine("<!> Hand format error: the board did not start");
        g.BoardNumber = saved;
        g.GamePhase = state::Phase::Ready;
        vulnText.clear();
        dealerText.clear();
        handText.clear();
        return;
    }
    g.BoardScoreTable.BoardPlayed[g.BoardNumber - 1] = 0;
    vulnText.clear();
    dealerText.clear();
    handText.clear();
    Hooks.ShowBoardPanel();
    g.DealtHands = g.WorkingHands;
    state::HideActionButtons();
    Drivers.NewAuction();
}

// PLAY, PLAYMADE or SETHAND once the auction is over: the play starts.
bool startPlayIfDue() {
    auto& g = Glob;
    if (g.GamePhase != state::Phase::Auction) return g.GamePhase == state::Phase::Play;
    if (g.NextCallerKind != state::seat_kind::Ended || g.Declarer < 0 || g.Declarer > 3)
        return false;
    g.GamePhase = state::Phase::Play;
    g.DisplayedHands[g.YourSeat & 3].fill(state::HandText("-"));
    Hooks.HideCallBubbles();
    Hooks.HideAuctionDisplay();
    Hooks.HideAlertButtons();
    state::setStepVisible(StepControl::PlayStartBtn, false);
    state::setStepVisible(StepControl::ButtonBorder, false);
    state::UpdateMenuStates();
    Drivers.NewPlay();
    if (g.NextPlayerKind == state::seat_kind::User) {
        Hooks.ClearTrick();
        Hooks.ShowTurnMarker();
        g.TrickPause = 0;
    }
    return true;
}

void atFirstCardOfTrick() {
    if (Glob.CardInTrick != 1) return;
    Hooks.ClearTrick();
    if (Glob.NextPlayerKind != state::seat_kind::Ended) Hooks.ShowTurnMarker();
}

void scoreIfOver() {
    if (Glob.NextPlayerKind == state::seat_kind::Ended) {
        Hooks.stopTimer1();
        Drivers.ShowFinishedBoard();
        scoring::BoardResult();
    }
}

// The call of "BIDMADE <call>": "P  ", "XX ", "X  ", else the first of "1C " .. "7N " in
// the order of the call table (a notrump call is written "1N").
std::optional<std::string> callOfMessage(const std::string& message) {
    const std::string text = columns(message, 9) + "  ";
    for (const char* simple : {"P  ", "XX ", "X  "}) {
        if (text.find(simple) != std::string::npos) return std::string(simple);
    }
    for (int level = 1; level <= 7; ++level) {
        for (const char strain : std::string_view("CDHSN")) {
            const std::string code = {static_cast<char>('0' + level), strain, ' '};
            if (text.find(code) != std::string::npos) return code;
        }
    }
    return std::nullopt;
}

// A call or card the host gave, refused here: logged with why, answered with the refusal
// and then the "OK" that answers every BIDMADE and PLAYMADE, as when the drivers refuse one.
// A host waiting for the "OK" reads each later answer in its place.
void refuseGiven(const char* refusal, const std::string& why) {
    pipeLogLine("<!> " + why);
    SendPipeLine(refusal);
    SendPipeLine("OK");
}

void bidMade(const std::string& message) {
    auto& g = Glob;
    const auto call = callOfMessage(message);
    if (!call || g.GamePhase != state::Phase::Auction ||
        g.NextCallerKind != state::seat_kind::User) {
        refuseGiven("ILLEGAL BID", "Call refused: " + message);
        return;
    }
    g.LinkGivenAction = 1;
    g.CurrentCall = *call;
    Drivers.AuctionDriver();
    g.LinkGivenAction = 0;
    SendPipeLine("OK");
}

void bid(const std::string& message) {
    auto& g = Glob;
    if (g.GamePhase != state::Phase::Auction || g.NextCallerKind != state::seat_kind::Computer) {
        pipeLogLine("<!> BID out of turn: " + message);
        SendPipeLine("ILLEGAL BID");
        return;
    }
    g.LinkGivenAction = 0;
    Drivers.AuctionDriver();
}

void playMade(const std::string& message) {
    auto& g = Glob;
    const std::string text = columns(message, 10);
    std::optional<state::CardOfCode> card;
    const auto& words = state::TableManagerWords.cards;
    for (int suit = 0; suit < 4 && !card; ++suit) {
        for (int rank = 0; rank < 13 && !card; ++rank) {
            if (text.find(words[suit][rank]) != std::string::npos)
                card = state::CardOfCode{suit, rank};
        }
    }
    if (!card) {
        pipeLogLine("<!> No card in: " + message);
        return;
    }
    if (!startPlayIfDue() || g.NextPlayerKind != state::seat_kind::User) {
        refuseGiven("ILLEGAL PLAY", "Card out of turn: " + message);
        return;
    }
    g.CurrentCard = state::cardCode(card->suit, card->rank, 1);
    if (const Status moved = MoveLinkCard(); !moved) {
        refuseGiven("ILLEGAL PLAY", "Card refused (" + moved.error().message + "): " + message);
        return;
    }
    atFirstCardOfTrick();
    g.LinkGivenAction = 1;
    Drivers.PlayDriver();
    g.LinkGivenAction = 0;
    scoreIfOver();
    SendPipeLine("OK");
}

void playOwn(const std::string& message) {
    auto& g = Glob;
    if (!startPlayIfDue() || g.NextPlayerKind != state::seat_kind::Computer) {
        pipeLogLine("<!> PLAY out of turn: " + message);
        SendPipeLine("ILLEGAL PLAY");
        return;
    }
    // As declarer, asked for dummy's card before dummy's hand is told: a card chosen now
    // would be one the filler deal gave dummy, another seat's in truth. The host may tell
    // the hand and ask again.
    if (!LinkHandKnown(g.SeatToPlay & 3)) {
        pipeLogLine("<!> PLAY refused: dummy's hand not given");
        SendPipeLine("ILLEGAL PLAY");
        return;
    }
    atFirstCardOfTrick();
    g.LinkGivenAction = 0;
    Drivers.PlayDriver();
    scoreIfOver();
}

void setSystem(int side, const std::string& message) {
    const std::string code = columns(message, 13, 15);
    const bool valid = code.size() == 3 && std::all_of(code.begin(), code.end(), [](char c) {
                           return std::isalnum(static_cast<unsigned char>(c));
                       });
    if (!valid) {
        pipeLogLine("<!> No system code in: " + message);
        SendPipeLine("OK");
        return;
    }
    const std::string previous = Glob.SystemCodes[side];
    Glob.SystemCodes[side] = code;
    Drivers.LoadBiddingSystems();
    Links.systemReloaded(side);
    if (Glob.StartupError != 0) {
        pipeLogLine("<!> " + Glob.StartupErrorText);
        Glob.SystemCodes[side] = previous;
        Glob.StartupError = 0;
        Glob.StartupErrorText.clear();
    }
    Hooks.ShowSessionCaption();
    SendPipeLine("OK");
}

// Why the program's seat cannot change now: from the start of a board to its last card
// (or the last pass of a passed-out auction) the seat holds the hand the host told, and a
// new seat would be one whose cards the program was never told.
std::optional<std::string> seatChangeProblem() {
    const auto& g = Glob;
    if (g.GamePhase == state::Phase::Auction) {
        const bool passedOut =
            g.NextCallerKind == state::seat_kind::Ended && (g.Declarer < 0 || g.Declarer > 3);
        if (!passedOut) return "the board is in its auction";
    }
    if (g.GamePhase == state::Phase::Play && g.NextPlayerKind != state::seat_kind::Ended)
        return "the board is in its play";
    return std::nullopt;
}

void setRobot(const std::string& message) {
    if (const auto problem = seatChangeProblem()) {
        pipeLogLine("<!> SETROBOT refused (" + *problem + "): " + message);
        SendPipeLine("OK");
        return;
    }
    int seat = -1;
    for (int i = 0; i < 4; ++i) {
        if (message.find(state::TableManagerWords.seats[i]) != std::string::npos) seat = i;
    }
    if (seat >= 0) {
        Glob.YourSeat = seat;
        Hooks.HideAllCards();
        Glob.SeatKinds.fill(state::seat_kind::User);
        Glob.SeatKinds[seat] = state::seat_kind::Computer;
        Glob.SwapActive = 0;
        Hooks.ShowSeatNames();
        Hooks.ShowSessionCaption();
    } else {
        pipeLogLine("<!> No seat in: " + message);
    }
    SendPipeLine("OK");
}

// A command the pipe does not know: nothing is done, it is answered "OK".
void unknownCommand(const std::string& why) {
    pipeLogLine("<!> " + why);
    SendPipeLine("OK");
}

// Commands answered "OK" may complete the three texts of a board, which then starts.
void okAndMaybeStartBoard() {
    if (Glob.GamePhase == state::Phase::Ready && !vulnText.empty() && !dealerText.empty() &&
        !handText.empty())
        startBoard();
    SendPipeLine("OK");
}

}  // namespace

void writePipeLog(std::string_view text) {
    pipeLogLine(std::string(text));
}

void SendPipeLine(std::string_view line) {
    if (Config.OneHandPlay != state::link_mode::Pipe || !pipeOpen) return;
    if (!Links.writePipe(std::string(line) + "\r\n")) {
        state::setStatusText("Pipe is bloken");
        return;
    }
    pipeLogLine("<S>" + std::string(line));
}

void StartPipeLog() {
    pipeLogOpen = false;
    if (Config.PipeLog != 1) return;
    std::ofstream log(pipeLogPath(), std::ios::binary | std::ios::trunc);
    log << "<S>=Send to Server\r\n<R>=Receive from Server\r\n\r\n";
    pipeLogOpen = log.good();
}

void CloseRobotPipe() {
    pipeLogOpen = false;
    pipeOpen = false;
    Links.closePipe();
}

PipeOpenResult OpenRobotPipe() {
    Glob.LinkGivenAction = 0;
    const std::string error = Links.openPipe();
    if (!error.empty()) return {false, error};
    pipeOpen = true;
    sessionReset = true;
    pipeFramer.clear();
    lastArrivalMs = Links.milliseconds();
    return {true, {}};
}

void Timer5Timer() {
    if (!pipeOpen) return;
    if (Glob.BusyFlag > 0) {
        Links.armTimer5(std::max(Config.PipeTiming, 10));
        return;
    }
    const int waiting = Links.peekPipe();
    if (waiting < 0) {
        pipeBroken();
        return;
    }
    if (waiting > 0) {
        const auto bytes = Links.readPipe(waiting);
        if (!bytes) {
            pipeBroken();
            return;
        }
        pipeFramer.feed(*bytes);
        lastArrivalMs = Links.milliseconds();
    }
    if (!pipeFramer.hasLine() && pipeFramer.hasPartial() &&
        Links.milliseconds() - lastArrivalMs >= kQuietEndsCommandMs) {
        pipeFramer.endPartial();
    }
    // Commands are dropped only for running too far ahead (one too long is held): each
    // drop is logged as it happens, whether or not the host sends more.
    for (const LineFramer::DroppedRun& run : pipeFramer.takeDroppedRuns(true)) {
        pipeLogLine("<!> " + state::CountedNoun(run.count, "command", "commands") +
                    " too many ahead: dropped");
    }
    if (pipeFramer.hasLine()) {
        state::setStatusText("");
        const bool tooLong = pipeFramer.lineTooLong();
        const std::string message = pipeFramer.takeLine();
        if (tooLong) {
            startPipeSessionIfDue();
            unknownCommand("1 command too long: dropped");
        } else {
            pipeLogLine("<R>" + message);
            HandlePipeCommand(upper(message));
        }
    }
    if (pipeOpen) Links.armTimer5(std::max(Config.PipeTiming, 10));
}

void HandlePipeCommand(std::string_view text) {
    const std::string message(text);
    auto& g = Glob;
    startPipeSessionIfDue();
    if (startsWith(message, "NEW")) {
        g.GamePhase = state::Phase::Ready;
        vulnText.clear();
        dealerText.clear();
        handText.clear();
        SendPipeLine("OK");
    } else if (startsWith(message, "SETSCORING")) {
        if (message.find("IMP") != std::string::npos) {
            Config.PracticeStrategy = 1;
        } else if (message.find("MP") != std::string::npos) {
            Config.PracticeStrategy = 0;
        }
        engine::EngineOptions.ScoringTactics = state::engineOptionByte(Config.PracticeStrategy);
        SendPipeLine("OK");
    } else if (startsWith(message, "SETNSSYSTEM")) {
        setSystem(0, message);
    } else if (startsWith(message, "SETEWSYSTEM")) {
        setSystem(1, message);
    } else if (startsWith(message, "SETROBOT")) {
        setRobot(message);
    } else if (startsWith(message, "QUIT")) {
        SendPipeLine("OK");
        pipeOpen = false;
        Links.closeProgram();
    } else if (startsWith(message, "SETVULN")) {
        vulnText = columns(message, 9, 12);
        okAndMaybeStartBoard();
    } else if (startsWith(message, "SETDEALER")) {
        dealerText = columns(message, 11, 15);
        okAndMaybeStartBoard();
    } else if (startsWith(message, "SETHAND")) {
        if (g.GamePhase == state::Phase::Ready) {
            handText = columns(message, 11);
            okAndMaybeStartBoard();
        } else if (startPlayIfDue()) {
            if (const Status taken = ParsePipeHand(columns(message, 11))) {
                Hooks.ShowHands();
            } else {
                pipeLogLine("<!> Dummy's hand refused (" + taken.error().message + "): " + message);
            }
            SendPipeLine("OK");
        } else {
            pipeLogLine("<!> SETHAND out of turn: " + message);
            SendPipeLine("OK");
        }
    } else if (startsWith(message, "BIDMADE")) {
        bidMade(message);
    } else if (startsWith(message, "BID")) {
        bid(message);
    } else if (startsWith(message, "PLAYMADE")) {
        playMade(message);
    } else if (startsWith(message, "PLAY")) {
        playOwn(message);
    } else {
        unknownCommand("Unknown command: " + message);
    }
}

}  // namespace quorvel::network
