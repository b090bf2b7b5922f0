#pragma once

#include <QString>
#include <functional>

#include "ui/computer/Opponent.h"
#include "ui/computer/ReplyRequests.h"

class QWidget;
class TGomocupBrain;

// A Gomocup brain the player picked, as the computer. It becomes the computer once it has answered
// START and ABOUT (Chosen); until then, and once it is retired, Morvel's own choice plays. A brain
// plays only games of line size 5 (the protocol's game is five or more in a row) on a board size it
// accepts; in any other game Morvel's own choice plays, and the player is told once why.
//
// When the brain cannot give a reply after all (it misbehaved, or it refused the game's board size
// while the player was already waiting), ReplyReady comes with no cell: the player has been told,
// and Morvel's own choice plays that reply. A brain that misbehaves is stopped and never asked
// again; Morvel's own choice then plays until another brain is chosen.
//
// Every request for a reply is one of TReplyRequests: an answer counts only for the request it
// answers, so nothing that comes after the turn's game changed, the computer changed or the time
// per move changed reaches a later turn or game.
class TBrainOpponent : public TOpponent {
    Q_OBJECT
public:
    // Messages about the brain open over window; currentGame gives the game in progress or null.
    TBrainOpponent(QWidget& window, std::function<const tmorvelGame*()> currentGame, QObject* parent);
    ~TBrainOpponent() override;

    // Runs program as the brain, replacing any brain before it. The brain gets START for the game
    // in progress (when it is one a brain can play) and ABOUT.
    void Choose(const QString& program);
    // The brain is stopped (END, and its group killed a second later) and no longer plays.
    void Retire();
    // It answered START and ABOUT when it was chosen, and so is the computer.
    bool Chosen() const { return chosen; }

    void AskReply(const tmorvelGame& game, TBoardCell human, int milliseconds) override;
    void DropReply() override;
    // The brain by its name; set once it has answered ABOUT.
    QString Name() const override;
    // The brain gets START or RESTART now, and the whole position with its next move.
    void GameChanged(const tmorvelGame& game, bool newGame) override;
    bool PlaysGame() const override { return brain && chosen && playsGame; }
    // A reply the brain is already thinking about is asked again of a brain started afresh, with
    // the whole position and the new time.
    void AskAgain(const tmorvelGame& game, TBoardCell human, int milliseconds) override;

private:
    void RetireBrain();
    void PrepareGame(const tmorvelGame* game, bool tellWhyNot);
    void SendReplyRequest();
    void TellWhyNot(const QString& text);
    void TellRefused(int size, const QString& reason);
    void GiveUpReply();

    void OnStartAnswered(bool accepted, const QString& reason);
    void OnAboutAnswered(const QString& name);
    void OnMoveAnswered(quint64 id, int x, int y);
    void OnMisbehaved(const QString& message);

    QWidget& window;
    std::function<const tmorvelGame*()> currentGame;
    // The brain and where it stands; null while none is chosen.
    TGomocupBrain* brain = nullptr;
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

    // The reply asked for and not yet given or dropped, what it is about, and whether the brain
    // has been asked it.
    TReplyRequests requests;
    const tmorvelGame* askedGame = nullptr;
    TBoardCell askedHuman;
    int milliseconds = 5000;
    bool requestSent = false;
};
