#pragma once

#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QRgb>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/BoardCell.h"
#include "platform/widgets/CustomGrid.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/NextInputWatch.h"

class QColor;
class QPainter;
class TDrawGrid;
class THeadingStyle;
class TStoneArrow;
class tmorvelGame;

// The board as the player sees it, drawn on the window's grid: the cells with their pieces, and
// what the View options and the Edit menu add to them (marks on the last stones and on completed
// lines, the tint of the weights, distinct pieces, the zoom, the hint's ring and the keyboard
// cursor's frame). It keeps all of the board's view state and reads the game it is shown; the
// window owns the game and the menus, and tells the view what changed.
//
// With every option off the cells are drawn exactly as the board always was: silver squares with a
// black outline, the 16 x 16 piece images, the headings' numbers at the top-left corner. At other
// sizes the headings' numbers follow THeadingStyle.
class TBoardView {
public:
    explicit TBoardView(TDrawGrid& grid);
    ~TBoardView();
    TBoardView(const TBoardView&) = delete;
    TBoardView& operator=(const TBoardView&) = delete;

    // The game shown, or null; read while drawing. Call again whenever the window's game is
    // replaced or freed. The last stones and the completed lines are found from its turns.
    void SetGame(const tmorvelGame* shown);
    // The window is shown: from now on pieces are drawn (the scratch bitmap exists only meanwhile).
    void Open();
    void Close();

    // One cell, for the grid's draw-cell event.
    void DrawCell(int col, int row, const QRect& rect, QPainter& canvas);

    // The stone just placed on cell: the cells whose picture changed are repainted at once, and with
    // marks on a computer's stone out of view is scrolled into view.
    void ShowStone(TBoardCell cell);
    // The part of the board on view moved or changed its size: the arrows to the last stones off
    // view follow it.
    void ViewChanged();
    // The move choice whose weights tint the board: the game's own last one (as SetGame leaves it,
    // framing the computer's last stone as the chosen cell), or one made apart from the game with
    // the cell it chose; null tints nothing.
    void SetWeightSource(const tmorvelGame* source, TBoardCell chosen);
    // The move choice has new weights: the range of the heat map follows them.
    void WeightsChanged();

    // The View options.
    void SetMarks(bool on);
    void SetWeightsShown(bool on);
    void SetDistinctPieces(bool on);
    bool Marks() const { return marks; }
    bool WeightsShown() const { return weightsShown; }

    // Zoom by steps (positive: larger), keeping the cell under anchor (board client pixels); the
    // Ctrl+wheel turns are gathered into whole steps.
    void ZoomBy(int steps, QPoint anchor);
    void SetZoomStep(int step, QPoint anchor);
    void Wheel(int delta, QPoint anchor);
    bool CanZoomIn() const;
    bool CanZoomOut() const;
    // Fit to Window: the largest cells that show the whole board in the grid, centred there, and
    // fitted again by Refit (when the grid's size or the board changes). A zoom switches it off;
    // switched off, the cells take the zoom step's size again.
    void SetFitToWindow(bool on);
    bool FitsToWindow() const { return fitted; }
    void Refit();
    QPoint Centre() const;
    // The zoom step, in percent of the cells' normal 17 pixels.
    int ZoomPercent() const;

    // The cell the hint rings until ClearHint or the player's next click or key (None for no
    // hint); scrolled into view.
    void ShowHint(TBoardCell cell);
    void ClearHint();
    bool HasHint() const { return hint.IsCell(); }

    // The moves Master expects next, numbered from 1 on their cells (the player's move first), until
    // ClearExpected; only those on empty cells are drawn.
    void ShowExpected(const std::vector<TBoardCell>& cells);
    void ClearExpected();

private:
    int StepSize(int step) const;
    // The cell framed as the one the move choice chose.
    TBoardCell ChosenCell() const;
    // With marks on, an arrow at the edge of the board's area points toward each side's last stone
    // that lies off view.
    void UpdateArrows();
    void PlaceArrow(TStoneArrow& arrow, TBoardCell stone, const TStoneArrow* other);
    // A reply off view: the board scrolls as little as shows both last stones when they fit in
    // the view together, else as little as shows the reply; true when it scrolled.
    bool ShowLastStones(TBoardCell reply);
    void SetCellSize(int size, QPoint anchor);
    // The face of an empty board cell: silver, or its weight's colour while the weights are shown.
    QColor CellFace(int col, int row) const;
    // A heading cell's number, over its face.
    void DrawHeading(int number, const QRect& rect, QPainter& canvas);
    // Everything over a cell's face and piece: the frames and the mark of the View options.
    void DrawCellOverlay(int col, int row, const QRect& rect, QPainter& canvas);
    // The number of the expected move on cell, from 1; 0 for none.
    int ExpectedNumber(TBoardCell cell) const;
    void UpdateExpectedCells();
    void FindLastStones();
    void FindWeightRange();
    // The face each board cell was last drawn with, so that a new move choice repaints only the
    // cells whose tint it changed; 0 for a cell not drawn yet.
    void NoteFace(int col, int row, const QColor& face);
    QRgb DrawnFace(int col, int row) const;
    // Adds the cells on view whose tint is not the one drawn; false when so many changed that the
    // whole board is better drawn again.
    bool AddRetintedCells(std::vector<TGridCoord>& changed) const;

    TDrawGrid& grid;
    const tmorvelGame* game = nullptr;
    TImageList imPieces;
    // The piece images by player code, copied out of imPieces while the window is shown.
    std::vector<QPixmap> pieceBitmaps;

    // The View options; all off, at normal size, when the window opens. Nothing is kept between runs.
    bool marks = false;
    bool weightsShown = false;
    bool distinctPieces = false;
    int zoomStep = 0;
    int wheelSteps = 0;  // Ctrl+wheel turns not yet a whole zoom step
    int normalCellSize = 17;
    int cellSize = 17;
    bool fitted = false;
    QFont normalBoardFont;
    // The headings' numbers at the size drawn last, other than the normal one.
    std::unique_ptr<THeadingStyle> headingStyle;
    // The last stone of each side and the cells of completed lines.
    TBoardCell lastHuman;
    TBoardCell lastComputer;
    std::vector<TBoardCell> lineCells;
    const tmorvelGame* weightSource = nullptr;
    TBoardCell chosenCell;
    // The lowest and highest weight of an empty cell in the last move choice.
    double lowestWeight = 0;
    double highestWeight = 0;
    TBoardCell hint;
    std::vector<TBoardCell> expected;
    // Clears the hint at the next click or key.
    TNextInputWatch hintWatch;
    std::vector<QRgb> drawnFaces;
    // Children of the grid's client area, made with the view and freed with it.
    QPointer<TStoneArrow> humanArrow;
    QPointer<TStoneArrow> computerArrow;
};
