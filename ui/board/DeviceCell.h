#pragma once

#include <QRect>
#include <QTransform>

class QPainter;

// Puts the painter into device pixels for the time one board cell is drawn, so that what is drawn
// in it (pieces, marks, frames) is sized in whole device pixels from the cell and stays sharp at
// every zoom step and device pixel ratio. The drawings take the cell's device rectangle.
class TDeviceCell {
public:
    // device is the cell's rectangle rounded to whole device pixels.
    TDeviceCell(QPainter& canvas, const QRect& device);
    ~TDeviceCell();
    TDeviceCell(const TDeviceCell&) = delete;
    TDeviceCell& operator=(const TDeviceCell&) = delete;

    const QRect& Rect() const { return rect; }
    // Device pixels per pixel of a cell at its normal size (17 pixels).
    double Scale() const { return rect.width() / 17.0; }

private:
    QPainter& canvas;
    QRect rect;
    QTransform client;
};
