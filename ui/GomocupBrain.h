#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <deque>
#include <memory>

#include "protocol/ProtocolText.h"

class QProcess;
class QTemporaryDir;

// One stone of a position handed to a brain with BOARD: its protocol cell (0-based column and
// row), and whose stone it is in the brain's view (1 its own, 2 its opponent's).
struct TBrainStone {
    TProtocolCell cell;
    int field = 1;
};

// A Gomocup brain run as a child process and spoken to line by line over its standard input and
// output (the Gomoku AI protocol): START, RESTART, ABOUT, INFO, TURN, BOARD ... DONE and END.
//
// Nothing here blocks the event loop: commands are queued and sent one at a time, each answer
// arrives as a signal, and a timer bounds the wait for it (the time per move plus a second's grace
// for moves, a fixed limit for START, RESTART and ABOUT). The brain runs in a fresh temporary
// folder with its standard error discarded.
//
// The client keeps its own copy of the board from what it sent and what the brain played, so a move
// off the board or onto a taken cell is caught here. Any misbehaviour (such a move, a late answer, a
// crash, output that is not a move, ERROR) stops the brain and is reported once with Misbehaved;
// nothing more is sent or reported after that.
//
// The process is a child of this object, so it never outlives it: the destructor sends END and
// kills the brain if it is still running a second later.
class TGomocupBrain : public QObject {
    Q_OBJECT
public:
    explicit TGomocupBrain(QObject* parent = nullptr);
    ~TGomocupBrain() override;

    TGomocupBrain(const TGomocupBrain&) = delete;
    TGomocupBrain& operator=(const TGomocupBrain&) = delete;

    // The name used in messages: the program's file name until SetName gives the one from ABOUT.
    QString Name() const { return name; }
    void SetName(const QString& value) { name = value; }

    // Milliseconds the brain may take for a move (the grace second is added here) and for START,
    // RESTART and ABOUT.
    void SetMoveTime(int milliseconds) { moveTime = milliseconds; }
    int MoveTime() const { return moveTime; }
    void SetStartTime(int milliseconds) { startTime = milliseconds; }

    // Starts the program. A program that cannot be started is reported with Misbehaved, possibly
    // before this returns. Commands may be queued before it.
    void Launch(const QString& program, const QStringList& arguments = {});
    bool IsRunning() const;

    // START size: answered with StartAnswered. RESTART keeps the size; a brain that does not know
    // RESTART is ended and started again with START, as the protocol asks.
    void Start(int size);
    void Restart();
    // The size the brain last accepted; 0 before that or after it refused one.
    int BoardSize() const { return boardSize; }
    // ABOUT: answered with AboutAnswered and the name="..." value (empty when the brain gives none).
    void About();
    // INFO key value: no answer.
    void Info(const QString& key, const QString& value);
    // TURN x,y (the opponent's stone) and BOARD ... DONE (a whole position): answered with
    // MoveAnswered.
    void Turn(int x, int y);
    void Board(const QVector<TBrainStone>& stones);

    // Sends END and kills the brain if it has not ended a second later. Nothing is reported after
    // this; queued commands are dropped.
    void Stop();
    // Stop, then delete this object once the brain has ended.
    void Retire();

signals:
    void StartAnswered(bool accepted, const QString& reason);
    void AboutAnswered(const QString& brainName);
    void MoveAnswered(int x, int y);
    void Misbehaved(const QString& message);

private:
    enum class Kind { Start, Restart, About, Move, Silent };
    struct Request {
        Kind kind = Kind::Silent;
        QStringList lines;
        // The board size of a START.
        int size = 0;
        // A move request's position, applied to the client's board when it is sent.
        bool resetsBoard = false;
        QVector<TBrainStone> stones;
    };

    void Enqueue(Request request);
    void SendNext();
    void Write(const QStringList& lines);
    void ReadOutput();
    void HandleLine(const QString& line);
    void HandleStartAnswer(const QString& line);
    void HandleMoveAnswer(const QString& line);
    void Finish();
    void Relaunch();
    void Fail(const QString& message);
    void OnDeadline();
    void OnFinished();
    void Kill();

    int& Cell(int x, int y) { return cells[static_cast<std::size_t>(y * boardSize + x)]; }
    bool OnBoard(int x, int y) const { return x >= 0 && y >= 0 && x < boardSize && y < boardSize; }
    void ClearBoard(int size);

    QProcess* process = nullptr;
    std::unique_ptr<QTemporaryDir> folder;
    QString program;
    QStringList arguments;
    QString name;
    int moveTime = 5000;
    int startTime = 15000;

    std::deque<Request> queue;
    bool waiting = false;
    Request pending;
    QTimer deadline;
    QTimer killTimer;
    QByteArray output;
    bool readingLines = false;
    // Set once the brain has been stopped (asked to or after misbehaving): nothing more is sent or
    // reported.
    bool stopped = false;
    bool retiring = false;

    // The size asked for by the last START, kept for a relaunch after RESTART.
    int requestedSize = 0;
    int boardSize = 0;
    std::vector<int> cells;
};
