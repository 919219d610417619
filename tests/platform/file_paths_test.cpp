#include "platform/file_paths.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/atomic_file.h"
#include "platform/text_codec.h"
#include "support/test_support.h"

namespace quorvel::platform {
namespace {

TEST(FindPath, MatchesEveryComponentWhateverTheCase) {
    test::TempFolder folder;
    folder.write("bidsys/alert.acs", "x");
    folder.write("prog/QV.INI", "y");
    EXPECT_EQ(findPath(folder.path() / "BIDSYS" / "ALERT.ACS"),
              folder.path() / "bidsys" / "alert.acs");
    EXPECT_EQ(findPath(folder.path() / "prog" / "qv.ini"), folder.path() / "prog" / "QV.INI");
    // Nothing matches: the spelling asked for, so a new file gets it.
    EXPECT_EQ(findPath(folder.path() / "Bidsys" / "CONVEN.ACS"),
              folder.path() / "Bidsys" / "CONVEN.ACS");
    EXPECT_TRUE(pathExists(folder.path() / "BidSys"));
    EXPECT_FALSE(pathExists(folder.path() / "card"));
    EXPECT_EQ(toNativeSeparators("bidsys\\ALERT.ACS"), "bidsys/ALERT.ACS");
}

// The names in a folder, sorted: what a save leaves beside its file shows here.
std::vector<std::string> atomicFolderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFile, ReplacesWholeFileAndKeepsOldOnFailure) {
    test::TempFolder folder;
    const auto target = folder.write("QV.INI", "old");
    ASSERT_TRUE(writeFileAtomically(folder.path() / "qv.ini", "new contents").ok());
    EXPECT_EQ(folder.read("QV.INI"), "new contents");
    EXPECT_EQ(atomicFolderNames(folder.path()), std::vector<std::string>{"QV.INI"});

    const auto missingFolder = folder.path() / "nowhere" / "file.txt";
    const Status failed = writeFileAtomically(missingFolder, "x");
    ASSERT_FALSE(failed.ok());
    EXPECT_NE(failed.error().message.find("file.txt"), std::string::npos);

    auto read = readWholeFile(target);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value(), "new contents");
    EXPECT_FALSE(readWholeFile(folder.path() / "absent").ok());
}

