/*
 * Drives TGomocupBrain against fake brain programs that run as real processes. A test picks a fake
 * by its mode, launches it, issues requests and lets the event loop run until a signal spy has the
 * expected count; then it compares the signals with the lines the fake logged. The FAKE_BRAIN_
 * environment variables steer the fakes and must be set before Launch, since a process gets its
 * environment when it starts. The log is renewed for each test function and data row, so
 * Received() holds the lines of one run, including those of a brain started again within it.
 */
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <tuple>

#include "FakeBrains.h"
#include "HeapInUse.h"
#include "SuiteRegistry.h"
#include "Waits.h"
#include "ui/computer/GomocupBrain.h"

// The brain client alone, against the fake brains of tests/brains: the lines it sends, the answers
// it takes, and each way a brain can misbehave.
class BrainClientTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before and cleanup after each test function, and once per row where there
    // is a data table. cleanup also runs after a failed check.
    void init();
    void cleanup();

    void linesOfAGameAsTheBrainReadsThem();
    void brainRunsInAFreshFolderThatIsRemovedAfterwards();
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row
    // made there, so both names have to change together.
    void misbehaviourStopsTheBrainAndIsReportedOnce_data();
    void misbehaviourStopsTheBrainAndIsReportedOnce();
    void answerWithinTheGraceSecondIsTaken();
    void refusedSizeIsAnAnswerNotAFault();
    void brainWithoutRestartIsStartedAgain();
    void suggestedMoveIsPlayed();
    void aboutWithoutANameGivesAnEmptyName();
    void silenceAtStartIsReported();
    void missingProgramIsReported();
    void destroyingTheClientEndsTheBrain_data();
    void destroyingTheClientEndsTheBrain();
    void retiredClientGoesOnceItsBrainHasEnded();
    void brainRunsInAProcessGroupOfItsOwn();
    void nothingTheBrainStartedOutlivesIt_data();
    void nothingTheBrainStartedOutlivesIt();
    void droppedMoveIsNeverAnswered_data();
    void droppedMoveIsNeverAnswered();
    void linesAreKeptUpTo64KiB_data();
    void linesAreKeptUpTo64KiB();
    void ignorableLinesAreDroppedAsTheyCome();
    void namesAreKeptAsTheyMayBeShown_data();
    void namesAreKeptAsTheyMayBeShown();

private:
    static QString Fake(const QString& mode) { return FakeBrain(mode); }
    QStringList Received() const { return log->Received(); }
    // Relies on the client keeping its QProcess as a QObject child. The lookup is made afresh on
    // each call, and findChild gives null when there is no such child.
    static QProcess* ProcessOf(TGomocupBrain& brain) { return brain.findChild<QProcess*>(); }
    // A MoveAnswered signal's request id and cell.
    static std::tuple<quint64, int, int> MoveOf(const QSignalSpy& moved, int index) {
        // The arguments are in the signal's order: request id, then x, then y. The caller must
        // have waited until the spy holds more than index signals.
        const QList<QVariant>& answer = moved.at(index);
        return {answer.at(0).toULongLong(), answer.at(1).toInt(), answer.at(2).toInt()};
    }

    // Lives as long as the suite object, unlike the log, which init replaces.
    QTemporaryDir scratch;
    std::unique_ptr<BrainLog> log;
};

void BrainClientTest::init() {
    QVERIFY(scratch.isValid());
    log = std::make_unique<BrainLog>();
    // A delay inherited from the shell that runs the tests would slow the fakes in tests that set
    // none.
    qunsetenv("FAKE_BRAIN_DELAY");
}

void BrainClientTest::cleanup() {
    log.reset();
    // The variables belong to the whole test process, so one left set would reach the fakes of the
    // following tests.
    for (const char* variable : {"FAKE_BRAIN_DELAY", "FAKE_BRAIN_BYTES", "FAKE_BRAIN_NAME", "FAKE_BRAIN_NAME_LENGTH"}) {
        qunsetenv(variable);
    }
}

