#include "ui/computer/MasterSearchThread.h"

#include <QMetaObject>
#include <algorithm>

#include "engine/master/MasterLevels.h"
#include "engine/master/MasterPositionOf.h"
#include "engine/master/MasterSearch.h"

namespace {

// The search may use a few cores on the boards where that pays (it uses one above 20x20).
int SearchThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 1u, 4u));
}

// The outlook after the computer's move, when the move leaves the game open: not after a win in
// one, nor when no move was found.
bool JudgeMove(const TMasterPosition& position, const TMasterResult& result, TMasterOutlook& outlook,
               const std::atomic<bool>& stop) {
    const TBoardCell cell{result.x, result.y};
    if (position.sideToMove != 2 || !cell.IsCell() || result.score == cMasterWinScore - 1) {
        return false;
    }
    TMasterPosition after = position;
    after.cells[static_cast<std::size_t>((cell.y - 1) * position.boardSize + cell.x - 1)] = 2;
    after.sideToMove = 1;
    outlook = FindMasterOutlook(after, result, &stop);
    return true;
}

}  // namespace

TMasterSearchThread::TMasterSearchThread(QObject* parent)
    : QObject(parent), engine(std::make_unique<TMasterSearch>()) {}

TMasterSearchThread::~TMasterSearchThread() {
    Stop();
}

void TMasterSearchThread::Think(const tmorvelGame& game, int milliseconds, int level, std::int32_t side) {
    Stop();
    TMasterPosition position = MasterPositionOf(game, side);
    TMasterLimits limits;
    limits.timeMs = milliseconds;
    limits.threads = SearchThreads();
    stop = false;
    thinking = true;
    const std::uint64_t search = ++searches;
    worker = std::thread([this, position = std::move(position), limits, level, search, judge = judging] {
        TAnswer answer;
        try {
            answer.result = ChooseLevelMove(*engine, level, position, limits, &stop);
            answer.judged = judge && !stop && JudgeMove(position, answer.result, answer.outlook, stop);
        } catch (...) {
            // No answer: (0, 0), which leaves the move to Morvel's own choice.
            answer = TAnswer();
        }
        // Delivered on the window's thread; dropped by Qt if this object is gone by then.
        QMetaObject::invokeMethod(
            this, [this, search, answer] { Finished(search, answer); }, Qt::QueuedConnection);
    });
}

void TMasterSearchThread::Stop() {
    ++searches;
    thinking = false;
    stop = true;
    if (worker.joinable()) {
        worker.join();
    }
}

void TMasterSearchThread::Forget() {
    Stop();
    engine->Clear();
}

void TMasterSearchThread::Finished(std::uint64_t search, const TAnswer& answer) {
    if (search != searches) {
        return;
    }
    if (worker.joinable()) {
        worker.join();
    }
    thinking = false;
    emit Answered(answer.result, answer.judged, answer.outlook);
}
