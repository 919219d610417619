// Every menu command and action button of the main window, walked through the game's
// phases (no session, a board ready, the auction, the play, the board scored): each item's
// enabled state is the rules' for that phase, each has a handler, and the view and tools
// commands have their effect. The Tools menu starts the real programs of the build; every
// help command and Help button opens its page of the installed help. The
// robot pipe's copy connects its Table Manager socket without asking for the address.
#include <QMenu>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <csignal>
#include <set>

#include "engine/engine_options.h"
#include "program_fixture.h"
#include "state/config.h"
#include "state/data_folders.h"
#include "state/menu_states.h"
#include "support/fake_xdg_open.h"
#include "support/modal_script.h"
#include "support/opened_pages.h"
#include "table/ui/action_commands.h"
#include "table/ui/main_window_controls.h"
#include "table/ui/menu_table.h"
#include "table/ui/widgets.h"

namespace quorvel::game {

namespace {

namespace fs = std::filesystem;
using table::Controls;

// How many handlers listen to an item's triggered signal (a protected question of QObject),
// leaving out the menus that hold the item, which listen to it themselves.
struct ListenedAction : QAction {
    using QObject::receivers;
};
int handlerCount(QAction* item) {
    int menus = 0;
    for (QObject* holder : item->associatedObjects()) menus += qobject_cast<QMenu*>(holder) ? 1 : 0;
    return static_cast<ListenedAction*>(item)->receivers(SIGNAL(triggered(bool))) - menus;
}

// The same for an action button's clicked signal.
struct ListenedButton : QPushButton {
    using QObject::receivers;
};
int handlerCount(QPushButton* button) {
    return static_cast<ListenedButton*>(button)->receivers(SIGNAL(clicked(bool)));
}

class MainWindowCommandsTest : public test::ProgramFixture {
protected:
    std::string options() const override {
        return ProgramFixture::options() + "PlayerMode=0\r\n";
    }

