#include "record/TemporaryFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace {
constexpr int cNameAttempts = 100;
// Leaves room in a file name for the temporary file's dot, suffix and random letters.
constexpr std::size_t cMaxBaseNameInTemporary = 200;
constexpr char cLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t cRandomLetters = 8;
constexpr char cSuffix[] = ".tmp";
constexpr std::size_t cSuffixLength = sizeof cSuffix - 1;

std::string BaseNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ".NAME." with at most the first 200 bytes of the target's name.
std::string TemporaryPrefix(const std::string& targetPath) {
    return "." + BaseNameOf(targetPath).substr(0, cMaxBaseNameInTemporary) + ".";
}

std::string RandomLetters(std::mt19937& generator) {
    std::uniform_int_distribution<std::size_t> pick(0, sizeof cLetters - 2);
    std::string letters(cRandomLetters, ' ');
    for (char& c : letters) c = cLetters[pick(generator)];
    return letters;
}

bool IsTemporaryName(const char* entry, const std::string& prefix) {
    const std::size_t length = std::strlen(entry);
    if (length != prefix.size() + cRandomLetters + cSuffixLength) return false;
    if (prefix.compare(0, prefix.size(), entry, prefix.size()) != 0) return false;
    for (std::size_t i = prefix.size(); i < prefix.size() + cRandomLetters; ++i) {
        if (entry[i] == '\0' || !std::strchr(cLetters, entry[i])) return false;
    }
    return std::strcmp(entry + length - cSuffixLength, cSuffix) == 0;
}

// Removed only when no save holds it and the name still stands for the file that was looked at.
// Opening it neither follows a link nor waits on a pipe that happens to bear such a name.
void RemoveIfAbandoned(int folder, const char* name) {
    const int descriptor = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return;
    struct stat opened {};
    struct stat named {};
    if (::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino) {
        ::unlinkat(folder, name, 0);
    }
    ::close(descriptor);
}
}  // namespace

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string CreateUnderTemporaryName(const std::string& targetPath,
                                     const std::function<bool(const std::string&)>& create) {
    const std::string prefix = FolderOf(targetPath) + "/" + TemporaryPrefix(targetPath);
    std::mt19937 generator(std::random_device{}());
    for (int attempt = 0; attempt < cNameAttempts; ++attempt) {
        const std::string name = prefix + RandomLetters(generator) + cSuffix;
        if (create(name)) return name;
        if (errno != EEXIST) break;
    }
    return "";
}

// Where the file system has no such locks, the call fails and the file is never taken for an
// abandoned one, since the tidying cannot lock it either.
void HoldWhileSaving(int descriptor) {
    while (::flock(descriptor, LOCK_EX) != 0 && errno == EINTR) {
    }
}

void RemoveAbandonedTemporaryFiles(const std::string& targetPath) {
    DIR* folder = ::opendir(FolderOf(targetPath).c_str());
    if (!folder) return;
    const std::string prefix = TemporaryPrefix(targetPath);
    while (const dirent* entry = ::readdir(folder)) {
        if (IsTemporaryName(entry->d_name, prefix)) RemoveIfAbandoned(::dirfd(folder), entry->d_name);
    }
    ::closedir(folder);
}
