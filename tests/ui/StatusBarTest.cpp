#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include "ModalDriver.h"
#include "SuiteRegistry.h"
#include "UiActions.h"
#include "Waits.h"
#include "WindowSuite.h"
#include "engine/MorvelU.h"
#include "platform/widgets/DrawGrid.h"
#include "record/GameFile.h"
#include "ui/MainU.h"

Q_DECLARE_METATYPE(QList<QPoint>)

// View > Status Bar: off at the start, the window grows by the bar and the board keeps its room;
// the bar says whose turn it is or what the game came to, who plays the computer and the zoom.
class StatusBarTest : public TWindowSuite {
    Q_OBJECT
private slots:
    void barIsOffAtStartAndTheBoardKeepsItsRoom();
    void barFollowsAGameToItsEnd_data();
    void barFollowsAGameToItsEnd();
    void loadedFinishedGameSaysHowItEnded();
    void barNamesTheStyleAndTheZoom();

protected:
    void Prepare() override { QVERIFY(folder.isValid()); }
    void Shown() override;

private:
    TDrawGrid& Board() const { return *window->findChild<TDrawGrid*>("dgboard"); }
    QString Text(const char* label) const { return window->findChild<QLabel*>(label)->text(); }
    void Click(int col, int row) {
        QTest::mouseClick(Board().viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(Board(), col, row));
    }
    void ShowBar() { ChooseMenuItem(*window, "View1", "miStatusBar"); }

    QTemporaryDir folder;
};

void StatusBarTest::Shown() {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void StatusBarTest::barIsOffAtStartAndTheBoardKeepsItsRoom() {
    auto* item = window->findChild<QAction*>("miStatusBar");
    auto* bar = window->findChild<QStatusBar*>("sbMain");
    QVERIFY(item->isCheckable());
    QVERIFY(!item->isChecked());
    QVERIFY(!bar->isVisible());
    QCOMPARE(window->statusBar(), bar);
    StartGame(*window, 10, 5);
    const QSize board = Board().size();
    const QSize outer = window->size();

    ShowBar();
    QVERIFY(item->isChecked());
    QVERIFY(bar->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(window->height(), outer.height() + bar->height(), cEventWait);
    QCOMPARE(window->width(), outer.width());
    QTRY_COMPARE_WITH_TIMEOUT(Board().size(), board, cEventWait);
    QCOMPARE(bar->geometry().top(), window->centralWidget()->geometry().bottom() + 1);

    ShowBar();
    QVERIFY(!bar->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(window->size(), outer, cEventWait);
    QTRY_COMPARE_WITH_TIMEOUT(Board().size(), board, cEventWait);
}

void StatusBarTest::barFollowsAGameToItsEnd_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<QPoint>>("clicks");
    QTest::addColumn<QString>("end");
    // The games of 3 x 3 with lines of 3 against the defensive computer that the turn cycle's tests
    // work out.
    QTest::newRow("won") << 3 << QList<QPoint>{{3, 1}, {2, 2}, {3, 2}, {1, 2}} << "Game over: you won in 4 turns.";
    QTest::newRow("lost") << 3 << QList<QPoint>{{1, 1}, {2, 1}, {1, 2}} << "Game over: the computer won in 3 turns.";
    QTest::newRow("tied on a full board")
        << 3 << QList<QPoint>{{1, 1}, {2, 1}, {3, 2}, {2, 3}, {1, 3}} << "Game over: a tie after 5 turns.";
    QTest::newRow("tied with cells left") << 4 << QList<QPoint>{{1, 1}, {3, 1}, {4, 1}, {1, 2}, {2, 2}, {2, 3}, {2, 4}}
                                          << "Game over: a tie after 7 turns.";
}

void StatusBarTest::barFollowsAGameToItsEnd() {
    QFETCH(int, size);
    QFETCH(QList<QPoint>, clicks);
    QFETCH(QString, end);
    ShowBar();
    QCOMPARE(Text("lblGameState"), QString());
    StartGame(*window, size, size);
    ModalDriver driver;
    for (int i = 0; i < clicks.size(); ++i) {
        QCOMPARE(Text("lblGameState"), QString("Your turn."));
        Click(clicks[i].x(), clicks[i].y());
    }
    QCOMPARE(driver.boxes.size(), 1);
    QCOMPARE(Text("lblGameState"), end);
    // The game stays over: a click changes nothing, and the bar keeps saying so.
    Click(1, size);
    QCOMPARE(Text("lblGameState"), end);

    // Taken back, the game is open again; played again, it is over again.
    ActivateAgain(*window);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Text("lblGameState"), QString("Your turn."));
    QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Text("lblGameState"), end);
    QCOMPARE(driver.boxes.size(), 1);
}

// A finished game saved and loaded says nothing when it opens; the bar says how it ended.
void StatusBarTest::loadedFinishedGameSaysHowItEnded() {
    tgameInfo record;
    record.setLineSize(3);
    record.setBoardSize(3);
    record.setStrategy(stgdefensive);
    for (const auto& [px, py, sx, sy] : std::vector<std::array<int, 4>>{{1, 1, 2, 2}, {2, 1, 3, 1}, {1, 2, 1, 3}}) {
        record.Moves().Add(TTurn{px, py, sx, sy});
    }
    const QString path = QDir(folder.path()).filePath("lost.mvl");
    WriteGameFile(QFile::encodeName(path).toStdString(), record);

    StartGame(*window, 10, 5);
    ShowBar();
    QCOMPARE(Text("lblGameState"), QString("Your turn."));
    LoadGameFile(*window, path);
    QCOMPARE(Text("lblGameState"), QString("Game over: the computer won in 3 turns."));
    QCOMPARE(window->Game()->TurnNumber(), 4);
}

void StatusBarTest::barNamesTheStyleAndTheZoom() {
    ShowBar();
    QCOMPARE(Text("lblComputer"), QString());
    QCOMPARE(Text("lblZoom"), QString("100%"));
    StartGame(*window, 10, 5, 0);
    QCOMPARE(Text("lblComputer"), QString("Morvel, Defensive"));
    StartGame(*window, 10, 5, 1);
    QCOMPARE(Text("lblComputer"), QString("Morvel, Ofensive"));
    // The zoom steps: 1.25, 1.5 and 2 times the normal 17 pixels.
    const QList<QString> percents{"125%", "150%", "200%"};
    for (const QString& percent : percents) {
        QTest::keyClick(window.get(), Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(Text("lblZoom"), percent);
    }
    QTest::keyClick(window.get(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(Text("lblZoom"), QString("100%"));
}

MORVEL_UI_SUITE("status", StatusBarTest)

#include "StatusBarTest.moc"
