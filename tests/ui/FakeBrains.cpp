#include "FakeBrains.h"

#include <signal.h>

#include <QDir>
#include <QFile>
#include <cerrno>

QString FakeBrain(const QString& mode) {
    return QDir(FAKE_BRAINS_DIR).filePath("pbrain-fake-" + mode);
}

const std::vector<Misbehaviour>& Misbehaviours() {
    static const std::vector<Misbehaviour> cases{
        {"move on a taken cell", "occupied", "The brain %1 played on the taken cell (5,5)", 60},
        {"move off the board", "offboard", "The brain %1 played 10,0, which is off the 10x10 board", 60},
        {"silence", "silent", "The brain %1 did not answer within 2 seconds", 1},
        {"late answer", "slow", "The brain %1 did not answer within 2 seconds", 1},
        {"crash", "crash", "The brain %1 crashed", 60},
        {"output that is not a move", "garbage", "The brain %1 answered \"hello there\", which is not a move", 60},
        {"ERROR", "error", "The brain %1 reported an error: out of ideas", 60},
        {"line without an end", "longline", "The brain %1 wrote a line longer than 64 KiB", 60},
    };
    return cases;
}

BrainLog::BrainLog() : path(QDir(folder.path()).filePath("brain.log")) {
    qputenv("FAKE_BRAIN_LOG", path.toLocal8Bit());
}

BrainLog::~BrainLog() {
    qunsetenv("FAKE_BRAIN_LOG");
}

QStringList BrainLog::Lines() const {
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromLocal8Bit(log.readAll()).split('\n', Qt::SkipEmptyParts);
}

QStringList BrainLog::Received() const {
    QStringList lines = Lines();
    lines.removeIf([](const QString& line) {
        return line.startsWith("cwd ") || line.startsWith("pid ") || line.startsWith("child ");
    });
    return lines;
}

QString BrainLog::FolderOfTheBrain() const {
    const QStringList lines = Lines();
    return !lines.isEmpty() && lines.first().startsWith("cwd ") ? lines.first().mid(4) : QString();
}

qint64 BrainLog::LastBrainProcessId() const {
    const QStringList lines = Lines();
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        if (line->startsWith("pid ")) {
            return line->mid(4).toLongLong();
        }
    }
    return 0;
}

QList<qint64> BrainLog::Ids(const QString& prefix) const {
    QList<qint64> ids;
    for (const QString& line : Lines()) {
        if (line.startsWith(prefix)) {
            ids.append(line.mid(prefix.size()).toLongLong());
        }
    }
    return ids;
}

QList<qint64> BrainLog::BrainProcessIds() const {
    return Ids("pid ");
}

QList<qint64> BrainLog::ChildProcessIds() const {
    return Ids("child ");
}

bool ProcessExists(qint64 pid) {
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

namespace {

// The state letter and the process group from /proc/PID/stat ("PID (NAME) STATE PPID PGRP ..."; the
// name may hold blanks and parentheses, so the fields are read after its last ')').
bool ProcessStat(qint64 pid, char& state, qint64& group) {
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray text = stat.readAll();
    const auto fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 3 || fields[0].isEmpty()) {
        return false;
    }
    state = fields[0][0];
    group = fields[2].toLongLong();
    return true;
}

bool Runs(char state) {
    return state != 'Z' && state != 'X';
}

}  // namespace

bool ProcessRuns(qint64 pid) {
    char state = 0;
    qint64 group = 0;
    return ProcessStat(pid, state, group) && Runs(state);
}

qint64 ProcessGroupOf(qint64 pid) {
    char state = 0;
    qint64 group = 0;
    return ProcessStat(pid, state, group) && Runs(state) ? group : 0;
}

QList<qint64> RunningMembersOfGroup(qint64 group) {
    QList<qint64> members;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (number && ProcessGroupOf(pid) == group) {
            members.append(pid);
        }
    }
    return members;
}
