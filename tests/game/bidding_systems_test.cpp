// The bidding-system loaders: a compiled fixture system loads into both sides, and every
// bad file stops start-up with its message while the systems already loaded stay intact.
#include "game/bidding_systems.h"

#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "platform/message_loop.h"
#include "rules/bidding_rule_record.h"
#include "state/data_folders.h"
#include "state/qvglob.h"
#include "state/table_hooks.h"
#include "support/bidding_fixture.h"
#include "support/generation_in_commit.h"
#include "support/test_support.h"

namespace quorvel::game {

namespace {

namespace fs = std::filesystem;
using quorvel::test::compileFixtureSystem;
using quorvel::test::TempFolder;
using quorvel::test::testData;
using rules::BiddingRuleRecord;

// The compiler's small fixture (one table of 8 rules, alert entry 1) as system "TST" for
// both sides, in a fresh bidsys folder.
class BiddingSystemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        state::resetGlob();
        bidsys = temp.path() / "bidsys";
        compileFixtureSystem(testData("compiler/small"), {"MOD1.001", "MOD2.001"}, bidsys, "TST",
                             {"SYMB1"});
        conven("TST", "Test system title");
        table = temp.read("bidsys/BIDTBL00.TST");
        DataFolders.BidsysFolder = bidsys.string() + "/";
        Glob.SystemCodes = {"TST", "TST", "", "", "TST", "TST"};
    }
    void TearDown() override { FreeBiddingTables(); }

    void conven(const std::string& code, const std::string& title) {
        temp.write("bidsys/CONVEN." + code,
                   "1\r\n2\r\n3\r\n4\r\n" + std::string(20, ' ') + title + "\r\n");
    }
    void patch(int index, void (*change)(BiddingRuleRecord&)) {
        auto* bytes = reinterpret_cast<std::uint8_t*>(table.data()) + index * 20;
        BiddingRuleRecord r = BiddingRuleRecord::fromBytes(bytes);
        change(r);
        r.toBytes(bytes);
        temp.write("bidsys/BIDTBL00.TST", table);
    }
    std::string path(const std::string& name) const { return DataFolders.BidsysFolder + name; }
    // Runs both loaders as start-up does; the stored error text ("" when none).
    std::string startUp(const BiddingSystemHooks& hooks = {}) {
        AllocBiddingTables(hooks);
        if (Glob.StartupError == 0) LoadBiddingSystems(hooks);
        return Glob.StartupError == 0 ? std::string{} : Glob.StartupErrorText;
    }

    TempFolder temp;
    fs::path bidsys;
    std::string table;
};

TEST_F(BiddingSystemsTest, LoadsBothSidesAndReportsTheGauge) {
    std::vector<int> gauge;
    BiddingSystemHooks hooks;
    hooks.gauge = [&](int position) { gauge.push_back(position); };
    AllocBiddingTables(hooks);
    ASSERT_EQ(Glob.StartupError, 0) << Glob.StartupErrorText;
    LoadBiddingSystems(hooks);
    ASSERT_EQ(Glob.StartupError, 0) << Glob.StartupErrorText;

    EXPECT_EQ(gauge, (std::vector<int>{10, 20}));
    EXPECT_EQ(Glob.TableCounts, (std::array<int, 4>{1, 1, 0, 0}));
    EXPECT_EQ(Glob.LargestTableCount, 1);
    EXPECT_FALSE(Glob.TableBlocks[0][1]);
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        EXPECT_EQ(Glob.AlertTexts[side][0][1], "Artificial: 16+ HCP      ");
        EXPECT_EQ(Glob.AlertTexts[side][1][1], "any shape                ");
        EXPECT_EQ(Glob.AlertTexts[side][0][2], std::string(25, ' '));
        EXPECT_EQ(Glob.SystemTitles[side], "Test system title");
        const state::TableBlock& block = *Glob.TableBlocks[side][0];
        EXPECT_TRUE(std::equal(table.begin(), table.end(), block.begin(),
                               [](char a, std::uint8_t b) { return std::uint8_t(a) == b; }));
        EXPECT_EQ(engine::Engine.auction.CurrentTablePointers[side],
                  Glob.CurrentTableBlocks[side]->data());
    }
}

