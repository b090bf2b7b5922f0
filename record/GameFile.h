#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class tgameInfo;

// Saved-game files (.mvl): a 16-bit resource entry header followed by a binary object stream that
// carries one tgameInfo record by its property names. Both functions raise an AppError with the
// format's message on any failure.

// Writes the record. The target is replaced only when every byte has been written: a failed save
// leaves an existing file as it was.
void WriteGameFile(const std::string& fileName, const tgameInfo& record);

// Reads a file into a record the caller created; the record may be left partly filled on failure.
void ReadGameFile(const std::string& fileName, tgameInfo& record);

// The same bytes in memory: what WriteGameFile puts in a file, and the reading of a file's whole
// content.
std::vector<std::uint8_t> WriteGameData(const tgameInfo& record);
void ReadGameData(const std::uint8_t* data, std::size_t size, tgameInfo& record);
