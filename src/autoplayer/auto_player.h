// The auto player: the closed room of a 2-team match played with the engine on all four
// seats. Start-up rewrites CLOSED.REC and AUTORSLT.B1, loads both pairs' bidding systems
// and reads the boards of CLOSED.HND; then each board is bid and played, scored, and its
// result file and hand record are written. Every file is replaced whole (under a temporary
// name, then renamed), so the main program never reads half of one. The stop flag
// AUTOSTOP.FLG ends the run before the next call or card.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "autoplayer/auto_settings.h"
#include "records/board_record.h"

namespace quorvel::autoplayer {

// AutoErrorState: what failed at start-up (or, 1, a result file during the run).
enum AutoError : int {
    kNoError = 0,
    kRecordFileError = 1,  // CLOSED.REC or a result file could not be written
    kFirstResultError = 2,
    kLoadError = 3,         // a system or CLOSED.HND missing or unreadable
    kAlertFormatError = 4,  // an ALERT file malformed
};

// What the window does for the loop.
struct AutoPlayerHooks {
    std::function<void()> letMessagesRun;               // after each call and card, and per board
    std::function<bool()> stopRequested;                // the Close button of debug mode
    std::function<void(const std::string&)> showBoard;  // "Board  # 5" or "is running.   Board 5"
    std::function<void(const std::string&)> showPlay;   // debug mode: each call and card
    // Start-up waits for a generation that holds bidsys/: the text, "" when it is over.
    std::function<void(const std::string&)> showNotice;
};

class AutoPlayer {
public:
    AutoPlayer(AutoSettings settings, std::filesystem::path bidsysFolder, int outputLanguage,
               bool debugMode);

    // False with errorState() and errorText() set; the error text is also line 1 of
    // AUTORSLT.B1 when a system or the boards could not be read. While a generation holds
    // bidsys/ the loaders wait, with the hooks' notice and their messages running.
    bool startUp(const AutoPlayerHooks& hooks = {});
    int boardCount() const { return m_boardCount; }

    enum class Outcome { Played, Stopped, Failed };
    // Plays board n (1 .. boardCount()).
    Outcome playBoard(int n, const AutoPlayerHooks& hooks);
    // Every board in order, until the last, a stop or a failure.
    void playBoards(const AutoPlayerHooks& hooks);

    // The stop flag bidsys/AUTOSTOP.FLG exists.
    bool stopFlagPresent() const;

    int errorState() const { return m_errorState; }
    const std::string& errorText() const { return m_errorText; }
    // The record of the board played last, as CLOSED.REC got it.
    const records::BoardRecord& lastBoard() const { return m_board; }

private:
    void fail(int state, const std::string& text, bool intoResultFile);
    bool writeFile(const std::string& name, const std::string& bytes);
    bool auction(const AutoPlayerHooks& hooks);
    Outcome play(const AutoPlayerHooks& hooks);
    std::string boardText() const;
    bool stopNow(const AutoPlayerHooks& hooks) const;

    AutoSettings m_settings;
    std::filesystem::path m_folder;
    int m_language = 0;
    bool m_debug = false;
    int m_errorState = kNoError;
    std::string m_errorText;
    int m_boardCount = 0;
    std::array<int, 32> m_numbers{};
    std::string m_records;  // CLOSED.REC so far
    records::BoardRecord m_board;
    int m_tricks = 0;  // the declaring side's tricks
};

// The result line and score of a played board, from the declaring side's tricks.
records::BoardRecord scoredBoard(records::BoardRecord board, int vulnerability, int declarerTricks);

}  // namespace quorvel::autoplayer
