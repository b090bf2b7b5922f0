#include "engine/GameRecord.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/MorvelU.h"

TTurns::TTurns(tgameInfo* record) : owner(record) {}

TTurns::~TTurns() = default;

std::string TTurns::ClassName() const {
    return "TTurns";
}

TPersistent* TTurns::GetOwner() const {
    return owner;
}

bool TTurns::FitsNarrow(const TTurn& turn) {
    const auto fits = [](std::int32_t value) { return value >= INT8_MIN && value <= INT8_MAX; };
    return fits(turn.px) && fits(turn.py) && fits(turn.sx) && fits(turn.sy);
}

void TTurns::Widen(TBlock& block, std::size_t used) {
    auto wide = std::make_unique<TTurn[]>(cTurnsPerBlock);
    for (std::size_t i = 0; i < used; ++i) {
        const std::int8_t* values = &block.narrow[i * cValuesPerTurn];
        wide[i] = TTurn{values[0], values[1], values[2], values[3]};
    }
    block.wide = std::move(wide);
    block.narrow.reset();
}

TTurns::TBlock TTurns::CopyOf(const TBlock& block, std::size_t used) {
    TBlock copy;
    if (block.wide) {
        copy.wide = std::make_unique<TTurn[]>(cTurnsPerBlock);
        std::copy(block.wide.get(), block.wide.get() + used, copy.wide.get());
    } else {
        copy.narrow = std::make_unique<std::int8_t[]>(cTurnsPerBlock * cValuesPerTurn);
        std::copy(block.narrow.get(), block.narrow.get() + used * cValuesPerTurn, copy.narrow.get());
    }
    return copy;
}

TTurn TTurns::Item(std::size_t index) const {
    const TBlock& block = blocks[index / cTurnsPerBlock];
    const std::size_t inBlock = index % cTurnsPerBlock;
    if (block.wide) return block.wide[inBlock];
    const std::int8_t* values = &block.narrow[inBlock * cValuesPerTurn];
    return TTurn{values[0], values[1], values[2], values[3]};
}

// The new block, or the wide form of the last one, is made before the count grows, so a turn that
// runs out of memory leaves the list as it was.
void TTurns::Add(const TTurn& turn) {
    const std::size_t inBlock = count % cTurnsPerBlock;
    if (count == blocks.size() * cTurnsPerBlock) {
        TBlock block;
        block.narrow = std::make_unique<std::int8_t[]>(cTurnsPerBlock * cValuesPerTurn);
        blocks.push_back(std::move(block));
    }
    TBlock& block = blocks[count / cTurnsPerBlock];
    if (!block.wide && !FitsNarrow(turn)) Widen(block, inBlock);
    if (block.wide) {
        block.wide[inBlock] = turn;
    } else {
        std::int8_t* values = &block.narrow[inBlock * cValuesPerTurn];
        values[0] = static_cast<std::int8_t>(turn.px);
        values[1] = static_cast<std::int8_t>(turn.py);
        values[2] = static_cast<std::int8_t>(turn.sx);
        values[3] = static_cast<std::int8_t>(turn.sy);
    }
    ++count;
}

void TTurns::Clear() {
    blocks.clear();
    count = 0;
}

// The copy is built aside and swapped in, so a copy that runs out of memory changes nothing.
void TTurns::Assign(const TPersistent* source) {
    const auto* sourceList = dynamic_cast<const TTurns*>(source);
    if (!sourceList) {
        TPersistent::Assign(source);
        return;
    }
    if (sourceList == this) return;
    std::vector<TBlock> copy;
    copy.reserve(sourceList->blocks.size());
    for (std::size_t first = 0; first < sourceList->count; first += cTurnsPerBlock) {
        const std::size_t used = std::min(cTurnsPerBlock, sourceList->count - first);
        copy.push_back(CopyOf(sourceList->blocks[first / cTurnsPerBlock], used));
    }
    blocks.swap(copy);
    count = sourceList->count;
}

void TTurns::TakeFrom(TTurns& source) {
    if (&source == this) return;
    blocks = std::move(source.blocks);
    count = source.count;
    source.blocks.clear();
    source.count = 0;
}

tgameInfo::tgameInfo(TComponent* ownerComponent) : TComponent(ownerComponent), moves(std::make_unique<TTurns>(this)) {}

tgameInfo::~tgameInfo() = default;

std::string tgameInfo::ClassName() const {
    return "tgameInfo";
}

void tgameInfo::setMoves(const TPersistent* source) {
    moves->Assign(source);
}

void tgameInfo::GetGameInfo(const tmorvelGame& game) {
    setLineSize(game.GetLineSize());
    setBoardSize(game.GetBoardSize());
    setStrategy(game.GetStrategy());
    setMoves(&game.Turns());
}
