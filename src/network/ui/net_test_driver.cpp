// The scripted network user: reads its script, then acts on a short timer as a user
// would, through the same commands and clicks.
#include "network/ui/net_test_driver.h"

#include <QElapsedTimer>
#include <QTimer>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>

#include "network/net_files.h"
#include "network/net_play.h"
#include "network/network_services.h"
#include "network/ui/link_sockets.h"
#include "platform/ui/message_box.h"
#include "records/record_files.h"
#include "state/code_tables.h"
#include "state/qvglob.h"
#include "state/table_hooks.h"
#include "table/file_sessions.h"
#include "table/game_step.h"
#include "table/ui/form_main.h"
#include "table/ui/main_window_controls.h"

namespace quorvel::network {

namespace {

using state::StepControl;

// One user's script, read once at start: the seat, whether to host and how many guests to wait
// for, the hand file, and the output paths. Queued calls, claim tricks and answers are consumed
// from the front.
struct Script {
    int seat = 0;
    bool host = false;
    int guests = 0;
    std::string hands;
    std::deque<std::string> calls;
    int alertAfter = 0;
    std::deque<int> claims;
    std::deque<bool> answers;
    int leaveTrick = 0;
    std::string record;
    std::string log;
    bool link = false;  // connect to the table manager of QV.INI at once
};

// The stages only move forward, at most one step per tick; Done ends all action.
enum class Stage { Join, WaitForGuests, Play, Leave, Done };

Script script;
Stage stage = Stage::Join;
// Set when the scripted alert is made, so the alert fires once per run.
bool alerted = false;

void note(const std::string& line) {
    // Nothing is written without a log path. Times count from the first logged line, because the
    // clock starts on that call.
    if (script.log.empty()) return;
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    std::ofstream(script.log, std::ios::app) << clock.elapsed() << " ms  " << line << "\n";
}

// Each line holds one key followed by its values. Unknown keys are ignored, and an unreadable file
// gives the defaults.
Script readScript(const char* path) {
    Script s;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key, value;
        words >> key;
        if (key == "seat") {
            words >> value;
            // A missing letter reads as N, and a negative result from seatOfLetter becomes seat 0.
            s.seat = std::max(seatOfLetter(value.empty() ? 'N' : value[0]), 0);
        } else if (key == "role") {
            words >> value;
            s.host = value == "host";
        } else if (key == "guests") {
            words >> s.guests;
        } else if (key == "hands") {
            words >> s.hands;
        } else if (key == "calls") {
            while (words >> value) s.calls.push_back(value);
        } else if (key == "alert") {
            words >> s.alertAfter;
        } else if (key == "claim") {
            // Each number queues one claim: "claim 5 9" claims at trick 5, then again at trick 9
            // or later.
            for (int trick = 0; words >> trick;) s.claims.push_back(trick);
        } else if (key == "answers") {
            while (words >> value) s.answers.push_back(value == "yes");
        } else if (key == "leave") {
            words >> s.leaveTrick;
        } else if (key == "record") {
            words >> s.record;
        } else if (key == "log") {
            words >> s.log;
        } else if (key == "link") {
            s.link = true;
        }
    }
    return s;
}

int presentGuests() {
    int count = 0;
    for (int seat = 0; seat < 4; ++seat) count += netFileExists(guestFileName(seat)) ? 1 : 0;
    return count;
}

bool anyHost() {
    for (int seat = 0; seat < 4; ++seat) {
        if (netFileExists(hostFileName(seat))) return true;
    }
    return false;
}

// The seat whose card the user plays: dummy's when declarer is to play from dummy.
int rankOf(char c) {
    // The position in this string is the rank, from ace 0 to two 12; any other character gives -1.
    static const std::string ranks = "AKQJT98765432";
    const auto at = ranks.find(c);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

std::vector<int> cardsHeld(int seat) {
    std::vector<int> cards;
    for (int suit = 0; suit < 4; ++suit) {
        const std::string text = Glob.WorkingHands[seat & 3][suit].str();
        for (std::size_t i = 0; i < text.size(); ++i) {
            int rank = rankOf(text[i]);
            // A ten written as "10" takes rank 4, like 'T', and its '0' is skipped. A card is suit
            // * 13 + rank, so the queen of suit 1 is 15.
            if (text[i] == '1' && i + 1 < text.size() && text[i + 1] == '0') {
                rank = 4;
                ++i;
            }
            if (rank >= 0) cards.push_back(suit * 13 + rank);
        }
    }
    return cards;
}

int ledSuit() {
    // There is no led suit while the trick has no card yet (CardInTrick 1) or when the count is
    // out of range.
    if (Glob.CardInTrick <= 1 || Glob.CardInTrick > 4) return -1;
    int leader = Glob.SeatToPlay & 3;
    static const int previous[] = {3, 2, 0, 1};  // the seat before N, S, E, W clockwise
    // This steps back once for each card already played. With CardInTrick 3 and South to play, it
    // goes South, then East, then North, so North led.
    for (int i = 1; i < Glob.CardInTrick; ++i) leader = previous[leader];
    const std::string led = Glob.PlayRecord[Glob.TrickNumber - 1][state::recordedColumn(leader)];
    const auto card = state::cardOfCode(led);
    return card ? card->suit : -1;
}

void playLowestCard() {
    std::vector<int> cards = cardsHeld(Glob.SeatToPlay);
    const int led = ledSuit();
    std::vector<int> order;
    // cardsHeld lists each suit from the ace down, so reverse order tries the lowest ranks first,
    // and cards of the led suit come before all others.
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
        if (*it / 13 == led) order.push_back(*it);
    }
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
        if (*it / 13 != led) order.push_back(*it);
    }
    for (int card : order) {
        table::CardClickCB(card);
        // The loop stops at the first click that leaves Glob.ErrorFlag at 0; if no card passes,
        // nothing is played this tick.
        if (Glob.ErrorFlag == 0) return;
    }
}

