/*
 * Runs the closed room with the engine on all four seats. startUp applies the settings, empties
 * CLOSED.REC and the first result file, loads both pairs' systems and stores the deals of
 * CLOSED.HND. playBoards then calls playBoard for each board in order: it fetches the deal, runs
 * auction and, unless the board is passed out, play, scores it with scoredBoard, and rewrites the
 * board's result file and all of CLOSED.REC. Errors go through fail, which keeps a state and text
 * for the window. The hooks let the window show progress, run its messages and ask for a stop
 * before each call and card.
 */
#include "autoplayer/auto_player.h"

#include <algorithm>

#include "engine/auction_entries.h"
#include "engine/engine_state.h"
#include "engine/play_entries.h"
#include "engine/play_levels.h"
#include "engine/restricted_deals.h"
#include "game/bidding_systems.h"
#include "game/engine_preparation.h"
#include "platform/atomic_file.h"
#include "platform/file_paths.h"
#include "records/closed_room.h"
#include "records/hand_file.h"
#include "records/hand_record_writer.h"
#include "records/session_transfer.h"
#include "records/sheet_header.h"
#include "state/code_tables.h"
#include "state/config.h"
#include "state/contract_score.h"
#include "state/data_folders.h"
#include "state/qvglob.h"
#include "table/auction_texts.h"

