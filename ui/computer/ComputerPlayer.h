#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "engine/BoardCell.h"

class QAction;
class QMenu;
class QWidget;
class TBrainOpponent;
class TFileDialog;
class TMasterOpponent;
class TOpponent;
class TOwnChoiceOpponent;
struct TMasterOutlook;
class tmorvelGame;

// Who plays the computer's side, as chosen in the Computer menu: Morvel's own move choice (as the
// program starts), Morvel Master at one of its levels (the Morvel Master submenu, one item a level
// with its measured rating) or a Gomocup brain the player picked, each a TOpponent. This keeps
// which one plays and the menu; the window asks it for replies and never asks which kind plays.
//
// The window holds the turn in progress; it asks for the computer's reply with AskReply and
// finishes the turn when ReplyReady comes, with the cell to play, or with none when Morvel's own
// choice is to play it. Choosing another computer while a reply is awaited hands the reply to the
// new one: Morvel Master is asked anew; Morvel's own choice, and a brain (which plays only once it
// has answered), leave it to Morvel's own choice at once.
class TComputerPlayer : public QObject {
    Q_OBJECT
public:
    // The menu items are the window's, and the Morvel Master submenu, which this fills with an item
    // for each level (miMasterLevel1 ...); currentGame gives the game in progress or null.
    TComputerPlayer(QWidget& window, QAction& ownChoice, QMenu& masterMenu, QAction& brainItem, QAction& brainTime,
                    std::function<const tmorvelGame*()> currentGame);
    ~TComputerPlayer() override;

    // A new game or a loaded one (newGame), or the same game taken back to an earlier turn: a
    // reply still awaited is dropped, and every opponent learns of the game.
    void GameChanged(const tmorvelGame& game, bool newGame);
    // The reply to the human's stone at human on game's board (already placed there), from
    // whoever plays the game; ReplyReady follows, at once or later.
    void AskReply(const tmorvelGame& game, TBoardCell human);
    // The window's turn goes with its game: a reply still awaited is passed over when it comes.
    void DropReply();
    // Whether the reply being found may be given up for the player's Undo.
    bool ReplyCanBeGivenUp() const;
    // Who plays the current game's replies.
    QString PlayerName() const;
    // What the Strategy box says while it plays; empty for the game's own style.
    QString StrategyText() const;
    // A hint for the human's next stone on game from whoever plays, when it gives hints of its own
    // (HintReady follows); false when it does not, and the game's own hint serves.
    bool AskHint(const tmorvelGame& game);
    // The hint asked for is no longer wanted.
    void DropHint();
    // Whether whoever plays can tell what it makes of the game after its replies (Judged), and
    // whether it is to.
    bool Judges() const;
    void SetJudging(bool on);
    // Master's level while Master plays the computer (1 to cMasterLevelCount), else 0.
    int MasterLevelPlaying() const;

signals:
    // The reply asked for: the cell to play, or TBoardCell::None() for Morvel's own choice.
    void ReplyReady(TBoardCell reply);
    // Who plays the current game's replies may have changed (PlayerName).
    void PlayerChanged();
    // The hint asked for: the cell for the human, or TBoardCell::None() when none was found.
    void HintReady(TBoardCell cell);
    // What whoever plays makes of the game after the reply just given, while judging.
    void Judged(const TMasterOutlook& outlook);

private:
    // The one who plays the current game's replies.
    TOpponent& Playing() const;
    void ChooseOwn();
    void ChooseMaster(int level);
    void ChooseBrain();
    void ChooseTime();
    void UpdateMenu();
    void OnReplyReady(TOpponent& from, TBoardCell reply);
    void OnHintReady(TOpponent& from, TBoardCell cell);
    void OnPlayerChanged();
    // The reply awaited is left to Morvel's own choice, or asked of Master.
    void HandOverReply();

    QWidget& window;
    QAction& ownChoice;
    // The Morvel Master submenu's items, the weakest level's first.
    std::vector<QAction*> masterLevels;
    QAction& brainItem;
    std::function<const tmorvelGame*()> currentGame;
    std::unique_ptr<TFileDialog> dlgBrain;
    int secondsPerMove = 5;

    // Children of this object. Master is made when it is first chosen; masterChosen while it plays.
    TOwnChoiceOpponent* own = nullptr;
    TMasterOpponent* master = nullptr;
    bool masterChosen = false;
    TBrainOpponent* brain = nullptr;

    // The reply awaited: who was asked, about which game and stone; asked is null when none is.
    TOpponent* asked = nullptr;
    const tmorvelGame* askedGame = nullptr;
    TBoardCell askedHuman;
    bool judging = false;
    // Who was asked for the hint awaited; null when none is.
    TOpponent* hinting = nullptr;
};
