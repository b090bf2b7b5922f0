#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include "GameContents.h"
#include "ModalDriver.h"
#include "SuiteRegistry.h"
#include "UiActions.h"
#include "WindowSuite.h"
#include "engine/MorvelU.h"
#include "platform/widgets/DrawGrid.h"
#include "record/GameFile.h"
#include "ui/MainU.h"
#include "ui/MoveList.h"

Q_DECLARE_METATYPE(QList<QPoint>)

// View > Moves: a row per turn, the turns taken back greyed after the position shown, and a row
// picked takes the game to its turn as Undo and Redo would.
class MoveListTest : public TWindowSuite {
    Q_OBJECT
private slots:
    void listIsOffAtStartAndShowsEveryTurn();
    void stepsThroughTheGameAsUndoAndRedo_data();
    void stepsThroughTheGameAsUndoAndRedo();
    void aStoneOnAnEarlierTurnGoesOnFromThere();
    void listFollowsNewAndLoadedGames();

protected:
    void Prepare() override { QVERIFY(folder.isValid()); }
    void Shown() override;

private:
    TDrawGrid& Board() const { return *window->findChild<TDrawGrid*>("dgboard"); }
    TMoveList& List() const { return *window->findChild<TMoveList*>("pnlMoves"); }
    QTreeView& Rows() const { return *window->findChild<QTreeView*>("sgMoves"); }
    void Click(int col, int row) {
        QTest::mouseClick(Board().viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(Board(), col, row));
    }
    void ClickRow(int row) {
        QTreeView& rows = Rows();
        const QRect place = rows.visualRect(rows.model()->index(row, 1));
        QTest::mouseClick(rows.viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
    }
    void ShowList() { ChooseMenuItem(*window, "View1", "miMoves"); }
    // The rows as the player reads them.
    QStringList Texts() const {
        QStringList texts;
        for (int row = 0; row < List().RowCount(); ++row) {
            texts << List().Text(row, 0) + " " + List().Text(row, 1) + " " + List().Text(row, 2);
        }
        return texts;
    }

    QTemporaryDir folder;
};

void MoveListTest::Shown() {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void MoveListTest::listIsOffAtStartAndShowsEveryTurn() {
    QAction& item = *window->findChild<QAction*>("miMoves");
    QVERIFY(item.isCheckable());
    QVERIFY(!item.isChecked());
    QVERIFY(!List().isVisible());
    StartGame(*window, 3, 3);
    QVERIFY(!List().isVisible());
    const QSize board = Board().size();
    ShowList();
    QVERIFY(List().isVisible());
    // Beside the board, which gives up the room.
    QVERIFY(List().geometry().left() > Board().geometry().right());
    QVERIFY(Board().width() < board.width());
    QCOMPARE(List().RowCount(), 0);
    QCOMPARE(List().CurrentRow(), -1);

    // The human wins on the fourth turn of this 3 x 3 game (the turn cycle's tests work out the
    // replies): no reply on the last row.
    ModalDriver driver;
    for (const QPoint& cell : {QPoint(3, 1), QPoint(2, 2), QPoint(3, 2), QPoint(1, 2)}) {
        Click(cell.x(), cell.y());
    }
    QCOMPARE(driver.boxes.size(), 1);
    QCOMPARE(Texts(), (QStringList{"1 (3,1) (2,1)", "2 (2,2) (1,3)", "3 (3,2) (3,3)", "4 (1,2) "}));
    QCOMPARE(List().CurrentRow(), 3);
    QVERIFY(!List().IsTakenBack(3));

    ShowList();
    QVERIFY(!List().isVisible());
    QTRY_COMPARE(Board().size(), board);
}

void MoveListTest::stepsThroughTheGameAsUndoAndRedo_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("lineSize");
    QTest::addColumn<QList<QPoint>>("clicks");
    // Steps: a row clicked ("3"), or a key in the list ("Up", "Down", "Home", "End").
    QTest::addColumn<QStringList>("steps");
    // The number of turns on the board after each step.
    QTest::addColumn<QList<int>>("turns");
    QTest::newRow("10x10, open") << 10 << 5 << QList<QPoint>{{5, 5}, {4, 4}, {7, 2}, {1, 9}, {9, 9}}
                                 << QStringList{"2", "Up", "Up", "Down", "End", "Home", "4"}
                                 << QList<int>{3, 2, 1, 2, 5, 1, 5};
    QTest::newRow("3x3, won") << 3 << 3 << QList<QPoint>{{3, 1}, {2, 2}, {3, 2}, {1, 2}}
                              << QStringList{"Home", "Down", "End", "1", "Up", "3"} << QList<int>{1, 2, 4, 2, 1, 4};
    QTest::newRow("3x3, tied on a full board") << 3 << 3 << QList<QPoint>{{1, 1}, {2, 1}, {3, 2}, {2, 3}, {1, 3}}
                                               << QStringList{"0", "End", "Up", "2"} << QList<int>{1, 5, 4, 3};
}

// Each step leaves the game as many presses of Undo or Redo would, in a second window played the
// same way; Redo then goes on from there as it would.
void MoveListTest::stepsThroughTheGameAsUndoAndRedo() {
    QFETCH(int, size);
    QFETCH(int, lineSize);
    QFETCH(QList<QPoint>, clicks);
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, turns);
    std::unique_ptr<TfrmMain> reference = ShowMainWindow();
    QVERIFY(reference);
    StartGame(*reference, size, lineSize);
    ShowList();
    StartGame(*window, size, lineSize);
    ModalDriver driver;
    TDrawGrid& referenceBoard = *reference->findChild<TDrawGrid*>("dgboard");
    for (const QPoint& cell : clicks) {
        Click(cell.x(), cell.y());
        QTest::mouseClick(referenceBoard.viewport(), Qt::LeftButton, Qt::NoModifier,
                          CellCentre(referenceBoard, cell.x(), cell.y()));
    }
    const std::vector<std::array<std::int32_t, 4>> all = TurnsOf(*window->Game());
    const QStringList texts = Texts();
    QCOMPARE(List().RowCount(), int(all.size()));
    QCOMPARE(TurnsOf(*reference->Game()), all);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));

    for (int i = 0; i < steps.size(); ++i) {
        const QString& step = steps[i];
        bool number = false;
        const int row = step.toInt(&number);
        if (number) {
            ClickRow(row);
        } else {
            QTest::keyClick(&Rows(), QKeySequence(step)[0].key());
        }
        const int shown = turns[i];
        const QString at = QString("after %1").arg(step);
        QVERIFY2(int(window->Game()->Turns().Count()) == shown, qPrintable(at));
        while (int(reference->Game()->Turns().Count()) > shown) {
            reference->findChild<QAction*>("miUndo")->trigger();
        }
        while (int(reference->Game()->Turns().Count()) < shown) {
            reference->findChild<QAction*>("miRedo")->trigger();
        }
        QCOMPARE(TurnsOf(*window->Game()), TurnsOf(*reference->Game()));
        QCOMPARE(BoardOf(*window->Game()), BoardOf(*reference->Game()));
        QCOMPARE(window->Game()->Winner(), reference->Game()->Winner());
        QCOMPARE(window->findChild<QLineEdit*>("edtTurn")->text(), QString::number(shown + 1));
        // Every turn keeps its row; those after the position shown are the ones to redo.
        QCOMPARE(Texts(), texts);
        QCOMPARE(List().CurrentRow(), shown - 1);
        for (int r = 0; r < List().RowCount(); ++r) {
            QCOMPARE(List().IsTakenBack(r), r >= shown);
        }
        QVERIFY2(Rows().hasFocus(), qPrintable(at + ": the list keeps the keys"));
    }
    // Redo goes on from the turn shown.
    const int last = turns.back();
    if (last < int(all.size())) {
        window->findChild<QAction*>("miRedo")->trigger();
        QCOMPARE(int(window->Game()->Turns().Count()), last + 1);
        QCOMPARE(List().CurrentRow(), last);
    }
    QVERIFY(driver.unexpectedDialogs.isEmpty());
}

