#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>
#include <random>
#include <vector>

#include "BrainWindowSuite.h"
#include "FakeBrains.h"
#include "GameContents.h"
#include "ModalDriver.h"
#include "SuiteRegistry.h"
#include "UiActions.h"
#include "Waits.h"
#include "engine/MorvelU.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/DrawGrid.h"
#include "ui/MainU.h"

// Games against a Gomocup brain chosen in the Computer menu: the fake brains of tests/brains, each
// with one way of behaving, stand in for real ones.
class ComputerMenuTest : public TBrainWindowSuite {
    Q_OBJECT
private slots:

    void computerMenuStartsWithMorvelsOwnChoice();
    void pbrainMorvelPlaysTheGamesOfTheBuiltInStyles_data();
    void pbrainMorvelPlaysTheGamesOfTheBuiltInStyles();
    void cancellingTheBrainDialogKeepsTheChoice();
    void programThatCannotStartIsReported();
    void chosenBrainShowsItsNameAndPlaysTheReplies();
    void clicksWhileTheBrainThinksAreIgnored();
    void misbehavingBrainHandsTheGameToMorvel_data();
    void misbehavingBrainHandsTheGameToMorvel();
    void gameOfAnotherLineSizeIsPlayedByMorvel();
    void refusedBoardSizeIsPlayedByMorvel();
    void newOrLoadedGameWhileTheBrainThinksDropsItsAnswer_data();
    void newOrLoadedGameWhileTheBrainThinksDropsItsAnswer();
    void loadedGameReachesTheBrainWhole();
    void turnTakenBackReachesTheBrainWhole();
    void noTurnIsTakenBackWhileTheBrainThinks();
    void closingTheWindowWhileTheBrainThinksEndsIt();
    void choosingMorvelWhileTheBrainThinksLetsMorvelReply();
    void statusBarNamesWhoPlaysAndSaysWhenItThinks();
    void brainThatEndsWhileItsErrorBoxIsOpenIsNotUsedAfterwards();

private:
    // Plays a whole game from File > New Game to its end, the human's stones picked by a seeded
    // random choice among the empty cells; returns the bytes of the game saved through the menu.
    QByteArray PlayWholeGame(int size, int styleIndex, unsigned seed, const QString& savedName);
};

QByteArray ComputerMenuTest::PlayWholeGame(int size, int styleIndex, unsigned seed, const QString& savedName) {
    StartGame(*window, size, 5, styleIndex);
    std::mt19937 random(seed);
    while (!const_cast<tmorvelGame*>(window->Game())->IsGameOver()) {
        std::vector<QPoint> empty;
        for (int row = 1; row <= size; ++row) {
            for (int col = 1; col <= size; ++col) {
                if (window->Game()->GetCell(col, row) == 0) empty.emplace_back(col, row);
            }
        }
        const QPoint cell = empty[random() % empty.size()];
        const int turns = TurnsPlayed();
        Click(cell.x(), cell.y());
        [&] { QTRY_COMPARE_WITH_TIMEOUT(TurnsPlayed(), turns + 1, cEventWait); }();
        if (TurnsPlayed() != turns + 1) return {};
    }
    const QString path = QDir(scratch.path()).filePath(savedName);
    driver->OnNextDialog([path](QDialog& dialog) { TypeFileName(dialog, path); });
    ChooseMenuItem(*window, "File1", "SaveGame1");
    QFile saved(path);
    return saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
}

void ComputerMenuTest::pbrainMorvelPlaysTheGamesOfTheBuiltInStyles_data() {
    QTest::addColumn<int>("styleIndex");
    QTest::addColumn<QString>("brain");
    QTest::addColumn<int>("size");
    QTest::addColumn<unsigned>("seed");
    const QString defensive = QDir(FAKE_BRAINS_DIR).filePath("pbrain-morvel-defensive");
    QTest::newRow("Defensive, 10x10") << 0 << defensive << 10 << 1u;
    QTest::newRow("Defensive, 19x19") << 0 << defensive << 19 << 2u;
    QTest::newRow("Ofensive, 10x10") << 1 << QString(PBRAIN_MORVEL) << 10 << 3u;
    QTest::newRow("Ofensive, 15x15") << 1 << QString(PBRAIN_MORVEL) << 15 << 4u;
    QTest::newRow("Ofensive, 5x5") << 1 << QString(PBRAIN_MORVEL) << 5 << 5u;
}

