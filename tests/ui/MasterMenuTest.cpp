#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QtTest>

#include "BrainWindowSuite.h"
#include "GameContents.h"
#include "ModalDriver.h"
#include "SuiteRegistry.h"
#include "UiActions.h"
#include "engine/MorvelU.h"
#include "engine/master/MasterLevels.h"
#include "engine/master/MasterSearch.h"
#include "platform/widgets/DrawGrid.h"
#include "ui/MainU.h"

// Morvel Master as the computer, chosen in the Computer menu and played with real clicks: it thinks
// on a thread of its own while the window stays live, plays every kind of game, and gives up its
// search for New Game, Undo and the window's close.
class MasterMenuTest : public TBrainWindowSuite {
    Q_OBJECT
private slots:
    void masterSitsBetweenMorvelAndTheBrain();
    void theSubmenuHoldsALevelEachWithItsRating();
    void aLevelPlaysItsOwnMoveQuickly();
    void masterPlaysEveryKindOfGame_data();
    void masterPlaysEveryKindOfGame();
    void undoWhileMasterThinksTakesBackTheTurnInProgress();
    void newGameWhileMasterThinksDropsItsAnswer();
    void closingTheWindowWhileMasterThinksStopsIt();
    void choosingMorvelWhileMasterThinksLetsMorvelReply();
    void statusBarNamesMasterAndSaysWhenItThinks();
    void newTimePerMoveWhileMasterThinksAsksItAgain();

private:
    // Full Master, under the time per move: the top level.
    void ChooseTopLevel() { ChooseLevel(cMasterLevelCount); }
    void ChooseLevel(int level) { ChooseMasterLevel(*window, level); }
    QAction& LevelItem(int level) { return Item(qPrintable(QString("miMasterLevel%1").arg(level))); }
    int Stones() const { return StonesOn(*window->Game()); }
    void Press(int key, Qt::KeyboardModifiers modifiers) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key(key), modifiers);
    }
};

void MasterMenuTest::masterSitsBetweenMorvelAndTheBrain() {
    const QList<QAction*> items = window->findChild<QMenu*>("Computer1")->actions();
    QVERIFY(items.size() >= 3);
    QCOMPARE(items[0]->objectName(), QString("miOwnChoice"));
    QVERIFY(items[1]->menu());
    QCOMPARE(items[1]->menu()->objectName(), QString("miMaster"));
    QCOMPARE(items[1]->text(), QString("Morvel Master"));
    QCOMPARE(items[2]->objectName(), QString("miBrain"));
    QVERIFY(Item("miOwnChoice").isChecked());
}

// One radio item a level, the weakest first, each with its name and measured rating; choosing
// one checks it alone, among the levels, Morvel and the brain.
void MasterMenuTest::theSubmenuHoldsALevelEachWithItsRating() {
    const QList<QAction*> levels = window->findChild<QMenu*>("miMaster")->actions();
    QVERIFY(levels.size() >= 6);
    QCOMPARE(levels.size(), cMasterLevelCount);
    for (int level = 1; level <= cMasterLevelCount; ++level) {
        QAction* item = levels[level - 1];
        QCOMPARE(item->objectName(), QString("miMasterLevel%1").arg(level));
        QCOMPARE(item->text(), QString::fromStdString(MasterLevelCaption(level)));
        QVERIFY(item->isCheckable());
        QVERIFY(!item->isChecked());
    }
    QCOMPARE(levels[0]->text(), QString("Beginner (about 500)"));

    ChooseLevel(3);
    for (int level = 1; level <= cMasterLevelCount; ++level) QCOMPARE(LevelItem(level).isChecked(), level == 3);
    QVERIFY(!Item("miOwnChoice").isChecked());
    QVERIFY(!Item("miBrain").isChecked());
    ChooseLevel(1);
    QVERIFY(LevelItem(1).isChecked());
    QVERIFY(!LevelItem(3).isChecked());
    ChooseTopLevel();
    QVERIFY(LevelItem(cMasterLevelCount).isChecked());
    QVERIFY(!LevelItem(1).isChecked());
    ChooseMenuItem(*window, "Computer1", "miOwnChoice");
    QVERIFY(Item("miOwnChoice").isChecked());
    for (int level = 1; level <= cMasterLevelCount; ++level) QVERIFY(!LevelItem(level).isChecked());
}

// A level below the top answers to its node budget, not the time per move (a minute here), and
// plays the stone the level itself chooses in that position.
void MasterMenuTest::aLevelPlaysItsOwnMoveQuickly() {
    StartGame(*window, 15, 5);
    ChooseTimePerMove(60);
    ChooseLevel(2);
    Click(8, 8);
    QTRY_COMPARE_WITH_TIMEOUT(TurnsPlayed(), 1, 10000);
    TMasterPosition position;
    position.boardSize = 15;
    position.lineSize = 5;
    position.cells.assign(15 * 15, 0);
    position.cells[7 * 15 + 7] = 1;
    TMasterSearch search;
    const TMasterResult expected = ChooseLevelMove(search, 2, position, TMasterLimits{});
    const TTurn turn = window->Game()->Turns().Item(0);
    QCOMPARE(QPoint(turn.sx, turn.sy), QPoint(expected.x, expected.y));
}

