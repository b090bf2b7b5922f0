/*
 * Runs the new-game dialog without the main window. Tests of its outcome queue a script with
 * ModalDriver and then call exec: the script types, clicks and closes while exec is waiting, and
 * the results are checked after it returns. What can be seen only while the dialog is open is
 * copied into locals the script captures by reference. Tests of the spin arrows, tab order and
 * corrections call show instead, so their steps run directly in the test with no modal loop.
 */
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include "ModalDriver.h"
#include "SuiteRegistry.h"
#include "UiActions.h"
#include "platform/widgets/SpinEdit.h"
#include "ui/NewGameU.h"

// The new-game dialog on its own, driven by typing and clicking as a player would.
class NewGameDialogTest : public QObject {
    Q_OBJECT
private slots:
    void okReadsAndChecksTheSizes_data();
    void okReadsAndChecksTheSizes();
    void rejectedThenCancelledIsNotConfirmed();
    void escapeCancels();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void strategyIsDefensiveOnEveryOpening();
    void spinArrowsStayWithinRange();
    void tabOrderStartsAtOk();
    void typedNumberOutOfRangeIsCorrectedOnLeaving_data();
    void typedNumberOutOfRangeIsCorrectedOnLeaving();
};

namespace {

// Both messages are compared with the box's text letter for letter, so they can change only
// together with the dialog's.
const QString cShortLine = "Line size mut be >= 5 when line size < size";
const QString cLineTooLong = "Line Size must be <= Size";

}  // namespace

void NewGameDialogTest::okReadsAndChecksTheSizes_data() {
    // A null text leaves the box as the dialog shows it.
    QTest::addColumn<QString>("sizeText");
    QTest::addColumn<QString>("lineText");
    QTest::addColumn<bool>("pressEnter");  // Enter in the box just typed into, else a click on OK
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<int>("newSize");
    QTest::addColumn<int>("newLineSize");
    QTest::addColumn<QString>("message");

    QTest::newRow("defaults 10/5") << QString() << QString() << false << true << 10 << 5 << QString();
    QTest::newRow("3/3") << "3"
                         << "3" << false << true << 3 << 3 << QString();
    // A line of 3 is below 5 and below the size 4, so it is refused. In the next row the line
    // equals the size, and 4/4 passes although 4 is below 5.
    QTest::newRow("4/3") << "4"
                         << "3" << false << false << 4 << 3 << cShortLine;
    QTest::newRow("4/4") << "4"
                         << "4" << false << true << 4 << 4 << QString();
    QTest::newRow("10/4") << "10"
                          << "4" << false << false << 10 << 4 << cShortLine;
    // The line of 6 is longer than the size 5; being at least 5, it does not meet the short-line
    // rule.
    QTest::newRow("5/6") << "5"
                         << "6" << false << false << 5 << 6 << cLineTooLong;
    QTest::newRow("3/4, first test does not apply") << "3"
                                                    << "4" << false << false << 3 << 4 << cLineTooLong;
    QTest::newRow("99/99") << "99"
                           << "99" << false << true << 99 << 99 << QString();
    // Enter is pressed without leaving the box, so 150 has to be brought down to 99 before the
    // sizes are read. The untouched line size stays 5.
    QTest::newRow("150 typed, Enter at once") << "150" << QString() << true << true << 99 << 5 << QString();
    // The line of 2 is raised to the minimum of 3, which equals the size and is accepted.
    QTest::newRow("line 2 typed, Enter at once") << "3"
                                                 << "2" << true << true << 3 << 3 << QString();
    // This text is empty but not null, so the box really is cleared. It reads as 3, and the
    // untouched line size of 5 is then too long.
    QTest::newRow("emptied size box reads 3") << "" << QString() << false << false << 3 << 5 << cLineTooLong;
    QTest::newRow("lone sign reads 3, Enter") << "-"
                                              << "3" << true << true << 3 << 3 << QString();
}

