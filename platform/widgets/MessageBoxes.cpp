#include "platform/widgets/MessageBoxes.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QIcon>
#include <QLayout>
#include <QScreen>
#include <algorithm>

namespace {

// Besides the caption, a window manager's title bar holds the window icon and the minimise, maximise
// and close buttons, each about as wide as the bar is high.
constexpr int cTitleBarButtons = 4;
// The bar is about this much higher than the title font.
constexpr int cTitleBarPadding = 8;

// The width a title bar needs to show the whole caption.
int CaptionWidth(const QString& caption) {
    // Window managers commonly draw the title in the title font, bold.
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int barHeight = metrics.height() + cTitleBarPadding;
    // A font height of room at either end of the caption for the frame and the label's margins.
    return metrics.horizontalAdvance(caption) + cTitleBarButtons * barHeight + 2 * metrics.height();
}

// QMessageBox fits its width to its text and keeps only a little room for its caption, so under a
// window manager a short message cuts its caption short ("M...ge" for "Message"). The button row
// spans the box, so a minimum width on it keeps the box as wide as the caption needs; QMessageBox
// then sizes and centres the box with that width included.
void KeepRoomForCaption(QMessageBox& box) {
    auto* buttons = box.findChild<QDialogButtonBox*>();
    if (!buttons || !box.layout()) {
        return;
    }
    int width = CaptionWidth(box.windowTitle());
    if (const QScreen* display = box.screen()) {
        width = std::min(width, display->availableGeometry().width());
    }
    const QMargins margins = box.layout()->contentsMargins();
    buttons->setMinimumWidth(width - margins.left() - margins.right());
}

// A box that takes its place once it has its size: the size is settled in the box's own show event,
// which comes before the window system shows it, so the box opens where it belongs and never
// moves there in view. The frame a window manager adds is taken to be as large as the parent's.
class TPlacedMessageBox : public QMessageBox {
public:
    TPlacedMessageBox(Icon icon, const QString& caption, const QString& text, QWidget* parent,
                      const TBoxPlacement& placement)
        : QMessageBox(icon, caption, text, QMessageBox::Ok, parent), place(placement) {}

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (!place) {
            return;
        }
        QSize frame = size();
        if (const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
            frame += owner->frameGeometry().size() - owner->geometry().size();
        }
        move(place(frame));
    }

private:
    TBoxPlacement place;
};

}  // namespace

void ShowMessageBox(QWidget* parent, const QString& caption, const QString& text, QMessageBox::Icon icon,
                    const TBoxPlacement& place) {
    TPlacedMessageBox box(icon, caption, text, parent, place);
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    // Some styles put a standard glyph on the buttons of a button box; the boxes show plain buttons.
    for (QAbstractButton* button : box.buttons()) {
        button->setIcon(QIcon());
    }
    KeepRoomForCaption(box);
    box.exec();
}
