#include <QBackingStore>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "SuiteRegistry.h"
#include "UiActions.h"
#include "Waits.h"
#include "WindowSuite.h"
#include "engine/MorvelU.h"
#include "platform/widgets/DrawGrid.h"
#include "platform/widgets/StringGrid.h"
#include "record/GameFile.h"
#include "ui/MainU.h"

// The weight panel as the player reads it with View > Weights on, and as it stays while hidden:
// texts made only for the cells on view, and drawn again only where they changed.
class WeightPanelTest : public TWindowSuite {
    Q_OBJECT
private slots:
    void textsAreMadeOnlyForTheCellsOnView();
    void panelShowsTheChoiceBehindThePosition();
    void textsFitTheirColumnsAndBoxes_data();
    void textsFitTheirColumnsAndBoxes();
    void tintOnTheScreenIsTheTintOfAFreshDrawing();

protected:
    void Prepare() override { QVERIFY(folder.isValid()); }
    void Shown() override;

private:
    TDrawGrid& Board() const { return *window->findChild<TDrawGrid*>("dgboard"); }
    TStringGrid& Weights() const { return *window->findChild<TStringGrid*>("sgweight"); }
    QString Box(const char* name) const { return window->findChild<QLineEdit*>(name)->text(); }
    void Click(int col, int row) {
        QTest::mouseClick(Board().viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(Board(), col, row));
    }
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        ActivateAgain(*window);
        QTest::keyClick(window.get(), Qt::Key(key), modifiers);
    }
    // Every text of the panel beyond its headings, and the two Highest boxes.
    QStringList Texts() const;
    QImage BoardShot() const { return Board().viewport()->grab().toImage(); }

    QTemporaryDir folder;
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

// What the last paints left of a widget in its window's backing store, in device pixels: what the
// window system shows.
QImage OnScreen(QWidget& widget) {
    const auto* image = dynamic_cast<const QImage*>(widget.window()->backingStore()->paintDevice());
    if (!image) {
        return QImage();
    }
    const qreal ratio = image->devicePixelRatio();
    const QPoint corner = widget.mapTo(widget.window(), QPoint(0, 0));
    const QRect device(qRound(corner.x() * ratio), qRound(corner.y() * ratio), qRound(widget.width() * ratio),
                       qRound(widget.height() * ratio));
    return image->copy(device).convertToFormat(QImage::Format_RGB32);
}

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
    QTRY_VERIFY2_WITH_TIMEOUT(!asked.isEmpty(), "the grid asks for the texts of the cells on view", cEventWait);
    for (const auto& cell : asked) {
        QVERIFY2(OnView(grid, cell.first, cell.second), qPrintable(QString("%1,%2").arg(cell.first).arg(cell.second)));
    }
    QVERIFY(asked.contains({1, 1}));
    QVERIFY(asked.size() < 100);

    // When the source's texts change, only the cells whose text is new are drawn again.
    PaintedRegion painted(*grid.viewport());
    changedCell = 2003;
    grid.ScrolledTextsChanged();
    QTRY_VERIFY2_WITH_TIMEOUT(!painted.region.isEmpty(), "the changed texts are painted", cEventWait);
    QTest::qWait(10);
    QCOMPARE(painted.region, QRegion(grid.CellRect(2, 3)));
    changedCell = 0;

    // A scroll makes the texts of the cells it brings on view.
    asked.clear();
    grid.verticalScrollBar()->setValue(50);
    QTRY_VERIFY2_WITH_TIMEOUT(asked.contains({1, 51}), "the scroll asks for the texts it brings on view", cEventWait);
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

void WeightPanelTest::Shown() {
    ActivateAgain(*window);
}

QStringList WeightPanelTest::Texts() const {
    const TStringGrid& grid = Weights();
    QStringList texts;
    for (int row = 1; row < grid.RowCount(); ++row) {
        for (int col = 1; col < grid.ColCount(); ++col) {
            texts << grid.Cell(col, row);
        }
    }
    texts << Box("edtHighestCoord") << Box("edtHighestValue");
    return texts;
}

