#include <QAction>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

#include "GameContents.h"
#include "ModalDriver.h"
#include "SuiteRegistry.h"
#include "UiActions.h"
#include "WindowSuite.h"
#include "engine/MorvelU.h"
#include "platform/widgets/DrawGrid.h"
#include "ui/MainU.h"

// View > Keyboard Cursor: a cell the keys move and Enter or Space play, and the keys as they were
// with the cursor off. Run also at device pixel ratios 1.5 and 2 (QT_SCALE_FACTOR).
class KeyboardCursorTest : public TWindowSuite {
    Q_OBJECT
private slots:

    void cursorIsOffAtStart();
    void keysMoveTheCursorWithoutPlaying_data();
    void keysMoveTheCursorWithoutPlaying();
    void enterAndSpacePlayTheCursorsCell_data();
    void enterAndSpacePlayTheCursorsCell();
    void cursorStaysInViewOnABigBoard();
    void cursorTurnedOnBeforeTheGameHasTheKeys();
    void cursorStartsOnTheLastStone();
    void keysAreAsBeforeWithTheCursorOff();
    void cursorIsDrawnInWholeDevicePixels();

private:
    TDrawGrid& Board() const { return *window->findChild<TDrawGrid*>("dgboard"); }
    QWidget* Cells() const { return Board().viewport(); }
    QAction& CursorItem() const { return *window->findChild<QAction*>("miKeyboardCursor"); }
    void ToggleCursor() { ChooseMenuItem(*window, "View1", "miKeyboardCursor"); }
    void Press(const QString& keys) {
        for (const QString& key : keys.split(' ', Qt::SkipEmptyParts)) {
            const QKeyCombination combination = QKeySequence(key)[0];
            QTest::keyClick(&Board(), combination.key(), combination.keyboardModifiers());
        }
    }
    int Stones() const { return StonesOn(*window->Game()); }
};

namespace {

// The cursor's frame is white at its edge, dashed and black inside; with Marks and Weights off
// nothing else on the board is pure white.
bool IsWhite(QRgb pixel) {
    return (pixel & 0xFFFFFF) == 0xFFFFFF;
}

bool IsSilver(QRgb pixel) {
    return (pixel & 0xFFFFFF) == 0xC0C0C0;
}

// A cell's rectangle in the device pixels of a picture of the grid.
QRect DeviceCell(const TDrawGrid& board, int col, int row, double ratio) {
    const QRect cell = board.CellRect(col, row);
    return QRect(QPoint(qRound(cell.left() * ratio), qRound(cell.top() * ratio)),
                 QPoint(qRound((cell.right() + 1) * ratio) - 1, qRound((cell.bottom() + 1) * ratio) - 1));
}

// The cells whose picture holds the cursor's white.
QList<QPoint> CellsShowingTheCursor(TDrawGrid& board) {
    const QImage image = board.viewport()->grab().toImage();
    const double ratio = image.devicePixelRatio();
    QList<QPoint> found;
    for (int row = 1; row < board.RowCount(); ++row) {
        for (int col = 1; col < board.ColCount(); ++col) {
            if (board.CellRect(col, row).isEmpty()) {
                continue;
            }
            const QRect cell = DeviceCell(board, col, row, ratio) & image.rect();
            bool white = false;
            for (int y = cell.top(); y <= cell.bottom() && !white; ++y) {
                for (int x = cell.left(); x <= cell.right() && !white; ++x) {
                    white = IsWhite(image.pixel(x, y));
                }
            }
            if (white) {
                found << QPoint(col, row);
            }
        }
    }
    return found;
}

}  // namespace

void KeyboardCursorTest::cursorIsOffAtStart() {
    QVERIFY(CursorItem().isCheckable());
    QVERIFY(!CursorItem().isChecked());
    StartGame(*window, 10, 5);
    QVERIFY(!Board().KeyboardCursor());
    QVERIFY(CellsShowingTheCursor(Board()).isEmpty());
}

void KeyboardCursorTest::keysMoveTheCursorWithoutPlaying_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QPoint>("cursor");
    // The cursor starts in the middle of the empty board, on (5, 5); the whole 10 x 10 board is on
    // view, so a page goes to the edge.
    QTest::newRow("arrows") << "Right Right Down" << QPoint(7, 6);
    QTest::newRow("arrows stop at the edge") << "Ctrl+Home Left Up Right Left Left" << QPoint(1, 1);
    QTest::newRow("End") << "Down End" << QPoint(10, 6);
    QTest::newRow("Home") << "Down End Home" << QPoint(1, 6);
    QTest::newRow("Ctrl+End") << "Ctrl+End" << QPoint(10, 10);
    QTest::newRow("Ctrl+Home") << "Ctrl+End Left Ctrl+Home" << QPoint(1, 1);
    QTest::newRow("PgDown") << "Right PgDown" << QPoint(6, 10);
    QTest::newRow("PgUp") << "Ctrl+End PgUp" << QPoint(10, 1);
}

