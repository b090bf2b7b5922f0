#include <gtest/gtest.h>

#include <string>

#include "common/CaseName.h"
#include "tools/match/ProtocolText.h"

// How the runner reads a brain's lines: a move is "X,Y" and nothing else, numbers too large for
// any board stay too large instead of wrapping, and what is quoted back is printable.
namespace {

struct CellCase {
    const char* name;
    const char* text;
    bool isCell;
    int x;
    int y;
};

class CellText : public testing::TestWithParam<CellCase> {};

TEST_P(CellText, IsReadAsAMoveOrRefused) {
    const CellCase& tested = GetParam();
    int x = -7;
    int y = -7;
    EXPECT_EQ(ParseCell(tested.text, x, y), tested.isCell);
    if (tested.isCell) {
        EXPECT_EQ(x, tested.x);
        EXPECT_EQ(y, tested.y);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ProtocolText, CellText,
    testing::Values(CellCase{"Plain", "7,8", true, 7, 8}, CellCase{"Zero", "0,0", true, 0, 0},
                    CellCase{"Blanks", " 12 ,\t3 ", true, 12, 3}, CellCase{"LeadingZeros", "007,010", true, 7, 10},
                    CellCase{"HugeIsClamped", "99999999999999999999,2", true, 1000000, 2},
                    CellCase{"Negative", "-1,2", false, 0, 0}, CellCase{"Plus", "+1,2", false, 0, 0},
                    CellCase{"ThreeNumbers", "1,2,3", false, 0, 0}, CellCase{"OneNumber", "12", false, 0, 0},
                    CellCase{"Words", "hello there", false, 0, 0}, CellCase{"NumberThenWord", "1,2 ok", false, 0, 0},
                    CellCase{"Empty", "", false, 0, 0}, CellCase{"Comma", ",", false, 0, 0},
                    CellCase{"Decimal", "1.5,2", false, 0, 0}),
    CaseName());

TEST(ProtocolText, FirstWordIsInCapitalsAndTheRestTrimmed) {
    EXPECT_EQ(FirstWord("ok"), "OK");
    EXPECT_EQ(FirstWord("  Message  hello  world "), "MESSAGE");
    EXPECT_EQ(AfterFirstWord("  Message  hello  world "), "hello  world");
    EXPECT_EQ(FirstWord(""), "");
    EXPECT_EQ(AfterFirstWord("SUGGEST"), "");
    EXPECT_EQ(AfterFirstWord("SUGGEST 3,4"), "3,4");
}

TEST(ProtocolText, PrintableTextReplacesControlBytesAndCutsLongLines) {
    EXPECT_EQ(PrintableText("ERROR bad\x01\xff."), "ERROR bad??.");
    EXPECT_EQ(PrintableText(std::string(100, 'a'), 10), "aaaaaaa...");
    EXPECT_EQ(PrintableText(std::string(10, 'a'), 10), std::string(10, 'a'));
}

}  // namespace
