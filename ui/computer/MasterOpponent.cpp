#include "ui/computer/MasterOpponent.h"

#include "engine/MorvelU.h"
#include "engine/master/MasterLevels.h"
#include "platform/widgets/Application.h"
#include "ui/computer/MasterSearchThread.h"

TMasterOpponent::TMasterOpponent(QObject* parent)
    : TOpponent(parent), search(new TMasterSearchThread(this)), level(cMasterLevelCount) {
    ConnectGuarded(search, &TMasterSearchThread::Answered, this, &TMasterOpponent::OnAnswered);
}

void TMasterOpponent::AskReply(const tmorvelGame& game, TBoardCell, int milliseconds) {
    asked = &game;
    search->Think(game, milliseconds, level);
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
void TMasterOpponent::OnAnswered(TBoardCell cell) {
    const tmorvelGame* const game = asked;
    if (!game) {
        return;
    }
    asked = nullptr;
    const std::int32_t size = game->GetBoardSize();
    const bool playable = cell.IsCell() && cell.x <= size && cell.y <= size && game->GetCell(cell.x, cell.y) == 0;
    emit ReplyReady(playable ? cell : TBoardCell::None());
}
