#include "ui/board/BoardView.h"

#include <QColor>
#include <QFontMetrics>
#include <QLineF>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

#include "engine/CompletedLines.h"
#include "engine/MorvelU.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/DrawGrid.h"
#include "ui/board/BoardOverlay.h"
#include "ui/board/BoardPieces.h"
#include "ui/board/DeviceCell.h"
#include "ui/board/HeadingStyle.h"
#include "ui/board/StoneArrow.h"
#include "ui/board/WeightScale.h"

namespace {

const QColor cSilver(0xC0, 0xC0, 0xC0);

// The cell pitch's zoom steps, from its normal size up to four times it.
constexpr double cZoomSteps[] = {1, 1.25, 1.5, 2, 2.5, 3, 4};
constexpr int cZoomStepCount = sizeof(cZoomSteps) / sizeof(cZoomSteps[0]);
// The cell sizes Fit to Window chooses from: down to 8 pixels, so that a 99x99 board can be seen
// whole, and up to four times the normal size, as the largest zoom step.
constexpr int cSmallestFittedSize = 8;
constexpr int cLargestFittedSize = 68;

bool Contains(const std::vector<TBoardCell>& cells, TBoardCell cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

}  // namespace

TBoardView::TBoardView(TDrawGrid& boardGrid)
    : grid(boardGrid),
      imPieces(QPixmap(":/pieces/pieces.png"), 16, 16),
      normalCellSize(boardGrid.DefaultColWidth()),
      cellSize(boardGrid.DefaultColWidth()),
      normalBoardFont(boardGrid.font()) {
    humanArrow = new TStoneArrow(grid.viewport(), BoardPieces::SideColour(cHuman, false));
    humanArrow->setObjectName("arrowHuman");
    humanArrow->setToolTip("Your last stone");
    computerArrow = new TStoneArrow(grid.viewport(), BoardPieces::SideColour(cComputer, false));
    computerArrow->setObjectName("arrowComputer");
    computerArrow->setToolTip("The computer's last stone");
    for (TStoneArrow* arrow : {humanArrow.data(), computerArrow.data()}) {
        ConnectGuarded(arrow, &TStoneArrow::Clicked, arrow, [this, arrow] {
            const TBoardCell stone = arrow == humanArrow ? lastHuman : lastComputer;
            if (stone.IsCell()) {
                grid.ScrollCellIntoView(stone.x, stone.y);
            }
            UpdateArrows();
        });
    }
}

TBoardView::~TBoardView() {
    delete humanArrow.data();
    delete computerArrow.data();
}

void TBoardView::SetGame(const tmorvelGame* shown) {
    game = shown;
    expected.clear();
    weightSource = shown;
    chosenCell = TBoardCell::None();
    drawnFaces.clear();
    FindLastStones();
    if (game) {
        Refit();
    }
    UpdateArrows();
}

// Each piece image is copied out of the list once, when the window is shown, rather than for every
// stone drawn: on a big board that copying was a tenth of a repaint.
void TBoardView::Open() {
    pieceBitmaps.assign(static_cast<std::size_t>(std::max(imPieces.Count(), 0)), QPixmap());
    for (int code = 0; code < imPieces.Count(); ++code) {
        imPieces.GetBitmap(code, pieceBitmaps[static_cast<std::size_t>(code)]);
    }
}

void TBoardView::Close() {
    pieceBitmaps.clear();
}

void TBoardView::FindLastStones() {
    lastHuman = TBoardCell::None();
    lastComputer = TBoardCell::None();
    lineCells.clear();
    if (!game) {
        return;
    }
    for (std::size_t i = 0; i < game->Turns().Count(); ++i) {
        const TTurn turn = game->Turns().Item(i);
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
    const std::int32_t code = !heading && game && !pieceBitmaps.empty() ? game->GetCell(col, row) : 0;
    const QColor face = heading || code != 0 ? cSilver : CellFace(col, row);
    if (!heading) {
        NoteFace(col, row, face);
    }
    const bool images = cellSize == normalCellSize && grid.PaintRatio() == 1.0 && !distinctPieces;
    if (images) {
        // The one-pixel black outline is the board's black background, which the grid fills under
        // every cell it draws; only the face inside it is filled.
        if (grid.BackgroundColor() != QColor(Qt::black)) {
            canvas.fillRect(rect, Qt::black);
        }
        canvas.fillRect(rect.adjusted(1, 1, -1, -1), face);
    } else {
        const TDeviceCell cell(canvas, grid.DeviceRect(rect));
        const int outline = std::max(1, static_cast<int>(std::lround(cell.Scale())));
        canvas.fillRect(cell.Rect(), Qt::black);
        canvas.fillRect(cell.Rect().adjusted(outline, outline, -outline, -outline), face);
    }
    if (heading) {
        DrawHeading(row == 0 ? col : row, rect, canvas);
        return;
    }
    if (code > 0) {
        if (images) {
            if (static_cast<std::size_t>(code) < pieceBitmaps.size()) {
                canvas.drawPixmap(rect.topLeft(), pieceBitmaps[static_cast<std::size_t>(code)]);
            }
        } else {
            const TDeviceCell cell(canvas, grid.DeviceRect(rect));
            BoardPieces::Draw(canvas, cell, code, distinctPieces);
        }
    }
    DrawCellOverlay(col, row, rect, canvas);
}

// At the normal size the number is written from the cell's top-left corner on the silver brush,
// over the outline, as it always was; at every other size the heading style places it.
void TBoardView::DrawHeading(int number, const QRect& rect, QPainter& canvas) {
    if (cellSize == normalCellSize) {
        const QString text = QString::number(number);
        const QFontMetrics metrics(canvas.font());
        const QRect textRect(rect.topLeft(), QSize(metrics.horizontalAdvance(text), metrics.height()));
        canvas.fillRect(textRect, cSilver);
        canvas.setPen(Qt::black);
        canvas.drawText(textRect, Qt::AlignLeft | Qt::AlignTop, text);
        return;
    }
    const TDeviceCell cell(canvas, grid.DeviceRect(rect));
    // Keyed on the cell's nominal size, not on each cell's rounded one, which may differ by a
    // pixel from cell to cell at a fractional pixel ratio.
    const int side = static_cast<int>(std::lround(cellSize * grid.PaintRatio()));
    const int boardSize = grid.ColCount() - 1;
    if (!headingStyle || !headingStyle->IsFor(side, boardSize)) {
        headingStyle = std::make_unique<THeadingStyle>(normalBoardFont, normalCellSize, side, boardSize);
    }
    headingStyle->Draw(canvas, cell, number);
}

void TBoardView::NoteFace(int col, int row, const QColor& face) {
    const std::size_t index = static_cast<std::size_t>(row) * (cMaxBoardSize + 1) + static_cast<std::size_t>(col);
    if (drawnFaces.empty()) {
        drawnFaces.assign(static_cast<std::size_t>(cMaxBoardSize + 1) * (cMaxBoardSize + 1), 0);
    }
    if (index < drawnFaces.size()) {
        drawnFaces[index] = face.rgb();
    }
}

QColor TBoardView::CellFace(int col, int row) const {
    if (!weightsShown || !weightSource || highestWeight <= lowestWeight) {
        return cSilver;
    }
    return WeightScaleColour((weightSource->GetWeight(col, row) - lowestWeight) / (highestWeight - lowestWeight));
}

TBoardCell TBoardView::ChosenCell() const {
    return chosenCell.IsCell() ? chosenCell : lastComputer;
}

void TBoardView::SetWeightSource(const tmorvelGame* source, TBoardCell chosen) {
    weightSource = source;
    chosenCell = chosen;
}

void TBoardView::DrawCellOverlay(int col, int row, const QRect& rect, QPainter& canvas) {
    const TBoardCell here{col, row};
    const bool chosen = weightsShown && weightSource && here == ChosenCell();
    const bool inLine = marks && Contains(lineCells, here);
    const bool last = marks && (here == lastHuman || here == lastComputer);
    const bool hinted = here == hint;
    const int number = game && game->GetCell(col, row) == 0 ? ExpectedNumber(here) : 0;
    const bool cursor = grid.KeyboardCursor() && col == grid.Col() && row == grid.Row();
    if (!chosen && !inLine && !last && !hinted && number == 0 && !cursor) {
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
    if (number > 0) {
        // The player's moves are the odd ones: the first is the player's.
        BoardOverlay::DrawExpected(canvas, cell, number,
                                   BoardPieces::SideColour(number % 2 == 1 ? cHuman : cComputer, distinctPieces));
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
    if (weightsShown && code == cComputer && ChosenCell().IsCell()) {
        changed.push_back(TGridCoord{ChosenCell().x, ChosenCell().y});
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
    const bool scrolled = marks && code == cComputer && ShowLastStones(placed);
    UpdateArrows();
    if (scrolled) {
        grid.RepaintNow();
        return;
    }
    // After a move choice the empty cells take their new weights' tints, the scale running from
    // the lowest to the highest of the cells still empty.
    if (weightsShown && code == cComputer) {
        FindWeightRange();
    }
    if (weightsShown && code == cComputer && !AddRetintedCells(changed)) {
        grid.RepaintNow();
        return;
    }
    grid.RepaintCellsNow(changed);
}

bool TBoardView::ShowLastStones(TBoardCell reply) {
    if (lastHuman.IsCell() && std::abs(lastHuman.x - reply.x) < grid.VisibleScrolledCols() &&
        std::abs(lastHuman.y - reply.y) < grid.VisibleScrolledRows()) {
        return grid.ScrollCellsIntoView(lastHuman.x, lastHuman.y, reply.x, reply.y);
    }
    return grid.ScrollCellIntoView(reply.x, reply.y);
}

// When the range of the weights moves, nearly every cell on view takes another tint and the whole
// board is drawn again (false); otherwise only the cells near the stones do, and only they are.
bool TBoardView::AddRetintedCells(std::vector<TGridCoord>& changed) const {
    constexpr std::size_t cMostCellsApart = 64;
    const std::int32_t boardSize = game->GetBoardSize();
    for (std::int32_t row = grid.TopRow(); row <= boardSize; ++row) {
        if (grid.CellRect(grid.LeftCol(), row).isEmpty()) {
            break;
        }
        for (std::int32_t col = grid.LeftCol(); col <= boardSize; ++col) {
            if (grid.CellRect(col, row).isEmpty()) {
                break;
            }
            const QColor face = game->GetCell(col, row) != 0 ? cSilver : CellFace(col, row);
            if (face.rgb() != DrawnFace(col, row)) {
                if (changed.size() >= cMostCellsApart) {
                    return false;
                }
                changed.push_back(TGridCoord{col, row});
            }
        }
    }
    return true;
}

QRgb TBoardView::DrawnFace(int col, int row) const {
    const std::size_t index = static_cast<std::size_t>(row) * (cMaxBoardSize + 1) + static_cast<std::size_t>(col);
    return index < drawnFaces.size() ? drawnFaces[index] : 0;
}

void TBoardView::WeightsChanged() {
    FindWeightRange();
}

void TBoardView::FindWeightRange() {
    bool any = false;
    lowestWeight = 0;
    highestWeight = 0;
    if (!game || !weightSource) {
        return;
    }
    const std::int32_t boardSize = game->GetBoardSize();
    for (std::int32_t row = 1; row <= boardSize; ++row) {
        for (std::int32_t col = 1; col <= boardSize; ++col) {
            if (game->GetCell(col, row) != 0) {
                continue;
            }
            const double weight = weightSource->GetWeight(col, row);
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
    UpdateArrows();
}

void TBoardView::SetWeightsShown(bool on) {
    weightsShown = on;
}

void TBoardView::SetDistinctPieces(bool on) {
    distinctPieces = on;
    humanArrow->SetColour(BoardPieces::SideColour(cHuman, on));
    computerArrow->SetColour(BoardPieces::SideColour(cComputer, on));
    grid.viewport()->update();
}

// ---- The arrows to the last stones off view ----

void TBoardView::ViewChanged() {
    UpdateArrows();
}

void TBoardView::UpdateArrows() {
    if (!humanArrow || !computerArrow) {
        return;
    }
    const bool shown = marks && game;
    PlaceArrow(*humanArrow, shown ? lastHuman : TBoardCell::None(), nullptr);
    PlaceArrow(*computerArrow, shown ? lastComputer : TBoardCell::None(), humanArrow);
}

// The arrow lies where the line from the middle of the area to the stone meets the area's edge,
// kept inside it; beside the other arrow when they would meet.
void TBoardView::PlaceArrow(TStoneArrow& arrow, TBoardCell stone, const TStoneArrow* other) {
    const QRect area = grid.ScrolledArea();
    const QPointF target = stone.IsCell() ? QRectF(grid.CellPlace(stone.x, stone.y)).center() : QPointF();
    const int margin = TStoneArrow::cSize / 2 + 2;
    const QRectF inner = QRectF(area).adjusted(margin, margin, -margin, -margin);
    if (!stone.IsCell() || area.contains(target.toPoint()) || inner.width() <= 0 || inner.height() <= 0) {
        arrow.hide();
        return;
    }
    const QPointF middle = inner.center();
    const QPointF toward = target - middle;
    const double reachX = toward.x() == 0 ? 1e9 : (inner.width() / 2) / std::abs(toward.x());
    const double reachY = toward.y() == 0 ? 1e9 : (inner.height() / 2) / std::abs(toward.y());
    QPointF place = middle + toward * std::min(reachX, reachY);
    if (other && other->isVisible()) {
        const QPointF otherPlace = QRectF(other->geometry()).center();
        if (QLineF(place, otherPlace).length() < TStoneArrow::cSize) {
            // Moved along the edge it lies on, toward the middle of that edge.
            const bool onSide = reachX <= reachY;
            const double step = TStoneArrow::cSize;
            if (onSide) {
                place.ry() += place.y() > middle.y() ? -step : step;
            } else {
                place.rx() += place.x() > middle.x() ? -step : step;
            }
        }
    }
    const QPointF pointing = target - place;
    arrow.PointAt(place.toPoint(), std::atan2(pointing.y(), pointing.x()));
    arrow.show();
    arrow.raise();
}

QPoint TBoardView::Centre() const {
    return grid.viewport()->rect().center();
}

int TBoardView::StepSize(int step) const {
    return static_cast<int>(std::lround(normalCellSize * cZoomSteps[step]));
}

// From a fitted size the steps go on from the zoom step next to it, up or down.
void TBoardView::ZoomBy(int steps, QPoint anchor) {
    if (!fitted || steps == 0) {
        SetZoomStep(zoomStep + steps, anchor);
        return;
    }
    int next = steps > 0 ? cZoomStepCount - 1 : 0;
    if (steps > 0) {
        for (int i = cZoomStepCount - 1; i >= 0 && StepSize(i) > cellSize; --i) {
            next = i;
        }
        SetZoomStep(next + steps - 1, anchor);
    } else {
        for (int i = 0; i < cZoomStepCount && StepSize(i) < cellSize; ++i) {
            next = i;
        }
        SetZoomStep(next + steps + 1, anchor);
    }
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
    return fitted ? cellSize < StepSize(cZoomStepCount - 1) : zoomStep < cZoomStepCount - 1;
}

bool TBoardView::CanZoomOut() const {
    return fitted ? cellSize > StepSize(0) : zoomStep > 0;
}

int TBoardView::ZoomPercent() const {
    const double zoom = fitted ? static_cast<double>(cellSize) / normalCellSize : cZoomSteps[zoomStep];
    return static_cast<int>(std::lround(100.0 * zoom));
}

void TBoardView::SetZoomStep(int step, QPoint anchor) {
    step = std::clamp(step, 0, cZoomStepCount - 1);
    if (step == zoomStep && !fitted) {
        return;
    }
    zoomStep = step;
    if (fitted) {
        fitted = false;
        grid.SetCentred(false);
    }
    SetCellSize(StepSize(step), anchor);
}

// The headings' numbers keep their size against the cells.
void TBoardView::SetCellSize(int size, QPoint anchor) {
    cellSize = size;
    QFont font = normalBoardFont;
    if (size != normalCellSize) {
        font.setPixelSize(
            std::max(1, static_cast<int>(std::lround(normalBoardFont.pixelSize() * size / double(normalCellSize)))));
    }
    grid.setFont(font);
    grid.SetCellSizeKeeping(size, size, anchor);
    UpdateArrows();
}

// ---- Fit to window ----

void TBoardView::SetFitToWindow(bool on) {
    if (on == fitted) {
        return;
    }
    fitted = on;
    grid.SetCentred(on);
    if (on) {
        Refit();
    } else {
        SetCellSize(StepSize(zoomStep), Centre());
    }
}

// The largest cells that show every row and column, headings included, in the grid's room, within
// the limits; a board too large even for the smallest cells scrolls.
void TBoardView::Refit() {
    if (!fitted) {
        return;
    }
    const QSize room = grid.ClientRoom();
    const int cells = std::max(grid.ColCount(), grid.RowCount());
    // Every cell owns the line to its right and below.
    const int size =
        std::clamp(std::min(room.width(), room.height()) / cells - 1, cSmallestFittedSize, cLargestFittedSize);
    if (size != cellSize) {
        // Anchored on the corner heading, the first row and column on view stay where they are.
        SetCellSize(size, QPoint(0, 0));
    }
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
    hintWatch.Arm([this] { RunGuarded([this] { ClearHint(); }); });
}

void TBoardView::ClearHint() {
    hintWatch.Disarm();
    if (!hint.IsCell()) {
        return;
    }
    const QRect cell = grid.CellRect(hint.x, hint.y);
    hint = TBoardCell::None();
    grid.viewport()->update(cell);
}

// ---- Master's expected moves ----

void TBoardView::ShowExpected(const std::vector<TBoardCell>& cells) {
    UpdateExpectedCells();
    expected = cells;
    UpdateExpectedCells();
}

void TBoardView::ClearExpected() {
    UpdateExpectedCells();
    expected.clear();
}

int TBoardView::ExpectedNumber(TBoardCell cell) const {
    const auto found = std::find(expected.begin(), expected.end(), cell);
    return found == expected.end() ? 0 : static_cast<int>(found - expected.begin()) + 1;
}

void TBoardView::UpdateExpectedCells() {
    for (const TBoardCell& cell : expected) {
        grid.viewport()->update(grid.CellRect(cell.x, cell.y));
    }
}
