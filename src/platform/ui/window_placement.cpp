#include "platform/ui/window_placement.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStringList>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <vector>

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

// Whether the platform knows the frame of `window`: once it is on the screen, or once its
// window knows its margins.
bool frameKnown(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return window->testAttribute(Qt::WA_Mapped) || (handle && !handle->frameMargins().isNull());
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
    window->move(frameKnown(window) ? frameTopLeft
                                    : frameTopLeft + QPoint(margins.left(), margins.top()));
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

namespace {

// The frame `window` will have where it stands now.
QRect expectedFrame(const QWidget* window, const QMargins& margins) {
    if (frameKnown(window)) return window->frameGeometry();
    return QRect(window->pos() - QPoint(margins.left(), margins.top()),
                 window->size().grownBy(margins));
}

// The last row of a dialog's box layout when it holds only buttons (the OK / Cancel / Help
// row), taken out of the layout; null otherwise.
QLayoutItem* takeButtonRow(QLayout* layout) {
    auto* box = qobject_cast<QBoxLayout*>(layout);
    if (!box || box->direction() != QBoxLayout::TopToBottom || box->count() < 2) return nullptr;
    QLayoutItem* last = box->itemAt(box->count() - 1);
    bool buttons = qobject_cast<QDialogButtonBox*>(last->widget()) != nullptr;
    if (const QLayout* row = last->layout()) {
        buttons = true;
        for (int i = 0; i < row->count(); ++i) {
            const QWidget* w = row->itemAt(i)->widget();
            const bool button = w ? qobject_cast<const QAbstractButton*>(w) != nullptr
                                  : row->itemAt(i)->layout() == nullptr;  // a stretch
            buttons = buttons && button;
        }
    }
    return buttons ? box->takeAt(box->count() - 1) : nullptr;
}

// Puts what `dialog` shows into a scroll area at its present size, keeping its button row
// (when it has one of its own) below the area, where it stays in sight.
void scrollDialogContents(QDialog* dialog) {
    const QSize designed = dialog->size();
    QLayout* layout = dialog->layout();
    QLayoutItem* buttonRow = layout ? takeButtonRow(layout) : nullptr;
    std::vector<QWidget*> rowWidgets;
    if (buttonRow && buttonRow->layout()) {
        for (int i = 0; i < buttonRow->layout()->count(); ++i) {
            if (QWidget* w = buttonRow->layout()->itemAt(i)->widget()) rowWidgets.push_back(w);
        }
    } else if (buttonRow) {
        rowWidgets.push_back(buttonRow->widget());
    }

    auto* content = new QWidget;
    content->setObjectName("DialogContents");
    if (layout) {
        // The layout, moved to the content with the controls it holds, gives the least size
        // the content may take. (A control taken from the dialog first would leave it.)
        if (QLayout* row = buttonRow ? buttonRow->layout() : nullptr) {
            // The row keeps the dialog's margins at its sides and foot, the content at its top.
            const QMargins m = layout->contentsMargins();
            layout->setContentsMargins(m.left(), m.top(), m.right(), 0);
            row->setContentsMargins(m.left(), std::max(0, layout->spacing()), m.right(),
                                    m.bottom());
        }
        content->setLayout(layout);
    } else {
        // Controls placed by hand keep the dialog's designed size.
        content->setMinimumSize(designed);
    }
    for (QObject* child : dialog->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || std::ranges::find(rowWidgets, w) != rowWidgets.end()) continue;
        const bool hidden = w->isHidden();
        const QRect at = w->geometry();
        w->setParent(content);
        w->setGeometry(at);
        if (!hidden) w->show();
    }

    auto* area = new QScrollArea;
    area->setObjectName("DialogScrollArea");
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    // What the dialog had fixed (its size, its layout's constraint) now holds for the content.
    dialog->setMinimumSize(0, 0);
    dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    auto* outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(area, 1);
    // Added while the dialog is being shown, which has shown its children already.
    area->show();
    // A row of buttons comes back as its layout (which is its own item) or its widget's item.
    if (buttonRow && buttonRow->layout()) {
        outer->addLayout(buttonRow->layout());
    } else if (buttonRow) {
        outer->addItem(buttonRow);
    }
}

// A dialog being shown: one larger than the room it has shows its contents in a scroll area
// and takes that room; every dialog stays inside the screen. Its room is the screen below
// its parent window's title and menu bar, unless that leaves less than half the screen.
void fitDialog(QDialog* dialog) {
    const QWidget* parent = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    // A hidden window is no place to be put by (Qt centres such a dialog on the screen).
    if (parent && !parent->isVisible()) parent = nullptr;
    const ParentFrame frame = parent ? parentFrameOf(parent) : ParentFrame{};
    const QRect screen = screenArea(parent ? parent : dialog,
                                    parent ? frame.frame.center() : dialog->geometry().center());
    QRect room = screen;
    if (parent && screen.bottom() - frame.menuBottom >= screen.height() / 2) {
        room.setTop(std::max(screen.top(), frame.menuBottom + 1));
    }
    const QMargins margins = expectedMargins(dialog, frame.margins);
    const QSize clientRoom = room.size().shrunkBy(margins);
    QSize size = dialog->size();
    if (size.width() > clientRoom.width() || size.height() > clientRoom.height()) {
        if (!dialog->findChild<QScrollArea*>("DialogScrollArea", Qt::FindDirectChildrenOnly)) {
            scrollDialogContents(dialog);
            // Room for the scroll bar that the other way's cut brings.
            const int bar = dialog->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, dialog);
            if (size.height() > clientRoom.height()) size.rwidth() += bar;
            if (size.width() > clientRoom.width()) size.rheight() += bar;
        }
        size = size.boundedTo(clientRoom);
        dialog->resize(size);
    }
    if (!parent) return;
    // Without room below the menu bar the dialog may cover it, and stays inside the screen.
    ParentFrame placing = frame;
    if (room.top() == screen.top()) {
        placing.menuBottom = std::min(frame.menuBottom, screen.top() - 1);
    }
    if (!dialog->testAttribute(Qt::WA_Moved)) {
        // Centred over the parent, as the dialog would be, but off its menu bar.
        placeBy(dialog, placing, room, Placement::Centred);
        return;
    }
    const QRect now = expectedFrame(dialog, margins);
    const QRect placed = keptInside(now, placing, room, now.height());
    if (placed.topLeft() != now.topLeft()) moveFrameTo(dialog, placed.topLeft(), margins);
}

