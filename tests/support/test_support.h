// Helpers shared by the tests of every subsystem.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>
#include <string_view>

namespace quorvel::test {

// A fresh empty folder per test, removed afterwards.
class TempFolder {
public:
    // `inMemory`: in /dev/shm where the system has it, for tests that write many files
    // whose flushes to a disk would cost them seconds.
    explicit TempFolder(bool inMemory = false);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // Writes a file below the folder (creating its folders) and returns its path.
    std::filesystem::path write(const std::string& relative, std::string_view contents) const;
    std::string read(const std::string& relative) const;

private:
    std::filesystem::path m_path;
};

// tests/data/<relative>: golden files and fixtures.
std::filesystem::path testData(const std::string& relative);

// The pages of a PDF file (its page objects), 0 when it cannot be read.
int pdfPageCount(const std::filesystem::path& pdf);

// The lines of a text file, each without its CR; none when it cannot be read.
std::vector<std::string> fileLines(const std::filesystem::path& path);

// The installation tree the build lays out (build/Quorvel): prog/, card/, bidsys/ ...
std::filesystem::path installRoot();

// An 8-bit text as an editor saves it in UTF-16: the byte-order mark, then each character
// in two bytes, the low one first (a NUL after each character of plain ASCII).
std::string utf16(std::string_view text);

}  // namespace quorvel::test
