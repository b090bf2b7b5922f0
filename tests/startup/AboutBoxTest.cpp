// The about box: its components where the window description puts them, with their texts, and
// the OK button (or Enter) closing it with an accepted result, the close box closing it too, and Esc
// leaving it open.
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "common/RuntimeFolder.h"
#include "ui/AboutU.h"

class AboutBoxTest : public QObject {
    Q_OBJECT
private slots:
    void window();
    void components_data();
    void components();
    void closes_data();
    void closes();
    void escapeLeavesItOpen();
};

void AboutBoxTest::window() {
    TfrmAbout about(nullptr);
    QCOMPARE(about.objectName(), QString("frmAbout"));
    QCOMPARE(about.windowTitle(), QString("About"));
    QCOMPARE(about.size(), QSize(394, 377));
    QVERIFY(about.isModal());
    auto* ok = about.findChild<QPushButton*>("OKButton");
    QVERIFY(ok);
    QCOMPARE(ok->text(), QString("OK"));
    QVERIFY(ok->isDefault());
    QCOMPARE(ok->geometry(), QRect(147, 348, 75, 25));
}

void AboutBoxTest::components_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QString>("text");

    QTest::newRow("Panel1") << "Panel1"
                            << "frmAbout" << QPoint(4, 8) << "";
    QTest::newRow("ProgramIcon") << "ProgramIcon"
                                 << "Panel1" << QPoint(8, 8) << "";
    QTest::newRow("ProductName") << "ProductName"
                                 << "Panel1" << QPoint(88, 16) << "Product Name";
    QTest::newRow("Label1") << "Label1"
                            << "Panel1" << QPoint(172, 16) << "Morvel";
    QTest::newRow("Version") << "Version"
                             << "Panel1" << QPoint(88, 40) << "Version";
    QTest::newRow("Label2") << "Label2"
                            << "Panel1" << QPoint(172, 40) << "1.1";
    QTest::newRow("Label3") << "Label3"
                            << "Panel1" << QPoint(80, 84) << "";
    QTest::newRow("Comments") << "Comments"
                              << "Panel1" << QPoint(8, 108) << "";
    QTest::newRow("Label4") << "Label4"
                            << "Panel1" << QPoint(8, 128) << "";
    QTest::newRow("Label5") << "Label5"
                            << "Panel1" << QPoint(8, 212) << "Upgrades for this product are available at :";
    QTest::newRow("Label6") << "Label6"
                            << "Panel1" << QPoint(8, 236) << "";
    QTest::newRow("Image1") << "Image1"
                            << "Panel1" << QPoint(8, 260) << "";
}

void AboutBoxTest::components() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QPoint, position);
    QFETCH(QString, text);

    TfrmAbout about(nullptr);
    auto* component = about.findChild<QWidget*>(name);
    QVERIFY2(component, qPrintable(name));
    QCOMPARE(component->parentWidget()->objectName(), parent);
    QCOMPARE(component->pos(), position);
    if (!text.isEmpty()) {
        auto* label = qobject_cast<QLabel*>(component);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
    }
}

namespace {

enum class Answer { OkButton, EnterKey, CloseBox };

}  // namespace

void AboutBoxTest::closes_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("result");
    QTest::newRow("OK button") << int(Answer::OkButton) << int(QDialog::Accepted);
    QTest::newRow("Enter key") << int(Answer::EnterKey) << int(QDialog::Accepted);
    // The close box gives the result of a dialog closed without an answer; the caller ignores it.
    QTest::newRow("close box") << int(Answer::CloseBox) << int(QDialog::Rejected);
}

void AboutBoxTest::closes() {
    QFETCH(int, answer);
    QFETCH(int, result);
    TfrmAbout about(nullptr);
    QTimer::singleShot(0, &about, [&about, answer] {
        switch (Answer(answer)) {
            case Answer::OkButton:
                QTest::mouseClick(about.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
                break;
            case Answer::EnterKey:
                QTest::keyClick(&about, Qt::Key_Return);
                break;
            case Answer::CloseBox: {
                // What the window system sends when its close box is clicked.
                QCloseEvent closing;
                QApplication::sendEvent(about.windowHandle(), &closing);
                break;
            }
        }
    });
    QCOMPARE(about.exec(), result);
    QVERIFY(!about.isVisible());
}

// Esc, which closes the other dialogs, leaves the about box open: it waits for OK.
void AboutBoxTest::escapeLeavesItOpen() {
    TfrmAbout about(nullptr);
    bool openAfterEscape = false;
    QTimer::singleShot(0, &about, [&about, &openAfterEscape] {
        QTest::keyClick(&about, Qt::Key_Escape);
        QTest::keyClick(about.findChild<QPushButton*>("OKButton"), Qt::Key_Escape);
        openAfterEscape = about.isVisible();
        QTest::mouseClick(about.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    });
    QCOMPARE(about.exec(), int(QDialog::Accepted));
    QVERIFY(openAfterEscape);
}

// Made before QTEST_MAIN's application object, and gone after it.
const TRuntimeFolder runtimeFolder;

QTEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
