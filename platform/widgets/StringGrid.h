#pragma once

#include <QString>
#include <functional>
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

    // The texts of the cells beyond the headings, made when a cell is drawn or read rather than
    // held: so only the cells on view are ever made, and again when the view scrolls. While a
    // source is set, SetCell writes only the headings. Null goes back to the texts held.
    using TextSource = std::function<QString(int col, int row)>;
    void SetScrolledTexts(TextSource source);
    // The source's texts changed: the cells on view whose text is not the one drawn there are
    // drawn again.
    void ScrolledTextsChanged();

protected:
    void DrawCell(int col, int row, const QRect& rect, QPainter& canvas, TGridDrawState state) override;

private:
    bool FromSource(int col, int row) const { return scrolledTexts && col >= FixedCols() && row >= FixedRows(); }

    // Texts by [row][col]; grows with the grid, keeps what lies outside after shrinking.
    std::vector<std::vector<QString>> cells;
    TextSource scrolledTexts;
    // The source's text last drawn in each cell, by row * ColCount() + col; empty when the grid's
    // size changed since.
    std::vector<QString> drawnTexts;
};
