// The shared About box and restart notice: each program's title and version, and the
// notice flag after OK with the box ticked or not, and after a close by the window.
#include "manager/ui/about_box.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "support/qt_application.h"

namespace quorvel::manager {
namespace {

TEST(AboutBox, ShowsEachProgramsTitleVersionAndLines) {
    test::qtApplication();
    const struct {
        ProgramIdentity program;
        QString caption;
        QString version;
    } rows[] = {
        {kSykIdentity, "About Bidding System Manager", "Version  8.00"},
        {kTavikIdentity, "About Hand Editor", "Version  7.00"},
        {kRimoIdentity, "About User System Generator", "Version  8.00"},
        {kSorelIdentity, "About Environment Settings", "Version  6.00"},
    };
    TDilgAbou about;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.program.title);
        about.texts.program = row.program;
        about.texts.lines = {"one", "two", "three", "four"};
        about.texts.messageFont = QFont("DejaVu Sans", 11);
        about.show();
        EXPECT_EQ(about.windowTitle(), row.caption);
        EXPECT_EQ(about.labels[0]->text(), row.program.title);
        EXPECT_EQ(about.labels[1]->text(), row.version);
        EXPECT_EQ(about.labels[2]->text(), "one");
        EXPECT_EQ(about.labels[5]->text(), "four");
        EXPECT_EQ(about.labels[3]->font().family(), about.texts.messageFont.family());
        about.BitBtn1Click();
        EXPECT_FALSE(about.isVisible());
    }
}

TEST(RestartNotice, OkWithTheBoxUntickedClearsTheFlagAndAWindowCloseKeepsIt) {
    test::qtApplication();
    int flag = 1;
    TDilgInfo notice(flag);
    notice.texts = {"New choices take effect after you restart Quorvel.",
                    "Show this message each time.", QFont()};
    EXPECT_TRUE(notice.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // Ticked (as created) and OK: the flag stays.
    QTimer::singleShot(0, &notice, [&] { notice.BitBtn1->click(); });
    notice.exec();
    EXPECT_EQ(notice.Label1->text(), "New choices take effect after you restart Quorvel.");
    EXPECT_EQ(notice.CheckBox1->text(), "Show this message each time.");
    EXPECT_EQ(flag, 1);

    // Unticked, then closed by the window: the flag stays too.
    QTimer::singleShot(0, &notice, [&] {
        notice.CheckBox1->setChecked(false);
        notice.close();
    });
    notice.exec();
    EXPECT_EQ(flag, 1);

    // Still unticked on the next showing; OK now clears the flag.
    QTimer::singleShot(0, &notice, [&] {
        EXPECT_FALSE(notice.CheckBox1->isChecked());
        notice.BitBtn1->click();
    });
    notice.exec();
    EXPECT_EQ(flag, 0);
}

}  // namespace
}  // namespace quorvel::manager