// Open descriptors of this process.
int openDescriptors() {
    int count = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

TEST(AtomicFile, AFailedFlushClosesTheFileAndKeepsTheOld) {
    test::TempFolder folder;
    folder.write("QV.INI", "old");
    const int before = openDescriptors();
    setFileSyncForTesting([](int) {
        errno = EIO;
        return -1;
    });
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(writeFileAtomically(folder.path() / "QV.INI", "new"));
    setFileSyncForTesting(nullptr);
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_EQ(folder.read("QV.INI"), "old");
    EXPECT_EQ(atomicFolderNames(folder.path()), std::vector<std::string>{"QV.INI"});
}

TEST(AtomicFile, KeepsPermissionsAndWritesThroughALink) {
    namespace fs = std::filesystem;
    test::TempFolder folder;
    const auto target = folder.write("shared/QV.INI", "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(writeFileAtomically(target, "new"));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // A linked settings file stays a link; its target takes the new contents.
    fs::create_directories(folder.path() / "prog");
    const auto link = folder.path() / "prog" / "QV.INI";
    fs::create_symlink("../shared/QV.INI", link);
    ASSERT_TRUE(writeFileAtomically(link, "through the link"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(folder.read("shared/QV.INI"), "through the link");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// A child process that saves `contents` to `file` `rounds` times once the pipe `start`
// is closed by the parent; its exit code is the number of saves that failed.
pid_t atomicSaver(const std::filesystem::path& file, const std::string& contents, int rounds,
                  const int start[2]) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::close(start[1]);
    char go = 0;
    (void)!::read(start[0], &go, 1);
    int failed = 0;
    for (int i = 0; i < rounds; ++i) failed += writeFileAtomically(file, contents) ? 0 : 1;
    ::_exit(std::min(failed, 100));
}

// Two programs saving QV.INI at once: each save replaces the file whole, none fails, and
// a reader meanwhile only ever sees one whole file.
TEST(AtomicFile, TwoProcessesSavingOneFileAtOnceLeaveOneWholeFile) {
    test::TempFolder folder;
    const auto file = folder.write("QV.INI", "old");
    const std::string first(64 * 1024, 'a');
    const std::string second(40 * 1024, 'b');
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    setFileSyncForTesting([](int) { return 0; });  // the flushes only cost time here
    const pid_t savers[2] = {atomicSaver(file, first, 300, start),
                             atomicSaver(file, second, 300, start)};
    setFileSyncForTesting(nullptr);
    ::close(start[0]);
    ::close(start[1]);  // both start at once

    int running = 2;
    int exitCodes[2] = {-1, -1};
    int reads = 0;
    std::vector<std::string> torn;
    while (running > 0) {
        const auto read = readWholeFile(file);
        ++reads;
        if (!read) {
            torn.push_back(read.error().message);
        } else if (read.value() != "old" && read.value() != first && read.value() != second) {
            torn.push_back(std::to_string(read.value().size()) + " bytes");
        }
        for (int i = 0; i < 2; ++i) {
            int status = 0;
            if (exitCodes[i] < 0 && ::waitpid(savers[i], &status, WNOHANG) == savers[i]) {
                exitCodes[i] = WIFEXITED(status) ? WEXITSTATUS(status) : 200;
                --running;
            }
        }
    }
    EXPECT_EQ(exitCodes[0], 0) << "saves of the first process failed";
    EXPECT_EQ(exitCodes[1], 0) << "saves of the second process failed";
    EXPECT_TRUE(torn.empty()) << torn.size() << " of " << reads << " reads, first: " << torn[0];
    const std::string last = folder.read("QV.INI");
    EXPECT_TRUE(last == first || last == second) << last.size() << " bytes";
    EXPECT_EQ(atomicFolderNames(folder.path()), std::vector<std::string>{"QV.INI"});
}

int atomicStopped[2];  // a stopped save tells it reached its flush, then waits to go on
int atomicGoOn[2];

// A save killed after writing its temporary file leaves it behind; the next save of the
// file removes it, but not the temporary file of a save still running.
TEST(AtomicFile, TheNextSaveRemovesWhatAKilledSaveLeftButNotALiveOne) {
    test::TempFolder folder;
    const auto file = folder.write("QV.INI", "old");
    const pid_t killed = ::fork();
    if (killed == 0) {
        setFileSyncForTesting([](int) { return ::raise(SIGKILL); });
        (void)writeFileAtomically(file, "lost");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(atomicFolderNames(folder.path()).size(), 2u) << "the killed save's file is left";

    ASSERT_EQ(::pipe(atomicStopped), 0);
    ASSERT_EQ(::pipe(atomicGoOn), 0);
    const pid_t live = ::fork();
    if (live == 0) {
        setFileSyncForTesting([](int) {
            char c = 's';
            return ::write(atomicStopped[1], &c, 1) == 1 && ::read(atomicGoOn[0], &c, 1) == 1 ? 0
                                                                                              : -1;
        });
        ::_exit(writeFileAtomically(file, "live") ? 0 : 1);
    }
    char c = 0;
    ASSERT_EQ(::read(atomicStopped[0], &c, 1), 1);  // the live save is in its flush

    ASSERT_TRUE(writeFileAtomically(file, "new"));
    EXPECT_EQ(folder.read("QV.INI"), "new");
    EXPECT_EQ(atomicFolderNames(folder.path()).size(), 2u) << "the live save's file stays";

    ASSERT_EQ(::write(atomicGoOn[1], &c, 1), 1);
    ASSERT_EQ(::waitpid(live, &status, 0), live);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the live save went through";
    EXPECT_EQ(folder.read("QV.INI"), "live");
    EXPECT_EQ(atomicFolderNames(folder.path()), std::vector<std::string>{"QV.INI"});
    for (int fd : {atomicStopped[0], atomicStopped[1], atomicGoOn[0], atomicGoOn[1]}) ::close(fd);
}

TEST(TextCodec, DecodesAndEncodesTheSuitesCodePages) {
    EXPECT_EQ(decodeText("Nord-S\xFC" "d", Codepage::Windows1252), "Nord-Süd");
    EXPECT_EQ(decodeText("\x83\x47\x83\x89\x81\x5B", Codepage::ShiftJis), "エラー");
    EXPECT_EQ(encodeText("Öst", Codepage::Windows1252), "\xD6st");
    EXPECT_EQ(encodeText("エラー", Codepage::ShiftJis), "\x83\x47\x83\x89\x81\x5B");
    EXPECT_EQ(encodeText("a€b", Codepage::Windows1252), "a\x80" "b");
    EXPECT_EQ(encodeText("aエb", Codepage::Windows1252), "a?b");
    // An undefined byte never stops decoding.
    EXPECT_EQ(decodeText("a\x81z", Codepage::Windows1252), "a\xEF\xBF\xBDz");
}

}  // namespace
}  // namespace quorvel::platform
