/*
 * Parses one fixed-column rule line into a ParsedRule: the call, flags, point, trick, distribution
 * and control ranges, per-suit lengths and honour patterns, and the tail codes. RuleLineReader
 * keeps two copies of the line: the original and a normalised one in which chosen blank columns
 * read as '0'. Fields are read from the normalised copy, while blank checks use the original.
 * CallRunState is shared across consecutive lines, so a line with blank call columns continues the
 * previous call. Problems become messages instead of stopping the parse, so one line can report
 * several errors.
 */
#include "compiler/rule_line_parser.h"

#include <algorithm>
#include <array>
#include <utility>

namespace quorvel::compiler {

namespace {

// A letter's index here is the strain stored in the rule, 0-4; readCall gives X, XX and P the
// strains 5-7.
constexpr std::string_view kStrainLetters = "CDHSN";
// The letters come in groups of four, one group per suit in C, D, H, S order, padded with '.'.
// lengthBound divides the index by 4 to find the suit, so the position of each letter fixes its
// RelativeLength value.
constexpr std::string_view kRelativeLetters = "CLc.DId.HEh.SPs";
constexpr std::array<char, 4> kSuitLetters = {'C', 'D', 'H', 'S'};

// honourCodeOf compares a suit's three honour columns with these patterns exactly, spaces
// included, and returns the code paired with the first match.
constexpr std::array<std::pair<std::string_view, int>, 32> kHonourPatterns = {{
    {"0  ", 48}, {"1  ", 49}, {"2  ", 50}, {"3  ", 51}, {"4  ", 52}, {"5  ", 53}, {"6  ", 54},
    {"7  ", 26}, {"1% ", 57}, {"2% ", 58}, {"3% ", 59}, {"4% ", 60}, {"5% ", 61}, {"6% ", 62},
    {"1> ", 12}, {"2> ", 13}, {"3> ", 14}, {"4> ", 15}, {"A  ", 26}, {"AK ", 22}, {"AQ ", 25},
    {"AKQ", 21}, {"K  ", 38}, {"KQ ", 37}, {"Q  ", 41}, {"A--", 16}, {"AK-", 20}, {"A-Q", 17},
    {"-K-", 4},  {"-KQ", 5},  {"--Q", 1},  {"---", 0},
}};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Two columns as a number 0-99, -1 when not both digits.
int twoDigits(char a, char b) {
    // For example, '1','7' gives 17. A blank in either column gives -1, which is why normalise
    // fills the blank tens columns of the minimums with '0'.
    return isDigit(a) && isDigit(b) ? (a - '0') * 10 + (b - '0') : -1;
}

// A trick count: a digit, or A-D for 10-13; -1 otherwise.
int trickValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'D') return 10 + (c - 'A');
    return -1;
}

// A control count: a digit, or A-C for 10-12; -1 otherwise.
int countValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'C') return 10 + (c - 'A');
    return -1;
}

class RuleLineReader {
public:
    // o reads the original copy and n the normalised one, both with 1-based column numbers as used
    // in the messages. normalise reads column 80 without a length check, so the line needs at
    // least 80 columns.
    RuleLineReader(const ModuleLine& line, bool testMode)
        : m_orig(line.columns), m_norm(line.columns), m_testMode(testMode) {}

    ParsedRule run(const AuctionEnd& end, CallRunState& runs);

private:
    char o(int col) const { return m_orig[static_cast<std::size_t>(col - 1)]; }
    char n(int col) const { return m_norm[static_cast<std::size_t>(col - 1)]; }
    // This reads the original copy, so a blank that normalise turned into '0' still counts as
    // blank.
    bool origBlank(std::initializer_list<int> cols) const {
        for (const int c : cols) {
            if (o(c) != ' ') return false;
        }
        return true;
    }
    // Messages are collected, not thrown. The bool marks a warning, and errorCount leaves warnings
    // out.
    void error(std::string text) { m_out.messages.push_back({std::move(text), false}); }
    void warning(std::string text) { m_out.messages.push_back({std::move(text), true}); }

    void normalise();
    void callRun(CallRunState& runs);
    void readCall(const AuctionEnd& end, const std::string& token);
    void readFlagsAndAlert();
    void readTotalPoints();
    void readVulnerability();
    void readHighCardPoints();
    void readTricksOrDistribution();
    void readPlayingTricks();
    void readDistributionPoints();
    void readControls();
    void readSuit(int suit);
    int lengthBound(char c, int suit) const;
    void readTail();

