#pragma once

#include <QObject>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "engine/BoardCell.h"

class TMasterSearch;
class tmorvelGame;

// Morvel Master's search on a thread of its own, so that the window repaints and answers the
// player while it thinks. Think copies the position, so the game may change (or go)
// meanwhile; Stop makes the search return at once and passes over its answer. Answered comes on the
// window's thread, only for the search last started and not stopped.
class TMasterSearchThread : public QObject {
    Q_OBJECT
public:
    explicit TMasterSearchThread(QObject* parent = nullptr);
    ~TMasterSearchThread() override;
    TMasterSearchThread(const TMasterSearchThread&) = delete;
    TMasterSearchThread& operator=(const TMasterSearchThread&) = delete;

    // The computer's move on game's board at Master's level (1 to cMasterLevelCount): the top
    // level thinks within milliseconds, every other to its own node budget.
    void Think(const tmorvelGame& game, int milliseconds, int level);
    void Stop();
    // Stops, and forgets what earlier searches learnt, so that a level plays a new game as it
    // plays it from the start anywhere.
    void Forget();
    bool Thinking() const { return thinking; }

signals:
    // The cell chosen; TBoardCell::None() when the search found none.
    void Answered(TBoardCell cell);

private:
    void Finished(std::uint64_t search, TBoardCell cell);

    std::unique_ptr<TMasterSearch> engine;
    std::thread worker;
    std::atomic<bool> stop{false};
    // Which search an answer belongs to: one started later, or a Stop, makes an answer stale.
    std::uint64_t searches = 0;
    bool thinking = false;
};
