#include "record/OutputStream.h"

#include <algorithm>
#include <cstring>

TByteSink::~TByteSink() = default;

void TMemorySink::WriteAt(std::uint64_t offset, const std::uint8_t* data, std::size_t count) {
    const std::size_t start = static_cast<std::size_t>(offset);
    if (bytes.size() < start + count) bytes.resize(start + count);
    std::memcpy(bytes.data() + start, data, count);
}

TOutputStream::TOutputStream(TByteSink& byteSink) : sink(byteSink) {}

void TOutputStream::Flush() {
    if (blockLength == 0) return;
    sink.WriteAt(blockStart, block.data(), blockLength);
    blockStart += blockLength;
    blockLength = 0;
}

void TOutputStream::Seek(std::uint64_t offset) {
    Flush();
    blockStart = offset;
}

void TOutputStream::Write(const void* data, std::size_t count) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    while (count > 0) {
        if (blockLength == cBlockSize) Flush();
        const std::size_t chunk = std::min(count, cBlockSize - blockLength);
        std::memcpy(block.data() + blockLength, bytes, chunk);
        blockLength += chunk;
        bytes += chunk;
        count -= chunk;
    }
}

// Single bytes are most of what is written; they go straight into the block.
void TOutputStream::WriteByte(std::uint8_t value) {
    if (blockLength == cBlockSize) Flush();
    block[blockLength++] = value;
}

void TOutputStream::WriteInt16(std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8)};
    Write(bytes, sizeof bytes);
}

void TOutputStream::WriteUInt32(std::uint32_t value) {
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                   static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    Write(bytes, sizeof bytes);
}
