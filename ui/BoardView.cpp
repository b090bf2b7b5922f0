#include "ui/BoardView.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

#include "engine/CompletedLines.h"
#include "engine/MorvelU.h"
#include "platform/widgets/DrawGrid.h"
#include "ui/BoardOverlay.h"
#include "ui/BoardPieces.h"
#include "ui/DeviceCell.h"
#include "ui/WeightScale.h"

namespace {

const QColor cSilver(0xC0, 0xC0, 0xC0);

// The cell pitch's zoom steps, from its normal size up to four times it.
constexpr double cZoomSteps[] = {1, 1.25, 1.5, 2, 2.5, 3, 4};
constexpr int cZoomStepCount = sizeof(cZoomSteps) / sizeof(cZoomSteps[0]);

bool Contains(const std::vector<TBoardCell>& cells, TBoardCell cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

}  // namespace

TBoardView::TBoardView(TDrawGrid& boardGrid)
    : grid(boardGrid),
      imPieces(QPixmap(":/pieces/pieces.png"), 16, 16),
      normalCellSize(boardGrid.DefaultColWidth()),
      normalBoardFont(boardGrid.font()) {}

TBoardView::~TBoardView() = default;

void TBoardView::SetGame(const tmorvelGame* shown) {
    game = shown;
    FindLastStones();
}

void TBoardView::Open() {
    pieceBitmap = std::make_unique<QPixmap>();
}

void TBoardView::Close() {
    pieceBitmap.reset();
}

void TBoardView::FindLastStones() {
    lastHuman = TBoardCell::None();
    lastComputer = TBoardCell::None();
    lineCells.clear();
    if (!game) {
        return;
    }
    for (std::size_t i = 0; i < game->Turns().Count(); ++i) {
        const TTurn& turn = *game->Turns().Item(i);
        if (turn.px > 0 && turn.py > 0) {
            lastHuman = TBoardCell{turn.px, turn.py};
        }
        if (turn.sx > 0 && turn.sy > 0) {
            lastComputer = TBoardCell{turn.sx, turn.sy};
        }
    }
    if (marks) {
        lineCells = CompletedLineCells(*game);
    }
}

// Every cell is a silver square with a black outline; the headings carry their number at the
// top-left corner, board cells the piece of the stone on them. At normal size and a device pixel
// ratio of 1 the pieces are the 16 x 16 images; at other sizes the cell is drawn in whole device
// pixels with the outline, the numbers and the pieces scaled with it.
void TBoardView::DrawCell(int col, int row, const QRect& rect, QPainter& canvas) {
    const bool heading = row == 0 || col == 0;
    const std::int32_t code = !heading && game && pieceBitmap ? game->GetCell(col, row) : 0;
    const QColor face = heading || code != 0 ? cSilver : CellFace(col, row);
    const bool images = zoomStep == 0 && canvas.device()->devicePixelRatioF() == 1.0 && !distinctPieces;
    if (images) {
        canvas.setBrush(face);
        canvas.fillRect(rect, face);
        canvas.setPen(Qt::black);
        canvas.drawRect(rect.adjusted(0, 0, -1, -1));
    } else {
        const TDeviceCell cell(canvas, grid.DeviceRect(rect));
        const int outline = std::max(1, static_cast<int>(std::lround(cell.Scale())));
        canvas.fillRect(cell.Rect(), Qt::black);
        canvas.fillRect(cell.Rect().adjusted(outline, outline, -outline, -outline), face);
    }
    if (heading) {
        const QString text = QString::number(row == 0 ? col : row);
        const QFontMetrics metrics(canvas.font());
        const QRect textRect(rect.topLeft(), QSize(metrics.horizontalAdvance(text), metrics.height()));
        canvas.fillRect(textRect, cSilver);
        canvas.setPen(Qt::black);
        canvas.drawText(textRect, Qt::AlignLeft | Qt::AlignTop, text);
        return;
    }
    if (code > 0) {
        if (images) {
            imPieces.GetBitmap(code, *pieceBitmap);
            canvas.drawPixmap(rect.topLeft(), *pieceBitmap);
        } else {
            const TDeviceCell cell(canvas, grid.DeviceRect(rect));
            BoardPieces::Draw(canvas, cell, code, distinctPieces);
        }
    }
    DrawCellOverlay(col, row, rect, canvas);
}

QColor TBoardView::CellFace(int col, int row) const {
    if (!weightsShown || !game || highestWeight <= lowestWeight) {
        return cSilver;
    }
    return WeightScaleColour((game->GetWeight(col, row) - lowestWeight) / (highestWeight - lowestWeight));
}

void TBoardView::DrawCellOverlay(int col, int row, const QRect& rect, QPainter& canvas) {
    const TBoardCell here{col, row};
    const bool chosen = weightsShown && here == lastComputer;
    const bool inLine = marks && Contains(lineCells, here);
    const bool last = marks && (here == lastHuman || here == lastComputer);
    const bool hinted = here == hint;
    const bool cursor = grid.KeyboardCursor() && col == grid.Col() && row == grid.Row();
    if (!chosen && !inLine && !last && !hinted && !cursor) {
        return;
    }
    const TDeviceCell cell(canvas, grid.DeviceRect(rect));
    if (chosen) {
        BoardOverlay::DrawOutline(canvas, cell, BoardOverlay::cChosenColour);
    }
    if (inLine) {
        BoardOverlay::DrawOutline(canvas, cell, BoardOverlay::cLineColour);
    }
    if (last) {
        BoardOverlay::DrawMark(canvas, cell);
    }
    if (hinted) {
        BoardOverlay::DrawHint(canvas, cell);
    }
    if (cursor) {
        BoardOverlay::DrawCursor(canvas, cell);
    }
}

void TBoardView::ShowStone(TBoardCell placed) {
    const std::int32_t code = game->GetCell(placed.x, placed.y);
    std::vector<TGridCoord> changed{TGridCoord{placed.x, placed.y}};
    TBoardCell& last = code == cHuman ? lastHuman : lastComputer;
    if (marks && last.IsCell()) {
        changed.push_back(TGridCoord{last.x, last.y});
    }
    if (weightsShown && code == cComputer && lastComputer.IsCell()) {
        changed.push_back(TGridCoord{lastComputer.x, lastComputer.y});
    }
    last = placed;
    if (marks) {
        std::vector<TBoardCell> lines = CompletedLineCells(*game);
        for (const TBoardCell& cell : lines) {
            if (!Contains(lineCells, cell)) {
                changed.push_back(TGridCoord{cell.x, cell.y});
            }
        }
        lineCells = std::move(lines);
    }
    const bool scrolled = marks && code == cComputer && grid.ScrollCellIntoView(placed.x, placed.y);
    // After a move choice every empty cell takes its new weight's tint.
    if (scrolled || (weightsShown && code == cComputer)) {
        grid.RepaintNow();
        return;
    }
    grid.RepaintCellsNow(changed);
}

void TBoardView::WeightsChanged() {
    FindWeightRange();
}

void TBoardView::FindWeightRange() {
    bool any = false;
    lowestWeight = 0;
    highestWeight = 0;
    if (!game) {
        return;
    }
    const std::int32_t boardSize = game->GetBoardSize();
    for (std::int32_t row = 1; row <= boardSize; ++row) {
        for (std::int32_t col = 1; col <= boardSize; ++col) {
            if (game->GetCell(col, row) != 0) {
                continue;
            }
            const double weight = game->GetWeight(col, row);
            lowestWeight = any ? std::min(lowestWeight, weight) : weight;
            highestWeight = any ? std::max(highestWeight, weight) : weight;
            any = true;
        }
    }
}

// ---- The View options ----

void TBoardView::SetMarks(bool on) {
    marks = on;
    if (marks && game) {
        lineCells = CompletedLineCells(*game);
    }
    grid.viewport()->update();
}

void TBoardView::SetWeightsShown(bool on) {
    weightsShown = on;
}

void TBoardView::SetDistinctPieces(bool on) {
    distinctPieces = on;
    grid.viewport()->update();
}

QPoint TBoardView::Centre() const {
    return grid.viewport()->rect().center();
}

void TBoardView::ZoomBy(int steps, QPoint anchor) {
    SetZoomStep(zoomStep + steps, anchor);
}

void TBoardView::Wheel(int delta, QPoint anchor) {
    wheelSteps += delta;
    const int steps = wheelSteps / 120;
    wheelSteps -= steps * 120;
    if (steps != 0) {
        ZoomBy(steps, anchor);
    }
}

bool TBoardView::CanZoomIn() const {
    return zoomStep < cZoomStepCount - 1;
}

bool TBoardView::CanZoomOut() const {
    return zoomStep > 0;
}

void TBoardView::SetZoomStep(int step, QPoint anchor) {
    step = std::clamp(step, 0, cZoomStepCount - 1);
    if (step == zoomStep) {
        return;
    }
    zoomStep = step;
    const double zoom = cZoomSteps[step];
    QFont font = normalBoardFont;
    if (step > 0) {
        font.setPixelSize(static_cast<int>(std::lround(normalBoardFont.pixelSize() * zoom)));
    }
    grid.setFont(font);
    const int size = static_cast<int>(std::lround(normalCellSize * zoom));
    grid.SetCellSizeKeeping(size, size, anchor);
}

// ---- The hint ----

void TBoardView::ShowHint(TBoardCell cell) {
    ClearHint();
    hint = cell;
    if (!hint.IsCell()) {
        return;
    }
    grid.ScrollCellIntoView(cell.x, cell.y);
    grid.viewport()->update(grid.CellRect(cell.x, cell.y));
}

void TBoardView::ClearHint() {
    if (!hint.IsCell()) {
        return;
    }
    const QRect cell = grid.CellRect(hint.x, hint.y);
    hint = TBoardCell::None();
    grid.viewport()->update(cell);
}
