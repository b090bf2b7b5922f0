#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

class QDialog;

// What a message box showed when it opened.
struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Plays the person in front of the screen while a window runs modally: every message box that opens
// is noted and closed with a click on its OK button, and each dialog that opens gets the next
// script queued for it (run once the dialog's own event loop is going). A dialog that opens with no
// script waiting is noted and cancelled, so that a test never hangs on it.
class ModalDriver : public QObject {
    Q_OBJECT
public:
    ModalDriver();

    void OnNextDialog(std::function<void(QDialog&)> script) { scripts.push_back(std::move(script)); }
    // Called at the moment a message box is shown, before any event is handled behind it (to look
    // at what is on the screen then).
    void OnEveryBox(std::function<void(const SeenBox&)> check) { boxCheck = std::move(check); }
    // Message boxes stay open (the event loop running behind them) until ready says they may close,
    // as a player who reads slowly leaves them; an empty function closes them at once again.
    void HoldBoxesUntil(std::function<bool()> ready) { boxesMayClose = std::move(ready); }

    QList<SeenBox> boxes;
    QStringList unexpectedDialogs;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Tick();
    bool Handled(QWidget* widget) const;

    QTimer timer;
    std::deque<std::function<void(QDialog&)>> scripts;
    std::function<void(const SeenBox&)> boxCheck;
    std::function<bool()> boxesMayClose;
    QList<QPointer<QWidget>> handled;
};
