#include "record/ObjectStreamReader.h"

#include "platform/persistence/AppError.h"
#include "record/InputStream.h"

namespace {
constexpr char cSignature[4] = {'T', 'P', 'F', '0'};
constexpr std::uint8_t cPrefixMask = 0xF0;
constexpr std::uint8_t cChildPositionFlag = 0x02;

[[noreturn]] void PropertyValueError() {
    throw AppError("Invalid property value");
}
}  // namespace

ObjectStreamReader::ObjectStreamReader(InputStream& inputStream) : input(inputStream) {}

void ObjectStreamReader::ReadSignature() {
    char signature[4];
    input.Read(signature, sizeof signature);
    for (std::size_t i = 0; i < sizeof signature; ++i) {
        if (signature[i] != cSignature[i]) throw AppError("Invalid stream format");
    }
}

void ObjectStreamReader::ReadPrefix() {
    if ((input.PeekByte() & cPrefixMask) != cPrefixMask) return;
    const std::uint8_t flags = input.ReadByte() & ~cPrefixMask;
    if (flags & cChildPositionFlag) ReadInteger();
}

std::string ObjectStreamReader::ReadShortString() {
    const std::uint8_t length = input.ReadByte();
    std::string text(length, '\0');
    input.Read(text.data(), length);
    return text;
}

ValueType ObjectStreamReader::NextValue() {
    return static_cast<ValueType>(input.PeekByte());
}

ValueType ObjectStreamReader::ReadValue() {
    return static_cast<ValueType>(input.ReadByte());
}

bool ObjectStreamReader::EndOfList() {
    return NextValue() == ValueType::Null;
}

void ObjectStreamReader::ReadListBegin() {
    if (ReadValue() != ValueType::List) PropertyValueError();
}

void ObjectStreamReader::ReadListEnd() {
    if (ReadValue() != ValueType::Null) PropertyValueError();
}

bool ObjectStreamReader::NextIsInteger() {
    const ValueType next = NextValue();
    return next == ValueType::Int8 || next == ValueType::Int16 || next == ValueType::Int32;
}

std::int32_t ObjectStreamReader::ReadInteger() {
    switch (ReadValue()) {
        case ValueType::Int8:
            return input.ReadInt8();
        case ValueType::Int16:
            return input.ReadInt16();
        case ValueType::Int32:
            return input.ReadInt32();
        default:
            PropertyValueError();
    }
}

std::string ObjectStreamReader::ReadIdent() {
    switch (ReadValue()) {
        case ValueType::Ident:
            return ReadShortString();
        case ValueType::False:
            return "False";
        case ValueType::True:
            return "True";
        case ValueType::Nil:
            return "nil";
        case ValueType::Null:
            return "Null";
        default:
            PropertyValueError();
    }
}

std::string ObjectStreamReader::ReadString() {
    std::uint32_t length = 0;
    switch (ReadValue()) {
        case ValueType::String:
            length = input.ReadByte();
            break;
        case ValueType::LString:
            length = input.ReadUInt32();
            break;
        default:
            PropertyValueError();
    }
    // The length is checked against the data before any memory is taken for the text.
    if (length > input.Remaining()) throw AppError("Stream read error");
    std::string text(length, '\0');
    input.Read(text.data(), length);
    return text;
}
