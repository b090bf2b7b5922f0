#include <QAction>
#include <QImage>
#include <QtTest>
#include <cmath>

#include "SuiteRegistry.h"
#include "UiActions.h"
#include "WindowSuite.h"
#include "platform/widgets/DrawGrid.h"
#include "ui/MainU.h"

// The board's headings at every cell size, from the window's own pixels on a 99x99 board: at the
// smallest fitted cells (8 and 9 pixels), too small for two digits that read, every fifth number
// alone; at every other size every number, in the middle of its cell from the first zoom step on;
// nothing of a heading (its number, its silver) on its outline or beyond its cell. At the normal
// size the numbers stay at the cell's top-left corner (ui.look holds them pixel for pixel).
class HeadingsTest : public TWindowSuite {
    Q_OBJECT
private slots:
    void headingsReadAtEverySize_data();
    void headingsReadAtEverySize();

private:
    TDrawGrid& Board() const { return *window->findChild<TDrawGrid*>("dgboard"); }
    // Fits the board to the window, resized so that the fitted cells are side pixels.
    void FitTo(int side);
};

namespace {

constexpr QRgb cSilver = 0xFFC0C0C0;
constexpr QRgb cBlack = 0xFF000000;

// The box round the pixels of rect (within image) that are not silver; empty when all are.
QRect InkIn(const QImage& image, const QRect& rect) {
    QRect ink;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixel(x, y) != cSilver) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

bool AllBlack(const QImage& image, const QRect& rect) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixel(x, y) != cBlack) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

void HeadingsTest::FitTo(int side) {
    // Fitted, a 99x99 board's 100 cells and their lines take the room: side + 1 pixels each.
    const QSize room = Board().ClientRoom();
    const int wanted = 100 * (side + 1) + 50;
    window->resize(window->size() + QSize(wanted - room.width(), wanted - room.height()));
    if (!window->findChild<QAction*>("miFitToWindow")->isChecked()) {
        ChooseMenuItem(*window, "View1", "miFitToWindow");
    }
    QTRY_COMPARE(Board().DefaultColWidth(), side);
}

void HeadingsTest::headingsReadAtEverySize_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("zoomSteps");
    QTest::addColumn<int>("every");
    QTest::newRow("8 px, fitted") << 8 << -1 << 5;
    QTest::newRow("9 px, fitted") << 9 << -1 << 5;
    QTest::newRow("17 px, the normal size") << 17 << 0 << 1;
    QTest::newRow("34 px, three zoom steps") << 34 << 3 << 1;
    QTest::newRow("68 px, six zoom steps") << 68 << 6 << 1;
}

void HeadingsTest::headingsReadAtEverySize() {
    QFETCH(int, side);
    QFETCH(int, zoomSteps);
    QFETCH(int, every);
    StartGame(*window, 99, 5);
    TDrawGrid& board = Board();
    if (zoomSteps < 0) {
        FitTo(side);
    }
    for (int step = 0; step < zoomSteps; ++step) {
        ChooseMenuItem(*window, "View1", "miZoomIn");
    }
    QCOMPARE(board.DefaultColWidth(), side);
    // Two-digit numbers on view, whatever the size.
    board.SetLeftCol(90);
    board.SetTopRow(90);
    const QImage shot = board.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect view = shot.rect();
    const int outline = std::max(1, int(std::lround(side / 17.0)));

    int checked = 0;
    const auto check = [&](int col, int row) {
        const QRect cell = board.CellRect(col, row);
        if (cell.isEmpty() || !view.contains(cell.adjusted(0, 0, 1, 1))) {
            return;
        }
        const int number = row == 0 ? col : row;
        const QString name = QString("heading %1 at (%2, %3)").arg(number).arg(col).arg(row);
        const bool shown = number % every == 0;
        // The lines right of and below the cell are the grid's black.
        QVERIFY2(AllBlack(shot, QRect(cell.right() + 1, cell.top(), 1, cell.height() + 1)), qPrintable(name));
        QVERIFY2(AllBlack(shot, QRect(cell.left(), cell.bottom() + 1, cell.width() + 1, 1)), qPrintable(name));
        // A number shown alone among blank cells takes the whole cell; otherwise the outline stays
        // black all round, and the number keeps to the face inside it.
        const bool wholeCell = every > 1 && shown;
        const QRect face = wholeCell ? cell : cell.adjusted(outline, outline, -outline, -outline);
        if (!wholeCell && side != 17) {
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    if (!face.contains(x, y)) {
                        QVERIFY2(shot.pixel(x, y) == cBlack,
                                 qPrintable(name + QString(": the outline at (%1, %2)").arg(x).arg(y)));
                    }
                }
            }
        }
        const QRect ink = InkIn(shot, face);
        QVERIFY2(ink.isEmpty() != shown, qPrintable(name + (shown ? " shows no number" : " is not blank")));
        if (!shown) {
            return;
        }
        ++checked;
        // Digits at least 5 pixels high, as small as digits read.
        QVERIFY2(ink.height() >= 5, qPrintable(name + QString(": %1 pixels high").arg(ink.height())));
        if (side == 17) {
            // At the cell's top-left corner, as the headings always were.
            QVERIFY2(ink.left() - cell.left() <= 2 && ink.top() - cell.top() <= 3, qPrintable(name));
        } else {
            const QPointF offset = QRectF(ink).center() - QRectF(cell).center();
            QVERIFY2(std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1,
                     qPrintable(name + QString(": %1, %2 off the middle").arg(offset.x()).arg(offset.y())));
        }
    };
    // A failed check ends the test at its first fault.
    check(0, 0);
    for (int col = board.LeftCol(); col < board.ColCount() && !QTest::currentTestFailed(); ++col) {
        check(col, 0);
    }
    for (int row = board.TopRow(); row < board.RowCount() && !QTest::currentTestFailed(); ++row) {
        check(0, row);
    }
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY2(checked >= 3, qPrintable(QString("%1 numbers on view").arg(checked)));
}

MORVEL_UI_SUITE("headings", HeadingsTest)

#include "HeadingsTest.moc"
