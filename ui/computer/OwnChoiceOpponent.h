#pragma once

#include "engine/Strategy.h"
#include "ui/computer/Opponent.h"

// Morvel's own move choice, as the program starts: the game chooses the reply itself, in the
// window's turn, so every request is answered at once with "the game's own choice plays it".
class TOwnChoiceOpponent : public TOpponent {
    Q_OBJECT
public:
    using TOpponent::TOpponent;

    void AskReply(const tmorvelGame& game, TBoardCell human, int milliseconds) override;
    void DropReply() override {}
    QString Name() const override;
    void GameChanged(const tmorvelGame& game, bool newGame) override;

private:
    // The style of the game in progress, which names the player.
    tstrategy strategy = stgofensiveDefensive;
};
