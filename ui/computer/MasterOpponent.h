#pragma once

#include "ui/computer/Opponent.h"

class TMasterSearchThread;

// Morvel Master, the search engine, as the computer: it plays every game, thinking on a thread of
// its own for the time per move, and its reply may be given up for the player's Undo.
class TMasterOpponent : public TOpponent {
    Q_OBJECT
public:
    explicit TMasterOpponent(QObject* parent = nullptr);

    void AskReply(const tmorvelGame& game, TBoardCell human, int milliseconds) override;
    // The search stops at once.
    void DropReply() override;
    QString Name() const override { return QString("Morvel Master"); }
    bool CanGiveUpReply() const override { return true; }

private:
    void OnAnswered(TBoardCell cell);

    TMasterSearchThread* search = nullptr;
    // The game of the reply asked for; null when none is.
    const tmorvelGame* asked = nullptr;
};
