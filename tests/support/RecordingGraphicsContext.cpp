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

std::vector<DrawCall> RecordingGraphicsContext::CallsNamed(const std::string& name) const {
    std::vector<DrawCall> named;
    for (const auto& call : calls)
        if (call.name == name)
            named.push_back(call);
    return named;
}

void RecordingGraphicsContext::Record(std::string name, std::vector<int> args, const void* source) {
    calls.push_back({std::move(name), std::move(args), foreColor, pen, transparency, source});
}

void RecordingGraphicsContext::DrawPicture(const platform::Picture& picture, int destX, int destY,
                                           int destWidth, int destHeight, int sourceX, int sourceY,
                                           int sourceWidth, int sourceHeight) {
    Record("DrawPicture", {destX, destY, destWidth, destHeight, sourceX, sourceY, sourceWidth, sourceHeight},
           &picture);
    draws.push_back({false, &picture, mPatternDrawing, destX, destY, destWidth, destHeight, sourceX, sourceY,
                     sourceWidth, sourceHeight});
}

void RecordingGraphicsContext::DrawPicture(const Texture& texture, int destX, int destY, int destWidth,
                                           int destHeight, int sourceX, int sourceY, int sourceWidth,
                                           int sourceHeight) {
    Record("DrawTexture", {destX, destY, destWidth, destHeight, sourceX, sourceY, sourceWidth, sourceHeight},
           &texture);
    draws.push_back({true, &texture, mPatternDrawing, destX, destY, destWidth, destHeight, sourceX, sourceY,
                     sourceWidth, sourceHeight});
}

} // namespace testsupport
