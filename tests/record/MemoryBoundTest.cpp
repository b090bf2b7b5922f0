// Reading a saved game, and building a game from it as loading does, hold at most twice the file's
// size plus a small constant, however many turns it holds and however few bytes each turn takes
// (a turn with no properties, "01 00", is two bytes), when its values fit in a byte as those of
// every playable game do, and also when each turn carries a value that does not (a turn is then
// held in 16 bytes, and takes at least 8 of the file).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "AllocationMeter.h"
#include "ByteFixtures.h"
#include "RecordValues.h"
#include "common/CaseName.h"
#include "common/ErrorMessage.h"
#include "engine/GameRecord.h"
#include "engine/MorvelU.h"
#include "record/GameFile.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t cTurns = 250000;
// The game object's fixed arrays, a part-filled block of turns and the reader's buffers.
constexpr std::size_t cSmallConstant = 512 * 1024;

struct ManyTurnsCase {
    const char* name;
    Bytes turn;         // the bytes of one turn in the file
    TurnValues values;  // what each reads as
    bool buildTheGame;  // also build a game from the record, taking its turns
};

std::ostream& operator<<(std::ostream& out, const ManyTurnsCase& c) {
    return out << c.name;
}

Bytes ManyTurnsFile(const Bytes& turn) {
    Bytes turns;
    turns.reserve(turn.size() * cTurns);
    for (std::size_t i = 0; i < cTurns; ++i) turns.insert(turns.end(), turn.begin(), turn.end());
    return Header() + Begin() + Prop("lineSize", "02 05") + Prop("boardSize", "02 0A") + Moves(turns) + End();
}

class ManyTurns : public testing::TestWithParam<ManyTurnsCase> {
protected:
    void SetUp() override {
        file = fs::temp_directory_path() / ("morvel-many-" + std::to_string(::getpid()) + ".mvl");
        const Bytes bytes = ManyTurnsFile(GetParam().turn);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        size = bytes.size();
    }
    void TearDown() override { fs::remove(file); }

    fs::path file;
    std::size_t size = 0;
};

TEST_P(ManyTurns, ReadingAndLoadingHoldAtMostTwiceTheFile) {
    const ManyTurnsCase& c = GetParam();
    AllocationMeter::Start();
    {
        tgameInfo record;
        ReadGameFile(file, record);
        ASSERT_EQ(record.Moves().Count(), cTurns);
        const TTurn last = record.Moves().Item(cTurns - 1);
        EXPECT_EQ((TurnValues{last.px, last.py, last.sx, last.sy}), c.values);
        if (c.buildTheGame) {
            const auto game = tmorvelGame::CreateFromInfo(std::move(record));
            EXPECT_EQ(game->TurnNumber(), static_cast<std::int32_t>(cTurns + 1));
            EXPECT_EQ(record.Moves().Count(), 0u);
            // The files' board is 10 by 10; a stone off it places nothing.
            const bool onTheBoard = c.values.px >= 1 && c.values.px <= 10 && c.values.py >= 1 && c.values.py <= 10;
            EXPECT_EQ(game->GetCell(c.values.px, c.values.py), onTheBoard ? cHuman : 0);
        }
    }
    EXPECT_LE(AllocationMeter::Peak(), 2 * size + cSmallConstant) << "file of " << size << " bytes";
}

INSTANTIATE_TEST_SUITE_P(
    SavedGames, ManyTurns,
    testing::Values(ManyTurnsCase{"BareTurns", Hex("01 00"), {0, 0, 0, 0}, false},
                    ManyTurnsCase{"BareTurnsIntoAGame", Hex("01 00"), {0, 0, 0, 0}, true},
                    ManyTurnsCase{"IndexedBareTurns", Hex("02 07 01 00"), {0, 0, 0, 0}, false},
                    ManyTurnsCase{"FullTurnsIntoAGame", Turn(5, 5, 6, 5), {5, 5, 6, 5}, true},
                    ManyTurnsCase{
                        "WideTurnsIntoAGame", Hex("01") + Prop("px", "03 00 01") + Hex("00"), {256, 0, 0, 0}, true}),
    CaseName());

// Turns are kept in blocks; every turn must come back in its place on either side of a block's
// end, through a read, a copy and a game built from the record.
TEST(ManyTurns, TurnsKeepTheirOrderAcrossBlocks) {
    RecordValues values{5, 10, stgdefensive, {}, ""};
    for (std::int32_t i = 0; i < 10000; ++i) values.turns.push_back({i, -i, i * 3, 7 - i});
    tgameInfo record;
    Fill(record, values);
    const auto bytes = WriteGameData(record);
    tgameInfo back;
    ReadGameData(bytes.data(), bytes.size(), back);
    EXPECT_EQ(ValuesOf(back), values);

    tgameInfo copy;
    copy.setMoves(&back.Moves());
    EXPECT_EQ(ValuesOf(copy).turns, values.turns);

    const auto game = tmorvelGame::CreateFromInfo(std::move(back));
    tgameInfo fromGame;
    fromGame.GetGameInfo(*game);
    EXPECT_EQ(ValuesOf(fromGame).turns, values.turns);
    EXPECT_EQ(back.Moves().Count(), 0u);
}

// A file as large as the name it claims, but sparse: 2 GiB long and a few bytes on disk. The name
// is refused from its first bytes; the rest is neither read nor given room.
TEST(ClaimedLengths, NameClaimingTwoGibibytesIsRefusedFromItsStart) {
    const fs::path file = fs::temp_directory_path() / ("morvel-sparse-" + std::to_string(::getpid()) + ".mvl");
    constexpr std::uint64_t cClaimed = 0x80000000;
    const Bytes start = Header() + Begin() + Prop("Name", "0C 00 00 00 80") + Bytes(300, 'a');
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(start.data()), static_cast<std::streamsize>(start.size()));
    const bool sparse = ::truncate(file.c_str(), static_cast<off_t>(start.size() - 300 + cClaimed)) == 0;
    if (!sparse) {
        fs::remove(file);
        GTEST_SKIP() << "this file system holds no file of 2 GiB";
    }
    AllocationMeter::Start();
    tgameInfo record;
    const std::string message = MessageOf([&] { ReadGameFile(file, record); });
    const std::size_t peak = AllocationMeter::Peak();
    fs::remove(file);
    EXPECT_EQ(message,
              "Error reading tgameInfo.Name: ''" + std::string(255, 'a') + "...'' is not a valid component name");
    EXPECT_LT(peak, std::size_t{64 * 1024});
}

}  // namespace
