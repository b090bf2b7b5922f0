#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

#include "engine/BoardCell.h"

class QWidget;
class TDrawGrid;

// The box that tells the outcome of a turn ("You are victorious!!!", "I am victorious!!!",
// "Tie !!!"): caption "Message", one OK button, as ever, but opened where the player still sees the
// game's end. It covers none of the completed line, and where the window has room none of the board
// either: beside the board in the window, else at the edge of the window farthest from the line,
// else beside the window.

// Where a box of size box opens (its top-left corner), all in screen pixels: window is the main
// window's client area, board the part of it where the board's cells show, line the cells of the
// completed lines on view (none for a tie), screen the room on the screen.
QPoint OutcomeBoxPlace(const QRect& window, const QRect& board, const std::vector<QRect>& line, const QRect& screen,
                       QSize box);

// Shows the outcome box of window, whose board is drawn on grid, clear of the cells of line.
void ShowOutcomeBox(QWidget& window, const TDrawGrid& grid, const std::vector<TBoardCell>& line, const QString& text);
