#include <cstring>
#include <limits>

#include "engine/MorvelU.h"
#include "engine/VectorLanes.h"

// The move choice's pass over the board once the windows are weighed: the neighbour bonus, the
// marks of the occupied cells and the search for the highest weight. It gives what
// AddNeighbourBonusesLiterally and MarkAndPickLiterally give, but goes column by column, as the
// board and the weights are stored, several cells at a time, on the lanes the sweeps take, and
// reads and writes each weight once.

namespace {
using tboard = const std::int32_t (*)[cMaxBoardSize + 2];
using tweights = double (*)[cMaxBoardSize + 1];

// The border ring holds 0, so the cells around an edge cell read empty, as GetCell has them. For
// column x, across[y] first tells whether row y of it or of a column beside it holds a human
// stone; a cell gets its bonus when across says so for its row or a row beside it.
template <class Lanes>
[[gnu::always_inline]] inline void FindHumansAcross(tboard board, std::int32_t x, std::int32_t n,
                                                    std::int32_t* across) {
    using Ints = typename Lanes::Ints;
    const std::int32_t cells = n + 2;
    const std::int32_t* left = board[x - 1];
    const std::int32_t* middle = board[x];
    const std::int32_t* right = board[x + 1];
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
}

// The bonus of the column's cells at rows row, row + 1, ... (as many as the lanes of Doubles),
// whose weights are weight.
template <class Lanes>
[[gnu::always_inline]] inline void AddBonus(const std::int32_t* across, std::int32_t row,
                                            typename Lanes::Doubles& weight) {
    using CellInts = typename Lanes::CellInts;
    using Doubles = typename Lanes::Doubles;
    using Masks = typename Lanes::Masks;
    CellInts above;
    CellInts here;
    CellInts below;
    std::memcpy(&above, across + row - 1, sizeof above);
    std::memcpy(&here, across + row, sizeof here);
    std::memcpy(&below, across + row + 1, sizeof below);
    const Masks near = __builtin_convertvector(above | here | below, Masks);
    const Doubles raised = weight + 1.0;
    weight = (Doubles)((near & (Masks)raised) | (~near & (Masks)weight));
}

// The bonus of one cell, the scalar AddBonus.
inline void AddBonus(const std::int32_t* across, std::int32_t row, double& weight) {
    if (across[row - 1] | across[row] | across[row + 1]) weight = weight + 1.0;
}

template <class Lanes>
[[gnu::always_inline]] inline void AddBonuses(tboard board, tweights weights, std::int32_t n) {
    using Doubles = typename Lanes::Doubles;
    for (std::int32_t x = 1; x <= n; ++x) {
        std::int32_t across[cMaxBoardSize + 2];
        FindHumansAcross<Lanes>(board, x, n, across);
        double* column = weights[x];
        std::int32_t y = 1;
        for (; y + Lanes::cDoubles <= n + 1; y += Lanes::cDoubles) {
            Doubles weight;
            std::memcpy(&weight, column + y, sizeof weight);
            AddBonus<Lanes>(across, y, weight);
            std::memcpy(column + y, &weight, sizeof weight);
        }
        for (; y <= n; ++y) AddBonus(across, y, column[y]);
    }
}

// One column's bonuses, marks and highest weight: the bonus first, then occupied cells get -1.0,
// and the column gives the highest weight it holds and the last (highest) row holding it, and
// whether a cell of it is empty. A cell's bonus and mark depend on nothing but the board and its
// own weight, so they may go column by column, each cell's bonus before its mark, as well as in
// the literal form's passes over the whole board.
template <class Lanes>
[[gnu::always_inline]] inline void MarkColumn(const std::int32_t* across, const std::int32_t* cells, double* weight,
                                              std::int32_t n, bool& anyEmpty, double& columnHighest,
                                              std::int32_t& columnRow) {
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
        AddBonus<Lanes>(across, row, current);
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
        AddBonus(across, row, weight[row]);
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
// or as high in a row not above the best one's, the column lying further right. The bonuses and
// the marks go first within each column, so the search sees them; an empty cell weighs at least
// 0.0, so the search finds one unless the board is full.
template <class Lanes>
[[gnu::always_inline]] inline bool BonusMarkAndPickColumns(tboard board, tweights weights, std::int32_t n,
                                                           std::int32_t& x, std::int32_t& y) {
    bool anyEmpty = false;
    double best = 0.0;
    std::int32_t bestColumn = 0;
    std::int32_t bestRow = 0;
    for (std::int32_t column = 1; column <= n; ++column) {
        std::int32_t across[cMaxBoardSize + 2];
        FindHumansAcross<Lanes>(board, column, n, across);
        double columnHighest = 0.0;
        std::int32_t columnRow = 0;
        MarkColumn<Lanes>(across, board[column], weights[column], n, anyEmpty, columnHighest, columnRow);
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

bool BonusMarkAndPickOnBaseline(tboard board, tweights weights, std::int32_t n, std::int32_t& x, std::int32_t& y) {
    return BonusMarkAndPickColumns<lanes::TBaseline>(board, weights, n, x, y);
}

[[gnu::target("avx2")]] bool BonusMarkAndPickOnAvx2(tboard board, tweights weights, std::int32_t n, std::int32_t& x,
                                                    std::int32_t& y) {
    return BonusMarkAndPickColumns<lanes::TAvx2>(board, weights, n, x, y);
}
}  // namespace

void tmorvelGame::AddNeighbourBonuses() {
    if (avx2Lanes)
        AddBonusesOnAvx2(board, weights, boardSize);
    else
        AddBonusesOnBaseline(board, weights, boardSize);
}

bool tmorvelGame::AddBonusesMarkAndPick(std::int32_t& x, std::int32_t& y) {
    return avx2Lanes ? BonusMarkAndPickOnAvx2(board, weights, boardSize, x, y)
                     : BonusMarkAndPickOnBaseline(board, weights, boardSize, x, y);
}
