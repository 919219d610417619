// The tournament files, the field results of a board and the tournament starters.
#include "game/tournaments.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "game/session_flow.h"
#include "game/session_logs.h"
#include "network/network_services.h"
#include "platform/atomic_file.h"
#include "records/deal_set.h"
#include "records/record_files.h"
#include "state/contract_score.h"
#include "state/imp_scale.h"
#include "state/menu_states.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "state/table_hooks.h"
#include "state/text_routines.h"

namespace quorvel::game {

TournamentState Tournament;

namespace {

constexpr int kCannotOpenTeam = 160;
constexpr int kCannotOpenPairs = 161;
constexpr int kTeamFormatError = 162;
constexpr int kPairsFormatError = 163;
constexpr int kLogFormatError = 164;
constexpr int kMaxFieldResults = 99;

// Columns first..last of a record whose text starts at column 9.
std::string columns(std::string_view text, std::size_t first, std::size_t last) {
    if (first - 9 >= text.size()) return {};
    return std::string(text.substr(first - 9, last - first + 1));
}

std::optional<int> integerField(const std::string& field) {
    const std::string text = state::TrimBlanks(field);
    if (text.empty()) return 0;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data() + (text[0] == '+'), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// A decimal number (digits, a sign, a point: no exponent), scaled by `scale` and rounded
// half to even.
std::optional<int> decimalField(const std::string& field, int scale) {
    const std::string text = state::TrimBlanks(field);
    if (text.empty()) return 0;
    if (text.find_first_not_of("+-.0123456789") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return state::roundHalfEven(value * scale);
}

bool blankRecord(const state::MarkedRecord& r) {
    return r.mark == ' ' && state::TrimBlanks(columns(r.text, 9, 69)).empty();
}

// The next record that is not blank; nothing at the end of the file.
std::optional<state::MarkedRecord> nextRecord(state::TextFileReader& file) {
    while (!file.atEnd()) {
        state::MarkedRecord r = state::ReadMarkedRecord(file);
        if (r.mark == '*') return std::nullopt;  // only comment lines were left
        if (!blankRecord(r)) return r;
    }
    return std::nullopt;
}

Error failure(int code, int messageIndex) {
    return Error{code, Texts.message(messageIndex), 0};
}

// A fault of a file: the box names the file, the line when there is one, and the reason.
Error fileFault(const Error& kind, const std::string& path, int line, const std::string& reason) {
    std::string where = std::filesystem::path(path).filename().string();
    if (line > 0) where += ", line " + std::to_string(line);
    return Error{kind.code, kind.message + "\n" + where + ": " + reason, line};
}

// A record that is not what its place in the file needs: the box names the file, the
// line and the reason, and shows the line from column 8.
Error lineFault(const Error& kind, const std::string& path, const state::MarkedRecord& r,
                const std::string& reason) {
    std::string shown = r.mark + r.text;
    shown.erase(shown.find_last_not_of(' ') + 1);
    Error fault = fileFault(kind, path, r.line, reason);
    fault.message += "\n[" + shown + "]";
    return fault;
}

// The result line of record `r`, or the error that refuses it.
Result<ResultLine> resultOf(const state::MarkedRecord& r, bool tenths, const Error& kind,
                            const std::string& path, ResultSource source = ResultSource::Field) {
    ParsedLine parsed = ParseTournamentLogLine(r.text, tenths, source);
    if (parsed.status != 0) return lineFault(kind, path, r, parsed.reason);
    return parsed.line;
}

// The comment block that opens a tournament file: the "=" record's text and those after
// it, up to the record that ends the block (returned).
struct CommentBlock {
    std::vector<std::string> lines;
    std::optional<state::MarkedRecord> next;
};
CommentBlock readComments(state::TextFileReader& file, state::MarkedRecord first) {
    CommentBlock block;
    std::optional<state::MarkedRecord> r = first;
    if (first.mark == '=') {
        do {
            const std::string text = columns(r->text, 9, 88);
            const bool empty = state::TrimBlanks(text).empty();
            if ((!empty || !block.lines.empty()) &&
                block.lines.size() < state::kMaxCommentLines - 1) {
                block.lines.push_back(text);
            }
            r = file.atEnd() ? std::nullopt : std::optional(state::ReadMarkedRecord(file));
        } while (r && r->mark == ' ');
    }
    block.next = r;
    return block;
}

void takeComments(const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    Glob.CommentLines[0].clear();
    Glob.CommentLineCount = 1;
    for (const std::string& line : lines) Glob.CommentLines[static_cast<std::size_t>(Glob.CommentLineCount++)] = line;
}

// The deals of a tournament: its name with ".HND", checked by reading them aside.
Result<int> tournamentDealCount(const std::string& file) {
    const std::string hands = state::SplitFileName(file).base + ".HND";
    records::BoardNumbers numbers{};
    const Status read = records::ReadHandFile(hands, numbers, false, 1);
    if (!read) return read.error();
    return static_cast<int>(records::FileDeals.count);
}

// Why a tournament file's boards do not match its deals: one board too many, or the file
// ending after board `boards`.
std::string boardCountReason(const std::string& path, int boards, int deals) {
    const std::string dealFile =
        std::filesystem::path(state::SplitFileName(path).base + ".HND").filename().string();
    const std::string held =
        "the deal file " + dealFile + " holds " + state::CountedNoun(deals, "deal", "deals") + ".";
    if (boards > deals) return "Board " + std::to_string(boards) + " is one too many: " + held;
    return "The file ends after board " + std::to_string(boards) + ": " + held;
}

// The text of a tournament file, read whole; a file that cannot be read is refused with the
// system's reason.
Result<std::string> tournamentText(const std::string& path, int cannotOpen) {
    Result<std::string> text = platform::readWholeFile(path);
    if (!text) {
        return fileFault(failure(kTournamentCannotOpen, cannotOpen), path, 0,
                         std::string(std::strerror(text.error().code)) + ".");
    }
    return text;
}

// The first column of a result line's tables, the last of its fields.
constexpr int kTablesColumn = 65;

// The lines of a tournament file's text, read up to the end of the comment block that opens
// them. A last line without a line end may have been cut inside: `unendedLine` is its
// number then, and `unendedBlank` tells that it holds only blanks and tabs.
// `everyLineFills` is the last field that every result line of a played contract read so
// far fills, which such a line there must reach; `everyLineNeeds` the field that every
// result line of the file needs whatever its contract.
struct OpenedText {
    state::TextFileReader file;
    CommentBlock head;
    int unendedLine = 0;
    bool unendedBlank = false;
    std::optional<int> everyLineFills;
    int everyLineNeeds = 0;
};

constexpr const char* kCutShort =
    "The file ends inside this line, without a line end: it was cut short.";

// Blanks and tabs alone on a last line without a line end are what is left of a line cut
// at its start: refused once the reading has reached that line, and not before, so that a
// fault earlier in the file is the one reported and what is not read is not checked.
std::optional<Error> cutAtStart(const OpenedText& opened, const Error& malformed,
                                const std::string& path) {
    if (!opened.unendedBlank || opened.file.linesRead() < opened.unendedLine) return std::nullopt;
    return fileFault(malformed, path, opened.unendedLine, kCutShort);
}

// A text that holds NUL bytes is refused whole: it is no 8-bit text, and none of its lines
// is read or shown.
Result<OpenedText> openedText(std::string_view text, const Error& malformed,
                              const std::string& path) {
    OpenedText opened{state::TextFileReader::fromText(text), {}};
    if (opened.file.holdsNulBytes()) {
        return fileFault(malformed, path, 0, std::string(state::kNotTextFileReason));
    }
    if (opened.file.cutShort()) {
        state::TextFileReader scan = opened.file;
        state::MarkedRecord last;
        while (!scan.atEnd()) last = state::ReadMarkedRecord(scan);
        opened.unendedLine = last.line;
        opened.unendedBlank = last.mark == ' ' && state::TrimBlanks(last.text).empty();
    }
    const std::optional<state::MarkedRecord> first = nextRecord(opened.file);
    if (!first) {
        if (auto cut = cutAtStart(opened, malformed, path)) return *cut;
        return fileFault(malformed, path, 0, "The file is empty.");
    }
    opened.head = readComments(opened.file, *first);
    return opened;
}

// The first column of the last field that a result line fills: 17 the contract, 25 the
// declarer, 33 the tricks, 41 a score (in either of its columns), 57 the result, 65 the
// tables; 0 when it fills none.
int lastFieldFilled(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    if (end == std::string_view::npos) return 0;
    const int column = static_cast<int>(end) + 9;
    for (const int start : {kTablesColumn, 57, 41, 33, 25, 17}) {
        if (column >= start) return start;
    }
    return 0;
}

// A board passed out ("P.O.") or not played ("****") may hold its contract and nothing
// more: what it fills says nothing of what a played contract's line holds.
bool unplayedContract(std::string_view text) {
    const std::string contract = columns(text, 17, 20);
    return contract == "P.O." || contract == "****";
}

// A result line of an opened tournament text. A last line without a line end that stops
// before what it needs was cut inside: its last field may have lost digits ("-140" read as
// "-14"), so it is refused, never read short. A played contract's line needs the last field
// that every other played contract's line fills; a passed-out or unplayed one only what
// every line of the file needs.
Result<ResultLine> fieldResult(OpenedText& opened, const state::MarkedRecord& r, bool tenths,
                               const Error& kind, const std::string& path) {
    const int filled = lastFieldFilled(r.text);
    const bool unplayed = unplayedContract(r.text);
    const int needed =
        std::max(opened.everyLineNeeds, unplayed ? 0 : opened.everyLineFills.value_or(0));
    if (r.line == opened.unendedLine && filled < needed) {
        return lineFault(kind, path, r, kCutShort);
    }
    if (!unplayed) {
        opened.everyLineFills = std::min(filled, opened.everyLineFills.value_or(filled));
    }
    return resultOf(r, tenths, kind, path);
}

bool blankColumns(std::string_view text, std::size_t first, std::size_t last) {
    return state::TrimBlanks(columns(text, first, last)).empty();
}

// The field values after a pairs file's header: `count` of them, nine a record, each in six
// columns with two blank columns after it; match points in tenths. What the record holds
// beyond the count is not read. A counted value that runs into its blank columns means the
// values are not where the header says: refused, never read cut.
Result<std::vector<int>> readFieldValues(state::TextFileReader& file, int count, bool tenths,
                                         const Error& malformed, const std::string& path) {
    std::vector<int> values;
    const auto valuesRead = [&] {
        return std::to_string(values.size()) + " of its " +
               state::CountedNoun(count, "field value", "field values");
    };
    while (static_cast<int>(values.size()) < count) {
        if (file.atEnd()) {
            return fileFault(malformed, path, file.linesRead(),
                             "The file ends after " + valuesRead() + ".");
        }
        const state::MarkedRecord r = state::ReadMarkedRecord(file);
        if (r.mark != ' ') {
            return lineFault(malformed, path, r,
                             "Column 8 is not blank after " + valuesRead() + ".");
        }
        for (std::size_t k = 0; k < 9 && static_cast<int>(values.size()) < count; ++k) {
            const std::size_t from = 9 + 8 * k;
            const std::string where = std::to_string(from) + "-" + std::to_string(from + 5);
            const std::optional<int> value =
                decimalField(columns(r.text, from, from + 5), tenths ? 10 : 1);
            if (!value) {
                return lineFault(malformed, path, r,
                                 "The field value in columns " + where + " is no number.");
            }
            if (!blankColumns(r.text, from + 6, from + 7)) {
                return lineFault(malformed, path, r,
                                 "The field value in columns " + where + " runs into columns " +
                                     std::to_string(from + 6) + "-" + std::to_string(from + 7) +
                                     ", which stay blank.");
            }
            values.push_back(*value);
        }
    }
    return values;
}

// The result lines of the board opened by `opener`, up to the next "#" record (returned in
// `next`) or the end of the file. A board may have been played at fewer tables than the
// field holds: its figures come from the results it has.
Result<std::vector<ResultLine>> readBoardSection(OpenedText& opened,
                                                 const state::MarkedRecord& opener, bool tenths,
                                                 const Error& malformed, const std::string& path,
                                                 std::optional<state::MarkedRecord>& next) {
    state::TextFileReader& file = opened.file;
    std::vector<ResultLine> results;
    next.reset();
    while (!file.atEnd()) {
        const state::MarkedRecord r = state::ReadMarkedRecord(file);
        if (r.mark == '#') {
            next = r;
            break;
        }
        if (blankRecord(r) || (r.mark == '*' && file.atEnd())) continue;
        if (r.mark != ' ') {
            return lineFault(malformed, path, r,
                             "Column 8 of a result line is neither blank nor \"#\".");
        }
        if (static_cast<int>(results.size()) >= kMaxFieldResults) {
            return lineFault(malformed, path, r,
                             "More than " + std::to_string(kMaxFieldResults) +
                                 " results on a board.");
        }
        const Result<ResultLine> parsed = fieldResult(opened, r, tenths, malformed, path);
        if (!parsed) return parsed.error();
        // A result of the field stands for at least one table: the figures count them.
        if (parsed.value().tables < 1) {
            return lineFault(malformed, path, r, "The tables in columns 65-67 are no count.");
        }
        results.push_back(parsed.value());
    }
    if (results.empty()) {
        return lineFault(malformed, path, opener, "The board opened here has no result line.");
    }
    return results;
}

bool isTeamLog() {
    return Glob.ThreeTeamMatch == 1 || Glob.RecordResultsMode >= state::record_results::TableA;
}

void applyOwnResults(const std::vector<ResultLine>& own) {
    state::BoardScores& t = Glob.BoardScoreTable;
    for (std::size_t b = 0; b < own.size() && b < state::kMaxBoards; ++b) {
        t.OwnContract[b] = own[b].contract;
        t.OwnDeclarer[b] = own[b].declarer;
        t.OwnTricks[b] = own[b].tricks;
        t.OwnNsScore[b] = own[b].nsScore;
        t.BoardResultValue[b] = own[b].result;
    }
}

// The first board not played yet, or 0 when every board is (the session starts again).
int leadingPlayedBoards() {
    int played = 0;
    while (played < Glob.BoardCount && Glob.BoardScoreTable.OwnDeclarer[static_cast<std::size_t>(played)] != 4) {
        ++played;
    }
    return played == Glob.BoardCount ? 0 : played;
}

// The session's boards from the tournament's hand file, after the session reset.
bool loadSessionDeals(const std::string& file) {
    const Status read = records::ReadHandFile(state::SplitFileName(file).base + ".HND",
                                              Glob.BoardScoreTable.BoardNumbers, true, 0);
    if (!read) {
        records::ReportRecordError(read.error());
        return false;
    }
    Glob.BoardCount = engine::Engine.deals.SessionDeals.SessionDealCount;
    Glob.SessionFromFile = 1;
    Glob.SessionFileName = file;
    return true;
}

void clearTable() {
    Hooks.HideAllCards();
    Hooks.ClearTrick();
    Hooks.HidePlayPanel();
    Hooks.HideContract();
    state::UpdateMenuStates();
}

// A starter's failure: its status, the error sound and box, the table cleared. The running
// session is left as it was.
bool refuse(const Error& error) {
    records::HandFileStatus = error.code;
    records::ReportRecordError(error);
    clearTable();
    return false;
}

// The user's earlier results, read before anything changes.
Result<std::vector<ResultLine>> ownResults(const std::string& file, int deals, bool team, bool tenths) {
    const std::string log = state::SplitFileName(file).base + (team ? ".TLG" : ".PLG");
    return readTournamentLogFile(log, deals, tenths);
}

// The boards of a team file after its comment block: table A's and table B's line of each,
// one board for each deal.
Result<TeamTournamentFile> readTeamBoards(OpenedText& opened, const Error& malformed,
                                          const std::string& path, int deals) {
    state::TextFileReader& file = opened.file;
    TeamTournamentFile team;
    team.comments = opened.head.lines;
    std::optional<state::MarkedRecord> a = opened.head.next;
    while (a && blankRecord(*a)) a = nextRecord(file);
    if (!a) return fileFault(malformed, path, file.linesRead(), "The file ends before board 1.");
    if (a->mark != '#') {
        return lineFault(malformed, path, *a, "Table A's line of board 1 needs \"#\" in column 8.");
    }
    // The boards are counted against the deals as they are read, so that a file of any
    // length stops at the first board too many.
    while (a) {
        if (static_cast<int>(team.boards.size()) == deals) {
            return lineFault(malformed, path, *a, boardCountReason(path, deals + 1, deals));
        }
        const std::optional<state::MarkedRecord> b = nextRecord(file);
        if (!b) {
            return fileFault(malformed, path, file.linesRead(),
                             "The file ends after table A's line of board " +
                                 std::to_string(team.boards.size() + 1) +
                                 ": table B's is missing.");
        }
        const Result<ResultLine> lineA = fieldResult(opened, *a, false, malformed, path);
        if (!lineA) return lineA.error();
        const Result<ResultLine> lineB = fieldResult(opened, *b, false, malformed, path);
        if (!lineB) return lineB.error();
        team.boards.emplace_back(lineA.value(), lineB.value());
        a = nextRecord(file);
    }
    if (static_cast<int>(team.boards.size()) < deals) {
        const int read = static_cast<int>(team.boards.size());
        return fileFault(malformed, path, file.linesRead(), boardCountReason(path, read, deals));
    }
    return team;
}

// A pairs file after its comment block: the header, the field values and the boards of the
// deals. Board n opens at the n-th "#" record; the sections after the last deal's are not
// read, as the deal file holds the session.
Result<PairsTournamentFile> readPairsBoards(OpenedText& opened, const Error& malformed,
                                            const std::string& path, int deals) {
    state::TextFileReader& file = opened.file;
    PairsTournamentFile pairs;
    pairs.comments = opened.head.lines;
    const std::optional<state::MarkedRecord> header = opened.head.next;
    if (!header) {
        return fileFault(malformed, path, file.linesRead(),
                         "The file ends before its header record (\"!\" in column 8).");
    }
    if (header->mark != '!') {
        return lineFault(malformed, path, *header, "The header record needs \"!\" in column 8.");
    }
    // The header holds the scoring in column 9 and the count in columns 17-27; what stands
    // between and after them is not read. A count whose digits run on past column 27
    // ("1000") is refused, not read cut to its columns ("100").
    const std::string method = columns(header->text, 9, 9);
    if (method != "0" && method != "1" && method != "2") {
        return lineFault(malformed, path, *header, "The scoring in column 9 is not 0, 1 or 2.");
    }
    pairs.method = method[0] - '0';
    const auto digitAt = [&](std::size_t column) {
        const std::string c = columns(header->text, column, column);
        return !c.empty() && std::isdigit(static_cast<unsigned char>(c[0]));
    };
    if (digitAt(27) && digitAt(28)) {
        return lineFault(malformed, path, *header,
                         "The count of field values runs past column 27.");
    }
    const std::optional<int> count = integerField(columns(header->text, 17, 27));
    const int most =
        pairs.method == state::pairs_method::Butler ? state::kMaxBoards : state::kDatumEntries - 1;
    if (!count || *count < 1 || *count > most) {
        return lineFault(
            malformed, path, *header,
            "The count of field values in columns 17-27 is not 1 to " + std::to_string(most) + ".");
    }
    const bool tenths = pairs.method == state::pairs_method::MatchPoints;
    Result<std::vector<int>> values = readFieldValues(file, *count, tenths, malformed, path);
    if (!values) return values.error();
    pairs.values = std::move(values.value());
    // Whatever stands between the values and the first "#" record is not read.
    std::optional<state::MarkedRecord> next = nextRecord(file);
    while (next && next->mark != '#') next = nextRecord(file);
    if (!next) {
        return fileFault(malformed, path, file.linesRead(),
                         "The file ends after its field values: no board follows.");
    }
    for (int board = 1; board <= deals; ++board) {
        if (!next) {
            return fileFault(malformed, path, file.linesRead(),
                             boardCountReason(path, board - 1, deals));
        }
        const state::MarkedRecord opener = *next;
        Result<std::vector<ResultLine>> results =
            readBoardSection(opened, opener, tenths, malformed, path, next);
        if (!results) return results.error();
        pairs.boards.push_back(std::move(results.value()));
    }
    return pairs;
}

}  // namespace

Result<TeamTournamentFile> parseTeamTournament(std::string_view text, const std::string& path,
                                               int deals) {
    const Error malformed = failure(kTournamentMalformed, kTeamFormatError);
    Result<OpenedText> opened = openedText(text, malformed, path);
    if (!opened) return opened.error();
    Result<TeamTournamentFile> team = readTeamBoards(opened.value(), malformed, path, deals);
    if (auto cut = cutAtStart(opened.value(), malformed, path)) return *cut;
    return team;
}

Result<PairsTournamentFile> parsePairsTournament(std::string_view text, const std::string& path,
                                                 int deals) {
    const Error malformed = failure(kTournamentMalformed, kPairsFormatError);
    Result<OpenedText> opened = openedText(text, malformed, path);
    if (!opened) return opened.error();
    // Every result of the field counts its tables, whatever its contract.
    opened.value().everyLineNeeds = kTablesColumn;
    Result<PairsTournamentFile> pairs = readPairsBoards(opened.value(), malformed, path, deals);
    if (auto cut = cutAtStart(opened.value(), malformed, path)) return *cut;
    return pairs;
}

namespace {

// A tournament file is read first, then its deals: a file that cannot be read is reported
// as such.
template <class File>
Result<File> readTournament(const std::string& path, int cannotOpen,
                            Result<File> (*parse)(std::string_view, const std::string&, int)) {
    const Result<std::string> text = tournamentText(path, cannotOpen);
    if (!text) return text.error();
    const Result<int> deals = tournamentDealCount(path);
    if (!deals) return deals.error();
    return parse(text.value(), path, deals.value());
}

}  // namespace

Result<TeamTournamentFile> readTeamTournament(const std::string& path) {
    return readTournament(path, kCannotOpenTeam, parseTeamTournament);
}

Result<PairsTournamentFile> readPairsTournament(const std::string& path) {
    return readTournament(path, kCannotOpenPairs, parsePairsTournament);
}

ParsedLine ParseTournamentLogLine(std::string_view text, bool tenths, ResultSource source) {
    ParsedLine parsed;
    ResultLine& r = parsed.line;
    const auto fail = [&](std::string reason) {
        parsed.status = 6;
        parsed.reason = std::move(reason);
        return parsed;
    };
    // The columns between two fields stay blank: a field that runs into them ("-9990" in
    // the four columns of a score) is not cut short but refused.
    const auto overruns = [&](std::size_t last, std::size_t gapEnd) {
        return !state::TrimBlanks(columns(text, last + 1, gapEnd)).empty();
    };
    std::string contract = columns(text, 17, 20);
    contract.resize(4, ' ');
    if (contract.substr(1, 3) == "NTX") contract = contract.substr(0, 1) + "NX ";
    else if (contract.substr(1, 3) == "NT ") contract = contract.substr(0, 1) + "N  ";
    r.contract = contract;
    if (overruns(20, 24)) return fail("The contract runs past column 20.");
    if (contract == "****") {
        r.declarer = 4;
    } else if (contract == "P.O.") {
        r.declarer = 5;
    } else {
        const std::string letter = columns(text, 25, 25);
        const std::size_t seat = letter.size() == 1 ? std::string_view("NSEW").find(letter[0]) : std::string::npos;
        if (seat == std::string::npos) return fail("The declarer in column 25 is not N, S, E or W.");
        r.declarer = static_cast<int>(seat);
    }
    if (overruns(25, 32)) return fail("The declarer runs past column 25.");
    const std::optional<int> tricks = integerField(columns(text, 33, 35));
    if (!tricks) return fail("The tricks in columns 33-35 are no number.");
    if (overruns(35, 40)) return fail("The tricks run past column 35.");
    if (std::string fault = state::resultFault(contract, *tricks); !fault.empty()) {
        return fail(fault);
    }
    r.tricks = *tricks;
    const std::optional<int> ns = integerField(columns(text, 41, 44));
    if (!ns) return fail("The North-South score in columns 41-44 is no number.");
    if (overruns(44, 48)) return fail("The North-South score runs past column 44.");
    const std::string ewText = state::TrimBlanks(columns(text, 49, 52));
    const std::optional<int> ew = integerField(ewText);
    if (!ew) return fail("The East-West score in columns 49-52 is no number.");
    if (overruns(52, 56)) return fail("The East-West score runs past column 52.");
    if (*ns != 0 && !ewText.empty()) return fail("A score stands in both score columns.");
    r.nsScore = *ns != 0 ? *ns : -*ew;
    if (r.declarer >= 4 && r.nsScore != 0) return fail("A board not played or passed out has no score.");
    // Every played contract scores, made or not: no score is a line cut short or damaged.
    if (r.declarer < 4 && r.nsScore == 0) {
        return fail("The score of a played contract is missing from columns 41-44 and 49-52.");
    }
    const std::string resultText = columns(text, 57, 61);
    if (source == ResultSource::Log && r.declarer != 4 && state::TrimBlanks(resultText).empty()) {
        return fail("The result in columns 57-61 is missing.");
    }
    const std::optional<int> result = decimalField(resultText, tenths ? 10 : 1);
    if (!result) return fail("The result in columns 57-61 is no number.");
    if (tenths && *result < 0) return fail("Match points in columns 57-61 are never negative.");
    // The results log writes "****" alone for a board not played. In a tournament file it
    // may carry the result the field gave a table that did not play the board.
    if (source == ResultSource::Log && r.declarer == 4 && *result != 0) {
        return fail("A board not played has no result.");
    }
    if (overruns(61, 64)) return fail("The result runs past column 61.");
    r.result = *result;
    std::string tables = state::TrimBlanks(columns(text, 65, 67));
    if (!tables.empty() && tables.back() == '*') tables.pop_back();
    const std::optional<int> count = integerField(tables);
    if (!count || *count < 0) return fail("The tables in columns 65-67 are no count.");
    if (overruns(67, 69)) return fail("The tables run past column 67.");
    r.tables = *count;
    return parsed;
}

Result<std::vector<ResultLine>> readTournamentLogFile(const std::string& path, int deals,
                                                      bool tenths) {
    std::vector<ResultLine> own;
    const Result<std::string> read = platform::readWholeFile(path);
    if (!read) return own;  // no earlier results
    const Error malformed{kTournamentLogMalformed, Texts.message(kLogFormatError), 0};
    // A log damaged in a crash may hold a run of NUL bytes where its text was.
    state::TextFileReader scan = state::TextFileReader::fromText(read.value());
    while (!scan.atEnd()) {
        if (scan.readLine().find('\0') != std::string::npos) {
            return fileFault(malformed, path, scan.linesRead(),
                             "The line holds NUL bytes: the file is damaged.");
        }
    }
    state::TextFileReader file = state::TextFileReader::fromText(read.value());
    const auto nextLine = [&]() -> std::optional<state::MarkedRecord> {
        while (!file.atEnd()) {
            state::MarkedRecord r = state::ReadMarkedRecord(file);
            if (r.mark == '*') break;  // only comment lines were left
            if (r.mark != ' ' || !state::TrimBlanks(r.text).empty()) return r;
        }
        return std::nullopt;
    };
    const std::optional<state::MarkedRecord> summary = nextLine();
    if (!summary) return fileFault(malformed, path, 0, "The log is empty.");
    if (summary->mark != ' ' && summary->mark != '!') {
        return lineFault(malformed, path, *summary,
                         "The summary line is missing: the log begins with this line.");
    }
    int lastLine = summary->line;
    while (const std::optional<state::MarkedRecord> r = nextLine()) {
        const int board = static_cast<int>(own.size()) + 1;
        if (board > deals) {
            return lineFault(
                malformed, path, *r,
                "The session has " + std::to_string(deals) + " boards: this line is one too many.");
        }
        const std::string number = "#" + std::to_string(board);
        if (r->mark + state::TrimBlanks(columns(r->text, 9, 16)) != number) {
            return lineFault(malformed, path, *r,
                             "The line of board " + std::to_string(board) +
                                 " does not begin with \"" + number + "\" in columns 8-16.");
        }
        const Result<ResultLine> parsed = resultOf(*r, tenths, malformed, path, ResultSource::Log);
        if (!parsed) return parsed.error();
        own.push_back(parsed.value());
        lastLine = r->line;
    }
    if (static_cast<int>(own.size()) < deals) {
        return fileFault(malformed, path, lastLine,
                         "The log ends after " + std::to_string(own.size()) +
                             " board lines; the session has " + std::to_string(deals) + " boards.");
    }
    return own;
}

bool ReadTournamentLog() {
    if (CurrentTournamentFile.empty()) return true;
    const bool tenths =
        Glob.PairsTournament == 1 && Glob.PairsMethod == state::pairs_method::MatchPoints;
    const Result<std::vector<ResultLine>> own =
        ownResults(CurrentTournamentFile, Glob.BoardCount, isTeamLog(), tenths);
    if (!own) {
        records::HandFileStatus = kTournamentLogMalformed;
        records::ReportRecordError(own.error());
        return false;
    }
    applyOwnResults(own.value());
    return true;
}

FieldFigures fieldFigures(const std::vector<ResultLine>& results, int pairsMethod) {
    FieldFigures f;
    if (results.empty()) return f;
    int total = 0;
    for (const ResultLine& r : results) total += r.tables;
    f.tables = total;
    if (pairsMethod == state::pairs_method::Imps) {
        auto sumAgainst = [&](const ResultLine& base) {
            int sum = 0;
            for (const ResultLine& r : results) {
                const state::ImpComparison c = state::ImpsFromDifference(base.nsScore, r.nsScore);
                sum += r.tables * c.sign * std::min(c.imps, 17);
            }
            return sum;
        };
        const int sumA = sumAgainst(results.front());
        const int sumB = sumAgainst(results.back());
        if (sumA != 0 && sumB != 0) {
            f.crossImpFactor = (static_cast<double>(results.front().result) / sumA +
                                static_cast<double>(results.back().result) / sumB) / 2;
        }
    } else if (pairsMethod == state::pairs_method::MatchPoints) {
        int tiedTop = 0;
        for (const ResultLine& r : results) {
            if (r.result != results.front().result) break;
            tiedTop += r.tables;
        }
        int tiedBottom = 0;
        for (auto r = results.rbegin(); r != results.rend() && r->result == results.back().result; ++r) {
            tiedBottom += r->tables;
        }
        f.top = results.front().result + 5 * (tiedTop - 1);
        f.bottom = results.back().result - 5 * (tiedBottom - 1);
        if (10 * total == f.top + 10) {
            f.tables = total;
        } else if (f.bottom < 5) {
            f.tables = (f.top + 9) / 10 + 1;
        } else {
            f.tables = f.bottom * 2 / 10 + total;
        }
    }
    return f;
}

bool TournamentLines() {
    state::QVglob& g = Glob;
    Tournament.TournamentLinesError = 0;
    if (g.PairsTournament != 1 || Tournament.LoadedFieldBoard == g.BoardNumber) return true;
    Tournament.LoadedFieldBoard = 0;
    // The file is read whole, with every check of the session's start: it may have
    // changed since.
    const Result<std::string> text = tournamentText(CurrentTournamentFile, kCannotOpenPairs);
    const Result<PairsTournamentFile> field =
        text ? parsePairsTournament(text.value(), CurrentTournamentFile, g.BoardCount)
             : Result<PairsTournamentFile>(text.error());
    if (!field) {
        records::ReportRecordError(field.error());
        Tournament.TournamentLinesError = 1;
        return false;
    }
    Tournament.LoadedFieldBoard = g.BoardNumber;
    const std::vector<ResultLine>& results =
        field.value().boards[static_cast<std::size_t>(g.BoardNumber - 1)];
    g.TravelResultCount = static_cast<int>(results.size());
    for (std::size_t k = 0; k < results.size(); ++k) {
        const ResultLine& r = results[k];
        g.TravelingResults[k] = {r.contract, r.declarer, r.tricks, r.nsScore, r.result, r.tables};
    }
    const FieldFigures f = fieldFigures(results, g.PairsMethod);
    g.TravelTables = f.tables;
    g.TravelTop = f.top;
    g.TravelBottom = f.bottom;
    g.CrossImpFactor = f.crossImpFactor;
    return true;
}

bool StartTeamTournament(const std::string& file) {
    records::HandFileStatus = 0;
    const Result<TeamTournamentFile> team = readTeamTournament(file);
    if (!team) return refuse(team.error());
    const int deals = static_cast<int>(team.value().boards.size());
    const Result<std::vector<ResultLine>> own = ownResults(file, deals, true, false);
    if (!own) return refuse(own.error());

    ResetSession();
    if (!loadSessionDeals(file)) {
        clearTable();
        return false;
    }
    state::QVglob& g = Glob;
    g.ThreeTeamMatch = 1;
    CurrentTournamentFile = file;
    takeComments(team.value().comments);
    state::BoardScores& t = g.BoardScoreTable;
    for (std::size_t b = 0; b < team.value().boards.size(); ++b) {
        const auto& [a, third] = team.value().boards[b];
        t.OtherContract[b] = a.contract;
        t.ClosedRoomStatus[b] = a.declarer;
        t.OtherTricks[b] = a.tricks;
        t.OtherNsScore[b] = a.nsScore;
        t.ThirdContract[b] = third.contract;
        t.ThirdDeclarer[b] = third.declarer;
        t.ThirdTricks[b] = third.tricks;
        t.ThirdNsScore[b] = third.nsScore;
    }
    applyOwnResults(own.value());
    g.BoardNumber = leadingPlayedBoards();
    engine::EngineOptions.ScoringTactics = 1;
    network::NetStartSession();
    ResetTableDisplay();
    g.BoardNumber = leadingPlayedBoards();
    return true;
}

bool StartPairsTournament(const std::string& file) {
    records::HandFileStatus = 0;
    const Result<PairsTournamentFile> pairs = readPairsTournament(file);
    if (!pairs) return refuse(pairs.error());
    const int method = pairs.value().method;
    const int deals = static_cast<int>(pairs.value().boards.size());
    const Result<std::vector<ResultLine>> own =
        ownResults(file, deals, false, method == state::pairs_method::MatchPoints);
    if (!own) return refuse(own.error());

    ResetSession();
    if (!loadSessionDeals(file)) {
        clearTable();
        return false;
    }
    state::QVglob& g = Glob;
    g.PairsTournament = 1;
    g.PairsMethod = method;
    CurrentTournamentFile = file;
    Tournament.LoadedFieldBoard = 0;
    takeComments(pairs.value().comments);
    const std::vector<int>& values = pairs.value().values;
    g.DatumTable.fill(0);
    std::copy(values.begin(), values.end(), g.DatumTable.begin());
    g.FieldTotalCount = static_cast<int>(values.size());
    applyOwnResults(own.value());
    g.BoardNumber = 1;
    (void)TournamentLines();
    engine::EngineOptions.ScoringTactics = method == state::pairs_method::MatchPoints ? 0 : 1;
    network::NetStartSession();
    ResetTableDisplay();
    g.BoardNumber = leadingPlayedBoards();
    return true;
}

}  // namespace quorvel::game
