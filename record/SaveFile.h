#pragma once

#include <string>

#include "record/OutputStream.h"

// A file being saved: the bytes go into a new temporary file beside the target, and Commit puts
// it in the target's place in one rename, once every byte is on disk. Until then the target is
// untouched, and a save that fails or is abandoned removes the temporary file, so a good saved
// game is never lost to a half-written one.
//
// A new file gets the usual permissions (0666 less the umask); a replaced file keeps its own. A
// target that is a symbolic link is saved through the link. Failures are "Cannot create file %s"
// (the temporary file cannot be made, or cannot take the target's place) and "Stream write error".
class SaveFile : public ByteSink {
public:
    explicit SaveFile(const std::string& fileName);
    ~SaveFile() override;
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    void WriteAt(std::uint64_t offset, const std::uint8_t* data, std::size_t count) override;
    void Commit();

private:
    [[noreturn]] void CreateError() const;
    void Discard();

    std::string fileName;    // as the caller gave it, for messages
    std::string targetPath;  // where the file ends up
    std::string temporaryPath;
    int descriptor = -1;
};
