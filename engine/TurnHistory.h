#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/GameRecord.h"

class tmorvelGame;

// Taking turns back and playing them again. Both build a new engine from the game's record, as
// loading does: the replay puts the stones of the kept turns on an empty board, so the board, the
// winner and the tie are what they were at that point of the game (weights start at 0 again).
//
// The turns taken back wait to be played again, the latest on top. They belong to the game the
// history made last: once a turn has been played on it, Redo has nothing left to play, and the
// next Undo starts afresh. A new or loaded game calls Clear.
class TTurnHistory {
public:
    // The game without its last turn, which is kept for Redo; null when no turn has been played.
    std::unique_ptr<tmorvelGame> Undo(const tmorvelGame& game);
    // The game with the turn taken back last played again; null when there is none to play.
    std::unique_ptr<tmorvelGame> Redo(const tmorvelGame& game);

    // The game with turnCount turns, as Undo or Redo repeated would leave it, rebuilt once: taken
    // back to it, the turns kept for Redo in their order, or played forward to it from those; null
    // when the game already has that many turns or Redo cannot reach them.
    std::unique_ptr<tmorvelGame> GoTo(const tmorvelGame& game, std::size_t turnCount);
    // The turns Redo would play again on game, in the order it would play them; none when the game
    // is not the one this history made last.
    std::vector<TTurn> TurnsToRedo(const tmorvelGame& game) const;

    // The game as its recorded turns leave it: the human's stone of a turn still waiting for its
    // reply, never recorded, is lifted. Nothing is kept for Redo.
    static std::unique_ptr<tmorvelGame> WithoutTurnInProgress(const tmorvelGame& game);

    static bool CanUndo(const tmorvelGame& game);
    bool CanRedo(const tmorvelGame& game) const;
    void Clear();

private:
    // The game as it stands with its first turnCount turns, and then the last `later` turns kept
    // for Redo, in the order Redo plays them.
    std::unique_ptr<tmorvelGame> Rebuild(const tmorvelGame& game, std::size_t turnCount, std::size_t later = 0) const;
    // Whether game is still the one this history made last.
    bool Follows(const tmorvelGame& game) const;

    std::vector<TTurn> undone;
    // The number of turns of the game this history made last.
    std::size_t madeWithTurns = 0;
};
