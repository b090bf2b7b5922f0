#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "EngineTestPeer.h"
#include "TurnCycle.h"
#include "engine/GameRecord.h"
#include "engine/MorvelU.h"
#include "engine/TurnHistory.h"
#include "oracle/ReferenceGame.h"

// The tallies that the outcome tests read, kept stone by stone, against what the literal form's
// scan finds on the same board: the windows open for each side, and whether one is complete.
namespace {

using Peer = tmorvelGameTestPeer;

struct TLiteralTally {
    std::int32_t open = 0;
    bool complete = false;
};

// One literal scan of the side on a fresh copy of the board: its winner starts at 0, so it is set
// exactly when the scan met a complete window of the side, and the game itself keeps its own.
TLiteralTally LiteralTally(const tmorvelGame& game, bool humanSide) {
    const std::int32_t n = game.GetBoardSize();
    auto copy = GameAsFromRecord(n, game.GetLineSize(), game.GetStrategy());
    for (std::int32_t x = 1; x <= n; ++x)
        for (std::int32_t y = 1; y <= n; ++y)
            if (game.GetCell(x, y) != 0) copy->PlaceStone(x, y, game.GetCell(x, y));
    TLiteralTally tally;
    tally.open = Peer::ScanLinesLiterally(*copy, humanSide, false);
    tally.complete = copy->Winner() != 0;
    return tally;
}

void ExpectTalliesAsLiterally(tmorvelGame& game) {
    for (const bool humanSide : {true, false}) {
        SCOPED_TRACE(humanSide ? "the human's windows" : "the computer's windows");
        const TLiteralTally literal = LiteralTally(game, humanSide);
        ASSERT_EQ(Peer::TalliedOpenWindows(game, humanSide), literal.open);
        ASSERT_EQ(Peer::TalliedCompleteWindow(game, humanSide), literal.complete);
    }
    ASSERT_TRUE(Peer::AreTalliesKept(game));
}

struct SizeCase {
    std::int32_t boardSize;
    std::int32_t lineSize;
    int turnsLimit;  // 0: games are played to the end; otherwise they stop after this many turns
};

std::string Describe(const testing::TestParamInfo<SizeCase>& info) {
    return "Board" + std::to_string(info.param.boardSize) + "Line" + std::to_string(info.param.lineSize);
}

void PrintTo(const SizeCase& sizes, std::ostream* out) {
    *out << sizes.boardSize << " x " << sizes.boardSize << ", line " << sizes.lineSize;
}

// Each comparison copies the board and scans it literally; a large board is compared some 60
// times over a game (a fault in the tallies stays in them, so the next comparison shows it), a
// small one after every stone.
int StonesBetweenChecks(std::int32_t boardSize) {
    return std::max(1, boardSize * boardSize / 64);
}

bool RandomTurnEnds(std::mt19937& random, int percent) {
    return std::uniform_int_distribution<int>(0, 99)(random) < percent;
}

class TalliesAgainstLiteral : public testing::TestWithParam<SizeCase> {};

// Every cell taken in a random order by a random side, the tallies begun on the empty board in
// one game and on a board already partly filled in the other; stones on taken cells and off the
// board change nothing.
TEST_P(TalliesAgainstLiteral, StoneByStone) {
    const SizeCase& sizes = GetParam();
    const std::int32_t n = sizes.boardSize;
    const int checkEvery = StonesBetweenChecks(n);
    std::mt19937 random(static_cast<std::uint32_t>(n * 7001 + sizes.lineSize));
    std::uniform_int_distribution<std::int32_t> side(cHuman, cComputer);
    for (int gameNumber = 0; gameNumber < 2; ++gameNumber) {
        auto game = GameAsFromRecord(n, sizes.lineSize, stgdefensive);
        const std::vector<TBoardCell> cells = ShuffledCells(n, random);
        const std::size_t untallied =
            gameNumber == 0 ? 0 : std::uniform_int_distribution<std::size_t>(1, cells.size() / 2)(random);
        for (std::size_t placed = 0; placed < cells.size(); ++placed) {
            if (placed == untallied) {
                SCOPED_TRACE(testing::Message() << "game " << gameNumber << ", counted after " << placed << " stones");
                ExpectTalliesAsLiterally(*game);
            }
            const TBoardCell cell = cells[placed];
            game->PlaceStone(cell.x, cell.y, side(random));
            if (placed > 0 && RandomTurnEnds(random, 10)) {
                const TBoardCell taken = cells[std::uniform_int_distribution<std::size_t>(0, placed - 1)(random)];
                game->PlaceStone(taken.x, taken.y, side(random));
                game->PlaceStone(0, cell.y, side(random));
                game->PlaceStone(cell.x, n + 1, side(random));
            }
            if (placed >= untallied && ((placed + 1) % checkEvery == 0 || placed + 1 == cells.size())) {
                SCOPED_TRACE(testing::Message() << "game " << gameNumber << ", stone " << placed + 1);
                ExpectTalliesAsLiterally(*game);
            }
        }
    }
}

// Whole games played on, as the board click plays them, with their tallies compared after each
// turn (after every few turns on the large boards).
void PlayOnAndCompare(tmorvelGame& game, const SizeCase& sizes, std::mt19937& random, int turns) {
    const std::int32_t n = sizes.boardSize;
    const int checkEvery = std::max(1, StonesBetweenChecks(n) / 2);
    for (int turn = 0; turns == 0 || turn < turns; ++turn) {
        if (game.IsGameOver()) break;
        std::int32_t x = 0;
        std::int32_t y = 0;
        ASSERT_TRUE(RandomEmptyCell(game, n, random, x, y));
        PlayTurn(game, x, y);
        if ((turn + 1) % checkEvery == 0) {
            SCOPED_TRACE(testing::Message() << "turn " << turn + 1 << " played on");
            ExpectTalliesAsLiterally(game);
        }
    }
    ExpectTalliesAsLiterally(game);
}

// Records as a file may hold them: cells named twice, cells off the board, the computer parts
// (-1, -1) and (0, 0). The loaded game's tallies are counted from its replayed board, and kept
// from there as the game goes on.
TEST_P(TalliesAgainstLiteral, GamesLoadedFromRecords) {
    const SizeCase& sizes = GetParam();
    const std::int32_t n = sizes.boardSize;
    std::mt19937 random(static_cast<std::uint32_t>(n * 313 + sizes.lineSize));
    std::uniform_int_distribution<std::int32_t> coordinate(-1, n + 1);
    for (tstrategy strategy : {stgdefensive, stgofensiveDefensive}) {
        SCOPED_TRACE(testing::Message() << "strategy " << int{strategy});
        tgameInfo record;
        record.setBoardSize(n);
        record.setLineSize(sizes.lineSize);
        record.setStrategy(strategy);
        const int recorded = std::uniform_int_distribution<int>(0, n * n / 3)(random);
        for (int index = 0; index < recorded; ++index) {
            TTurn turn;
            turn.px = coordinate(random);
            turn.py = coordinate(random);
            const int kind = std::uniform_int_distribution<int>(0, 9)(random);
            turn.sx = kind == 0 ? -1 : kind == 1 ? 0 : coordinate(random);
            turn.sy = kind == 0 ? -1 : kind == 1 ? 0 : coordinate(random);
            record.Moves().Add(turn);
        }
        std::unique_ptr<tmorvelGame> game = tmorvelGame::CreateFromInfo(record);
        ExpectTalliesAsLiterally(*game);
        PlayOnAndCompare(*game, sizes, random, sizes.turnsLimit);
    }
}

// Turns taken back and played again through the turn history, which builds a new game from the
// record each time, between turns played on.
TEST_P(TalliesAgainstLiteral, UndoAndRedoThroughTheTurnHistory) {
    const SizeCase& sizes = GetParam();
    const std::int32_t n = sizes.boardSize;
    std::mt19937 random(static_cast<std::uint32_t>(n * 5077 + sizes.lineSize));
    TTurnHistory history;
    std::unique_ptr<tmorvelGame> game = GameAsFromRecord(n, sizes.lineSize, stgofensiveDefensive);
    const int rounds = sizes.turnsLimit == 0 ? 12 : 4;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        PlayOnAndCompare(*game, sizes, random, std::uniform_int_distribution<int>(1, 3)(random));
        for (int undo = std::uniform_int_distribution<int>(1, 3)(random); undo > 0; --undo)
            if (auto earlier = history.Undo(*game)) game = std::move(earlier);
        ExpectTalliesAsLiterally(*game);
        if (RandomTurnEnds(random, 60))
            if (auto later = history.Redo(*game)) game = std::move(later);
        ExpectTalliesAsLiterally(*game);
    }
}