// A generation killed after its commit left the new table in its commit folder, the old
// one in place: start-up finishes the commit before it reads the system, and plays the
// new table, never a mix.
TEST_F(BiddingSystemsTest, StartUpFinishesTheCommitOfAKilledGeneration) {
    std::string fresh = table;
    fresh[0] = static_cast<char>(fresh[0] ^ 1);  // the new table differs from the old
    temp.write("bidsys/.syk-TST-commit/BIDTBL00.TST", fresh);
    temp.write("bidsys/.syk-TST-commit/.manifest", "ALERT.TST\r\nBIDTBL00.TST\r\n");
    temp.write("bidsys/.syk-TST-old/ALERT.TST", temp.read("bidsys/ALERT.TST"));
    temp.write("bidsys/.syk-XYZ-new/BIDTBL00.XYZ", "half written");
    ASSERT_EQ(startUp(), "");
    EXPECT_EQ(temp.read("bidsys/BIDTBL00.TST"), fresh);
    const state::TableBlock& block = *Glob.TableBlocks[0][0];
    EXPECT_TRUE(std::equal(fresh.begin(), fresh.end(), block.begin(),
                           [](char a, std::uint8_t b) { return std::uint8_t(a) == b; }));
    for (const char* left : {".syk-TST-commit", ".syk-TST-old", ".syk-XYZ-new"}) {
        EXPECT_FALSE(fs::exists(bidsys / left)) << left;
    }
}

// Another process holds the folder's lock while its generation of TST is half committed:
// the loaders wait, saying so, until it ends; then they finish its commit and load the new
// system. Without hooks (the robot pipe's system change, the session's reload) the text
// goes to the status line and the window messages run with BusyFlag raised.
TEST_F(BiddingSystemsTest, TheLoadersWaitForAGenerationThatHoldsTheFolder) {
    using quorvel::test::GenerationLockHolder;
    quorvel::test::catchCommitMidWay(bidsys, "TST", "New title");
    {
        GenerationLockHolder holder(bidsys);
        ASSERT_TRUE(holder.holding());
        std::vector<std::string> shown;
        BiddingSystemHooks hooks;
        hooks.waiting = [&](const std::string& text) {
            shown.push_back(text);
            holder.release();
        };
        ASSERT_EQ(startUp(hooks), "");
        EXPECT_EQ(shown, (std::vector<std::string>{kGenerationWaitText, ""}));
        EXPECT_EQ(Glob.SystemTitles[0], "New title");
        EXPECT_FALSE(fs::exists(bidsys / ".syk-TST-commit"));
    }

    quorvel::test::catchCommitMidWay(bidsys, "TST", "Newer title");
    static GenerationLockHolder* holder = nullptr;
    static std::vector<std::string> status;
    static int busyWhileWaiting = 0;
    GenerationLockHolder held(bidsys);
    ASSERT_TRUE(held.holding());
    holder = &held;
    status.clear();
    state::Hooks.setStatusText = [](const std::string& text) { status.push_back(text); };
    const auto previous = platform::setYieldHook([] {
        busyWhileWaiting = Glob.BusyFlag;
        holder->release();
    });
    LoadBiddingSystems();
    platform::setYieldHook(previous);
    state::Hooks = state::silentTableHooks();
    EXPECT_EQ(Glob.StartupError, 0) << Glob.StartupErrorText;
    EXPECT_EQ(status, (std::vector<std::string>{kGenerationWaitText, ""}));
    EXPECT_EQ(busyWhileWaiting, 1);
    EXPECT_EQ(Glob.BusyFlag, 0);
    EXPECT_EQ(Glob.SystemTitles[1], "Newer title");
}

TEST_F(BiddingSystemsTest, TableCountsComeFromTheAlertHeaders) {
    struct Row {
        const char* header;
        int count;
    };
    for (const Row row :
         {Row{"      '12  1 0", 12}, Row{"      '5   1 0", 5}, Row{"      ' 5  1 0", 5}}) {
        SCOPED_TRACE(row.header);
        temp.write("bidsys/ALERT.XX", std::string(row.header) + "\r\n");
        Glob.SystemCodes[2] = "XX";
        AllocBiddingTables();
        ASSERT_EQ(Glob.StartupError, 0) << Glob.StartupErrorText;
        EXPECT_EQ(Glob.TableCounts[2], row.count);
        EXPECT_EQ(Glob.LargestTableCount, row.count);
        EXPECT_TRUE(Glob.TableBlocks[1][row.count - 1]);
    }
}

