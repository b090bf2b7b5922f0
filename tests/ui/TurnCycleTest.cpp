#include <QLineEdit>
#include <QtTest>

#include "GameContents.h"
#include "ModalDriver.h"
#include "SuiteRegistry.h"
#include "UiActions.h"
#include "WindowSuite.h"
#include "engine/MorvelU.h"
#include "platform/widgets/DrawGrid.h"
#include "ui/MainU.h"

Q_DECLARE_METATYPE(QList<QPoint>)

// Turns played by clicking the board: which clicks play, and how a game ends.
class TurnCycleTest : public TWindowSuite {
    Q_OBJECT
private slots:

    void pressOnOneCellReleasedOnAnotherPlaysTheRelease();
    void releaseOffTheBoardPlaysNothing_data();
    void releaseOffTheBoardPlaysNothing();
    void pressOffTheBoardStartsNothing();
    void keyWithThePointerNeverMovedPlaysNothing();
    void arrowKeyPlaysTheCellUnderThePointer();
    void clickOnAnOccupiedCellChangesNothing();
    void gameEnds_data();
    void gameEnds();

private:
    TDrawGrid& Board() const { return *window->findChild<TDrawGrid*>("dgboard"); }
    QWidget* Cells() const { return Board().viewport(); }
    QString TurnShown() const { return window->findChild<QLineEdit*>("edtTurn")->text(); }
    void Click(int col, int row) {
        QTest::mouseClick(Cells(), Qt::LeftButton, Qt::NoModifier, CellCentre(Board(), col, row));
    }
    int Stones(std::int32_t code) const { return CellsHolding(*window->Game(), code); }
};

namespace {

bool LooksGreen(QRgb pixel) {
    return qGreen(pixel) > 150 && qRed(pixel) < 100 && qBlue(pixel) < 100;
}
bool LooksRed(QRgb pixel) {
    return qRed(pixel) > 150 && qGreen(pixel) < 100 && qBlue(pixel) < 100;
}

}  // namespace

void TurnCycleTest::pressOnOneCellReleasedOnAnotherPlaysTheRelease() {
    StartGame(*window, 10, 5);
    QTest::mousePress(Cells(), Qt::LeftButton, Qt::NoModifier, CellCentre(Board(), 2, 2));
    QTest::mouseMove(Cells(), CellCentre(Board(), 3, 2));
    QTest::mouseRelease(Cells(), Qt::LeftButton, Qt::NoModifier, CellCentre(Board(), 3, 3));
    QCOMPARE(window->Game()->GetCell(2, 2), 0);
    QCOMPARE(window->Game()->GetCell(3, 2), 0);
    QCOMPARE(window->Game()->GetCell(3, 3), cHuman);
    QCOMPARE(Stones(cComputer), 1);
    QCOMPARE(int(window->Game()->Turns().Count()), 1);
    QCOMPARE(window->Game()->Turns().Item(0).px, 3);
    QCOMPARE(window->Game()->Turns().Item(0).py, 3);
    QCOMPARE(TurnShown(), QString("2"));
}

void TurnCycleTest::releaseOffTheBoardPlaysNothing_data() {
    QTest::addColumn<QPoint>("release");
    QTest::newRow("column heading") << QPoint(3 * 18 + 8, 8);
    QTest::newRow("row heading") << QPoint(8, 3 * 18 + 8);
    QTest::newRow("corner") << QPoint(4, 4);
    QTest::newRow("beyond the last column") << QPoint(11 * 18 + 30, 5 * 18 + 8);
    QTest::newRow("beyond the last row") << QPoint(5 * 18 + 8, 11 * 18 + 30);
}

void TurnCycleTest::releaseOffTheBoardPlaysNothing() {
    QFETCH(QPoint, release);
    StartGame(*window, 10, 5);
    QTest::mousePress(Cells(), Qt::LeftButton, Qt::NoModifier, CellCentre(Board(), 4, 4));
    QTest::mouseRelease(Cells(), Qt::LeftButton, Qt::NoModifier, release);
    QCOMPARE(Stones(cHuman), 0);
    QCOMPARE(Stones(cComputer), 0);
    QCOMPARE(window->Game()->TurnNumber(), 1);
    QCOMPARE(TurnShown(), QString("1"));
}

