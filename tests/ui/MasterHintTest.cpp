#include <QAction>
#include <QLabel>
#include <QPoint>
#include <QtTest>
#include <array>
#include <vector>

#include "BrainWindowSuite.h"
#include "SuiteRegistry.h"
#include "UiActions.h"
#include "engine/Hint.h"
#include "engine/MorvelU.h"
#include "platform/widgets/DrawGrid.h"
#include "ui/MainU.h"

using TTurnList = std::vector<std::array<int, 4>>;
Q_DECLARE_METATYPE(TTurnList)

namespace {

// Two games of line size 5 on 15x15 where the player (green) has a win the game's own hint
// overlooks: it blocks the computer's open three in row 11 (or row 10) instead.
// - Green holds (5,8), (6,8) and (8,8): (7,8) fills the gap to four in a row with both ends open,
//   which no answer stops.
// - Green holds (4,3), (5,3), (6,3) (closed on the left by red's (3,3)) and (7,4), (7,5): (7,3)
//   makes a four in row 3 and an open three in column 7 at once; red must block the four at (8,3),
//   and green's column becomes an open four.
const TTurnList cGapThree = {{5, 8, 5, 11}, {6, 8, 6, 11}, {8, 8, 7, 11}};
const TTurnList cFourThree = {{4, 3, 3, 3}, {5, 3, 10, 10}, {6, 3, 11, 10}, {7, 4, 12, 10}, {7, 5, 14, 14}};
// A quiet opening, where Master thinks its whole second about the hint.
const TTurnList cQuiet = {{8, 8, 9, 9}, {7, 9, 9, 7}};

}  // namespace

// Edit > Hint while Morvel Master plays the computer: full Master's move for the player, found on
// a thread of its own within a second while the status bar says so, and dropped by the player's
// next click, key or menu command. With Morvel as the computer the hint is the game's own, at once.
class MasterHintTest : public TBrainWindowSuite {
    Q_OBJECT
private slots:
    void hintIsMastersMoveForYou_data();
    void hintIsMastersMoveForYou();
    void hintUnderMorvelIsTheGamesOwn();
    void anyInputDropsTheHintBeingFound_data();
    void anyInputDropsTheHintBeingFound();

private:
    QString GameState() const { return window->findChild<QLabel*>("lblGameState")->text(); }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), key, modifiers);
    }
    void LoadTurns(const TTurnList& turns) {
        LoadGame(SaveGameFile("position.mvl", 15, turns));
        QCOMPARE(TurnsPlayed(), static_cast<int>(turns.size()));
    }
    // The empty cells on view that show a hint's ring.
    int HintedCells() {
        int hinted = 0;
        const std::int32_t size = window->Game()->GetBoardSize();
        for (std::int32_t row = 1; row <= size; ++row) {
            for (std::int32_t col = 1; col <= size; ++col) {
                hinted += window->Game()->GetCell(col, row) == 0 && ShowsHint(Board(), col, row);
            }
        }
        return hinted;
    }
};

void MasterHintTest::hintIsMastersMoveForYou_data() {
    QTest::addColumn<TTurnList>("turns");
    QTest::addColumn<QPoint>("winning");
    QTest::newRow("a gap in three filled to an open four") << cGapThree << QPoint(7, 8);
    QTest::newRow("a four and an open three at once") << cFourThree << QPoint(7, 3);
}

void MasterHintTest::hintIsMastersMoveForYou() {
    QFETCH(TTurnList, turns);
    QFETCH(QPoint, winning);
    ChooseMenuItem(*window, "View1", "miStatusBar");
    LoadTurns(turns);
    std::int32_t ownX = 0;
    std::int32_t ownY = 0;
    QVERIFY(ChooseHint(*window->Game(), ownX, ownY));
    QVERIFY2(QPoint(ownX, ownY) != winning, "the game's own hint finds the win too: no case for Master");
    ChooseSubmenuItem(*window, "Computer1", "miMaster", "miMasterLevel12");
    Press(Qt::Key_H, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(ShowsHint(Board(), winning.x(), winning.y()), 3000);
    QCOMPARE(HintedCells(), 1);
    QCOMPARE(GameState(), QString("Your turn."));
    // The hint plays nothing.
    QCOMPARE(TurnsPlayed(), static_cast<int>(turns.size()));
    QCOMPARE(window->Game()->GetCell(winning.x(), winning.y()), 0);
    // And the player's next click (here on the corner heading, which plays nothing) takes it away.
    QTest::mouseClick(Board().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QCOMPARE(HintedCells(), 0);
}

void MasterHintTest::hintUnderMorvelIsTheGamesOwn() {
    ChooseMenuItem(*window, "View1", "miStatusBar");
    LoadTurns(cGapThree);
    std::int32_t ownX = 0;
    std::int32_t ownY = 0;
    QVERIFY(ChooseHint(*window->Game(), ownX, ownY));
    Press(Qt::Key_H, Qt::ControlModifier);
    // At once, and without a word in the status bar.
    QVERIFY(ShowsHint(Board(), ownX, ownY));
    QCOMPARE(HintedCells(), 1);
    QCOMPARE(GameState(), QString("Your turn."));
}

void MasterHintTest::anyInputDropsTheHintBeingFound_data() {
    QTest::addColumn<QString>("input");
    QTest::newRow("a click on the board") << "board";
    QTest::newRow("a key") << "key";
    QTest::newRow("a menu command") << "menu";
}

void MasterHintTest::anyInputDropsTheHintBeingFound() {
    QFETCH(QString, input);
    ChooseMenuItem(*window, "View1", "miStatusBar");
    LoadTurns(cQuiet);
    ChooseTimePerMove(1);
    ChooseSubmenuItem(*window, "Computer1", "miMaster", "miMasterLevel12");
    Press(Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(GameState(), QString("Master is thinking about a hint..."));
    if (input == "board") {
        Click(1, 1);
        QCOMPARE(TurnsPlayed(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(TurnsPlayed(), 3, 5000);
    } else if (input == "key") {
        Press(Qt::Key_Escape);
    } else {
        ChooseMenuItem(*window, "View1", "miMarks");
    }
    QCOMPARE(GameState(), QString("Your turn."));
    // Well past the second the hint had, it never shows.
    QTest::qWait(1500);
    QCOMPARE(HintedCells(), 0);
    QCOMPARE(GameState(), QString("Your turn."));
}

MORVEL_UI_SUITE("master_hint", MasterHintTest)

#include "MasterHintTest.moc"
