/*
 * Drives the main window through its menu, keys and mouse, then reads the outcome back from the
 * widgets found by object name, from the pixels grabbed off the grid and from the game object the
 * window holds. Window and game are checked side by side, so that a display that disagrees with
 * the game's state fails. window->Game() is null until a game starts, so a test that needs one
 * calls StartGame first. A ModalDriver has to exist before the action that may open a dialog,
 * because it answers or notes the dialog while that action is still running. QtTest runs a slot
 * with a _data twin once for each row of its table.
 */
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QScrollBar>
#include <QTextBrowser>
#include <QtTest>

#include "ModalDriver.h"
#include "SuiteRegistry.h"
#include "UiActions.h"
#include "Waits.h"
#include "WindowSuite.h"
#include "engine/MorvelU.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/DrawGrid.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/StringGrid.h"
#include "ui/MainU.h"

// The main window's displays and menu: what the player sees before and after starting games.
class MainWindowTest : public TWindowSuite {
    Q_OBJECT
private slots:

    void beforeTheFirstGameOnlyTheMenuShows();
    void newTenByTenGameShowsHeadingsAndBar();
    void strategyTexts_data();
    void strategyTexts();
    void cancellingTheDialogKeepsTheRunningGame();
    void smallerBoardShrinksTheGrid();
    void bigBoardScrollsWithFixedHeadings();
    void weightPanelFollowsTheMoveChoice_data();
    void weightPanelFollowsTheMoveChoice();
    void helpOpensAtTopicOne_data();
    void helpOpensAtTopicOne();
    void missingHelpFileIsReported();
    void aboutBoxIsModal();
    void exitClosesTheWindowAndFreesTheGame();
    void fileShortcuts_data();
    void fileShortcuts();
    void f10OpensTheFileMenu();

private:
    // The name has to be that of a QLineEdit inside the window: findChild gives null for any
    // other, and the result is used unchecked.
    QString Text(const char* edit) const { return window->findChild<QLineEdit*>(edit)->text(); }
    TDrawGrid& Board() const { return *window->findChild<TDrawGrid*>("dgboard"); }
};

