// What a reply costs when a brain gives it: the window's brain client sends TURN to pbrain-morvel,
// a separate process, and waits in the event loop for the answer, as the window does while the
// computer thinks. Compare brain_bench, where the same brain's sessions play in process: the
// difference is the round trip through the pipes and the event loop.
//
//   build/bench/brain_client_bench
//   taskset -c 2,3 build/bench/brain_client_bench --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <vector>

#include "ui/GomocupBrain.h"

namespace {

// The human's stones are scattered over a 20 x 20 board (every 37th cell, skipping taken ones),
// and the game is started afresh (outside the timing) after four of them, before either side could
// have five in a row.
void TurnAnswered(benchmark::State& state) {
    const int size = 20;
    TGomocupBrain brain;
    QEventLoop wait;
    bool answered = false;
    bool failed = false;
    std::vector<char> taken;
    QObject::connect(&brain, &TGomocupBrain::StartAnswered, &wait, [&] { wait.quit(); });
    QObject::connect(&brain, &TGomocupBrain::MoveAnswered, &wait, [&](quint64, int x, int y) {
        taken[static_cast<std::size_t>(y * size + x)] = 1;
        answered = true;
        wait.quit();
    });
    QString fault;
    QObject::connect(&brain, &TGomocupBrain::Misbehaved, &wait, [&](const QString& message) {
        fault = message;
        failed = true;
        wait.quit();
    });
    brain.Launch(PBRAIN_MORVEL);
    const auto restart = [&](bool first) {
        taken.assign(size * size, 0);
        first ? brain.Start(size) : brain.Restart();
        wait.exec();
    };
    restart(true);
    int moves = 0;
    for (auto _ : state) {
        if (moves == 4) {
            state.PauseTiming();
            restart(false);
            moves = 0;
            state.ResumeTiming();
        }
        std::size_t cell = static_cast<std::size_t>(moves * 37 + 21) % taken.size();
        while (taken[cell]) cell = (cell + 1) % taken.size();
        taken[cell] = 1;
        answered = false;
        brain.Turn(static_cast<int>(cell) % size, static_cast<int>(cell) / size, static_cast<quint64>(moves + 1));
        if (!answered && !failed) wait.exec();
        if (failed) {
            state.SkipWithError(fault.toStdString().c_str());
            break;
        }
        ++moves;
    }
}
BENCHMARK(TurnAnswered)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