void BrainClientTest::linesOfAGameAsTheBrainReadsThem() {
    TGomocupBrain brain;
    QSignalSpy started(&brain, &TGomocupBrain::StartAnswered);
    QSignalSpy named(&brain, &TGomocupBrain::AboutAnswered);
    QSignalSpy moved(&brain, &TGomocupBrain::MoveAnswered);
    QSignalSpy faults(&brain, &TGomocupBrain::Misbehaved);

    brain.Launch(Fake("legal"));
    // The requests are made back to back without waiting for answers. The log compared at the end
    // shows that they still reach the brain in this order.
    brain.Start(10);
    brain.About();
    brain.Info("timeout_turn", "1000");
    brain.Turn(4, 4, 7);
    QTRY_COMPARE_WITH_TIMEOUT(moved.count(), 1, cEventWait);
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).toBool(), true);
    QCOMPARE(named.at(0).at(0).toString(), QString("Fake legal"));
    QCOMPARE(brain.BoardSize(), 10);
    // The fake plays the first empty cell row by row; its MESSAGE and DEBUG lines are passed over.
    // Each answer comes with the id of the request it answers.
    QCOMPARE(MoveOf(moved, 0), (std::tuple<quint64, int, int>{7, 0, 0}));

    // With (0, 0) and (1, 0) taken, the first empty cell of the top row is (2, 0). The third
    // number of each stone goes out unchanged, so the first becomes "0,0,1".
    brain.Board({{{0, 0}, 1}, {{4, 4}, 2}, {{1, 0}, 2}}, 8);
    QTRY_COMPARE_WITH_TIMEOUT(moved.count(), 2, cEventWait);
    QCOMPARE(MoveOf(moved, 1), (std::tuple<quint64, int, int>{8, 2, 0}));

    brain.Restart();
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 2, cEventWait);
    brain.Stop();
    QTRY_COMPARE_WITH_TIMEOUT(ProcessOf(brain)->state(), QProcess::NotRunning, cEventWait);
    // An exit that follows Stop is expected and must not be reported as misbehaviour.
    QCOMPARE(faults.count(), 0);
    // The request ids 7 and 8 do not appear in these lines: the client keeps them to itself and
    // attaches them to the answers.
    QCOMPARE(Received(), (QStringList{"START 10", "ABOUT", "INFO timeout_turn 1000", "TURN 4,4", "BOARD", "0,0,1",
                                      "4,4,2", "1,0,2", "DONE", "RESTART", "END"}));
}

void BrainClientTest::brainRunsInAFreshFolderThatIsRemovedAfterwards() {
    QString folder;
    {
        // The inner scope destroys the client before the last check, while the folder's path
        // outlives it.
        TGomocupBrain brain;
        QSignalSpy started(&brain, &TGomocupBrain::StartAnswered);
        brain.Launch(Fake("legal"));
        brain.Start(10);
        // The brain has to be up before the log can tell its folder. The folder must then exist,
        // be empty and differ from the tests' own.
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, cEventWait);
        folder = log->FolderOfTheBrain();
        QVERIFY(!folder.isEmpty());
        QVERIFY(QDir(folder).exists());
        QVERIFY(QDir(folder) != QDir::current());
        QVERIFY(QDir(folder).isEmpty());
    }
    QVERIFY(!QDir(folder).exists());
}

void BrainClientTest::misbehaviourStopsTheBrainAndIsReportedOnce_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("moveSeconds");
    for (const Misbehaviour& fault : Misbehaviours()) {
        // The report is a pattern whose %1 takes the program's name, which is "pbrain-fake-"
        // followed by the mode.
        QTest::newRow(fault.what) << fault.mode << QString(fault.report).arg("pbrain-fake-" + QString(fault.mode))
                                  << fault.moveSeconds;
    }
}

void BrainClientTest::misbehaviourStopsTheBrainAndIsReportedOnce() {
    QFETCH(QString, mode);
    QFETCH(QString, message);
    QFETCH(int, moveSeconds);
    TGomocupBrain brain;
    QSignalSpy moved(&brain, &TGomocupBrain::MoveAnswered);
    QSignalSpy faults(&brain, &TGomocupBrain::Misbehaved);
    // SetMoveTime takes milliseconds, while the table gives seconds.
    brain.SetMoveTime(moveSeconds * 1000);
    brain.Launch(Fake(mode));
    brain.Start(10);
    brain.Turn(4, 4, 1);
    QTRY_COMPARE_WITH_TIMEOUT(faults.count(), 1, cEventWait);
    QCOMPARE(faults.at(0).at(0).toString(), message);
    // The client counts as not running as soon as the fault is reported, though its process may
    // need a little longer to end. That is why the process state is polled separately.
    QVERIFY(!brain.IsRunning());
    // Ended at once or killed a second later, whatever it was doing.
    QTRY_COMPARE_WITH_TIMEOUT(ProcessOf(brain)->state(), QProcess::NotRunning, cEventWait);

    // Nothing more goes out, nothing more is reported.
    brain.Turn(5, 5, 2);
    // A check made at once would pass before a late signal or line could arrive, so the event loop
    // gets 200 ms to deliver one.
    QTest::qWait(200);
    QCOMPARE(moved.count(), 0);
    QCOMPARE(faults.count(), 1);
    QVERIFY(!Received().contains("TURN 5,5"));
}