// The brain built on Morvel's engine, given the same human, must play the very games of the
// built-in style it is started for: the same turns, and so the same saved bytes.
void ComputerMenuTest::pbrainMorvelPlaysTheGamesOfTheBuiltInStyles() {
    QFETCH(int, styleIndex);
    QFETCH(QString, brain);
    QFETCH(int, size);
    QFETCH(unsigned, seed);
    const QByteArray builtIn = PlayWholeGame(size, styleIndex, seed, "built-in.mvl");
    QVERIFY(!builtIn.isEmpty());
    const auto builtInTurns = TurnsOf(*window->Game());
    const int messages = static_cast<int>(driver->boxes.size());
    QVERIFY(messages > 0);

    ChooseBrain(brain);
    const QByteArray brainPlayed = PlayWholeGame(size, styleIndex, seed, "brain.mvl");
    QCOMPARE(TurnsOf(*window->Game()), builtInTurns);
    QCOMPARE(brainPlayed, builtIn);
    // The same outcome message, and nothing else.
    QCOMPARE(static_cast<int>(driver->boxes.size()), 2 * messages);
    QCOMPARE(driver->boxes.last().text, driver->boxes[messages - 1].text);
    QVERIFY(Item("miBrain").isChecked());
}

void ComputerMenuTest::computerMenuStartsWithMorvelsOwnChoice() {
    QStringList titles;
    for (QAction* menu : window->menuBar()->actions()) {
        titles << menu->text();
    }
    // Between View and Help.
    QVERIFY2(titles.indexOf("View") >= 0, qPrintable(titles.join(",")));
    QVERIFY2(titles.indexOf("Computer") == titles.indexOf("View") + 1, qPrintable(titles.join(",")));
    QVERIFY2(titles.indexOf("Computer") == titles.indexOf("Help") - 1, qPrintable(titles.join(",")));
    QCOMPARE(Item("miOwnChoice").text(), QString("Morvel"));
    QVERIFY(Item("miOwnChoice").isCheckable());
    QVERIFY(Item("miOwnChoice").isChecked());
    QCOMPARE(Item("miBrain").text(), QString("Gomocup Brain..."));
    QVERIFY(!Item("miBrain").isChecked());
    QCOMPARE(Item("miBrainTime").text(), QString("Time per Move..."));
    QVERIFY(!ThinkingShown());

    // Without a brain a turn is whole when the click returns, as ever.
    StartGame(*window, 10, 5);
    Click(5, 5);
    QCOMPARE(TurnsPlayed(), 1);
    QCOMPARE(Reply(0), QPoint(6, 5));
}

void ComputerMenuTest::cancellingTheBrainDialogKeepsTheChoice() {
    // The dialog opens with no file to type, and is cancelled.
    ChooseMenuItem(*window, "Computer1", "miBrain");
    QCOMPARE(driver->unexpectedDialogs, QStringList{"dlgBrain"});
    QVERIFY(Item("miOwnChoice").isChecked());
    QVERIFY(!Item("miBrain").isChecked());

    ChooseBrain(Fake("legal"));
    ChooseMenuItem(*window, "Computer1", "miBrain");
    QVERIFY(Item("miBrain").isChecked());
    QCOMPARE(Item("miBrain").text(), QString("Gomocup Brain: Fake legal..."));
}

void ComputerMenuTest::programThatCannotStartIsReported() {
    StartGame(*window, 10, 5);
    ChooseBrain(QDir(scratch.path()).filePath("pbrain-none"), false);
    QTRY_COMPARE_WITH_TIMEOUT(driver->boxes.size(), 1, cEventWait);
    QCOMPARE(driver->boxes[0].caption, QString("Morvel"));
    QCOMPARE(driver->boxes[0].icon, QMessageBox::Critical);
    QVERIFY2(driver->boxes[0].text.startsWith("The brain pbrain-none could not be started: "),
             qPrintable(driver->boxes[0].text));
    QVERIFY(Item("miOwnChoice").isChecked());
    QVERIFY(!Item("miBrain").isChecked());
    Click(5, 5);
    QCOMPARE(TurnsPlayed(), 1);
    QCOMPARE(Reply(0), QPoint(6, 5));
}

