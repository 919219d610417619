// Several copies of the built main program, each in an installation of its own and run
// offscreen, play one board together through a shared temporary folder. A scripted user
// (QUORVEL_NET_DRIVER) takes each copy's seat; the test reads what each copy recorded.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "support/test_support.h"

namespace quorvel::test {
namespace {

namespace fs = std::filesystem;

// One board, North dealing, no one vulnerable. South holds the big hand and plays 4S;
// East and West hold nearly nothing, so the computer passes throughout. Holdings in the
// file's column order South, West, North, East, suit lines spades to clubs.
std::string handFile() {
    const char* suits[4][4] = {{"AKQJT", "2", "987", "6543"},
                               {"AKQ", "432", "JT9", "8765"},
                               {"AK", "432", "QJT9", "8765"},
                               {"432", "T98765", "AKQ", "J"}};
    std::string text = "       *\r\n        01      NONE    N\r\n       *\r\n"
                       "       *South           West            North           East\r\n";
    for (const auto& line : suits) {
        text += "        ";
        for (const char* holding : line) {
            std::string cell = holding;
            cell.resize(16, ' ');
            text += cell;
        }
        text += "\r\n";
    }
    return text;
}

class NetworkProcesses : public ::testing::Test {
protected:
    void SetUp() override { shared = root.path() / "shared"; fs::create_directories(shared); }

    // An installation for one copy: its program, QV.INI and the data folders.
    fs::path install(const std::string& name) {
        const fs::path base = root.path() / name;
        const fs::path built = installRoot();
        fs::create_directories(base / "prog");
        fs::copy_file(built / "prog" / "Qv13", base / "prog" / "Qv13");
        fs::copy(built / "bidsys", base / "bidsys", fs::copy_options::recursive);
        for (const char* folder : {"card", "wave"}) fs::create_directory_symlink(built / folder, base / folder);
        fs::create_directories(base / "bin");
        std::ofstream(base / "prog" / "QV.INI", std::ios::binary)
            << "[Options]\r\nPlayLevel=1\r\nBidTiming=10\r\nPlayTiming=10\r\nSound=0\r\n"
               "ShowInfoQV=0\r\nFixRandom=1\r\nDelayAfterTrick=0\r\n"
               "[Network]\r\nNetworkDirectory="
            << shared.string() << "/\r\nNetTiming=40\r\nNetDelay=5\r\nIODelay=5\r\n";
        return base;
    }

    // Starts a copy with its script (lines without "record" and "log", which are added).
    void start(const std::string& name, const std::string& scriptLines) {
        const fs::path base = install(name);
        const fs::path script = base / "script.txt";
        std::ofstream(script) << scriptLines << "record " << (base / "board.rec").string() << "\n"
                              << "log " << (base / "driver.log").string() << "\n";
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QUORVEL_NET_DRIVER", QString::fromStdString(script.string()));
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(QString::fromStdString((base / "prog" / "Qv13").string()), {});
        ASSERT_TRUE(process->waitForStarted(10000));
        processes[name] = std::move(process);
        bases[name] = base;
    }

    // Waits for every copy to end; false when one is still running after `seconds`.
    bool finish(int seconds) {
        bool all = true;
        for (auto& [name, process] : processes) {
            if (!process->waitForFinished(seconds * 1000)) {
                ADD_FAILURE() << name << " still running; its log:\n" << driverLog(name);
                process->kill();
                process->waitForFinished(5000);
                all = false;
            }
        }
        return all;
    }

    std::string read(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string record(const std::string& name) const { return read(bases.at(name) / "board.rec"); }
    std::string driverLog(const std::string& name) const {
        return read(bases.at(name) / "driver.log");
    }
    static bool contains(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }

    void writeHands() { std::ofstream(root.path() / "board.hnd", std::ios::binary) << handFile(); }
    std::string handsLine() const { return "hands " + (root.path() / "board.hnd").string() + "\n"; }

    TempFolder root;
    fs::path shared;
    std::map<std::string, std::unique_ptr<QProcess>> processes;
    std::map<std::string, fs::path> bases;
};

TEST_F(NetworkProcesses, TwoCopiesPlayABoardWithAnAlert) {
    writeHands();
    start("north", "seat N\nrole host\nguests 1\n" + handsLine() + "calls P P P\nalert 3\n");
    start("south", "seat S\nrole guest\ncalls 4S P P\n");
    ASSERT_TRUE(finish(180));
    const std::string north = record("north");
    ASSERT_TRUE(contains(north, "RESULT 4S")) << north << driverLog("north");
    EXPECT_TRUE(contains(north, "RESULT 4S   1 ")) << north;  // by South
    EXPECT_EQ(north, record("south"));
    // North alerted its partner's 4S: the host showed it and relayed it to South.
    EXPECT_TRUE(contains(driverLog("north"), "alert after call 3"));
    EXPECT_FALSE(fs::exists(shared / "DAD_HOST.N"));
    EXPECT_FALSE(fs::exists(shared / "DAD_GUES.S"));
}

TEST_F(NetworkProcesses, ThreeCopiesSettleARejectedAndAnAcceptedClaim) {
    writeHands();
    start("north", "seat N\nrole host\nguests 2\n" + handsLine());
    start("east", "seat E\nrole guest\nanswers no yes\n");
    start("south", "seat S\nrole guest\ncalls 4S P P\nclaim 5 8\n");
    ASSERT_TRUE(finish(240));
    const std::string north = record("north");
    ASSERT_TRUE(contains(north, "RESULT 4S   1 ")) << north << driverLog("north");
    EXPECT_EQ(north, record("east"));
    EXPECT_EQ(north, record("south"));
    const std::string east = driverLog("east");
    EXPECT_TRUE(contains(east, "question: Will you accept the claim? no")) << east;
    EXPECT_TRUE(contains(east, "question: Will you accept the claim? yes")) << east;
    const std::string south = driverLog("south");
    EXPECT_TRUE(contains(south, "claim at trick 5")) << south;
    EXPECT_TRUE(contains(south, "claim at trick 8")) << south;
    EXPECT_TRUE(contains(south, "box: Declarer's claim was rejected.")) << south;
}

TEST_F(NetworkProcesses, APeerThatVanishesMidBoardIsReplacedByTheComputer) {
    writeHands();
    start("north", "seat N\nrole host\nguests 1\n" + handsLine());
    start("south", "seat S\nrole guest\ncalls 4S P P\nleave 4\n");
    ASSERT_TRUE(finish(180));
    EXPECT_EQ(processes["south"]->exitCode(), 3);
    EXPECT_TRUE(contains(driverLog("south"), "vanishing"));
    const std::string north = record("north");
    EXPECT_TRUE(contains(north, "RESULT 4S   1 "))
        << north << driverLog("north") << "exit " << processes["north"]->exitCode() << " "
        << processes["north"]->exitStatus() << "\n"
        << processes["north"]->readAll().toStdString();
    EXPECT_TRUE(contains(read(bases["north"] / "prog" / "QVNet.Log"), "DAD_GUES.S"));
}

}  // namespace
}  // namespace quorvel::test
