// The option families of 2NT (transfers, Baron and Flint, puppet Stayman, Texas after 2NT,
// 2C-2D-2NT and 2D-2H-2NT), of our 1NT in competition and the defences to 1NT (Astro,
// Landy and natural with Lebensohl, the double showing a minor and a major, the escape
// redouble) and of responder after opener's 1NT rebid (new minor forcing, checkback): each
// system of nt_other.systems generates, passes the library's lint, bids fixed random deals
// legally and gets the auctions of its hand-made deals from its tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "library/library_lint.h"
#include "support/bidding_deals.h"
#include "support/table_bidding.h"

namespace quorvel::test {
namespace {

class NotrumpFamilies : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetEngineState();
        engine::resetEngineOptions();
    }
};

TEST_F(NotrumpFamilies, SystemsGenerateBidLegallyAndGetTheirAuctions) {
    std::vector<std::string> faults;
    const auto systems = familySystems(testData("library/nt_other.systems"), faults);
    EXPECT_TRUE(faults.empty()) << faults.front();
    ASSERT_GE(systems.size(), 14u);
    int code = 0;
    for (const FamilySystem& f : systems) {
        SCOPED_TRACE(f.system.name);
        const auto lint = lintFaults(f.system);
        EXPECT_TRUE(lint.empty()) << lint.size() << " faults, the first: " << lint.front();
        const auto g = generate(f.system, "N" + std::to_string(++code));
        ASSERT_EQ(g->outcome.CompileErrorCount, 0) << g->log;
        auto tables = loadSystemTables(g->folder.path(), g->code);
        ASSERT_TRUE(tables) << tables.error().message;
        TableBidding bidding(tables.value(), tables.value());
        EXPECT_EQ(bidRandomDeals(bidding, 200, 20261213, [](auto&&...) {}), "");

        std::vector<std::string> unread;
        const auto cases = readAuctionTable(testData(f.deals), unread);
        EXPECT_TRUE(unread.empty()) << unread.front();
        EXPECT_GE(cases.size(), 2u) << f.deals;
        for (const AuctionCase& c : cases) {
            SCOPED_TRACE(f.deals + " line " + std::to_string(c.line) + ": " + c.name);
            EXPECT_EQ(walkAuction(bidding, c), "");
        }
    }
}

