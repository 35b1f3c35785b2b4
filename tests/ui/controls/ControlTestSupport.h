#pragma once
// What the option-control tests share: a parent to press and hover controls through, and the
// calls of one name that a paint recorded.
#include "support/FlatUIFixture.h"
#include "support/WidgetTestSupport.h"

#include <memory>

// A plain parent of width x height at (0, 0), holding `child`.
inline std::shared_ptr<FlatUIObject> ParentOf(const std::shared_ptr<FlatUIObject>& child, int width = 400,
                                              int height = 300) {
    auto parent = std::make_shared<FlatUIObject>();
    parent->Reposition({0, 0, width, height});
    parent->AddChild(child);
    return parent;
}

// A press and release through the parent, at points in the parent's coordinates.
inline void Click(FlatUIObject& parent, platform::Point press, platform::Point release) {
    parent.MouseDown({press});
    parent.MouseUp({release});
}
inline void Click(FlatUIObject& parent, platform::Point at) {
    Click(parent, at, at);
}
