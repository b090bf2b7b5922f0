#pragma once

#include <QMainWindow>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/TurnHistory.h"
#include "engine/TurnPlay.h"
#include "platform/widgets/CustomGrid.h"

namespace Ui {
class TfrmMain;
}
class QPainter;
class TBoardView;
class TComputerHint;
class TComputerPlayer;
class TFileDialog;
class TGomocupRecords;
class TMainStatusBar;
class TMoveList;
class TWeightPanel;
class tmorvelGame;

// The main window: the board, the bar with the turn number, strategy and line size, and the menu.
// It owns the current game and the turn in progress; a click on the board plays one whole turn
// (sgBoardClick). What it shows that has state of its own is a class of its own: the board's
// drawing and view state (TBoardView), the weight panel (TWeightPanel), the status bar
// (TMainStatusBar), the move list (TMoveList), the Gomocup records of the File menu
// (TGomocupRecords) and who plays the computer with the Computer menu (TComputerPlayer).
//
// Every game reaches the window through SetGame: a new one, a loaded one, and the same game taken
// back or played again by the Edit menu.
//
// Every turn is held here from the human's stone until the computer's reply is there: at once for
// Morvel's own choice, later from Morvel Master or a Gomocup brain. "The computer is thinking"
// means that the window holds a turn after asking for its reply.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    TfrmMain();
    ~TfrmMain() override;

    // Refresh every display from game after a new game or a load.
    void ShowGame();
    void ShowTurnNumber();

    // The current game, for looking at from outside (tests); empty before the first game.
    const tmorvelGame* Game() const { return game.get(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Where a game handed to SetGame comes from: a new or loaded game starts at its top-left cell
    // with nothing to redo; one from the turn history keeps the view and the turns to redo.
    enum class GameSource { Fresh, History };

    void ConnectCommands();
    void FormShow();
    void FormClose();
    // The File menu (ui/MainFileCommands.cpp).
    void NewGame1Click();
    void LoadGame1Click();
    void SaveGame1Click();
    void miExitClick();
    void Index1Click();
    void About1Click();
    void dgboardDrawCell(int col, int row, const QRect& rect, QPainter& canvas, TGridDrawState state);
    // The turn cycle (ui/MainTurnCycle.cpp), from the board's events to the end of the turn.
    void sgBoardMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void sgBoardClick();

    // The one way a game reaches the window, and the way every game goes.
    void SetGame(std::unique_ptr<tmorvelGame> replacement, GameSource source);
    void DropGame();

    // The View and Edit menus (the Edit menu in ui/MainEditCommands.cpp).
    void miWeightsClick();
    void UpdateZoomCommands();
    void miUndoClick();
    void miRedoClick();
    void miHintClick();
    void UpdateEditCommands();

    // The turn in progress: its end with the computer's reply (none: Morvel's own choice plays
    // it), and dropping it when its game goes.
    struct TBoardSteps;
    void FinishTurn(TBoardCell reply);
    void DropTurn();
    void ShowThinking(bool thinking);

    std::unique_ptr<Ui::TfrmMain> ui;
    std::unique_ptr<tmorvelGame> game;
    // The turn whose reply the computer is finding; empty when the player may play.
    std::optional<TTurnInProgress> turnInProgress;
    std::unique_ptr<TBoardView> board;
    std::unique_ptr<TWeightPanel> panel;
    // Children of the window.
    TMainStatusBar* status = nullptr;
    TMoveList* moveList = nullptr;
    // Declared after game, so it goes first: a brain never outlives the window.
    std::unique_ptr<TComputerPlayer> computer;
    // Edit > Hint, from the computer or the game's own choice; a child of the window.
    TComputerHint* hint = nullptr;
    // Kept for the window's life, so each opens with the file name last chosen in it.
    std::unique_ptr<TFileDialog> dlgOpen;
    std::unique_ptr<TFileDialog> dlgSave;
    std::unique_ptr<TGomocupRecords> records;
    std::int32_t mouseX = 0;
    std::int32_t mouseY = 0;
    // The help topic of the window, shown by F1.
    int helpContext = 1;
    // The turns taken back, for Redo.
    TTurnHistory history;
};
