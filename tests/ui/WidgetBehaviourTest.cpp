#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTextBrowser>
#include <QWheelEvent>
#include <QtTest>
#include <functional>

#include "SuiteRegistry.h"
#include "Waits.h"
#include "platform/widgets/DrawGrid.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/widgets/SpinEdit.h"

// What the player meets in the small windows: message boxes wide enough for their caption and with
// plain buttons, the help window closing on Esc, spin edits that do not step with the wheel, and
// grids that draw only the cells a repaint asks for.
class WidgetBehaviourTest : public QObject {
    Q_OBJECT
private slots:
    void messageBoxFitsItsCaption_data();
    void messageBoxFitsItsCaption();
    void messageBoxButtonHasNoGlyph_data();
    void messageBoxButtonHasNoGlyph();
    void escapeClosesTheHelpWindow();
    void spinEditStepsByArrowsAndKeysNotByWheel_data();
    void spinEditStepsByArrowsAndKeysNotByWheel();
    void gridDrawsOnlyTheCellsRepainted_data();
    void gridDrawsOnlyTheCellsRepainted();
    void gridScrollsAsLittleAsShowsTwoCells_data();
    void gridScrollsAsLittleAsShowsTwoCells();
};

namespace {

// A style that, like the desktop themes of some platforms, puts a standard glyph on every button
// of a button box.
class GlyphOnButtonsStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// Shows a message box and, once it is on the screen, hands it to look at before its OK button is
// clicked with the mouse.
void ShowAndLook(QWidget* parent, const QString& caption, const QString& text, QMessageBox::Icon icon,
                 const std::function<void(QMessageBox&)>& look) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            return;
        }
        seen = true;
        look(*box);
        if (box) {
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        }
    });
    ShowMessageBox(parent, caption, text, icon);
    QVERIFY2(seen, qPrintable(caption));
}

}  // namespace

void WidgetBehaviourTest::messageBoxFitsItsCaption_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    QTest::newRow("a turn's outcome") << "Message"
                                      << "Tie !!!" << int(QMessageBox::NoIcon);
    QTest::newRow("rejected input") << "Error"
                                    << "Line Size must be <= Size" << int(QMessageBox::NoIcon);
    QTest::newRow("error display") << "Morvel"
                                   << "Invalid stream format." << int(QMessageBox::Critical);
    QTest::newRow("caption far longer than the text") << "A caption far longer than the message it carries"
                                                      << "Tie !!!" << int(QMessageBox::NoIcon);
}

// A window manager draws the caption in its title font, commonly bold, beside the window icon and
// the minimise, maximise and close buttons, each at least as wide as the font is high; the box must
// leave that much room, and its text must still show whole, the box centred over its owner.
void WidgetBehaviourTest::messageBoxFitsItsCaption() {
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(int, icon);
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    const int needed = title.horizontalAdvance(caption) + 4 * (title.height() + 4);

    QWidget owner;
    owner.resize(686, 484);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    ShowAndLook(&owner, caption, text, QMessageBox::Icon(icon), [&](QMessageBox& box) {
        QVERIFY2(box.width() >= needed, qPrintable(QString("%1 wide, %2 needed").arg(box.width()).arg(needed)));
        QCOMPARE(box.windowTitle(), caption);
        auto* label = box.findChild<QLabel*>("qt_msgbox_label");
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(text));
        // The OK button lies wholly inside the box.
        const QAbstractButton* ok = box.button(QMessageBox::Ok);
        QVERIFY(box.rect().contains(QRect(ok->mapTo(&box, QPoint(0, 0)), ok->size())));
        // Centred over its owner at the width it shows with.
        QVERIFY(qAbs(box.geometry().center().x() - owner.geometry().center().x()) <= 1);
    });
}

void WidgetBehaviourTest::messageBoxButtonHasNoGlyph_data() {
    QTest::addColumn<int>("icon");
    QTest::newRow("notice") << int(QMessageBox::NoIcon);
    QTest::newRow("error display") << int(QMessageBox::Critical);
}

