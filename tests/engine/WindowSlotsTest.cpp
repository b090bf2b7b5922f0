#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "EngineTestPeer.h"
#include "TurnCycle.h"
#include "engine/BoardCell.h"
#include "engine/MorvelU.h"
#include "oracle/ReferenceGame.h"

// The windows' value slots that the move choice reads, kept stone by stone once a scan has
// written them, against the literal form's choice on a fresh copy of the same board: the same
// reply and the same weights, bit for bit, for both styles.
namespace {

using Peer = tmorvelGameTestPeer;

void ExpectChoiceAsLiterally(tmorvelGame& game) {
    const std::int32_t n = game.GetBoardSize();
    for (tstrategy strategy : {stgdefensive, stgofensiveDefensive}) {
        SCOPED_TRACE(testing::Message() << "strategy " << int{strategy});
        auto copy = GameAsFromRecord(n, game.GetLineSize(), strategy);
        for (std::int32_t x = 1; x <= n; ++x)
            for (std::int32_t y = 1; y <= n; ++y)
                if (game.GetCell(x, y) != 0) copy->PlaceStone(x, y, game.GetCell(x, y));
        game.SetStrategy(strategy);
        std::int32_t ourX = -7;
        std::int32_t ourY = -7;
        std::int32_t theirX = -9;
        std::int32_t theirY = -9;
        ASSERT_EQ(game.ChooseMove(ourX, ourY), Peer::ChooseMoveLiterally(*copy, theirX, theirY));
        ASSERT_EQ(ourX, theirX);
        ASSERT_EQ(ourY, theirY);
        for (std::int32_t y = 1; y <= n; ++y)
            for (std::int32_t x = 1; x <= n; ++x) {
                const double ours = game.GetWeight(x, y);
                const double theirs = copy->GetWeight(x, y);
                ASSERT_EQ(std::memcmp(&ours, &theirs, sizeof ours), 0)
                    << "cell (" << x << ", " << y << "): " << ours << " against " << theirs;
            }
    }
}

struct SlotsCase {
    std::int32_t boardSize;
    std::int32_t lineSize;
    int checks;  // comparisons over a board filled stone by stone
};

std::string Describe(const testing::TestParamInfo<SlotsCase>& info) {
    return "Board" + std::to_string(info.param.boardSize) + "Line" + std::to_string(info.param.lineSize);
}

void PrintTo(const SlotsCase& sizes, std::ostream* out) {
    *out << sizes.boardSize << " x " << sizes.boardSize << ", line " << sizes.lineSize;
}

class SlotsAgainstLiteral : public testing::TestWithParam<SlotsCase> {};

// Every cell taken in a random order by a random side, now and then by a code of neither side; the
// slots first written on the empty board in one game and on a board a third filled in the other.
// Stones on taken cells and off the board change nothing.
TEST_P(SlotsAgainstLiteral, StoneByStone) {
    const SlotsCase& sizes = GetParam();
    const std::int32_t n = sizes.boardSize;
    std::mt19937 random(static_cast<std::uint32_t>(n * 4409 + sizes.lineSize));
    std::uniform_int_distribution<std::int32_t> side(cHuman, cComputer);
    const std::vector<TBoardCell> cells = ShuffledCells(n, random);
    const std::size_t checkEvery = std::max<std::size_t>(1, cells.size() / sizes.checks);
    for (const std::size_t written : {std::size_t{0}, cells.size() / 3}) {
        auto game = GameAsFromRecord(n, sizes.lineSize, stgdefensive);
        for (std::size_t placed = 0; placed < cells.size(); ++placed) {
            // The first outcome test counts the tallies; from then on the move choice weighs without
            // counting, from the slots that the tallies' scans wrote.
            if (placed == written) game->IsTie();
            if (placed == written || (placed > written && (placed - written) % checkEvery == 0)) {
                SCOPED_TRACE(testing::Message()
                             << "slots written after " << written << " stones, " << placed << " stones");
                ExpectChoiceAsLiterally(*game);
            }
            const TBoardCell cell = cells[placed];
            // Every eleventh stone of a code of neither side, which counts for no window.
            game->PlaceStone(cell.x, cell.y, placed % 11 == 10 ? cComputer + 1 : side(random));
            if (placed > 0 && placed % 5 == 0) {
                const TBoardCell taken = cells[std::uniform_int_distribution<std::size_t>(0, placed - 1)(random)];
                game->PlaceStone(taken.x, taken.y, cComputer);
                game->PlaceStone(0, cell.y, cHuman);
                game->PlaceStone(cell.x, n + 1, cComputer);
            }
        }
        SCOPED_TRACE(testing::Message() << "slots written after " << written << " stones, the board full");
        ExpectChoiceAsLiterally(*game);
    }
}

// The edges of the sizes: one cell, lines of one cell, lines as long as the board, the largest
// board with its shortest and longest lines, and the slowest size of the benchmark.
INSTANTIATE_TEST_SUITE_P(Sizes, SlotsAgainstLiteral,
                         testing::Values(SlotsCase{1, 1, 1}, SlotsCase{2, 2, 4}, SlotsCase{3, 1, 9}, SlotsCase{3, 3, 9},
                                         SlotsCase{5, 3, 25}, SlotsCase{6, 1, 36}, SlotsCase{7, 2, 49},
                                         SlotsCase{8, 5, 64}, SlotsCase{10, 10, 50}, SlotsCase{13, 6, 60},
                                         SlotsCase{20, 19, 40}, SlotsCase{31, 12, 20}, SlotsCase{100, 1, 3},
                                         SlotsCase{99, 42, 4}, SlotsCase{100, 100, 3}),
                         Describe);

}  // namespace
