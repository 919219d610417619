/*
 * Builds the manager's message tables. withTexts fills the ten fixed entries (About lines, blank
 * padding, box captions) and then copies one of two 74-text arrays into texts 1 to 74. The English
 * texts sit here and the Japanese ones come from kJapaneseTexts; the Japanese loader also swaps
 * two About lines. LoadMessagesThird works on a table already built, overwriting texts line by
 * line from a file.
 */
#include "compiler/syk_messages.h"

#include "platform/file_paths.h"
#include "platform/text_codec.h"
#include "state/text_routines.h"

namespace quorvel::compiler {

namespace {

// Position n-1 holds text n, which ends up as entry n+10, so the order of these lines is the order
// callers number them by.
const std::array<const char*, kSykTexts> kEnglish = {
    "Error: ",
    "Memory allocate error.",
    "  file not found.",
    "This system is used by NS or EW pair.",
    "Name already exists. Are you sure to overwrite?",
    "Creating bidding system takes a few minutes.",
    "Will you start to create?",
    "Are you sure to delete?",
    "Reference Bidding System not found.",
    "Cannot modify this bidding system.",
    "Creating successfully completed.",
    "Creating the Bidding System...",
    " Bidding System Data file(s) were found.",
    "Will you generate Bidding Rule Tables?",
    "No bidding system data files were found.",
    "This generator enables you to use your own bidding system in Quorvel.",
    "Attention:",
    "Defensive options you choose",
    "for NS (or EW) side system are",
    "used by the EW (or NS) pair.",
    "Please be careful when using",
    "different systems for NS and",
    "EW pairs.",
    "       &Bidding System Name (3 characters):",
    "  &Reference Bidding System Name:",
    "  Leave blank when using default",
    "  initial settings.",
    "Please use alphanumeric characters for Bidding System Name.",
    "Choose and load one of the following pre-defined",
    "settings.  After loading,  you can change or add",
    "conventions to your selected system.",
    "( ) May be replaced by balanced major raise.",
    "3NT Forcing Raise is extended to the",
    "opener's rebids.",
    "Splinter Bids are extended to the opener's ",
    "and responder's rebids.",
    "In competition :  All conventions are off.",
    "In competition :",
    "If the opponents double, all conventions are on.",
    "If the opponents overcall, all conventions are off.",
    "Simple Blackwood if there has been no agreement.",
    "If there is no agreed trump suit, the last bid is presumed a trump suit.",
    "In competition :",
    "All conventions are off.",
    "Cue bid is Stayman.",
    "Recommendation : ",
    "If you use the \"Strong Artificial 2C Opening\", these conventions are",
    "also applied after a sequence 2C-2D-2NT.",
    "In competition :  All conventions are off.",
    "When partner's opening bid is overcalled by an opponent,",
    "a double by responder is for takeout.",
    "When partner's  opening bid is doubled, 2NT by responder is as a limit raise and",
    "a new suit response is forcing at the one-level.",
    "When partner's opening bid is overcalled by an opponent, a jump shift is weak.",
    "When partner's opening bid is overcalled by an opponent, a jump raise is preemptive,",
    "and a cue bid shows a game invitation or better hand with support.",
    "If this option is off, a jump raise is a limit raise, and a cue bid is game forcing.",
    "When both sides have found a fit, and the opponents have bid",
    "three of the suit immediately below the opener's (or responder's)",
    "suit, a double is not for penalty and becomes a game try. ",
    "After partner has responded one in a major suit and RHO overcalls",
    "a double by opener shows exactly 3-card support to partner's major suit.",
    "These conventions are used",
    "only in the direct position.",
    "If partner has made a takeout double or a simple suit overcall, and right-hand",
    "opponent has raised opener's suit, a double is for takeout, showing unbid two suits.",
    "4C and 4D shows at least 5-5 in the bid suit and the unbid major.",
    "2NT forces the doubler to bid 3C, enabling to sign off with a weak hand.",
    "Non-jump bid at the 3-level is constructive.",
    "After an opponent has opened one of a suit, partner passes, and RHO bids",
    "one of another suit, a 1NT overcall is for takeout and shows moderate",
    "values with 5-4 or better in the two unbid suits.",
    "     New choices take effect after you restart Quorvel.",
    "Show this message each time.",
};

}  // namespace

// The Japanese texts are in syk_messages_ja.cpp.
extern const std::array<const char*, kSykTexts> kJapaneseTexts;

namespace {

SykMessages withTexts(const std::array<const char*, kSykTexts>& texts) {
    SykMessages m;
    // The About box's lines below its title and version.
    m.entries[0] = "Quorvel";
    m.entries[1] = "Bidding systems for the computer players";
    m.entries[2] = "of the Quorvel bridge suite";
    m.entries[3] = "";
    m.entries[4] = std::string(80, ' ');
    m.entries[5] = std::string(10, ' ');
    m.entries[6] = "Error";
    m.entries[7] = "Information";
    m.entries[8] = "Confirmation";
    m.entries[9] = "Warning";
    // text(n) writes entries[9+n], so texts[0] becomes entry 11 and texts[73] entry 84.
    for (int n = 1; n <= kSykTexts; ++n) m.text(n) = texts[static_cast<std::size_t>(n - 1)];
    return m;
}

}  // namespace

SykMessages LoadMessagesEnglish() {
    return withTexts(kEnglish);
}

SykMessages LoadMessagesJapanese() {
    // Only entries 2 and 3 change. The title, the blanks and the four captions stay as withTexts
    // set them, in English.
    SykMessages m = withTexts(kJapaneseTexts);
    m.entries[1] = "コンピュータープレーヤーの";
    m.entries[2] = "ビディングシステム";
    return m;
}

void LoadMessagesThird(SykMessages& messages, const std::filesystem::path& binFolder) {
    auto file = state::TextFileReader::open(binFolder / "sorel3syk.txt");
    // A file that cannot be opened returns before any text is touched.
    if (!file) return;
    // The loop stops at text 74 or at the end of the file, whichever comes first, and texts beyond
    // a short file keep their earlier values.
    for (int n = 1; n <= kSykTexts && !file.value().atEnd(); ++n) {
        const std::string line = file.value().readLine();
        // The first ten characters are skipped and at most 117 kept, so a 50-character line gives
        // 40 characters. A line of ten characters or fewer overwrites its text with an empty one.
        const std::string text = line.size() > 10 ? line.substr(10, 117) : std::string{};
        // Each line is converted from Windows-1252, so the table holds UTF-8 like the built-in
        // texts.
        messages.text(n) = platform::decodeText(text, platform::Codepage::Windows1252);
    }
}

}  // namespace quorvel::compiler
