#include "table/file_sessions.h"

#include <algorithm>

#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "game/session_flow.h"
#include "game/session_logs.h"
#include "game/tournaments.h"
#include "network/network_services.h"
#include "platform/file_paths.h"
#include "records/record_files.h"
#include "state/config.h"
#include "state/menu_states.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "state/seat_routines.h"
#include "state/table_hooks.h"
#include "state/text_routines.h"

namespace quorvel::table {

namespace {

// The entry of the message table that asks whether a new session may replace the board,
// and the question of Select Board, which leaves the board for another of the session.
constexpr int kStartNewSessionQuestion = 140;
constexpr const char* kAnotherBoardQuestion = "Are you sure to leave it for another board?";
constexpr const char* kAnotherBoardQuestionJapanese = "別のボードに移ってよろしいですか?";

// A file the reader would refuse is reported now, before anything of the running session
// changes; the reader itself reports only a file that changed in between.
bool acceptable(const std::string& path, records::RecordFileKind kind) {
    const Status checked = records::CheckRecordFile(path, kind);
    if (checked) return true;
    records::ReportRecordError(checked.error(), kind != records::RecordFileKind::Pbn);
    return false;
}

bool readFailed(const Status& read, bool sound) {
    if (read) return false;
    records::ReportRecordError(read.error(), sound);
    ClearTableAfterFailure();
    return true;
}

// "Loaded": the session's boards are the file's.
void loaded(const std::string& path) {
    Glob.SessionFromFile = 1;
    Glob.SessionFileName = path;
    Glob.BoardCount = engine::Engine.deals.SessionDeals.SessionDealCount;
}

void setTactics(int imps) {
    engine::EngineOptions.ScoringTactics = static_cast<std::uint8_t>(imps);
}

void setPracticeTactics() {
    engine::EngineOptions.ScoringTactics = state::engineOptionByte(state::Config.PracticeStrategy);
}

void takeGuideFiles(const std::string& path) {
    const GuideFiles guide = FindGuideFiles(path);
    Glob.GuideKind = guide.kind;
    Glob.GuideHelpFile = guide.helpFile;
    Glob.GuidePageFile = guide.pageFile;
}

// Play Hand Records: the record's results become the other table's, and the user plays
// every board again as the open room.
void recordedResultsToTableA() {
    state::BoardScores& t = Glob.BoardScoreTable;
    for (int b = 0; b < Glob.BoardCount; ++b) {
        t.ClosedRoomStatus[b] = t.OwnDeclarer[b];
        t.OtherNsScore[b] = t.OwnNsScore[b];
        t.OtherTricks[b] = t.OwnTricks[b];
        t.OtherContract[b] = t.OwnContract[b];
        t.OwnDeclarer[b] = 4;
        t.OwnNsScore[b] = 0;
        t.OwnTricks[b] = 0;
        t.OwnContract[b] = "    ";
        t.BoardResultValue[b] = 0;
        t.BoardPlayed[b] = 0;
    }
}

}  // namespace

bool ConfirmLeavingBoard(LeavingFor reason) {
    const bool underWay =
        Glob.GamePhase == state::Phase::Auction ||
        (Glob.GamePhase == state::Phase::Play && Glob.NextPlayerKind != state::seat_kind::Ended);
    if (!underWay || Glob.ReviewHandRecords == 1) return true;
    Hooks.PlaySoundIfEnabled(5);
    const auto& texts = state::Texts.MessageTexts;
    const std::string question = reason == LeavingFor::NewSession ? texts[kStartNewSessionQuestion]
                                 : state::Config.Language == 1    ? kAnotherBoardQuestionJapanese
                                                                  : kAnotherBoardQuestion;
    return Hooks.messageBox(platform::BoxKind::Warning, texts[207] + "\r" + question);
}

void ClearTableAfterFailure() {
    Hooks.HideAllCards();
    Hooks.ClearTrick();
    Hooks.HidePlayPanel();
    Hooks.HideContract();
    state::UpdateMenuStates();
}

bool LoadHandFileSession(const std::string& path) {
    if (!acceptable(path, records::RecordFileKind::Hands)) return false;
    Glob.GamePhase = state::Phase::NoBoard;
    const Status read = records::ReadHandFile(path, Glob.BoardScoreTable.BoardNumbers, true, 0);
    if (readFailed(read, true)) return false;
    Glob.SessionFromFile = 1;
    game::ResetSession();
    setPracticeTactics();
    loaded(path);
    network::NetStartSession();
    game::ResetTableDisplay();
    return true;
}

bool LoadPbnSession(const std::string& path, void (*showInformation)()) {
    if (!acceptable(path, records::RecordFileKind::Pbn)) return false;
    Glob.GamePhase = state::Phase::NoBoard;
    Glob.TeamMethod = state::team_method::Imps;
    game::ResetSession();
    const Status read = records::ReadPBNFile(path, Glob.BoardScoreTable.BoardNumbers, 1, 0);
    if (readFailed(read, false)) return false;
    loaded(path);
    if (Glob.RecordResultsMode == state::record_results::Partial) {
        if (showInformation) showInformation();
        setPracticeTactics();
    } else {
        // The file holds results: the session is scored against them and keeps its own
        // results log beside the file (its name with ".TLG"), from which it continues at
        // the first board not played yet.
        game::CurrentTournamentFile = path;
        if (game::ReadTournamentLog()) {
            if (showInformation) showInformation();
            const state::BoardScores& t = Glob.BoardScoreTable;
            int first = 0;
            while (first < Glob.BoardCount && t.OwnDeclarer[first] != 4) ++first;
            Glob.BoardNumber = first < Glob.BoardCount ? first : 0;
        } else {
            // A log that cannot be read has had its box; the session starts at its first
            // board and leaves that log as it is for the user to mend.
            game::CurrentTournamentFile.clear();
            ClearTableAfterFailure();
        }
        setTactics(1);
    }
    network::NetStartSession();
    game::ResetTableDisplay();
    return true;
}

bool LoadHandRecordSession(const std::string& path, RecordSessionKind kind,
                           void (*chooseScoring)()) {
    if (!acceptable(path, records::RecordFileKind::HandRecords)) return false;
    game::ResetSession();
    if (kind == RecordSessionKind::Play && chooseScoring) chooseScoring();
    if (readFailed(records::ReadHandRecordFile(path), true)) return false;
    loaded(path);
    switch (kind) {
        case RecordSessionKind::Review:
            setTactics(1);
            Glob.ReviewHandRecords = 1;
            break;
        case RecordSessionKind::Follow:
            setTactics(1);
            Glob.FollowHandRecords = 1;
            Glob.AuctionOffRecord = 0;
            state::setStepVisible(state::StepControl::FreePlayLabel, false);
            Glob.PlayerMode = state::player_mode::Normal;
            state::ResetHumanSeats();
            break;
        case RecordSessionKind::Play:
            setTactics(Glob.TeamMethod == state::team_method::Imps ? 1 : 0);
            Glob.PlayHandRecords = 1;
            Glob.TwoTeamMatch = 1;
            recordedResultsToTableA();
            break;
    }
    takeGuideFiles(path);
    if (kind == RecordSessionKind::Play) network::NetStartSession();
    game::ResetTableDisplay();
    return true;
}

GuideFiles FindGuideFiles(const std::string& recordFile) {
    std::string base = recordFile;
    state::StripExtension(recordFile, base);
    GuideFiles guide;
    guide.helpFile = base + ".CHM";
    guide.pageFile = base + ".HTM";
    if (platform::pathExists(guide.helpFile)) {
        guide.kind = state::guide_kind::HelpFile;
    } else if (platform::pathExists(guide.pageFile)) {
        guide.kind = state::guide_kind::WebPage;
    } else {
        guide.pageFile = base + ".HTML";
        if (platform::pathExists(guide.pageFile)) guide.kind = state::guide_kind::WebPage;
    }
    return guide;
}

}  // namespace quorvel::table
