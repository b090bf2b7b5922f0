#include "engine/ReplayedChoice.h"

#include "engine/MorvelU.h"

std::unique_ptr<tmorvelGame> ReplayLastMoveChoice(const tmorvelGame& game, TBoardCell& chosen) {
    chosen = TBoardCell::None();
    const TTurns& turns = game.Turns();
    std::size_t replied = turns.Count();
    for (std::size_t index = turns.Count(); index > 0; --index) {
        const TTurn turn = turns.Item(index - 1);
        if (turn.sx > 0 && turn.sy > 0) {
            replied = index - 1;
            break;
        }
    }
    if (replied == turns.Count() || game.GetLineSize() > game.GetBoardSize()) {
        return nullptr;
    }
    auto replay = std::make_unique<tmorvelGame>(game.GetBoardSize(), game.GetLineSize());
    replay->SetStrategy(game.GetStrategy());
    for (std::size_t index = 0; index < replied; ++index) {
        const TTurn turn = turns.Item(index);
        replay->PlaceStone(turn.px, turn.py, cHuman);
        replay->PlaceStone(turn.sx, turn.sy, cComputer);
    }
    const TTurn answered = turns.Item(replied);
    replay->PlaceStone(answered.px, answered.py, cHuman);
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (!replay->ChooseMove(x, y)) {
        return nullptr;
    }
    chosen = TBoardCell{x, y};
    return replay;
}
