#include "record/GameText.h"

#include <cstdint>
#include <sstream>

#include "engine/GameRecord.h"
#include "record/StrategyNames.h"

namespace {
constexpr std::int32_t cNoDefault = INT32_MIN;

class TTextWriter {
public:
    explicit TTextWriter(std::ostream& output) : out(output) {}

    void Line(int level, const std::string& text) { out << std::string(2 * level, ' ') << text << '\n'; }
    void Integer(int level, const char* name, std::int32_t value, std::int32_t defaultValue = cNoDefault) {
        if (value != defaultValue) Line(level, std::string(name) + " = " + std::to_string(value));
    }

private:
    std::ostream& out;
};

void WriteTurns(TTextWriter& text, const TTurns& turns) {
    if (turns.Count() == 0) {
        text.Line(1, "Moves = <>");
        return;
    }
    text.Line(1, "Moves = <");
    for (std::size_t i = 0; i < turns.Count(); ++i) {
        const TTurn turn = turns.Item(i);
        text.Line(2, "item");
        text.Integer(3, "px", turn.px);
        text.Integer(3, "py", turn.py);
        text.Integer(3, "sx", turn.sx);
        text.Integer(3, "sy", turn.sy);
        text.Line(2, i + 1 == turns.Count() ? "end>" : "end");
    }
}
}  // namespace

std::string GameInfoToText(const tgameInfo& record) {
    std::ostringstream out;
    WriteGameInfoText(out, record);
    return out.str();
}

void WriteGameInfoText(std::ostream& out, const tgameInfo& record) {
    TTextWriter text(out);
    text.Line(0, "object " + (record.Name().empty() ? "" : record.Name() + ": ") + record.ClassName());
    text.Integer(1, "Tag", record.Tag(), 0);
    text.Integer(1, "lineSize", record.lineSize());
    text.Integer(1, "boardSize", record.boardSize());
    text.Line(1, std::string("strategy = ") + StrategyName(record.strategy()));
    WriteTurns(text, record.Moves());
    text.Integer(1, "Left", record.DesignLeft(), 0);
    text.Integer(1, "Top", record.DesignTop(), 0);
    text.Line(0, "end");
}
