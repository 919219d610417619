// The main program with an installation of its own (the built tree's systems, pictures and
// sounds, and a QV.INI for quick play), run on Qt's offscreen platform: start-up, waiting
// for the game, clicks, and the boxes answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "claim_answerer.h"
#include "game/bidding_systems.h"
#include "qv13/ui/program_start.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_message_loop.h"
#include "state/qvglob.h"
#include "support/qt_application.h"
#include "support/test_support.h"
#include "table/ui/form_main.h"

namespace quorvel::test {

class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override {
        qtApplication();
        // A program closed earlier in this process asked its message loop to end while
        // none ran; the request stays pending and would end the loop of every dialog at
        // once. One run of the application's loop settles it.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        platform::installQtYieldHook();
        claims.start();
        state::resetGlob();
        const std::filesystem::path built = installRoot();
        std::filesystem::create_directories(root.path() / "prog");
        std::filesystem::copy(built / "bidsys", root.path() / "bidsys",
                              std::filesystem::copy_options::recursive);
        for (const char* folder : {"card", "wave"}) {
            std::filesystem::create_directory_symlink(built / folder, root.path() / folder);
        }
        std::filesystem::create_directories(root.path() / "bin");
        root.write("prog/QV.INI", "[Options]\r\n" + options());
        platform::setBoxTestHook([this](const platform::BoxRecord& box) {
            boxes.push_back(box);
            return answer(box);
        });
    }
    void TearDown() override {
        platform::setBoxTestHook({});
        if (qv13::Windows.main) qv13::Windows.main->close();
        qv13::ReleaseProgramWindows();
        game::FreeBiddingTables();
    }

    // The [Options] keys of QV.INI, CR LF after each. The computer does not claim: with
    // the computer in every seat its claims are taken, and the tests play every card.
    virtual std::string options() const {
        return "PlayLevel=1\r\nBidTiming=10\r\nPlayTiming=10\r\nSound=0\r\nShowInfoQV=0\r\n"
               "BecomeDeclarer=1\r\nFixRandom=1\r\nClaim=0\r\n";
    }
    // The answer to a box; Yes (or OK) unless a test says otherwise.
    virtual platform::BoxAnswer answer(const platform::BoxRecord&) {
        return platform::BoxAnswer::Yes;
    }

    bool startUp() { return qv13::RunStartupSequence((root.path() / "prog" / "Qv13").string()); }

    // Lets the window run until `ready` holds, or fails after two minutes: a loaded
    // machine running other programs of the suite beside the tests may take a while.
    static bool waitFor(const std::function<bool()>& ready) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 120000) {
            if (ready()) return true;
            QTest::qWait(1);
        }
        return ready();
    }
    static QAction* menuItem(const char* item) {
        return qv13::Windows.main->findChild<QAction*>(item);
    }
    static bool enabled(const char* item) { return menuItem(item)->isEnabled(); }
    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    TempFolder root;
    std::vector<platform::BoxRecord> boxes;
    // The computer's claims are declined, so that every card of a board is played.
    ClaimAnswerer claims;
};

}  // namespace quorvel::test
