#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/ProtocolText.h"

class TBrainProcess;

// One stone of a position handed to a brain with BOARD: its protocol cell (0-based column and
// row), and whose stone it is in the brain's view (1 its own, 2 its opponent's).
struct TBrainStone {
    TProtocolCell cell;
    int field = 1;
};

// A Gomocup brain run as a child process (TBrainProcess) and spoken to line by line over its
// standard input and output (the Gomoku AI protocol): START, RESTART, ABOUT, INFO, TURN, BOARD ...
// DONE and END.
//
// Nothing here blocks the event loop: commands are queued and sent one at a time, each answer
// arrives as a signal, and a timer bounds the wait for it (the time per move plus a second's grace
// for moves, a fixed limit for START, RESTART and ABOUT). A move request carries the id its asker
// gave it, and its answer comes back with that id.
//
// Output is read in bounded memory, whatever the brain writes: as it arrives, in pieces, each byte
// looked at once. A line longer than cLongestLine is a misbehaviour; MESSAGE and DEBUG lines, and
// lines that come while nothing is awaited, are dropped as they come. Answers are never signalled
// from inside the reading: they are handed out from the event loop one at a time, so a slot may
// open a message box (a nested event loop) while the reading goes on behind it, dropping what it
// may drop; an answer that comes meanwhile waits until that slot has returned.
//
// The client keeps its own copy of the board from what it sent and what the brain played, so a move
// off the board or onto a taken cell is caught here. Any misbehaviour (such a move, a late answer, a
// crash, output that is not a move, ERROR, an overlong line) stops the brain and is reported once
// with Misbehaved; nothing more is sent or reported after that.
//
// The processes are children of this object: the destructor ends whatever brain is still running
// (END, and its whole process group killed at the latest a second later).
class TGomocupBrain : public QObject {
    Q_OBJECT
public:
    // The longest line a brain may write (bytes, without its line end).
    static constexpr std::size_t cLongestLine = cLongestProtocolLine;
    // The longest name shown (bytes of UTF-8, before "..."); any longer is cut.
    static constexpr std::size_t cLongestName = 40;

    explicit TGomocupBrain(QObject* parent = nullptr);
    ~TGomocupBrain() override;

    TGomocupBrain(const TGomocupBrain&) = delete;
    TGomocupBrain& operator=(const TGomocupBrain&) = delete;

    // The name used in messages and the menu: the program's file name until SetName gives the one
    // from ABOUT. Either is kept as it may be shown: cut to cLongestName bytes and "...", with
    // control characters and the marks that reorder text replaced by "?".
    QString Name() const { return name; }
    void SetName(const QString& value);

    // Milliseconds the brain may take for a move (the grace second is added here) and for START,
    // RESTART and ABOUT.
    void SetMoveTime(int milliseconds) { moveTime = milliseconds; }
    int MoveTime() const { return moveTime; }
    void SetStartTime(int milliseconds) { startTime = milliseconds; }

    // Starts the program. A program that cannot be started is reported with Misbehaved. Commands
    // may be queued before it.
    void Launch(const QString& program, const QStringList& arguments = {});
    bool IsRunning() const;

    // START size: answered with StartAnswered. RESTART keeps the size; a brain that does not know
    // RESTART is ended and started again with START, as the protocol asks.
    void Start(int size);
    void Restart();
    // The size the brain last accepted; 0 before that or after it refused one.
    int BoardSize() const { return boardSize; }
    // ABOUT: answered with AboutAnswered and the name="..." value as the brain gave it (empty when
    // it gives none; at most a line long), for SetName.
    void About();
    // INFO key value: no answer.
    void Info(const QString& key, const QString& value);
    // TURN x,y (the opponent's stone) and BOARD ... DONE (a whole position): answered with
    // MoveAnswered and the request's id.
    void Turn(int x, int y, quint64 id);
    void Board(const QVector<TBrainStone>& stones, quint64 id);

    // The moves asked for are no longer wanted (their game has changed): those not yet sent are
    // dropped, and a brain still thinking about one is ended and started again with START for its
    // size, since the protocol has no way to call a move off. Its answer, should it come first, is
    // read and dropped. The brain's board is empty afterwards; a RESTART asked next is answered by
    // that START.
    void DropMoves();

    // Sends END; the brain and its process group are killed if they have not ended a second later.
    // Nothing is reported after this; queued commands and answers not yet handed out are dropped.
    void Stop();
    // Stop, then delete this object once the brain's group is gone and no slot of its signals runs.
    void Retire();

signals:
    void StartAnswered(bool accepted, const QString& reason);
    void AboutAnswered(const QString& brainName);
    void MoveAnswered(quint64 id, int x, int y);
    void Misbehaved(const QString& message);

private:
    enum class Kind { Start, Restart, About, Move, Silent };
    struct Request {
        Kind kind = Kind::Silent;
        QStringList lines;
        // The board size of a START.
        int size = 0;
        // A START sent to get a started-again brain back to its size, which nobody asked for:
        // its acceptance is not signalled (until a RESTART asked meanwhile takes it as its answer).
        bool unasked = false;
        // A move request's id, and its position, applied to the client's board when it is sent.
        quint64 id = 0;
        bool resetsBoard = false;
        QVector<TBrainStone> stones;
    };

    void Enqueue(Request request);
    void SendNext();
    void Write(const QStringList& lines);
    void ReadOutput();
    void TakeOutput(const char* bytes, std::size_t count);
    void HandleLine(std::string_view line);
    void HandleStartAnswer(std::string_view line, std::string_view word);
    void HandleMoveAnswer(std::string_view line, std::string_view word);
    void Answered();
    void Relaunch(Request start);
    void StartAgain(const Request& start);
    void Fail(const QString& message);
    void StopBrain();
    void OnDeadline();
    void OnFinished();
    void Hand(std::function<void()> signal);
    void HandOut();
    void DeleteWhenIdle();

    int& Cell(int x, int y) { return cells[static_cast<std::size_t>(y * boardSize + x)]; }
    bool OnBoard(int x, int y) const { return x >= 0 && y >= 0 && x < boardSize && y < boardSize; }
    void ClearBoard(int size);

    TBrainProcess* process = nullptr;
    QString program;
    QStringList arguments;
    QString name;
    int moveTime = 5000;
    int startTime = 15000;

    std::deque<Request> queue;
    bool waiting = false;
    Request pending;
    QTimer deadline;
    // The line being read, without its end; never longer than cLongestLine.
    std::string partial;
    // Set once the brain has been stopped (asked to or after misbehaving): nothing more is sent or
    // reported.
    bool stopped = false;
    bool retiring = false;

    // Answers waiting to be signalled, in order, and whether a slot of one is running now.
    std::deque<std::function<void()>> answers;
    bool handOutPosted = false;
    bool handingOut = false;

    // The size asked for by the last START, kept for a relaunch.
    int requestedSize = 0;
    int boardSize = 0;
    std::vector<int> cells;
};
