#pragma once

#include <cstdint>
#include <string>

#include "record/ValueType.h"

class TInputStream;

// Decodes the grammar of a binary object stream, one element at a time:
//
//   stream     = "TPF0" object
//   object     = [prefix] class-name object-name { property } 0x00 { object } 0x00
//   prefix     = 0xF0..0xFF, followed by an integer when its flag 2 is set
//   property   = name value
//   value      = 0x02 int8 | 0x03 int16 | 0x04 int32 | 0x07 short-string | 0x08 | 0x09 | 0x0D | 0x00
//              | 0x06 length8 text | 0x0C length32 text | 0x0E { [integer] list } 0x00 | ...
//   list       = 0x01 { property } 0x00
//   names      = short strings: a length byte and that many bytes
//
// Which property holds which kind of value is the caller's business. A value of a kind the caller
// did not ask for fails with "Invalid property value"; data that ends early fails with
// "Stream read error".
class TObjectStreamReader {
public:
    explicit TObjectStreamReader(TInputStream& input);

    // "TPF0", or "Invalid stream format".
    void ReadSignature();
    // Skips the optional prefix byte and the position it may carry.
    void ReadPrefix();
    std::string ReadShortString();

    TValueType NextValue();
    TValueType ReadValue();
    // True when a list end (0x00) is next; it is not consumed.
    bool EndOfList();
    void ReadListBegin();
    void ReadListEnd();

    bool NextIsInteger();
    std::int32_t ReadInteger();
    // An identifier, including the single-byte False, True, nil and Null.
    std::string ReadIdent();
    // Text with a one-byte or a 32-bit length. The length is checked before any room is taken for
    // the text: beyond the data it fails with "Stream read error", and a text longer than longest
    // is given back cut to its first longest + 1 bytes, the rest unread, so that the caller can
    // refuse it and quote its start in bounded time and memory, however long the file says it is.
    std::string ReadString(std::size_t longest);

private:
    TInputStream& input;
};
