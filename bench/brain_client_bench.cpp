// What a reply costs when a brain gives it: the window's brain client sends TURN to pbrain-morvel,
// a separate process, and waits in the event loop for the answer, as the window does while the
// computer thinks. Compare brain_bench, where the same brain's sessions play in process: the
// difference is the round trip through the pipes and the event loop.
//
//   build/bench/brain_client_bench
//   taskset -c 2,3 build/bench/brain_client_bench --benchmark_repetitions=5
//
// FloodedEventLoop is the other side: a brain that writes without pause (yes(1) writing DEBUG
// lines, which the client reads and drops) and the event loop's longest turn meanwhile, which is
// what the player waits at most for a click or a key to be handled.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "ui/computer/GomocupBrain.h"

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

// The bytes a process has written so far, from /proc/PID/io.
double BytesWritten(qint64 pid) {
    QFile io(QString("/proc/%1/io").arg(pid));
    if (!io.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("wchar: ")) {
            return line.mid(7).toDouble();
        }
    }
    return 0;
}

// Each iteration runs the event loop for 100 ms; the argument is the length of the DEBUG lines
// (0: no brain at all, the event loop alone).
void FloodedEventLoop(benchmark::State& state) {
    const auto lineLength = static_cast<int>(state.range(0));
    TGomocupBrain brain;
    qint64 pid = 0;
    if (lineLength > 0) {
        brain.Launch("yes", {"DEBUG " + QString(lineLength - 7, 'x')});
        QProcess* process = brain.findChild<QProcess*>();
        process->waitForStarted();
        pid = process->processId();
    }
    QElapsedTimer clock;
    qint64 longest = 0;
    qint64 last = 0;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    const double writtenBefore = pid ? BytesWritten(pid) : 0;
    clock.start();
    tick.start();
    for (auto _ : state) {
        QEventLoop loop;
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
        loop.exec();
    }
    tick.stop();
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    state.counters["longest_turn_ms"] = static_cast<double>(longest) / 1e6;
    state.counters["read_MiB_per_s"] = pid ? (BytesWritten(pid) - writtenBefore) / seconds / (1 << 20) : 0;
}
BENCHMARK(FloodedEventLoop)->Arg(0)->Arg(8)->Arg(4096)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
