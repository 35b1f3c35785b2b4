#include "canvas/controls/ImageFrameControl.h"

#include "canvas/controls/AspectRatioCaption.h"
#include "core/events/EventId.h"
#include "core/events/EventManager.h"
#include "core/math/Math.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "platform/Numbers.h"
#include "ui/assets/CanvasControlIcons.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/MiniMenuButton.h"
#include "ui/minimenu/MiniMenuSlider.h"
#include "ui/theme/UITheme.h"

#include <cmath>

namespace {

// The frame's editor stands two pixels inside the frame's edge, in a four-pixel blue box.
constexpr platform::Colour kBoxColor = UITheme::Blue;
constexpr int kBoxThickness = 4;
constexpr int kBoxSpacing = -2;
constexpr int kButtonSize = 32;
constexpr int kSliderWidth = 128;
constexpr int kImageFrameControlSliderHeight = 28;
constexpr int kSlidersMenuWidth = 118;
// The sliders column stays out of the host's last 200 pixels.
constexpr int kImageFrameControlHostBottomClearance = 200;

// Each slider's range of the frame's value.
constexpr double kOpacityLow = 0;
constexpr double kOpacityHigh = 1;
constexpr double kScaleLow = 1;
constexpr double kScaleHigh = 2;
constexpr double kTiltLow = -20;
constexpr double kTiltHigh = 20;

int Whole(double value) {
    return platform::TruncateToInt32(value);
}

// The knob's position for a value of the frame: to the nearest whole position, so that 0.29 of
// the opacity shows at 29 and not at the 28 a cut-off of 28.999... would give.
void ShowValue(const MiniMenuSlider& slider, double value, double low, double high) {
    auto& inner = *slider.Slider();
    const double position = Math::MapRange(value, low, high, inner.Minimum(), inner.Maximum());
    inner.SetValue(Whole(std::round(position)));
}

} // namespace

std::shared_ptr<ImageFrameControl> ImageFrameControl::Create(const std::shared_ptr<ImageFrame>& frame) {
    auto control = std::make_shared<ImageFrameControl>(frame);
    control->SetShowResizeHandles(false);
    control->SetBorderColor(kBoxColor);
    control->SetBorderThickness(kBoxThickness);
    control->SetExtraSpacing(kBoxSpacing);
    return control;
}

void ImageFrameControl::RegisterMaker() {
    CanvasItemControls::SetMaker(
        GlobalDefs::EnumCanvasItemType::ImageFrame,
        [](const std::shared_ptr<ICanvasItem>& item) -> std::shared_ptr<ICanvasItemControl> {
            return Create(std::dynamic_pointer_cast<ImageFrame>(item));
        });
}

ImageFrameControl::ImageFrameControl(const std::shared_ptr<ImageFrame>& frame) {
    SetHandledIFrame(frame);
}

// The placement's reference to its editor is weak: once this control is going it reads as gone.
ImageFrameControl::~ImageFrameControl() = default;

std::shared_ptr<PlacedFrame> ImageFrameControl::Placed() const {
    const auto canvas = IFrameCanvas();
    return canvas ? canvas->Items().Placing(HandledIFrame()) : nullptr;
}

void ImageFrameControl::Attach(const std::shared_ptr<PlacedFrame>& placed) {
    if (placed)
        placed->SetAttachedOverlayControls(std::static_pointer_cast<ImageFrameControl>(shared_from_this()));
}

void ImageFrameControl::SetHandledIFrame(const std::shared_ptr<ImageFrame>& frame) {
    if (const auto previous = Placed())
        previous->SetAttachedOverlayControls({});
    mHandledIFrame = frame;
}

void ImageFrameControl::SetIFrameCanvas(const std::shared_ptr<OrvixCanvas>& canvas) {
    mFrameCanvas = canvas;
    Attach(Placed());
}

void ImageFrameControl::RefreshAspectRatioCaption() {
    const auto frame = HandledIFrame();
    if (!frame || !mAspectRatioButton)
        return;
    // Setting the caption arranges the row again: only a new one is set.
    if (const auto caption = AspectRatioCaption(frame->AspectRatioSetting());
        caption && *caption != mAspectRatioButton->Text())
        mAspectRatioButton->SetText(*caption);
}

