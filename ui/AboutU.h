#pragma once

#include <QDialog>

// The about box, shown modally from Help > About.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* owner);
    ~TfrmAbout() override;
};
