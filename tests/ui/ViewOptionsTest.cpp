#include <QMenuBar>
#include <QPaintEvent>
#include <QRegion>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>
#include <algorithm>
#include <cstdlib>

#include "SuiteRegistry.h"
#include "UiActions.h"
#include "WindowSuite.h"
#include "engine/MorvelU.h"
#include "platform/widgets/DrawGrid.h"
#include "record/GameFile.h"
#include "ui/MainU.h"

struct Stone {
    int col;
    int row;
};

constexpr QRgb cWhite = 0xFFFFFFFF;
Q_DECLARE_METATYPE(QList<Stone>)

// The View menu's options, each checked against what it promises on the board: the marks on the
// last stones and on completed lines, the weight tint and its order, distinct pieces and zoom.
class ViewOptionsTest : public TWindowSuite {
    Q_OBJECT
protected:
    void Prepare() override { QVERIFY(folder.isValid()); }
    void Shown() override;

private slots:

    void viewMenuSitsBetweenFileAndHelp();
    void marksFollowTheLastStoneOfEachSide();
    void turnRepaintsOnlyTheCellsThatChanged_data();
    void turnRepaintsOnlyTheCellsThatChanged();
    void replyOutOfViewIsScrolledIntoView_data();
    void replyOutOfViewIsScrolledIntoView();
    void completedLineIsMarked_data();
    void completedLineIsMarked();
    void tintIsOrderedLikeTheWeights();
    void distinctPiecesDifferInLightnessAndShape();
    void wheelZoomKeepsTheCellUnderThePointer_data();
    void wheelZoomKeepsTheCellUnderThePointer();
    void zoomKeysStepThroughTheSizes();
    void ctrlWheelOverTheWeightPanelScrollsIt();

private:
    TDrawGrid& Board() const { return *window->findChild<TDrawGrid*>("dgboard"); }
    void Click(int col, int row) {
        QTest::mouseClick(Board().viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(Board(), col, row));
    }
    QImage Shot() const { return Board().viewport()->grab().toImage(); }
    // A pixel of a cell at (x, y) of its normal 17-pixel size.
    QRgb CellPixel(const QImage& shot, int col, int row, int x, int y) const {
        return shot.pixel(Board().CellRect(col, row).topLeft() + QPoint(x, y));
    }
    // The mark is a white ring round the stone's disc, where the piece's grey ring lies (1 and 14
    // pixels from the cell's left and top), and the disc keeps its colour inside it.
    bool HasMark(const QImage& shot, int col, int row) const {
        const QRgb centre = CellPixel(shot, col, row, 8, 8);
        return centre != cWhite && CellPixel(shot, col, row, 1, 8) == cWhite &&
               CellPixel(shot, col, row, 14, 8) == cWhite && CellPixel(shot, col, row, 8, 1) == cWhite &&
               CellPixel(shot, col, row, 8, 14) == cWhite;
    }
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier);
    // Turns the wheel over the board by notches (positive away from the player) with Ctrl held.
    void TurnWheel(QPoint point, int notches);

    QTemporaryDir folder;
};

