// The about box: its components where the window description puts them, with their texts, and
// the OK button (or Enter) closing it with an accepted result.
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "ui/AboutU.h"

class AboutBoxTest : public QObject {
    Q_OBJECT
private slots:
    void window();
    void components_data();
    void components();
    void closes_data();
    void closes();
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

void AboutBoxTest::closes_data() {
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("OK button") << false;
    QTest::newRow("Enter key") << true;
}

void AboutBoxTest::closes() {
    QFETCH(bool, byEnter);
    TfrmAbout about(nullptr);
    QTimer::singleShot(0, &about, [&about, byEnter] {
        if (byEnter) {
            QTest::keyClick(&about, Qt::Key_Return);
        } else {
            about.findChild<QPushButton*>("OKButton")->click();
        }
    });
    QCOMPARE(about.exec(), int(QDialog::Accepted));
    QVERIFY(!about.isVisible());
}

QTEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
