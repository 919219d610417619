// The table-manager dialogues. The Table Manager (link mode 2): lines framed and buffered,
// one handled per Timer4 tick. The One Hand Manager (link mode 1): lines framed and each
// handled as it arrives; it echoes this program's calls and cards, and the ready-for
// reply to such a call or card is held until its echo arrives. Every line is checked
// before it changes the game: a call or card must come from the seat to act, a hand must
// be 13 distinct cards; anything else is logged in QVSocket.Log (when it is kept) and left
// unanswered. A card the seat cannot hold is logged too, and answered "ILLEGAL PLAY" as the
// drivers answer a card the engine refuses.
#include "network/driver_hooks.h"
#include "network/table_manager.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "network/link_lines.h"
#include "network/line_framer.h"
#include "network/link_board.h"
#include "network/network_services.h"
#include "platform/message_loop.h"
#include "state/code_tables.h"
#include "state/config.h"
#include "state/data_folders.h"
#include "state/menu_states.h"
#include "state/qvglob.h"
#include "state/table_hooks.h"
#include "state/text_routines.h"

namespace quorvel::network {

using state::StepControl;

LinkHooks Links = silentLinkHooks();

LinkHooks silentLinkHooks() {
    LinkHooks h{};
    h.sendBytes = [](const std::string&) {};
    h.closeSocket = [] {};
    h.armTimer4 = [](int) {};
    h.openBidInformation = [](bool) {};
    h.systemReloaded = [](int) {};
    h.openPipe = [] { return std::string("TPipeClient.Create, error = 2"); };
    h.peekPipe = [] { return -1; };
    h.readPipe = [](int) { return std::optional<std::string>(); };
    h.writePipe = [](const std::string&) { return false; };
    h.closePipe = [] {};
    h.armTimer5 = [](int) {};
    h.closeProgram = [] {};
    h.milliseconds = platform::monotonicMilliseconds;
    return h;
}

bool OneHandManagerReplaying() {
    return Config.OneHandPlay == state::link_mode::OneHandManager && Glob.LinkGivenAction == 1;
}

namespace {

bool dialogueLine(std::string_view received);
// A line the same as one waiting or as the one taken last is a repeat: in the dialogue
// the program answers every line of the manager before the manager may send it again.
LineFramer framer(dialogueLine, LineFramer::Repeats::Drop);
std::ofstream socketLog;
std::string pendingBoardLine;
// One Hand Manager: the call or card this program sent last ("<seat>:<call or card>"),
// whose echo releases the held reply; and the drain of received lines is running.
std::string lastOwnAction;
bool draining = false;

bool oneHand() {
    return Config.OneHandPlay == state::link_mode::OneHandManager;
}

bool monitor() {
    return Config.SocketMonitor == 1;
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \r\n\t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \r\n\t");
    return std::string(text.substr(first, last - first + 1));
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}
bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string seatText() {
    return seatWord(Glob.YourSeat);
}

void status(const std::string& text) {
    if (!monitor()) state::setStatusText(text);
}

// A line the dialogue does not allow here: logged, and otherwise ignored.
void refuseLine(std::string_view line, std::string_view why) {
    writeSocketLog("<!> " + std::string(why) + ": " + std::string(line) + "\r\n");
    if (monitor()) state::setStatusText("<!> " + std::string(why));
}

// Whether a received line is one of the dialogue's: one the handlers act on by how it
// begins or by a word it holds (a seat word names the actor of a call or a card). Other
// lines are junk, dropped by the framer before they take a place, so that a flood of junk
// never pushes out the manager's next real line.
bool dialogueLine(std::string_view received) {
    const std::string line = trimmed(upper(received));
    if (line.empty()) return true;  // skipped when taken
    static constexpr std::string_view kStarts[] = {
        "DISCONNECT",   "END OF SESSION", "TIMING",        "TEAMS",
        "START OF BOARD", "BOARD NUMBER", "START REPLAY",  "END OF REPLAY",
        "DUMMY'S CARDS", "LET'S START PLAY"};
    static constexpr std::string_view kWords[] = {"SEATED", "'S CARDS", "TO LEAD", "NORTH",
                                                  "SOUTH",  "EAST",     "WEST",    "PLAYER"};
    for (const std::string_view start : kStarts) {
        if (startsWith(line, start)) return true;
    }
    for (const std::string_view word : kWords) {
        if (contains(line, word)) return true;
    }
    return false;
}

// Each run of dropped lines is one line of the log, with its count and how it began.
void logDroppedRuns(bool includeOpen = false) {
    for (const LineFramer::DroppedRun& run : framer.takeDroppedRuns(includeOpen)) {
        writeSocketLog("<!> " + state::CountedNoun(run.count, "line", "lines") +
                       " dropped (no line of the dialogue, a repeat, too long, or too many ahead), "
                       "the first: " +
                       run.first + "\r\n");
    }
}

// Lines move from the framer into the ten-line buffer while it has room; the rest wait
// in the framer, so a manager that runs ahead loses nothing.
void fillBuffer() {
    auto& buffer = Net.TableManagerReceiveBuffer;
    while (framer.hasLine() && buffer.count() < state::ReceiveBuffer::kCapacity) {
        const std::string line = trimmed(upper(framer.takeLine()));
        if (!line.empty()) buffer.append(line);
    }
    logDroppedRuns();
}

// The seat word that comes first in the line (the actor; words in an explanation after
// it do not count), -1 when there is none. `at` is set to where it ends.
int firstSeatWordIn(std::string_view line, std::size_t* end = nullptr) {
    int seat = -1;
    std::size_t best = std::string_view::npos;
    for (int i = 0; i < 5; ++i) {
        const std::string_view word = state::TableManagerWords.seats[static_cast<std::size_t>(i)];
        const auto at = line.find(word);
        if (at < best) {
            best = at;
            seat = i;
            if (end) *end = at + word.size();
        }
    }
    return seat;
}

// A board is in play from its cards line to its last card or its pass-out (or its score).
// A line that would start another board meanwhile does not fit the dialogue: it is
// refused, and the board in play is kept rather than dropped half-played.
bool boardInPlay() {
    const auto& g = Glob;
    if (g.GamePhase != state::Phase::Auction && g.GamePhase != state::Phase::Play) return false;
    if (g.BoardNumber >= 1 && g.BoardNumber <= state::kMaxBoards &&
        g.BoardScoreTable.BoardPlayed[g.BoardNumber - 1] == 1) {
        return false;
    }
    if (g.GamePhase == state::Phase::Play) return g.NextPlayerKind != state::seat_kind::Ended;
    return g.NextCallerKind != state::seat_kind::Ended || (g.Declarer >= 0 && g.Declarer <= 3);
}

bool refusedMidBoard(std::string_view line) {
    if (!boardInPlay()) return false;
    refuseLine(line, "A new board while board " + std::to_string(Glob.BoardNumber) + " is in play");
    return true;
}

// ---- Lines before a board ----

// The One Hand Manager names the seat in its line (the last of NORTH, SOUTH, EAST, WEST
// found); the Table Manager seats the program at YourSeat.
void seated(std::string_view line) {
    if (oneHand()) {
        int chosen = -1;
        for (int seat = 0; seat < 4; ++seat) {
            if (contains(line, state::TableManagerWords.seats[static_cast<std::size_t>(seat)]))
                chosen = seat;
        }
        if (chosen < 0) {
            refuseLine(line, "Seated without a seat");
            return;
        }
        Hooks.HideAllCards();
        Glob.YourSeat = chosen;
    }
    Glob.SeatKinds.fill(state::seat_kind::User);
    Glob.SeatKinds[Glob.YourSeat & 3] = state::seat_kind::Computer;
    if (Config.Individual != 1) {
        const bool northSouth = Glob.YourSeat == 0 || Glob.YourSeat == 1;
        Config.RegardNSasComputer = northSouth ? 1 : 0;
        Config.RegardEWasComputer = northSouth ? 0 : 1;
    }
    Glob.SwapActive = 0;
    Hooks.ShowSeatNames();
    Hooks.ShowSessionCaption();
    SendTableManagerLine(oneHand() ? "Quorvel Seated" : seatText() + " ready for teams");
    status("Player seated " +
           std::string(state::SeatNames[Config.OutputLanguage][Glob.YourSeat & 3]));
}

void teams() {
    if (Config.AutomaticRecording == 1) Drivers.SaveLastSession();
    Drivers.ResetSession();
    Glob.BoardCount = 0;
    Drivers.ResetTableDisplay();
    pendingBoardLine.clear();
    engine::EngineOptions.ScoringTactics = state::engineOptionByte(Config.PracticeStrategy);
    SendTableManagerLine(seatText() + (oneHand() ? " ready for deal" : " ready to start"));
    status("Ready for deal");
}

// The board number of a new board: 1 at the first, the next after a played board; after
// 32 a new set starts at 1 (the One Hand Manager's sessions too: the session keeps at most
// 32 boards).
void advanceBoardNumber() {
    auto& g = Glob;
    if (g.BoardNumber == 0) {
        g.BoardNumber = 1;
    } else if (g.BoardScoreTable.BoardPlayed[(g.BoardNumber - 1) % state::kMaxBoards] == 1) {
        ++g.BoardNumber;
    }
    if (g.BoardNumber > state::kMaxBoards) {
        Drivers.NextLastSessionFile();
        g.BoardNumber = 1;
        g.BoardScoreTable.BoardPlayed.fill(0);
    }
}

void newBoard(std::string_view cardsLine) {
    auto& g = Glob;
    const std::string text = pendingBoardLine + "\r\n" + std::string(cardsLine);
    const ParsedHand hand = parseHandText([&] {
        const auto at = text.find("CARDS");
        if (at == std::string::npos) return std::string_view{};
        const std::string_view rest = std::string_view(text).substr(at + 5);
        const auto spades = rest.find('S');
        return spades == std::string_view::npos ? std::string_view{} : rest.substr(spades);
    }());
    if (!hand.ok) {
        refuseLine(cardsLine, "Hand format error (" + hand.error + ")");
        return;
    }
    pendingBoardLine.clear();
    const int savedNumber = g.BoardNumber;
    advanceBoardNumber();
    g.GamePhase = state::Phase::Auction;
    g.ContractText = " N  ";
    if (!ParseBoardLines(text)) {
        g.BoardNumber = savedNumber;
        g.GamePhase = state::Phase::Ready;
        return;
    }
    g.BoardScoreTable.BoardPlayed[g.BoardNumber - 1] = 0;
    Hooks.ShowBoardPanel();
    g.DealtHands = g.WorkingHands;
    g.WaitingForDummy = state::DummyWait::None;
    state::HideActionButtons();
    lastOwnAction.clear();
    if (oneHand()) g.LinkGivenAction = 0;
    Net.TableManagerLastLine.clear();
    Drivers.NewAuction();
    if (g.SeatKinds[g.Dealer & 3] == state::seat_kind::User) {
        if (!oneHand() && Config.BidWaitForViewingTM == 1) WaitForViewingShort();
        if (!oneHand() && Config.BidWaitForViewingTM > 1) WaitForViewingLong();
        SendTableManagerLine(seatText() + " ready for " + seatWord(g.Dealer) + "'s bid");
    } else {
        Hooks.armTimer1(5);
    }
}

// ---- The auction ----

void startPlay(std::string_view line) {
    auto& g = Glob;
    if (g.NextCallerKind != state::seat_kind::Ended || g.Declarer < 0 || g.Declarer > 3) {
        refuseLine(line, "The play cannot start: the auction is not over");
        return;
    }
    g.GamePhase = state::Phase::Play;
    g.DisplayedHands[g.YourSeat & 3].fill(state::HandText("-"));
    Hooks.HideCallBubbles();
    Hooks.HideAuctionDisplay();
    Hooks.HideAlertButtons();
    state::setStepVisible(StepControl::PlayStartBtn, false);
    state::setStepVisible(StepControl::ButtonBorder, false);
    state::UpdateMenuStates();
    Drivers.NewPlay();
    if (g.NextPlayerKind == state::seat_kind::User || OneHandManagerReplaying()) {
        Hooks.ClearTrick();
        Hooks.ShowTurnMarker();
        g.TrickPause = 0;
        state::setStatusText("");
        SendTableManagerLine(seatText() + " ready for " + seatWord(g.SeatToPlay) +
                             "'s card to trick " + std::to_string(g.TrickNumber));
    } else {
        Hooks.armTimer1(5);
    }
}

// The call of a line "<SEAT> <call word> [explanation]": taken from the words right after
// the seat, so that an explanation never supplies the call.
std::optional<std::string> callOfLine(std::string_view line, std::size_t afterSeat) {
    std::string_view rest = line.substr(afterSeat);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    const auto& words = state::TableManagerWords.calls;
    // Longest first, so that "REDOUBLES" is not taken for "DOUBLES" and 1NT not for 1N.
    int best = -1;
    for (int i = 0; i < static_cast<int>(words.size()); ++i) {
        const std::string_view word = words[static_cast<std::size_t>(i)];
        if (!startsWith(rest, word)) continue;
        const bool ends = rest.size() == word.size() || !std::isalnum(static_cast<unsigned char>(rest[word.size()]));
        if (ends && (best < 0 || word.size() > words[static_cast<std::size_t>(best)].size())) best = i;
    }
    if (best < 0) return std::nullopt;
    return std::string(state::CallCodes[static_cast<std::size_t>(best)]);
}

void explanation(std::string_view line, int seat) {
    const bool taken = (Config.RegardNSasComputer == 1 && seat >= 2) ||
                       (Config.RegardEWasComputer == 1 && seat <= 1);
    if (!taken) return;
    if (Config.OlympusProject == 1) {
        ParseBidExplanation(line);
        return;
    }
    const auto alert = line.find("ALERT.");
    if (alert == std::string_view::npos || Config.TMAlertIgnored != 0) return;
    std::string& text = Glob.TableManagerExplanation;
    text = trimmed(line.substr(alert + 6));
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Links.openBidInformation(Config.BidInfoSimpleDialog != 0);
}

std::optional<state::CardOfCode> cardOfLine(std::string_view line);
void echoed(std::string_view line);

void auctionLine(std::string_view line) {
    auto& g = Glob;
    const bool startsPlay = startsWith(line, "LET'S START PLAY");
    if (!oneHand() && (contains(line, seatText() + " TO LEAD") || startsPlay)) {
        startPlay(line);
        return;
    }
    std::size_t afterSeat = 0;
    const int seat = firstSeatWordIn(line, &afterSeat);
    if (seat < 0 && oneHand() && startsPlay) {
        startPlay(line);
        return;
    }
    if (seat < 0) {
        refuseLine(line, "Unexpected line");
        return;
    }
    if (oneHand() && seat == (g.YourSeat & 3) && !OneHandManagerReplaying()) {
        echoed(line);
        return;
    }
    const auto call = callOfLine(line, afterSeat);
    if (!call) {
        refuseLine(line, "No call in the line");
        return;
    }
    const int actor = seat == 4 ? g.SeatToAct & 3 : seat;
    if ((g.NextCallerKind != state::seat_kind::User &&
         !(OneHandManagerReplaying() && g.NextCallerKind != state::seat_kind::Ended)) ||
        actor != (g.SeatToAct & 3)) {
        refuseLine(line, "Call out of turn");
        return;
    }
    g.CurrentCall = *call;
    if (!oneHand()) explanation(line, actor);
    Drivers.AuctionDriver();
}

// ---- The play ----

std::optional<state::CardOfCode> cardOfLine(std::string_view line) {
    const auto plays = line.find("PLAYS ");
    if (plays == std::string_view::npos || plays + 8 > line.size()) return std::nullopt;
    std::string word(line.substr(plays + 6, 2));
    if (contains("CDHS", std::string_view(&word[0], 1))) std::swap(word[0], word[1]);
    const auto& cards = state::TableManagerWords.cards;
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < 13; ++rank) {
            if (cards[suit][rank] == word) return state::CardOfCode{suit, rank};
        }
    }
    return std::nullopt;
}

