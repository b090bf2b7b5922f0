#include "ui/GomocupBrain.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// How long a brain has to end after END before it is killed.
constexpr int cEndGraceMilliseconds = 1000;
// The grace a move answer gets beyond the time per move.
constexpr int cMoveGraceMilliseconds = 1000;

// The first word of a line and the rest after it.
QString FirstWord(const QString& line) {
    return line.section(' ', 0, 0, QString::SectionSkipEmpty).toUpper();
}
QString AfterFirstWord(const QString& line) {
    return line.section(' ', 1, -1, QString::SectionSkipEmpty).trimmed();
}

// "x,y" with optional blanks around the numbers; false for anything else.
bool ParseCell(const QString& text, int& x, int& y) {
    TProtocolCell cell;
    if (!ParseProtocolCell(text.toStdString(), cell)) {
        return false;
    }
    x = cell.x;
    y = cell.y;
    return true;
}

// A line of the brain's as it is quoted in a message: without control characters, and cut short.
QString Quoted(const QString& line) {
    constexpr std::size_t cLongest = 60;
    return "\"" + QString::fromStdString(ShownText(line.toStdString(), cLongest, TShownBytes::PrintableUtf8)) + "\"";
}

// Where the first line of the text ends (at a CR or an LF), or -1 while no line is complete.
int LineEnd(const QByteArray& text) {
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            return i;
        }
    }
    return -1;
}

QString Seconds(int milliseconds) {
    const int seconds = (milliseconds + 999) / 1000;
    return seconds == 1 ? QString("1 second") : QString("%1 seconds").arg(seconds);
}

}  // namespace

TGomocupBrain::TGomocupBrain(QObject* parent) : QObject(parent) {
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, &TGomocupBrain::OnDeadline);
    killTimer.setSingleShot(true);
    connect(&killTimer, &QTimer::timeout, this, &TGomocupBrain::Kill);
}

TGomocupBrain::~TGomocupBrain() {
    deadline.stop();
    killTimer.stop();
    // Every brain process of this client (the current one, and one still ending after a relaunch)
    // gets END and a second to end; what is still running then is killed.
    for (QProcess* child : findChildren<QProcess*>(QString(), Qt::FindDirectChildrenOnly)) {
        child->disconnect(this);
        if (child->state() == QProcess::NotRunning) {
            continue;
        }
        if (child == process && !stopped) {
            child->write("END\r\n");
        }
        if (child->state() == QProcess::Running) {
            child->waitForFinished(cEndGraceMilliseconds);
        }
        if (child->state() != QProcess::NotRunning) {
            child->kill();
            child->waitForFinished(cEndGraceMilliseconds);
        }
    }
}

bool TGomocupBrain::IsRunning() const {
    return process && process->state() != QProcess::NotRunning && !stopped;
}

void TGomocupBrain::Launch(const QString& programPath, const QStringList& programArguments) {
    program = programPath;
    arguments = programArguments;
    if (name.isEmpty()) {
        name = QFileInfo(program).fileName();
    }
    stopped = false;
    output.clear();

    folder = std::make_unique<QTemporaryDir>();
    process = new QProcess(this);
    process->setProgram(program);
    process->setArguments(arguments);
    if (folder->isValid()) {
        process->setWorkingDirectory(folder->path());
    }
    process->setStandardErrorFile(QProcess::nullDevice());
    connect(process, &QProcess::readyReadStandardOutput, this, &TGomocupBrain::ReadOutput);
    connect(process, &QProcess::finished, this, &TGomocupBrain::OnFinished);
    connect(process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            Fail(QString("The brain %1 could not be started: %2").arg(name, process->errorString()));
        } else if (error == QProcess::WriteError) {
            Fail(QString("The brain %1 stopped reading its commands").arg(name));
        }
    });
    process->start(QIODevice::ReadWrite);
    // Commands queued before the program was started go out now.
    SendNext();
}

// ---- Commands ----

void TGomocupBrain::Start(int size) {
    Request request;
    request.kind = Kind::Start;
    request.size = size;
    request.lines = QStringList{QString("START %1").arg(size)};
    Enqueue(std::move(request));
}

void TGomocupBrain::Restart() {
    Request request;
    request.kind = Kind::Restart;
    request.lines = QStringList{"RESTART"};
    Enqueue(std::move(request));
}

