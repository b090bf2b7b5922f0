#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "ByteFixtures.h"
#include "RecordValues.h"
#include "engine/GameRecord.h"
#include "record/GameFile.h"

namespace {

Bytes Write(const RecordValues& values) {
    tgameInfo record;
    Fill(record, values);
    return WriteGameData(record);
}

RecordValues Read(const Bytes& bytes) {
    tgameInfo record;
    ReadGameData(bytes.data(), bytes.size(), record);
    return ValuesOf(record);
}

// The two-turn example game, byte for byte as the format's table gives it.
TEST(GameFileWriter, WritesTheExampleGameByteForByte) {
    const Bytes expected =
        Hex("FF 0A 00 54 47 41 4D 45 49 4E 46 4F 00 30 10 73 00 00 00"
            "54 50 46 30 09 74 67 61 6D 65 49 6E 66 6F 00"
            "08 6C 69 6E 65 53 69 7A 65 02 05"
            "09 62 6F 61 72 64 53 69 7A 65 02 0A"
            "08 73 74 72 61 74 65 67 79 07 0C 73 74 67 64 65 66 65 6E 73 69 76 65"
            "05 4D 6F 76 65 73 0E"
            "01 02 70 78 02 05 02 70 79 02 05 02 73 78 02 06 02 73 79 02 05 00"
            "01 02 70 78 02 05 02 70 79 02 06 02 73 78 02 05 02 73 79 02 07 00"
            "00 00 00");
    ASSERT_EQ(expected.size(), 134u);
    EXPECT_EQ(Write(ExampleValues()), expected);
    EXPECT_EQ(Read(expected), ExampleValues());
}

std::uint32_t LengthField(const Bytes& file) {
    return file[15] | (file[16] << 8) | (file[17] << 16) | (static_cast<std::uint32_t>(file[18]) << 24);
}

// The object stream is 71 + 22 T bytes for the defensive strategy and 79 + 22 T for the other,
// the file 19 bytes longer, and the header's length field says so.
TEST(GameFileWriter, ObjectStreamLengthGrowsByTwentyTwoBytesPerTurn) {
    for (tstrategy strategy : {stgdefensive, stgofensiveDefensive}) {
        for (std::size_t turns : {0u, 1u, 7u, 500u}) {
            RecordValues values{99, 99, strategy, std::vector<TurnValues>(turns, {99, 1, -1, -1}), ""};
            const Bytes file = Write(values);
            const std::size_t stream = (strategy == stgdefensive ? 71 : 79) + 22 * turns;
            EXPECT_EQ(file.size(), stream + 19) << "strategy " << int(strategy) << ", " << turns << " turns";
            EXPECT_EQ(LengthField(file), stream);
            EXPECT_EQ(Bytes(file.end() - 3, file.end()), Hex("00 00 00"));
        }
    }
    const Bytes empty = Write({5, 10, stgdefensive, {}, ""});
    EXPECT_EQ(Bytes(empty.end() - 10, empty.end()), Hex("05 4D 6F 76 65 73 0E 00 00 00"));
}

TEST(GameFileWriter, ComputerPartOfAWinningTurnIsWrittenAsMinusOne) {
    const Bytes file = Write({5, 10, stgdefensive, {{3, 4, -1, -1}}, ""});
    const Bytes turn =
        Hex("01") + Prop("px", "02 03") + Prop("py", "02 04") + Prop("sx", "02 FF") + Prop("sy", "02 FF") + Hex("00");
    EXPECT_NE(std::search(file.begin(), file.end(), turn.begin(), turn.end()), file.end());
}

struct IntegerForm {
    std::int32_t value;
    const char* bytes;
};

class IntegerForms : public testing::TestWithParam<IntegerForm> {};

// Each value takes the narrowest of the three forms and reads back unchanged.
TEST_P(IntegerForms, AreWrittenNarrowestAndReadBack) {
    const IntegerForm form = GetParam();
    const Bytes file = Write({form.value, 10, stgdefensive, {}, ""});
    const Bytes expected = Short("lineSize") + Hex(form.bytes) + Short("boardSize");
    EXPECT_NE(std::search(file.begin(), file.end(), expected.begin(), expected.end()), file.end());
    EXPECT_EQ(Read(file).lineSize, form.value);
}

INSTANTIATE_TEST_SUITE_P(GameFileWriter, IntegerForms,
                         testing::Values(IntegerForm{200, "03 C8 00"}, IntegerForm{-200, "03 38 FF"},
                                         IntegerForm{40000, "04 40 9C 00 00"}, IntegerForm{127, "02 7F"},
                                         IntegerForm{-128, "02 80"}, IntegerForm{128, "03 80 00"},
                                         IntegerForm{-32768, "03 00 80"}, IntegerForm{32768, "04 00 80 00 00"},
                                         IntegerForm{INT32_MAX, "04 FF FF FF 7F"},
                                         IntegerForm{INT32_MIN + 1, "04 01 00 00 80"}));

// -2147483648 is what the writer compares with for properties without a default, so it is left
// out, and the reader leaves the record's value as it was.
TEST(GameFileWriter, LeavesOutAPropertyHoldingMinus2147483648) {
    const Bytes file = Write({INT32_MIN, 10, stgdefensive, {{INT32_MIN, 2, 3, INT32_MIN}}, ""});
    const Bytes expected = Header() + Begin() + Prop("boardSize", "02 0A") + Ident("strategy", "stgdefensive") +
                           Moves(Hex("01") + Prop("py", "02 02") + Prop("sx", "02 03") + Hex("00")) + End();
    EXPECT_EQ(Bytes(file.begin() + 19, file.end()), Bytes(expected.begin() + 19, expected.end()));
    EXPECT_EQ(Read(file), (RecordValues{0, 10, stgdefensive, {{0, 2, 3, 0}}, ""}));
}

// What the program never sets is still written when set, where the component base puts it: the
// object name in the header part, Tag first, the designer position last.
TEST(GameFileWriter, WritesNameTagAndDesignerPositionWhenSet) {
    tgameInfo record;
    Fill(record, {5, 10, stgofensiveDefensive, {}, "Game1"});
    record.SetTag(-7);
    record.SetDesignLeft(300);
    record.SetDesignTop(2);
    const Bytes file = WriteGameData(record);
    const Bytes expected = Header() + Begin("Game1") + Prop("Tag", "02 F9") + Prop("lineSize", "02 05") +
                           Prop("boardSize", "02 0A") + Ident("strategy", "stgofensiveDefensive") + Moves(Bytes{}) +
                           Prop("Left", "03 2C 01") + Prop("Top", "02 02") + End();
    EXPECT_EQ(Bytes(file.begin() + 19, file.end()), Bytes(expected.begin() + 19, expected.end()));

    tgameInfo back;
    ReadGameData(file.data(), file.size(), back);
    EXPECT_EQ(back.Name(), "Game1");
    EXPECT_EQ(back.Tag(), -7);
    EXPECT_EQ(back.DesignLeft(), 300);
    EXPECT_EQ(back.DesignTop(), 2);
}

}  // namespace
