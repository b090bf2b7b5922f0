#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Strategy.h"
#include "platform/persistence/Component.h"
#include "platform/persistence/Persistent.h"

class tmorvelGame;
class tgameInfo;

// One turn: the human's stone (px, py) and the computer's reply (sx, sy). The reply is (-1, -1)
// when the human's stone completed a line and (0, 0) when it filled the board.
struct TTurn {
    static std::string ClassName() { return "TTurn"; }

    std::int32_t px = 0;
    std::int32_t py = 0;
    std::int32_t sx = 0;
    std::int32_t sy = 0;
};

// An ordered list of turns, oldest first. The game record's list knows the record as its owner;
// the engine's own list has none.
//
// A saved game may hold millions of turns, and a turn can take as little as two bytes of a file
// ("01 00"), so the list is held compactly. The turns are kept in blocks of a fixed size rather
// than in one growing array: a list read from a file grows one turn at a time with no count known
// beforehand, and an array that doubles holds up to twice what it needs (three times while it
// moves). A block holds each turn in four bytes while all its values fit in one (every turn of a
// playable game, whose values run from -1 to 99), and in the sixteen bytes of a TTurn from the
// first turn that does not fit on. So a list takes at most twice the bytes of a file of turns
// that fit, and at most eight times those of any file (a turn that does not fit takes at least
// eight bytes of a file, the rest of its block two each), plus at most one block.
class TTurns : public TPersistent {
public:
    explicit TTurns(tgameInfo* owner);
    ~TTurns() override;

    std::string ClassName() const override;
    TPersistent* GetOwner() const override;

    // Appends a copy of turn at the end.
    void Add(const TTurn& turn);
    void Clear();
    std::size_t Count() const { return count; }
    // The turn at index, which must be below Count.
    TTurn Item(std::size_t index) const;

    // The list copy: from another list, this one's turns are replaced by copies of the source's
    // (or kept as they were when the copy runs out of memory). Anything else (or nothing) fails
    // through TPersistent and leaves this list as it was.
    void Assign(const TPersistent* source) override;
    // Takes the turns of source without copying them; source is left empty.
    void TakeFrom(TTurns& source);

private:
    // 4096 turns a block: even held wide (64 KiB) a block stays below the size at which the
    // allocator maps memory page by page, so each costs only its own header.
    static constexpr std::size_t cTurnsPerBlock = 4096;
    static constexpr std::size_t cValuesPerTurn = 4;

    // Exactly one of the two is set.
    struct TBlock {
        std::unique_ptr<std::int8_t[]> narrow;  // cValuesPerTurn bytes a turn
        std::unique_ptr<TTurn[]> wide;
    };

    static bool FitsNarrow(const TTurn& turn);
    // The block's first used turns, taken from its narrow form into a wide one.
    static void Widen(TBlock& block, std::size_t used);
    static TBlock CopyOf(const TBlock& block, std::size_t used);

    tgameInfo* owner;
    std::vector<TBlock> blocks;
    std::size_t count = 0;
};

// What a saved game holds: the sizes, the strategy and the turns. It checks nothing; any value
// can be stored, and the engine decides what it can play.
class tgameInfo : public TComponent {
public:
    explicit tgameInfo(TComponent* owner = nullptr);
    ~tgameInfo() override;

    std::string ClassName() const override;

    std::int32_t lineSize() const { return lineSizeValue; }
    void setLineSize(std::int32_t value) { lineSizeValue = value; }
    std::int32_t boardSize() const { return boardSizeValue; }
    void setBoardSize(std::int32_t value) { boardSizeValue = value; }
    tstrategy strategy() const { return strategyValue; }
    void setStrategy(tstrategy value) { strategyValue = value; }

    // The record's own list; it is never replaced. Writing Moves copies the turns of source (a
    // list of turns) into it; a null source fails with "Cannot assign a nil to a TTurns".
    TTurns& Moves() const { return *moves; }
    void setMoves(const TPersistent* source);

    // Takes the sizes, the strategy and a copy of the turns of a game.
    void GetGameInfo(const tmorvelGame& game);

private:
    std::int32_t lineSizeValue = 0;
    std::int32_t boardSizeValue = 0;
    tstrategy strategyValue = stgdefensive;
    std::unique_ptr<TTurns> moves;
};
