#include "platform/file_paths.h"

#include <gtest/gtest.h>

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

TEST(AtomicFile, ReplacesWholeFileAndKeepsOldOnFailure) {
    test::TempFolder folder;
    const auto target = folder.write("QV.INI", "old");
    ASSERT_TRUE(writeFileAtomically(folder.path() / "qv.ini", "new contents").ok());
    EXPECT_EQ(folder.read("QV.INI"), "new contents");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "QV.INI.tmp"));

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
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "QV.INI.tmp"));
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
