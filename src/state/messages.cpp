/*
 * Loads the interface texts for one of three languages into Texts: the messages, the box captions,
 * the help file path and four font slots. The messages come from the built-in English or Japanese
 * table, or from the English table overlaid with lines of a third-language file in the bin folder.
 * It also writes the built-in alert explanations into both Glob.AlertTexts tables. LoadLanguage
 * chooses among these, and messageText falls back to the English table when a loaded message is
 * empty.
 */
#include "state/messages.h"

#include <charconv>
#include <fstream>
#include <optional>

#include "platform/box_kinds.h"
#include "platform/file_paths.h"
#include "platform/text_codec.h"
#include "state/code_tables.h"
#include "state/qvglob.h"
#include "state/text_routines.h"

namespace quorvel::state {

LanguageTexts Texts;

namespace {

constexpr int kLocalisedCount = kMessageCount - kFirstLocalised;  // 280 lines
// Every alert line is stored at exactly this many characters.
constexpr std::size_t kAlertWidth = 25;

struct BuiltInAlert {
    int entry;
    std::array<std::string_view, 3> lines;
};
// The explanations of the engine's own conventional calls, the same in every language.
constexpr std::array<BuiltInAlert, 10> kBuiltInAlerts = {{
    {256, {"Cue bid.", "One round forcing."}},
    {257, {"Roman Key Card Blackwood", "(0314)"}},
    {258, {"Roman Key Card Blackwood", "(1430)"}},
    {259, {"0 or 3 key cards"}},
    {260, {"1 or 4 key cards"}},
    {261, {"2 or 5 key cards,", "without the trump queen"}},
    {262, {"2 or 5 key cards,", "with the trump queen"}},
    {263, {"Asks for the trump queen."}},
    {264, {"No trump queen."}},
    {265, {"Trump queen or", "10+ trumps between", "the combined hands"}},
}};

// Cuts the text to 25 characters or pads it with spaces: "Cue bid." gets 17 spaces added.
std::string alertLine(std::string_view text) {
    std::string line(text.substr(0, kAlertWidth));
    line.resize(kAlertWidth, ' ');
    return line;
}

// Blanks every entry after AlertBase in each line of the first table, then writes three lines for
// each built-in alert, padding a shorter alert with blank lines. Entries after AlertBase, four
// lines of them, are then copied into the second table, so both hold the same built-in alerts.
// Entries up to AlertBase are not touched.
void loadBuiltInAlerts() {
    AlertTextTable& ns = Glob.AlertTexts[0];
    for (auto& line : ns) {
        for (int entry = AlertBase + 1; entry < kAlertEntries; ++entry) line[entry] = alertLine("");
    }
    for (const BuiltInAlert& alert : kBuiltInAlerts) {
        for (int line = 0; line < 3; ++line) ns[line][alert.entry] = alertLine(alert.lines[line]);
    }
    for (int line = 0; line < 4; ++line) {
        for (int entry = AlertBase + 1; entry < kAlertEntries; ++entry) {
            Glob.AlertTexts[1][line][entry] = ns[line][entry];
        }
    }
}

void loadCaptions() {
    for (std::size_t i = 0; i < platform::kBoxCaptions.size(); ++i) {
        Texts.BoxCaptions[i] = std::string(platform::kBoxCaptions[i]);
    }
}

// The lines of an 8-bit text file one at a time, telling a read error from the end.
class LineReader {
public:
    explicit LineReader(const std::string& path) : m_in(platform::findPath(path)) {}
    bool isOpen() const { return m_in.is_open(); }
    // The next line without its end; empty after the end; false on a read error.
    bool next(std::string& line) {
        line.clear();
        // Past the end it returns true with an empty line. A getline that fails without a hard
        // error, as at the end of the file, also returns true, so only a read error stops the
        // caller.
        if (!m_in.eof() && !std::getline(m_in, line)) return !m_in.bad();
        // Drops the carriage return of CRLF files.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return !m_in.bad();
    }

private:
    std::ifstream m_in;
};

std::string decode(std::string_view bytes) {
    return platform::decodeText(bytes, platform::Codepage::Windows1252);
}

// The integer at the start of a line (after blanks), when it is a usable pixel height.
std::optional<int> fontHeight(std::string_view line) {
    // Leading spaces are skipped and from_chars stops at the first non-digit, so "17 px" gives 17.
    // A missing number, or one outside 1-200, leaves the caller's height unchanged.
    line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
    int height = 0;
    const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), height);
    if (ec != std::errc{} || height < 1 || height > 200) return std::nullopt;
    return height;
}

}  // namespace

void LoadEnglishMessages() {
    for (int i = 0; i < kMessageCount; ++i) Texts.MessageTexts[i] = EnglishMessageTable[i];
    loadCaptions();
    loadBuiltInAlerts();
}

void LoadJapaneseMessages() {
    for (int i = 0; i < kMessageCount; ++i) {
        // Entries 4 through kFirstLocalised, inclusive, keep their English text in Japanese.
        const bool fixed = i >= 4 && i <= kFirstLocalised;
        Texts.MessageTexts[i] = fixed ? EnglishMessageTable[i] : JapaneseMessageTable[i];
    }
    loadCaptions();
    loadBuiltInAlerts();
}

