#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "engine/BoardCell.h"

namespace Ui {
class TfrmMain;
}
class TBoardView;
class tmorvelGame;

// The main window's weight panel (View > Weights) at the left of the board: the weights of a move
// choice in the grid sgweight, the cell it picked and its weight in the Highest boxes, and the
// board's tint through the board view. The window hands it the game and tells it when Morvel's own
// move choice ran; the panel decides which choice to show:
// - hidden, it follows the game's own move choice only, as it always has;
// - shown, it shows the choice that led to the position on the board: the game's own after a reply
//   it chose, and after a new, loaded or replayed game (whose engine has chosen nothing yet) that
//   choice made again from the record, once for the game, when the panel is first shown for it.
// Its columns and boxes are as wide as their texts, at every pixel ratio.
class TWeightPanel {
public:
    // The panel's widgets are the window's (its description's); the board view tints the board.
    TWeightPanel(Ui::TfrmMain& ui, TBoardView& board);
    ~TWeightPanel();
    TWeightPanel(const TWeightPanel&) = delete;
    TWeightPanel& operator=(const TWeightPanel&) = delete;

    // The game shown, or null; call again whenever the window's game is replaced or freed. The
    // grid takes its board size and headings, and the panel is shown as the View menu says.
    void SetGame(const tmorvelGame* shown);
    // The game is on the board (the board view shows it): no move choice has run in its engine
    // yet.
    void ShowGameChoice();
    // Shown or hidden, as the board view's weights are; laid out at once.
    void ShowAsViewSays();
    void Hide();

    // Morvel's own move choice has just run in the game, before its stone is placed; then the
    // stone it placed on cell, whose weight the Highest boxes show.
    void OwnChoiceMade();
    void ShowHighest(TBoardCell cell);

private:
    // The move choice shown, or null.
    const tmorvelGame* ShownChoice() const;
    bool ShowsReplay() const;
    void ShowWeights();
    QString WeightText(int col, int row) const;
    void ShowHighestBoxes();
    void Fit();
    void FitBoxes(const QString& heading, const QString& value);

    Ui::TfrmMain& ui;
    TBoardView& board;
    const tmorvelGame* game = nullptr;
    // The move choice made again for a new, loaded or replayed game (replayMade once it has been),
    // with the cell it chose; null before the first reply. replays until a move choice of Morvel's
    // runs in the game.
    bool replays = false;
    bool replayMade = false;
    std::unique_ptr<tmorvelGame> replayedChoice;
    TBoardCell replayedCell;
    // What ShowHighest put in the Highest boxes, which they hold whenever the panel shows the game's
    // own move choice (and always while it is hidden).
    QString highestCoordText;
    QString highestValueText;
    // The texts the columns and boxes were last sized for.
    QStringList fittedTo;
};
