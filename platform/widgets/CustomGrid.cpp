/*
 * Lays out, scrolls and paints a grid of equal cells and turns mouse and key input into signals,
 * leaving the look of each cell to DrawCell. The scroll position is held in the scroll bars,
 * counted in whole cells: LeftCol and TopRow read it from there, ColStart and RowStart turn
 * indices into pixels with it, and ColAt and RowAt turn pixels back. Setters that change the
 * geometry end in LayoutChanged, while colour setters only ask for a repaint. A change of a bar's
 * value comes back through scrollContentsBy, which marks the whole viewport and emits Scrolled.
 */
#include "platform/widgets/CustomGrid.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <vector>

TCustomGrid::TCustomGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends move events only while a button is down, and Moved would stay
    // silent as the pointer hovers.
    viewport()->setMouseTracking(true);
    // Every pixel of the viewport is painted by paintEvent, background included.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    UpdateScrollBars();
}

// The cell counts, sizes or lines changed: the current cell stays within the grid, the scroll range
// follows, and the grid is drawn again.
void TCustomGrid::LayoutChanged() {
    ClampCurrent();
    UpdateScrollBars();
    viewport()->update();
}

// Zero and negative counts become 1. That one column may still be a heading, so code that needs a
// scrolled cell compares colCount with fixedCols.
void TCustomGrid::SetColCount(int value) {
    colCount = std::max(value, 1);
    LayoutChanged();
}

void TCustomGrid::SetRowCount(int value) {
    rowCount = std::max(value, 1);
    LayoutChanged();
}

// The value is not limited by colCount, so headings may take up the whole grid or more;
// ClampCurrent, the paint loops and the key handling each allow for that.
void TCustomGrid::SetFixedCols(int value) {
    fixedCols = std::max(value, 0);
    LayoutChanged();
}

void TCustomGrid::SetFixedRows(int value) {
    fixedRows = std::max(value, 0);
    LayoutChanged();
}

// A width of at least 1 keeps Pitch above zero, and Pitch is a divisor in VisibleScrolledCols and
// ColAt.
void TCustomGrid::SetDefaultColWidth(int value) {
    colWidth = std::max(value, 1);
    LayoutChanged();
}

void TCustomGrid::SetDefaultRowHeight(int value) {
    rowHeight = std::max(value, 1);
    LayoutChanged();
}

// Turning lines on or off can change the pitch, and with it the scroll range, so a repaint alone
// would not do.
void TCustomGrid::SetFixedLines(bool value) {
    fixedLines = value;
    LayoutChanged();
}

void TCustomGrid::SetCellLines(bool value) {
    cellLines = value;
    LayoutChanged();
}

void TCustomGrid::SetGridColor(const QColor& value) {
    gridColor = value;
    viewport()->update();
}

void TCustomGrid::SetBackgroundColor(const QColor& value) {
    backgroundColor = value;
    viewport()->update();
}

void TCustomGrid::SetFixedColor(const QColor& value) {
    fixedColor = value;
    viewport()->update();
}

// Bar value 0 stands for the first column after the headings: with one heading column, column 4 is
// value 3. The bar bounds the value to its range, so LeftCol may end up different from col.
void TCustomGrid::SetLeftCol(int col) {
    horizontalScrollBar()->setValue(col - fixedCols);
}

void TCustomGrid::SetTopRow(int row) {
    verticalScrollBar()->setValue(row - fixedRows);
}

// Room for a line is kept after every cell as soon as any lines are on, so that all cells share one
// pitch; where lines are off the background shows through that gap.
int TCustomGrid::Pitch(int cellSize) const {
    return cellSize + ((fixedLines || cellLines) ? 1 : 0);
}

// With a 400-pixel viewport, one heading column and a pitch of 65, the room is 335 and 5 columns
// fit. The result is at least 1 even when the headings leave no room, so a page step always moves.
int TCustomGrid::VisibleScrolledCols() const {
    const int room = viewport()->width() - fixedCols * Pitch(colWidth);
    return std::max(room / Pitch(colWidth), 1);
}

int TCustomGrid::VisibleScrolledRows() const {
    const int room = viewport()->height() - fixedRows * Pitch(rowHeight);
    return std::max(room / Pitch(rowHeight), 1);
}

