#include "oracle/ReferenceGame.h"

ReferenceGame::ReferenceGame(std::int32_t newBoardSize, std::int32_t newLineSize, std::uint8_t newStrategy)
    : boardSize(newBoardSize), lineSize(newLineSize), strategy(newStrategy) {
    for (auto& column : weights)
        for (auto& weight : column) weight = 0.0;
    for (auto& column : board)
        for (auto& cell : column) cell = 0;
    for (auto& row : lineValues)
        for (auto& entry : row) entry = 0;
    InitLineValues();
}

ReferenceGame::~ReferenceGame() = default;

void ReferenceGame::PlaceStone(std::int32_t x, std::int32_t y, std::int32_t code) {
    if (x < 1 || x > boardSize || y < 1 || y > boardSize) return;
    if (board[x][y] == 0) board[x][y] = code;
}

std::int32_t ReferenceGame::GetCell(std::int32_t x, std::int32_t y) const {
    if (x < 1 || x > boardSize || y < 1 || y > boardSize) return 0;
    return board[x][y];
}

void ReferenceGame::StepCell(std::int32_t x, std::int32_t y, std::int32_t step, std::uint8_t direction,
                             std::int32_t& cellX, std::int32_t& cellY) const {
    switch (direction) {
        case 0:  // vertical
            cellX = x;
            cellY = y + step;
            break;
        case 1:  // horizontal
            cellX = x + step;
            cellY = y;
            break;
        case 2:  // diagonal
            cellX = x + step;
            cellY = y + step;
            break;
        default:  // anti-diagonal
            cellX = x - step;
            cellY = y + step;
            break;
    }
}

bool ReferenceGame::IsBlocked(std::int32_t opponent, std::int32_t x, std::int32_t y) const {
    if (x < 1 || x > boardSize || y < 1 || y > boardSize) return true;
    return board[x][y] == opponent;
}

std::int32_t ReferenceGame::ScanWindow(std::int32_t x, std::int32_t y, std::int32_t length, std::uint8_t direction,
                                       bool humanSide, bool weighing) {
    const std::int32_t own = humanSide ? 1 : 2;
    const std::int32_t opponent = humanSide ? 2 : 1;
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

std::int32_t ReferenceGame::ScanLines(bool humanSide, bool weighing) {
    const std::int32_t positions = boardSize - lineSize + 1;
    std::int32_t open = 0;
    for (std::int32_t y = 1; y <= boardSize; ++y)
        for (std::int32_t x = 1; x <= positions; ++x) open += ScanWindow(x, y, lineSize, 1, humanSide, weighing);
    for (std::int32_t y = 1; y <= positions; ++y)
        for (std::int32_t x = 1; x <= boardSize; ++x) open += ScanWindow(x, y, lineSize, 0, humanSide, weighing);
    for (std::int32_t y = 1; y <= positions; ++y)
        for (std::int32_t x = 1; x <= positions; ++x) open += ScanWindow(x, y, lineSize, 2, humanSide, weighing);
    for (std::int32_t y = 1; y <= positions; ++y)
        for (std::int32_t x = boardSize; x >= lineSize; --x) open += ScanWindow(x, y, lineSize, 3, humanSide, weighing);
    return open;
}

bool ReferenceGame::HasWon(bool humanSide) {
    ScanLines(humanSide, false);
    return winner != 0;
}

bool ReferenceGame::IsTie() {
    const std::int32_t humanOpen = ScanLines(true, false);
    const std::int32_t computerOpen = ScanLines(false, false);
    if (HasWon(true) || HasWon(false)) return false;
    return humanOpen + computerOpen == 0;
}

bool ReferenceGame::IsBoardFull() const {
    for (std::int32_t y = 1; y <= boardSize; ++y)
        for (std::int32_t x = 1; x <= boardSize; ++x)
            if (board[x][y] == 0) return false;
    return true;
}

bool ReferenceGame::IsGameOver() {
    return HasWon(true) || HasWon(false) || IsTie();
}

void ReferenceGame::InitLineValues() {
    std::int32_t value = 4 * lineSize;
    for (std::int32_t i = lineSize - 1; i >= 1; --i) {
        lineValues[1][i + 1] = value;
        value = value < 2 * i ? i : value / 2;
    }
    value = 3 * lineSize;
    for (std::int32_t i = lineSize - 1; i >= 1; --i) {
        lineValues[2][i + 1] = value;
        value = value < 2 * i ? i : value / 2;
    }
    lineValues[2][lineSize] = 2 * lineValues[2][lineSize];
}

double ReferenceGame::LineValue(bool humanSide, std::int32_t count) const {
    return static_cast<double>(lineValues[humanSide ? 1 : 2][count + 1]);
}

void ReferenceGame::AddWeight(std::int32_t x, std::int32_t y, double value) {
    if (value > weights[x][y])
        weights[x][y] = value;
    else
        weights[x][y] = weights[x][y] + 0.1;
}

void ReferenceGame::AddNeighbourBonus(std::int32_t x, std::int32_t y) {
    for (std::int32_t dy = -1; dy <= 1; ++dy)
        for (std::int32_t dx = -1; dx <= 1; ++dx)
            if (GetCell(x + dx, y + dy) == 1) {
                weights[x][y] = weights[x][y] + 1.0;
                return;
            }
}

bool ReferenceGame::ChooseMove(std::int32_t& x, std::int32_t& y) {
    for (auto& column : weights)
        for (auto& weight : column) weight = 0.0;
    ScanLines(true, true);
    if (strategy == 1) ScanLines(false, true);
    for (std::int32_t row = 1; row <= boardSize; ++row)
        for (std::int32_t column = 1; column <= boardSize; ++column) AddNeighbourBonus(column, row);
    for (std::int32_t row = 1; row <= boardSize; ++row)
        for (std::int32_t column = 1; column <= boardSize; ++column)
            if (board[column][row] > 0) weights[column][row] = -1.0;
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