void dummyLine(std::string_view line) {
    auto& g = Glob;
    if (g.WaitingForDummy != state::DummyWait::Asked &&
        !(g.TrickNumber == 1 && g.CardInTrick == 2)) {
        refuseLine(line, "Dummy's cards out of turn");
        return;
    }
    if (const Status taken = ParseDummyLine(line); !taken) {
        refuseLine(line, "Hand format error (" + taken.error().message + ")");
        return;
    }
    g.WaitingForDummy = state::DummyWait::Arrived;
    if (g.NextPlayerKind == state::seat_kind::User || OneHandManagerReplaying()) {
        SendTableManagerLine(seatText() + " ready for " + seatWord(g.SeatToPlay) +
                             "'s card to trick " + std::to_string(g.TrickNumber));
        Hooks.ShowHands();
    } else {
        Hooks.armTimer1(5);
    }
    if (!monitor()) state::setStatusText("");
}

// The card is this program's: its own seat's (unless it is dummy), or dummy's when this
// program is declarer.
bool programsCard(int seat) {
    const auto& g = Glob;
    return (seat == (g.YourSeat & 3) && g.YourSeat != g.Dummy) ||
           (seat == (g.Dummy & 3) && g.YourSeat == g.Declarer);
}

void playLine(std::string_view line) {
    auto& g = Glob;
    if (startsWith(line, "DUMMY'S CARDS")) {
        dummyLine(line);
        return;
    }
    if (contains(line, " TO LEAD")) {
        // During a replay every card is given: the computer must not play.
        if (OneHandManagerReplaying()) return;
        Hooks.armTimer1(5);
        state::setStatusText("");
        return;
    }
    state::setStatusText("");
    const int seat = firstSeatWordIn(line);
    if (seat < 0) {
        refuseLine(line, "Unexpected line");
        return;
    }
    if (oneHand() && !OneHandManagerReplaying() && seat != 4 && programsCard(seat)) {
        echoed(line);
        return;
    }
    const auto card = cardOfLine(line);
    if (!card) {
        refuseLine(line, "Unknown card");
        return;
    }
    const int actor = seat == 4 ? g.SeatToPlay & 3 : seat;
    if ((g.NextPlayerKind != state::seat_kind::User &&
         !(OneHandManagerReplaying() && g.NextPlayerKind != state::seat_kind::Ended)) ||
        actor != (g.SeatToPlay & 3) || g.WaitingForDummy == state::DummyWait::Asked) {
        refuseLine(line, "Card out of turn");
        return;
    }
    g.CurrentCard = state::cardCode(card->suit, card->rank, 1);
    if (!programsCard(actor)) {
        if (const Status moved = MoveLinkCard(); !moved) {
            refuseLine(line, "Card refused (" + moved.error().message + ")");
            SendTableManagerLine("ILLEGAL PLAY");
            return;
        }
    }
    if (g.TrickPause == 1) {
        Hooks.ClearTrick();
        Hooks.ShowTurnMarker();
        g.TrickPause = 0;
        Hooks.stopTimer1();
    }
    Drivers.PlayDriver();
}

