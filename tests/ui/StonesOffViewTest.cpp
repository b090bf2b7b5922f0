#include <QScrollBar>
#include <QtTest>
#include <cmath>

#include "SuiteRegistry.h"
#include "UiActions.h"
#include "WindowSuite.h"
#include "engine/MorvelU.h"
#include "platform/widgets/DrawGrid.h"
#include "ui/MainU.h"
#include "ui/board/StoneArrow.h"

// With View > Marks on, the last stone of each side that lies off view gets an arrow in the side's
// colour at the edge of the board's area, pointing toward it; a click on the arrow brings the
// stone on view. A reply off view is scrolled as little as shows both last stones when they fit.
class StonesOffViewTest : public TWindowSuite {
    Q_OBJECT
private slots:
    void arrowsPointAtTheLastStonesOffView_data();
    void arrowsPointAtTheLastStonesOffView();
    void clickOnAnArrowBringsItsStoneOnView();
    void replyTooFarFromYourStoneIsShownAlone();

protected:
    void Shown() override;

private:
    TDrawGrid& Board() const { return *window->findChild<TDrawGrid*>("dgboard"); }
    TStoneArrow& Arrow(const char* name) const { return *window->findChild<TStoneArrow*>(name); }
    void Click(int col, int row) {
        QTest::mouseClick(Board().viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(Board(), col, row));
    }
    void ScrollTo(int left, int top) {
        Board().horizontalScrollBar()->setValue(left - 1);
        Board().verticalScrollBar()->setValue(top - 1);
    }
    bool OnView(QPoint cell) const { return Board().ScrolledArea().contains(Board().CellPlace(cell.x(), cell.y())); }
    // The arrow lies at the edge of the board's area and points at the cell's middle.
    void CheckPointsAt(TStoneArrow& arrow, QPoint cell, QRgb colour);
};

namespace {

QPoint LastHuman(const tmorvelGame& game) {
    const TTurn turn = game.Turns().Item(game.Turns().Count() - 1);
    return {turn.px, turn.py};
}

QPoint LastReply(const tmorvelGame& game) {
    const TTurn turn = game.Turns().Item(game.Turns().Count() - 1);
    return {turn.sx, turn.sy};
}

// The angle between two directions, in degrees from 0 to 180.
double AngleBetween(double a, double b) {
    double difference = std::fmod(std::abs(a - b), 2 * M_PI);
    if (difference > M_PI) {
        difference = 2 * M_PI - difference;
    }
    return difference * 180 / M_PI;
}

bool HasColour(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

void StonesOffViewTest::Shown() {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void StonesOffViewTest::CheckPointsAt(TStoneArrow& arrow, QPoint cell, QRgb colour) {
    QVERIFY(arrow.isVisible());
    const QRect area = Board().ScrolledArea();
    const QRect place = arrow.geometry();
    QVERIFY(area.contains(place));
    const int nearestEdge = std::min({place.left() - area.left(), area.right() - place.right(),
                                      place.top() - area.top(), area.bottom() - place.bottom()});
    QVERIFY2(nearestEdge <= 4, qPrintable(QString("%1 pixels from the edge").arg(nearestEdge)));
    const QPointF toward = QRectF(Board().CellPlace(cell.x(), cell.y())).center() - QRectF(place).center();
    const double angle = std::atan2(toward.y(), toward.x());
    QVERIFY2(AngleBetween(arrow.Angle(), angle) < 10,
             qPrintable(QString("points %1 degrees off").arg(AngleBetween(arrow.Angle(), angle))));
    QVERIFY(HasColour(arrow.grab().toImage(), colour));
}

void StonesOffViewTest::arrowsPointAtTheLastStonesOffView_data() {
    QTest::addColumn<QPoint>("scroll");
    QTest::newRow("stones up and to the left") << QPoint(60, 60);
    QTest::newRow("stones to the right") << QPoint(1, 40);
    QTest::newRow("stones below") << QPoint(40, 1);
    QTest::newRow("stones straight above") << QPoint(40, 50);
}

void StonesOffViewTest::arrowsPointAtTheLastStonesOffView() {
    QFETCH(QPoint, scroll);
    StartGame(*window, 99, 5);
    ChooseMenuItem(*window, "View1", "miMarks");
    ScrollTo(40, 40);
    Click(50, 45);
    const QPoint human = LastHuman(*window->Game());
    const QPoint reply = LastReply(*window->Game());
    QVERIFY(OnView(human) && OnView(reply));
    QVERIFY(!Arrow("arrowHuman").isVisible());
    QVERIFY(!Arrow("arrowComputer").isVisible());

    ScrollTo(scroll.x(), scroll.y());
    QVERIFY(!OnView(human) && !OnView(reply));
    CheckPointsAt(Arrow("arrowHuman"), human, 0x00D000);
    CheckPointsAt(Arrow("arrowComputer"), reply, 0xE00000);
    QVERIFY(!Arrow("arrowHuman").geometry().intersects(Arrow("arrowComputer").geometry()));

    // Marks off: no arrows; on again, they are back.
    ChooseMenuItem(*window, "View1", "miMarks");
    QVERIFY(!Arrow("arrowHuman").isVisible());
    QVERIFY(!Arrow("arrowComputer").isVisible());
    ChooseMenuItem(*window, "View1", "miMarks");
    QVERIFY(Arrow("arrowHuman").isVisible());
    // A new game has no last stones.
    StartGame(*window, 99, 5);
    QVERIFY(!Arrow("arrowHuman").isVisible());
    QVERIFY(!Arrow("arrowComputer").isVisible());
}

void StonesOffViewTest::clickOnAnArrowBringsItsStoneOnView() {
    StartGame(*window, 99, 5);
    ChooseMenuItem(*window, "View1", "miMarks");
    Click(5, 5);
    const QPoint human = LastHuman(*window->Game());
    const QPoint reply = LastReply(*window->Game());
    ScrollTo(50, 50);
    TStoneArrow& arrow = Arrow("arrowComputer");
    QVERIFY(arrow.isVisible());
    QTest::mouseClick(&arrow, Qt::LeftButton, Qt::NoModifier, arrow.rect().center());
    QVERIFY(OnView(reply));
    QVERIFY(!arrow.isVisible());
    // The click played nothing.
    QCOMPARE(window->Game()->TurnNumber(), 2);
    QCOMPARE(OnView(human), !Arrow("arrowHuman").isVisible());
}

// 99x99 with lines of 42: the stone at (3, 3) is answered some 55 cells away, farther than the
// window shows at once; the reply is shown, and the human's stone gets an arrow.
void StonesOffViewTest::replyTooFarFromYourStoneIsShownAlone() {
    StartGame(*window, 99, 42);
    ChooseMenuItem(*window, "View1", "miMarks");
    Click(3, 3);
    const QPoint reply = LastReply(*window->Game());
    QVERIFY(reply.x() - 3 >= Board().VisibleScrolledCols() || reply.y() - 3 >= Board().VisibleScrolledRows());
    QVERIFY(OnView(reply));
    QVERIFY(!OnView(QPoint(3, 3)));
    CheckPointsAt(Arrow("arrowHuman"), QPoint(3, 3), 0x00D000);
    QVERIFY(!Arrow("arrowComputer").isVisible());
}

MORVEL_UI_SUITE("offview", StonesOffViewTest)

#include "StonesOffViewTest.moc"
