#pragma once

#include <string>

#include "record/OutputStream.h"

// A file being saved: the bytes go into a new temporary file in the target's folder, and Commit
// puts it in the target's place once every byte is on disk. Until then the target is untouched,
// and a save that fails or is abandoned removes the temporary file, so a good saved game is never
// lost to a half-written one.
//
// The temporary file has no name while it is written (O_TMPFILE), so a save that is killed leaves
// nothing behind; where the file system refuses such a file, it is a hidden file named after the
// target, removed again when the save fails. An existing target is replaced by a rename, from a
// name given to the finished file just before; a save killed between the two leaves that file,
// and the next save of the same target removes it (see TemporaryFiles.h).
//
// Only a regular file that the user may write is replaced: a device, a pipe, a socket or a folder,
// and a file the user may only read, is refused and left as it was. A new file gets the usual
// permissions (0666 less the umask); a replaced file keeps its own, and its owner and group where
// the process may set them. A target that is a symbolic link is saved through the link. Failures
// are "Cannot create file %s" (the target is refused, or the temporary file cannot be made or
// cannot take the target's place) and "Stream write error".
class TSaveFile : public TByteSink {
public:
    explicit TSaveFile(const std::string& fileName);
    ~TSaveFile() override;
    TSaveFile(const TSaveFile&) = delete;
    TSaveFile& operator=(const TSaveFile&) = delete;

    void WriteAt(std::uint64_t offset, const std::uint8_t* data, std::size_t count) override;
    void Commit();

private:
    [[noreturn]] void CreateError() const;
    bool OpenUnnamed();
    void OpenNamed();
    // Gives the unnamed file a name: the target's when it does not exist yet (then nothing is left
    // to rename), otherwise a temporary one beside it.
    void LinkUnnamed();
    void Discard();

    std::string fileName;    // as the caller gave it, for messages
    std::string targetPath;  // where the file ends up
    bool targetExists = false;
    std::string temporaryPath;  // empty while the file has no name, and once it is in place
    bool unnamed = false;
    bool placed = false;
    int descriptor = -1;
};