// As after an Undo: the turns taken back are gone once a stone is placed, and the game goes on.
void MoveListTest::aStoneOnAnEarlierTurnGoesOnFromThere() {
    ShowList();
    StartGame(*window, 10, 5);
    for (const QPoint& cell : {QPoint(5, 5), QPoint(4, 4), QPoint(7, 2)}) {
        Click(cell.x(), cell.y());
    }
    ClickRow(0);
    QCOMPARE(List().RowCount(), 3);
    Click(2, 9);
    QCOMPARE(int(window->Game()->Turns().Count()), 2);
    QCOMPARE(List().RowCount(), 2);
    QCOMPARE(List().Text(1, 1), QString("(2,9)"));
    QCOMPARE(List().CurrentRow(), 1);
    QVERIFY(!window->findChild<QAction*>("miRedo")->isEnabled());
}

void MoveListTest::listFollowsNewAndLoadedGames() {
    ShowList();
    StartGame(*window, 10, 5);
    Click(5, 5);
    QCOMPARE(List().RowCount(), 1);
    StartGame(*window, 12, 5);
    QCOMPARE(List().RowCount(), 0);

    tgameInfo record;
    record.setLineSize(5);
    record.setBoardSize(20);
    record.setStrategy(stgofensiveDefensive);
    for (const auto& [px, py, sx, sy] : std::vector<std::array<int, 4>>{{1, 1, 20, 20}, {2, 2, 19, 20}}) {
        record.Moves().Add(TTurn{px, py, sx, sy});
    }
    const QString path = QDir(folder.path()).filePath("two.mvl");
    WriteGameFile(QFile::encodeName(path).toStdString(), record);
    LoadGameFile(*window, path);
    QCOMPARE(Texts(), (QStringList{"1 (1,1) (20,20)", "2 (2,2) (19,20)"}));
    QCOMPARE(List().CurrentRow(), 1);
    // Undone with the Edit menu, the list follows; a new game leaves nothing to redo.
    window->findChild<QAction*>("miUndo")->trigger();
    QCOMPARE(List().CurrentRow(), 0);
    QVERIFY(List().IsTakenBack(1));
    StartGame(*window, 10, 5);
    QCOMPARE(List().RowCount(), 0);
}

MORVEL_UI_SUITE("moves", MoveListTest)

#include "MoveListTest.moc"
