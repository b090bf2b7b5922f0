#include "platform/widgets/EndSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>

namespace {

constexpr int cEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The pipe's writing end, for the handler.
volatile std::sig_atomic_t writingEnd = -1;

extern "C" void OnEndSignal(int) {
    const int savedErrno = errno;
    const char byte = 1;
    // The pipe does not block: when it is full, a byte is already waiting to be read.
    [[maybe_unused]] const ssize_t written = ::write(writingEnd, &byte, 1);
    errno = savedErrno;
}

}  // namespace

TEndSignals::TEndSignals(QWidget& toClose) : window(toClose) {
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        // Without a pipe the signals keep their usual meaning.
        return;
    }
    writingEnd = pipeEnds[1];
    notifier = std::make_unique<QSocketNotifier>(pipeEnds[0], QSocketNotifier::Read);
    connect(notifier.get(), &QSocketNotifier::activated, this, &TEndSignals::Received);
    struct sigaction action = {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int i = 0; i < 3; ++i) {
        ::sigaction(cEndSignals[i], &action, &previous[i]);
    }
}

TEndSignals::~TEndSignals() {
    if (!notifier) {
        return;
    }
    for (int i = 0; i < 3; ++i) {
        ::sigaction(cEndSignals[i], &previous[i], nullptr);
    }
    writingEnd = -1;
    notifier.reset();
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

void TEndSignals::Received() {
    char bytes[16];
    while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {
    }
    window.close();
}
