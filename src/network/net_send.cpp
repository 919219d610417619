// Sending in network play: the message writer, and the call, card and command senders
// with their wait for the receiver to consume its previous file.
#include <string>
#include <vector>

#include "network/net_files.h"
#include "network/net_internal.h"
#include "network/net_play.h"
#include "network/network_services.h"
#include "state/code_tables.h"
#include "state/config.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "state/table_hooks.h"
#include "state/text_routines.h"

namespace quorvel::network {

namespace {

// The extra lines that travel with a command: the alert explanation of "Alert" + seat,
// the two titles of "NewSession2" and "NewSession3".
std::vector<std::string> messageLines(std::string_view message) {
    std::vector<std::string> lines{std::string(message)};
    // Only "Alert" followed by a digit 0 to 3 adds the explanation lines of that seat, mapped to
    // its screen position from YourSeat; "Alert7" or a bare "Alert" travel as one line.
    if (message.size() >= 6 && message.substr(0, 5) == "Alert" && message[5] >= '0' &&
        message[5] <= '3') {
        const auto explanation = NetHooks.alertLinesAt(seatToScreen(Glob.YourSeat, message[5] - '0'));
        lines.insert(lines.end(), explanation.begin(), explanation.end());
    } else if (message == "NewSession2" || message == "NewSession3") {
        lines.push_back(Glob.TournamentTitles[0]);
        lines.push_back(Glob.TournamentTitles[1]);
    }
    return lines;
}

// Failed means NetWriteMessage refused and showed its box; Cancelled means the user gave up on the
// receiver and a presence file was deleted.
enum class SlotWait { Written, Failed, Cancelled };

// Waits until `free` holds for the receiving seat, reminding it after about 10 s and
// asking Retry or Cancel after about 21 s; then writes the message.
SlotWait waitAndWrite(int receiver, bool (*free)(int, int), int actor, std::string_view name,
                      std::string_view message, bool hostForm) {
    // The outer loop restarts the whole wait each time the user picks Retry.
    for (;;) {
        for (int counter = 0;; ++counter) {
            if (free(receiver, actor)) {
                state::setStatusText("");
                return NetWriteMessage(name, message) ? SlotWait::Written : SlotWait::Failed;
            }
            // The counter counts checks about a second apart: the status text appears at 0, the
            // "Hurry up !" message goes to the receiver at 10, and the check at 21 breaks out to
            // the question after 21 pauses.
            if (counter == 0) state::setStatusText(Texts.message(266));
            if (counter > 20) break;
            if (counter == 10) {
                state::DelayWithMessages(state::Config.IODelay);
                writeNetFileAtomically(boardMessageFileName(Net.NetSeat, receiver), {"Hurry up !"});
            }
            state::DelayWithMessages(1000);
        }
        Hooks.PlaySoundIfEnabled(6);
        // When the receiver is the host seat and the host form is asked for, the host texts 248 to
        // 250 are used; otherwise the seat's word with texts 245 to 247.
        const bool waitingForHost = hostForm && receiver == Net.NetHostSeat;
        const std::string question =
            (waitingForHost ? Texts.message(248) : seatWordOf(receiver) + Texts.message(245)) +
            "\r" + Texts.message(waitingForHost ? 249 : 246) + "\r" +
            Texts.message(waitingForHost ? 250 : 247);
        if (Hooks.messageBox(platform::BoxKind::RetryWrite, question)) continue;
        const bool guestLeaves = waitingForHost && Net.NetGuest == 1;
        // Cancelling removes a player: a guest waiting on the host deletes its own presence file
        // and leaves, otherwise the receiver's guest file is deleted.
        netDeleteFile(guestFileName(guestLeaves ? Net.NetSeat : receiver));
        state::setStatusText("");
        return SlotWait::Cancelled;
    }
}

bool callSlotFree(int receiver, int actor) {
    // Every phase but Play uses call files; the slot is free once the receiver has consumed the
    // actor's previous file for it.
    const bool auction = Glob.GamePhase != state::Phase::Play;
    return !netFileExists(auction ? callFileName(actor, receiver) : cardFileName(actor, receiver));
}

bool commandSlotFree(int receiver, int) {
    // A command waits until the receiver has consumed its last command and every call and card any
    // seat sent it, so it never overtakes them; the actor is ignored.
    if (netFileExists(commandFileName(receiver))) return false;
    for (int x = 0; x < 4; ++x) {
        if (netFileExists(callFileName(x, receiver)) || netFileExists(cardFileName(x, receiver)))
            return false;
    }
    return true;
}

}  // namespace

bool NetWriteMessage(std::string_view name, std::string_view message) {
    state::DelayWithMessages(state::Config.IODelay);
    // Each message is written as a whole file, its extra lines from messageLines included; a
    // refused write shows the error box and returns false.
    if (writeNetFileAtomically(name, messageLines(message))) return true;
    Hooks.PlaySoundIfEnabled(6);
    Hooks.messageBox(platform::BoxKind::Error, Texts.message(251));
    return false;
}

void NetSendCall() {
    const auto& g = Glob;
    if (g.PlayerMode != state::player_mode::Network) return;
    const bool play = g.GamePhase == state::Phase::Play;
    // Nothing is sent once TrickNumber is 13.
    if (play && g.TrickNumber == 13) return;
    // Calls or cards of a seat whose kind is RemoteHuman or later in the kinds' order are not sent
    // on.
    if (!play && g.NextCallerKind >= state::seat_kind::RemoteHuman) return;
    if (play && g.NextPlayerKind >= state::seat_kind::RemoteHuman) return;
    const int actor = g.SeatToAct & 3;
    const std::string code = play ? g.CurrentCard.str() : g.CurrentCall.str();
    for (int t = 0; t < 4; ++t) {
        if (g.SeatKinds[t] != state::seat_kind::RemoteHuman) continue;
        const std::string name = play ? cardFileName(actor, t) : callFileName(actor, t);
        // A Cancelled wait stops sending to any later seats, while a Failed write goes on to the
        // next one.
        if (waitAndWrite(t, callSlotFree, actor, name, code, true) == SlotWait::Cancelled) return;
    }
}

void NetSendCommand(std::string_view command) {
    // Commands that leave the current board first delete calls and cards still waiting for this
    // seat, each after a NetDelay pause; "SelectBoard" is matched as an 11-character prefix so any
    // board number after it qualifies.
    if (command == "Replay" || command == "NextBoard" || command == "CancelAndExpose" ||
        command.substr(0, 11) == "SelectBoard") {
        for (const bool cards : {false, true}) {
            for (int x = 0; x < 4; ++x) {
                const std::string name =
                    cards ? cardFileName(x, Net.NetSeat) : callFileName(x, Net.NetSeat);
                if (!netFileExists(name)) continue;
                state::DelayWithMessages(state::Config.NetDelay);
                netDeleteFile(name);
            }
        }
    }
    for (int t = 0; t < 4; ++t) {
        if (Glob.SeatKinds[t] != state::seat_kind::RemoteHuman) continue;
        // Commands use the one command file of each receiving seat; actor 0 is unused by
        // commandSlotFree.
        if (waitAndWrite(t, commandSlotFree, 0, commandFileName(t), command, false) ==
            SlotWait::Cancelled) {
            return;
        }
    }
}

bool NetSendBoardMessage(const std::vector<std::string>& lines) {
    // Outside both roles there is no one to tell, and that counts as success.
    if (Net.NetHost != 1 && Net.NetGuest != 1) return true;
    for (int seat = 0; seat < 4; ++seat) {
        // Every other seat is written to, whether or not a player sits there; the first failed
        // write stops the loop with the error box.
        if (seat == Net.NetSeat) continue;
        state::DelayWithMessages(state::Config.IODelay);
        if (!writeNetFileAtomically(boardMessageFileName(Net.NetSeat, seat), lines)) {
            Hooks.PlaySoundIfEnabled(6);
            Hooks.messageBox(platform::BoxKind::Error, Texts.message(251));
            return false;
        }
    }
    return true;
}

}  // namespace quorvel::network
