#include <cstring>
#include <limits>

#include "engine/MorvelU.h"
#include "engine/VectorLanes.h"

// The move choice's passes over the board once the windows are weighed: the neighbour bonus, the
// marks of the occupied cells and the search for the highest weight. They give what
// AddNeighbourBonusesLiterally and MarkAndPickLiterally give, but go column by column, as the
// board and the weights are stored, several cells at a time, on the lanes the sweeps take.

namespace {
using tboard = const std::int32_t (*)[cMaxBoardSize + 2];
using tweights = double (*)[cMaxBoardSize + 1];

// The border ring holds 0, so the cells around an edge cell read empty, as GetCell has them. For
// each column, across[y] first tells whether row y of it or of a column beside it holds a human
// stone; a cell gets its bonus when across says so for its row or a row beside it.
template <class Lanes>
[[gnu::always_inline]] inline void AddBonuses(tboard board, tweights weights, std::int32_t n) {
    using Ints = typename Lanes::Ints;
    using CellInts = typename Lanes::CellInts;
    using Doubles = typename Lanes::Doubles;
    using Masks = typename Lanes::Masks;
    const std::int32_t cells = n + 2;
    for (std::int32_t x = 1; x <= n; ++x) {
        const std::int32_t* left = board[x - 1];
        const std::int32_t* middle = board[x];
        const std::int32_t* right = board[x + 1];
        std::int32_t across[cMaxBoardSize + 2];
        std::int32_t y = 0;
        for (; y + Lanes::cInts <= cells; y += Lanes::cInts) {
            Ints l;
            Ints m;
            Ints r;
            std::memcpy(&l, left + y, sizeof l);
            std::memcpy(&m, middle + y, sizeof m);
            std::memcpy(&r, right + y, sizeof r);
            const Ints any = (Ints)(l == cHuman) | (Ints)(m == cHuman) | (Ints)(r == cHuman);
            std::memcpy(across + y, &any, sizeof any);
        }
        for (; y < cells; ++y) across[y] = -((left[y] == cHuman) | (middle[y] == cHuman) | (right[y] == cHuman));
        double* column = weights[x];
        for (y = 1; y + Lanes::cDoubles <= n + 1; y += Lanes::cDoubles) {
            CellInts above;
            CellInts here;
            CellInts below;
            std::memcpy(&above, across + y - 1, sizeof above);
            std::memcpy(&here, across + y, sizeof here);
            std::memcpy(&below, across + y + 1, sizeof below);
            const Masks near = __builtin_convertvector(above | here | below, Masks);
            Doubles weight;
            std::memcpy(&weight, column + y, sizeof weight);
            const Doubles raised = weight + 1.0;
            const Masks bonused = (near & (Masks)raised) | (~near & (Masks)weight);
            std::memcpy(column + y, &bonused, sizeof bonused);
        }
        for (; y <= n; ++y)
            if (across[y - 1] | across[y] | across[y + 1]) column[y] = column[y] + 1.0;
    }
}

// One column's marks and its highest weight: occupied cells get -1.0, and the column gives the
// highest weight it holds and the last (highest) row holding it, and whether a cell of it is empty.
template <class Lanes>
[[gnu::always_inline]] inline void MarkColumn(const std::int32_t* cells, double* weight, std::int32_t n, bool& anyEmpty,
                                              double& columnHighest, std::int32_t& columnRow) {
    using CellInts = typename Lanes::CellInts;
    using Doubles = typename Lanes::Doubles;
    using Masks = typename Lanes::Masks;
    constexpr double cBelowAll = -std::numeric_limits<double>::infinity();
    // Lane by lane: the highest weight of the lane's rows and the last of its rows holding it.
    Masks emptyLanes = {};
    Doubles highest = Doubles{} + cBelowAll;
    Masks highestRows = {};
    Masks rows = {};
    for (int lane = 0; lane < Lanes::cDoubles; ++lane) rows[lane] = 1 + lane;
    std::int32_t row = 1;
    for (; row + Lanes::cDoubles <= n + 1; row += Lanes::cDoubles) {
        CellInts code;
        std::memcpy(&code, cells + row, sizeof code);
        Doubles current;
        std::memcpy(&current, weight + row, sizeof current);
        const Masks occupied = __builtin_convertvector(code > 0, Masks);
        emptyLanes |= __builtin_convertvector(code == 0, Masks);
        const Doubles marked = (Doubles)((occupied & (Masks)(Doubles{} - 1.0)) | (~occupied & (Masks)current));
        std::memcpy(weight + row, &marked, sizeof marked);
        const Masks notLower = (Masks)(marked >= highest);
        highest = (Doubles)((notLower & (Masks)marked) | (~notLower & (Masks)highest));
        highestRows = (notLower & rows) | (~notLower & highestRows);
        rows += Lanes::cDoubles;
    }
    columnHighest = cBelowAll;
    columnRow = 0;
    for (int lane = 0; lane < Lanes::cDoubles; ++lane) {
        anyEmpty |= emptyLanes[lane] != 0;
        const auto laneRow = static_cast<std::int32_t>(highestRows[lane]);
        if (highest[lane] > columnHighest || (highest[lane] == columnHighest && laneRow > columnRow)) {
            columnHighest = highest[lane];
            columnRow = laneRow;
        }
    }
    for (; row <= n; ++row) {
        anyEmpty |= cells[row] == 0;
        if (cells[row] > 0) weight[row] = -1.0;
        if (weight[row] >= columnHighest) {
            columnHighest = weight[row];
            columnRow = row;
        }
    }
}

// The row-order search takes the last cell of the highest weight (from 0.0 up) in row order: the
// one in the highest row, and in that row the rightmost. So each column gives its highest weight
// and the highest row holding it, and a column beats the best so far when its weight is higher,
// or as high in a row not above the best one's, the column lying further right. The marks go
// first within each column, so the search sees them; an empty cell weighs at least 0.0, so the
// search finds one unless the board is full.
template <class Lanes>
[[gnu::always_inline]] inline bool MarkAndPickColumns(tboard board, tweights weights, std::int32_t n, std::int32_t& x,
                                                      std::int32_t& y) {
    bool anyEmpty = false;
    double best = 0.0;
    std::int32_t bestColumn = 0;
    std::int32_t bestRow = 0;
    for (std::int32_t column = 1; column <= n; ++column) {
        double columnHighest = 0.0;
        std::int32_t columnRow = 0;
        MarkColumn<Lanes>(board[column], weights[column], n, anyEmpty, columnHighest, columnRow);
        if (columnHighest > best || (columnHighest == best && columnRow >= bestRow)) {
            best = columnHighest;
            bestColumn = column;
            bestRow = columnRow;
        }
    }
    x = 0;
    y = 0;
    if (!anyEmpty) return false;
    x = bestColumn;
    y = bestRow;
    return true;
}

void AddBonusesOnBaseline(tboard board, tweights weights, std::int32_t n) {
    AddBonuses<lanes::TBaseline>(board, weights, n);
}

[[gnu::target("avx2")]] void AddBonusesOnAvx2(tboard board, tweights weights, std::int32_t n) {
    AddBonuses<lanes::TAvx2>(board, weights, n);
}

bool MarkAndPickOnBaseline(tboard board, tweights weights, std::int32_t n, std::int32_t& x, std::int32_t& y) {
    return MarkAndPickColumns<lanes::TBaseline>(board, weights, n, x, y);
}

[[gnu::target("avx2")]] bool MarkAndPickOnAvx2(tboard board, tweights weights, std::int32_t n, std::int32_t& x,
                                               std::int32_t& y) {
    return MarkAndPickColumns<lanes::TAvx2>(board, weights, n, x, y);
}
}  // namespace

void tmorvelGame::AddNeighbourBonuses() {
    if (avx2Lanes)
        AddBonusesOnAvx2(board, weights, boardSize);
    else
        AddBonusesOnBaseline(board, weights, boardSize);
}

bool tmorvelGame::MarkAndPick(std::int32_t& x, std::int32_t& y) {
    return avx2Lanes ? MarkAndPickOnAvx2(board, weights, boardSize, x, y)
                     : MarkAndPickOnBaseline(board, weights, boardSize, x, y);
}
