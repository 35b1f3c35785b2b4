#include "canvas/controls/DropZoneControl.h"

#include "canvas/controls/AspectRatioCaption.h"
#include "canvas/design/OrvixCanvas.h"
#include "core/log/AppLog.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/project/ModuleManager.h"
#include "platform/Numbers.h"
#include "ui/assets/CanvasControlIcons.h"
#include "ui/minimenu/MiniMenu.h"
#include "ui/minimenu/MiniMenuButton.h"

#include <optional>

DropZoneControl::DropZoneControl(const std::shared_ptr<DropZone>& zone,
                                 const std::shared_ptr<BranderLook>& look) {
    mHandledDZ = zone;
    mHandledLook = look;
    SetExtraSpacing(1);
    SetTopOffset(2);
    SetSideHandles(true);
    SetBorderColor(kThemeOrange);
    SetCircleOutlineColor(kThemeOrange);
    ResyncPosition();
}

DropZoneControl::~DropZoneControl() = default;

void DropZoneControl::RegisterMaker() {
    CanvasItemControls::SetMaker(
        GlobalDefs::EnumCanvasItemType::DropZone, [](const std::shared_ptr<ICanvasItem>& item) {
            return std::make_shared<DropZoneControl>(std::dynamic_pointer_cast<DropZone>(item), nullptr);
        });
}

std::shared_ptr<OrvixCanvas> DropZoneControl::ZoneCanvas() const {
    const auto zone = HandledDZ();
    return zone ? std::dynamic_pointer_cast<OrvixCanvas>(Parent()) : nullptr;
}

std::string DropZoneControl::UndoDescription(const char* suffix) const {
    const auto zone = HandledDZ();
    return zone ? zone->Id().GuidString() + suffix : std::string();
}

void DropZoneControl::AddMenuItems() {
    const auto zone = HandledDZ();
    if (AppLog::NilTestFailed(this, zone, "HandledDZ"))
        return;
    auto& menu = *Menu();
    if (!zone->BackgroundDZ()) {
        menu.AddTextButton("", Bind(&DropZoneControl::AspectRatioButton), kAspectRatioDropZoneToolTip);
        menu.AddTextButton("", Bind(&DropZoneControl::FitFillButton), kFitFillToolTip);
        mRatioButton = std::dynamic_pointer_cast<MiniMenuButton>(menu.Children().at(0));
        mFitButton = std::dynamic_pointer_cast<MiniMenuButton>(menu.Children().at(1));
        menu.AddImageButton(AssetLibrary::EditImageIcon(), Bind(&DropZoneControl::EditExternally),
                            kEditExternalToolTip, true);
        menu.AddImageButton(AssetLibrary::LayersIcon(), Bind(&DropZoneControl::BringToFront),
                            kLayeringToolTip, true);
        menu.AddImageButton(AssetLibrary::ShuffleIcon(), Bind(&DropZoneControl::Shuffle), kShuffleToolTip,
                            true);
        menu.AddImageButton(AssetLibrary::Center2Icon(), Bind(&DropZoneControl::Alignment), kAlignToolTip,
                            true);
        menu.AddImageButton(AssetLibrary::BackgroundColorIcon(), Bind(&DropZoneControl::BackColorButton),
                            kBackColorToolTip, true);
        menu.AddImageButton(AssetLibrary::ImagezoneBlackandwhite(), Bind(&DropZoneControl::BWButton),
                            kColorFilterToolTip, true);
        menu.AddImageButton(AssetLibrary::ToolsIcon(), Bind(&DropZoneControl::Edit), kEditToolTip, true);

        // A canvas no module view shows has no module: only what every module's menu holds.
        const auto canvas = ZoneCanvas();
        const auto* modules = canvas ? canvas->Modules() : nullptr;
        const auto module = modules ? std::optional(modules->ActiveModule()) : std::nullopt;
        const auto lastButton = [&menu] {
            return std::dynamic_pointer_cast<MiniMenuButton>(menu.Children().back());
        };
        if (module == GlobalDefs::EnumModuleView::AlbumZudodadu ||
            module == GlobalDefs::EnumModuleView::GalleryZudodadu) {
            const bool columns = zone->LineStyle() == GlobalDefs::EnumLineStyles::Columns;
            menu.AddImageButton(columns ? AssetLibrary::ColumnsIcon3() : AssetLibrary::RowsIcon3(),
                                Bind(&DropZoneControl::LineTypeToggled), kToggleColumnRowToolTip, true);
            mToggleRowColumnButton = lastButton();
        }
        if (module == GlobalDefs::EnumModuleView::AlbumZudodadu) {
            menu.AddImageButton(AssetLibrary::RotateIcon(), Bind(&DropZoneControl::LockToggled),
                                kToggleLockToolTip, true);
            mLockButton = lastButton();
            if (zone->DynamicLineCount())
                mLockButton->SetVisible(false);
            menu.AddImageButton(AssetLibrary::HelpIcon(), Bind(&DropZoneControl::DropZone2Help),
                                kDropZone2HelpToolTip, true);
        }
    }
    menu.AddCloseButton(Bind(&DropZoneControl::Delete), kDeleteToolTip);
}

void DropZoneControl::RefreshButtons() {
    const auto zone = HandledDZ();
    if (AppLog::NilTestFailed(this, zone, "HandledDZ"))
        return;
    if (mRatioButton)
        if (const auto caption = AspectRatioCaption(zone->AspectRatio()))
            mRatioButton->SetText(*caption);
    if (mFitButton)
        mFitButton->SetText(zone->Fill() ? kFill : kFit);
    if (mToggleRowColumnButton)
        mToggleRowColumnButton->SetImage(zone->LineStyle() == GlobalDefs::EnumLineStyles::Columns
                                             ? AssetLibrary::ColumnsIcon3()
                                             : AssetLibrary::RowsIcon3());
    if (mLockButton)
        mLockButton->SetVisible(!zone->DynamicLineCount());
    Menu()->ArrangeChildren();
}

void DropZoneControl::SyncMenu() {
    const auto& menu = Menu();
    if (!menu)
        return;
    const int inset = CircleRadius() + BorderThickness();
    int x = Width() - inset + 7;
    int y = inset;
    if (MenuOnTop()) {
        x += AbsoluteLeft();
        y += AbsoluteTop();
    }
    menu->SetOriginalLeft(x);
    menu->SetLeft(x);
    menu->SetTop(y);
    menu->ArrangeChildren();
    menu->InvalidateAll();
}

void DropZoneControl::ResyncPosition() {
    const auto handled = HandledDZ();
    const auto canvas = ZoneCanvas();
    // Where the canvas places the zone.
    const auto zone = handled && canvas ? canvas->Items().Placing(handled) : nullptr;
    if (!zone)
        return;
    ResetPosition(platform::TruncateToInt32(zone->Left()), platform::TruncateToInt32(zone->Top()),
                  platform::TruncateToInt32(zone->Width()), platform::TruncateToInt32(zone->Height()));
}

void DropZoneControl::Event_Open() {
    const auto& menu = Menu();
    menu->SetCentered(false);
    menu->SetHorizontal(false);
    menu->SetWidth(29);
    menu->SetSpacing(4);
    SyncMenu();
}

void DropZoneControl::OnCanvasSizeChanged(SubMenuItem&) {
    mCanvasSizeChanged.Raise();
}
