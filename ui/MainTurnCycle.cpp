// The main window's turn cycle: a click on the board plays one whole turn, held from the human's
// stone until the computer's reply is there.

#include "engine/CompletedLines.h"
#include "engine/MorvelU.h"
#include "ui/MainStatusBar.h"
#include "ui/MainU.h"
#include "ui/MoveList.h"
#include "ui/OutcomeBox.h"
#include "ui/WeightPanel.h"
#include "ui/board/BoardView.h"
#include "ui/computer/ComputerPlayer.h"
#include "ui_MainU.h"

// What the window does between the steps of a turn: the board is repainted before the computer
// thinks and before any message opens, and the weight panel follows Morvel's own move choice
// (only when that choice ran).
struct TfrmMain::TBoardSteps : TTurnSteps {
    explicit TBoardSteps(TfrmMain& owner) : window(owner) {}
    void HumanPlaced(std::int32_t col, std::int32_t row) override { window.board->ShowStone(TBoardCell{col, row}); }
    // The bar says how the game ended before the box that says it opens, clear of the line.
    void HumanWon() override {
        TTurnOutcome turn;
        turn.humanWon = true;
        Ended(turn, "You are victorious!!!");
    }
    void ReplyChosen(std::int32_t, std::int32_t) override {
        window.panel->OwnChoiceMade();
        weighed = true;
    }
    void ReplyPlaced(std::int32_t col, std::int32_t row) override {
        if (weighed) {
            window.panel->ShowHighest(TBoardCell{col, row});
        }
        window.board->ShowStone(TBoardCell{col, row});
    }
    void ComputerWon() override {
        TTurnOutcome turn;
        turn.computerWon = true;
        Ended(turn, "I am victorious!!!");
    }
    void Tied() override {
        TTurnOutcome turn;
        turn.tie = true;
        Ended(turn, "Tie !!!");
    }
    void Ended(const TTurnOutcome& turn, const QString& text) {
        window.status->TurnEnding(turn);
        ShowOutcomeBox(window, *window.ui->dgboard, CompletedLineCells(*window.game), text);
    }
    TfrmMain& window;
    bool weighed = false;
};

void TfrmMain::sgBoardMouseMove(Qt::KeyboardModifiers, int x, int y) {
    mouseX = x;
    mouseY = y;
}

// One whole turn: the human's stone, the computer's reply, the outcome and the turn record. The
// turn is held after the human's stone until the computer's reply is there: at once for Morvel's
// own choice, later for one found elsewhere, while the window stays live.
void TfrmMain::sgBoardClick() {
    if (!game || turnInProgress) {
        return;
    }
    const TGridCoord cell = ui->dgboard->MouseCoord(mouseX, mouseY);
    if (!cell.IsValid() || !CanPlayTurn(*game, cell.col, cell.row)) {
        return;
    }
    TBoardSteps steps(*this);
    turnInProgress = BeginTurn(*game, cell.col, cell.row, steps);
    if (!IsReplyDue(*game, *turnInProgress)) {
        FinishTurn(TBoardCell::None());
        return;
    }
    computer->AskReply(*game, turnInProgress->human);
    if (turnInProgress) {
        ShowThinking(true);
        UpdateEditCommands();
    }
}

// The held turn ends with the reply when there is one, else with Morvel's own choice (which also
// records a turn with no reply due).
void TfrmMain::FinishTurn(TBoardCell reply) {
    if (!game || !turnInProgress) {
        return;
    }
    const TTurnInProgress turn = *turnInProgress;
    turnInProgress.reset();
    ShowThinking(false);
    TBoardSteps steps(*this);
    status->TurnEnded(reply.IsCell() ? EndTurnWithReply(*game, turn, reply, steps)
                                     : EndTurnWithOwnChoice(*game, turn, steps));
    ShowTurnNumber();
    UpdateEditCommands();
    moveList->ShowGame(game.get(), history);
}

// The game of the turn in progress goes: the human's stone stays on its board, nothing is recorded,
// and the computer passes over the reply it may still give.
void TfrmMain::DropTurn() {
    computer->DropReply();
    if (turnInProgress) {
        turnInProgress.reset();
        ShowThinking(false);
    }
}

// While the computer thinks, the bar says so and the board shows a busy pointer; clicks on it are
// ignored.
void TfrmMain::ShowThinking(bool thinking) {
    if (ui->lblThinking->isHidden() != thinking) {
        return;
    }
    ui->lblThinking->setVisible(thinking);
    status->SetThinking(thinking);
    // The game cannot go to another turn while the computer finds its reply.
    moveList->setEnabled(!thinking);
    if (thinking) {
        ui->dgboard->viewport()->setCursor(Qt::BusyCursor);
    } else {
        ui->dgboard->viewport()->unsetCursor();
    }
}