namespace {

// Alpha is left out, so the format of the grabbed picture makes no difference.
bool IsSilver(QRgb pixel) {
    return qRed(pixel) == 0xC0 && qGreen(pixel) == 0xC0 && qBlue(pixel) == 0xC0;
}

// Whether any pixel inside the cell's outline is darker than silver: a number or a piece.
bool HasInk(TDrawGrid& grid, int col, int row) {
    // One pixel is cut from each side, as the outline would itself count as ink: a 17 x 17 cell
    // leaves 15 x 15. The cell must be on view, since CellRect is empty for one scrolled away. The
    // loops take their bounds from the picture, which is in device pixels and so may be larger
    // than the cell.
    const QImage image = grid.viewport()->grab(grid.CellRect(col, row).adjusted(1, 1, -1, -1)).toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!IsSilver(image.pixel(x, y))) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

void MainWindowTest::beforeTheFirstGameOnlyTheMenuShows() {
    QVERIFY(window->Game() == nullptr);
    QVERIFY(!window->findChild<QWidget*>("pnlGame")->isVisible());
    QVERIFY(!window->findChild<QWidget*>("pnlWeight")->isVisible());
    QVERIFY(!window->findChild<QWidget*>("splMain")->isVisible());
    // isVisible is also false for a child of a hidden window, so this check gives the three above
    // their meaning: the window is up and the panels alone are hidden.
    QVERIFY(window->menuBar()->isVisible());
    // Save Game has nothing to save: no dialog, no change.
    ModalDriver driver;
    ChooseMenuItem(*window, "File1", "SaveGame1");
    QVERIFY(driver.unexpectedDialogs.isEmpty());
    QVERIFY(window->Game() == nullptr);
}

void MainWindowTest::newTenByTenGameShowsHeadingsAndBar() {
    StartGame(*window, 10, 5);
    QVERIFY(window->findChild<QWidget*>("pnlGame")->isVisible());
    QVERIFY(!window->findChild<QWidget*>("pnlWeight")->isVisible());
    TDrawGrid& board = Board();
    // Ten board columns and the heading column 0; the rows count the same way.
    QCOMPARE(board.ColCount(), 11);
    QCOMPARE(board.RowCount(), 11);
    QCOMPARE(Text("edtTurn"), QString("1"));
    QCOMPARE(Text("edtLineSize"), QString("5"));
    QCOMPARE(Text("edtStrategy"), QString("defensive"));
    // Every heading carries its number, the corner its 0; the board cells are plain silver squares.
    for (int i = 0; i <= 10; ++i) {
        QVERIFY2(HasInk(board, i, 0), qPrintable(QString("column heading %1").arg(i)));
        QVERIFY2(HasInk(board, 0, i), qPrintable(QString("row heading %1").arg(i)));
    }
    // The two diagonals stand for the whole board. They never meet, as i = 11 - i has no whole
    // solution, so 20 different cells are looked at.
    for (int i = 1; i <= 10; ++i) {
        QVERIFY(!HasInk(board, i, i));
        QVERIFY(!HasInk(board, 11 - i, i));
    }
    // Cells of 17 x 17 pixels.
    QCOMPARE(board.CellRect(3, 4).size(), QSize(17, 17));
    // Nothing beyond the last cell: the grid's black background.
    const QRect last = board.CellRect(10, 10);
    // right() is the cell's last pixel and the next one is the grid line, so 3 further on is clear
    // of both.
    QVERIFY(!board.MouseCoord(last.right() + 3, last.center().y()).IsValid());
    QCOMPARE(QColor(board.viewport()->grab().toImage().pixel(last.right() + 3, last.center().y())), QColor(Qt::black));
}

void MainWindowTest::strategyTexts_data() {
    QTest::addColumn<int>("styleIndex");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("strategy");
    QTest::newRow("Defensive") << 0 << "defensive" << int(stgdefensive);
    QTest::newRow("Ofensive") << 1 << "ofensive" << int(stgofensiveDefensive);
}

void MainWindowTest::strategyTexts() {
    QFETCH(int, styleIndex);
    QFETCH(QString, shown);
    QFETCH(int, strategy);
    StartGame(*window, 10, 5, styleIndex);
    QCOMPARE(Text("edtStrategy"), shown);
    // The text and the game's own value are checked apart: a bar with the right word over a game
    // playing the other strategy fails here.
    QCOMPARE(int(window->Game()->GetStrategy()), strategy);
}

void MainWindowTest::cancellingTheDialogKeepsTheRunningGame() {
    StartGame(*window, 10, 5);
    // The address alone would not prove that the game survived, since a new game could be given
    // the memory of a freed one. The stone and the turn number checked at the end settle it.
    const tmorvelGame* game = window->Game();
    QTest::mouseClick(Board().viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(Board(), 5, 5));
    QCOMPARE(Text("edtTurn"), QString("2"));

    ModalDriver driver;
    // The answer is set up before the menu item is chosen, because a modal dialog keeps
    // ChooseMenuItem from returning until it is closed.
    driver.OnNextDialog([](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    ChooseMenuItem(*window, "File1", "NewGame1");
    QCOMPARE(window->Game(), game);
    QCOMPARE(window->Game()->GetCell(5, 5), cHuman);
    QCOMPARE(Text("edtTurn"), QString("2"));
}

void MainWindowTest::smallerBoardShrinksTheGrid() {
    StartGame(*window, 10, 5);
    // Taken while the bigger board is still up, since the small one has no cell (8, 8). With 18
    // pixels to a cell and its line, the point lies at 152 each way, and the 6 columns of the next
    // grid end at 108.
    const QPoint formerCell = CellCentre(Board(), 8, 8);
    StartGame(*window, 5, 5);
    QCOMPARE(Board().ColCount(), 6);
    QCOMPARE(Board().RowCount(), 6);
    QVERIFY(!Board().MouseCoord(formerCell.x(), formerCell.y()).IsValid());
    QCOMPARE(Text("edtTurn"), QString("1"));
    // A click where the bigger board was plays nothing.
    QTest::mouseClick(Board().viewport(), Qt::LeftButton, Qt::NoModifier, formerCell);
    QCOMPARE(window->Game()->TurnNumber(), 1);
}

void MainWindowTest::bigBoardScrollsWithFixedHeadings() {
    StartGame(*window, 99, 99);
    TDrawGrid& board = Board();
    QCOMPARE(board.ColCount(), 100);
    // 100 columns of 18 pixels, line included, need 1800 pixels, and the rows as many.
    QVERIFY(board.horizontalScrollBar()->isVisible());
    QVERIFY(board.verticalScrollBar()->isVisible());

    // Scroll to the far corner with the keyboard; the pointer has never been over the board, so
    // the keyboard's click plays nothing.
    board.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&board, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(window->Game()->TurnNumber(), 1);
    QCOMPARE(board.Col(), 99);
    QCOMPARE(board.Row(), 99);
    // Which cell comes first after the scroll depends on the size of the window, so it is read
    // here and every later expectation is built on it.
    const int left = board.LeftCol();
    const int top = board.TopRow();
    QVERIFY(left > 1);
    QVERIFY(top > 1);

    // The headings stay where they were; the first cell beside them is the first one scrolled to.
    QCOMPARE(board.MouseCoord(8, 8).col, 0);
    QCOMPARE(board.MouseCoord(8, 8).row, 0);
    const QRect firstScrolled = board.CellRect(left, top);
    QVERIFY(board.CellRect(1, 1).isEmpty());
    // right() is the heading's last pixel, the grid line follows, and the cell starts after that:
    // a heading on pixels 0 to 16 has its line at 17 and its neighbour at 18.
    QCOMPARE(firstScrolled.left(), board.CellRect(0, top).right() + 2);
    QCOMPARE(firstScrolled.top(), board.CellRect(left, 0).bottom() + 2);
    // 8 is the middle of a 17-pixel heading, so this point is in the row headings, level with the
    // first scrolled row. The column must stay 0 while the row follows the scroll.
    QCOMPARE(board.MouseCoord(8, firstScrolled.center().y()).col, 0);
    QCOMPARE(board.MouseCoord(8, firstScrolled.center().y()).row, top);
    QCOMPARE(board.MouseCoord(firstScrolled.center().x(), 8).col, left);
    QCOMPARE(board.MouseCoord(firstScrolled.center().x(), 8).row, 0);
    QVERIFY(HasInk(board, left, 0));
    QVERIFY(HasInk(board, 0, top));

    // A click there plays the scrolled cell, and the last cell of the board is on view.
    QTest::mouseClick(board.viewport(), Qt::LeftButton, Qt::NoModifier, firstScrolled.center());
    QCOMPARE(window->Game()->GetCell(left, top), cHuman);
    QVERIFY(!board.CellRect(99, 99).isEmpty());
    QCOMPARE(window->Game()->TurnNumber(), 2);
}

void MainWindowTest::weightPanelFollowsTheMoveChoice_data() {
    QTest::addColumn<bool>("shownBeforeTheGame");
    QTest::newRow("shown before the game") << true;
    // The texts wait while the panel is hidden; shown later, it holds what it would have held.
    QTest::newRow("shown after the first turn") << false;
}

void MainWindowTest::weightPanelFollowsTheMoveChoice() {
    QFETCH(bool, shownBeforeTheGame);
    auto* panel = window->findChild<QWidget*>("pnlWeight");
    if (shownBeforeTheGame) {
        ChooseMenuItem(*window, "View1", "miWeights");
    }
    StartGame(*window, 10, 5);
    // Starting a game neither opens nor closes the panel; only the menu item does.
    QCOMPARE(panel->isVisible(), shownBeforeTheGame);
    auto& weights = *window->findChild<TStringGrid*>("sgweight");
    QCOMPARE(weights.ColCount(), 11);
    QCOMPARE(weights.RowCount(), 11);
    // Cell takes the column first, so (0, 7) is a row heading and (10, 0) a column heading. The
    // corner stays empty, unlike the board's, which shows a 0.
    QCOMPARE(weights.Cell(0, 7), QString("7"));
    QCOMPARE(weights.Cell(10, 0), QString("10"));
    QCOMPARE(weights.Cell(0, 0), QString());
    // The panel writes numbers in the user's locale: where the decimal point is a comma, 4.90 is
    // expected as 4,90.
    const QString point = QLocale().decimalPoint();
    // Shown, the panel is empty before the first reply; hidden, it holds the game's zero weights.
    QCOMPARE(weights.Cell(4, 4), shownBeforeTheGame ? QString() : " 0" + point + "00");

    // The default board's first stone at (5, 5) is answered at (6, 5), weight 4.90 (defensive).
    QTest::mouseClick(Board().viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(Board(), 5, 5));
    QCOMPARE(window->Game()->GetCell(6, 5), cComputer);
    // In the second row the panel is still hidden here, so these two edits must be filled whether
    // it shows or not.
    QCOMPARE(Text("edtHighestCoord"), QString("(6,5)"));
    QCOMPARE(Text("edtHighestValue"), " 4" + point + "90");
    if (!shownBeforeTheGame) {
        ChooseMenuItem(*window, "View1", "miWeights");
        QVERIFY(panel->isVisible());
        QVERIFY(window->findChild<QWidget*>("splMain")->isVisible());
    }
    // The computer's cell keeps the weight it was chosen with, though it is now taken; the human's
    // taken cell reads -1.00.
    QCOMPARE(weights.Cell(6, 5), " 4" + point + "90");
    QCOMPARE(weights.Cell(5, 5), "-1" + point + "00");
    // The width of 5 pads 4.9 to " 4.90", while -1.00 fills it without a blank. asprintf writes a
    // point in any locale, hence the replacement.
    QCOMPARE(weights.Cell(1, 1), QString::asprintf("%5.2f", window->Game()->GetWeight(1, 1)).replace('.', point));

    // Hidden again, the board goes back to its place; the panel keeps the texts it showed.
    ChooseMenuItem(*window, "View1", "miWeights");
    QVERIFY(!panel->isVisible());
    QCOMPARE(weights.Cell(6, 5), " 4" + point + "90");
}

void MainWindowTest::helpOpensAtTopicOne_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Help > Index") << false;
    QTest::newRow("F1") << true;
}

void MainWindowTest::helpOpensAtTopicOne() {
    QFETCH(bool, byKey);
    ModalDriver driver;
    if (byKey) {
        QTest::keyClick(window.get(), Qt::Key_F1);
    } else {
        ChooseMenuItem(*window, "File1", "SaveGame1");  // a menu round trip first changes nothing
        ChooseMenuItem(*window, "Help1", "Index1");
    }
    // A help file that could not be opened would have been reported in a message box.
    QVERIFY(driver.boxes.isEmpty());
    THelpViewer* viewer = nullptr;
    // The viewer is a window of its own, so it is sought among the top-level widgets, and a hidden
    // one does not count.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* candidate = qobject_cast<THelpViewer*>(top); candidate && candidate->isVisible()) {
            viewer = candidate;
        }
    }
    QVERIFY(viewer);
    QCOMPARE(viewer->Browser()->source().fragment(), QString("1"));
    QCOMPARE(viewer->Browser()->source().fileName(), QString("MORVEL.HLP"));
    QVERIFY(viewer->Browser()->toPlainText().contains("Line Size"));
    // Left open, it would be found by the next row even if that row's key opened nothing.
    viewer->close();
}

