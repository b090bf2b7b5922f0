/*
 * Passes each cell's drawing to the owner's callback, when one has been set.
 */
#include "platform/widgets/DrawGrid.h"

TDrawGrid::TDrawGrid(QWidget* parent) : TCustomGrid(parent) {}

void TDrawGrid::DrawCell(int col, int row, const QRect& rect, QPainter& canvas, TGridDrawState state) {
    if (onDrawCell) {
        onDrawCell(col, row, rect, canvas, state);
    }
}