// The lines of a module that the compiler reads (comments left out), right-trimmed.
std::vector<std::string> ruleAndSequenceLines(const std::string& name) {
    std::vector<std::string> lines;
    for (std::string line : fileLines(moduleFolder() / name)) {
        if (line.size() > 7 && line[7] == '*') continue;
        line.erase(line.find_last_not_of(" \r") + 1);
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// The HCP field (columns 25-29) of a rule line.
std::string hcpField(const std::string& line) { return line.size() >= 29 ? line.substr(24, 5) : ""; }

// `model` written for another group: its sequences under `prefix` in place of "2N-P", and
// each HCP field the map names replaced (a field mapped to "drop" leaves its line out).
std::vector<std::string> derived(const std::vector<std::string>& model, const std::string& prefix,
                                 const std::map<std::string, std::string>& hcp) {
    std::vector<std::string> lines;
    for (std::string line : model) {
        if (line.compare(7, 7, "## 2N-P") == 0) {
            line.replace(10, 4, prefix);
        } else if (const auto f = hcp.find(hcpField(line)); f != hcp.end()) {
            if (f->second == "drop") continue;
            line.replace(24, 5, f->second);
        }
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
    }
    return lines;
}

// The response modules of every 2NT group are those of 2NT 20-21 with the group's
// sequence and responder's ranges (pass, game values, the slam try of 3S), so that a fix
// to one structure is made to every group; 2N2D72.002 (24+, no pass) is written apart.
TEST(NotrumpFamilyModules, EveryTwoNotrumpGroupFollowsTheTwentyToTwentyOneModules) {
    struct Group {
        const char* name;
        const char* prefix;
        const char* pass;
        const char* game;
        const char* slam;
        const char* texas;
    };
    const Group groups[] = {
        {"2N2122", "2N-P", " 0- 3", " 4- 9", " 7-  ", " 4- 9"},
        {"2N2224", "2N-P", " 0- 2", " 3- 8", " 6-  ", " 3- 8"},
        {"2N2C22", "2C-P -2D-P -2N-P", " 0- 1", " 2- 8", " 6-  ", " 2- 8"},
        {"2N2C23", "2C-P -2D-P -2N-P", " 0- 1", " 2- 7", " 6-  ", " 2- 7"},
        {"2N2D", "2D-P -2H-P -2N-P", "drop", " 0-  ", " 4-  ", " 0- 6"},
    };
    int compared = 0;
    for (const Group& g : groups) {
        for (const char* kind : {"72.001", "72.002", "73.001", "73.002", "74.001", "PU.002", "T1.001"}) {
            const std::string name = std::string(g.name) + kind;
            if (name == "2N2D72.002" || !std::filesystem::exists(moduleFolder() / name)) continue;
            SCOPED_TRACE(name);
            const bool texas = std::string(kind) == "T1.001";
            const std::map<std::string, std::string> hcp = {
                {" 0- 3", g.pass}, {" 4-10", texas ? g.texas : g.game}, {" 8-  ", g.slam}};
            EXPECT_EQ(ruleAndSequenceLines(name),
                      derived(ruleAndSequenceLines("2N2021" + std::string(kind)), g.prefix, hcp));
            ++compared;
        }
    }
    EXPECT_EQ(compared, 32);
}

// Over the weak 1NT responder's modules are those over the strong one with every HCP bound
// three higher (a lower bound of 0 stays 0).
TEST(NotrumpFamilyModules, WeakNotrumpResponderModulesFollowTheStrongOnes) {
    for (const char* kind : {"C10", "C11", "C21", "C30", "C31", "C40", "D10", "D11", "D30", "D31",
                             "D40", "D41", "HS10", "HS11"}) {
        SCOPED_TRACE(kind);
        std::vector<std::string> expected;
        for (std::string line : ruleAndSequenceLines("1NST" + std::string(kind) + ".001")) {
            const std::string field = hcpField(line);
            int low = 0, high = 0;
            char dash = 0;
            std::istringstream in(field);
            if (line.compare(7, 2, "##") != 0 && (in >> low >> dash) && dash == '-') {
                char text[8];
                const bool bounded = static_cast<bool>(in >> high);
                std::snprintf(text, sizeof text, bounded ? "%2d-%2d" : "%2d-  ",
                              low == 0 ? 0 : low + 3, high + 3);
                line.replace(24, 5, text);
            }
            expected.push_back(line);
        }
        EXPECT_EQ(ruleAndSequenceLines("1NWK" + std::string(kind) + ".001"), expected);
    }
}

// Responder's modules after opener's 1NT rebid with new minor forcing (NF) or checkback
// (CB) are their natural sibling (NN) with, in each group where responder bid a major, the
// one sign-off the asking bid replaces (alert 52 or 53), and the groups of the replies.
TEST(NotrumpFamilyModules, AskingBidModulesFollowTheirNaturalSibling) {
    const auto groups = [](const std::string& name) {
        std::map<std::string, std::vector<std::string>> byGroup;
        std::string current;
        for (const std::string& line : ruleAndSequenceLines(name)) {
            if (line.compare(7, 2, "##") == 0) {
                current = line;
            } else {
                byGroup[current].push_back(line);
            }
        }
        return byGroup;
    };
    int compared = 0;
    for (const char* notrump : {"ST", "WKO", "WKP"}) {
        for (const char* majors : {"", "4M", "5M"}) {
            const std::string stem = std::string(notrump) + majors;
            const auto natural = groups(stem + "NN.013");
            for (const char* ask : {"NF", "CB"}) {
                const std::string name = stem + ask + ".013";
                SCOPED_TRACE(name);
                const auto asking = groups(name);
                for (const auto& [sequence, rules] : natural) {
                    SCOPED_TRACE(sequence);
                    const auto it = asking.find(sequence);
                    ASSERT_NE(it, asking.end());
                    ASSERT_EQ(it->second.size(), rules.size());
                    int replaced = 0;
                    for (std::size_t i = 0; i < rules.size(); ++i) {
                        if (it->second[i] == rules[i]) continue;
                        ++replaced;
                        EXPECT_EQ(it->second[i].substr(7, 2), rules[i].substr(7, 2));
                        EXPECT_EQ(it->second[i].substr(12, 3), std::string(ask) == "NF" ? " 52" : " 53");
                    }
                    EXPECT_LE(replaced, 1);
                }
                EXPECT_GT(asking.size(), natural.size());
                ++compared;
            }
        }
    }
    EXPECT_EQ(compared, 18);
}

// A line the reader cannot take is reported with its file and line, not skipped.
TEST(FamilySystemsFile, ReportsUnknownOptionsAndShortLines) {
    TempFolder folder;
    const auto file = folder.path() / "bad.systems";
    {
        std::ofstream out(file);
        out << "# comment\nok | TwoNTResponses=4 | a.txt\nshort | TwoNTResponses=4\n"
               "unknown | TwoNTResponse=4 | b.txt\nrange | OneNTDefence=7 | c.txt\n";
    }
    std::vector<std::string> faults;
    const auto systems = familySystems(file, faults);
    ASSERT_EQ(systems.size(), 1u);
    EXPECT_EQ(systems[0].system.options.TwoNTResponses, 4);
    EXPECT_EQ(systems[0].deals, "library/a.txt");
    EXPECT_EQ(faults, (std::vector<std::string>{"bad.systems line 3: not name | options | deals",
                                                "bad.systems line 4: TwoNTResponse=4",
                                                "bad.systems line 5: OneNTDefence=7"}));
}

}  // namespace
}  // namespace quorvel::test
