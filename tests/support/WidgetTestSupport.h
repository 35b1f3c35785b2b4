#pragma once
// What the widget tests share: painting one object onto a recording context, and the drawing
// calls its own Paint hook made.
#include "support/RecordingGraphicsContext.h"
#include "ui/core/FlatUIObject.h"

#include <memory>

// The drawing context the object's Paint hook drew on (clipped to the object, origin at its
// corner), after a whole paint of the object.
inline std::shared_ptr<testsupport::RecordingGraphicsContext> PaintObject(FlatUIObject& object) {
    auto context = std::make_shared<testsupport::RecordingGraphicsContext>();
    object.Paint({*context, {}, 1, {0, 0}, {0, 0}});
    return context->clips.empty() ? context : context->clips.front();
}