// The pointer rests on an empty cell, which every one of these keys would have played with the
// cursor off.
void KeyboardCursorTest::keysMoveTheCursorWithoutPlaying() {
    QFETCH(QString, keys);
    QFETCH(QPoint, cursor);
    StartGame(*window, 10, 5);
    ToggleCursor();
    QVERIFY(CursorItem().isChecked());
    QVERIFY(Board().hasFocus());
    QCOMPARE(CellsShowingTheCursor(Board()), QList<QPoint>{QPoint(5, 5)});
    QTest::mouseMove(Cells(), CellCentre(Board(), 7, 3));
    Press(keys);
    QCOMPARE(QPoint(Board().Col(), Board().Row()), cursor);
    QCOMPARE(CellsShowingTheCursor(Board()), QList<QPoint>{cursor});
    QCOMPARE(Stones(), 0);
    QCOMPARE(window->Game()->TurnNumber(), 1);
    QCOMPARE(window->findChild<QLineEdit*>("edtTurn")->text(), QString("1"));
}

void KeyboardCursorTest::enterAndSpacePlayTheCursorsCell_data() {
    QTest::addColumn<QString>("key");
    QTest::newRow("Return") << "Return";
    QTest::newRow("keypad Enter") << "Enter";
    QTest::newRow("Space") << "Space";
}

// The same turn as a click on the cell: the computer's reply is the one the engine gives for a
// stone there, and the pointer, resting elsewhere, plays nothing.
void KeyboardCursorTest::enterAndSpacePlayTheCursorsCell() {
    QFETCH(QString, key);
    StartGame(*window, 10, 5);
    ToggleCursor();
    QTest::mouseMove(Cells(), CellCentre(Board(), 8, 8));
    Press("Ctrl+Home Right Right Right Down Down Down Down Down");
    QCOMPARE(QPoint(Board().Col(), Board().Row()), QPoint(4, 6));
    if (key == "Enter") {
        QTest::keyClick(&Board(), Qt::Key_Enter, Qt::KeypadModifier);
    } else {
        Press(key);
    }

    tmorvelGame expected(10, 5);
    expected.PlaceStone(4, 6, cHuman);
    std::int32_t replyX = 0;
    std::int32_t replyY = 0;
    QVERIFY(expected.ChooseMove(replyX, replyY));
    const tmorvelGame& game = *window->Game();
    QCOMPARE(game.GetCell(4, 6), cHuman);
    QCOMPARE(game.GetCell(replyX, replyY), cComputer);
    QCOMPARE(Stones(), 2);
    QCOMPARE(game.GetCell(8, 8), 0);
    QCOMPARE(int(game.Turns().Count()), 1);
    QCOMPARE(game.Turns().Item(0).sx, replyX);
    QCOMPARE(window->findChild<QLineEdit*>("edtTurn")->text(), QString("2"));

    // The cell is taken now: playing it again changes nothing.
    Press(key == "Enter" ? "Space" : key);
    QCOMPARE(int(game.Turns().Count()), 1);
    QCOMPARE(QPoint(Board().Col(), Board().Row()), QPoint(4, 6));
}

void KeyboardCursorTest::cursorStaysInViewOnABigBoard() {
    StartGame(*window, 99, 5);
    ToggleCursor();
    Press("Ctrl+End");
    QVERIFY(Board().LeftCol() > 1);
    QVERIFY(Board().TopRow() > 1);
    QCOMPARE(CellsShowingTheCursor(Board()), QList<QPoint>{QPoint(99, 99)});
    Press("Ctrl+Home");
    QCOMPARE(Board().LeftCol(), 1);
    QCOMPARE(Board().TopRow(), 1);
    Press("PgDown PgDown");
    const int row = Board().Row();
    QVERIFY(row > 2);
    QVERIFY(!Board().CellRect(1, row).isEmpty());
    QCOMPARE(CellsShowingTheCursor(Board()), QList<QPoint>{QPoint(1, row)});

    // Scrolled away with the scroll bar, the cursor's cell is brought back before it is played.
    Board().horizontalScrollBar()->setValue(Board().horizontalScrollBar()->maximum());
    QVERIFY(Board().CellRect(1, row).isEmpty());
    Press("Return");
    QCOMPARE(window->Game()->GetCell(1, row), cHuman);
    QVERIFY(!Board().CellRect(1, row).isEmpty());
    QCOMPARE(window->Game()->TurnNumber(), 2);
}

// Turned on before the first game, the cursor shows with the board, which takes the keys, and a
// new game starts with it in the middle of its empty board.
void KeyboardCursorTest::cursorTurnedOnBeforeTheGameHasTheKeys() {
    ToggleCursor();
    StartGame(*window, 10, 5);
    QVERIFY(Board().hasFocus());
    QCOMPARE(CellsShowingTheCursor(Board()), QList<QPoint>{QPoint(5, 5)});
    Press("Right Space");
    QCOMPARE(window->Game()->GetCell(6, 5), cHuman);
    QCOMPARE(window->Game()->TurnNumber(), 2);
    // The next game starts with the cursor in its middle again.
    Press("Down Down End");
    StartGame(*window, 13, 5);
    QCOMPARE(QPoint(Board().Col(), Board().Row()), QPoint(7, 7));
    QCOMPARE(CellsShowingTheCursor(Board()), QList<QPoint>{QPoint(7, 7)});
}