void ImageFrameControl::Event_Open() {
    // Without the program's event bus (an editor shown outside the program) there is no Edit menu.
    if (EventManager::Current()) {
        AddEventListener(EventIds::kEditDeleteImage, &ImageFrameControl::EditDeleteImage, true);
        AddEventListener(EventIds::kEditImageExternally, &ImageFrameControl::EditImageExternally, true);
    }

    // The box's own centred menu gives way to this control's row.
    if (const auto boxMenu = Menu())
        boxMenu->Close();
    const int centre = Whole(AbsoluteLeft() + Width() / 2.0);
    auto menu = std::make_shared<MiniMenu>(centre, AbsoluteTop() + Height() + 3);
    menu->SetHeight(22);
    menu->SetSpacing(5);
    menu->SetCentered(true);
    SetMenu(menu);
    const auto addButton = [&menu](std::shared_ptr<platform::Picture> picture, const char* toolTip,
                                   std::function<void(MiniMenuButton&)> action) {
        auto button = std::make_shared<MiniMenuButton>(kButtonSize, kButtonSize);
        if (picture)
            button->SetImage(std::move(picture));
        button->SetToolTip(toolTip);
        button->Action().Add(std::move(action));
        menu->AddChild(button);
        button->SetStrokeWeight(1);
        return button;
    };
    mAspectRatioButton =
        addButton(nullptr, kAspectRatioDetailToolTip, Bind(&ImageFrameControl::OnAspectRatioClicked));
    addButton(AssetLibrary::EditImageIcon(), kEditToolTip, Bind(&ImageFrameControl::OnEditClicked));
    addButton(AssetLibrary::ImagezoneBlackandwhite(), kBWToolTip,
              Bind(&ImageFrameControl::OnBlackAndWhiteClicked));
    addButton(AssetLibrary::FlipDesignIcon(), kFlipToolTip, Bind(&ImageFrameControl::OnFlipClicked));
    addButton(AssetLibrary::ToolsIcon(), kSlidersToolTip, Bind(&ImageFrameControl::OnSlidersClicked));

    mSlidersMenu = std::make_shared<MiniMenu>(centre, AbsoluteTop() + Height() + 31);
    mSlidersMenu->SetWidth(kSlidersMenuWidth);
    mSlidersMenu->SetSpacing(4);
    mSlidersMenu->SetHorizontal(false);
    mSlidersMenu->SetVisible(false);
    const auto addSlider = [](std::shared_ptr<platform::Picture> picture, const char* toolTip) {
        auto slider = std::make_shared<MiniMenuSlider>(kSliderWidth, kButtonSize);
        slider->SetImage(picture);
        slider->SetToolTip(toolTip);
        return slider;
    };
    const auto place = [this](const std::shared_ptr<MiniMenuSlider>& slider) {
        mSlidersMenu->AddChild(slider);
        slider->SetStrokeWeight(1);
        slider->SetHeight(kImageFrameControlSliderHeight);
    };
    mOpacitySlider = addSlider(AssetLibrary::DropzoneBring2front(), kOpacityToolTip);
    mOpacitySlider->SetOverlayColor(0x808080);
    mOpacitySlider->ValueChanged().Add(Bind(&ImageFrameControl::OnOpacityChanged));
    place(mOpacitySlider);
    mZoomSlider = addSlider(AssetLibrary::ImagezoneZoom(), kZoomToolTip);
    mZoomSlider->ValueChanged().Add(Bind(&ImageFrameControl::OnZoomChanged));
    place(mZoomSlider);
    mTiltSlider = addSlider(AssetLibrary::ImageRotation(), kTiltToolTip);
    mTiltSlider->Slider()->SetMinimum(-50);
    mTiltSlider->Slider()->SetMaximum(50);
    mTiltSlider->ValueChanged().Add(Bind(&ImageFrameControl::OnTiltChanged));
    mTiltSlider->Slider()->DoubleClickHandlers().Add(Bind(&ImageFrameControl::OnTiltReset));
    place(mTiltSlider);
    mSlidersMenu->ArrangeChildren();

    RefreshAspectRatioCaption();
    menu->ArrangeChildren();
    const auto top = RecursiveParent();
    top->AddChild(menu);
    top->AddChild(mSlidersMenu);
}

