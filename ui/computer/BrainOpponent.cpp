#include "ui/computer/BrainOpponent.h"

#include <QVector>
#include <QWidget>
#include <stdexcept>

#include "engine/MorvelU.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/MessageBoxes.h"
#include "protocol/ProtocolText.h"
#include "ui/computer/GomocupBrain.h"

namespace {

// The board every Gomocup brain must accept, asked for when a brain is chosen with no game of
// line size 5 in progress.
constexpr int cTournamentBoardSize = 20;
// The protocol's value for "no limit" on the time left in a match.
const char* const cUnlimitedTime = "2147483647";

bool IsBrainGame(const tmorvelGame* game) {
    return game && game->GetLineSize() == cProtocolLineSize;
}

}  // namespace

TBrainOpponent::TBrainOpponent(QWidget& owner, std::function<const tmorvelGame*()> gameInProgress, QObject* parent)
    : TOpponent(parent), window(owner), currentGame(std::move(gameInProgress)) {}

TBrainOpponent::~TBrainOpponent() {
    // The brain is a child of this object; its destructor ends the process.
    if (brain) {
        brain->disconnect(this);
    }
}

QString TBrainOpponent::Name() const {
    return brain ? brain->Name() : QString();
}

// ---- Choosing a brain ----

// The brain gets START for the game in progress (when it is one a brain can play) and ABOUT; once
// it has answered both it is the computer.
void TBrainOpponent::Choose(const QString& program) {
    Retire();
    brain = new TGomocupBrain(this);
    ConnectGuarded(brain, &TGomocupBrain::StartAnswered, this, &TBrainOpponent::OnStartAnswered);
    ConnectGuarded(brain, &TGomocupBrain::AboutAnswered, this, &TBrainOpponent::OnAboutAnswered);
    ConnectGuarded(brain, &TGomocupBrain::MoveAnswered, this, &TBrainOpponent::OnMoveAnswered);
    ConnectGuarded(brain, &TGomocupBrain::Misbehaved, this, &TBrainOpponent::OnMisbehaved);
    const tmorvelGame* game = currentGame();
    startedSize = IsBrainGame(game) ? static_cast<int>(game->GetBoardSize()) : cTournamentBoardSize;
    refusedSize = 0;
    // The commands are queued before the program starts: a program that cannot start is reported
    // from inside Launch, which retires the brain.
    brain->Start(startedSize);
    brain->About();
    brain->Launch(program);
}

void TBrainOpponent::Retire() {
    requests.Drop();
    requestSent = false;
    askedGame = nullptr;
    RetireBrain();
}

// The request still open stays so: a brain that misbehaved gives it up once the player is told.
void TBrainOpponent::RetireBrain() {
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

// ---- Games ----

void TBrainOpponent::GameChanged(const tmorvelGame& game, bool newGame) {
    if (!brain || !chosen) {
        // A brain still answering its first START gets the game once it has answered ABOUT.
        return;
    }
    PrepareGame(&game, newGame);
}

// Whether the brain plays the game, and START or RESTART for it when it does: RESTART keeps the
// board size the brain has, START sets another.
void TBrainOpponent::PrepareGame(const tmorvelGame* game, bool tellWhyNot) {
    playsGame = false;
    ready = false;
    needsBoard = true;
    if (!game) {
        return;
    }
    if (!IsBrainGame(game)) {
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

void TBrainOpponent::TellWhyNot(const QString& text) {
    ShowMessageBox(&window, "Message", text);
}

void TBrainOpponent::TellRefused(int size, const QString& reason) {
    // One arg call for all three: a name or reason holding "%2" must stay as it is.
    TellWhyNot(QString("The brain %1 does not play on a %2x%2 board%3; Morvel's own choice plays this game.")
                   .arg(brain->Name(), QString::number(size), reason.isEmpty() ? QString() : " (" + reason + ")"));
}

// ---- Replies ----

void TBrainOpponent::AskReply(const tmorvelGame& game, TBoardCell human, int time) {
    requests.Open();
    requestSent = false;
    askedGame = &game;
    askedHuman = human;
    milliseconds = time;
    if (ready) {
        SendReplyRequest();
    }
}

void TBrainOpponent::DropReply() {
    requests.Drop();
    requestSent = false;
    askedGame = nullptr;
    needsBoard = true;
    if (brain) {
        brain->DropMoves();
    }
}

// A reply the brain has not been sent yet goes out with the new time anyway.
void TBrainOpponent::AskAgain(const tmorvelGame&, TBoardCell, int time) {
    milliseconds = time;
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

// The brain's stones are the computer's. After START or RESTART it gets the limits and the whole
// position in the order the stones were played; later it gets the human's stone alone.
void TBrainOpponent::SendReplyRequest() {
    if (!brain || !askedGame || !requests.IsOpen()) {
        return;
    }
    requestSent = true;
    const TProtocolCell human = ProtocolCellOf(askedHuman);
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
    const TTurns& turns = askedGame->Turns();
    for (std::size_t i = 0; i < turns.Count(); ++i) {
        const TTurn played = turns.Item(i);
        stones.append({ProtocolCellOf(TBoardCell{played.px, played.py}), 2});
        if (played.sx > 0) {
            stones.append({ProtocolCellOf(TBoardCell{played.sx, played.sy}), 1});
        }
    }
    stones.append({human, 2});
    brain->Board(stones, requests.OpenId());
    needsBoard = false;
}

void TBrainOpponent::GiveUpReply() {
    requests.Drop();
    requestSent = false;
    askedGame = nullptr;
    emit ReplyReady(TBoardCell::None());
}

// ---- The brain's answers ----

void TBrainOpponent::OnStartAnswered(bool accepted, const QString& reason) {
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

void TBrainOpponent::OnAboutAnswered(const QString& name) {
    if (chosen) {
        return;
    }
    if (!name.isEmpty()) {
        brain->SetName(name);
    }
    chosen = true;
    // The Computer menu shows the brain as chosen before any message about the game opens.
    emit PlayerChanged();
    const tmorvelGame* game = currentGame();
    if (!IsBrainGame(game)) {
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

void TBrainOpponent::OnMoveAnswered(quint64 id, int x, int y) {
    if (!requests.Answer(id)) {
        // The answer to a request that was dropped.
        return;
    }
    requestSent = false;
    askedGame = nullptr;
    emit ReplyReady(BoardCellOf(TProtocolCell{x, y}));
}

// The brain has already been stopped. The player is told in the error display, and Morvel's own
// choice plays the reply that was awaited and every later one.
void TBrainOpponent::OnMisbehaved(const QString& message) {
    const TReplyRequests::Id awaited = requests.OpenId();
    RetireBrain();
    emit PlayerChanged();
    // The box runs an event loop: the turn may go meanwhile (the window closing).
    ShowGuardedError(std::runtime_error(message.toStdString()));
    if (awaited != 0 && requests.OpenId() == awaited) {
        GiveUpReply();
    }
}
