#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QScrollBar>
#include <vector>

class QPainter;

// What a cell is when it is drawn. Owner drawing may ignore it.
struct TGridDrawState {
    bool selected = false;
    bool focused = false;
    bool fixed = false;
};

// A cell address; (-1, -1) for a point that lies on no cell.
struct TGridCoord {
    int col = -1;
    int row = -1;
    bool IsValid() const { return col >= 0 && row >= 0; }
};

// A grid of equally sized cells with heading rows and columns at the top and left that stay in
// place while the rest scrolls cell by cell. Positions are pixels of the grid's client area (the
// viewport): cell (0, 0) starts at (0, 0), and each cell owns the grid line to its right and below,
// whether that line is drawn or not.
//
// Clicked is raised when the left button, pressed over a non-heading cell, is released (Moved reports
// the release point first), and when a key moves the current cell while the grid has the focus.
// A press over a heading or beyond the last cell starts nothing.
//
// With the keyboard cursor on, the current cell is the player's cursor instead: the keys only move
// it, and Enter or Space raise Clicked as a click on its centre would, with Moved first.
class TCustomGrid : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(int colCount READ ColCount WRITE SetColCount)
    Q_PROPERTY(int rowCount READ RowCount WRITE SetRowCount)
    Q_PROPERTY(int fixedCols READ FixedCols WRITE SetFixedCols)
    Q_PROPERTY(int fixedRows READ FixedRows WRITE SetFixedRows)
    Q_PROPERTY(int defaultColWidth READ DefaultColWidth WRITE SetDefaultColWidth)
    Q_PROPERTY(int defaultRowHeight READ DefaultRowHeight WRITE SetDefaultRowHeight)
    Q_PROPERTY(bool fixedLines READ FixedLines WRITE SetFixedLines)
    Q_PROPERTY(bool cellLines READ CellLines WRITE SetCellLines)
    Q_PROPERTY(QColor gridColor READ GridColor WRITE SetGridColor)
    Q_PROPERTY(QColor backgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_PROPERTY(QColor fixedColor READ FixedColor WRITE SetFixedColor)
    Q_PROPERTY(bool drawsCurrent READ DrawsCurrent WRITE SetDrawsCurrent)
    Q_PROPERTY(bool clipsCells READ ClipsCells WRITE SetClipsCells)
public:
    explicit TCustomGrid(QWidget* parent = nullptr);

    int ColCount() const { return colCount; }
    int RowCount() const { return rowCount; }
    void SetColCount(int value);
    void SetRowCount(int value);
    int FixedCols() const { return fixedCols; }
    int FixedRows() const { return fixedRows; }
    void SetFixedCols(int value);
    void SetFixedRows(int value);
    int DefaultColWidth() const { return colWidth; }
    int DefaultRowHeight() const { return rowHeight; }
    void SetDefaultColWidth(int value);
    void SetDefaultRowHeight(int value);
    // Lines between heading cells, and lines between the other cells.
    bool FixedLines() const { return fixedLines; }
    bool CellLines() const { return cellLines; }
    void SetFixedLines(bool value);
    void SetCellLines(bool value);
    QColor GridColor() const { return gridColor; }
    void SetGridColor(const QColor& value);
    QColor BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(const QColor& value);
    QColor FixedColor() const { return fixedColor; }
    void SetFixedColor(const QColor& value);

    // The first scrolled column and row on view.
    int LeftCol() const { return fixedCols + horizontalScrollBar()->value(); }
    int TopRow() const { return fixedRows + verticalScrollBar()->value(); }
    void SetLeftCol(int col);
    void SetTopRow(int row);

    int Col() const { return current.col; }
    int Row() const { return current.row; }
    // Makes a cell the current one (kept within the grid's non-heading cells) and brings it on view.
    void SetCurrent(int col, int row);

    // Whether the owner draws the current cell (selected or focused) unlike the others; only then
    // does a move of the current cell repaint it. With the keyboard cursor on it is always drawn.
    bool DrawsCurrent() const { return drawsCurrent; }
    void SetDrawsCurrent(bool value);

    // Whether each cell is drawn clipped to its rectangle. An owner whose drawing never leaves the
    // cell may switch the clip off: on a big grid the clips cost more than many cells' drawing.
    bool ClipsCells() const { return clipsCells; }
    void SetClipsCells(bool value);

    // The device pixel ratio of the paint in progress, read once for all of its cells.
    qreal PaintRatio() const { return paintRatio; }

    bool KeyboardCursor() const { return keyboardCursor; }
    void SetKeyboardCursor(bool on);

    // The cell under a point of the client area at the current scroll position.
    TGridCoord MouseCoord(int x, int y) const;
    // Where a cell lies in client pixels at the current scroll position, on view or not.
    QRect CellPlace(int col, int row) const;
    // The part of the client area where the scrolled cells show: beside and below the headings.
    QRect ScrolledArea() const;
    // The rectangle of a cell in client pixels; empty when the cell is scrolled out of view.
    QRect CellRect(int col, int row) const;

    // Paints the grid before returning, not at the next turn of the event loop.
    void RepaintNow();
    // Paints only the given cells (those on view) before returning.
    void RepaintCellsNow(const std::vector<TGridCoord>& cells);
    // Scrolls just enough for the whole cell to be on view; true when the grid scrolled.
    bool ScrollCellIntoView(int col, int row);
    // Scrolls just enough for every cell from one corner cell to the other to be on view, as far
    // as they fit; true when the grid scrolled.
    bool ScrollCellsIntoView(int firstCol, int firstRow, int lastCol, int lastRow);
    // Changes the cell size; the scrolled cell under anchor (client pixels) stays under it as far
    // as the scroll range allows.
    void SetCellSizeKeeping(int width, int height, QPoint anchor);
    // Centred, a grid smaller than its client area lies in the middle of it (the rest shows the
    // background); otherwise its first cell starts at the client area's corner.
    bool Centred() const { return centred; }
    void SetCentred(bool value);
    // The client area's size with no scroll bars shown: the most room the cells can have.
    QSize ClientRoom() const { return maximumViewportSize(); }
    // The number of scrolled columns (rows) that fit wholly beside the headings.
    int VisibleScrolledCols() const;
    int VisibleScrolledRows() const;
    // The device pixels of a client rectangle: edges rounded to whole device pixels, so that
    // neighbouring rectangles tile without gaps or overlaps at any device pixel ratio.
    QRect DeviceRect(const QRect& client) const;

signals:
    void Clicked();
    void Moved(Qt::KeyboardModifiers modifiers, int x, int y);
    // The wheel turned with Ctrl held, by steps (120 a notch, positive away from the player), at a
    // point of the client area. Without Ctrl, or with nothing connected here, the wheel scrolls.
    void ZoomWheel(int steps, QPoint point);
    // The client area changed its size, or the cells scrolled.
    void Resized();
    void Scrolled();

protected:
    // Draws one cell, over the background colour that the grid fills under every cell it draws.
    // The painter is clipped to rect (see ClipsCells) and has the grid's font; its pen, brush, render
    // hints and transform are as the last cell drawn left them: a cell sets the pen and brush it
    // draws with, and leaves the render hints and the transform as it found them.
    virtual void DrawCell(int col, int row, const QRect& rect, QPainter& canvas, TGridDrawState state) = 0;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    QSize sizeHint() const override;

private:
    int Pitch(int cellSize) const;
    void FillLine(QPainter& canvas, const QRect& line) const;
    void LayoutChanged();
    // Where the cells start in the client area: 0, or the margin that centres them.
    int OriginX() const;
    int OriginY() const;
    void UpdateScrollBars();
    void ClampCurrent();
    // Enter or Space with the keyboard cursor on: a click on the middle of the current cell.
    void ClickCurrent(Qt::KeyboardModifiers modifiers);
    // A cell's rectangle with the lines it owns; empty when the cell is off view.
    QRect CellArea(TGridCoord cell) const;
    // Marks one cell, with its lines, for the next paint.
    void UpdateCell(TGridCoord cell);
    // Makes cell the current one; only it and the cell it replaces are painted again, and only
    // when the current cell is drawn.
    void MoveCurrent(TGridCoord cell);
    // The cell the arrow, page, Home and End keys (with control: the corners) lead to from cell,
    // not yet kept on the grid; false for any other key.
    bool StepByKey(int key, bool control, TGridCoord& cell) const;
    // Marks the current cell for the next paint when it is drawn unlike the others.
    void UpdateCurrent();
    // Adds every cell that meets a client rectangle, headings included, row by row.
    void AddCellsMeeting(const QRect& dirty, std::vector<TGridCoord>& cells) const;
    // Start of a column (row) in client pixels at the current scroll position.
    int ColStart(int col) const;
    int RowStart(int row) const;
    // Maps one client coordinate to a column (row) index, -1 beyond the last cell.
    int ColAt(int x) const;
    int RowAt(int y) const;

    int colCount = 5;
    int rowCount = 5;
    int fixedCols = 1;
    int fixedRows = 1;
    int colWidth = 64;
    int rowHeight = 24;
    bool fixedLines = true;
    bool cellLines = true;
    QColor gridColor = Qt::black;
    QColor backgroundColor = Qt::white;
    QColor fixedColor = QColor(0xC0, 0xC0, 0xC0);
    TGridCoord current{1, 1};
    bool selecting = false;
    bool keyboardCursor = false;
    bool drawsCurrent = true;
    bool clipsCells = true;
    bool centred = false;
    qreal paintRatio = 1.0;
};
