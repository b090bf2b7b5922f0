#include "WindowSuite.h"

#include <QtTest>

#include "UiActions.h"

void TWindowSuite::init() {
    Prepare();
    if (QTest::currentTestFailed()) {
        return;
    }
    window = ShowMainWindow();
    QVERIFY(window);
    Shown();
}

void TWindowSuite::cleanup() {
    if (window) {
        window->close();
    }
    window.reset();
    Tidy();
}
