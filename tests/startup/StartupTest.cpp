// The start-up sequence and the main window's Help > About, run on a real application object.
//
// The sequence is watched from outside through an event filter on the application: it logs, in
// order, when the splash window and the main window are shown, painted, hidden and freed, and
// what the application object holds when the main window appears.
#include <signal.h>
#include <unistd.h>

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/Startup.h"
#include "common/RuntimeFolder.h"
#include "platform/widgets/Application.h"
#include "ui/AboutU.h"
#include "ui/MainU.h"

using namespace std::chrono_literals;

namespace {

constexpr auto shortSplash = 400ms;

class StartupWatcher : public QObject {
public:
    QStringList log;
    qint64 splashPaintedAt = -1;
    qint64 splashHiddenAt = -1;
    QString titleAtMainShow;
    QString helpFileAtMainShow;
    bool mainFormIsTheMainWindow = false;
    QElapsedTimer clock;

    StartupWatcher() { clock.start(); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        const QString window = widget->window()->objectName();
        if (event->type() == QEvent::Paint && window == "frmSplash" && splashPaintedAt < 0) {
            splashPaintedAt = clock.elapsed();
            log << "splash painted";
            // Fires only when events are handled again; the wait must not handle them.
            QTimer::singleShot(shortSplash / 2, this, [this] { log << "timer fired"; });
        }
        if (!widget->isWindow()) {
            return false;
        }
        if (event->type() == QEvent::Show && window == "frmSplash") {
            log << "splash shown";
            connect(widget, &QObject::destroyed, this, [this] { log << "splash freed"; });
        } else if (event->type() == QEvent::Hide && window == "frmSplash") {
            splashHiddenAt = clock.elapsed();
            log << "splash hidden";
        } else if (event->type() == QEvent::Show && window == "frmMain") {
            log << "main shown";
            TApplication* application = TApplication::Instance();
            titleAtMainShow = application->Title();
            helpFileAtMainShow = application->HelpFile();
            mainFormIsTheMainWindow = application->MainForm() == widget && qobject_cast<TfrmMain*>(widget);
            // Ended as a desktop ends it at log-out: without the handlers the sequence installs,
            // the signal would end the test program itself.
            QTimer::singleShot(0, widget, [] { ::kill(::getpid(), SIGTERM); });
        } else if (event->type() == QEvent::Close && window == "frmMain") {
            log << "main closed";
        }
        return false;
    }
};

// Runs Help > About on the main window and, once the box is up, hands it to check and then
// closes it with its OK button. Whatever modal window came up is closed, so a failure cannot
// leave the test waiting.
template <class Check>
void ShowAboutBox(TfrmMain& main, Check&& check) {
    auto* about1 = main.findChild<QAction*>("About1");
    QVERIFY(about1);
    bool aboutBoxShown = false;
    QTimer::singleShot(0, &main, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* about = qobject_cast<TfrmAbout*>(modal)) {
            aboutBoxShown = true;
            check(*about);
            about->findChild<QPushButton*>("OKButton")->click();
        } else if (modal) {
            modal->close();
        }
    });
    about1->trigger();
    QVERIFY(aboutBoxShown);
}

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void aboutBoxIsModalOwnedAndFreed();
    void eachShowingOfTheAboutBoxStartsAfresh();
    // Runs the message loop until the main window closes, so it comes last.
    void sequence();
};

void StartupTest::aboutBoxIsModalOwnedAndFreed() {
    TfrmMain main;
    main.show();
    ShowAboutBox(main, [&main](TfrmAbout& about) {
        QVERIFY(about.isModal());
        QCOMPARE(about.parentWidget(), &main);
    });
    QCOMPARE(main.findChildren<TfrmAbout*>().size(), 0);
}

void StartupTest::eachShowingOfTheAboutBoxStartsAfresh() {
    TfrmMain main;
    main.show();
    ShowAboutBox(main, [](TfrmAbout& about) { about.findChild<QLabel*>("Label2")->setText("changed"); });
    ShowAboutBox(main, [](TfrmAbout& about) { QCOMPARE(about.findChild<QLabel*>("Label2")->text(), QString("1.1")); });
}

void StartupTest::sequence() {
    StartupWatcher watcher;
    qApp->installEventFilter(&watcher);
    const int exitCode = RunStartup(*TApplication::Instance(), shortSplash);
    qApp->removeEventFilter(&watcher);

    QCOMPARE(exitCode, 0);
    const QStringList& log = watcher.log;
    for (const char* step : {"splash shown", "splash painted", "splash hidden", "splash freed", "main shown",
                             "timer fired", "main closed"}) {
        QVERIFY2(log.count(step) == 1, qPrintable(QString("%1 in: %2").arg(step, log.join(", "))));
    }
    QVERIFY2(log.indexOf("splash shown") < log.indexOf("splash painted"), qPrintable(log.join(", ")));
    QVERIFY2(log.indexOf("splash painted") < log.indexOf("splash hidden"), qPrintable(log.join(", ")));
    QVERIFY2(log.indexOf("splash hidden") < log.indexOf("splash freed"), qPrintable(log.join(", ")));
    QVERIFY2(log.indexOf("splash freed") < log.indexOf("main shown"), qPrintable(log.join(", ")));
    QVERIFY2(log.indexOf("splash hidden") < log.indexOf("timer fired"), qPrintable(log.join(", ")));
    QVERIFY(watcher.splashHiddenAt - watcher.splashPaintedAt >= shortSplash.count());

    QCOMPARE(watcher.titleAtMainShow, QString("Morvel"));
    QVERIFY2(watcher.helpFileAtMainShow.endsWith("MORVEL.HLP"), qPrintable(watcher.helpFileAtMainShow));
    QVERIFY(watcher.mainFormIsTheMainWindow);
    QCOMPARE(QCoreApplication::applicationVersion(), QString("1.1.0.0"));
    // The name of the installed desktop entry, which desktops match the game's windows to.
    QCOMPARE(QGuiApplication::desktopFileName(), QString("game.morvel.Morvel"));
    const QList<QSize> iconSizes = QApplication::windowIcon().availableSizes();
    QVERIFY(iconSizes.contains(QSize(64, 64)) && iconSizes.contains(QSize(128, 128)));
}

int main(int argc, char** argv) {
    const TRuntimeFolder runtimeFolder;
    TApplication application(argc, argv);
    StartupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "StartupTest.moc"
