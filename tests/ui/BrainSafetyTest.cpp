#include <signal.h>
#include <unistd.h>

#include <QAction>
#include <QMenu>
#include <QtTest>
#include <memory>

#include "BrainWindowSuite.h"
#include "FakeBrains.h"
#include "GameContents.h"
#include "HeapInUse.h"
#include "SuiteRegistry.h"
#include "UiActions.h"
#include "Waits.h"
#include "engine/MorvelU.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/EndSignals.h"
#include "record/GameFile.h"
#include "ui/MainU.h"

// Games against brains that do what real programs can do to a game: answer after their game has
// gone, write without end, start processes of their own, end while their error box is open, give
// names no menu can hold, and a player who does not wait for them.
class BrainSafetyTest : public TBrainWindowSuite {
    Q_OBJECT
private slots:
    void lateAnswerNeverLands_data();
    void lateAnswerNeverLands();
    void floodWhileABoxIsOpenIsDroppedAsItComes();
    void nothingOfTheBrainOutlivesIt_data();
    void nothingOfTheBrainOutlivesIt();
    void brainNamesAreShownSafely_data();
    void brainNamesAreShownSafely();
    void savingWhileTheBrainThinksSavesTheFinishedTurnsAndSaysSo();

private:
    int ComputerStones() const;
};

int BrainSafetyTest::ComputerStones() const {
    const int size = window->Game()->GetBoardSize();
    int stones = 0;
    for (int row = 1; row <= size; ++row) {
        for (int col = 1; col <= size; ++col) {
            stones += window->Game()->GetCell(col, row) == cComputer ? 1 : 0;
        }
    }
    return stones;
}

void BrainSafetyTest::lateAnswerNeverLands_data() {
    QTest::addColumn<QString>("change");
    // Whether the turn in progress is played (by Morvel, or by the brain asked again) rather than
    // dropped with its game.
    QTest::addColumn<bool>("turnPlayed");
    QTest::newRow("New Game") << "new" << false;
    // The late answer, (17,16), is off the smaller board.
    QTest::newRow("New Game on a smaller board") << "new small" << false;
    QTest::newRow("Load Game") << "load" << false;
    QTest::newRow("Undo of a loaded game") << "undo" << false;
    QTest::newRow("Morvel chosen") << "morvel" << true;
    QTest::newRow("another brain chosen") << "brain" << true;
    QTest::newRow("Time per Move changed") << "time" << true;
}

// The brain thinks 600 ms about the human's stone at (16,16) on a 20x20 board and would answer
// beside it, (17,16); the player changes something at once. Nothing of that answer may reach the
// game on screen, nor any later turn.
void BrainSafetyTest::lateAnswerNeverLands() {
    QFETCH(QString, change);
    QFETCH(bool, turnPlayed);
    qputenv("FAKE_BRAIN_DELAY", "600");
    const QString empty = SaveGameFile("empty.mvl", 10, {});
    const QString oneTurn = SaveGameFile("one turn.mvl", 10, {{5, 5, 6, 5}});
    StartGame(*window, 20, 5);
    ChooseBrain(Fake("neighbour"));
    const qint64 thinking = BrainProcessId();
    Click(16, 16);
    QVERIFY(ThinkingShown());

    if (change == "new") {
        StartGame(*window, 20, 5);
    } else if (change == "new small") {
        StartGame(*window, 10, 5);
    } else if (change == "load") {
        LoadGame(empty);
    } else if (change == "undo") {
        LoadGame(oneTurn);
        ChooseMenuItem(*window, "Edit1", "miUndo");
    } else if (change == "morvel") {
        ChooseMenuItem(*window, "Computer1", "miOwnChoice");
        ChooseBrain(Fake("neighbour"));
    } else if (change == "brain") {
        ChooseBrain(Fake("neighbour"));
    } else {
        ChooseTimePerMove(3);
    }
    QTRY_VERIFY2_WITH_TIMEOUT(!ProcessExists(thinking), "the brain that was thinking ends", cEventWait);
    QTest::qWait(300);
    if (change == "time") {
        // The same turn, asked again of a brain started afresh with the new time.
        QTRY_COMPARE_WITH_TIMEOUT(TurnsPlayed(), 1, cEventWait);
        QCOMPARE(Reply(0), QPoint(17, 16));
        QCOMPARE(SentBeforeTheLastBoard(), QString("START 20"));
        QVERIFY(Received().contains("INFO timeout_turn 3000"));
        QCOMPARE(LastBoardSent(), (QStringList{"BOARD", "15,15,2", "DONE"}));
    }
    QCOMPARE(TurnsPlayed(), turnPlayed ? 1 : 0);
    QCOMPARE(ComputerStones(), TurnsPlayed());

    // The next turn gets the answer of a brain that saw only its own game.
    const int before = TurnsPlayed();
    Click(3, 3);
    QTRY_COMPARE_WITH_TIMEOUT(TurnsPlayed(), before + 1, cEventWait);
    QCOMPARE(Reply(before), QPoint(4, 3));
    QCOMPARE(ComputerStones(), TurnsPlayed());
    QVERIFY(!ThinkingShown());
    QVERIFY(driver->boxes.isEmpty());
}

