#pragma once

class TObjectStreamWriter;
class tgameInfo;

// Writes a game record as an object stream: the signature, the class name, the object name, the
// properties and the two list ends. Only what differs from a property's default is written: Tag
// when it is not 0, the designer position when it is set, and every other property unless it
// holds -2147483648, the mark of "no default" that no game ever holds.
void WriteGameRecord(TObjectStreamWriter& writer, const tgameInfo& record);