void ComputerMenuTest::chosenBrainShowsItsNameAndPlaysTheReplies() {
    StartGame(*window, 10, 5);
    ChooseTimePerMove(3);
    ChooseBrain(Fake("legal"));
    QCOMPARE(Item("miBrain").text(), QString("Gomocup Brain: Fake legal..."));
    QVERIFY(!Item("miOwnChoice").isChecked());
    const QString highestBefore = window->findChild<QLineEdit*>("edtHighestCoord")->text();

    // The fake plays the first empty cell, row by row.
    Click(5, 5);
    QTRY_COMPARE_WITH_TIMEOUT(TurnsPlayed(), 1, cEventWait);
    QCOMPARE(Reply(0), QPoint(1, 1));
    QCOMPARE(window->Game()->GetCell(1, 1), cComputer);
    QVERIFY(!ThinkingShown());
    Click(2, 1);
    QTRY_COMPARE_WITH_TIMEOUT(TurnsPlayed(), 2, cEventWait);
    QCOMPARE(Reply(1), QPoint(3, 1));
    QCOMPARE(window->findChild<QLineEdit*>("edtTurn")->text(), QString("3"));
    // No move choice of Morvel's ran.
    QCOMPARE(window->findChild<QLineEdit*>("edtHighestCoord")->text(), highestBefore);
    QVERIFY(driver->boxes.isEmpty());

    QCOMPARE(Received(),
             (QStringList{"START 10", "ABOUT", "INFO timeout_turn 3000", "INFO timeout_match 0", "INFO max_memory 0",
                          "INFO game_type 0", "INFO rule 0", "INFO time_left 2147483647", "BOARD", "4,4,2", "DONE",
                          "INFO timeout_turn 3000", "INFO time_left 2147483647", "TURN 1,0"}));
}

void ComputerMenuTest::clicksWhileTheBrainThinksAreIgnored() {
    qputenv("FAKE_BRAIN_DELAY", "800");
    StartGame(*window, 10, 5);
    ChooseBrain(Fake("slow"));
    Click(5, 5);
    QVERIFY(ThinkingShown());
    QCOMPARE(Board().viewport()->cursor().shape(), Qt::BusyCursor);
    Click(6, 6);
    QCOMPARE(window->Game()->GetCell(6, 6), 0);
    QTRY_COMPARE_WITH_TIMEOUT(TurnsPlayed(), 1, cEventWait);
    QVERIFY(!ThinkingShown());
    QCOMPARE(Board().viewport()->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(window->Game()->GetCell(6, 6), 0);
    QCOMPARE(Reply(0), QPoint(1, 1));
}

void ComputerMenuTest::misbehavingBrainHandsTheGameToMorvel_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("moveSeconds");
    // Shown by the error display, which ends a message with a period unless it ends in punctuation.
    for (const Misbehaviour& fault : Misbehaviours()) {
        QTest::newRow(fault.what) << fault.mode
                                  << ErrorDisplayText(QString(fault.report).arg("Fake " + QString(fault.mode)))
                                  << fault.moveSeconds;
    }
}

