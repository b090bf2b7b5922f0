#pragma once

#include <QColor>
#include <QWidget>

// A thin bar that the player drags to resize the widget just before it in its parent's horizontal
// layout (the widget aligned to the left of it).
class TSplitter : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int minSize READ MinSize WRITE SetMinSize)
public:
    explicit TSplitter(QWidget* parent = nullptr);

    int MinSize() const { return minSize; }
    void SetMinSize(int value) { minSize = value; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* ResizedControl() const;

    int minSize = 30;
    int dragStartX = 0;
    int dragStartWidth = 0;
    bool dragging = false;
};