void TGomocupBrain::About() {
    Request request;
    request.kind = Kind::About;
    request.lines = QStringList{"ABOUT"};
    Enqueue(std::move(request));
}

void TGomocupBrain::Info(const QString& key, const QString& value) {
    Request request;
    request.kind = Kind::Silent;
    request.lines = QStringList{QString("INFO %1 %2").arg(key, value)};
    Enqueue(std::move(request));
}

void TGomocupBrain::Turn(int x, int y) {
    Request request;
    request.kind = Kind::Move;
    request.lines = QStringList{QString("TURN %1,%2").arg(x).arg(y)};
    request.stones = QVector<TBrainStone>{{TProtocolCell{x, y}, 2}};
    Enqueue(std::move(request));
}

void TGomocupBrain::Board(const QVector<TBrainStone>& stones) {
    Request request;
    request.kind = Kind::Move;
    request.lines.append("BOARD");
    for (const TBrainStone& stone : stones) {
        request.lines.append(QString("%1,%2,%3").arg(stone.cell.x).arg(stone.cell.y).arg(stone.field));
    }
    request.lines.append("DONE");
    request.resetsBoard = true;
    request.stones = stones;
    Enqueue(std::move(request));
}

void TGomocupBrain::Stop() {
    queue.clear();
    waiting = false;
    deadline.stop();
    if (stopped) {
        return;
    }
    stopped = true;
    if (process && process->state() != QProcess::NotRunning) {
        process->write("END\r\n");
        killTimer.start(cEndGraceMilliseconds);
    }
}

void TGomocupBrain::Retire() {
    Stop();
    retiring = true;
    if (!process || process->state() == QProcess::NotRunning) {
        deleteLater();
    }
}

// ---- Sending ----

void TGomocupBrain::Enqueue(Request request) {
    if (stopped) {
        return;
    }
    queue.push_back(std::move(request));
    SendNext();
}

// Commands go out one at a time: the next only once the brain has answered the one before, so
// every answer belongs to the command just sent. INFO lines, which have no answer, go out as soon
// as nothing is awaited.
void TGomocupBrain::SendNext() {
    while (!waiting && !stopped && !queue.empty() && process) {
        Request request = std::move(queue.front());
        queue.pop_front();
        if (request.kind == Kind::Move) {
            if (request.resetsBoard) {
                ClearBoard(boardSize);
            }
            for (const TBrainStone& stone : request.stones) {
                if (OnBoard(stone.cell.x, stone.cell.y)) {
                    Cell(stone.cell.x, stone.cell.y) = stone.field == 1 ? 1 : 2;
                }
            }
        }
        if (request.kind == Kind::Start) {
            requestedSize = request.size;
        }
        Write(request.lines);
        if (request.kind == Kind::Silent) {
            continue;
        }
        waiting = true;
        pending = std::move(request);
        deadline.start(pending.kind == Kind::Move ? moveTime + cMoveGraceMilliseconds : startTime);
    }
}

void TGomocupBrain::Write(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toLatin1() + "\r\n";
    }
    process->write(bytes);
}

// ---- Reading ----

// Lines may end with CR LF, LF or CR; empty lines are skipped. A slot behind one of the signals
// may run a nested event loop (a message box), in which more output can arrive: it is only
// buffered then, and read by the loop below once the slot returns.
void TGomocupBrain::ReadOutput() {
    if (!process) {
        return;
    }
    output += process->readAllStandardOutput();
    if (readingLines) {
        return;
    }
    readingLines = true;
    while (!stopped) {
        const int end = LineEnd(output);
        if (end < 0) {
            break;
        }
        const QString line = QString::fromLocal8Bit(output.left(end)).trimmed();
        output.remove(0, end + 1);
        if (!line.isEmpty()) {
            HandleLine(line);
        }
    }
    readingLines = false;
}

