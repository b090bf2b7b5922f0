#pragma once

#include <cstdint>

// The games a player can start: the board has 3 to 99 cells a side, and the line is the board's
// own size or 5 up to it. The new-game dialog, the .psq reader and the Gomocup brain all ask here.
// The engine holds one more, cMaxBoardSize, which loaded files and the brain may use: the largest
// board side and line size its fixed arrays (and Master's) hold.
constexpr std::int32_t cMaxBoardSize = 100;
constexpr std::int32_t cSmallestBoardSize = 3;
constexpr std::int32_t cLargestBoardSize = 99;
constexpr std::int32_t cSmallestLineSize = 3;
constexpr std::int32_t cLargestLineSize = 99;
// The shortest line allowed below the board's own size.
constexpr std::int32_t cSmallestShortLine = 5;

constexpr bool IsPlayableBoardSize(std::int32_t boardSize) {
    return boardSize >= cSmallestBoardSize && boardSize <= cLargestBoardSize;
}

// Whether a line of lineSize may be played on a board of boardSize (of any size the engine holds).
constexpr bool LineSizeFits(std::int32_t lineSize, std::int32_t boardSize) {
    return lineSize == boardSize || (lineSize >= cSmallestShortLine && lineSize <= boardSize);
}