// The box that says a brain plays only line size 5 stays open while the brain writes 64 MiB of
// DEBUG lines: they are read and dropped as they come, and the brain stays in step.
void BrainSafetyTest::floodWhileABoxIsOpenIsDroppedAsItComes() {
    qputenv("FAKE_BRAIN_BYTES", QByteArray::number(64 << 20));
    StartGame(*window, 10, 6);
    HeapPeak heap;
    bool flooded = false;
    driver->HoldBoxesUntil([this, &heap, &flooded] {
        heap.Look();
        flooded = flooded || Received().contains("flooded");
        return flooded;
    });
    ChooseBrain(Fake("flood"));
    QTRY_COMPARE_WITH_TIMEOUT(driver->boxes.size(), 1, cEventWait);
    QCOMPARE(driver->boxes[0].text,
             QString("The brain Fake flood plays only games of line size 5; Morvel's own choice plays this game."));
    QVERIFY(flooded);
    QVERIFY2(heap.Growth() < 4 * 1024 * 1024, qPrintable(QString::number(heap.Growth())));

    StartGame(*window, 10, 5);
    Click(5, 5);
    QTRY_COMPARE_WITH_TIMEOUT(TurnsPlayed(), 1, cEventWait);
    QCOMPARE(Reply(0), QPoint(1, 1));
    QCOMPARE(driver->boxes.size(), 1);
}

void BrainSafetyTest::nothingOfTheBrainOutlivesIt_data() {
    QTest::addColumn<QString>("end");
    QTest::newRow("another brain chosen") << "brain";
    QTest::newRow("Morvel chosen") << "morvel";
    QTest::newRow("New Game while it thinks") << "new";
    QTest::newRow("Exit") << "exit";
    QTest::newRow("SIGTERM") << "SIGTERM";
    QTest::newRow("SIGINT") << "SIGINT";
    QTest::newRow("SIGHUP") << "SIGHUP";
}

// The brain thinks for 20 s, reading nothing meanwhile, and its child ignores SIGTERM and SIGHUP:
// only the end of their process group ends them.
void BrainSafetyTest::nothingOfTheBrainOutlivesIt() {
    QFETCH(QString, end);
    qputenv("FAKE_BRAIN_DELAY", "20000");
    StartGame(*window, 10, 5);
    ChooseBrain(Fake("parent"));
    QTRY_COMPARE_WITH_TIMEOUT(log->ChildProcessIds().size(), 1, cEventWait);
    const qint64 brain = BrainProcessId();
    const qint64 child = log->ChildProcessIds().first();
    Click(5, 5);
    QVERIFY(ThinkingShown());

    if (end == "brain") {
        ChooseBrain(Fake("legal"));
    } else if (end == "morvel") {
        ChooseMenuItem(*window, "Computer1", "miOwnChoice");
    } else if (end == "new") {
        StartGame(*window, 10, 5);
    } else if (end == "exit") {
        ChooseMenuItem(*window, "File1", "miExit");
        QVERIFY(!window->isVisible());
        window.reset();
    } else {
        const TEndSignals endSignals(*window);
        const int signal = end == "SIGTERM" ? SIGTERM : end == "SIGINT" ? SIGINT : SIGHUP;
        ::kill(::getpid(), signal);
        QTRY_VERIFY2_WITH_TIMEOUT(!window->isVisible(), "the signal closes the window", cEventWait);
        window.reset();
    }
    QTRY_VERIFY2_WITH_TIMEOUT(!ProcessRuns(child), "the brain's child ends with its group", cEventWait);
    QTRY_VERIFY2_WITH_TIMEOUT(!ProcessRuns(brain), "the brain ends with the window", cEventWait);
    QVERIFY(RunningMembersOfGroup(brain).isEmpty());
}

