#include "tools/match/ProtocolText.h"

namespace {

constexpr int cLargestNumber = 1000000;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

void SkipBlanks(const std::string& text, std::size_t& position) {
    while (position < text.size() && IsBlank(text[position])) ++position;
}

bool ReadNumber(const std::string& text, std::size_t& position, int& value) {
    const std::size_t first = position;
    value = 0;
    while (position < text.size() && text[position] >= '0' && text[position] <= '9') {
        if (value < cLargestNumber) value = value * 10 + (text[position] - '0');
        ++position;
    }
    if (value > cLargestNumber) value = cLargestNumber;
    return position > first;
}

}  // namespace

std::string FirstWord(const std::string& line) {
    std::size_t position = 0;
    SkipBlanks(line, position);
    std::string word;
    for (; position < line.size() && !IsBlank(line[position]); ++position) {
        const char c = line[position];
        word += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return word;
}

std::string AfterFirstWord(const std::string& line) {
    std::size_t position = 0;
    SkipBlanks(line, position);
    while (position < line.size() && !IsBlank(line[position])) ++position;
    SkipBlanks(line, position);
    std::size_t end = line.size();
    while (end > position && IsBlank(line[end - 1])) --end;
    return line.substr(position, end - position);
}

bool ParseCell(const std::string& text, int& x, int& y) {
    std::size_t position = 0;
    SkipBlanks(text, position);
    if (!ReadNumber(text, position, x)) return false;
    SkipBlanks(text, position);
    if (position >= text.size() || text[position] != ',') return false;
    ++position;
    SkipBlanks(text, position);
    if (!ReadNumber(text, position, y)) return false;
    SkipBlanks(text, position);
    return position == text.size();
}

std::string PrintableText(const std::string& line, std::size_t limit) {
    std::string text;
    for (const char c : line) text += c >= 0x20 && c < 0x7f ? c : '?';
    if (text.size() > limit) text = text.substr(0, limit > 3 ? limit - 3 : 0) + "...";
    return text;
}
