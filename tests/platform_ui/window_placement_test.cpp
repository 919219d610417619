// Where new windows open: the frame chosen for each placement against a main window that
// fills a small screen and one that leaves room beside it, the window passed to a started
// program through its environment, and real windows placed by a real parent.
#include <QMainWindow>
#include <QMenuBar>
#include <QVBoxLayout>
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/child_process.h"
#include "platform/ui/window_placement.h"
#include "support/qt_application.h"
#include "support/window_checks.h"

namespace quorvel::platform {
namespace {

// A main window of 781 x 598 on an 800 x 600 screen: title bar 20, menu bar to row 45,
// status line from row 575.
ParentFrame fullScreenParent() {
    return {QRect(0, 0, 781, 598), 45, 575, QMargins(0, 20, 0, 0), {}};
}

TEST(WindowPlacement, FramesKeepOffTheMenuBarAndInsideTheScreen) {
    const QRect small(0, 0, 800, 600);
    const QRect large(0, 0, 1280, 1024);
    const ParentFrame roomy{QRect(0, 0, 600, 400), 45, 380, QMargins(0, 20, 0, 0), {}};
    const ParentFrame wide{QRect(62, 40, 1165, 980), 105, 1000, QMargins(0, 20, 0, 0), {}};
    struct Case {
        const char* what;
        QSize size;
        ParentFrame parent;
        QRect screen;
        Placement how;
        int minimumHeight;  // the window's least height (its least width is its width)
        QRect expected;
    };
    const Case cases[] = {
        {"a dialog centred", {544, 210}, fullScreenParent(), small, Placement::Centred, 210,
         QRect(118, 193, 544, 210)},
        {"a tall viewer shortened below the menu bar", {650, 984}, fullScreenParent(), small,
         Placement::Centred, 200, QRect(65, 46, 650, 554)},
        {"a tall fixed window runs past the foot, not over the menu bar", {400, 700},
         fullScreenParent(), small, Placement::Centred, 700, QRect(190, 46, 400, 700)},
        {"beside with no room: centred", {650, 984}, wide, large, Placement::Beside, 300,
         QRect(319, 106, 650, 918)},
        {"beside with room: to the right, level with the parent", {500, 300}, roomy, large,
         Placement::Beside, 300, QRect(600, 0, 500, 300)},
        {"wider than the screen: from its left edge", {900, 300}, roomy, small,
         Placement::Beside, 300, QRect(0, 49, 900, 300)},
        {"a small window with room outside: right of the parent", {300, 46}, roomy, large,
         Placement::Corner, 46, QRect(600, 0, 300, 46)},
        {"no room outside: the lower right corner above the status line", {300, 46},
         fullScreenParent(), small, Placement::Corner, 46, QRect(481, 529, 300, 46)},
        {"no room at 1280 x 1024 either", {300, 46}, wide, large, Placement::Corner, 46,
         QRect(927, 954, 300, 46)},
    };
    // A parent with a free area takes a small window there, narrowed to it as far as the
    // window may shrink.
    ParentFrame withFreeArea = fullScreenParent();
    withFreeArea.freeArea = QRect(104, 146, 175, 119);
    EXPECT_EQ(test::rectText(placedFrame({300, 46}, withFreeArea, small, Placement::Corner, {180, 46})),
              test::rectText(QRect(102, 183, 180, 46)));
    EXPECT_EQ(test::rectText(placedFrame({160, 46}, withFreeArea, small, Placement::Corner, {160, 46})),
              test::rectText(QRect(112, 183, 160, 46)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect placed =
            placedFrame(c.size, c.parent, c.screen, c.how, QSize(c.size.width(), c.minimumHeight));
        EXPECT_EQ(test::rectText(placed), test::rectText(c.expected));
        const QRect strip(c.parent.frame.topLeft(), QPoint(c.parent.frame.right(), c.parent.menuBottom));
        EXPECT_FALSE(placed.intersects(strip));
    }
}

TEST(WindowPlacement, StartedProgramsLearnTheStartersFrame) {
    test::qtApplication();
    QMainWindow main;
    main.menuBar()->addMenu("&File");
    main.setCentralWidget(new QWidget);
    main.resize(700, 500);
    main.move(10, 10);
    main.show();
    const std::optional<ParentFrame> read = parentFrameFromEntry(parentFrameEntry(&main));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->frame, main.frameGeometry());
    EXPECT_EQ(read->menuBottom, main.menuBar()->mapToGlobal(QPoint(0, main.menuBar()->height() - 1)).y());
    EXPECT_EQ(read->statusTop, main.geometry().bottom() + 1);
    for (const char* bad : {"", "1,2,3", "a,b,c,d,e,f,g,h,i,j", "0,0,0,0,1,1,0,0,0,0"}) {
        EXPECT_FALSE(parentFrameFromEntry(bad)) << bad;
    }

    // The entry goes into the environment of every program started from now on.
    announceToStartedPrograms(&main);
    bool found = false;
    for (const std::string& entry : startedProgramEnvironment()) {
        if (entry.rfind(std::string(kParentFrameVariable) + "=", 0) == 0) {
            EXPECT_FALSE(found) << "one entry only";
            found = true;
            EXPECT_EQ(entry.substr(entry.find('=') + 1), parentFrameEntry(&main));
        }
    }
    EXPECT_TRUE(found);

    // A started program places its window by it; without one, nothing moves.
    QWidget started;
    started.resize(300, 200);
    started.move(0, 0);
    ::setenv(kParentFrameVariable, parentFrameEntry(&main).c_str(), 1);
    placeStartedWindow(&started);
    ::unsetenv(kParentFrameVariable);
    started.show();
    EXPECT_TRUE(test::placedClearOf(&started, &main));
    EXPECT_NEAR(started.frameGeometry().center().x(), main.frameGeometry().center().x(), 1);
    QWidget alone;
    alone.resize(300, 200);
    alone.move(5, 5);
    placeStartedWindow(&alone);
    EXPECT_EQ(alone.pos(), QPoint(5, 5));
    setParentFrameValue({});
}

TEST(WindowPlacement, WindowsOfALayoutArePlacedAtTheirShownSize) {
    test::qtApplication();
    QMainWindow main;
    main.menuBar()->addMenu("&File");
    main.setCentralWidget(new QWidget);
    main.resize(780, 560);
    main.move(0, 0);
    main.show();
    // A window resized below what its layout needs is shown at the layout's size: the
    // placement counts that size, so the window stays on the screen.
    QWidget tall(&main, Qt::Window);
    auto* layout = new QVBoxLayout(&tall);
    auto* filler = new QWidget;
    filler->setMinimumSize(200, 500);
    layout->addWidget(filler);
    tall.resize(200, 10);
    placeWindow(&tall, &main);
    tall.show();
    EXPECT_TRUE(test::placedClearOf(&tall, &main));
}

TEST(WindowPlacement, AWindowMadeEarlyIsPlacedWhereItsParentIsWhenShown) {
    test::qtApplication();
    QMainWindow main;
    main.menuBar()->addMenu("&File");
    main.setCentralWidget(new QWidget);
    main.resize(400, 300);
    main.move(0, 0);
    // Made before its parent is shown and moved, as a window made at start-up is.
    QWidget early(&main, Qt::Window);
    early.resize(300, 200);
    placeWhenShown(&early, &main);
    main.show();
    main.move(350, 250);
    early.show();
    EXPECT_TRUE(test::placedClearOf(&early, &main));
    const QPoint centre = early.frameGeometry().center();
    EXPECT_LE(std::abs(centre.x() - main.frameGeometry().center().x()), 2);
}

}  // namespace
}  // namespace quorvel::platform
