#pragma once

#include <QObject>
#include <QString>

class QAction;
class QLabel;
class QMainWindow;
class QStatusBar;
class tmorvelGame;
struct TTurnOutcome;

// The main window's status bar (View > Status Bar): what the game has come to or whose turn it is,
// who plays the computer, and the zoom. The window tells it what happens (a game shown, a turn
// ended, the computer thinking, another player, another zoom); the bar makes its texts from that.
class TMainStatusBar : public QObject {
public:
    // The bar and its View menu item are the window's.
    TMainStatusBar(QMainWindow& window, QStatusBar& bar, QAction& item);

    // The game handed to the window, or none: it may be over already (a loaded game, or one
    // replayed by the Edit menu). Call again whenever the window's game is replaced or freed.
    void SetGame(tmorvelGame* shown);
    // What a turn of the game shown brought.
    void TurnEnded(const TTurnOutcome& turn);
    void SetThinking(bool on);
    void SetPlayer(const QString& name);
    void SetZoom(int percent);
    // Whether the game shown is over.
    bool GameOver() const { return outcome != TOutcome::Open; }

private:
    enum class TOutcome { Open, HumanWon, ComputerWon, Tie };

    void ShowOrHide();
    void Update();
    QString GameStateText() const;

    QMainWindow& window;
    QStatusBar& bar;
    QAction& item;
    const tmorvelGame* game = nullptr;
    TOutcome outcome = TOutcome::Open;
    bool thinking = false;
    QString player;
    int zoomPercent = 100;
    // The texts (children of the bar), and how much the window grew when the bar was shown.
    QLabel* lblGameState = nullptr;
    QLabel* lblComputer = nullptr;
    QLabel* lblZoom = nullptr;
    int growth = 0;
};