void BrainClientTest::answerWithinTheGraceSecondIsTaken() {
    // The answer comes after 1400 ms: 400 ms past the limit of 1000 ms set below, but within the
    // extra second, which ends at 2000 ms.
    qputenv("FAKE_BRAIN_DELAY", "1400");
    TGomocupBrain brain;
    QSignalSpy moved(&brain, &TGomocupBrain::MoveAnswered);
    QSignalSpy faults(&brain, &TGomocupBrain::Misbehaved);
    brain.SetMoveTime(1000);
    brain.Launch(Fake("slow"));
    brain.Start(10);
    brain.Turn(0, 0, 1);
    QTRY_COMPARE_WITH_TIMEOUT(moved.count(), 1, cEventWait);
    QCOMPARE(MoveOf(moved, 0), (std::tuple<quint64, int, int>{1, 1, 0}));
    QCOMPARE(faults.count(), 0);
}

void BrainClientTest::refusedSizeIsAnAnswerNotAFault() {
    TGomocupBrain brain;
    QSignalSpy started(&brain, &TGomocupBrain::StartAnswered);
    QSignalSpy faults(&brain, &TGomocupBrain::Misbehaved);
    brain.Launch(Fake("picky"));
    brain.Start(10);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, cEventWait);
    QCOMPARE(started.at(0).at(0).toBool(), false);
    QCOMPARE(started.at(0).at(1).toString(), QString("only 20x20 boards"));
    // A refused size leaves the board size at 0, and the client can be asked for another size
    // without a new Launch.
    QCOMPARE(brain.BoardSize(), 0);
    brain.Start(20);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 2, cEventWait);
    QCOMPARE(started.at(1).at(0).toBool(), true);
    QCOMPARE(brain.BoardSize(), 20);
    QCOMPARE(faults.count(), 0);
    QVERIFY(brain.IsRunning());
}

void BrainClientTest::brainWithoutRestartIsStartedAgain() {
    TGomocupBrain brain;
    QSignalSpy started(&brain, &TGomocupBrain::StartAnswered);
    QSignalSpy moved(&brain, &TGomocupBrain::MoveAnswered);
    QSignalSpy faults(&brain, &TGomocupBrain::Misbehaved);
    brain.Launch(Fake("norestart"));
    brain.Start(12);
    brain.Turn(0, 0, 1);
    brain.Restart();
    brain.Turn(3, 3, 2);
    QTRY_COMPARE_WITH_TIMEOUT(moved.count(), 2, cEventWait);
    // One answer belongs to Start and one to Restart. The START 12 that the client repeats to the
    // second brain is not announced as a third.
    QCOMPARE(started.count(), 2);
    QCOMPARE(started.at(1).at(0).toBool(), true);
    // The second brain saw an empty board: its first empty cell is (0, 0) again.
    QCOMPARE(MoveOf(moved, 1), (std::tuple<quint64, int, int>{2, 0, 0}));
    QCOMPARE(faults.count(), 0);
    // The refused RESTART is followed by END, and the new brain gets the old size again. TURN 3,3
    // was requested before that happened and is held back until the new brain can take it.
    QCOMPARE(Received(), (QStringList{"START 12", "TURN 0,0", "RESTART", "END", "START 12", "TURN 3,3"}));
}

void BrainClientTest::suggestedMoveIsPlayed() {
    TGomocupBrain brain;
    QSignalSpy moved(&brain, &TGomocupBrain::MoveAnswered);
    brain.Launch(Fake("suggest"));
    brain.Start(10);
    brain.Turn(0, 0, 1);
    QTRY_COMPARE_WITH_TIMEOUT(moved.count(), 1, cEventWait);
    QCOMPARE(MoveOf(moved, 0), (std::tuple<quint64, int, int>{1, 1, 0}));
    // PLAY 1,0 is the client's reply to the suggestion. The brain's answer to it then arrives as
    // the move for request 1.
    QCOMPARE(Received(), (QStringList{"START 10", "TURN 0,0", "PLAY 1,0"}));
}

