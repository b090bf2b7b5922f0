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

// A four cell's class from how many of its lines hold what.
std::int32_t Four(std::int32_t twoFourLines, std::int32_t fourLines, std::int32_t twoThreeLines,
                  std::int32_t threeLines) {
    std::int32_t fours[4] = {0, 0, 0, 0};
    std::int32_t threes[4] = {0, 0, 0, 0};
    std::int32_t line = 0;
    for (std::int32_t i = 0; i < twoFourLines; ++i) fours[line++] = 2;
    for (std::int32_t i = 0; i < fourLines; ++i) fours[line++] = 1;
    for (std::int32_t i = 0; i < twoThreeLines; ++i) threes[line++] = 2;
    for (std::int32_t i = 0; i < threeLines; ++i) threes[line++] = 1;
    return FourCellClass(fours, threes);
}

// An open three of five in a row, alone on the board: next to it a stone makes two fours along the
// row (the windows from two and from one cell before it); one further out a single four; two
// further out only a window two short. No other cell sees two stones in a window of five.
TEST(CellPatterns, AnOpenThreeMakesFoursAndThreesBesideIt) {
    TMasterBoard board(15, 5);
    for (std::int32_t x : {5, 6, 7}) board.Place(board.Cell(x, 7), 0);
    board.Place(board.Cell(0, 0), 1);
    EXPECT_EQ(PatternClasses(board, 0), Sorted({ThreeCellClass(1), Four(0, 1, 0, 0), Four(1, 0, 0, 0), Four(1, 0, 0, 0),
                                                Four(0, 1, 0, 0), ThreeCellClass(1)}));
    EXPECT_TRUE(PatternClasses(board, 1).empty());
}

// The other side's stone at one end closes the three there: the cells beyond it lose their windows.
TEST(CellPatterns, AStoneAtOneEndTakesTheWindowsThroughIt) {
    TMasterBoard board(15, 5);
    for (std::int32_t x : {5, 6, 7}) board.Place(board.Cell(x, 7), 0);
    board.Place(board.Cell(4, 7), 1);
    // (8, 7) and (9, 7): the window 5..9 (three stones, a four) and 6..10 (two stones) along the
    // row, whose four counts for the line; (10, 7): 6..10 alone.
    EXPECT_EQ(PatternClasses(board, 0), Sorted({Four(0, 1, 0, 0), Four(0, 1, 0, 0), ThreeCellClass(1)}));
}

// A four along the row and a three down the column through the same cell: a stone there makes
// both, which sets it apart from a four whose three lies along its own line.
TEST(CellPatterns, AFourWithAThreeOnAnotherLineIsItsOwnClass) {
    TMasterBoard board(15, 5);
    // Row 7: stones at 3, 4, 5, so (6, 7) makes a four there (window 2..6 has 3..5 and 6).
    for (std::int32_t x : {3, 4, 5}) board.Place(board.Cell(x, 7), 0);
    // Column 6: stones at rows 9 and 10, so (6, 7) brings the window of rows 6..10 two short.
    for (std::int32_t y : {9, 10}) board.Place(board.Cell(6, y), 0);
    std::int32_t fours[4];
    std::int32_t threes[4];
    board.LineThreats(0, board.Cell(6, 7), fours, threes);
    EXPECT_EQ(fours[0], 2);   // the windows 2..6 and 3..7 along the row
    EXPECT_EQ(threes[1], 2);  // the windows of rows 6..10 and 7..11 down the column
    EXPECT_EQ(fours[1] + fours[2] + fours[3], 0);
    EXPECT_EQ(FourCellClass(fours, threes), Four(1, 0, 1, 0));
    EXPECT_NE(FourCellClass(fours, threes), Four(1, 0, 0, 0));
}

// Counts beyond the caps fall into the last class.
TEST(CellPatterns, CountsAreCapped) {
    EXPECT_EQ(ThreeCellClass(30), ThreeCellClass(cPatternThreeSteps - 1));
    const std::int32_t many[4] = {1, 1, 1, 1};
    const std::int32_t none[4] = {0, 0, 0, 0};
    EXPECT_EQ(FourCellClass(many, none), Four(0, 2, 0, 0));
    EXPECT_LT(FourCellClass(many, many), cPatternClasses);
}
