#include "tools/match/BrainProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <thread>
#include <utility>

extern char** environ;

namespace {

// Milliseconds from now until deadline, rounded up, at least 0: what poll waits.
int MillisecondsUntil(TMatchBrainProcess::Clock::time_point deadline) {
    const auto left = deadline - TMatchBrainProcess::Clock::now();
    if (left <= TMatchBrainProcess::Clock::duration::zero()) return 0;
    // Rounding up keeps poll from giving up early: with 0.4 ms left it waits 1 ms, where rounding
    // down would give 0 and a timeout before the deadline.
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return milliseconds > 1000000 ? 1000000 : static_cast<int>(milliseconds);
}

std::string ErrorText(int error) {
    return std::strerror(error);
}

// Closes both ends of the pipes made so far when starting a brain fails half way.
void CloseAll(std::initializer_list<int> descriptors) {
    for (int descriptor : descriptors)
        if (descriptor >= 0) ::close(descriptor);
}

std::string MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "morvel-match-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw TBrainStartError("cannot make a temporary folder: " + ErrorText(errno));
    return pattern;
}

// Starts words (the program first) with input and output on the given pipe ends, error output
// to /dev/null, in folder. Returns 0 or the error of posix_spawnp.
int Spawn(std::vector<std::string> words, int input, int output, const std::string& folder, pid_t& pid) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

    // A group of its own, no signal blocked and SIGPIPE at its default action, whatever this
    // program does with them.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigset_t defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    const int error = ::posix_spawnp(&pid, words.front().c_str(), &actions, &attributes, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return error;
}

}  // namespace

TMatchBrainProcess::TMatchBrainProcess(const std::vector<std::string>& command) {
    if (command.empty() || command.front().empty()) throw TBrainStartError("the brain's command is empty");
    // A brain that has ended must show as a failed write, not end this program by a signal.
    std::signal(SIGPIPE, SIG_IGN);
    // The brain starts in its own folder, so a program named by a relative path is found from here.
    std::string program = command.front();
    if (program.find('/') != std::string::npos) program = std::filesystem::absolute(program).string();

    // Close-on-exec from the start: brains of other games started at the same moment from other
    // threads must not inherit this brain's pipes, or its end of input would never show.
    int toBrain[2] = {-1, -1};
    int fromBrain[2] = {-1, -1};
    if (::pipe2(toBrain, O_CLOEXEC) != 0) throw TBrainStartError("cannot make a pipe: " + ErrorText(errno));
    if (::pipe2(fromBrain, O_CLOEXEC) != 0) {
        const int error = errno;
        CloseAll({toBrain[0], toBrain[1]});
        throw TBrainStartError("cannot make a pipe: " + ErrorText(error));
    }
    try {
        folder = MakeFolder();
    } catch (...) {
        CloseAll({toBrain[0], toBrain[1], fromBrain[0], fromBrain[1]});
        throw;
    }

    std::vector<std::string> words = command;
    words.front() = program;
    const int error = Spawn(std::move(words), toBrain[0], fromBrain[1], folder, pid);
    CloseAll({toBrain[0], fromBrain[1]});
    if (error != 0) {
        CloseAll({toBrain[1], fromBrain[0]});
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        pid = -1;
        finished = true;
        throw TBrainStartError("cannot run " + command.front() + ": " + ErrorText(error));
    }
    input = toBrain[1];
    output = fromBrain[0];
    // Writing never blocks past a deadline: a brain that stops reading cannot hold the match.
    ::fcntl(input, F_SETFL, ::fcntl(input, F_GETFL) | O_NONBLOCK);
}

TMatchBrainProcess::~TMatchBrainProcess() {
    Finish(Clock::now());
}

