#pragma once

#include <vector>

#include "protocol/ProtocolText.h"

// The board of one game of freestyle gomoku and its rule: black moves first, the sides alternate,
// a stone goes on an empty cell of the board, and five or more of one side in a row, a column or a
// diagonal win. A full board without five is a draw. Cells are the protocol's, 0-based.
class TReferee {
public:
    enum class TSide { Black, White };
    enum class TOutcome { GoesOn, Five, FullBoard, OffBoard, Taken };

    explicit TReferee(int boardSize);

    int BoardSize() const { return boardSize; }
    TSide ToMove() const { return moves.size() % 2 == 0 ? TSide::Black : TSide::White; }
    // The stones in play order, black's first.
    const std::vector<TProtocolCell>& Moves() const { return moves; }
    // Which side's stone is on a cell of the board, if any.
    bool Taken(TProtocolCell cell) const { return stones[Index(cell)] != 0; }
    TSide Owner(TProtocolCell cell) const { return stones[Index(cell)] == 1 ? TSide::Black : TSide::White; }

    // Plays a stone for the side to move. OffBoard and Taken leave the game as it was; Five and
    // FullBoard end it (five on the last empty cell is Five).
    TOutcome Play(TProtocolCell cell);

private:
    bool OnBoard(int x, int y) const { return x >= 0 && y >= 0 && x < boardSize && y < boardSize; }
    std::size_t Index(TProtocolCell cell) const { return static_cast<std::size_t>(cell.y) * boardSize + cell.x; }
    bool MakesFive(TProtocolCell cell) const;

    int boardSize;
    std::vector<char> stones;  // 0 empty, 1 black, 2 white
    std::vector<TProtocolCell> moves;
};