// The lines before the first board: seated, then the teams.
bool sessionLine(std::string_view line) {
    if (Glob.GamePhase >= state::Phase::Ready) return false;
    if (contains(line, "SEATED")) {
        seated(line);
        return true;
    }
    if (startsWith(line, "TEAMS")) {
        teams();
        return true;
    }
    return false;
}

// A line of the auction or the play.
void boardLine(std::string_view line) {
    if (Glob.GamePhase == state::Phase::Auction) {
        auctionLine(line);
    } else if (Glob.GamePhase == state::Phase::Play) {
        playLine(line);
    } else {
        refuseLine(line, "Unexpected line");
    }
}

// ---- The One Hand Manager ----

// "<seat>:<call>" or "<seat>:<card>" of a line naming a seat and a call or a card.
std::optional<std::string> actionKey(std::string_view line) {
    std::size_t afterSeat = 0;
    const int seat = firstSeatWordIn(line, &afterSeat);
    if (seat < 0 || seat > 3) return std::nullopt;
    if (const auto call = callOfLine(line, afterSeat)) return std::to_string(seat) + ":" + *call;
    if (const auto card = cardOfLine(line))
        return std::to_string(seat) + ":" +
               state::TableManagerWords.cards[card->suit][card->rank].data();
    return std::nullopt;
}

