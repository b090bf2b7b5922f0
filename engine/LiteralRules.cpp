#include "engine/MorvelU.h"
#include "engine/WeightMerge.h"

// The rules of the line windows, the outcome and the move choice as they read: every window is
// stepped cell by cell, every outcome test rescans the board, and every window's value reaches its
// cells through the virtual AddWeight. The program plays through the fast form (engine/LineSweeps.cpp
// and the operations of engine/MorvelU.cpp); this one is what the fast form must equal, and the
// tests hold the two side by side.

void tmorvelGame::StepCell(std::int32_t x, std::int32_t y, std::int32_t step, std::uint8_t direction,
                           std::int32_t& cellX, std::int32_t& cellY) const {
    switch (direction) {
        case dirVertical:
            cellX = x;
            cellY = y + step;
            break;
        case dirHorizontal:
            cellX = x + step;
            cellY = y;
            break;
        case dirDiagonal:
            cellX = x + step;
            cellY = y + step;
            break;
        default:
            cellX = x - step;
            cellY = y + step;
            break;
    }
}

bool tmorvelGame::IsBlocked(std::int32_t opponent, std::int32_t x, std::int32_t y) const {
    if (x < 1 || x > boardSize || y < 1 || y > boardSize) return true;
    return board[x][y] == opponent;
}

// One window examined cell by cell: 1 when it is open for the side, 0 when it holds an opponent
// stone. A complete window is recorded in winner; when weighing, the window's value (one less with
// a blocked end) is merged into each of its cells, first step first.
std::int32_t tmorvelGame::ScanWindow(std::int32_t x, std::int32_t y, std::int32_t length, std::uint8_t direction,
                                     bool humanSide, bool weighing) {
    std::int32_t own = 0;
    std::int32_t opponent = 0;
    GetSides(humanSide, own, opponent);
    std::int32_t result = 1;
    std::int32_t count = 0;
    for (std::int32_t step = 0; step < length; ++step) {
        std::int32_t cellX = 0;
        std::int32_t cellY = 0;
        StepCell(x, y, step, direction, cellX, cellY);
        const std::int32_t code = board[cellX][cellY];
        if (code == own) {
            ++count;
        } else if (code == opponent) {
            count = -1;
            result = 0;
            break;
        }
    }
    if (count == lineSize) winner = own;
    if (weighing) {
        std::int32_t beforeX = 0;
        std::int32_t beforeY = 0;
        std::int32_t afterX = 0;
        std::int32_t afterY = 0;
        StepCell(x, y, -1, direction, beforeX, beforeY);
        StepCell(x, y, length, direction, afterX, afterY);
        double value = LineValue(humanSide, count);
        if (IsBlocked(opponent, beforeX, beforeY) || IsBlocked(opponent, afterX, afterY)) value = value - 1.0;
        for (std::int32_t step = 0; step < length; ++step) {
            std::int32_t cellX = 0;
            std::int32_t cellY = 0;
            StepCell(x, y, step, direction, cellX, cellY);
            AddWeight(cellX, cellY, value);
        }
    }
    return result;
}

// Four passes, rows of anchors outside and columns inside: horizontal, vertical, diagonal, then
// anti-diagonal with the anchor columns descending. The weights depend on this order.
std::int32_t tmorvelGame::ScanLinesLiterally(bool humanSide, bool weighing) {
    const std::int32_t positions = boardSize - lineSize + 1;
    std::int32_t open = 0;
    for (std::int32_t y = 1; y <= boardSize; ++y)
        for (std::int32_t x = 1; x <= positions; ++x)
            open += ScanWindow(x, y, lineSize, dirHorizontal, humanSide, weighing);
    for (std::int32_t y = 1; y <= positions; ++y)
        for (std::int32_t x = 1; x <= boardSize; ++x)
            open += ScanWindow(x, y, lineSize, dirVertical, humanSide, weighing);
    for (std::int32_t y = 1; y <= positions; ++y)
        for (std::int32_t x = 1; x <= positions; ++x)
            open += ScanWindow(x, y, lineSize, dirDiagonal, humanSide, weighing);
    for (std::int32_t y = 1; y <= positions; ++y)
        for (std::int32_t x = boardSize; x >= lineSize; --x)
            open += ScanWindow(x, y, lineSize, dirAntiDiagonal, humanSide, weighing);
    return open;
}

bool tmorvelGame::HasWonLiterally(bool humanSide) {
    ScanLinesLiterally(humanSide, false);
    return winner != 0;
}

// No window open for either side and no complete line: no line can be completed any more, even
// with cells still empty.
bool tmorvelGame::IsTieLiterally() {
    const std::int32_t humanOpen = ScanLinesLiterally(true, false);
    const std::int32_t computerOpen = ScanLinesLiterally(false, false);
    if (HasWonLiterally(true) || HasWonLiterally(false)) return false;
    return humanOpen + computerOpen == 0;
}

bool tmorvelGame::IsGameOverLiterally() {
    return HasWonLiterally(true) || HasWonLiterally(false) || IsTieLiterally();
}

void tmorvelGame::AddWeight(std::int32_t x, std::int32_t y, double value) {
    weights[x][y] = MergedWeight(weights[x][y], value);
}

// 1.0 once when any of the nine cells around (x, y), itself included, holds a human stone.
void tmorvelGame::AddNeighbourBonus(std::int32_t x, std::int32_t y) {
    for (std::int32_t dy = -1; dy <= 1; ++dy)
        for (std::int32_t dx = -1; dx <= 1; ++dx)
            if (GetCell(x + dx, y + dy) == cHuman) {
                weights[x][y] = weights[x][y] + 1.0;
                return;
            }
}

void tmorvelGame::AddNeighbourBonusesLiterally() {
    for (std::int32_t row = 1; row <= boardSize; ++row)
        for (std::int32_t column = 1; column <= boardSize; ++column) AddNeighbourBonus(column, row);
}

// The first of the highest weights would do as well as any; the last one in row order is the
// rule, which the >= of the search makes.
bool tmorvelGame::MarkAndPickLiterally(std::int32_t& x, std::int32_t& y) {
    MarkOccupied();
    x = 0;
    y = 0;
    if (IsBoardFull()) return false;
    double best = 0.0;
    for (std::int32_t row = 1; row <= boardSize; ++row)
        for (std::int32_t column = 1; column <= boardSize; ++column)
            if (weights[column][row] >= best) {
                best = weights[column][row];
                x = column;
                y = row;
            }
    return true;
}

// The human's windows, then with stgofensiveDefensive the computer's into the same weights.
bool tmorvelGame::ChooseMoveLiterally(std::int32_t& x, std::int32_t& y) {
    ClearWeights();
    ScanLinesLiterally(true, true);
    if (strategy == stgofensiveDefensive) ScanLinesLiterally(false, true);
    AddNeighbourBonusesLiterally();
    return MarkAndPickLiterally(x, y);
}
