#include "record/GameFile.h"

#include "engine/GameRecord.h"
#include "record/GameRecordReader.h"
#include "record/GameRecordWriter.h"
#include "record/InputStream.h"
#include "record/ObjectStreamReader.h"
#include "record/ObjectStreamWriter.h"
#include "record/OutputStream.h"
#include "record/ReadOnlyFile.h"
#include "record/ResourceHeader.h"
#include "record/SaveFile.h"

namespace {
// The header's length field can only be filled in once the object stream is written.
void WriteGame(TByteSink& sink, const tgameInfo& record) {
    TOutputStream output(sink);
    const std::uint64_t lengthField = WriteResourceHeader(output, record.ClassName());
    const std::uint64_t streamStart = output.Position();
    TObjectStreamWriter writer(output);
    WriteGameRecord(writer, record);
    PatchResourceLength(output, lengthField, static_cast<std::uint32_t>(output.Position() - streamStart));
    output.Flush();
}

void ReadGame(TByteSource& source, tgameInfo& record) {
    TInputStream input(source);
    ReadResourceHeader(input);
    TObjectStreamReader reader(input);
    ReadGameRecord(reader, record);
}
}  // namespace

void WriteGameFile(const std::string& fileName, const tgameInfo& record) {
    TSaveFile file(fileName);
    WriteGame(file, record);
    file.Commit();
}

void ReadGameFile(const std::string& fileName, tgameInfo& record) {
    TReadOnlyFile file(fileName);
    ReadGame(file, record);
}

std::vector<std::uint8_t> WriteGameData(const tgameInfo& record) {
    TMemorySink sink;
    WriteGame(sink, record);
    return sink.Bytes();
}

void ReadGameData(const std::uint8_t* data, std::size_t size, tgameInfo& record) {
    TMemorySource source(data, size);
    ReadGame(source, record);
}
