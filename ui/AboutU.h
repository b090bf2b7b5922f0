#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmAbout;
}

// The about box, shown modally from Help > About: the program's name and version, its authors,
// the terms under which it may be passed on, and where upgrades are found. It is built afresh
// from its description for every showing.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* owner);
    ~TfrmAbout() override;

private:
    void OKButtonClick();

    std::unique_ptr<Ui::TfrmAbout> ui;
};