class DialogFitter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::WindowActivate) || !watched->isWidgetType() ||
            watched == m_showing) {
            return false;
        }
        auto* dialog = qobject_cast<QDialog*>(watched);
        // A message box sizes itself to its text when shown.
        if (!dialog || !dialog->isWindow() || qobject_cast<QMessageBox*>(dialog)) return false;
        if (type == QEvent::WindowActivate) {
            // Once the window manager framed it, the dialog is fitted again by its real frame,
            // which may be larger than the one foreseen (a resize handle at its foot).
            if (dialog->property(kFramedFitPending).toBool()) {
                dialog->setProperty(kFramedFitPending, false);
                fitDialog(dialog);
            }
            return false;
        }
        if (event->spontaneous()) return false;
        // The dialog sizes and places itself first, as it does when shown; then it is fitted.
        QPointer<QObject> outer = m_showing;
        m_showing = dialog;
        QCoreApplication::sendEvent(dialog, event);
        m_showing = outer;
        fitDialog(dialog);
        dialog->setProperty(kFramedFitPending, true);
        return true;
    }

private:
    static constexpr const char* kFramedFitPending = "framedFitPending";
    QPointer<QObject> m_showing;
};

}  // namespace

void fitDialogsToScreen() {
    static QPointer<DialogFitter> fitter;
    if (fitter || !QCoreApplication::instance()) return;
    fitter = new DialogFitter;
    fitter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(fitter);
}

}  // namespace quorvel::platform
