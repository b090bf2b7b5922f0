#include "ui/AboutU.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>

#include "platform/widgets/Application.h"
#include "platform/widgets/FormPosition.h"
#include "ui_AboutU.h"

TfrmAbout::TfrmAbout(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TfrmAbout>()) {
    ui->setupUi(this);
    setFixedSize(394, 377);
    // In the middle of the screen rather than over the owner.
    CenterOnScreen(*this);
    ConnectGuarded(ui->OKButton, &QPushButton::clicked, this, &TfrmAbout::OKButtonClick);
}

TfrmAbout::~TfrmAbout() = default;

// The modal result is OK; the caller does not look at it.
void TfrmAbout::OKButtonClick() {
    accept();
}

// A dialog closes on Esc; the about box stays until the player answers it.
void TfrmAbout::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
