#pragma once

#include <sys/types.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "protocol/ProtocolText.h"

// Thrown when a brain cannot be run at all: its program is missing or not executable, or no
// temporary folder or pipe can be made for it.
struct TBrainStartError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One Gomocup brain as a child process, driven as a tournament manager drives it: commands go to
// its standard input ending in CR LF, answers come back from its standard output one line at a
// time, each awaited until a deadline. It runs in a temporary folder of its own (removed when it
// has ended), with its error output discarded and in a process group of its own, so that helpers
// it starts are ended with it.
class TMatchBrainProcess {
public:
    using Clock = std::chrono::steady_clock;

    // The longest line kept: a longer one is an answer no manager has to take.
    static constexpr std::size_t cLongestLine = cLongestProtocolLine;

    // Starts command: its first word names the program, looked for on PATH unless it holds a "/"
    // (a relative path is taken from the current folder, not the brain's own), the other words are
    // its arguments. Throws TBrainStartError when the program cannot be run.
    explicit TMatchBrainProcess(const std::vector<std::string>& command);
    // Ends the brain as End does, with no grace time.
    ~TMatchBrainProcess();
    TMatchBrainProcess(const TMatchBrainProcess&) = delete;
    TMatchBrainProcess& operator=(const TMatchBrainProcess&) = delete;

    // Writes line and CR LF; false when the brain no longer reads its input, or has not taken the
    // bytes by the deadline.
    bool Send(const std::string& line, Clock::time_point deadline);

    enum class TReading { Line, Timeout, Closed, TooLong };
    // The next line that is not empty, without its line end (LF, CR LF or CR). Closed once the
    // brain has closed its output (ended or crashed); TooLong for a line beyond cLongestLine.
    TReading ReadLine(std::string& line, Clock::time_point deadline);

    // Passes over the lines the brain has written that have not been read, so that output sent
    // while no answer was awaited is not taken for the answer to the next command.
    void DiscardWaiting();

    // How the brain ended, for a message: "exited with status 3" or "was killed by signal 11
    // (Segmentation fault)"; empty while it is still running. Waits up to a moment for a brain
    // that has just closed its output or its input to end.
    std::string HowItEnded();

    // Asks the brain to end (END, then its input closed); Finish waits up to a deadline for it
    // to exit, then kills its whole process group and removes its folder. Both are safe to call
    // more than once.
    void RequestEnd();
    void Finish(Clock::time_point deadline);

    pid_t Pid() const { return pid; }
    const std::string& Folder() const { return folder; }

private:
    // True once the brain has exited; the process is not reaped, so that its id, which names its
    // process group, cannot be taken by another process before the group is killed.
    bool HasExited();
    void CloseInput();

    pid_t pid = -1;
    int input = -1;
    int output = -1;
    std::string folder;
    std::string pending;
    bool closed = false;
    bool finished = false;
    bool exited = false;
    int exitCode = 0;  // when exited: the status, or the signal
    bool signalled = false;
};
