// Open Network Play through the main window when no network folder is set: the user is
// warned first, with the folder the files would go to and where to set the shared one, and
// chooses; with the folder set nothing is asked.
#include <QLineEdit>
#include <QPushButton>

#include "program_fixture.h"
#include "state/config.h"
#include "state/network_state.h"
#include "support/modal_script.h"

namespace quorvel::game {

namespace {

namespace fs = std::filesystem;
using test::ModalScript;

// The process works in `folder` while it lives, as a program started from there would.
class NetFolderWorkingFolder {
public:
    explicit NetFolderWorkingFolder(const fs::path& folder) : m_previous(fs::current_path()) {
        fs::current_path(folder);
    }
    ~NetFolderWorkingFolder() { fs::current_path(m_previous); }
    NetFolderWorkingFolder(const NetFolderWorkingFolder&) = delete;
    NetFolderWorkingFolder& operator=(const NetFolderWorkingFolder&) = delete;

private:
    fs::path m_previous;
};

class NetworkFolderTest : public test::ProgramFixture {
protected:
    platform::BoxAnswer answer(const platform::BoxRecord&) override { return reply; }

    // Gives the Open Network Play command; its seat dialog, when it comes, takes South with
    // the box answered Yes and is cancelled otherwise. True when the seat dialog came.
    bool openAtSouth() {
        bool seatDialog = false;
        ModalScript script;
        script.then("TDilgCnct", [&](QWidget* w) {
            seatDialog = true;
            const bool go = reply == platform::BoxAnswer::Yes;
            w->findChild<QPushButton*>(go ? "BitBtn1" : "BitBtn2")->click();
        });
        menuItem("OpenNetworkPlayCmd")->trigger();
        return seatDialog;
    }
    static bool hasNetFiles(const fs::path& folder) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().rfind("DAD_", 0) == 0) return true;
        }
        return false;
    }

    platform::BoxAnswer reply = platform::BoxAnswer::No;
};

TEST_F(NetworkFolderTest, OpeningWithoutANetworkFolderWarnsFirstAndTheUserChooses) {
    ASSERT_TRUE(startUp());
    ASSERT_EQ(state::Config.NetworkDirectory, "");
    const fs::path program = root.path() / "prog";
    const NetFolderWorkingFolder here(program);

    EXPECT_FALSE(openAtSouth()) << "answered No";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, platform::BoxKind::Warning);
    const std::string text = boxes[0].text.toStdString();
    EXPECT_NE(text.find("No network folder is set"), std::string::npos) << text;
    EXPECT_NE(text.find(fs::current_path().string()), std::string::npos) << text;
    EXPECT_NE(text.find("Network Settings"), std::string::npos) << text;
    EXPECT_EQ(state::Net.NetHost, 0);
    EXPECT_FALSE(hasNetFiles(program)) << "nothing written";

    // Yes opens network play where the files go without a folder.
    boxes.clear();
    reply = platform::BoxAnswer::Yes;
    EXPECT_TRUE(openAtSouth());
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(state::Net.NetHost, 1);
    EXPECT_TRUE(fs::exists(program / "DAD_HOST.S"));
    menuItem("CloseNetworkPlayCmd")->trigger();
    ASSERT_TRUE(waitFor([] { return state::Net.NetHost == 0; }));

    // With the shared folder set in Network Settings nothing is asked.
    const fs::path shared = root.path() / "shared";
    fs::create_directories(shared);
    ModalScript settings;
    settings.then("TDilgNets", [&](QWidget* w) {
        w->findChild<QLineEdit*>("Edit1")->setText(QString::fromStdString(shared.string()));
        w->findChild<QPushButton*>("BitBtn1")->click();
    });
    menuItem("NetworkSettingsCmd")->trigger();
    ASSERT_TRUE(settings.done()) << settings.pending();
    boxes.clear();
    EXPECT_TRUE(openAtSouth());
    EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
    EXPECT_EQ(state::Net.NetHost, 1);
    EXPECT_TRUE(fs::exists(shared / "DAD_HOST.S"));
    EXPECT_FALSE(fs::exists(program / "DAD_HOST.S"));
    menuItem("CloseNetworkPlayCmd")->trigger();
    EXPECT_TRUE(waitFor([] { return state::Net.NetHost == 0; }));
}

}  // namespace
}  // namespace quorvel::game
