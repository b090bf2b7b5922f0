#include "UiActions.h"

#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include "ModalDriver.h"
#include "platform/widgets/DrawGrid.h"
#include "platform/widgets/SpinEdit.h"
#include "ui/MainU.h"

void TypeInto(TSpinEdit& spin, const QString& text) {
    // Left of the arrow buttons, in the text.
    QTest::mouseClick(&spin, Qt::LeftButton, Qt::NoModifier, QPoint(8, spin.height() / 2));
    QTest::keyClick(&spin, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(&spin, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(&spin, text);
    }
}

void ChooseMenuItem(QMainWindow& window, const char* menuName, const char* actionName) {
    QMenuBar* bar = window.menuBar();
    auto* menu = window.findChild<QMenu*>(menuName);
    auto* action = window.findChild<QAction*>(actionName);
    QVERIFY2(menu && action, actionName);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
    QVERIFY2(menu->isVisible(), menuName);
    const QPoint item = menu->actionGeometry(action).center();
    QTest::mouseMove(menu, item);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, item);
}

void ChooseSubmenuItem(QMainWindow& window, const char* menuName, const char* submenuName, const char* actionName) {
    QMenuBar* bar = window.menuBar();
    auto* menu = window.findChild<QMenu*>(menuName);
    auto* submenu = window.findChild<QMenu*>(submenuName);
    auto* action = window.findChild<QAction*>(actionName);
    QVERIFY2(menu && submenu && action, actionName);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
    QVERIFY2(menu->isVisible(), menuName);
    const QPoint opener = menu->actionGeometry(submenu->menuAction()).center();
    QTest::mouseMove(menu, opener);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, opener);
    QTRY_VERIFY2(submenu->isVisible(), submenuName);
    const QPoint item = submenu->actionGeometry(action).center();
    QTest::mouseMove(submenu, item);
    QTest::mouseClick(submenu, Qt::LeftButton, Qt::NoModifier, item);
}

std::function<void(QDialog&)> ChooseNewGame(int size, int lineSize, int styleIndex) {
    return [size, lineSize, styleIndex](QDialog& dialog) {
        TypeInto(*dialog.findChild<TSpinEdit*>("speSize"), QString::number(size));
        TypeInto(*dialog.findChild<TSpinEdit*>("speLineSize"), QString::number(lineSize));
        auto* style = dialog.findChild<QComboBox*>("cbStyle");
        style->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < styleIndex; ++i) {
            QTest::keyClick(style, Qt::Key_Down);
        }
        QTest::mouseClick(dialog.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
    };
}

void StartGame(TfrmMain& window, int size, int lineSize, int styleIndex) {
    ModalDriver driver;
    driver.OnNextDialog(ChooseNewGame(size, lineSize, styleIndex));
    ChooseMenuItem(window, "File1", "NewGame1");
    QVERIFY(driver.boxes.isEmpty());
    QVERIFY(driver.unexpectedDialogs.isEmpty());
    ActivateAgain(window);
}

void ActivateAgain(QWidget& window) {
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

QPoint CellCentre(const TDrawGrid& grid, int col, int row) {
    return grid.CellRect(col, row).center();
}

QRgb ScreenPixel(QWidget& widget, QPoint point) {
    QWidget* window = widget.window();
    const QPoint inWindow = widget.mapTo(window, point);
    const QImage shot = window->screen()->grabWindow(window->winId(), inWindow.x(), inWindow.y(), 1, 1).toImage();
    return shot.isNull() ? 0 : shot.pixel(0, 0);
}

void TypeFileName(QDialog& dialog, const QString& fileName) {
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    QVERIFY(name);
    name->setFocus();
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, fileName);
    QTest::keyClick(name, Qt::Key_Return);
}

void LoadGameFile(TfrmMain& window, const QString& path) {
    ModalDriver driver;
    driver.OnNextDialog([path](QDialog& dialog) { TypeFileName(dialog, path); });
    ChooseMenuItem(window, "File1", "LoadGame1");
    QVERIFY(driver.boxes.isEmpty());
    QVERIFY(driver.unexpectedDialogs.isEmpty());
}

std::unique_ptr<TfrmMain> ShowMainWindow() {
    auto window = std::make_unique<TfrmMain>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        return nullptr;
    }
    return window;
}

namespace {

bool LooksHintGreen(QRgb pixel) {
    return qGreen(pixel) > 120 && qRed(pixel) < 80 && qBlue(pixel) < 80;
}

}  // namespace

bool ShowsHint(TDrawGrid& board, int col, int row) {
    const QRect cell = board.CellRect(col, row);
    if (cell.isEmpty()) {
        return false;
    }
    const QImage image = board.viewport()->grab(cell).toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (LooksHintGreen(image.pixel(x, y))) {
                return true;
            }
        }
    }
    return false;
}
