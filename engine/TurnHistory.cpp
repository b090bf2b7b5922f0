#include "engine/TurnHistory.h"

#include <utility>

#include "engine/GameRecord.h"
#include "engine/MorvelU.h"

// The record takes copies of the kept turns and hands them on to the new game without a second copy.
std::unique_ptr<tmorvelGame> TTurnHistory::Rebuild(const tmorvelGame& game, std::size_t turnCount, const TTurn* turn) {
    tgameInfo record;
    record.setLineSize(game.GetLineSize());
    record.setBoardSize(game.GetBoardSize());
    record.setStrategy(game.GetStrategy());
    TTurns& moves = record.Moves();
    for (std::size_t index = 0; index < turnCount; ++index) moves.Add(game.Turns().Item(index));
    if (turn) moves.Add(*turn);
    return tmorvelGame::CreateFromInfo(std::move(record));
}

std::unique_ptr<tmorvelGame> TTurnHistory::WithoutTurnInProgress(const tmorvelGame& game) {
    return Rebuild(game, game.Turns().Count(), nullptr);
}

bool TTurnHistory::Follows(const tmorvelGame& game) const {
    return game.Turns().Count() == madeWithTurns;
}

bool TTurnHistory::CanUndo(const tmorvelGame& game) {
    return game.Turns().Count() > 0;
}

bool TTurnHistory::CanRedo(const tmorvelGame& game) const {
    return !undone.empty() && Follows(game);
}

void TTurnHistory::Clear() {
    undone.clear();
    madeWithTurns = 0;
}

std::unique_ptr<tmorvelGame> TTurnHistory::Undo(const tmorvelGame& game) {
    if (!CanUndo(game)) return nullptr;
    if (!Follows(game)) undone.clear();
    const std::size_t kept = game.Turns().Count() - 1;
    const TTurn taken = game.Turns().Item(kept);
    std::unique_ptr<tmorvelGame> earlier = Rebuild(game, kept, nullptr);
    undone.push_back(taken);
    madeWithTurns = kept;
    return earlier;
}

std::unique_ptr<tmorvelGame> TTurnHistory::Redo(const tmorvelGame& game) {
    if (!CanRedo(game)) return nullptr;
    std::unique_ptr<tmorvelGame> later = Rebuild(game, game.Turns().Count(), &undone.back());
    undone.pop_back();
    madeWithTurns = later->Turns().Count();
    return later;
}
