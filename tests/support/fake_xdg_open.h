// The desktop's opener ("xdg-open") as the programs meet it, replaced while alive by a script
// first on the PATH: one that fails as on a desktop without a web browser (it says "no
// method available" and exits 3), one that hands the page on and exits 0, one that stays
// running (a browser it waits for) until the test releases it, and one that fails only once
// released (a slow search). Each keeps the argument it was given, so that a test sees which
// page the program handed over.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/message_box.h"
#include "support/test_support.h"

namespace quorvel::test {

class FakeXdgOpen {
public:
    enum class Desktop { NoBrowser, Browser, BrowserStaysOpen, NoBrowserAfterASearch };

    explicit FakeXdgOpen(Desktop desktop) : m_path(qgetenv("PATH")) {
        const std::string log = (m_folder.path() / "handed.txt").string();
        const std::string release = (m_folder.path() / "release").string();
        std::string script = "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log + "'\n";
        if (desktop == Desktop::BrowserStaysOpen || desktop == Desktop::NoBrowserAfterASearch) {
            // It runs until released, or until its folder is gone with the test.
            script += "while [ -e '" + log + "' ] && [ ! -e '" + release +
                      "' ]; do sleep 0.05; done\n";
        }
        if (desktop == Desktop::NoBrowser || desktop == Desktop::NoBrowserAfterASearch) {
            script += "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n";
        } else {
            script += "exit 0\n";
        }
        const std::filesystem::path opener = m_folder.write("xdg-open", script);
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        qputenv("PATH", QByteArray::fromStdString(m_folder.path().string()) + ":" + m_path);
    }
    ~FakeXdgOpen() {
        release();
        qputenv("PATH", m_path);
    }
    FakeXdgOpen(const FakeXdgOpen&) = delete;
    FakeXdgOpen& operator=(const FakeXdgOpen&) = delete;

    // The arguments of its runs so far, one per run.
    std::vector<std::string> handed() const {
        std::ifstream in(m_folder.path() / "handed.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Lets a script that stays running end.
    void release() { m_folder.write("release", ""); }

private:
    TempFolder m_folder;
    QByteArray m_path;
};

// Runs `help` on a desktop without a web browser and again on one with a browser: the first
// time one Information box names the page handed to the opener, a help page named `page`
// ("st0020" for .../st0020.html); the second time the page is handed over and no box shows.
inline ::testing::AssertionResult helpNamesItsPageWithoutABrowser(const std::function<void()>& help,
                                                                  const std::string& page) {
    std::vector<platform::BoxRecord> boxes;
    const platform::BoxTestHook previous =
        platform::setBoxTestHook([&](const platform::BoxRecord& box) {
            boxes.push_back(box);
            return platform::BoxAnswer::Ok;
        });
    const auto fail = [&](const std::string& why) {
        platform::setBoxTestHook(previous);
        return ::testing::AssertionFailure() << page << ": " << why;
    };
    std::vector<std::string> handed;
    {
        FakeXdgOpen opener(FakeXdgOpen::Desktop::NoBrowser);
        help();
        handed = opener.handed();
    }
    if (handed.size() != 1) return fail(std::to_string(handed.size()) + " runs of the opener");
    if (std::filesystem::path(handed[0]).filename() != page + ".html") {
        return fail("the opener was given " + handed[0]);
    }
    if (boxes.size() != 1) return fail(std::to_string(boxes.size()) + " boxes without a browser");
    if (boxes[0].kind != platform::BoxKind::Information ||
        !boxes[0].text.contains(QString::fromStdString(handed[0]))) {
        return fail("the box says \"" + boxes[0].text.toStdString() + "\"");
    }
    boxes.clear();
    {
        FakeXdgOpen opener(FakeXdgOpen::Desktop::Browser);
        help();
        handed = opener.handed();
    }
    if (handed.size() != 1) return fail(std::to_string(handed.size()) + " runs with a browser");
    if (!boxes.empty()) return fail("a box with a browser: " + boxes[0].text.toStdString());
    platform::setBoxTestHook(previous);
    return ::testing::AssertionSuccess();
}

}  // namespace quorvel::test
