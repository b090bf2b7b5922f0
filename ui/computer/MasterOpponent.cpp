#include "ui/computer/MasterOpponent.h"

#include "engine/MorvelU.h"
#include "engine/master/MasterLevels.h"
#include "platform/widgets/Application.h"
#include "ui/computer/MasterSearchThread.h"

namespace {

// The hint is to come within a second: the search stops a little before, so that starting it and
// handing its answer over fit in the second too.
constexpr int cHintMilliseconds = 900;

// The cell of a search's answer, when it is one the human or the computer may play on game's board.
TBoardCell PlayableCell(const tmorvelGame& game, const TMasterResult& result) {
    const TBoardCell cell{result.x, result.y};
    const std::int32_t size = game.GetBoardSize();
    const bool playable = cell.IsCell() && cell.x <= size && cell.y <= size && game.GetCell(cell.x, cell.y) == 0;
    return playable ? cell : TBoardCell::None();
}

}  // namespace

TMasterOpponent::TMasterOpponent(QObject* parent)
    : TOpponent(parent),
      search(new TMasterSearchThread(this)),
      hintSearch(new TMasterSearchThread(this)),
      level(cMasterLevelCount) {
    ConnectGuarded(search, &TMasterSearchThread::Answered, this, &TMasterOpponent::OnAnswered);
    ConnectGuarded(hintSearch, &TMasterSearchThread::Answered, this,
                   [this](const TMasterResult& result, bool, const TMasterOutlook&) { OnHintFound(result); });
}

QString TMasterOpponent::Name() const {
    return "Morvel Master, " + LevelName();
}

// The Strategy box is narrow, so it takes the level's number: "Master 1" to "Master 12".
QString TMasterOpponent::StrategyText() const {
    return "Master " + QString::number(level);
}

QString TMasterOpponent::LevelName() const {
    return QString::fromUtf8(MasterLevel(level).name);
}

void TMasterOpponent::AskReply(const tmorvelGame& game, TBoardCell, int milliseconds) {
    asked = &game;
    search->Think(game, milliseconds, cComputer, level);
}

void TMasterOpponent::GameChanged(const tmorvelGame&, bool newGame) {
    if (newGame) {
        DropReply();
        search->Forget();
    }
}

// What the search learnt at another level would make this one play otherwise than it does
// from the start.
void TMasterOpponent::SetLevel(int chosen) {
    if (chosen != level) {
        DropReply();
        search->Forget();
        level = chosen;
    }
}

void TMasterOpponent::DropReply() {
    asked = nullptr;
    search->Stop();
}

// A search that found no move (it cannot fail on a board with an empty cell, but an answer is owed
// all the same) leaves the reply to Morvel's own choice.
// The outlook follows the reply it is about, once the window has played that reply.
void TMasterOpponent::OnAnswered(const TMasterResult& result, bool judged, const TMasterOutlook& outlook) {
    const tmorvelGame* const game = asked;
    if (!game) {
        return;
    }
    asked = nullptr;
    const TBoardCell reply = PlayableCell(*game, result);
    emit ReplyReady(reply);
    if (judged && reply.IsCell()) {
        emit Judged(outlook);
    }
}

void TMasterOpponent::SetJudging(bool on) {
    search->SetJudging(on);
}

// The human's side is code 1 to Master.
bool TMasterOpponent::AskHint(const tmorvelGame& game) {
    hintAsked = &game;
    hintSearch->Think(game, cHintMilliseconds, cHuman);
    return true;
}

void TMasterOpponent::DropHint() {
    hintAsked = nullptr;
    hintSearch->Stop();
}

void TMasterOpponent::OnHintFound(const TMasterResult& result) {
    const tmorvelGame* const game = hintAsked;
    if (!game) {
        return;
    }
    hintAsked = nullptr;
    emit HintReady(PlayableCell(*game, result));
}