void ImageFrameControl::Event_ControlClose() {
    if (EventManager::Current()) {
        RemoveEventListener(EventIds::kEditDeleteImage, &ImageFrameControl::EditDeleteImage);
        RemoveEventListener(EventIds::kEditImageExternally, &ImageFrameControl::EditImageExternally);
    }
    if (const auto placed = Placed())
        placed->SetAttachedOverlayControls({});
    if (mSlidersMenu)
        mSlidersMenu->Close();
}

void ImageFrameControl::ResyncPosition() {
    const auto canvas = IFrameCanvas();
    // The zone and the frame where the canvas places them.
    const auto zone = canvas ? canvas->Items().Placing(DZ()) : nullptr;
    const auto shown = HandledIFrame();
    const auto frame = zone && shown ? zone->FrameOf(*shown) : nullptr;
    if (!frame)
        return;
    Attach(frame);
    ResetPosition(Whole(frame->Left() + zone->Left()), Whole(frame->Top() + zone->Top()),
                  Whole(frame->Width()), Whole(frame->Height()));
    UpdateSliders();
}

void ImageFrameControl::SyncMenu() {
    const auto& menu = Menu();
    if (!menu)
        return;
    menu->SetOriginalLeft(Whole(AbsoluteLeft() + Width() / 2.0));
    menu->SetTop(AbsoluteTop() + Height() + 3);
    menu->ArrangeChildren();
    menu->InvalidateAll();
    if (!mSlidersMenu)
        return;
    mSlidersMenu->SetTop(menu->Top() + menu->Height() + 3);
    mSlidersMenu->SetLeft(menu->Left());
    if (const auto host = ParentHostCanvas())
        if (host->Host().Bounds().Height - kImageFrameControlHostBottomClearance <
            mSlidersMenu->Top() + mSlidersMenu->Height())
            mSlidersMenu->SetTop(menu->Top() - mSlidersMenu->Height() - 3);
}

void ImageFrameControl::UpdateSliders() {
    const auto frame = HandledIFrame();
    if (!frame || !mZoomSlider)
        return;
    ShowValue(*mZoomSlider, frame->Scale(), kScaleLow, kScaleHigh);
    ShowValue(*mOpacitySlider, frame->Opacity(), kOpacityLow, kOpacityHigh);
    ShowValue(*mTiltSlider, frame->Tilt(), kTiltLow, kTiltHigh);
}

// The row lies outside the box and paints after it: a caption changed while the box paints would
// be drawn only where the frame repaints anyway, the rest of the row left as it was.
void ImageFrameControl::Event_PrepareToPaint() {
    RefreshAspectRatioCaption();
}

void ImageFrameControl::Event_BoxPaint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    const auto canvas = IFrameCanvas();
    // The frame drawn as the canvas places it.
    const auto zone = canvas ? canvas->Items().Placing(DZ()) : nullptr;
    const auto shown = HandledIFrame();
    const auto frame = zone && shown ? zone->FrameOf(*shown) : nullptr;
    if (frame && frame->Width() > 0 && frame->Height() > 0 && shown->Opacity() == 1) {
        const int inset = CircleRadius() + ExtraSpacing();
        const auto clipped = g.Clip(inset, inset, Width() - 2 * inset, Height() - 2 * inset);
        clipped->SetTransparency(0.75);
        frame->Draw(*clipped, *canvas, false, nullptr, zone->Zone()->RecolorType());
        clipped->SetTransparency(0);
        clipped->SetForeColor(BorderColor());
        clipped->SetPenSize(BorderThickness());
        clipped->DrawRect(0, 0, clipped->Width(), clipped->Height());
    }
}
