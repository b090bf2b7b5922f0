// Saving and loading a whole 99x99 game: 4,900 turns, every cell filled. In memory the numbers are
// the reader's and writer's own; through a file they include the file system, and saving also the
// fsync that makes a save safe.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/GameRecord.h"
#include "record/GameFile.h"

namespace {
constexpr int cBoardSize = 99;
constexpr int cTurns = 4900;

void FillWholeGame(tgameInfo& record) {
    record.setBoardSize(cBoardSize);
    record.setLineSize(5);
    record.setStrategy(stgofensiveDefensive);
    for (int i = 0; i < cTurns; ++i) {
        TTurn& turn = *record.Moves().Add();
        const int human = 2 * i;
        const int computer = human + 1;
        turn.px = human % cBoardSize + 1;
        turn.py = human / cBoardSize + 1;
        turn.sx = computer % cBoardSize + 1;
        turn.sy = computer / cBoardSize + 1;
    }
}

std::string ScratchFile() {
    return (std::filesystem::temp_directory_path() / ("morvel-bench-" + std::to_string(::getpid()) + ".mvl")).string();
}

void WriteInMemory(benchmark::State& state) {
    tgameInfo record;
    FillWholeGame(record);
    std::size_t size = 0;
    for (auto _ : state) {
        const auto bytes = WriteGameData(record);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    state.counters["file_bytes"] = static_cast<double>(size);
}

void ReadInMemory(benchmark::State& state) {
    tgameInfo record;
    FillWholeGame(record);
    const auto bytes = WriteGameData(record);
    for (auto _ : state) {
        tgameInfo back;
        ReadGameData(bytes.data(), bytes.size(), back);
        benchmark::DoNotOptimize(back.Moves().Count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void WriteToFile(benchmark::State& state) {
    tgameInfo record;
    FillWholeGame(record);
    const std::size_t size = WriteGameData(record).size();
    const std::string file = ScratchFile();
    for (auto _ : state) WriteGameFile(file, record);
    std::filesystem::remove(file);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void ReadFromFile(benchmark::State& state) {
    tgameInfo record;
    FillWholeGame(record);
    const std::size_t size = WriteGameData(record).size();
    const std::string file = ScratchFile();
    WriteGameFile(file, record);
    for (auto _ : state) {
        tgameInfo back;
        ReadGameFile(file, back);
        benchmark::DoNotOptimize(back.Moves().Count());
    }
    std::filesystem::remove(file);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
}  // namespace

BENCHMARK(WriteInMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadInMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteToFile)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ReadFromFile)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