void WidgetBehaviourTest::messageBoxButtonHasNoGlyph() {
    QFETCH(int, icon);
    const QString formerStyle = QApplication::style()->name();
    QApplication::setStyle(new GlyphOnButtonsStyle(QStyleFactory::create(formerStyle)));
    // The style does put a glyph on a plain button box's OK button.
    {
        QDialogButtonBox plain(QDialogButtonBox::Ok);
        QVERIFY(!plain.button(QDialogButtonBox::Ok)->icon().isNull());
    }
    bool glyph = true;
    QString okText;
    ShowAndLook(nullptr, "Message", "You are victorious!!!", QMessageBox::Icon(icon), [&](QMessageBox& box) {
        glyph = !box.button(QMessageBox::Ok)->icon().isNull();
        okText = box.button(QMessageBox::Ok)->text();
    });
    QApplication::setStyle(formerStyle);
    QVERIFY(!glyph);
    QCOMPARE(okText, QString("OK"));
}

void WidgetBehaviourTest::escapeClosesTheHelpWindow() {
    const QString helpFile = LocateHelpFile("MORVEL.HLP");
    QVERIFY(!helpFile.isEmpty());
    THelpViewer viewer;
    viewer.ShowTopic(helpFile, 1);
    QVERIFY(QTest::qWaitForWindowActive(&viewer));
    viewer.Browser()->setFocus();
    // Another key leaves it open.
    QTest::keyClick(viewer.Browser(), Qt::Key_Down);
    QVERIFY(viewer.isVisible());
    QTest::keyClick(viewer.Browser(), Qt::Key_Escape);
    QVERIFY(!viewer.isVisible());
    // It opens again at the next request.
    viewer.ShowTopic(helpFile, 1);
    QVERIFY(viewer.isVisible());
    viewer.close();
}

namespace {

enum class Step { WheelUp, WheelDown, UpKey, DownKey, UpArrow, DownArrow };

void Turn(TSpinEdit& spin, int angle) {
    const QPointF centre(spin.width() / 2.0, spin.height() / 2.0);
    QWheelEvent wheel(centre, spin.mapToGlobal(centre), QPoint(0, 0), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&spin, &wheel);
}

}  // namespace

void WidgetBehaviourTest::spinEditStepsByArrowsAndKeysNotByWheel_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("value");
    QTest::newRow("wheel turned up") << int(Step::WheelUp) << 10;
    QTest::newRow("wheel turned down") << int(Step::WheelDown) << 10;
    QTest::newRow("up key") << int(Step::UpKey) << 11;
    QTest::newRow("down key") << int(Step::DownKey) << 9;
    QTest::newRow("up arrow button") << int(Step::UpArrow) << 11;
    QTest::newRow("down arrow button") << int(Step::DownArrow) << 9;
}

void WidgetBehaviourTest::spinEditStepsByArrowsAndKeysNotByWheel() {
    QFETCH(int, step);
    QFETCH(int, value);
    TSpinEdit spin;
    spin.SetMinValue(3);
    spin.SetMaxValue(99);
    spin.SetValue(10);
    spin.resize(57, 22);
    spin.show();
    QVERIFY(QTest::qWaitForWindowActive(&spin));
    spin.setFocus();
    // The arrow buttons at the right edge of the box: up in the upper half, down in the lower.
    const QPoint up(spin.width() - 4, 4);
    const QPoint down(spin.width() - 4, spin.height() - 4);
    switch (Step(step)) {
        case Step::WheelUp:
            Turn(spin, 120);
            Turn(spin, 120);
            break;
        case Step::WheelDown:
            Turn(spin, -120);
            Turn(spin, -120);
            break;
        case Step::UpKey:
            QTest::keyClick(&spin, Qt::Key_Up);
            break;
        case Step::DownKey:
            QTest::keyClick(&spin, Qt::Key_Down);
            break;
        case Step::UpArrow:
            QTest::mouseClick(&spin, Qt::LeftButton, Qt::NoModifier, up);
            break;
        case Step::DownArrow:
            QTest::mouseClick(&spin, Qt::LeftButton, Qt::NoModifier, down);
            break;
    }
    QCOMPARE(spin.Value(), value);
    QCOMPARE(spin.text(), QString::number(value));
}