// The manager echoes this program's call or card: the reply held for it goes out. The
// echo of an earlier call or card (the program has played on since, as declarer from
// both hands) releases nothing: the reply waits for the echo of the last one.
void echoed(std::string_view line) {
    const auto key = actionKey(line);
    if (key && !lastOwnAction.empty() && *key != lastOwnAction) return;
    const std::string held = Net.TableManagerLastLine;
    if (!held.empty()) SendTableManagerLine(held);
}

// The reply that lets the manager go on: its seat's call or card; or, when the program's
// own seat is to act, the computer's turn.
void sendCurrentReply() {
    auto& g = Glob;
    if (g.GamePhase == state::Phase::Auction && g.NextCallerKind != state::seat_kind::Ended) {
        if (g.NextCallerKind == state::seat_kind::User || OneHandManagerReplaying()) {
            SendTableManagerLine(seatText() + " ready for " + seatWord(g.SeatToAct) + "'s bid");
        } else {
            Hooks.armTimer1(5);
        }
    } else if (g.GamePhase == state::Phase::Play && g.NextPlayerKind != state::seat_kind::Ended &&
               g.WaitingForDummy != state::DummyWait::Asked) {
        if (g.NextPlayerKind == state::seat_kind::User || OneHandManagerReplaying()) {
            SendTableManagerLine(seatText() + " ready for " + seatWord(g.SeatToPlay) +
                                 "'s card to trick " + std::to_string(g.TrickNumber));
        } else {
            Hooks.armTimer1(5);
        }
    }
}