// The last position shows the final columns in full: 20 columns with 1 heading and 5 visible give
// a range of 0 to 14, so LeftCol reaches 15 and columns 15 to 19 show. A range that shrinks below
// the current value moves the bar, which scrolls the grid.
void TCustomGrid::UpdateScrollBars() {
    const int scrolledCols = std::max(colCount - fixedCols, 0);
    const int scrolledRows = std::max(rowCount - fixedRows, 0);
    const int visibleCols = VisibleScrolledCols();
    const int visibleRows = VisibleScrolledRows();
    horizontalScrollBar()->setRange(0, std::max(scrolledCols - visibleCols, 0));
    horizontalScrollBar()->setPageStep(visibleCols);
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setRange(0, std::max(scrolledRows - visibleRows, 0));
    verticalScrollBar()->setPageStep(visibleRows);
    verticalScrollBar()->setSingleStep(1);
}

// std::clamp needs a lower bound no greater than the upper one, hence the inner max. When headings
// fill the grid, current lands just past them, outside the grid, and CellRect gives an empty
// rectangle for it.
void TCustomGrid::ClampCurrent() {
    current.col = std::clamp(current.col, fixedCols, std::max(colCount - 1, fixedCols));
    current.row = std::clamp(current.row, fixedRows, std::max(rowCount - 1, fixedRows));
}

void TCustomGrid::SetCurrent(int col, int row) {
    const TGridCoord previous = current;
    current = TGridCoord{col, row};
    ClampCurrent();
    // A scroll has already marked the whole viewport; only without one do the old and new cells
    // need marking. No signal reports the new current cell itself.
    if (!ScrollCellIntoView(current.col, current.row)) {
        UpdateCell(previous);
        UpdateCell(current);
    }
}

void TCustomGrid::SetKeyboardCursor(bool on) {
    keyboardCursor = on;
    // The cell is marked directly, since UpdateCurrent skips it once both the cursor and
    // drawsCurrent are off, and the old cursor would stay on screen.
    if (!on || !ScrollCellIntoView(current.col, current.row)) {
        UpdateCell(current);
    }
}

void TCustomGrid::SetClipsCells(bool value) {
    clipsCells = value;
    viewport()->update();
}

void TCustomGrid::SetDrawsCurrent(bool value) {
    drawsCurrent = value;
    UpdateCell(current);
}

void TCustomGrid::MoveCurrent(TGridCoord cell) {
    if (cell.col == current.col && cell.row == current.row) {
        return;
    }
    // UpdateCurrent looks at current, so it runs once before the assignment for the cell being
    // left and once after it for the new one. The cell is not clamped here; callers pass one that
    // lies on the grid.
    UpdateCurrent();
    current = cell;
    UpdateCurrent();
}

void TCustomGrid::UpdateCurrent() {
    if (drawsCurrent || keyboardCursor) {
        UpdateCell(current);
    }
}

void TCustomGrid::UpdateCell(TGridCoord cell) {
    const QRect area = CellArea(cell);
    if (!area.isEmpty()) {
        viewport()->update(area);
    }
}

void TCustomGrid::ClickCurrent(Qt::KeyboardModifiers modifiers) {
    if (colCount <= fixedCols || rowCount <= fixedRows) {
        return;
    }
    // Scrolling comes first because ColStart and RowStart depend on the scroll position.
    // Unscrolled, with one heading column, column 1 starts at 65 and is 64 wide, so Moved reports
    // x = 97.
    ScrollCellIntoView(current.col, current.row);
    emit Moved(modifiers, ColStart(current.col) + colWidth / 2, RowStart(current.row) + rowHeight / 2);
    emit Clicked();
}

bool TCustomGrid::ScrollCellIntoView(int col, int row) {
    return ScrollCellsIntoView(col, row, col, row);
}

