#pragma once
// The design canvas's pointer tool, active unless another is set: a press lets the look's tool
// pick the look element under it (on the canvases that allow it), else selects the page item and
// the image under it (with their overlay controls), dragging the pressed image pans it inside
// its frame or, once it leaves the frame, carries the frame out as a drag of the program's own; a
// release commits the pan; moving over an enlarged image's warning mark shows its warning at
// once; a double click on an image opens the image browser; the contextual menu of an image
// removes it or makes it the page's background.
//
// It keeps the zone and frame of the last press or contextual click for the rest of their
// gesture. It has no decorations: the selection's overlay controls are the canvas's children.
#include "canvas/design/CanvasTool.h"

#include <functional>
#include <memory>
#include <string>

class DragAssistant;
class DropZone;
class Image;
class ImageFrame;
class OrvixCanvas;
namespace platform {
class MenuItem;
}

class SelectTool : public CanvasTool {
public:
    // Captions of the image's contextual menu.
    static std::string kDeleteImage() { return "Remove Image"; }
    static std::string kMakeBackground() { return "Make Background Image"; }

    explicit SelectTool(CanvasHost& host);
    ~SelectTool() override;

    // The zone and frame of the last press or contextual click; the frame stays pressed while a
    // drag of it runs.
    const std::shared_ptr<DropZone>& PressedZone() const { return mPressedZone; }
    const std::shared_ptr<ImageFrame>& PressedFrame() const { return mPressedFrame; }
    // Set once the pressed frame was dragged over something else than itself: the gesture carries
    // the frame out of its place (and no longer pans it).
    bool CarriesFrame() const { return mCarriesFrame; }
    void SetCarriesFrame(bool carries) { mCarriesFrame = carries; }
    // Pans the pressed image by the pointer's movement from the press to `at`.
    void PanPressedFrame(platform::Point at);

    bool MouseDown(const MouseEvent& e) override;
    void MouseDrag(const MouseEvent& e) override;
    void MouseMove(const MouseEvent& e) override;
    void MouseUp(const MouseEvent& e) override;
    void DoubleClick(const MouseEvent& e) override;
    bool ContextMenu(platform::MenuItem& base, platform::Point point) override;
    bool ContextMenuAction(const std::shared_ptr<platform::MenuItem>& hitItem) override;
    void Reset() override;

private:
    // The design canvas the tool is made for (its host).
    OrvixCanvas& Canvas() const { return mCanvas; }

    DragAssistant& Assistant();
    // The drag assistant's callbacks: every 15 ms of a press's drag the drop tool's step runs for
    // the pressed frame; past the tolerance the platform drag that carries the frame out starts.
    void MidDrag(int x, int y);
    void BeginDrag(int x, int y);

    std::shared_ptr<DropZone> mPressedZone;
    std::shared_ptr<ImageFrame> mPressedFrame;
    bool mCarriesFrame = false;
    std::unique_ptr<DragAssistant> mDragAssistant;
    OrvixCanvas& mCanvas;
};
