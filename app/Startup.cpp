#include "app/Startup.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QThread>
#include <QWindow>
#include <memory>
#include <thread>

#include "app/MorvelVersion.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/EndSignals.h"
#include "ui/MainU.h"
#include "ui/Splash.h"

namespace {

void DescribeProgram(TApplication& application) {
    application.setApplicationName("morvel");
    application.setApplicationVersion(morvelVersion);
    application.setDesktopFileName(morvelAppId);
    QIcon icon;
    icon.addFile(":/images/morvel-64.png");
    icon.addFile(":/images/morvel-128.png");
    application.setWindowIcon(icon);
}

// Under a real window system a window is drawn only once the server has mapped and exposed it,
// and what is drawn reaches the screen only when the connection is flushed. The wait that follows
// handles no events, so everything has to be on screen before it starts. Input that arrives
// meanwhile is left queued, as it would be during the wait.
void ShowFullyDrawn(QWidget& splash) {
    splash.show();
    QElapsedTimer waited;
    waited.start();
    const auto exposed = [&splash] { return splash.windowHandle() && splash.windowHandle()->isExposed(); };
    while (!exposed() && waited.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!exposed()) {
            QThread::msleep(5);
        }
    }
    splash.repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QGuiApplication::sync();
}

// Blocks the user-interface thread with the splash on screen. The splash is freed on every way
// out of here, also when an error passes.
void ShowSplash(std::chrono::milliseconds wait) {
    auto splash = std::make_unique<TfrmSplash>();
    ShowFullyDrawn(*splash);
    std::this_thread::sleep_for(wait);
    splash->close();
    splash.reset();
}

}  // namespace

int RunStartup(TApplication& application, std::chrono::milliseconds splashWait) {
    DescribeProgram(application);
    ShowSplash(splashWait);
    application.SetTitle("Morvel");
    application.SetHelpFile("MORVEL.HLP");
    application.CreateForm(std::make_unique<TfrmMain>());
    // From here on a desktop's log-out or Ctrl+C closes the main window as Exit does, so that a
    // brain is ended with it.
    const TEndSignals endSignals(*application.MainForm());
    return application.Run();
}
