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
#include "SuiteRegistry.h"
#include "ui/GomocupBrain.h"

// The brain client alone, against the fake brains of tests/brains: the lines it sends, the answers
// it takes, and each way a brain can misbehave.
class BrainClientTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void linesOfAGameAsTheBrainReadsThem();
    void brainRunsInAFreshFolderThatIsRemovedAfterwards();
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

private:
    static QString Fake(const QString& mode) { return FakeBrain(mode); }
    QStringList Received() const { return log->Received(); }
    static QProcess* ProcessOf(TGomocupBrain& brain) { return brain.findChild<QProcess*>(); }
    // A MoveAnswered signal's request id and cell.
    static std::tuple<quint64, int, int> MoveOf(const QSignalSpy& moved, int index) {
        const QList<QVariant>& answer = moved.at(index);
        return {answer.at(0).toULongLong(), answer.at(1).toInt(), answer.at(2).toInt()};
    }

    QTemporaryDir scratch;
    std::unique_ptr<BrainLog> log;
};

void BrainClientTest::init() {
    QVERIFY(scratch.isValid());
    log = std::make_unique<BrainLog>();
    qunsetenv("FAKE_BRAIN_DELAY");
}

void BrainClientTest::cleanup() {
    log.reset();
    qunsetenv("FAKE_BRAIN_DELAY");
}

void BrainClientTest::linesOfAGameAsTheBrainReadsThem() {
    TGomocupBrain brain;
    QSignalSpy started(&brain, &TGomocupBrain::StartAnswered);
    QSignalSpy named(&brain, &TGomocupBrain::AboutAnswered);
    QSignalSpy moved(&brain, &TGomocupBrain::MoveAnswered);
    QSignalSpy faults(&brain, &TGomocupBrain::Misbehaved);

    brain.Launch(Fake("legal"));
    brain.Start(10);
    brain.About();
    brain.Info("timeout_turn", "1000");
    brain.Turn(4, 4, 7);
    QTRY_COMPARE_WITH_TIMEOUT(moved.count(), 1, 5000);
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).toBool(), true);
    QCOMPARE(named.at(0).at(0).toString(), QString("Fake legal"));
    QCOMPARE(brain.BoardSize(), 10);
    // The fake plays the first empty cell row by row; its MESSAGE and DEBUG lines are passed over.
    // Each answer comes with the id of the request it answers.
    QCOMPARE(MoveOf(moved, 0), (std::tuple<quint64, int, int>{7, 0, 0}));

    brain.Board({{{0, 0}, 1}, {{4, 4}, 2}, {{1, 0}, 2}}, 8);
    QTRY_COMPARE_WITH_TIMEOUT(moved.count(), 2, 5000);
    QCOMPARE(MoveOf(moved, 1), (std::tuple<quint64, int, int>{8, 2, 0}));

    brain.Restart();
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 2, 5000);
    brain.Stop();
    QTRY_COMPARE_WITH_TIMEOUT(ProcessOf(brain)->state(), QProcess::NotRunning, 3000);
    QCOMPARE(faults.count(), 0);
    QCOMPARE(Received(), (QStringList{"START 10", "ABOUT", "INFO timeout_turn 1000", "TURN 4,4", "BOARD", "0,0,1",
                                      "4,4,2", "1,0,2", "DONE", "RESTART", "END"}));
}

void BrainClientTest::brainRunsInAFreshFolderThatIsRemovedAfterwards() {
    QString folder;
    {
        TGomocupBrain brain;
        QSignalSpy started(&brain, &TGomocupBrain::StartAnswered);
        brain.Launch(Fake("legal"));
        brain.Start(10);
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 5000);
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
    for (const Misbehaviour& fault : Misbehaviours()) {
        QTest::newRow(fault.what) << fault.mode << QString(fault.report).arg("pbrain-fake-" + QString(fault.mode));
    }
}

void BrainClientTest::misbehaviourStopsTheBrainAndIsReportedOnce() {
    QFETCH(QString, mode);
    QFETCH(QString, message);
    TGomocupBrain brain;
    QSignalSpy moved(&brain, &TGomocupBrain::MoveAnswered);
    QSignalSpy faults(&brain, &TGomocupBrain::Misbehaved);
    brain.SetMoveTime(1000);
    brain.Launch(Fake(mode));
    brain.Start(10);
    brain.Turn(4, 4, 1);
    QTRY_COMPARE_WITH_TIMEOUT(faults.count(), 1, 5000);
    QCOMPARE(faults.at(0).at(0).toString(), message);
    QVERIFY(!brain.IsRunning());
    // Ended at once or killed a second later, whatever it was doing.
    QTRY_COMPARE_WITH_TIMEOUT(ProcessOf(brain)->state(), QProcess::NotRunning, 2500);

    // Nothing more goes out, nothing more is reported.
    brain.Turn(5, 5, 2);
    QTest::qWait(200);
    QCOMPARE(moved.count(), 0);
    QCOMPARE(faults.count(), 1);
    QVERIFY(!Received().contains("TURN 5,5"));
}

