#include "ui/Splash.h"

#include "ui_Splash.h"

#include <QGuiApplication>
#include <QScreen>

TfrmSplash::TfrmSplash(QWidget* owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint), ui(std::make_unique<Ui::TfrmSplash>())
{
    ui->setupUi(this);
    setFixedSize(326, 324);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

TfrmSplash::~TfrmSplash() = default;
