#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "common/CaseName.h"
#include "protocol/ProtocolText.h"

// The protocol's "X,Y" and the texts shown from outside, each row with the answer the protocol and
// the messages call for.
namespace {

struct CellCase {
    const char* name;
    std::string text;
    bool parsed;
    std::int32_t x;
    std::int32_t y;
};

void PrintTo(const CellCase& cellCase, std::ostream* out) {
    *out << cellCase.name;
}

class ProtocolCell : public testing::TestWithParam<CellCase> {};

TEST_P(ProtocolCell, IsReadAsTheProtocolWritesIt) {
    const CellCase& cellCase = GetParam();
    TProtocolCell cell{-7, -7};
    ASSERT_EQ(ParseProtocolCell(cellCase.text, cell), cellCase.parsed);
    if (cellCase.parsed) {
        EXPECT_EQ(cell.x, cellCase.x);
        EXPECT_EQ(cell.y, cellCase.y);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ProtocolCell,
    testing::Values(CellCase{"Plain", "3,4", true, 3, 4}, CellCase{"BlanksAround", " 3 , 4 ", true, 3, 4},
                    CellCase{"TabsAround", "\t3\t,\t4\t", true, 3, 4},
                    // Numbers off the board are read; the board's owner refuses them.
                    CellCase{"Negative", "-1,2", true, -1, 2}, CellCase{"Signed", "+3,4", true, 3, 4},
                    CellCase{"HugeKeptAtAMillion", "99999999999,1", true, 1000000, 1},
                    CellCase{"HugeNegativeKeptAtMinusAMillion", "1,-99999999999", true, 1, -1000000},
                    CellCase{"ThreeNumbers", "3,4,1", false, 0, 0}, CellCase{"Letters", "a,b", false, 0, 0},
                    CellCase{"CarriageReturnLeft", "3,4\r", false, 0, 0}, CellCase{"OneNumber", "3", false, 0, 0},
                    CellCase{"Empty", "", false, 0, 0}, CellCase{"NoSecondNumber", "3,", false, 0, 0},
                    CellCase{"NoFirstNumber", ",4", false, 0, 0}, CellCase{"SignAlone", "-,4", false, 0, 0},
                    CellCase{"BlankInsideNumber", "1 2,4", false, 0, 0}, CellCase{"Semicolon", "3;4", false, 0, 0},
                    CellCase{"Nul", std::string("3,4\0", 4), false, 0, 0}),
    CaseName());

TEST(ProtocolCellConversion, ProtocolZeroIsTheEngineFirstCell) {
    EXPECT_EQ(BoardCellOf(TProtocolCell{0, 19}), (TBoardCell{1, 20}));
    EXPECT_EQ(ProtocolCellText(TBoardCell{1, 20}), "0,19");
    EXPECT_FALSE(TBoardCell::None().IsCell());
}

TEST(ProtocolNumbers, AFieldListMustHaveExactlyItsCount) {
    std::int32_t values[3] = {};
    EXPECT_TRUE(ParseNumbers("9, 8 ,7", values, 3));
    EXPECT_EQ(values[0], 9);
    EXPECT_EQ(values[2], 7);
    EXPECT_FALSE(ParseNumbers("9,8", values, 3));
    EXPECT_FALSE(ParseNumbers("9,8,7,6", values, 3));
    std::int32_t size = 0;
    EXPECT_TRUE(ParseNumber(" 20 ", size));
    EXPECT_EQ(size, 20);
    EXPECT_FALSE(ParseNumber("20x", size));
}

struct ShownCase {
    const char* name;
    std::string text;
    std::size_t longest;
    TShownBytes kind;
    std::string shown;
};

void PrintTo(const ShownCase& shownCase, std::ostream* out) {
    *out << shownCase.name;
}

class OutsideText : public testing::TestWithParam<ShownCase> {};

TEST_P(OutsideText, IsShownCutAndWithoutWhatCouldDisturbTheReader) {
    const ShownCase& shownCase = GetParam();
    EXPECT_EQ(ShownText(shownCase.text, shownCase.longest, shownCase.kind), shownCase.shown);
}

const std::string cRightToLeftOverride = "\xE2\x80\xAE";
const std::string cEAcute = "\xC3\xA9";

INSTANTIATE_TEST_SUITE_P(
    Texts, OutsideText,
    testing::Values(ShownCase{"ShortTextAsItIs", "pbrain-x", 32, TShownBytes::PrintableAscii, "pbrain-x"},
                    ShownCase{"ExactlyTheLimitIsNotCut", "abcd", 4, TShownBytes::PrintableAscii, "abcd"},
                    ShownCase{"LongerIsCutWithDots", "abcde", 4, TShownBytes::PrintableAscii, "abcd..."},
                    ShownCase{"ControlsInAsciiShownAsQuestionMarks", "a\x01\x1b[2J\x7F" + cEAcute, 32,
                              TShownBytes::PrintableAscii, "a??[2J???"},
                    ShownCase{"NamesFromFilesKeepHighBytesAndDelete", "\x7F" + cEAcute + "\tx", 255,
                              TShownBytes::NoControls, "\x7F" + cEAcute + "?x"},
                    ShownCase{"NulCutsNothingShort", std::string("a\0b", 3), 255, TShownBytes::NoControls, "a?b"},
                    ShownCase{"Utf8LettersKept", "caf" + cEAcute, 60, TShownBytes::PrintableUtf8, "caf" + cEAcute},
                    ShownCase{"DirectionOverrideReplaced", "Evil" + cRightToLeftOverride + "txt.exe", 60,
                              TShownBytes::PrintableUtf8, "Evil?txt.exe"},
                    ShownCase{"C1ControlReplaced", "a\xC2\x85z", 60, TShownBytes::PrintableUtf8, "a?z"},
                    ShownCase{"InvalidUtf8ReplacedByteByByte", "a\xFF\xC3", 60, TShownBytes::PrintableUtf8, "a??"},
                    ShownCase{"OverlongFormReplaced", "\xC0\xAF", 60, TShownBytes::PrintableUtf8, "??"},
                    ShownCase{"NeverCutInsideACharacter", "ab" + cEAcute, 3, TShownBytes::PrintableUtf8, "ab..."}),
    CaseName());

}  // namespace