void BrainClientTest::answerWithinTheGraceSecondIsTaken() {
    qputenv("FAKE_BRAIN_DELAY", "1400");
    TGomocupBrain brain;
    QSignalSpy moved(&brain, &TGomocupBrain::MoveAnswered);
    QSignalSpy faults(&brain, &TGomocupBrain::Misbehaved);
    brain.SetMoveTime(1000);
    brain.Launch(Fake("slow"));
    brain.Start(10);
    brain.Turn(0, 0, 1);
    QTRY_COMPARE_WITH_TIMEOUT(moved.count(), 1, 5000);
    QCOMPARE(MoveOf(moved, 0), (std::tuple<quint64, int, int>{1, 1, 0}));
    QCOMPARE(faults.count(), 0);
}

void BrainClientTest::refusedSizeIsAnAnswerNotAFault() {
    TGomocupBrain brain;
    QSignalSpy started(&brain, &TGomocupBrain::StartAnswered);
    QSignalSpy faults(&brain, &TGomocupBrain::Misbehaved);
    brain.Launch(Fake("picky"));
    brain.Start(10);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 5000);
    QCOMPARE(started.at(0).at(0).toBool(), false);
    QCOMPARE(started.at(0).at(1).toString(), QString("only 20x20 boards"));
    QCOMPARE(brain.BoardSize(), 0);
    brain.Start(20);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 2, 5000);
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
    QTRY_COMPARE_WITH_TIMEOUT(moved.count(), 2, 5000);
    QCOMPARE(started.count(), 2);
    QCOMPARE(started.at(1).at(0).toBool(), true);
    // The second brain saw an empty board: its first empty cell is (0, 0) again.
    QCOMPARE(MoveOf(moved, 1), (std::tuple<quint64, int, int>{2, 0, 0}));
    QCOMPARE(faults.count(), 0);
    QCOMPARE(Received(), (QStringList{"START 12", "TURN 0,0", "RESTART", "END", "START 12", "TURN 3,3"}));
}

void BrainClientTest::suggestedMoveIsPlayed() {
    TGomocupBrain brain;
    QSignalSpy moved(&brain, &TGomocupBrain::MoveAnswered);
    brain.Launch(Fake("suggest"));
    brain.Start(10);
    brain.Turn(0, 0, 1);
    QTRY_COMPARE_WITH_TIMEOUT(moved.count(), 1, 5000);
    QCOMPARE(MoveOf(moved, 0), (std::tuple<quint64, int, int>{1, 1, 0}));
    QCOMPARE(Received(), (QStringList{"START 10", "TURN 0,0", "PLAY 1,0"}));
}

void BrainClientTest::aboutWithoutANameGivesAnEmptyName() {
    TGomocupBrain brain;
    QSignalSpy named(&brain, &TGomocupBrain::AboutAnswered);
    brain.Launch(Fake("noname"));
    brain.About();
    QTRY_COMPARE_WITH_TIMEOUT(named.count(), 1, 5000);
    QCOMPARE(named.at(0).at(0).toString(), QString());
    QCOMPARE(brain.Name(), QString("pbrain-fake-noname"));
}

void BrainClientTest::silenceAtStartIsReported() {
    TGomocupBrain brain;
    QSignalSpy faults(&brain, &TGomocupBrain::Misbehaved);
    brain.SetStartTime(300);
    brain.Launch(Fake("mute"));
    brain.Start(10);
    QTRY_COMPARE_WITH_TIMEOUT(faults.count(), 1, 3000);
    QCOMPARE(faults.at(0).at(0).toString(), QString("The brain pbrain-fake-mute did not answer within 1 second"));
}

void BrainClientTest::missingProgramIsReported() {
    TGomocupBrain brain;
    QSignalSpy faults(&brain, &TGomocupBrain::Misbehaved);
    brain.Launch(QDir(scratch.path()).filePath("pbrain-none"));
    brain.Start(10);
    QTRY_COMPARE_WITH_TIMEOUT(faults.count(), 1, 3000);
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
    qputenv("FAKE_BRAIN_DELAY", "20000");
    qint64 pid = 0;
    {
        TGomocupBrain brain;
        QSignalSpy started(&brain, &TGomocupBrain::StartAnswered);
        brain.Launch(Fake(mode));
        brain.Start(10);
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 5000);
        brain.Turn(0, 0, 1);
        QTest::qWait(100);
        pid = ProcessOf(brain)->processId();
        QVERIFY(pid > 0);
    }
    QVERIFY(!ProcessExists(pid));
    QCOMPARE(Received().contains("END"), readsEnd);
}

void BrainClientTest::retiredClientGoesOnceItsBrainHasEnded() {
    auto* brain = new TGomocupBrain;
    QPointer<TGomocupBrain> alive(brain);
    QSignalSpy started(brain, &TGomocupBrain::StartAnswered);
    brain->Launch(Fake("legal"));
    brain->Start(10);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 5000);
    const qint64 pid = ProcessOf(*brain)->processId();
    brain->Retire();
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), 3000);
    QVERIFY(!ProcessExists(pid));
}

MORVEL_UI_SUITE("brain_client", BrainClientTest)

#include "BrainClientTest.moc"