bool TMatchBrainProcess::Send(const std::string& line, Clock::time_point deadline) {
    const std::string bytes = line + "\r\n";
    std::size_t written = 0;
    while (input >= 0 && written < bytes.size()) {
        // A write may take only part of the bytes, so written marks where the next one goes on.
        const ssize_t count = ::write(input, bytes.data() + written, bytes.size() - written);
        if (count > 0) {
            written += static_cast<std::size_t>(count);
            continue;
        }
        if (count < 0 && errno == EINTR) continue;
        // The pipe is full: wait for room until the deadline. Once it has passed, poll waits 0 ms
        // and still succeeds if there is room at that moment.
        if (count < 0 && errno == EAGAIN) {
            pollfd descriptor{input, POLLOUT, 0};
            const int ready = ::poll(&descriptor, 1, MillisecondsUntil(deadline));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) return false;
            continue;
        }
        return false;
    }
    // False when input was already closed, since the loop above then never ran.
    return input >= 0;
}

TMatchBrainProcess::TReading TMatchBrainProcess::ReadLine(std::string& line, Clock::time_point deadline) {
    for (;;) {
        std::size_t end = 0;
        while ((end = pending.find_first_of("\r\n")) == 0) pending.erase(0, 1);
        if (end != std::string::npos) {
            if (end > cLongestLine) return TReading::TooLong;
            line = pending.substr(0, end);
            pending.erase(0, end + 1);
            return TReading::Line;
        }
        if (pending.size() > cLongestLine) return TReading::TooLong;
        if (closed) return TReading::Closed;
        pollfd descriptor{output, POLLIN, 0};
        const int ready = ::poll(&descriptor, 1, MillisecondsUntil(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) {
            closed = true;
            continue;
        }
        if (ready == 0) return TReading::Timeout;
        char buffer[16384];
        const ssize_t count = ::read(output, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            closed = true;
            continue;
        }
        pending.append(buffer, static_cast<std::size_t>(count));
    }
}

void TMatchBrainProcess::DiscardWaiting() {
    std::string line;
    while (ReadLine(line, Clock::now()) == TReading::Line) {
    }
}

bool TMatchBrainProcess::HasExited() {
    if (exited || pid < 0) return true;
    // With WNOHANG waitid also succeeds when the child is still running and then leaves no pid, so
    // the structure starts zeroed and si_pid is compared below. WNOWAIT leaves the child to be
    // reaped by Finish.
    siginfo_t information{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &information, WEXITED | WNOHANG | WNOWAIT) != 0) return false;
    if (information.si_pid != pid) return false;
    exited = true;
    signalled = information.si_code != CLD_EXITED;
    // si_status holds the exit status or the signal number, depending on si_code; signalled tells
    // HowItEnded which.
    exitCode = information.si_status;
    return true;
}

std::string TMatchBrainProcess::HowItEnded() {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(500);
    while (!HasExited() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (!exited) return "";
    if (!signalled) return "exited with status " + std::to_string(exitCode);
    const char* name = ::strsignal(exitCode);
    return "was killed by signal " + std::to_string(exitCode) + (name ? std::string(" (") + name + ")" : "");
}

void TMatchBrainProcess::CloseInput() {
    if (input >= 0) ::close(input);
    // The -1 makes later Sends fail and a second RequestEnd do nothing.
    input = -1;
}

void TMatchBrainProcess::RequestEnd() {
    if (input < 0) return;
    // With a deadline of now, END goes out only if the pipe has room at once; closing the input
    // afterwards gives the brain an end of file in either case.
    Send("END", Clock::now());
    CloseInput();
}

void TMatchBrainProcess::Finish(Clock::time_point deadline) {
    if (finished) return;
    // Set first, so that the destructor does nothing after an explicit Finish.
    finished = true;
    RequestEnd();
    while (!HasExited() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The leader is not reaped yet, so its id still names its group and no other.
    ::kill(-pid, SIGKILL);
    ::kill(pid, SIGKILL);
    // Reaping comes after the kills because it frees the pid for reuse. The group is killed even
    // when the brain has exited by itself, since its helpers may still run.
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (output >= 0) ::close(output);
    output = -1;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
