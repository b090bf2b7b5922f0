#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

#include "engine/master/MasterBoard.h"
#include "engine/master/MasterSearch.h"
#include "engine/master/MasterTunables.h"
#include "engine/master/ScratchPool.h"

class TTranspositionTable;

using TSearchClock = std::chrono::steady_clock;

// What all threads of one move choice share: the table, the options, the stop flags and the
// limits of the whole choice.
struct TSharedSearch {
    TTranspositionTable* table = nullptr;
    TMasterOptions options;
    // The caller's flag, and the one the main thread raises to end its helpers.
    const std::atomic<bool>* external = nullptr;
    std::atomic<bool> stopAll{false};
    TSearchClock::time_point deadline;
    bool hasDeadline = false;
    // Nodes each thread may search (0: no limit).
    std::int64_t nodeBudget = 0;
};

// One thread's board, its node count and when it must give up. Two kinds of limit hold: the whole
// choice's (its time, its node budget, the stop flags), which end the thread's search for good,
// and a local one that bounds a single threat search at the root; reaching that gives the threat
// search up (it proves nothing) but lets the choice go on.
class TSearchThread {
public:
    TSearchThread(const TMasterBoard& start, TSharedSearch& sharedSearch) : board(start), shared(&sharedSearch) {}
    // Ready for another move's search, as if new, keeping what it has allocated.
    void Reset(const TMasterBoard& start, TSharedSearch& sharedSearch) {
        board = start;
        shared = &sharedSearch;
        nodes = 0;
        stopped = false;
        ClearLocalLimit();
    }

    TMasterBoard& Board() { return board; }
    const TMasterBoard& Board() const { return board; }
    const TMasterOptions& Options() const { return shared->options; }
    TTranspositionTable& Table() { return *shared->table; }
    TScratchPool<std::int32_t>& CellLists() { return cellLists; }
    std::int64_t Nodes() const { return nodes; }

    // Counts a node; true when the search must give up now.
    bool Tick() {
        ++nodes;
        if (stopped || localStopped) return true;
        if (shared->nodeBudget > 0 && nodes >= shared->nodeBudget) stopped = true;
        if (localNodeLimit > 0 && nodes >= localNodeLimit) localStopped = true;
        // The clock and the flags cost more than a node's other work on a small board.
        if ((nodes & (cPollInterval - 1)) == 0) {
            if (shared->stopAll.load(std::memory_order_relaxed) ||
                (shared->external && shared->external->load(std::memory_order_relaxed)))
                stopped = true;
            if (shared->hasDeadline || hasLocalDeadline) {
                const TSearchClock::time_point now = TSearchClock::now();
                if (shared->hasDeadline && now >= shared->deadline) stopped = true;
                if (hasLocalDeadline && now >= localDeadline) localStopped = true;
            }
        }
        return stopped || localStopped;
    }
    // The whole choice is over for this thread.
    bool Stopped() const { return stopped; }
    // The current search must give up: the choice is over or the local limit is reached.
    bool Halted() const { return stopped || localStopped; }

    // Bounds the next threat search to extraNodes more nodes and milliseconds more time (0: no
    // bound of that kind).
    void SetLocalLimit(std::int64_t extraNodes, std::int64_t milliseconds) {
        localStopped = false;
        localNodeLimit = extraNodes > 0 ? nodes + extraNodes : 0;
        hasLocalDeadline = milliseconds > 0;
        if (hasLocalDeadline) localDeadline = TSearchClock::now() + std::chrono::milliseconds(milliseconds);
    }
    void ClearLocalLimit() {
        localStopped = false;
        localNodeLimit = 0;
        hasLocalDeadline = false;
    }

private:
    TMasterBoard board;
    TSharedSearch* shared;
    std::int64_t nodes = 0;
    bool stopped = false;
    std::int64_t localNodeLimit = 0;
    TSearchClock::time_point localDeadline;
    bool hasLocalDeadline = false;
    bool localStopped = false;
    TScratchPool<std::int32_t> cellLists;
};
