#include "platform/widgets/ModalWindows.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace {

// Closes the modal windows open now, the innermost first: each one closed uncovers the one it was
// opened over. Returns how many were closed; one that will not close stops the loop.
int CloseModalWindows() {
    int closed = 0;
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
        if (QApplication::activeModalWidget() == modal) {
            break;
        }
        ++closed;
    }
    return closed;
}

// Each modal window runs one event loop, entered by the code that opened it; closing the window
// ends that loop only once control is back in it. The close waits until the thread is back at the
// loop it was in before the first of those windows opened.
void CloseAtLoopLevel(QPointer<QWidget> window, int level) {
    QTimer::singleShot(0, window, [window, level] {
        if (!window) {
            return;
        }
        const int opened = CloseModalWindows();
        if (opened > 0 || QThread::currentThread()->loopLevel() > level) {
            CloseAtLoopLevel(window, level);
            return;
        }
        window->close();
    });
}

}  // namespace

void CloseAfterModalWindows(QWidget& window) {
    const int closed = CloseModalWindows();
    CloseAtLoopLevel(QPointer<QWidget>(&window), QThread::currentThread()->loopLevel() - closed);
}

bool ModalWindowOpen() {
    return QApplication::activeModalWidget() != nullptr;
}
