// Drives modal dialogs in widget tests: a script of steps, each naming the object name of
// the dialog it waits for and what to do with it once that dialog is the active modal
// widget. The steps run in order from the event loops of the dialogs themselves, so a
// command that opens dialog after dialog (a choice, then a file dialog, then another
// choice) runs to its end without a human.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace quorvel::test {

class ModalScript {
public:
    using Action = std::function<void(QWidget*)>;

    ModalScript() {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    }
    ~ModalScript() { m_timer.stop(); }

    // Waits for the modal widget named `objectName`, then runs `action` on it.
    ModalScript& then(const std::string& objectName, Action action) {
        m_steps.push_back({objectName, std::move(action)});
        m_since.start();
        m_timer.start();
        return *this;
    }
    bool done() const { return m_steps.empty() && m_stuck.empty(); }
    // The steps still waiting, or the dialog that stayed open unscripted (for a failure
    // message).
    std::string pending() const {
        std::string names = m_stuck.empty() ? "" : "stuck at " + m_stuck + "; waiting for ";
        for (const Step& s : m_steps) names += s.name + " ";
        return names;
    }

private:
    struct Step {
        std::string name;
        Action action;
    };
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        // A dialog nobody scripted would wait for ever: closed after a while, and the
        // script fails.
        if (modal && modal != m_stuckOn.data() && m_since.elapsed() > 10000) {
            m_stuckOn = modal;
            m_stuck = modal->objectName().toStdString();
            m_steps.clear();
            modal->close();
            return;
        }
        if (m_steps.empty()) return;
        // The widget a step acted on takes no further step until another one is on top
        // (or it was destroyed and a new one took its place).
        if (!modal || modal == m_acted.data()) return;
        if (modal->objectName().toStdString() != m_steps.front().name) return;
        m_since.start();
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        m_acted = modal;
        QPointer<QWidget> target = modal;
        // Out of the timer's slot, so that a dialog the action opens runs its own loop. A
        // dialog that was on its way out when it matched gives the step to the next one.
        QTimer::singleShot(0, [this, target, step = std::move(step)]() mutable {
            if (target && target->isVisible()) {
                step.action(target);
            } else {
                m_steps.push_front(std::move(step));
                m_acted = nullptr;
            }
        });
    }

    QTimer m_timer;
    std::deque<Step> m_steps;
    QPointer<QWidget> m_acted;
    QPointer<QWidget> m_stuckOn;
    QElapsedTimer m_since;
    std::string m_stuck;
};

}  // namespace quorvel::test
