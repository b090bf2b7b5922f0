// One whole click in the real main window, from the press of the mouse button over an empty cell
// to the moment the turn box shows the next turn: what the press repaints, then on the release the
// human's stone, the computer's reply, both repaints, the weight panel and every paint that the
// turn leaves pending. The window runs on Qt's
// offscreen platform unless QT_QPA_PLATFORM says otherwise (QT_QPA_PLATFORM=xcb with DISPLAY set
// measures against an X server, Xvfb for instance).
//
//   build/bench/ui_bench
//   QT_QPA_PLATFORM=xcb DISPLAY=:109 build/bench/ui_bench --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/MorvelU.h"
#include "platform/widgets/DrawGrid.h"
#include "platform/widgets/SpinEdit.h"
#include "ui/MainU.h"

namespace {

// Answers the new-game dialog with the given sizes, and closes any message box, so that nothing
// modal waits for a person.
class Answers : public QObject {
public:
    Answers() {
        timer.setInterval(0);
        connect(&timer, &QTimer::timeout, this, [this] { Tick(); });
        timer.start();
    }
    int size = 10;
    int lineSize = 5;

private:
    void Tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box->accept();
            return;
        }
        auto* sizeBox = modal->findChild<TSpinEdit*>("speSize");
        auto* lineBox = modal->findChild<TSpinEdit*>("speLineSize");
        auto* ok = modal->findChild<QPushButton*>("btnOk");
        if (sizeBox && lineBox && ok) {
            sizeBox->SetValue(size);
            lineBox->SetValue(lineSize);
            ok->click();
        }
    }
    QTimer timer;
};

struct Setup {
    int size;
    int lineSize;
    int width;  // 0: the window's own size
    int height;
    std::vector<const char*> options = {};  // the View options turned on, by their actions' names
};

// The board's empty cells on view, in a fixed shuffled order, for the human to play (those that a
// reply scrolled out of view are passed over when their turn comes).
std::vector<TGridCoord> EmptyCellsOnView(const TfrmMain& window, const TDrawGrid& board, std::mt19937& random) {
    std::vector<TGridCoord> cells;
    const tmorvelGame& game = *window.Game();
    for (int row = 1; row <= game.GetBoardSize(); ++row) {
        for (int col = 1; col <= game.GetBoardSize(); ++col) {
            const QRect rect = board.CellRect(col, row);
            if (game.GetCell(col, row) == 0 && !rect.isEmpty() && board.viewport()->rect().contains(rect)) {
                cells.push_back(TGridCoord{col, row});
            }
        }
    }
    std::shuffle(cells.begin(), cells.end(), random);
    return cells;
}

void StartGame(TfrmMain& window, Answers& answers, const Setup& setup) {
    answers.size = setup.size;
    answers.lineSize = setup.lineSize;
    window.findChild<QAction*>("NewGame1")->trigger();
    QApplication::processEvents();
}

void OneClick(benchmark::State& state, Setup setup) {
    Answers answers;
    TfrmMain window;
    window.show();
    if (setup.width > 0) {
        window.resize(setup.width, setup.height);
    }
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was not shown");
        return;
    }
    for (const char* option : setup.options) {
        window.findChild<QAction*>(option)->trigger();
    }
    auto& board = *window.findChild<TDrawGrid*>("dgboard");
    auto& turnBox = *window.findChild<QLineEdit*>("edtTurn");
    std::mt19937 random(7);
    // A game runs for a fifth of the board's cells at most (a fresh one then starts), so that the
    // boards measured are between empty and a fifth full.
    const int turnsPerGame = std::max(4, setup.size * setup.size / 10);
    int turnsLeft = 0;
    int ignored = 0;
    std::vector<TGridCoord> cells;
    for (auto _ : state) {
        state.PauseTiming();
        while (turnsLeft == 0 || cells.empty() || window.Game()->Winner() != 0 ||
               window.Game()->GetCell(cells.back().col, cells.back().row) != 0 ||
               !board.viewport()->rect().contains(board.CellRect(cells.back().col, cells.back().row))) {
            if (turnsLeft == 0 || cells.empty() || window.Game()->Winner() != 0) {
                StartGame(window, answers, setup);
                turnsLeft = turnsPerGame;
                cells = EmptyCellsOnView(window, board, random);
            } else {
                cells.pop_back();
            }
        }
        const TGridCoord cell = cells.back();
        cells.pop_back();
        --turnsLeft;
        const QPoint point = board.CellRect(cell.col, cell.row).center();
        const QString before = turnBox.text();
        state.ResumeTiming();

        QTest::mousePress(board.viewport(), Qt::LeftButton, Qt::NoModifier, point);
        // What the press repaints is painted before the release, as between a person's two.
        QApplication::processEvents();
        QTest::mouseRelease(board.viewport(), Qt::LeftButton, Qt::NoModifier, point);
        // The turn box is painted with the other pending paints.
        QApplication::processEvents();

        state.PauseTiming();
        // A tied game ignores the click; the next turn starts a fresh game.
        if (turnBox.text() == before) {
            turnsLeft = 0;
            ++ignored;
        }
        state.ResumeTiming();
    }
    state.counters["ignored_clicks"] = ignored;
    state.counters["visible_cells"] =
        static_cast<double>((board.viewport()->width() / (board.DefaultColWidth() + 1)) *
                            (board.viewport()->height() / (board.DefaultRowHeight() + 1)));
    window.close();
}

}  // namespace

BENCHMARK_CAPTURE(OneClick, 10x10_line5_default_window, Setup{10, 5, 0, 0})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneClick, 99x99_line5_default_window, Setup{99, 5, 0, 0})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneClick, 99x99_line42_default_window, Setup{99, 42, 0, 0})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneClick, 10x10_line5_1600x1150, Setup{10, 5, 1600, 1150})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneClick, 99x99_line5_1600x1150, Setup{99, 5, 1600, 1150})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneClick, 99x99_line42_1600x1150, Setup{99, 42, 1600, 1150})->Unit(benchmark::kMillisecond);
// With marks a turn repaints two cells more; with the weights shown the weight panel and the
// tinted board follow the move choice.
BENCHMARK_CAPTURE(OneClick, 99x99_line5_1600x1150_marks, Setup{99, 5, 1600, 1150, {"miMarks"}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneClick, 99x99_line5_1600x1150_weights, Setup{99, 5, 1600, 1150, {"miWeights"}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneClick, 99x99_line5_1600x1150_weights_marks, Setup{99, 5, 1600, 1150, {"miWeights", "miMarks"}})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
