#pragma once
// The on-canvas editor of one image frame: a plain box on the frame, a row of five buttons centred
// below it (aspect ratio, external edit, colour filter, flip, and the sliders button), and a hidden
// column of three sliders for the picture's opacity, zoom and tilt, kept in step with the frame.
// While open it is the only listener of the Edit menu's "Delete Image" and "Edit Image
// Externally" commands on the event bus.
//
// The canvas that selected the frame tells the control which canvas it works on (IFrameCanvas)
// and which zone holds the frame (DZ) once it has added it, then calls ResyncPosition. The control
// holds the frame, the zone and the canvas weakly, so the canvas (which keeps the control) and
// the control never keep each other alive; the frame's placement on that canvas (PlacedFrame)
// refers back to its editor through AttachedOverlayControls while the editor is open, so that a
// layout moving the frame there carries the editor along. Both menus live in the top-most object
// of the control's tree, in its coordinates.
//
// Main thread only. Made with Create, which attaches the control to its frame.
#include "canvas/controls/CanvasBoxControl.h"
#include "model/page/FrameEdits.h"
#include "model/page/ImageFrame.h"
#include "model/page/PlacedFrame.h"

#include <functional>
#include <memory>
#include <string>

class ContrastMenuItem;
class DropZone;
class EventObject;
class MiniMenu;
class MiniMenuButton;
class MiniMenuSlider;
class OrvixCanvas;
class SubMenuButton;
class SubMenuPanel;

class ImageFrameControl : public CanvasBoxControl, public ImageFrameOverlay {
public:
    static constexpr const char* kAspectRatioDetailToolTip =
        "Change aspect ratio of image(s). Hold shift key to affect adjacent images.";
    static constexpr const char* kBWToolTip = "Apply BW or Sepia Filter";
    static constexpr const char* kEditToolTip = "Edit image in external editor.";
    static constexpr const char* kFlipToolTip = "Flip image horizontally.";
    static constexpr const char* kOpacityToolTip = "Set image opacity.";
    static constexpr const char* kSlidersToolTip = "Open additional image adjustments.";
    static constexpr const char* kTiltToolTip = "Adjust image rotation.";
    static constexpr const char* kZoomToolTip = "Set image magnification.";

    // The frame's editor: a blue box without handles, four pixels wide, just inside the frame's
    // edge, attached to the frame.
    static std::shared_ptr<ImageFrameControl> Create(const std::shared_ptr<ImageFrame>& frame);
    // Makes ImageFrame::GetUiControls answer Create; the application registers it at start-up.
    static void RegisterMaker();

    // Holds the frame only; Create attaches the control to it.
    explicit ImageFrameControl(const std::shared_ptr<ImageFrame>& frame);
    ~ImageFrameControl() override;

    // Setting it detaches the previous frame's placement (whatever editor it names) without
    // attaching the new.
    std::shared_ptr<ImageFrame> HandledIFrame() const { return mHandledIFrame.lock(); }
    void SetHandledIFrame(const std::shared_ptr<ImageFrame>& frame);
    // The canvas the frame is edited on; setting it attaches the control to the frame as placed
    // there.
    std::shared_ptr<OrvixCanvas> IFrameCanvas() const { return mFrameCanvas.lock(); }
    void SetIFrameCanvas(const std::shared_ptr<OrvixCanvas>& canvas);
    // The zone of the frame; the canvas sets it when a press selects the frame.
    std::shared_ptr<DropZone> DZ() const { return mDZ.lock(); }
    void SetDZ(const std::shared_ptr<DropZone>& zone) { mDZ = zone; }

    // The contrast item of the open colour-filter panel, or of the last one while no "Original
    // Color" dropped it; nothing when none was made.
    const std::shared_ptr<ContrastMenuItem>& ContrastSlider() const { return mContrastSlider; }
    const std::shared_ptr<MiniMenuButton>& AspectRatioButton() const { return mAspectRatioButton; }
    const std::shared_ptr<MiniMenu>& SlidersMenu() const { return mSlidersMenu; }
    const std::shared_ptr<MiniMenuSlider>& OpacitySlider() const { return mOpacitySlider; }
    const std::shared_ptr<MiniMenuSlider>& ZoomSlider() const { return mZoomSlider; }
    const std::shared_ptr<MiniMenuSlider>& TiltSlider() const { return mTiltSlider; }

