#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QtTest>
#include <new>
#include <stdexcept>

#include "ModalDriver.h"
#include "SuiteRegistry.h"
#include "platform/persistence/AppError.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/HelpViewer.h"

// The application's one catch point and its error display.
class PlatformTest : public QObject {
    Q_OBJECT
private slots:
    void periodRule_data();
    void periodRule();
    void errorInAHandlerIsShownAndTheProgramGoesOn();
    void errorThatIsNoStandardExceptionIsShownToo();
    void failedAllocationIsShownAsOutOfMemory();
    void helpFileIsLookedForBesideTheProgramThenInShare();
};

void PlatformTest::periodRule_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Invalid stream format"
                            << "Invalid stream format.";
    QTest::newRow("digit") << "Invalid board size 101"
                           << "Invalid board size 101.";
    QTest::newRow("slash, just above the period") << "Cannot open file /tmp/"
                                                  << "Cannot open file /tmp/.";
    QTest::newRow("period already") << "Stream read error."
                                    << "Stream read error.";
    QTest::newRow("exclamation marks") << "Tie !!!"
                                       << "Tie !!!";
    QTest::newRow("closing parenthesis") << "at (4,7)"
                                         << "at (4,7)";
    QTest::newRow("hyphen, just below the period") << "a-"
                                                   << "a-";
    QTest::newRow("empty") << ""
                           << "";
}

void PlatformTest::periodRule() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorDisplayText(message), shown);
}

void PlatformTest::errorInAHandlerIsShownAndTheProgramGoesOn() {
    QPushButton button("Go");
    int runs = 0;
    QObject::connect(&button, &QPushButton::clicked, &button, [&runs] {
        RunGuarded([&runs] {
            ++runs;
            throw AppError("Invalid stream format");
        });
    });
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));

    ModalDriver driver;
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(driver.boxes.size(), 1);
    QCOMPARE(driver.boxes[0].caption, QString("Morvel"));
    QCOMPARE(driver.boxes[0].text, QString("Invalid stream format."));
    QCOMPARE(driver.boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(driver.boxes[0].buttons, QStringList{"OK"});

    // The program goes on: the same handler runs again and is reported again.
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(runs, 2);
    QCOMPARE(driver.boxes.size(), 2);
}

void PlatformTest::errorThatIsNoStandardExceptionIsShownToo() {
    QPushButton button("Go");
    QObject::connect(&button, &QPushButton::clicked, &button, [] { RunGuarded([] { throw 42; }); });
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    ModalDriver driver;
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(driver.boxes.size(), 1);
    QCOMPARE(driver.boxes[0].icon, QMessageBox::Critical);
    QVERIFY(!driver.boxes[0].text.isEmpty());
}

// A file too large for memory, or any other allocation that fails, is reported in the program's
// words rather than the library's "std::bad_alloc".
void PlatformTest::failedAllocationIsShownAsOutOfMemory() {
    QPushButton button("Go");
    QObject::connect(&button, &QPushButton::clicked, &button, [] { RunGuarded([] { throw std::bad_alloc(); }); });
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    ModalDriver driver;
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(driver.boxes.size(), 1);
    QCOMPARE(driver.boxes[0].text, QString("Out of memory."));
    QCOMPARE(driver.boxes[0].icon, QMessageBox::Critical);
}

void PlatformTest::helpFileIsLookedForBesideTheProgramThenInShare() {
    const QDir programDir(QCoreApplication::applicationDirPath());
    // The test executable has MORVEL.HLP beside it.
    QCOMPARE(LocateHelpFile("MORVEL.HLP"), QFileInfo(programDir.filePath("MORVEL.HLP")).canonicalFilePath());
    QCOMPARE(LocateHelpFile("NOT-THERE.HLP"), QString());

    QVERIFY(programDir.mkpath("../share/morvel"));
    const QString installed = programDir.filePath("../share/morvel/INSTALLED.HLP");
    const QString besideToo = programDir.filePath("INSTALLED.HLP");
    {
        QFile file(installed);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<a name=\"1\"></a>installed");
    }
    QCOMPARE(LocateHelpFile("INSTALLED.HLP"), QFileInfo(installed).canonicalFilePath());
    QCOMPARE(LocateHelpFile(QFileInfo(installed).absoluteFilePath()), QFileInfo(installed).absoluteFilePath());
    // A copy beside the program comes first.
    QVERIFY(QFile::copy(installed, besideToo));
    QCOMPARE(LocateHelpFile("INSTALLED.HLP"), QFileInfo(besideToo).canonicalFilePath());
    QFile::remove(besideToo);
    QFile::remove(installed);
}

MORVEL_UI_SUITE("platform", PlatformTest)

#include "PlatformTest.moc"
