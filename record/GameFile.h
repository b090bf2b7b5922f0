#pragma once

#include <string>

class tgameInfo;

// Saved-game files (.mvl): a 16-bit resource entry header followed by a binary object stream that
// carries one tgameInfo record by its property names. Both functions raise an AppError with the
// format's message on any failure.

// Writes the record. The target is replaced only when every byte has been written: a failed save
// leaves an existing file as it was.
void WriteGameFile(const std::string& fileName, const tgameInfo& record);

// Reads a file into a record the caller created; the record may be left partly filled on failure.
void ReadGameFile(const std::string& fileName, tgameInfo& record);
