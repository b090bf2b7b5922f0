#pragma once

#include <QColor>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>

class QDialog;
class QMainWindow;
class QWidget;
class TDrawGrid;
class TSpinEdit;
class TfrmMain;

// What a person does with the windows, as real mouse and key events.

// Clicks into the spin edit's text, selects it all and types text over it (an empty text erases it).
void TypeInto(TSpinEdit& spin, const QString& text);

// Opens a menu of the menu bar with a click and clicks one of its items.
void ChooseMenuItem(QMainWindow& window, const char* menuName, const char* actionName);
// The same for an item of a submenu: opens the menu, moves onto the submenu's item until it opens,
// and clicks the item there.
void ChooseSubmenuItem(QMainWindow& window, const char* menuName, const char* submenuName, const char* actionName);

// A script for the new-game dialog: types the sizes, picks the strategy by its position in the list
// (0 "Defensive", 1 "Ofensive") with the keyboard and presses OK.
std::function<void(QDialog&)> ChooseNewGame(int size, int lineSize, int styleIndex = 0);

// A new main window, shown and exposed as the program shows it; null when the window system never
// exposed it.
std::unique_ptr<TfrmMain> ShowMainWindow();

// Types a file name over whatever the open file dialog's name box holds and confirms it with Enter.
void TypeFileName(QDialog& dialog, const QString& fileName);

// Loads a game through File > Load Game with the path typed into the dialog; fails the test when a
// message box or another dialog opens.
void LoadGameFile(TfrmMain& window, const QString& path);

// Starts a game through File > New Game; the main window is the active one again afterwards.
void StartGame(TfrmMain& window, int size, int lineSize, int styleIndex = 0);

// What the window manager does once a modal window has closed: the window beneath becomes the
// active one again, so that the keys of its menu items work. The offscreen platform leaves no
// window active.
void ActivateAgain(QWidget& window);

// The centre of a board cell in the grid's client pixels, at the current scroll position.
QPoint CellCentre(const TDrawGrid& grid, int col, int row);

// The colour actually on screen at a point of a widget (what the last paint left there).
QRgb ScreenPixel(QWidget& widget, QPoint point);

// Whether the empty cell shows the hint's green ring.
bool ShowsHint(TDrawGrid& board, int col, int row);
