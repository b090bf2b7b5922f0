#include "engine/master/MasterSearch.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/GameLimits.h"
#include "engine/master/AlphaBeta.h"
#include "engine/master/MasterBoard.h"
#include "engine/master/SearchThread.h"
#include "engine/master/ThreatSearch.h"
#include "engine/master/TranspositionTable.h"

namespace {

// One thread's whole search: its board and limits, its threat searches and its alpha-beta search
// over them.
struct TSearchWorker {
    TSearchWorker(const TMasterBoard& start, std::int32_t side, TSharedSearch& shared)
        : thread(start, shared), threats(thread), alphaBeta(thread, threats, side) {}
    void Reset(const TMasterBoard& start, std::int32_t side, TSharedSearch& shared) {
        thread.Reset(start, shared);
        threats.Reset();
        alphaBeta.Reset(side);
    }

    TSearchThread thread;
    TThreatSearch threats;
    TAlphaBeta alphaBeta;
};

void CheckPosition(const TMasterPosition& position) {
    const std::int32_t size = position.boardSize;
    if (size < 1 || size > cMaxBoardSize) throw std::invalid_argument("Master: board size " + std::to_string(size));
    if (position.lineSize < 1 || position.lineSize > cMaxBoardSize)
        throw std::invalid_argument("Master: line size " + std::to_string(position.lineSize));
    if (position.cells.size() != static_cast<std::size_t>(size) * static_cast<std::size_t>(size))
        throw std::invalid_argument("Master: the cells do not fit the board");
    if (position.sideToMove != 1 && position.sideToMove != 2)
        throw std::invalid_argument("Master: the side to move is 1 or 2");
    for (const std::uint8_t code : position.cells)
        if (code > 2) throw std::invalid_argument("Master: a cell holds " + std::to_string(code));
}

// The smallest cell of a set, so that the choice does not depend on the set's history.
std::int32_t Smallest(const TMasterBoard::TCellSet& set) {
    return *std::min_element(set.begin(), set.end());
}

// What the search keeps from move to move on one board and line size, so that once the first move
// has made them a move allocates next to nothing: an empty board to start each position from, the
// board of the position, and the threads' workers (the main one first), each reset to be as new.
class TWorkspace {
public:
    // Forgets everything when the board or the line size is another.
    void Prepare(std::int32_t boardSize, std::int32_t lineSize) {
        if (emptyBoard && emptyBoard->Size() == boardSize && emptyBoard->LineSize() == lineSize) return;
        emptyBoard.emplace(boardSize, lineSize);
        board.reset();
        workers.clear();
    }
    // The empty board, ready to take the position's stones.
    TMasterBoard& FreshBoard() {
        if (board)
            *board = *emptyBoard;
        else
            board.emplace(*emptyBoard);
        return *board;
    }
    TSearchWorker& Worker(std::size_t index, const TMasterBoard& start, std::int32_t side, TSharedSearch& shared) {
        while (workers.size() <= index) workers.push_back(std::make_unique<TSearchWorker>(start, side, shared));
        workers[index]->Reset(start, side, shared);
        return *workers[index];
    }

private:
    std::optional<TMasterBoard> emptyBoard;
    std::optional<TMasterBoard> board;
    std::vector<std::unique_ptr<TSearchWorker>> workers;
};

// One call of Choose, in its stages: the answers that need no search, the threat searches at the
// root (a forced win of Master's own, the moves that keep the other side from one), and then
// alpha-beta search by iterative deepening over what is left, with helper threads.
class TMoveChoice {
public:
    TMoveChoice(const TMasterPosition& chosenPosition, const TMasterLimits& chosenLimits,
                TSearchClock::time_point startTime, TWorkspace& chosenWorkspace)
        : position(chosenPosition),
          limits(chosenLimits),
          start(startTime),
          size(chosenPosition.boardSize),
          side(chosenPosition.sideToMove - 1),
          other(1 - side),
          workspace(chosenWorkspace) {}

