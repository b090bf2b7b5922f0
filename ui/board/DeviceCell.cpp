#include "ui/board/DeviceCell.h"

#include <QPaintDevice>
#include <QPainter>

// Only the transform changes, so only the transform is put back: a save and a restore of the whole
// painter state for every cell would cost more than most cells' drawing.
TDeviceCell::TDeviceCell(QPainter& painter, const QRect& device)
    : canvas(painter), rect(device), client(painter.worldTransform()) {
    const qreal ratio = canvas.device() ? canvas.device()->devicePixelRatioF() : 1.0;
    canvas.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio), true);
}

TDeviceCell::~TDeviceCell() {
    canvas.setWorldTransform(client);
}