    std::string m_orig;
    std::string m_norm;
    bool m_testMode;
    ParsedRule m_out;
};

// Columns in the first list read as '0' when blank; these include EOT (73) and STP (79), so a
// blank in either reads as 0 in callRun and readTail. The second loop pads a one-digit maximum
// written in the units column, turning ' 9' into '09'. The separator columns in the third list
// must be blank.
void RuleLineReader::normalise() {
    for (const int col :
         {11, 13, 14, 15, 17, 18, 25, 26, 33, 37, 41, 45, 49, 53, 57, 61, 65, 69, 73, 79}) {
        if (n(col) == ' ') m_norm[static_cast<std::size_t>(col - 1)] = '0';
    }
    // A right-aligned one-digit maximum.
    for (const int col : {20, 28, 39}) {
        if (n(col) == ' ' && n(col + 1) != ' ') m_norm[static_cast<std::size_t>(col - 1)] = '0';
    }
    for (const int col : {16, 22, 31, 44, 48, 52, 56, 60, 64, 68, 72, 74, 76, 78, 80}) {
        if (n(col) != ' ') error("Column " + std::to_string(col) + " must be blank :");
    }
}

// A call in columns 8-9 starts a new entry: ' P' and ' X' are moved left to match 'P ' and 'X ',
// and the run takes this line's EOT, ST and STP. A duplicate or over-limit call is reported but
// still becomes runs.call, so the rest of the line is parsed against it. A blank call continues
// the previous one and must match its EOT. ST and STP are compared on every line, which on a new
// call's line matches trivially.
void RuleLineReader::callRun(CallRunState& runs) {
    std::string token{o(8), o(9)};
    if (token != "  ") {
        if (token == " P") token = "P ";
        if (token == " X") token = "X ";
        if (std::find(runs.seen.begin(), runs.seen.end(), token) != runs.seen.end()) {
            error("Duplicate Bids :");
        } else if (runs.seen.size() >= CallRunState::kMaxRuns) {
            error("Too many bids in one sequence :");
        } else {
            runs.seen.push_back(token);
        }
        runs.call = token;
        runs.eot = n(73);
        runs.st = n(75);
        runs.stp = n(79);
    } else if (runs.call.empty()) {
        // Returning here leaves runs.call empty, and readCall then skips the line without a second
        // message.
        error("Bid missing :");
        return;
    } else if (n(73) != runs.eot) {
        error("EOT mismatched :");
    }
    if (n(75) != runs.st) error("ST  mismatched :");
    if (n(79) != runs.stp) error("STP mismatched :");
}

void RuleLineReader::readCall(const AuctionEnd& end, const std::string& token) {
    rules::RuleFields& f = m_out.fields;
    if (token.empty()) return;  // a continuation line without a call: already reported
    if (token == "X " || token == "XX" || token == "P ") {
        // The call byte keeps the strain in the high nibble and the level in the low one: 3N is
        // strain 4, level 3, giving 4*16+3 = 67, and a pass is 7*16+0 = 112.
        f.strain = static_cast<std::uint8_t>(token == "X " ? 5 : token == "XX" ? 6 : 7);
        f.level = 0;
    } else {
        const std::size_t strain = kStrainLetters.find(token[1]);
        const bool levelOk = token[0] >= '1' && token[0] <= '7';
        if (strain == std::string_view::npos) error("SUIT   error : ");
        if (!levelOk) error("LEVEL  error : ");
        // A bad suit or level returns before the legality check, leaving m_out.call unset;
        // readSuit compares it with kBadCall.
        if (strain == std::string_view::npos || !levelOk) return;
        f.strain = static_cast<std::uint8_t>(strain);
        f.level = static_cast<std::uint8_t>(token[0] - '0');
    }
    if (!callIsLegal(end, f.level, f.strain)) error("Bid Seq. error : ");
    m_out.call = static_cast<CallByte>(f.strain * 16 + f.level);
}

