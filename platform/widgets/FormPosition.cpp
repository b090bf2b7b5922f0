#include "platform/widgets/FormPosition.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

void CenterOnScreen(QWidget& form) {
    QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect available = screen->availableGeometry();
    // The frame is known only once the window manager has framed the window; until then the
    // client size stands for it.
    const QSize outer = form.frameGeometry().size().expandedTo(form.size());
    form.move(available.center() - QPoint(outer.width() / 2, outer.height() / 2));
}
