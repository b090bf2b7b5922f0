#include <QAction>
#include <QLabel>
#include <QtTest>

#include "SuiteRegistry.h"
#include "UiActions.h"
#include "Waits.h"
#include "WindowSuite.h"
#include "engine/MorvelU.h"
#include "platform/widgets/DrawGrid.h"
#include "ui/MainU.h"

// View > Fit to Window: the largest cells from 8 to 68 pixels that show the whole board in the
// board's area, centred there; a resize fits again, and a zoom switches it off.
class FitToWindowTest : public TWindowSuite {
    Q_OBJECT
private slots:
    void boardFillsTheWindowCentred_data();
    void boardFillsTheWindowCentred();
    void zoomSwitchesItOff_data();
    void zoomSwitchesItOff();

protected:
    void Shown() override;

private:
    TDrawGrid& Board() const { return *window->findChild<TDrawGrid*>("dgboard"); }
    QAction& Item(const char* name) const { return *window->findChild<QAction*>(name); }
    int CellSize() const { return Board().DefaultColWidth(); }
    void Press(int key) { QTest::keyClick(window.get(), Qt::Key(key), Qt::ControlModifier); }
    // Checks the cells against the board's area: the largest size that shows every cell, headings
    // included, within 8 to 68 pixels, and the board in the middle of the area.
    void CheckFitted(int size);
};

void FitToWindowTest::Shown() {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void FitToWindowTest::CheckFitted(int size) {
    TDrawGrid& board = Board();
    QWidget& area = *board.viewport();
    const int cell = CellSize();
    QCOMPARE(board.DefaultRowHeight(), cell);
    QVERIFY(cell >= 8 && cell <= 68);
    // Every cell owns the line to its right and below it.
    const int extent = (size + 1) * (cell + 1);
    const int room = std::min(board.ClientRoom().width(), board.ClientRoom().height());
    if (extent > room) {
        // Too large even for the smallest cells: it scrolls.
        QCOMPARE(cell, 8);
        return;
    }
    // A pixel more and it would not fit, unless the cells are as large as they get.
    QVERIFY(cell == 68 || (size + 1) * (cell + 2) > room);
    const QRect corner = board.CellRect(0, 0);
    const QRect last = board.CellRect(size, size);
    QVERIFY(area.rect().contains(last.adjusted(0, 0, 1, 1)));
    QCOMPARE(board.LeftCol(), 1);
    QCOMPARE(board.TopRow(), 1);
    const int left = corner.left();
    const int right = area.width() - (last.right() + 2);
    const int top = corner.top();
    const int bottom = area.height() - (last.bottom() + 2);
    QVERIFY2(std::abs(left - right) <= 1, qPrintable(QString("%1 left, %2 right").arg(left).arg(right)));
    QVERIFY2(std::abs(top - bottom) <= 1, qPrintable(QString("%1 above, %2 below").arg(top).arg(bottom)));
}

void FitToWindowTest::boardFillsTheWindowCentred_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QSize>("firstWindow");
    QTest::addColumn<QSize>("secondWindow");
    QTest::newRow("3x3") << 3 << QSize(686, 484) << QSize(1600, 1150);
    QTest::newRow("10x10") << 10 << QSize(686, 484) << QSize(1600, 1150);
    QTest::newRow("99x99") << 99 << QSize(1600, 1150) << QSize(686, 484);
}

void FitToWindowTest::boardFillsTheWindowCentred() {
    QFETCH(int, size);
    QFETCH(QSize, firstWindow);
    QFETCH(QSize, secondWindow);
    window->resize(firstWindow);
    StartGame(*window, size, size == 3 ? 3 : 5);
    QVERIFY(Item("miFitToWindow").isCheckable());
    QVERIFY(!Item("miFitToWindow").isChecked());
    QCOMPARE(Item("miFitToWindow").shortcut(), QKeySequence("Ctrl+9"));
    Press(Qt::Key_9);
    QVERIFY(Item("miFitToWindow").isChecked());
    CheckFitted(size);
    const int firstSize = CellSize();

    // A click plays the cell under the pointer, wherever the board lies now.
    QTest::mouseClick(Board().viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(Board(), 2, 2));
    QCOMPARE(window->Game()->GetCell(2, 2), cHuman);

    window->resize(secondWindow);
    QTRY_VERIFY2_WITH_TIMEOUT(CellSize() != firstSize || firstSize == 68, "the board fits the resized window",
                              cEventWait);
    CheckFitted(size);
    QVERIFY(Item("miFitToWindow").isChecked());

    // A new game of another size is fitted too.
    StartGame(*window, 7, 5);
    CheckFitted(7);

    // Switched off, the cells take their normal size again.
    Press(Qt::Key_9);
    QVERIFY(!Item("miFitToWindow").isChecked());
    QCOMPARE(CellSize(), 17);
    QCOMPARE(Board().CellRect(0, 0).topLeft(), QPoint(0, 0));
}

void FitToWindowTest::zoomSwitchesItOff_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("direction");
    QTest::newRow("Zoom In") << int(Qt::Key_Equal) << 1;
    QTest::newRow("Zoom Out") << int(Qt::Key_Minus) << -1;
    QTest::newRow("Actual Size") << int(Qt::Key_0) << 0;
}

// The zoom goes on from the fitted size to the zoom step next to it.
void FitToWindowTest::zoomSwitchesItOff() {
    QFETCH(int, key);
    QFETCH(int, direction);
    StartGame(*window, 10, 5);
    ChooseMenuItem(*window, "View1", "miFitToWindow");
    QVERIFY(Item("miFitToWindow").isChecked());
    const int fitted = CellSize();
    QVERIFY(fitted > 21 && fitted < 68);
    // The zoom steps' sizes: 1, 1.25, 1.5, 2, 2.5, 3 and 4 times 17 pixels.
    const QList<int> steps{17, 21, 26, 34, 43, 51, 68};
    int expected = 17;
    if (direction > 0) {
        expected = *std::find_if(steps.begin(), steps.end(), [&](int step) { return step > fitted; });
    } else if (direction < 0) {
        expected = *std::find_if(steps.rbegin(), steps.rend(), [&](int step) { return step < fitted; });
    }
    Press(key);
    QVERIFY(!Item("miFitToWindow").isChecked());
    QCOMPARE(CellSize(), expected);
    QCOMPARE(Board().Centred(), false);
    // A resize leaves the cells as they are now.
    window->resize(window->width() + 200, window->height() + 200);
    QTest::qWait(20);
    QCOMPARE(CellSize(), expected);
}

MORVEL_UI_SUITE("fit", FitToWindowTest)

#include "FitToWindowTest.moc"