void BrainClientTest::aboutWithoutANameGivesAnEmptyName() {
    TGomocupBrain brain;
    QSignalSpy named(&brain, &TGomocupBrain::AboutAnswered);
    brain.Launch(Fake("noname"));
    // ABOUT is asked without a Start before it, so the name can be learnt before a board size is
    // chosen.
    brain.About();
    QTRY_COMPARE_WITH_TIMEOUT(named.count(), 1, cEventWait);
    QCOMPARE(named.at(0).at(0).toString(), QString());
    QCOMPARE(brain.Name(), QString("pbrain-fake-noname"));
}

void BrainClientTest::silenceAtStartIsReported() {
    TGomocupBrain brain;
    QSignalSpy faults(&brain, &TGomocupBrain::Misbehaved);
    brain.SetStartTime(300);
    brain.Launch(Fake("mute"));
    brain.Start(10);
    QTRY_COMPARE_WITH_TIMEOUT(faults.count(), 1, cEventWait);
    // The message counts in whole seconds, so the limit of 300 ms is reported as 1 second.
    QCOMPARE(faults.at(0).at(0).toString(), QString("The brain pbrain-fake-mute did not answer within 1 second"));
}

void BrainClientTest::missingProgramIsReported() {
    TGomocupBrain brain;
    QSignalSpy faults(&brain, &TGomocupBrain::Misbehaved);
    brain.Launch(QDir(scratch.path()).filePath("pbrain-none"));
    brain.Start(10);
    QTRY_COMPARE_WITH_TIMEOUT(faults.count(), 1, cEventWait);
    // Just the beginning is compared, because the reason after the colon comes from the system and
    // can differ between machines.
    QVERIFY2(faults.at(0).at(0).toString().startsWith("The brain pbrain-none could not be started: "),
             qPrintable(faults.at(0).at(0).toString()));
}

void BrainClientTest::destroyingTheClientEndsTheBrain_data() {
    QTest::addColumn<QString>("mode");
    // A brain that sleeps through its thinking never reads END, and is killed.
    QTest::addColumn<bool>("readsEnd");
    QTest::newRow("brain that reads END") << "silent" << true;
    QTest::newRow("brain busy thinking") << "slow" << false;
}

void BrainClientTest::destroyingTheClientEndsTheBrain() {
    QFETCH(QString, mode);
    QFETCH(bool, readsEnd);
    // Twenty seconds of thinking keep the slow fake from getting round to END before the client is
    // gone.
    qputenv("FAKE_BRAIN_DELAY", "20000");
    qint64 pid = 0;
    {
        TGomocupBrain brain;
        QSignalSpy started(&brain, &TGomocupBrain::StartAnswered);
        brain.Launch(Fake(mode));
        brain.Start(10);
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, cEventWait);
        brain.Turn(0, 0, 1);
        // Without this wait the client could be destroyed before the brain has begun to think, and
        // the two rows would no longer differ.
        QTRY_VERIFY2_WITH_TIMEOUT(Received().contains("TURN 0,0"), "the brain has the move to think about", cEventWait);
        // Taken while the client lives, as the process object goes with it.
        pid = ProcessOf(brain)->processId();
        QVERIFY(pid > 0);
    }
    // Checked once, without polling: the destructor must not return before the process has ended.
    QVERIFY(!ProcessExists(pid));
    QCOMPARE(Received().contains("END"), readsEnd);
}

void BrainClientTest::retiredClientGoesOnceItsBrainHasEnded() {
    // On the heap because a retired client deletes itself. The QPointer turns null when that
    // happens, and the plain pointer must not be used afterwards.
    auto* brain = new TGomocupBrain;
    QPointer<TGomocupBrain> alive(brain);
    QSignalSpy started(brain, &TGomocupBrain::StartAnswered);
    brain->Launch(Fake("legal"));
    brain->Start(10);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, cEventWait);
    const qint64 pid = ProcessOf(*brain)->processId();
    brain->Retire();
    QTRY_VERIFY2_WITH_TIMEOUT(alive.isNull(), "the retired client frees itself once its brain has ended", cEventWait);
    QVERIFY(!ProcessExists(pid));
}

