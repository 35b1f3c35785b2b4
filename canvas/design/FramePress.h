#pragma once
// The image frame a press on the design canvas took hold of, for the rest of its gesture: the
// select tool takes the frame and its zone at the press and pans the frame's image while the drag
// stays on it; the drop tool, which shows where the frame would land once the drag leaves it,
// marks it carried out of its place and lets it go at the drop. Main thread only.
#include "platform/Geometry.h"

#include <memory>

class DropZone;
class ImageFrame;
class PageItemManager;

class FramePress {
public:
    // The zone and frame of the last press or contextual click; the frame stays pressed while a
    // drag of it runs.
    const std::shared_ptr<DropZone>& Zone() const { return mZone; }
    const std::shared_ptr<ImageFrame>& Frame() const { return mFrame; }
    void Hold(std::shared_ptr<DropZone> zone, std::shared_ptr<ImageFrame> frame) {
        mZone = std::move(zone);
        mFrame = std::move(frame);
    }
    void LetGoOfZone() { mZone = nullptr; }
    void LetGoOfFrame() { mFrame = nullptr; }
    void LetGo() { Hold(nullptr, nullptr); }

    // Where the press that feeds drags landed, in canvas pixels.
    platform::Point At() const { return mAt; }
    void SetAt(platform::Point at) { mAt = at; }

    // Set once the pressed frame was dragged over something else than itself: the gesture carries
    // the frame out of its place (and no longer pans it).
    bool CarriesFrame() const { return mCarriesFrame; }
    void SetCarriesFrame(bool carries) { mCarriesFrame = carries; }

    // Pans the pressed image by the pointer's movement from the press to `at`, where the canvas's
    // items place it.
    void Pan(PageItemManager& items, platform::Point at) const;

private:
    std::shared_ptr<DropZone> mZone;
    std::shared_ptr<ImageFrame> mFrame;
    platform::Point mAt;
    bool mCarriesFrame = false;
};
