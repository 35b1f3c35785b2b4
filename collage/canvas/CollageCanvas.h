#pragma once
// The design canvas of one blog collage (CollagePage): every point of the page lies in the page's
// one drop zone, and the canvas is as tall as that zone's rows make it at the width it is given
// (single-zone, dynamic-height operation, set for the canvas's whole life). A click selects the
// frame under the pointer, or an element of the shown look, never the zone itself; frames can be
// dragged.
//
// A collage holds at most kMaxImages frames (filled or empty). A drop of several images that would
// pass the limit asks whether to add the first ones that fit; a drop on a full collage is refused
// with a message before anything is recorded, and the drag is answered as not taken. A drop the
// user cancels on a page that had no zone leaves no empty zone behind.
//
// The collage's look is drawn over the page as on the brander's canvas (LookCanvas): its styling
// goes to the zone, and its colour bar, logo and texts lie on top, on the screen and in the export
// alike; a press picks the look's elements first.
//
// The collage view, the collage export, the layout chooser's rendering and the collage's style
// previews use it. Made with std::make_shared; main thread only.
#include "looks/canvas/LookCanvas.h"

#include <memory>
#include <vector>

class CollagePage;

class CollageCanvas : public LookCanvas {
public:
    inline static constexpr std::size_t kMaxImages = 15;
    inline static constexpr const char* kAddImages = "Add Images";
    inline static constexpr const char* kCancel = "Cancel";
    inline static constexpr const char* kCollageImageMax =
        "You can include a maximum of 15 images in a collage.  Would you like to add the first {0} images "
        "from the selection?";
    inline static constexpr const char* kCollageImageMaxAcheived =
        "You can include a maximum of 15 images in a collage.  The current collage is unable to accept "
        "additional images.";

    // Single-zone and dynamic-height; looks measured against the page.
    CollageCanvas();

    // The page shown as a collage page; nothing for no page or another kind.
    std::shared_ptr<CollagePage> CollagePageShown() const;
    // The collage's zone on the page shown: made when the page has none, as an edit of the page
    // (CollageEdits::ZoneToFill: the caller's drop joins its step, in one History::Gesture), on this
    // canvas. nullptr without a collage page.
    std::shared_ptr<DropZone> CollageZone();

    // Adds the images one by one while the zone holds fewer than kMaxImages frames. When they
    // would pass the limit the user is asked first whether to add the first ones that fit; a
    // cancelled question, or a full zone (told so), adds nothing, records nothing and answers
    // nothing. Otherwise they are added as one edit, answered.
    PageChange AddImagesToDZ(const std::shared_ptr<DropZone>& zone,
                             std::vector<std::shared_ptr<Image>> images) override;
    // A full zone takes no further frame: the user is told and the answer is false.
    bool ValidateCanInsertIntoDZ(const std::shared_ptr<DropZone>& zone) override;

    // The number of frames a zone may still take.
    static std::size_t FreePlaces(const DropZone& zone);

protected:
    // Drops, text drops of dragged images, frame selection and brander elements on.
    void Event_Open() override;
    // The canvas's drop handling, behind the full-collage refusal and the zone's making.
    bool Event_DropObject(const DropEvent& e) override;
    // The page, then the damaged mark over each damaged photograph (never in an export).
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
};