void MasterMenuTest::masterPlaysEveryKindOfGame_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("lineSize");
    QTest::newRow("3x3, line 3") << 3 << 3;
    QTest::newRow("10x10, line 7") << 10 << 7;
    QTest::newRow("20x20, line 5") << 20 << 5;
    QTest::newRow("99x99, line 42") << 99 << 42;
}

// No message says it cannot play the game, the window shows it thinking, and its reply is
// recorded as any reply is.
void MasterMenuTest::masterPlaysEveryKindOfGame() {
    QFETCH(int, size);
    QFETCH(int, lineSize);
    StartGame(*window, size, lineSize);
    ChooseTimePerMove(1);
    ChooseTopLevel();
    Click(2, 2);
    // On the small boards the answer may be there before the click returns: whether it thinks is
    // left to the tests below, where it surely does.
    QTRY_COMPARE_WITH_TIMEOUT(TurnsPlayed(), 1, 10000);
    QVERIFY(!ThinkingShown());
    QCOMPARE(Stones(), 2);
    const TTurn turn = window->Game()->Turns().Item(0);
    QCOMPARE(QPoint(turn.px, turn.py), QPoint(2, 2));
    QCOMPARE(window->Game()->GetCell(turn.sx, turn.sy), cComputer);
    QVERIFY(driver->boxes.isEmpty());
}

void MasterMenuTest::undoWhileMasterThinksTakesBackTheTurnInProgress() {
    StartGame(*window, 40, 5);
    ChooseTimePerMove(5);
    ChooseTopLevel();
    Click(20, 20);
    QVERIFY(ThinkingShown());
    QVERIFY(Item("miUndo").isEnabled());
    QVERIFY(!Item("miHint").isEnabled());
    Press(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!ThinkingShown());
    QCOMPARE(Stones(), 0);
    QCOMPARE(TurnsPlayed(), 0);
    // The answer of the stopped search never lands.
    QTest::qWait(300);
    QCOMPARE(Stones(), 0);
    // And the game goes on with the next click.
    Click(10, 10);
    QVERIFY(ThinkingShown());
    QTRY_COMPARE_WITH_TIMEOUT(TurnsPlayed(), 1, 8000);
    QCOMPARE(Stones(), 2);
}

void MasterMenuTest::newGameWhileMasterThinksDropsItsAnswer() {
    StartGame(*window, 40, 5);
    ChooseTimePerMove(5);
    ChooseTopLevel();
    Click(20, 20);
    QVERIFY(ThinkingShown());
    StartGame(*window, 10, 5);
    QVERIFY(!ThinkingShown());
    QTest::qWait(300);
    QCOMPARE(window->Game()->GetBoardSize(), 10);
    QCOMPARE(Stones(), 0);
    QCOMPARE(TurnsPlayed(), 0);
}

// The search would think for a minute; the window waits for it only as long as it takes to stop.
void MasterMenuTest::closingTheWindowWhileMasterThinksStopsIt() {
    StartGame(*window, 99, 5);
    ChooseTimePerMove(60);
    ChooseTopLevel();
    Click(50, 50);
    QVERIFY(ThinkingShown());
    QElapsedTimer timer;
    timer.start();
    window->close();
    window.reset();
    QVERIFY2(timer.elapsed() < 30000, qPrintable(QString("took %1 ms").arg(timer.elapsed())));
}

void MasterMenuTest::choosingMorvelWhileMasterThinksLetsMorvelReply() {
    StartGame(*window, 40, 5);
    ChooseTimePerMove(60);
    ChooseTopLevel();
    Click(20, 20);
    QVERIFY(ThinkingShown());
    ChooseMenuItem(*window, "Computer1", "miOwnChoice");
    QCOMPARE(TurnsPlayed(), 1);
    QVERIFY(!ThinkingShown());
    QCOMPARE(Stones(), 2);
}

void MasterMenuTest::statusBarNamesMasterAndSaysWhenItThinks() {
    const auto status = [this](const char* label) { return window->findChild<QLabel*>(label)->text(); };
    StartGame(*window, 10, 5);
    ChooseMenuItem(*window, "View1", "miStatusBar");
    ChooseTimePerMove(1);
    ChooseTopLevel();
    QCOMPARE(status("lblComputer"), QString("Morvel Master, Full strength"));
    Click(2, 2);
    QCOMPARE(status("lblGameState"), QString("The computer is thinking..."));
    QTRY_COMPARE_WITH_TIMEOUT(TurnsPlayed(), 1, 5000);
    QCOMPARE(status("lblGameState"), QString("Your turn."));
    ChooseMenuItem(*window, "Computer1", "miOwnChoice");
    QCOMPARE(status("lblComputer"), QString("Morvel, Defensive"));
}

// The search would think for a minute; asked again under a second, it answers within a few.
void MasterMenuTest::newTimePerMoveWhileMasterThinksAsksItAgain() {
    StartGame(*window, 99, 5);
    ChooseTimePerMove(60);
    ChooseTopLevel();
    Click(50, 50);
    QVERIFY(ThinkingShown());
    ChooseTimePerMove(1);
    QVERIFY(ThinkingShown());
    QTRY_COMPARE_WITH_TIMEOUT(TurnsPlayed(), 1, 10000);
    QCOMPARE(Stones(), 2);
    QVERIFY(!ThinkingShown());
}

MORVEL_UI_SUITE("master", MasterMenuTest)

#include "MasterMenuTest.moc"
