#pragma once

#include <cstdint>

#include "engine/BoardCell.h"
#include "engine/MorvelU.h"

// One turn of a game, in the one order every caller plays it: the human's stone, HasWon(true),
// ChooseMove, the computer's stone, HasWon(false), IsTie, AddTurn. The window, the brain, the
// tests and the benchmarks all play their turns through here, so the order lives in one place.
//
// The operations are templates over the game so that the tests' reference game plays the very
// same turn; the engine's own instantiation is compiled once, in TurnPlay.cpp.

// What one turn came to. sx, sy are the computer's part as the turn list records it: the cell of
// the reply; (-1, -1) when the human's stone completed a line; (0, 0) when it filled the board.
struct TTurnOutcome {
    std::int32_t sx = -1;
    std::int32_t sy = -1;
    bool replied = false;
    bool humanWon = false;
    bool computerWon = false;
    bool tie = false;
};

// The moments between the steps of a turn, where the caller acts: the main window repaints the
// board and opens its messages here, so the player sees each position before the next step runs.
// Each one does nothing unless overridden.
class TTurnSteps {
public:
    virtual ~TTurnSteps() = default;
    // The human's stone is on the board; nothing has been tested yet.
    virtual void HumanPlaced(std::int32_t /*x*/, std::int32_t /*y*/) {}
    // The human's stone completed a line; the computer will not reply.
    virtual void HumanWon() {}
    // The move choice picked (x, y): the weights are those of this choice and the stone is not
    // placed yet.
    virtual void ReplyChosen(std::int32_t /*x*/, std::int32_t /*y*/) {}
    virtual void ReplyPlaced(std::int32_t /*x*/, std::int32_t /*y*/) {}
    virtual void ComputerWon() {}
    virtual void Tied() {}
};

// Whether the human may play (x, y) now: the game is not over and the cell is an empty cell of
// the playing board. IsGameOver is asked first, as the board click always has.
template <class Game>
bool CanPlayTurn(Game& game, std::int32_t x, std::int32_t y) {
    if (game.IsGameOver()) return false;
    const std::int32_t boardSize = game.GetBoardSize();
    if (x < 1 || x > boardSize || y < 1 || y > boardSize) return false;
    return game.GetCell(x, y) == 0;
}

// The end of the computer's half once its stone is on the board (or there was no empty cell
// left): HasWon(false), IsTie. Fills computerWon and tie.
template <class Game>
void FinishReply(Game& game, TTurnOutcome& outcome, TTurnSteps& steps) {
    outcome.computerWon = game.HasWon(false);
    if (outcome.computerWon) steps.ComputerWon();
    outcome.tie = game.IsTie();
    if (outcome.tie) steps.Tied();
}

// The computer's half of a turn, also the whole of a move that answers no stone (a brain that
// opens the game): ChooseMove, the stone on the chosen cell, HasWon(false), IsTie. Fills sx, sy,
// replied, computerWon and tie of the outcome.
template <class Game>
void PlayReply(Game& game, TTurnOutcome& outcome, TTurnSteps& steps) {
    outcome.replied = game.ChooseMove(outcome.sx, outcome.sy);
    if (outcome.replied) {
        steps.ReplyChosen(outcome.sx, outcome.sy);
        game.PlaceStone(outcome.sx, outcome.sy, cComputer);
        steps.ReplyPlaced(outcome.sx, outcome.sy);
    }
    FinishReply(game, outcome, steps);
}

// The computer's half with a reply chosen elsewhere (a Gomocup brain), on the empty cell (x, y):
// the stone, HasWon(false), IsTie. No move choice runs, so ReplyChosen is not called.
template <class Game>
void PlaceReply(Game& game, std::int32_t x, std::int32_t y, TTurnOutcome& outcome, TTurnSteps& steps) {
    outcome.sx = x;
    outcome.sy = y;
    outcome.replied = true;
    game.PlaceStone(x, y, cComputer);
    steps.ReplyPlaced(x, y);
    FinishReply(game, outcome, steps);
}

// A turn that has begun: the human's stone is on the board and HasWon(true) has been asked; the
// computer's half is still to come. A caller that lets the computer think elsewhere (a brain, a
// search) holds this value until the reply arrives, and finishes the turn with one of the two
// EndTurn operations below, which both record it with the one EndTurn.
struct TTurnInProgress {
    TBoardCell human;
    TTurnOutcome outcome;
};