void ComputerMenuTest::misbehavingBrainHandsTheGameToMorvel() {
    QFETCH(QString, mode);
    QFETCH(QString, message);
    QFETCH(int, moveSeconds);
    StartGame(*window, 10, 5);
    ChooseTimePerMove(moveSeconds);
    ChooseBrain(Fake(mode));
    const qint64 pid = BrainProcessId();
    QVERIFY(pid > 0);
    Click(5, 5);
    QTRY_COMPARE_WITH_TIMEOUT(TurnsPlayed(), 1, cEventWait);

    // Stopped, reported in the error display, and Morvel's own (defensive) reply played instead.
    QCOMPARE(driver->boxes.size(), 1);
    QCOMPARE(driver->boxes[0].caption, QString("Morvel"));
    QCOMPARE(driver->boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(driver->boxes[0].text, message);
    QCOMPARE(Reply(0), QPoint(6, 5));
    QVERIFY(Item("miOwnChoice").isChecked());
    QVERIFY(!Item("miBrain").isChecked());
    QCOMPARE(Item("miBrain").text(), QString("Gomocup Brain..."));
    QVERIFY(!ThinkingShown());
    QTRY_VERIFY2_WITH_TIMEOUT(!ProcessExists(pid), "the stopped brain ends", cEventWait);

    // The game goes on with Morvel's own choice, at once.
    Click(5, 6);
    QCOMPARE(TurnsPlayed(), 2);
    QCOMPARE(driver->boxes.size(), 1);
}

void ComputerMenuTest::gameOfAnotherLineSizeIsPlayedByMorvel() {
    StartGame(*window, 10, 6);
    ChooseBrain(Fake("legal"));
    QTRY_COMPARE_WITH_TIMEOUT(driver->boxes.size(), 1, cEventWait);
    QCOMPARE(driver->boxes[0].caption, QString("Message"));
    QCOMPARE(driver->boxes[0].icon, QMessageBox::NoIcon);
    QCOMPARE(driver->boxes[0].text,
             QString("The brain Fake legal plays only games of line size 5; Morvel's own choice plays this game."));
    Click(5, 5);
    Click(5, 6);
    QCOMPARE(TurnsPlayed(), 2);
    QCOMPARE(Reply(0), QPoint(6, 5));
    QCOMPARE(driver->boxes.size(), 1);
    // The brain stays chosen and plays the next game of line size 5.
    QVERIFY(Item("miBrain").isChecked());
    StartGame(*window, 10, 5);
    Click(5, 5);
    QTRY_COMPARE_WITH_TIMEOUT(TurnsPlayed(), 1, cEventWait);
    QCOMPARE(Reply(0), QPoint(1, 1));
    QCOMPARE(driver->boxes.size(), 1);
}

void ComputerMenuTest::refusedBoardSizeIsPlayedByMorvel() {
    // Chosen with no game in progress, it is asked for the tournament board, 20 x 20, and accepts.
    ChooseBrain(Fake("picky"));
    // The refusal comes while the game is being set up, at a moment the test does not choose: the
    // new game is started with this test's own driver, which notes the box whenever it opens, and
    // the window is activated again only once the box has gone.
    driver->OnNextDialog(ChooseNewGame(10, 5));
    ChooseMenuItem(*window, "File1", "NewGame1");
    QTRY_COMPARE_WITH_TIMEOUT(driver->boxes.size(), 1, cEventWait);
    ActivateAgain(*window);
    QCOMPARE(driver->boxes[0].caption, QString("Message"));
    QCOMPARE(driver->boxes[0].text, QString("The brain Fake picky does not play on a 10x10 board (only 20x20 boards); "
                                            "Morvel's own choice plays this game."));
    Click(5, 5);
    QCOMPARE(TurnsPlayed(), 1);
    QCOMPARE(Reply(0), QPoint(6, 5));

    StartGame(*window, 20, 5);
    Click(5, 5);
    QTRY_COMPARE_WITH_TIMEOUT(TurnsPlayed(), 1, cEventWait);
    QCOMPARE(Reply(0), QPoint(1, 1));
    QCOMPARE(driver->boxes.size(), 1);
    QCOMPARE(Received().mid(0, 4), (QStringList{"START 20", "ABOUT", "START 10", "START 20"}));
}

void ComputerMenuTest::newOrLoadedGameWhileTheBrainThinksDropsItsAnswer_data() {
    QTest::addColumn<bool>("load");
    QTest::newRow("New Game") << false;
    QTest::newRow("Load Game") << true;
}

void ComputerMenuTest::newOrLoadedGameWhileTheBrainThinksDropsItsAnswer() {
    QFETCH(bool, load);
    qputenv("FAKE_BRAIN_DELAY", "1000");
    const QString empty = SaveGameFile("empty.mvl", 10, {});
    StartGame(*window, 10, 5);
    ChooseBrain(Fake("slow"));
    const qint64 thinking = BrainProcessId();
    Click(5, 5);
    QVERIFY(ThinkingShown());
    if (load) {
        LoadGame(empty);
    } else {
        StartGame(*window, 10, 5);
    }
    QVERIFY(!ThinkingShown());
    // Once the brain that was thinking has ended, its answer can never come.
    QTRY_VERIFY2_WITH_TIMEOUT(!ProcessExists(thinking), "the brain that was thinking ends", cEventWait);
    QCoreApplication::processEvents();
    QCOMPARE(TurnsPlayed(), 0);
    QCOMPARE(window->Game()->GetCell(1, 1), 0);

    // The brain was still thinking about the old game's move, which cannot be called off: it got
    // END, and the game reached a brain started afresh with START and the whole (one-stone) position.
    Click(3, 3);
    QTRY_COMPARE_WITH_TIMEOUT(TurnsPlayed(), 1, cEventWait);
    QCOMPARE(Reply(0), QPoint(1, 1));
    QCOMPARE(SentBeforeTheLastBoard(), QString("START 10"));
    QVERIFY(BrainProcessId() != thinking);
    QVERIFY(!ProcessExists(thinking));
    QCOMPARE(LastBoardSent(), (QStringList{"BOARD", "2,2,2", "DONE"}));
    QVERIFY(driver->boxes.isEmpty());
}

void ComputerMenuTest::loadedGameReachesTheBrainWhole() {
    // A game of two turns, saved, played by Morvel's own choice.
    const QString path = SaveGameFile("two turns.mvl", 12, {{5, 5, 6, 5}, {5, 6, 5, 7}});
    ChooseBrain(Fake("legal"));
    LoadGame(path);
    QCOMPARE(TurnsPlayed(), 2);
    Click(1, 2);
    QTRY_COMPARE_WITH_TIMEOUT(TurnsPlayed(), 3, cEventWait);
    QCOMPARE(Reply(2), QPoint(1, 1));
    QCOMPARE(Received().mid(0, 3), (QStringList{"START 20", "ABOUT", "START 12"}));
    QCOMPARE(SentBeforeTheLastBoard(), QString("START 12"));
    // Stones in the order played; the brain's own are the computer's.
    QCOMPARE(LastBoardSent(), (QStringList{"BOARD", "4,4,2", "5,4,1", "4,5,2", "4,6,1", "0,1,2", "DONE"}));
}

void ComputerMenuTest::turnTakenBackReachesTheBrainWhole() {
    StartGame(*window, 10, 5);
    ChooseBrain(Fake("legal"));
    Click(5, 5);
    QTRY_COMPARE_WITH_TIMEOUT(TurnsPlayed(), 1, cEventWait);
    Click(6, 6);
    QTRY_COMPARE_WITH_TIMEOUT(TurnsPlayed(), 2, cEventWait);
    QCOMPARE(Reply(1), QPoint(2, 1));

    ChooseMenuItem(*window, "Edit1", "miUndo");
    QCOMPARE(TurnsPlayed(), 1);
    QCOMPARE(window->Game()->GetCell(2, 1), 0);
    // The brain forgets the turn taken back: RESTART, then the position as it is now.
    Click(7, 7);
    QTRY_COMPARE_WITH_TIMEOUT(TurnsPlayed(), 2, cEventWait);
    QCOMPARE(Reply(1), QPoint(2, 1));
    QCOMPARE(SentBeforeTheLastBoard(), QString("RESTART"));
    QCOMPARE(LastBoardSent(), (QStringList{"BOARD", "4,4,2", "0,0,1", "6,6,2", "DONE"}));
    QVERIFY(driver->boxes.isEmpty());
}

void ComputerMenuTest::noTurnIsTakenBackWhileTheBrainThinks() {
    qputenv("FAKE_BRAIN_DELAY", "800");
    StartGame(*window, 10, 5);
    ChooseBrain(Fake("slow"));
    Click(5, 5);
    QTRY_COMPARE_WITH_TIMEOUT(TurnsPlayed(), 1, cEventWait);
    QVERIFY(Item("miUndo").isEnabled());
    Click(6, 6);
    QVERIFY(ThinkingShown());
    QVERIFY(!Item("miUndo").isEnabled());
    QVERIFY(!Item("miHint").isEnabled());
    QTest::keySequence(window.get(), QKeySequence("Ctrl+Z"));
    QCOMPARE(window->Game()->GetCell(6, 6), cHuman);
    QTRY_COMPARE_WITH_TIMEOUT(TurnsPlayed(), 2, cEventWait);
    QVERIFY(Item("miUndo").isEnabled());
    QVERIFY(Item("miHint").isEnabled());
}

void ComputerMenuTest::closingTheWindowWhileTheBrainThinksEndsIt() {
    qputenv("FAKE_BRAIN_DELAY", "20000");
    StartGame(*window, 10, 5);
    ChooseBrain(Fake("slow"));
    const qint64 pid = BrainProcessId();
    QVERIFY(pid > 0);
    Click(5, 5);
    QVERIFY(ThinkingShown());
    ChooseMenuItem(*window, "File1", "miExit");
    window.reset();
    QVERIFY(!ProcessExists(pid));
}

void ComputerMenuTest::choosingMorvelWhileTheBrainThinksLetsMorvelReply() {
    qputenv("FAKE_BRAIN_DELAY", "20000");
    StartGame(*window, 10, 5);
    ChooseBrain(Fake("slow"));
    const qint64 pid = BrainProcessId();
    Click(5, 5);
    QVERIFY(ThinkingShown());
    ChooseMenuItem(*window, "Computer1", "miOwnChoice");
    QCOMPARE(TurnsPlayed(), 1);
    QCOMPARE(Reply(0), QPoint(6, 5));
    QVERIFY(!ThinkingShown());
    QVERIFY(Item("miOwnChoice").isChecked());
    QTRY_VERIFY2_WITH_TIMEOUT(!ProcessExists(pid), "the stopped brain ends", cEventWait);
    QVERIFY(driver->boxes.isEmpty());
}

void ComputerMenuTest::statusBarNamesWhoPlaysAndSaysWhenItThinks() {
    const auto status = [this](const char* label) { return window->findChild<QLabel*>(label)->text(); };
    qputenv("FAKE_BRAIN_DELAY", "500");
    // A game the brain does not play is Morvel's, and the bar says so.
    StartGame(*window, 10, 6);
    ChooseMenuItem(*window, "View1", "miStatusBar");
    QCOMPARE(status("lblComputer"), QString("Morvel, Defensive"));
    ChooseBrain(Fake("slow"));
    QTRY_COMPARE_WITH_TIMEOUT(driver->boxes.size(), 1, cEventWait);
    QCOMPARE(status("lblComputer"), QString("Morvel, Defensive"));

    StartGame(*window, 10, 5, 1);
    QCOMPARE(status("lblComputer"), QString("Fake slow"));
    Click(5, 5);
    QCOMPARE(status("lblGameState"), QString("The computer is thinking..."));
    QTRY_COMPARE_WITH_TIMEOUT(TurnsPlayed(), 1, cEventWait);
    QCOMPARE(status("lblGameState"), QString("Your turn."));
    ChooseMenuItem(*window, "Computer1", "miOwnChoice");
    QCOMPARE(status("lblComputer"), QString("Morvel, Ofensive"));
    QCOMPARE(driver->boxes.size(), 1);
}

// The client of a misbehaving brain is retired while its error box is open; the brain reads END and
// ends before the player closes the box. Nothing of the client may be touched after that.
void ComputerMenuTest::brainThatEndsWhileItsErrorBoxIsOpenIsNotUsedAfterwards() {
    StartGame(*window, 10, 5);
    ChooseBrain(Fake("garbage"));
    const qint64 pid = BrainProcessId();
    QVERIFY(pid > 0);
    driver->HoldBoxesUntil([pid] { return !ProcessExists(pid); });
    Click(5, 5);
    QTRY_COMPARE_WITH_TIMEOUT(TurnsPlayed(), 1, cEventWait);
    QCOMPARE(driver->boxes.size(), 1);
    QCOMPARE(driver->boxes[0].text,
             ErrorDisplayText("The brain Fake garbage answered \"hello there\", which is not a move"));
    QCOMPARE(Reply(0), QPoint(6, 5));
    QVERIFY(Item("miOwnChoice").isChecked());
    Click(5, 6);
    QCOMPARE(TurnsPlayed(), 2);
}

MORVEL_UI_SUITE("computer", ComputerMenuTest)

#include "ComputerMenuTest.moc"
