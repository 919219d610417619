/*
 * Moves the auto player's settings between an AutoSettings value and its sources and uses.
 * parseArguments reads the 43 command-line arguments by position: the two system codes first, then
 * the integers of the table built by integerFields, whose order is the order of arguments 3 to 43.
 * settingsFromIni fills the same value from INI keys, settingLines formats it for the window, and
 * applySettings copies it into the global config and the engine's option bytes. Each Field points
 * into the AutoSettings being filled, so parsing writes straight into it.
 */
#include "autoplayer/auto_settings.h"

#include <charconv>

#include "compiler/system_files.h"
#include "engine/engine_options.h"

namespace quorvel::autoplayer {

namespace {

// One integer argument: its place (1-based) among the 43, its name and its range.
struct Field {
    // Points into the AutoSettings passed to integerFields, so it is valid only while that value
    // lives.
    int* value;
    const char* name;
    int lowest, highest;
};

// The table has 41 entries, which together with the two system codes make the 43 arguments.
// Argument 3 is NS aggressiveness and 7 is T-10; 8-14 and 15-21 are the NS and EW lead and signal
// options; 22-25 are trust; 26-41 are lead options; 42 and 43 are the NS and EW leadFrom9xxx.
std::vector<Field> integerFields(AutoSettings& s) {
    std::vector<Field> fields = {{&s.aggressivenessNS, "NS aggressiveness", 1, 4},
                                 {&s.aggressivenessEW, "EW aggressiveness", 1, 4},
                                 {&s.playLevel, "play level", 0, 10},
                                 {&s.scoring, "scoring", 0, 2},
                                 {&s.tenForm, "T-10", 1, 2}};
    // Agreements are option bytes; the engine takes any of 0-255.
    auto firstSeven = [&fields](state::LeadAndCountSignals& p, const char* side) {
        for (int* v : {&p.LeadFromAKSuit, &p.LeadFromAKNt, &p.LengthLeadSuit, &p.LengthLeadNt,
                       &p.CountSignal, &p.UpsideDownCount, &p.UpsideDownAttitude}) {
            fields.push_back({v, side, 0, 255});
        }
    };
    // firstSeven appends seven options in a fixed order, NS before EW.
    firstSeven(s.pairSignals[0], "NS lead and signal option");
    firstSeven(s.pairSignals[1], "EW lead and signal option");
    for (int& t : s.trust) fields.push_back({&t, "trust option", 0, 255});
    // The next lead options come in groups of four per pair, all of NS and then all of EW, first
    // for the xxx and xxxx leads and then for xxxxx and zero-or-two.
    for (int side = 0; side < 2; ++side) {
        state::LeadAndCountSignals& p = s.pairSignals[static_cast<std::size_t>(side)];
        for (int* v :
             {&p.LeadFromxxxSuit, &p.LeadFromxxxNt, &p.LeadFromxxxxSuit, &p.LeadFromxxxxNt}) {
            fields.push_back({v, "lead option", 0, 255});
        }
    }
    for (int side = 0; side < 2; ++side) {
        state::LeadAndCountSignals& p = s.pairSignals[static_cast<std::size_t>(side)];
        for (int* v :
             {&p.LeadFromxxxxxSuit, &p.LeadFromxxxxxNt, &p.ZeroTwoLeadSuit, &p.ZeroTwoLeadNt}) {
            fields.push_back({v, "lead option", 0, 255});
        }
    }
    for (int& v : s.leadFrom9xxx) fields.push_back({&v, "lead option", 0, 255});
    return fields;
}

Error refused(int argument, const std::string& reason) {
    // Every refusal uses error code 2 and carries the number of the argument it refused.
    return Error{2, "Error: argument " + std::to_string(argument) + ": " + reason, argument};
}

char letter(int type) {
    // The type is clamped before conversion, so 0 gives 'A' and 7 gives 'D'.
    return static_cast<char>('A' + std::clamp(type, 1, 4) - 1);
}

}  // namespace

Result<AutoSettings> parseArguments(std::span<const std::string> arguments) {
    // No arguments at all gives code 1; a wrong count gives code 2 and names both counts.
    if (arguments.empty()) return Error{1, "Error: No parameters.", 0};
    if (arguments.size() != kArgumentCount) {
        return Error{2,
                     "Error: " + std::to_string(kArgumentCount) + " arguments expected, " +
                         std::to_string(arguments.size()) + " given.",
                     0};
    }
    AutoSettings s;
    for (int i = 0; i < 2; ++i) {
        // Arguments 1 and 2 must normalise to system codes, and the normalised form is the one
        // stored.
        const Result<std::string> code =
            compiler::NormaliseSystemCode(arguments[static_cast<std::size_t>(i)]);
        if (!code)
            return refused(i + 1, "\"" + arguments[static_cast<std::size_t>(i)] +
                                      "\" is no bidding-system code.");
        (i == 0 ? s.nsSystem : s.ewSystem) = code.value();
    }
    // The table is built on s, so each accepted value lands in s.
    const std::vector<Field> fields = integerFields(s);
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const int argument = static_cast<int>(k) + 3;
        const std::string& text = arguments[k + 2];
        int value = 0;
        // The whole text must be a decimal number: empty text, " 5", "+5" and "5x" are all
        // refused, while "-3" parses and is then checked against the range.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
            return refused(argument,
                           "\"" + text + "\" is not a decimal number (" + fields[k].name + ").");
        }
        // Both bounds are inclusive. The first bad argument ends the parse, so the settings are
        // returned only when every field has been set.
        if (value < fields[k].lowest || value > fields[k].highest) {
            return refused(argument, std::string(fields[k].name) + " " + text + " is outside " +
                                         std::to_string(fields[k].lowest) + "-" +
                                         std::to_string(fields[k].highest) + ".");
        }
        *fields[k].value = value;
    }
    return s;
}

