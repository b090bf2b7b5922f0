#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "EngineTestPeer.h"
#include "engine/BoardCell.h"
#include "engine/MorvelU.h"

namespace {

// A weight as the weight panel shows it: rounded to two decimals by the C library's "%.2f".
std::string TwoDecimals(double weight) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", weight);
    return text;
}

// One position and what the move choice must make of it. rows[y - 1] holds the weights of row y,
// column 1 first, as two-decimal texts; empty when only the reply and its weight are known.
struct MoveCase {
    const char* name;
    std::int32_t boardSize;
    std::int32_t lineSize;
    tstrategy strategy;
    std::vector<TBoardStone> stones;
    std::vector<std::vector<const char*>> rows;
    std::int32_t replyX;
    std::int32_t replyY;
    const char* replyWeight;
};

void PrintTo(const MoveCase& position, std::ostream* out) {
    *out << position.name;
}

class MoveChoice : public testing::TestWithParam<MoveCase> {};

TEST_P(MoveChoice, GivesEveryWeightAndTheReply) {
    const MoveCase& position = GetParam();
    tmorvelGame game(position.boardSize, position.lineSize);
    game.SetStrategy(position.strategy);
    for (const TBoardStone& stone : position.stones) game.PlaceStone(stone.x, stone.y, stone.code);
    std::int32_t x = -5;
    std::int32_t y = -5;
    ASSERT_TRUE(game.ChooseMove(x, y));
    EXPECT_EQ(x, position.replyX);
    EXPECT_EQ(y, position.replyY);
    EXPECT_EQ(TwoDecimals(game.GetWeight(x, y)), position.replyWeight);
    for (std::size_t row = 0; row < position.rows.size(); ++row)
        for (std::size_t column = 0; column < position.rows[row].size(); ++column)
            EXPECT_EQ(
                TwoDecimals(game.GetWeight(static_cast<std::int32_t>(column + 1), static_cast<std::int32_t>(row + 1))),
                position.rows[row][column])
                << "cell (" << column + 1 << ", " << row + 1 << ")";
}

const std::vector<TBoardStone> kOneStoneInTheMiddle{{3, 3, cHuman}};
const std::vector<TBoardStone> kTwoHumanStonesAndABlock{{3, 3, cHuman}, {2, 2, cHuman}, {4, 3, cComputer}};

