/*
 * Builds the header lines of score sheets and hand records from the session's state and options.
 * sheetHeaderOfSession gathers the session kind, the time, the systems, the level and the source
 * lines into a SheetHeaderInput. sheetHeaderLines lays that input out in fixed columns, and
 * WriteSheetHeader appends the lines with CR LF. The time comes through a replaceable function
 * pointer, so the interface or a test can set its format. autoPlayerHeaderLines lays out the
 * closed room's own two lines with the same systems line.
 */
#include "records/sheet_header.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <utility>

#include "platform/text_codec.h"
#include "records/deal_set.h"
#include "records/symbol_language.h"
#include "state/code_tables.h"
#include "state/config.h"
#include "state/qvglob.h"

namespace quorvel::records {

namespace {

constexpr const char* kEol = "\r\n";

// Cuts the text first, so a long text cannot push the later columns to the right.
std::string cutOrPadded(std::string_view text, std::size_t width) {
    return padded(text.substr(0, width), width);
}

std::string rightAligned(int value, std::size_t width) {
    std::string text = std::to_string(value);
    // Only pads and never cuts: 7 at width 2 gives " 7", while 123 at width 2 stays "123".
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string latin(std::string_view utf8) {
    return platform::encodeText(utf8, platform::Codepage::Windows1252);
}

// The first `count` characters of a UTF-8 text.
std::string firstCharacters(std::string_view utf8, std::size_t count) {
    std::size_t end = 0;
    // Each step moves past one lead byte and then past any continuation bytes (10xxxxxx), so a
    // two-byte "é" counts as one character and is never split.
    for (std::size_t n = 0; end < utf8.size() && n < count; ++n) {
        ++end;
        while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) ++end;
    }
    return std::string(utf8.substr(0, end));
}

// A source line in both forms: Windows-1252 for files, UTF-8 for the printer.
void addSourceLine(SheetHeaderInput& in, const std::string& utf8) {
    // Both vectors grow together, so index i names the same line in each.
    in.sourceLines.push_back(latin(utf8));
    in.sourceTexts.push_back(utf8);
}

// "[Bidding System] NS:ACS EW:ACS   [Level] " and the level code; "Symbol:" and the
// language in columns 72-80 when it is not English (`blanksBeforeSymbol` after the code).
std::string systemsLine(int language, std::string_view ns, std::string_view ew,
                        std::string_view level, std::size_t blanksBeforeSymbol) {
    const SymbolWords& words = SymbolLanguage(language);
    std::string line = "[Bidding System] " + words.northSouthWord + ":" + cutOrPadded(ns, 3) + " " +
                       words.eastWestWord + ":" + cutOrPadded(ew, 3) + "   [Level] " +
                       std::string(level);
    // Language 0 writes no "Symbol:" field. Otherwise the field follows the level code after the
    // given run of blanks, with the number right-aligned in 2 columns.
    if (language != 0) {
        line += std::string(blanksBeforeSymbol, ' ') + "Symbol:" + rightAligned(language, 2);
    }
    return line;
}

std::string defaultDateTime() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // localtime_r fills the caller's struct rather than shared static storage. The 19-character
    // result fits the 32-byte buffer.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
    return text;
}

DateTimeSource g_dateTime = defaultDateTime;

}  // namespace

std::string SessionKindName(const SessionKindFlags& f) {
    using state::SessionKindLongNames;

    // The rules are tried in order, and the first match wins. A 2-team match not in Play mode, or
    // a table-A recording mode, is named 2-team match; a 2-team match in Play mode is Play Hand
    // Records. A pairs method other than IMPs or Butler is named match points.
    auto name = [](int kind) { return std::string(SessionKindLongNames[kind]); };
    if (f.review) return name(state::kReviewHandRecordsKind);
    if (f.follow) return name(state::kFollowHandRecordsKind);
    if ((f.twoTeam && !f.play) || f.recordResultsMode == state::record_results::TableA)
        return name(state::kTwoTeamMatchKind);
    if (f.twoTeam) return name(state::kPlayHandRecordsKind);
    if (f.threeTeam || f.recordResultsMode == state::record_results::TablesAB)
        return name(state::kThreeTeamMatchKind);
    if (f.pairs) {
        if (f.pairsMethod == state::pairs_method::Imps) return name(state::kPairsImpKind);
        if (f.pairsMethod == state::pairs_method::Butler) return name(state::kPairsButlerKind);
        return name(state::kPairsMatchPointKind);
    }
    return name(state::kPracticeKind);
}

