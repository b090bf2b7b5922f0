/*
 * Plays games in the real main window with mouse clicks, menu choices and shortcut keys, and
 * checks what undo, redo and hint do to the game and the screen. The tests copy the game into a
 * GameState before or after a step and compare later copies with it, either the stones and turns
 * alone or the weights, winner and strategy too. The expected hint comes from a second engine game
 * with the stones swapped, so the window's own game is not touched. Clicks that can end a game
 * need a ModalDriver alive beforehand, because it records the message boxes, and the window must
 * be active again before shortcut keys are sent.
 */
#include <QAction>
#include <QLineEdit>
#include <QtTest>
#include <array>
#include <cstring>
#include <vector>

#include "ModalDriver.h"
#include "SuiteRegistry.h"
#include "UiActions.h"
#include "WindowSuite.h"
#include "engine/MorvelU.h"
#include "platform/widgets/DrawGrid.h"
#include "platform/widgets/StringGrid.h"
#include "ui/MainU.h"

// QTest carries column values through Qt's meta-type system, so the list type of the click columns
// has to be known there.
Q_DECLARE_METATYPE(QList<QPoint>)

// Edit > Undo Turn, Redo Turn and Hint, driven by their menu items and their keys.
class EditCommandsTest : public TWindowSuite {
    Q_OBJECT
private slots:

    void commandsAreEnabledWhenTheyCanAct();
    // QTest runs a slot ending in _data first and then calls the slot without the suffix once per
    // row, so the two names must stay paired.
    void undoAndRedoStepThroughTheGame_data();
    void undoAndRedoStepThroughTheGame();
    void redoIsClearedByANewStoneOrGame_data();
    void redoIsClearedByANewStoneOrGame();
    void undoAndRedoKeepTheView();
    void hintMarksTheMirroredChoiceUntilTheNextInput_data();
    void hintMarksTheMirroredChoiceUntilTheNextInput();
    void hintIsDisabledOnceTheGameIsOver();
    void hintScrollsItsCellIntoView();

private:
    // Widgets and actions are found by object name and dereferenced directly, so the names used in
    // this class must match those set in the window.
    TDrawGrid& Board() const { return *window->findChild<TDrawGrid*>("dgboard"); }
    // Cells are painted on the viewport, not on the grid widget itself, so mouse events and screen
    // grabs go here while keys go to the grid or the window.
    QWidget* Cells() const { return Board().viewport(); }
    QAction& Action(const char* name) const { return *window->findChild<QAction*>(name); }
    QString TurnShown() const { return window->findChild<QLineEdit*>("edtTurn")->text(); }
    // Columns and rows count from 1. The cell has to be scrolled into view first, since the click
    // goes to where it lies on the viewport.
    void Click(int col, int row) {
        QTest::mouseClick(Cells(), Qt::LeftButton, Qt::NoModifier, CellCentre(Board(), col, row));
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&Board(), Qt::Key(key), modifiers);
    }
};

namespace {

// Everything a game holds that a player or a saved file could tell apart, the last move
// choice's weights bit for bit.
struct GameState {
    // Row by row from cell (1, 1): on a 10 x 10 board, cell (3, 2) is at index 12.
    std::vector<std::int32_t> cells;
    std::vector<std::array<std::int32_t, 4>> turns;
    // Raw bytes of the doubles in the same order as the cells, so two weights that compare equal
    // but differ in representation, such as 0.0 and -0.0, count as different.
    QByteArray weights;
    std::int32_t winner = 0;
    int strategy = 0;