// The manager replays the board so far: the auction or the play starts again and every
// call and card comes from the manager until the end of the replay.
void startReplay(std::string_view line) {
    auto& g = Glob;
    if (g.GamePhase != state::Phase::Auction && g.GamePhase != state::Phase::Play) {
        refuseLine(line, "Replay without a board");
        return;
    }
    g.LinkGivenAction = 1;
    Hooks.stopTimer1();
    state::HideActionButtons();
    g.WaitingForDummy = state::DummyWait::None;
    lastOwnAction.clear();
    Net.TableManagerLastLine.clear();
    if (g.GamePhase == state::Phase::Auction) {
        Drivers.NewAuction();
    } else {
        Hooks.HidePlayPanel();
        Hooks.ClearTrick();
        Hooks.HideAllCards();
        ReplayLinkHands();
        // The suit lengths inferred in the play are taken back to those of the auction.
        Drivers.RestoreBoardSuitLengths();
        Drivers.NewPlay();
        Hooks.ShowTurnMarker();
        g.TrickPause = 0;
    }
    sendCurrentReply();
}

void endReplay(std::string_view line) {
    if (!OneHandManagerReplaying()) {
        refuseLine(line, "End of a replay that did not start");
        return;
    }
    Glob.LinkGivenAction = 0;
    sendCurrentReply();
}

}  // namespace

