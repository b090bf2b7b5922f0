#include "record/ObjectStreamWriter.h"

#include <algorithm>

#include "record/AsciiText.h"
#include "record/OutputStream.h"
#include "record/ValueType.h"

namespace {
constexpr char cSignature[4] = {'T', 'P', 'F', '0'};
constexpr std::size_t cMaxShortString = 255;

void WriteValue(OutputStream& output, ValueType type) {
    output.WriteByte(static_cast<std::uint8_t>(type));
}
}  // namespace

ObjectStreamWriter::ObjectStreamWriter(OutputStream& outputStream) : output(outputStream) {}

void ObjectStreamWriter::WriteSignature() {
    output.Write(cSignature, sizeof cSignature);
}

void ObjectStreamWriter::WriteShortString(const std::string& text) {
    const std::size_t length = std::min(text.size(), cMaxShortString);
    output.WriteByte(static_cast<std::uint8_t>(length));
    output.Write(text.data(), length);
}

void ObjectStreamWriter::WriteInteger(std::int32_t value) {
    if (value >= INT8_MIN && value <= INT8_MAX) {
        WriteValue(output, ValueType::Int8);
        output.WriteInt8(static_cast<std::int8_t>(value));
    } else if (value >= INT16_MIN && value <= INT16_MAX) {
        WriteValue(output, ValueType::Int16);
        output.WriteInt16(static_cast<std::int16_t>(value));
    } else {
        WriteValue(output, ValueType::Int32);
        output.WriteInt32(value);
    }
}

void ObjectStreamWriter::WriteIdent(const std::string& name) {
    if (SameText(name, "False")) {
        WriteValue(output, ValueType::False);
    } else if (SameText(name, "True")) {
        WriteValue(output, ValueType::True);
    } else if (SameText(name, "Null")) {
        WriteValue(output, ValueType::Null);
    } else if (SameText(name, "nil")) {
        WriteValue(output, ValueType::Nil);
    } else {
        WriteValue(output, ValueType::Ident);
        WriteShortString(name);
    }
}

void ObjectStreamWriter::WriteCollectionBegin() {
    WriteValue(output, ValueType::Collection);
}

void ObjectStreamWriter::WriteListBegin() {
    WriteValue(output, ValueType::List);
}

void ObjectStreamWriter::WriteListEnd() {
    WriteValue(output, ValueType::Null);
}
