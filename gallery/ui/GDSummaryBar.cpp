#include "gallery/ui/GDSummaryBar.h"

#include "platform/Numbers.h"
#include "ui/assets/AssetWellPictures.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUIImageButton.h"

namespace GD::UI {

void GDSummaryBar::HandleOpen() {
    SetPopupMenuOffest(kPopupMenuOffset);
    ZudodaduSummaryBar::HandleOpen();
    if (mImagesButton)
        return;
    mImagesButton = IconButton(AssetLibrary::ImagesIcon(), kChosenColor, &GDSummaryBar::ImagesButtonClicked);
    mRoomsButton = IconButton(AssetLibrary::RoomsIcon(), kOtherColor, &GDSummaryBar::RoomsButtonClicked);

    mAddRoomsButton = std::make_shared<v7Controls::CapsuleButton>(UITheme::DarkCapsuleStyle(0));
    mAddRoomsButton->SetHoverStyle(UITheme::DarkCapsuleStyle(1));
    mAddRoomsButton->SetLocks(Anchors::Top | Anchors::Right);
    mAddRoomsButton->SetLabel(kAddClientRoom);
    mAddRoomsButton->Action().Add(
        [weak = std::weak_ptr<FlatUIObject>(shared_from_this())](v7Controls::Button&) {
            if (const auto bar = std::dynamic_pointer_cast<GDSummaryBar>(weak.lock()))
                bar->mAddRoomRequest.Raise(*bar);
        });
    const auto& addPhotos = AddPhotosButton();
    const int left = addPhotos ? addPhotos->Left() - kAddRoomGap : 0;
    const int top = addPhotos ? platform::TruncateToInt32(Height() / 2.0 - addPhotos->Height() / 2.0)
                              : mAddRoomsButton->Top();
    mAddRoomsButton->Reposition({left, top, kAddRoomWidth, -1});
    AddChild(mAddRoomsButton);
    HandleResized();
}

std::shared_ptr<FlatUIImageButton> GDSummaryBar::IconButton(std::shared_ptr<platform::Picture> picture,
                                                            platform::Colour overlay,
                                                            void (GDSummaryBar::*clicked)()) {
    auto button = std::make_shared<FlatUIImageButton>(std::move(picture));
    button->Reposition({0, 0, CenterButtonsSize(), CenterButtonsSize()});
    button->SetOverlayColor(overlay);
    button->SetHoverOverlayColor(kChosenColor);
    button->Clicked().Add(
        [weak = std::weak_ptr<FlatUIObject>(shared_from_this()), clicked](FlatUIImageButton&) {
            if (const auto bar = std::dynamic_pointer_cast<GDSummaryBar>(weak.lock()))
                ((*bar).*clicked)();
        });
    AddChild(button);
    return button;
}

void GDSummaryBar::HandleResized() {
    if (!mImagesButton)
        return;
    const double size = CenterButtonsSize();
    const double spacing = CenterButtonsSpacing();
    const int left = platform::TruncateToInt32(Width() / 2.0 - (2 * size + spacing) / 2);
    const int top = platform::TruncateToInt32(Height() / 2.0 - size / 2);
    mImagesButton->Reposition({left, top, 0, 0});
    mRoomsButton->Reposition({mImagesButton->Right() + CenterButtonsSpacing(), top, 0, 0});
}

void GDSummaryBar::ImagesButtonClicked() {
    mRoomsButton->SetOverlayColor(kOtherColor);
    mImagesButton->SetOverlayColor(kChosenColor);
    mShowImagesRequested.Raise(*this);
}

void GDSummaryBar::RoomsButtonClicked() {
    mRoomsButton->SetOverlayColor(kChosenColor);
    mImagesButton->SetOverlayColor(kOtherColor);
    mShowRoomsRequested.Raise(*this);
}

} // namespace GD::UI