void HandleOneHandManagerLine(std::string_view line) {
    if (line.empty()) return;
    if (startsWith(line, "END OF SESSION")) {
        // Nothing after the end of the session is handled.
        framer.clear();
        Links.closeSocket();
        return;
    }
    if (startsWith(line, "START REPLAY")) {
        startReplay(line);
        return;
    }
    if (startsWith(line, "END OF REPLAY")) {
        endReplay(line);
        return;
    }
    if (sessionLine(line)) return;
    // The board number and this program's cards come in one text; its lines are joined
    // again here, and a text without a line end between them is cut before the cards.
    const bool startsBoard =
        startsWith(line, "BOARD NUMBER") ||
        (!pendingBoardLine.empty() && contains(line, seatText() + "'S CARDS"));
    if (startsBoard && refusedMidBoard(line)) return;
    if (startsWith(line, "BOARD NUMBER")) {
        const auto cards = line.find(seatText() + "'S CARDS");
        pendingBoardLine = std::string(line.substr(0, cards));
        if (cards != std::string_view::npos) newBoard(line.substr(cards));
        return;
    }
    if (!pendingBoardLine.empty() && contains(line, seatText() + "'S CARDS")) {
        newBoard(line);
        return;
    }
    boardLine(line);
}

namespace {

// The One Hand Manager's lines, each handled as it arrives. Lines that arrive while the
// program is busy (or inside the handling of an earlier line) wait for Timer4.
void drainOneHandLines() {
    if (draining || Glob.BusyFlag > 0) {
        Links.armTimer4(10);
        return;
    }
    draining = true;
    while (framer.hasLine() && Net.SocketConnected == 1 && Glob.BusyFlag == 0) {
        HandleOneHandManagerLine(trimmed(upper(framer.takeLine())));
    }
    logDroppedRuns();
    draining = false;
    if (framer.hasLine() && Net.SocketConnected == 1) Links.armTimer4(10);
}

}  // namespace

void writeSocketLog(std::string_view text) {
    if (!socketLog.is_open()) return;
    socketLog << text << std::flush;
}

void SendTableManagerLine(std::string_view line) {
    if ((Config.OneHandPlay != state::link_mode::OneHandManager &&
         Config.OneHandPlay != state::link_mode::TableManager) ||
        Net.SocketConnected != 1)
        return;
    if (oneHand()) {
        // A held reply that goes out is held no longer; a call or card of this program
        // waits for its echo.
        if (line == Net.TableManagerLastLine) Net.TableManagerLastLine.clear();
        if (const auto key = actionKey(upper(line))) lastOwnAction = *key;
    }
    Links.sendBytes(std::string(line) + "\r\n");
    framer.forgetLastTaken();
    writeSocketLog("<S>" + std::string(line) + "\r\n");
    if (monitor()) state::setStatusText("<S>" + std::string(line));
}

