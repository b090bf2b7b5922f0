#pragma once

#include <QString>
#include <vector>

#include "platform/widgets/CustomGrid.h"

// A grid that holds a text per cell and draws it: headings on the heading colour, the other cells
// white, text at the cell's top-left corner with a small margin.
class TStringGrid : public TCustomGrid {
    Q_OBJECT
public:
    explicit TStringGrid(QWidget* parent = nullptr);

    // Cells outside the grid read as empty and ignore writes.
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);

protected:
    void DrawCell(int col, int row, const QRect& rect, QPainter& canvas, TGridDrawState state) override;

private:
    // Texts by [row][col]; grows with the grid, keeps what lies outside after shrinking.
    std::vector<std::vector<QString>> cells;
};
