#include "engine/TurnHistory.h"

#include <utility>

#include "engine/GameRecord.h"
#include "engine/MorvelU.h"

// The record takes copies of the kept turns and hands them on to the new game without a second copy.
std::unique_ptr<tmorvelGame> TTurnHistory::Rebuild(const tmorvelGame& game, std::size_t turnCount,
                                                   std::size_t later) const {
    tgameInfo record;
    record.setLineSize(game.GetLineSize());
    record.setBoardSize(game.GetBoardSize());
    record.setStrategy(game.GetStrategy());
    TTurns& moves = record.Moves();
    for (std::size_t index = 0; index < turnCount; ++index) moves.Add(game.Turns().Item(index));
    // The turn taken back last is on top, and Redo plays it first.
    for (std::size_t index = 0; index < later; ++index) moves.Add(undone[undone.size() - 1 - index]);
    return tmorvelGame::CreateFromInfo(std::move(record));
}

std::unique_ptr<tmorvelGame> TTurnHistory::WithoutTurnInProgress(const tmorvelGame& game) {
    return TTurnHistory().Rebuild(game, game.Turns().Count());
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
    return GoTo(game, game.Turns().Count() - 1);
}

std::unique_ptr<tmorvelGame> TTurnHistory::Redo(const tmorvelGame& game) {
    if (!CanRedo(game)) return nullptr;
    return GoTo(game, game.Turns().Count() + 1);
}

std::unique_ptr<tmorvelGame> TTurnHistory::GoTo(const tmorvelGame& game, std::size_t turnCount) {
    const std::size_t played = game.Turns().Count();
    if (turnCount < played) {
        if (!Follows(game)) undone.clear();
        std::unique_ptr<tmorvelGame> earlier = Rebuild(game, turnCount);
        for (std::size_t index = played; index > turnCount; --index) undone.push_back(game.Turns().Item(index - 1));
        madeWithTurns = turnCount;
        return earlier;
    }
    if (turnCount == played || !Follows(game) || turnCount - played > undone.size()) return nullptr;
    const std::size_t later = turnCount - played;
    std::unique_ptr<tmorvelGame> forward = Rebuild(game, played, later);
    undone.resize(undone.size() - later);
    madeWithTurns = turnCount;
    return forward;
}

std::vector<TTurn> TTurnHistory::TurnsToRedo(const tmorvelGame& game) const {
    if (!Follows(game)) return {};
    return std::vector<TTurn>(undone.rbegin(), undone.rend());
}
