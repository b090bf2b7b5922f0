// Feeds arbitrary bytes to the saved-game reader. Besides never crashing, hanging or running out of
// memory, a file the reader accepts must survive a save: writing the record and reading it again
// gives the same record, less what the format cannot carry; from then on saving and reading change
// nothing, byte for byte.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/GameRecord.h"
#include "platform/persistence/AppError.h"
#include "record/GameFile.h"

namespace {
// What the writer cannot carry over: a property holding -2147483648 is left out (so it reads back
// as the record's initial value), and a name is cut to 255 bytes.
bool SameAfterSave(const tgameInfo& read, const tgameInfo& saved) {
    auto kept = [](std::int32_t value) { return value == INT32_MIN ? 0 : value; };
    if (kept(read.lineSize()) != saved.lineSize() || kept(read.boardSize()) != saved.boardSize() ||
        read.strategy() != saved.strategy() || read.Name().substr(0, 255) != saved.Name() ||
        read.Tag() != saved.Tag() || read.DesignLeft() != saved.DesignLeft() || read.DesignTop() != saved.DesignTop() ||
        read.Moves().Count() != saved.Moves().Count()) {
        return false;
    }
    for (std::size_t i = 0; i < read.Moves().Count(); ++i) {
        const TTurn a = read.Moves().Item(i);
        const TTurn b = saved.Moves().Item(i);
        if (kept(a.px) != b.px || kept(a.py) != b.py || kept(a.sx) != b.sx || kept(a.sy) != b.sy) return false;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tgameInfo record;
    try {
        ReadGameData(data, size, record);
    } catch (const AppError&) {
        return 0;
    }
    const auto saved = WriteGameData(record);
    tgameInfo again;
    ReadGameData(saved.data(), saved.size(), again);
    if (!SameAfterSave(record, again)) std::abort();
    const auto savedAgain = WriteGameData(again);
    tgameInfo third;
    ReadGameData(savedAgain.data(), savedAgain.size(), third);
    if (WriteGameData(third) != savedAgain) std::abort();
    return 0;
}
