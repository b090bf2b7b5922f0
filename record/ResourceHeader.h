#pragma once

#include <cstdint>
#include <string>

class TInputStream;
class TOutputStream;

// A saved game starts with the entry header of a 16-bit Windows resource file:
//
//   0xFF, type 10 as 16 bits     a raw-data resource, its type given as a number
//   name, 0x00                   the root object's class name in capitals
//   0x1030 as 16 bits            memory flags: moveable, pure, discardable
//   length as 32 bits            bytes of the object stream that follows
//
// The reader checks only the type; name, flags and length may be anything.

// Writes the header with a length of 0 and returns the offset of the length field, to be patched
// once the object stream is written.
std::uint64_t WriteResourceHeader(TOutputStream& output, const std::string& className);

// Writes length at lengthField and returns to where the stream was.
void PatchResourceLength(TOutputStream& output, std::uint64_t lengthField, std::uint32_t length);

// Checks the header and leaves the stream at the start of the object stream, which may lie past
// the end of a short file. Fails with "Invalid stream format".
void ReadResourceHeader(TInputStream& input);
