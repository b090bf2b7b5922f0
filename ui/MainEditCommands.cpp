// The main window's Edit menu: taking turns back, playing them again, the hint.

#include "engine/MorvelU.h"
#include "ui/ComputerHint.h"
#include "ui/MainStatusBar.h"
#include "ui/MainU.h"
#include "ui/computer/ComputerPlayer.h"
#include "ui_MainU.h"

// Undo while Morvel Master thinks takes back the turn in progress: the search stops, its answer is
// dropped, and the game is rebuilt from its record without the human's stone.
void TfrmMain::miUndoClick() {
    if (game && turnInProgress && computer->ReplyCanBeGivenUp()) {
        SetGame(TTurnHistory::WithoutTurnInProgress(*game), GameSource::History);
        return;
    }
    if (game && !turnInProgress) {
        if (std::unique_ptr<tmorvelGame> earlier = history.Undo(*game)) {
            SetGame(std::move(earlier), GameSource::History);
        }
    }
}

void TfrmMain::miRedoClick() {
    if (game && !turnInProgress) {
        if (std::unique_ptr<tmorvelGame> later = history.Redo(*game)) {
            SetGame(std::move(later), GameSource::History);
        }
    }
}

// While the computer thinks about its reply, the game stays as it is: no turn is taken back or
// played again and no hint is given until the turn is whole. Once the game is over there is
// nothing to hint.
void TfrmMain::UpdateEditCommands() {
    const bool idle = !turnInProgress;
    ui->miUndo->setEnabled(game && (idle ? TTurnHistory::CanUndo(*game) : computer->ReplyCanBeGivenUp()));
    ui->miRedo->setEnabled(idle && game && history.CanRedo(*game));
    ui->miHint->setEnabled(idle && game && !status->GameOver());
}

void TfrmMain::miHintClick() {
    if (game) {
        hint->Ask(*game);
    }
}