void TurnCycleTest::pressOffTheBoardStartsNothing() {
    StartGame(*window, 10, 5);
    // Pressed over a heading, or over the empty area, and released over an empty cell.
    QTest::mousePress(Cells(), Qt::LeftButton, Qt::NoModifier, QPoint(5 * 18 + 8, 8));
    QTest::mouseRelease(Cells(), Qt::LeftButton, Qt::NoModifier, CellCentre(Board(), 5, 5));
    QTest::mousePress(Cells(), Qt::LeftButton, Qt::NoModifier, QPoint(11 * 18 + 30, 5 * 18 + 8));
    QTest::mouseRelease(Cells(), Qt::LeftButton, Qt::NoModifier, CellCentre(Board(), 6, 6));
    QCOMPARE(Stones(cHuman), 0);
    QCOMPARE(window->Game()->TurnNumber(), 1);
}

void TurnCycleTest::keyWithThePointerNeverMovedPlaysNothing() {
    StartGame(*window, 10, 5);
    Board().setFocus(Qt::TabFocusReason);
    QTest::keyClick(&Board(), Qt::Key_Down);
    QTest::keyClick(&Board(), Qt::Key_Right);
    QCOMPARE(Board().Col(), 2);
    QCOMPARE(Board().Row(), 2);
    QCOMPARE(Stones(cHuman), 0);
    QCOMPARE(window->Game()->TurnNumber(), 1);
}

void TurnCycleTest::arrowKeyPlaysTheCellUnderThePointer() {
    StartGame(*window, 10, 5);
    Board().setFocus(Qt::TabFocusReason);
    QTest::mouseMove(Cells(), CellCentre(Board(), 7, 3));
    QTest::keyClick(&Board(), Qt::Key_Down);
    // The cell under the pointer is played, not the grid's new current cell (1, 2).
    QCOMPARE(window->Game()->GetCell(7, 3), cHuman);
    QCOMPARE(window->Game()->GetCell(1, 2), 0);
    QCOMPARE(window->Game()->TurnNumber(), 2);
    // The pointer still rests over the stone just played: the next key changes nothing.
    QTest::keyClick(&Board(), Qt::Key_Down);
    QCOMPARE(window->Game()->TurnNumber(), 2);
    // A key that cannot move the current cell (already at the left edge) raises no click either.
    QTest::mouseMove(Cells(), CellCentre(Board(), 8, 8));
    QTest::keyClick(&Board(), Qt::Key_Left);
    QCOMPARE(window->Game()->GetCell(8, 8), 0);
    QTest::keyClick(&Board(), Qt::Key_End);
    QCOMPARE(window->Game()->GetCell(8, 8), cHuman);
}

void TurnCycleTest::clickOnAnOccupiedCellChangesNothing() {
    StartGame(*window, 10, 5);
    Click(5, 5);
    QCOMPARE(window->Game()->GetCell(6, 5), cComputer);
    Click(5, 5);
    Click(6, 5);
    QCOMPARE(Stones(cHuman), 1);
    QCOMPARE(Stones(cComputer), 1);
    QCOMPARE(window->Game()->TurnNumber(), 2);
    QCOMPARE(TurnShown(), QString("2"));
}

