#pragma once

#include <QObject>
#include <csignal>
#include <memory>

class QSocketNotifier;
class QWidget;

// Ends the program the way its Exit command does when the system asks it to end: SIGTERM (a
// desktop logging out, kill), SIGINT (Ctrl+C in its terminal) and SIGHUP (its terminal closing)
// close the window, and its closing ends the message loop and everything the window owns, as Exit
// does. A signal handler may do almost nothing safely, so it only writes a byte to a pipe; the
// event loop reads it and closes the window. Each handler is taken back by its first signal, so a
// second one ends the program at once, as it would have without this.
//
// One lives at a time; the handlers there were before are restored when it goes.
class TEndSignals : public QObject {
public:
    explicit TEndSignals(QWidget& window);
    ~TEndSignals() override;

    TEndSignals(const TEndSignals&) = delete;
    TEndSignals& operator=(const TEndSignals&) = delete;

private:
    void Received();

    QWidget& window;
    int pipeEnds[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier;
    struct sigaction previous[3];
};
