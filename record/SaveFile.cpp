#include "record/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

#include "platform/persistence/AppError.h"

namespace {
constexpr int cNameAttempts = 100;
// Leaves room in a file name for the temporary file's dot, suffix and random letters.
constexpr std::size_t cMaxBaseNameInTemporary = 200;

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A symbolic link is followed to the file it names, so that saving replaces that file and keeps
// the link; a dangling link is replaced itself.
std::string ResolveTarget(const std::string& fileName) {
    struct stat status {};
    if (::lstat(fileName.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return fileName;
    char resolved[PATH_MAX];
    if (!::realpath(fileName.c_str(), resolved)) return fileName;
    return resolved;
}

std::string RandomLetters(std::mt19937& generator) {
    static constexpr char cLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof cLetters - 2);
    std::string letters(8, ' ');
    for (char& c : letters) c = cLetters[pick(generator)];
    return letters;
}

void SyncFolder(const std::string& folder) {
    const int folderDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderDescriptor < 0) return;
    ::fsync(folderDescriptor);
    ::close(folderDescriptor);
}
}  // namespace

SaveFile::SaveFile(const std::string& name) : fileName(name), targetPath(ResolveTarget(name)) {
    struct stat existing {};
    const bool targetExists = ::stat(targetPath.c_str(), &existing) == 0;
    if (targetExists && S_ISDIR(existing.st_mode)) CreateError();

    const std::string prefix = FolderOf(targetPath) + "/." + BaseNameOf(targetPath).substr(0, cMaxBaseNameInTemporary);
    std::mt19937 generator(std::random_device{}());
    for (int attempt = 0; attempt < cNameAttempts && descriptor < 0; ++attempt) {
        temporaryPath = prefix + "." + RandomLetters(generator) + ".tmp";
        // 0666 is narrowed by the umask, as for any new file.
        descriptor = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno != EEXIST) break;
    }
    if (descriptor < 0) CreateError();
    if (targetExists && S_ISREG(existing.st_mode)) ::fchmod(descriptor, existing.st_mode & 07777);
}

SaveFile::~SaveFile() {
    Discard();
}

void SaveFile::CreateError() const {
    throw AppError("Cannot create file " + fileName);
}

void SaveFile::Discard() {
    if (descriptor < 0) return;
    ::close(descriptor);
    ::unlink(temporaryPath.c_str());
    descriptor = -1;
}

void SaveFile::WriteAt(std::uint64_t offset, const std::uint8_t* data, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t put = ::pwrite(descriptor, data + done, count - done, static_cast<off_t>(offset + done));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) throw AppError("Stream write error");
        done += static_cast<std::size_t>(put);
    }
}

void SaveFile::Commit() {
    // Everything must be on disk before the rename, or a crash could leave the target empty.
    if (::fsync(descriptor) != 0) throw AppError("Stream write error");
    const int closing = descriptor;
    descriptor = -1;
    if (::close(closing) != 0) {
        ::unlink(temporaryPath.c_str());
        throw AppError("Stream write error");
    }
    if (::rename(temporaryPath.c_str(), targetPath.c_str()) != 0) {
        ::unlink(temporaryPath.c_str());
        CreateError();
    }
    // The rename itself is made durable; the save has succeeded whether or not this works.
    SyncFolder(FolderOf(targetPath));
}