void TurnCycleTest::gameEnds_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("lineSize");
    QTest::addColumn<QList<QPoint>>("clicks");
    // The computer part of each turn record: its reply, (-1, -1) after a human win, (0, 0) when the
    // human's stone filled the board.
    QTest::addColumn<QList<QPoint>>("replies");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("emptyCellsLeft");

    // 3 x 3 boards with lines of 3 against the defensive computer.
    QTest::newRow("human completes row 2")
        << 3 << 3 << QList<QPoint>{{3, 1}, {2, 2}, {3, 2}, {1, 2}} << QList<QPoint>{{2, 1}, {1, 3}, {3, 3}, {-1, -1}}
        << "You are victorious!!!" << 2;
    QTest::newRow("computer completes the anti-diagonal")
        << 3 << 3 << QList<QPoint>{{1, 1}, {2, 1}, {1, 2}} << QList<QPoint>{{2, 2}, {3, 1}, {1, 3}}
        << "I am victorious!!!" << 3;
    QTest::newRow("ninth stone fills the board")
        << 3 << 3 << QList<QPoint>{{1, 1}, {2, 1}, {3, 2}, {2, 3}, {1, 3}}
        << QList<QPoint>{{2, 2}, {3, 1}, {1, 2}, {3, 3}, {0, 0}} << "Tie !!!" << 0;
    // 4 x 4 with lines of 4: the human's last stone closes the last open line with two cells empty;
    // the computer still replies before the tie is announced.
    QTest::newRow("tie with empty cells")
        << 4 << 4 << QList<QPoint>{{1, 1}, {3, 1}, {4, 1}, {1, 2}, {2, 2}, {2, 3}, {2, 4}}
        << QList<QPoint>{{2, 1}, {3, 2}, {4, 2}, {1, 3}, {3, 3}, {1, 4}, {3, 4}} << "Tie !!!" << 2;
}

void TurnCycleTest::gameEnds() {
    QFETCH(int, size);
    QFETCH(int, lineSize);
    QFETCH(QList<QPoint>, clicks);
    QFETCH(QList<QPoint>, replies);
    QFETCH(QString, message);
    QFETCH(int, emptyCellsLeft);

    StartGame(*window, size, lineSize);
    ModalDriver driver;
    // When the message opens, the stones of the turn must already be on the screen.
    const QPoint lastHuman = clicks.back();
    const QPoint lastReply = replies.back();
    bool humanStoneShown = false;
    bool replyShown = true;
    driver.OnEveryBox([&](const SeenBox&) {
        const QPoint humanPiece = Board().CellRect(lastHuman.x(), lastHuman.y()).topLeft() + QPoint(8, 8);
        humanStoneShown = LooksGreen(ScreenPixel(*Cells(), humanPiece));
        if (lastReply.x() > 0) {
            const QPoint replyPiece = Board().CellRect(lastReply.x(), lastReply.y()).topLeft() + QPoint(8, 8);
            replyShown = LooksRed(ScreenPixel(*Cells(), replyPiece));
        }
    });
    for (const QPoint& click : clicks) {
        Click(click.x(), click.y());
    }

    QCOMPARE(driver.boxes.size(), 1);
    QCOMPARE(driver.boxes[0].caption, QString("Message"));
    QCOMPARE(driver.boxes[0].text, message);
    QCOMPARE(driver.boxes[0].icon, QMessageBox::NoIcon);
    QCOMPARE(driver.boxes[0].buttons, QStringList{"OK"});
    QVERIFY(humanStoneShown);
    QVERIFY(replyShown);

    const tmorvelGame& game = *window->Game();
    QCOMPARE(int(game.Turns().Count()), int(clicks.size()));
    for (int i = 0; i < clicks.size(); ++i) {
        const TTurn turn = game.Turns().Item(i);
        QCOMPARE(QPoint(turn.px, turn.py), clicks[i]);
        QCOMPARE(QPoint(turn.sx, turn.sy), replies[i]);
        QCOMPARE(game.GetCell(clicks[i].x(), clicks[i].y()), cHuman);
        if (replies[i].x() > 0) {
            QCOMPARE(game.GetCell(replies[i].x(), replies[i].y()), cComputer);
        }
    }
    QCOMPARE(game.TurnNumber(), int(clicks.size()) + 1);
    QCOMPARE(TurnShown(), QString::number(clicks.size() + 1));
    QCOMPARE(Stones(0), emptyCellsLeft);

    // The game is over: every further click is ignored, on empty cells as well.
    for (int row = 1; row <= size; ++row) {
        for (int col = 1; col <= size; ++col) {
            Click(col, row);
        }
    }
    QCOMPARE(driver.boxes.size(), 1);
    QCOMPARE(int(game.Turns().Count()), int(clicks.size()));
    QCOMPARE(Stones(0), emptyCellsLeft);
    QCOMPARE(TurnShown(), QString::number(clicks.size() + 1));
}

MORVEL_UI_SUITE("turns", TurnCycleTest)

#include "TurnCycleTest.moc"
