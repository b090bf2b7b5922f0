#include "ui/computer/ComputerPlayer.h"

#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QInputDialog>
#include <QVector>
#include <QWidget>
#include <stdexcept>

#include "engine/MorvelU.h"
#include "engine/TurnPlay.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MessageBoxes.h"
#include "protocol/ProtocolText.h"
#include "ui/computer/GomocupBrain.h"
#include "ui/computer/MasterPlayer.h"

namespace {

// The protocol's game: five or more in a row win.
constexpr std::int32_t cBrainLineSize = 5;
// The board every Gomocup brain must accept, asked for when a brain is chosen with no game of
// line size 5 in progress.
constexpr int cTournamentBoardSize = 20;
// The protocol's value for "no limit" on the time left in a match.
const char* const cUnlimitedTime = "2147483647";

QString MenuText(const QString& text) {
    QString escaped = text;
    return escaped.replace('&', "&&");
}

}  // namespace

TComputerPlayer::TComputerPlayer(QWidget& owner, QAction& own, QAction& masterAction, QAction& brainAction,
                                 QAction& timeAction, std::function<const tmorvelGame*()> gameInProgress,
                                 std::function<const TTurnInProgress*()> turnInProgress)
    : window(owner),
      ownChoice(own),
      masterItem(masterAction),
      brainItem(brainAction),
      brainTime(timeAction),
      currentGame(std::move(gameInProgress)),
      currentTurn(std::move(turnInProgress)) {
    choices = new QActionGroup(this);
    choices->addAction(&ownChoice);
    choices->addAction(&masterItem);
    choices->addAction(&brainItem);
    ownChoice.setCheckable(true);
    masterItem.setCheckable(true);
    brainItem.setCheckable(true);
    dlgBrain = std::make_unique<TFileDialog>(&window, TFileDialog::Kind::Open, "dlgBrain");
    dlgBrain->SetFilter("Gomocup brains|pbrain-*|All files|*");
    UpdateMenu();

    connect(&ownChoice, &QAction::triggered, this, [this] { RunGuarded([this] { ChooseOwn(); }); });
    connect(&masterItem, &QAction::triggered, this, [this] { RunGuarded([this] { ChooseMaster(); }); });
    connect(&brainItem, &QAction::triggered, this, [this] { RunGuarded([this] { ChooseBrain(); }); });
    connect(&brainTime, &QAction::triggered, this, [this] { RunGuarded([this] { ChooseTime(); }); });
}

TComputerPlayer::~TComputerPlayer() {
    // The brain is a child of this object; its destructor ends the process.
    if (brain) {
        brain->disconnect(this);
    }
}

bool TComputerPlayer::RepliesElsewhere() const {
    return masterChosen || (brain && chosen && playsGame);
}

bool TComputerPlayer::ReplyCanBeGivenUp() const {
    return masterChosen;
}

QString TComputerPlayer::PlayerName() const {
    if (masterChosen) {
        return QString("Morvel Master");
    }
    return brain && chosen && playsGame ? brain->Name() : QString();
}

// ---- The Computer menu ----

void TComputerPlayer::ChooseOwn() {
    StopMaster();
    RetireBrain();
    UpdateMenu();
    emit PlayerChanged();
    if (requests.IsOpen()) {
        GiveUpReply();
    }
}

// Master takes over at once, also a reply the player is waiting for.
void TComputerPlayer::ChooseMaster() {
    RetireBrain();
    if (!master) {
        master = new TMasterPlayer(this);
        connect(master, &TMasterPlayer::Answered, this,
                [this](int col, int row) { RunGuarded([&] { OnMasterAnswered(col, row); }); });
    }
    masterChosen = true;
    UpdateMenu();
    emit PlayerChanged();
    if (requests.IsOpen()) {
        // Asked anew: an answer of the brain's to the old request no longer counts.
        AskReply();
    }
}

void TComputerPlayer::StopMaster() {
    masterChosen = false;
    if (master) {
        master->Stop();
    }
}

void TComputerPlayer::ChooseBrain() {
    // The item stays as it was until a brain has answered.
    UpdateMenu();
    if (!dlgBrain->Execute()) {
        return;
    }
    StartBrain(dlgBrain->FileName());
}

void TComputerPlayer::ChooseTime() {
    bool ok = false;
    const int seconds = QInputDialog::getInt(
        &window, "Time per Move", "Seconds the brain may think per move (1 to 60):", secondsPerMove, 1, 60, 1, &ok);
    if (ok && seconds != secondsPerMove) {
        secondsPerMove = seconds;
        AskAgain();
    }
}

