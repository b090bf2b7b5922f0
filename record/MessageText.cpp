#include "record/MessageText.h"

#include "protocol/ProtocolText.h"

namespace {
constexpr std::size_t cMaxShownLength = 255;
}  // namespace

std::string TextForMessage(const std::string& text) {
    return ShownText(text, cMaxShownLength, TShownBytes::NoControls);
}
