/*
 * Leaves each move to the game and names the player by the style GameChanged last read.
 */
#include "ui/computer/OwnChoiceOpponent.h"

#include "engine/MorvelU.h"

void TOwnChoiceOpponent::AskReply(const tmorvelGame&, TBoardCell, int) {
    // Directly connected slots run before AskReply returns.
    emit ReplyReady(TBoardCell::None());
}

QString TOwnChoiceOpponent::Name() const {
    return strategy == stgdefensive ? QString("Morvel, Defensive") : QString("Morvel, Ofensive");
}

void TOwnChoiceOpponent::GameChanged(const tmorvelGame& game, bool) {
    strategy = game.GetStrategy();
}