// Along each direction the far end is brought on view first and then the near one, so that a range
// wider than the view shows its first cells.
bool TCustomGrid::ScrollCellsIntoView(int firstCol, int firstRow, int lastCol, int lastRow) {
    const int left = LeftCol();
    const int top = TopRow();
    // A range that touches a heading column is not scrolled sideways, as headings are always in
    // place; rows are judged separately below.
    if (std::min(firstCol, lastCol) >= fixedCols) {
        const int visible = VisibleScrolledCols();
        // With LeftCol 1 and 5 visible columns, a range of 2 to 8 first moves LeftCol to 8 - 5 + 1
        // = 4. Column 2 is then off view, so the next step sets LeftCol to 2 and columns 2 to 6
        // show.
        if (std::max(firstCol, lastCol) >= LeftCol() + visible) {
            SetLeftCol(std::max(firstCol, lastCol) - visible + 1);
        }
        if (std::min(firstCol, lastCol) < LeftCol()) {
            SetLeftCol(std::min(firstCol, lastCol));
        }
    }
    if (std::min(firstRow, lastRow) >= fixedRows) {
        const int visible = VisibleScrolledRows();
        if (std::max(firstRow, lastRow) >= TopRow() + visible) {
            SetTopRow(std::max(firstRow, lastRow) - visible + 1);
        }
        if (std::min(firstRow, lastRow) < TopRow()) {
            SetTopRow(std::min(firstRow, lastRow));
        }
    }
    // The positions are compared rather than the requests, because a bar may have stopped at the
    // end of its range.
    return LeftCol() != left || TopRow() != top;
}

void TCustomGrid::SetCellSizeKeeping(int width, int height, QPoint anchor) {
    // The cell must be looked up before the sizes change, since MouseCoord uses the current pitch.
    // A point on no cell gives -1 for both indices, and then neither direction is scrolled below.
    const TGridCoord under = MouseCoord(anchor.x(), anchor.y());
    colWidth = std::max(width, 1);
    rowHeight = std::max(height, 1);
    LayoutChanged();
    // The origin is read again after the change because a centred grid's margin depends on the new
    // cell size.
    const int x = anchor.x() - OriginX();
    const int y = anchor.y() - OriginY();
    // With one heading column, LeftCol 10 and a pitch of 65, x = 200 lies on column 12. At a pitch
    // of 32 that point is (200 - 32) / 32 = 5 columns past the headings, so LeftCol becomes 7. If
    // the headings have grown over the anchor, there is no place to keep.
    if (under.col >= fixedCols && x >= fixedCols * Pitch(colWidth)) {
        SetLeftCol(under.col - (x - fixedCols * Pitch(colWidth)) / Pitch(colWidth));
    }
    if (under.row >= fixedRows && y >= fixedRows * Pitch(rowHeight)) {
        SetTopRow(under.row - (y - fixedRows * Pitch(rowHeight)) / Pitch(rowHeight));
    }
}

void TCustomGrid::SetCentred(bool value) {
    centred = value;
    viewport()->update();
}

// The extent counts heading columns too: 5 columns at a pitch of 65 take 325 pixels, and a
// viewport of 401 leaves a margin of 38. A grid that fills the viewport or exceeds it starts at 0.
int TCustomGrid::OriginX() const {
    const int extent = colCount * Pitch(colWidth);
    return centred && extent < viewport()->width() ? (viewport()->width() - extent) / 2 : 0;
}

int TCustomGrid::OriginY() const {
    const int extent = rowCount * Pitch(rowHeight);
    return centred && extent < viewport()->height() ? (viewport()->height() - extent) / 2 : 0;
}

// Both edges are rounded, not the width, so neighbours share the same rounded edge: at a ratio of
// 1.5 a rectangle from 65 to 129 becomes 98 to 194, and one starting at 129 also starts at 194.
QRect TCustomGrid::DeviceRect(const QRect& client) const {
    const qreal ratio = viewport()->devicePixelRatioF();
    const int left = qRound(client.left() * ratio);
    const int top = qRound(client.top() * ratio);
    const int right = qRound((client.left() + client.width()) * ratio);
    const int bottom = qRound((client.top() + client.height()) * ratio);
    return QRect(left, top, right - left, bottom - top);
}

// Headings ignore the scroll position. With one heading, a pitch of 65 and LeftCol 4, column 6
// starts at (1 + 6 - 4) * 65 = 195. A column before LeftCol gets a place under or left of the
// headings, which CellRect filters out.
int TCustomGrid::ColStart(int col) const {
    const int pitch = Pitch(colWidth);
    return OriginX() + (col < fixedCols ? col * pitch : (fixedCols + col - LeftCol()) * pitch);
}