    explicit GameState(const tmorvelGame& game) : winner(game.Winner()), strategy(game.GetStrategy()) {
        for (std::int32_t y = 1; y <= game.GetBoardSize(); ++y) {
            for (std::int32_t x = 1; x <= game.GetBoardSize(); ++x) {
                cells.push_back(game.GetCell(x, y));
                const double weight = game.GetWeight(x, y);
                weights.append(reinterpret_cast<const char*>(&weight), sizeof weight);
            }
        }
        // The turn list counts from 0, unlike the board coordinates above.
        for (std::size_t i = 0; i < game.Turns().Count(); ++i) {
            const TTurn turn = game.Turns().Item(i);
            turns.push_back({turn.px, turn.py, turn.sx, turn.sy});
        }
    }
    // Leaves out weights, winner and strategy, so the undo and redo tests that use it make no
    // claim about those.
    bool SamePlay(const GameState& other) const { return cells == other.cells && turns == other.turns; }
    // The strict comparison, used around a hint: working out the hint must not even disturb the
    // weights left by the last move choice.
    bool operator==(const GameState& other) const {
        return SamePlay(other) && weights == other.weights && winner == other.winner && strategy == other.strategy;
    }
};

// Every text of the hidden weight panel.
QStringList PanelTexts(TfrmMain& window) {
    const auto& grid = *window.findChild<TStringGrid*>("sgweight");
    QStringList texts;
    for (int row = 0; row < grid.RowCount(); ++row) {
        for (int col = 0; col < grid.ColCount(); ++col) {
            texts << grid.Cell(col, row);
        }
    }
    texts << window.findChild<QLineEdit*>("edtHighestCoord")->text()
          << window.findChild<QLineEdit*>("edtHighestValue")->text();
    return texts;
}

// The offensive computer's reply on the game's board with every stone's owner swapped.
QPoint MirroredChoice(const tmorvelGame& game) {
    // A separate game of the same size and line length, so that choosing a move here cannot change
    // the one under test.
    tmorvelGame mirror(game.GetBoardSize(), game.GetLineSize());
    // Set to the offensive strategy whatever style the player chose, so the rows with style index
    // 0 expect an offensive hint too.
    mirror.SetStrategy(stgofensiveDefensive);
    for (std::int32_t y = 1; y <= game.GetBoardSize(); ++y) {
        for (std::int32_t x = 1; x <= game.GetBoardSize(); ++x) {
            const std::int32_t code = game.GetCell(x, y);
            if (code != 0) {
                // The engine chooses for the computer. With a human stone at (5, 5) entered as the
                // computer's, and the computer's stones as the human's, its choice is the move
                // that suits the human.
                mirror.PlaceStone(x, y, code == cHuman ? cComputer : cHuman);
            }
        }
    }
    std::int32_t x = 0;
    std::int32_t y = 0;
    // ChooseMove fills x and y. When it finds no move the result is the point (0, 0), which no
    // cell can have because cells count from 1, so callers can test it with isNull.
    return mirror.ChooseMove(x, y) ? QPoint(x, y) : QPoint();
}

}  // namespace

void EditCommandsTest::commandsAreEnabledWhenTheyCanAct() {
    // No game has been started yet, so there is nothing to act on. After StartGame a hint is
    // available even on the empty board, but undo needs a turn.
    QVERIFY(!Action("miUndo").isEnabled());
    QVERIFY(!Action("miRedo").isEnabled());
    QVERIFY(!Action("miHint").isEnabled());
    StartGame(*window, 10, 5);
    QVERIFY(!Action("miUndo").isEnabled());
    QVERIFY(!Action("miRedo").isEnabled());
    QVERIFY(Action("miHint").isEnabled());
    Click(5, 5);
    QVERIFY(Action("miUndo").isEnabled());
    QVERIFY(!Action("miRedo").isEnabled());
    ChooseMenuItem(*window, "Edit1", "miUndo");
    QVERIFY(!Action("miUndo").isEnabled());
    QVERIFY(Action("miRedo").isEnabled());
    QCOMPARE(Action("miUndo").shortcut(), QKeySequence("Ctrl+Z"));
    // The order matters: Qt treats the first sequence as the primary one. The extra parentheses
    // keep the macro from splitting its arguments at the comma inside the braces.
    QCOMPARE(Action("miRedo").shortcuts(), (QList<QKeySequence>{QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));
    QCOMPARE(Action("miHint").shortcut(), QKeySequence("Ctrl+H"));
}

void EditCommandsTest::undoAndRedoStepThroughTheGame_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("lineSize");
    QTest::addColumn<QList<QPoint>>("clicks");
    QTest::addColumn<QString>("lastMessage");  // empty: the game goes on

    // The clicks fit the computer's replies: each must land on a cell it has left free, so a
    // change in how the engine chooses moves can call for new lists.
    QTest::newRow("first turn") << 10 << 5 << QList<QPoint>{{5, 5}} << QString();
    QTest::newRow("human wins") << 3 << 3 << QList<QPoint>{{3, 1}, {2, 2}, {3, 2}, {1, 2}} << "You are victorious!!!";
    QTest::newRow("computer wins") << 3 << 3 << QList<QPoint>{{1, 1}, {2, 1}, {1, 2}} << "I am victorious!!!";
    // Five human stones and four replies fill the nine cells.
    QTest::newRow("board filled, tie") << 3 << 3 << QList<QPoint>{{1, 1}, {2, 1}, {3, 2}, {2, 3}, {1, 3}} << "Tie !!!";
    // Seven clicks bring at most fourteen stones to sixteen cells, so this tie is declared with at
    // least two cells still empty.
    QTest::newRow("tie with empty cells")
        << 4 << 4 << QList<QPoint>{{1, 1}, {3, 1}, {4, 1}, {1, 2}, {2, 2}, {2, 3}, {2, 4}} << "Tie !!!";
}

