#include "platform/widgets/Splitter.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>

TSplitter::TSplitter(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::SizeHorCursor);
    setFixedWidth(5);
}

QWidget* TSplitter::ResizedControl() const {
    QWidget* parent = parentWidget();
    if (!parent || !parent->layout()) {
        return nullptr;
    }
    QLayout* layout = parent->layout();
    const int index = layout->indexOf(const_cast<TSplitter*>(this));
    for (int i = index - 1; i >= 0; --i) {
        if (QWidget* widget = layout->itemAt(i)->widget()) {
            return widget;
        }
    }
    return nullptr;
}

void TSplitter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
}

void TSplitter::mousePressEvent(QMouseEvent* event) {
    QWidget* control = ResizedControl();
    if (event->button() != Qt::LeftButton || !control) {
        return;
    }
    dragging = true;
    dragStartX = qRound(event->globalPosition().x());
    dragStartWidth = control->width();
}

void TSplitter::mouseMoveEvent(QMouseEvent* event) {
    QWidget* control = ResizedControl();
    if (!dragging || !control) {
        return;
    }
    const int width = std::max(minSize, dragStartWidth + qRound(event->globalPosition().x()) - dragStartX);
    control->setFixedWidth(width);
}

void TSplitter::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging = false;
    }
}
