#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "MatchPlayers.h"
#include "common/CaseName.h"
#include "engine/master/MasterSearch.h"

// Positions with a known answer, drawn for any line size k from the same shapes, and solved by
// Master (code 2, to move) within a fixed node budget, not a time.
namespace {

constexpr std::int64_t cNodeBudget = 20000;

enum class Shape {
    // k - 1 of Master's stones in a row, one end blocked: the other end wins. The human has a
    // four elsewhere, which Master must not stop to block.
    WinInOne,
    // The human has k - 1 in a row, one end blocked; Master has an open line of its own, longer
    // than any other, but must block.
    BlockTheFour,
    // The human's k - 1 stones have a gap inside: the gap is the one saving cell.
    BlockTheGap,
    // One cell makes a four (one end blocked) and, across it, a line of k - 2 open at both ends:
    // after the forced block, that line becomes an open four.
    FourThree,
    // Two fours in turn, each answered by a forced block, put the stones that let a third move make
    // two fours at once: a win three forcing moves deep.
    ThreeFoursDeep,
    // Two lines of k - 3, open at both ends, cross on an empty cell: there Master makes two lines
    // of k - 2 with room on both sides, each a move from two winning cells. The human can spoil
    // only one; no four is on the board, so only a search by threes sees the win.
    DoubleThree,
};

struct TacticsCase {
    const char* name;
    Shape shape;
    std::int32_t lineSize;
};

void PrintTo(const TacticsCase& tacticsCase, std::ostream* out) {
    *out << tacticsCase.name;
}

struct Drawn {
    TMasterPosition position;
    // The one right answer (1-based), or (0, 0) when any winning move will do.
    TBoardCell answer;
    bool forcedWin = false;
};

class Drawing {
public:
    explicit Drawing(std::int32_t size) {
        drawn.position.boardSize = size;
        drawn.position.cells.assign(static_cast<std::size_t>(size * size), 0);
    }
    // 0-based x, y.
    void Stone(std::int32_t x, std::int32_t y, std::int32_t code) {
        const std::int32_t size = drawn.position.boardSize;
        ASSERT_TRUE(x >= 0 && x < size && y >= 0 && y < size) << x << "," << y;
        drawn.position.cells[static_cast<std::size_t>(y * size + x)] = static_cast<std::uint8_t>(code);
    }
    Drawn drawn;
};

constexpr std::int32_t cMaster = 2;
constexpr std::int32_t cOpponent = 1;

Drawn Draw(const TacticsCase& tacticsCase) {
    const std::int32_t k = tacticsCase.lineSize;
    const std::int32_t size = 2 * k + 5;
    Drawing drawing(size);
    drawing.drawn.position.lineSize = k;
    const std::int32_t cx = k + 1;
    const std::int32_t cy = k + 1;
    switch (tacticsCase.shape) {
        case Shape::WinInOne:
            for (std::int32_t x = 1; x < k; ++x) drawing.Stone(x, 1, cMaster);
            drawing.Stone(0, 1, cOpponent);
            for (std::int32_t x = 1; x < k; ++x) drawing.Stone(x, size - 2, cOpponent);
            drawing.Stone(0, size - 2, cMaster);
            drawing.drawn.answer = TBoardCell{k + 1, 2};
            break;
        case Shape::BlockTheFour:
            for (std::int32_t y = 2; y < k + 1; ++y) drawing.Stone(3, y, cOpponent);
            drawing.Stone(3, 1, cMaster);
            // Master's own open line of k - 2, a threat that can wait.
            for (std::int32_t x = cx; x < cx + k - 2; ++x) drawing.Stone(x, cy + 2, cMaster);
            drawing.drawn.answer = TBoardCell{4, k + 2};
            break;
        case Shape::BlockTheGap:
            for (std::int32_t x = 2; x < k + 2; ++x)
                if (x != 4) drawing.Stone(x, cy, cOpponent);
            for (std::int32_t x = cx; x < cx + k - 3; ++x) drawing.Stone(x, 2, cMaster);
            drawing.drawn.answer = TBoardCell{5, cy + 1};
            break;
        case Shape::FourThree:
            // The four: row cy from cx, blocked on the left; the three: column cx below cx, cy.
            for (std::int32_t x = cx + 1; x <= cx + k - 2; ++x) drawing.Stone(x, cy, cMaster);
            drawing.Stone(cx - 1, cy, cOpponent);
            for (std::int32_t y = cy + 1; y <= cy + k - 3; ++y) drawing.Stone(cx, y, cMaster);
            drawing.drawn.forcedWin = true;
            break;
        case Shape::ThreeFoursDeep:
            // First four: column cx - 1 upwards from (cx - 1, cy), blocked below.
            for (std::int32_t y = cy - 1; y >= cy - (k - 2); --y) drawing.Stone(cx - 1, y, cMaster);
            drawing.Stone(cx - 1, cy + 1, cOpponent);
            // Row cy left of (cx, cy): k - 3 stones, blocked at the far end.
            for (std::int32_t x = cx - 2; x >= cx - (k - 2); --x) drawing.Stone(x, cy, cMaster);
            drawing.Stone(cx - (k - 1), cy, cOpponent);
            // Column cx below (cx, cy + 1): k - 3 stones, blocked above (cx, cy).
            for (std::int32_t y = cy + 2; y <= cy + k - 2; ++y) drawing.Stone(cx, y, cMaster);
            drawing.Stone(cx, cy - 1, cOpponent);
            // Second four: row cy + 1 right of (cx, cy + 1), blocked on the left by (cx - 1, cy + 1).
            for (std::int32_t x = cx + 1; x <= cx + k - 2; ++x) drawing.Stone(x, cy + 1, cMaster);
            drawing.drawn.forcedWin = true;
            break;
        case Shape::DoubleThree:
            for (std::int32_t i = 1; i <= k - 3; ++i) {
                drawing.Stone(cx + i, cy, cMaster);
                drawing.Stone(cx, cy + i, cMaster);
            }
            // The human's stones in far corners, so that few fillers are needed: a long row of
            // them would make fours of its own.
            drawing.Stone(0, 0, cOpponent);
            drawing.Stone(size - 1, 0, cOpponent);
            drawing.Stone(size - 1, size - 4, cOpponent);
            drawing.drawn.forcedWin = true;
            break;
    }
    return drawing.drawn;
}

class MasterTactics : public testing::TestWithParam<TacticsCase> {};

TEST_P(MasterTactics, FindsTheAnswerWithinAFixedNodeBudget) {
    const Drawn drawn = Draw(GetParam());
    TMasterLimits limits;
    limits.timeMs = 0;
    limits.nodes = cNodeBudget;
    limits.memoryBytes = 1 << 20;
    const TMasterResult result = ChooseMasterMove(drawn.position, limits);
    if (drawn.answer.IsCell()) {
        EXPECT_EQ(result.x, drawn.answer.x);
        EXPECT_EQ(result.y, drawn.answer.y);
    }
    if (!drawn.forcedWin) return;
    EXPECT_GT(result.score, cMasterWinThreshold);
    // The win is real: Master plays it out against Master defending with the same budget.
    TMasterMatchPlayer attacker(limits);
    TMasterMatchPlayer defender(limits);
    std::vector<TBoardCell> opening;
    TMasterPosition position = drawn.position;
    // PlayMatchGame starts from an empty board: the drawn stones go in as an opening, the
    // defender's first, with passes made up by stones far off in the corner rows.
    std::vector<TBoardCell> mine;
    std::vector<TBoardCell> theirs;
    const std::int32_t size = position.boardSize;
    for (std::int32_t y = 0; y < size; ++y)
        for (std::int32_t x = 0; x < size; ++x) {
            const std::int32_t code = position.cells[static_cast<std::size_t>(y * size + x)];
            if (code == cMaster) mine.push_back(TBoardCell{x + 1, y + 1});
            if (code == cOpponent) theirs.push_back(TBoardCell{x + 1, y + 1});
        }
    ASSERT_GE(mine.size(), theirs.size());
    // Filler stones for the defender, spread along the last row two cells apart so that they
    // make no line of their own and touch nothing.
    std::int32_t filler = 0;
    while (theirs.size() < mine.size() + 1) {
        theirs.push_back(TBoardCell{1 + 2 * (filler % ((size + 1) / 2)), size - (filler / ((size + 1) / 2)) * 2});
        ++filler;
    }
    for (std::size_t i = 0; i < theirs.size(); ++i) {
        opening.push_back(theirs[i]);
        if (i < mine.size()) opening.push_back(mine[i]);
    }
    const TMatchGame game = PlayMatchGame(defender, attacker, size, position.lineSize, opening);
    EXPECT_EQ(game.winner, cMaster);
    EXPECT_LE(game.moves - static_cast<std::int32_t>(opening.size()), 8);
}

std::vector<TacticsCase> AllCases() {
    std::vector<TacticsCase> cases;
    static const std::pair<Shape, const char*> shapes[] = {{Shape::WinInOne, "WinInOne"},
                                                           {Shape::BlockTheFour, "BlockTheFour"},
                                                           {Shape::BlockTheGap, "BlockTheGap"},
                                                           {Shape::FourThree, "FourThree"},
                                                           {Shape::ThreeFoursDeep, "ThreeFoursDeep"},
                                                           {Shape::DoubleThree, "DoubleThree"}};
    static std::vector<std::string> names;
    names.reserve(32);
    for (std::int32_t k : {5, 6, 7, 9})
        for (const auto& shape : shapes) {
            names.push_back(std::string(shape.second) + "Line" + std::to_string(k));
            cases.push_back(TacticsCase{names.back().c_str(), shape.first, k});
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Positions, MasterTactics, testing::ValuesIn(AllCases()), CaseName());

}  // namespace
