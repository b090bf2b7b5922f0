#pragma once

#include <string>

// Text from outside as it goes into a message that a box shows, by the rule for text on screen
// that a brain's name follows too: control characters, bytes that are not UTF-8 and the invisible
// marks that reorder or hide text (such as U+202E, which would turn the rest of the message
// around) are shown as "?", and a long text is cut, never inside a character, with "..." after it.
// A file can thus neither make a message as large as itself, nor cut it short with a 0x00, nor
// disguise it; a name of printable characters is shown as it is.

// A name or text read from a file: at most its first 255 bytes.
std::string TextForMessage(const std::string& text);

// The name of the file itself, as the player chose it: cut only beyond the longest path the system
// takes (4096 bytes), so that every real name is shown whole.
std::string FileNameForMessage(const std::string& fileName);
