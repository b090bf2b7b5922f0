// The list of turns holds each turn compactly while its values fit in a byte, and in full from the
// first that does not; every turn must read back as it was stored, whichever way it is held, on
// either side of a block's end, through a copy and after a list hands its turns to another.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <vector>

#include "common/CaseName.h"
#include "engine/GameRecord.h"

// Beside TTurn, where the comparisons of the standard containers look for them.
static bool operator==(const TTurn& a, const TTurn& b) {
    return a.px == b.px && a.py == b.py && a.sx == b.sx && a.sy == b.sy;
}

static std::ostream& operator<<(std::ostream& out, const TTurn& turn) {
    return out << turn.px << "," << turn.py << "," << turn.sx << "," << turn.sy;
}

namespace {

// Far more turns than one block holds, so that every case spans several.
constexpr std::int32_t cTurns = 20000;

struct TurnListCase {
    const char* name;
    std::function<TTurn(std::int32_t)> turn;  // the turn stored at each index
};

std::ostream& operator<<(std::ostream& out, const TurnListCase& c) {
    return out << c.name;
}

std::vector<TTurn> Expected(const TurnListCase& c) {
    std::vector<TTurn> turns;
    for (std::int32_t i = 0; i < cTurns; ++i) turns.push_back(c.turn(i));
    return turns;
}

std::vector<TTurn> Held(const TTurns& list) {
    std::vector<TTurn> turns;
    for (std::size_t i = 0; i < list.Count(); ++i) turns.push_back(list.Item(i));
    return turns;
}

class TurnList : public testing::TestWithParam<TurnListCase> {};

TEST_P(TurnList, GivesBackEveryTurnThroughACopyAndAHandOver) {
    const std::vector<TTurn> expected = Expected(GetParam());
    TTurns list(nullptr);
    for (const TTurn& turn : expected) list.Add(turn);
    EXPECT_EQ(Held(list), expected);

    TTurns copy(nullptr);
    copy.Assign(&list);
    EXPECT_EQ(Held(copy), expected);

    TTurns taker(nullptr);
    taker.TakeFrom(list);
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(Held(taker), expected);
}

INSTANTIATE_TEST_SUITE_P(TurnsOfEveryWidth, TurnList,
                         testing::Values(
                             // A playable game's values: -1 to 99.
                             TurnListCase{"PlayableTurns",
                                          [](std::int32_t i) {
                                              return TTurn{i % 99 + 1, i % 7, i % 2 ? -1 : 0, i % 100};
                                          }},
                             // The edges of a byte, held compactly, beside the first values past them, held in full.
                             TurnListCase{"ByteEdges",
                                          [](std::int32_t i) {
                                              return TTurn{-128, 127, i % 2 ? 127 : -128, 0};
                                          }},
                             TurnListCase{"PastTheByteEdges",
                                          [](std::int32_t i) {
                                              return TTurn{128, -129, i, -i};
                                          }},
                             TurnListCase{"WholeRange",
                                          [](std::int32_t i) {
                                              return TTurn{INT32_MIN, INT32_MAX, i * 3, 7 - i};
                                          }},
                             // One turn that does not fit, late in a block whose earlier turns fit, and so on in every
                             // block: the turns before it keep their values when the block is held in full.
                             TurnListCase{
                                 "OneWideTurnInEachBlock",
                                 [](std::int32_t i) {
                                     return i % 4096 == 3000 ? TTurn{1000, 2, -3, 4} : TTurn{i % 50, -(i % 60), 1, 2};
                                 }}),
                         CaseName());

}  // namespace
