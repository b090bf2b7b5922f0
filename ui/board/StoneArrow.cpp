/*
 * Draws the arrow as a path about the widget's middle and turns a left press and release into
 * Clicked. SetColour and PointAt store what paintEvent reads and ask for a repaint. The widget
 * starts hidden and PointAt only moves it, so showing it is left to its user.
 */
#include "ui/board/StoneArrow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

TStoneArrow::TStoneArrow(QWidget* parent, const QColor& arrowColour) : QWidget(parent), colour(arrowColour) {
    setFixedSize(cSize, cSize);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
}

void TStoneArrow::SetColour(const QColor& value) {
    colour = value;
    update();
}

void TStoneArrow::PointAt(QPoint centre, double direction) {
    // Moving needs no repaint; only a new angle does.
    if (direction != angle) {
        angle = direction;
        update();
    }
    move(centre - QPoint(cSize / 2, cSize / 2));
}

// An arrowhead with a short shaft, pointing right, turned to its angle about the middle.
void TStoneArrow::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    canvas.setRenderHint(QPainter::Antialiasing, true);
    canvas.translate(cSize / 2.0, cSize / 2.0);
    canvas.rotate(qRadiansToDegrees(angle));
    QPainterPath shape;
    // The tip lies farthest out: 9 plus half the 3.5 rim is 10.75, within the half size of 11 at
    // every angle.
    shape.moveTo(9, 0);
    shape.lineTo(0, -7.5);
    shape.lineTo(0, -3);
    shape.lineTo(-8, -3);
    shape.lineTo(-8, 3);
    shape.lineTo(0, 3);
    shape.lineTo(0, 7.5);
    shape.closeSubpath();
    canvas.setBrush(Qt::NoBrush);
    // The wide white stroke goes first; the narrower black one leaves its outer part as the rim.
    canvas.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    canvas.drawPath(shape);
    canvas.setPen(QPen(Qt::black, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    canvas.setBrush(colour);
    canvas.drawPath(shape);
}

void TStoneArrow::mousePressEvent(QMouseEvent* event) {
    pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void TStoneArrow::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the arrow cancels the click.
    const bool clicked = pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed = false;
    event->accept();
    if (clicked) {
        emit Clicked();
    }
}
