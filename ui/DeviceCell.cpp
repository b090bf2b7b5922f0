#include "ui/DeviceCell.h"

#include <QPaintDevice>
#include <QPainter>

TDeviceCell::TDeviceCell(QPainter& painter, const QRect& device) : canvas(painter), rect(device) {
    canvas.save();
    const qreal ratio = canvas.device() ? canvas.device()->devicePixelRatioF() : 1.0;
    canvas.scale(1.0 / ratio, 1.0 / ratio);
}

TDeviceCell::~TDeviceCell() {
    canvas.restore();
}
