// The engine's move choice and one whole turn, beside the same work done by the reference game
// of the tests, which steps every cell of every window as the rules read, and beside the turn's
// floor, its merges alone (FloorBenchmark). After the usual output a table gives the times and
// their ratios for every position.
//
//   build/bench/engine_bench                      # everything, about a minute
//   build/bench/engine_bench --benchmark_filter=99x99
//   taskset -c 2 build/bench/engine_bench --benchmark_repetitions=5   # steadier: one core, best of 5

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "engine/BoardCell.h"
#include "engine/MorvelU.h"
#include "engine/TurnPlay.h"
#include "engine/VectorLanes.h"
#include "engine/WeightMerge.h"
#include "oracle/ReferenceGame.h"

// Every allocation of the program is counted, so that the output shows that a move choice
// allocates nothing and a turn only the item that records it.
namespace {
std::size_t allocations = 0;
}  // namespace

// Both kept out of line: inlined, GCC sees malloc paired with a delete expression and warns.
__attribute__((noinline)) void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* memory) noexcept {
    std::free(memory);
}
__attribute__((noinline)) void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

// A board before the human's click: its stones (human and computer alternately, as in a game) and
// the empty cell the human plays next. Neither side has a complete line, and the human's stone
// does not complete one, so the turn runs every step.
struct Position {
    std::int32_t boardSize;
    std::int32_t lineSize;
    int fillPercent;
    tstrategy strategy;
    std::vector<TBoardStone> stones;
    std::int32_t humanX = 0;
    std::int32_t humanY = 0;
};

template <class Game>
void SetUpBoard(Game& game, const Position& position) {
    for (const TBoardStone& stone : position.stones) game.PlaceStone(stone.x, stone.y, stone.code);
}

Position MakePosition(std::int32_t boardSize, std::int32_t lineSize, int fillPercent, tstrategy strategy) {
    Position position{boardSize, lineSize, fillPercent, strategy, {}};
    if (fillPercent == 0) {
        position.humanX = position.humanY = (boardSize + 1) / 2;
        return position;
    }
    std::vector<TBoardStone> cells;
    for (std::int32_t y = 1; y <= boardSize; ++y)
        for (std::int32_t x = 1; x <= boardSize; ++x) cells.push_back({x, y, 0});
    const std::size_t stoneCount = cells.size() * fillPercent / 100;
    for (std::uint32_t seed = 1;; ++seed) {
        std::mt19937 random(seed * 7919 + boardSize * 101 + lineSize);
        std::shuffle(cells.begin(), cells.end(), random);
        position.stones.assign(cells.begin(), cells.begin() + stoneCount);
        for (std::size_t i = 0; i < stoneCount; ++i) position.stones[i].code = i % 2 ? cComputer : cHuman;
        tmorvelGame game(boardSize, lineSize);
        SetUpBoard(game, position);
        if (game.IsGameOver()) continue;
        position.humanX = cells[stoneCount].x;
        position.humanY = cells[stoneCount].y;
        game.PlaceStone(position.humanX, position.humanY, cHuman);
        if (!game.HasWon(true)) return position;
    }
}

std::unique_ptr<tmorvelGame> MakeGame(const Position& position, tmorvelGame*) {
    auto game = std::make_unique<tmorvelGame>(position.boardSize, position.lineSize);
    game->SetStrategy(position.strategy);
    SetUpBoard(*game, position);
    return game;
}

std::unique_ptr<ReferenceGame> MakeGame(const Position& position, ReferenceGame*) {
    auto game = std::make_unique<ReferenceGame>(position.boardSize, position.lineSize, position.strategy);
    SetUpBoard(*game, position);
    return game;
}

// One click as the main window's handler drives the engine: the test for a running game, then the
// turn operation.
template <class Game>
void ClickTurn(Game& game, const Position& position) {
    if (game.IsGameOver()) return;
    benchmark::DoNotOptimize(PlayTurn(game, position.humanX, position.humanY));
}

