#pragma once

#include <sys/types.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>

class QTemporaryDir;

// One run of a brain's program, in a fresh temporary folder of its own (removed with this object)
// and with its standard error discarded.
//
// The program starts in a session of its own, so that it and every process it starts (a search
// helper, the children of a shell script) form one process group, which is ended as a whole: the
// program gets END, and once it has ended and nothing of its group is left, or at the latest when
// the grace second is over, whatever is left of the group is killed. From END on, its output is
// still taken from the pipe, so that the brain never blocks on a full pipe, but dropped unread.
class TBrainProcess : public QProcess {
    Q_OBJECT
public:
    explicit TBrainProcess(QObject* parent);
    // Ends the brain as EndNow does, if that has not been done.
    ~TBrainProcess() override;

    TBrainProcess(const TBrainProcess&) = delete;
    TBrainProcess& operator=(const TBrainProcess&) = delete;

    // Starts the program. A program that cannot be started gives errorOccurred with FailedToStart,
    // possibly before this returns.
    void Begin(const QString& program, const QStringList& arguments);
    QString Folder() const;

    // Ends the brain without blocking: END while the program runs, then the group as above; Gone
    // comes once that is done. Calling it again changes nothing.
    void End();
    bool Ending() const { return ending; }
    bool IsGone() const { return gone; }

    // The same, blocking for at most about two grace seconds, for a destructor.
    void EndNow();

signals:
    void Gone();

private:
    void Prepare();
    void OnFinished();
    void CheckGroup();
    void OnGraceOver();
    void Finish();
    bool GroupAlive() const;
    void KillGroup();

    std::unique_ptr<QTemporaryDir> folder;
    // The process group of the program: the program's own process id; 0 before it has started.
    pid_t group = 0;
    bool ending = false;
    bool killed = false;
    bool gone = false;
    QTimer graceTimer;
    QTimer pollTimer;
};