// A reply the computer is already finding was asked under the old time: it is asked again, as a
// new request, of Master's search started again or of a brain started afresh with the whole
// position and the new time.
void TComputerPlayer::AskAgain() {
    if (masterChosen && requests.IsOpen()) {
        AskReply();
        return;
    }
    if (!brain || !requests.IsOpen() || !requestSent) {
        return;
    }
    brain->DropMoves();
    needsBoard = true;
    ready = false;
    brain->Restart();
    requests.Open();
    requestSent = false;
}

// The brain gets START for the game in progress (when it is one a brain can play) and ABOUT; once
// it has answered both it is the computer. Until then the previous choice is undone: Morvel's own
// choice plays, also a reply the player is waiting for.
void TComputerPlayer::StartBrain(const QString& program) {
    StopMaster();
    RetireBrain();
    UpdateMenu();
    emit PlayerChanged();
    if (requests.IsOpen()) {
        GiveUpReply();
    }
    brain = new TGomocupBrain(this);
    connect(brain, &TGomocupBrain::StartAnswered, this, &TComputerPlayer::OnStartAnswered);
    connect(brain, &TGomocupBrain::AboutAnswered, this, &TComputerPlayer::OnAboutAnswered);
    connect(brain, &TGomocupBrain::MoveAnswered, this, &TComputerPlayer::OnMoveAnswered);
    connect(brain, &TGomocupBrain::Misbehaved, this, &TComputerPlayer::OnMisbehaved);
    const tmorvelGame* game = currentGame();
    startedSize =
        game && game->GetLineSize() == cBrainLineSize ? static_cast<int>(game->GetBoardSize()) : cTournamentBoardSize;
    refusedSize = 0;
    // The commands are queued before the program starts: a program that cannot start is reported
    // from inside Launch, which retires the brain.
    brain->Start(startedSize);
    brain->About();
    brain->Launch(program);
}

void TComputerPlayer::RetireBrain() {
    if (brain) {
        brain->disconnect(this);
        brain->Retire();
        brain = nullptr;
    }
    chosen = false;
    playsGame = false;
    ready = false;
    needsBoard = true;
}

void TComputerPlayer::UpdateMenu() {
    ownChoice.setChecked(!chosen && !masterChosen);
    masterItem.setChecked(masterChosen);
    brainItem.setChecked(chosen);
    brainItem.setText(chosen ? "Gomocup Brain: " + MenuText(brain->Name()) + "..." : QString("Gomocup Brain..."));
}

// ---- Games ----

void TComputerPlayer::GameChanged(const tmorvelGame& game, bool newGame) {
    DropReply();
    if (!brain || !chosen) {
        // A brain still answering its first START gets the game once it has answered ABOUT.
        return;
    }
    PrepareGame(&game, newGame);
}

void TComputerPlayer::DropReply() {
    requests.Drop();
    requestSent = false;
    if (master) {
        master->Stop();
    }
    needsBoard = true;
    if (brain) {
        brain->DropMoves();
    }
}

// Whether the brain plays the game, and START or RESTART for it when it does: RESTART keeps the
// board size the brain has, START sets another.
void TComputerPlayer::PrepareGame(const tmorvelGame* game, bool tellWhyNot) {
    playsGame = false;
    ready = false;
    needsBoard = true;
    if (!game) {
        return;
    }
    if (game->GetLineSize() != cBrainLineSize) {
        if (tellWhyNot) {
            TellWhyNot(QString("The brain %1 plays only games of line size 5; Morvel's own choice plays this game.")
                           .arg(brain->Name()));
        }
        return;
    }
    playsGame = true;
    const int size = static_cast<int>(game->GetBoardSize());
    if (brain->BoardSize() == size) {
        brain->Restart();
    } else {
        startedSize = size;
        brain->Start(size);
    }
}

void TComputerPlayer::TellWhyNot(const QString& text) {
    ShowMessageBox(&window, "Message", text);
}

void TComputerPlayer::TellRefused(int size, const QString& reason) {
    // One arg call for all three: a name or reason holding "%2" must stay as it is.
    TellWhyNot(QString("The brain %1 does not play on a %2x%2 board%3; Morvel's own choice plays this game.")
                   .arg(brain->Name(), QString::number(size), reason.isEmpty() ? QString() : " (" + reason + ")"));
}

// ---- Replies ----

void TComputerPlayer::AskReply() {
    const TReplyRequests::Id id = requests.Open();
    requestSent = false;
    if (masterChosen) {
        if (const tmorvelGame* game = currentGame()) {
            masterRequest = id;
            master->Think(*game, secondsPerMove * 1000);
        }
        return;
    }
    if (ready) {
        SendReplyRequest();
    }
}

