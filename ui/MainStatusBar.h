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
// what Master makes of the game (View > Master's View), who plays the computer, and the zoom. The window tells it what
// happens (a game shown, a turn ended, the computer thinking, another player, another zoom); the bar makes its texts
// from that.
class TMainStatusBar : public QObject {
public:
    // The bar and its View menu item are the window's.
    TMainStatusBar(QMainWindow& window, QStatusBar& bar, QAction& item);

    // The game handed to the window, or none: it may be over already (a loaded game, or one
    // replayed by the Edit menu). Call again whenever the window's game is replaced or freed.
    void SetGame(tmorvelGame* shown);
    // The turn in progress has ended the game, before the turn is recorded and before the box that
    // says so opens: the bar says how at once, counting that turn.
    void TurnEnding(const TTurnOutcome& turn);
    // What a turn of the game shown brought, once it is recorded.
    void TurnEnded(const TTurnOutcome& turn);
    void SetThinking(bool on);
    // While the computer finds a hint for the player.
    void SetHintThinking(bool on);
    // Master's judgement of the game in words ("Even", "Better for you"...), or none.
    void SetMasterView(const QString& words);
    void SetPlayer(const QString& name);
    void SetZoom(int percent);
    // Whether the game shown is over.
    bool GameOver() const { return outcome != TOutcome::Open; }

private:
    enum class TOutcome { Open, HumanWon, ComputerWon, Tie };

    void ShowOrHide();
    void NoteOutcome(const TTurnOutcome& turn);
    void Update();
    QString GameStateText() const;

    QMainWindow& window;
    QStatusBar& bar;
    QAction& item;
    const tmorvelGame* game = nullptr;
    TOutcome outcome = TOutcome::Open;
    // Whether the outcome is that of a turn not recorded yet.
    bool ending = false;
    bool thinking = false;
    bool hintThinking = false;
    QString player;
    int zoomPercent = 100;
    // The texts (children of the bar), and how much the window grew when the bar was shown.
    QLabel* lblGameState = nullptr;
    QLabel* lblComputer = nullptr;
    QLabel* lblZoom = nullptr;
    // Shown only while it has words to say.
    QLabel* lblMasterView = nullptr;
    int growth = 0;
};
