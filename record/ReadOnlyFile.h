#pragma once

#include <string>

#include "record/InputStream.h"

// An existing regular file opened for reading, as a byte source. Anything else (a missing file, a
// folder, a device or a pipe) fails with "Cannot open file %s". The file is closed with the object.
class ReadOnlyFile : public ByteSource {
public:
    explicit ReadOnlyFile(const std::string& fileName);
    ~ReadOnlyFile() override;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    std::uint64_t Size() const override { return size; }
    std::size_t ReadAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) override;

private:
    int descriptor = -1;
    std::uint64_t size = 0;
};