// The brain's stones are the computer's. After START or RESTART it gets the limits and the whole
// position in the order the stones were played; later it gets the human's stone alone.
void TComputerPlayer::SendReplyRequest() {
    const tmorvelGame* game = currentGame();
    const TTurnInProgress* turn = currentTurn();
    if (!brain || !game || !turn || !requests.IsOpen()) {
        return;
    }
    requestSent = true;
    const TProtocolCell human = ProtocolCellOf(turn->human);
    const int milliseconds = secondsPerMove * 1000;
    brain->SetMoveTime(milliseconds);
    brain->Info("timeout_turn", QString::number(milliseconds));
    if (!needsBoard) {
        brain->Info("time_left", cUnlimitedTime);
        brain->Turn(human.x, human.y, requests.OpenId());
        return;
    }
    brain->Info("timeout_match", "0");
    brain->Info("max_memory", "0");
    brain->Info("game_type", "0");
    brain->Info("rule", "0");
    brain->Info("time_left", cUnlimitedTime);
    QVector<TBrainStone> stones;
    const TTurns& turns = game->Turns();
    for (std::size_t i = 0; i < turns.Count(); ++i) {
        const TTurn* played = turns.Item(i);
        stones.append({ProtocolCellOf(TBoardCell{played->px, played->py}), 2});
        if (played->sx > 0) {
            stones.append({ProtocolCellOf(TBoardCell{played->sx, played->sy}), 1});
        }
    }
    stones.append({human, 2});
    brain->Board(stones, requests.OpenId());
    needsBoard = false;
}

void TComputerPlayer::GiveUpReply() {
    requests.Drop();
    requestSent = false;
    emit Withdrawn();
}

// ---- The brain's answers ----

void TComputerPlayer::OnStartAnswered(bool accepted, const QString& reason) {
    if (!chosen) {
        // The answer to the START sent when the brain was chosen; ABOUT follows.
        refusedSize = accepted ? 0 : startedSize;
        refusal = reason;
        return;
    }
    if (accepted) {
        ready = true;
        if (requests.IsOpen() && !requestSent) {
            SendReplyRequest();
        }
        return;
    }
    playsGame = false;
    emit PlayerChanged();
    // The box runs an event loop: the turn may go meanwhile (the window closing).
    const TReplyRequests::Id awaited = requests.OpenId();
    TellRefused(startedSize, reason);
    if (requests.IsOpen() && requests.OpenId() == awaited) {
        GiveUpReply();
    }
}

void TComputerPlayer::OnAboutAnswered(const QString& name) {
    if (chosen) {
        return;
    }
    if (!name.isEmpty()) {
        brain->SetName(name);
    }
    chosen = true;
    UpdateMenu();
    const tmorvelGame* game = currentGame();
    if (!game || game->GetLineSize() != cBrainLineSize) {
        PrepareGame(game, true);
        emit PlayerChanged();
        return;
    }
    const int size = static_cast<int>(game->GetBoardSize());
    if (refusedSize == size) {
        // It refused this very board when it was chosen.
        playsGame = false;
        TellRefused(size, refusal);
        return;
    }
    if (brain->BoardSize() == size) {
        // Just started on this board: nothing to restart.
        playsGame = true;
        ready = true;
        needsBoard = true;
        emit PlayerChanged();
        return;
    }
    PrepareGame(game, true);
    emit PlayerChanged();
}

void TComputerPlayer::OnMoveAnswered(quint64 id, int x, int y) {
    if (!requests.Answer(id)) {
        // The answer to a request that was dropped.
        return;
    }
    requestSent = false;
    const TBoardCell reply = BoardCellOf(TProtocolCell{x, y});
    emit Replied(reply.x, reply.y);
}

// The brain has already been stopped. The player is told in the error display, and Morvel's own
// choice plays the reply that was awaited and every later one.
void TComputerPlayer::OnMisbehaved(const QString& message) {
    const TReplyRequests::Id awaited = requests.OpenId();
    RetireBrain();
    UpdateMenu();
    emit PlayerChanged();
    // The box runs an event loop: the turn may go meanwhile (the window closing).
    ShowGuardedError(std::runtime_error(message.toStdString()));
    if (awaited != 0 && requests.OpenId() == awaited) {
        GiveUpReply();
    }
}

// ---- Morvel Master's answers ----

// A search that found no move (it cannot fail on a board with an empty cell, but an answer is owed
// all the same) leaves the reply to Morvel's own choice.
void TComputerPlayer::OnMasterAnswered(int col, int row) {
    if (!masterChosen || !requests.Answer(masterRequest)) {
        return;
    }
    const tmorvelGame* game = currentGame();
    const bool playable = game && col >= 1 && row >= 1 && col <= game->GetBoardSize() && row <= game->GetBoardSize() &&
                          game->GetCell(col, row) == 0;
    if (!playable) {
        emit Withdrawn();
        return;
    }
    emit Replied(col, row);
}
