#include "record/ReadOnlyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/persistence/AppError.h"
#include "record/MessageText.h"

TReadOnlyFile::TReadOnlyFile(const std::string& fileName) {
    // Non-blocking, so that naming a pipe cannot hang the open; it is refused just below.
    descriptor = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat status {};
    if (descriptor < 0 || ::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (descriptor >= 0) ::close(descriptor);
        throw AppError("Cannot open file " + FileNameForMessage(fileName));
    }
    size = static_cast<std::uint64_t>(status.st_size);
}

TReadOnlyFile::~TReadOnlyFile() {
    ::close(descriptor);
}

std::size_t TReadOnlyFile::ReadAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(descriptor, buffer + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}
