#include "ui/NewGameU.h"

#include <QShowEvent>

#include "engine/GameLimits.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/FormPosition.h"
#include "platform/widgets/MessageBoxes.h"
#include "ui/WindowFont.h"
#include "ui_NewGameU.h"

TfrmNewGame::TfrmNewGame(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TfrmNewGame>()) {
    ui->setupUi(this);
    setFont(WindowFont());
    // A dialog border: fixed size, a close box and nothing else.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(207, 125);
    ui->speSize->SetMinValue(cSmallestBoardSize);
    ui->speSize->SetMaxValue(cLargestBoardSize);
    ui->speLineSize->SetMinValue(cSmallestLineSize);
    ui->speLineSize->SetMaxValue(cLargestLineSize);
    // Enter presses the button that has the focus, and OK from anywhere else: a focused button
    // becomes the default while it keeps the focus, and OK is the default again once it leaves.
    ui->btnOk->setAutoDefault(true);
    ui->btnCancel->setAutoDefault(true);
    ui->btnOk->setDefault(true);
    // The dialog opens with the focus on the first control of the tab order.
    ui->btnOk->setFocus();

    ConnectGuarded(ui->btnOk, &QPushButton::clicked, this, &TfrmNewGame::btnOkClick);
    ConnectGuarded(ui->btnCancel, &QPushButton::clicked, this, &TfrmNewGame::btnCancelClick);
}

TfrmNewGame::~TfrmNewGame() = default;

QString TfrmNewGame::StyleText() const {
    return ui->cbStyle->currentText();
}

void TfrmNewGame::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        CenterOnScreen(*this);
        RunGuarded([this] { FormShow(); });
    }
}

void TfrmNewGame::FormShow() {
    confirmed = false;
    ui->cbStyle->setCurrentIndex(0);
}

void TfrmNewGame::btnOkClick() {
    newSize = ui->speSize->Value();
    newLineSize = ui->speLineSize->Value();
    // The two checks and their order are the player's messages; LineSizeFits is the rule they
    // make up together.
    if (newLineSize < newSize && newLineSize < cSmallestShortLine) {
        ShowMessageBox(this, "Error", "Line size mut be >= 5 when line size < size");
        return;
    }
    if (newLineSize > newSize) {
        ShowMessageBox(this, "Error", "Line Size must be <= Size");
        return;
    }
    close();
    confirmed = true;
}

void TfrmNewGame::btnCancelClick() {
    close();
}