void NewGameDialogTest::okReadsAndChecksTheSizes() {
    QFETCH(QString, sizeText);
    QFETCH(QString, lineText);
    QFETCH(bool, pressEnter);
    QFETCH(bool, confirmed);
    QFETCH(int, newSize);
    QFETCH(int, newLineSize);
    QFETCH(QString, message);

    ModalDriver driver;
    bool openAfterOk = false;
    QString sizeShownAfterOk;
    driver.OnNextDialog([&](QDialog& dialog) {
        auto* size = dialog.findChild<TSpinEdit*>("speSize");
        auto* line = dialog.findChild<TSpinEdit*>("speLineSize");
        TSpinEdit* typedLast = nullptr;
        // isNull and not isEmpty, so that an empty text is still typed and clears the box.
        if (!sizeText.isNull()) {
            TypeInto(*size, sizeText);
            typedLast = size;
        }
        if (!lineText.isNull()) {
            TypeInto(*line, lineText);
            typedLast = line;
        }
        // With both texts null there is no box to press Enter in, and OK is clicked instead.
        if (pressEnter && typedLast) {
            QTest::keyClick(typedLast, Qt::Key_Return);
        } else {
            // For a refused pair the click opens a message box with a loop of its own; the driver
            // closes that box, and only then does the script go on.
            QTest::mouseClick(dialog.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
        }
        // Has to be read here, because after exec returns the dialog is hidden in either case.
        openAfterOk = dialog.isVisible();
        sizeShownAfterOk = size->text();
        if (openAfterOk) {
            // A refused OK leaves the dialog open, and exec would not return until it is closed.
            QTest::mouseClick(dialog.findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
        }
    });

    TfrmNewGame dialog(nullptr);
    dialog.exec();

    // An entry here would mean that the script stopped early and left the dialog open.
    QVERIFY(driver.unexpectedDialogs.isEmpty());
    QCOMPARE(dialog.Confirmed(), confirmed);
    // The sizes are compared on refused rows too: 4/3 still gives 4 and 3 although it is not
    // confirmed.
    QCOMPARE(dialog.NewSize(), newSize);
    QCOMPARE(dialog.NewLineSize(), newLineSize);
    QCOMPARE(openAfterOk, !confirmed);
    QVERIFY(!dialog.isVisible());
    if (message.isEmpty()) {
        QCOMPARE(driver.boxes.size(), 0);
    } else {
        // Checked before boxes[0] is used; a failing QCOMPARE leaves the function, so the index is
        // not reached on an empty list.
        QCOMPARE(driver.boxes.size(), 1);
        QCOMPARE(driver.boxes[0].caption, QString("Error"));
        QCOMPARE(driver.boxes[0].text, message);
        QCOMPARE(driver.boxes[0].icon, QMessageBox::NoIcon);
        QCOMPARE(driver.boxes[0].buttons, QStringList{"OK"});
        // The player's input stays in place for correcting.
        QCOMPARE(sizeShownAfterOk, QString::number(newSize));
    }
}

void NewGameDialogTest::rejectedThenCancelledIsNotConfirmed() {
    ModalDriver driver;
    driver.OnNextDialog([](QDialog& dialog) {
        TypeInto(*dialog.findChild<TSpinEdit*>("speSize"), "10");
        TypeInto(*dialog.findChild<TSpinEdit*>("speLineSize"), "4");
        // With size 10 a line of 4 is refused, so the dialog is still there for the click on
        // Cancel.
        QTest::mouseClick(dialog.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
    });
    TfrmNewGame dialog(nullptr);
    dialog.exec();
    QCOMPARE(driver.boxes.size(), 1);
    QCOMPARE(driver.boxes[0].text, cShortLine);
    QVERIFY(!dialog.Confirmed());
}

void NewGameDialogTest::escapeCancels() {
    ModalDriver driver;
    // The key goes to the dialog itself, which as a QDialog rejects on Escape.
    driver.OnNextDialog([](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    TfrmNewGame dialog(nullptr);
    dialog.exec();
    QVERIFY(!dialog.Confirmed());
    QVERIFY(!dialog.isVisible());
}

void NewGameDialogTest::enterPressesTheFocusedButton_data() {
    QTest::addColumn<int>("tabs");  // Tab presses from the opening focus on OK
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("OK, Return") << 0 << int(Qt::Key_Return) << "btnOk" << true;
    // Enter on a focused Cancel used to press OK and throw the running game away.
    QTest::newRow("Cancel, Return") << 1 << int(Qt::Key_Return) << "btnCancel" << false;
    QTest::newRow("Cancel, keypad Enter") << 1 << int(Qt::Key_Enter) << "btnCancel" << false;
    // Once the focus has left Cancel, OK is the default again.
    QTest::newRow("size after Cancel") << 2 << int(Qt::Key_Return) << "speSize" << true;
    // The tab order is OK, Cancel, size, line size, style, so four presses reach the style list
    // and a fifth comes round to OK.
    QTest::newRow("style list") << 4 << int(Qt::Key_Return) << "cbStyle" << true;
    QTest::newRow("round to OK again") << 5 << int(Qt::Key_Return) << "btnOk" << true;
}

void NewGameDialogTest::enterPressesTheFocusedButton() {
    QFETCH(int, tabs);
    QFETCH(int, key);
    QFETCH(QString, focused);
    QFETCH(bool, confirmed);
    ModalDriver driver;
    QString focusedName;
    driver.OnNextDialog([&](QDialog& dialog) {
        for (int i = 0; i < tabs; ++i) {
            // The focus widget is asked for on each pass, because the previous Tab has moved it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QWidget* target = QApplication::focusWidget();
        // Inside the lambda a failed check leaves only the script. The driver then rejects the
        // dialog and notes it as left open.
        QVERIFY(target);
        // Kept by name for the check after exec, when the dialog no longer has the focus.
        focusedName = target->objectName();
        QTest::keyClick(target, Qt::Key(key));
        // Enter closes the dialog in every row; whether it confirmed or cancelled is told by
        // Confirmed() below.
        QVERIFY(!dialog.isVisible());
    });
    TfrmNewGame dialog(nullptr);
    dialog.exec();
    QCOMPARE(focusedName, focused);
    QCOMPARE(dialog.Confirmed(), confirmed);
    // The opening sizes 10 and 5 are a valid pair, so confirming them brings up no message.
    QVERIFY(driver.boxes.isEmpty());
    QVERIFY(driver.unexpectedDialogs.isEmpty());
}

void NewGameDialogTest::strategyIsDefensiveOnEveryOpening() {
    ModalDriver driver;
    QString firstShown;
    QString secondShown;
    driver.OnNextDialog([&](QDialog& dialog) {
        auto* style = dialog.findChild<QComboBox*>("cbStyle");
        firstShown = style->currentText();
        style->setFocus(Qt::TabFocusReason);
        QTest::keyClick(style, Qt::Key_Down);
        QCOMPARE(style->currentText(), QString("Ofensive"));
        // Cancelled with the other style selected, so a choice carried over would show up at the
        // second opening.
        QTest::mouseClick(dialog.findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
    });
    // Scripts are used in the order they were queued, so this one serves the second exec.
    driver.OnNextDialog([&](QDialog& dialog) {
        secondShown = dialog.findChild<QComboBox*>("cbStyle")->currentText();
        QTest::mouseClick(dialog.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
    });
    // The same dialog shown twice: each showing starts from "Defensive".
    TfrmNewGame dialog(nullptr);
    dialog.exec();
    dialog.exec();
    QVERIFY(driver.unexpectedDialogs.isEmpty());
    QCOMPARE(firstShown, QString("Defensive"));
    QCOMPARE(secondShown, QString("Defensive"));
    QCOMPARE(dialog.StyleText(), QString("Defensive"));
    QVERIFY(dialog.Confirmed());
}

void NewGameDialogTest::spinArrowsStayWithinRange() {
    TfrmNewGame dialog(nullptr);
    dialog.show();
    // The window must be on screen before keys and clicks are sent to it.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* size = dialog.findChild<TSpinEdit*>("speSize");
    // Starts one below the maximum: the first Up gives 99 and the second must leave it there. The
    // same is done at the lower end, from 4 to 3.
    TypeInto(*size, "98");
    QTest::keyClick(size, Qt::Key_Up);
    QCOMPARE(size->text(), QString("99"));
    QTest::keyClick(size, Qt::Key_Up);
    QCOMPARE(size->text(), QString("99"));
    TypeInto(*size, "4");
    QTest::keyClick(size, Qt::Key_Down);
    QTest::keyClick(size, Qt::Key_Down);
    QCOMPARE(size->text(), QString("3"));
    // The arrow buttons at the right edge of the box: up in the upper half, down in the lower.
    const QPoint up(size->width() - 4, 4);
    const QPoint down(size->width() - 4, size->height() - 4);
    // The box holds 3 at this point, so one click up gives 4, and of the two clicks down the
    // second must stop at 3.
    QTest::mouseClick(size, Qt::LeftButton, Qt::NoModifier, up);
    QCOMPARE(size->Value(), 4);
    QTest::mouseClick(size, Qt::LeftButton, Qt::NoModifier, down);
    QTest::mouseClick(size, Qt::LeftButton, Qt::NoModifier, down);
    QCOMPARE(size->Value(), 3);
    dialog.close();
}

void NewGameDialogTest::tabOrderStartsAtOk() {
    TfrmNewGame dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // QApplication::focusWidget() answers for the active window, so the dialog has to be active
    // before the focus is asked for.
    QApplication::setActiveWindow(&dialog);
    QCOMPARE(QApplication::focusWidget(), dialog.findChild<QWidget*>("btnOk"));
    // Ends with btnOk again, which shows that the order closes into a ring and that no further
    // stop lies between the style list and OK.
    for (const char* next : {"btnCancel", "speSize", "speLineSize", "cbStyle", "btnOk"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        // A spin edit's text box takes the focus on its behalf.
        while (focused && focused->objectName().isEmpty() && focused->parentWidget()) {
            // Climbs from an unnamed inner widget to the nearest named one; the buttons have names
            // and are compared as they are.
            focused = focused->parentWidget();
        }
        QCOMPARE(focused, dialog.findChild<QWidget*>(next));
    }
    dialog.close();
}

void NewGameDialogTest::typedNumberOutOfRangeIsCorrectedOnLeaving_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shownAfterLeaving");
    QTest::newRow("above") << "150"
                           << "99";
    QTest::newRow("below") << "1"
                           << "3";
    QTest::newRow("negative") << "-7"
                              << "3";
    // An emptied box is corrected to the minimum, as a number that is too low would be.
    QTest::newRow("empty") << ""
                           << "3";
    // A number within the range must come through unchanged.
    QTest::newRow("within") << "42"
                            << "42";
}

void NewGameDialogTest::typedNumberOutOfRangeIsCorrectedOnLeaving() {
    QFETCH(QString, typed);
    QFETCH(QString, shownAfterLeaving);
    TfrmNewGame dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* size = dialog.findChild<TSpinEdit*>("speSize");
    TypeInto(*size, typed);
    // While the box has the focus, the text stands as typed, even outside the range.
    QCOMPARE(size->text(), typed);
    // Tab takes the focus away, and that is what sets off the correction: 150 becomes 99, and -7
    // becomes 3.
    QTest::keyClick(size, Qt::Key_Tab);
    QVERIFY(!size->hasFocus());
    QCOMPARE(size->text(), shownAfterLeaving);
    dialog.close();
}

MORVEL_UI_SUITE("dialog", NewGameDialogTest)

#include "NewGameDialogTest.moc"