int TCustomGrid::RowStart(int row) const {
    const int pitch = Pitch(rowHeight);
    return OriginY() + (row < fixedRows ? row * pitch : (fixedRows + row - TopRow()) * pitch);
}

int TCustomGrid::ColAt(int x) const {
    x -= OriginX();
    // Integer division rounds toward zero, so without this test a point just inside the left
    // margin would count as column 0.
    if (x < 0) {
        return -1;
    }
    const int pitch = Pitch(colWidth);
    const int fixedWidth = fixedCols * pitch;
    // The inverse of ColStart: with one heading, a pitch of 65 and LeftCol 4, x = 200 gives 4 +
    // 135 / 65 = 6. The line pixel after a cell belongs to that cell.
    const int col = x < fixedWidth ? x / pitch : LeftCol() + (x - fixedWidth) / pitch;
    return col < colCount ? col : -1;
}

int TCustomGrid::RowAt(int y) const {
    y -= OriginY();
    if (y < 0) {
        return -1;
    }
    const int pitch = Pitch(rowHeight);
    const int fixedHeight = fixedRows * pitch;
    const int row = y < fixedHeight ? y / pitch : TopRow() + (y - fixedHeight) / pitch;
    return row < rowCount ? row : -1;
}

TGridCoord TCustomGrid::MouseCoord(int x, int y) const {
    const int col = ColAt(x);
    const int row = RowAt(y);
    // A point beyond the cells in one direction gives the invalid address as a whole, never a mix
    // of one good index and one -1.
    if (col < 0 || row < 0) {
        return TGridCoord{};
    }
    return TGridCoord{col, row};
}

QRect TCustomGrid::CellPlace(int col, int row) const {
    return QRect(ColStart(col), RowStart(row), colWidth, rowHeight);
}

QRect TCustomGrid::ScrolledArea() const {
    const QRect client = viewport()->rect();
    const int left = OriginX() + fixedCols * Pitch(colWidth);
    const int top = OriginY() + fixedRows * Pitch(rowHeight);
    return QRect(QPoint(left, top), client.bottomRight()).intersected(client);
}

QRect TCustomGrid::CellRect(int col, int row) const {
    if (col < 0 || row < 0 || col >= colCount || row >= rowCount) {
        return QRect();
    }
    // Cells scrolled off at the left or top would otherwise get rectangles that overlap the
    // headings.
    if ((col >= fixedCols && col < LeftCol()) || (row >= fixedRows && row < TopRow())) {
        return QRect();
    }
    const QRect rect(ColStart(col), RowStart(row), colWidth, rowHeight);
    // A partly visible cell keeps its full rectangle, uncut and without its lines.
    return rect.intersects(viewport()->rect()) ? rect : QRect();
}

void TCustomGrid::RepaintNow() {
    viewport()->repaint();
}

QRect TCustomGrid::CellArea(TGridCoord cell) const {
    const int lineWidth = Pitch(colWidth) - colWidth;
    const QRect rect = CellRect(cell.col, cell.row);
    return rect.isEmpty() ? rect : rect.adjusted(0, 0, lineWidth, lineWidth);
}

void TCustomGrid::RepaintCellsNow(const std::vector<TGridCoord>& cells) {
    QRegion region;
    for (const TGridCoord& cell : cells) {
        region += CellArea(cell);
    }
    // The cells are joined into one region, so a single paint covers them all; with none on view
    // nothing is painted.
    if (!region.isEmpty()) {
        viewport()->repaint(region);
    }
}

