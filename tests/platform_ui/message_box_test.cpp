/*
 * Tests showMessageBox two ways: with real Qt message boxes, inspected and answered by a
 * zero-delay timer that fires once the modal box runs its event loop, and through the test hook,
 * which answers without showing anything. The sound hook installed in SetUp records the kind of
 * every box shown into g_sounds. TearDown restores the earlier sound hook and clears the test
 * hook, so later tests show real boxes again.
 */
#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <vector>

#include "support/qt_application.h"

namespace quorvel::platform {
namespace {

// The sound hook lambda captures nothing, so its records go to this global; SetUp clears it for
// each test.
std::vector<BoxKind> g_sounds;

struct MessageBoxTest : ::testing::Test {
    void SetUp() override {
        test::qtApplication();
        g_sounds.clear();
        previousSound = setBoxSoundHook([](BoxKind kind) { g_sounds.push_back(kind); });
    }
    void TearDown() override {
        setBoxSoundHook(previousSound);
        setBoxTestHook({});
    }
    BoxSoundHook previousSound = nullptr;
};

TEST_F(MessageBoxTest, RealBoxesCarryTheirCaptionIconAndButtons) {
    struct Row {
        BoxKind kind;
        QString caption;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton press;  // NoButton: close the box
        BoxAnswer answer;
    } rows[] = {
        {BoxKind::Error, "Error", QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok,
         BoxAnswer::Ok},
        {BoxKind::Information, "Information", QMessageBox::Information, QMessageBox::Ok,
         QMessageBox::NoButton, BoxAnswer::Ok},
        {BoxKind::Confirmation, "Confirmation", QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, BoxAnswer::Yes},
        {BoxKind::Confirmation, "Confirmation", QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, BoxAnswer::No},
        {BoxKind::Warning, "Warning", QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::No, BoxAnswer::No},
        {BoxKind::RetryWrite, "Error", QMessageBox::Critical,
         QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry, BoxAnswer::Retry},
        {BoxKind::RetryWrite, "Error", QMessageBox::Critical,
         QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::NoButton, BoxAnswer::Cancel},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.caption.toStdString());
        bool inspected = false;
        // A zero-delay timer only fires once showMessageBox's modal loop processes events, so
        // activeModalWidget is then the box under test. Closing it without a button checks the
        // answer given for a dismissed box, e.g. No for Confirmation and Cancel for RetryWrite.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            inspected = true;
            EXPECT_EQ(box->windowTitle(), row.caption);
            EXPECT_EQ(box->text(), "Text of the box");
            EXPECT_EQ(box->icon(), row.icon);
            EXPECT_EQ(box->standardButtons(), row.buttons);
            if (row.press == QMessageBox::NoButton) {
                box->close();
            } else {
                box->button(row.press)->click();
            }
        });
        EXPECT_EQ(showMessageBox(row.kind, "Text of the box"), row.answer);
        // Checked after the call: had the timer not found a box, none of its checks would have
        // run.
        EXPECT_TRUE(inspected);
    }
}

TEST_F(MessageBoxTest, TheTestHookAnswersAfterTheSoundHook) {
    std::vector<BoxRecord> shown;
    setBoxTestHook([&](const BoxRecord& box) {
        EXPECT_EQ(g_sounds.size(), shown.size() + 1);  // the sound came first
        shown.push_back(box);
        // Warning answers Yes, so the first call's result can only have come from this hook.
        return box.kind == BoxKind::Warning ? BoxAnswer::Yes : BoxAnswer::Ok;
    });
    EXPECT_EQ(showMessageBox(BoxKind::Warning, "Are you sure to exit?"), BoxAnswer::Yes);
    EXPECT_EQ(showMessageBox(BoxKind::Error, "Bad file"), BoxAnswer::Ok);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, "Warning");
    EXPECT_EQ(shown[0].text, "Are you sure to exit?");
    EXPECT_EQ(shown[1].caption, "Error");
    // Sounds are recorded even when the test hook stands in for the box, one per call and in call
    // order.
    EXPECT_EQ(g_sounds, (std::vector<BoxKind>{BoxKind::Warning, BoxKind::Error}));
}

}  // namespace
}  // namespace quorvel::platform
