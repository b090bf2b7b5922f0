#pragma once

#include <QColor>
#include <QWidget>

// A small arrow at the edge of the board's area that points toward a side's last stone when that
// stone lies outside the part of the board on view; a click on it asks for the stone to be brought
// on view (Clicked). It is drawn in the side's colour with a dark outline and a light rim, so it
// shows on the black margins and on the cells alike, and it is smoothed at every pixel ratio.
class TStoneArrow : public QWidget {
    Q_OBJECT
public:
    TStoneArrow(QWidget* parent, const QColor& colour);

    void SetColour(const QColor& value);
    // Places the arrow with its middle at centre, pointing along angle (radians, clockwise from
    // the right, as client y grows downwards).
    void PointAt(QPoint centre, double angle);
    double Angle() const { return angle; }
    QColor Colour() const { return colour; }

    // The arrow's width and height.
    static constexpr int cSize = 22;

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor colour;
    double angle = 0;
    bool pressed = false;
};
