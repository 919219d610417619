// One QApplication for the widget tests of this folder (offscreen).
#pragma once

#include <QApplication>

namespace quorvel::test {

inline QApplication& qtApplication() {
    static int argc = 1;
    static char name[] = "tests_platform_ui";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

}  // namespace quorvel::test
