#pragma once

#include <string>

#include "record/InputStream.h"

// An existing regular file opened for reading, as a byte source. Anything else (a missing file, a
// folder, a device or a pipe) fails with "Cannot open file %s". The file is closed with the object.
class TReadOnlyFile : public TByteSource {
public:
    explicit TReadOnlyFile(const std::string& fileName);
    ~TReadOnlyFile() override;
    TReadOnlyFile(const TReadOnlyFile&) = delete;
    TReadOnlyFile& operator=(const TReadOnlyFile&) = delete;

    std::uint64_t Size() const override { return size; }
    std::size_t ReadAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) override;

private:
    int descriptor = -1;
    std::uint64_t size = 0;
};