// The human's half of a turn on the empty cell (x, y) (see CanPlayTurn): the stone and
// HasWon(true).
template <class Game>
TTurnInProgress BeginTurn(Game& game, std::int32_t x, std::int32_t y, TTurnSteps& steps) {
    TTurnInProgress turn;
    turn.human = TBoardCell{x, y};
    game.PlaceStone(x, y, cHuman);
    steps.HumanPlaced(x, y);
    turn.outcome.humanWon = game.HasWon(true);
    if (turn.outcome.humanWon) steps.HumanWon();
    return turn;
}

// Whether the computer has a reply to find: the human did not win and a cell is left. When it has
// none, the turn is finished with EndTurnWithOwnChoice, which records what the move choice makes of
// it, as every turn always has.
template <class Game>
bool IsReplyDue(const Game& game, const TTurnInProgress& turn) {
    if (turn.outcome.humanWon) return false;
    const std::int32_t boardSize = game.GetBoardSize();
    for (std::int32_t y = 1; y <= boardSize; ++y)
        for (std::int32_t x = 1; x <= boardSize; ++x)
            if (game.GetCell(x, y) == 0) return true;
    return false;
}

// The turn record: AddTurn with the human's cell and the computer's part of the outcome.
template <class Game>
void EndTurn(Game& game, const TTurnInProgress& turn) {
    game.AddTurn(turn.human.x, turn.human.y, turn.outcome.sx, turn.outcome.sy);
}

// The turn finished with Morvel's own move choice (when the human did not win), and recorded.
template <class Game>
TTurnOutcome EndTurnWithOwnChoice(Game& game, TTurnInProgress turn, TTurnSteps& steps) {
    if (!turn.outcome.humanWon) PlayReply(game, turn.outcome, steps);
    EndTurn(game, turn);
    return turn.outcome;
}

// The turn finished with a reply chosen elsewhere on the empty cell reply (see IsReplyDue), and
// recorded. No move choice runs, so ReplyChosen is not called.
template <class Game>
TTurnOutcome EndTurnWithReply(Game& game, TTurnInProgress turn, TBoardCell reply, TTurnSteps& steps) {
    PlaceReply(game, reply.x, reply.y, turn.outcome, steps);
    EndTurn(game, turn);
    return turn.outcome;
}

// One whole turn after the human chose the empty cell (x, y) (see CanPlayTurn). The turn is
// recorded with AddTurn whatever its outcome.
template <class Game>
TTurnOutcome PlayTurn(Game& game, std::int32_t x, std::int32_t y, TTurnSteps& steps) {
    return EndTurnWithOwnChoice(game, BeginTurn(game, x, y, steps), steps);
}

// A turn with nothing to do between its steps.
template <class Game>
TTurnOutcome PlayTurn(Game& game, std::int32_t x, std::int32_t y) {
    TTurnSteps none;
    return PlayTurn(game, x, y, none);
}

extern template bool CanPlayTurn<tmorvelGame>(tmorvelGame&, std::int32_t, std::int32_t);
extern template void PlayReply<tmorvelGame>(tmorvelGame&, TTurnOutcome&, TTurnSteps&);
extern template void PlaceReply<tmorvelGame>(tmorvelGame&, std::int32_t, std::int32_t, TTurnOutcome&, TTurnSteps&);
extern template TTurnInProgress BeginTurn<tmorvelGame>(tmorvelGame&, std::int32_t, std::int32_t, TTurnSteps&);
extern template bool IsReplyDue<tmorvelGame>(const tmorvelGame&, const TTurnInProgress&);
extern template TTurnOutcome EndTurnWithOwnChoice<tmorvelGame>(tmorvelGame&, TTurnInProgress, TTurnSteps&);
extern template TTurnOutcome EndTurnWithReply<tmorvelGame>(tmorvelGame&, TTurnInProgress, TBoardCell, TTurnSteps&);
extern template TTurnOutcome PlayTurn<tmorvelGame>(tmorvelGame&, std::int32_t, std::int32_t, TTurnSteps&);
extern template TTurnOutcome PlayTurn<tmorvelGame>(tmorvelGame&, std::int32_t, std::int32_t);
