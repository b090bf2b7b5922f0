#include "engine/master/MasterLevels.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/master/MasterBoard.h"

namespace {

// The levels, weakest first: name, rating and margin as the ladder measured them (README, "Levels
// of Master"), node budget, slips in a thousand moves and among how many cells. The two lowest
// levels slip; from the third on, the budget alone sets the strength, each step two thirds to four
// fifths of the games against the level below. The top level's rating is full Master's at the
// time per move the program starts with.
// clang-format off
const TMasterLevel cLevels[cMasterLevelCount] = {
    {"Beginner", 497, 26, 10, 900, 5},        // its sight's move nine times in ten
    {"Novice", 643, 29, 10, 500, 3},          // every other move
    {"Casual", 867, 42, 10, 0, 1},            // ten nodes: the answers that need no search, part of one ply
    {"Apprentice", 989, 51, 12, 0, 1},
    {"Improver", 1113, 57, 25, 0, 1},
    {"Club player", 1230, 63, 60, 0, 1},
    {"Skilled", 1371, 68, 350, 0, 1},
    {"Advanced", 1502, 73, 1000, 0, 1},       // the threat searches now have room to find wins
    {"Strong", 1659, 79, 3000, 0, 1},
    {"Expert", 1879, 86, 15000, 0, 1},
    {"Champion", 2054, 92, 50000, 0, 1},
    {"Grandmaster", 2205, 96, 150000, 0, 1},
    {"Virtuoso", 2413, 103, 800000, 0, 1},    // about two thirds of a second a move on 20x20
    {"Full strength", 2611, 130, 0, 0, 0},    // full Master at 5 s a move (2474 +- 120 at 1 s)
};
// clang-format on

// A key of the position alone (FNV-1a over its cells and the side to move), so that a level's slips
// follow the position and the level, not the game's history, the machine or the search's own keys.
std::uint64_t PositionKey(const TMasterPosition& position, const TMasterLevel& level) {
    std::uint64_t key = 0xCBF29CE484222325ULL;
    key ^= static_cast<std::uint64_t>(level.nodes) * 1000 + static_cast<std::uint64_t>(level.slipPerMille);
    auto mix = [&key](std::uint64_t byte) {
        key ^= byte;
        key *= 0x100000001B3ULL;
    };
    for (std::uint8_t cell : position.cells) mix(cell);
    mix(static_cast<std::uint64_t>(position.sideToMove));
    // The last multiplication leaves the low bits poorly mixed; fold the high ones in.
    key ^= key >> 29;
    key *= 0xBF58476D1CE4E5B9ULL;
    key ^= key >> 32;
    return key;
}

}  // namespace

const TMasterLevel& MasterLevel(std::int32_t level) {
    if (level < 1 || level > cMasterLevelCount)
        throw std::invalid_argument("Master has no level " + std::to_string(level));
    return cLevels[level - 1];
}

std::string MasterLevelCaption(std::int32_t level) {
    const TMasterLevel& chosen = MasterLevel(level);
    // The margins are tens of points: the rating is given to the nearest ten.
    const std::int32_t about = (chosen.rating + 5) / 10 * 10;
    return std::string(chosen.name) + " (about " + std::to_string(about) + ")";
}

TMasterResult ChooseLevelMove(TMasterSearch& search, std::int32_t level, const TMasterPosition& position,
                              const TMasterLimits& limits, const std::atomic<bool>* stop) {
    return ChooseMoveAtLevel(search, MasterLevel(level), position, limits, stop);
}

TMasterResult ChooseMoveAtLevel(TMasterSearch& search, const TMasterLevel& chosen, const TMasterPosition& position,
                                const TMasterLimits& limits, const std::atomic<bool>* stop) {
    if (chosen.nodes == 0) return search.Choose(position, limits, stop);
    TMasterLimits budget;
    budget.timeMs = 0;
    budget.nodes = chosen.nodes;
    budget.threads = 1;
    budget.memoryBytes = limits.memoryBytes;
    TMasterResult result = search.Choose(position, budget, stop);
    // A forced win or loss the search found is played as found, and so are the moves where there
    // is nothing to choose.
    if (chosen.slipPerMille == 0 || result.x == 0 || result.score > cMasterWinThreshold ||
        result.score < -cMasterWinThreshold || position.lineSize > position.boardSize)
        return result;
    const std::uint64_t key = PositionKey(position, chosen);
    if (static_cast<std::int32_t>((key >> 40) % 1000) >= chosen.slipPerMille) return result;

    const std::int32_t size = position.boardSize;
    TMasterBoard board(size, position.lineSize);
    for (std::int32_t cell = 0; cell < size * size; ++cell) {
        const std::uint8_t code = position.cells[static_cast<std::size_t>(cell)];
        if (code != 0) board.Place(cell, code - 1);
    }
    const std::int32_t side = position.sideToMove - 1;
    // A win in one is taken and a four is blocked, whatever the level; a finished or tied game
    // leaves nothing to slip on.
    if (board.HasLine() || board.OpenWindows() == 0 || !board.WinCells(side).Empty() ||
        !board.WinCells(1 - side).Empty())
        return result;
    // The level's sight: the cells near the stones where one stone gains most at once (its own
    // windows grown, the other side's windows closed), the search's own move left out.
    const std::int32_t searched = (result.y - 1) * size + result.x - 1;
    std::vector<std::pair<std::int32_t, std::int32_t>> ranked;
    for (std::int32_t cell : board.NearCells())
        if (cell != searched) ranked.emplace_back(-board.Gain(side, cell), cell);
    if (ranked.empty()) return result;
    std::sort(ranked.begin(), ranked.end());
    const std::size_t width = std::min(ranked.size(), static_cast<std::size_t>(std::max(1, chosen.slipWidth)));
    const std::int32_t pick = ranked[static_cast<std::size_t>((key >> 8) % width)].second;
    result.x = pick % size + 1;
    result.y = pick / size + 1;
    result.pv.assign(1, TBoardCell{result.x, result.y});
    result.score = 0;
    return result;
}
