// Answers the claim and concession question of the play driver in the program tests: the
// computer declarer's claims are put to whoever watches, in a dialog of their own.
#pragma once

#include <QApplication>
#include <QTimer>

#include "game/ui/play_dialogs.h"

namespace quorvel::test {

class ClaimAnswerer {
public:
    explicit ClaimAnswerer(bool accept = false) : m_accept(accept) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<game::TDilgDcls*>(QApplication::activeModalWidget());
            if (!dialog) return;
            ++asked;
            if (m_accept) {
                dialog->BitBtn1Click();
            } else {
                dialog->BitBtn2Click();
            }
        });
    }
    ~ClaimAnswerer() { m_timer.stop(); }
    // Once the application exists.
    void start() { m_timer.start(20); }
    void acceptClaims() { m_accept = true; }

    int asked = 0;

private:
    QTimer m_timer;
    bool m_accept;
};

}  // namespace quorvel::test
