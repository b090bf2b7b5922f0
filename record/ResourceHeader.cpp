#include "record/ResourceHeader.h"

#include <cstring>

#include "platform/persistence/AppError.h"
#include "record/AsciiText.h"
#include "record/InputStream.h"
#include "record/OutputStream.h"

namespace {
constexpr std::uint8_t cNumericType = 0xFF;
constexpr std::uint16_t cRawDataType = 10;
constexpr std::uint16_t cMemoryFlags = 0x1030;
constexpr std::size_t cMaxNameLength = 63;
// The reader looks for the end of the name within this many bytes from the start of the file.
constexpr std::size_t cHeaderBlockSize = 79;
constexpr std::size_t cNameOffset = 3;
// Marker, type, the name's 0x00, flags and length: the header's size less the name's length.
constexpr std::size_t cFixedHeaderSize = 10;
}  // namespace

std::uint64_t WriteResourceHeader(TOutputStream& output, const std::string& className) {
    const std::string name = UpperCaseAscii(className.substr(0, cMaxNameLength));
    output.WriteByte(cNumericType);
    output.WriteInt16(static_cast<std::int16_t>(cRawDataType));
    output.Write(name.data(), name.size());
    output.WriteByte(0);
    output.WriteInt16(static_cast<std::int16_t>(cMemoryFlags));
    const std::uint64_t lengthField = output.Position();
    output.WriteUInt32(0);
    return lengthField;
}

void PatchResourceLength(TOutputStream& output, std::uint64_t lengthField, std::uint32_t length) {
    const std::uint64_t end = output.Position();
    output.Seek(lengthField);
    output.WriteUInt32(length);
    output.Seek(end);
}

void ReadResourceHeader(TInputStream& input) {
    // A header is read as a block of the largest size it can have; what a short file lacks counts
    // as 0, so a name cut by the end of the file ends there.
    std::uint8_t header[cHeaderBlockSize] = {};
    input.ReadUpTo(header, sizeof header);
    if (header[0] != cNumericType || header[1] != (cRawDataType & 0xFF) || header[2] != (cRawDataType >> 8)) {
        throw AppError("Invalid stream format");
    }
    const void* terminator = std::memchr(header + cNameOffset, 0, sizeof header - cNameOffset);
    if (!terminator) throw AppError("Invalid stream format");
    const std::size_t nameLength = static_cast<const std::uint8_t*>(terminator) - (header + cNameOffset);
    input.Seek(cFixedHeaderSize + nameLength);
}
