#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

// The fake brains of tests/brains, and what they tell a test.

// The path of the fake brain built for one way of behaving ("legal", "crash", ...).
QString FakeBrain(const QString& mode);

// One way a brain misbehaves when it gets TURN 4,4 (the human's stone at (5, 5)) on an empty
// 10 x 10 board, and the report it earns; %1 is the brain's name. The time per move it is given:
// a second where the fault is to answer too late or never (the report names the two seconds that
// makes with the grace), and otherwise a minute, so that a machine with every core busy cannot turn
// a wrong answer into a late one.
struct Misbehaviour {
    const char* what;
    const char* mode;
    const char* report;
    int moveSeconds;
};
const std::vector<Misbehaviour>& Misbehaviours();

// Every fake started while this lives writes the lines it receives to a log of its own here.
class BrainLog {
public:
    BrainLog();
    ~BrainLog();
    // The lines received, without the lines each brain writes about itself first.
    QStringList Received() const;
    // The working folder of the first brain started, and the process id of the last one.
    QString FolderOfTheBrain() const;
    qint64 LastBrainProcessId() const;
    // Every brain and every child a brain started ("parent" logs its child), in order.
    QList<qint64> BrainProcessIds() const;
    QList<qint64> ChildProcessIds() const;

private:
    QStringList Lines() const;
    QList<qint64> Ids(const QString& prefix) const;

    QTemporaryDir folder;
    QString path;
};

// Whether a process with this id still exists (a brain that ended has been waited for).
bool ProcessExists(qint64 pid);
// Whether it runs: it exists and has not ended. A brain's child is waited for by whoever adopts it
// once the brain has ended, which in a container may be nobody.
bool ProcessRuns(qint64 pid);
// The process group of a running process (0 when it does not run), and the processes of a group
// that run.
qint64 ProcessGroupOf(qint64 pid);
QList<qint64> RunningMembersOfGroup(qint64 group);
