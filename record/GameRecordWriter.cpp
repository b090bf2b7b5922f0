#include "record/GameRecordWriter.h"

#include <cstdint>

#include "engine/GameRecord.h"
#include "record/ObjectStreamWriter.h"
#include "record/StrategyNames.h"

namespace {
// What a property without a declared default is compared with; a value equal to it is left out.
constexpr std::int32_t cNoDefault = INT32_MIN;

void WriteIntegerProperty(TObjectStreamWriter& writer, const char* name, std::int32_t value,
                          std::int32_t defaultValue = cNoDefault) {
    if (value == defaultValue) return;
    writer.WritePropertyName(name);
    writer.WriteInteger(value);
}

void WriteTurns(TObjectStreamWriter& writer, const TTurns& turns) {
    writer.WritePropertyName("Moves");
    writer.WriteCollectionBegin();
    for (std::size_t i = 0; i < turns.Count(); ++i) {
        const TTurn turn = turns.Item(i);
        writer.WriteListBegin();
        WriteIntegerProperty(writer, "px", turn.px);
        WriteIntegerProperty(writer, "py", turn.py);
        WriteIntegerProperty(writer, "sx", turn.sx);
        WriteIntegerProperty(writer, "sy", turn.sy);
        writer.WriteListEnd();
    }
    writer.WriteListEnd();
}
}  // namespace

void WriteGameRecord(TObjectStreamWriter& writer, const tgameInfo& record) {
    writer.WriteSignature();
    writer.WriteShortString(record.ClassName());
    writer.WriteShortString(record.Name());

    WriteIntegerProperty(writer, "Tag", record.Tag(), 0);
    WriteIntegerProperty(writer, "lineSize", record.lineSize());
    WriteIntegerProperty(writer, "boardSize", record.boardSize());
    writer.WritePropertyName("strategy");
    writer.WriteIdent(StrategyName(record.strategy()));
    WriteTurns(writer, record.Moves());
    WriteIntegerProperty(writer, "Left", record.DesignLeft(), 0);
    WriteIntegerProperty(writer, "Top", record.DesignTop(), 0);
    writer.WriteListEnd();

    // No child objects.
    writer.WriteListEnd();
}