template <class Game>
void ChooseMoveBenchmark(benchmark::State& state, const Position& position) {
    auto game = MakeGame(position, static_cast<Game*>(nullptr));
    const std::size_t before = allocations;
    for (auto _ : state) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        benchmark::DoNotOptimize(game->ChooseMove(x, y));
        benchmark::DoNotOptimize(x);
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocations - before), benchmark::Counter::kAvgIterations);
}

// Each turn starts from a fresh copy of the position (stones cannot be taken back), standing as a
// game in play stands before a click: the previous turn ended with IsTie, which leaves the engine
// keeping its tallies of windows. Only the turn itself is timed.
template <class Game>
void TurnBenchmark(benchmark::State& state, const Position& position) {
    std::size_t turnAllocations = 0;
    for (auto _ : state) {
        auto game = MakeGame(position, static_cast<Game*>(nullptr));
        game->IsTie();
        const std::size_t before = allocations;
        const auto start = std::chrono::steady_clock::now();
        ClickTurn(*game, position);
        const auto end = std::chrono::steady_clock::now();
        turnAllocations += allocations - before;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(turnAllocations), benchmark::Counter::kAvgIterations);
}

// Every window's value merged into each of its cells, for one side: windows x lineSize merges, in
// runs as long and over the same cells as the engine's sweeps make them (all anchor rows of one
// anchor column at a time, one step of the window after the other).
template <class Lanes>
[[gnu::always_inline]] inline void MergeEveryWindow(double (*weights)[cMaxBoardSize + 1], const double* values,
                                                    std::int32_t n, std::int32_t lineSize) {
    const std::int32_t positions = n - lineSize + 1;
    for (std::int32_t anchor = 1; anchor <= positions; ++anchor)  // rows
        for (std::int32_t step = 0; step < lineSize; ++step) MergeRun<Lanes>(&weights[anchor + step][1], values, n);
    for (std::int32_t x = 1; x <= n; ++x)  // columns
        for (std::int32_t step = 0; step < lineSize; ++step) MergeRun<Lanes>(&weights[x][1 + step], values, positions);
    for (std::int32_t anchor = 1; anchor <= positions; ++anchor)  // diagonals
        for (std::int32_t step = 0; step < lineSize; ++step)
            MergeRun<Lanes>(&weights[anchor + step][1 + step], values, positions);
    for (std::int32_t anchor = n; anchor >= lineSize; --anchor)  // anti-diagonals
        for (std::int32_t step = 0; step < lineSize; ++step)
            MergeRun<Lanes>(&weights[anchor - step][1 + step], values, positions);
}

void MergeEveryWindowOnBaseline(double (*weights)[cMaxBoardSize + 1], const double* values, std::int32_t n,
                                std::int32_t lineSize) {
    MergeEveryWindow<lanes::TBaseline>(weights, values, n, lineSize);
}

[[gnu::target("avx2")]] void MergeEveryWindowOnAvx2(double (*weights)[cMaxBoardSize + 1], const double* values,
                                                    std::int32_t n, std::int32_t lineSize) {
    MergeEveryWindow<lanes::TAvx2>(weights, values, n, lineSize);
}

// The floor of a turn: the merges of its move choice and nothing else. Every window of a weighed
// side (the human's, and with stgofensiveDefensive the computer's too) merges its value into each
// of its lineSize cells, sides x windows x lineSize merges, through the engine's own merge of a
// run of cells (MergeRun) with the lanes the engine takes. Left out: the counting of stones, the
// windows' values, the outcome tests, the clearing, the bonus, the marks, the pick and the turn
// record. A turn that merges every window's value into its cells, as the rules do, cannot take
// less; how close a turn comes to this is the cost of everything else.
void FloorBenchmark(benchmark::State& state, const Position& position) {
    const auto weights = std::make_unique<double[][cMaxBoardSize + 1]>(cMaxBoardSize + 1);
    // Aligned as the engine aligns its windows' values. Zero for every window: a constant value
    // costs no more than the changing ones of a turn.
    alignas(lanes::TAvx2::cBytes) const double values[cMaxBoardSize] = {};
    const int sides = position.strategy == stgofensiveDefensive ? 2 : 1;
    const auto merge = lanes::ProcessorHasAvx2() ? MergeEveryWindowOnAvx2 : MergeEveryWindowOnBaseline;
    for (auto _ : state) {
        for (int side = 0; side < sides; ++side) merge(weights.get(), values, position.boardSize, position.lineSize);
        benchmark::ClobberMemory();
    }
}

double Fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

std::string PositionName(const Position& position) {
    return std::to_string(position.boardSize) + "x" + std::to_string(position.boardSize) + "/line" +
           std::to_string(position.lineSize) + "/fill" + std::to_string(position.fillPercent) + "/" +
           (position.strategy == stgdefensive ? "defensive" : "offensive");
}

// Keeps the console output and remembers each benchmark's time per iteration for the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With --benchmark_repetitions the fastest repetition stands for the benchmark (the least
        // disturbed by whatever else runs on the machine); otherwise its one run.
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min")
                fastest[name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration)
                microseconds[name] = run.GetAdjustedRealTime();
        }
    }

    double Time(const std::string& name) const {
        for (const auto* times : {&fastest, &microseconds})
            for (const auto& [runName, time] : *times)
                if (runName.rfind(name, 0) == 0) return time;
        return 0.0;
    }

private:
    std::map<std::string, double> microseconds;
    std::map<std::string, double> fastest;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<Position> positions;
    const std::int32_t sizes[3][2] = {{10, 5}, {99, 5}, {99, 42}};
    for (const auto& size : sizes)
        for (int fill : {0, 20})
            for (tstrategy strategy : {stgdefensive, stgofensiveDefensive})
                positions.push_back(MakePosition(size[0], size[1], fill, strategy));

    for (const Position& position : positions) {
        const std::string name = PositionName(position);
        benchmark::RegisterBenchmark(("ChooseMove/" + name).c_str(), ChooseMoveBenchmark<tmorvelGame>, position)
            ->Unit(benchmark::kMicrosecond)
            ->ComputeStatistics("min", Fastest);
        benchmark::RegisterBenchmark(("ReferenceChooseMove/" + name).c_str(), ChooseMoveBenchmark<ReferenceGame>,
                                     position)
            ->Unit(benchmark::kMicrosecond)
            ->ComputeStatistics("min", Fastest);
        benchmark::RegisterBenchmark(("Turn/" + name).c_str(), TurnBenchmark<tmorvelGame>, position)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->ComputeStatistics("min", Fastest);
        benchmark::RegisterBenchmark(("ReferenceTurn/" + name).c_str(), TurnBenchmark<ReferenceGame>, position)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->ComputeStatistics("min", Fastest);
        benchmark::RegisterBenchmark(("Floor/" + name).c_str(), FloorBenchmark, position)
            ->Unit(benchmark::kMicrosecond)
            ->ComputeStatistics("min", Fastest);
    }

    benchmark::AddCustomContext("lanes", lanes::ProcessorHasAvx2() ? "32 bytes (AVX2)" : "16 bytes (SSE2)");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf(
        "\n| board | line | fill | strategy | ChooseMove (us) | reference (us) | ratio | turn (us) | "
        "reference (us) | ratio | floor (us) | turn / floor |\n|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (const Position& position : positions) {
        const std::string name = PositionName(position);
        const double choose = reporter.Time("ChooseMove/" + name);
        const double referenceChoose = reporter.Time("ReferenceChooseMove/" + name);
        const double turn = reporter.Time("Turn/" + name);
        const double referenceTurn = reporter.Time("ReferenceTurn/" + name);
        const double floor = reporter.Time("Floor/" + name);
        if (choose == 0.0 && turn == 0.0) continue;
        std::printf("| %dx%d | %d | %d%% | %s | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.2f |\n",
                    position.boardSize, position.boardSize, position.lineSize, position.fillPercent,
                    position.strategy == stgdefensive ? "defensive" : "offensive", choose, referenceChoose,
                    choose > 0.0 ? referenceChoose / choose : 0.0, turn, referenceTurn,
                    turn > 0.0 ? referenceTurn / turn : 0.0, floor, floor > 0.0 ? turn / floor : 0.0);
    }
    return 0;
}