void writeRecord() {
    std::string out;
    records::WriteHandRecord(out, "", 1);
    const auto& t = Glob.BoardScoreTable;
    // After the hand record comes a RESULT line with the contract, declarer and tricks of the
    // table's first entry.
    out += "RESULT " + t.OwnContract[0] + " " + std::to_string(t.OwnDeclarer[0]) + " " +
           std::to_string(t.OwnTricks[0]) + "\n";
    std::ofstream(script.record, std::ios::binary) << out;
}

void auctionStep() {
    // The alert comes once the auction has passed the scripted call number: "alert 2" alerts when
    // CallNumber is 3 or more, and this takes the place of the tick's call.
    if (script.alertAfter > 0 && !alerted && Glob.CallNumber > script.alertAfter) {
        alerted = true;
        note("alert after call " + std::to_string(script.alertAfter));
        NetAltBtnClick();
        return;
    }
    // The user waits until the host has relayed the alert.
    if (alerted && netFileExists(alertFlagName(Glob.YourSeat ^ 1))) return;
    if (Glob.NextCallerKind != state::seat_kind::User) return;
    std::string call = "P";
    // When the queue is empty, the user passes.
    if (!script.calls.empty()) {
        call = script.calls.front();
        script.calls.pop_front();
    }
    // Calls are padded to three characters for the code table: "P" becomes "P  ", "XX" becomes "XX
    // " and "1S" becomes "1S ".
    if (call == "P" || call == "X" || call == "XX") call += std::string(3 - call.size(), ' ');
    else if (call.size() == 2) call += ' ';
    const int index = state::callCodeIndex(call);
    note("call " + call);
    // An unknown call falls back to index 0.
    table::BidClick(index < 0 ? 0 : index);
}

void playStep() {
    if (script.leaveTrick > 0 && Glob.TrickNumber >= script.leaveTrick) {
        note("vanishing");
        // Ends the process at once with status 3, running no destructors or exit handlers, so the
        // seat vanishes in the middle of the board.
        std::_Exit(3);
    }
    // A trick pause is cleared by the same form click a user would make.
    if (Glob.TrickPause == 1) {
        table::FormClick();
        return;
    }
    if (Glob.NextPlayerKind != state::seat_kind::User || Glob.ClaimInProgress == 1) return;
    if (!script.claims.empty() && Glob.TrickNumber >= script.claims.front() &&
        Glob.Declarer == Glob.YourSeat) {
        script.claims.pop_front();
        note("claim at trick " + std::to_string(Glob.TrickNumber));
        NetClaimRequest(1);
        return;
    }
    playLowestCard();
}

