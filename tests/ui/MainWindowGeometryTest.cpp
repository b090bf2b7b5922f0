#include <QDir>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "SuiteRegistry.h"
#include "UiActions.h"
#include "WindowSuite.h"
#include "engine/MorvelU.h"
#include "platform/widgets/DrawGrid.h"
#include "record/GameFile.h"
#include "ui/MainU.h"

// Where the board starts and how small the main window may be made, with real mouse and key
// events through the menu and the dialogs.
class MainWindowGeometryTest : public TWindowSuite {
    Q_OBJECT
protected:
    void Prepare() override { QVERIFY(folder.isValid()); }

private slots:

    void nextGameStartsAtTheTopLeftCell_data();
    void nextGameStartsAtTheTopLeftCell();
    void smallestWindowShowsTheWholeBar_data();
    void smallestWindowShowsTheWholeBar();

private:
    TDrawGrid& Board() const { return *window->findChild<TDrawGrid*>("dgboard"); }

    QTemporaryDir folder;
};

void MainWindowGeometryTest::nextGameStartsAtTheTopLeftCell_data() {
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<int>("size");
    QTest::newRow("new game, same size") << false << 99;
    QTest::newRow("new game, smaller but still scrolled") << false << 60;
    QTest::newRow("loaded game") << true << 99;
}

// A big board scrolled to its far corner must not leave the next game there: the next one starts
// where the first game of the program starts, at cell (1, 1) beside the headings.
void MainWindowGeometryTest::nextGameStartsAtTheTopLeftCell() {
    QFETCH(bool, loaded);
    QFETCH(int, size);
    StartGame(*window, 99, 5);
    TDrawGrid& board = Board();
    const QRect firstCell = board.CellRect(1, 1);
    QCOMPARE(firstCell, QRect(18, 18, 17, 17));

    // The pointer has never been over the board, so the keys scroll and play nothing.
    board.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&board, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(board.LeftCol() > 40);
    QVERIFY(board.TopRow() > 40);
    QCOMPARE(window->Game()->TurnNumber(), 1);

    if (loaded) {
        tgameInfo record;
        record.setBoardSize(size);
        record.setLineSize(5);
        record.setStrategy(stgdefensive);
        const QString path = QDir(folder.path()).filePath("big.mvl");
        WriteGameFile(QFile::encodeName(path).toStdString(), record);
        LoadGameFile(*window, path);
    } else {
        StartGame(*window, size, 5);
    }
    QCOMPARE(window->Game()->GetBoardSize(), size);
    QCOMPARE(board.LeftCol(), 1);
    QCOMPARE(board.TopRow(), 1);
    QCOMPARE(board.horizontalScrollBar()->value(), 0);
    QCOMPARE(board.verticalScrollBar()->value(), 0);
    QCOMPARE(board.CellRect(1, 1), firstCell);
}

void MainWindowGeometryTest::smallestWindowShowsTheWholeBar_data() {
    QTest::addColumn<bool>("shrunkBeforeTheGame");
    QTest::newRow("made small during a game") << false;
    QTest::newRow("made small before the first game") << true;
}

// However small the window is made, the bar shows each of its labels and boxes whole, the line
// size at its right end included.
void MainWindowGeometryTest::smallestWindowShowsTheWholeBar() {
    QFETCH(bool, shrunkBeforeTheGame);
    if (shrunkBeforeTheGame) {
        // Small, with the File menu still in reach.
        window->resize(120, 80);
    }
    StartGame(*window, 10, 5);
    window->resize(1, 1);
    QCoreApplication::processEvents();

    auto* bar = window->findChild<QFrame*>("pnlTurn");
    QVERIFY(bar->isVisible());
    const QRect inWindow(bar->mapTo(window.get(), QPoint(0, 0)), bar->size());
    QVERIFY2(window->rect().contains(inWindow),
             qPrintable(QString("bar %1 wide in a window %2 wide").arg(inWindow.width()).arg(window->width())));
    for (const char* name : {"Label2", "edtTurn", "Label3", "edtStrategy", "Label4", "edtLineSize"}) {
        auto* part = bar->findChild<QWidget*>(name);
        QVERIFY2(part && part->isVisible(), name);
        // Within the bar's bevel, not under it.
        QVERIFY2(bar->contentsRect().contains(part->geometry()), name);
    }
    QCOMPARE(window->findChild<QLineEdit*>("edtLineSize")->text(), QString("5"));
}

MORVEL_UI_SUITE("geometry", MainWindowGeometryTest)

#include "MainWindowGeometryTest.moc"
