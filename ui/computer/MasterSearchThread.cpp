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

}  // namespace

TMasterSearchThread::TMasterSearchThread(QObject* parent)
    : QObject(parent), engine(std::make_unique<TMasterSearch>()) {}

TMasterSearchThread::~TMasterSearchThread() {
    Stop();
}

void TMasterSearchThread::Think(const tmorvelGame& game, int milliseconds, int level) {
    Stop();
    TMasterPosition position = MasterPositionOf(game);
    TMasterLimits limits;
    limits.timeMs = milliseconds;
    limits.threads = SearchThreads();
    stop = false;
    thinking = true;
    const std::uint64_t search = ++searches;
    worker = std::thread([this, position = std::move(position), limits, level, search] {
        TBoardCell cell;
        try {
            const TMasterResult result = ChooseLevelMove(*engine, level, position, limits, &stop);
            cell = TBoardCell{result.x, result.y};
        } catch (...) {
            // No answer: Morvel's own choice plays this reply.
        }
        // Delivered on the window's thread; dropped by Qt if this object is gone by then.
        QMetaObject::invokeMethod(
            this, [this, search, cell] { Finished(search, cell); }, Qt::QueuedConnection);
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

void TMasterSearchThread::Finished(std::uint64_t search, TBoardCell cell) {
    if (search != searches) {
        return;
    }
    if (worker.joinable()) {
        worker.join();
    }
    thinking = false;
    emit Answered(cell);
}
