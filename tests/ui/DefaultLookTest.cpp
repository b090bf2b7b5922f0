#include <QDir>
#include <QImage>
#include <QtTest>

#include "ModalDriver.h"
#include "SuiteRegistry.h"
#include "UiActions.h"
#include "WindowSuite.h"
#include "engine/MorvelU.h"
#include "platform/widgets/DrawGrid.h"
#include "ui/MainU.h"

Q_DECLARE_METATYPE(QList<QPoint>)

// The window with every View option off must look exactly as it did before those options existed:
// fixed games are played with real clicks, the client area below the menu bar is rendered
// offscreen and compared pixel for pixel with pictures taken from the program before the options
// were added (tests/ui/reference). MORVEL_WRITE_REFERENCE=1 writes the pictures instead.
class DefaultLookTest : public TWindowSuite {
    Q_OBJECT
private slots:

    void fixedGameLooksAsBefore_data();
    void fixedGameLooksAsBefore();

private:
    TDrawGrid& Board() const { return *window->findChild<TDrawGrid*>("dgboard"); }
};

namespace {

// Plays the first empty cell in reading order until a click is ignored (the game is over) or the
// turns run out; true when the game ended.
bool PlayFirstEmptyCells(TfrmMain& window, TDrawGrid& board, int turns) {
    for (int turn = 0; turn <= turns; ++turn) {
        const tmorvelGame& game = *window.Game();
        const int before = game.TurnNumber();
        bool clicked = false;
        for (int row = 1; row <= game.GetBoardSize() && !clicked; ++row) {
            for (int col = 1; col <= game.GetBoardSize() && !clicked; ++col) {
                if (game.GetCell(col, row) == 0 && !board.CellRect(col, row).isEmpty()) {
                    QTest::mouseClick(board.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(board, col, row));
                    clicked = true;
                }
            }
        }
        if (!clicked || game.TurnNumber() == before) {
            return true;
        }
    }
    return false;
}

}  // namespace

void DefaultLookTest::fixedGameLooksAsBefore_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("lineSize");
    QTest::addColumn<int>("styleIndex");
    QTest::addColumn<QList<QPoint>>("clicks");
    QTest::addColumn<int>("firstEmptyTurns");
    QTest::addColumn<QPoint>("scroll");
    // Every View option on while the turns are played, zoomed in after them, and all off and back
    // at actual size before the picture is taken.
    QTest::addColumn<bool>("optionsOnAndOff");
    QTest::newRow("10x10 three turns") << "game-10x10.png" << 10 << 5 << 0 << QList<QPoint>{{5, 5}, {6, 5}, {4, 4}} << 0
                                       << QPoint(0, 0) << false;
    QTest::newRow("10x10 three turns, options on and off")
        << "game-10x10.png" << 10 << 5 << 0 << QList<QPoint>{{5, 5}, {6, 5}, {4, 4}} << 0 << QPoint(0, 0) << true;
    // Played to its end, with the message boxes closed: a finished board draws as a running one.
    QTest::newRow("6x6 played to the end")
        << "game-6x6-over.png" << 6 << 5 << 1 << QList<QPoint>{} << 40 << QPoint(0, 0) << false;
    QTest::newRow("6x6 played to the end, options on and off")
        << "game-6x6-over.png" << 6 << 5 << 1 << QList<QPoint>{} << 40 << QPoint(0, 0) << true;
    // Two-digit headings and a board scrolled away from its first cells.
    QTest::newRow("99x99 scrolled") << "game-99x99-scrolled.png" << 99 << 5 << 1 << QList<QPoint>{{3, 3}, {4, 4}} << 0
                                    << QPoint(1, 2) << false;
    QTest::newRow("99x99 scrolled, options on and off")
        << "game-99x99-scrolled.png" << 99 << 5 << 1 << QList<QPoint>{{3, 3}, {4, 4}} << 0 << QPoint(1, 2) << true;
}

void DefaultLookTest::fixedGameLooksAsBefore() {
    QFETCH(QString, picture);
    QFETCH(int, size);
    QFETCH(int, lineSize);
    QFETCH(int, styleIndex);
    QFETCH(QList<QPoint>, clicks);
    QFETCH(int, firstEmptyTurns);
    QFETCH(QPoint, scroll);
    QFETCH(bool, optionsOnAndOff);

    const auto toggleOptions = [&] {
        for (const char* option : {"miMarks", "miWeights", "miDistinctPieces"}) {
            window->findChild<QAction*>(option)->trigger();
        }
    };
    StartGame(*window, size, lineSize, styleIndex);
    ModalDriver driver;
    TDrawGrid& board = Board();
    if (optionsOnAndOff) {
        toggleOptions();
    }
    for (const QPoint& cell : clicks) {
        QTest::mouseClick(board.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(board, cell.x(), cell.y()));
    }
    if (firstEmptyTurns > 0) {
        QVERIFY(PlayFirstEmptyCells(*window, board, firstEmptyTurns));
    }
    if (optionsOnAndOff) {
        window->findChild<QAction*>("miZoomIn")->trigger();
        window->findChild<QAction*>("miZoomIn")->trigger();
        toggleOptions();
        window->findChild<QAction*>("miActualSize")->trigger();
    }
    board.SetLeftCol(scroll.x() + 1);
    board.SetTopRow(scroll.y() + 1);
    QVERIFY(driver.unexpectedDialogs.isEmpty());

    const QImage shot = window->centralWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString path = QDir(MORVEL_UI_REFERENCE_DIR).filePath(picture);
    if (qEnvironmentVariableIntValue("MORVEL_WRITE_REFERENCE") == 1) {
        QVERIFY(shot.save(path));
        QSKIP("reference picture written");
    }
    QImage reference(path);
    QVERIFY2(!reference.isNull(), qPrintable(path));
    reference = reference.convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), reference.size());
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixel(x, y) != reference.pixel(x, y)) {
                if (differing++ == 0) {
                    first = QPoint(x, y);
                }
            }
        }
    }
    if (differing > 0) {
        shot.save(QDir(QDir::tempPath()).filePath("morvel-actual-" + picture));
    }
    QVERIFY2(differing == 0, qPrintable(QString("%1 pixels differ, the first at (%2, %3); the picture drawn is in %4")
                                            .arg(differing)
                                            .arg(first.x())
                                            .arg(first.y())
                                            .arg(QDir::tempPath())));
}

MORVEL_UI_SUITE("look", DefaultLookTest)

#include "DefaultLookTest.moc"
