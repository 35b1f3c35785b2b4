#include "modules/chrome/SubModuleItemDataTemplate.h"

#include "model/project/ProjectItem.h"
#include "modules/chrome/ModulePictures.h"
#include "platform/Picture.h"
#include "ui/assets/ChromePictures.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUILabel.h"

namespace {

constexpr int kEdgeInset = 10;
constexpr int kButtonGap = 20;
constexpr int kLabelGap = 15;
constexpr int kLabelDrop = 5;
constexpr int kInitialWidth = 300;

int CentredIn(int outer, int inner) {
    return static_cast<int>(outer / 2.0 - inner / 2.0);
}

std::shared_ptr<FlatUIImageButton> MakeButton(const std::shared_ptr<platform::Picture>& picture) {
    auto button = std::make_shared<FlatUIImageButton>(picture);
    button->SetUseOverlay(false);
    return button;
}

// The button at its picture's size.
void FitToPicture(FlatUIImageButton& button) {
    if (const auto& picture = button.Original())
        button.Reposition({button.Left(), button.Top(), picture->Width(), picture->Height()});
}

} // namespace

SubModuleItemDataTemplate::SubModuleItemDataTemplate(std::shared_ptr<ProjectItem> item)
    : mItem(std::move(item)) {
    mItemTypeButton = MakeButton(SubProjectIcon());
    mItemTypeButton->SetOverlayColor(kHighlightColor);
    mItemTypeButton->Clicked().Add([this](FlatUIImageButton&) { mOpenRequest.Raise(*this, mItem); });
    mItemLabel = std::make_shared<FlatUILabel>(mItem->Name, kFontSize, std::string());
    mItemLabel->SetToolTip(mItem->Name);
    // A copy's name differs from its original's at the end ("... - Copy"), which a cut at the
    // label's edge would hide: the middle gives way.
    mItemLabel->SetElide(FlatUILabel::Elision::Middle);
    mDeleteButton = MakeButton(AssetLibrary::DeleteAlbumIcon());
    mDeleteButton->Clicked().Add([this](FlatUIImageButton&) { mDeleteRequest.Raise(*this, mItem); });
    mDuplicateButton = MakeButton(AssetLibrary::DuplicateAlbumIcon());
    mDuplicateButton->Clicked().Add([this](FlatUIImageButton&) { mDuplicateRequest.Raise(*this, mItem); });
    for (const auto& button : {mItemTypeButton, mDeleteButton, mDuplicateButton})
        FitToPicture(*button);
    SetHeight(kHeight);
    SetWidth(kInitialWidth);
}

std::shared_ptr<platform::Picture> SubModuleItemDataTemplate::SubProjectIcon() {
    mSubProjectIcon = ModulePictures::Of(mItem->ItemType, ModulePictures::Shade::Grey);
    return mSubProjectIcon;
}

void SubModuleItemDataTemplate::SetSelected(bool selected) {
    mSelected = selected;
    UpdateUI();
}

void SubModuleItemDataTemplate::UpdateUI() {
    if (mSelected || MouseIsOver()) {
        mItemTypeButton->SetUseOverlay(true);
        mItemTypeButton->SetOverlayColor(kHighlightColor);
        mItemTypeButton->SetHoverOverlayColor(kHighlightColor);
        mItemLabel->SetTextColor(kHighlightColor);
    } else {
        mItemTypeButton->SetUseOverlay(false);
        mItemTypeButton->SetButtonImage(SubProjectIcon());
        mItemLabel->SetTextColor(kPlainColor);
        mItemTypeButton->SetHoverOverlayColor(kPlainColor);
    }
    mItemTypeButton->Invalidate();
    mItemLabel->Invalidate();
    Invalidate();
}

void SubModuleItemDataTemplate::PositionControls() {
    if (!mItemTypeButton)
        return;
    const int w = Width();
    const int h = Height();
    mItemTypeButton->Reposition({kEdgeInset, CentredIn(h, mItemTypeButton->Height()), -1, -1});
    mDeleteButton->Reposition(
        {w - mDeleteButton->Width() - kEdgeInset, CentredIn(h, mDeleteButton->Height()), -1, -1});
    mDuplicateButton->Reposition({mDeleteButton->Left() - mDuplicateButton->Width() - kButtonGap,
                                  CentredIn(h, mDuplicateButton->Height()), -1, -1});
    mItemLabel->Reposition(
        {mItemTypeButton->Right() + kLabelGap, CentredIn(h, mItemLabel->Height()) + kLabelDrop, -1, -1});
    mItemLabel->SetWidth(mDuplicateButton->Left() - mItemLabel->Left() - kEdgeInset);
}

void SubModuleItemDataTemplate::Event_Open() {
    for (const auto& child : std::initializer_list<std::shared_ptr<FlatUIObject>>{
             mItemTypeButton, mItemLabel, mDeleteButton, mDuplicateButton})
        AdoptChild(child);
    PositionControls();
    UpdateUI();
}

void SubModuleItemDataTemplate::Event_MouseEnter(const MouseEvent&) {
    UpdateUI();
}

void SubModuleItemDataTemplate::Event_MouseExit() {
    UpdateUI();
}

bool SubModuleItemDataTemplate::Event_MouseDown(const MouseEvent&) {
    return true;
}

void SubModuleItemDataTemplate::Event_MouseUp(const MouseEvent& e) {
    if (e.X() >= 0 && e.X() < Width() && e.Y() >= 0 && e.Y() < Height())
        mOpenRequest.Raise(*this, mItem);
}
