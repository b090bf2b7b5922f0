#include "platform/widgets/StringGrid.h"

#include <QPainter>

TStringGrid::TStringGrid(QWidget* parent) : TCustomGrid(parent) {}

QString TStringGrid::Cell(int col, int row) const {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) {
        return QString();
    }
    if (FromSource(col, row)) {
        return scrolledTexts(col, row);
    }
    if (row >= static_cast<int>(cells.size()) || col >= static_cast<int>(cells[row].size())) {
        return QString();
    }
    return cells[row][col];
}

void TStringGrid::SetScrolledTexts(TextSource source) {
    scrolledTexts = std::move(source);
    ScrolledTextsChanged();
}

void TStringGrid::ScrolledTextsChanged() {
    viewport()->update();
}

void TStringGrid::SetCell(int col, int row, const QString& text) {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount() || FromSource(col, row)) {
        return;
    }
    if (row >= static_cast<int>(cells.size())) {
        cells.resize(row + 1);
    }
    if (col >= static_cast<int>(cells[row].size())) {
        cells[row].resize(col + 1);
    }
    cells[row][col] = text;
    const QRect rect = CellRect(col, row);
    if (!rect.isEmpty()) {
        viewport()->update(rect);
    }
}

void TStringGrid::DrawCell(int col, int row, const QRect& rect, QPainter& canvas, TGridDrawState state) {
    canvas.fillRect(rect, state.fixed ? FixedColor() : QColor(Qt::white));
    canvas.setPen(Qt::black);
    canvas.drawText(rect.adjusted(2, 2, -1, -1), Qt::AlignLeft | Qt::AlignTop, Cell(col, row));
}
