#pragma once

#include <functional>

#include "platform/widgets/CustomGrid.h"

// A grid whose cells are all drawn by its owner: the draw-cell callback gets the cell, its rectangle
// and the grid's canvas for every cell to be painted, headings included. Without a callback the
// cells show the background.
class TDrawGrid : public TCustomGrid {
    Q_OBJECT
public:
    using DrawCellHandler =
        std::function<void(int col, int row, const QRect& rect, QPainter& canvas, TGridDrawState state)>;

    explicit TDrawGrid(QWidget* parent = nullptr);

    void SetOnDrawCell(DrawCellHandler handler) { onDrawCell = std::move(handler); }

protected:
    void DrawCell(int col, int row, const QRect& rect, QPainter& canvas, TGridDrawState state) override;

private:
    DrawCellHandler onDrawCell;
};
