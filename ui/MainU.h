#pragma once

#include <QMainWindow>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/TurnHistory.h"
#include "engine/TurnPlay.h"
#include "platform/widgets/CustomGrid.h"
#include "platform/widgets/NextInputWatch.h"

namespace Ui {
class TfrmMain;
}
class QLabel;
class QPainter;
class TBoardView;
class TComputerPlayer;
class TFileDialog;
class TStringGrid;
class tmorvelGame;

// The main window: the board, the bar with the turn number, strategy and line size, and the menu.
// It owns the current game and the turn in progress; a click on the board plays one whole turn
// (sgBoardClick). A hidden weight panel beside the board follows the computer's weight map. The
// board's drawing and its view state are the board view's (TBoardView).
//
// Every game reaches the window through SetGame: a new one, a loaded one, and the same game taken
// back or played again by the Edit menu.
//
// A turn whose reply the computer finds elsewhere (Morvel Master or a Gomocup brain) is held here from the human's
// stone until the reply comes: "the computer is thinking" means that the window holds one.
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

    void FormShow();
    void FormClose();
    void NewGame1Click();
    void LoadGame1Click();
    void SaveGame1Click();
    void miExitClick();
    void Index1Click();
    void About1Click();
    void sgBoardMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void sgBoardClick();
    void dgboardDrawCell(int col, int row, const QRect& rect, QPainter& canvas, TGridDrawState state);

    // The one way a game reaches the window.
    void SetGame(std::unique_ptr<tmorvelGame> replacement, GameSource source);

    // The View menu.
    void miMarksClick();
    void miWeightsClick();
    void miDistinctPiecesClick();
    void ShowWeightPanel();
    void UpdateZoomCommands();

    // The Edit menu, the hint and the keyboard cursor (ui/MainEditCommands.cpp).
    void SetupEditCommands();
    void miUndoClick();
    void miRedoClick();
    void miHintClick();
    void miKeyboardCursorClick(bool checked);
    void UpdateEditCommands();
    void ClearHint();

    // The turn in progress: its end with the computer's reply from elsewhere, or with Morvel's own
    // choice when that reply cannot come; and dropping it when its game goes.
    struct BoardSteps;
    void FinishTurnWithReply(std::int32_t col, std::int32_t row);
    void FinishTurnWithOwnChoice();
    void FinishTurn(TBoardCell reply);
    void DropTurn();
    bool Thinking() const { return turnInProgress.has_value(); }
    void ShowThinking(bool thinking);

    // The status bar (ui/MainStatusBar.cpp).
    enum class TGameOutcome { Open, HumanWon, ComputerWon, Tie };
    void SetupStatusBar();
    void miStatusBarClick();
    void UpdateStatus();
    QString GameStateText() const;
    QString ComputerText() const;
    // What the game handed to the window has come to, and what a turn brought.
    void FindOutcome();
    void NoteOutcome(const TTurnOutcome& turn);

    void SetupWeightGrid(TStringGrid& grid);
    void ShowWeights();
    // The text of a weight panel cell beyond the headings.
    QString WeightText(int col, int row) const;
    const tmorvelGame* ShownChoice() const;
    void ShowChoice();
    void ShowHighestBoxes();
    void FitWeightPanel();
    void ShowHighest(std::int32_t col, std::int32_t row);

    std::unique_ptr<Ui::TfrmMain> ui;
    std::unique_ptr<tmorvelGame> game;
    // The turn whose reply the computer is finding; empty when the player may play.
    std::optional<TTurnInProgress> turnInProgress;
    std::unique_ptr<TBoardView> board;
    // Declared after game, so it goes first: a brain never outlives the window.
    std::unique_ptr<TComputerPlayer> computer;
    // Kept for the window's life, so each opens with the file name last chosen in it.
    std::unique_ptr<TFileDialog> dlgOpen;
    std::unique_ptr<TFileDialog> dlgSave;
    std::int32_t mouseX = 0;
    std::int32_t mouseY = 0;
    // The help topic of the window, shown by F1.
    int helpContext = 1;

    // With the weight panel shown, the move choice it shows after a new, loaded or replayed game:
    // the one behind the game's position, made again once for the game (replayMade); null before
    // the first reply. panelReplays until a move choice of Morvel's runs in the game.
    bool panelReplays = false;
    bool replayMade = false;
    std::unique_ptr<tmorvelGame> replayedChoice;
    TBoardCell replayedCell;
    // What ShowHighest put in the Highest boxes, which they hold whenever the panel shows the game's
    // own move choice (and always while it is hidden).
    QString highestCoordText;
    QString highestValueText;
    // The texts the weight panel's columns and boxes were last sized for.
    QStringList weightPanelFittedTo;
    // The turns taken back, for Redo.
    TTurnHistory history;
    // Whether the game is over, and how.
    TGameOutcome outcome = TGameOutcome::Open;
    // The status bar's texts (children of the bar), and how much the window grew when it was shown.
    QLabel* lblGameState = nullptr;
    QLabel* lblComputer = nullptr;
    QLabel* lblZoom = nullptr;
    int statusBarGrowth = 0;
    // Clears the hint at the next click or key.
    TNextInputWatch hintWatch;
};