void BrainClientTest::brainRunsInAProcessGroupOfItsOwn() {
    TGomocupBrain brain;
    QSignalSpy started(&brain, &TGomocupBrain::StartAnswered);
    brain.Launch(Fake("legal"));
    brain.Start(10);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, cEventWait);
    const qint64 pid = ProcessOf(brain)->processId();
    // A group whose id equals the brain's process id is led by the brain. Being different from the
    // tests' own group, it can be signalled as a whole without hitting the tests.
    QCOMPARE(ProcessGroupOf(pid), pid);
    QVERIFY(ProcessGroupOf(pid) != static_cast<qint64>(::getpgrp()));
}

void BrainClientTest::nothingTheBrainStartedOutlivesIt_data() {
    QTest::addColumn<QString>("end");
    QTest::newRow("stopped") << "stop";
    QTest::newRow("retired") << "retire";
    QTest::newRow("client destroyed") << "destroy";
    QTest::newRow("move dropped while it thinks") << "drop";
}

// The fake's child ignores SIGTERM and SIGHUP and lives on after the brain has ended on END; only
// the end of the whole group ends it.
void BrainClientTest::nothingTheBrainStartedOutlivesIt() {
    QFETCH(QString, end);
    qputenv("FAKE_BRAIN_DELAY", "300");
    auto* brain = new TGomocupBrain;
    QPointer<TGomocupBrain> alive(brain);
    QSignalSpy started(brain, &TGomocupBrain::StartAnswered);
    QSignalSpy moved(brain, &TGomocupBrain::MoveAnswered);
    brain->Launch(Fake("parent"));
    brain->Start(10);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, cEventWait);
    QTRY_COMPARE_WITH_TIMEOUT(log->ChildProcessIds().size(), 1, cEventWait);
    // The brain leads its group, so its process id also serves as the group's id after the brain
    // itself has ended.
    const qint64 group = ProcessOf(*brain)->processId();
    const qint64 child = log->ChildProcessIds().first();
    // Proves the starting point: if the child were outside the group, ending the group could not
    // reach it.
    QCOMPARE(ProcessGroupOf(child), group);

    if (end == "stop") {
        brain->Stop();
    } else if (end == "retire") {
        brain->Retire();
        QTRY_VERIFY2_WITH_TIMEOUT(alive.isNull(), "the retired client frees itself once its brain has ended",
                                  cEventWait);
    } else if (end == "destroy") {
        delete brain;
    } else {
        brain->Turn(0, 0, 1);
        QTRY_VERIFY2_WITH_TIMEOUT(Received().contains("TURN 0,0"), "the brain has the move to think about", cEventWait);
        // Turn, DropMoves and Restart together make the client replace the process, so the first
        // group has to end although the client stays in use.
        brain->DropMoves();
        brain->Restart();
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 2, cEventWait);
        // The brain started again has a child of its own, in a group of its own.
        QTRY_COMPARE_WITH_TIMEOUT(log->ChildProcessIds().size(), 2, cEventWait);
        QVERIFY(ProcessGroupOf(log->ChildProcessIds().last()) != group);
    }
    QTRY_VERIFY2_WITH_TIMEOUT(!ProcessRuns(child), "the brain's child ends with its group", cEventWait);
    QVERIFY(RunningMembersOfGroup(group).isEmpty());
    // Just the last row asks for a move, and that one is dropped, so no row may see an answer.
    QCOMPARE(moved.count(), 0);
    // Frees the client in the rows that only stopped it or dropped a move. Where it was retired or
    // deleted, the pointer is null and delete does nothing.
    delete alive.data();
}

void BrainClientTest::droppedMoveIsNeverAnswered_data() {
    QTest::addColumn<bool>("sameSize");
    QTest::addColumn<QStringList>("received");
    // The brain thinks 300 ms, reads END after its answer and ends well within its grace second.
    QTest::newRow("RESTART next") << true << QStringList{"START 10", "TURN 4,4", "END", "START 10", "TURN 0,0"};
    // The new brain is first given the old size, START 10, and then the requested START 12. In the
    // other row that START 10 takes the place of RESTART, which is not sent at all.
    QTest::newRow("START of another size next")
        << false << QStringList{"START 10", "TURN 4,4", "END", "START 10", "START 12", "TURN 0,0"};
}

