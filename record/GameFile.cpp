#include "record/GameFile.h"

#include "platform/persistence/AppError.h"

// Placeholder until the reader and writer land.
void WriteGameFile(const std::string& fileName, const tgameInfo&) {
    throw AppError(FormatMessage("Cannot create file %s", fileName.c_str()));
}

void ReadGameFile(const std::string& fileName, tgameInfo&) {
    throw AppError(FormatMessage("Cannot open file %s", fileName.c_str()));
}
