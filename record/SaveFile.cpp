#include "record/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/persistence/AppError.h"
#include "record/MessageText.h"
#include "record/TemporaryFiles.h"

namespace {
// A symbolic link is followed to the file it names, so that saving replaces that file and keeps
// the link; a dangling link is replaced itself.
std::string ResolveTarget(const std::string& fileName) {
    struct stat status {};
    if (::lstat(fileName.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return fileName;
    char resolved[PATH_MAX];
    if (!::realpath(fileName.c_str(), resolved)) return fileName;
    return resolved;
}

void SyncFolder(const std::string& folder) {
    const int folderDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderDescriptor < 0) return;
    ::fsync(folderDescriptor);
    ::close(folderDescriptor);
}

// The name under which an open file without a name of its own can be linked into a folder.
std::string DescriptorPath(int descriptor) {
    return "/proc/self/fd/" + std::to_string(descriptor);
}

// Saving replaces only what a save can stand for: a regular file that this user may write, as
// writing into it would need. A device, a pipe or a socket is never swapped for a file, and a
// write-protected file, or another user's, is not replaced because its folder happens to be
// writable. The check uses the effective IDs, as opening the file would.
bool MayReplace(const std::string& path, const struct stat& status) {
    return S_ISREG(status.st_mode) && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// The owner and group go first: changing them clears the set-user-ID and set-group-ID bits. A
// user who may set neither keeps the file as a new file of their own.
void KeepOwnerAndMode(int descriptor, const struct stat& status) {
    if (::fchown(descriptor, status.st_uid, status.st_gid) != 0) {
        if (::fchown(descriptor, static_cast<uid_t>(-1), status.st_gid) != 0) {
            // Neither can be kept; the save goes on.
        }
    }
    ::fchmod(descriptor, status.st_mode & 07777);
}
}  // namespace

TSaveFile::TSaveFile(const std::string& name) : fileName(name), targetPath(ResolveTarget(name)) {
    struct stat existing {};
    targetExists = ::stat(targetPath.c_str(), &existing) == 0;
    if (targetExists && !MayReplace(targetPath, existing)) CreateError();
    RemoveAbandonedTemporaryFiles(targetPath);
    if (!OpenUnnamed()) OpenNamed();
    if (targetExists) KeepOwnerAndMode(descriptor, existing);
}

TSaveFile::~TSaveFile() {
    Discard();
}

void TSaveFile::CreateError() const {
    throw AppError("Cannot create file " + FileNameForMessage(fileName));
}

// 0666 is narrowed by the umask, as for any new file. The file is linked through /proc at the
// end; where that is not mounted, the named temporary file is used from the start.
bool TSaveFile::OpenUnnamed() {
    descriptor = ::open(FolderOf(targetPath).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (descriptor < 0) return false;
    if (::access(DescriptorPath(descriptor).c_str(), F_OK) != 0) {
        ::close(descriptor);
        descriptor = -1;
        return false;
    }
    // Held before it has a name, so that no other save can ever find it unheld.
    HoldWhileSaving(descriptor);
    unnamed = true;
    return true;
}

// Another save tidying the folder may find the new file in the moment before it is held, and
// remove it; then it is made again under another name.
void TSaveFile::OpenNamed() {
    temporaryPath = CreateUnderTemporaryName(targetPath, [this](const std::string& path) {
        descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0) return false;
        HoldWhileSaving(descriptor);
        struct stat status {};
        if (::fstat(descriptor, &status) == 0 && status.st_nlink > 0) return true;
        ::close(descriptor);
        descriptor = -1;
        errno = EEXIST;
        return false;
    });
    if (descriptor < 0) CreateError();
}

void TSaveFile::LinkUnnamed() {
    const std::string source = DescriptorPath(descriptor);
    const auto linkAs = [&source](const std::string& path) {
        return ::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
    };
    if (!targetExists) {
        if (linkAs(targetPath)) {
            placed = true;
            return;
        }
        if (errno != EEXIST) CreateError();
    }
    temporaryPath = CreateUnderTemporaryName(targetPath, linkAs);
    if (temporaryPath.empty()) CreateError();
}

void TSaveFile::Discard() {
    if (descriptor >= 0) ::close(descriptor);
    descriptor = -1;
    if (!temporaryPath.empty()) ::unlink(temporaryPath.c_str());
    temporaryPath.clear();
}

void TSaveFile::WriteAt(std::uint64_t offset, const std::uint8_t* data, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t put = ::pwrite(descriptor, data + done, count - done, static_cast<off_t>(offset + done));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) throw AppError("Stream write error");
        done += static_cast<std::size_t>(put);
    }
}

// Everything must be on disk before the file takes the target's place, or a crash could leave the
// target empty. A named temporary file is closed first, so that an error only the close reports
// still fails the save; an unnamed one must stay open until it is linked, and after the fsync its
// close has nothing left to report.
void TSaveFile::Commit() {
    if (::fsync(descriptor) != 0) throw AppError("Stream write error");
    if (unnamed) {
        LinkUnnamed();
    } else {
        const int closing = descriptor;
        descriptor = -1;
        if (::close(closing) != 0) throw AppError("Stream write error");
    }
    if (!placed) {
        if (::rename(temporaryPath.c_str(), targetPath.c_str()) != 0) CreateError();
        placed = true;
    }
    temporaryPath.clear();
    Discard();
    // The new name itself is made durable; the save has succeeded whether or not this works.
    SyncFolder(FolderOf(targetPath));
}
