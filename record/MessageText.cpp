#include "record/MessageText.h"

#include "protocol/ProtocolText.h"

namespace {
constexpr std::size_t cLongestShownText = 255;
constexpr std::size_t cLongestShownFileName = 4096;
}  // namespace

std::string TextForMessage(const std::string& text) {
    return ShownText(text, cLongestShownText, TShownBytes::PrintableUtf8);
}

std::string FileNameForMessage(const std::string& fileName) {
    return ShownText(fileName, cLongestShownFileName, TShownBytes::PrintableUtf8);
}
