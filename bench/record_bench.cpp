// Saving and loading a whole 99x99 game: 4,900 turns, every cell filled. In memory the numbers are
// the reader's and writer's own; through a file they include the file system, and saving also the
// fsync that makes a save safe.
//
// Then the largest kind of file for its size: 10 MB of five million turns without properties
// ("01 00" each), read into a record and loaded into a game as the window does, with the most
// memory each held at once.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "AllocationMeter.h"
#include "engine/GameRecord.h"
#include "engine/MorvelU.h"
#include "record/GameFile.h"

namespace {
constexpr int cBoardSize = 99;
constexpr int cTurns = 4900;

void FillWholeGame(tgameInfo& record) {
    record.setBoardSize(cBoardSize);
    record.setLineSize(5);
    record.setStrategy(stgofensiveDefensive);
    for (int i = 0; i < cTurns; ++i) {
        const int human = 2 * i;
        const int computer = human + 1;
        record.Moves().Add(TTurn{human % cBoardSize + 1, human / cBoardSize + 1, computer % cBoardSize + 1,
                                 computer / cBoardSize + 1});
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
constexpr std::size_t cManyTurns = 5000000;

// Sizes 10 by 5 and the turns, each "01 00".
std::vector<char> ManyTurnsFile() {
    const std::string start = std::string("\xFF\x0A\x00TGAMEINFO\x00\x30\x10\x00\x00\x00\x00TPF0", 23) +
                              "\x09tgameInfo" +
                              std::string(
                                  "\x00\x08lineSize\x02\x05\x09"
                                  "boardSize\x02\x0A",
                                  24) +
                              "\x05Moves\x0E";
    std::vector<char> bytes(start.begin(), start.end());
    for (std::size_t i = 0; i < cManyTurns; ++i) bytes.insert(bytes.end(), {'\x01', '\x00'});
    bytes.insert(bytes.end(), {'\x00', '\x00', '\x00'});
    return bytes;
}

void ManyTurns(benchmark::State& state, bool loadIntoAGame) {
    const std::vector<char> bytes = ManyTurnsFile();
    const std::string file = ScratchFile();
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::size_t peak = 0;
    for (auto _ : state) {
        AllocationMeter::Start();
        tgameInfo record;
        ReadGameFile(file, record);
        if (loadIntoAGame) {
            const auto game = tmorvelGame::CreateFromInfo(std::move(record));
            benchmark::DoNotOptimize(game->TurnNumber());
        }
        benchmark::DoNotOptimize(record.Moves().Count());
        peak = AllocationMeter::Peak();
    }
    std::filesystem::remove(file);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["peak_per_file_byte"] = static_cast<double>(peak) / static_cast<double>(bytes.size());
}

void ReadManyTurnsFile(benchmark::State& state) {
    ManyTurns(state, false);
}

void LoadManyTurnsFile(benchmark::State& state) {
    ManyTurns(state, true);
}
}  // namespace

BENCHMARK(WriteInMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadInMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteToFile)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ReadFromFile)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ReadManyTurnsFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LoadManyTurnsFile)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