void BrainSafetyTest::brainNamesAreShownSafely_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<qint64>("nameLength");
    QTest::addColumn<QString>("shown");
    QTest::newRow("1000 letters") << QByteArray() << qint64(1000) << QString(40, 'N') + "...";
    // The escape sequence would clear a terminal; U+202E would turn the rest of the message round.
    QTest::newRow("control characters and a direction override") << QByteArray(
                                                                        "Evil\x1b[2J\a\xE2\x80\xAE"
                                                                        "eman")
                                                                 << qint64(0) << QString("Evil?[2J??eman");
    // No menu and no box may have to show 10 MB: the answer is refused, and the file name stays.
    QTest::newRow("an ABOUT answer of 10 MB") << QByteArray() << qint64(10000000) << QString();
}

void BrainSafetyTest::brainNamesAreShownSafely() {
    QFETCH(QByteArray, name);
    QFETCH(qint64, nameLength);
    QFETCH(QString, shown);
    if (!name.isEmpty()) {
        qputenv("FAKE_BRAIN_NAME", name);
    }
    qputenv("FAKE_BRAIN_NAME_LENGTH", QByteArray::number(nameLength));
    StartGame(*window, 10, 6);
    ChooseBrain(Fake("named"), false);
    QTRY_COMPARE_WITH_TIMEOUT(driver->boxes.size(), 1, cEventWait);
    if (shown.isEmpty()) {
        QCOMPARE(driver->boxes[0].text,
                 ErrorDisplayText("The brain pbrain-fake-named wrote a line longer than 64 KiB"));
        QVERIFY(!Item("miBrain").isChecked());
        QCOMPARE(Item("miBrain").text(), QString("Gomocup Brain..."));
        return;
    }
    QVERIFY(Item("miBrain").isChecked());
    QCOMPARE(Item("miBrain").text(), "Gomocup Brain: " + shown + "...");
    QCOMPARE(driver->boxes[0].text,
             "The brain " + shown + " plays only games of line size 5; Morvel's own choice plays this game.");
    // The menu stays narrower than the window, as with any short name.
    auto* menu = window->findChild<QMenu*>("Computer1");
    QVERIFY(menu);
    QVERIFY2(menu->sizeHint().width() < window->width(), qPrintable(QString::number(menu->sizeHint().width())));
}

// A turn is saved whole: the stone still waiting for the brain's reply is not in the file (a saved
// turn without a reply would be read as the human's win), and a message says so.
void BrainSafetyTest::savingWhileTheBrainThinksSavesTheFinishedTurnsAndSaysSo() {
    qputenv("FAKE_BRAIN_DELAY", "700");
    StartGame(*window, 10, 5);
    ChooseBrain(Fake("neighbour"));
    Click(5, 5);
    QTRY_COMPARE_WITH_TIMEOUT(TurnsPlayed(), 1, cEventWait);
    Click(7, 7);
    QVERIFY(ThinkingShown());
    const QString path = QDir(scratch.path()).filePath("thinking.mvl");
    driver->OnNextDialog([path](QDialog& dialog) { TypeFileName(dialog, path); });
    ChooseMenuItem(*window, "File1", "SaveGame1");
    QCOMPARE(driver->boxes.size(), 1);
    QCOMPARE(driver->boxes[0].caption, QString("Message"));
    QCOMPARE(driver->boxes[0].text, QString("The game is saved without your stone at (7,7), which is waiting for "
                                            "the computer's reply: the file holds the turns before it."));
    tgameInfo saved;
    ReadGameFile(QFile::encodeName(path).toStdString(), saved);
    QCOMPARE(saved.Moves().Count(), std::size_t{1});
    QCOMPARE(saved.Moves().Item(0).px, 5);
    QCOMPARE(saved.Moves().Item(0).sx, 6);

    // The game on screen goes on as if nothing had happened.
    QTRY_COMPARE_WITH_TIMEOUT(TurnsPlayed(), 2, cEventWait);
    QCOMPARE(Reply(1), QPoint(8, 7));
}

MORVEL_UI_SUITE("brain_safety", BrainSafetyTest)

#include "BrainSafetyTest.moc"
