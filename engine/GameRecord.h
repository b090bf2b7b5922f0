#pragma once

#include <cstdint>
#include <memory>

#include "engine/Strategy.h"
#include "platform/persistence/Collection.h"
#include "platform/persistence/Component.h"

class tmorvelGame;
class tgameInfo;

// One turn: the human's stone (px, py) and the computer's reply (sx, sy). The reply is (-1, -1)
// when the human's stone completed a line and (0, 0) when it filled the board.
class TTurn : public TCollectionItem {
public:
    explicit TTurn(TCollection* collection);

    std::string ClassName() const override;
    void Assign(const TPersistent* source) override;

    std::int32_t px = 0;
    std::int32_t py = 0;
    std::int32_t sx = 0;
    std::int32_t sy = 0;
};

// An ordered list of turns, oldest first. The game record's list knows the record as its owner;
// the engine's own list has none.
class TTurns : public TCollection {
public:
    explicit TTurns(tgameInfo* owner);

    std::string ClassName() const override;
    TPersistent* GetOwner() const override;

    TTurn* Add() { return static_cast<TTurn*>(TCollection::Add()); }
    TTurn* Item(std::size_t index) const { return static_cast<TTurn*>(TCollection::Item(index)); }

private:
    tgameInfo* owner;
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

    // The record's own list; it is never replaced. Writing Moves copies the items of source
    // (any collection) into it; a null source fails with "Cannot assign a nil to a TTurns".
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
