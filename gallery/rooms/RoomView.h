#pragma once
// The room photograph of a room template, fitted into the view (touching two opposite sides,
// centred between the others), on which the room wizard marks the template's scale segment and
// its preferred area. Each editing mode has its handles (RoomViewHandle children): the segment's
// two ends, the area's four corners; the area can also be dragged as a whole. Every edit is
// written into the template at once and held inside the photograph; a corner keeps 6 pixels from
// the opposite edges. The view keeps no copy of the template and never stores it.
//
// The painting draws the photograph (cached at the view's size until the next resize), the
// segment with its measured length when it has one, and the preferred area with its shaded
// surround and its label. Without a template, or without its photograph, the view shows its
// background only and the drags change nothing.
//
// Positions are view pixels, origin at the view's top-left corner; the template's segment is in
// pixels of its photograph and its area in fractions of the photograph's width and height.
// Made with std::make_shared; main thread only.
#include "core/math/AABB.h"
#include "core/math/LineSegment.h"
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Picture;
}

namespace GD::Data {
class WallTemplateData;
}

namespace GD::RoomWizard {

class RoomViewHandle;

class RoomView : public FlatUIObject {
public:
    inline static constexpr const char* kCentimeters = "cm";
    inline static constexpr const char* kFeet = "ft";
    inline static constexpr const char* kImagesHere = "Auto Design Area";
    inline static constexpr const char* kInches = "in";
    inline static constexpr const char* kMeters = "m";
    inline static constexpr const char* kMillimeters = "mm";

    static constexpr platform::Colour kBackgroundColor = 0x00323C46;
    static constexpr platform::Colour kHighlightColor = 0xA0FFFFFF;
    static constexpr platform::Colour kShadeColor = 0x80222222;
    static constexpr platform::Colour kInkColor = 0x00000000;
    // A moved edge of the preferred area stays this far from the opposite edge.
    static constexpr int kMinimumAreaGap = 6;

    // The label of a segment of that length (inches): feet from 12 inches ("8.0ft"), else inches
    // ("6.25in"); metres from a metre ("2.44m"), else centimetres ("15.9cm"). Units "Inches" shows
    // the first alone, "MM" the second alone (letter case aside), anything else both with " / ".
    static std::string MeasurementText(double inches, const std::string& units);

    const std::shared_ptr<Data::WallTemplateData>& Template() const { return mTemplate; }
    // Shown from the next paint; the cache stays until the next resize.
    void SetTemplate(std::shared_ptr<Data::WallTemplateData> room) { mTemplate = std::move(room); }
    // The photograph at the view's size; nothing until the first paint and after each resize.
    const std::shared_ptr<platform::Picture>& Cache() const { return mCache; }

    // Each switch makes its handles when turned on (keeping those that exist) and closes them
    // when turned off, then puts every handle on its point; neither repaints.
    bool EditScale() const { return mEditScale; }
    void SetEditScale(bool edit);
    bool EditPreferredArea() const { return mEditPreferredArea; }
    void SetEditPreferredArea(bool edit);

    // Nothing while the matching switch is off.
    const std::shared_ptr<RoomViewHandle>& HandleSegmentA() const { return mHandleSegmentA; }
    const std::shared_ptr<RoomViewHandle>& HandleSegmentB() const { return mHandleSegmentB; }
    const std::shared_ptr<RoomViewHandle>& HandlePreferredTopLeft() const { return mHandlePreferredTopLeft; }
    const std::shared_ptr<RoomViewHandle>& HandlePreferredTopRight() const {
        return mHandlePreferredTopRight;
    }
    const std::shared_ptr<RoomViewHandle>& HandlePreferredBottomLeft() const {
        return mHandlePreferredBottomLeft;
    }
    const std::shared_ptr<RoomViewHandle>& HandlePreferredBottomRight() const {
        return mHandlePreferredBottomRight;
    }

    // What the photograph covers in the view: (0, 0, 0, 0) without a photograph. A new value on
    // every call, as for the two below.
    virtual Math::AABB GetRoomBounds();
    // The preferred area in view pixels; (0, 0, 0, 0) without a photograph.
    virtual Math::AABB GetPreferredArea();
    // The scale segment in view pixels; nothing without a photograph.
    virtual std::optional<Math::LineSegment> GetScaleSegment();

protected:
    // A press inside the preferred area, while it is edited, starts dragging the whole area
    // (left and top edges inside, right and bottom outside). Every press is kept, so the view
    // receives its drags and its release.
    bool Event_MouseDown(const MouseEvent& e) override;
    void Event_MouseDrag(const MouseEvent& e) override;
    void Event_MouseUp(const MouseEvent& e) override;
    // While the area is edited: the open hand over it, the arrow elsewhere.
    void Event_MouseMove(const MouseEvent& e) override;
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;
    // Drops the cache and puts the handles back on their points.
    void Event_Resized() override;

private:
    enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

    // The photograph of the template, nothing without either.
    std::shared_ptr<platform::Picture> Photograph();
    void MakeCache();
    void RepositionHandles();
    std::shared_ptr<RoomViewHandle> MakeHandle(platform::MouseCursor cursor,
                                               void (RoomView::*dragged)(RoomViewHandle&));
    void SegmentADragged(RoomViewHandle& handle);
    void SegmentBDragged(RoomViewHandle& handle);
    void PreferredTLDragged(RoomViewHandle& handle);
    void PreferredTRDragged(RoomViewHandle& handle);
    void PreferredBLDragged(RoomViewHandle& handle);
    void PreferredBRDragged(RoomViewHandle& handle);
    void SegmentEndDragged(RoomViewHandle& handle, bool firstEnd);
    void CornerDragged(RoomViewHandle& handle, Corner corner);
    void PaintScaleOverlay(IGraphicsContext& g);
    void PaintAreaOverlay(IGraphicsContext& g);

    std::shared_ptr<Data::WallTemplateData> mTemplate;
    std::shared_ptr<platform::Picture> mCache;
    bool mEditScale = false;
    bool mEditPreferredArea = false;
    std::shared_ptr<RoomViewHandle> mHandleSegmentA;
    std::shared_ptr<RoomViewHandle> mHandleSegmentB;
    std::shared_ptr<RoomViewHandle> mHandlePreferredTopLeft;
    std::shared_ptr<RoomViewHandle> mHandlePreferredTopRight;
    std::shared_ptr<RoomViewHandle> mHandlePreferredBottomLeft;
    std::shared_ptr<RoomViewHandle> mHandlePreferredBottomRight;
    bool mDraggingPreferredArea = false;
    platform::Point mPADragPoint{0, 0};
};

} // namespace GD::RoomWizard
