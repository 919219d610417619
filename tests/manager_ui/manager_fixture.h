// An installation of the suite's own for the manager's window tests (the built tree's
// systems and module library, an empty bin folder and a QV.INI) and message boxes answered
// by the test.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <memory>

#include "manager/ui/manager_window.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_message_loop.h"
#include "support/modal_script.h"
#include "support/qt_application.h"
#include "support/test_support.h"

namespace quorvel::manager {

using test::ModalScript;

// The fixture is a temporary installation: bidsys is copied so that generations write only into
// the copy, and bidfiles and summary are linked from the built tree.
class ManagerInstallation : public ::testing::Test {
protected:
    void SetUp() override {
        test::qtApplication();
        platform::installQtYieldHook();
        namespace fs = std::filesystem;
        const fs::path built = test::installRoot();
        fs::create_directories(root.path() / "prog");
        fs::create_directories(root.path() / "bin");
        fs::copy(built / "bidsys", root.path() / "bidsys", fs::copy_options::recursive);
        // The copied log is removed so that syk.log holds only what this test's generations write.
        for (const char* name : {"syk.log"}) fs::remove(root.path() / "bidsys" / name);
        for (const char* folder : {"bidfiles", "summary"}) {
            fs::create_directory_symlink(built / folder, root.path() / folder);
        }
        root.write("prog/QV.INI", "[Options]\r\nBiddingSystemNS=ACS\r\nBiddingSystemEW=ACS\r\n");
        // Every box is recorded and answered from the front of answers, or Yes once the queue is
        // empty. A test therefore queues only the answers that differ from Yes, in order.
        platform::setBoxTestHook([this](const platform::BoxRecord& box) {
            boxes.push_back(box);
            if (answers.empty()) return platform::BoxAnswer::Yes;
            const platform::BoxAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    // The window is destroyed while the hook is still set, so any box shown during its close is
    // still recorded.
    void TearDown() override {
        window.reset();
        platform::setBoxTestHook({});
    }

    TFormMain& start() {
        // The manager is started with a program path inside the temporary root, so it finds prog,
        // bin and bidsys there. A second call replaces the window.
        window = std::make_unique<TFormMain>((root.path() / "prog" / "Syk").string());
        window->show();
        return *window;
    }

    std::filesystem::path bidsys(const std::string& name) const {
        return root.path() / "bidsys" / name;
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(bidsys(name)); }

    test::TempFolder root;
    std::unique_ptr<TFormMain> window;
    std::vector<platform::BoxRecord> boxes;
    std::deque<platform::BoxAnswer> answers;
};

}  // namespace quorvel::manager
