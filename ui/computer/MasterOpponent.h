#pragma once

#include "ui/computer/Opponent.h"

class TMasterSearchThread;
struct TMasterOutlook;
struct TMasterResult;

// Morvel Master, the search engine, as the computer: it plays every game at the level chosen,
// thinking on a thread of its own (the top level for the time per move, every other to its node
// budget), and its reply may be given up for the player's Undo. Its hint is full Master's move for
// the human, found on a search thread of its own within a second, whatever level it plays at.
// While judging, each reply is followed by its outlook on the game.
class TMasterOpponent : public TOpponent {
    Q_OBJECT
public:
    explicit TMasterOpponent(QObject* parent = nullptr);

    void AskReply(const tmorvelGame& game, TBoardCell human, int milliseconds) override;
    // The search stops at once.
    void DropReply() override;
    // "Morvel Master", and the level it plays at.
    QString Name() const override;
    // "Master" and the level's number.
    QString StrategyText() const override;
    bool CanGiveUpReply() const override { return true; }
    bool Judges() const override { return true; }
    void SetJudging(bool on) override;
    bool AskHint(const tmorvelGame& game) override;
    void DropHint() override;
    // The name of the level it plays at, as the table of levels gives it ("Beginner").
    QString LevelName() const;
    // A new game is played from a search that has learnt nothing yet.
    void GameChanged(const tmorvelGame& game, bool newGame) override;

    // Master's level, 1 to cMasterLevelCount (engine/master/MasterLevels.h); the top one at first.
    int Level() const { return level; }
    // A reply being found is not asked again here: the caller hands it over.
    void SetLevel(int chosen);

private:
    void OnAnswered(const TMasterResult& result, bool judged, const TMasterOutlook& outlook);
    void OnHintFound(const TMasterResult& result);

    TMasterSearchThread* search = nullptr;
    // The game of the reply asked for; null when none is.
    const tmorvelGame* asked = nullptr;
    TMasterSearchThread* hintSearch = nullptr;
    // The game of the hint asked for; null when none is.
    const tmorvelGame* hintAsked = nullptr;
    int level;
};
