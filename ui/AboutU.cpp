#include "ui/AboutU.h"

#include "ui_AboutU.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

TfrmAbout::TfrmAbout(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TfrmAbout>())
{
    ui->setupUi(this);
    setFixedSize(394, 377);
    // Centred on the screen the owner is on rather than over the owner, so the box always
    // opens in the same place.
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    connect(ui->OKButton, &QPushButton::clicked, this, &TfrmAbout::OKButtonClick);
}

TfrmAbout::~TfrmAbout() = default;

// The modal result is OK; the caller does not look at it.
void TfrmAbout::OKButtonClick() { accept(); }
