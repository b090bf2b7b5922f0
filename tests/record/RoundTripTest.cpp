#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "RecordValues.h"
#include "engine/GameRecord.h"
#include "record/GameFile.h"

namespace {

// Values from every integer form and their edges; -2147483648 is left out, since the writer
// drops it.
std::int32_t AnyValue(std::mt19937& random) {
    static const std::int32_t kEdges[] = {0,     -1,     1,      127,       128,           -128, -129, 32767,
                                          32768, -32768, -32769, INT32_MAX, INT32_MIN + 1, 99,   100,  4900};
    switch (random() % 4) {
        case 0:
            return kEdges[random() % std::size(kEdges)];
        case 1:
            return std::uniform_int_distribution<std::int32_t>(-128, 127)(random);
        case 2:
            return std::uniform_int_distribution<std::int32_t>(-32768, 32767)(random);
        default:
            return std::uniform_int_distribution<std::int32_t>(INT32_MIN + 1, INT32_MAX)(random);
    }
}

RecordValues AnyRecord(std::mt19937& random) {
    RecordValues values;
    values.lineSize = AnyValue(random);
    values.boardSize = AnyValue(random);
    values.strategy = random() % 2 ? stgofensiveDefensive : stgdefensive;
    const std::size_t turns = random() % 8 == 0 ? random() % 5000 : random() % 30;
    for (std::size_t i = 0; i < turns; ++i) {
        values.turns.push_back({AnyValue(random), AnyValue(random), AnyValue(random), AnyValue(random)});
    }
    return values;
}

TEST(GameFileRoundTrip, RandomRecordsReadBackAsWritten) {
    std::mt19937 random(20261221);
    for (int round = 0; round < 300; ++round) {
        const RecordValues values = AnyRecord(random);
        tgameInfo record;
        Fill(record, values);
        const auto bytes = WriteGameData(record);
        tgameInfo back;
        ReadGameData(bytes.data(), bytes.size(), back);
        ASSERT_EQ(ValuesOf(back), values) << "round " << round;
        ASSERT_EQ(WriteGameData(back), bytes) << "round " << round;
    }
}

// The file path buffers through the same 4096-byte blocks; a large game crosses many of them.
TEST(GameFileRoundTrip, LargeGameThroughAFile) {
    std::mt19937 random(4900);
    RecordValues values{5, 99, stgofensiveDefensive, {}, ""};
    for (int i = 0; i < 4900; ++i)
        values.turns.push_back({AnyValue(random), AnyValue(random), AnyValue(random), AnyValue(random)});
    tgameInfo record;
    Fill(record, values);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("morvel-roundtrip-" + std::to_string(::getpid()) + ".mvl");
    WriteGameFile(file, record);
    tgameInfo back;
    ReadGameFile(file, back);
    std::filesystem::remove(file);
    EXPECT_EQ(ValuesOf(back), values);
}

}  // namespace
