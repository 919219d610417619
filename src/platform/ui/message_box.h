// The suite's message boxes: one of four fixed captions with its icon and buttons (see
// BoxKind). A sound hook, set by the table display, runs before every box so that the
// error or confirmation sound can precede it; a test hook answers boxes without a human.
#pragma once

#include <QString>
#include <functional>

#include "platform/box_kinds.h"

class QWidget;

namespace quorvel::platform {

enum class BoxAnswer { Ok, Yes, No, Retry, Cancel };

// What a box showed, as the test hook sees it.
struct BoxRecord {
    BoxKind kind = BoxKind::Error;
    QString caption;
    QString text;
};

// Called with the kind before each box is shown; the installer decides which sound (if
// any) to play, by the `Sound` option.
using BoxSoundHook = void (*)(BoxKind);
BoxSoundHook setBoxSoundHook(BoxSoundHook hook);

// While set, boxes are not shown: the hook receives each box and returns the answer.
using BoxTestHook = std::function<BoxAnswer(const BoxRecord&)>;
BoxTestHook setBoxTestHook(BoxTestHook hook);

// Shows a modal box and returns the button chosen. Error and Information boxes answer Ok;
// closing a Yes/No box answers No, a Retry/Cancel box Cancel.
BoxAnswer showMessageBox(BoxKind kind, const QString& text, QWidget* parent = nullptr);
// The same box under a caption of its own instead of the kind's.
BoxAnswer showMessageBox(BoxKind kind, const QString& caption, const QString& text,
                         QWidget* parent = nullptr);

}  // namespace quorvel::platform