INSTANTIATE_TEST_SUITE_P(
    Positions, MoveChoice,
    testing::Values(
        MoveCase{"LineFourDefensive",
                 5,
                 4,
                 stgdefensive,
                 kOneStoneInTheMiddle,
                 {{"3.00", "0.40", "3.00", "0.40", "3.00"},
                  {"0.40", "4.10", "4.30", "4.10", "0.40"},
                  {"3.20", "4.50", "-1.00", "4.50", "3.20"},
                  {"0.40", "4.10", "4.30", "4.10", "0.40"},
                  {"3.00", "0.40", "3.00", "0.40", "3.00"}},
                 4,
                 3,
                 "4.50"},
        MoveCase{"LineFourOffensive",
                 5,
                 4,
                 stgofensiveDefensive,
                 kOneStoneInTheMiddle,
                 {{"3.30", "0.80", "3.30", "0.80", "3.30"},
                  {"0.80", "4.70", "4.90", "4.70", "0.80"},
                  {"3.50", "5.10", "-1.00", "5.10", "3.50"},
                  {"0.80", "4.70", "4.90", "4.70", "0.80"},
                  {"3.30", "0.80", "3.30", "0.80", "3.30"}},
                 4,
                 3,
                 "5.10"},
        MoveCase{"LineThreeDefensive",
                 5,
                 3,
                 stgdefensive,
                 kOneStoneInTheMiddle,
                 {{"5.00", "0.40", "5.20", "0.40", "5.00"},
                  {"0.40", "7.10", "7.40", "7.00", "0.40"},
                  {"5.50", "7.70", "-1.00", "7.80", "5.50"},
                  {"0.40", "7.10", "7.50", "7.20", "0.40"},
                  {"5.00", "0.40", "5.20", "0.40", "5.00"}},
                 4,
                 3,
                 "7.80"},
        MoveCase{"LineThreeOffensive", 5, 3, stgofensiveDefensive, kOneStoneInTheMiddle, {}, 4, 3, "8.70"},
        MoveCase{"BlockedPairDefensive",
                 5,
                 4,
                 stgdefensive,
                 kTwoHumanStonesAndABlock,
                 {{"8.00", "4.10", "4.00", "0.40", "3.00"},
                  {"4.30", "-1.00", "4.50", "4.50", "3.30"},
                  {"1.30", "4.30", "-1.00", "-1.00", "0.30"},
                  {"0.40", "4.30", "4.30", "8.10", "0.40"},
                  {"3.00", "3.10", "3.00", "0.40", "7.00"}},
                 4,
                 4,
                 "8.10"},
        MoveCase{"BlockedPairOffensive",
                 5,
                 4,
                 stgofensiveDefensive,
                 kTwoHumanStonesAndABlock,
                 {{"8.30", "4.50", "4.30", "2.10", "3.30"},
                  {"4.70", "-1.00", "5.10", "5.10", "3.70"},
                  {"1.60", "4.90", "-1.00", "-1.00", "0.60"},
                  {"0.80", "4.90", "4.90", "8.70", "2.00"},
                  {"3.30", "3.50", "3.30", "2.10", "7.30"}},
                 4,
                 4,
                 "8.70"},
        MoveCase{"DefaultBoardCentreDefensive", 10, 5, stgdefensive, {{5, 5, cHuman}}, {}, 6, 5, "4.90"},
        MoveCase{"DefaultBoardCentreOffensive", 10, 5, stgofensiveDefensive, {{5, 5, cHuman}}, {}, 6, 5, "6.90"},
        MoveCase{"DefaultBoardCornerDefensive", 10, 5, stgdefensive, {{1, 1, cHuman}}, {}, 2, 1, "2.30"},
        MoveCase{"DefaultBoardCornerOffensive", 10, 5, stgofensiveDefensive, {{1, 1, cHuman}}, {}, 6, 6, "4.00"}),
    [](const testing::TestParamInfo<MoveCase>& testInfo) { return std::string(testInfo.param.name); });

// The value tables, counts 1 .. lineSize - 1 of each row.
struct ValueTable {
    std::int32_t lineSize;
    std::vector<std::int32_t> human;
    std::vector<std::int32_t> computer;
};

void PrintTo(const ValueTable& table, std::ostream* out) {
    *out << "line size " << table.lineSize;
}

class LineValues : public testing::TestWithParam<ValueTable> {};

TEST_P(LineValues, FollowTheHalvingRule) {
    const ValueTable& table = GetParam();
    tmorvelGame game(table.lineSize, table.lineSize);
    ASSERT_EQ(table.human.size(), static_cast<std::size_t>(table.lineSize - 1));
    ASSERT_EQ(table.computer.size(), static_cast<std::size_t>(table.lineSize - 1));
    for (std::int32_t count = 1; count < table.lineSize; ++count) {
        EXPECT_EQ(tmorvelGameTestPeer::LineValue(game, true, count), table.human[count - 1]) << "count " << count;
        EXPECT_EQ(tmorvelGameTestPeer::LineValue(game, false, count), table.computer[count - 1]) << "count " << count;
    }
    for (std::int32_t count : {-1, 0, table.lineSize}) {
        EXPECT_EQ(tmorvelGameTestPeer::LineValue(game, true, count), 0.0) << "count " << count;
        EXPECT_EQ(tmorvelGameTestPeer::LineValue(game, false, count), 0.0) << "count " << count;
    }
}

ValueTable LineSize99() {
    ValueTable table{99, {}, {}};
    for (std::int32_t count = 1; count <= 95; ++count) table.human.push_back(count + 1);
    table.human.insert(table.human.end(), {99, 198, 396});
    for (std::int32_t count = 1; count <= 96; ++count) table.computer.push_back(count + 1);
    table.computer.insert(table.computer.end(), {148, 594});
    return table;
}

