// The drop-zone control's layout commands: where the zone sits on its page and how its images
// are laid out inside it, with the alignment row and the aspect-ratio panel that offer them.
#include "canvas/controls/DropZoneControl.h"

#include "canvas/controls/AdvancedLayoutMenuItem.h"
#include "canvas/design/AlignTool.h"
#include "canvas/design/OrvixCanvas.h"
#include "core/log/AppLog.h"
#include "core/math/Random.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ItemEdits.h"
#include "model/page/ZoneEdits.h"
#include "ui/assets/CanvasControlIcons.h"
#include "ui/minimenu/LineCountMenuItems.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/MiniMenuButton.h"
#include "ui/minimenu/SubMenuPanel.h"

#include <algorithm>

namespace {

constexpr const char* kAlignmentId = "Alignment";
constexpr const char* kAspectRatioId = "AspectRatio";
constexpr int kAspectRatioPanelWidth = 160;

} // namespace

// --- Guards, undo descriptions and the canvas-size event ----------------------------------------

std::shared_ptr<DropZone> DropZoneControl::GuardedDZ() {
    auto zone = HandledDZ();
    if (AppLog::NilTestFailed(this, zone, "HandledDZ"))
        return nullptr;
    return zone;
}

void DropZoneControl::RaiseCanvasSizeChangedOnDynamicCanvas() {
    const auto canvas = ZoneCanvas();
    if (canvas && canvas->DynamicHeightMode())
        CanvasSizeChanged().Raise();
}

void DropZoneControl::PlaceBesideButton(FlatUIObject& submenu, const MiniMenuButton& button) {
    submenu.SetLeft(button.Left() - submenu.Width() - kSubmenuGap);
}

std::shared_ptr<PlacedZone> DropZoneControl::LayOut(const std::shared_ptr<DropZone>& zone) {
    const auto canvas = ZoneCanvas();
    return canvas ? canvas->Items().LayOut(zone) : nullptr;
}

void DropZoneControl::SetAdvancedLayout(const std::shared_ptr<AdvancedLayoutMenuItem>& item) {
    mAdvancedLayout = item;
    if (!item)
        return;
    std::weak_ptr<DropZoneControl> self = std::static_pointer_cast<DropZoneControl>(shared_from_this());
    item->SetLayOut([self](const std::shared_ptr<DropZone>& zone) -> std::shared_ptr<PlacedZone> {
        const auto control = self.lock();
        return control ? control->LayOut(zone) : nullptr;
    });
}

void DropZoneControl::RereadAdvancedLayout(const std::shared_ptr<DropZone>& zone) {
    if (const auto item = AdvancedLayout())
        item->SetDropZone(zone);
}

// --- Zone alignment -----------------------------------------------------------------------------

void DropZoneControl::AlignDZ(const std::string& direction, History::RunKind run) {
    const auto zone = GuardedDZ();
    if (!zone)
        return;
    const auto canvas = ZoneCanvas();
    if (AppLog::NilTestFailed(this, canvas, "ZoneCanvas"))
        return;
    const auto page = canvas->Page();
    if (AppLog::NilTestFailed(this, page, "ZoneCanvas.Page"))
        return;
    PageEdits::BeginItemAlign(*page, *zone, run);
    SetDropDown(nullptr);
    canvas->Aligning().AlignChild(zone, direction);
}

void DropZoneControl::AlignDZBottom(MiniMenuButton&) {
    AlignDZ("Bottom", History::RunKind::BottomAligned);
}
void DropZoneControl::AlignDZCenter(MiniMenuButton&) {
    AlignDZ("Center", History::RunKind::Centered);
}
void DropZoneControl::AlignDZCenterH(MiniMenuButton&) {
    AlignDZ("CenterH", History::RunKind::CenteredHorizontally);
}
void DropZoneControl::AlignDZCenterV(MiniMenuButton&) {
    AlignDZ("CenterV", History::RunKind::CenteredVertically);
}
void DropZoneControl::AlignDZLeft(MiniMenuButton&) {
    AlignDZ("Left", History::RunKind::LeftAligned);
}
void DropZoneControl::AlignDZRight(MiniMenuButton&) {
    AlignDZ("Right", History::RunKind::RightAligned);
}
void DropZoneControl::AlignDZTop(MiniMenuButton&) {
    AlignDZ("Top", History::RunKind::TopAligned);
}

// --- Image alignment ----------------------------------------------------------------------------

void DropZoneControl::AlignImages(GlobalDefs::EnumImageAlignment alignment) {
    if (const auto zone = GuardedDZ())
        PageEdits::AlignZoneImages(*zone, alignment);
}

