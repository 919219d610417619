#include "platform/ui/window_placement.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>

#include "platform/child_process.h"

namespace quorvel::platform {

namespace {

// `r` moved into the screen's width and, where it overlaps the parent's columns, below the
// parent's menu bar; a window taller than the room left is shortened to `minimumHeight`
// at most, and then runs past the screen's foot rather than over the menu bar.
QRect keptInside(QRect r, const ParentFrame& parent, const QRect& screen, int minimumHeight) {
    const int maxLeft = std::max(screen.left(), screen.right() - r.width() + 1);
    r.moveLeft(std::clamp(r.left(), screen.left(), maxLeft));
    const bool overParent = r.left() <= parent.frame.right() && r.right() >= parent.frame.left();
    const int minTop = overParent ? std::max(screen.top(), parent.menuBottom + 1) : screen.top();
    const int maxTop = screen.bottom() - r.height() + 1;
    if (maxTop >= minTop) {
        r.moveTop(std::clamp(r.top(), minTop, maxTop));
        return r;
    }
    r.moveTop(minTop);
    r.setHeight(std::max(std::min(minimumHeight, r.height()), screen.bottom() - minTop + 1));
    return r;
}

QMargins frameMargins(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

QRect screenArea(const QWidget* window, QPoint near) {
    const QScreen* screen = QGuiApplication::screenAt(near);
    if (!screen && window) screen = window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

// The frame `window` has or will have: its own once the platform knows it, else `guess`
// (the frame of the window it comes from, which the same window manager drew).
QMargins expectedMargins(const QWidget* window, const QMargins& guess) {
    if (window->testAttribute(Qt::WA_Mapped)) return frameMargins(window);
    const QWindow* handle = window->windowHandle();
    if (handle && !handle->frameMargins().isNull()) return handle->frameMargins();
    return guess;
}

// Moves `window` so that its frame's top left is `frameTopLeft`. While the platform does not
// know the frame of a window not on the screen yet, a move places its client area, which
// the frame will surround.
void moveFrameTo(QWidget* window, QPoint frameTopLeft, const QMargins& margins) {
    const QWindow* handle = window->windowHandle();
    const bool frameKnown = window->testAttribute(Qt::WA_Mapped) ||
                            (handle && !handle->frameMargins().isNull());
    window->move(frameKnown ? frameTopLeft : frameTopLeft + QPoint(margins.left(), margins.top()));
}

void placeBy(QWidget* window, const ParentFrame& parent, const QRect& screen, Placement how) {
    // Sized as it will be shown: its style's fonts and its layout's minimum in place.
    window->ensurePolished();
    if (window->layout()) window->layout()->activate();
    if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    const QMargins margins = expectedMargins(window, parent.margins);
    // A layout keeps a window at least at its minimum, whatever it was resized to.
    const QSize client =
        window->layout() ? window->size().expandedTo(window->minimumSizeHint()) : window->size();
    const QSize frame = client.grownBy(margins);
    // A fixed window keeps its size; another may shrink to what its layout needs.
    const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
    QSize minimum = frame;
    if (window->minimumHeight() < window->maximumHeight()) {
        minimum.setHeight(least.height() + margins.top() + margins.bottom());
    }
    if (window->minimumWidth() < window->maximumWidth()) {
        minimum.setWidth(least.width() + margins.left() + margins.right());
    }
    const QRect placed = placedFrame(frame, parent, screen, how, minimum);
    if (placed.size() != frame) {
        window->resize(placed.size().shrunkBy(margins));
    }
    moveFrameTo(window, placed.topLeft(), margins);
}

}  // namespace

QRect placedFrame(QSize size, const ParentFrame& parent, const QRect& screen, Placement how,
                  QSize minimum) {
    const int minimumHeight = minimum.height();
    const QRect& p = parent.frame;
    const auto fitsOutside = [&](const QRect& r) { return screen.contains(r) && !r.intersects(p); };
    if (how != Placement::Centred) {
        const int maxTop = std::max(screen.top(), screen.bottom() - size.height() + 1);
        const int y = std::clamp(p.top(), screen.top(), maxTop);
        for (const QRect r : {QRect(QPoint(p.right() + 1, y), size),
                              QRect(QPoint(p.left() - size.width(), y), size)}) {
            if (fitsOutside(r)) return r;
        }
    }
    if (how == Placement::Corner) {
        const int x = p.right() - size.width() + 1;
        for (const QRect r : {QRect(QPoint(x, p.bottom() + 1), size),
                              QRect(QPoint(x, p.top() - size.height()), size)}) {
            if (fitsOutside(r)) return r;
        }
        // No room outside: in the parent's free area, narrowed to it as far as may be.
        if (!parent.freeArea.isNull()) {
            QRect inside(QPoint(), QSize(std::clamp(parent.freeArea.width(), minimum.width(),
                                                    size.width()),
                                         size.height()));
            inside.moveCenter(parent.freeArea.center());
            return keptInside(inside, parent, screen, size.height());
        }
        // Without one: over the parent's lower right corner, above its status line.
        const QRect corner(QPoint(p.right() - parent.margins.right() - size.width() + 1,
                                  parent.statusTop - size.height()),
                           size);
        return keptInside(corner, parent, screen, size.height());
    }
    const QRect centred(QPoint(p.center().x() - size.width() / 2, p.center().y() - size.height() / 2),
                        size);
    return keptInside(centred, parent, screen, minimumHeight);
}

ParentFrame parentFrameOf(const QWidget* parent) {
    const QWidget* window = parent->window();
    ParentFrame f;
    f.frame = window->frameGeometry();
    f.margins = frameMargins(window);
    const QRect client = window->geometry();
    f.menuBottom = client.top() - 1;
    f.statusTop = client.bottom() + 1;
    for (const QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        if (bar->window() != window || bar->isHidden()) continue;
        f.menuBottom = std::max(f.menuBottom, bar->mapToGlobal(QPoint(0, bar->height() - 1)).y());
    }
    if (const auto* status = window->findChild<QWidget*>("StatusBar"); status && !status->isHidden()) {
        f.statusTop = status->mapToGlobal(QPoint(0, 0)).y();
    }
    const QRect free = window->property(kFreeAreaProperty).toRect();
    if (free.isValid()) f.freeArea = QRect(window->mapToGlobal(free.topLeft()), free.size());
    return f;
}

void placeWindow(QWidget* window, const QWidget* parent, Placement how) {
    if (!window || !parent) return;
    const ParentFrame frame = parentFrameOf(parent);
    placeBy(window, frame, screenArea(parent->window(), frame.frame.center()), how);
}

void placeWindowAt(QWidget* window, const QWidget* parent, QPoint offset) {
    if (!window || !parent) return;
    if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    const ParentFrame frame = parentFrameOf(parent);
    const QMargins margins = expectedMargins(window, frame.margins);
    const QRect designed(frame.frame.topLeft() + offset, window->size().grownBy(margins));
    const QRect screen = screenArea(parent->window(), frame.frame.center());
    moveFrameTo(window, keptInside(designed, frame, screen, designed.height()).topLeft(), margins);
}

void waitUntilFramed(QWidget* window, int timeoutMs) {
    if (!window) return;
    const QString platform = QGuiApplication::platformName();
    if (platform == "offscreen" || platform == "minimal") return;
    QElapsedTimer clock;
    clock.start();
    const auto framed = [window] {
        const QWindow* handle = window->windowHandle();
        return handle && handle->isExposed() && window->frameGeometry() != window->geometry();
    };
    while (!framed() && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

std::string parentFrameEntry(const QWidget* window) {
    const ParentFrame f = parentFrameOf(window);
    const QStringList fields = {
        QString::number(f.frame.x()),      QString::number(f.frame.y()),
        QString::number(f.frame.width()),  QString::number(f.frame.height()),
        QString::number(f.menuBottom),     QString::number(f.statusTop),
        QString::number(f.margins.left()), QString::number(f.margins.top()),
        QString::number(f.margins.right()), QString::number(f.margins.bottom())};
    QStringList free;
    if (f.freeArea.isValid()) {
        free = {QString::number(f.freeArea.x()), QString::number(f.freeArea.y()),
                QString::number(f.freeArea.width()), QString::number(f.freeArea.height())};
    }
    return (fields + free).join(',').toStdString();
}

std::optional<ParentFrame> parentFrameFromEntry(const std::string& value) {
    const QStringList fields = QString::fromStdString(value).split(',');
    if (fields.size() != 10 && fields.size() != 14) return std::nullopt;
    int n[14] = {};
    for (int i = 0; i < fields.size(); ++i) {
        bool ok = false;
        n[i] = fields[i].trimmed().toInt(&ok);
        if (!ok) return std::nullopt;
    }
    if (n[2] <= 0 || n[3] <= 0) return std::nullopt;
    ParentFrame f;
    f.frame = QRect(n[0], n[1], n[2], n[3]);
    f.menuBottom = n[4];
    f.statusTop = n[5];
    f.margins = QMargins(std::max(0, n[6]), std::max(0, n[7]), std::max(0, n[8]), std::max(0, n[9]));
    if (fields.size() == 14 && n[12] > 0 && n[13] > 0) f.freeArea = QRect(n[10], n[11], n[12], n[13]);
    return f;
}

void announceToStartedPrograms(const QWidget* window) {
    if (window) setParentFrameValue(parentFrameEntry(window));
}

namespace {

// Places its window once, when it is first shown: by then the window has the size its
// layout and its shown controls give it, and its parent the place the window manager gave
// it. The parent is a window of this program, or the frame another program passed.
class FirstShowPlacer : public QObject {
public:
    FirstShowPlacer(QWidget* window, const QWidget* parent, std::optional<ParentFrame> frame,
                    Placement how)
        : QObject(window), m_parent(parent), m_frame(frame), m_how(how) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent()) {
            auto* window = static_cast<QWidget*>(watched);
            window->removeEventFilter(this);
            if (m_frame) {
                placeBy(window, *m_frame, screenArea(window, m_frame->frame.center()), m_how);
            } else if (m_parent) {
                placeWindow(window, m_parent, m_how);
            }
            deleteLater();
        }
        return false;
    }

private:
    QPointer<const QWidget> m_parent;
    std::optional<ParentFrame> m_frame;
    Placement m_how;
};

}  // namespace

void placeWhenShown(QWidget* window, const QWidget* parent, Placement how) {
    if (window && parent) new FirstShowPlacer(window, parent, std::nullopt, how);
}

void placeStartedWindow(QWidget* window, Placement how) {
    const char* value = std::getenv(kParentFrameVariable);
    if (!window || !value) return;
    const std::optional<ParentFrame> parent = parentFrameFromEntry(value);
    if (parent) new FirstShowPlacer(window, nullptr, parent, how);
}

}  // namespace quorvel::platform
