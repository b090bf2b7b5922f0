#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include "ModalDriver.h"
#include "SuiteRegistry.h"
#include "UiActions.h"
#include "WindowSuite.h"
#include "engine/MorvelU.h"
#include "platform/widgets/DrawGrid.h"
#include "record/GameFile.h"
#include "ui/MainU.h"
#include "ui/OutcomeBox.h"

Q_DECLARE_METATYPE(QList<QRect>)

// The end of a game in view: the status bar says how the game ended before the box that says it
// opens, and the box opens where it covers none of the completed line, and none of the board where
// the window has room beside it.
class OutcomeBoxTest : public TWindowSuite {
    Q_OBJECT
private slots:
    void boxLeavesTheLineInView_data();
    void boxLeavesTheLineInView();
    void placeKeepsClearOfTheLine_data();
    void placeKeepsClearOfTheLine();
    void computersWinAndTieAreToldBeforeTheBox();

protected:
    void Prepare() override { QVERIFY(folder.isValid()); }
    void Shown() override;

private:
    TDrawGrid& Board() const { return *window->findChild<TDrawGrid*>("dgboard"); }
    QString GameState() const { return window->findChild<QLabel*>("lblGameState")->text(); }
    QRect OnScreen(const QRect& cell) const {
        return QRect(Board().viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }

    QTemporaryDir folder;
};

void OutcomeBoxTest::Shown() {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

namespace {

// What the player saw while the box was open: where it was and what the bar said.
struct TOpenBox {
    QRect place;
    QString text;
    QString bar;
};

// Holds every box open until its place and the bar are noted, then lets it close.
void NoteBoxes(ModalDriver& driver, QList<TOpenBox>& seen, const QLabel& bar) {
    driver.HoldBoxesUntil([&seen, &bar] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen.append(TOpenBox{box->frameGeometry(), box->text(), bar.text()});
        }
        return true;
    });
}

}  // namespace

void OutcomeBoxTest::boxLeavesTheLineInView_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QPoint>("middle");
    QTest::addColumn<QPoint>("step");
    // Whether the window has room for the box beside the board.
    QTest::addColumn<bool>("roomBeside");
    const QList<std::pair<const char*, QPoint>> steps{
        {"row", {1, 0}}, {"column", {0, 1}}, {"diagonal", {1, 1}}, {"anti-diagonal", {1, -1}}};
    // A 99x99 board fills the window (35 columns and 21 rows wholly on view): its lines near each edge of
    // the view and in its middle.
    const QList<std::pair<const char*, QPoint>> places{
        {"top", {18, 3}}, {"bottom", {18, 19}}, {"left", {3, 11}}, {"right", {33, 11}}, {"middle", {18, 11}}};
    for (const auto& [place, middle] : places) {
        for (const auto& [direction, step] : steps) {
            QTest::newRow(qPrintable(QString("99x99, %1 near the %2").arg(direction, place)))
                << 99 << middle << step << false;
        }
    }
    // Smaller boards leave room beside them.
    for (const auto& [direction, step] : steps) {
        QTest::newRow(qPrintable(QString("20x20, %1 in the middle").arg(direction)))
            << 20 << QPoint(10, 10) << step << true;
        QTest::newRow(qPrintable(QString("10x10, %1 at the edge").arg(direction)))
            << 10 << QPoint(3, 8) << step << true;
    }
}

// The human's four stones of the line are loaded and the fifth is clicked; the computer's replies
// lie far from them.
void OutcomeBoxTest::boxLeavesTheLineInView() {
    QFETCH(int, size);
    QFETCH(QPoint, middle);
    QFETCH(QPoint, step);
    QFETCH(bool, roomBeside);
    QList<QPoint> line;
    for (int k = -2; k <= 2; ++k) {
        line << middle + k * step;
    }
    tgameInfo record;
    record.setLineSize(5);
    record.setBoardSize(size);
    record.setStrategy(stgofensiveDefensive);
    for (int k = 0; k < 4; ++k) {
        // The replies along the bottom row, every other cell, away from every line tried here.
        record.Moves().Add(TTurn{line[k].x(), line[k].y(), size - 2 * k, size});
    }
    const QString path = QDir(folder.path()).filePath("almost.mvl");
    WriteGameFile(QFile::encodeName(path).toStdString(), record);
    ChooseMenuItem(*window, "View1", "miStatusBar");
    LoadGameFile(*window, path);
    QCOMPARE(GameState(), QString("Your turn."));

    ModalDriver driver;
    QList<TOpenBox> seen;
    NoteBoxes(driver, seen, *window->findChild<QLabel*>("lblGameState"));
    TDrawGrid& board = Board();
    for (const QPoint& cell : line) {
        QVERIFY2(board.viewport()->rect().contains(board.CellRect(cell.x(), cell.y())), "the line is on view");
    }
    QTest::mouseClick(board.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(board, line[4].x(), line[4].y()));
    QTRY_COMPARE(seen.size(), 1);
    QTRY_COMPARE(driver.boxes.size(), 1);
    QCOMPARE(seen[0].text, QString("You are victorious!!!"));
    QCOMPARE(driver.boxes[0].caption, QString("Message"));
    QCOMPARE(driver.boxes[0].buttons, QStringList{"OK"});
    QCOMPARE(seen[0].bar, QString("Game over: you won in 5 turns."));

    for (const QPoint& cell : line) {
        QVERIFY2(!seen[0].place.intersects(OnScreen(board.CellRect(cell.x(), cell.y()))),
                 qPrintable(QString("the box covers (%1, %2)").arg(cell.x()).arg(cell.y())));
    }
    if (roomBeside) {
        const QRect last = board.CellRect(size, size);
        const QRect cells = OnScreen(QRect(board.CellRect(0, 0).topLeft(), last.bottomRight()));
        QVERIFY2(!seen[0].place.intersects(cells), "the box covers the board");
        QVERIFY(window->geometry().contains(seen[0].place));
    }
    QCOMPARE(GameState(), QString("Game over: you won in 5 turns."));
}

