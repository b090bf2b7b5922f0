// Morvel Master's search speed: nodes per second and the depth it completes in a second, on
// middle-game positions of 15x15 and 20x20 with line 5 and on 99x99 with lines 5 and 42, and how
// far past its time limit the answer comes; nodes per CPU second at a fixed node budget, on a fresh
// engine and on one whose table is already in use; the board's stone put and taken alone; the
// memory a move takes; and how long a move of each level below the top takes.
//
//   taskset -c 2 build/bench/master_bench --benchmark_repetitions=3

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

#include "AllocationMeter.h"
#include "engine/master/MasterBoard.h"
#include "engine/master/MasterLevels.h"
#include "engine/master/MasterSearch.h"

namespace {

// A quiet middle game: stones of both sides in turn on seeded cells of the middle of the board,
// none of which leaves either side a cell that completes a line or makes two such cells, so that
// the search has no forced move to answer at once.
TMasterPosition MiddleGame(std::int32_t boardSize, std::int32_t lineSize, std::int32_t stones) {
    TMasterPosition position;
    position.boardSize = boardSize;
    position.lineSize = lineSize;
    position.cells.assign(static_cast<std::size_t>(boardSize * boardSize), 0);
    TMasterBoard board(boardSize, lineSize);
    std::mt19937 random(12345);
    const std::int32_t reach = std::min(boardSize / 2, 4 + stones / 8);
    std::uniform_int_distribution<std::int32_t> offset(-reach, reach);
    std::int32_t side = 0;
    for (std::int32_t placed = 0; placed < stones;) {
        const std::int32_t x = std::clamp(boardSize / 2 + offset(random), 0, boardSize - 1);
        const std::int32_t y = std::clamp(boardSize / 2 + offset(random), 0, boardSize - 1);
        const std::int32_t cell = board.Cell(x, y);
        if (!board.IsEmpty(cell)) continue;
        board.Place(cell, side);
        std::vector<std::int32_t> doubles;
        board.DoubleFourCells(0, doubles);
        board.DoubleFourCells(1, doubles);
        if (!board.WinCells(0).Empty() || !board.WinCells(1).Empty() || !doubles.empty()) {
            board.Remove(cell);
            continue;
        }
        position.cells[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(side + 1);
        side = 1 - side;
        ++placed;
    }
    position.sideToMove = side + 1;
    return position;
}

void BM_MasterSearch(benchmark::State& state) {
    const auto boardSize = static_cast<std::int32_t>(state.range(0));
    const auto lineSize = static_cast<std::int32_t>(state.range(1));
    const auto stones = static_cast<std::int32_t>(state.range(2));
    const std::int64_t timeMs = state.range(3);
    const TMasterPosition position = MiddleGame(boardSize, lineSize, stones);
    TMasterLimits limits;
    limits.timeMs = timeMs;
    std::int64_t nodes = 0;
    std::int64_t depth = 0;
    double overshoot = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const TMasterResult result = ChooseMasterMove(position, limits);
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(result.x);
        nodes += result.nodes;
        depth += result.depth;
        seconds += elapsed;
        overshoot = std::max(overshoot, elapsed * 1000.0 - static_cast<double>(timeMs));
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["nodes_per_second"] = static_cast<double>(nodes) / seconds;
    state.counters["depth"] = static_cast<double>(depth) / runs;
    state.counters["overshoot_ms"] = overshoot;
}

// The same positions searched to a fixed node budget, timed on the CPU: the search's own speed,
// which the machine's other load does not change as much as it does a wall-clock second.
void BM_MasterNodes(benchmark::State& state) {
    const auto boardSize = static_cast<std::int32_t>(state.range(0));
    const auto lineSize = static_cast<std::int32_t>(state.range(1));
    const auto stones = static_cast<std::int32_t>(state.range(2));
    const TMasterPosition position = MiddleGame(boardSize, lineSize, stones);
    TMasterLimits limits;
    limits.timeMs = 0;
    limits.nodes = state.range(3);
    std::int64_t nodes = 0;
    for (auto _ : state) {
        const TMasterResult result = ChooseMasterMove(position, limits);
        benchmark::DoNotOptimize(result.x);
        nodes += result.nodes;
    }
    state.counters["nodes_per_second"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

// The position mirrored left to right: the same game, with other hashes.
TMasterPosition Mirrored(const TMasterPosition& position) {
    TMasterPosition mirrored = position;
    const std::int32_t size = position.boardSize;
    for (std::int32_t y = 0; y < size; ++y)
        for (std::int32_t x = 0; x < size; ++x)
            mirrored.cells[static_cast<std::size_t>(y * size + x)] =
                position.cells[static_cast<std::size_t>(y * size + size - 1 - x)];
    return mirrored;
}

// The same searches on an engine whose table an earlier search has already written, as every move
// of a game after the first finds it: BM_MasterNodes also times the system making a new table's
// pages real as they are first written, about a third of its time on 99x99 with line 42. The
// earlier search, of the mirrored position with four times the nodes and not timed, leaves only
// entries of an older search whose positions this one never meets, which it treats as empty: it
// must find what a fresh engine finds, which is checked.
void BM_MasterNodesWarm(benchmark::State& state) {
    const auto boardSize = static_cast<std::int32_t>(state.range(0));
    const auto lineSize = static_cast<std::int32_t>(state.range(1));
    const auto stones = static_cast<std::int32_t>(state.range(2));
    const TMasterPosition position = MiddleGame(boardSize, lineSize, stones);
    const TMasterPosition mirrored = Mirrored(position);
    TMasterLimits limits;
    limits.timeMs = 0;
    limits.nodes = state.range(3);
    TMasterLimits warming = limits;
    warming.nodes = 4 * limits.nodes;
    const TMasterResult fresh = ChooseMasterMove(position, limits);
    std::int64_t nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto search = std::make_unique<TMasterSearch>();
        search->Choose(mirrored, warming);
        state.ResumeTiming();
        const TMasterResult result = search->Choose(position, limits);
        state.PauseTiming();
        if (result.x != fresh.x || result.y != fresh.y || result.score != fresh.score || result.nodes != fresh.nodes)
            state.SkipWithError("the search on a written table differs from a fresh engine's");
        search.reset();
        state.ResumeTiming();
        nodes += result.nodes;
    }
    state.counters["nodes_per_second"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

// A stone put and taken again on every near cell in turn: the board's update alone.
void BM_MasterBoardPlaceRemove(benchmark::State& state) {
    const auto boardSize = static_cast<std::int32_t>(state.range(0));
    const auto lineSize = static_cast<std::int32_t>(state.range(1));
    const auto stones = static_cast<std::int32_t>(state.range(2));
    const TMasterPosition position = MiddleGame(boardSize, lineSize, stones);
    TMasterBoard board(boardSize, lineSize);
    for (std::int32_t cell = 0; cell < boardSize * boardSize; ++cell)
        if (position.cells[static_cast<std::size_t>(cell)] != 0)
            board.Place(cell, position.cells[static_cast<std::size_t>(cell)] - 1);
    const std::vector<std::int32_t> near(board.NearCells().begin(), board.NearCells().end());
    std::int64_t moves = 0;
    for (auto _ : state) {
        for (std::int32_t cell : near) {
            board.Place(cell, 0);
            board.Remove(cell);
        }
        moves += static_cast<std::int64_t>(near.size());
    }
    state.counters["place_remove_per_second"] =
        benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
}

// Resident memory of the whole program, from the kernel's count of its pages.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    long long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What a move costs in memory: how much the program's resident memory grows with the first move
// on a new board (the transposition table at the default 64 MB, the board, the workers), and the
// most a later move holds at once through operator new.
void BM_MasterMoveMemory(benchmark::State& state) {
    const auto boardSize = static_cast<std::int32_t>(state.range(0));
    const auto lineSize = static_cast<std::int32_t>(state.range(1));
    const TMasterPosition position = MiddleGame(boardSize, lineSize, 20);
    TMasterLimits limits;
    limits.timeMs = 50;
    double firstMove = 0;
    double laterMove = 0;
    for (auto _ : state) {
        TMasterSearch search;
        const double before = ResidentMegabytes();
        benchmark::DoNotOptimize(search.Choose(position, limits).x);
        firstMove = ResidentMegabytes() - before;
        AllocationMeter::Start();
        benchmark::DoNotOptimize(search.Choose(position, limits).x);
        laterMove = static_cast<double>(AllocationMeter::Peak()) / 1024.0;
    }
    state.counters["first_move_resident_mb"] = firstMove;
    state.counters["later_move_allocated_kb"] = laterMove;
}

// One move of a level below the top (fixed by its node budget) with a fresh search, on a middle
// game: a level must answer within a second on 20x20.
void BM_MasterLevel(benchmark::State& state) {
    const auto level = static_cast<std::int32_t>(state.range(0));
    const auto boardSize = static_cast<std::int32_t>(state.range(1));
    const TMasterPosition position = MiddleGame(boardSize, 5, static_cast<std::int32_t>(state.range(2)));
    for (auto _ : state) {
        TMasterSearch search;
        const TMasterResult result = ChooseLevelMove(search, level, position, TMasterLimits{});
        benchmark::DoNotOptimize(result.x);
        state.counters["nodes"] = static_cast<double>(result.nodes);
    }
}

void LevelArguments(benchmark::internal::Benchmark* benchmark) {
    for (std::int32_t level = 1; level < cMasterLevelCount; ++level) benchmark->Args({level, 20, 24});
    benchmark->Args({cMasterLevelCount - 1, 15, 20});
    benchmark->Args({cMasterLevelCount - 1, 99, 26});
}

}  // namespace

BENCHMARK(BM_MasterMoveMemory)
    ->Args({15, 5})
    ->Args({40, 5})
    ->Args({99, 42})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// board, line, stones played by the greedy sides after the opening, node budget.
BENCHMARK(BM_MasterNodes)
    ->Args({15, 5, 20, 300000})
    ->Args({20, 5, 24, 300000})
    ->Args({99, 5, 26, 100000})
    ->Args({99, 42, 200, 30000})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_MasterNodesWarm)
    ->Args({15, 5, 20, 300000})
    ->Args({20, 5, 24, 300000})
    ->Args({99, 5, 26, 100000})
    ->Args({99, 42, 200, 30000})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_MasterBoardPlaceRemove)->Args({15, 5, 20})->Args({20, 5, 24})->Args({99, 42, 200});

BENCHMARK(BM_MasterLevel)->Apply(LevelArguments)->Unit(benchmark::kMillisecond)->UseRealTime();

// board, line, stones played by the greedy sides after the opening, time per move in ms.
BENCHMARK(BM_MasterSearch)
    ->Args({15, 5, 20, 1000})
    ->Args({20, 5, 24, 1000})
    ->Args({99, 5, 26, 1000})
    ->Args({99, 42, 200, 1000})
    ->Args({99, 5, 26, 100})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