// Out-of-range integers are clamped here rather than refused, and the signal values are not
// checked at all. Scoring is never read, so it stays 0 (IMPs).
AutoSettings settingsFromIni(const platform::IniFile& ini) {
    AutoSettings s;
    auto options = [&ini](const char* key, int fallback) {
        return ini.readInteger("Options", key, fallback);
    };
    auto signal = [&ini](const std::string& key, int fallback) {
        return ini.readInteger("Signals", key, fallback);
    };
    s.nsSystem = ini.readString("Options", "BiddingSystemNS", "QVS");
    s.ewSystem = ini.readString("Options", "BiddingSystemEW", "QVS");
    s.aggressivenessNS = std::clamp(options("BiddingAggressivenessNS", 2), 1, 4);
    s.aggressivenessEW = std::clamp(options("BiddingAggressivenessEW", 2), 1, 4);
    s.playLevel = std::clamp(options("PlayLevel", 4), 0, 10);
    // Any T-10 value other than 2 gives form 1.
    s.tenForm = options("T-10", 1) == 2 ? 2 : 1;
    for (int side = 0; side < 2; ++side) {
        // Each signal key is the agreement name with NS or EW appended, such as "CountSignalEW".
        const std::string x = side == 0 ? "NS" : "EW";
        state::LeadAndCountSignals& p = s.pairSignals[static_cast<std::size_t>(side)];
        p.LeadFromAKSuit = signal("LeadFromAKSuit" + x, 0);
        p.LeadFromAKNt = signal("LeadFromAKNt" + x, 0);
        p.LengthLeadSuit = signal("LengthLeadSuit" + x, 1);
        p.LengthLeadNt = signal("LengthLeadNt" + x, 0);
        p.CountSignal = signal("CountSignal" + x, 1);
        p.UpsideDownCount = signal("UpsideDownCount" + x, 0);
        p.UpsideDownAttitude = signal("UpsideDownAttitude" + x, 0);
        p.LeadFromxxxSuit = signal("LeadFromxxxSuit" + x, 0);
        p.LeadFromxxxNt = signal("LeadFromxxxNt" + x, 0);
        p.LeadFromxxxxSuit = signal("LeadFromxxxxSuit" + x, 0);
        p.LeadFromxxxxNt = signal("LeadFromxxxxNt" + x, 2);
        p.LeadFromxxxxxSuit = signal("LeadFromxxxxxSuit" + x, 0);
        p.LeadFromxxxxxNt = signal("LeadFromxxxxxNt" + x, 2);
        p.ZeroTwoLeadSuit = signal("ZeroTwoLeadSuit" + x, 0);
        p.ZeroTwoLeadNt = signal("ZeroTwoLeadNt" + x, 0);
        s.leadFrom9xxx[static_cast<std::size_t>(side)] = signal("LeadFrom9xxx" + x, 0);
    }
    // Both pairs share the four trust keys.
    s.trust = {signal("TrustHonorLead", 1), signal("TrustLengthLead", 1),
               signal("TrustAttitude", 0), signal("TrustCount", 0)};
    return s;
}

