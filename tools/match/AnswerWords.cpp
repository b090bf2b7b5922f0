/*
 * Splits a brain's answer line into its first word and the rest, with only spaces and tabs as
 * blanks. Both functions skip leading blanks alike, so " suggest 7,7 " gives SUGGEST and 7,7.
 */
#include "tools/match/AnswerWords.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

void SkipBlanks(const std::string& text, std::size_t& position) {
    while (position < text.size() && IsBlank(text[position])) ++position;
}

}  // namespace

std::string FirstWord(const std::string& line) {
    std::size_t position = 0;
    SkipBlanks(line, position);
    std::string word;
    for (; position < line.size() && !IsBlank(line[position]); ++position) {
        const char c = line[position];
        // Only a to z change, so other bytes pass through whatever the locale.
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
