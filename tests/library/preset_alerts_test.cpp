// The alert of every opening bid and the rules that make it agree: in each of the fourteen
// pre-defined systems, generated as the manager generates them, every alerted rule of the
// four opening groups (first to fourth hand) holds a strength and playing tricks its alert
// allows, and every strength and count of tricks the alert names is the least of one of its
// rules. An alert's strengths are read from its text: each "N+", "N-M" or "N or more" is
// one it allows ("22+ HCP, or nine playing tricks" allows 22 and up, and fewer points only
// to a rule that asks for nine playing tricks or more).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "compiler/alert_file.h"
#include "compiler/bidding_rule_record.h"
#include "compiler/call_codes.h"
#include "compiler/compiled_system.h"
#include "library/library_fixture.h"

namespace quorvel::test {
namespace {

struct Strength {
    int min = 0;
    int max = compiler::kOpenPoints;  // open
};

struct AlertClaim {
    std::string text;
    std::vector<Strength> strengths;  // none: the alert names no strength
    bool tricks = false;              // it allows a hand by its playing tricks
    int fewestTricks = 0;             // the fewest playing tricks it names, 0 none
};

AlertClaim claimOf(const std::array<std::string, 4>& lines) {
    AlertClaim claim;
    for (const std::string& line : lines) {
        std::string text = line;
        while (!text.empty() && text.back() == ' ') text.pop_back();
        if (text.empty()) continue;
        // A word broken at the line's end ("four-" / "card") joins without the blank.
        const bool broken = !claim.text.empty() && claim.text.back() == '-';
        claim.text += (claim.text.empty() || broken ? "" : " ") + text;
    }
    static const std::regex kRange(R"((\d+)\s*(?:-\s*(\d+)|\+|\s+or\s+more))");
    for (auto it = std::sregex_iterator(claim.text.begin(), claim.text.end(), kRange);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        // Lengths ("5-5", "4-4-4-1") and counts of tricks are no strengths: a strength is
        // a number of points, 5 or more, not part of a shape.
        const std::string after = claim.text.substr(static_cast<std::size_t>(m.position() + m.length()));
        const std::string before = claim.text.substr(0, static_cast<std::size_t>(m.position()));
        if (!after.empty() && after[0] == '-') continue;
        if (!before.empty() && before.back() == '-') continue;
        const int low = std::stoi(m[1]);
        if (low < 5 && !m[2].matched) continue;
        if (after.rfind(" card", 0) == 0 || after.rfind(" tricks", 0) == 0 ||
            after.rfind(" playing", 0) == 0) {
            continue;
        }
        Strength s;
        s.min = low;
        if (m[2].matched) s.max = std::stoi(m[2]);
        if (s.min <= s.max) claim.strengths.push_back(s);
    }
    claim.tricks = claim.text.find("tricks") != std::string::npos;
    static const std::regex kTricks(R"((eight|nine|ten)\b[^.,;]*?tricks)");
    for (auto it = std::sregex_iterator(claim.text.begin(), claim.text.end(), kTricks);
         it != std::sregex_iterator(); ++it) {
        const std::string word = (*it)[1];
        const int tricks = word == "eight" ? 8 : word == "nine" ? 9 : 10;
        if (claim.fewestTricks == 0 || tricks < claim.fewestTricks) claim.fewestTricks = tricks;
    }
    return claim;
}

std::string rangeText(unsigned low, unsigned high) {
    return std::to_string(low) + "-" + (high >= compiler::kOpenPoints ? "" : std::to_string(high));
}

// The alerted rules of one opening group, by alert number.
using AlertedRules = std::map<int, std::vector<compiler::BiddingRuleRecord>>;

std::string callOf(const compiler::BiddingRuleRecord& rule) {
    return compiler::CallTokenText(static_cast<compiler::CallByte>(rule.level() + 16 * rule.strain()));
}

// Each rule within the alert: its strength inside one the alert names, and the playing
// tricks it asks for no fewer than those named. An alert that names tricks and no
// strength ("eight playing tricks") allows nothing but the tricks.
void expectRulesWithinAlert(const std::vector<compiler::BiddingRuleRecord>& rules,
                            const AlertClaim& claim, const std::string& where,
                            std::ostringstream& faults) {
    for (const compiler::BiddingRuleRecord& rule : rules) {
        const int low = static_cast<int>(rule.hcpMin()), high = static_cast<int>(rule.hcpMax());
        bool allowed = std::any_of(claim.strengths.begin(), claim.strengths.end(),
                                   [&](const Strength& s) { return low >= s.min && high <= s.max; });
        if (rule.ply() && claim.tricks) allowed = static_cast<int>(rule.plyDpMin()) >= claim.fewestTricks;
        if (allowed) continue;
        faults << where << callOf(rule) << " HCP " << rangeText(rule.hcpMin(), rule.hcpMax())
               << (rule.ply() ? " with " + std::to_string(rule.plyDpMin()) + " tricks" : "")
               << " is not what the alert says: \"" << claim.text << "\"\n";
    }
}

// And the alert no wider than its rules: each strength it names is the least of a rule,
// and the fewest tricks it names those of a rule that asks for tricks.
void expectAlertWithinRules(const std::vector<compiler::BiddingRuleRecord>& rules,
                            const AlertClaim& claim, const std::string& where,
                            std::ostringstream& faults) {
    for (const Strength& s : claim.strengths) {
        const bool met = std::any_of(rules.begin(), rules.end(), [&](const auto& rule) {
            return static_cast<int>(rule.hcpMin()) == s.min;
        });
        if (!met) faults << where << "no rule opens with " << s.min << " HCP: \"" << claim.text << "\"\n";
    }
    if (claim.fewestTricks == 0) return;
    const bool met = std::any_of(rules.begin(), rules.end(), [&](const auto& rule) {
        return rule.ply() && static_cast<int>(rule.plyDpMin()) == claim.fewestTricks;
    });
    if (!met) {
        faults << where << "no rule opens with " << claim.fewestTricks << " playing tricks: \""
               << claim.text << "\"\n";
    }
}

TEST(PresetAlerts, AlertedOpeningsAndTheirAlertsAgree) {
    // Claims read as the alerts of the library are written.
    const AlertClaim strongTwo = claimOf({"Strong two: five or more", "cards, 22+ HCP or nine",
                                          "or more playing tricks.", "Forcing to game."});
    ASSERT_EQ(strongTwo.strengths.size(), 1u);
    EXPECT_EQ(strongTwo.strengths[0].min, 22);
    EXPECT_TRUE(strongTwo.tricks);
    EXPECT_EQ(strongTwo.fewestTricks, 9);
    const AlertClaim clubs = claimOf({"Strong two: clubs, or", "balanced 22-24 or 28+, or",
                                      "4-4-4-1 with 22+.", ""});
    ASSERT_EQ(clubs.strengths.size(), 3u);
    EXPECT_EQ(clubs.strengths[0].max, 24);

    std::ostringstream faults;
    int checked = 0;
    for (const int preset : kGeneratingPresets) {
        const DefaultSystem d = presetSystem(preset);
        const auto g = generate(d, "P" + std::to_string(preset));
        ASSERT_EQ(g->outcome.CompileErrorCount, 0) << d.name << "\n" << g->log;
        const auto system = compiler::LoadCompiledSystem(g->folder.path(), g->code);
        ASSERT_TRUE(system.ok()) << system.error().message;
        const compiler::SequenceTable& sequences = g->compiler.sequences();
        std::vector<compiler::CallByte> passes;
        for (int seat = 1; seat <= 4; ++seat, passes.push_back(compiler::kCallPass)) {
            const int index = sequences.find(passes);
            ASSERT_GE(index, 0);
            const compiler::SequenceEntry& entry = sequences[index];
            const auto& block = system.value().tables[entry.tableByte & 0x3F];
            AlertedRules alerted;
            for (std::uint32_t r = 0; r < entry.ruleCount; ++r) {
                const auto rule = compiler::BiddingRuleRecord::fromBytes(
                    block.data() + 20 * (entry.firstRecord + r));
                if (rule.alert() != 0 && !rule.ill()) alerted[int(rule.alert())].push_back(rule);
            }
            for (const auto& [number, rules] : alerted) {
                const AlertClaim claim = claimOf(system.value().alert.texts[number]);
                if (claim.strengths.empty() && claim.fewestTricks == 0) continue;
                checked += static_cast<int>(rules.size());
                const std::string where = d.name + ", seat " + std::to_string(seat) + ", alert " +
                                          std::to_string(number) + ": ";
                expectRulesWithinAlert(rules, claim, where, faults);
                expectAlertWithinRules(rules, claim, where, faults);
            }
        }
    }
    EXPECT_GT(checked, 14 * 4) << "alerted openings of every system";
    EXPECT_EQ(faults.str(), "");
}

TEST(PresetAlerts, NoAlertBreaksAWordAtTheEndOfALine) {
    // An alert's lines are shown one under another at the table, but joined with a blank
    // in the rule listings, the browser and the lines sent to a table manager: a word broken
    // at a line's end ("six-" / "card") reads there as "six- card".
    std::ifstream in(moduleFolder() / "alert.001", std::ios::binary);
    ASSERT_TRUE(in) << (moduleFolder() / "alert.001");
    static const std::regex kTextLine(R"(^\s*(\d+) (\d) (.*?)\s*$)");
    std::string line;
    std::ostringstream broken;
    int lines = 0;
    while (std::getline(in, line)) {
        std::smatch m;
        if (!std::regex_match(line, m, kTextLine)) continue;
        ++lines;
        const std::string text = m[3];
        EXPECT_LE(text.size(), compiler::kAlertTextWidth) << "alert " << m[1] << ": " << text;
        if (!text.empty() && text.back() == '-') broken << "alert " << m[1] << ": " << text << "\n";
    }
    EXPECT_GT(lines, 250);
    EXPECT_EQ(broken.str(), "");
}

}  // namespace
}  // namespace quorvel::test
