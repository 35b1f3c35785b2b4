#include "canvas/design/FramePress.h"

#include "model/page/ImageFrame.h"

void FramePress::Pan(platform::Point at) const {
    if (mFrame)
        mFrame->DragWithinFrame(mAt.X - at.X, mAt.Y - at.Y);
}