// The game after each turn, seen as it was played, is what undo goes back to and redo forward
// to; neither opens a message. A finished game is open again after one undo, and the turn played
// again there ends it with the same message.
void EditCommandsTest::undoAndRedoStepThroughTheGame() {
    QFETCH(int, size);
    QFETCH(int, lineSize);
    QFETCH(QList<QPoint>, clicks);
    QFETCH(QString, lastMessage);

    StartGame(*window, size, lineSize);
    // played[n] is the game after n turns, with the empty board at index 0.
    std::vector<GameState> played{GameState(*window->Game())};
    ModalDriver driver;
    for (const QPoint& click : clicks) {
        Click(click.x(), click.y());
        played.push_back(GameState(*window->Game()));
    }
    QCOMPARE(driver.boxes.size(), lastMessage.isEmpty() ? 0 : 1);
    // Emptied so that the later checks count only boxes opened from here on.
    driver.boxes.clear();
    // A message box takes activation from the main window, and Qt delivers window shortcuts only
    // while their window is active.
    ActivateAgain(*window);

    const int turns = int(clicks.size());
    for (int back = 1; back <= turns; ++back) {
        if (back == 1) {
            ChooseMenuItem(*window, "Edit1", "miUndo");
        } else {
            QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        }
        // After four turns the first undo must match played[3] and show turn 4, and the last must
        // match played[0] and show turn 1.
        QVERIFY(played[turns - back].SamePlay(GameState(*window->Game())));
        QCOMPARE(TurnShown(), QString::number(turns - back + 1));
    }
    QVERIFY(!Action("miUndo").isEnabled());
    // The shortcut of a disabled command must do nothing, so the turn list stays empty.
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(int(window->Game()->Turns().Count()), 0);

    for (int forward = 1; forward <= turns; ++forward) {
        // Covers all three ways to redo: four turns go by Ctrl+Y, Ctrl+Shift+Z, Ctrl+Y and then
        // the menu item.
        if (forward == turns) {
            ChooseMenuItem(*window, "Edit1", "miRedo");
        } else if (forward % 2) {
            QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
        } else {
            QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        }
        QVERIFY(played[forward].SamePlay(GameState(*window->Game())));
        QCOMPARE(TurnShown(), QString::number(forward + 1));
    }
    QVERIFY(!Action("miRedo").isEnabled());
    // Holds even where the last redo brought back a finished game: only playing the ending turn
    // opens its message.
    QVERIFY(driver.boxes.isEmpty());

    if (!lastMessage.isEmpty()) {
        // Over again after the redo: a click on an empty cell is ignored.
        const GameState over(*window->Game());
        // Tries each cell, taken or empty, since which ones are empty depends on the replies.
        for (int row = 1; row <= size; ++row) {
            for (int col = 1; col <= size; ++col) {
                Click(col, row);
            }
        }
        QVERIFY(GameState(*window->Game()).SamePlay(over));
        QVERIFY(driver.boxes.isEmpty());
    }
    // Taken back once more, the last turn can be played again, and ends as it did.
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    Click(clicks.back().x(), clicks.back().y());
    // The computer must answer the repeated click as it did the first time, or the turns would
    // differ.
    QVERIFY(played[turns].SamePlay(GameState(*window->Game())));
    QCOMPARE(driver.boxes.size(), lastMessage.isEmpty() ? 0 : 1);
    if (!lastMessage.isEmpty()) {
        // Index 0 exists here, because a failed size check above would already have left the
        // function.
        QCOMPARE(driver.boxes[0].text, lastMessage);
    }
}

void EditCommandsTest::redoIsClearedByANewStoneOrGame_data() {
    QTest::addColumn<bool>("newGame");
    QTest::newRow("new stone") << false;
    QTest::newRow("new game") << true;
}

