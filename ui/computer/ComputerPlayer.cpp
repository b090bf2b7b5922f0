#include "ui/computer/ComputerPlayer.h"

#include <QAction>
#include <QActionGroup>
#include <QInputDialog>
#include <QMenu>
#include <QWidget>

#include "engine/master/MasterLevels.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/FileDialog.h"
#include "ui/computer/BrainOpponent.h"
#include "ui/computer/MasterOpponent.h"
#include "ui/computer/OwnChoiceOpponent.h"

namespace {

QString MenuText(const QString& text) {
    QString escaped = text;
    return escaped.replace('&', "&&");
}

}  // namespace

TComputerPlayer::TComputerPlayer(QWidget& owner, QAction& ownAction, QMenu& masterMenu, QAction& brainAction,
                                 QAction& timeAction, std::function<const tmorvelGame*()> gameInProgress)
    : window(owner),
      ownChoice(ownAction),
      brainItem(brainAction),
      currentGame(std::move(gameInProgress)),
      own(new TOwnChoiceOpponent(this)),
      brain(new TBrainOpponent(owner, currentGame, this)) {
    // The levels' items are made from the table of levels, so that the menu shows each level's
    // name and rating as they were measured.
    for (int level = 1; level <= cMasterLevelCount; ++level) {
        QAction* item = masterMenu.addAction(MenuText(QString::fromStdString(MasterLevelCaption(level))));
        item->setObjectName(QString("miMasterLevel%1").arg(level));
        masterLevels.push_back(item);
    }
    auto* choices = new QActionGroup(this);
    std::vector<QAction*> items{&ownChoice};
    items.insert(items.end(), masterLevels.begin(), masterLevels.end());
    items.push_back(&brainItem);
    for (QAction* item : items) {
        choices->addAction(item);
        item->setCheckable(true);
    }
    dlgBrain = std::make_unique<TFileDialog>(&window, TFileDialog::Kind::Open, "dlgBrain");
    dlgBrain->SetFilter("Gomocup brains|pbrain-*|All files|*");
    UpdateMenu();

    for (TOpponent* opponent : {static_cast<TOpponent*>(own), static_cast<TOpponent*>(brain)}) {
        ConnectGuarded(opponent, &TOpponent::ReplyReady, this,
                       [this, opponent](TBoardCell reply) { OnReplyReady(*opponent, reply); });
        ConnectGuarded(opponent, &TOpponent::HintReady, this,
                       [this, opponent](TBoardCell cell) { OnHintReady(*opponent, cell); });
        ConnectGuarded(opponent, &TOpponent::Judged, this, [this, opponent](const TMasterOutlook& outlook) {
            if (opponent == &Playing()) {
                emit Judged(outlook);
            }
        });
    }
    ConnectGuarded(brain, &TOpponent::PlayerChanged, this, &TComputerPlayer::OnPlayerChanged);
    ConnectGuarded(&ownChoice, &QAction::triggered, this, &TComputerPlayer::ChooseOwn);
    for (int level = 1; level <= cMasterLevelCount; ++level) {
        ConnectGuarded(masterLevels[static_cast<std::size_t>(level - 1)], &QAction::triggered, this,
                       [this, level] { ChooseMaster(level); });
    }
    ConnectGuarded(&brainItem, &QAction::triggered, this, &TComputerPlayer::ChooseBrain);
    ConnectGuarded(&timeAction, &QAction::triggered, this, &TComputerPlayer::ChooseTime);
}

// The opponents are children of this object; the brain's destructor ends its process.
TComputerPlayer::~TComputerPlayer() = default;

TOpponent& TComputerPlayer::Playing() const {
    if (masterChosen) {
        return *master;
    }
    if (brain->PlaysGame()) {
        return *brain;
    }
    return *own;
}

bool TComputerPlayer::ReplyCanBeGivenUp() const {
    return Playing().CanGiveUpReply();
}

QString TComputerPlayer::PlayerName() const {
    return Playing().Name();
}

QString TComputerPlayer::StrategyText() const {
    return Playing().StrategyText();
}

int TComputerPlayer::MasterLevelPlaying() const {
    return masterChosen ? master->Level() : 0;
}

// ---- The Computer menu ----

// Morvel's own choice plays from now on, also a reply the player is waiting for.
void TComputerPlayer::ChooseOwn() {
    if (master) {
        master->DropReply();
    }
    masterChosen = false;
    brain->Retire();
    OnPlayerChanged();
    HandOverReply();
}