    // Settles the positions where the move needs no search: no line fits the board, the board is
    // full or empty or already won, a win in one, the one block of the other side's win in one.
    bool AnswerAtOnce();
    // Everything else, with the transposition table the caller keeps for its searches.
    void Search(const TMasterOptions& options, TTranspositionTable& table, const std::atomic<bool>* stop);
    TMasterResult Result() const { return result; }

private:
    bool AnswerByThreats(TSearchWorker& main, std::vector<std::int32_t>& candidates);
    void KeepMovesThatHold(TSearchWorker& main, std::vector<std::int32_t>& candidates);
    void DropLosingMoves(TSearchWorker& main, bool withThrees, std::int32_t depth,
                         std::vector<std::int32_t>& candidates);
    void Deepen(TSearchWorker& main, const std::vector<std::int32_t>& candidates);
    void StartHelpers(const TMasterBoard& rootBoard, const std::vector<TRootMove>& rootMoves, std::int32_t maxDepth);
    void StopHelpers();
    // The threat searches before the main search each get a share of the budget.
    std::int64_t NodeShare(std::int64_t divisor) const {
        return limits.nodes > 0 ? std::max<std::int64_t>(limits.nodes / divisor, 1) : 0;
    }
    std::int64_t TimeShare(std::int64_t divisor) const {
        return timeMs > 0 ? std::max<std::int64_t>(timeMs / divisor, 1) : 0;
    }
    std::int64_t SpentMs() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(TSearchClock::now() - start).count();
    }
    std::int64_t SpentUs() const {
        return std::chrono::duration_cast<std::chrono::microseconds>(TSearchClock::now() - start).count();
    }
    bool WorthAnotherIteration(std::int64_t lastUs) const;
    // Some near cell, or the first empty one: the move when the search could not even begin.
    std::int32_t AnyCell() const { return board->NearCells().Empty() ? firstEmpty : board->NearCells()[0]; }
    void Answer(std::int32_t cell, std::int32_t score, std::int64_t nodes = 0);

    const TMasterPosition& position;
    const TMasterLimits& limits;
    const TSearchClock::time_point start;
    const std::int32_t size;
    const std::int32_t side;
    const std::int32_t other;
    TWorkspace& workspace;
    TMasterBoard* board = nullptr;
    std::int32_t firstEmpty = -1;
    std::int64_t timeMs = 0;
    TSharedSearch shared;
    std::vector<TSearchWorker*> helpers;
    std::vector<std::thread> helperThreads;
    TMasterResult result;
};

void TMoveChoice::Answer(std::int32_t cell, std::int32_t score, std::int64_t nodes) {
    if (cell >= 0) {
        result.x = cell % size + 1;
        result.y = cell / size + 1;
        if (result.pv.empty()) result.pv.push_back(TBoardCell{result.x, result.y});
    }
    result.score = score;
    result.nodes += nodes;
    result.elapsedMs = SpentMs();
}

bool TMoveChoice::AnswerAtOnce() {
    const std::int32_t cells = size * size;
    if (position.lineSize > size) {
        // No window at all: every cell is as good as any other.
        for (std::int32_t cell = 0; cell < cells; ++cell)
            if (position.cells[static_cast<std::size_t>(cell)] == 0) {
                Answer(cell, 0);
                return true;
            }
        Answer(-1, 0);
        return true;
    }
    workspace.Prepare(size, position.lineSize);
    board = &workspace.FreshBoard();
    for (std::int32_t cell = 0; cell < cells; ++cell) {
        const std::uint8_t code = position.cells[static_cast<std::size_t>(cell)];
        if (code != 0)
            board->Place(cell, code - 1);
        else if (firstEmpty < 0)
            firstEmpty = cell;
    }
    if (firstEmpty < 0) {
        Answer(-1, 0);
    } else if (board->StoneCount() == 0) {
        const std::int32_t middle = (size - 1) / 2;
        Answer(board->Cell(middle, middle), 0);
    } else if (board->HasLine()) {
        // The game is over; any empty cell answers.
        Answer(AnyCell(), 0);
    } else if (board->OpenWindows() == 0) {
        // No line can be completed any more: the game is a tie whatever is played. The smallest
        // near cell is what the search would end on, every move scoring the same.
        const TMasterBoard::TCellSet& near = board->NearCells();
        Answer(near.Empty() ? firstEmpty : Smallest(near), 0);
    } else if (!board->WinCells(side).Empty()) {
        Answer(Smallest(board->WinCells(side)), cMasterWinScore - 1);
    } else if (!board->WinCells(other).Empty()) {
        // The one move that does not lose at once (or, with two winning cells, none does).
        const bool lost = board->WinCells(other).Size() >= 2;
        Answer(Smallest(board->WinCells(other)), lost ? -(cMasterWinScore - 2) : 0);
    } else {
        return false;
    }
    return true;
}