void EditCommandsTest::redoIsClearedByANewStoneOrGame() {
    QFETCH(bool, newGame);
    StartGame(*window, 10, 5);
    Click(5, 5);
    Click(3, 8);
    Click(8, 2);
    // Two of the three turns are taken back, leaving the one at (5, 5), with (3, 8) and then (8,
    // 2) waiting to be redone.
    const GameState afterFirst = [this] {
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        return GameState(*window->Game());
    }();
    QVERIFY(Action("miRedo").isEnabled());
    if (newGame) {
        StartGame(*window, 10, 5);
        Click(5, 5);
        Click(3, 8);
    } else {
        // A different second turn, which must drop both waiting turns and not just the next one.
        Click(9, 9);
    }
    QVERIFY(!Action("miRedo").isEnabled());
    const GameState now(*window->Game());
    // Both redo keys are tried, and neither may bring an old turn into the current game.
    QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(GameState(*window->Game()).SamePlay(now));
    if (!newGame) {
        // Undo takes back the new stone, and only that can be played again.
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(GameState(*window->Game()).SamePlay(afterFirst));
        QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(GameState(*window->Game()).SamePlay(now));
        QVERIFY(!Action("miRedo").isEnabled());
    }
}

// On a board larger than the window, undo and redo leave the view where the player was looking.
void EditCommandsTest::undoAndRedoKeepTheView() {
    StartGame(*window, 99, 5);
    // With the pointer on the corner heading, the key that scrolls plays nothing.
    QTest::mouseMove(Cells(), QPoint(4, 4));
    Board().setFocus(Qt::TabFocusReason);
    QTest::keyClick(&Board(), Qt::Key_End, Qt::ControlModifier);
    const int left = Board().LeftCol();
    const int top = Board().TopRow();
    // Without a view scrolled both ways, the comparisons below would pass even if undo jumped back
    // to the first cell.
    QVERIFY(left > 1 && top > 1);
    Click(97, 96);
    QCOMPARE(window->Game()->GetCell(97, 96), cHuman);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->Game()->GetCell(97, 96), 0);
    QCOMPARE(Board().LeftCol(), left);
    QCOMPARE(Board().TopRow(), top);
    QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(window->Game()->GetCell(97, 96), cHuman);
    QCOMPARE(Board().LeftCol(), left);
    QCOMPARE(Board().TopRow(), top);
}

void EditCommandsTest::hintMarksTheMirroredChoiceUntilTheNextInput_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("styleIndex");
    QTest::addColumn<QList<QPoint>>("clicks");
    QTest::addColumn<QString>("endedBy");  // "key", "heading click" or "hint click"

    QTest::newRow("empty board, key") << 10 << 0 << QList<QPoint>{} << "key";
    QTest::newRow("defensive, key") << 10 << 0 << QList<QPoint>{{5, 5}, {4, 4}, {6, 3}} << "key";
    QTest::newRow("offensive, heading click") << 10 << 1 << QList<QPoint>{{5, 5}, {5, 6}, {2, 9}} << "heading click";
    QTest::newRow("19 x 19, hint click") << 19 << 1 << QList<QPoint>{{10, 10}, {11, 11}, {9, 12}, {3, 3}}
                                         << "hint click";
}