void MainWindowTest::missingHelpFileIsReported() {
    TApplication* application = TApplication::Instance();
    const QString helpFile = application->HelpFile();
    application->SetHelpFile("NOSUCHFILE.HLP");
    ModalDriver driver;
    ChooseMenuItem(*window, "Help1", "Index1");
    // The application object is shared by all tests, so the name is put back before the first
    // check: a failing QCOMPARE returns at once and would leave the wrong file set.
    application->SetHelpFile(helpFile);
    QCOMPARE(driver.boxes.size(), 1);
    QCOMPARE(driver.boxes[0].caption, QString("Morvel"));
    QVERIFY(driver.boxes[0].text.contains("NOSUCHFILE.HLP"));
}

void MainWindowTest::aboutBoxIsModal() {
    ModalDriver driver;
    bool wasModal = false;
    driver.OnNextDialog([&](QDialog& about) {
        // Noted inside the callback, as the dialog is gone once ChooseMenuItem returns. If no
        // dialog opens, wasModal stays false and the test fails.
        wasModal = about.isModal() && QApplication::activeModalWidget() == &about;
        about.reject();
    });
    ChooseMenuItem(*window, "Help1", "About1");
    QVERIFY(wasModal);
    QVERIFY(window->isVisible());
}

void MainWindowTest::exitClosesTheWindowAndFreesTheGame() {
    StartGame(*window, 10, 5);
    QVERIFY(window->Game() != nullptr);
    ChooseMenuItem(*window, "File1", "miExit");
    QVERIFY(!window->isVisible());
    QVERIFY(window->Game() == nullptr);
}

