/*
 * Checks how the configuration is read from and written to the program's INI file. ConfigTest
 * parses text through readConfiguration into a local QvConfig and the global Glob. It covers the
 * key table, the defaults, case-blind section and key names, and the clamps and derived rules that
 * follow a read. ConfigFileTest loads a shared file into the global Config, then checks that each
 * save writer rewrites only its own keys in place and leaves other programs' sections, comments
 * and spacing alone. The last tests cover a missing or unreadable file and the byte clamp for
 * engine options.
 */
#include "state/config.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "engine/encodings.h"
#include "support/test_support.h"

namespace quorvel::state {
namespace {
using namespace seat_kind;

struct ConfigTest : ::testing::Test {
    // Glob is global and every read writes into it, so it is reset before each test; config is a
    // fresh member for each test.
    void SetUp() override { resetGlob(); }
    void read(std::string_view text) {
        readConfiguration(platform::IniFile::fromText(text), config, Glob);
    }
    QvConfig config;
};

TEST_F(ConfigTest, EveryKeyIsListedOnceWithItsSectionAndDefault) {
    std::map<std::string_view, int> perSection;
    std::set<std::string> names;
    std::set<std::string> twos, ones;
    for (const ConfigKey& key : configKeys(config, Glob)) {
        ++perSection[key.section];
        std::string lower = key.name;
        // Names are lower-cased before the duplicate check because keys are matched without regard
        // to case, so two keys that differ only in case would clash.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(names.insert(lower).second) << key.name;
        if (key.section == "Signals") {
            // Every key in the Signals section must be an integer key. The two sets record which
            // of them default to 2 and which to 1; every other signal default is neither.
            ASSERT_TRUE(key.integer) << key.name;
            if (key.defaultInteger == 2) twos.insert(key.name);
            if (key.defaultInteger == 1) ones.insert(key.name);
        }
    }
    // Exact counts per section make any added or removed key fail here until the numbers are
    // updated.
    EXPECT_EQ(perSection["Options"], 50);
    EXPECT_EQ(perSection["Network"], 5);
    EXPECT_EQ(perSection["Signals"], 96);
    EXPECT_EQ(perSection["Development Options"], 14);
    EXPECT_EQ(perSection["OneHand/Table Manager"], 18);  // with PipeName
    EXPECT_EQ(twos,
              (std::set<std::string>{"LeadFromxxxxNtNS", "LeadFromxxxxNtEW", "LeadFromxxxxNtNS2",
                                     "LeadFromxxxxNtEW2", "LeadFromxxxxxNtNS", "LeadFromxxxxxNtEW",
                                     "LeadFromxxxxxNtNS2", "LeadFromxxxxxNtEW2"}));
    EXPECT_EQ(ones, (std::set<std::string>{"TrustHonorLead", "TrustLengthLead", "TrustSignals",
                                           "TrustHonorLead2", "TrustLengthLead2"}));
    // Lower-case lookups of one key from each kind: an EW signal, a closed-room NS signal ending
    // in 2, one more signal ending in 2, and T-10 with its hyphen.
    for (const char* name : {"lowfromxxew", "zerotwoleadntns2", "leadfromaksuitew2", "t-10"}) {
        EXPECT_TRUE(names.count(name)) << name;
    }
    EXPECT_FALSE(names.count("rusinowleadsuitns2"));  // the closed room has 15 of them
}

TEST_F(ConfigTest, AnEmptyFileGivesTheDefaults) {
    read("");
    // The EW key of each group fills entries 1, 3 and 5, as the next test shows. The pair of
    // entries at 2 and 3 defaults to empty rather than ACS.
    EXPECT_EQ(Glob.SystemCodes, (std::array<std::string, 6>{"ACS", "ACS", "", "", "ACS", "ACS"}));
    EXPECT_EQ(Glob.YourSeat, 1);
    EXPECT_EQ(Glob.PlayerMode, player_mode::Normal);
    // With no Control keys, the computer plays every seat.
    EXPECT_EQ(Glob.SeatKinds, (std::array<int, 4>{Computer, Computer, Computer, Computer}));
    EXPECT_EQ(config.PlayLevel, 3);
    EXPECT_EQ(config.PairsScoring, 1);
    EXPECT_EQ(config.CardBackType, "1");
    EXPECT_EQ(config.ServerIPAddress, "169.254.10.10");
    EXPECT_EQ(config.TMProgramName, "Quorvel");
    // Signals[1] holds the EW signals and ClosedRoomSignals holds the keys ending in 2, as the
    // full-file test confirms.
    EXPECT_EQ(config.Signals[1].LeadFromxxxxxNt, 2);
    EXPECT_EQ(config.ClosedRoomSignals[0].LeadFromxxxxNt, 2);
    EXPECT_EQ(config.TrustSignals, 1);
    EXPECT_EQ(config.CardSelectMark, 0);
}

TEST_F(ConfigTest, AFullFileIsReadWhateverItsCaseAndFlaws) {
    read(
        "; Quorvel settings\r\n"
        "[OPTIONS]\r\n"
        "symbolno=3\r\n"
        "BiddingSystemNS=2/1\r\n"  // not a code: the default
        "biddingsystemew=XYZ\r\n"
        "Language=1\r\n"
        "YourSeat=3\r\n"
        "PlayerMode=4\r\n"
        "ControlNorth=1\r\n"
        "ControlEast=7\r\n"    // out of range: the default
        "PlayLevel=12abc\r\n"  // malformed: the default
        "T-10=2\r\n"
        "DelayAfterTrick=7\r\n"
        "CardFaceType=j\r\n"
        "ClosedRoomBiddingSystemEW=AB \r\n"
        "\r\n"
        "[network]\r\n"
        "NetworkDirectory= //server/share/ \r\n"
        "IODelay= 20\r\n"
        "[signals]\r\n"
        "lowfromxxEW=1\r\n"
        "LeadFromAKSuitNS2=1\r\n"
        "TrustHonorLead2=0\r\n"
        "[Development Options]\r\n"
        "trustoppsuitbids=0\r\n"
        "BiddingSystemEW24=X1\r\n"
        "[onehand/table manager]\r\n"
        "SocketPortNo=2100\r\n"
        "ServerIPAddress=10.0.0.2\r\n"
        "[HandEditor]\r\n"
        "File1=x.hnd\r\n");
    // symbolno under [OPTIONS] still lands in OutputLanguage, because section and key names are
    // matched without regard to case.
    EXPECT_EQ(config.OutputLanguage, 3);
    // BiddingSystemNS=2/1 is refused and keeps ACS. The trailing blank of AB is dropped, but no
    // such trimming is applied to NetworkDirectory below.
    EXPECT_EQ(Glob.SystemCodes, (std::array<std::string, 6>{"ACS", "XYZ", "", "X1", "ACS", "AB"}));
    EXPECT_EQ(config.Language, 1);
    EXPECT_EQ(config.PairsScoring, 0);  // no key, Japanese: simple match points
    EXPECT_EQ(Glob.YourSeat, 3);
    EXPECT_EQ(Glob.PlayerMode, player_mode::Beginner);
    // ControlNorth=1 makes the first seat a user's; ControlEast=7 is out of range and leaves that
    // seat to the computer.
    EXPECT_EQ(Glob.SeatKinds, (std::array<int, 4>{User, Computer, Computer, Computer}));
    // 12abc is not a whole number, so the default 3 stays.
    EXPECT_EQ(config.PlayLevel, 3);
    EXPECT_EQ(config.T10, 2);
    EXPECT_EQ(config.DelayAfterTrick, 7);
    EXPECT_EQ(config.CardFaceType, "j");
    EXPECT_EQ(config.NetworkDirectory, " //server/share/ ");  // as written
    EXPECT_EQ(config.IODelay, 20);
    // NetTiming is absent from the file and keeps its default of 250.
    EXPECT_EQ(config.NetTiming, 250);
    // A key ending in EW fills Signals[1], and one ending in NS2 fills ClosedRoomSignals[0]; the
    // other side's entry keeps its default of 0.
    EXPECT_EQ(config.Signals[1].LowFromxx, 1);
    EXPECT_EQ(config.Signals[0].LowFromxx, 0);
    EXPECT_EQ(config.ClosedRoomSignals[0].LeadFromAKSuit, 1);
    EXPECT_EQ(config.Signals[0].LeadFromAKSuit, 0);
    EXPECT_EQ(config.TrustHonorLead2, 0);
    // trustoppsuitbids is read from Development Options into a top-level field.
    EXPECT_EQ(config.TrustOppSuitBids, 0);
    EXPECT_EQ(config.SocketPortNo, 2100);
    EXPECT_EQ(config.ServerIPAddress, "10.0.0.2");
}

TEST_F(ConfigTest, ReadingAndDerivedRules) {
    struct Row {
        std::string text;
        std::function<void(const QvConfig&)> check;
    } rows[] = {
        {"[Options]\nPlayerMode=2", [](auto&) { EXPECT_EQ(Glob.PlayerMode, player_mode::Normal); }},
        {"[Options]\nPlayerMode=0",
         [](auto&) { EXPECT_EQ(Glob.PlayerMode, player_mode::ComputerOnly); }},
        {"[Options]\nPlayerMode=9", [](auto&) { EXPECT_EQ(Glob.PlayerMode, player_mode::Normal); }},
        {"[Options]\nDelayAfterTrick=150", [](auto& c) { EXPECT_EQ(c.DelayAfterTrick, 99); }},
        {"[Options]\nDelayAfterTrick=-5", [](auto& c) { EXPECT_EQ(c.DelayAfterTrick, 0); }},
        {"[Options]\nDelayAfterTrick=0\nClaim=1\nT-10=2\nAlert=0\nHandDisplayMode=1\n"
         "[OneHand/Table Manager]\nOneHandPlay=2",
         [](auto& c) {
             // OneHandPlay=2 raises a zero delay to 4 and forces MultiControl. It also turns
             // Claim, Concede and HandDisplayMode off and forces T10 and Alert to 1.
             EXPECT_EQ(c.DelayAfterTrick, 4);
             EXPECT_EQ(Glob.PlayerMode, player_mode::MultiControl);
             EXPECT_EQ(c.Claim + c.Concede + c.HandDisplayMode, 0);
             EXPECT_EQ(c.T10, 1);
             EXPECT_EQ(c.Alert, 1);
         }},
        {"[Options]\nDelayAfterTrick=6\n[OneHand/Table Manager]\nOneHandPlay=1",
         [](auto& c) { EXPECT_EQ(c.DelayAfterTrick, 6); }},
        {"[Options]\nYourSeat=2\nControlNorth=0\nControlEast=1\nPlayerMode=1\n"
         "[OneHand/Table Manager]\nOneHandPlay=3",
         [](auto&) {
             // With OneHandPlay=3 and these keys there are three user seats, though only
             // ControlEast is 1, so here the seat kinds do not come from the Control keys alone.
             EXPECT_EQ(Glob.SeatKinds, (std::array<int, 4>{User, User, Computer, User}));
             EXPECT_EQ(Glob.PlayerMode, player_mode::MultiControl);
         }},
        {"[OneHand/Table Manager]\nOneHandPlay=7",
         [](auto& c) {
             // A link mode out of range falls back to None, and the player mode stays Normal.
             EXPECT_EQ(c.OneHandPlay, link_mode::None);
             EXPECT_EQ(Glob.PlayerMode, player_mode::Normal);
         }},
        {"[Options]\nCardDisplayType=0\nScreenSizeMax=3\n[Development Options]\nMonotoneColor=1",
         [](auto& c) {
             // MonotoneColor=1 forces CardDisplayType to 1 and ScreenSizeMax from 3 to 0.
             // CardSelectMark is 1 whenever CardDisplayType ends up 1, as in the next row too.
             EXPECT_EQ(c.ScreenSizeMax, 0);
             EXPECT_EQ(c.CardDisplayType, 1);
             EXPECT_EQ(c.CardSelectMark, 1);
         }},
        {"[Options]\nCardDisplayType=1", [](auto& c) { EXPECT_EQ(c.CardSelectMark, 1); }},
        {"[Development Options]\nBiddingSystemNS24=   \nBiddingSystemEW24= ",
         [](auto&) {
             // Blank system codes read as empty and a path such as ..\x is refused; for this pair
             // the fallback is empty, not ACS.
             EXPECT_EQ(Glob.SystemCodes[2], "");
             EXPECT_EQ(Glob.SystemCodes[3], "");
         }},
        {"[Development Options]\nBiddingSystemNS24=..\\x",
         [](auto&) { EXPECT_EQ(Glob.SystemCodes[2], ""); }},
        {"[Options]\nLanguage=1\nPairsScoring=1", [](auto& c) { EXPECT_EQ(c.PairsScoring, 1); }},
        {"[Options]\nLanguage=1\nPairsScoring=x", [](auto& c) { EXPECT_EQ(c.PairsScoring, 0); }},
        {"[Options]\nLanguage=5",
         [](auto& c) {
             // Language=5 is out of range and falls to 0, whose PairsScoring default is 1. With
             // Language=1, an unreadable PairsScoring gives 0, that language's default.
             EXPECT_EQ(c.Language, 0);
             EXPECT_EQ(c.PairsScoring, 1);
         }},
        {"[Options]\nSymbolNo=10\nYourSeat=-1\nScreenSizeMax=4\nTableTopColor=5\n"
         "BiddingAggressivenessNS=0\nClosedRoomPlayLevel=11\nT-10=0\nCardBackType=../../x",
         [](auto& c) {
             // Out-of-range values fall back: SymbolNo 10 to 0, YourSeat -1 to 1, TableTopColor 5
             // to 1, aggressiveness 0 to 2, ClosedRoomPlayLevel 11 to 3 and T-10 0 to 1.
             // ScreenSizeMax 4 becomes 3, and a CardBackType path becomes 1.
             EXPECT_EQ(c.OutputLanguage, 0);
             EXPECT_EQ(Glob.YourSeat, 1);
             EXPECT_EQ(c.ScreenSizeMax, 3);
             EXPECT_EQ(c.TableTopColor, 1);
             EXPECT_EQ(c.BiddingAggressivenessNS, 2);
             EXPECT_EQ(c.ClosedRoomPlayLevel, 3);
             EXPECT_EQ(c.T10, 1);
             EXPECT_EQ(c.CardBackType, "1");
         }},
        {"[Options]\nCardBackType=12\nBidTiming=-40\nTableTopUserColor=16777215",
         [](auto& c) {
             // A plain number is kept as the card back name, and TableTopUserColor keeps the full
             // 24-bit value 0xFFFFFF.
             EXPECT_EQ(c.CardBackType, "12");
             EXPECT_EQ(c.BidTiming, -40);  // not an index: stored as read
             EXPECT_EQ(c.TableTopUserColor, 16777215);
         }},
        {"[OneHand/Table Manager]\nTMTiming=5\nPipeTiming=-3",
         [](auto& c) {
             // Timings below 10, negative ones included, read as 10.
             EXPECT_EQ(c.TMTiming, 10);
             EXPECT_EQ(c.PipeTiming, 10);
         }},
    };
    // The rows share one config and Glob without a reset, so each read must restore every absent
    // key to its default. The Language=5 row expects PairsScoring 1 right after a row that left it
    // at 0, and OneHandPlay=7 expects Normal after a row that set MultiControl.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        read(row.text);
        row.check(config);
    }
}

// A file of another program's keys, comments and odd spacing around some of ours.
const std::string kSharedFile =
    "; shared by every program\r\n"
    "[Options]\r\n"
    "Language=2\r\n"
    "Sound = 0\r\n"
    "PlayLevel=5\r\n"
    "\r\n"
    "[Network]\r\n"
    "NetTiming=900\r\n"
    "[HandEditor]\r\n"
    "File1=C:\\hands\\a.hnd\r\n"
    "[OneHand/Table Manager]\r\n"
    "SocketPortNo=2000\r\n";

struct ConfigFileTest : ::testing::Test {
    void SetUp() override {
        resetGlob();
        folder.write("qv.ini", kSharedFile);  // found whatever its case
        // The file is loaded into the global Config, which the writers below save from.
        loadProgramConfiguration(folder.path());
    }
    quorvel::test::TempFolder folder;
};

TEST_F(ConfigFileTest, EachWriterChangesOnlyItsOwnKeys) {
    Config.Language = 0;  // not written by any of the writers
    Config.Sound = 1;
    Config.PlayLevel = 7;
    Config.NetTiming = 300;
    Config.ShowInfoQV = 0;
    Config.SocketPortNo = 4000;
    // Each writer edits the file in place. A key already present is rewritten on its own line, and
    // a missing key is added after the last key of its section. Language, Sound and PlayLevel keep
    // the file's values although Config differs.
    ASSERT_TRUE(SaveShowInfoQV(folder.path()));
    ASSERT_TRUE(SaveNetworkSettings(folder.path()));
    ASSERT_TRUE(SaveConnectSettings(folder.path()));
    const std::string text = folder.read("qv.ini");
    // The comment line, the spacing of Sound = 0 and the HandEditor section come through
    // unchanged.
    EXPECT_EQ(text,
              "; shared by every program\r\n"
              "[Options]\r\n"
              "Language=2\r\n"
              "Sound = 0\r\n"
              "PlayLevel=5\r\n"
              "ShowInfoQV=0\r\n"
              "\r\n"
              "[Network]\r\n"
              "NetTiming=300\r\n"
              "PlayerType=0\r\n"
              "NetworkDirectory=\r\n"
              "[HandEditor]\r\n"
              "File1=C:\\hands\\a.hnd\r\n"
              "[OneHand/Table Manager]\r\n"
              "SocketPortNo=4000\r\n"
              "ServerIPAddress=169.254.10.10\r\n");
}

TEST_F(ConfigFileTest, SaveOptionSettingsWritesOptionsAndSignalsButNotTheOthers) {
    Config.Language = 0;
    Config.Sound = 1;
    Config.PlayLevel = 7;
    Config.Signals[1].LowFromxx = 1;
    Glob.SeatKinds[engine::West] = User;
    // This save rewrites PlayLevel to 7 but leaves Language and Sound as they are in the file, and
    // it writes none of ShowInfoQV, SymbolNo or BiddingSystemNS.
    ASSERT_TRUE(SaveOptionSettings(folder.path()));
    const std::string text = folder.read("qv.ini");
    EXPECT_NE(text.find("Language=2\r\nSound = 0\r\nPlayLevel=7\r\n"), std::string::npos);
    EXPECT_NE(text.find("[Network]\r\nNetTiming=900\r\n[HandEditor]\r\nFile1=C:\\hands"),
              std::string::npos);
    EXPECT_EQ(text.find("ShowInfoQV"), std::string::npos);
    EXPECT_EQ(text.find("SymbolNo"), std::string::npos);
    // The leading newline limits the search to a key that starts a line, not a longer key whose
    // name ends in BiddingSystemNS.
    EXPECT_EQ(text.find("\nBiddingSystemNS="), std::string::npos);

    // What was saved reads back as it was.
    const QvConfig saved = Config;
    // Reloading after a reset reads each saved value back. Language comes back as 2 because the
    // save left the file's line.
    resetGlob();
    loadProgramConfiguration(folder.path());
    EXPECT_EQ(Config.PlayLevel, 7);
    EXPECT_EQ(Config.Signals[1].LowFromxx, 1);
    EXPECT_EQ(Config.Signals[0].LeadFromxxxxNt, saved.Signals[0].LeadFromxxxxNt);
    EXPECT_EQ(Glob.SeatKinds[engine::West], User);
    EXPECT_EQ(Config.Language, 2);
}

TEST(ConfigFile, MissingOrUnreadableFileGivesTheDefaultsAndIsNeverOverwritten) {
    quorvel::test::TempFolder folder;
    resetGlob();
    Config.PlayLevel = 9;
    // A missing folder gives the defaults and replaces the 9 set just before.
    loadProgramConfiguration(folder.path() / "absent");
    EXPECT_EQ(Config.PlayLevel, 3);
    EXPECT_EQ(Glob.SystemCodes[0], "ACS");

    // A directory named QV.INI can't be read as a file. Loading gives the defaults, the save fails
    // with an error naming QV.INI, and the directory is left in place.
    std::filesystem::create_directory(folder.path() / "QV.INI");
    Config.PlayLevel = 9;
    loadProgramConfiguration(folder.path());
    EXPECT_EQ(Config.PlayLevel, 3);
    const Status saved = SaveOptionSettings(folder.path());
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.error().message.find("QV.INI"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "QV.INI"));

    // Without a file, a save creates one holding only the keys written.
    quorvel::test::TempFolder empty;
    // With no file present, the save creates QV.INI holding only its own section and key.
    ASSERT_TRUE(SaveShowInfoQV(empty.path()));
    EXPECT_EQ(empty.read("QV.INI"), "[Options]\r\nShowInfoQV=1\r\n");
}

TEST(EngineOptionByte, ClampsToAByte) {
    // Values below 0 give 0 and values above 255 give 255; 0 and 255 themselves pass unchanged.
    EXPECT_EQ(engineOptionByte(-5), 0);
    EXPECT_EQ(engineOptionByte(7), 7);
    EXPECT_EQ(engineOptionByte(255), 255);
    EXPECT_EQ(engineOptionByte(300), 255);
}

}  // namespace
}  // namespace quorvel::state
