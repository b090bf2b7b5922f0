/*
 * Answers modal windows while the test that opened them is held up in their event loop. A
 * zero-interval timer keeps ticking inside that loop and looks at the active modal widget; a new
 * one is noted as handled, then clicked, scripted or rejected from a deferred call. The event
 * filter works apart from the ticks and reports a message box as it is being shown.
 */
#include "ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QtTest>

ModalDriver::ModalDriver() {
    QApplication::instance()->installEventFilter(this);
    timer.setInterval(0);
    connect(&timer, &QTimer::timeout, this, &ModalDriver::Tick);
    timer.start();
}

bool ModalDriver::Handled(QWidget* widget) const {
    for (const QPointer<QWidget>& seen : handled) {
        if (seen && seen.data() == widget) {
            return true;
        }
    }
    return false;
}

bool ModalDriver::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && boxCheck) {
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            SeenBox seen;
            seen.caption = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            boxCheck(seen);
        }
    }
    return QObject::eventFilter(watched, event);
}

// Leaves at once when the modal window is already handled, so one showing gets one answer.
void ModalDriver::Tick() {
    // A window that has closed may be shown again (the same dialog object run twice).
    handled.removeIf([](const QPointer<QWidget>& seen) { return !seen || !seen->isVisible(); });
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || Handled(modal)) {
        return;
    }
    // Has to come before the window is marked as handled: a held box stays unmarked, so a later
    // tick asks again.
    if (qobject_cast<QMessageBox*>(modal) && boxesMayClose && !boxesMayClose()) {
        return;
    }
    handled.append(modal);
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        SeenBox seen;
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons()) {
            seen.buttons.append(button->text());
        }
        boxes.append(seen);
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        // Goes null if the box is deleted before the deferred click runs.
        QPointer<QMessageBox> guard(box);
        QTimer::singleShot(0, box, [guard, ok] {
            if (guard && ok) {
                QTest::mouseClick(ok, Qt::LeftButton);
            }
        });
        return;
    }
    auto* dialog = qobject_cast<QDialog*>(modal);
    if (!dialog) {
        return;
    }
    if (scripts.empty()) {
        unexpectedDialogs.append(dialog->objectName());
        QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
        return;
    }
    auto script = std::move(scripts.front());
    // Taken off the queue before it runs, so a dialog opened from inside the script gets the next
    // one.
    scripts.pop_front();
    QPointer<QDialog> guard(dialog);
    QTimer::singleShot(0, dialog, [this, guard, script] {
        if (guard) {
            script(*guard);
        }
        // Every script ends by closing its dialog; one that stopped early (a failed check) must not
        // leave the test waiting.
        if (guard && guard->isVisible()) {
            unexpectedDialogs.append(guard->objectName() + " left open");
            guard->reject();
        }
    });
}
