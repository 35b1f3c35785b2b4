#include "images/browser/FavoriteControl.h"

#include "images/browser/BrowserPictures.h"
#include "platform/Picture.h"
#include "ui/widgets/FlatUIImageButton.h"

FavoriteControl::FavoriteControl(bool isFavorite, std::int32_t size)
    : mFavoriteButton(std::make_shared<FlatUIImageButton>()), mIsFavorite(isFavorite), mSize(size) {
    // The heart keeps its own colours and has no hover look.
    mFavoriteButton->SetUseOverlay(false);
    mFavoriteButton->Clicked().Add([this](FlatUIImageButton&) { FavoriteButtonClicked(); });
}

void FavoriteControl::Event_Open() {
    AdoptChild(mFavoriteButton);
    UpdateUI();
}

void FavoriteControl::SetIsFavorite(bool isFavorite) {
    if (isFavorite == mIsFavorite)
        return;
    mIsFavorite = isFavorite;
    UpdateUI();
    if (mStatusChanged)
        mStatusChanged(*this, isFavorite);
}

void FavoriteControl::SetSize(std::int32_t size) {
    if (size == mSize)
        return;
    mSize = size;
    UpdateUI();
}

void FavoriteControl::ClearValue() {
    mIsFavorite = false;
    UpdateUI();
}

std::shared_ptr<platform::Picture> FavoriteControl::IconEmpty() const {
    switch (mSize) {
    case 0:
        return AssetLibrary::FavoriteSLine();
    case 1:
        return AssetLibrary::FavoriteMLine();
    default:
        return AssetLibrary::FavoriteLLine();
    }
}

std::shared_ptr<platform::Picture> FavoriteControl::IconFilled() const {
    switch (mSize) {
    case 0:
        return AssetLibrary::FavoriteSFill();
    case 1:
        return AssetLibrary::FavoriteMFill();
    default:
        return AssetLibrary::FavoriteLFill();
    }
}

void FavoriteControl::UpdateUI() {
    const auto filled = IconFilled();
    const auto shown = mIsFavorite ? filled : IconEmpty();
    if (!filled || !shown)
        return;
    SetHeight(filled->Height() + 4);
    SetWidth(Height());
    mFavoriteButton->SetLeft(2);
    mFavoriteButton->SetTop(2);
    mFavoriteButton->SetWidth(filled->Width());
    mFavoriteButton->SetHeight(filled->Height());
    mFavoriteButton->SetButtonImage(AssetLibrary::ShippedTexture(shown));
    Invalidate();
}

void FavoriteControl::FavoriteButtonClicked() {
    SetIsFavorite(!mIsFavorite);
}