void ViewOptionsTest::Shown() {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

namespace {

constexpr QRgb cGold = 0xFFFFD700;

int Luma(QRgb pixel) {
    return (299 * qRed(pixel) + 587 * qGreen(pixel) + 114 * qBlue(pixel)) / 1000;
}

// Notes the region of every paint of a widget.
class PaintRegions : public QObject {
public:
    explicit PaintRegions(QWidget& widget) { widget.installEventFilter(this); }
    QRegion painted;
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void ViewOptionsTest::Press(int key, Qt::KeyboardModifiers modifiers) {
    // Shortcuts reach the active window only; a dialog that has just closed may have taken that.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key(key), modifiers);
}

void ViewOptionsTest::TurnWheel(QPoint point, int notches) {
    QWidget* cells = Board().viewport();
    for (int i = 0; i < std::abs(notches); ++i) {
        QWheelEvent wheel(point, cells->mapToGlobal(point), QPoint(), QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(cells, &wheel);
    }
}

void ViewOptionsTest::viewMenuSitsBetweenFileAndHelp() {
    // Other menus may follow View; Help stays last.
    const QList<QAction*> menus = window->menuBar()->actions();
    QVERIFY(menus.size() >= 4);
    QCOMPARE(menus[0]->text(), QString("File"));
    QCOMPARE(menus[1]->text(), QString("Edit"));
    QCOMPARE(menus[2]->text(), QString("View"));
    QCOMPARE(menus.last()->text(), QString("Help"));
    QCOMPARE(window->findChild<QAction*>("miMarks")->shortcut(), QKeySequence("Ctrl+M"));
    QCOMPARE(window->findChild<QAction*>("miWeights")->shortcut(), QKeySequence("Ctrl+Shift+W"));
    QCOMPARE(window->findChild<QAction*>("miDistinctPieces")->text(), QString("Distinct Pieces"));
    QCOMPARE(window->findChild<QAction*>("miDistinctPieces")->shortcut(), QKeySequence("Ctrl+D"));
    for (const char* name : {"miMarks", "miWeights", "miDistinctPieces"}) {
        QVERIFY(window->findChild<QAction*>(name)->isCheckable());
        QVERIFY(!window->findChild<QAction*>(name)->isChecked());
    }
}

void ViewOptionsTest::marksFollowTheLastStoneOfEachSide() {
    StartGame(*window, 10, 5);
    Press(Qt::Key_M);
    QVERIFY(window->findChild<QAction*>("miMarks")->isChecked());
    // The default board's first stone at (5, 5) is answered at (6, 5).
    Click(5, 5);
    QCOMPARE(window->Game()->GetCell(6, 5), cComputer);
    QImage shot = Shot();
    QVERIFY(HasMark(shot, 5, 5));
    QVERIFY(HasMark(shot, 6, 5));

    Click(2, 2);
    const TTurn reply = window->Game()->Turns().Item(1);
    shot = Shot();
    QVERIFY(HasMark(shot, 2, 2));
    QVERIFY(HasMark(shot, reply.sx, reply.sy));
    // The former last stones show their plain discs again.
    QVERIFY(!HasMark(shot, 5, 5));
    QCOMPARE(QColor(CellPixel(shot, 5, 5, 8, 8)), QColor(0x00, 0xD0, 0x00));
    QCOMPARE(QColor(CellPixel(shot, 6, 5, 8, 8)), QColor(0xE0, 0x00, 0x00));

    // Off again: no mark anywhere.
    Press(Qt::Key_M);
    shot = Shot();
    QVERIFY(!HasMark(shot, 2, 2));
    QVERIFY(!HasMark(shot, reply.sx, reply.sy));
}

void ViewOptionsTest::replyOutOfViewIsScrolledIntoView_data() {
    QTest::addColumn<bool>("marksOn");
    QTest::newRow("marks on") << true;
    QTest::newRow("marks off: the board stays put") << false;
}

void ViewOptionsTest::replyOutOfViewIsScrolledIntoView() {
    QFETCH(bool, marksOn);
    StartGame(*window, 99, 5);
    if (marksOn) {
        Press(Qt::Key_M);
    }
    TDrawGrid& board = Board();
    board.SetLeftCol(20);
    board.SetTopRow(20);
    // The last column wholly on view: a first stone there is answered beside it, out of view.
    int lastCol = board.LeftCol();
    while (board.viewport()->rect().contains(board.CellRect(lastCol + 1, 30))) {
        ++lastCol;
    }
    const int left = board.LeftCol();
    const int top = board.TopRow();
    Click(lastCol, 30);
    const TTurn turn = window->Game()->Turns().Item(0);
    QCOMPARE(turn.px, lastCol);
    QVERIFY2(turn.sx > lastCol, "the reply was expected beyond the last column on view");
    if (marksOn) {
        QVERIFY(board.viewport()->rect().contains(board.CellRect(turn.sx, turn.sy)));
        // Just enough: the reply is in the last column on view now, and the rows did not move.
        QVERIFY(!board.viewport()->rect().contains(board.CellRect(turn.sx + 1, turn.sy)));
        QCOMPARE(board.TopRow(), top);
        QVERIFY(HasMark(Shot(), turn.sx, turn.sy));
    } else {
        QCOMPARE(board.LeftCol(), left);
        QCOMPARE(board.TopRow(), top);
    }
}

void ViewOptionsTest::turnRepaintsOnlyTheCellsThatChanged_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("marksOn");
    QTest::addColumn<bool>("cursorOn");
    QTest::addColumn<bool>("focusElsewhere");
    QTest::newRow("10x10") << 10 << false << false << false;
    QTest::newRow("99x99") << 99 << false << false << false;
    QTest::newRow("99x99, marks on") << 99 << true << false << false;
    // The press moves the keyboard cursor from the last stone to the cell pressed.
    QTest::newRow("99x99, keyboard cursor on") << 99 << false << true << false;
    // The press gives the board the focus, which changes no cell.
    QTest::newRow("99x99, the focus elsewhere") << 99 << false << false << true;
}

void ViewOptionsTest::turnRepaintsOnlyTheCellsThatChanged() {
    QFETCH(int, size);
    QFETCH(bool, marksOn);
    QFETCH(bool, cursorOn);
    QFETCH(bool, focusElsewhere);
    StartGame(*window, size, 5);
    if (marksOn) {
        Press(Qt::Key_M);
    }
    Click(5, 5);
    const TTurn first = window->Game()->Turns().Item(0);
    // Switched on, the cursor starts on the last stone, the computer's reply.
    if (cursorOn) {
        Press(Qt::Key_K);
    }
    TDrawGrid& board = Board();
    if (focusElsewhere) {
        window->findChild<QWidget*>("edtTurn")->setFocus(Qt::MouseFocusReason);
        QVERIFY(!board.hasFocus());
    }
    QTest::qWait(20);  // every paint the first turn left pending is done

    // A cell owns the line to its right and below.
    const auto cell = [&](int col, int row) { return board.CellRect(col, row).adjusted(0, 0, 1, 1); };
    PaintRegions regions(*board.viewport());
    QTest::mousePress(board.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(board, 3, 7));
    QTest::qWait(20);
    QVERIFY(board.hasFocus());
    QCOMPARE(regions.painted, cursorOn ? QRegion(cell(first.sx, first.sy)) + cell(3, 7) : QRegion());
    regions.painted = QRegion();
    regions.paints = 0;
    QTest::mouseRelease(board.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(board, 3, 7));
    QTest::qWait(20);
    const TTurn second = window->Game()->Turns().Item(1);

    QRegion expected = QRegion(cell(3, 7)) + cell(second.sx, second.sy);
    if (marksOn) {
        expected += QRegion(cell(first.px, first.py)) + cell(first.sx, first.sy);
    }
    QVERIFY(regions.paints >= 1);
    QCOMPARE(regions.painted, expected);
}

void ViewOptionsTest::completedLineIsMarked_data() {
    QTest::addColumn<QList<Stone>>("turns");  // human, computer, human, computer, ...; (-1, -1) no reply
    QTest::addColumn<QList<Stone>>("line");
    QTest::newRow("the human's row") << QList<Stone>{{2, 2}, {2, 8}, {3, 2}, {3, 8}, {4, 2},
                                                     {4, 8}, {5, 2}, {5, 8}, {6, 2}, {-1, -1}}
                                     << QList<Stone>{{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}};
    QTest::newRow("the computer's diagonal")
        << QList<Stone>{{1, 10}, {1, 1}, {3, 9}, {2, 2}, {5, 9}, {3, 3}, {7, 9}, {4, 4}, {9, 9}, {5, 5}}
        << QList<Stone>{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
}

void ViewOptionsTest::completedLineIsMarked() {
    QFETCH(QList<Stone>, turns);
    QFETCH(QList<Stone>, line);
    tmorvelGame played(10, 5);
    for (int i = 0; i + 1 < turns.size(); i += 2) {
        played.PlaceStone(turns[i].col, turns[i].row, cHuman);
        if (turns[i + 1].col > 0) {
            played.PlaceStone(turns[i + 1].col, turns[i + 1].row, cComputer);
        }
        played.AddTurn(turns[i].col, turns[i].row, turns[i + 1].col, turns[i + 1].row);
    }
    tgameInfo record;
    record.GetGameInfo(played);
    const QString path = QDir(folder.path()).filePath("finished.mvl");
    WriteGameFile(QFile::encodeName(path).toStdString(), record);

    ChooseMenuItem(*window, "View1", "miMarks");
    LoadGameFile(*window, path);
    QCOMPARE(window->Game()->TurnNumber(), int(turns.size() / 2) + 1);
    const QImage shot = Shot();
    int framed = 0;
    for (int row = 1; row <= 10; ++row) {
        for (int col = 1; col <= 10; ++col) {
            // The frame lies on the cell's outline.
            const bool inLine =
                std::any_of(line.begin(), line.end(), [&](Stone s) { return s.col == col && s.row == row; });
            QCOMPARE(CellPixel(shot, col, row, 0, 8) == cGold, inLine);
            QCOMPARE(CellPixel(shot, col, row, 8, 16) == cGold, inLine);
            framed += inLine ? 1 : 0;
        }
    }
    QCOMPARE(framed, 5);
    // The last stones carry their marks as well.
    const Stone human = turns[turns.size() - 2];
    QVERIFY(HasMark(shot, human.col, human.row));
}

void ViewOptionsTest::tintIsOrderedLikeTheWeights() {
    StartGame(*window, 10, 5);
    Press(Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(window->findChild<QWidget*>("pnlWeight")->isVisible());
    Click(5, 5);
    Click(4, 6);
    const tmorvelGame& game = *window->Game();
    const QImage shot = Shot();
    struct Seen {
        double weight;
        QRgb face;
    };
    std::vector<Seen> cells;
    for (int row = 1; row <= 10; ++row) {
        for (int col = 1; col <= 10; ++col) {
            if (game.GetCell(col, row) == 0 && !Board().CellRect(col, row).isEmpty()) {
                cells.push_back(Seen{game.GetWeight(col, row), CellPixel(shot, col, row, 8, 8)});
            }
        }
    }
    QVERIFY(cells.size() > 50);
    std::sort(cells.begin(), cells.end(), [](const Seen& a, const Seen& b) { return a.weight < b.weight; });
    QVERIFY(cells.front().weight < cells.back().weight);
    for (std::size_t i = 1; i < cells.size(); ++i) {
        if (cells[i].weight == cells[i - 1].weight) {
            QCOMPARE(cells[i].face, cells[i - 1].face);
        } else {
            QVERIFY2(Luma(cells[i].face) >= Luma(cells[i - 1].face), qPrintable(QString::number(cells[i].weight)));
        }
    }
    // The scale runs from dark violet to light yellow over the empty cells, and no face is the
    // plain silver.
    QVERIFY(Luma(cells.back().face) - Luma(cells.front().face) > 120);
    QCOMPARE(QColor(cells.front().face), QColor(0x44, 0x01, 0x54));
    QCOMPARE(QColor(cells.back().face), QColor(0xFD, 0xE7, 0x25));
    for (const Seen& cell : cells) {
        QVERIFY(cell.face != QColor(0xC0, 0xC0, 0xC0).rgb());
    }
    // The computer's chosen cell is outlined.
    const TTurn reply = game.Turns().Item(1);
    QCOMPARE(CellPixel(shot, reply.sx, reply.sy, 0, 8), cWhite);
    QVERIFY(CellPixel(shot, reply.px, reply.py, 0, 8) != cWhite);
}

void ViewOptionsTest::distinctPiecesDifferInLightnessAndShape() {
    StartGame(*window, 10, 5);
    Click(5, 5);
    ChooseMenuItem(*window, "View1", "miDistinctPieces");
    const QImage shot = Shot();
    // The human's light disc against the computer's dark square.
    QVERIFY(Luma(CellPixel(shot, 5, 5, 8, 8)) > 190);
    QVERIFY(Luma(CellPixel(shot, 6, 5, 8, 8)) < 60);
    QVERIFY(Luma(CellPixel(shot, 5, 5, 8, 8)) - Luma(CellPixel(shot, 6, 5, 8, 8)) > 150);
    // From the middle, a disc reaches as far straight up as it does towards the corner only in
    // fewer pixel steps (a step on the diagonal is 1.4 pixels long); a square reaches as far in both.
    const auto reach = [&](int col, int row, int dx, int dy, QRgb face) {
        int steps = 0;
        while (steps < 8 && CellPixel(shot, col, row, 8 + steps * dx, 8 + steps * dy) == face) {
            ++steps;
        }
        return steps;
    };
    const QRgb human = CellPixel(shot, 5, 5, 8, 8);
    const QRgb computer = CellPixel(shot, 6, 5, 8, 8);
    QVERIFY(reach(5, 5, -1, -1, human) < reach(5, 5, 0, -1, human));
    QVERIFY(reach(6, 5, -1, -1, computer) >= reach(6, 5, 0, -1, computer));
    QVERIFY(reach(6, 5, 0, -1, computer) >= 3);

    // Ctrl+D turns them off again, and on.
    Press(Qt::Key_D);
    QVERIFY(!window->findChild<QAction*>("miDistinctPieces")->isChecked());
    QCOMPARE(QColor(CellPixel(Shot(), 5, 5, 8, 8)), QColor(0x00, 0xD0, 0x00));
    Press(Qt::Key_D);
    QVERIFY(window->findChild<QAction*>("miDistinctPieces")->isChecked());
    QCOMPARE(CellPixel(Shot(), 5, 5, 8, 8), human);
}

void ViewOptionsTest::wheelZoomKeepsTheCellUnderThePointer_data() {
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<int>("notches");
    QTest::addColumn<int>("size");
    QTest::newRow("one notch in") << QPoint(20, 15) << 1 << 21;
    QTest::newRow("three notches in") << QPoint(30, 12) << 3 << 34;
    QTest::newRow("all the way in") << QPoint(24, 22) << 9 << 68;
    QTest::newRow("first cell beside the headings") << QPoint(10, 5) << 2 << 26;
}

void ViewOptionsTest::wheelZoomKeepsTheCellUnderThePointer() {
    QFETCH(QPoint, cell);
    QFETCH(int, notches);
    QFETCH(int, size);
    StartGame(*window, 99, 5);
    TDrawGrid& board = Board();
    board.SetLeftCol(10);
    board.SetTopRow(5);
    const QPoint point = board.CellRect(cell.x(), cell.y()).topLeft() + QPoint(12, 9);
    QCOMPARE(board.MouseCoord(point.x(), point.y()).col, cell.x());
    TurnWheel(point, notches);
    QCOMPARE(board.CellRect(cell.x(), cell.y()).size(), QSize(size, size));
    QCOMPARE(board.MouseCoord(point.x(), point.y()).col, cell.x());
    QCOMPARE(board.MouseCoord(point.x(), point.y()).row, cell.y());
    // The headings grow with the cells.
    QCOMPARE(board.CellRect(0, cell.y()).height(), size);
    // And back out, the cell still under the pointer.
    TurnWheel(point, -notches);
    QCOMPARE(board.CellRect(cell.x(), cell.y()).size(), QSize(17, 17));
    QCOMPARE(board.MouseCoord(point.x(), point.y()).col, cell.x());
    QCOMPARE(board.MouseCoord(point.x(), point.y()).row, cell.y());
    // Clicking there plays that cell.
    QTest::mouseClick(board.viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QCOMPARE(window->Game()->GetCell(cell.x(), cell.y()), cHuman);
}

void ViewOptionsTest::zoomKeysStepThroughTheSizes() {
    StartGame(*window, 10, 5);
    TDrawGrid& board = Board();
    const int normalFont = board.font().pixelSize();
    QCOMPARE(normalFont, 11);
    const QList<int> sizes{21, 26, 34, 43, 51, 68, 68};
    for (int i = 0; i < sizes.size(); ++i) {
        Press(i % 2 == 0 ? Qt::Key_Equal : Qt::Key_Plus);
        QCOMPARE(board.CellRect(board.LeftCol(), board.TopRow()).width(), sizes[i]);
    }
    QCOMPARE(board.font().pixelSize(), 44);
    QVERIFY(!window->findChild<QAction*>("miZoomIn")->isEnabled());
    Press(Qt::Key_Minus);
    QCOMPARE(board.CellRect(board.LeftCol(), board.TopRow()).width(), 51);
    QCOMPARE(board.font().pixelSize(), 33);
    Press(Qt::Key_0);
    QCOMPARE(board.CellRect(board.LeftCol(), board.TopRow()).width(), 17);
    QCOMPARE(board.font().pixelSize(), 11);
    QVERIFY(!window->findChild<QAction*>("miZoomOut")->isEnabled());
    Press(Qt::Key_Minus);
    QCOMPARE(board.CellRect(board.LeftCol(), board.TopRow()).width(), 17);
}

void ViewOptionsTest::ctrlWheelOverTheWeightPanelScrollsIt() {
    StartGame(*window, 99, 5);
    ChooseMenuItem(*window, "View1", "miWeights");
    auto& weights = *window->findChild<TCustomGrid*>("sgweight");
    QCOMPARE(weights.TopRow(), 1);
    const QPoint point = weights.viewport()->rect().center();
    QWheelEvent wheel(point, weights.viewport()->mapToGlobal(point), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(weights.viewport(), &wheel);
    QVERIFY(weights.TopRow() > 1);
    QCOMPARE(weights.DefaultColWidth(), 23);
    QCOMPARE(Board().DefaultColWidth(), 17);
}

MORVEL_UI_SUITE("view", ViewOptionsTest)

#include "ViewOptionsTest.moc"
