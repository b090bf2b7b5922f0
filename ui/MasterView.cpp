#include "ui/MasterView.h"

#include <QAction>
#include <QString>

#include "platform/widgets/Application.h"
#include "ui/MainStatusBar.h"
#include "ui/board/BoardView.h"
#include "ui/computer/ComputerPlayer.h"
#include "ui/computer/MasterOutlook.h"

namespace {

QString VerdictText(const TMasterOutlook& outlook) {
    switch (outlook.verdict) {
        case TMasterVerdict::Even:
            return "Even";
        case TMasterVerdict::BetterForHuman:
            return "Better for you";
        case TMasterVerdict::BetterForComputer:
            return "Better for the computer";
        case TMasterVerdict::ComputerWins:
            return outlook.moves == 1 ? QString("The computer can force a win in 1 move")
                                      : QString("The computer can force a win in %1 moves").arg(outlook.moves);
        case TMasterVerdict::HumanWins:
            return "You can force a win";
    }
    return QString();
}

}  // namespace

TMasterView::TMasterView(QObject& owner, QAction& menuItem, TComputerPlayer& player, TBoardView& boardView,
                         TMainStatusBar& bar)
    : QObject(&owner), item(menuItem), computer(player), board(boardView), status(bar) {
    ConnectGuarded(&item, &QAction::triggered, this, &TMasterView::Toggled);
    ConnectGuarded(&computer, &TComputerPlayer::PlayerChanged, this, &TMasterView::PlayerChanged);
    ConnectGuarded(&computer, &TComputerPlayer::Judged, this, &TMasterView::Show);
    PlayerChanged();
}

// Another computer, or another game: what Master said is about a game or a player gone. The item
// keeps its check, for the next time Master plays.
void TMasterView::PlayerChanged() {
    item.setEnabled(computer.Judges());
    Clear();
}

// Master judges only while the view is on, so that with it off its replies take no longer.
void TMasterView::Toggled() {
    computer.SetJudging(item.isChecked());
    if (!item.isChecked()) {
        Clear();
    }
}

// A reply that ended the game leaves nothing to judge.
void TMasterView::Show(const TMasterOutlook& outlook) {
    if (!item.isChecked() || !item.isEnabled() || status.GameOver()) {
        return;
    }
    status.SetMasterView(VerdictText(outlook));
    board.ShowExpected(outlook.expected);
    clearWatch.Arm([this] { RunGuarded([this] { Clear(); }); });
}

void TMasterView::Clear() {
    clearWatch.Disarm();
    status.SetMasterView(QString());
    board.ClearExpected();
}