void LoadThirdLanguageMessages(const std::string& binFolder) {
    LineReader file(binFolder + "sorel3qv.txt");
    if (!file.isOpen()) return;
    std::string line;
    // Line n replaces message n + kFirstLocalised - 1, so the file's lines run through the
    // localised messages in order. A read error stops the loop, and the remaining messages stay
    // English.
    for (int n = 1; n <= kLocalisedCount; ++n) {
        if (!file.next(line)) return;
        const std::string_view text =
            line.size() > 10 ? std::string_view(line).substr(10, 117) : std::string_view{};
        Texts.MessageTexts[n + kFirstLocalised - 1] = decode(text);
    }
}

// Uses the same column-10 rule for any run of texts. At the end of the file it stops and leaves
// the remaining texts as they were.
void OverrideFromThirdLanguageFile(const std::string& path, std::span<std::string> texts) {
    auto file = TextFileReader::open(path);
    if (!file) return;
    for (std::string& text : texts) {
        if (file.value().atEnd()) return;
        const std::string line = file.value().readLine();
        text = platform::decodeText(line.size() > 10 ? line.substr(10, 117) : std::string(),
                                    platform::Codepage::Windows1252);
    }
}

// Each slot is a face name, a pixel height and a bold flag.
FontSlotSet EnglishFonts() {
    return {{{"Courier New", 17, true},
             {"Verdana", 13, false},
             {"Verdana", 18, false},
             {"Verdana", 17, false}}};
}

FontSlotSet JapaneseFonts(bool hasMeiryo) {
    if (hasMeiryo) {
        return {{{"ＭＳ ゴシック", 15, true},
                 {"メイリオ", 17, false},
                 {"メイリオ", 24, false},
                 {"メイリオ", 21, false}}};
    }
    return {{{"ＭＳ ゴシック", 15, true},
             {"ＭＳ Ｐゴシック", 12, false},
             {"ＭＳ Ｐゴシック", 15, true},
             {"ＭＳ Ｐゴシック", 14, false}}};
}

// After a caption line, the file gives three lines per slot (name, height, weight) in the slot
// order 3, 0, 1, 2. An empty name, an unusable height or a weight letter other than R or B keeps
// the current value. A read error stops the update, leaving the later slots as they are.
void LoadThirdLanguageFonts(const std::string& binFolder, FontSlotSet& fonts) {
    LineReader file(binFolder + "sorel3.def");
    if (!file.isOpen()) return;
    std::string line;
    if (!file.next(line)) return;  // line 1: the file's caption
    for (const int slot : {3, 0, 1, 2}) {
        FontSlot& font = fonts[slot];
        if (!file.next(line)) return;
        if (!line.empty()) font.name = decode(line);
        if (!file.next(line)) return;
        if (const auto height = fontHeight(line)) font.height = *height;
        if (!file.next(line)) return;
        const std::size_t letter = line.find_first_not_of(' ');
        if (letter != std::string::npos) {
            const char weight = line[letter];
            if (weight == 'R' || weight == 'r') font.bold = false;
            if (weight == 'B' || weight == 'b') font.bold = true;
        }
    }
}

// Returns up to `count` raw lines, undecoded. The result is shorter when the file ends early, and
// empty when the file cannot be opened.
std::vector<std::string> ThirdLanguageDefinitionLines(const std::string& binFolder, int count) {
    std::vector<std::string> lines;
    auto file = TextFileReader::open(binFolder + "sorel3.def");
    if (!file) return lines;
    while (static_cast<int>(lines.size()) < count && !file.value().atEnd()) {
        lines.push_back(file.value().readLine());
    }
    return lines;
}

// 1 selects Japanese, and 2 the third language laid over English with the English fonts as its
// base; any other value gives English.
void LoadLanguage(int language, const std::string& binFolder, const FontProbe& fontInstalled) {
    if (language == 1) {
        LoadJapaneseMessages();
        Texts.HelpFilePath = binFolder + "qvj.chm";
        // The probe may be empty; then Meiryo is treated as absent.
        Texts.FontSlots = JapaneseFonts(fontInstalled && fontInstalled("メイリオ"));
        return;
    }
    LoadEnglishMessages();
    Texts.HelpFilePath = binFolder + "qve.chm";
    Texts.FontSlots = EnglishFonts();
    if (language == 2) {
        LoadThirdLanguageMessages(binFolder);
        Texts.HelpFilePath = binFolder + "sorel3.chm";
        LoadThirdLanguageFonts(binFolder, Texts.FontSlots);
    }
}

std::string messageText(int index) {
    const std::size_t i = static_cast<std::size_t>(index);
    const std::string& text = Texts.MessageTexts[i];
    // An empty loaded text falls back to the English table at the same index.
    return text.empty() ? std::string(EnglishMessageTable[i]) : text;
}

}  // namespace quorvel::state
