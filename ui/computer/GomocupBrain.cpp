#include "ui/computer/GomocupBrain.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cctype>

#include "platform/widgets/Application.h"
#include "ui/computer/BrainProcess.h"

namespace {

// The grace a move answer gets beyond the time per move.
constexpr int cMoveGraceMilliseconds = 1000;
// The most of a brain's own text (a line quoted, the reason it gives) that a message shows.
constexpr std::size_t cLongestQuoted = 60;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The first word of a line, upper case, and the rest after it.
std::string FirstWord(std::string_view line) {
    std::string word(line.substr(0, std::min(line.size(), line.find_first_of(" \t"))));
    std::transform(word.begin(), word.end(), word.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    return word;
}
std::string_view AfterFirstWord(std::string_view line) {
    const std::size_t blank = line.find_first_of(" \t");
    return blank == std::string_view::npos ? std::string_view() : Trimmed(line.substr(blank));
}

// Text of the brain's as a message shows it: without control characters, and cut short.
QString Shown(std::string_view text, std::size_t longest = cLongestQuoted) {
    return QString::fromStdString(ShownText(text, longest, TShownBytes::PrintableUtf8));
}
QString Quoted(std::string_view line) {
    return "\"" + Shown(line) + "\"";
}

QString Seconds(int milliseconds) {
    const int seconds = (milliseconds + 999) / 1000;
    return seconds == 1 ? QString("1 second") : QString("%1 seconds").arg(seconds);
}

}  // namespace

TGomocupBrain::TGomocupBrain(QObject* parent) : QObject(parent) {
    deadline.setSingleShot(true);
    ConnectGuarded(&deadline, &QTimer::timeout, this, &TGomocupBrain::OnDeadline);
}

// Every brain process of this client (the current one, and one still ending after a relaunch) gets
// END at once and then at most the grace second; what is left of each group is killed.
TGomocupBrain::~TGomocupBrain() {
    deadline.stop();
    const QList<TBrainProcess*> children = findChildren<TBrainProcess*>(QString(), Qt::FindDirectChildrenOnly);
    for (TBrainProcess* child : children) {
        child->disconnect(this);
        child->End();
    }
    for (TBrainProcess* child : children) {
        child->EndNow();
    }
}

void TGomocupBrain::SetName(const QString& value) {
    name = Shown(value.toStdString(), cLongestName);
}

bool TGomocupBrain::IsRunning() const {
    return process && process->state() != QProcess::NotRunning && !stopped;
}

void TGomocupBrain::Launch(const QString& programPath, const QStringList& programArguments) {
    program = programPath;
    arguments = programArguments;
    if (name.isEmpty()) {
        SetName(QFileInfo(program).fileName());
    }
    stopped = false;
    partial.clear();

    auto* started = new TBrainProcess(this);
    process = started;
    ConnectGuarded(started, &QProcess::readyReadStandardOutput, this, &TGomocupBrain::ReadOutput);
    ConnectGuarded(started, &QProcess::finished, this, &TGomocupBrain::OnFinished);
    ConnectGuarded(started, &TBrainProcess::Gone, this, &TGomocupBrain::DeleteWhenIdle);
    ConnectGuarded(started, &QProcess::errorOccurred, this, [this, started](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            Fail(QString("The brain %1 could not be started: %2").arg(name, started->errorString()));
        } else if (error == QProcess::WriteError) {
            Fail(QString("The brain %1 stopped reading its commands").arg(name));
        }
    });
    started->Begin(program, arguments);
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
    // A brain being started again for its size has an empty board when it answers: that START
    // answers the RESTART too.
    Request* last = !queue.empty() ? &queue.back() : waiting ? &pending : nullptr;
    if (!stopped && last && last->kind == Kind::Start && last->unasked) {
        last->unasked = false;
        return;
    }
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

void TGomocupBrain::Turn(int x, int y, quint64 id) {
    Request request;
    request.kind = Kind::Move;
    request.id = id;
    request.lines = QStringList{QString("TURN %1,%2").arg(x).arg(y)};
    request.stones = QVector<TBrainStone>{{TProtocolCell{x, y}, 2}};
    Enqueue(std::move(request));
}

void TGomocupBrain::Board(const QVector<TBrainStone>& stones, quint64 id) {
    Request request;
    request.kind = Kind::Move;
    request.id = id;
    request.lines.append("BOARD");
    for (const TBrainStone& stone : stones) {
        request.lines.append(QString("%1,%2,%3").arg(stone.cell.x).arg(stone.cell.y).arg(stone.field));
    }
    request.lines.append("DONE");
    request.resetsBoard = true;
    request.stones = stones;
    Enqueue(std::move(request));
}

void TGomocupBrain::DropMoves() {
    if (stopped) {
        return;
    }
    queue.erase(
        std::remove_if(queue.begin(), queue.end(), [](const Request& request) { return request.kind == Kind::Move; }),
        queue.end());
    if (waiting && pending.kind == Kind::Move) {
        Request start;
        start.kind = Kind::Start;
        start.size = requestedSize;
        start.unasked = true;
        start.lines = QStringList{QString("START %1").arg(requestedSize)};
        Relaunch(std::move(start));
    }
}

void TGomocupBrain::Stop() {
    answers.clear();
    StopBrain();
}

void TGomocupBrain::Retire() {
    Stop();
    retiring = true;
    DeleteWhenIdle();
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

// Everything the pipe holds is taken now, in pieces of a fixed size: the brain's output never piles
// up here, also while a slot behind one of the signals runs a nested event loop.
void TGomocupBrain::ReadOutput() {
    TBrainProcess* const source = process;
    char piece[16 * 1024];
    // A relaunch or a stop in the middle leaves the rest of this brain's output unread.
    while (source && source == process && !stopped) {
        const qint64 count = source->read(piece, sizeof piece);
        if (count <= 0) {
            break;
        }
        TakeOutput(piece, static_cast<std::size_t>(count));
    }
}

// Lines may end with CR LF, LF or CR; empty lines are skipped. Each byte is looked at once.
void TGomocupBrain::TakeOutput(const char* bytes, std::size_t count) {
    const char* const end = bytes + count;
    const char* position = bytes;
    const TBrainProcess* const source = process;
    while (position < end && !stopped && source == process) {
        const char* const lineEnd = std::find_if(position, end, [](char c) { return c == '\n' || c == '\r'; });
        const auto length = static_cast<std::size_t>(lineEnd - position);
        if (partial.size() + length > cLongestLine) {
            Fail(QString("The brain %1 wrote a line longer than %2 KiB")
                     .arg(name, QString::number(cLongestLine / 1024)));
            return;
        }
        partial.append(position, length);
        if (lineEnd == end) {
            return;
        }
        // The line is handed over and its storage taken back, so that lines cost no allocation.
        std::string line;
        line.swap(partial);
        HandleLine(line);
        line.clear();
        partial.swap(line);
        position = lineEnd + 1;
    }
}

// MESSAGE and DEBUG lines are for people and may come before any answer; output while nothing is
// awaited is not an answer to anything and is passed over.
void TGomocupBrain::HandleLine(std::string_view rawLine) {
    const std::string_view line = Trimmed(rawLine);
    if (line.empty() || !waiting) {
        return;
    }
    const std::string word = FirstWord(line);
    if (word == "MESSAGE" || word == "DEBUG") {
        return;
    }
    switch (pending.kind) {
        case Kind::Start:
        case Kind::Restart:
            HandleStartAnswer(line, word);
            break;
        case Kind::About: {
            static const QRegularExpression field(R"re(name\s*=\s*"([^"]*)")re",
                                                  QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch match =
                field.match(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
            const QString value = match.hasMatch() ? match.captured(1).trimmed() : QString();
            Answered();
            Hand([this, value] { emit AboutAnswered(value); });
            break;
        }
        case Kind::Move:
            HandleMoveAnswer(line, word);
            break;
        case Kind::Silent:
            break;
    }
    SendNext();
}

void TGomocupBrain::HandleStartAnswer(std::string_view line, std::string_view word) {
    const bool asked = !pending.unasked;
    if (word == "OK") {
        ClearBoard(requestedSize);
        Answered();
        if (asked) {
            Hand([this] { emit StartAnswered(true, QString()); });
        }
        return;
    }
    if (pending.kind == Kind::Restart) {
        Request start;
        start.kind = Kind::Start;
        start.size = requestedSize;
        start.lines = QStringList{QString("START %1").arg(requestedSize)};
        Relaunch(std::move(start));
        return;
    }
    if (word == "ERROR" && asked) {
        const QString reason = Shown(AfterFirstWord(line));
        ClearBoard(0);
        Answered();
        Hand([this, reason] { emit StartAnswered(false, reason); });
        return;
    }
    Fail(QString("The brain %1 answered START with %2").arg(name, Quoted(line)));
}

void TGomocupBrain::HandleMoveAnswer(std::string_view line, std::string_view word) {
    if (word == "ERROR" || word == "UNKNOWN") {
        const QString reason = Shown(AfterFirstWord(line));
        Fail(reason.isEmpty() ? QString("The brain %1 reported an error").arg(name)
                              : QString("The brain %1 reported an error: %2").arg(name, reason));
        return;
    }
    const bool suggested = word == "SUGGEST";
    TProtocolCell cell;
    if (!ParseProtocolCell(suggested ? AfterFirstWord(line) : line, cell)) {
        Fail(QString("The brain %1 answered %2, which is not a move").arg(name, Quoted(line)));
        return;
    }
    const QString x = QString::number(cell.x);
    const QString y = QString::number(cell.y);
    if (!OnBoard(cell.x, cell.y)) {
        Fail(QString("The brain %1 played %2,%3, which is off the %4x%4 board")
                 .arg(name, x, y, QString::number(boardSize)));
        return;
    }
    if (Cell(cell.x, cell.y) != 0) {
        Fail(QString("The brain %1 played on the taken cell (%2,%3)")
                 .arg(name, QString::number(cell.x + 1), QString::number(cell.y + 1)));
        return;
    }
    if (suggested) {
        // The move is taken as it is suggested; the brain confirms it in its answer to PLAY.
        Write(QStringList{QString("PLAY %1,%2").arg(x, y)});
        return;
    }
    Cell(cell.x, cell.y) = 1;
    const quint64 id = pending.id;
    Answered();
    Hand([this, id, cell] { emit MoveAnswered(id, cell.x, cell.y); });
}

void TGomocupBrain::Answered() {
    waiting = false;
    deadline.stop();
}

// The brain is ended and started again, with start as the command awaited: for a brain that does
// not know RESTART, as the protocol asks, and for one still thinking about a move nobody wants any
// more. The new brain starts only once the old one's group is gone (at the latest a second after
// END), so two never run side by side; the old one's output is dropped meanwhile.
void TGomocupBrain::Relaunch(Request start) {
    TBrainProcess* const old = process;
    process = nullptr;
    deadline.stop();
    partial.clear();
    waiting = true;
    pending = std::move(start);
    if (!old) {
        StartAgain(pending);
        return;
    }
    old->disconnect(this);
    ConnectGuarded(old, &TBrainProcess::Gone, this, [this, old] {
        old->deleteLater();
        if (!stopped) {
            StartAgain(pending);
        }
        DeleteWhenIdle();
    });
    old->End();
}

void TGomocupBrain::StartAgain(const Request& start) {
    Launch(program, arguments);
    if (process && !stopped) {
        requestedSize = start.size;
        Write(start.lines);
        deadline.start(startTime);
    }
}

// ---- Failures ----

void TGomocupBrain::Fail(const QString& message) {
    if (stopped) {
        return;
    }
    StopBrain();
    Hand([this, message] { emit Misbehaved(message); });
}

void TGomocupBrain::StopBrain() {
    queue.clear();
    waiting = false;
    deadline.stop();
    partial.clear();
    stopped = true;
    if (process) {
        process->End();
    }
}

void TGomocupBrain::OnDeadline() {
    if (!waiting) {
        return;
    }
    const int limit = pending.kind == Kind::Move ? moveTime + cMoveGraceMilliseconds : startTime;
    Fail(QString("The brain %1 did not answer within %2").arg(name, Seconds(limit)));
}

// The program ended without being asked to; one that was asked sees to its group itself.
void TGomocupBrain::OnFinished() {
    if (stopped || !process) {
        return;
    }
    const bool crashed = process->exitStatus() == QProcess::CrashExit;
    Fail(crashed
             ? QString("The brain %1 crashed").arg(name)
             : QString("The brain %1 ended by itself (exit code %2)").arg(name, QString::number(process->exitCode())));
}

// ---- Handing out answers ----

void TGomocupBrain::Hand(std::function<void()> signal) {
    answers.push_back(std::move(signal));
    if (!handOutPosted) {
        handOutPosted = true;
        QMetaObject::invokeMethod(this, &TGomocupBrain::HandOut, Qt::QueuedConnection);
    }
}

// One answer at a time: a slot that runs a nested event loop finishes before the next answer is
// signalled (this call, reached again from inside that loop, leaves the answers to the outer one).
void TGomocupBrain::HandOut() {
    handOutPosted = false;
    if (handingOut) {
        return;
    }
    handingOut = true;
    while (!answers.empty()) {
        std::function<void()> next = std::move(answers.front());
        answers.pop_front();
        next();
    }
    handingOut = false;
    SendNext();
    DeleteWhenIdle();
}

// A retired client goes once no slot of its signals is running (one may be showing a box) and
// every process it started is gone.
void TGomocupBrain::DeleteWhenIdle() {
    if (!retiring || handingOut) {
        return;
    }
    for (const TBrainProcess* child : findChildren<TBrainProcess*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->IsGone()) {
            return;
        }
    }
    retiring = false;
    deleteLater();
}

void TGomocupBrain::ClearBoard(int size) {
    boardSize = size;
    cells.assign(static_cast<std::size_t>(size * size), 0);
}