void RuleLineReader::readFlagsAndAlert() {
    rules::RuleFields& f = m_out.fields;
    if (n(10) == '%') {
        f.ill = true;
    } else if (n(10) != ' ') {
        error("ILL    error : ");
    }
    if (n(11) >= '0' && n(11) <= '7') {
        f.priority = static_cast<std::uint8_t>(n(11) - '0');
    } else {
        error("PRT error :");
    }
    if (n(12) == '$') {
        f.wk = true;
    } else if (n(12) != ' ') {
        error("WK     error : ");
    }
    // The alert code must be 0-255: '2','5','5' gives 255, while '3','0','0' gives 300 and is
    // rejected. Blank columns here were already turned into '0' by normalise.
    const int hundreds = isDigit(n(13)) ? n(13) - '0' : -1;
    const int rest = twoDigits(n(14), n(15));
    const int alert = hundreds < 0 || rest < 0 ? -1 : hundreds * 100 + rest;
    if (alert >= 0 && alert <= 255) {
        f.alert = static_cast<std::uint8_t>(alert);
    } else {
        error("ALT error :");
    }
}

// A '-' in column 19 turns the range on. If column 19 is blank, columns 17, 18, 20 and 21 must
// also be blank in the original. The minimum may go up to 31; the maximum may go up to 30 and must
// not fall below the minimum. '12-15' gives 12 to 15, while '12- 9' is padded to 09 and rejected.
void RuleLineReader::readTotalPoints() {
    rules::RuleFields& f = m_out.fields;
    if (n(19) == ' ') {
        if (!origBlank({17, 18, 20, 21})) error("TP     error : ");
        return;
    }
    if (n(19) != '-') {
        error("TP     error : ");
        return;
    }
    const int min = twoDigits(n(17), n(18));
    if (min < 0 || min > 31) {
        error("TPMIN   error : ");
    } else {
        f.tpMin = static_cast<std::uint8_t>(min);
    }
    // With no maximum given, tpMax keeps the value it started with.
    if (n(20) == ' ' && n(21) == ' ') return;
    const int max = twoDigits(n(20), n(21));
    if (max < 0 || max > 30 || max < f.tpMin) {
        error("TPMAX   error : ");
    } else {
        f.tpMax = static_cast<std::uint8_t>(max);
    }
}

void RuleLineReader::readVulnerability() {
    // Only these seven two-column codes are accepted. The two-letter forms all have vlKind 3 and
    // differ in vlPair.
    static constexpr std::array<std::pair<std::string_view, std::pair<int, int>>, 7> kCodes = {{
        {"  ", {0, 0}},
        {"N ", {1, 0}},
        {"V ", {2, 0}},
        {"NN", {3, 0}},
        {"NV", {3, 1}},
        {"VN", {3, 2}},
        {"VV", {3, 3}},
    }};
    const std::string code{n(23), n(24)};
    for (const auto& [text, value] : kCodes) {
        if (code == text) {
            m_out.fields.vlKind = static_cast<std::uint8_t>(value.first);
            m_out.fields.vlPair = static_cast<std::uint8_t>(value.second);
            return;
        }
    }
    error("VL     error : ");
}

// Follows the total-points layout, except that column 27 may hold '+', kept as hcpMinMark, and
// column 30 may hold a trailing '-', kept as hcpMaxMark. A blank maximum with '-' in column 30 is
// accepted and sets only the mark.
void RuleLineReader::readHighCardPoints() {
    rules::RuleFields& f = m_out.fields;
    const char mark = n(27);
    if (mark == ' ') {
        if (!origBlank({25, 26, 28, 29, 30})) error("HCP    error : ");
        return;
    }
    if (mark != '-' && mark != '+') {
        error("HCP    error : ");
        return;
    }
    f.hcpMinMark = mark == '+';
    const int min = twoDigits(n(25), n(26));
    if (min < 0 || min > 31) {
        error("HCPMIN  error : ");
    } else {
        f.hcpMin = static_cast<std::uint8_t>(min);
    }
    bool maxOk = n(30) == ' ' || n(30) == '-';
    if (n(28) != ' ' || n(29) != ' ') {
        const int max = twoDigits(n(28), n(29));
        maxOk = maxOk && max >= 0 && max <= 30 && max >= f.hcpMin;
        if (maxOk) f.hcpMax = static_cast<std::uint8_t>(max);
    }
    if (!maxOk) {
        error("HCPMAX  error : ");
    } else {
        f.hcpMaxMark = n(30) == '-';
    }
}