void TMoveChoice::Search(const TMasterOptions& options, TTranspositionTable& table, const std::atomic<bool>* stop) {
    shared.table = &table;
    shared.options = options;
    shared.external = stop;
    shared.nodeBudget = limits.nodes;
    timeMs = limits.timeMs;
    if (timeMs <= 0 && limits.nodes <= 0) timeMs = cDefaultTimeMs;
    shared.hasDeadline = timeMs > 0;
    shared.deadline = start + std::chrono::milliseconds(timeMs);

    std::vector<std::int32_t> doubles;
    board->DoubleFourCells(side, doubles);
    if (!doubles.empty()) {
        Answer(*std::min_element(doubles.begin(), doubles.end()), cMasterWinScore - 3);
        return;
    }
    TSearchWorker& main = workspace.Worker(0, *board, side, shared);
    std::vector<std::int32_t> candidates;
    if (AnswerByThreats(main, candidates)) return;
    Deepen(main, candidates);
}

// Master's own forced wins by threats first, then the moves worth searching, cut to those after
// which the other side has no forced win; true when that settles the move.
bool TMoveChoice::AnswerByThreats(TSearchWorker& main, std::vector<std::int32_t>& candidates) {
    main.thread.SetLocalLimit(NodeShare(cRootVcfShare), TimeShare(cRootVcfShare));
    std::int32_t move = -1;
    const bool vcf = main.threats.Vcf(side, shared.options.vcfDepth, &move) && move >= 0;
    main.thread.ClearLocalLimit();
    if (vcf) {
        Answer(move, cMasterWinScore - cThreatWinPlies, main.thread.Nodes());
        return true;
    }
    if (main.thread.Stopped()) {
        Answer(AnyCell(), 0, main.thread.Nodes());
        return true;
    }

    main.alphaBeta.GenerateMoves(side, 0, -1, 0, candidates);
    if (candidates.size() == 1) {
        Answer(candidates[0], 0, main.thread.Nodes());
        return true;
    }

    if (shared.options.useVct) {
        main.thread.SetLocalLimit(NodeShare(cRootVctShare), TimeShare(cRootVctShare));
        move = -1;
        const bool vct = main.threats.DeepeningVct(side, shared.options.vctDepth, &move) > 0;
        main.thread.ClearLocalLimit();
        if (vct && move >= 0) {
            Answer(move, cMasterWinScore - cThreatWinPlies, main.thread.Nodes());
            return true;
        }
    }

    if (shared.options.defendThreats && !main.thread.Stopped()) {
        KeepMovesThatHold(main, candidates);
        if (candidates.size() == 1) {
            Answer(candidates[0], 0, main.thread.Nodes());
            return true;
        }
    }
    if (main.thread.Stopped()) {
        Answer(candidates[0], 0, main.thread.Nodes());
        return true;
    }
    return false;
}

// The moves after which the other side has no forced win by fours (then by fours and threes), when
// it has one now; if every move loses so, all stay and the main search picks the longest
// resistance. By fours and threes the moves are asked again deeper and deeper, from the depth the
// other side's win needs now (MasterTunables.h), while the budget lasts: every move gets the cheap
// question before any gets the costly one.
void TMoveChoice::KeepMovesThatHold(TSearchWorker& main, std::vector<std::int32_t>& candidates) {
    TSearchThread& thread = main.thread;
    for (const bool withThrees : {false, true}) {
        if (withThrees && !shared.options.useVct) break;
        const std::int64_t share = withThrees ? cRootVctShare : cRootVcfShare;
        thread.SetLocalLimit(NodeShare(share), TimeShare(share));
        if (!withThrees) {
            if (main.threats.Vcf(other, shared.options.vcfDepth) && !thread.Halted())
                DropLosingMoves(main, false, shared.options.vcfDepth, candidates);
        } else {
            const std::int32_t deepest = shared.options.vctDepth;
            std::int32_t depth = main.threats.DeepeningVct(other, deepest);
            while (depth > 0 && !thread.Halted()) {
                DropLosingMoves(main, true, depth, candidates);
                if (depth == deepest) break;
                depth = std::min(depth + cVctDepthStep, deepest);
            }
        }
        thread.ClearLocalLimit();
        if (thread.Stopped()) break;
    }
}

