#pragma once
// Drops on the design canvas: photographs and background patterns from the image wells, and
// frames carried out of their zone (from this canvas or another). While a drag passes over the
// page the tool shows where it would land: the zone that several images would be added to, or
// the insertion point in a zone's lines for one image or frame; resting on a frame for
// kDragHoverDelay turns the drop into a swap with it. The drop changes the page and answers the
// drag's source (a frame taken into another zone is Moved; its source lets it go).
//
// Only the drop changes the page: passing over it reads the page and repaints the feedback's
// areas. The feedback is the tool's decorations, drawn over the items. A frame the select tool
// pressed goes on here once its drag leaves it: the tool holds that press (Press).
#include "canvas/design/CanvasTool.h"
#include "canvas/design/FramePress.h"
#include "canvas/design/PageHost.h"
#include "model/page/DropZoneInsertionData.h"
#include "model/page/PageChange.h"
#include "platform/Timer.h"
#include "ui/core/DragPayload.h"

#include <memory>
#include <optional>
#include <vector>

class CanvasContent;
class DropZone;
class Image;
class ImageFrame;

class DropTool : public ToolOf<PageHost> {
public:
    // How long a drag rests before it turns into a swap, in milliseconds.
    inline static constexpr int kDragHoverDelay = 1000;

    explicit DropTool(PageHost& host);

    // The frame a press took hold of, which a drag may carry out of its place.
    FramePress& Press() { return mPress; }

    // The feedback shown: the zone several images would be added to, or the insertion point of
    // one image or frame. Setting one repaints what it covered and covers.
    const std::shared_ptr<DropZone>& HighlightedZone() const { return mHighlightedZone; }
    void SetHighlightedZone(const std::shared_ptr<DropZone>& zone);
    const std::optional<DropZoneInsertionData>& Insert() const { return mInsert; }
    void SetInsert(const std::optional<DropZoneInsertionData>& insert);
    // The drop swaps with the frame under the pointer (set when the drag has rested).
    bool SwapsFrames() const { return mSwapsFrames; }
    const platform::Timer& HoverTimer() const { return *mHoverTimer; }

    // One step of a drag at `at`: of the images, of the frame, or (neither given) of the pressed
    // frame (Press), which pans its image while over itself. Shows where the drop
    // would land; a step at a point of its own starts the wait for a swap.
    void DragStep(platform::Point at, const std::vector<std::shared_ptr<Image>>* images,
                  const std::shared_ptr<ImageFrame>& frame);
    // The hover timer's action: the drop swaps with the frame under the pointer.
    void ChangeDropMode();

    void DragOver(const DragEvent& e) override;
    void DragExit() override;
    bool Drop(const DropEvent& e) override;
    void PaintDecorations(IGraphicsContext& g) const override;
    void Reset() override;

private:
    // Outlines the zone under the point (nothing when none), for several images.
    void HighlightZoneForAdd(platform::Point at);
    // Chooses the insertion point under the point in the zone there, for one image or frame;
    // nothing changes when the point is on none.
    void HighlightInsertion(platform::Point at);
    // What a drop does to the page, as the tool chose it from where the drop lands.
    struct Landing {
        enum class Edit {
            Background,  // the pattern becomes the page's background
            Photographs, // several photographs go into the zone
            Insert,      // the frame goes to the insertion point shown (or swaps there)
            Swap,        // the frame swaps with the frame under the pointer
            KeepCrop,    // the frame, dropped on itself, keeps the crop its drag panned to
            Move,        // the frame goes into the zone
        };
        Edit What = Edit::Photographs;
        // The zone the drop lands in (none for a pattern over no zone).
        std::shared_ptr<DropZone> Zone;
        // The frame under the pointer, and the insertion point shown.
        std::shared_ptr<ImageFrame> Hovered;
        std::optional<DropZoneInsertionData> Insert;
        // What the dragged frame becomes: Moved when it was taken into another zone.
        DragPayload::Result Result = DragPayload::Result::Copied;
    };
    // The drag's feedback, its wait for a swap and its press let go of as the drop comes.
    void LetGoOfDrag();
    // The zone a drop at `at` lands in: the zone there, SingleDZMode's zone, or (not for a
    // pattern) a new zone around the point where the canvas allows it, else the page's fullest.
    std::shared_ptr<DropZone> LandingZone(platform::Point at, bool pattern);
    // What the drop of the images or the frame at `at` does; nothing when it is taken without a
    // change (the insertion or the zone refused, or nothing under a swap).
    std::optional<Landing> Land(platform::Point at, bool pattern,
                                const std::vector<std::shared_ptr<Image>>& images,
                                const std::shared_ptr<ImageFrame>& frame,
                                const std::optional<DropZoneInsertionData>& insert);
    // The edit the drop of one frame makes (the frame dragged, or none for one photograph), and
    // what the frame becomes; false when the drop is taken without a change.
    bool ChooseFrameEdit(Landing& landing, const std::shared_ptr<ImageFrame>& frame);
    // The one edit of the page the landing makes with the frame or the images dropped, and its
    // answer; nothing when the frame kept its crop on no frame this canvas places.
    std::optional<PageChange> Make(CanvasContent& page, const Landing& landing,
                                   std::shared_ptr<ImageFrame> frame,
                                   const std::vector<std::shared_ptr<Image>>& images);
    void StopHovering();
    // The canvas areas of the feedback.
    std::optional<platform::Rect> AreaOf(const std::shared_ptr<DropZone>& zone) const;
    std::optional<platform::Rect> AreaOf(const std::optional<DropZoneInsertionData>& insert) const;

    std::shared_ptr<DropZone> mHighlightedZone;
    std::optional<DropZoneInsertionData> mInsert;
    std::optional<platform::Point> mHoverPoint;
    bool mSwapsFrames = false;
    std::unique_ptr<platform::Timer> mHoverTimer = std::make_unique<platform::Timer>();
    FramePress mPress;
};
