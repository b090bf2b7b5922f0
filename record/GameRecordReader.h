#pragma once

class TObjectStreamReader;
class tgameInfo;

// Reads a game record from an object stream into record, which may be left partly filled when
// the data is rejected.
//
// Property names are matched without regard to ASCII letter case, may come in any order and may
// repeat (the last value counts); a property that is missing keeps the record's value. An error in
// a property's value, or an unknown name, is reported as "Error reading <object>.<name>: <error>",
// where <object> is the record's name ("tgameInfo" while it has none) or "TTurn" inside a turn, so
// an error in a turn's value is wrapped twice. Errors in the frame around the properties (the
// signature, a property name cut short, the object's name, a child object) are not wrapped.
void ReadGameRecord(TObjectStreamReader& reader, tgameInfo& record);