void TableManagerConnected() {
    Net.SocketConnected = 1;
    if (Config.SocketLog == 1) {
        socketLog.close();
        socketLog.open(std::string(state::DataFolders.ProgramFolder) + "QVSocket.Log",
                       std::ios::binary | std::ios::trunc);
        writeSocketLog(oneHand() ? "<S>=Send to One Hand Manager\r\n<R>=Receive\r\n\r\n"
                                 : "<S>=Send to Table Manager\r\n<R>=Receive to buffer\r\n"
                                   "<G>=Get from Buffer\r\n\r\n");
    }
    Net.TableManagerLastLine.clear();
    Net.TableManagerReceiveBuffer.clear();
    framer.clear();
    lastOwnAction.clear();
    if (oneHand()) {
        Glob.LinkGivenAction = 0;
        SendTableManagerLine("Connecting Quorvel");
    } else {
        SendTableManagerLine("Connecting \"" + Config.TMProgramName + "\" as " + seatText() +
                             " using protocol version " + std::to_string(Config.TMProtocolVersion));
    }
    status("Connected");
    state::UpdateMenuStates();
    if (!oneHand()) Links.armTimer4(std::max(Config.TMTiming, 10));
}

void TableManagerDisconnected() {
    logDroppedRuns(true);
    // The last text, which no line end followed.
    if (!framer.partial().empty()) writeSocketLog("<R>" + std::string(framer.partial()));
    socketLog.close();
    Net.SocketConnected = 0;
    if (oneHand()) Glob.LinkGivenAction = 0;
    Glob.GamePhase = state::Phase::NoBoard;
    state::setStatusText("Disconnected");
    state::UpdateMenuStates();
}

namespace {

// Received text goes to the log in whole lines, as received: the start of a line waits in
// the framer until its line end comes, whichever read brings it; the rest of a line too
// long is left out. This is the text of a read for the log, before the framer takes it.
std::string receivedForLog(std::string_view bytes) {
    std::string text(framer.partial());
    if (framer.insideTooLong()) {
        const auto end = bytes.find('\n');
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    }
    return text += bytes;
}

}  // namespace

void TableManagerReceived(std::string_view bytes) {
    std::string text = socketLog.is_open() ? receivedForLog(bytes) : std::string();
    const int held = framer.feed(bytes);
    // A read that only added to a run of dropped lines is not written out: the run's one
    // line in the log tells of it.
    const auto lastEnd = text.rfind('\n');
    if ((held > 0 || !framer.dropping()) && lastEnd != std::string::npos) {
        text.resize(lastEnd + 1);
        writeSocketLog("<R>" + text);
    }
    if (monitor()) state::setStatusText("<R>" + std::string(bytes));
    if (oneHand()) {
        drainOneHandLines();
    } else {
        fillBuffer();
    }
}

void Timer4Timer() {
    if (oneHand()) {
        drainOneHandLines();
        return;
    }
    if (Glob.BusyFlag > 0) {
        Links.armTimer4(std::max(Config.TMTiming, 10));
        return;
    }
    fillBuffer();
    if (Net.TableManagerReceiveBuffer.count() > 0) {
        const std::string line = trimmed(Net.TableManagerReceiveBuffer.take());
        writeSocketLog("<G>" + line + "\r\n");
        HandleTableManagerLine(line);
        fillBuffer();
    }
    Links.armTimer4(std::max(Config.TMTiming, 10));
}

void HandleTableManagerLine(std::string_view line) {
    if (line.empty()) return;
    if (startsWith(line, "DISCONNECT")) {
        Links.closeSocket();
        return;
    }
    if (startsWith(line, "END OF SESSION")) return;
    if (startsWith(line, "TIMING") && Config.TMProtocolVersion > 17) return;
    if (sessionLine(line)) return;
    const bool startsBoard = startsWith(line, "START OF BOARD") || startsWith(line, "BOARD NUMBER") ||
                             contains(line, seatText() + "'S CARDS");
    if (startsBoard && refusedMidBoard(line)) return;
    if (startsWith(line, "START OF BOARD")) {
        SendTableManagerLine(seatText() + " ready for deal");
        return;
    }
    if (startsWith(line, "BOARD NUMBER")) {
        pendingBoardLine = std::string(line);
        if (Config.TMProtocolVersion > 16) SendTableManagerLine(seatText() + " ready for cards");
        return;
    }
    if (contains(line, seatText() + "'S CARDS")) {
        if (pendingBoardLine.empty()) {
            refuseLine(line, "Cards without a board number");
            return;
        }
        newBoard(line);
        return;
    }
    boardLine(line);
}

