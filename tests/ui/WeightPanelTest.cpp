#include <QLineEdit>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSet>
#include <QtTest>

#include "SuiteRegistry.h"
#include "UiActions.h"
#include "WindowSuite.h"
#include "engine/MorvelU.h"
#include "platform/widgets/DrawGrid.h"
#include "platform/widgets/StringGrid.h"
#include "ui/MainU.h"

// The weight panel as the player reads it with View > Weights on, and as it stays while hidden:
// texts made only for the cells on view, and drawn again only where they changed.
class WeightPanelTest : public TWindowSuite {
    Q_OBJECT
private slots:
    void textsAreMadeOnlyForTheCellsOnView();
};

namespace {

// The region of every paint of a widget, gathered.
class PaintedRegion : public QObject {
public:
    explicit PaintedRegion(QWidget& widget) { widget.installEventFilter(this); }
    QRegion region;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            region += static_cast<QPaintEvent*>(event)->region();
        }
        return QObject::eventFilter(watched, event);
    }
};

// A cell of the grid is on view when some of it lies in the client area.
bool OnView(const TStringGrid& grid, int col, int row) {
    return !grid.CellRect(col, row).isEmpty();
}

}  // namespace

void WeightPanelTest::textsAreMadeOnlyForTheCellsOnView() {
    TStringGrid grid;
    grid.resize(240, 200);
    grid.SetColCount(100);
    grid.SetRowCount(100);
    QSet<QPair<int, int>> asked;
    int changedCell = 0;
    grid.SetScrolledTexts([&](int col, int row) {
        asked.insert({col, row});
        return QString::number(col * 1000 + row + (col * 1000 + row == changedCell ? 5 : 0));
    });
    grid.SetCell(3, 0, "heading");
    grid.SetCell(3, 3, "ignored");
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QTRY_VERIFY(!asked.isEmpty());
    for (const auto& cell : asked) {
        QVERIFY2(OnView(grid, cell.first, cell.second), qPrintable(QString("%1,%2").arg(cell.first).arg(cell.second)));
    }
    QVERIFY(asked.contains({1, 1}));
    QVERIFY(asked.size() < 100);

    // When the source's texts change, only the cells whose text is new are drawn again.
    PaintedRegion painted(*grid.viewport());
    changedCell = 2003;
    grid.ScrolledTextsChanged();
    QTRY_VERIFY(!painted.region.isEmpty());
    QTest::qWait(10);
    QCOMPARE(painted.region, QRegion(grid.CellRect(2, 3)));
    changedCell = 0;

    // A scroll makes the texts of the cells it brings on view.
    asked.clear();
    grid.verticalScrollBar()->setValue(50);
    QTRY_VERIFY(asked.contains({1, 51}));
    for (const auto& cell : asked) {
        QVERIFY(OnView(grid, cell.first, cell.second));
    }

    // Read, a cell gives the source's text wherever it lies; the headings keep what was written.
    QCOMPARE(grid.Cell(99, 2), QString("99002"));
    QCOMPARE(grid.Cell(3, 3), QString("3003"));
    QCOMPARE(grid.Cell(3, 0), QString("heading"));
    grid.SetScrolledTexts(nullptr);
    QCOMPARE(grid.Cell(3, 3), QString());
}

MORVEL_UI_SUITE("panel", WeightPanelTest)

#include "WeightPanelTest.moc"
