#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/master/CellPatterns.h"
#include "engine/master/MasterBoard.h"

namespace {

std::vector<std::int32_t> PatternClasses(const TMasterBoard& board, std::int32_t side) {
    std::vector<std::int32_t> classes;
    VisitCellPatterns(board, side, [&](std::int32_t patternClass) { classes.push_back(patternClass); });
    std::sort(classes.begin(), classes.end());
    return classes;
}

std::vector<std::int32_t> Sorted(std::vector<std::int32_t> classes) {
    std::sort(classes.begin(), classes.end());
    return classes;
}

}  // namespace

// An open three of five in a row, alone on the board: next to it a stone makes a four in two
// windows and keeps one window two short; one further out, a four in one window; two further out,
// only a window two short. No other cell sees two stones in a window of five.
TEST(CellPatterns, AnOpenThreeMakesFoursAndThreesBesideIt) {
    TMasterBoard board(15, 5);
    for (std::int32_t x : {5, 6, 7}) board.Place(board.Cell(x, 7), 0);
    board.Place(board.Cell(0, 0), 1);
    EXPECT_EQ(PatternClasses(board, 0),
              Sorted({CellPatternClass(0, 1), CellPatternClass(1, 1), CellPatternClass(2, 1), CellPatternClass(2, 1),
                      CellPatternClass(1, 1), CellPatternClass(0, 1)}));
    EXPECT_TRUE(PatternClasses(board, 1).empty());
}

// The other side's stone at one end closes the three there: the cells beyond it lose their windows,
// and the cell beside the stone keeps only the window that does not reach it.
TEST(CellPatterns, AStoneAtOneEndTakesTheWindowsThroughIt) {
    TMasterBoard board(15, 5);
    for (std::int32_t x : {5, 6, 7}) board.Place(board.Cell(x, 7), 0);
    board.Place(board.Cell(4, 7), 1);
    // (8, 7): windows 5..9 (three stones) and 6..10 (two); (9, 7): 5..9 (three) and 6..10 (two);
    // (10, 7): 6..10 (two stones).
    EXPECT_EQ(PatternClasses(board, 0),
              Sorted({CellPatternClass(1, 1), CellPatternClass(1, 1), CellPatternClass(0, 1)}));
}

// Counts beyond the caps fall into the last class.
TEST(CellPatterns, CountsAreCapped) {
    EXPECT_EQ(CellPatternClass(9, 2), CellPatternClass(3, 2));
    EXPECT_EQ(CellPatternClass(1, 30), CellPatternClass(1, 7));
    EXPECT_LT(CellPatternClass(3, 7), cPatternClasses);
}
