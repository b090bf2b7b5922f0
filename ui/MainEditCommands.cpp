// The main window's Edit menu (taking turns back, playing them again, the hint) and the keyboard
// cursor of its View menu.

#include <QAction>
#include <QKeySequence>

#include "engine/Hint.h"
#include "engine/MorvelU.h"
#include "platform/widgets/Application.h"
#include "ui/MainU.h"
#include "ui/board/BoardView.h"
#include "ui/computer/ComputerPlayer.h"
#include "ui_MainU.h"

void TfrmMain::SetupEditCommands() {
    ui->miRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(ui->miUndo, &QAction::triggered, this, [this] { RunGuarded([this] { miUndoClick(); }); });
    connect(ui->miRedo, &QAction::triggered, this, [this] { RunGuarded([this] { miRedoClick(); }); });
    connect(ui->miHint, &QAction::triggered, this, [this] { RunGuarded([this] { miHintClick(); }); });
    connect(ui->miKeyboardCursor, &QAction::toggled, this,
            [this](bool checked) { RunGuarded([this, checked] { miKeyboardCursorClick(checked); }); });

    UpdateEditCommands();
}

// Undo while Morvel Master thinks takes back the turn in progress: the search stops, its answer is
// dropped, and the game is rebuilt from its record without the human's stone.
void TfrmMain::miUndoClick() {
    if (game && Thinking() && computer->ReplyCanBeGivenUp()) {
        SetGame(TTurnHistory::WithoutTurnInProgress(*game), GameSource::History);
        return;
    }
    if (game && !Thinking()) {
        if (std::unique_ptr<tmorvelGame> earlier = history.Undo(*game)) {
            SetGame(std::move(earlier), GameSource::History);
        }
    }
}

void TfrmMain::miRedoClick() {
    if (game && !Thinking()) {
        if (std::unique_ptr<tmorvelGame> later = history.Redo(*game)) {
            SetGame(std::move(later), GameSource::History);
        }
    }
}

// While the computer thinks about its reply, the game stays as it is: no turn is taken back or
// played again and no hint is given until the turn is whole. Once the game is over there is
// nothing to hint.
void TfrmMain::UpdateEditCommands() {
    const bool idle = !Thinking();
    ui->miUndo->setEnabled(game && (idle ? TTurnHistory::CanUndo(*game) : computer->ReplyCanBeGivenUp()));
    ui->miRedo->setEnabled(idle && game && history.CanRedo(*game));
    ui->miHint->setEnabled(idle && game && outcome == TGameOutcome::Open);
}

// The hint reads the game and changes nothing in it, nor in the weight panel.
void TfrmMain::miHintClick() {
    ClearHint();
    std::int32_t col = 0;
    std::int32_t row = 0;
    if (!game || !ChooseHint(*game, col, row)) {
        return;
    }
    board->ShowHint(TBoardCell{col, row});
    hintWatch.Arm([this] { RunGuarded([this] { ClearHint(); }); });
}

void TfrmMain::ClearHint() {
    hintWatch.Disarm();
    board->ClearHint();
}

void TfrmMain::miKeyboardCursorClick(bool checked) {
    ui->dgboard->SetKeyboardCursor(checked);
    if (checked && game) {
        ui->dgboard->setFocus(Qt::OtherFocusReason);
    }
}
