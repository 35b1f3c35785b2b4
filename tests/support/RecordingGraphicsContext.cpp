#include "support/RecordingGraphicsContext.h"

#include <algorithm>

namespace testsupport {

int RecordingGraphicsContext::VisibleDraws() const {
    return static_cast<int>(
        std::count_if(draws.begin(), draws.end(), [](const auto& d) { return d.Visible(); }));
}

double RecordingGraphicsContext::StringWidth(const std::string& text) const {
    const auto characters = std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    return advance * static_cast<double>(characters);
}

void RecordingGraphicsContext::DrawPicture(const platform::Picture&, int destX, int destY, int destWidth,
                                           int destHeight, int sourceX, int sourceY, int sourceWidth,
                                           int sourceHeight) {
    draws.push_back({false, mPatternDrawing, destX, destY, destWidth, destHeight, sourceX, sourceY,
                     sourceWidth, sourceHeight});
}

void RecordingGraphicsContext::DrawPicture(const Texture&, int destX, int destY, int destWidth,
                                           int destHeight, int sourceX, int sourceY, int sourceWidth,
                                           int sourceHeight) {
    draws.push_back({true, mPatternDrawing, destX, destY, destWidth, destHeight, sourceX, sourceY,
                     sourceWidth, sourceHeight});
}

} // namespace testsupport
