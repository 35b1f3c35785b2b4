#include "ordering/galleryorder/GDRoomDataTemplate.h"

#include "core/drawing/IGraphicsContext.h"
#include "gallery/data/WallData.h"
#include "gallery/data/WallSummary.h"
#include "gallery/pricing/CanvasProductSummaryDataTemplate.h"
#include "ordering/galleryorder/WallPicture.h"
#include "platform/Picture.h"
#include "ui/assets/AssetWellPictures.h"
#include "ui/lists/FlatUIListBox.h"
#include "ui/lists/ListItem.h"
#include "ui/widgets/FlatUIImageBox.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUILabel.h"

GDRoomDataTemplate::GDRoomDataTemplate(std::shared_ptr<GD::Data::WallData> wall, bool direct,
                                       SettingsManager& settings)
    : mWall(std::move(wall)), mWallSummary(std::make_unique<GD::Data::WallSummary>(mWall, direct, settings)) {
    SetHeight(kHeight);
}

GDRoomDataTemplate::~GDRoomDataTemplate() = default;

void GDRoomDataTemplate::SetImagesValid(bool valid) {
    mImagesValid = valid;
    UpdateUIState();
}

void GDRoomDataTemplate::SetProductsValid(bool valid) {
    mProductsValid = valid;
    UpdateUIState();
}

void GDRoomDataTemplate::SelectItem() {
    mSelected = true;
    UpdateUIState();
}

void GDRoomDataTemplate::DeselectItem() {
    mSelected = false;
    UpdateUIState();
}

bool GDRoomDataTemplate::Validate() {
    mImagesValid = mWallSummary->MissingImages().empty();
    mProductsValid = mWallSummary->MissingProducts().empty();
    return mImagesValid && mProductsValid;
}

std::shared_ptr<platform::Picture> GDRoomDataTemplate::GetCheckIcon() const {
    return mSelected ? AssetLibrary::CheckIcon() : AssetLibrary::CheckOutline();
}

void GDRoomDataTemplate::UpdateUIState() {
    if (mCheckBoxImage) {
        mCheckBoxImage->SetButtonImage(GetCheckIcon());
        mCheckBoxImage->Invalidate();
    }
    if (mBadLinkImage) {
        mBadLinkImage->SetVisible(!mImagesValid);
        mBadLinkImage->Invalidate();
    }
    if (!mProductsValid && mProductList) {
        for (const auto& item : mProductList->Items())
            if (auto* line = dynamic_cast<CanvasProductSummaryDataTemplate*>(item.get())) {
                line->SetShowValidationFeedbcak(true);
                line->Invalidate();
            }
    }
}

void GDRoomDataTemplate::Event_Open() {
    const int w = Width();
    mImageControl = std::make_shared<FlatUIImageBox>(WallPicture(mWall, kThumbnailSize, kThumbnailSize),
                                                     kThumbnailSize, kThumbnailHeight);
    mImageControl->Reposition({4, 4, kThumbnailSize, kThumbnailHeight});
    AddChild(mImageControl);

    mRoomNameLabel = std::make_shared<FlatUILabel>(mWallSummary->Name(), 16, "");
    mRoomNameLabel->SetTextColor(0x000000);
    mRoomNameLabel->Reposition({250, 10, 200, 0});
    mRoomNameLabel->ResizeToText();
    mRoomNameLabel->SetLeft(250);
    mRoomNameLabel->SetTop(10);
    AddChild(mRoomNameLabel);

    mCheckBoxImage = std::make_shared<FlatUIImageButton>(GetCheckIcon());
    mCheckBoxImage->Reposition({w - 44, 8, 24, 24});
    mCheckBoxImage->SetClickable(false);
    mCheckBoxImage->SetUseOverlay(false);
    AddChild(mCheckBoxImage);

    mBadLinkImage = std::make_shared<FlatUIImageButton>(AssetLibrary::BadLinkIcon());
    mBadLinkImage->Reposition({w - 68, 8, 20, 20});
    mBadLinkImage->SetClickable(false);
    mBadLinkImage->SetUseOverlay(false);
    mBadLinkImage->SetVisible(false);
    AddChild(mBadLinkImage);

    mProductList = std::make_shared<FlatUIListBox>();
    mProductList->Reposition({250, 36, w - 270, 136});
    mProductList->SetSelectionType(FlatUIListBox::SelectionKind::SelectionNone);
    mProductList->SetAlternateRowColors(false);
    mProductList->SetTrasparentRowBackground(true);
    mProductList->SetBorderSize(1);
    AddChild(mProductList);
    for (const auto& product : mWallSummary->GetProductList())
        mProductList->Add(std::make_shared<CanvasProductSummaryDataTemplate>(product));
    UpdateUIState();
}

void GDRoomDataTemplate::Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) {
    if (!mImageControl)
        return;
    g.SetPenSize(1);
    g.SetForeColor(0x000000);
    g.DrawRect(mImageControl->Left() - 1, mImageControl->Top() - 1, kThumbnailSize + 2, kThumbnailHeight + 2);
}
