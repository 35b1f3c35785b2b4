// The image-frame editor's commands: the aspect-ratio and colour-filter panels, contrast, flip,
// the three sliders and the tilt reset, external edit and the Edit menu's two commands. Each
// changes the frame as one edit of its page (PageEdits) and asks for its own repaint.
#include "canvas/controls/ContrastPreference.h"
#include "canvas/controls/ImageFrameControl.h"
#include "canvas/design/OrvixCanvas.h"
#include "core/math/Math.h"
#include "model/dropzones/DropZone.h"
#include "model/page/FrameEdits.h"
#include "model/project/Image.h"
#include "model/project/ProjectEvents.h"
#include "platform/Desktop.h"
#include "platform/Numbers.h"
#include "ui/core/FlatUIRoot.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/MiniMenuButton.h"
#include "ui/minimenu/MiniMenuSlider.h"
#include "ui/minimenu/SliderFieldMenuItems.h"
#include "ui/minimenu/SubMenuPanel.h"

#include <algorithm>
#include <any>
#include <utility>

namespace {

constexpr const char* kAspectRatioPanel = "AspectRatio";
constexpr const char* kColorFilterPanel = "ColorFilter";
constexpr int kPanelWidth = 160;
// A panel that would reach into the host's last 200 pixels opens above the main menu.
constexpr int kHostBottomClearance = 200;

using Ratio = GlobalDefs::EnumAspectRatio;
using Recolor = GlobalDefs::EnumRecolorType;

// The entries carry their value as their tag: the value never depends on the caption, which may
// be translated.
const std::pair<const char*, Ratio> kRatioEntries[] = {
    {CanvasSelectionControl::k3to2, Ratio::ThreeTwo},
    {CanvasSelectionControl::k1to1, Ratio::Square},
    {CanvasSelectionControl::kOriginal, Ratio::Original},
    {CanvasSelectionControl::kHorizontal, Ratio::Landscape},
    {CanvasSelectionControl::kVertical, Ratio::Portrait}};
// "Black & White 4" is recognised by the frames but not offered.
const std::pair<const char*, Recolor> kFilterEntries[] = {
    {CanvasSelectionControl::kOriginalColor, Recolor::NoRecolor},
    {CanvasSelectionControl::kBW1, Recolor::Grayscale1},
    {CanvasSelectionControl::kBW2, Recolor::Grayscale2},
    {CanvasSelectionControl::kBW3, Recolor::Grayscale3},
    {CanvasSelectionControl::kSepia1, Recolor::Sepia10},
    {CanvasSelectionControl::kSepia2, Recolor::Sepia15},
    {CanvasSelectionControl::kSepia3, Recolor::Sepia20}};

template <typename T> std::optional<T> TagOf(const FlatUIObject& entry) {
    if (const auto* value = std::any_cast<T>(&entry.Tag()))
        return *value;
    return std::nullopt;
}

// The panel opens above the main menu when below it would reach into the host's last pixels.
void KeepAboveHostBottom(SubMenuPanel& panel) {
    const auto host = panel.ParentHostCanvas();
    if (host && host->Host().Bounds().Height - kHostBottomClearance < panel.AbsoluteTop() + panel.Height())
        panel.SetTop(-panel.Height() - 3);
}

} // namespace

// --- Panels -------------------------------------------------------------------------------------

std::shared_ptr<SubMenuPanel> ImageFrameControl::OpenPanel(MiniMenuButton& button, const char* id) {
    mSlidersMenu->SetVisible(false);
    if (DropDown() && DropDown()->IdString() == id) {
        SetDropDown(nullptr);
        return nullptr;
    }
    const auto& menu = *Menu();
    auto panel = std::make_shared<SubMenuPanel>(false);
    SetDropDown(panel);
    panel->SetIdString(id);
    panel->SetTop(menu.Height() + 3);
    panel->SetWidth(kPanelWidth);
    const double rightLimit = menu.Width() - kPanelWidth - menu.Spacing() - menu.Height();
    const double underButton = button.Left() + button.Width() / 2.0 - kPanelWidth / 2.0;
    panel->SetLeft(platform::TruncateToInt32(std::max(0.0, std::min(rightLimit, underButton))));
    return panel;
}

void ImageFrameControl::OnAspectRatioClicked(MiniMenuButton& button) {
    const auto panel = OpenPanel(button, kAspectRatioPanel);
    if (!panel)
        return;
    for (const auto& [caption, ratio] : kRatioEntries)
        panel->AddButton(caption, Bind(&ImageFrameControl::ChangeAspectRatio), kAspectRatioDetailToolTip)
            ->SetTag(ratio);
    panel->SetToolTip(kAspectRatioDetailToolTip);
    KeepAboveHostBottom(*panel);
}

void ImageFrameControl::OnBlackAndWhiteClicked(MiniMenuButton& button) {
    const auto panel = OpenPanel(button, kColorFilterPanel);
    if (!panel)
        return;
    for (const auto& [caption, type] : kFilterEntries)
        panel->AddButton(caption, Bind(&ImageFrameControl::ChangeColorFilter), "")->SetTag(type);
    const auto frame = HandledIFrame();
    if (frame && frame->RecolorType() != Recolor::None && frame->RecolorType() != Recolor::NoRecolor) {
        AddContrastItem();
        mContrastSlider->SetValue(frame->Contrast());
    }
    KeepAboveHostBottom(*panel);
}

void ImageFrameControl::AddContrastItem() {
    mContrastSlider = std::make_shared<ContrastMenuItem>();
    mContrastSlider->SetWidth(DropDown()->Width());
    mContrastSlider->ValueChanged().Add(Bind(&ImageFrameControl::ContrastChanged));
    DropDown()->AddChild(mContrastSlider);
}

