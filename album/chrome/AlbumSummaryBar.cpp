#include "album/chrome/AlbumSummaryBar.h"

#include "album/autodesign/AutoDesignPanel.h"
#include "album/model/Album.h"
#include "album/model/AlbumEdits.h"
#include "album/model/AlbumPage.h"
#include "model/project/ProjectManager.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "ui/assets/AssetWellPictures.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/styled/DropDownCapsuleButton.h"
#include "ui/theme/UITheme.h"
#include "ui/widgets/FlatUIImageButton.h"

AlbumSummaryBar::AlbumSummaryBar(ProjectManager& projects, std::shared_ptr<ImageMetaController> controller,
                                 ImageBrowserOpener openImageBrowser)
    : ZudodaduSummaryBar(projects, std::move(controller), std::move(openImageBrowser)), mProjects(projects) {}

void AlbumSummaryBar::HandleOpen() {
    SetPopupMenuOffest(kPopupMenuOffset);
    ZudodaduSummaryBar::HandleOpen();
    if (mClearButton)
        return;
    const auto weak = std::weak_ptr<FlatUIObject>(shared_from_this());
    const auto self = [weak] { return std::dynamic_pointer_cast<AlbumSummaryBar>(weak.lock()); };
    const auto middle = [this](const FlatUIObject& button) {
        return platform::TruncateToInt32(Height() / 2.0 - button.Height() / 2.0);
    };
    const int addPhotosLeft = AddPhotosButton()->Left();

    mClearButton = std::make_shared<v7Controls::CapsuleButton>(UITheme::DarkCapsuleStyle(0));
    mClearButton->SetHoverStyle(UITheme::DarkCapsuleStyle(1));
    mClearButton->SetLabel(kClear);
    mClearButton->SetLocks(Anchors::Top | Anchors::Right);
    mClearButton->Action().Add([self](v7Controls::Button& button) {
        if (const auto bar = self())
            bar->OnClearPressed(static_cast<v7Controls::CapsuleButton&>(button));
    });
    mClearButton->Reposition({addPhotosLeft - kButtonSpacing, middle(*mClearButton), kButtonWidth, 0});
    AddChild(mClearButton);

    mADP = std::make_shared<AutoDesignPanel>(mProjects);
    mADP->AutoDesignComplete().Add([self](AutoDesignPanel& panel) {
        if (const auto bar = self())
            bar->AutoDesignComplete(panel);
    });
    mAutoDesignButton = std::make_shared<v7Controls::DropDown::CapsuleButton>(kAutoDesign, mADP);
    mAutoDesignButton->SetBaseStyle(UITheme::OrangeCapsuleStyle(0));
    mAutoDesignButton->SetHoverStyle(UITheme::OrangeCapsuleStyle(1));
    mAutoDesignButton->SetLocks(Anchors::Top | Anchors::Right);
    mAutoDesignButton->Reposition(
        {mClearButton->Left() - kButtonSpacing, middle(*mAutoDesignButton), kButtonWidth, 0});
    AddChild(mAutoDesignButton);
    mAutoDesignFromRight = Width() - mAutoDesignButton->Left();

    mImagesButton =
        IconButton(AssetLibrary::ImagesIcon(), kChosenColour, &AlbumSummaryBar::ImagesButtonClicked);
    mPatternsButton =
        IconButton(AssetLibrary::PatternsIcon(), kOtherColour, &AlbumSummaryBar::PatternsButtonClicked);
    HandleResized();
}

std::shared_ptr<FlatUIImageButton>
AlbumSummaryBar::IconButton(std::shared_ptr<platform::Picture> picture, platform::Colour overlay,
                            void (AlbumSummaryBar::*clicked)(FlatUIImageButton&)) {
    auto button = std::make_shared<FlatUIImageButton>(picture);
    button->Reposition({0, 0, CenterButtonsSize(), CenterButtonsSize()});
    button->SetOverlayColor(overlay);
    button->SetHoverOverlayColor(kChosenColour);
    button->Clicked().Add(
        [weak = std::weak_ptr<FlatUIObject>(shared_from_this()), clicked](FlatUIImageButton& b) {
            if (const auto bar = std::dynamic_pointer_cast<AlbumSummaryBar>(weak.lock()))
                ((*bar).*clicked)(b);
        });
    AddChild(button);
    return button;
}

void AlbumSummaryBar::HandleResized() {
    if (!mImagesButton)
        return;
    const double s = CenterButtonsSize();
    const double g = CenterButtonsSpacing();
    const int top = platform::TruncateToInt32(Height() / 2.0 - s / 2);
    // Centred, unless a narrow bar would put them over "AUTO DESIGN": then they stand just left of it.
    const int centred = platform::TruncateToInt32(Width() / 2.0 - (2 * s + g) / 2);
    // The button keeps its distance from the right edge; it may not have moved yet for this width.
    const int beforeAutoDesign =
        Width() - mAutoDesignFromRight - kIconsBeforeAutoDesign - platform::TruncateToInt32(2 * s + g);
    mImagesButton->Reposition({std::min(centred, beforeAutoDesign), top, 0, 0});
    mPatternsButton->Reposition({mImagesButton->Right() + CenterButtonsSpacing(), top, 0, 0});
}

void AlbumSummaryBar::HandleFiltersChanged(const std::shared_ptr<ImageFilterSet>& filter) {
    ZudodaduSummaryBar::HandleFiltersChanged(filter);
    if (mADP)
        mADP->SetFilter(filter);
}

void AlbumSummaryBar::AutoDesignComplete(AutoDesignPanel&) {
    SetHasFocus(true);
    mAutoDesignComplete.Raise(*this);
}

void AlbumSummaryBar::ImagesButtonClicked(FlatUIImageButton&) {
    mPatternsButton->SetOverlayColor(kOtherColour);
    mImagesButton->SetOverlayColor(kChosenColour);
    mShowImagesRequested.Raise(*this);
}

void AlbumSummaryBar::PatternsButtonClicked(FlatUIImageButton&) {
    mPatternsButton->SetOverlayColor(kChosenColour);
    mImagesButton->SetOverlayColor(kOtherColour);
    mShowPatternsRequested.Raise(*this);
}

void AlbumSummaryBar::OnClearPressed(v7Controls::CapsuleButton&) {
    const auto album = std::dynamic_pointer_cast<Album>(mProjects.CurrentAlbum());
    if (!album)
        return;
    // Approval is asked only when there is a design to lose.
    if (AlbumEdits::HoldsDesign(*album) && !CheckForDeleteApproval())
        return;
    AlbumEdits::ClearAlbum(album);
    mAutoDesignComplete.Raise(*this);
}

bool AlbumSummaryBar::CheckForDeleteApproval() {
    return platform::Dialogs().Ask(kConfirmDelete, std::string(), {"OK", "Cancel"}) == 0;
}
