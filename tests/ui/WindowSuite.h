#pragma once

#include <QObject>
#include <memory>

#include "ui/MainU.h"

// The base of every suite that drives the main window: before each test a fresh window is shown and
// exposed as the program shows it, and after it the window is closed and freed. A suite adds its
// own steps around that with Prepare (before the window is shown), Shown (once it is) and Tidy
// (after it has been freed); a QVERIFY in them fails the test.
class TWindowSuite : public QObject {
    Q_OBJECT
protected:
    virtual void Prepare() {}
    virtual void Shown() {}
    virtual void Tidy() {}

    std::unique_ptr<TfrmMain> window;

private slots:
    void init();
    void cleanup();
};