    // The box on the frame's rectangle (from its zone's corner) where the canvas places it, both
    // menus placed, the sliders brought in line, and the control attached to that placement;
    // nothing before DZ is set.
    void ResyncPosition() override;
    // The row 3 pixels below the box, centred on it; the sliders column under the row, or above
    // it when it would reach into the host's last 200 pixels.
    void SyncMenu() override;
    // The sliders' knobs at the frame's opacity (0..1), zoom (1..2) and tilt (-20..20 degrees),
    // rounded to the nearest position, without calling the slider commands.
    virtual void UpdateSliders();

protected:
    void Event_Open() override;
    void Event_ControlClose() override;
    // The aspect-ratio caption follows the frame before every paint, the row arranged for it.
    void Event_PrepareToPaint() override;
    // The picture once more over the canvas, translucent, with an outline on the frame's edge,
    // for a fully opaque frame.
    void Event_BoxPaint(IGraphicsContext& g, const std::vector<Math::AABB>& areas) override;

    // The contrast item's value: the frame's contrast and its filter's remembered contrast.
    virtual void ContrastChanged(ContrastMenuItem& item, double value);

private:
    // The frame as the canvas places it; nothing without a canvas or a frame.
    std::shared_ptr<PlacedFrame> Placed() const;
    // The placement refers back to this control, its editor.
    void Attach(const std::shared_ptr<PlacedFrame>& placed);
    // A handler calling this control's command, the control kept alive until it returns (a
    // command may close it), and nothing once the control has gone.
    template <typename... Args>
    std::function<void(Args...)> Bind(void (ImageFrameControl::*command)(Args...)) {
        std::weak_ptr<ImageFrameControl> weak =
            std::static_pointer_cast<ImageFrameControl>(shared_from_this());
        return [weak, command](Args... args) {
            if (const auto self = weak.lock())
                ((*self).*command)(args...);
        };
    }
    void RefreshAspectRatioCaption();

    // The commands of the buttons, sliders, panels and Edit menu (ImageFrameCommands.cpp).
    void ChangeAspectRatio(SubMenuButton& button);
    void ChangeColorFilter(SubMenuButton& button);
    void EditDeleteImage(const std::shared_ptr<EventObject>& event);
    void EditImageExternally(const std::shared_ptr<EventObject>& event);
    void OnAspectRatioClicked(MiniMenuButton& button);
    void OnBlackAndWhiteClicked(MiniMenuButton& button);
    void OnEditClicked(MiniMenuButton& button);
    void OnFlipClicked(MiniMenuButton& button);
    void OnOpacityChanged(MiniMenuSlider& slider, int position);
    void OnSlidersClicked(MiniMenuButton& button);
    void OnTiltChanged(MiniMenuSlider& slider, int position);
    void OnTiltReset(FlatUIObject& slider, platform::Point point);
    void OnZoomChanged(MiniMenuSlider& slider, int position);

    // The three slider commands: the frame's value, as one edit of its page, from the slider's
    // position over low..high.
    void SliderChanged(MiniMenuSlider& slider, int position, PageEdits::FrameValue value, double low,
                       double high);
    // Opens the aspect-ratio or colour-filter panel under the clicked button, or closes it.
    std::shared_ptr<SubMenuPanel> OpenPanel(MiniMenuButton& button, const char* id);
    // The contrast item in the open drop-down.
    void AddContrastItem();
    // The frame refresh steps: (a) the frame's rendering, (b) the zone's composite, (c) the box.
    void RefreshFrame(bool frame, bool zone, bool box);
    void OpenEdit();

    std::weak_ptr<ImageFrame> mHandledIFrame;
    std::weak_ptr<OrvixCanvas> mFrameCanvas;
    std::weak_ptr<DropZone> mDZ;
    std::shared_ptr<ContrastMenuItem> mContrastSlider;
    std::shared_ptr<MiniMenuButton> mAspectRatioButton;
    std::shared_ptr<MiniMenu> mSlidersMenu;
    std::shared_ptr<MiniMenuSlider> mOpacitySlider;
    std::shared_ptr<MiniMenuSlider> mZoomSlider;
    std::shared_ptr<MiniMenuSlider> mTiltSlider;
};