INSTANTIATE_TEST_SUITE_P(LineSizes, LineValues,
                         testing::Values(ValueTable{3, {6, 12}, {4, 18}}, ValueTable{4, {4, 8, 16}, {3, 6, 24}},
                                         ValueTable{5, {2, 5, 10, 20}, {2, 3, 7, 30}},
                                         ValueTable{6, {2, 3, 6, 12, 24}, {2, 3, 4, 9, 36}},
                                         ValueTable{7, {2, 3, 4, 7, 14, 28}, {2, 3, 4, 5, 10, 42}},
                                         ValueTable{10, {2, 3, 4, 5, 6, 7, 10, 20, 40}, {2, 3, 4, 5, 6, 7, 8, 15, 60}},
                                         LineSize99()));

TEST(AddWeight, AGreaterValueReplacesAnythingElseAddsATenth) {
    tmorvelGame game(10, 5);
    tmorvelGameTestPeer::AddWeight(game, 2, 2, 3.0);
    EXPECT_EQ(game.GetWeight(2, 2), 3.0);
    tmorvelGameTestPeer::AddWeight(game, 2, 2, 3.0);
    EXPECT_EQ(game.GetWeight(2, 2), 3.0 + 0.1);
    tmorvelGameTestPeer::AddWeight(game, 2, 2, 2.0);
    EXPECT_EQ(TwoDecimals(game.GetWeight(2, 2)), "3.20");
    tmorvelGameTestPeer::AddWeight(game, 2, 2, 4.0);
    EXPECT_EQ(game.GetWeight(2, 2), 4.0);
    tmorvelGameTestPeer::AddWeight(game, 3, 3, -1.0);
    EXPECT_EQ(game.GetWeight(3, 3), 0.1);
}

// Ten increments from 0.0 fall just short of 1, so a window of value 1 then replaces the weight.
TEST(AddWeight, TenIncrementsStayBelowOne) {
    tmorvelGame game(10, 5);
    for (int i = 0; i < 10; ++i) tmorvelGameTestPeer::AddWeight(game, 4, 4, 0.0);
    EXPECT_EQ(game.GetWeight(4, 4), 0.9999999999999999);
    EXPECT_EQ(TwoDecimals(game.GetWeight(4, 4)), "1.00");
    tmorvelGameTestPeer::AddWeight(game, 4, 4, 1.0);
    EXPECT_EQ(game.GetWeight(4, 4), 1.0);
}

// Cell (5, 5) reaches 0.9999999999999999 after ten windows, and the diagonal window through the
// corner stone (value 2 - 1 = 1) replaces it instead of adding a tenth.
TEST(ChooseMove, DefaultBoardCornerStoneShowsTheRoundingOfTheIncrements) {
    tmorvelGame game(10, 5);
    game.SetStrategy(stgofensiveDefensive);
    game.PlaceStone(1, 1, cHuman);
    std::int32_t x = 0;
    std::int32_t y = 0;
    ASSERT_TRUE(game.ChooseMove(x, y));
    EXPECT_EQ(TwoDecimals(game.GetWeight(5, 6)), "4.00");
    EXPECT_EQ(TwoDecimals(game.GetWeight(6, 5)), "4.00");
    EXPECT_EQ(TwoDecimals(game.GetWeight(6, 6)), "4.00");
    EXPECT_EQ(TwoDecimals(game.GetWeight(5, 5)), "3.90");
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 6);
}