// --- Panel entries ------------------------------------------------------------------------------

void ImageFrameControl::ChangeAspectRatio(SubMenuButton& entry) {
    const auto frame = HandledIFrame();
    if (!frame)
        return;
    // The entry belongs to the panel: read it before closing the panel frees it.
    const auto ratio = static_cast<std::int32_t>(TagOf<Ratio>(entry).value_or(Ratio::ThreeTwo));
    SetDropDown(nullptr);
    const auto zone = frame->ParentDZ();
    PageEdits::SetFrameAspectRatio(*frame, ratio, platform::HeldModifierKeys().Shift);
    frame->Invalidate();
    if (zone) {
        zone->LayoutChanged();
        if (const auto canvas = IFrameCanvas(); canvas && canvas->DynamicHeightMode())
            FireComplexEvent(
                std::make_shared<CanvasSizeChangedEvent>(GlobalDefs::EnumModuleView::BlogCollage));
    }
    RefreshAspectRatioCaption();
    Menu()->ArrangeChildren();
    InvalidateAll();
}

void ImageFrameControl::ChangeColorFilter(SubMenuButton& entry) {
    const auto frame = HandledIFrame();
    if (!frame)
        return;
    const auto type = TagOf<Recolor>(entry).value_or(frame->RecolorType());
    PageEdits::FilterFrameColours(*frame, type,
                                  type == Recolor::NoRecolor ? 0 : ContrastPreference::Read(type));
    RefreshFrame(true, false, false);
    if (frame->RecolorType() == Recolor::NoRecolor) {
        SetDropDown(nullptr);
        mContrastSlider = nullptr;
    } else {
        // An item left from a panel closed since is dropped: the value goes to the open panel.
        if (mContrastSlider && (!DropDown() || mContrastSlider->Parent() != DropDown()))
            mContrastSlider = nullptr;
        if (!mContrastSlider && DropDown()) {
            AddContrastItem();
            DropDown()->Invalidate();
        }
        if (mContrastSlider)
            mContrastSlider->SetValue(frame->Contrast());
    }
    RefreshFrame(false, false, true);
}

void ImageFrameControl::ContrastChanged(ContrastMenuItem&, double value) {
    const auto frame = HandledIFrame();
    if (!frame)
        return;
    PageEdits::SetFrameContrast(*frame, value);
    ContrastPreference::Write(frame->RecolorType(), value);
    RefreshFrame(true, true, true);
}

// --- Sliders ------------------------------------------------------------------------------------

void ImageFrameControl::SliderChanged(MiniMenuSlider& slider, int position, PageEdits::FrameValue value,
                                      double low, double high) {
    const auto frame = HandledIFrame();
    if (!frame)
        return;
    const auto& inner = *slider.Slider();
    if (inner.Minimum() == inner.Maximum())
        return;
    PageEdits::SetFrameValue(*frame, value,
                             Math::MapRange(position, inner.Minimum(), inner.Maximum(), low, high));
    RefreshFrame(true, true, true);
}

void ImageFrameControl::OnOpacityChanged(MiniMenuSlider& slider, int position) {
    SliderChanged(slider, position, PageEdits::FrameValue::Opacity, 0, 1);
}

void ImageFrameControl::OnZoomChanged(MiniMenuSlider& slider, int position) {
    SliderChanged(slider, position, PageEdits::FrameValue::Zoom, 1, 2);
}

void ImageFrameControl::OnTiltChanged(MiniMenuSlider& slider, int position) {
    SliderChanged(slider, position, PageEdits::FrameValue::Tilt, -20, 20);
}

void ImageFrameControl::OnTiltReset(FlatUIObject&, platform::Point) {
    const auto frame = HandledIFrame();
    if (!frame || !PageEdits::ResetFrameTilt(*frame).Made)
        return;
    mTiltSlider->Slider()->SetValue(0);
    RefreshFrame(true, false, true);
}

void ImageFrameControl::OnSlidersClicked(MiniMenuButton&) {
    SetDropDown(nullptr);
    mSlidersMenu->SetVisible(!mSlidersMenu->Visible());
}

// --- Flip, edit, delete -------------------------------------------------------------------------

void ImageFrameControl::OnFlipClicked(MiniMenuButton&) {
    const auto frame = HandledIFrame();
    if (!frame)
        return;
    mSlidersMenu->SetVisible(false);
    SetDropDown(nullptr);
    PageEdits::FlipFrame(*frame);
    RefreshFrame(false, true, false);
    RefreshFrame(true, false, true);
}

void ImageFrameControl::OpenEdit() {
    mSlidersMenu->SetVisible(false);
    SetDropDown(nullptr);
    if (const auto frame = HandledIFrame())
        if (const auto image = frame->GetImage())
            image->OpenEdit();
    RefreshFrame(false, false, true);
}

void ImageFrameControl::OnEditClicked(MiniMenuButton&) {
    OpenEdit();
}

void ImageFrameControl::EditImageExternally(const std::shared_ptr<EventObject>&) {
    OpenEdit();
}

void ImageFrameControl::EditDeleteImage(const std::shared_ptr<EventObject>&) {
    const auto canvas = IFrameCanvas();
    if (!canvas)
        return;
    // The deletion is one edit of the page (OrvixCanvas::DeleteImage). Deleting the selected frame
    // closes this control; the event bus keeps it alive until this
    // handler has returned, and nothing here touches it afterwards.
    canvas->DeleteSelectedImage();
}

void ImageFrameControl::RefreshFrame(bool frame, bool zone, bool box) {
    if (const auto handled = HandledIFrame(); frame && handled)
        handled->Invalidate();
    if (const auto dz = DZ(); zone && dz)
        dz->PictureChanged();
    if (box)
        Invalidate();
}
