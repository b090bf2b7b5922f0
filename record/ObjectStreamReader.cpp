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

TObjectStreamReader::TObjectStreamReader(TInputStream& inputStream) : input(inputStream) {}

void TObjectStreamReader::ReadSignature() {
    char signature[4];
    input.Read(signature, sizeof signature);
    for (std::size_t i = 0; i < sizeof signature; ++i) {
        if (signature[i] != cSignature[i]) throw AppError("Invalid stream format");
    }
}

void TObjectStreamReader::ReadPrefix() {
    if ((input.PeekByte() & cPrefixMask) != cPrefixMask) return;
    const std::uint8_t flags = input.ReadByte() & ~cPrefixMask;
    if (flags & cChildPositionFlag) ReadInteger();
}

std::string TObjectStreamReader::ReadShortString() {
    const std::uint8_t length = input.ReadByte();
    std::string text(length, '\0');
    input.Read(text.data(), length);
    return text;
}

TValueType TObjectStreamReader::NextValue() {
    return static_cast<TValueType>(input.PeekByte());
}

TValueType TObjectStreamReader::ReadValue() {
    return static_cast<TValueType>(input.ReadByte());
}

bool TObjectStreamReader::EndOfList() {
    return NextValue() == TValueType::Null;
}

void TObjectStreamReader::ReadListBegin() {
    if (ReadValue() != TValueType::List) PropertyValueError();
}

void TObjectStreamReader::ReadListEnd() {
    if (ReadValue() != TValueType::Null) PropertyValueError();
}

bool TObjectStreamReader::NextIsInteger() {
    const TValueType next = NextValue();
    return next == TValueType::Int8 || next == TValueType::Int16 || next == TValueType::Int32;
}

std::int32_t TObjectStreamReader::ReadInteger() {
    switch (ReadValue()) {
        case TValueType::Int8:
            return input.ReadInt8();
        case TValueType::Int16:
            return input.ReadInt16();
        case TValueType::Int32:
            return input.ReadInt32();
        default:
            PropertyValueError();
    }
}

std::string TObjectStreamReader::ReadIdent() {
    switch (ReadValue()) {
        case TValueType::Ident:
            return ReadShortString();
        case TValueType::False:
            return "False";
        case TValueType::True:
            return "True";
        case TValueType::Nil:
            return "nil";
        case TValueType::Null:
            return "Null";
        default:
            PropertyValueError();
    }
}

std::string TObjectStreamReader::ReadString(std::size_t longest) {
    std::uint32_t length = 0;
    switch (ReadValue()) {
        case TValueType::String:
            length = input.ReadByte();
            break;
        case TValueType::LString:
            length = input.ReadUInt32();
            break;
        default:
            PropertyValueError();
    }
    if (length > input.Remaining()) throw AppError("Stream read error");
    const std::size_t kept = length > longest ? longest + 1 : length;
    std::string text(kept, '\0');
    input.Read(text.data(), kept);
    return text;
}