// Master takes over at once at the level chosen, also a reply the player is waiting for.
void TComputerPlayer::ChooseMaster(int level) {
    brain->Retire();
    if (!master) {
        master = new TMasterOpponent(this);
        ConnectGuarded(master, &TOpponent::ReplyReady, this,
                       [this](TBoardCell reply) { OnReplyReady(*master, reply); });
        ConnectGuarded(master, &TOpponent::HintReady, this, [this](TBoardCell cell) { OnHintReady(*master, cell); });
        ConnectGuarded(master, &TOpponent::Judged, this, [this](const TMasterOutlook& outlook) {
            if (masterChosen) {
                emit Judged(outlook);
            }
        });
        master->SetJudging(judging);
    }
    master->SetLevel(level);
    masterChosen = true;
    OnPlayerChanged();
    HandOverReply();
}

// Until the new brain has answered, the previous choice is undone: Morvel's own choice plays, also
// a reply the player is waiting for.
void TComputerPlayer::ChooseBrain() {
    // The item stays as it was until a brain has answered.
    UpdateMenu();
    if (!dlgBrain->Execute()) {
        return;
    }
    ChooseOwn();
    brain->Choose(dlgBrain->FileName());
}

// The question names who thinks: Master is the computer itself; the time is otherwise the brain's.
void TComputerPlayer::ChooseTime() {
    bool ok = false;
    const QString question = masterChosen ? QString("Seconds the computer may think per move (1 to 60):")
                                          : QString("Seconds the brain may think per move (1 to 60):");
    const int seconds = QInputDialog::getInt(&window, "Time per Move", question, secondsPerMove, 1, 60, 1, &ok);
    if (ok && seconds != secondsPerMove) {
        secondsPerMove = seconds;
        if (asked) {
            asked->AskAgain(*askedGame, askedHuman, secondsPerMove * 1000);
        }
    }
}

void TComputerPlayer::UpdateMenu() {
    const bool brainChosen = brain->Chosen();
    ownChoice.setChecked(!brainChosen && !masterChosen);
    for (QAction* item : masterLevels) {
        item->setChecked(masterChosen && item == masterLevels[static_cast<std::size_t>(master->Level() - 1)]);
    }
    brainItem.setChecked(brainChosen);
    brainItem.setText(brainChosen ? "Gomocup Brain: " + MenuText(brain->Name()) + "..." : QString("Gomocup Brain..."));
}

// A hint asked of the one who played before is no longer wanted.
void TComputerPlayer::OnPlayerChanged() {
    DropHint();
    UpdateMenu();
    emit PlayerChanged();
}

// ---- Games and replies ----

void TComputerPlayer::GameChanged(const tmorvelGame& game, bool newGame) {
    DropReply();
    DropHint();
    own->GameChanged(game, newGame);
    brain->GameChanged(game, newGame);
    if (master) {
        master->GameChanged(game, newGame);
    }
    emit PlayerChanged();
}

void TComputerPlayer::AskReply(const tmorvelGame& game, TBoardCell human) {
    asked = &Playing();
    askedGame = &game;
    askedHuman = human;
    asked->AskReply(game, human, secondsPerMove * 1000);
}

void TComputerPlayer::DropReply() {
    asked = nullptr;
    askedGame = nullptr;
    own->DropReply();
    brain->DropReply();
    if (master) {
        master->DropReply();
    }
}

void TComputerPlayer::HandOverReply() {
    if (asked) {
        asked->DropReply();
        AskReply(*askedGame, askedHuman);
    }
}

bool TComputerPlayer::Judges() const {
    return Playing().Judges();
}

// Every opponent that judges is told, so that the choice holds for whoever is chosen later.
void TComputerPlayer::SetJudging(bool on) {
    judging = on;
    for (TOpponent* opponent :
         {static_cast<TOpponent*>(own), static_cast<TOpponent*>(master), static_cast<TOpponent*>(brain)}) {
        if (opponent) {
            opponent->SetJudging(on);
        }
    }
}

bool TComputerPlayer::AskHint(const tmorvelGame& game) {
    DropHint();
    TOpponent& playing = Playing();
    if (!playing.AskHint(game)) {
        return false;
    }
    hinting = &playing;
    return true;
}

void TComputerPlayer::DropHint() {
    if (hinting) {
        hinting->DropHint();
        hinting = nullptr;
    }
}

void TComputerPlayer::OnHintReady(TOpponent& from, TBoardCell cell) {
    if (&from != hinting) {
        return;
    }
    hinting = nullptr;
    emit HintReady(cell);
}

// Only the opponent asked answers; what another says is passed over.
void TComputerPlayer::OnReplyReady(TOpponent& from, TBoardCell reply) {
    if (&from != asked) {
        return;
    }
    asked = nullptr;
    askedGame = nullptr;
    emit ReplyReady(reply);
}