// The protocol cannot call a move off: the brain is ended and started again, so its answer to the
// dropped move never comes, and the next request is answered by a brain in step.
void BrainClientTest::droppedMoveIsNeverAnswered() {
    QFETCH(bool, sameSize);
    QFETCH(QStringList, received);
    qputenv("FAKE_BRAIN_DELAY", "300");
    TGomocupBrain brain;
    QSignalSpy started(&brain, &TGomocupBrain::StartAnswered);
    QSignalSpy moved(&brain, &TGomocupBrain::MoveAnswered);
    QSignalSpy faults(&brain, &TGomocupBrain::Misbehaved);
    brain.Launch(Fake("neighbour"));
    brain.Start(10);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, cEventWait);
    // Kept from before the drop, since ProcessOf later finds the process of the second brain.
    const qint64 first = ProcessOf(brain)->processId();
    brain.Turn(4, 4, 1);
    QTRY_VERIFY2_WITH_TIMEOUT(Received().contains("TURN 4,4"), "the brain has the move to think about", cEventWait);
    brain.DropMoves();
    sameSize ? brain.Restart() : brain.Start(12);
    brain.Turn(0, 0, 2);
    QTRY_COMPARE_WITH_TIMEOUT(moved.count(), 1, cEventWait);
    // One answer for the first Start and one for the request after the drop. In the row with size
    // 12 the repeated START 10 adds none.
    QCOMPARE(started.count(), 2);
    QCOMPARE(started.at(1).at(0).toBool(), true);
    // The brain that answered saw only TURN 0,0 and played beside it.
    QCOMPARE(MoveOf(moved, 0), (std::tuple<quint64, int, int>{2, 1, 0}));
    QCOMPARE(brain.BoardSize(), sameSize ? 10 : 12);
    // Longer than the 300 ms the fake thinks, so a late answer to the dropped move would still be
    // counted.
    QTest::qWait(400);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(faults.count(), 0);
    QVERIFY(!ProcessExists(first));
    QCOMPARE(Received(), received);
}

void BrainClientTest::linesAreKeptUpTo64KiB_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<qint64>("nameLength");
    QTest::addColumn<bool>("kept");
    // ABOUT's answer is name="NAME", version="1.0": 22 bytes around the name.
    QTest::newRow("ABOUT of 64 KiB") << "named" << qint64(65536 - 22) << true;
    // A name of 65515 characters and the 22 around it make a line of 65537 bytes, one too many.
    // The row above gives exactly 65536, which is still taken.
    QTest::newRow("ABOUT of 64 KiB and a byte") << "named" << qint64(65536 - 21) << false;
    QTest::newRow("ABOUT of 10 MB") << "named" << qint64(10000000) << false;
    QTest::newRow("16 MiB without a line end") << "longline" << qint64(0) << false;
}

// However long a line, the client holds at most 64 KiB of it: a longer one is a misbehaviour, found
// once its 64 KiB and one byte have come.
void BrainClientTest::linesAreKeptUpTo64KiB() {
    QFETCH(QString, mode);
    QFETCH(qint64, nameLength);
    QFETCH(bool, kept);
    qputenv("FAKE_BRAIN_NAME_LENGTH", QByteArray::number(nameLength));
    TGomocupBrain brain;
    QSignalSpy named(&brain, &TGomocupBrain::AboutAnswered);
    QSignalSpy faults(&brain, &TGomocupBrain::Misbehaved);
    // Created before Launch so that whatever the client allocates for the brain's output counts as
    // growth.
    HeapPeak heap;
    brain.Launch(Fake(mode));
    brain.Start(10);
    mode == "named" ? brain.About() : brain.Turn(4, 4, 1);
    // Waits for whichever signal comes first. Waiting for one kind alone would hide the wrong
    // outcome behind a timeout.
    QTRY_COMPARE_WITH_TIMEOUT(named.count() + faults.count(), 1, cEventWait);
    if (kept) {
        QCOMPARE(named.at(0).at(0).toString(), QString(static_cast<int>(nameLength), 'N'));
        QCOMPARE(faults.count(), 0);
    } else {
        QCOMPARE(faults.at(0).at(0).toString(),
                 QString("The brain pbrain-fake-%1 wrote a line longer than 64 KiB").arg(mode));
        QTRY_COMPARE_WITH_TIMEOUT(ProcessOf(brain)->state(), QProcess::NotRunning, cEventWait);
    }
    // The bound of 2 MiB leaves room for a 64 KiB line and its copies, but not for the 10 MB name
    // or the 16 MiB line held whole.
    QVERIFY2(heap.Growth() < 2 * 1024 * 1024, qPrintable(QString::number(heap.Growth())));
}

