#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/master/MasterBoard.h"
#include "engine/master/MasterTunables.h"

// What a stone of a side on an empty cell would make across the cell's lines, read from the window
// counts the board keeps: how many live windows through the cell it would bring one stone short of
// complete (fours) and how many two short (threes). The window sums weigh every window alone; the
// cells say how they combine: a cell that makes a four and a three at once, two threes, or a four
// on each of two lines is worth far more than its windows, since the other side can answer only one
// of the threats it makes. Counting windows, not shapes of five cells, makes this the same for every
// line size.
//
// The counts are capped (MasterTunables.h): beyond them a cell's threats add little.

inline std::int32_t CellPatternClass(std::int32_t fours, std::int32_t threes) {
    return std::min(fours, cPatternFourSteps - 1) * cPatternThreeSteps + std::min(threes, cPatternThreeSteps - 1);
}

// Calls visit(patternClass) for each empty cell where a stone of side makes a four or a three.
template <class Visit>
void VisitCellPatterns(const TMasterBoard& board, std::int32_t side, Visit visit) {
    for (std::int32_t cell : board.FourCells(side))
        visit(CellPatternClass(board.FourWindows(side, cell), board.ThreeWindows(side, cell)));
    for (std::int32_t cell : board.ThreeCells(side))
        if (board.FourWindows(side, cell) == 0) visit(CellPatternClass(0, board.ThreeWindows(side, cell)));
}