// MESSAGE and DEBUG lines are for people and may come before any answer; output while nothing is
// awaited is not an answer to anything and is passed over.
void TGomocupBrain::HandleLine(const QString& line) {
    const QString word = FirstWord(line);
    if (word == "MESSAGE" || word == "DEBUG" || !waiting) {
        return;
    }
    switch (pending.kind) {
        case Kind::Start:
        case Kind::Restart:
            HandleStartAnswer(line);
            break;
        case Kind::About: {
            static const QRegularExpression field(R"re(name\s*=\s*"([^"]*)")re",
                                                  QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch match = field.match(line);
            Finish();
            emit AboutAnswered(match.hasMatch() ? match.captured(1).trimmed() : QString());
            break;
        }
        case Kind::Move:
            HandleMoveAnswer(line);
            break;
        case Kind::Silent:
            break;
    }
    SendNext();
}

void TGomocupBrain::HandleStartAnswer(const QString& line) {
    const QString word = FirstWord(line);
    if (word == "OK") {
        ClearBoard(requestedSize);
        Finish();
        emit StartAnswered(true, QString());
        return;
    }
    if (pending.kind == Kind::Restart) {
        Relaunch();
        return;
    }
    if (word == "ERROR") {
        ClearBoard(0);
        Finish();
        emit StartAnswered(false, AfterFirstWord(line));
        return;
    }
    Fail(QString("The brain %1 answered START with %2").arg(name, Quoted(line)));
}

void TGomocupBrain::HandleMoveAnswer(const QString& line) {
    const QString word = FirstWord(line);
    const bool suggested = word == "SUGGEST";
    int x = 0;
    int y = 0;
    if (word == "ERROR" || word == "UNKNOWN") {
        const QString reason = AfterFirstWord(line);
        Fail(reason.isEmpty() ? QString("The brain %1 reported an error").arg(name)
                              : QString("The brain %1 reported an error: %2").arg(name, reason));
        return;
    }
    if (!ParseCell(suggested ? AfterFirstWord(line) : line, x, y)) {
        Fail(QString("The brain %1 answered %2, which is not a move").arg(name, Quoted(line)));
        return;
    }
    if (!OnBoard(x, y)) {
        Fail(QString("The brain %1 played %2,%3, which is off the %4x%4 board").arg(name).arg(x).arg(y).arg(boardSize));
        return;
    }
    if (Cell(x, y) != 0) {
        Fail(QString("The brain %1 played on the taken cell (%2,%3)").arg(name).arg(x + 1).arg(y + 1));
        return;
    }
    if (suggested) {
        // The move is taken as it is suggested; the brain confirms it in its answer to PLAY.
        Write(QStringList{QString("PLAY %1,%2").arg(x).arg(y)});
        return;
    }
    Cell(x, y) = 1;
    Finish();
    emit MoveAnswered(x, y);
}

void TGomocupBrain::Finish() {
    waiting = false;
    deadline.stop();
}

// A brain that does not know RESTART is ended and started again, with START for the same size;
// the RESTART it was asked stays the command awaited. The new brain starts only once the old one
// has ended (or been killed a second after END), so two never run side by side.
void TGomocupBrain::Relaunch() {
    QProcess* old = process;
    process = nullptr;
    deadline.stop();
    old->disconnect(this);
    const auto startAgain = [this, old] {
        old->deleteLater();
        if (stopped) {
            return;
        }
        Launch(program, arguments);
        Write(QStringList{QString("START %1").arg(requestedSize)});
        deadline.start(startTime);
    };
    if (old->state() == QProcess::NotRunning) {
        startAgain();
        return;
    }
    connect(old, &QProcess::finished, this, startAgain);
    old->write("END\r\n");
    QTimer::singleShot(cEndGraceMilliseconds, old, [old] { old->kill(); });
}

// ---- Failures ----

void TGomocupBrain::Fail(const QString& message) {
    if (stopped) {
        return;
    }
    Stop();
    emit Misbehaved(message);
}

void TGomocupBrain::OnDeadline() {
    if (!waiting) {
        return;
    }
    const int limit = pending.kind == Kind::Move ? moveTime + cMoveGraceMilliseconds : startTime;
    Fail(QString("The brain %1 did not answer within %2").arg(name, Seconds(limit)));
}

void TGomocupBrain::OnFinished() {
    killTimer.stop();
    if (!stopped) {
        const bool crashed = process->exitStatus() == QProcess::CrashExit;
        Fail(crashed ? QString("The brain %1 crashed").arg(name)
                     : QString("The brain %1 ended by itself (exit code %2)").arg(name).arg(process->exitCode()));
    }
    if (retiring) {
        deleteLater();
    }
}

void TGomocupBrain::Kill() {
    if (process && process->state() != QProcess::NotRunning) {
        process->kill();
    }
}

void TGomocupBrain::ClearBoard(int size) {
    boardSize = size;
    cells.assign(static_cast<std::size_t>(size * size), 0);
}
