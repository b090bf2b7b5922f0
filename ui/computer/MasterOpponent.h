#pragma once

#include "ui/computer/Opponent.h"

class TMasterSearchThread;

// Morvel Master, the search engine, as the computer: it plays every game at the level chosen,
// thinking on a thread of its own (the top level for the time per move, every other to its node
// budget), and its reply may be given up for the player's Undo.
class TMasterOpponent : public TOpponent {
    Q_OBJECT
public:
    explicit TMasterOpponent(QObject* parent = nullptr);

    void AskReply(const tmorvelGame& game, TBoardCell human, int milliseconds) override;
    // The search stops at once.
    void DropReply() override;
    QString Name() const override { return QString("Morvel Master"); }
    bool CanGiveUpReply() const override { return true; }
    // A new game is played from a search that has learnt nothing yet.
    void GameChanged(const tmorvelGame& game, bool newGame) override;

    // Master's level, 1 to cMasterLevelCount (engine/master/MasterLevels.h); the top one at first.
    int Level() const { return level; }
    // A reply being found is not asked again here: the caller hands it over.
    void SetLevel(int chosen);

private:
    void OnAnswered(TBoardCell cell);

    TMasterSearchThread* search = nullptr;
    // The game of the reply asked for; null when none is.
    const tmorvelGame* asked = nullptr;
    int level;
};
