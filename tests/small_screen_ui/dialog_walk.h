// The programs on an 800 x 600 desktop: every dialog a user opens is looked at as it comes
// on top (inside the screen, off its parent's menu bar where there is room, each of its
// buttons in sight or in a scroll area) and then cancelled, or driven by a step of the
// test's own (to open the dialogs it opens in turn).
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "support/window_checks.h"

namespace quorvel::test {

// Before the application exists: Qt's offscreen platform with one 800 x 600 screen.
inline const bool kSmallScreen = [] {
    const std::string platform =
        "offscreen:configfile=" + testData("screens/800x600.json").string();
    ::setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    return true;
}();

// `window` lies inside the screen's free area, off the title and menu bar of the window it
// came from when the room below them holds it, and shows each of its buttons: inside its
// client area, or inside a scroll area that brings it into sight.
inline ::testing::AssertionResult fitsTheScreen(const QWidget* window) {
    const QRect screen = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    const std::string name = window->objectName().toStdString();
    if (!screen.contains(frame)) {
        return ::testing::AssertionFailure()
               << name << " " << rectText(frame).toStdString() << " runs out of the screen "
               << rectText(screen).toStdString();
    }
    if (const QWidget* parent =
            window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        const platform::ParentFrame p = platform::parentFrameOf(parent);
        if (frame.height() <= screen.bottom() - p.menuBottom) {
            if (auto clear = placedClearOf(window, p, screen); !clear) return clear;
        }
    }
    // Each button lies in the window, or in the contents of a scroll area that scrolls as
    // far as they reach.
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->window() != window) continue;
        const QScrollArea* area = nullptr;
        for (const QWidget* w = button->parentWidget(); w && w != window; w = w->parentWidget()) {
            if (!area) area = qobject_cast<const QScrollArea*>(w);
        }
        const QWidget* holder = area ? area->widget() : window;
        const QRect at(button->mapTo(holder, QPoint()), button->size());
        QSize reach = holder->size();
        if (area) {
            reach = area->viewport()->size() + QSize(area->horizontalScrollBar()->maximum(),
                                                     area->verticalScrollBar()->maximum());
        }
        if (!QRect(QPoint(), reach).contains(at)) {
            return ::testing::AssertionFailure()
                   << name << ": the button \"" << button->text().toStdString() << "\" at "
                   << rectText(at).toStdString() << " is out of reach of "
                   << rectText(QRect(QPoint(), reach)).toStdString() << (area ? " (scrolled)" : "");
        }
    }
    return ::testing::AssertionSuccess();
}

class DialogWalk {
public:
    using Step = std::function<void(QDialog*)>;

    DialogWalk() {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }

    // What is done with the dialog named `name` once it was looked at (by default: Cancel).
    DialogWalk& on(const std::string& name, Step step) {
        m_steps[name] = std::move(step);
        return *this;
    }
    // Runs `action` (a command that may open dialogs) and looks at each window it leaves
    // open beside `main`, which it then closes.
    void run(QWidget* main, const std::function<void()>& action) {
        action();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top == main || !top->isVisible() || top->objectName().isEmpty()) continue;
            look(top);
            top->hide();
        }
    }
    // Triggers every item of `main`'s menus but those named in `skipped` (an item, or a menu
    // with all it holds), as `run` does.
    void everyMenuItem(QWidget* main, const std::set<std::string>& skipped) {
        const auto skippedMenu = [&](const QMenu* menu) {
            for (const QWidget* m = menu; qobject_cast<const QMenu*>(m); m = m->parentWidget()) {
                if (skipped.count(
                        static_cast<const QMenu*>(m)->menuAction()->objectName().toStdString())) {
                    return true;
                }
            }
            return false;
        };
        for (QMenu* menu : main->findChildren<QMenu*>()) {
            if (skippedMenu(menu)) continue;
            for (QAction* item : menu->actions()) {
                if (item->isSeparator() || item->menu() || !item->isEnabled() ||
                    !item->isVisible() || skipped.count(item->objectName().toStdString())) {
                    continue;
                }
                run(main, [item] { item->trigger(); });
            }
        }
    }

    // Shows `window` (one a program shows beside its work, such as a progress box), looks at
    // it and hides it.
    void showAndLook(QWidget* window) {
        window->show();
        look(window);
        window->hide();
    }
    // Each of `names` is the name of a window looked at.
    void expectSeen(std::initializer_list<const char*> names) const {
        for (const char* name : names) EXPECT_TRUE(seen.count(name)) << name << " was not seen";
    }

    // The names of the windows looked at.
    std::set<std::string> seen;

private:
    void look(QWidget* window) {
        seen.insert(window->objectName().toStdString());
        EXPECT_TRUE(fitsTheScreen(window));
    }
    void poll() {
        std::erase_if(m_handled, [](const QPointer<QWidget>& w) { return !w || !w->isVisible(); });
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        for (const QPointer<QWidget>& w : m_handled) {
            if (w == dialog) return;
        }
        m_handled.push_back(dialog);
        look(dialog);
        const auto step = m_steps.find(dialog->objectName().toStdString());
        QPointer<QDialog> target = dialog;
        // Out of the timer's slot, so that a dialog the step opens runs its own loop.
        QTimer::singleShot(0, [target, step = step == m_steps.end() ? Step() : step->second] {
            if (!target || !target->isVisible()) return;
            if (step) step(target);
            if (target && target->isVisible()) target->reject();
            // A dialog that only its OK closes.
            if (target && target->isVisible()) {
                for (QPushButton* button : target->findChildren<QPushButton*>()) {
                    if (button->isDefault()) button->click();
                }
            }
        });
    }

    QTimer m_timer;
    std::map<std::string, Step> m_steps;
    std::vector<QPointer<QWidget>> m_handled;
};

}  // namespace quorvel::test
