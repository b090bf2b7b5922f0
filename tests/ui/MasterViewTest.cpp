#include <QAction>
#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QtTest>
#include <array>
#include <vector>

#include "BrainWindowSuite.h"
#include "SuiteRegistry.h"
#include "UiActions.h"
#include "engine/MorvelU.h"
#include "platform/widgets/DrawGrid.h"
#include "ui/MainU.h"

using TTurnList = std::vector<std::array<int, 4>>;
Q_DECLARE_METATYPE(TTurnList)

namespace {

// Games of line size 5 on 15x15, and the player's next stone.
// - Red holds (5,11), (6,11), (7,11), closed on the left by green's (4,11), and (8,12), (8,13);
//   green's other stones sit in the corners. Red's (8,11) makes a four in row 11 and an open three
//   in column 8 at once: green must block the four at (9,11), red's column becomes an open four at
//   (8,10) or (8,14), and green can block only one end of it. Red needs two more stones.
const TTurnList cRedFourThree = {{4, 11, 5, 11}, {1, 1, 6, 11}, {15, 1, 7, 11}, {1, 15, 8, 12}, {15, 15, 8, 13}};
const QPoint cRedFourThreeClick(13, 5);
// - Green holds (5,8), (6,8), (7,8) with both ends open, red only corners: green's (8,8) makes an
//   open four, and red can block only one end of it.
const TTurnList cGreenOpenFour = {{5, 8, 1, 1}, {6, 8, 15, 1}, {7, 8, 1, 15}};
const QPoint cGreenOpenFourClick(8, 8);

const QColor cSilver(0xC0, 0xC0, 0xC0);

}  // namespace

// View > Master's View while Morvel Master plays the computer: after each of its replies, its
// judgement of the game in words in the status bar and the moves it expects as numbered marks on
// their cells, gone at the player's next click. Off at start; disabled unless Master plays.
class MasterViewTest : public TBrainWindowSuite {
    Q_OBJECT
private slots:
    void itemIsThereOnlyForMaster();
    void wordsSayWhatMasterMakesOfTheGame_data();
    void wordsSayWhatMasterMakesOfTheGame();
    void marksShowTheExpectedMovesUntilTheNextClick();
    void offItSaysNothing();

private:
    QLabel& ViewLabel() const { return *window->findChild<QLabel*>("lblMasterView"); }
    void LoadTurns(const TTurnList& turns) {
        LoadGame(SaveGameFile("position.mvl", 15, turns));
        QCOMPARE(TurnsPlayed(), static_cast<int>(turns.size()));
    }
    // Master as the computer with the view and the status bar on.
    void ChooseMasterWithView() {
        ChooseMenuItem(*window, "View1", "miStatusBar");
        ChooseTimePerMove(1);
        ChooseSubmenuItem(*window, "Computer1", "miMaster", "miMasterLevel12");
        ChooseMenuItem(*window, "View1", "miMasterView");
        QVERIFY(Item("miMasterView").isChecked());
    }
    // The player's stone on cell and Master's reply to it.
    void PlayAndWait(QPoint cell) {
        const int before = TurnsPlayed();
        Click(cell.x(), cell.y());
        QTRY_COMPARE_WITH_TIMEOUT(TurnsPlayed(), before + 1, 8000);
    }
    // Whether any pixel of the cell is the colour, as drawn on the screen.
    bool CellHolds(QPoint cell, const QColor& colour) {
        const QImage image = Board().viewport()->grab(Board().CellRect(cell.x(), cell.y())).toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == colour.rgb()) {
                    return true;
                }
            }
        }
        return false;
    }
    // Whether the cell is drawn as an empty cell is: silver inside its black outline.
    bool LooksEmpty(QPoint cell) {
        const QImage image = Board().viewport()->grab(Board().CellRect(cell.x(), cell.y())).toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (pixel != cSilver.rgb() && pixel != QColor(Qt::black).rgb()) {
                    return false;
                }
            }
        }
        return true;
    }
};

