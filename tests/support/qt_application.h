// One QApplication for the widget tests of a test program (offscreen). It is never
// destroyed: Qt's own objects that outlive the tests (the input devices of simulated
// clicks) must not find it gone at exit.
#pragma once

#include <QApplication>

namespace quorvel::test {

inline QApplication& qtApplication() {
    static int argc = 1;
    static char name[] = "quorvel_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace quorvel::test
