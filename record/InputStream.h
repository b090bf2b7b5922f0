#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Where an input stream takes its bytes from: a buffer in memory or an open file. Its size is
// known before anything is read, so that every read can be checked against the bytes left.
class TByteSource {
public:
    virtual ~TByteSource();

    virtual std::uint64_t Size() const = 0;
    // Copies up to count bytes starting at offset into buffer; returns how many it copied, fewer
    // only when the source fails or ends early.
    virtual std::size_t ReadAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) = 0;
};

class TMemorySource : public TByteSource {
public:
    TMemorySource(const std::uint8_t* bytes, std::size_t count) : data(bytes), size(count) {}

    std::uint64_t Size() const override { return size; }
    std::size_t ReadAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) override;

private:
    const std::uint8_t* data;
    std::size_t size;
};

// Reads little-endian values from a source through a buffer of one 4096-byte block. Every read
// first checks that the source still holds the bytes asked for and fails with "Stream read error"
// otherwise, so no length taken from the data is ever trusted beyond the data itself.
class TInputStream {
public:
    static constexpr std::size_t cBlockSize = 4096;

    explicit TInputStream(TByteSource& source);

    std::uint64_t Position() const { return position; }
    std::uint64_t Size() const { return size; }
    std::uint64_t Remaining() const { return position < size ? size - position : 0; }
    // A position past the end is allowed; the next read there fails.
    void Seek(std::uint64_t offset) { position = offset; }

    // Reads exactly count bytes or fails with "Stream read error" before reading any.
    void Read(void* buffer, std::size_t count);
    // Reads what there is, up to count bytes, and returns how many were read.
    std::size_t ReadUpTo(void* buffer, std::size_t count);

    std::uint8_t PeekByte();
    std::uint8_t ReadByte();
    std::int8_t ReadInt8() { return static_cast<std::int8_t>(ReadByte()); }
    std::int16_t ReadInt16();
    std::int32_t ReadInt32();
    std::uint32_t ReadUInt32();

private:
    void CopyOut(std::uint8_t* buffer, std::size_t count);
    bool InBlock(std::size_t count) const {
        return position >= blockStart && position - blockStart + count <= blockLength;
    }

    TByteSource& source;
    std::uint64_t size;
    std::uint64_t position = 0;
    std::array<std::uint8_t, cBlockSize> block{};
    std::uint64_t blockStart = 0;
    std::size_t blockLength = 0;
};
