/*
 * Turns the fixed line layout of a CONVEN.<code> file into the numbered text and box fields of the
 * convention card, and one side's lead-and-signal options into ticked boxes and picked lead-card
 * names. conventionCardLines is the one table the loader walks: LoadConventionCardFields takes
 * exactly one file line per table entry, in table order, so entries must stay in the file's line
 * order even when they fill nothing. signalMarks works from a LeadAndCountSignals record alone;
 * every name it emits belongs to one of the leadCardGroups, and it emits at most one name from any
 * group.
 */
#include "options/convention_card_fields.h"

#include "compiler/convention_card.h"
#include "state/config.h"
#include "state/text_routines.h"

namespace quorvel::options {

// Built once on first call as a function-local static and returned by reference, so the reference
// stays valid for the program's life. Each entry is {file line, kind, field number, caption}. Skip
// entries (the first five lines) and Heading entries carry field 0 and fill nothing. A Text number
// indexes CardFields::text and a Box number indexes CardFields::box. The two are separate series,
// so one number, such as 10, can name both a text and a box field.
const std::vector<CardLine>& conventionCardLines() {
    // clang-format off
    static const std::vector<CardLine> lines = {
    {1, FieldKind::Skip, 0, ""},
    {2, FieldKind::Skip, 0, ""},
    {3, FieldKind::Skip, 0, ""},
    {4, FieldKind::Skip, 0, ""},
    {5, FieldKind::Skip, 0, ""},
    {6, FieldKind::Text, 1, "GENERAL APPROACH"},
    {7, FieldKind::Heading, 0, "FORCING OPENING"},
    {8, FieldKind::Box, 1, "2C"},
    {9, FieldKind::Box, 2, "2 BIDS"},
    {10, FieldKind::Box, 3, "Acol 2"},
    {11, FieldKind::Text, 2, "Other"},
    {12, FieldKind::Heading, 0, "1 IN A SUIT OPENING PROMISED:"},
    {13, FieldKind::Text, 3, "Bal."},
    {14, FieldKind::Text, 4, "Unbal."},
    {15, FieldKind::Heading, 0, "NOTRUMP OPENING BIDS"},
    {16, FieldKind::Text, 5, "1NT"},
    {17, FieldKind::Text, 7, ""},
    {18, FieldKind::Heading, 0, "STAYMAN"},
    {19, FieldKind::Box, 4, "2C Forc."},
    {20, FieldKind::Box, 5, "Non-Forc."},
    {21, FieldKind::Box, 8, "4-resp."},
    {22, FieldKind::Heading, 0, "TRANSFER (1NT)"},
    {23, FieldKind::Box, 6, "2D Transfer"},
    {24, FieldKind::Box, 10, "2H Transfer"},
    {25, FieldKind::Box, 80, "Texas"},
    {26, FieldKind::Text, 33, "2S"},
    {27, FieldKind::Text, 35, "2NT"},
    {28, FieldKind::Text, 27, "3C"},
    {29, FieldKind::Text, 29, "3D"},
    {30, FieldKind::Text, 9, "1NT-3H/3S"},
    {31, FieldKind::Box, 82, "Lebensohl"},
    {32, FieldKind::Text, 10, ""},
    {33, FieldKind::Text, 11, ""},
    {34, FieldKind::Text, 12, ""},
    {35, FieldKind::Text, 6, "2NT"},
    {36, FieldKind::Text, 89, ""},
    {37, FieldKind::Box, 83, "Puppet Stayman"},
    {38, FieldKind::Heading, 0, "TRANSFER (2NT)"},
    {39, FieldKind::Box, 7, "Jacoby"},
    {40, FieldKind::Box, 81, "Texas  2NT"},
    {41, FieldKind::Box, 9, "Minor-suit"},
    {42, FieldKind::Text, 90, "Special Resp."},
    {43, FieldKind::Text, 91, ""},
    {44, FieldKind::Text, 8, "3NT"},
    {45, FieldKind::Heading, 0, "MAJOR OPENINGS"},
    {46, FieldKind::Box, 13, "1H  5+"},
    {47, FieldKind::Box, 14, "4+"},
    {48, FieldKind::Box, 15, "4+ 3rd/4th"},
    {49, FieldKind::Box, 16, "1S  5+"},
    {50, FieldKind::Box, 17, "4+"},
    {51, FieldKind::Box, 18, "4+ 3rd/4th"},
    {52, FieldKind::Heading, 0, "Double Raise"},
    {53, FieldKind::Box, 19, "Forcing"},
    {54, FieldKind::Box, 20, "Inv."},
    {55, FieldKind::Box, 21, "Weak"},
    {56, FieldKind::Text, 13, "After Overcall"},
    {57, FieldKind::Heading, 0, "Conv. Raise"},
    {58, FieldKind::Box, 22, "2NT"},
    {59, FieldKind::Box, 23, "3NT"},
    {60, FieldKind::Box, 24, "Splinter"},
    {61, FieldKind::Text, 14, "Other"},
    {62, FieldKind::Box, 25, "1NT Forcing"},
    {63, FieldKind::Box, 87, "Semi-forc."},
    {64, FieldKind::Text, 92, "2NT="},
    {65, FieldKind::Text, 93, "3NT="},
    {66, FieldKind::Text, 15, "Other"},
    {67, FieldKind::Text, 16, ""},
    {68, FieldKind::Heading, 0, "MINOR OPENINGS"},
    {69, FieldKind::Box, 26, "1C  4+"},
    {70, FieldKind::Box, 27, "3+"},
    {71, FieldKind::Box, 28, "Other"},
    {72, FieldKind::Box, 29, "1D  4+"},
    {73, FieldKind::Box, 30, "3+"},
    {74, FieldKind::Box, 31, "Other"},
    {75, FieldKind::Heading, 0, "Double Raise"},
    {76, FieldKind::Box, 32, "Forcing"},
    {77, FieldKind::Box, 33, "Inv."},
    {78, FieldKind::Box, 34, "Weak"},
    {79, FieldKind::Text, 17, "After Overcall"},
    {80, FieldKind::Box, 35, "Single Raise F"},
    {81, FieldKind::Text, 94, "Other"},
    {82, FieldKind::Text, 18, "1C-1NT"},
    {83, FieldKind::Text, 19, "2NT="},
    {84, FieldKind::Text, 20, "3NT="},
    {85, FieldKind::Text, 21, "Other"},
    {86, FieldKind::Text, 22, ""},
    {87, FieldKind::Heading, 0, "2C OPENING"},
    {88, FieldKind::Text, 23, "HCP"},
    {89, FieldKind::Heading, 0, "Describe"},
    {90, FieldKind::Box, 36, "Strong"},
    {91, FieldKind::Text, 24, ""},
    {92, FieldKind::Text, 25, ""},
    {93, FieldKind::Text, 26, "2NT="},
    {94, FieldKind::Text, 28, ""},
    {95, FieldKind::Heading, 0, "2D OPENING"},
    {96, FieldKind::Text, 30, "HCP"},
    {97, FieldKind::Heading, 0, "Describe"},
    {98, FieldKind::Box, 37, "Weak"},
    {99, FieldKind::Box, 38, "Flannery"},
    {100, FieldKind::Text, 31, ""},
    {101, FieldKind::Box, 39, ""},
    {102, FieldKind::Text, 32, "2NT="},
    {103, FieldKind::Text, 34, ""},
    {104, FieldKind::Heading, 0, "2H OPENING"},
    {105, FieldKind::Text, 36, "HCP"},
    {106, FieldKind::Heading, 0, "Describe"},
    {107, FieldKind::Box, 40, "Weak"},
    {108, FieldKind::Text, 37, ""},
    {109, FieldKind::Text, 38, ""},
    {110, FieldKind::Text, 39, "2NT="},
    {111, FieldKind::Text, 41, ""},
    {112, FieldKind::Heading, 0, "2S OPEN"},
    {113, FieldKind::Text, 43, "HCP"},
    {114, FieldKind::Heading, 0, "Describe"},
    {115, FieldKind::Box, 41, "Weak"},
    {116, FieldKind::Text, 44, ""},
    {117, FieldKind::Text, 45, ""},
    {118, FieldKind::Text, 46, "2NT="},
    {119, FieldKind::Text, 48, ""},
    {120, FieldKind::Heading, 0, "OTHER CONVENTIONAL CALLS:"},
    {121, FieldKind::Box, 86, "New Minor Forc."},
    {122, FieldKind::Box, 88, "Checkback Stay."},
    {123, FieldKind::Box, 42, "4th Suit 1 Round"},
    {124, FieldKind::Box, 43, "To Game"},
    {125, FieldKind::Text, 50, ""},
    {126, FieldKind::Text, 51, ""},
    {127, FieldKind::Text, 52, ""},
    {128, FieldKind::Text, 53, ""},
    {129, FieldKind::Text, 54, ""},
    {130, FieldKind::Text, 55, ""},
    {131, FieldKind::Heading, 0, "NOTRUMP OVERCALLS"},
    {132, FieldKind::Text, 56, "1NT"},
    {133, FieldKind::Text, 57, "Resp."},
    {134, FieldKind::Text, 58, "Jump to 2NT"},
    {135, FieldKind::Box, 44, "Minors"},
    {136, FieldKind::Box, 45, "2 Lowest Unbid"},
    {137, FieldKind::Text, 59, "Other"},
    {138, FieldKind::Heading, 0, "DEFENSE VS NOTRUMP"},
    {139, FieldKind::Box, 46, "Weak"},
    {140, FieldKind::Box, 47, "Strong"},
    {141, FieldKind::Box, 48, "Direct"},
    {142, FieldKind::Box, 49, "Balance"},
    {143, FieldKind::Text, 60, "2C shows"},
    {144, FieldKind::Text, 61, "2D shows"},
    {145, FieldKind::Text, 62, "2H shows"},
    {146, FieldKind::Text, 63, "2S shows"},
    {147, FieldKind::Text, 64, "Other"},
    {148, FieldKind::Text, 65, ""},
    {149, FieldKind::Heading, 0, "OVER OPP'S TAKEOUT DOUBLE"},
    {150, FieldKind::Heading, 0, "New Suit Force"},
    {151, FieldKind::Box, 50, "1 level"},
    {152, FieldKind::Box, 51, "2 level"},
    {153, FieldKind::Heading, 0, "Jump Shift"},
    {154, FieldKind::Box, 52, "Force"},
    {155, FieldKind::Box, 53, "Inv."},
    {156, FieldKind::Box, 54, "Weak"},
    {157, FieldKind::Heading, 0, "Redouble"},
    {158, FieldKind::Box, 55, "implies no fit"},
    {159, FieldKind::Text, 66, "2NT"},
    {160, FieldKind::Text, 67, "Other"},
    {161, FieldKind::Text, 68, ""},
    {162, FieldKind::Heading, 0, "Vs. Opening Preempts Double is"},
    {163, FieldKind::Box, 56, "Weak 2  Takeout"},
    {164, FieldKind::Box, 57, "Optional"},
    {165, FieldKind::Box, 58, "Penalty"},
    {166, FieldKind::Box, 59, "3-bids  Takeout"},
    {167, FieldKind::Box, 60, "Optional"},
    {168, FieldKind::Box, 61, "Penalty"},
    {169, FieldKind::Text, 69, "Conv. Takeout"},
    {170, FieldKind::Text, 70, ""},
    {171, FieldKind::Heading, 0, "SPECIAL DOUBLES"},
    {172, FieldKind::Text, 71, "Takeout"},
    {173, FieldKind::Text, 72, "Negative"},
    {174, FieldKind::Text, 73, "Responsive"},
    {175, FieldKind::Text, 74, "Other"},
    {176, FieldKind::Text, 75, ""},
    {177, FieldKind::Heading, 0, "SIMPLE OVERCALL"},
    {178, FieldKind::Text, 76, "HCP"},
    {179, FieldKind::Box, 62, "occ. light"},
    {180, FieldKind::Heading, 0, "Response"},
    {181, FieldKind::Box, 63, "New Suit Forc"},
    {182, FieldKind::Box, 84, "NFConst"},
    {183, FieldKind::Box, 85, "NF"},
    {184, FieldKind::Text, 77, "Cuebid is"},
    {185, FieldKind::Text, 78, "Jump Raise is"},
    {186, FieldKind::Text, 79, "Other"},
    {187, FieldKind::Heading, 0, "JUMP OVERCALL"},
    {188, FieldKind::Box, 64, "Strong"},
    {189, FieldKind::Box, 65, "Intermediate"},
    {190, FieldKind::Box, 66, "Weak"},
    {191, FieldKind::Text, 80, "Special Resp."},
    {192, FieldKind::Text, 81, ""},
    {193, FieldKind::Heading, 0, "OPENING PREEMPTS"},
    {194, FieldKind::Box, 67, "Not VUL Light"},
    {195, FieldKind::Box, 68, "Sound"},
    {196, FieldKind::Box, 69, "Solid"},
    {197, FieldKind::Box, 70, "VUL     Light"},
    {198, FieldKind::Box, 71, "Sound"},
    {199, FieldKind::Box, 72, "Solid"},
    {200, FieldKind::Text, 82, "Other"},
    {201, FieldKind::Text, 83, ""},
    {202, FieldKind::Heading, 0, "DIRECT CUEBID"},
    {203, FieldKind::Heading, 0, "Strong Takeout"},
    {204, FieldKind::Box, 73, "Minor"},
    {205, FieldKind::Box, 74, "Major"},
    {206, FieldKind::Heading, 0, "Natural"},
    {207, FieldKind::Box, 75, "C"},
    {208, FieldKind::Box, 76, "D"},
    {209, FieldKind::Box, 77, "Artif. Bids"},
    {210, FieldKind::Box, 78, "Two Suit"},
    {211, FieldKind::Text, 84, ""},
    {212, FieldKind::Text, 85, ""},
    {213, FieldKind::Heading, 0, "SLAM CONVENTION"},
    {214, FieldKind::Box, 79, "Gerber"},
    {215, FieldKind::Text, 86, ""},
    {216, FieldKind::Text, 87, "4NT"},
    {217, FieldKind::Text, 88, ""},
    };
    // clang-format on
    return lines;
}

// The file is opened before any field is touched. On success the result starts from a default
// CardFields (blank texts, clear boxes), and only Text and Box entries overwrite it.
Result<CardFields> LoadConventionCardFields(const std::filesystem::path& bidsys,
                                            const std::string& code) {
    // The code becomes the extension, so a code of "STD" gives bidsys/CONVEN.STD.
    const std::filesystem::path path = bidsys / ("CONVEN." + code);
    auto reader = state::TextFileReader::open(path);
    // Error code 9 with the full path in the message; no field is read.
    if (!reader) return Error{9, "Error: " + path.string() + "  file not found."};
    CardFields fields;
    // There is one read per table entry, Skip and Heading included, so the file position stays
    // aligned with the table. Leaving out the read for any kind would shift every later field by a
    // line.
    for (const CardLine& line : conventionCardLines()) {
        const std::string value = compiler::ReadConventionLine(reader.value());
        if (line.kind == FieldKind::Text) {
            // Trailing blanks are cut, so a padded line such as "15-17   " is stored as "15-17";
            // leading blanks stay.
            std::string text = value;
            while (!text.empty() && text.back() == ' ') text.pop_back();
            fields.text[static_cast<std::size_t>(line.field)] = text;
        } else if (line.kind == FieldKind::Box) {
            // A box is ticked only when its line starts with the character '1'. An empty line, "0"
            // or any other first character leaves it clear.
            fields.box[static_cast<std::size_t>(line.field)] = !value.empty() && value[0] == '1';
        }
    }
    return fields;
}

// Each group holds the alternative names among which signalMarks picks at most one per call; the
// names in a group share a stem and differ in the trailing digit.
const std::vector<std::vector<std::string>>& leadCardGroups() {
    static const std::vector<std::vector<std::string>> groups = {
        {"Card01", "Card02"},
        {"Card03", "Card04"},
        {"Sxxx1", "Sxxx2", "Sxxx3"},
        {"Nxxx1", "Nxxx2", "Nxxx3"},
        {"Sxxxx1", "Sxxxx2", "Sxxxx3", "Sxxxx4"},
        {"Nxxxx1", "Nxxxx2", "Nxxxx3", "Nxxxx4"},
        {"Sxxxxx1", "Sxxxxx2", "Sxxxxx3", "Sxxxxx4", "Sxxxxx5"},
        {"Nxxxxx1", "Nxxxxx2", "Nxxxxx3", "Nxxxxx4", "Nxxxxx5"},
        {"Skjt1", "Skjt2"},
        {"Skt91", "Skt92"},
        {"Sqt91", "Sqt92"},
        {"Najt1", "Najt2"},
        {"Nat91", "Nat92"},
        {"Nkjt1", "Nkjt2"},
        {"Nkt91", "Nkt92"},
        {"Nqt91", "Nqt92"},
        {"Card09", "Card10"},
    };
    return groups;
}

// Fills op[1]-op[11] (op[0] is never set) and lists at most one picked card per group.
SignalMarks signalMarks(const state::LeadAndCountSignals& s) {
    SignalMarks m;
    // Chooses the box for a length-lead method: 0 picks `fourth`, 1 picks `third`, anything else
    // picks `parity`, and the box is ticked only for methods 0-2. E.g. method 1 with (1, 2, 10)
    // ticks op[2]; a method of 5 writes false into op[10], which stays clear.
    auto lengthBoxes = [&m](int method, int fourth, int third, int parity) {
        m.op[static_cast<std::size_t>(method == 0 ? fourth : method == 1 ? third : parity)] =
            method >= 0 && method <= 2;
    };
    // Suit leads use boxes 1, 2 and 10; notrump leads use boxes 3, 4 and 11.
    lengthBoxes(s.LengthLeadSuit, 1, 2, 10);
    lengthBoxes(s.LengthLeadNt, 3, 4, 11);
    m.op[5] = s.CountSignal != 0;
    // Exactly one of op[6] and op[7] is ticked: standard attitude when UpsideDownAttitude is 0,
    // upside-down otherwise.
    m.op[6] = s.UpsideDownAttitude == 0;
    m.op[7] = s.UpsideDownAttitude != 0;
    // The count-direction boxes are decided only when count signals are on; with CountSignal 0
    // both op[8] and op[9] stay clear.
    if (s.CountSignal != 0) {
        m.op[8] = s.UpsideDownCount == 0;
        m.op[9] = s.UpsideDownCount != 0;
    }
    auto& picked = m.pickedCards;
    // The two honour-sequence groups always yield one card each: value 1 picks the first card, any
    // other value the second.
    picked.push_back(s.LeadFromAKSuit == 1 ? "Card01" : "Card02");
    picked.push_back(s.LeadFromAKNt == 1 ? "Card03" : "Card04");
    // The same three holding lengths are handled for suit contracts (prefix 'S') and for notrump
    // (prefix 'N'), each reading its own fields.
    for (const char side : {'S', 'N'}) {
        const bool suit = side == 'S';
        const int xxx = suit ? s.LeadFromxxxSuit : s.LeadFromxxxNt;
        const int xxxx = suit ? s.LeadFromxxxxSuit : s.LeadFromxxxxNt;
        const int xxxxx = suit ? s.LeadFromxxxxxSuit : s.LeadFromxxxxxNt;
        const int length = suit ? s.LengthLeadSuit : s.LengthLeadNt;
        const std::string p(1, side);
        // A method of 0-2 picks card 1-3, e.g. 1 gives "Sxxx2"; other values pick nothing from
        // this group.
        if (xxx >= 0 && xxx <= 2) picked.push_back(p + "xxx" + std::to_string(xxx + 1));
        // Methods 0 and 1 give cards 1 and 2. Method 2 takes its card from the length-lead method:
        // 0 gives 4, 1 gives 3, any other value gives 2. E.g. LeadFromxxxxNt 2 with LengthLeadNt 1
        // picks "Nxxxx3".
        if (xxxx == 0 || xxxx == 1) {
            picked.push_back(p + "xxxx" + std::to_string(xxxx + 1));
        } else if (xxxx == 2) {
            picked.push_back(p + "xxxx" + (length == 0 ? "4" : length == 1 ? "3" : "2"));
        }
        // For five cards, method 2 gives card 4 when the length-lead method is 0 and card 5
        // otherwise, so card 3 is never picked here.
        if (xxxxx == 0 || xxxxx == 1) {
            picked.push_back(p + "xxxxx" + std::to_string(xxxxx + 1));
        } else if (xxxxx == 2) {
            picked.push_back(p + "xxxxx" + (length == 0 ? "4" : "5"));
        }
    }
    // One flag decides all three suit-contract honour leads together; any nonzero value picks the
    // second card of each.
    const bool zeroTwoSuit = s.ZeroTwoLeadSuit != 0;
    for (const char* card : {"Skjt", "Skt9", "Sqt9"}) {
        picked.push_back(std::string(card) + (zeroTwoSuit ? "2" : "1"));
    }
    // Likewise one notrump flag decides all five notrump honour leads.
    const bool zeroTwoNt = s.ZeroTwoLeadNt != 0;
    for (const char* card : {"Najt", "Nat9", "Nkjt", "Nkt9", "Nqt9"}) {
        picked.push_back(std::string(card) + (zeroTwoNt ? "2" : "1"));
    }
    // The last group follows LengthLeadNt directly: 0 picks Card10, any other value picks Card09.
    picked.push_back(s.LengthLeadNt == 0 ? "Card10" : "Card09");
    return m;
}

}  // namespace quorvel::options
