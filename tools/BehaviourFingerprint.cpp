#include "tools/BehaviourFingerprint.h"

#include <cstdio>
#include <random>
#include <vector>

#include "engine/MorvelU.h"
#include "tools/FingerprintHash.h"

namespace {

struct TGameSet {
    std::int32_t boardSize;
    std::int32_t lineSize;
    std::int32_t gamesPerStrategy;
    std::int32_t turnsLimit;  // 0: to the end
};

// Small boards to the end, large ones cut short so the whole set runs in well under a second.
const TGameSet cGameSets[] = {
    {3, 3, 8, 0},   {4, 4, 6, 0},   {5, 3, 6, 0},   {5, 4, 6, 0},   {5, 5, 4, 0},   {7, 5, 4, 0},
    {8, 5, 4, 0},   {10, 5, 12, 0}, {10, 10, 2, 0}, {13, 6, 3, 0},  {15, 5, 4, 0},  {19, 5, 3, 0},
    {30, 7, 1, 30}, {60, 5, 1, 10}, {99, 5, 1, 6},  {99, 42, 1, 4}, {99, 99, 1, 2},
};

// The human's cell: the k-th empty cell in row order, k drawn from the generator's raw output
// (the standard fixes mt19937's sequence but not that of its distributions).
bool PickEmptyCell(const tmorvelGame& game, std::mt19937& random, std::int32_t& x, std::int32_t& y) {
    const std::int32_t n = game.GetBoardSize();
    std::vector<std::int32_t> empty;
    for (std::int32_t row = 1; row <= n; ++row)
        for (std::int32_t column = 1; column <= n; ++column)
            if (game.GetCell(column, row) == 0) empty.push_back(row * 1000 + column);
    if (empty.empty()) return false;
    const std::int32_t pick = empty[random() % empty.size()];
    x = pick % 1000;
    y = pick / 1000;
    return true;
}

void AddWeights(TFingerprintHash& hash, const tmorvelGame& game) {
    const std::int32_t n = game.GetBoardSize();
    for (std::int32_t row = 1; row <= n; ++row)
        for (std::int32_t column = 1; column <= n; ++column) hash.AddWeight(game.GetWeight(column, row));
}

// One game as the board click drives the engine; returns the number of turns played.
std::int32_t PlayGame(TFingerprintHash& hash, const TGameSet& set, tstrategy strategy, std::mt19937& random) {
    tmorvelGame game(set.boardSize, set.lineSize);
    game.SetStrategy(strategy);
    hash.Add(static_cast<std::uint64_t>(set.boardSize) << 32 | static_cast<std::uint32_t>(set.lineSize));
    hash.Add(strategy);
    std::int32_t turns = 0;
    while (!game.IsGameOver() && (set.turnsLimit == 0 || turns < set.turnsLimit)) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        if (!PickEmptyCell(game, random, x, y)) break;
        game.PlaceStone(x, y, cHuman);
        std::int32_t sx = -1;
        std::int32_t sy = -1;
        if (!game.HasWon(true)) {
            if (game.ChooseMove(sx, sy)) game.PlaceStone(sx, sy, cComputer);
            AddWeights(hash, game);
            hash.Add(game.HasWon(false));
            hash.Add(game.IsTie());
        }
        game.AddTurn(x, y, sx, sy);
        hash.Add(static_cast<std::uint64_t>(x) << 48 | static_cast<std::uint64_t>(y) << 32 |
                 static_cast<std::uint64_t>(static_cast<std::uint16_t>(sx)) << 16 | static_cast<std::uint16_t>(sy));
        hash.Add(static_cast<std::uint64_t>(game.Winner()));
        ++turns;
    }
    hash.Add(game.IsGameOver());
    return turns;
}

}  // namespace

TBehaviourFingerprint ComputeBehaviourFingerprint() {
    TFingerprintHash hash;
    TBehaviourFingerprint result;
    std::mt19937 random(20261222);
    for (const TGameSet& set : cGameSets)
        for (tstrategy strategy : {stgdefensive, stgofensiveDefensive})
            for (std::int32_t game = 0; game < set.gamesPerStrategy; ++game) {
                result.turns += PlayGame(hash, set, strategy, random);
                ++result.games;
            }
    result.hash = hash.Value();
    return result;
}

std::string FingerprintText(std::uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}