std::vector<std::string> settingLines(const AutoSettings& s) {
    std::vector<std::string> lines;
    lines.push_back("NS: " + s.nsSystem + "   EW: " + s.ewSystem);
    lines.push_back(std::string("Aggressiveness NS: ") + letter(s.aggressivenessNS) +
                    "   EW: " + letter(s.aggressivenessEW));
    lines.push_back("Level " +
                    (s.playLevel >= 10 ? std::string("X") : std::to_string(s.playLevel)) + "   " +
                    (s.scoring != 0 ? "Board-a-Match" : "IMPs"));
    static const char* lengths[] = {"4th Best", "3rd&&Lowest", "Parity"};
    static const char* small[] = {"Top", "2nd", "3rd"};
    for (int side = 0; side < 2; ++side) {
        const state::LeadAndCountSignals& p = s.pairSignals[static_cast<std::size_t>(side)];
        const std::string pair = side == 0 ? "NS: " : "EW: ";
        // LeadFromAK 1 shows "A" and any other value shows "K". The length values are clamped to
        // 0-2 before they index the names.
        lines.push_back(pair + (p.LeadFromAKSuit == 1 ? "A" : "K") + " from AK (Suit), " +
                        (p.LeadFromAKNt == 1 ? "A" : "K") + " from AK (NT), " +
                        lengths[std::clamp(p.LengthLeadSuit, 0, 2)] + " (Suit), " +
                        lengths[std::clamp(p.LengthLeadNt, 0, 2)] + " (NT)");
        // This line shows only the suit forms of the small-card leads.
        lines.push_back(pair + "From xxx: " + small[std::clamp(p.LeadFromxxxSuit, 0, 2)] +
                        " (Suit), Zero or Two Higher: " + (p.ZeroTwoLeadSuit != 0 ? "On" : "Off") +
                        " (Suit), From 9xxx: " +
                        (s.leadFrom9xxx[static_cast<std::size_t>(side)] != 0 ? "2nd" : "Top"));
        // CountSignal 0 shows "Count None"; any other value shows the kind of count.
        lines.push_back(
            pair + "Attitude (" + (p.UpsideDownAttitude != 0 ? "Upside-Down" : "Standard") + "), " +
            (p.CountSignal == 0 ? std::string("Count None")
                                : std::string("Count (") +
                                      (p.UpsideDownCount != 0 ? "Upside-Down" : "Standard") + ")"));
    }
    // Any nonzero value shows Yes.
    auto yesNo = [](int v) { return v != 0 ? "Yes" : "No"; };
    lines.push_back(std::string("Trust: honour lead ") + yesNo(s.trust[0]) + ", length lead " +
                    yesNo(s.trust[1]) + ", attitude " + yesNo(s.trust[2]) + ", count " +
                    yesNo(s.trust[3]));
    return lines;
}

void applySettings(const AutoSettings& s) {
    state::QvConfig& c = state::Config;
    c.BiddingAggressivenessNS = s.aggressivenessNS;
    c.BiddingAggressivenessEW = s.aggressivenessEW;
    c.PlayLevel = s.playLevel;
    c.T10 = s.tenForm;
    c.TrustHonorLead = s.trust[0];
    c.TrustLengthLead = s.trust[1];
    c.TrustAttitude = s.trust[2];
    c.TrustCount = s.trust[3];
    // These two trust options are fixed and do not come from the settings.
    c.TrustLengthLeadNTonly = 0;
    c.TrustSignals = 1;
    for (std::size_t side = 0; side < 2; ++side) {
        state::SideSignals pair;  // the agreements the command line does not carry stay off
        // Only the LeadAndCountSignals part of the pair is overwritten, and LeadFrom9xxx is added
        // separately.
        static_cast<state::LeadAndCountSignals&>(pair) = s.pairSignals[side];
        pair.LeadFrom9xxx = s.leadFrom9xxx[side];
        c.Signals[side] = pair;
    }
    engine::EngineOptionBytes& o = engine::EngineOptions;
    o.T10 = state::engineOptionByte(s.tenForm);
    o.TrustHonorLead = state::engineOptionByte(s.trust[0]);
    o.TrustLengthLead = state::engineOptionByte(s.trust[1]);
    o.TrustAttitude = state::engineOptionByte(s.trust[2]);
    o.TrustCount = state::engineOptionByte(s.trust[3]);
    // ScoringTactics is 1 for IMPs (scoring 0) and 0 otherwise.
    o.ScoringTactics = s.scoring == 0 ? 1 : 0;
    // Every HumanSeats entry is cleared.
    o.HumanSeats.fill(0);
}

}  // namespace quorvel::autoplayer
