#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <memory>

namespace Ui {
class TfrmNewGame;
}

// The new-game dialog: board size, line size and the computer's strategy. It checks the two sizes
// against each other and tells the player what is wrong; the caller reads the choice after the
// dialog has closed and builds the game. Created afresh for every new game.
class TfrmNewGame : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNewGame(QWidget* owner);
    ~TfrmNewGame() override;

    // True only when the dialog was closed by OK with sizes that passed the checks.
    bool Confirmed() const { return confirmed; }
    std::int32_t NewSize() const { return newSize; }
    std::int32_t NewLineSize() const { return newLineSize; }
    // The strategy as the combo box shows it: "Defensive" or "Ofensive".
    QString StyleText() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void btnOkClick();
    void btnCancelClick();

    std::unique_ptr<Ui::TfrmNewGame> ui;
    bool confirmed = false;
    std::int32_t newSize = 0;
    std::int32_t newLineSize = 0;
};
