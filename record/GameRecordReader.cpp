#include "record/GameRecordReader.h"

#include <string>

#include "engine/GameRecord.h"
#include "platform/persistence/AppError.h"
#include "record/AsciiText.h"
#include "record/MessageText.h"
#include "record/ObjectStreamReader.h"
#include "record/StrategyNames.h"

namespace {
[[noreturn]] void PropertyValueError() {
    throw AppError("Invalid property value");
}
[[noreturn]] void PropertyNameError() {
    throw AppError("Property does not exist");
}

// Names from the file go into messages by concatenation rather than through a format, so that
// every byte of what is shown of them shows.
AppError PropertyError(const std::string& objectName, const std::string& propertyName, const AppError& error) {
    return AppError("Error reading " + TextForMessage(objectName) + "." + TextForMessage(propertyName) + ": " +
                    error.Message());
}

// A component's name is an identifier, and the object stream carries it as a short string: no
// longer than 255 bytes.
constexpr std::size_t cLongestComponentName = 255;

bool IsIdentifier(const std::string& name) {
    auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (name.empty() || name.size() > cLongestComponentName || !isLetter(name[0])) return false;
    for (char c : name) {
        if (!isLetter(c) && !(c >= '0' && c <= '9')) return false;
    }
    return true;
}

// An empty name is always accepted; it is what every saved game carries.
void SetComponentName(tgameInfo& record, const std::string& name) {
    if (!name.empty() && !IsIdentifier(name))
        throw AppError("''" + TextForMessage(name) + "'' is not a valid component name");
    record.SetName(name);
}

void ReadTurnProperty(TObjectStreamReader& reader, TTurn& turn) {
    const std::string name = reader.ReadShortString();
    try {
        if (SameText(name, "px")) {
            turn.px = reader.ReadInteger();
        } else if (SameText(name, "py")) {
            turn.py = reader.ReadInteger();
        } else if (SameText(name, "sx")) {
            turn.sx = reader.ReadInteger();
        } else if (SameText(name, "sy")) {
            turn.sy = reader.ReadInteger();
        } else {
            PropertyNameError();
        }
    } catch (const AppError& error) {
        throw PropertyError(turn.ClassName(), name, error);
    }
}

// An empty collection leaves the turns as they were; a non-empty one replaces them. Each item may
// carry its index, which is of no use here. A turn joins the list once it is whole; a read that
// fails inside one leaves the turns before it.
void ReadTurns(TObjectStreamReader& reader, TTurns& turns) {
    if (!reader.EndOfList()) turns.Clear();
    while (!reader.EndOfList()) {
        if (reader.NextIsInteger()) reader.ReadInteger();
        TTurn turn;
        reader.ReadListBegin();
        while (!reader.EndOfList()) ReadTurnProperty(reader, turn);
        reader.ReadListEnd();
        turns.Add(turn);
    }
    reader.ReadListEnd();
}

// Moves is either a collection or nil, which asks for the list to be set from nothing. Anything
// else (an identifier would name another component) cannot stand for a list of turns.
void ReadMoves(TObjectStreamReader& reader, tgameInfo& record) {
    switch (reader.NextValue()) {
        case TValueType::Collection:
            reader.ReadValue();
            ReadTurns(reader, record.Moves());
            break;
        case TValueType::Nil:
            reader.ReadValue();
            record.setMoves(nullptr);
            break;
        default:
            PropertyValueError();
    }
}

void ReadStrategy(TObjectStreamReader& reader, tgameInfo& record) {
    tstrategy strategy = stgdefensive;
    if (!StrategyFromName(reader.ReadIdent(), strategy)) PropertyValueError();
    record.setStrategy(strategy);
}

void ReadRecordProperty(TObjectStreamReader& reader, tgameInfo& record) {
    const std::string name = reader.ReadShortString();
    try {
        if (SameText(name, "lineSize")) {
            record.setLineSize(reader.ReadInteger());
        } else if (SameText(name, "boardSize")) {
            record.setBoardSize(reader.ReadInteger());
        } else if (SameText(name, "strategy")) {
            ReadStrategy(reader, record);
        } else if (SameText(name, "Moves")) {
            ReadMoves(reader, record);
        } else if (SameText(name, "Tag")) {
            record.SetTag(reader.ReadInteger());
        } else if (SameText(name, "Name")) {
            SetComponentName(record, reader.ReadString(cLongestComponentName));
        } else if (SameText(name, "Left")) {
            record.SetDesignLeft(reader.ReadInteger());
        } else if (SameText(name, "Top")) {
            record.SetDesignTop(reader.ReadInteger());
        } else {
            PropertyNameError();
        }
    } catch (const AppError& error) {
        throw PropertyError(record.Name().empty() ? record.ClassName() : record.Name(), name, error);
    }
}

// A record holds no child objects, so the first one named is a class the reader cannot make.
[[noreturn]] void RejectChild(TObjectStreamReader& reader) {
    reader.ReadPrefix();
    const std::string className = reader.ReadShortString();
    reader.ReadShortString();
    throw AppError("Class " + TextForMessage(className) + " not found");
}
}  // namespace

void ReadGameRecord(TObjectStreamReader& reader, tgameInfo& record) {
    reader.ReadSignature();
    reader.ReadPrefix();
    reader.ReadShortString();  // any class name will do: the caller chose the record's class
    SetComponentName(record, reader.ReadShortString());

    while (!reader.EndOfList()) ReadRecordProperty(reader, record);
    reader.ReadListEnd();

    if (!reader.EndOfList()) RejectChild(reader);
    reader.ReadListEnd();
}
