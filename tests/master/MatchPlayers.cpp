/*
 * Lets different move choosers play each other under one referee. PlayMatchGame keeps the position
 * as plain cells for the players and mirrors each stone on a TMasterBoard, which alone decides
 * when a line is made. Each turn it sets the side to move, asks that side's player for a cell,
 * checks it and plays it. The players read the position afresh on every call; what they carry
 * between moves is their search object, their time counts or their random generator.
 */
#include "MatchPlayers.h"

#include <algorithm>

#include "engine/MorvelU.h"
#include "engine/master/MasterBoard.h"

TMasterMatchPlayer::TMasterMatchPlayer(const TMasterLimits& chosenLimits, const TMasterOptions& options,
                                       std::string chosenName)
    : limits(chosenLimits), name(std::move(chosenName)) {
    search.SetOptions(options);
}

TBoardCell TMasterMatchPlayer::Move(const TMasterPosition& position) {
    last = search.Choose(position, limits);
    ++timeUse.moves;
    timeUse.elapsedMs += last.elapsedMs;
    if (last.depth > 0) {
        ++timeUse.searchedMoves;
        timeUse.searchedMs += last.elapsedMs;
    }
    return TBoardCell{last.x, last.y};
}

TLevelMatchPlayer::TLevelMatchPlayer(const TMasterLevel& chosenLevel, const TMasterLimits& topLimits,
                                     std::string chosenName)
    : level(chosenLevel), limits(topLimits), name(std::move(chosenName)) {}

TBoardCell TLevelMatchPlayer::Move(const TMasterPosition& position) {
    const TMasterResult result = ChooseMoveAtLevel(search, level, position, limits);
    return TBoardCell{result.x, result.y};
}

TBoardCell TStylePlayer::Move(const TMasterPosition& position) {
    const std::int32_t size = position.boardSize;
    tmorvelGame game(size, position.lineSize);
    game.SetStrategy(strategy);
    for (std::int32_t y = 1; y <= size; ++y)
        for (std::int32_t x = 1; x <= size; ++x) {
            const std::int32_t code = position.cells[static_cast<std::size_t>((y - 1) * size + x - 1)];
            if (code == 0) continue;
            // The move choice plays code 2: the side to move's stones become the computer's.
            game.PlaceStone(x, y, code == position.sideToMove ? cComputer : cHuman);
        }
    // ChooseMove writes its choice into the cell's own coordinates; they count only when it
    // returns true.
    TBoardCell cell;
    if (!game.ChooseMove(cell.x, cell.y)) return TBoardCell::None();
    return cell;
}

TBoardCell TGreedyPlayer::Move(const TMasterPosition& position) {
    const std::int32_t size = position.boardSize;
    // A line longer than the board can never be made, so no cell is better than another and the
    // first empty one in row order is played. On a 15 board index 17 gives x 3, y 2.
    if (position.lineSize > size) {
        for (std::int32_t cell = 0; cell < size * size; ++cell)
            if (position.cells[static_cast<std::size_t>(cell)] == 0)
                return TBoardCell{cell % size + 1, cell / size + 1};
        return TBoardCell::None();
    }
    TMasterBoard board(size, position.lineSize);
    // The position's codes 1 and 2 become the board's sides 0 and 1.
    for (std::int32_t cell = 0; cell < size * size; ++cell)
        if (position.cells[static_cast<std::size_t>(cell)] != 0)
            board.Place(cell, position.cells[static_cast<std::size_t>(cell)] - 1);
    const std::int32_t side = position.sideToMove - 1;
    std::vector<std::int32_t> best;
    std::int32_t bestValue = 0;
    for (std::int32_t cell = 0; cell < size * size; ++cell) {
        if (!board.IsEmpty(cell)) continue;
        // A winning cell is given 1 << 30 instead of its gain, so several winning cells tie and
        // one of them is drawn.
        const std::int32_t value = board.WinWindows(side, cell) > 0 ? 1 << 30 : board.Gain(side, cell);
        // The first empty cell is taken whatever its value; the starting bestValue of 0 is never
        // compared with.
        if (best.empty() || value > bestValue) {
            best.assign(1, cell);
            bestValue = value;
        } else if (value == bestValue) {
            best.push_back(cell);
        }
    }
    // This must come before the draw: with no candidates, size() - 1 would wrap round to a huge
    // bound.
    if (best.empty()) return TBoardCell::None();
    const std::int32_t pick = best[std::uniform_int_distribution<std::size_t>(0, best.size() - 1)(random)];
    return TBoardCell{pick % size + 1, pick / size + 1};
}

