#include "support/RecordingGraphicsContext.h"

namespace testsupport {

std::shared_ptr<IGraphicsContext> RecordingGraphicsContext::Clip(int x, int y, int w, int h) {
    Record("Clip", {x, y, w, h});
    return std::make_shared<RecordingGraphicsContext>(w, h);
}

void RecordingGraphicsContext::DrawString(const std::string& text, int x, int y, int wrapWidth,
                                          bool condense) {
    Record("DrawString", {x, y, wrapWidth, condense ? 1 : 0}, text);
}

double RecordingGraphicsContext::StringWidth(const std::string& text) const {
    return static_cast<double>(text.size()) * kAdvance;
}

std::vector<DrawCall> RecordingGraphicsContext::CallsNamed(const std::string& name) const {
    std::vector<DrawCall> named;
    for (const auto& call : calls)
        if (call.name == name)
            named.push_back(call);
    return named;
}

void RecordingGraphicsContext::Record(std::string name, std::vector<int> args, std::string text) {
    calls.push_back({std::move(name), std::move(args), mColour, std::move(text)});
}

} // namespace testsupport
