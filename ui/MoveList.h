#pragma once

#include <QFrame>
#include <cstddef>
#include <vector>

#include "engine/GameRecord.h"

class QTreeView;
class TMoveListModel;
class TTurnHistory;
class tmorvelGame;

// The panel of View > Moves: one row per turn of the game, its number, the human's stone and the
// computer's reply as (column,row) in the board's headings' numbers. The rows are the turns played
// and after them, greyed, the turns taken back that Redo would play again; the row of the position
// on the board (the last turn played) is the current one, and none is before the first turn.
//
// Picking a row, with a click or with Up, Down, Home, End and the page keys, asks for the game at
// that turn (TurnChosen); the list shows what the window then hands it, so a turn the window
// cannot go to leaves the row where the game is.
class TMoveList : public QFrame {
    Q_OBJECT
public:
    explicit TMoveList(QWidget* parent = nullptr);
    ~TMoveList() override;

    // The turns of the game: the first `played` of turns are played, the rest wait to be redone.
    void ShowTurns(std::vector<TTurn> turns, std::size_t played);
    // The game's turns and those history would play again on it; none without a game.
    void ShowGame(const tmorvelGame* game, const TTurnHistory& history);

    // The number of rows and their texts (turn, you, computer), as the player reads them.
    int RowCount() const;
    QString Text(int row, int column) const;
    // The current row: the last turn played, -1 before the first.
    int CurrentRow() const;
    // Whether a row is a turn taken back, greyed.
    bool IsTakenBack(int row) const;

signals:
    // The player picked the game as it was after turnCount turns.
    void TurnChosen(int turnCount);

private:
    void CurrentRowChanged(int row);

    TMoveListModel* model = nullptr;
    QTreeView* sgMoves = nullptr;
    // Set while the list follows the game, when a change of the current row is no player's.
    bool following = false;
};
