#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "ui/computer/ReplyRequests.h"

class TGomocupBrain;
class TMasterPlayer;
class QAction;
class QActionGroup;
class QWidget;
class TFileDialog;
class tmorvelGame;
struct TTurnInProgress;

// Who plays the computer's side, as chosen in the Computer menu: Morvel's own move choice (as the
// program starts), Morvel Master (the search engine, thinking on a thread of its own for the time
// per move; it plays every game) or a Gomocup brain the player picked. A brain plays only games of line size 5
// (the protocol's game is five or more in a row) on a board size it accepts; in any other game
// Morvel's own choice plays, and the player is told once why.
//
// The window holds the turn in progress; it asks for the computer's reply with AskReply and carries
// on with the turn when Replied comes. When the brain cannot give the reply after all (it
// misbehaved, or it refused the game's board size while the player was already waiting), Withdrawn
// comes instead: the player has been told, and Morvel's own choice plays that reply. A brain that
// misbehaves is stopped and never asked again; Morvel's own choice then plays until another brain
// is chosen. Replied and Withdrawn come only while a reply is asked for; the window finishes its
// turn on either.
//
// Every request for a reply is one of TReplyRequests: an answer counts only for the request it
// answers, so nothing that comes after the turn's game changed, the computer changed or the time
// per move changed reaches a later turn or game.
class TComputerPlayer : public QObject {
    Q_OBJECT
public:
    // The menu items are the window's; currentGame gives the game in progress or null, currentTurn
    // the window's turn in progress (the human's stone already on the game's board) or null.
    TComputerPlayer(QWidget& window, QAction& ownChoice, QAction& masterItem, QAction& brainItem, QAction& brainTime,
                    std::function<const tmorvelGame*()> currentGame,
                    std::function<const TTurnInProgress*()> currentTurn);
    ~TComputerPlayer() override;

    // A new game or a loaded one (newGame), or the same game taken back to an earlier turn: the
    // brain gets START or RESTART now, and the whole position with its next move. A reply still
    // awaited is dropped; its answer is passed over when it comes (a brain still thinking about it
    // is started again first, see TGomocupBrain::DropMoves).
    void GameChanged(const tmorvelGame& game, bool newGame);

    // True when the computer's replies in the current game come from elsewhere than Morvel's own
    // move choice (the brain), so that the window holds its turn and asks with AskReply.
    bool RepliesElsewhere() const;
    // Asks the brain for its reply to the window's turn in progress.
    void AskReply();
    // The window's turn goes with its game: a reply still awaited is passed over when it comes, and
    // Morvel Master stops thinking at once.
    void DropReply();
    // Whether the reply being found may be given up for the player's Undo: Morvel Master's may; a
    // brain's is waited for.
    bool ReplyCanBeGivenUp() const;

    int SecondsPerMove() const { return secondsPerMove; }
    // Who plays the current game's replies when it is not Morvel's own choice: Morvel Master, or the
    // brain by its name; empty while Morvel's own choice plays them.
    QString PlayerName() const;

signals:
    void Replied(int col, int row);
    void Withdrawn();
    // Who plays the current game's replies may have changed (PlayerName).
    void PlayerChanged();

private:
    void ChooseOwn();
    void ChooseMaster();
    void ChooseBrain();
    void ChooseTime();
    void StartBrain(const QString& program);
    void StopMaster();
    void RetireBrain();
    void UpdateMenu();
    void PrepareGame(const tmorvelGame* game, bool tellWhyNot);
    void SendReplyRequest();
    void TellWhyNot(const QString& text);
    void TellRefused(int size, const QString& reason);
    void GiveUpReply();
    void AskAgain();

    void OnStartAnswered(bool accepted, const QString& reason);
    void OnAboutAnswered(const QString& name);
    void OnMoveAnswered(quint64 id, int x, int y);
    void OnMisbehaved(const QString& message);
    void OnMasterAnswered(int col, int row);

    QWidget& window;
    QAction& ownChoice;
    QAction& masterItem;
    QAction& brainItem;
    QAction& brainTime;
    std::function<const tmorvelGame*()> currentGame;
    std::function<const TTurnInProgress*()> currentTurn;
    std::unique_ptr<TFileDialog> dlgBrain;
    QActionGroup* choices = nullptr;
    int secondsPerMove = 5;

    // Morvel Master, made when it is first chosen; masterChosen while it plays.
    TMasterPlayer* master = nullptr;
    bool masterChosen = false;
    // The request Master's search is answering.
    TReplyRequests::Id masterRequest = 0;

    // The brain and where it stands. brain is null while Morvel's own choice or Master plays.
    TGomocupBrain* brain = nullptr;
    // It answered START and ABOUT when it was chosen, and so is the computer.
    bool chosen = false;
    // The board size of the START last sent; the size the brain refused when it was chosen (0 when
    // it accepted), with its reason.
    int startedSize = 0;
    int refusedSize = 0;
    QString refusal;
    // The current game is one the brain plays; the START or RESTART of it has been answered; the
    // brain has yet to get the game's position with BOARD.
    bool playsGame = false;
    bool ready = false;
    bool needsBoard = true;

    // The reply asked for and not yet given or dropped, and whether the brain has been asked it.
    TReplyRequests requests;
    bool requestSent = false;
};
