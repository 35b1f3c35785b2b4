#include "gallery/ui/GalleryWallActions.h"

#include "core/log/AppLog.h"
#include "core/math/Math.h"
#include "core/math/Random.h"
#include "gallery/data/GalleryData.h"
#include "gallery/data/SavedWallLayouts.h"
#include "gallery/data/WallData.h"
#include "gallery/data/WallEdits.h"
#include "gallery/ui/GalleryViewServices.h"
#include "gallery/ui/GalleryWallMenus.h"
#include "gallery/ui/MainView.h"
#include "gallery/wall/WallView.h"
#include "model/project/History.h"
#include "modules/chrome/ZudodaduTopBar.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Numbers.h"
#include "ui/assets/CanvasControlIcons.h"
#include "ui/assets/StyledControlIcons.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/styled/CapsuleButtonStyle.h"
#include "ui/widgets/FlatUILabel.h"

#include <algorithm>

namespace GD::UI {

GalleryWallActions::GalleryWallActions(MainView& view, const GalleryViewServices& services)
    : mView(view), mServices(services) {}

GalleryWallActions::~GalleryWallActions() = default;

int GalleryWallActions::WallPosition(const Data::GalleryData& gallery,
                                     const std::shared_ptr<Data::WallData>& wall) {
    const auto it = std::find(gallery.Walls.begin(), gallery.Walls.end(), wall);
    return it == gallery.Walls.end() ? -1 : static_cast<int>(it - gallery.Walls.begin());
}

void GalleryWallActions::BuildButtons(FlatUIObject& container) {
    constexpr int kButtonsUnderTopBar = 7;
    constexpr int kViewButtonWidth = 70;
    constexpr int kViewButtonRightInset = 25;
    constexpr int kAddRoomWidth = 120;
    constexpr int kAddRoomGap = 15;
    const std::weak_ptr<FlatUIObject> weak = mView.shared_from_this();
    const auto bound = [weak](void (GalleryWallActions::*method)()) {
        return [weak, method](auto&&...) {
            if (const auto view = std::dynamic_pointer_cast<MainView>(weak.lock()))
                (view->Actions().*method)();
        };
    };
    const auto viewCommand = [weak](void (MainView::*method)()) {
        return [weak, method](auto&&...) {
            if (const auto view = std::dynamic_pointer_cast<MainView>(weak.lock()))
                ((*view).*method)();
        };
    };
    // White capsules, a little darker under the pointer.
    constexpr platform::Colour kButtonWhite = 0xFFFFFF;
    constexpr platform::Colour kButtonInk = 0x333333;
    constexpr double kHoverDarkening = 0.05;
    auto plain = std::make_shared<v7Controls::CapsuleButtonStyle>();
    plain->ButtonShape = v7Controls::CapsuleButtonStyle::MediumFillLine;
    plain->BackgroundColor = kButtonWhite;
    plain->IconColor = kButtonInk;
    plain->TextColor = kButtonInk;
    auto hover = std::static_pointer_cast<v7Controls::CapsuleButtonStyle>(plain->Clone());
    hover->BackgroundColor = Math::LerpColor(Color(kButtonWhite), Color(0x000000), kHoverDarkening).value;
    const int buttonsTop = mView.TopBar()->Height() + kButtonsUnderTopBar;

    const auto capsule = [&](const char* label, const char* toolTip, int width, auto action) {
        auto button = std::make_shared<v7Controls::CapsuleButton>(plain);
        button->SetHoverStyle(hover);
        button->SetLabel(label);
        button->SetToolTip(toolTip);
        button->Action().Add(std::move(action));
        button->SetWidth(width);
        button->SetTop(buttonsTop);
        button->SetLocks(Anchors::Right | Anchors::Top);
        return button;
    };
    mViewButton = capsule(MainView::kView, MainView::kViewToolTip, kViewButtonWidth,
                          viewCommand(&MainView::OnViewButton));
    mViewButton->SetLeft(mView.Width() - kViewButtonWidth - kViewButtonRightInset);
    mView.AddChild(mViewButton);
    mAddRoomButton = capsule(MainView::kAddRoom, MainView::kAddRoomToolTip, kAddRoomWidth,
                             bound(&GalleryWallActions::AddRoom));
    mAddRoomButton->SetLeft(mViewButton->Left() - kAddRoomWidth - kAddRoomGap);
    container.AddChild(mAddRoomButton);

    constexpr platform::Colour kLabIcon = 0xB3B3B3;
    constexpr int kLabButtonWidth = 100;
    // The same capsule with a grey icon on its right and no hover.
    auto lab = std::static_pointer_cast<v7Controls::CapsuleButtonStyle>(plain->Clone());
    lab->IconColor = kLabIcon;
    lab->IconRight = true;
    mUpdateLabButton = std::make_shared<v7Controls::CapsuleButton>(lab);
    mUpdateLabButton->SetIcon(AssetLibrary::EditImageIcon());
    mUpdateLabButton->SetLabel(MainView::kPrintLab);
    mUpdateLabButton->SetLocks(Anchors::Left);
    mUpdateLabButton->SetWidth(kLabButtonWidth);
    mUpdateLabButton->SetTop(
        platform::TruncateToInt32((mView.TopBar()->Height() - mUpdateLabButton->Height()) / 2.0));
    mUpdateLabButton->Action().Add(bound(&GalleryWallActions::OnEditLabButton));
    mView.TopBar()->AddChild(mUpdateLabButton);
    UpdateTopBarUI();
}

void GalleryWallActions::UpdateTopBarUI() {
    if (!mUpdateLabButton || !mView.TopBar())
        return;
    constexpr int kLabButtonGap = 25;
    if (const auto& label = mView.TopBar()->ActiveSubprojectLabel())
        mUpdateLabButton->SetLeft(label->Left() + label->GetTextWidth() + kLabButtonGap);
}

void GalleryWallActions::AddRoom() {
    AppLog::Info(&mView, "Add Room");
    const auto gallery = mView.CurrentGallery();
    if (!gallery || !mView.WallViewControl())
        return;
    const auto current = mView.CurrentWall();
    const int position = WallPosition(*gallery, current);
    const auto model = current ? current : (gallery->Walls.empty() ? nullptr : gallery->Walls.front());
    auto room = std::make_shared<Data::WallData>(gallery->Engine());
    if (model) {
        room->SetWallTemplate(model->WallTemplate());
        room->SetSelectedMaterial(model->SelectedMaterial());
        room->SetColorWrap(model->ColorWrap());
        room->SetColorWrapColor(model->ColorWrapColor());
    }
    // The add is a step of the gallery's, which stays the undo target while the new room shows:
    // Undo takes the room away, and the room's own edits are undone in it (the gallery holds it).
    const auto before = History::Target();
    History::Follow(gallery, false);
    Data::WallEdits::AddWall(*gallery, room, static_cast<std::size_t>(position + 1));
    mView.SetCurrentWall(room);
    mView.Menus().UpdateCanvasSizes();
    mView.SyncPlanner(false);
    mView.CenterWallView();
    mView.ResetWallControls();
    mView.Invalidate();
    // What was edited before (the room shown, or the gallery while an added room showed) is saved
    // in the background once the new room's sizes and planner tiles have been read from the file:
    // the save gives way to a file in use, and would be skipped.
    if (before)
        History::SaveInBackground(before);
}

void GalleryWallActions::NextRoom() {
    AppLog::Info(&mView, "Next Room");
    StepRoom(1);
}

void GalleryWallActions::PreviousRoom() {
    AppLog::Info(&mView, "Previous Room");
    StepRoom(-1);
}

void GalleryWallActions::StepRoom(int step) {
    const auto gallery = mView.CurrentGallery();
    if (!gallery || !mView.WallViewControl() || gallery->Walls.empty())
        return;
    const int count = static_cast<int>(gallery->Walls.size());
    int index = WallPosition(*gallery, mView.CurrentWall()) + step;
    if (index >= count)
        index = 0;
    if (index < 0)
        index = count - 1;
    mView.SetCurrentWall(gallery->Walls[static_cast<std::size_t>(index)]);
    if (const auto shown = mView.CurrentWall())
        History::SetTarget(shown, true);
    mView.Menus().UpdateMaterialMenu();
    mView.CenterWallView();
    mView.ResetWallControls();
    mView.Invalidate();
}

void GalleryWallActions::OnLayoutsButton() {
    if (!mView.WallViewControl() || !mView.CurrentWall())
        return;
    if (mQuickDesignPicker && mQuickDesignPicker->Visible() && !mQuickDesignPicker->Closed())
        return;
    const auto& make = mServices.MakeQuickDesignPicker;
    if (!make)
        return;
    if (mQuickDesignPicker)
        mQuickDesignPicker->Close();
    mQuickDesignPicker = make(mView.Session(), *mView.WallViewControl());
    if (!mQuickDesignPicker)
        return;
    mQuickDesignPicker->Reposition({0, 0, mView.Width(), mView.Height()});
    mQuickDesignPicker->SetLocks(Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom);
    mQuickDesignPicker->SetVisible(true);
    mView.AddChild(mQuickDesignPicker);
}

void GalleryWallActions::OnShuffleWall() {
    const auto wall = mView.CurrentWall();
    if (!wall || wall->Children().size() < 2)
        return;
    if (!Data::WallEdits::Shuffle(*wall, Random::Shared()).Made)
        return;
    // The selection goes with its canvases to their new places, as after an undo.
    if (const auto& wallView = mView.WallViewControl())
        wallView->FollowHistoryStep();
    mView.InvalidateAll();
}

void GalleryWallActions::PinLayout() {
    const auto wall = mView.CurrentWall();
    if (!wall)
        return;
    // Reading the saved layouts fails as any other step of the gallery's database does.
    mView.Menus().Guarded("PinLayout", [&](Data::GalleryData&) {
        mView.PinDesign(mView.Settings().GetGalleryLayoutTemplates().size(),
                        [&] { Data::SaveWallLayout(mView.Settings().Engine(), *wall); });
    });
}

void GalleryWallActions::OnPricingClicked() {
    if (const auto& open = mServices.OpenPricing; open && mView.CurrentWall())
        open(mView.CurrentWall());
}

void GalleryWallActions::OnActualSizeView() {
    if (const auto& open = mServices.OpenActualSize; open && mView.CurrentWall())
        open(mView.CurrentWall());
}

void GalleryWallActions::OnEditLabButton() {
    const auto gallery = mView.CurrentGallery();
    const auto host = mView.RecursiveParent();
    if (const auto& open = mServices.OpenGalleryWizard; open && gallery && host)
        open(*host, gallery);
}

void GalleryWallActions::ApplyDesign(Layout::AutoDesign kind, bool shuffle) {
    const auto wall = mView.CurrentWall();
    const auto& wallView = mView.WallViewControl();
    if (!wall || wall->Children().empty() || !wallView)
        return;
    if (!Data::WallEdits::LayOutAnew(*wall, kind, shuffle, Random::Shared()).Made)
        return;
    // The selection goes with its canvases to their new places, as after an undo.
    wallView->FollowHistoryStep();
    mView.InvalidateAll();
}

} // namespace GD::UI
