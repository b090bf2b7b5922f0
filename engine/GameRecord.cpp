#include "engine/GameRecord.h"

#include "engine/MorvelU.h"

namespace {
std::unique_ptr<TCollectionItem> MakeTurn(TCollection* collection) { return std::make_unique<TTurn>(collection); }
}  // namespace

TTurn::TTurn(TCollection* collection) : TCollectionItem(collection) {}

std::string TTurn::ClassName() const { return "TTurn"; }

void TTurn::Assign(const TPersistent* source) {
    const auto* turn = dynamic_cast<const TTurn*>(source);
    if (!turn) {
        TCollectionItem::Assign(source);
        return;
    }
    px = turn->px;
    py = turn->py;
    sx = turn->sx;
    sy = turn->sy;
}

TTurns::TTurns(tgameInfo* record) : TCollection(&MakeTurn), owner(record) {}

std::string TTurns::ClassName() const { return "TTurns"; }

TPersistent* TTurns::GetOwner() const { return owner; }

tgameInfo::tgameInfo(TComponent* ownerComponent)
    : TComponent(ownerComponent), moves(std::make_unique<TTurns>(this)) {}

tgameInfo::~tgameInfo() = default;

std::string tgameInfo::ClassName() const { return "tgameInfo"; }

void tgameInfo::setMoves(const TPersistent* source) { moves->Assign(source); }

void tgameInfo::GetGameInfo(const tmorvelGame& game) {
    setLineSize(game.GetLineSize());
    setBoardSize(game.GetBoardSize());
    setStrategy(game.GetStrategy());
    setMoves(&game.Turns());
}
