// The message board and the network settings dialog as the user works them: what the
// dialog shows and stores, and what the board sends to the shared folder and logs.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>

#include "game/game_fixture.h"
#include "network/net_play.h"
#include "network/network_services.h"
#include "network/ui/network_windows.h"
#include "state/config.h"
#include "support/qt_application.h"

namespace quorvel::network {

namespace {

namespace fs = std::filesystem;

class MessageBoardTest : public game::test::GameTest {
protected:
    void SetUp() override {
        test::qtApplication();
        GameTest::SetUp();
        resetNetworkState();
        NetHooks = silentNetworkHooks();
        Config.NetworkDirectory = folder.path().string() + "/";
        Config.NetDelay = 0;
        Config.IODelay = 0;
    }
    void TearDown() override {
        resetNetworkState();
        GameTest::TearDown();
    }
    template <typename T>
    static T* child(QWidget& w, const char* name) {
        T* found = w.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    test::TempFolder folder;
};

TEST_F(MessageBoardTest, TheSettingsDialogShowsAndStoresFolderAndRole) {
    Config.PlayerType = 1;
    Config.NetworkDirectory = "/shared/table";
    {
        TDilgNets dialog(nullptr);
        QLineEdit* edit = child<QLineEdit>(dialog, "Edit1");
        EXPECT_EQ(edit->text(), "/shared/table");
        // Nothing of another platform: a notice that holds here, no button that starts
        // nothing.
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            EXPECT_FALSE(label->text().contains("Windows")) << label->text().toStdString();
        }
        EXPECT_EQ(dialog.findChild<QPushButton*>("BitBtn5"), nullptr);
        const auto types = dialog.findChildren<QRadioButton*>();
        ASSERT_EQ(types.size(), 2);
        EXPECT_TRUE(types[1]->isChecked());
        edit->setText("/mnt/bridge");
        types[0]->setChecked(true);
        dialog.reject();  // Cancel stores nothing
    }
    EXPECT_EQ(Config.PlayerType, 1);
    EXPECT_EQ(Config.NetworkDirectory, "/shared/table");
    {
        TDilgNets dialog(nullptr);
        child<QLineEdit>(dialog, "Edit1")->setText("/mnt/bridge");
        dialog.findChildren<QRadioButton*>()[0]->setChecked(true);
        child<QPushButton>(dialog, "BitBtn1")->click();
    }
    EXPECT_EQ(Config.PlayerType, 0);
    EXPECT_EQ(Config.NetworkDirectory, "/mnt/bridge/");

    // During network play the folder and role stay as they are.
    Net.NetHost = 1;
    TDilgNets playing(nullptr);
    EXPECT_FALSE(child<QPushButton>(playing, "BitBtn1")->isEnabled());
}

TEST_F(MessageBoardTest, TheBoardSendsToTheOtherSeatsAndLogsWhatWasSent) {
    TFormMsg board(nullptr);
    QPlainTextEdit* typed = child<QPlainTextEdit>(board, "Memo2");
    typed->setPlainText("hello\nplease hurry\n");
    // Outside network play nothing is sent and the text stays.
    board.BitBtn1Click();
    EXPECT_TRUE(fs::is_empty(folder.path()));
    EXPECT_EQ(typed->toPlainText(), "hello\nplease hurry\n");

    Net.NetHost = 1;
    Net.NetSeat = 1;  // South
    board.BitBtn1Click();
    for (const char* name : {"DAD_MESS.N", "DAD_MESS.E", "DAD_MESS.W"})
        EXPECT_EQ(folder.read(name), "hello\r\nplease hurry\r\n") << name;
    EXPECT_FALSE(fs::exists(folder.path() / "DAD_MESS.S"));
    EXPECT_EQ(board.logText(), "<You>\nhello\nplease hurry");
    EXPECT_TRUE(typed->toPlainText().isEmpty());

    // What arrives is added under the sender's name; Clear Log empties the log.
    board.appendToLog({"<North>", "on my way"});
    EXPECT_EQ(board.logText(), "<You>\nhello\nplease hurry\n<North>\non my way");
    board.BitBtn3Click();
    EXPECT_TRUE(board.logText().isEmpty());
}

}  // namespace
}  // namespace quorvel::network