void WidgetBehaviourTest::gridDrawsOnlyTheCellsRepainted_data() {
    QTest::addColumn<QList<QPoint>>("cells");
    QTest::newRow("one cell") << QList<QPoint>{{4, 4}};
    QTest::newRow("two cells far apart") << QList<QPoint>{{2, 2}, {40, 30}};
    QTest::newRow("neighbours") << QList<QPoint>{{7, 5}, {8, 5}, {7, 6}};
}

void WidgetBehaviourTest::gridDrawsOnlyTheCellsRepainted() {
    QFETCH(QList<QPoint>, cells);
    TDrawGrid grid;
    grid.SetColCount(100);
    grid.SetRowCount(100);
    grid.SetDefaultColWidth(17);
    grid.SetDefaultRowHeight(17);
    grid.resize(900, 700);
    QList<QPoint> drawn;
    grid.SetOnDrawCell([&](int col, int row, const QRect&, QPainter&, TGridDrawState) { drawn << QPoint(col, row); });
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QTRY_VERIFY2_WITH_TIMEOUT(!drawn.isEmpty(), "the grid draws its cells", cEventWait);
    drawn.clear();
    std::vector<TGridCoord> repainted;
    for (const QPoint& cell : cells) {
        repainted.push_back(TGridCoord{cell.x(), cell.y()});
    }
    grid.RepaintCellsNow(repainted);
    std::sort(drawn.begin(), drawn.end(),
              [](QPoint a, QPoint b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
    std::sort(cells.begin(), cells.end(),
              [](QPoint a, QPoint b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
    QCOMPARE(drawn, cells);
}

void WidgetBehaviourTest::gridScrollsAsLittleAsShowsTwoCells_data() {
    // The view shows 10 scrolled columns and 8 scrolled rows; the view starts at the same column
    // and row, and the two cells lie in the same columns as rows.
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::newRow("both on view") << 20 << 22 << 29 << 20 << 22;
    QTest::newRow("the second beyond the far edge") << 20 << 25 << 33 << 24 << 25;
    QTest::newRow("the first before the near edge") << 20 << 14 << 22 << 14 << 14;
    QTest::newRow("given the other way round") << 20 << 33 << 25 << 24 << 25;
    QTest::newRow("both far beyond") << 20 << 60 << 66 << 57 << 59;
    // Too wide for the view (the rows): its first cells show.
    QTest::newRow("as wide as the view") << 20 << 30 << 39 << 30 << 30;
    QTest::newRow("wider than the view") << 20 << 30 << 45 << 30 << 30;
    QTest::newRow("wider than the view, before it") << 50 << 30 << 45 << 30 << 30;
}

void WidgetBehaviourTest::gridScrollsAsLittleAsShowsTwoCells() {
    QFETCH(int, start);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, left);
    QFETCH(int, top);
    TDrawGrid grid;
    grid.SetColCount(100);
    grid.SetRowCount(100);
    grid.SetDefaultColWidth(17);
    grid.SetDefaultRowHeight(17);
    grid.setFrameShape(QFrame::NoFrame);
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid.resize(11 * 18 + grid.verticalScrollBar()->sizeHint().width(),
                9 * 18 + grid.horizontalScrollBar()->sizeHint().height());
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QCOMPARE(grid.VisibleScrolledCols(), 10);
    QCOMPARE(grid.VisibleScrolledRows(), 8);
    grid.SetLeftCol(start);
    grid.SetTopRow(start);
    QCOMPARE(grid.ScrollCellsIntoView(first, first, last, last), left != start || top != start);
    QCOMPARE(grid.LeftCol(), left);
    QCOMPARE(grid.TopRow(), top);
}

MORVEL_UI_SUITE("widgets", WidgetBehaviourTest)

#include "WidgetBehaviourTest.moc"