void EditCommandsTest::hintMarksTheMirroredChoiceUntilTheNextInput() {
    QFETCH(int, size);
    QFETCH(int, styleIndex);
    QFETCH(QList<QPoint>, clicks);
    QFETCH(QString, endedBy);

    StartGame(*window, size, 5, styleIndex);
    for (const QPoint& click : clicks) {
        Click(click.x(), click.y());
    }
    const QPoint expected = MirroredChoice(*window->Game());
    // A null point would mean the engine found no move, and the cell checks below would have no
    // real cell to look at.
    QVERIFY(!expected.isNull());
    QCOMPARE(window->Game()->GetCell(expected.x(), expected.y()), 0);
    const GameState before(*window->Game());
    const QStringList panelBefore = PanelTexts(*window);
    const QImage boardBefore = Cells()->grab().toImage();

    QTest::keyClick(window.get(), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(ShowsHint(Board(), expected.x(), expected.y()));
    // Only the hinted cell changed on the screen; nothing changed in the game or the panel.
    const QImage withHint = Cells()->grab().toImage();
    const QRectF hinted(Board().CellRect(expected.x(), expected.y()));
    const double ratio = withHint.devicePixelRatio();
    for (int y = 0; y < withHint.height(); ++y) {
        for (int x = 0; x < withHint.width(); ++x) {
            // The grab is in device pixels while CellRect is in logical ones. At a ratio of 2,
            // image pixel 37 covers 18.5 to 19. Pixels that only partly overlap the hinted cell
            // are allowed to change, which matters at fractional ratios.
            const QRectF pixel(x / ratio, y / ratio, 1 / ratio, 1 / ratio);
            if (!hinted.intersects(pixel) && withHint.pixel(x, y) != boardBefore.pixel(x, y)) {
                QFAIL(qPrintable(QString("pixel (%1, %2) changed").arg(x).arg(y)));
            }
        }
    }
    QVERIFY(GameState(*window->Game()) == before);
    QCOMPARE(PanelTexts(*window), panelBefore);

    if (endedBy == "key") {
        // Shift alone plays and scrolls nothing, yet as a key press it must still remove the hint.
        QTest::keyClick(&Board(), Qt::Key_Shift);
        QVERIFY(GameState(*window->Game()) == before);
        QCOMPARE(Cells()->grab().toImage(), boardBefore);
    } else if (endedBy == "heading click") {
        // The click at (8, 62) must take the hint away without playing a stone, so both the game
        // and the picture return to what they were.
        QTest::mouseClick(Cells(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 3 * 18 + 8));
        QVERIFY(GameState(*window->Game()) == before);
        QCOMPARE(Cells()->grab().toImage(), boardBefore);
    } else {
        // The click plays the hinted cell, which then looks like any other of the human's stones.
        Click(expected.x(), expected.y());
        QCOMPARE(window->Game()->GetCell(expected.x(), expected.y()), cHuman);
        // Only the row ending in a hint click gets here, and it has four clicks, so front() is
        // valid even though another row has none.
        const QPoint earlier = clicks.front();
        // Any trace of the hint left on the new stone would make it differ from the human's first
        // one.
        QCOMPARE(Cells()->grab(Board().CellRect(expected.x(), expected.y())).toImage(),
                 Cells()->grab(Board().CellRect(earlier.x(), earlier.y())).toImage());
    }
}

// There is nothing to hint once the game is over, so the command is disabled, and its key does
// nothing either; taken back, the game may be hinted again.
void EditCommandsTest::hintIsDisabledOnceTheGameIsOver() {
    StartGame(*window, 3, 3);
    ModalDriver driver;
    for (const QPoint& click : QList<QPoint>{{3, 1}, {2, 2}, {3, 2}, {1, 2}}) {
        QVERIFY(Action("miHint").isEnabled());
        Click(click.x(), click.y());
    }
    QCOMPARE(driver.boxes.size(), 1);
    QVERIFY(!Action("miHint").isEnabled());
    // Needed before the shortcuts below: otherwise Ctrl+H could do nothing merely because the
    // window is inactive, and the check would prove little.
    ActivateAgain(*window);
    const GameState before(*window->Game());
    const QImage boardBefore = Cells()->grab().toImage();
    ChooseMenuItem(*window, "Edit1", "miHint");
    // A disabled item leaves its menu open; Esc closes it.
    QVERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QVERIFY(!QApplication::activePopupWidget());
    QTest::keyClick(window.get(), Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(Cells()->grab().toImage(), boardBefore);
    QVERIFY(GameState(*window->Game()) == before);
    // Still the one box from the win, so neither the menu attempt nor the key opened another.
    QCOMPARE(driver.boxes.size(), 1);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(Action("miHint").isEnabled());
    QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(!Action("miHint").isEnabled());
}

// On a board larger than the window the grid scrolls to show the hinted cell.
void EditCommandsTest::hintScrollsItsCellIntoView() {
    StartGame(*window, 99, 5);
    Click(2, 2);
    // With the pointer on the corner heading, the key that scrolls plays nothing.
    QTest::mouseMove(Cells(), QPoint(4, 4));
    Board().setFocus(Qt::TabFocusReason);
    QTest::keyClick(&Board(), Qt::Key_End, Qt::ControlModifier);
    // One turn played means turn 2 is next, which shows that the scrolling key did not place a
    // stone.
    QCOMPARE(window->Game()->TurnNumber(), 2);
    // An empty rectangle means the cell is out of view, so the grid has really left the corner
    // where the human's stone lies.
    QVERIFY(Board().CellRect(2, 2).isEmpty());
    // Worked out before the key is pressed, from the same position the hint will see.
    const QPoint expected = MirroredChoice(*window->Game());
    QTest::keyClick(window.get(), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(!Board().CellRect(expected.x(), expected.y()).isEmpty());
    QVERIFY(ShowsHint(Board(), expected.x(), expected.y()));
}

MORVEL_UI_SUITE("edit", EditCommandsTest)

#include "EditCommandsTest.moc"