    // The menu items whose state the rules give agree with them, and so do the buttons.
    static void expectRuleStates(const char* phase) {
        SCOPED_TRACE(phase);
        const state::MenuStates& rules = state::currentMenuStates();
        for (std::size_t i = 0; i < state::kMenuCmdCount; ++i) {
            const std::string name(state::MenuCmdNames[i]);
            QAction* item = menuItem(name.c_str());
            ASSERT_NE(item, nullptr) << name;
            EXPECT_EQ(item->isVisible(), rules.visible[i]) << name;
            if (rules.visible[i]) EXPECT_EQ(item->isEnabled(), rules.enabled[i]) << name;
        }
        for (std::size_t b = 0; b < state::kActionButtonCount; ++b) {
            const bool black = Controls.ActionButtons[b]->captionColour() == QColor(Qt::black);
            EXPECT_EQ(black, rules.buttonBlack[b]) << "button " << b;
        }
    }
    // The clickable menu items without a handler; an item with two fails at once, since
    // one click would run both (two dialogs, or a command given twice).
    static std::set<std::string> unhandledItems() {
        std::set<std::string> names;
        std::set<std::string> menus;
        for (const table::MenuEntry& e : table::kMenuEntries) menus.insert(e.parent);
        for (const table::MenuEntry& e : table::kMenuEntries) {
            if (std::string(e.caption) == "-" || menus.count(e.name) != 0) continue;
            QAction* item = menuItem(e.name);
            const int handlers = handlerCount(item);
            EXPECT_LE(handlers, 1) << e.name << " has " << handlers << " handlers";
            if (handlers == 0) names.insert(e.name);
        }
        return names;
    }
    static bool stepUntil(const std::function<bool()>& done) {
        return waitFor([&] {
            if (done()) return true;
            if (Controls.Timer1->isActive() || Glob.BusyFlag > 0) return false;
            if (Controls.ContinueBtn->isVisible()) Controls.ContinueBtn->click();
            return false;
        });
    }
};

TEST_F(MainWindowCommandsTest, EveryCommandInEveryPhase) {
    ASSERT_TRUE(startUp());
    for (const std::string& name : unhandledItems()) ADD_FAILURE() << name << " has no handler";
    for (std::size_t b = 0; b < state::kActionButtonCount; ++b) {
        EXPECT_EQ(handlerCount(Controls.ActionButtons[b]), 1) << table::kActionButtons[b].name;
    }

    expectRuleStates("no session");
    menuItem("DealAutomatically1")->trigger();
    ASSERT_EQ(Glob.GamePhase, state::Phase::Ready);
    expectRuleStates("board ready");
    Controls.AuctionStartBtn->click();
    ASSERT_EQ(Glob.GamePhase, state::Phase::Auction);
    expectRuleStates("auction");
    ASSERT_TRUE(stepUntil([] { return Controls.PlayStartBtn->isVisible() || Glob.Declarer == 5; }));
    if (Glob.Declarer != 5) {
        Controls.PlayStartBtn->click();
        ASSERT_TRUE(
            waitFor([] { return Glob.GamePhase == state::Phase::Play && Glob.TrickNumber >= 1; }));
        expectRuleStates("play");
    }
    ASSERT_TRUE(
        stepUntil([] { return Glob.BoardScoreTable.BoardPlayed[0] == 1 && Glob.BusyFlag == 0; }));
    expectRuleStates("board scored");

    // Next Board from the menu starts board 2, and Cancel & Expose ends it at once.
    menuItem("NextBoardCmd")->trigger();
    EXPECT_EQ(Glob.BoardNumber, 2);
    EXPECT_EQ(Glob.GamePhase, state::Phase::Auction);
    menuItem("CancelAndExposeCmd")->trigger();
    EXPECT_TRUE(Controls.AuctionStartBtn->isVisible());
    expectRuleStates("board exposed");
}

TEST_F(MainWindowCommandsTest, ViewCommandsAndShortcuts) {
    ASSERT_TRUE(startUp());
    // The action column widens the window by 134 pixels, where the desktop has the room.
    QAction* column = menuItem("ShowActionButtonsCmd");
    const int narrow = qv13::Windows.main->width();
    const bool shown = column->isChecked();
    column->trigger();
    if (column->isEnabled()) {
        EXPECT_EQ(qv13::Windows.main->width() - narrow, shown ? -134 : 134);
        EXPECT_EQ(Config.ShowActionButtons, shown ? 0 : 1);
    } else {
        EXPECT_EQ(qv13::Windows.main->width(), narrow);
    }

    QAction* all = menuItem("ShowAllHandsCmd");
    const bool faceUp = all->isChecked();
    all->trigger();
    EXPECT_EQ(Config.HandDisplayMode, faceUp ? 0 : 1);

    menuItem("SearchCacheOffCmd")->trigger();
    EXPECT_EQ(engine::EngineOptions.SearchCacheOff,
              menuItem("SearchCacheOffCmd")->isChecked() ? 1 : 0);

    const std::pair<const char*, const char*> keys[] = {
        {"HintCmd", "Ctrl+H"},       {"UndoCmd", "Ctrl+U"},          {"ClaimCmd", "F2"},
        {"NextBoardCmd", "Ctrl+N"},  {"PrivateScoreCmd", "F6"},      {"ShowAllHandsCmd", "Ctrl+V"},
        {"ManualContentsCmd", "F1"}, {"SearchCacheOffCmd", "Ctrl+O"}};
    for (const auto& [item, key] : keys) {
        EXPECT_EQ(menuItem(item)->shortcut(), QKeySequence(key)) << item;
    }
    // Without a help file every help command is silent.
    const std::size_t before = boxes.size();
    menuItem("ManualContentsCmd")->trigger();
    menuItem("QuickStartCmd")->trigger();
    EXPECT_EQ(boxes.size(), before);
}

TEST_F(MainWindowCommandsTest, EveryHelpCommandAndHelpButtonOpensItsPage) {
    test::OpenedPages pages;
    test::OpenedPages::linkHelpPages(root.path() / "bin");
    ASSERT_TRUE(startUp());
    const std::pair<const char*, const char*> items[] = {
        {"ManualContentsCmd", "toppage"},      {"QuickStartCmd", "st0010"},
        {"ChangingBiddingSystemCmd", "st0020"}, {"NetworkPlayCmd", "qv0030"},
        {"TroubleshootingCmd", "mi0125"},      {"UpdatedModulesCmd", "mi0120"},
        {"PurchasingCmd", "mi0100"},           {"HowtoChangeBiddingSystemCmd", "st0020"},
    };
    for (const auto& [item, topic] : items) {
        menuItem(item)->trigger();
        EXPECT_EQ(pages.takeTopic(), topic) << item;
    }

    const auto helpOf = [](QWidget* w) -> QPushButton* {
        for (QPushButton* b : w->findChildren<QPushButton*>()) {
            if (b->text() == "&Help") return b;
        }
        return nullptr;
    };
    const auto helpAndClose = [&](QWidget* w) {
        QPushButton* help = helpOf(w);
        ASSERT_NE(help, nullptr) << w->objectName().toStdString();
        help->click();
        static_cast<QDialog*>(w)->reject();
    };
    const struct {
        const char* command;
        const char* dialog;
        const char* topic;
    } dialogs[] = {
        {"PlayerModeCmd", "TDilgPmod", "qv0110"},      {"LevelCmd", "TDilgLevl", "qv0110"},
        {"SignalsCmd", "TDilgSign", "qv0110"},         {"OthersCmd", "TDilgOthr", "qv0110"},
        {"NetworkSettingsCmd", "TDilgNets", "qv0130"}, {"DealConditionally1", "TDilgCnd1", "qv0050"},
    };
    for (const auto& d : dialogs) {
        test::ModalScript script;
        script.then(d.dialog, helpAndClose);
        menuItem(d.command)->trigger();
        EXPECT_TRUE(script.done()) << script.pending();
        EXPECT_EQ(pages.takeTopic(), d.topic) << d.dialog;
    }
    test::ModalScript advanced;
    advanced.then("TDilgCnd1", [&](QWidget* w) { w->findChild<QPushButton*>("BitBtn3")->click(); })
        .then("TDilgCnd2", helpAndClose)
        .then("TDilgCnd1", [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    menuItem("DealConditionally1")->trigger();
    EXPECT_TRUE(advanced.done()) << advanced.pending();
    EXPECT_EQ(pages.takeTopic(), "qv0050") << "Advanced Options";

    const std::pair<const char*, const char*> windows[] = {
        {"BiddingInformationBoxCmd", "qv0090"},
        {"NextBiddingRulesCmd", "qv0095"},
        {"BiddingSystemBrowserCmd", "qv0100"},
    };
    for (const auto& [command, topic] : windows) {
        menuItem(command)->trigger();
        QWidget* window = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top != qv13::Windows.main.get() && helpOf(top)) window = top;
        }
        ASSERT_NE(window, nullptr) << command;
        helpOf(window)->click();
        window->close();
        EXPECT_EQ(pages.takeTopic(), topic) << command;
    }
}

// On a desktop without a web browser the help commands and the Help buttons of the dialogs
// tell the user which page to open.
TEST_F(MainWindowCommandsTest, HelpWithoutABrowserNamesThePage) {
    test::OpenedPages::linkHelpPages(root.path() / "bin");
    ASSERT_TRUE(startUp());
    EXPECT_TRUE(test::helpNamesItsPageWithoutABrowser(
        [] { menuItem("TroubleshootingCmd")->trigger(); }, "mi0125"));
    const auto levelHelp = [] {
        test::ModalScript script;
        script.then("TDilgLevl", [](QWidget* w) {
            for (QPushButton* b : w->findChildren<QPushButton*>()) {
                if (b->text() == "&Help") b->click();
            }
            static_cast<QDialog*>(w)->reject();
        });
        menuItem("LevelCmd")->trigger();
        EXPECT_TRUE(script.done()) << script.pending();
    };
    EXPECT_TRUE(test::helpNamesItsPageWithoutABrowser(levelHelp, "qv0110"));
}

TEST_F(MainWindowCommandsTest, ToolsStartTheProgramsOfTheInstallation) {
    for (const char* program : {"Tavik", "Syk", "Sorel"}) {
        fs::copy_file(test::installRoot() / "prog" / program, root.path() / "prog" / program);
    }
    ASSERT_TRUE(startUp());
    for (const char* item : {"HandEditor1", "BiddingSystemManager1", "Environment1"}) {
        SCOPED_TRACE(item);
        const long long pid = table::StartToolProgram(item).pid;
        ASSERT_GT(pid, 0);
        QTest::qWait(300);
        EXPECT_EQ(::kill(static_cast<pid_t>(pid), 0), 0) << "runs as a process of its own";
        ::kill(static_cast<pid_t>(pid), SIGTERM);
    }
    // Programs outside the installation start nothing, and the command says which.
    const std::pair<const char*, const char*> missing[] = {
        {"CardSelection1", "Card Selection: The program \"Pixor\" is not installed in "},
        {"InstallTournamentData1",
         "Install Tournament Data: The program \"Velda\" is not installed in "}};
    for (const auto& [item, text] : missing) {
        SCOPED_TRACE(item);
        EXPECT_EQ(table::StartToolProgram(item).pid, 0);
        const std::size_t before = boxes.size();
        menuItem(item)->trigger();
        ASSERT_EQ(boxes.size(), before + 1);
        EXPECT_EQ(boxes.back().kind, platform::BoxKind::Error);
        EXPECT_TRUE(boxes.back().text.startsWith(text)) << boxes.back().text.toStdString();
        EXPECT_TRUE(boxes.back().text.contains(QString::fromStdString(DataFolders.ProgramFolder)));
    }
}

// A copy run by the robot pipe (no pipe here to answer it) has its Table Manager socket too.
class PipeCopyTest : public test::ProgramFixture {
protected:
    PipeCopyTest() {
        test::qtApplication();  // the server's events need the application first
        manager.listen(QHostAddress::LocalHost);
    }
    std::string options() const override {
        return ProgramFixture::options() +
               "[OneHand/Table Manager]\r\nOneHandPlay=3\r\nServerIPAddress=127.0.0.1\r\n"
               "SocketPortNo=" + std::to_string(manager.serverPort()) + "\r\n";
    }
    QTcpServer manager;
};

TEST_F(PipeCopyTest, ConnectOpensTheTableManagerSocketWithoutAskingAndDisconnectClosesIt) {
    ASSERT_TRUE(manager.isListening());
    ASSERT_TRUE(startUp());
    ASSERT_TRUE(enabled("ConnectCmd"));
    EXPECT_FALSE(enabled("DisconnectCmd"));
    menuItem("ConnectCmd")->trigger();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no address dialog";
    ASSERT_TRUE(waitFor([&] { return manager.hasPendingConnections(); }));
    QTcpSocket* link = manager.nextPendingConnection();
    ASSERT_TRUE(waitFor([&] { return !enabled("ConnectCmd") && enabled("DisconnectCmd"); }));
    menuItem("DisconnectCmd")->trigger();
    ASSERT_TRUE(waitFor([&] { return link->state() == QAbstractSocket::UnconnectedState; }));
    ASSERT_TRUE(waitFor([&] { return enabled("ConnectCmd"); }));
}

}  // namespace
}  // namespace quorvel::game
