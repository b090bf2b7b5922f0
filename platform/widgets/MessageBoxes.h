#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

// Where a box of the given size (its frame included, as far as it is known) is to open: the top-left
// corner of its frame on the screen.
using TBoxPlacement = std::function<QPoint(QSize)>;

// A modal message box with one plain OK button, without the glyph some styles put on it; returns
// when the player has closed it. The program's own notices ("Message", "Error") carry no icon. The
// box is at least as wide as a window manager's title bar needs to show the whole caption. It opens
// centred on its parent, or where place says once its size is known.
void ShowMessageBox(QWidget* parent, const QString& caption, const QString& text,
                    QMessageBox::Icon icon = QMessageBox::NoIcon, const TBoxPlacement& place = {});
