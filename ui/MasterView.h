#pragma once

#include <QObject>

#include "platform/widgets/NextInputWatch.h"

class QAction;
class TBoardView;
class TComputerPlayer;
class TMainStatusBar;
struct TMasterOutlook;

// View > Master's View, for players who want to learn: after each reply of Morvel Master, what it
// makes of the game in words in the status bar ("Even", "Better for you", "The computer can force a
// win in 3 moves"...) and the moves it expects next as small numbered marks on their cells, until
// the player's next click or key. Off when the program starts; the item is disabled while anyone
// else plays the computer.
class TMasterView : public QObject {
public:
    // The item is the window's.
    TMasterView(QObject& owner, QAction& item, TComputerPlayer& computer, TBoardView& board, TMainStatusBar& status);

private:
    void PlayerChanged();
    void Toggled();
    void Show(const TMasterOutlook& outlook);
    void Clear();

    QAction& item;
    TComputerPlayer& computer;
    TBoardView& board;
    TMainStatusBar& status;
    TNextInputWatch clearWatch;
};
