/*
 * Reads, checks, defaults and writes the 56 option values of a user-made system. The table kFields
 * gives each option its name, a pointer to its member and its allowed range, in file order.
 * readOptions walks that table one non-blank line per entry, and optionFileText writes it back as
 * one value per CRLF line, padded to 64 lines with "0". LoadSystemOptions replaces the caller's
 * options only when the whole file passes; on any refusal it resets both the options and the raise
 * table to defaults. In either case it then stores the raises of the resulting approach in
 * RaisesByApproach.
 */
#include "compiler/system_options.h"

#include <cerrno>
#include <cstring>

#include "compiler/output_file.h"
#include "compiler/system_files.h"
#include "platform/file_paths.h"
#include "state/text_routines.h"

namespace quorvel::compiler {

namespace {

// The member name is stringized, so error messages name each option exactly as SystemOptions
// spells it, and the same token forms the member pointer.
#define QV_OPTION(name, min, max)             \
    OptionField {                             \
#name, &SystemOptions::name, min, max \
    }

// Entry order is line order in the option file: moving an entry changes which line feeds which
// member. The min and max given here are the only range check readOptions applies.
const std::array<OptionField, kOptionCount> kFields = {{
    QV_OPTION(GeneralApproach, 1, 6),
    QV_OPTION(OpeningMinimum, 1, 12),
    QV_OPTION(Opening4432, 1, 3),
    QV_OPTION(MajorRaises, 1, 9),
    QV_OPTION(MinorRaises, 1, 3),
    QV_OPTION(OneNTRange, 1, 5),
    QV_OPTION(OneNTStayman, 1, 3),
    QV_OPTION(OneNTTwoLevel, 1, 5),
    QV_OPTION(OneNTThreeMinor, 1, 3),
    QV_OPTION(OneNTThreeMajor, 1, 4),
    QV_OPTION(OneNTTexas, 0, 1),
    QV_OPTION(OneNTLebensohl, 0, 1),
    QV_OPTION(TwoBids, 1, 8),
    QV_OPTION(WeakTwoRange, 1, 4),
    QV_OPTION(WeakTwoTwoNT, 1, 2),
    QV_OPTION(WeakTwoNewSuit, 1, 2),
    QV_OPTION(TwoNTResponses, 1, 4),
    QV_OPTION(TwoNTTexas, 0, 1),
    QV_OPTION(ThreeNTOpening, 1, 3),
    QV_OPTION(ThreeBids, 1, 3),
    QV_OPTION(OneLevelOvercall, 1, 5),
    QV_OPTION(TwoLevelOvercall, 1, 3),
    QV_OPTION(OneNTDefence, 1, 4),
    QV_OPTION(JumpOvercall, 1, 2),
    QV_OPTION(TakeoutDouble, 1, 2),
    QV_OPTION(NegativeDouble, 0, 1),
    QV_OPTION(ResponsiveDouble, 0, 1),
    QV_OPTION(DirectCueBid, 0, 2),
    QV_OPTION(TruscottTwoNT, 0, 1),
    QV_OPTION(WeakTwoLebensohl, 0, 1),
    QV_OPTION(TwoClubCheaperMinor, 0, 1),
    QV_OPTION(JumpOvercallTwoNT, 0, 2),
    QV_OPTION(MaximalDouble, 0, 1),
    QV_OPTION(SandwichNotrump, 0, 1),
    QV_OPTION(OneNTRebidFollowUp, 1, 3),
    QV_OPTION(TwoNTRebidOneOverOne, 1, 2),
    QV_OPTION(TwoNTRebidTwoOverOne, 1, 2),
    QV_OPTION(BaseSystem, 0, 2),
    QV_OPTION(PreemptiveJumpRaise, 0, 1),
    QV_OPTION(FourCardOvercall, 0, 1),
    QV_OPTION(StrongOneNTDouble, 0, 1),
    QV_OPTION(TournamentDefence, 0, 1),
    QV_OPTION(WeakFiveCardMajorOneNT, 0, 1),
    QV_OPTION(PositiveWaiting, 0, 1),
    QV_OPTION(PassedHandReopen, 0, 1),
    QV_OPTION(TwoNTOpening, 1, 3),
    QV_OPTION(DefensiveSplinter, 0, 2),
    QV_OPTION(TwoClubResponse, 0, 1),
    QV_OPTION(TournamentOffence, 0, 1),
    QV_OPTION(FourNTConvention, 0, 2),
    QV_OPTION(KeyCardResponses, 0, 1),
    QV_OPTION(SupportDouble, 0, 1),
    QV_OPTION(WeakOneNTEscape, 0, 1),
    QV_OPTION(NamyatsDefence, 0, 1),
    QV_OPTION(LeapingMichaels, 0, 1),
    QV_OPTION(WeakJumpShift, 0, 1),
}};

#undef QV_OPTION

// The decimal number at the start of `text` (after blanks), false when there is none.
bool leadingNumber(const std::string& text, int& value) {
    // Leading blanks and tabs are skipped and one sign is allowed. Digits are read up to the first
    // non-digit, so "12abc" gives 12, while a bare "-" gives false.
    std::size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos) return false;
    bool negative = false;
    if (text[at] == '-' || text[at] == '+') negative = text[at++] == '-';
    long long n = 0;
    const std::size_t digitsStart = at;
    // Reading stops once n reaches seven digits, and the test below then refuses the text. So
    // "1234567" is false and never overflows the int cast, while "999999" passes.
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && n < 1000000) {
        n = n * 10 + (text[at++] - '0');
    }
    if (at == digitsStart || n >= 1000000) return false;
    value = static_cast<int>(negative ? -n : n);
    return true;
}

