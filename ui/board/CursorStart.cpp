/*
 * Tries the turn in progress, then the last recorded turn, then the board's size.
 */
#include "ui/board/CursorStart.h"

#include "engine/MorvelU.h"

TBoardCell CursorStart(const tmorvelGame& game, const std::optional<TTurnInProgress>& turn) {
    if (turn) {
        return turn->human;
    }
    const std::size_t turns = game.Turns().Count();
    if (turns == 0) {
        // Cells count from 1: size 15 gives 8, and size 20 gives 10, the lower of its two middles.
        const std::int32_t middle = (game.GetBoardSize() + 1) / 2;
        return TBoardCell{middle, middle};
    }
    const TTurn last = game.Turns().Item(turns - 1);
    // Without a computer's stone in the last turn, the human's is the latest.
    return last.sx > 0 && last.sy > 0 ? TBoardCell{last.sx, last.sy} : TBoardCell{last.px, last.py};
}
