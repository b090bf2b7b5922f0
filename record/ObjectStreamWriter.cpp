#include "record/ObjectStreamWriter.h"

#include <algorithm>

#include "record/AsciiText.h"
#include "record/OutputStream.h"
#include "record/ValueType.h"

namespace {
constexpr char cSignature[4] = {'T', 'P', 'F', '0'};
constexpr std::size_t cMaxShortString = 255;

void WriteValue(TOutputStream& output, TValueType type) {
    output.WriteByte(static_cast<std::uint8_t>(type));
}
}  // namespace

TObjectStreamWriter::TObjectStreamWriter(TOutputStream& outputStream) : output(outputStream) {}

void TObjectStreamWriter::WriteSignature() {
    output.Write(cSignature, sizeof cSignature);
}

void TObjectStreamWriter::WriteShortString(const std::string& text) {
    const std::size_t length = std::min(text.size(), cMaxShortString);
    output.WriteByte(static_cast<std::uint8_t>(length));
    output.Write(text.data(), length);
}

void TObjectStreamWriter::WriteInteger(std::int32_t value) {
    if (value >= INT8_MIN && value <= INT8_MAX) {
        WriteValue(output, TValueType::Int8);
        output.WriteInt8(static_cast<std::int8_t>(value));
    } else if (value >= INT16_MIN && value <= INT16_MAX) {
        WriteValue(output, TValueType::Int16);
        output.WriteInt16(static_cast<std::int16_t>(value));
    } else {
        WriteValue(output, TValueType::Int32);
        output.WriteInt32(value);
    }
}

void TObjectStreamWriter::WriteIdent(const std::string& name) {
    if (SameText(name, "False")) {
        WriteValue(output, TValueType::False);
    } else if (SameText(name, "True")) {
        WriteValue(output, TValueType::True);
    } else if (SameText(name, "Null")) {
        WriteValue(output, TValueType::Null);
    } else if (SameText(name, "nil")) {
        WriteValue(output, TValueType::Nil);
    } else {
        WriteValue(output, TValueType::Ident);
        WriteShortString(name);
    }
}

void TObjectStreamWriter::WriteCollectionBegin() {
    WriteValue(output, TValueType::Collection);
}

void TObjectStreamWriter::WriteListBegin() {
    WriteValue(output, TValueType::List);
}

void TObjectStreamWriter::WriteListEnd() {
    WriteValue(output, TValueType::Null);
}
