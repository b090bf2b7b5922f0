#include "ui/Splash.h"

#include "platform/widgets/FormPosition.h"
#include "ui_Splash.h"

TfrmSplash::TfrmSplash(QWidget* owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint), ui(std::make_unique<Ui::TfrmSplash>()) {
    ui->setupUi(this);
    setFixedSize(326, 324);
    CenterOnScreen(*this);
}

TfrmSplash::~TfrmSplash() = default;