std::string LevelCode(int aggressivenessNS, int aggressivenessEW, int playLevel,
                      int doubleDummyDefense, int doubleDummyPartner) {
    // Each aggressiveness is clamped to 1..4 and mapped to A..D, so 0 gives "A" and 7 gives "D".
    // Play levels of 10 or more give "X", and negative ones give "0". The mark table is indexed by
    // defence, then partner. For example, (2, 3, 5, on, off) gives "BC-5c".
    auto letter = [](int type) { return static_cast<char>('A' + std::clamp(type, 1, 4) - 1); };
    std::string code;
    code += letter(aggressivenessNS);
    code += letter(aggressivenessEW);
    code += '-';
    code += playLevel >= 10 ? 'X' : static_cast<char>('0' + std::clamp(playLevel, 0, 9));
    const char marks[2][2] = {{' ', 'p'}, {'c', 'd'}};
    code += marks[doubleDummyDefense != 0 ? 1 : 0][doubleDummyPartner != 0 ? 1 : 0];
    return code;
}

std::vector<std::string> sheetHeaderLines(const SheetHeaderInput& in) {
    std::vector<std::string> lines;
    std::string first = " " + cutOrPadded(kProductName, 16) + "V" + std::string(kProductVersion) +
                        std::string(10, ' ') + cutOrPadded(in.sessionKindName, 21);
    const int blanks = 26 - static_cast<int>(in.dateTime.size());
    if (blanks > 0) first += std::string(static_cast<std::size_t>(blanks), ' ');
    lines.push_back(first + in.dateTime);
    lines.push_back(
        systemsLine(in.outputLanguage, in.nsSystem, in.ewSystem, cutOrPadded(in.levelCode, 5), 25));
    lines.insert(lines.end(), in.sourceLines.begin(), in.sourceLines.end());
    return lines;
}

std::vector<std::string> autoPlayerHeaderLines(std::string_view dateTime, int outputLanguage,
                                               std::string_view nsSystem, std::string_view ewSystem,
                                               std::string_view levelCode4) {
    std::string first = " " + std::string(kProductName) + "  Auto Player  " +
                        std::string(kProductVersion) + "  (Closed Room) ";
    // The blanks are capped at 29, so the date cannot move further right; a 19-character date gets
    // 12 blanks.
    const int blanks = std::min(29, 31 - static_cast<int>(dateTime.size()));
    if (blanks > 0) first += std::string(static_cast<std::size_t>(blanks), ' ');
    return {first + std::string(dateTime),
            systemsLine(outputLanguage, nsSystem, ewSystem, cutOrPadded(levelCode4, 4), 26)};
}

SessionKindFlags sessionKindOfSession() {
    const state::QVglob& g = state::Glob;
    SessionKindFlags kind;
    // Any nonzero session value counts as set.
    kind.review = g.ReviewHandRecords != 0;
    kind.follow = g.FollowHandRecords != 0;
    kind.play = g.PlayHandRecords != 0;
    kind.twoTeam = g.TwoTeamMatch != 0;
    kind.threeTeam = g.ThreeTeamMatch != 0;
    kind.pairs = g.PairsTournament != 0;
    kind.pairsMethod = g.PairsMethod;
    kind.recordResultsMode = g.RecordResultsMode;
    return kind;
}

SheetHeaderInput sheetHeaderOfSession() {
    const state::QVglob& g = state::Glob;
    const state::QvConfig& c = state::Config;
    SheetHeaderInput in;
    const SessionKindFlags kind = sessionKindOfSession();
    in.sessionKindName = SessionKindName(kind);
    in.dateTime = currentDateTimeText();
    in.outputLanguage = c.OutputLanguage;
    in.nsSystem = g.SystemCodes[0];
    in.ewSystem = g.SystemCodes[1];
    in.levelCode = LevelCode(c.BiddingAggressivenessNS, c.BiddingAggressivenessEW, c.PlayLevel,
                             c.DoubleDummyDefense, c.DoubleDummyPartner);
    // File names are the file system's (UTF-8), titles the session's texts.
    if (kind.review || kind.follow || kind.play) {
        addSourceLine(in, "[Hand Record] " + g.SessionFileName);
    } else if (kind.pairs || kind.threeTeam) {
        addSourceLine(in, "[Tournament] " + firstCharacters(g.TournamentTitles[0], 67));
        addSourceLine(in, std::string(13, ' ') + firstCharacters(g.TournamentTitles[1], 67));
    } else if (g.SessionFromFile == 1) {
        addSourceLine(in, "[File] " + g.SessionFileName);
    }
    return in;
}

void WriteSheetHeader(std::string& out, std::string_view indent) {
    // The input is rebuilt on every call, so each header carries the current time and options.
    for (const std::string& line : sheetHeaderLines(sheetHeaderOfSession())) {
        out.append(indent).append(line).append(kEol);
    }
}

DateTimeSource setDateTimeSource(DateTimeSource source) {
    // A null source restores the default format. The previous source is returned, so a caller can
    // put it back.
    return std::exchange(g_dateTime, source != nullptr ? source : defaultDateTime);
}

std::string currentDateTimeText() {
    return g_dateTime();
}

}  // namespace quorvel::records