void DropZoneControl::AlignImagesBottom(MiniMenuButton&) {
    AlignImages(GlobalDefs::EnumImageAlignment::Bottom);
}
void DropZoneControl::AlignImagesCenter(MiniMenuButton&) {
    AlignImages(GlobalDefs::EnumImageAlignment::Center);
}
void DropZoneControl::AlignImagesLeft(MiniMenuButton&) {
    AlignImages(GlobalDefs::EnumImageAlignment::Left);
}
void DropZoneControl::AlignImagesRight(MiniMenuButton&) {
    AlignImages(GlobalDefs::EnumImageAlignment::Right);
}
void DropZoneControl::AlignImagesTop(MiniMenuButton&) {
    AlignImages(GlobalDefs::EnumImageAlignment::Top);
}

// --- The alignment row and the aspect-ratio panel -----------------------------------------------

void DropZoneControl::Alignment(MiniMenuButton& button) {
    if (const auto open = DropIconMenu(); open && open->IdString() == kAlignmentId) {
        SetDropDown(nullptr);
        return;
    }
    auto row = std::make_shared<MiniMenu>(0, button.Top());
    SetDropIconMenu(row);
    row->SetHeight(button.Height());
    row->SetSpacing(2);
    row->SetIdString(kAlignmentId);
    const auto add = [&](std::shared_ptr<platform::Picture> picture,
                         void (DropZoneControl::*action)(MiniMenuButton&), const std::string& toolTip) {
        row->AddImageButton(std::move(picture), Bind(action), toolTip, true);
    };
    add(AssetLibrary::CenterIcon(), &DropZoneControl::AlignDZCenter, kAlignDZCenterToolTip);
    add(AssetLibrary::CenterHorizIcon(), &DropZoneControl::AlignDZCenterH, kAlignDZCenterHToolTip);
    add(AssetLibrary::CenterVerticalIcon(), &DropZoneControl::AlignDZCenterV, kAlignDZCenterVToolTip);
    add(AssetLibrary::LeftIcon(), &DropZoneControl::AlignDZLeft, kAlignDZLeftToolTip);
    add(AssetLibrary::RightIcon(), &DropZoneControl::AlignDZRight, kAlignDZRightToolTip);
    add(AssetLibrary::BottomIcon(), &DropZoneControl::AlignDZBottom, kAlignDZBottomToolTip);
    add(AssetLibrary::TopIcon(), &DropZoneControl::AlignDZTop, kAlignDZTopToolTip);
    add(AssetLibrary::ImagesCenterIcon(), &DropZoneControl::AlignImagesCenter, kAlignImagesCenterToolTip);
    add(AssetLibrary::ImagesLeftIcon(), &DropZoneControl::AlignImagesLeft, kAlignImagesLeftToolTip);
    add(AssetLibrary::ImagesRightIcon(), &DropZoneControl::AlignImagesRight, kAlignImagesRightToolTip);
    add(AssetLibrary::ImagesBottomIcon(), &DropZoneControl::AlignImagesBottom, kAlignImagesBottomToolTip);
    add(AssetLibrary::ImagesTopIcon(), &DropZoneControl::AlignImagesTop, kAlignImagesTopToolTip);
    row->ArrangeChildren();
    PlaceBesideButton(*row, button);
}

void DropZoneControl::AspectRatioButton(MiniMenuButton& button) {
    if (const auto open = DropDown(); open && open->IdString() == kAspectRatioId) {
        SetDropDown(nullptr);
        return;
    }
    auto panel = std::make_shared<SubMenuPanel>(false);
    SetDropDown(panel);
    panel->SetIdString(kAspectRatioId);
    panel->SetWidth(kAspectRatioPanelWidth);
    panel->SetTop(button.Top());
    PlaceBesideButton(*panel, button);
    const auto add = [&](const std::string& caption, void (DropZoneControl::*action)(SubMenuButton&)) {
        panel->AddButton(caption, Bind(action), kAspectRatioDropZoneToolTip);
    };
    add(k3to2, &DropZoneControl::ThreeToTwo);
    add(k1to1, &DropZoneControl::OneToOne);
    add(kOriginal, &DropZoneControl::MatchOriginal);
    add(kHorizontal, &DropZoneControl::HorizontalAspectRatio);
    add(kVertical, &DropZoneControl::VerticalAspectRatio);
}

// --- Aspect ratio, fit or fill ------------------------------------------------------------------

void DropZoneControl::SetZoneAspectRatio(GlobalDefs::EnumAspectRatio ratio) {
    const auto zone = GuardedDZ();
    if (!zone)
        return;
    SetDropDown(nullptr);
    if (!PageEdits::SetZoneAspectRatio(*zone, ratio).Made)
        return;
    RaiseCanvasSizeChangedOnDynamicCanvas();
    RefreshButtons();
}

