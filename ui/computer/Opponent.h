#pragma once

#include <QObject>
#include <QString>

#include "engine/BoardCell.h"
#include "ui/computer/MasterOutlook.h"

class tmorvelGame;

// Whoever plays the computer's side: Morvel's own move choice, Morvel Master or a Gomocup brain,
// each one class behind this one face, so that the Computer menu (TComputerPlayer) and the window
// never ask which kind plays. A new kind of opponent is one more class like these.
//
// The window holds the turn in progress; it asks for the reply to it with AskReply and finishes
// the turn when ReplyReady comes, at once or later. ReplyReady comes once for each request, and
// never for one that was dropped (DropReply), however late its answer comes.
class TOpponent : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The reply to the human's stone on cell human of game: the stone is on the game's board, and
    // the game stays as it is until the reply is there or dropped. The opponent may think for
    // milliseconds. A request asked while one is open replaces it.
    virtual void AskReply(const tmorvelGame& game, TBoardCell human, int milliseconds) = 0;
    // The reply asked for is no longer wanted (its game changed or went, or another opponent
    // plays now): its answer is passed over when it comes.
    virtual void DropReply() = 0;
    // Who plays, as the status bar names it: "Morvel, Ofensive", "Morvel Master", a brain's name.
    virtual QString Name() const = 0;
    // What the Strategy box says while it plays; empty for the game's own style.
    virtual QString StrategyText() const { return QString(); }
    // A hint for the human's next stone on game, when this opponent gives hints of its own:
    // HintReady follows, later. False when it gives none, and the game's own hint serves.
    virtual bool AskHint(const tmorvelGame& /*game*/) { return false; }
    // The hint asked for is no longer wanted: its answer is passed over.
    virtual void DropHint() {}
    // Whether it can tell what it makes of the game after its replies (Judged), and whether it is
    // to, from the next reply on.
    virtual bool Judges() const { return false; }
    virtual void SetJudging(bool /*on*/) {}

    // A new or loaded game (newGame), or the same game taken back or played again. A reply still
    // asked for has been dropped.
    virtual void GameChanged(const tmorvelGame& /*game*/, bool /*newGame*/) {}
    // Whether it plays the replies of the current game; when it does not, Morvel's own choice
    // plays them (a brain plays only games of line size 5, on a board it accepts).
    virtual bool PlaysGame() const { return true; }
    // Whether the reply being found may be given up for the player's Undo.
    virtual bool CanGiveUpReply() const { return false; }
    // The time per move has changed while the reply is being found: it is asked again, under the
    // new time, as a new request.
    virtual void AskAgain(const tmorvelGame& game, TBoardCell human, int milliseconds) {
        DropReply();
        AskReply(game, human, milliseconds);
    }

signals:
    // The reply is there: the cell the computer plays, or TBoardCell::None() when the game's own
    // move choice is to play it. That is what Morvel's own choice always answers (its choice runs
    // in the game itself, where the weight panel follows it), and what an opponent answers that
    // cannot give the reply after all (the player has been told why).
    void ReplyReady(TBoardCell reply);
    // Name() or PlaysGame() may have changed.
    void PlayerChanged();
    // The hint asked for: the cell for the human's stone, or TBoardCell::None() when none was found.
    void HintReady(TBoardCell cell);
    // What it makes of the game after the reply just given, while judging.
    void Judged(const TMasterOutlook& outlook);
};