TEST_F(BiddingSystemsTest, CorruptAlertFileStopsStartUp) {
    temp.write("bidsys/ALERT.TST", "      'x1  0 0\r\n");
    EXPECT_EQ(startUp(), "Error: " + path("ALERT.TST") + "  file format error.");
    EXPECT_EQ(Glob.StartupError, 1);

    // A bad explanation line is found by the second loader.
    temp.write("bidsys/ALERT.TST", "      '01  0 0\r\n        5  0 entry in columns 8-9\r\n");
    EXPECT_EQ(startUp(), "Error: " + path("ALERT.TST") + "  file format error.");
    EXPECT_EQ(Glob.StartupError, -1);

    fs::remove(bidsys / "ALERT.TST");
    EXPECT_EQ(startUp(), "Error: " + path("ALERT.TST") + "  file not found.");
}

TEST_F(BiddingSystemsTest, TruncatedTableStopsStartUp) {
    // Cut inside the last group: its rules lose their last-rule mark.
    temp.write("bidsys/BIDTBL00.TST", table.substr(0, 128));
    const std::string expected = "Error: " + path("BIDTBL00.TST") + "  file format error.";
    EXPECT_EQ(startUp().substr(0, expected.size()), expected);
}

TEST_F(BiddingSystemsTest, LinksOutsideTheSystemStopStartUp) {
    const std::string expected = "Error: " + path("BIDTBL00.TST") + "  file format error.";
    patch(0, [](BiddingRuleRecord& r) { r.setContinuation(0, 2000); });
    EXPECT_EQ(startUp(),
              expected + " (BIDTBL00.TST, rule 0: link 2000 lies past the 8 rules of table 0.)");
    patch(0, [](BiddingRuleRecord& r) { r.setContinuation(5, 3); });
    EXPECT_EQ(startUp(),
              expected + " (BIDTBL00.TST, rule 0: next table 5 is not among the 1 tables.)");
}

TEST_F(BiddingSystemsTest, MissingOrOversizeTableStopsStartUp) {
    temp.write("bidsys/BIDTBL00.TST", table + std::string(40960, '\0'));
    const std::string tooLarge = startUp();
    EXPECT_EQ(tooLarge.rfind("Error: " + path("BIDTBL00.TST") + "  file format error.", 0), 0u)
        << tooLarge;
    fs::remove(bidsys / "BIDTBL00.TST");
    EXPECT_EQ(startUp(), "Error: " + path("BIDTBL00.TST") + "  file not found.");
}

TEST_F(BiddingSystemsTest, MissingConventionCardCostsOnlyTheTitle) {
    fs::remove(bidsys / "CONVEN.TST");
    std::vector<std::string> boxes;
    BiddingSystemHooks hooks;
    hooks.conventionFileMissing = [&](const std::string& text) { boxes.push_back(text); };
    AllocBiddingTables(hooks);
    LoadBiddingSystems(hooks);
    EXPECT_EQ(Glob.StartupError, 0) << Glob.StartupErrorText;
    EXPECT_EQ(boxes,
              std::vector<std::string>(2, "Error: " + path("CONVEN.TST") + "  file not found."));
    EXPECT_EQ(Glob.SystemTitles[0], "");
    EXPECT_EQ((*Glob.TableBlocks[0][0])[0], std::uint8_t(table[0]));
}

TEST_F(BiddingSystemsTest, FailedReloadKeepsTheLoadedSystem) {
    ASSERT_EQ(startUp(), "");
    const state::TableBlock before = *Glob.TableBlocks[1][0];

    // The robot pipe names another system whose table links outside it.
    compileFixtureSystem(testData("compiler/small"), {"MOD1.001", "MOD2.001"}, bidsys, "BAD",
                         {"SYMB1"});
    conven("BAD", "Bad system");
    std::string bad = temp.read("bidsys/BIDTBL00.BAD");
    bad[19] = 0x07;  // link high byte: 1792 onwards
    temp.write("bidsys/BIDTBL00.BAD", bad);
    Glob.SystemCodes[1] = "BAD";
    LoadBiddingSystems();
    EXPECT_NE(Glob.StartupError, 0);
    EXPECT_EQ(*Glob.TableBlocks[1][0], before);
    EXPECT_EQ(Glob.SystemTitles[1], "Test system title");
    EXPECT_EQ(Glob.AlertTexts[1][0][1], "Artificial: 16+ HCP      ");
}

}  // namespace
}  // namespace quorvel::game