// 64 MiB of DEBUG lines right after the answer to ABOUT: they are read and dropped as they come,
// and the brain is in step for the next command.
void BrainClientTest::ignorableLinesAreDroppedAsTheyCome() {
    qputenv("FAKE_BRAIN_BYTES", QByteArray::number(64 << 20));
    TGomocupBrain brain;
    QSignalSpy started(&brain, &TGomocupBrain::StartAnswered);
    QSignalSpy named(&brain, &TGomocupBrain::AboutAnswered);
    QSignalSpy faults(&brain, &TGomocupBrain::Misbehaved);
    HeapPeak heap;
    brain.Launch(Fake("flood"));
    brain.About();
    QTRY_COMPARE_WITH_TIMEOUT(named.count(), 1, cEventWait);
    // The fake logs this word once its output is written, which needs a client that keeps reading:
    // a full pipe would block the brain before it got there.
    QTRY_VERIFY2_WITH_TIMEOUT(Received().contains("flooded"), "the flooding brain says it has written everything",
                              cEventWait);
    brain.Start(10);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, cEventWait);
    QCOMPARE(started.at(0).at(0).toBool(), true);
    QCOMPARE(faults.count(), 0);
    // 64 MiB have passed through by now, so a client that stored the lines, or even a small part
    // of them, would exceed 2 MiB.
    QVERIFY2(heap.Growth() < 2 * 1024 * 1024, qPrintable(QString::number(heap.Growth())));
}

// The limit is 40 bytes of UTF-8, not 40 characters: a fourteenth three-byte character would reach
// 42, so 13 are kept. The direction row splits its literals because a hex escape would otherwise
// swallow the letters "def" as further digits.
void BrainClientTest::namesAreKeptAsTheyMayBeShown_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("40 bytes") << QByteArray(40, 'N') << QString(40, 'N');
    QTest::newRow("41 bytes") << QByteArray(41, 'N') << QString(40, 'N') + "...";
    // Each control character becomes one question mark, while the printable rest of an escape
    // sequence, here "[2J", stays.
    QTest::newRow("control characters") << QByteArray("Bad\a\x1b[2J\tname") << QString("Bad??[2J?name");
    // U+202E would turn the rest of a message around; U+200B hides between letters.
    QTest::newRow("direction override") << QByteArray(
                                               "abc\xE2\x80\xAE"
                                               "def\xE2\x80\x8Bg")
                                        << QString("abc?def?g");
    // A name may look like a QString::arg placeholder and must come through unchanged.
    QTest::newRow("placeholders") << QByteArray("50%2 off %1") << QString("50%2 off %1");
    // Never cut inside a character: 13 three-byte characters are 39 bytes.
    QTest::newRow("cut between characters")
        << QByteArray("\xE2\x82\xAC").repeated(14) << QString(13, QChar(0x20AC)) + "...";
}

void BrainClientTest::namesAreKeptAsTheyMayBeShown() {
    QFETCH(QByteArray, name);
    QFETCH(QString, shown);
    qputenv("FAKE_BRAIN_NAME", name);
    TGomocupBrain brain;
    QSignalSpy named(&brain, &TGomocupBrain::AboutAnswered);
    brain.Launch(Fake("named"));
    brain.About();
    QTRY_COMPARE_WITH_TIMEOUT(named.count(), 1, cEventWait);
    // The signal carries the name as the brain gave it. Cutting and replacing show up in Name(),
    // after SetName.
    QCOMPARE(named.at(0).at(0).toString(), QString::fromUtf8(name));
    // Until SetName is called the client goes by its program's file name, even when the brain has
    // already told its own.
    QCOMPARE(brain.Name(), QString("pbrain-fake-named"));
    brain.SetName(named.at(0).at(0).toString());
    QCOMPARE(brain.Name(), shown);
}

MORVEL_UI_SUITE("brain_client", BrainClientTest)

#include "BrainClientTest.moc"
