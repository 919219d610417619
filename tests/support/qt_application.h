// One QApplication for the widget tests of a test program (offscreen).
#pragma once

#include <QApplication>

namespace quorvel::test {

inline QApplication& qtApplication() {
    static int argc = 1;
    static char name[] = "quorvel_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

}  // namespace quorvel::test
