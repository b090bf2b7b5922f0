#include "platform/widgets/StringGrid.h"

#include <QPainter>
#include <QRegion>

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
    drawnTexts.clear();
    viewport()->update();
}

// Most of a big grid's texts stay as they were; drawing text costs far more than making it, so
// only the cells whose text changed are drawn again.
void TStringGrid::ScrolledTextsChanged() {
    const std::size_t count = static_cast<std::size_t>(ColCount()) * static_cast<std::size_t>(RowCount());
    if (!scrolledTexts || !isVisible() || drawnTexts.size() != count) {
        drawnTexts.clear();
        viewport()->update();
        return;
    }
    QRegion changed;
    for (int row = TopRow(); row < RowCount(); ++row) {
        if (CellRect(LeftCol(), row).isEmpty()) {
            break;
        }
        for (int col = LeftCol(); col < ColCount(); ++col) {
            const QRect rect = CellRect(col, row);
            if (rect.isEmpty()) {
                break;
            }
            if (scrolledTexts(col, row) != drawnTexts[static_cast<std::size_t>(row) * ColCount() + col]) {
                changed += rect;
            }
        }
    }
    if (!changed.isEmpty()) {
        viewport()->update(changed);
    }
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
    const QString text = Cell(col, row);
    if (FromSource(col, row)) {
        const std::size_t count = static_cast<std::size_t>(ColCount()) * static_cast<std::size_t>(RowCount());
        if (drawnTexts.size() != count) {
            drawnTexts.assign(count, QString());
        }
        drawnTexts[static_cast<std::size_t>(row) * ColCount() + col] = text;
    }
    canvas.drawText(rect.adjusted(2, 2, -1, -1), Qt::AlignLeft | Qt::AlignTop, text);
}
