#pragma once

#include <QObject>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "engine/BoardCell.h"
#include "engine/master/MasterSearch.h"
#include "ui/computer/MasterOutlook.h"

class tmorvelGame;

// Morvel Master's search on a thread of its own, so that the window repaints and answers the
// player while it thinks. Think copies the position, so the game may change (or go)
// meanwhile; Stop makes the search return at once and passes over its answer. Answered comes on the
// window's thread, only for the search last started and not stopped. Each object searches with an
// engine of its own, which keeps what it learns from one search to the next. While it judges, each
// answer comes with Master's outlook on the game after its move (before the answer, on the same
// thread), for the player to learn from.
class TMasterSearchThread : public QObject {
    Q_OBJECT
public:
    explicit TMasterSearchThread(QObject* parent = nullptr);
    ~TMasterSearchThread() override;
    TMasterSearchThread(const TMasterSearchThread&) = delete;
    TMasterSearchThread& operator=(const TMasterSearchThread&) = delete;

    // The move of side (its player code: 2, the computer, unless told otherwise) on game's board at
    // Master's level (1 to cMasterLevelCount): the top level thinks within milliseconds, every
    // other to its own node budget.
    void Think(const tmorvelGame& game, int milliseconds, int level, std::int32_t side = 2);
    void Stop();
    // Stops, and forgets what earlier searches learnt, so that a level plays a new game as it
    // plays it from the start anywhere.
    void Forget();
    bool Thinking() const { return thinking; }
    // From the next search on.
    void SetJudging(bool on) { judging = on; }

signals:
    // What the search found; the cell chosen is (0, 0) when it found none. judged tells whether
    // outlook holds Master's outlook after the move.
    void Answered(const TMasterResult& result, bool judged, const TMasterOutlook& outlook);

private:
    struct TAnswer {
        TMasterResult result;
        bool judged = false;
        TMasterOutlook outlook;
    };
    void Finished(std::uint64_t search, const TAnswer& answer);

    std::unique_ptr<TMasterSearch> engine;
    std::thread worker;
    std::atomic<bool> stop{false};
    // Which search an answer belongs to: one started later, or a Stop, makes an answer stale.
    std::uint64_t searches = 0;
    bool thinking = false;
    bool judging = false;
};
