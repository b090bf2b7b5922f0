#include "BrainProcess.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <stdexcept>
#include <thread>

BrainProcess::BrainProcess(const std::vector<std::string>& arguments) {
    // A brain that stops reading must show as a failed write here, not end the test by a signal.
    std::signal(SIGPIPE, SIG_IGN);
    int toChild[2];
    int fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
    child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        ::dup2(toChild[0], STDIN_FILENO);
        ::dup2(fromChild[1], STDOUT_FILENO);
        ::close(toChild[0]);
        ::close(toChild[1]);
        ::close(fromChild[0]);
        ::close(fromChild[1]);
        std::vector<char*> argv;
        std::string program = PBRAIN_MORVEL;
        argv.push_back(program.data());
        std::vector<std::string> copies = arguments;
        for (std::string& argument : copies) argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    input = toChild[1];
    output = fromChild[0];
}

BrainProcess::~BrainProcess() {
    CloseInput();
    if (output >= 0) ::close(output);
    Wait(cBrainWaitMilliseconds);
}

bool BrainProcess::Write(const std::string& bytes) {
    std::size_t written = 0;
    while (input >= 0 && written < bytes.size()) {
        const ssize_t count = ::write(input, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        written += static_cast<std::size_t>(count);
    }
    return input >= 0;
}

void BrainProcess::CloseInput() {
    if (input >= 0) ::close(input);
    input = -1;
}

bool BrainProcess::Fill(int timeoutMilliseconds) {
    pollfd descriptor{output, POLLIN, 0};
    const int ready = ::poll(&descriptor, 1, timeoutMilliseconds);
    if (ready <= 0) return false;
    char buffer[4096];
    const ssize_t count = ::read(output, buffer, sizeof buffer);
    if (count <= 0) return false;
    pending.append(buffer, static_cast<std::size_t>(count));
    return true;
}

bool BrainProcess::ReadLine(std::string& line, int timeoutMilliseconds) {
    for (;;) {
        const std::size_t end = pending.find('\n');
        if (end != std::string::npos) {
            line = pending.substr(0, end);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            pending.erase(0, end + 1);
            return true;
        }
        if (!Fill(timeoutMilliseconds)) return false;
    }
}

std::string BrainProcess::ReadAll(int timeoutMilliseconds) {
    while (Fill(timeoutMilliseconds)) {
    }
    std::string all;
    all.swap(pending);
    return all;
}

int BrainProcess::Wait(int timeoutMilliseconds) {
    if (ended || child < 0) return status;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    int raw = 0;
    for (;;) {
        const pid_t done = ::waitpid(child, &raw, WNOHANG);
        if (done == child) break;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &raw, 0);
            ended = true;
            status = -1;
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ended = true;
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return status;
}

BrainRun RunBrain(const std::string& script, const std::vector<std::string>& arguments) {
    BrainProcess brain(arguments);
    // The script is written from a second thread, so that a long one cannot fill both pipes.
    std::thread writer([&] {
        brain.Write(script);
        brain.CloseInput();
    });
    BrainRun run;
    run.out = brain.ReadAll();
    writer.join();
    run.status = brain.Wait();
    return run;
}