TMatchGame PlayMatchGame(TMatchPlayer& first, TMatchPlayer& second, std::int32_t boardSize, std::int32_t lineSize,
                         const std::vector<TBoardCell>& opening) {
    TMatchGame game;
    TMasterPosition position;
    position.boardSize = boardSize;
    position.lineSize = lineSize;
    position.cells.assign(static_cast<std::size_t>(boardSize) * static_cast<std::size_t>(boardSize), 0);
    TMasterBoard referee(boardSize, lineSize);
    first.NewGame();
    second.NewGame();
    std::int32_t code = 1;
    // Keeps the cells, the record, the count and the referee in step, then passes the turn, so
    // after it returns code is the other side's. It doesn't check the cell: opening cells must be
    // on the board and empty.
    auto play = [&](TBoardCell cell) {
        const std::int32_t index = (cell.y - 1) * boardSize + cell.x - 1;
        position.cells[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(code);
        game.record.push_back(cell);
        ++game.moves;
        const bool line = referee.Place(index, code - 1);
        code = 3 - code;
        return line;
    };
    for (const TBoardCell& cell : opening) {
        if (play(cell)) {
            // The turn has already passed: a line by code 1 leaves code at 2, and 3 - 2 names the
            // winner 1.
            game.winner = 3 - code;
            return game;
        }
    }
    // Leaving this loop normally is a tie, with winner still 0; it can come before the board is
    // full, once the referee counts no open windows.
    while (!referee.IsFull() && referee.OpenWindows() > 0) {
        position.sideToMove = code;
        TMatchPlayer& player = code == 1 ? first : second;
        const TBoardCell cell = player.Move(position);
        // The range tests come first because they guard the index into cells. A player's (0, 0)
        // fails them, so having no move to give loses too.
        const bool legal = cell.x >= 1 && cell.x <= boardSize && cell.y >= 1 && cell.y <= boardSize &&
                           position.cells[static_cast<std::size_t>((cell.y - 1) * boardSize + cell.x - 1)] == 0;
        if (!legal) {
            // Here the turn has not passed, so 3 - code is the opponent. The refused cell is
            // neither recorded nor counted.
            game.winner = 3 - code;
            return game;
        }
        const std::int32_t mover = code;
        if (play(cell)) {
            game.winner = mover;
            return game;
        }
    }
    return game;
}

// Draws cells from a square round the middle, drawing again on a repeat. A 15 board has middle 8
// and reach 3, so coordinates run from 5 to 11, 49 cells in all; count must not exceed the
// distinct cells there, or the loop never ends.
std::vector<TBoardCell> RandomOpening(std::int32_t boardSize, std::int32_t count, std::mt19937& random) {
    std::vector<TBoardCell> opening;
    const std::int32_t middle = (boardSize + 1) / 2;
    const std::int32_t reach = std::max(1, std::min(3, boardSize / 4));
    std::uniform_int_distribution<std::int32_t> offset(-reach, reach);
    while (static_cast<std::int32_t>(opening.size()) < count) {
        // The clamp matters only on boards of size 1 or 2, where the reach of 1 passes the edge.
        const TBoardCell cell{std::clamp(middle + offset(random), 1, boardSize),
                              std::clamp(middle + offset(random), 1, boardSize)};
        if (std::find(opening.begin(), opening.end(), cell) == opening.end()) opening.push_back(cell);
    }
    return opening;
}
