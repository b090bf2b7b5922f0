#pragma once

#include <vector>

// A cell as the protocol names it: 0-based column x and row y.
struct Cell {
    int x = 0;
    int y = 0;
    bool operator==(const Cell& other) const { return x == other.x && y == other.y; }
};

// The board of one game of freestyle gomoku and its rule: black moves first, the sides alternate,
// a stone goes on an empty cell of the board, and five or more of one side in a row, a column or a
// diagonal win. A full board without five is a draw.
class Referee {
public:
    enum class Side { Black, White };
    enum class Outcome { GoesOn, Five, FullBoard, OffBoard, Taken };

    explicit Referee(int boardSize);

    int BoardSize() const { return boardSize; }
    Side ToMove() const { return moves.size() % 2 == 0 ? Side::Black : Side::White; }
    // The stones in play order, black's first.
    const std::vector<Cell>& Moves() const { return moves; }
    // Which side's stone is on a cell of the board, if any.
    bool Taken(Cell cell) const { return stones[Index(cell)] != 0; }
    Side Owner(Cell cell) const { return stones[Index(cell)] == 1 ? Side::Black : Side::White; }

    // Plays a stone for the side to move. OffBoard and Taken leave the game as it was; Five and
    // FullBoard end it (five on the last empty cell is Five).
    Outcome Play(Cell cell);

private:
    bool OnBoard(int x, int y) const { return x >= 0 && y >= 0 && x < boardSize && y < boardSize; }
    std::size_t Index(Cell cell) const { return static_cast<std::size_t>(cell.y) * boardSize + cell.x; }
    bool MakesFive(Cell cell) const;

    int boardSize;
    std::vector<char> stones;  // 0 empty, 1 black, 2 white
    std::vector<Cell> moves;
};