void MasterViewTest::itemIsThereOnlyForMaster() {
    QAction& item = Item("miMasterView");
    QCOMPARE(item.text(), QString("Master's View"));
    QVERIFY(item.isCheckable());
    QVERIFY(!item.isChecked());
    QVERIFY(!item.isEnabled());
    StartGame(*window, 10, 5);
    QVERIFY(!item.isEnabled());
    ChooseSubmenuItem(*window, "Computer1", "miMaster", "miMasterLevel12");
    QVERIFY(item.isEnabled());
    ChooseMenuItem(*window, "Computer1", "miOwnChoice");
    QVERIFY(!item.isEnabled());
}

void MasterViewTest::wordsSayWhatMasterMakesOfTheGame_data() {
    QTest::addColumn<TTurnList>("turns");
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<QString>("words");
    // Three in a row on 3x3 is a draw with best play, from the first stone on.
    QTest::newRow("even: 3x3 after the centre") << TTurnList() << QPoint(2, 2) << "Master's view: Even";
    QTest::newRow("lost: red's four and open three")
        << cRedFourThree << cRedFourThreeClick << "Master's view: The computer can force a win in 2 moves";
    QTest::newRow("won: your open four") << cGreenOpenFour << cGreenOpenFourClick
                                         << "Master's view: You can force a win";
}

void MasterViewTest::wordsSayWhatMasterMakesOfTheGame() {
    QFETCH(TTurnList, turns);
    QFETCH(QPoint, click);
    QFETCH(QString, words);
    if (turns.empty()) {
        StartGame(*window, 3, 3);
    } else {
        LoadTurns(turns);
    }
    ChooseMasterWithView();
    QVERIFY(ViewLabel().isHidden());
    PlayAndWait(click);
    QTRY_COMPARE_WITH_TIMEOUT(ViewLabel().text(), words, 3000);
    QVERIFY(ViewLabel().isVisible());
    QCOMPARE(window->findChild<QLabel*>("lblGameState")->text(), QString("Your turn."));
}

void MasterViewTest::marksShowTheExpectedMovesUntilTheNextClick() {
    LoadTurns(cRedFourThree);
    ChooseMasterWithView();
    const QPoint block(9, 11);
    const QPoint openFourLow(8, 10);
    const QPoint openFourHigh(8, 14);
    for (const QPoint& cell : {block, openFourLow, openFourHigh}) {
        QVERIFY(LooksEmpty(cell));
    }
    PlayAndWait(cRedFourThreeClick);
    QCOMPARE(Reply(5), QPoint(8, 11));
    // Move 1 is green's forced block, move 2 red's open four at one end of the column.
    QTRY_VERIFY_WITH_TIMEOUT(CellHolds(block, QColor(0x00, 0xD0, 0x00)), 3000);
    QVERIFY(CellHolds(openFourLow, QColor(0xE0, 0x00, 0x00)) || CellHolds(openFourHigh, QColor(0xE0, 0x00, 0x00)));
    // A click on the corner heading plays nothing and takes the view away.
    QTest::mouseClick(Board().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QCOMPARE(TurnsPlayed(), 6);
    for (const QPoint& cell : {block, openFourLow, openFourHigh}) {
        QVERIFY(LooksEmpty(cell));
    }
    QVERIFY(ViewLabel().isHidden());
}

void MasterViewTest::offItSaysNothing() {
    LoadTurns(cRedFourThree);
    ChooseMenuItem(*window, "View1", "miStatusBar");
    ChooseTimePerMove(1);
    ChooseSubmenuItem(*window, "Computer1", "miMaster", "miMasterLevel12");
    PlayAndWait(cRedFourThreeClick);
    QTest::qWait(300);
    QVERIFY(ViewLabel().isHidden());
    QVERIFY(LooksEmpty(QPoint(9, 11)));
}

MORVEL_UI_SUITE("master_view", MasterViewTest)

#include "MasterViewTest.moc"