// What the panel and the board showed right after each turn, when the move choice had just run,
// they show again when that position comes back by Undo, Redo or Load Game; before the first
// reply there is nothing to show. Hidden, the panel holds the texts of the game's own choice.
void WeightPanelTest::panelShowsTheChoiceBehindThePosition() {
    ChooseMenuItem(*window, "View1", "miWeights");
    StartGame(*window, 10, 5, 1);
    const QStringList empty = Texts();
    QCOMPARE(empty.size(), 102);
    QVERIFY(std::all_of(empty.begin(), empty.end(), [](const QString& text) { return text.isEmpty(); }));
    const QImage untinted = BoardShot();

    QList<QStringList> texts;
    QList<QImage> boards;
    for (const QPoint& cell : {QPoint(5, 5), QPoint(4, 6), QPoint(7, 3)}) {
        Click(cell.x(), cell.y());
        texts << Texts();
        boards << BoardShot();
    }
    QCOMPARE(window->Game()->TurnNumber(), 4);
    QVERIFY(texts[2] != texts[1]);
    QVERIFY(!texts[2].contains(QString()));

    Press(Qt::Key_Z);
    QCOMPARE(Texts(), texts[1]);
    QCOMPARE(BoardShot(), boards[1]);
    Press(Qt::Key_Z);
    QCOMPARE(Texts(), texts[0]);
    QCOMPARE(BoardShot(), boards[0]);
    Press(Qt::Key_Y);
    QCOMPARE(Texts(), texts[1]);
    Press(Qt::Key_Y);
    QCOMPARE(Texts(), texts[2]);
    QCOMPARE(BoardShot(), boards[2]);

    tgameInfo record;
    record.GetGameInfo(*window->Game());
    const QString path = QDir(folder.path()).filePath("three turns.mvl");
    WriteGameFile(QFile::encodeName(path).toStdString(), record);
    StartGame(*window, 10, 5, 1);
    QCOMPARE(Texts(), empty);
    QCOMPARE(BoardShot(), untinted);
    LoadGameFile(*window, path);
    QCOMPARE(Texts(), texts[2]);
    QCOMPARE(BoardShot(), boards[2]);

    // Hidden, the panel holds the loaded game's own weights, which no move choice has set, and the
    // Highest boxes what the last reply chosen in the window put there.
    ChooseMenuItem(*window, "View1", "miWeights");
    QStringList hidden = Texts();
    const QString zero = QString(" 0.00").replace('.', QLocale().decimalPoint());
    for (int i = 0; i < 100; ++i) {
        QCOMPARE(hidden[i], zero);
    }
    QCOMPARE(hidden.mid(100), texts[2].mid(100));
    ChooseMenuItem(*window, "View1", "miWeights");
    QCOMPARE(Texts(), texts[2]);

    // A turn shows the game's own choice again, shown or hidden alike.
    Click(2, 9);
    const QStringList fourth = Texts();
    ChooseMenuItem(*window, "View1", "miWeights");
    QCOMPARE(Texts(), fourth);
}

void WeightPanelTest::textsFitTheirColumnsAndBoxes_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("lineSize");
    QTest::addColumn<int>("turns");
    QTest::newRow("10x10, line 5") << 10 << 5 << 6;
    // Long lines make the largest weights, with three digits before the point.
    QTest::newRow("99x99, line 42") << 99 << 42 << 4;
}

void WeightPanelTest::textsFitTheirColumnsAndBoxes() {
    QFETCH(int, size);
    QFETCH(int, lineSize);
    QFETCH(int, turns);
    ChooseMenuItem(*window, "View1", "miWeights");
    StartGame(*window, size, lineSize, 1);
    for (int turn = 0; turn < turns; ++turn) {
        Click(2 + turn, 3);
    }
    TStringGrid& grid = Weights();
    const QFontMetrics metrics(grid.font());
    for (int row = 0; row < grid.RowCount(); ++row) {
        for (int col = 0; col < grid.ColCount(); ++col) {
            const QString text = grid.Cell(col, row);
            // Drawn from 2 pixels into the cell, the text ends inside it.
            QVERIFY2(2 + metrics.horizontalAdvance(text) < grid.DefaultColWidth(), qPrintable(text));
            QVERIFY(2 + metrics.height() <= grid.DefaultRowHeight());
        }
    }
    auto* bar = window->findChild<QWidget*>("pnlHigh");
    auto* panel = window->findChild<QWidget*>("pnlWeight");
    for (const char* name : {"edtHighestCoord", "edtHighestValue"}) {
        auto& box = *window->findChild<QLineEdit*>(name);
        QVERIFY(!box.text().isEmpty());
        // The whole text shows: with the cursor at its end, its first character is still at the
        // box's left edge, not scrolled away.
        box.setCursorPosition(box.text().size());
        QVERIFY2(box.inputMethodQuery(Qt::ImCursorRectangle).toRect().right() < box.width(), name);
        QCOMPARE(box.cursorPositionAt(QPoint(4, box.height() / 2)), 0);
        QVERIFY2(box.geometry().right() < bar->width() - 1, name);
    }
    QVERIFY(bar->geometry().right() < panel->width());
    QCOMPARE(panel->geometry().right() + 1, window->findChild<QWidget*>("splMain")->geometry().left());
}

// A turn repaints only the cells whose tint changed; what is left on the screen must be what a
// drawing of the whole board gives.
void WeightPanelTest::tintOnTheScreenIsTheTintOfAFreshDrawing() {
    ChooseMenuItem(*window, "View1", "miWeights");
    StartGame(*window, 40, 5, 1);
    QWidget& cells = *Board().viewport();
    for (const QPoint& cell : {QPoint(20, 20), QPoint(21, 21), QPoint(5, 30), QPoint(30, 8), QPoint(19, 22)}) {
        Click(cell.x(), cell.y());
        QTest::qWait(10);
        const QImage screen = OnScreen(cells);
        const QImage fresh = cells.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(screen.size(), fresh.size());
        QVERIFY2(screen == fresh, qPrintable(QString("after the stone at (%1, %2)").arg(cell.x()).arg(cell.y())));
    }
}

MORVEL_UI_SUITE("panel", WeightPanelTest)

#include "WeightPanelTest.moc"
