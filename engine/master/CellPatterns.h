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
// A cell that makes no four is classed by its threes alone (up to cPatternThreeSteps - 1). A cell
// that makes a four is classed by its lines (MasterTunables.h): whether a stone there makes two
// fours along one line, and along how many lines one four, two threes and one three, so that a four
// with a three on another line (which the other side cannot both stop) stands apart from a four
// whose threes lie along its own line.

inline std::int32_t ThreeCellClass(std::int32_t threes) {
    return std::min(threes, cPatternThreeSteps - 1);
}

// A four cell's class: its count of lines with two fours (0 or 1), then with one four, with two
// threes and with one three (each 0, 1 or 2 and more), as the digits of one number.
inline std::int32_t FourCellClass(const std::int32_t fours[4], const std::int32_t threes[4]) {
    std::int32_t lines[4] = {0, 0, 0, 0};  // two fours, one four, two threes, one three
    for (std::int32_t d = 0; d < 4; ++d) {
        if (fours[d] >= 2)
            ++lines[0];
        else if (fours[d] == 1)
            ++lines[1];
        else if (threes[d] >= 2)
            ++lines[2];
        else if (threes[d] == 1)
            ++lines[3];
    }
    std::int32_t patternClass = std::min(lines[0], 1);
    for (std::int32_t kind = 1; kind < 4; ++kind)
        patternClass = patternClass * cPatternLineSteps + std::min(lines[kind], cPatternLineSteps - 1);
    return cPatternThreeSteps + patternClass;
}

// Calls visit(patternClass) for each empty cell where a stone of side makes a four or a three.
template <class Visit>
void VisitCellPatterns(const TMasterBoard& board, std::int32_t side, Visit visit) {
    std::int32_t fours[4];
    std::int32_t threes[4];
    for (std::int32_t cell : board.FourCells(side)) {
        board.LineThreats(side, cell, fours, threes);
        visit(FourCellClass(fours, threes));
    }
    for (std::int32_t cell : board.ThreeCells(side))
        if (board.FourWindows(side, cell) == 0) visit(ThreeCellClass(board.ThreeWindows(side, cell)));
}
