#include "ui/computer/BrainProcess.h"

#include <signal.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>

#include "platform/widgets/Application.h"

namespace {

// How long a brain and what it started have to end after END before they are killed.
constexpr int cEndGraceMilliseconds = 1000;
// How often a group whose program has ended is looked at until the rest of it has ended too.
constexpr int cGroupPollMilliseconds = 20;

}  // namespace

TBrainProcess::TBrainProcess(QObject* parent) : QProcess(parent) {
    graceTimer.setSingleShot(true);
    ConnectGuarded(&graceTimer, &QTimer::timeout, this, &TBrainProcess::OnGraceOver);
    pollTimer.setInterval(cGroupPollMilliseconds);
    ConnectGuarded(&pollTimer, &QTimer::timeout, this, &TBrainProcess::CheckGroup);
    ConnectGuarded(this, &QProcess::finished, this, &TBrainProcess::OnFinished);
}

TBrainProcess::~TBrainProcess() {
    if (!gone) {
        EndNow();
    }
}

void TBrainProcess::Begin(const QString& program, const QStringList& arguments) {
    folder = std::make_unique<QTemporaryDir>();
    setProgram(program);
    setArguments(arguments);
    if (folder->isValid()) {
        setWorkingDirectory(folder->path());
    }
    setStandardErrorFile(QProcess::nullDevice());
    // Runs in the child between fork and exec, where only async-signal-safe calls are allowed.
    setChildProcessModifier([] { ::setsid(); });
    start(QIODevice::ReadWrite);
    group = static_cast<pid_t>(processId());
}

QString TBrainProcess::Folder() const {
    return folder && folder->isValid() ? folder->path() : QString();
}

// What is still buffered goes, and what comes later is read from the pipe and dropped by QProcess.
void TBrainProcess::Prepare() {
    ending = true;
    closeReadChannel(QProcess::StandardOutput);
    readAllStandardOutput();
    if (state() != QProcess::NotRunning) {
        write("END\r\n");
    }
}

void TBrainProcess::End() {
    if (ending) {
        return;
    }
    Prepare();
    graceTimer.start(cEndGraceMilliseconds);
    if (state() == QProcess::NotRunning) {
        CheckGroup();
    }
}

void TBrainProcess::EndNow() {
    if (gone) {
        return;
    }
    if (!ending) {
        Prepare();
    }
    graceTimer.stop();
    pollTimer.stop();
    const QDeadlineTimer grace(cEndGraceMilliseconds);
    if (!killed && state() != QProcess::NotRunning) {
        waitForFinished(static_cast<int>(grace.remainingTime()));
    }
    while (!killed && state() == QProcess::NotRunning && GroupAlive() && !grace.hasExpired()) {
        QThread::msleep(cGroupPollMilliseconds / 2);
    }
    KillGroup();
    if (state() != QProcess::NotRunning) {
        waitForFinished(cEndGraceMilliseconds);
    }
    gone = true;
}

void TBrainProcess::OnFinished() {
    if (!ending) {
        // The client decides what a brain that ended by itself means.
        return;
    }
    if (killed) {
        Finish();
        return;
    }
    CheckGroup();
}

// The program has ended (or was never started): the group is done once nothing of it is left.
void TBrainProcess::CheckGroup() {
    if (gone || state() != QProcess::NotRunning) {
        return;
    }
    if (!GroupAlive()) {
        Finish();
    } else if (!pollTimer.isActive()) {
        pollTimer.start();
    }
}

void TBrainProcess::OnGraceOver() {
    pollTimer.stop();
    KillGroup();
    if (state() == QProcess::NotRunning) {
        Finish();
    }
    // Otherwise Finish comes when the killed program's end is seen.
}

void TBrainProcess::Finish() {
    if (gone) {
        return;
    }
    gone = true;
    graceTimer.stop();
    pollTimer.stop();
    emit Gone();
}

// A member that has ended but has not been waited for by its parent still counts, until the grace
// second is over.
bool TBrainProcess::GroupAlive() const {
    return group > 0 && (::kill(-group, 0) == 0 || errno == EPERM);
}

// Only while something of the group is left: an empty group's number may be given out again.
void TBrainProcess::KillGroup() {
    if (GroupAlive()) {
        ::kill(-group, SIGKILL);
    }
    killed = true;
}
