// Records what the programs would open in the desktop's web browser, in place of the
// desktop, and points a test's bin folder at the help pages of the build.
#pragma once

#include <QUrl>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/ui/help_opener.h"
#include "support/test_support.h"

namespace quorvel::test {

class OpenedPages {
public:
    OpenedPages()
        : m_previous(platform::setDesktopOpener([this](const QUrl& url) {
              urls.push_back(url);
              return true;
          })) {}
    ~OpenedPages() { platform::setDesktopOpener(m_previous); }
    OpenedPages(const OpenedPages&) = delete;
    OpenedPages& operator=(const OpenedPages&) = delete;

    // The English help pages of the build, as <bin>/qve.
    static void linkHelpPages(const std::filesystem::path& bin) {
        std::filesystem::create_directories(bin);
        std::filesystem::create_directory_symlink(installRoot() / "bin" / "qve", bin / "qve");
    }

    // The topic of the one page opened since the last call ("st0020" for .../st0020.html),
    // or why there is none: "none", "several" or "missing <path>" when the file does not
    // exist.
    std::string takeTopic() {
        const std::vector<QUrl> opened = std::move(urls);
        urls.clear();
        if (opened.empty()) return "none";
        if (opened.size() > 1) return "several";
        const std::filesystem::path file = opened[0].toLocalFile().toStdString();
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) return "missing " + file.string();
        return file.stem().string();
    }

    std::vector<QUrl> urls;

private:
    platform::DesktopOpener m_previous;
};

}  // namespace quorvel::test
