#pragma once

#include <cstdint>

// The tag byte that stands before every value of an object stream. Saved games use only the
// integers, identifiers, the four single-byte identifiers, lists and collections; the reader
// accepts the two text forms for an object's "Name". The rest are named so that the reader can
// tell a value of a known but unsupported kind from a list end.
enum class TValueType : std::uint8_t {
    Null = 0x00,  // also: end of a list
    List = 0x01,
    Int8 = 0x02,
    Int16 = 0x03,
    Int32 = 0x04,
    Extended = 0x05,
    String = 0x06,  // text with a one-byte length
    Ident = 0x07,
    False = 0x08,
    True = 0x09,
    Binary = 0x0A,
    Set = 0x0B,
    LString = 0x0C,  // text with a 32-bit length
    Nil = 0x0D,
    Collection = 0x0E,
    Single = 0x0F,
    Currency = 0x10,
    Date = 0x11,
    WString = 0x12,
    Int64 = 0x13,
};