void tick() {
    static bool running = false;
    // running stops a tick that re-enters the event loop from starting another, and a busy game
    // skips the tick.
    if (running || Glob.BusyFlag > 0) return;
    if (script.link) {
        // In link mode the driver only opens the table-manager socket, once, and leaves the rest
        // to the manager.
        if (stage == Stage::Join) OpenTableManagerSocket();
        stage = Stage::Done;
        return;
    }
    running = true;
    switch (stage) {
        case Stage::Join:
            if (script.host) {
                NetOpenHost();
                // The driver stays in Join and retries on later ticks until hosting works; a guest
                // waits likewise until some host file exists.
                if (Net.NetHost == 1) {
                    note("hosting");
                    stage = Stage::WaitForGuests;
                }
            } else if (anyHost()) {
                NetConnectGuest();
                if (Net.NetGuest == 1) {
                    note("connected");
                    stage = Stage::Play;
                }
            }
            break;
        case Stage::WaitForGuests:
            // Play begins only when enough guests are present and the hand file has loaded.
            if (presentGuests() >= script.guests && table::LoadHandFileSession(script.hands)) {
                stage = Stage::Play;
            }
            break;
        case Stage::Play:
            // Only one action is taken per tick, checked in this order; calls and cards are made
            // only while Timer1 is not running.
            if (Glob.BoardScoreTable.BoardPlayed[0] == 1 && Glob.BoardCount > 0) {
                writeRecord();
                note("board over");
                stage = Stage::Leave;
            } else if (state::stepVisible(StepControl::AuctionStartBtn) && Glob.BoardCount > 0) {
                table::AuctionStartBtnClick();
            } else if (state::stepVisible(StepControl::PlayStartBtn)) {
                table::PlayStartBtnClick();
            } else if (state::stepVisible(StepControl::ContinueBtn)) {
                table::ContinueBtnClick();
            } else if (!state::Hooks.timer1Enabled()) {
                if (Glob.GamePhase == state::Phase::Auction) auctionStep();
                if (Glob.GamePhase == state::Phase::Play) playStep();
            }
            break;
        case Stage::Leave:
            // The host stays until its guests have left: they may still wait for its cards.
            if (!script.host || presentGuests() == 0) {
                stage = Stage::Done;
                table::Controls.window->close();
            }
            break;
        case Stage::Done:
            break;
    }
    running = false;
}

}  // namespace

void StartNetworkTestDriver() {
    // When QUORVEL_NET_DRIVER is unset or empty, the program runs unscripted.
    const char* path = std::getenv("QUORVEL_NET_DRIVER");
    if (path == nullptr || *path == '\0') return;
    script = readScript(path);
    NetHooks.chooseSeat = [](const std::array<std::string, 4>&, const std::array<bool, 4>& enabled,
                             int) { return enabled[script.seat] ? script.seat : -1; };
    platform::setBoxTestHook([](const platform::BoxRecord& box) {
        note("box: " + box.text.toStdString());
        // Each message box is logged and answered without being shown: confirmations and warnings
        // get Yes, write retries get Cancel, and all others get OK.
        switch (box.kind) {
            case platform::BoxKind::Confirmation:
            case platform::BoxKind::Warning:
                return platform::BoxAnswer::Yes;
            case platform::BoxKind::RetryWrite:
                return platform::BoxAnswer::Cancel;
            default:
                return platform::BoxAnswer::Ok;
        }
    });
    state::Hooks.askClaimOrConcession = [](const std::array<std::string, 3>& lines) {
        bool yes = true;
        // Answers are consumed in order; once they run out, every question gets yes.
        if (!script.answers.empty()) {
            yes = script.answers.front();
            script.answers.pop_front();
        }
        note("question: " + lines[2] + (yes ? " yes" : " no"));
        return yes;
    };
    auto* timer = new QTimer(table::Controls.window);
    QObject::connect(timer, &QTimer::timeout, [] { tick(); });
    // The timer repeats every 25 ms, so the script advances from the event loop until the window
    // closes.
    timer->start(25);
}

}  // namespace quorvel::network
