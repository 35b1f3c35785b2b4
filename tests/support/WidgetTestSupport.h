#pragma once
// What the widget tests share: painting one object onto a recording context, and the drawing
// calls its own Paint hook made; finding the objects of a kind in a tree.
#include "support/RecordingGraphicsContext.h"
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <vector>

// The drawing context the object's Paint hook drew on (clipped to the object, origin at its
// corner), after a whole paint of the object.
inline std::shared_ptr<testsupport::RecordingGraphicsContext> PaintObject(FlatUIObject& object) {
    auto context = std::make_shared<testsupport::RecordingGraphicsContext>();
    object.Paint({*context, {}, 1, {0, 0}, {0, 0}});
    return context->clips.empty() ? context : context->clips.front();
}

// Every object of the type in the object's subtree (the object itself left out), in tree order.
template <typename T> std::vector<std::shared_ptr<T>> ObjectsOfType(const FlatUIObject& object) {
    std::vector<std::shared_ptr<T>> found;
    for (const auto& child : object.Children()) {
        if (auto match = std::dynamic_pointer_cast<T>(child))
            found.push_back(std::move(match));
        const auto below = ObjectsOfType<T>(*child);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}