void OutcomeBoxTest::placeKeepsClearOfTheLine_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("board");
    QTest::addColumn<QList<QRect>>("line");
    QTest::addColumn<QSize>("box");
    // What the place must keep clear of: the board as well ("board"), or only the line.
    QTest::addColumn<QString>("clearOf");
    const QSize box(220, 100);
    const auto row = [](QPoint first, int count) {
        QList<QRect> cells;
        for (int i = 0; i < count; ++i) {
            cells << QRect(first + QPoint(18 * i, 0), QSize(17, 17));
        }
        return cells;
    };
    QTest::newRow("room right of a small board")
        << QRect(100, 100, 686, 484) << QRect(105, 160, 200, 200) << row({150, 250}, 5) << box << "board";
    QTest::newRow("room below a wide board")
        << QRect(100, 100, 400, 700) << QRect(105, 160, 390, 390) << row({150, 400}, 5) << box << "board";
    QTest::newRow("a board that fills the window, line at the top")
        << QRect(100, 100, 686, 484) << QRect(105, 150, 676, 429) << row({300, 160}, 5) << box << "line";
    QTest::newRow("a board that fills the window, line at the bottom right")
        << QRect(100, 100, 686, 484) << QRect(105, 150, 676, 429) << row({600, 540}, 5) << box << "line";
    QTest::newRow("a window smaller than the box")
        << QRect(500, 500, 200, 150) << QRect(505, 550, 190, 95) << row({520, 560}, 5) << box << "line";
}

// The place worked out alone, for windows and boards of any shape.
void OutcomeBoxTest::placeKeepsClearOfTheLine() {
    QFETCH(QRect, frame);
    QFETCH(QRect, board);
    QFETCH(QList<QRect>, line);
    QFETCH(QSize, box);
    QFETCH(QString, clearOf);
    const QRect screen(0, 0, 1600, 1200);
    const QRect place(OutcomeBoxPlace(frame, board, std::vector<QRect>(line.begin(), line.end()), screen, box), box);
    for (const QRect& cell : line) {
        QVERIFY(!place.intersects(cell));
    }
    QVERIFY(screen.contains(place));
    if (clearOf == "board") {
        QVERIFY(!place.intersects(board));
        QVERIFY(frame.contains(place));
    }
}

// The computer's win and a tie are told by the bar before their boxes too: the 3 x 3 games of the
// turn cycle's tests, against the defensive computer.
void OutcomeBoxTest::computersWinAndTieAreToldBeforeTheBox() {
    ChooseMenuItem(*window, "View1", "miStatusBar");
    const QList<std::pair<QList<QPoint>, QString>> games{
        {{{1, 1}, {2, 1}, {1, 2}}, "Game over: the computer won in 3 turns."},
        {{{1, 1}, {2, 1}, {3, 2}, {2, 3}, {1, 3}}, "Game over: a tie after 5 turns."}};
    for (const auto& [clicks, bar] : games) {
        StartGame(*window, 3, 3);
        ModalDriver driver;
        QList<TOpenBox> seen;
        NoteBoxes(driver, seen, *window->findChild<QLabel*>("lblGameState"));
        for (const QPoint& cell : clicks) {
            QTest::mouseClick(Board().viewport(), Qt::LeftButton, Qt::NoModifier,
                              CellCentre(Board(), cell.x(), cell.y()));
        }
        QTRY_COMPARE(seen.size(), 1);
        QCOMPARE(seen[0].bar, bar);
        QCOMPARE(GameState(), bar);
        // A 3 x 3 board leaves the window room beside it.
        const QRect cells = OnScreen(QRect(Board().CellRect(0, 0).topLeft(), Board().CellRect(3, 3).bottomRight()));
        QVERIFY(!seen[0].place.intersects(cells));
        ActivateAgain(*window);
    }
}

MORVEL_UI_SUITE("outcome", OutcomeBoxTest)

#include "OutcomeBoxTest.moc"