// An approach outside 1-6 changes nothing. Otherwise approach 3 stores into index 2, so switching
// back to that approach can restore these raises.
void rememberRaises(const SystemOptions& options, RaisesByApproach& raises) {
    if (options.GeneralApproach < 1 || options.GeneralApproach > 6) return;
    const auto at = static_cast<std::size_t>(options.GeneralApproach - 1);
    raises.major[at] = options.MajorRaises;
    raises.minor[at] = options.MinorRaises;
}

Status readOptions(const std::filesystem::path& path, const std::string& fileName,
                   SystemOptions& read) {
    auto file = state::TextFileReader::open(path);
    if (!file) return Error{ENOENT, fileName + " could not be read.", 0};
    // Counts every physical line, blank ones included, so messages point at the real line of the
    // file.
    int lineNo = 0;
    for (int i = 0; i < kOptionCount; ++i) {
        const OptionField& f = kFields[static_cast<std::size_t>(i)];
        std::string line;
        // Blank lines between values are skipped. If the file ends first, line stays blank and the
        // short-file error below fires.
        while (!file.value().atEnd()) {
            line = file.value().readLine();
            ++lineNo;
            if (line.find_first_not_of(" \t") != std::string::npos) break;
        }
        if (line.find_first_not_of(" \t") == std::string::npos) {
            // i is the number of values already accepted; a file ending after ten values reports
            // "holds 10 of the 56".
            return Error{7, fileName + " holds " + std::to_string(i) + " of the 56 option values.",
                         lineNo};
        }
        int value = 0;
        if (!leadingNumber(line, value)) {
            return Error{7,
                         fileName + " line " + std::to_string(lineNo) + ": \"" + line +
                             "\" is not a number for " + f.name + ".",
                         lineNo};
        }
        if (value < f.min || value > f.max) {
            return Error{7,
                         fileName + " line " + std::to_string(lineNo) + ": " + f.name + " is " +
                             std::to_string(value) + ", outside " + std::to_string(f.min) + " to " +
                             std::to_string(f.max) + ".",
                         lineNo};
        }
        // Values go into the caller's scratch object, so a refusal part-way never leaves half-read
        // options in the caller's live settings.
        read.*f.field = value;
    }
    return success();
}

}  // namespace

const std::array<OptionField, kOptionCount>& optionFields() {
    return kFields;
}

// The raise table is reset first, and the defaults then take the raises at index 2. That index
// belongs to approach 3, the default GeneralApproach, which gives major 2 and minor 2.
void SetDefaultOptions(SystemOptions& options, RaisesByApproach& raises) {
    raises = RaisesByApproach{};
    options = SystemOptions{};
    options.MajorRaises = raises.major[2];
    options.MinorRaises = raises.minor[2];
}

Status LoadSystemOptions(const std::filesystem::path& folder, const std::string& code,
                         SystemOptions& options, RaisesByApproach& raises) {
    const std::string fileName = optionFileName(code);
    SystemOptions read;
    // On failure the caller's previous options are discarded for the defaults, and the refusal is
    // still returned for display.
    Status status = readOptions(platform::findPath(folder / fileName), fileName, read);
    if (status) {
        options = read;
    } else {
        SetDefaultOptions(options, raises);
    }
    rememberRaises(options, raises);
    return status;
}

// The result is always 64 CRLF lines: the 56 values in table order, then eight "0" lines.
std::string optionFileText(const SystemOptions& options) {
    std::string text;
    for (const OptionField& f : kFields) text += std::to_string(options.*f.field) + "\r\n";
    for (int i = kOptionCount; i < kOptionFileLines; ++i) text += "0\r\n";
    return text;
}

Status SaveSystemOptions(const std::filesystem::path& folder, const std::string& code,
                         const SystemOptions& options) {
    const std::string name = optionFileName(code);
    // A returned failure is turned into a Status that names the file.
    if (const auto failure = writeCanonicalFile(folder, name, optionFileText(options))) {
        return writeError(*failure, name);
    }
    return success();
}

}  // namespace quorvel::compiler
