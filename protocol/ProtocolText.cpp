#include "protocol/ProtocolText.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

void SkipBlanks(std::string_view text, std::size_t& position) {
    while (position < text.size() && IsBlank(text[position])) ++position;
}

// The length of the UTF-8 character that starts at text[position] and whether it may be shown: 0
// for a byte that starts no valid character.
std::size_t Utf8Character(std::string_view text, std::size_t position, bool& printable) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[position + i]); };
    const unsigned char first = byte(0);
    std::size_t length = 0;
    char32_t code = 0;
    if (first < 0x80) {
        printable = first >= 0x20 && first != 0x7F;
        return 1;
    }
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        code = first & 0x1F;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        code = first & 0x0F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        code = first & 0x07;
    } else {
        return 0;
    }
    if (position + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not characters.
    const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < smallest || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
    const bool control = code >= 0x80 && code <= 0x9F;
    // Marks that change the direction or the joining of the text around them, and the
    // invisible separators, would let a name disguise the message it appears in.
    const bool format = (code >= 0x200B && code <= 0x200F) || (code >= 0x2028 && code <= 0x202E) ||
                        (code >= 0x2060 && code <= 0x206F) || code == 0x061C || code == 0xFEFF ||
                        (code >= 0xFFF9 && code <= 0xFFFB);
    printable = !control && !format;
    return length;
}

}  // namespace

bool ScanNumber(std::string_view text, std::size_t& position, std::int32_t& value) {
    SkipBlanks(text, position);
    bool negative = false;
    if (position < text.size() && (text[position] == '-' || text[position] == '+')) {
        negative = text[position] == '-';
        ++position;
    }
    const std::size_t digits = position;
    std::int32_t magnitude = 0;
    while (position < text.size() && text[position] >= '0' && text[position] <= '9') {
        if (magnitude < cLargestReadNumber) magnitude = magnitude * 10 + (text[position] - '0');
        ++position;
    }
    if (magnitude > cLargestReadNumber) magnitude = cLargestReadNumber;
    value = negative ? -magnitude : magnitude;
    return position > digits;
}

bool ParseNumber(std::string_view text, std::int32_t& value) {
    std::size_t position = 0;
    if (!ScanNumber(text, position, value)) return false;
    SkipBlanks(text, position);
    return position == text.size();
}

bool ParseNumbers(std::string_view text, std::int32_t* values, int count) {
    std::size_t position = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            SkipBlanks(text, position);
            if (position == text.size() || text[position] != ',') return false;
            ++position;
        }
        if (!ScanNumber(text, position, values[i])) return false;
    }
    SkipBlanks(text, position);
    return position == text.size();
}

bool ParseProtocolCell(std::string_view text, TProtocolCell& cell) {
    std::int32_t values[2];
    if (!ParseNumbers(text, values, 2)) return false;
    cell = TProtocolCell{values[0], values[1]};
    return true;
}

std::string ProtocolCellText(TBoardCell cell) {
    const TProtocolCell protocol = ProtocolCellOf(cell);
    return std::to_string(protocol.x) + "," + std::to_string(protocol.y);
}

std::string ShownText(std::string_view text, std::size_t longest, TShownBytes kind) {
    std::string shown;
    std::size_t position = 0;
    while (position < text.size()) {
        const auto byte = static_cast<unsigned char>(text[position]);
        std::size_t length = 1;
        bool printable = false;
        switch (kind) {
            case TShownBytes::NoControls:
                printable = byte >= 0x20;
                break;
            case TShownBytes::PrintableAscii:
                printable = byte >= 0x20 && byte < 0x7F;
                break;
            case TShownBytes::PrintableUtf8:
                length = Utf8Character(text, position, printable);
                if (length == 0) length = 1;
                break;
        }
        if (position + length > longest) break;
        if (printable) {
            shown.append(text.substr(position, length));
        } else {
            shown += '?';
        }
        position += length;
    }
    if (position < text.size()) shown += "...";
    return shown;
}
