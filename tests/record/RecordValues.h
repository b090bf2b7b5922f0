#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/GameRecord.h"

// A record's content as plain values, to compare records and to print them in failures.
struct TurnValues {
    std::int32_t px, py, sx, sy;
    bool operator==(const TurnValues& other) const {
        return px == other.px && py == other.py && sx == other.sx && sy == other.sy;
    }
};

struct RecordValues {
    std::int32_t lineSize = 0;
    std::int32_t boardSize = 0;
    tstrategy strategy = stgdefensive;
    std::vector<TurnValues> turns;
    std::string name;

    bool operator==(const RecordValues& other) const {
        return lineSize == other.lineSize && boardSize == other.boardSize && strategy == other.strategy &&
               turns == other.turns && name == other.name;
    }
};

inline RecordValues ValuesOf(const tgameInfo& record) {
    RecordValues values{record.lineSize(), record.boardSize(), record.strategy(), {}, record.Name()};
    for (std::size_t i = 0; i < record.Moves().Count(); ++i) {
        const TTurn turn = record.Moves().Item(i);
        values.turns.push_back({turn.px, turn.py, turn.sx, turn.sy});
    }
    return values;
}

inline void Fill(tgameInfo& record, const RecordValues& values) {
    record.setLineSize(values.lineSize);
    record.setBoardSize(values.boardSize);
    record.setStrategy(values.strategy);
    record.SetName(values.name);
    record.Moves().Clear();
    for (const TurnValues& turnValues : values.turns) {
        record.Moves().Add(TTurn{turnValues.px, turnValues.py, turnValues.sx, turnValues.sy});
    }
}

inline std::ostream& operator<<(std::ostream& out, const RecordValues& values) {
    out << "{line " << values.lineSize << ", board " << values.boardSize << ", strategy "
        << static_cast<int>(values.strategy) << ", name '" << values.name << "', turns";
    for (const TurnValues& turn : values.turns)
        out << " (" << turn.px << "," << turn.py << "," << turn.sx << "," << turn.sy << ")";
    return out << "}";
}

inline RecordValues ExampleValues() {
    return {5, 10, stgdefensive, {{5, 5, 6, 5}, {5, 6, 5, 7}}, ""};
}
