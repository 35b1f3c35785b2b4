#include "images/browser/MetaDataPanel.h"

#include "images/browser/FavoriteControl.h"
#include "images/browser/KeywordPanel.h"
#include "model/catalogue/ImageMetaController.h"
#include "model/project/Image.h"
#include "ui/core/ScopedFlag.h"

namespace {
constexpr int kFavoriteSize = 2;
constexpr int kMargin = 5;
} // namespace

MetaDataPanel::MetaDataPanel(std::shared_ptr<ImageMetaController> controller)
    : mController(std::move(controller)), mKeywordPanel(std::make_shared<KeywordPanel>(mController)),
      mFavorite(std::make_shared<FavoriteControl>(false, 0)) {
    mFavorite->SetSize(kFavoriteSize);
    mFavorite->SetStatusChanged([this](FavoriteControl&, bool isFavorite) {
        if (!mUpdating)
            mController->SetFavoriteStatus(isFavorite);
    });
}

void MetaDataPanel::Event_Open() {
    AdoptChild(mFavorite);
    AdoptChild(mKeywordPanel);
    PositionControls();
    UpdateUI();
}

void MetaDataPanel::PositionControls() {
    mFavorite->SetLeft(kMargin);
    mFavorite->SetTop(kMargin);
    mKeywordPanel->SetLeft(kMargin);
    mKeywordPanel->SetTop(mController->ShowLinkButton ? kKeywordPanelTopWithLinkButton : kKeywordPanelTop);
    mKeywordPanel->PositionControls();
}

void MetaDataPanel::UpdateUI() {
    {
        ScopedFlag updating(mUpdating);
        const auto& image = mController->SelectedImage();
        mFavorite->SetIsFavorite(image && image->ReviewStatus() == GlobalDefs::EnumReviewStatus::Favorite);
    }
    mKeywordPanel->UpdateUI();
}