namespace quorvel::autoplayer {

namespace {

// Every line written to a result or record file ends with CR LF.
constexpr const char* kEol = "\r\n";
// Values of the global Declarer: 4 while the auction runs and 5 once the board is passed out; any
// other value is taken as the declarer's seat.
constexpr int kAuctionRunning = 4;
constexpr int kPassedOut = 5;

// The loaders' texts name a file with two blanks before "file"; the auto player's own
// texts have one.
std::string autoPlayerText(std::string text) {
    // Each tail that is found loses one of its two blanks, so "X  file not found." becomes "X file
    // not found."; a text with neither tail comes back unchanged.
    for (const char* tail : {"  file not found.", "  file format error."}) {
        const std::size_t at = text.find(tail);
        if (at != std::string::npos) text.erase(at, 1);
    }
    return text;
}

char seatLetter(int seat) {
    // The seat is masked to 0-3 before indexing, so seat 2 gives 'E' and seat 5 gives 'S'.
    return "NSEW"[seat & 3];
}

}  // namespace

AutoPlayer::AutoPlayer(AutoSettings settings, std::filesystem::path bidsysFolder,
                       int outputLanguage, bool debugMode)
    : m_settings(std::move(settings)),
      m_folder(std::move(bidsysFolder)),
      m_language(outputLanguage),
      m_debug(debugMode) {}

bool AutoPlayer::writeFile(const std::string& name, const std::string& bytes) {
    // Names are relative to the folder given to the constructor, and only success or failure is
    // passed on.
    return platform::writeFileAtomically(m_folder / name, bytes).ok();
}

// Keeps the state and text that errorState() and errorText() report. With intoResultFile set, the
// first result file is overwritten with the text and CR LF, and the outcome of that write is
// ignored.
void AutoPlayer::fail(int state, const std::string& text, bool intoResultFile) {
    m_errorState = state;
    m_errorText = text;
    // The main program finds the text in line 1 of the first result file.
    if (intoResultFile) (void)writeFile(records::resultFileName(1), text + kEol);
}

bool AutoPlayer::startUp(const AutoPlayerHooks& hooks) {
    // The trailing slash is needed both for the global folder setting and for the error texts
    // built from it.
    const std::string folder = m_folder.string() + "/";
    state::DataFolders.BidsysFolder = folder;
    // The global config and the engine option bytes are set before the systems load.
    applySettings(m_settings);
    state::Config.OutputLanguage = m_language;
    // Both files are emptied before anything is loaded. Neither failure is written into a result
    // file.
    if (!writeFile(std::string(records::kClosedRecordFile), "")) {
        fail(kRecordFileError, "Error: " + folder + "CLOSED.REC file could not be opened.", false);
        return false;
    }
    if (!writeFile(records::resultFileName(1), "")) {
        fail(kFirstResultError, "Error: " + folder + "AUTORSLT.B1 file could not be opened.",
             false);
        return false;
    }

    // Both pairs' systems, through the main program's loaders.
    Glob.SystemCodes = {m_settings.nsSystem, m_settings.ewSystem, "", "", "", ""};
    game::BiddingSystemHooks loading;
    // While a loader waits, its text is shown as the notice and pending window messages run, so
    // the window keeps repainting and handling events.
    loading.waiting = [&hooks](const std::string& text) {
        if (hooks.showNotice) hooks.showNotice(text);
        if (hooks.letMessagesRun) hooks.letMessagesRun();
    };
    game::AllocBiddingTables(loading);
    // Loading runs only if allocating the tables left StartupError at 0. An error from either step
    // ends start-up just below.
    if (Glob.StartupError == 0) game::LoadBiddingSystems(loading);
    if (Glob.StartupError != 0) {
        // A text that names both a format error and an ALERT file gets kAlertFormatError; any
        // other loader error gets kLoadError. Either way the text also goes into the first result
        // file.
        const std::string text = autoPlayerText(Glob.StartupErrorText);
        const bool format = text.find("file format error.") != std::string::npos &&
                            text.find("ALERT.") != std::string::npos;
        fail(format ? kAlertFormatError : kLoadError, text, true);
        return false;
    }

    // The boards of CLOSED.HND, numbers as the file gives them.
    const std::filesystem::path hands = platform::findPath(m_folder / records::kClosedHandFile);
    Result<state::TextFileReader> file = state::TextFileReader::open(hands);
    if (!file) {
        fail(kLoadError, "Error: " + folder + "CLOSED.HND file not found.", true);
        return false;
    }
    // A parse that produced no boards is reported as a format error.
    const records::HandFileParse parse = records::parseHandFile(file.value(), false, true);
    if (!parse.boards) {
        fail(kLoadError, "Error: " + folder + "CLOSED.HND file format error.", true);
        return false;
    }
    // The deals are stored from index 0, so board n of the session uses deal n-1 in playBoard.
    records::detail::storeDeals(parse.boards.value().deals, 0);
    // At most 32 boards are played, which matches the 32 entries of m_numbers. A negative count
    // becomes 0, and playBoards then plays nothing.
    m_boardCount = std::clamp(parse.boards.value().deals.count, 0, 32);
    m_numbers = parse.boards.value().numbers;
    return true;
}

bool AutoPlayer::stopFlagPresent() const {
    return platform::pathExists(m_folder / records::kStopFlagFile);
}

bool AutoPlayer::stopNow(const AutoPlayerHooks& hooks) const {
    if (hooks.stopRequested && hooks.stopRequested()) return true;
    // The window's stop request counts in any mode, but the stop flag file counts only outside
    // debug mode.
    return !m_debug && stopFlagPresent();
}

// The auction with the engine for every seat; false when it was stopped.
bool AutoPlayer::auction(const AutoPlayerHooks& hooks) {
    state::QVglob& g = Glob;
    // Both pairs start from bidding table 0, and currentTable follows the table selected last.
    game::SelectBiddingTableNS(0);
    game::SelectBiddingTableEW(0);
    int currentTable = 0;
    int lastSide = 2;  // no side has bid yet
    // Declarer and the contract text are reset to the running state before the engine starts the
    // auction. The start call's result is ignored, and the loop runs on g.Declarer alone.
    g.Declarer = kAuctionRunning;
    g.ContractText = "    ";
    std::int32_t mode = 0, declarer = kAuctionRunning, error = 0;
    std::string contract = "    ";
    (void)engine::EngineStartAuction(mode, declarer, contract, error);

    // Bidding starts with the dealer, masked to 0-3, and moves on through NextSeat after each
    // call.
    int seat = m_board.dealer & 3;
    for (int k = 1; g.Declarer == kAuctionRunning; ++k) {
        // The stop check comes before the length limit, so a stop wins over a forced pass-out.
        if (stopNow(hooks)) return false;
        if (k > state::kAuctionRounds * 4) {  // no system runs this long: the board is passed
            g.Declarer = kPassedOut;
            break;
        }
        // The engine is prepared anew for the seat before each call.
        game::PrepareEngineForCall(seat);
        std::int32_t given = 0, callDeclarer = g.Declarer, alert = 0, ruleMode = 0,
                     tableNumber = currentTable, callSide = 0, callError = 0;
        std::string call = "   ", text = g.ContractText.str();
        if (!engine::EngineChooseCall(given, call, callError, callDeclarer, text, alert, ruleMode,
                                      tableNumber, callSide)) {
            call = "P  ";  // an engine fault counts as a pass rather than a stop
        }
        // Only a callSide of 0 or 1 changes lastSide; any other value keeps the side recorded
        // before.
        if (callSide == 0 || callSide == 1) lastSide = callSide;
        // The table switches only when the call is not a pass, ruleMode is 0 or 1, the engine
        // names a different table and a side is known. The switch applies to lastSide's pair: 0
        // selects the NS table and 1 the EW table.
        if (call != "P  " && (ruleMode == 0 || ruleMode == 1) && tableNumber != currentTable &&
            lastSide != 2) {
            (lastSide == 0 ? game::SelectBiddingTableNS : game::SelectBiddingTableEW)(tableNumber);
            currentTable = tableNumber;
        }
        // auctionCell turns the dealer and the call number k into the round and column of the
        // record's auction grid.
        const state::AuctionCell cell = state::auctionCell(m_board.dealer & 3, k);
        m_board
            .auction[static_cast<std::size_t>(cell.round)][static_cast<std::size_t>(cell.column)] =
            call;
        const int number = state::storedAlertNumber(alert);
        // An alert is kept only if its stored number lies between 1 and kAlertEntries-1 and the
        // board holds fewer than 16 alerts; further alerts are dropped.
        if (number > 0 && number < state::kAlertEntries && m_board.alerts.size() < 16) {
            // Alert texts come from lastSide's table, or from the caller's pair (seat/2) while no
            // side is known yet.
            const int side = lastSide == 2 ? seat / 2 : lastSide;
            std::array<std::string, 4> lines;
            for (int line = 0; line < 4; ++line) {
                lines[static_cast<std::size_t>(line)] =
                    Glob.AlertTexts[static_cast<std::size_t>(side)][static_cast<std::size_t>(line)]
                                   [static_cast<std::size_t>(number)];
            }
            // When alertNote yields nothing, the call is recorded without an alert.
            if (const auto note = table::alertNote(call, m_language, lines)) {
                m_board.alerts.push_back({note->first, note->second});
            }
        }
        // The engine's declarer and contract text are written back; the loop test reads Declarer.
        g.Declarer = callDeclarer;
        g.ContractText = text;
        if (hooks.showPlay) hooks.showPlay(call);
        if (hooks.letMessagesRun) hooks.letMessagesRun();
        seat = state::NextSeat[seat];
    }
    return true;
}

// The play with the engine for every seat.
AutoPlayer::Outcome AutoPlayer::play(const AutoPlayerHooks& hooks) {
    state::QVglob& g = Glob;
    std::int32_t leader = 0;
    // The engine chooses the opening leader. If the play cannot start, the board fails.
    if (!engine::EngineStartPlay(leader)) return Outcome::Failed;
    engine::HandTexts hands;
    std::int32_t seat = leader;
    const int declarer = g.Declarer & 3;
    m_tricks = 0;
    // The play always runs for 13 tricks of 4 cards, and TrickNumber is set before each trick.
    for (int trick = 1; trick <= 13; ++trick) {
        g.TrickNumber = trick;
        for (int card = 1; card <= 4; ++card) {
            // The stop is checked before every card, so a run can end in the middle of a trick.
            if (stopNow(hooks)) return Outcome::Stopped;
            // Carding options and play parameters are set again before every card. The flag is 1
            // for the declaring pair's seats (seat/2 equal to declarer/2) and 0 for the defenders.
            game::CopyCardingOptions();
            const bool declaringSide = seat / 2 == declarer / 2;
            (void)engine::SetPlayParameters(m_settings.playLevel, declaringSide ? 1 : 0);
            std::string text = "   ";
            std::int32_t mode = 1, winner = 0, side = 0, other = 0, claim = 0, error = 0;
            // The engine receives seat, and the loop goes on with whatever seat holds after the
            // call, so the seat of this card is saved first.
            const std::int32_t player = seat;
            // A failed call or a nonzero error ends the board as Failed.
            if (!engine::EngineChooseCard(hands, text, mode, seat, winner, side, other, claim,
                                          error) ||
                error != 0) {
                return Outcome::Failed;
            }
            auto& row = m_board.play[static_cast<std::size_t>(trick - 1)];
            row[static_cast<std::size_t>(state::recordedColumn(player))] = text;
            // After the fourth card, column 4 gets a blank and the winner's letter; for example,
            // winner 2 gives " E". A trick won by the declarer's pair adds one to m_tricks.
            if (card == 4) {
                row[4] = std::string(" ") + seatLetter(winner);
                if (winner / 2 == declarer / 2) ++m_tricks;
            }
            if (hooks.showPlay) hooks.showPlay(text);
            if (hooks.letMessagesRun) hooks.letMessagesRun();
        }
    }
    return Outcome::Played;
}

std::string AutoPlayer::boardText() const {
    std::string text = "<Hand Record>";
    text += kEol;
    // The level tag joins the two aggressiveness letters and the play level, with X for level 10
    // and above. Aggressiveness 2 and 3 at level 4 give "BC-4".
    const std::string level =
        std::string(1, static_cast<char>('A' + m_settings.aggressivenessNS - 1)) +
        static_cast<char>('A' + m_settings.aggressivenessEW - 1) + "-" +
        (m_settings.playLevel >= 10 ? "X" : std::to_string(m_settings.playLevel));
    // The header lines come first, then an empty line, then the hand record.
    for (const std::string& line :
         records::autoPlayerHeaderLines(records::currentDateTimeText(), m_language,
                                        m_settings.nsSystem, m_settings.ewSystem, level)) {
        text += line + kEol;
    }
    text += kEol;
    records::RecordOptions options;
    options.outputLanguage = m_language;
    options.tenForm = 0;
    records::WriteHandRecord(text, "", m_board, options);
    return text;
}

AutoPlayer::Outcome AutoPlayer::playBoard(int n, const AutoPlayerHooks& hooks) {
    // Only the stop flag is checked here; the window's stop request is first checked at the
    // auction's first call.
    if (!m_debug && stopFlagPresent()) return Outcome::Stopped;
    const std::string name = records::resultFileName(n);
    // The board's result file is emptied before the board is played.
    if (!writeFile(name, "")) {
        fail(kRecordFileError,
             "Error: " + m_folder.string() + "/" + name + " file could not be opened.", false);
        return Outcome::Failed;
    }
    std::int32_t board = n, vulnerability = 0, dealer = 0;
    engine::HandTexts hands;
    // The engine fills in vulnerability, dealer and hands for board n; if it cannot, the board
    // fails.
    if (!engine::FetchGeneratedDeal(board, vulnerability, dealer, hands)) return Outcome::Failed;

    // The record is cleared so that no call, card or alert of the previous board remains.
    m_board = records::BoardRecord{};
    // n must lie in 1..32 for m_numbers and the session deals; playBoards keeps it within
    // boardCount().
    m_board.number = m_numbers[static_cast<std::size_t>(n - 1)];
    m_board.vulnerability = vulnerability;
    m_board.dealer = dealer;
    m_board.deal = engine::Engine.deals.SessionDeals.Deals[static_cast<std::size_t>(n - 1)];
    const std::string number = std::to_string(m_board.number);
    if (hooks.showBoard) {
        // Outside debug mode the board's place in the session, which the count after it
        // ("/ 8") completes.
        const std::string place = std::to_string(n);
        // The debug text pads a one-digit number: board 5 gives "Board  # 5" and board 12 gives
        // "Board  #12".
        hooks.showBoard(m_debug ? "Board  #" + std::string(number.size() < 2 ? " " : "") + number
                                : "is running.   Board " + place);
    }
    if (hooks.letMessagesRun) hooks.letMessagesRun();

    if (!auction(hooks)) return Outcome::Stopped;
    // A passed-out board skips the play and is scored with 0 tricks.
    m_tricks = 0;
    if (Glob.Declarer == kPassedOut) {
        Glob.ContractText = "P.O.";
    } else {
        const Outcome played = play(hooks);
        if (played != Outcome::Played) return played;
    }
    m_board.contract = Glob.ContractText.str();
    m_board.declarer = Glob.Declarer;
    m_board = scoredBoard(m_board, vulnerability, m_tricks);

    const std::string record = boardText();
    const records::ClosedRoomResult result{m_board.contract, m_board.declarer, m_board.tricks,
                                           m_board.nsScore};
    // m_records grows before the writes. The result file gets an empty first line, the result line
    // and this board's record, and CLOSED.REC is rewritten with every record so far.
    m_records += record;
    if (!writeFile(name, std::string(kEol) + records::formatResultLine(result) + kEol + record) ||
        !writeFile(std::string(records::kClosedRecordFile), m_records)) {
        fail(kRecordFileError,
             "Error: " + m_folder.string() + "/" + name + " file could not be opened.", false);
        return Outcome::Failed;
    }
    return Outcome::Played;
}

void AutoPlayer::playBoards(const AutoPlayerHooks& hooks) {
    for (int n = 1; n <= m_boardCount; ++n) {
        // The loop stops at the first board that is stopped or fails.
        if (playBoard(n, hooks) != Outcome::Played) return;
    }
}

records::BoardRecord scoredBoard(records::BoardRecord board, int vulnerability,
                                 int declarerTricks) {
    // A passed-out board gets contract "P.O." and 0 for both tricks and score.
    if (board.declarer == kPassedOut) {
        board.contract = "P.O.";
        board.tricks = 0;
        board.nsScore = 0;
        return board;
    }
    const state::ContractScoreResult s =
        state::ContractScore(board.contract, board.declarer, vulnerability, declarerTricks);
    // tricks holds ContractScore's overUnder when that is negative; otherwise it holds the tricks
    // beyond six, so 10 tricks taken give 4. The score is the total for an NS declarer (declarer/2
    // == 0) and its negation for EW.
    board.tricks = s.overUnder < 0 ? s.overUnder : declarerTricks - 6;
    board.nsScore = board.declarer / 2 == 0 ? s.total : -s.total;
    return board;
}

}  // namespace quorvel::autoplayer
