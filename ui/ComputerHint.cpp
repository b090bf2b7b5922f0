#include "ui/ComputerHint.h"

#include "engine/Hint.h"
#include "platform/widgets/Application.h"
#include "ui/MainStatusBar.h"
#include "ui/board/BoardView.h"
#include "ui/computer/ComputerPlayer.h"

TComputerHint::TComputerHint(QObject& owner, TComputerPlayer& player, TBoardView& boardView, TMainStatusBar& bar)
    : QObject(&owner), computer(player), board(boardView), status(bar) {
    ConnectGuarded(&computer, &TComputerPlayer::HintReady, this, &TComputerHint::Found);
    ConnectGuarded(&computer, &TComputerPlayer::PlayerChanged, this, &TComputerHint::Drop);
}

// The hint reads the game and changes nothing in it, nor in the weight panel.
void TComputerHint::Ask(const tmorvelGame& game) {
    Drop();
    board.ClearHint();
    if (computer.AskHint(game)) {
        status.SetHintThinking(true);
        dropWatch.Arm([this] { RunGuarded([this] { Drop(); }); });
        return;
    }
    std::int32_t col = 0;
    std::int32_t row = 0;
    if (ChooseHint(game, col, row)) {
        board.ShowHint(TBoardCell{col, row});
    }
}

void TComputerHint::Drop() {
    dropWatch.Disarm();
    computer.DropHint();
    status.SetHintThinking(false);
}

void TComputerHint::Found(TBoardCell cell) {
    dropWatch.Disarm();
    status.SetHintThinking(false);
    board.ShowHint(cell);
}
