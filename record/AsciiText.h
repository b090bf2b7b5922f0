#pragma once

#include <string>

// Names in an object stream are compared and upper-cased by their ASCII letters only; any other
// byte is taken as it is, whatever character set the file was written in.
inline char UpperCaseAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline bool SameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (UpperCaseAscii(a[i]) != UpperCaseAscii(b[i])) return false;
    }
    return true;
}

inline std::string UpperCaseAscii(std::string text) {
    for (char& c : text) c = UpperCaseAscii(c);
    return text;
}
