#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// How long the tests wait for the brain to answer or to end. Each wait ends as soon as the answer
// is there; the deadline lies far beyond what a move takes with every core busy and under the
// sanitizers, so that only a fault runs into it.
constexpr int cBrainWaitMilliseconds = 30000;

// The built pbrain-morvel as a child process on two pipes, as a tournament manager runs it.
class BrainProcess {
public:
    explicit BrainProcess(const std::vector<std::string>& arguments = {});
    ~BrainProcess();
    BrainProcess(const BrainProcess&) = delete;
    BrainProcess& operator=(const BrainProcess&) = delete;

    // Writes bytes to the brain's input; false once the brain no longer reads.
    bool Write(const std::string& bytes);
    // Writes a command with the manager's line end, CR LF.
    bool Send(const std::string& command) { return Write(command + "\r\n"); }
    // The next answer line without its line end; false at the end of the output or after
    // timeoutMilliseconds without one.
    bool ReadLine(std::string& line, int timeoutMilliseconds = cBrainWaitMilliseconds);
    // Closes the brain's input.
    void CloseInput();
    // Everything the brain writes until it closes its output.
    std::string ReadAll(int timeoutMilliseconds = cBrainWaitMilliseconds);
    // Waits for the brain to end: its exit status, or -1 when it was killed by a signal or had not
    // ended after timeoutMilliseconds (it is then killed).
    int Wait(int timeoutMilliseconds = cBrainWaitMilliseconds);

private:
    bool Fill(int timeoutMilliseconds);

    pid_t child = -1;
    int input = -1;
    int output = -1;
    std::string pending;
    bool ended = false;
    int status = -1;
};

// Runs the brain on the whole of script and collects everything it writes and its exit status.
struct BrainRun {
    std::string out;
    int status;
};
BrainRun RunBrain(const std::string& script, const std::vector<std::string>& arguments = {});