// Every edge of the sizes: a board of one cell, lines of one cell, lines as long as the board and
// longer than it (possible from a record), the largest board the arrays hold with its shortest and
// longest lines, and the slowest size of the benchmark.
INSTANTIATE_TEST_SUITE_P(Sizes, TalliesAgainstLiteral,
                         testing::Values(SizeCase{1, 1, 0}, SizeCase{2, 1, 0}, SizeCase{2, 2, 0}, SizeCase{3, 1, 0},
                                         SizeCase{3, 3, 0}, SizeCase{4, 4, 0}, SizeCase{4, 5, 0}, SizeCase{5, 3, 0},
                                         SizeCase{5, 5, 0}, SizeCase{6, 1, 0}, SizeCase{7, 2, 0}, SizeCase{8, 5, 0},
                                         SizeCase{10, 5, 0}, SizeCase{10, 10, 0}, SizeCase{12, 14, 0},
                                         SizeCase{13, 6, 0}, SizeCase{20, 19, 0}, SizeCase{31, 12, 30},
                                         SizeCase{45, 45, 0}, SizeCase{60, 5, 20}, SizeCase{99, 5, 6},
                                         SizeCase{99, 42, 4}, SizeCase{99, 99, 0}, SizeCase{100, 1, 4},
                                         SizeCase{100, 5, 4}, SizeCase{100, 99, 6}, SizeCase{100, 100, 0}),
                         Describe);

}  // namespace