std::optional<Range> ParseRange(std::string_view text) {
    if (text.size() <= 2) return std::nullopt;
    std::size_t dash = 0;
    if (text[1] == '-') dash = 1;
    else if (text[2] == '-') dash = 2;
    else return std::nullopt;
    auto value = [](std::string_view digits) -> std::optional<int> {
        if (digits.empty() || digits.size() > 2) return std::nullopt;
        int v = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9') return std::nullopt;
            v = v * 10 + (c - '0');
        }
        return v <= 40 ? std::optional<int>(v) : std::nullopt;
    };
    const auto min = value(text.substr(0, dash));
    const auto max = value(text.substr(dash + 1));
    if (!min || !max || *max < *min) return std::nullopt;
    return Range{*min, *max};
}

void ParseBidExplanation(std::string_view line) {
    auto from = line.find("ALERT.");
    std::size_t skip = 6;
    if (from == std::string_view::npos) from = line.find("INFOS.");
    if (from == std::string_view::npos) return;
    std::string compact;
    for (const char c : line.substr(from + skip)) {
        if (c == ' ') continue;
        if (c == '.') {
            compact += ',';
            break;
        }
        compact += c;
    }
    if (compact.empty() || compact.back() != ',') compact += ',';
    auto& si = engine::Engine.inference.SeatInference;
    const int seat = Glob.SeatToAct & 3;
    // An explanation wholly outside the range held (the seat's earlier calls read
    // otherwise) is taken as it is: narrowing would leave a minimum above the maximum,
    // which no hand fits.
    auto narrow = [](std::uint8_t& min, std::uint8_t& max, const Range& r) {
        if (r.min > max || r.max < min) {
            min = static_cast<std::uint8_t>(r.min);
            max = static_cast<std::uint8_t>(r.max);
            return;
        }
        if (min < r.min) min = static_cast<std::uint8_t>(r.min);
        if (max > r.max) max = static_cast<std::uint8_t>(r.max);
    };
    static constexpr std::string_view keys[] = {"HCP=", "TOTAL=", "C=", "D=", "H=", "S="};
    for (int k = 0; k < 6; ++k) {
        const auto at = compact.find(keys[k]);
        if (at == std::string::npos) continue;
        const auto start = at + keys[k].size();
        const auto end = compact.find(',', start);
        const auto range = ParseRange(std::string_view(compact).substr(start, end - start));
        if (!range || (k >= 2 && range->max > 13)) {
            writeSocketLog("<!> Bid information format error.\r\n");
            if (monitor()) state::setStatusText("<!> Bid information format error.");
            return;
        }
        // The certain and the stated ranges: the engine takes the stated ones for the call
        // in place of its own reading (StopAutoSetting below).
        if (k == 0) {
            narrow(si.CHcpMin[seat], si.CHcpMax[seat], *range);
            narrow(si.PHcpMin[seat], si.PHcpMax[seat], *range);
        } else if (k == 1) {
            narrow(si.PTpMin[seat], si.PTpMax[seat], *range);
        } else {
            const int suit = k - 2;
            narrow(si.CLenMin[suit][seat], si.CLenMax[suit][seat], *range);
            narrow(si.PLenMin[suit][seat], si.PLenMax[suit][seat], *range);
        }
    }
    engine::EngineOptions.StopAutoSetting.fill(0);
    engine::EngineOptions.StopAutoSetting[seat] = 1;
}

void resetLinkState() {
    framer.clear();
    lastOwnAction.clear();
    draining = false;
    socketLog.close();
    pendingBoardLine.clear();
    Glob.TableManagerExplanation.clear();
    Net.TableManagerReceiveBuffer.clear();
    Net.SocketConnected = 0;
    Net.TableManagerLastLine.clear();
}

}  // namespace quorvel::network