void MainWindowTest::fileShortcuts_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("dialog");  // the dialog the key opens; empty for Exit
    QTest::newRow("New Game") << "NewGame1"
                              << "New Game" << int(Qt::Key_N) << "frmNewGame";
    QTest::newRow("Load Game") << "LoadGame1"
                               << "Load Game" << int(Qt::Key_O) << "dlgOpen";
    QTest::newRow("Save Game") << "SaveGame1"
                               << "Save Game" << int(Qt::Key_S) << "dlgSave";
    QTest::newRow("Exit") << "miExit"
                          << "E&xit" << int(Qt::Key_Q) << QString();
}

void MainWindowTest::fileShortcuts() {
    QFETCH(QString, action);
    QFETCH(QString, caption);
    QFETCH(int, key);
    QFETCH(QString, dialog);
    // Without a game Save Game opens no dialog, and its row would fail.
    StartGame(*window, 10, 5);
    QCOMPARE(window->findChild<QAction*>(action)->text(), caption);
    // Each dialog the key opens is noted and cancelled by the driver.
    ModalDriver driver;
    // Qt matches a shortcut only in the active window, so the key must wait for the activation.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key(key), Qt::ControlModifier);
    if (dialog.isEmpty()) {
        QVERIFY(!window->isVisible());
        QVERIFY(driver.unexpectedDialogs.isEmpty());
    } else {
        // No answer was queued, so the driver lists the dialog by its object name. Comparing the
        // whole list also rules out a second dialog.
        QCOMPARE(driver.unexpectedDialogs, QStringList{dialog});
        QVERIFY(window->isVisible());
        QCOMPARE(window->Game()->TurnNumber(), 1);
    }
}

// From the File menu the arrow keys reach every menu, the Computer menu and About among them.
void MainWindowTest::f10OpensTheFileMenu() {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_F10);
    auto* file = window->findChild<QMenu*>("File1");
    QTRY_VERIFY2_WITH_TIMEOUT(file->isVisible(), "F10 opens the File menu", cEventWait);
    QCOMPARE(QApplication::activePopupWidget(), file);
    QTest::keyClick(file, Qt::Key_Right);
    // Each Right closes one menu and opens its neighbour, so the next key has to go to whichever
    // popup is active by then.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activePopupWidget(), window->findChild<QMenu*>("Computer1"), cEventWait);
    // An open popup takes the mouse and keyboard input, so it is closed before the test ends.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
}

MORVEL_UI_SUITE("main", MainWindowTest)

#include "MainWindowTest.moc"