void RuleLineReader::readTricksOrDistribution() {
    // Columns 33-36 hold playing tricks when column 32 is 'P' and distribution points when it is
    // blank. Both store into plyDpMin and plyDpMax.
    if (n(32) == 'P') {
        m_out.fields.ply = true;
        readPlayingTricks();
    } else if (n(32) == ' ') {
        readDistributionPoints();
    } else {
        error("PLY    error : ");
    }
}

// Each trick count is one column, with A-D standing for 10-13, so 'A-D' means 10 to 13. The marks
// in columns 34 and 36 follow the HCP pattern.
void RuleLineReader::readPlayingTricks() {
    rules::RuleFields& f = m_out.fields;
    const char mark = n(34);
    if (mark == ' ') {
        if (!origBlank({33, 35, 36})) error("PLY     error : ");
        return;
    }
    if (mark != '-' && mark != '+') {
        error("PLY     error : ");
        return;
    }
    f.trickMinMark = mark == '+';
    const int min = trickValue(n(33));
    if (min < 0) {
        error("PLYMIN  error : ");
    } else {
        f.plyDpMin = static_cast<std::uint8_t>(min);
    }
    bool maxOk = n(36) == ' ' || n(36) == '-';
    if (n(35) != ' ') {
        const int max = trickValue(n(35));
        maxOk = maxOk && max >= 0 && max >= f.plyDpMin;
        if (maxOk) f.plyDpMax = static_cast<std::uint8_t>(max);
    }
    if (!maxOk) {
        error("PLYMAX  error : ");
    } else {
        f.trickMaxMark = n(36) == '-';
    }
}

// Distribution points take one digit each and only '-'. Since column 33 is normalised, ' -5' reads
// as 0 to 5 and '2-5' as 2 to 5.
void RuleLineReader::readDistributionPoints() {
    rules::RuleFields& f = m_out.fields;
    if (n(34) == ' ') {
        if (!origBlank({33, 35, 36})) error("DP      error : ");
        return;
    }
    if (n(36) != ' ') error("Column 36 must be blank :");
    if (n(34) != '-') {
        error("DP     error : ");
        return;
    }
    if (!isDigit(n(33))) {
        error("DPMIN   error : ");
    } else {
        f.plyDpMin = static_cast<std::uint8_t>(n(33) - '0');
    }
    if (n(35) == ' ') return;
    if (!isDigit(n(35)) || n(35) - '0' < f.plyDpMin) {
        error("DPMAX   error : ");
    } else {
        f.plyDpMax = static_cast<std::uint8_t>(n(35) - '0');
    }
}

// The minimum is a single column, with A-C for 10-12; the maximum uses two columns and may go up
// to 12, so 'A-12' gives 10 to 12. Unlike the point fields, a blank column 38 returns without
// checking that the other columns are blank.
void RuleLineReader::readControls() {
    rules::RuleFields& f = m_out.fields;
    if (n(38) == ' ') return;  // no count condition
    if (n(38) != '-') {
        error("CNT    error : ");
        return;
    }
    const int min = countValue(n(37));
    if (min < 0) {
        error("CNTMIN  error : ");
    } else {
        f.cntMin = static_cast<std::uint8_t>(min);
    }
    if (n(39) == ' ' && n(40) == ' ') return;
    const int max = twoDigits(n(39), n(40));
    if (max < 0 || max > 12 || max < f.cntMin) {
        error("CNTMAX  error : ");
    } else {
        f.cntMax = static_cast<std::uint8_t>(max);
    }
}

// A digit, or a letter of another suit as a RelativeLength; -1 when neither.
int RuleLineReader::lengthBound(char c, int suit) const {
    if (isDigit(c)) return c - '0';
    const std::size_t k = kRelativeLetters.find(c);
    // For hearts (suit 2), 'C' at index 0 gives kRelativeLengthBase + 0, while 'E' at index 9
    // falls in the hearts group and is rejected. '.' is rejected explicitly because it only pads
    // the groups.
    if (c == '.' || k == std::string_view::npos || static_cast<int>(k / 4) == suit) return -1;
    return static_cast<int>(rules::kRelativeLengthBase + k);
}