void DropZoneControl::ThreeToTwo(SubMenuButton&) {
    SetZoneAspectRatio(GlobalDefs::EnumAspectRatio::ThreeTwo);
}
void DropZoneControl::OneToOne(SubMenuButton&) {
    SetZoneAspectRatio(GlobalDefs::EnumAspectRatio::Square);
}
void DropZoneControl::MatchOriginal(SubMenuButton&) {
    SetZoneAspectRatio(GlobalDefs::EnumAspectRatio::Original);
}
void DropZoneControl::HorizontalAspectRatio(SubMenuButton&) {
    SetZoneAspectRatio(GlobalDefs::EnumAspectRatio::Landscape);
}
void DropZoneControl::VerticalAspectRatio(SubMenuButton&) {
    SetZoneAspectRatio(GlobalDefs::EnumAspectRatio::Portrait);
}

void DropZoneControl::FitFillButton(MiniMenuButton& button) {
    const auto zone = GuardedDZ();
    if (!zone)
        return;
    SetDropDown(nullptr);
    const auto menu = Menu();
    if (menu)
        menu->Invalidate();
    // The zone's own mode decides, not the caption: a caption in another language, or one not
    // shown yet, would otherwise always switch the zone to fit.
    if (const auto page = zone->ListedPage())
        PageEdits::SetZoneFill(*page, zone, !zone->Fill());
    button.SetText(zone->Fill() ? kFill : kFit);
    if (menu) {
        menu->ArrangeChildren();
        menu->Invalidate();
    }
    zone->Invalidate();
    LayOut(zone);
    Invalidate();
}

// --- Rows or columns, lock, shuffle -------------------------------------------------------------

void DropZoneControl::LineTypeToggled(MiniMenuButton&) {
    const auto zone = GuardedDZ();
    if (!zone)
        return;
    LineTypeChanged(nullptr, zone->LineStyle() == GlobalDefs::EnumLineStyles::Rows
                                 ? LineTypeMenuItem::kColumnsRow
                                 : LineTypeMenuItem::kRowsRow);
}

void DropZoneControl::LineTypeChanged(LineTypeMenuItem*, const std::string& type) {
    const auto zone = GuardedDZ();
    if (!zone)
        return;
    const bool rows = type == LineTypeMenuItem::kRowsRow;
    PageEdits::SetZoneLineStyle(*zone, rows ? GlobalDefs::EnumLineStyles::Rows
                                            : GlobalDefs::EnumLineStyles::Columns);
    if (const auto item = LCMenuItem())
        rows ? item->SetRows() : item->SetColumns();
    LayOut(zone);
    RereadAdvancedLayout(zone);
    RaiseCanvasSizeChangedOnDynamicCanvas();
    RefreshButtons();
}

void DropZoneControl::LockToggled(MiniMenuButton&) {
    const auto zone = GuardedDZ();
    if (!zone)
        return;
    PageEdits::ToggleZoneLock(*zone);
    LayOut(zone);
    RereadAdvancedLayout(zone);
    RaiseCanvasSizeChangedOnDynamicCanvas();
    RefreshButtons();
}

void DropZoneControl::Shuffle(MiniMenuButton&) {
    const auto zone = GuardedDZ();
    if (!zone)
        return;
    PageEdits::DealZoneFrames(*zone, Random::Shared());
    LayOut(zone);
    Invalidate();
    RaiseCanvasSizeChangedOnDynamicCanvas();
}

// --- Line-count item ----------------------------------------------------------------------------

void DropZoneControl::LineCountChanged(LineCountMenuItem&, std::int32_t count) {
    const auto zone = GuardedDZ();
    if (!zone)
        return;
    // An item's field can deliver 0 or less, which the zone takes as one line.
    PageEdits::SetZoneLineCount(*zone, count);
    LayOut(zone);
    RereadAdvancedLayout(zone);
    RaiseCanvasSizeChangedOnDynamicCanvas();
}

void DropZoneControl::LineCountLockChanged(LineCountMenuItem& item, bool locked) {
    const auto zone = GuardedDZ();
    if (!zone)
        return;
    if (locked) {
        PageEdits::KeepZoneLineCount(*zone);
    } else {
        PageEdits::LetZoneChooseLineCount(*zone);
        LayOut(zone);
        RereadAdvancedLayout(zone);
    }
    RaiseCanvasSizeChangedOnDynamicCanvas();
    item.SetValue(zone->LineCount());
}
