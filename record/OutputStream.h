#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Where an output stream puts its bytes: a buffer in memory or a file being saved.
class TByteSink {
public:
    virtual ~TByteSink();

    // Stores all count bytes at offset, or fails with "Stream write error".
    virtual void WriteAt(std::uint64_t offset, const std::uint8_t* data, std::size_t count) = 0;
};

class TMemorySink : public TByteSink {
public:
    void WriteAt(std::uint64_t offset, const std::uint8_t* data, std::size_t count) override;
    const std::vector<std::uint8_t>& Bytes() const { return bytes; }

private:
    std::vector<std::uint8_t> bytes;
};

// Writes little-endian values to a sink through a buffer of one 4096-byte block. Seek flushes the
// block first, so going back to patch a field never loses what was written after it.
class TOutputStream {
public:
    static constexpr std::size_t cBlockSize = 4096;

    explicit TOutputStream(TByteSink& sink);

    std::uint64_t Position() const { return blockStart + blockLength; }
    void Seek(std::uint64_t offset);
    void Flush();

    void Write(const void* data, std::size_t count);
    void WriteByte(std::uint8_t value);
    void WriteInt8(std::int8_t value) { WriteByte(static_cast<std::uint8_t>(value)); }
    void WriteInt16(std::int16_t value);
    void WriteInt32(std::int32_t value) { WriteUInt32(static_cast<std::uint32_t>(value)); }
    void WriteUInt32(std::uint32_t value);

private:
    TByteSink& sink;
    std::array<std::uint8_t, cBlockSize> block{};
    std::uint64_t blockStart = 0;
    std::size_t blockLength = 0;
};
