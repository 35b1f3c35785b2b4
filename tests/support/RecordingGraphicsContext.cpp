#include "support/RecordingGraphicsContext.h"

#include <algorithm>

namespace testsupport {

namespace {

GraphicsState StartState() {
    GraphicsState state;
    state.textSize = 12;
    return state;
}

} // namespace

RecordingGraphicsContext::RecordingGraphicsContext() : IGraphicsContext(StartState()) {}

int RecordingGraphicsContext::VisibleDraws() const {
    return static_cast<int>(
        std::count_if(draws.begin(), draws.end(), [](const auto& d) { return d.Visible(); }));
}

std::vector<DrawCall> RecordingGraphicsContext::CallsNamed(const std::string& name) const {
    std::vector<DrawCall> named;
    for (const auto& call : calls)
        if (call.name == name)
            named.push_back(call);
    return named;
}

std::shared_ptr<IGraphicsContext> RecordingGraphicsContext::Clip(int x, int y, int w, int h) {
    Record("Clip", {x, y, w, h});
    auto clip = std::make_shared<RecordingGraphicsContext>();
    clip->width = w;
    clip->height = h;
    clips.push_back(clip);
    return clip;
}

double RecordingGraphicsContext::StringWidth(const std::string& text) const {
    ++stringsMeasured;
    const auto characters = std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    return advance * static_cast<double>(characters);
}

void RecordingGraphicsContext::DrawString(const std::string& text, int x, int y, int wrapWidth,
                                          bool condense) {
    Record("DrawString", {x, y, wrapWidth, condense ? 1 : 0}, text);
}

void RecordingGraphicsContext::DrawPicture(const LargePictureSource&, int destX, int destY, int destWidth,
                                           int destHeight, int sourceX, int sourceY, int sourceWidth,
                                           int sourceHeight) {
    Record("DrawLargePicture",
           {destX, destY, destWidth, destHeight, sourceX, sourceY, sourceWidth, sourceHeight});
}

void RecordingGraphicsContext::DrawPicture(const platform::Picture& picture, int destX, int destY,
                                           int destWidth, int destHeight, int sourceX, int sourceY,
                                           int sourceWidth, int sourceHeight) {
    draws.push_back({false, PatternDrawing(), destX, destY, destWidth, destHeight, sourceX, sourceY,
                     sourceWidth, sourceHeight});
    Record("DrawPicture", {destX, destY, destWidth, destHeight, sourceX, sourceY, sourceWidth, sourceHeight},
           {}, &picture);
}

void RecordingGraphicsContext::DrawPicture(const Texture& texture, int destX, int destY, int destWidth,
                                           int destHeight, int sourceX, int sourceY, int sourceWidth,
                                           int sourceHeight) {
    draws.push_back({true, PatternDrawing(), destX, destY, destWidth, destHeight, sourceX, sourceY,
                     sourceWidth, sourceHeight});
    Record("DrawTexture", {destX, destY, destWidth, destHeight, sourceX, sourceY, sourceWidth, sourceHeight},
           {}, &texture);
}

void RecordingGraphicsContext::Record(std::string name, std::vector<int> args, std::string text,
                                      const void* source) {
    calls.push_back(
        {std::move(name), std::move(args), ForeColor(), std::move(text), PenSize(), Transparency(), source});
}

} // namespace testsupport
