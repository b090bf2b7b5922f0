#pragma once

#include <QObject>

#include "engine/BoardCell.h"
#include "platform/widgets/NextInputWatch.h"

class TBoardView;
class TComputerPlayer;
class TMainStatusBar;
class tmorvelGame;

// Edit > Hint: the cell for the player's next stone, ringed on the board. Whoever plays the
// computer may give hints of its own (Morvel Master gives full Master's move, found on a thread
// of its own within a second; meanwhile the status bar says it is thinking); for any other the
// game's own move choice finds the hint at once, as it always has. A hint still being found is
// dropped at the player's next click or key, menu commands included, and when the game or the
// computer changes, so that it never lands on a game or a position it was not asked for.
class TComputerHint : public QObject {
public:
    TComputerHint(QObject& owner, TComputerPlayer& computer, TBoardView& board, TMainStatusBar& status);

    void Ask(const tmorvelGame& game);

private:
    void Drop();
    void Found(TBoardCell cell);

    TComputerPlayer& computer;
    TBoardView& board;
    TMainStatusBar& status;
    TNextInputWatch dropWatch;
};