TEST(NeighbourBonus, OnlyHumanStonesEarnItAndOnlyOnce) {
    tmorvelGame game(10, 5);
    game.PlaceStone(1, 1, cComputer);
    game.PlaceStone(3, 1, cComputer);
    game.PlaceStone(5, 5, cHuman);
    game.PlaceStone(7, 5, cHuman);
    tmorvelGameTestPeer::AddNeighbourBonus(game, 2, 2);  // next to computer stones only
    tmorvelGameTestPeer::AddNeighbourBonus(game, 6, 5);  // between two human stones
    tmorvelGameTestPeer::AddNeighbourBonus(game, 5, 5);  // the stone itself
    tmorvelGameTestPeer::AddNeighbourBonus(game, 1, 10);
    EXPECT_EQ(game.GetWeight(2, 2), 0.0);
    EXPECT_EQ(game.GetWeight(6, 5), 1.0);
    EXPECT_EQ(game.GetWeight(5, 5), 1.0);
    EXPECT_EQ(game.GetWeight(1, 10), 0.0);
    tmorvelGameTestPeer::AddNeighbourBonuses(game);
    EXPECT_EQ(game.GetWeight(6, 5), 2.0);
    EXPECT_EQ(game.GetWeight(8, 6), 1.0);
    EXPECT_EQ(game.GetWeight(2, 2), 0.0);
    tmorvelGameTestPeer::MarkOccupied(game);
    EXPECT_EQ(game.GetWeight(5, 5), -1.0);
    EXPECT_EQ(game.GetWeight(1, 1), -1.0);
}

TEST(ChooseMove, TheOneEmptyCellIsTakenAndAFullBoardGivesNoCell) {
    tmorvelGame game(3, 3);
    const char* rows[3] = {"hcc", "cch", "h.h"};
    for (std::int32_t y = 1; y <= 3; ++y)
        for (std::int32_t x = 1; x <= 3; ++x)
            if (rows[y - 1][x - 1] != '.') game.PlaceStone(x, y, rows[y - 1][x - 1] == 'h' ? cHuman : cComputer);
    std::int32_t x = 0;
    std::int32_t y = 0;
    ASSERT_TRUE(game.ChooseMove(x, y));
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 3);
    game.PlaceStone(2, 3, cComputer);
    EXPECT_FALSE(game.ChooseMove(x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    for (std::int32_t row = 1; row <= 3; ++row)
        for (std::int32_t column = 1; column <= 3; ++column) EXPECT_EQ(game.GetWeight(column, row), -1.0);
}

TEST(ChooseMove, WithoutWindowsOnlyBonusesCount) {
    tgameInfo record;
    record.setBoardSize(4);
    record.setLineSize(6);
    auto game = tmorvelGame::CreateFromInfo(record);
    game->PlaceStone(1, 1, cHuman);
    std::int32_t x = 0;
    std::int32_t y = 0;
    ASSERT_TRUE(game->ChooseMove(x, y));
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(game->GetWeight(2, 1), 1.0);
    EXPECT_EQ(game->GetWeight(4, 4), 0.0);
}

// Counts the merges that reach AddWeight, and merges as the engine does.
class tcountingGame : public tmorvelGame {
public:
    using tmorvelGame::tmorvelGame;
    std::int32_t merges = 0;

protected:
    void AddWeight(std::int32_t x, std::int32_t y, double value) override {
        ++merges;
        tmorvelGame::AddWeight(x, y, value);
    }
};

// The class promises that AddWeight is the merge of the literal form, called once per cell of every
// window, and that the sweeps the program plays through merge without it: 192 windows of 5 cells on
// the default board, 960 calls per weighing scan.
TEST(AddWeight, AnOverrideIsReachedByTheLiteralFormOnly) {
    tcountingGame game(10, 5);
    game.SetStrategy(stgofensiveDefensive);
    game.PlaceStone(5, 5, cHuman);
    std::int32_t x = 0;
    std::int32_t y = 0;
    ASSERT_TRUE(tmorvelGameTestPeer::ChooseMoveLiterally(game, x, y));
    EXPECT_EQ(game.merges, 2 * 960);
    EXPECT_EQ(x * 100 + y, 605);
    game.merges = 0;
    ASSERT_TRUE(game.ChooseMove(x, y));
    EXPECT_EQ(game.merges, 0);
    EXPECT_EQ(x * 100 + y, 605);
}

}  // namespace