// Switched on, the cursor starts on the last stone played, wherever the last click was (also a
// click on a taken cell, which plays nothing): the computer's reply, or the human's stone that won.
void KeyboardCursorTest::cursorStartsOnTheLastStone() {
    StartGame(*window, 10, 5);
    QTest::mouseClick(Cells(), Qt::LeftButton, Qt::NoModifier, CellCentre(Board(), 5, 5));
    const TTurn reply = window->Game()->Turns().Item(0);
    QTest::mouseClick(Cells(), Qt::LeftButton, Qt::NoModifier, CellCentre(Board(), 5, 5));
    QCOMPARE(int(window->Game()->Turns().Count()), 1);
    ToggleCursor();
    QCOMPARE(QPoint(Board().Col(), Board().Row()), QPoint(reply.sx, reply.sy));
    QCOMPARE(CellsShowingTheCursor(Board()), QList<QPoint>{QPoint(reply.sx, reply.sy)});
    // Off and on again after the human's winning stone on a 3 x 3 board (the turn cycle's game).
    ToggleCursor();
    StartGame(*window, 3, 3);
    ModalDriver driver;
    for (const QPoint& cell : {QPoint(3, 1), QPoint(2, 2), QPoint(3, 2), QPoint(1, 2)}) {
        QTest::mouseClick(Cells(), Qt::LeftButton, Qt::NoModifier, CellCentre(Board(), cell.x(), cell.y()));
    }
    QCOMPARE(driver.boxes.size(), 1);
    QTest::mouseClick(Cells(), Qt::LeftButton, Qt::NoModifier, CellCentre(Board(), 3, 3));
    ActivateAgain(*window);
    ToggleCursor();
    QCOMPARE(QPoint(Board().Col(), Board().Row()), QPoint(1, 2));
}

// Turned off again, the cursor leaves no trace: the board looks as before and every key does
// what it did before (an arrow plays the cell under the pointer, Enter and Space nothing).
void KeyboardCursorTest::keysAreAsBeforeWithTheCursorOff() {
    StartGame(*window, 10, 5);
    const QImage untouched = Cells()->grab().toImage();
    ToggleCursor();
    Press("Ctrl+Home Right Down");
    ToggleCursor();
    QVERIFY(!CursorItem().isChecked());
    QVERIFY(!Board().KeyboardCursor());
    QCOMPARE(Cells()->grab().toImage(), untouched);

    Board().setFocus(Qt::TabFocusReason);
    QTest::mouseMove(Cells(), CellCentre(Board(), 7, 3));
    Press("Return Enter Space");
    QCOMPARE(Stones(), 0);
    QCOMPARE(QPoint(Board().Col(), Board().Row()), QPoint(2, 2));
    Press("Down");
    QCOMPARE(window->Game()->GetCell(7, 3), cHuman);
    QCOMPARE(window->Game()->GetCell(2, 3), 0);
    QCOMPARE(window->Game()->TurnNumber(), 2);
}

// The frame has the same whole number of device pixels on every side, at least two pixels of the
// cell wide, and no pixel of the cell is a blend of its colours.
void KeyboardCursorTest::cursorIsDrawnInWholeDevicePixels() {
    StartGame(*window, 10, 5);
    ToggleCursor();
    Press("Ctrl+Home Right Down");
    const QImage image = Cells()->grab().toImage();
    const double ratio = image.devicePixelRatio();
    const QRect device = DeviceCell(Board(), 2, 2, ratio);
    const QPoint middle = device.center();
    // The frame's pixels from an edge of the cell inwards, up to the cell's silver.
    auto frame = [&](QPoint at, QPoint step) {
        int pixels = 0;
        for (; device.contains(at) && !IsSilver(image.pixel(at)); at += step) {
            ++pixels;
        }
        return pixels;
    };
    const int left = frame(QPoint(device.left(), middle.y()), QPoint(1, 0));
    QVERIFY(left >= qRound(2 * ratio));
    QCOMPARE(frame(QPoint(device.right(), middle.y()), QPoint(-1, 0)), left);
    QCOMPARE(frame(QPoint(middle.x(), device.top()), QPoint(0, 1)), left);
    QCOMPARE(frame(QPoint(middle.x(), device.bottom()), QPoint(0, -1)), left);
    bool white = false;
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            white = white || IsWhite(pixel);
            const bool known = IsWhite(pixel) || IsSilver(pixel) || (pixel & 0xFFFFFF) == 0;
            QVERIFY2(known, qPrintable(QString("blended pixel at (%1, %2)").arg(x).arg(y)));
        }
    }
    QVERIFY(white);
}

MORVEL_UI_SUITE("cursor", KeyboardCursorTest)

#include "KeyboardCursorTest.moc"