// Drops the moves shown to lose to the other side's threats within depth; those the budget left
// unasked stay, in their order. When every move loses, all stay.
void TMoveChoice::DropLosingMoves(TSearchWorker& main, bool withThrees, std::int32_t depth,
                                  std::vector<std::int32_t>& candidates) {
    TSearchThread& thread = main.thread;
    std::vector<std::int32_t> holding;
    for (std::int32_t cell : candidates) {
        bool loses = false;
        if (!thread.Halted()) {
            thread.Board().Place(cell, side);
            loses = withThrees ? main.threats.Vct(other, depth) : main.threats.Vcf(other, depth);
            loses = loses && !thread.Halted();
            thread.Board().Remove(cell);
        }
        if (!loses) holding.push_back(cell);
    }
    if (!holding.empty()) candidates = holding;
}

// Helper threads (lazy SMP) search the same root over the shared table: alternate ones start one
// iteration deeper, and each in another move order, so that they fill the table with what the main
// thread will need next.
void TMoveChoice::StartHelpers(const TMasterBoard& rootBoard, const std::vector<TRootMove>& rootMoves,
                               std::int32_t maxDepth) {
    const std::int32_t count = std::min(limits.threads, cMostThreads) - 1;
    for (std::int32_t i = 0; i < count; ++i) {
        TSearchWorker* helper = &workspace.Worker(static_cast<std::size_t>(i) + 1, rootBoard, side, shared);
        helpers.push_back(helper);
        std::vector<TRootMove> helperMoves = rootMoves;
        const std::int32_t offset = 1 + (i % 2);
        helperThreads.emplace_back([helper, helperMoves, offset, maxDepth, i]() mutable {
            if (helperMoves.size() > 1)
                std::rotate(helperMoves.begin(),
                            helperMoves.begin() + (1 + i) % static_cast<std::int32_t>(helperMoves.size()),
                            helperMoves.end());
            for (std::int32_t depth = offset; depth <= maxDepth && !helper->thread.Stopped(); ++depth)
                helper->alphaBeta.SearchRoot(helperMoves, depth);
        });
    }
}

void TMoveChoice::StopHelpers() {
    shared.stopAll.store(true);
    for (std::thread& helper : helperThreads) helper.join();
}

// Whether the next iteration's first move likely ends before the hard limit (MasterTunables.h).
bool TMoveChoice::WorthAnotherIteration(std::int64_t lastUs) const {
    const std::int64_t firstMoveUs = lastUs * cIterationGrowth / 100 * cFirstMoveShare / 100;
    return SpentUs() + firstMoveUs <= timeMs * 1000;
}

