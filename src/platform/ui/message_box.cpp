/*
 * Shows the suite's modal message boxes. Each BoxKind maps to an icon, a set of buttons and the
 * answer that closing the box gives. Both overloads reach the three-argument one, which runs the
 * sound hook first. While a test hook is set, that hook returns the answer and no box appears. The
 * other overload takes its caption from boxCaption.
 */
#include "platform/ui/message_box.h"

#include <QMessageBox>

namespace quorvel::platform {

namespace {

// Process-wide hooks. Each setter returns the previous hook, so a caller can restore it
// afterwards.
BoxSoundHook g_soundHook = nullptr;
BoxTestHook g_testHook;

struct BoxStyle {
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton escape;  // the answer of closing the box
};

// Error, and any value not listed, falls through to a Critical box with Ok only.
BoxStyle styleOf(BoxKind kind) {
    switch (kind) {
        case BoxKind::Information:
            return {QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok};
        case BoxKind::Confirmation:
            return {QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No};
        case BoxKind::ConfirmationWithCancel:
            return {QMessageBox::Question,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel};
        case BoxKind::Warning:
            return {QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::No};
        case BoxKind::WarningNotice:
            return {QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok};
        case BoxKind::RetryWrite:
            return {QMessageBox::Critical, QMessageBox::Retry | QMessageBox::Cancel,
                    QMessageBox::Cancel};
        case BoxKind::Error:
            break;
    }
    return {QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok};
}

// Any button not listed, Ok included, answers Ok.
BoxAnswer answerOf(int button) {
    switch (button) {
        case QMessageBox::Yes:
            return BoxAnswer::Yes;
        case QMessageBox::No:
            return BoxAnswer::No;
        case QMessageBox::Retry:
            return BoxAnswer::Retry;
        case QMessageBox::Cancel:
            return BoxAnswer::Cancel;
        default:
            return BoxAnswer::Ok;
    }
}

}  // namespace

BoxSoundHook setBoxSoundHook(BoxSoundHook hook) {
    BoxSoundHook previous = g_soundHook;
    g_soundHook = hook;
    return previous;
}

BoxTestHook setBoxTestHook(BoxTestHook hook) {
    BoxTestHook previous = std::move(g_testHook);
    g_testHook = std::move(hook);
    return previous;
}

BoxAnswer showMessageBox(BoxKind kind, const QString& text, QWidget* parent) {
    const std::string_view caption = boxCaption(kind);
    // The caption is passed with its byte length, so it needs no terminating zero.
    const auto length = static_cast<qsizetype>(caption.size());
    return showMessageBox(kind, QString::fromUtf8(caption.data(), length), text, parent);
}

BoxAnswer showMessageBox(BoxKind kind, const QString& caption, const QString& text,
                         QWidget* parent) {
    // The sound hook runs even when a test hook answers, so tests see the sound request too.
    if (g_soundHook) g_soundHook(kind);
    if (g_testHook) return g_testHook(BoxRecord{kind, caption, text});
    const BoxStyle style = styleOf(kind);
    QMessageBox box(style.icon, caption, text, style.buttons, parent);
    box.setEscapeButton(style.escape);
    box.exec();
    // Closed some other way than by a button: the escape answer.
    const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
    // Example: closing a Confirmation box from its title bar clicks no button, so NoButton becomes
    // the escape No.
    return answerOf(clicked == QMessageBox::NoButton ? style.escape : clicked);
}

}  // namespace quorvel::platform
