#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// A modal message box with one OK button; returns when the player has closed it. The program's own
// notices ("Message", "Error") carry no icon.
void ShowMessageBox(QWidget* parent, const QString& caption, const QString& text,
                    QMessageBox::Icon icon = QMessageBox::NoIcon);
