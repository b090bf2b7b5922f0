#include "record/InputStream.h"

#include <algorithm>
#include <cstring>

#include "platform/persistence/AppError.h"

namespace {
[[noreturn]] void ReadError() {
    throw AppError("Stream read error");
}
}  // namespace

TByteSource::~TByteSource() = default;

std::size_t TMemorySource::ReadAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) {
    if (offset >= size) return 0;
    const std::size_t available = std::min<std::uint64_t>(count, size - offset);
    std::memcpy(buffer, data + offset, available);
    return available;
}

TInputStream::TInputStream(TByteSource& byteSource) : source(byteSource), size(byteSource.Size()) {}

void TInputStream::CopyOut(std::uint8_t* buffer, std::size_t count) {
    while (count > 0) {
        if (position < blockStart || position >= blockStart + blockLength) {
            const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(cBlockSize, Remaining()));
            blockStart = position;
            blockLength = source.ReadAt(position, block.data(), wanted);
            if (blockLength == 0) ReadError();  // the source shrank or failed under us
        }
        const std::size_t inBlock = static_cast<std::size_t>(position - blockStart);
        const std::size_t chunk = std::min(count, blockLength - inBlock);
        std::memcpy(buffer, block.data() + inBlock, chunk);
        buffer += chunk;
        count -= chunk;
        position += chunk;
    }
}

void TInputStream::Read(void* buffer, std::size_t count) {
    if (count > Remaining()) ReadError();
    CopyOut(static_cast<std::uint8_t*>(buffer), count);
}

std::size_t TInputStream::ReadUpTo(void* buffer, std::size_t count) {
    const std::size_t available = static_cast<std::size_t>(std::min<std::uint64_t>(count, Remaining()));
    CopyOut(static_cast<std::uint8_t*>(buffer), available);
    return available;
}

// Single bytes are most of what is read; they come straight from the block when it holds them.
std::uint8_t TInputStream::PeekByte() {
    if (InBlock(1)) return block[position - blockStart];
    const std::uint64_t start = position;
    const std::uint8_t value = ReadByte();
    position = start;
    return value;
}

std::uint8_t TInputStream::ReadByte() {
    if (InBlock(1)) return block[position++ - blockStart];
    std::uint8_t value = 0;
    Read(&value, 1);
    return value;
}

std::int16_t TInputStream::ReadInt16() {
    std::uint8_t bytes[2];
    Read(bytes, sizeof bytes);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
}

std::uint32_t TInputStream::ReadUInt32() {
    std::uint8_t bytes[4];
    Read(bytes, sizeof bytes);
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

std::int32_t TInputStream::ReadInt32() {
    return static_cast<std::int32_t>(ReadUInt32());
}