void TMoveChoice::Deepen(TSearchWorker& main, const std::vector<std::int32_t>& candidates) {
    std::vector<TRootMove> rootMoves;
    for (std::int32_t cell : candidates) rootMoves.push_back(TRootMove{cell, -cInfinity, -cInfinity});
    if (rootMoves.size() > static_cast<std::size_t>(cMostRootMoves)) rootMoves.resize(cMostRootMoves);

    const std::int32_t empties = size * size - board->StoneCount();
    const std::int32_t maxDepth = std::clamp(empties, 1, cMaxDepth);
    // With a node budget the search runs on one thread, so that it is deterministic.
    if (limits.threads > 1 && limits.nodes <= 0 && size <= cLargestParallelBoard)
        StartHelpers(main.thread.Board(), rootMoves, maxDepth);

    std::int32_t bestCell = rootMoves[0].cell;
    std::int32_t bestScore = 0;
    std::vector<std::int32_t> bestPv{bestCell};
    std::int64_t lastUs = 0;
    for (std::int32_t depth = 1; depth <= maxDepth; ++depth) {
        const std::int64_t iterationStart = SpentUs();
        const bool complete = main.alphaBeta.SearchRoot(rootMoves, depth);
        lastUs = SpentUs() - iterationStart;
        if (complete) {
            bestCell = rootMoves[0].cell;
            bestScore = rootMoves[0].score;
            const std::int32_t* line = main.alphaBeta.PrincipalVariation();
            const std::int32_t length = main.alphaBeta.PrincipalVariationLength();
            if (length > 0 && line[0] == bestCell)
                bestPv.assign(line, line + length);
            else
                bestPv.assign(1, bestCell);
            if (!main.thread.Stopped()) result.depth = depth;
        }
        if (main.thread.Stopped()) break;
        // A forced win or loss is counted out: deeper iterations only find it again.
        if (bestScore > cMasterWinThreshold || bestScore < -cMasterWinThreshold) break;
        // Only one move does not lose: no need to look further.
        std::int32_t holding = 0;
        for (const TRootMove& move : rootMoves) holding += move.score > -cMasterWinThreshold;
        if (holding <= 1) break;
        if (shared.hasDeadline && !WorthAnotherIteration(lastUs)) break;
    }
    StopHelpers();
    std::int64_t nodes = main.thread.Nodes();
    for (const TSearchWorker* helper : helpers) nodes += helper->thread.Nodes();

    result.pv.clear();
    for (std::int32_t cell : bestPv) result.pv.push_back(TBoardCell{cell % size + 1, cell / size + 1});
    Answer(bestCell, bestScore, nodes);
}

}  // namespace

// What a TMasterSearch keeps from move to move: the table (and the board and line size it was
// sized for) and the options.
class TMasterSearchImpl {
public:
    TMasterResult Choose(const TMasterPosition& position, const TMasterLimits& limits, const std::atomic<bool>* stop);
    void SetOptions(const TMasterOptions& chosen) { options = chosen; }
    void Clear() { table.Clear(); }

private:
    void PrepareTable(std::int32_t boardSize, std::int32_t lineSize, std::size_t bytes);

    TTranspositionTable table;
    TWorkspace workspace;
    std::int32_t tableBoardSize = 0;
    std::int32_t tableLineSize = 0;
    std::size_t tableBytes = 0;
    TMasterOptions options;
};

void TMasterSearchImpl::PrepareTable(std::int32_t boardSize, std::int32_t lineSize, std::size_t bytes) {
    // A small board needs only a small table, and a big table costs time to clear.
    const std::size_t cells = static_cast<std::size_t>(boardSize) * static_cast<std::size_t>(boardSize);
    std::size_t wanted = std::min(bytes, cells * cTableBytesPerCell);
    wanted = std::max<std::size_t>(wanted, cLeastTableBytes);
    if (boardSize != tableBoardSize || lineSize != tableLineSize || wanted != tableBytes) {
        table.Resize(wanted);
        tableBoardSize = boardSize;
        tableLineSize = lineSize;
        tableBytes = wanted;
    }
    table.NextGeneration();
}

TMasterResult TMasterSearchImpl::Choose(const TMasterPosition& position, const TMasterLimits& limits,
                                        const std::atomic<bool>* stop) {
    const TSearchClock::time_point start = TSearchClock::now();
    CheckPosition(position);
    TMoveChoice choice(position, limits, start, workspace);
    if (!choice.AnswerAtOnce()) {
        PrepareTable(position.boardSize, position.lineSize, limits.memoryBytes);
        choice.Search(options, table, stop);
    }
    return choice.Result();
}

TMasterSearch::TMasterSearch() : impl(std::make_unique<TMasterSearchImpl>()) {}

TMasterSearch::~TMasterSearch() = default;

TMasterResult TMasterSearch::Choose(const TMasterPosition& position, const TMasterLimits& limits,
                                    const std::atomic<bool>* stop) {
    return impl->Choose(position, limits, stop);
}

void TMasterSearch::SetOptions(const TMasterOptions& options) {
    impl->SetOptions(options);
}

void TMasterSearch::Clear() {
    impl->Clear();
}

TMasterResult ChooseMasterMove(const TMasterPosition& position, const TMasterLimits& limits,
                               const std::atomic<bool>* stop) {
    TMasterSearch search;
    return search.Choose(position, limits, stop);
}
