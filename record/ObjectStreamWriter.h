#pragma once

#include <cstdint>
#include <string>

class TOutputStream;

// Encodes the elements of a binary object stream (the grammar is set out beside
// TObjectStreamReader). Integers take the narrowest of their three forms; the identifiers False,
// True, Null and nil take their single-byte forms.
class TObjectStreamWriter {
public:
    explicit TObjectStreamWriter(TOutputStream& output);

    void WriteSignature();
    // Texts longer than 255 bytes are cut to their first 255.
    void WriteShortString(const std::string& text);
    void WritePropertyName(const std::string& name) { WriteShortString(name); }

    void WriteInteger(std::int32_t value);
    void WriteIdent(const std::string& name);
    void WriteCollectionBegin();
    void WriteListBegin();
    void WriteListEnd();

private:
    TOutputStream& output;
};
