#include "table/welcome_texts.h"

#include <algorithm>

#include "state/config.h"
#include "state/messages.h"
#include "state/output_words.h"
#include "state/qvglob.h"

namespace quorvel::table {

namespace {

// The lines that name a setting, by their entry.
constexpr int kSystemLine = 270;
constexpr int kSignalsLine = 273;
constexpr int kLevelLine = 275;
constexpr int kCursorLines = 277;  // four lines
constexpr int kSoundLines = 281;   // two lines
// The same lines for other settings than the ones the first text names.
constexpr int kLevelOf = 288;        // %1 the level, %2 the processor speed
constexpr int kLevelZero = 289;      // double-dummy play
constexpr int kSignalsOfBoth = 290;  // %1 the signals both sides play
constexpr int kSignalsBySide = 291;  // %1 one side's, %2 the other's
constexpr int kMouseLines = 292;     // four lines: no keyboard cursor
constexpr int kSoundOffLines = 296;  // two lines
constexpr int kCursorBarLine = 298;  // the cursor drawn as a bar

// The signals the first text of the line names: King from AK, 4th Best, Top from xxx.
constexpr const char* kNamedSignals = "King from AK, 4th Best, Top from xxx";

const std::string& entry(int n) {
    return state::Texts.MessageTexts[static_cast<std::size_t>(n)];
}

// An entry that replaces a line; one that a third-language file leaves empty reads in English.
std::string variant(int n) {
    const std::string& text = entry(n);
    return text.empty() ? std::string(state::EnglishMessageTable[static_cast<std::size_t>(n)])
                        : text;
}

std::string filled(std::string text, std::string_view marker, const std::string& value) {
    const std::size_t at = text.find(marker);
    if (at != std::string::npos) text.replace(at, marker.size(), value);
    return text;
}

// The systems installed for the two sides (code and title, as the convention card names
// them) in place of the name between the line's quotes.
std::string systemLine() {
    std::string line = entry(kSystemLine);
    const std::size_t open = line.find('\'');
    const std::size_t close = open == std::string::npos ? open : line.find('\'', open + 1);
    if (close == std::string::npos || Glob.SystemCodes[0].empty()) return line;
    const auto name = [](int side) {
        const std::string& code = Glob.SystemCodes[static_cast<std::size_t>(side)];
        const std::string& title = Glob.SystemTitles[static_cast<std::size_t>(side)];
        return title.empty() ? code : code + " - " + title;
    };
    std::string systems = name(0);
    if (Glob.SystemCodes[1] != Glob.SystemCodes[0]) systems += "' / '" + name(1);
    return line.replace(open + 1, close - open - 1, systems);
}

// One side's leads vs a suit contract in the words of the Signals dialog.
std::string sideSignals(const state::LeadAndCountSignals& s) {
    const auto choice = [](int value) { return static_cast<std::size_t>(std::clamp(value, 0, 2)); };
    return std::string(kLeadFromAKWords[s.LeadFromAKSuit == 1 ? 0 : 1]) + " from AK, " +
           std::string(kLengthLeadWords[choice(s.LengthLeadSuit)]) + ", " +
           std::string(kLeadFromxxxWords[choice(s.LeadFromxxxSuit)]) + " from xxx";
}

std::string signalsLine() {
    const std::string ns = sideSignals(state::Config.Signals[0]);
    const std::string ew = sideSignals(state::Config.Signals[1]);
    if (ns == ew) return ns == kNamedSignals ? entry(kSignalsLine) : filled(variant(kSignalsOfBoth), "%1", ns);
    const state::OutputWords& words = state::outputWords(state::Config.OutputLanguage);
    return filled(filled(variant(kSignalsBySide), "%1", std::string(words.northSouth) + " " + ns),
                  "%2", std::string(words.eastWest) + " " + ew);
}

std::string levelLine() {
    const int level = state::Config.PlayLevel;
    if (level == 3) return entry(kLevelLine);
    if (level <= 0) return variant(kLevelZero);
    return filled(filled(variant(kLevelOf), "%1", level >= 10 ? "X" : std::to_string(level)), "%2",
                  std::string(playLevelCpu(level)));
}

}  // namespace

std::string_view playLevelCpu(int level) {
    static constexpr std::string_view kSpeeds[] = {"",       "0.1GHz", "0.3GHz", "0.5GHz",
                                                   "1.0GHz", "1.5GHz", "2.0GHz", "3.0GHz",
                                                   "4.0GHz", "5.0GHz", "6.0GHz"};
    return kSpeeds[std::clamp(level, 0, 10)];
}

WelcomeLines welcomeLines() {
    WelcomeLines lines;
    for (int n = kWelcomeFirstEntry; n <= kWelcomeLastEntry; ++n) {
        lines[static_cast<std::size_t>(n - kWelcomeFirstEntry)] = entry(n);
    }
    const auto line = [&lines](int n) -> std::string& {
        return lines[static_cast<std::size_t>(n - kWelcomeFirstEntry)];
    };
    const state::QvConfig& c = state::Config;
    line(kSystemLine) = systemLine();
    line(kSignalsLine) = signalsLine();
    line(kLevelLine) = levelLine();
    if (c.KeyboardPlay == 0) {
        for (int i = 0; i < 4; ++i) line(kCursorLines + i) = variant(kMouseLines + i);
    } else if (c.CardDisplayType == 1 || c.CardSelectMark == 1) {
        line(kCursorLines) = variant(kCursorBarLine);
    }
    if (c.Sound != 1) {
        for (int i = 0; i < 2; ++i) line(kSoundLines + i) = variant(kSoundOffLines + i);
    }
    return lines;
}

}  // namespace quorvel::table
