#pragma once
// Where a paint through a recording context landed: every fill and picture draw with its place in
// the coordinates of the context the walk starts from, the clips' contexts followed, and every
// clip made, placed. For tests of what a repaint of some areas draws, and where.
#include "support/RecordingGraphicsContext.h"

#include "platform/Geometry.h"
#include "ui/core/FlatUIRoot.h"

#include <set>
#include <string>
#include <vector>

namespace testsupport {

// A fill or a picture draw and where it landed.
struct PlacedCall {
    std::string name; // "FillRect", "DrawPicture", "DrawTexture"
    platform::Colour colour = 0;
    const void* source = nullptr;
    platform::Rect rect;
};

inline bool Within(const platform::Rect& inner, const platform::Rect& outer) {
    return outer.Left <= inner.Left && inner.Right() <= outer.Right() && outer.Top <= inner.Top &&
           inner.Bottom() <= outer.Bottom();
}

// The colours the calls filled with.
inline std::set<platform::Colour> FilledColours(const std::vector<PlacedCall>& calls) {
    std::set<platform::Colour> colours;
    for (const auto& call : calls)
        if (call.name == "FillRect")
            colours.insert(call.colour);
    return colours;
}

inline void WalkPaint(const RecordingGraphicsContext& g, platform::Point origin,
                      std::vector<PlacedCall>& drawn, std::vector<platform::Rect>& clips) {
    std::size_t clip = 0;
    for (const auto& call : g.calls) {
        if (call.name == "FillRect" || call.name == "DrawPicture" || call.name == "DrawTexture") {
            drawn.push_back({call.name,
                             call.colour,
                             call.source,
                             {origin.X + call.args[0], origin.Y + call.args[1], call.args[2], call.args[3]}});
        } else if (call.name == "Clip" && clip < g.clips.size()) {
            const platform::Point at{origin.X + call.args[0], origin.Y + call.args[1]};
            clips.push_back({at.X, at.Y, call.args[2], call.args[3]});
            WalkPaint(*g.clips[clip++], at, drawn, clips);
        }
    }
}

// What a window's repaint of the areas drew: the root prepares its tree and paints the areas
// into a recording context of width x height, which is walked.
struct RepaintedWindow {
    std::vector<PlacedCall> calls;
    std::vector<platform::Rect> clips;
};
inline RepaintedWindow RepaintWindow(FlatUIRoot::FlatUIRoot& root, const std::vector<platform::Rect>& areas,
                                     int width, int height) {
    RecordingGraphicsContext g;
    g.width = width;
    g.height = height;
    const auto shown = FlatUIRoot::FlatUIRoot::RectsToAABBs(areas);
    root.FlatUI()->PrepareToPaint();
    root.FlatUI()->Paint({g, shown, 0, {}, {}});
    RepaintedWindow painted;
    WalkPaint(g, {}, painted.calls, painted.clips);
    return painted;
}

} // namespace testsupport
