#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmSplash;
}

// The window shown while the program starts: the name, the artwork, the maker's web address and
// the tool badge, on a borderless window in the middle of the screen. It takes no input; the
// start-up sequence shows it, waits and frees it.
class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* owner = nullptr);
    ~TfrmSplash() override;

private:
    std::unique_ptr<Ui::TfrmSplash> ui;
};