// Only the cells that meet the region to be painted are drawn, rectangle by rectangle of it, so
// that a turn that changes two far-apart cells of a big board draws two cells.
void TCustomGrid::paintEvent(QPaintEvent* event) {
    QPainter canvas(viewport());
    // Stored before any cell is drawn, because FillLine and, through PaintRatio, DrawCell read it
    // during this paint.
    paintRatio = viewport()->devicePixelRatioF();
    const QRegion& region = event->region();
    for (const QRect& dirty : region) {
        canvas.fillRect(dirty, backgroundColor);
    }
    std::vector<TGridCoord> cells;
    for (const QRect& dirty : region) {
        AddCellsMeeting(dirty, cells);
    }
    if (region.rectCount() > 1) {
        // A cell may meet more than one rectangle; it is drawn once.
        std::sort(cells.begin(), cells.end(),
                  [](TGridCoord a, TGridCoord b) { return a.row != b.row ? a.row < b.row : a.col < b.col; });
        // std::unique removes only neighbouring duplicates, which is why the cells are sorted
        // first. A single rectangle yields no duplicates and skips both steps.
        cells.erase(std::unique(cells.begin(), cells.end(),
                                [](TGridCoord a, TGridCoord b) { return a.row == b.row && a.col == b.col; }),
                    cells.end());
    }

    // One painter state serves every cell: a cell's drawing sets the pen and brush it uses and
    // leaves the transform and render hints as it found them, so no cell pays for a save and a
    // restore of the whole state.
    canvas.setFont(font());
    const int lineWidth = Pitch(colWidth) - colWidth;
    for (const TGridCoord& cell : cells) {
        const int col = cell.col;
        const int row = cell.row;
        const QRect rect(ColStart(col), RowStart(row), colWidth, rowHeight);
        TGridDrawState state;
        state.fixed = col < fixedCols || row < fixedRows;
        // A heading cell is never selected, even if current were to point at one.
        state.selected = !state.fixed && col == current.col && row == current.row;
        state.focused = state.selected && hasFocus();
        if (clipsCells) {
            canvas.setClipRect(rect);
        }
        DrawCell(col, row, rect, canvas, state);
        // The lines lie just outside rect, so the clip has to go before they are drawn.
        if (clipsCells) {
            canvas.setClipping(false);
        }
        if (lineWidth > 0 && (state.fixed ? fixedLines : cellLines)) {
            // QRect::right() is the last pixel inside: a cell at 65 that is 64 wide has right()
            // 128, its line is at 129, and the next cell starts at 130.
            FillLine(canvas, QRect(rect.right() + 1, rect.top(), lineWidth, rowHeight + lineWidth));
            FillLine(canvas, QRect(rect.left(), rect.bottom() + 1, colWidth + lineWidth, lineWidth));
        }
    }
}

void TCustomGrid::AddCellsMeeting(const QRect& dirty, std::vector<TGridCoord>& cells) const {
    const QRect client = viewport()->rect();
    const int pitchX = Pitch(colWidth);
    const int pitchY = Pitch(rowHeight);
    // The test uses the pitch, not the cell width, so a dirty strip that covers only a line still
    // brings in the cell that owns it.
    const auto meetsX = [&](int col) {
        return ColStart(col) + pitchX > dirty.left() && ColStart(col) <= dirty.right();
    };
    const auto meetsY = [&](int row) {
        return RowStart(row) + pitchY > dirty.top() && RowStart(row) <= dirty.bottom();
    };
    std::vector<int> cols;
    for (int col = 0; col < std::min(fixedCols, colCount); ++col) {
        if (meetsX(col)) {
            cols.push_back(col);
        }
    }
    // Starts at the first column on view and stops past the viewport's edge, so the work depends
    // on what is visible and not on the size of the grid.
    for (int col = LeftCol(); col < colCount && ColStart(col) < client.width(); ++col) {
        if (meetsX(col)) {
            cols.push_back(col);
        }
    }
    for (int row = 0; row < std::min(fixedRows, rowCount); ++row) {
        if (meetsY(row)) {
            for (int col : cols) {
                cells.push_back(TGridCoord{col, row});
            }
        }
    }
    for (int row = TopRow(); row < rowCount && RowStart(row) < client.height(); ++row) {
        if (meetsY(row)) {
            for (int col : cols) {
                cells.push_back(TGridCoord{col, row});
            }
        }
    }
}

// At a device pixel ratio of 1 a line is the client rectangle itself; at other ratios it is
// rounded to whole device pixels, so every line is equally thick and sharp.
void TCustomGrid::FillLine(QPainter& canvas, const QRect& line) const {
    const qreal ratio = paintRatio;
    if (ratio == 1.0) {
        canvas.fillRect(line, gridColor);
        return;
    }
    const QTransform client = canvas.worldTransform();
    // The scale is combined with the painter's present transform and cancels the device pixel
    // ratio, so the fill takes device pixels. The transform is put back afterwards because the
    // next cell's drawing relies on it.
    canvas.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio), true);
    canvas.fillRect(DeviceRect(line), gridColor);
    canvas.setWorldTransform(client);
}

void TCustomGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The number of visible cells depends on the viewport's size, so the ranges are brought up to
    // date before Resized reaches a listener that reads the scroll position.
    UpdateScrollBars();
    emit Resized();
}

void TCustomGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    const TGridCoord cell = MouseCoord(point.x(), point.y());
    if (cell.IsValid() && cell.col >= fixedCols && cell.row >= fixedRows) {
        // Remembers that the press began on a non-heading cell; only then does the release count
        // as a click.
        selecting = true;
        MoveCurrent(cell);
    }
    event->accept();
}

void TCustomGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    emit Moved(event->modifiers(), point.x(), point.y());
    event->accept();
}

void TCustomGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !selecting) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    // Cleared before the signals go out, so a handler sees the press as finished. The current cell
    // stays the one that was pressed, even if the release point reported by Moved lies elsewhere.
    selecting = false;
    const QPoint point = event->position().toPoint();
    emit Moved(event->modifiers(), point.x(), point.y());
    emit Clicked();
    event->accept();
}

void TCustomGrid::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Shift is left out of the test, so Shift+Enter clicks too and the handler of Moved can see
    // the modifier.
    const bool plainKey = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (keyboardCursor && plainKey && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        event->accept();
        ClickCurrent(event->modifiers());
        return;
    }
    TGridCoord cell = current;
    if (!StepByKey(key, event->modifiers().testFlag(Qt::ControlModifier), cell)) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // The key counts as used even when the cell cannot move, so an arrow at the grid's edge is not
    // passed on to the parent.
    event->accept();
    // Without a scrolled cell there is nowhere to go, and the clamps below would have a lower
    // bound above the upper one.
    if (colCount <= fixedCols || rowCount <= fixedRows) {
        return;
    }
    // StepByKey may step outside the grid: Page Down from row 18 of 20 with 10 rows visible asks
    // for row 28 and lands on 19.
    const int col = std::clamp(cell.col, fixedCols, colCount - 1);
    const int row = std::clamp(cell.row, fixedRows, rowCount - 1);
    if (col == current.col && row == current.row) {
        return;
    }
    // Only the old and the new current cell change (a scroll repaints everything).
    MoveCurrent(TGridCoord{col, row});
    ScrollCellIntoView(col, row);
    if (!keyboardCursor) {
        emit Clicked();
    }
}

bool TCustomGrid::StepByKey(int key, bool control, TGridCoord& cell) const {
    switch (key) {
        case Qt::Key_Left:
            --cell.col;
            return true;
        case Qt::Key_Right:
            ++cell.col;
            return true;
        case Qt::Key_Up:
            --cell.row;
            return true;
        case Qt::Key_Down:
            ++cell.row;
            return true;
        case Qt::Key_PageUp:
            cell.row -= VisibleScrolledRows();
            return true;
        case Qt::Key_PageDown:
            cell.row += VisibleScrolledRows();
            return true;
        case Qt::Key_Home:
            cell.col = fixedCols;
            if (control) {
                cell.row = fixedRows;
            }
            return true;
        case Qt::Key_End:
            cell.col = colCount - 1;
            if (control) {
                cell.row = rowCount - 1;
            }
            return true;
        default:
            return false;
    }
}

void TCustomGrid::wheelEvent(QWheelEvent* event) {
    // Ctrl+wheel is taken for zoom only where the owner zooms; elsewhere the wheel scrolls as ever.
    if (event->modifiers().testFlag(Qt::ControlModifier) &&
        isSignalConnected(QMetaMethod::fromSignal(&TCustomGrid::ZoomWheel))) {
        // Only vertical turning counts; a purely sideways turn with Ctrl held is accepted but
        // emits nothing.
        const int steps = event->angleDelta().y();
        if (steps != 0) {
            emit ZoomWheel(steps, event->position().toPoint());
        }
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

// The bars count cells, not pixels, so the offsets are ignored and the whole viewport is painted
// again from the bars' new values.
void TCustomGrid::scrollContentsBy(int, int) {
    viewport()->update();
    emit Scrolled();
}

// Room for five by five cells whatever the counts are: 325 by 125 pixels with the default sizes
// and lines.
QSize TCustomGrid::sizeHint() const {
    return QSize(5 * Pitch(colWidth), 5 * Pitch(rowHeight));
}