void RuleLineReader::readSuit(int suit) {
    rules::SuitCondition& s = m_out.fields.suits[static_cast<std::size_t>(suit)];
    // Each suit takes eight columns, starting at 41, 49, 57 and 65: a length minimum, '-', a
    // maximum, a blank, and three honour columns. A bound given without '-' is an error. Because
    // column 41+8k is normalised, a blank minimum before '-' reads as 0.
    const int base = 41 + 8 * suit;
    const std::string name(1, kSuitLetters[static_cast<std::size_t>(suit)]);
    const bool suitBid = m_out.call != kBadCall && m_out.fields.strain <= 3;
    // Only in test mode, and only for a suit bid: a bound whose rules::relativeLengthSuit differs
    // from the bid's strain produces a warning, not an error.
    auto warnOtherSuit = [&](int bound, const char* which) {
        if (m_testMode && suitBid && rules::isRelativeLength(static_cast<unsigned>(bound)) &&
            static_cast<int>(rules::relativeLengthSuit(static_cast<unsigned>(bound))) !=
                m_out.fields.strain) {
            warning(name + which + " warning: ");
        }
    };
    if (n(base + 1) == '-') {
        const int min = lengthBound(n(base), suit);
        if (min < 0) {
            error(name + "LMIN  error : ");
        } else {
            s.lengthMin = static_cast<std::uint8_t>(min);
            warnOtherSuit(min, "LMIN");
        }
        if (n(base + 2) != ' ') {
            const int max = lengthBound(n(base + 2), suit);
            if (max < 0) {
                error(name + "LMAX  error : ");
            } else {
                s.lengthMax = static_cast<std::uint8_t>(max);
                warnOtherSuit(max, "LMAX");
            }
        }
    } else if (n(base + 1) != ' ') {
        error(name + "L     error : ");
    }
    // The honour pattern is read from the normalised copy, in which a blank first column has
    // become '0', so an empty pattern is looked up as '0  '.
    const int code = honourCodeOf(m_norm.substr(static_cast<std::size_t>(base + 3), 3));
    if (code < 0) {
        error(name + "ST    error : ");
    } else {
        s.HonourCode = static_cast<std::uint8_t>(code);
    }
}

void RuleLineReader::readTail() {
    rules::RuleFields& f = m_out.fields;
    // A blank column 73 was normalised to '0' and gives RuleMode 0. The same holds for column 79,
    // while a blank in column 75 or 77 is index 0 of its table.
    if (n(73) >= '0' && n(73) <= '3') {
        f.RuleMode = static_cast<std::uint8_t>(n(73) - '0');
    } else {
        f.RuleMode = 2;  // no link is looked for
        error("EOT    error : ");
    }
    static constexpr std::string_view kForcing = " FGP";
    const std::size_t forcing = kForcing.find(n(75));
    if (forcing == std::string_view::npos) {
        error("ST     error : ");
    } else {
        f.forcing = static_cast<std::uint8_t>(forcing);
    }
    static constexpr std::string_view kScore = " MI";
    const std::size_t score = kScore.find(n(77));
    if (score == std::string_view::npos) {
        error("SCORE  error : ");
    } else {
        f.score = static_cast<std::uint8_t>(score);
    }
    if (n(79) == '0' || n(79) == '1') {
        f.stp = n(79) == '1';
    } else {
        error("STP    error : ");
    }
}

ParsedRule RuleLineReader::run(const AuctionEnd& end, CallRunState& runs) {
    // normalise must come first because every n() read depends on it. callRun must run before
    // readCall, which parses the call it leaves in runs. readCall must run before readSuit, which
    // checks m_out.call and the strain.
    normalise();
    callRun(runs);
    readCall(end, runs.call);
    readFlagsAndAlert();
    readTotalPoints();
    readVulnerability();
    readHighCardPoints();
    readTricksOrDistribution();
    readControls();
    for (int suit = 0; suit < 4; ++suit) readSuit(suit);
    readTail();
    return std::move(m_out);
}

}  // namespace

int ParsedRule::errorCount() const {
    int count = 0;
    // Only test mode produces warnings, and they are not counted.
    for (const RuleMessage& m : messages) count += m.warning ? 0 : 1;
    return count;
}

int honourCodeOf(std::string_view pattern) {
    for (const auto& [text, code] : kHonourPatterns) {
        // The match is exact over three characters, spaces included; any other text gives -1.
        if (text == pattern) return code;
    }
    return -1;
}

ParsedRule ParseRuleLine(const ModuleLine& line, const AuctionEnd& end, CallRunState& runs,
                         bool testMode) {
    // A fresh reader is built for each line, so only runs carries state from one line to the next.
    return RuleLineReader(line, testMode).run(end, runs);
}

}  // namespace quorvel::compiler
