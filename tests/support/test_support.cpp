/*
 * Implements the shared test helpers. TempFolder makes a folder named after the running gtest test
 * and removes it on destruction; its write and read resolve paths below that folder. Paths into
 * the test data and install trees are fixed at build time. Small readers give a file's lines, a
 * PDF's page count and a UTF-16 encoding of a text.
 */
#include "support/test_support.h"

#include <fstream>
#include <random>
#include <regex>
#include <sstream>

namespace quorvel::test {

TempFolder::TempFolder(bool inMemory) {
    std::random_device device;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test the name is "quorvel". Slashes, as in parameterized test names,
    // become underscores so the name stays a single path component.
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "quorvel";
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    std::error_code ec;
    const std::filesystem::path base = inMemory && std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    // The random_device number keeps folders of repeated or parallel runs of the same test apart.
    m_path = base / ("quorvel-" + name + "-" + std::to_string(device()));
    std::filesystem::create_directories(m_path);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // Owner permissions are added first so that a test that made the folder read-only does not
    // block remove_all. Errors go to ec and are ignored.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
}

std::filesystem::path TempFolder::write(const std::string& relative,
                                        std::string_view contents) const {
    const std::filesystem::path target = m_path / relative;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    return target;
}

std::string TempFolder::read(const std::string& relative) const {
    std::ifstream in(m_path / relative, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::filesystem::path testData(const std::string& relative) {
    return std::filesystem::path(QUORVEL_TEST_DATA_DIR) / relative;
}

std::filesystem::path installRoot() {
    return QUORVEL_INSTALL_ROOT;
}

std::vector<std::string> fileLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

int pdfPageCount(const std::filesystem::path& pdf) {
    std::ifstream in(pdf, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    // "[^s]" rejects "/Type /Pages" tree nodes, so only leaf page objects count. A match needs one
    // more character after "Page", so a page object ending the file is not counted.
    const std::regex page("/Type\\s*/Page[^s]");
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), page),
                                          std::sregex_iterator()));
}

std::string utf16(std::string_view text) {
    // Each byte is copied unchanged as the low byte, so the result is valid UTF-16LE only for
    // ASCII input.
    std::string saved = "\xFF\xFE";
    for (const char c : text) {
        saved += c;
        saved += '\0';
    }
    return saved;
}

}  // namespace quorvel::test
