#include <QLineEdit>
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
// texts made only for the cells on view.
class WeightPanelTest : public TWindowSuite {
    Q_OBJECT
private slots:
    void textsAreMadeOnlyForTheCellsOnView();
};

namespace {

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
    grid.SetScrolledTexts([&](int col, int row) {
        asked.insert({col, row});
        return QString::number(col * 1000 + row);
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
    const int first = asked.size();
    QVERIFY(first < 100);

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
