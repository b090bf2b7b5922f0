#include "SaveStoppedAtRename.h"

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "record/GameFile.h"

namespace {
// ptrace takes its data as a pointer-sized value.
void* AsData(long value) {
    return reinterpret_cast<void*>(value);
}

constexpr int cCannotTrace = 3;
constexpr int cSaveFailed = 2;

bool IsRename(unsigned long long number) {
#ifdef SYS_rename
    if (number == SYS_rename) return true;
#endif
    return number == SYS_renameat || number == SYS_renameat2;
}
}  // namespace

TSaveStoppedAtRename::TSaveStoppedAtRename(const std::string& fileName, const tgameInfo& record) {
    child = ::fork();
    if (child == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(cCannotTrace);
        ::raise(SIGSTOP);
        try {
            WriteGameFile(fileName, record);
        } catch (...) {
            ::_exit(cSaveFailed);
        }
        ::_exit(0);
    }
    if (child > 0) RunToRename();
}

TSaveStoppedAtRename::~TSaveStoppedAtRename() {
    Kill();
}

// Steps the child from one system call to the next until it enters a rename. Signals that stop it
// on the way are handed on to it.
void TSaveStoppedAtRename::RunToRename() {
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) {
        child = -1;
        return;
    }
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, AsData(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    int pending = 0;
    for (;;) {
        if (::ptrace(PTRACE_SYSCALL, child, nullptr, AsData(pending)) != 0) return;
        pending = 0;
        if (::waitpid(child, &status, 0) != child) return;
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            child = -1;
            return;
        }
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            pending = WSTOPSIG(status);
            continue;
        }
        __ptrace_syscall_info call{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, AsData(sizeof call), &call) <= 0) continue;
        if (call.op == PTRACE_SYSCALL_INFO_ENTRY && IsRename(call.entry.nr)) {
            atRename = true;
            return;
        }
    }
}

void TSaveStoppedAtRename::Kill() {
    if (child <= 0) return;
    ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) == child && !WIFEXITED(status) && !WIFSIGNALED(status)) {
    }
    child = -1;
}

bool TSaveStoppedAtRename::Finish() {
    if (child <= 0) return false;
    ::ptrace(PTRACE_DETACH, child, nullptr, nullptr);
    int status = 0;
    ::waitpid(child, &status, 0);
    child = -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
