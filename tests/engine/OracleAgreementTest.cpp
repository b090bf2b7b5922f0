#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <tuple>

#include "EngineTestPeer.h"
#include "TurnCycle.h"
#include "engine/MorvelU.h"
#include "engine/VectorLanes.h"
#include "oracle/ReferenceGame.h"

// The engine's sweeps against the reference game, which steps every window cell by cell as the
// rules read: the same calls in the same order must give the same counts, the same winner, the
// same weights bit for bit and the same replies.
namespace {

void ExpectSameBoard(const tmorvelGame& engine, const ReferenceGame& reference) {
    const std::int32_t n = engine.GetBoardSize();
    for (std::int32_t y = 0; y <= n + 1; ++y)
        for (std::int32_t x = 0; x <= n + 1; ++x) ASSERT_EQ(engine.GetCell(x, y), reference.GetCell(x, y));
}

// Weights compared as bit patterns, so that even a difference in the last bit shows.
void ExpectSameWeights(const tmorvelGame& engine, const ReferenceGame& reference) {
    const std::int32_t n = engine.GetBoardSize();
    for (std::int32_t y = 1; y <= n; ++y)
        for (std::int32_t x = 1; x <= n; ++x) {
            const double ours = engine.GetWeight(x, y);
            const double theirs = reference.GetWeight(x, y);
            ASSERT_EQ(std::memcmp(&ours, &theirs, sizeof ours), 0)
                << "cell (" << x << ", " << y << "): " << ours << " against " << theirs;
        }
}

// The calls of one position, in one of three orders, each followed by a look at the winner that
// they share: scans first, the tie test first, or the game-over test first (so that each meets a
// winner still 0 as well as one already set).
void ExpectSameAnswers(tmorvelGame& engine, ReferenceGame& reference, int order) {
    if (order == 1) {
        ASSERT_EQ(engine.IsTie(), reference.IsTie());
        ASSERT_EQ(engine.Winner(), reference.Winner());
    }
    if (order == 2) {
        ASSERT_EQ(engine.IsGameOver(), reference.IsGameOver());
        ASSERT_EQ(engine.Winner(), reference.Winner());
    }
    for (bool humanSide : {true, false}) {
        ASSERT_EQ(tmorvelGameTestPeer::ScanLines(engine, humanSide, false), reference.ScanLines(humanSide, false));
        ASSERT_EQ(engine.Winner(), reference.Winner());
    }
    ASSERT_EQ(tmorvelGameTestPeer::IsBoardFull(engine), reference.IsBoardFull());
    ASSERT_EQ(engine.IsTie(), reference.IsTie());
    ASSERT_EQ(engine.IsGameOver(), reference.IsGameOver());
    ASSERT_EQ(engine.Winner(), reference.Winner());
    std::int32_t ourX = -7;
    std::int32_t ourY = -7;
    std::int32_t theirX = -9;
    std::int32_t theirY = -9;
    ASSERT_EQ(engine.ChooseMove(ourX, ourY), reference.ChooseMove(theirX, theirY));
    ASSERT_EQ(ourX, theirX);
    ASSERT_EQ(ourY, theirY);
    ASSERT_EQ(engine.Winner(), reference.Winner());
    ExpectSameWeights(engine, reference);
}

struct SizeClass {
    std::int32_t boardSize;
    std::int32_t lineSize;
    int positions;   // random positions per fill level and strategy
    int wholeGames;  // games played to the end per strategy
    int turnsLimit;  // 0: to the end; otherwise games stop after this many turns
};

// Each size on both lane widths of the sweeps; the AVX2 ones where the processor has them.
using SweepCase = std::tuple<SizeClass, bool>;

std::string Describe(const testing::TestParamInfo<SweepCase>& info) {
    const SizeClass& sizes = std::get<0>(info.param);
    return "Board" + std::to_string(sizes.boardSize) + "Line" + std::to_string(sizes.lineSize) +
           (std::get<1>(info.param) ? "Avx2" : "Baseline");
}

void PrintTo(const SizeClass& sizes, std::ostream* out) {
    *out << sizes.boardSize << " x " << sizes.boardSize << ", line " << sizes.lineSize;
}

class SweepsAgainstReference : public testing::TestWithParam<SweepCase> {
protected:
    void SetUp() override {
        const bool avx2 = std::get<1>(GetParam());
        if (avx2 && !lanes::ProcessorHasAvx2()) GTEST_SKIP() << "this processor has no AVX2";
        chosenLanes.emplace(avx2);
    }
    void TearDown() override { chosenLanes.reset(); }

private:
    std::optional<TChosenLanes> chosenLanes;
};

TEST_P(SweepsAgainstReference, RandomPositions) {
    const SizeClass& sizes = std::get<0>(GetParam());
    std::mt19937 random(static_cast<std::uint32_t>(sizes.boardSize * 131 + sizes.lineSize));
    for (tstrategy strategy : {stgdefensive, stgofensiveDefensive})
        for (double fill : {0.0, 0.03, 0.2, 0.5, 0.85, 1.0})
            for (int position = 0; position < sizes.positions; ++position) {
                const std::uint32_t seed = random();
                for (int order = 0; order < 3; ++order) {
                    SCOPED_TRACE(testing::Message() << "fill " << fill << ", position " << position << ", strategy "
                                                    << int{strategy} << ", order " << order);
                    auto engine = GameAsFromRecord(sizes.boardSize, sizes.lineSize, strategy);
                    ReferenceGame reference(sizes.boardSize, sizes.lineSize, strategy);
                    std::mt19937 placement(seed);
                    std::mt19937 samePlacement(seed);
                    ScatterStones(*engine, sizes.boardSize, fill, placement);
                    ScatterStones(reference, sizes.boardSize, fill, samePlacement);
                    ExpectSameBoard(*engine, reference);
                    ExpectSameAnswers(*engine, reference, order);
                    // The weighing scans report open windows and complete ones like the others.
                    ASSERT_EQ(tmorvelGameTestPeer::WeighLines(*engine, order == 1),
                              reference.ScanLines(order == 1, true));
                    ASSERT_EQ(engine->Winner(), reference.Winner());
                    ExpectSameWeights(*engine, reference);
                }
            }
}

TEST_P(SweepsAgainstReference, Games) {
    const SizeClass& sizes = std::get<0>(GetParam());
    std::mt19937 random(static_cast<std::uint32_t>(sizes.boardSize * 977 + sizes.lineSize));
    for (tstrategy strategy : {stgdefensive, stgofensiveDefensive})
        for (int gameNumber = 0; gameNumber < sizes.wholeGames; ++gameNumber) {
            SCOPED_TRACE(testing::Message() << "game " << gameNumber << ", strategy " << int{strategy});
            auto engine = GameAsFromRecord(sizes.boardSize, sizes.lineSize, strategy);
            ReferenceGame reference(sizes.boardSize, sizes.lineSize, strategy);
            for (int turn = 0; sizes.turnsLimit == 0 || turn < sizes.turnsLimit; ++turn) {
                const bool over = engine->IsGameOver();
                ASSERT_EQ(over, reference.IsGameOver());
                ASSERT_EQ(engine->Winner(), reference.Winner());
                if (over) break;
                std::int32_t x = 0;
                std::int32_t y = 0;
                ASSERT_TRUE(RandomEmptyCell(*engine, sizes.boardSize, random, x, y));
                const TTurnOutcome ours = PlayTurn(*engine, x, y);
                const TTurnOutcome theirs = PlayTurn(reference, x, y);
                ASSERT_EQ(ours.humanWon, theirs.humanWon);
                ASSERT_EQ(ours.replied, theirs.replied);
                ASSERT_EQ(ours.sx, theirs.sx);
                ASSERT_EQ(ours.sy, theirs.sy);
                ASSERT_EQ(ours.computerWon, theirs.computerWon);
                ASSERT_EQ(ours.tie, theirs.tie);
                ASSERT_EQ(engine->Winner(), reference.Winner());
                if (!ours.humanWon) ExpectSameWeights(*engine, reference);
            }
            ExpectSameBoard(*engine, reference);
            ASSERT_EQ(engine->Turns().Count(), reference.Turns().size());
            for (std::size_t i = 0; i < reference.Turns().size(); ++i) {
                const TTurn turn = engine->Turns().Item(i);
                EXPECT_EQ((std::array<std::int32_t, 4>{turn.px, turn.py, turn.sx, turn.sy}), reference.Turns()[i]);
            }
        }
}

// From the smallest board to the largest, with short and long lines; the largest boards get few
// positions and games cut short, since the reference steps every cell of every window.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SweepsAgainstReference,
    testing::Combine(testing::Values(SizeClass{3, 3, 6, 12, 0}, SizeClass{4, 4, 4, 8, 0}, SizeClass{5, 3, 6, 10, 0},
                                     SizeClass{5, 4, 6, 10, 0}, SizeClass{5, 5, 4, 8, 0}, SizeClass{6, 1, 2, 2, 0},
                                     SizeClass{7, 2, 3, 3, 0}, SizeClass{8, 5, 4, 6, 0}, SizeClass{10, 5, 4, 6, 0},
                                     SizeClass{10, 10, 3, 4, 0}, SizeClass{13, 6, 3, 3, 0}, SizeClass{17, 9, 2, 2, 0},
                                     SizeClass{20, 5, 2, 2, 0}, SizeClass{31, 12, 1, 1, 40}, SizeClass{45, 45, 1, 1, 0},
                                     SizeClass{60, 5, 1, 1, 25}, SizeClass{99, 5, 1, 1, 8}, SizeClass{99, 42, 1, 1, 6},
                                     SizeClass{99, 99, 1, 1, 0}, SizeClass{100, 100, 1, 1, 0},
                                     SizeClass{100, 1, 1, 0, 0}, SizeClass{12, 14, 2, 1, 0}),
                     testing::Bool()),
    Describe);

}  // namespace
