#include "images/grid/GridThumbnailDataTemplate.h"

#include "core/drawing/Texture.h"
#include "core/events/EventId.h"
#include "core/extensions/ImageRecordExtensions.h"
#include "core/extensions/TextExtensions.h"
#include "images/browser/BrowserPictures.h"
#include "images/browser/FavoriteControl.h"
#include "images/browser/ImageReviewDataTemplate.h"
#include "images/browser/RatingControl.h"
#include "images/grid/IImageActions.h"
#include "images/grid/ThumbnailFits.h"
#include "imaging/drawing/TextureManager.h"
#include "imaging/helpers/PictureScaling.h"
#include "imaging/helpers/ShadowsAndCaptions.h"
#include "model/page/DamagedBadge.h"
#include "model/project/Image.h"
#include "model/project/ImageRecordWrites.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/MainThread.h"
#include "platform/MenuItem.h"
#include "platform/Picture.h"
#include "ui/core/ScopedFlag.h"

#include <algorithm>

namespace {

constexpr const char* kThumbProperty = "Thumb";

bool IsFavourite(const Image& image) {
    return image.ReviewStatus() == GlobalDefs::EnumReviewStatus::Favorite;
}

void AppendItem(platform::MenuItem& base, const char* caption, bool enabled = true) {
    // The caption is the item's name too: the choice is recognised by its name.
    auto item = std::make_shared<platform::MenuItem>(caption, caption);
    item->SetEnabled(enabled);
    base.Append(std::move(item));
}

} // namespace

GridThumbnailDataTemplate::GridThumbnailDataTemplate(SettingsManager& settings,
                                                     std::shared_ptr<::Image> image, int thumbnailSize,
                                                     bool square, IImageActions* commands)
    : GridCell(std::move(image), thumbnailSize), mSettings(settings), mCommands(commands), mSquare(square),
      mShowFileNames(ReadShowFileNames()) {
    if (Image())
        SetToolTip(Image()->FileName());
    SetOuterShadow(true);
}

GridThumbnailDataTemplate::~GridThumbnailDataTemplate() {
    if (Image() && mSubscribed) {
        Image()->RemovePropertySubscriber(PropertyChangeNotify::kEveryProperty, mSubscriberId);
        Image()->RemovePropertySubscriber(kThumbProperty, mSubscriberId);
    }
}

void GridThumbnailDataTemplate::MakeControls() {
    if (mImageFavoriteControl)
        return;
    mImageFavoriteControl = std::make_shared<FavoriteControl>(false, 0);
    mImageRatingControl = std::make_shared<RatingControl>(0, 0);
    // The controls get their values before their handlers, so making them writes nothing.
    if (Image()) {
        mImageFavoriteControl->SetIsFavorite(IsFavourite(*Image()));
        mImageRatingControl->SetRating(Image()->Rating());
    }
    mImageFavoriteControl->SetStatusChanged(
        [this](FavoriteControl&, bool isFavorite) { FavoriteStatusChanged(isFavorite); });
    mImageRatingControl->SetRatingChanged(
        [this](RatingControl&, std::int32_t rating) { HandleRatingChanged(rating); });
    Subscribe();
}

void GridThumbnailDataTemplate::Subscribe() {
    if (!Image() || mSubscribed)
        return;
    // Handlers run on the main thread while the subscriber lives, and the cell outlives it.
    const auto handler = [this](const std::string& name) { HandleImagePropertyChanged(name); };
    Image()->AddPropertySubscriber(PropertyChangeNotify::kEveryProperty, handler, mSubscriberId);
    Image()->AddPropertySubscriber(kThumbProperty, handler, mSubscriberId);
    mSubscribed = true;
}

const std::shared_ptr<FavoriteControl>& GridThumbnailDataTemplate::ImageFavoriteControl() {
    MakeControls();
    return mImageFavoriteControl;
}

const std::shared_ptr<RatingControl>& GridThumbnailDataTemplate::ImageRatingControl() {
    MakeControls();
    return mImageRatingControl;
}

void GridThumbnailDataTemplate::Event_Open() {
    // A grid of thousands opens a cell for every photograph: only the cells in view take their
    // controls now, the others as they come into view before a paint.
    mControlsPlaced = false;
    if (InParentsView())
        PlaceControls();
}

void GridThumbnailDataTemplate::Event_PrepareToPaint() {
    if (!mControlsPlaced && InParentsView())
        PlaceControls();
}

bool GridThumbnailDataTemplate::InParentsView() const {
    const auto parent = Parent();
    if (!parent)
        return true;
    return Right() > 0 && Left() < parent->Width() && Bottom() > 0 && Top() < parent->Height();
}

void GridThumbnailDataTemplate::LetGoOfThumb() {
    GridCell::LetGoOfThumb();
    if (mImageFavoriteControl) {
        RemoveChild(mImageFavoriteControl);
        mImageFavoriteControl.reset();
    }
    if (mImageRatingControl) {
        RemoveChild(mImageRatingControl);
        mImageRatingControl.reset();
    }
    mControlsPlaced = false;
    TellHeld();
}

void GridThumbnailDataTemplate::PlaceControls() {
    mControlsPlaced = true;
    MakeControls();
    // The setting may have changed while the cell was never shown; its grid tells it of changes
    // from then on (FileNamesSettingChanged).
    if (!mReadFileNamesSetting) {
        mReadFileNamesSetting = true;
        mShowFileNames = ReadShowFileNames();
    }
    AdoptChild(mImageFavoriteControl);
    AdoptChild(mImageRatingControl);
    PositionControls();
    RefreshUI();
    // Held with the controls, so that a cell scrolled past before its thumbnail came lets go of
    // them too.
    TellHeld();
}

void GridThumbnailDataTemplate::Event_Resized() {
    if (!mControlsPlaced)
        return;
    PositionControls();
    RefreshUI();
}

bool GridThumbnailDataTemplate::DrawOverlay() const {
    return Image() && Image()->IsUsedInActiveModule;
}

std::int32_t GridThumbnailDataTemplate::Compare(const GlobalDefs::IComparer& a,
                                                const GlobalDefs::IComparer& b, std::int32_t field) const {
    const auto& first = dynamic_cast<const GridThumbnailDataTemplate&>(a);
    const auto& second = dynamic_cast<const GridThumbnailDataTemplate&>(b);
    return field == 1 ? CompareByDate(first, second) : CompareByName(first, second);
}

std::int32_t GridThumbnailDataTemplate::CompareByDate(const GridThumbnailDataTemplate& a,
                                                      const GridThumbnailDataTemplate& b) {
    const auto& first = a.Image()->CaptureDate();
    const auto& second = b.Image()->CaptureDate();
    if (first == second)
        return 0;
    return first < second ? -1 : 1;
}

std::int32_t GridThumbnailDataTemplate::CompareByName(const GridThumbnailDataTemplate& a,
                                                      const GridThumbnailDataTemplate& b) {
    const int order = a.Image()->FileName().compare(b.Image()->FileName());
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

void GridThumbnailDataTemplate::Favorite() {
    Image()->SetReviewStatus(GlobalDefs::EnumReviewStatus::Favorite);
    Extensions::SaveRating(*Image());
    RefreshUI();
    mPropertyChanged.Raise(*this);
}

void GridThumbnailDataTemplate::UnFavorite() {
    Image()->SetReviewStatus(GlobalDefs::EnumReviewStatus::NotFavorite);
    Extensions::SaveRating(*Image());
    RefreshUI();
    mPropertyChanged.Raise(*this);
}

void GridThumbnailDataTemplate::SetRating(std::int32_t rating) {
    if (!Image())
        return;
    Image()->SetRating(rating);
    Extensions::SaveRating(*Image());
    mPropertyChanged.Raise(*this);
}

void GridThumbnailDataTemplate::FavoriteStatusChanged(bool isFavorite) {
    if (!Image() || mSuppressEvents)
        return;
    if (isFavorite)
        Favorite();
    else
        UnFavorite();
}

void GridThumbnailDataTemplate::HandleRatingChanged(std::int32_t rating) {
    if (!Image() || mSuppressEvents)
        return;
    SetRating(rating);
}

void GridThumbnailDataTemplate::PositionControls() {
    if (!mImageFavoriteControl)
        return;
    const int size = Height() > kSmallControlsMaxHeight ? 1 : 0;
    mImageFavoriteControl->SetSize(size);
    mImageRatingControl->SetSize(size);
    mImageFavoriteControl->SetTop(Height() - mImageFavoriteControl->Height() - 10);
    mImageFavoriteControl->SetLeft(Width() - mImageFavoriteControl->Width() - 8);
    mImageRatingControl->SetWidth(5 * mImageRatingControl->Height() + 12);
    mImageRatingControl->SetTop(Height() - mImageRatingControl->Height() - 10);
    mImageRatingControl->SetLeft(static_cast<int>(Width() / 2.0 - mImageRatingControl->Width() / 2.0));
    mImageRatingControl->UpdateUI();
    mBottomIconPanelHeight = mImageRatingControl->Height() + 20;
}

void GridThumbnailDataTemplate::RefreshUI() {
    if (Image() && mImageFavoriteControl) {
        const ScopedFlag suppress(mSuppressEvents);
        mImageFavoriteControl->SetIsFavorite(IsFavourite(*Image()));
        mImageRatingControl->SetRating(Image()->Rating());
        mImageRatingControl->Invalidate();
    }
    Invalidate();
}

void GridThumbnailDataTemplate::RefreshTemplates(const CellList& cells) {
    for (const auto& cell : cells)
        if (cell)
            cell->RefreshUI();
}

void GridThumbnailDataTemplate::HandleImagePropertyChanged(const std::string& propertyName) {
    if (propertyName == kThumbProperty) {
        SetThumb(nullptr);
        // Kept until the next paint: the change comes twice, by its name and as any change.
        const auto& arrived = mArrivedFit;
        const auto picture = Image() ? Image()->DecodedThumb() : nullptr;
        // Fitted with its decode, for the box the cell still has: shown from the next paint.
        const bool taken =
            arrived && UseFitted(arrived->source, arrived->fitted, arrived->box, arrived->square);
        // Else a thumbnail decoded for a cell in view is fitted to it on a worker at once rather
        // than at the next paint, so the paint after shows it fitted.
        if (!taken && picture && InParentsView())
            FitElsewhere(picture);
        Invalidate();
        return;
    }
    RefreshUI();
}

bool GridThumbnailDataTemplate::ReadShowFileNames() const {
    return mSettings.GetPreference(ImageReviewDataTemplate::kViewFileNames).ToBoolean();
}

void GridThumbnailDataTemplate::FileNamesSettingChanged() {
    if (!mReadFileNamesSetting)
        return; // read when the cell is first shown
    mShowFileNames = ReadShowFileNames();
    Invalidate();
}

void GridThumbnailDataTemplate::RaiseGroupStatusChanged() {
    mGroupStatusChanged.Raise(*this);
}

std::shared_ptr<Texture> GridThumbnailDataTemplate::OutOfDateImageTexture() {
    if (!mOutOfDateImageTexture)
        if (const auto picture = AssetLibrary::FileModified())
            mOutOfDateImageTexture =
                TextureManager::GetTexture(picture, 0xFF000000, kOutOfDateSide, kOutOfDateSide);
    return mOutOfDateImageTexture;
}

std::shared_ptr<Texture> GridThumbnailDataTemplate::GetAutoDesignTexture() {
    if (!Image())
        return nullptr;
    mADKeywordCount = 0;
    const bool large = mBottomIconPanelHeight > 49;
    std::shared_ptr<platform::Picture> picture;
    if (Extensions::IsCoverImage(*Image())) {
        ++mADKeywordCount;
        picture = large ? AssetLibrary::CoverImageL() : AssetLibrary::CoverImageS();
    }
    if (Extensions::IsMainImage(*Image())) {
        ++mADKeywordCount;
        picture = large ? AssetLibrary::MainImageL() : AssetLibrary::MainImageS();
    }
    if (Extensions::IsPanoramaImage(*Image())) {
        ++mADKeywordCount;
        picture = large ? AssetLibrary::PanoramaImageL() : AssetLibrary::PanoramaImageS();
    }
    return picture ? AssetLibrary::ShippedTexture(picture) : nullptr;
}

void GridThumbnailDataTemplate::HandlePaint(IGraphicsContext& g) {
    const int w = Width();
    const int h = Height();
    if (w < 16 || h < 16 || !Image())
        return;
    // What it draws now follows the image's changes (its thumbnail texture is dropped with them).
    Subscribe();
    mArrivedFit.reset();
    g.SetForeColor(0xFFFFFF);
    g.FillRect(0, 0, w, h);
    if (IsCurrentItem() && ShowCurrentItemOutline()) {
        g.SetForeColor(0x000000);
        g.SetPenSize(kCurrentOutlineWidth);
        g.DrawRect(0, 0, w, h);
    }
    if (!Thumb()) {
        // Decoded on a worker, never while a frame is drawn: a scroll through thousands of
        // photographs meets hundreds of thumbnails not yet decoded.
        const auto picture = Image()->DecodedThumb();
        if (!picture) {
            RequestFitted();
            return; // shown again once the image's thumbnail is decoded ("Thumb")
        }
        // A fit already under way on a worker is waited for in a paint with a budget, which would
        // only do it twice.
        if ((mFitAsked && sFitsLeft >= 0) || !TakeFit()) {
            FitElsewhere(picture);
            return;
        }
        const auto [boxWidth, boxHeight] = ThumbBox();
        SetThumb(std::make_shared<Texture>(
            ImageHelper::MakeThumbnailAtSize(picture, boxWidth, boxHeight, mSquare), false));
    }
    g.DrawPicture(*Thumb(), static_cast<int>((w - Thumb()->Width()) / 2.0),
                  static_cast<int>((h - mBottomIconPanelHeight - Thumb()->Height()) / 2.0 + 5), -1, -1, 0, 0,
                  -1, -1);

    const auto mark = GetAutoDesignTexture();
    if (mADKeywordCount > 1) {
        g.SetBold(true);
        g.SetForeColor(kCountColor);
        const std::string count = "+" + std::to_string(mADKeywordCount);
        if (mBottomIconPanelHeight < 50) {
            g.SetTextSize(14);
            g.DrawString(count, 8, h - 12);
        } else {
            g.SetTextSize(24);
            g.DrawString(count, 8, h - 15);
        }
    } else if (mark) {
        g.DrawPicture(*mark, 4, mImageRatingControl ? mImageRatingControl->Top() : 0, -1, -1, 0, 0, -1, -1);
    }
    if (DrawOverlay()) {
        g.SetForeColor(kUsedWash);
        g.FillRect(0, 0, w, h);
    }
    if (Selected()) {
        g.SetForeColor((static_cast<platform::Colour>(kSelectedAlpha) << 24) | (kSelectedColor & 0xFFFFFF));
        g.FillRect(0, 0, w, h);
    }
    if (mShowFileNames)
        ImageHelper::OverlayCenteredCaption(g, Image()->FileName(), 0, 0, w, h);
    DamagedBadge::DrawIfDamaged(g, Image(), 0, 0);
    // What the file check found, missing or changed: a paint never looks at the disk.
    if (!Image()->FileSeenCurrent()) {
        if (const auto texture = OutOfDateImageTexture())
            g.DrawPicture(*texture, w - kOutOfDateSide, 0, -1, -1, 0, 0, -1, -1);
        SetToolTip(Extensions::ReplaceFirst(kOutOfDateTooltip, "{0}", Image()->FileName()));
    } else if (Image()->IsDamaged()) {
        SetToolTip(DamagedBadge::Tooltip(*Image()));
    } else {
        SetToolTip(Image()->FileName());
    }
}

GridThumbnailDataTemplate::FitBudget::FitBudget(int fits) : mOuter(sFitsLeft) {
    sFitsLeft = fits;
}

GridThumbnailDataTemplate::FitBudget::~FitBudget() {
    sFitsLeft = mOuter;
}

bool GridThumbnailDataTemplate::TakeFit() {
    if (sFitsLeft < 0)
        return true;
    if (sFitsLeft == 0)
        return false;
    --sFitsLeft;
    return true;
}

std::pair<int, int> GridThumbnailDataTemplate::ThumbBox() const {
    return {Width() - 8, Height() - mBottomIconPanelHeight};
}

::Image::Shaping GridThumbnailDataTemplate::FitToBox(std::pair<int, int> box, bool square) {
    return [box, square](const ::Image::PictureRef& picture) {
        return ImageHelper::MakeThumbnailAtSize(picture, box.first, box.second, square);
    };
}

bool GridThumbnailDataTemplate::UseFitted(const std::shared_ptr<platform::Picture>& picture,
                                          const std::shared_ptr<platform::Picture>& fitted,
                                          std::pair<int, int> box, bool square) {
    if (!fitted || Thumb() || !Image() || Image()->DecodedThumb() != picture || mSquare != square ||
        ThumbBox() != box)
        return false;
    SetThumb(std::make_shared<Texture>(fitted, false));
    return true;
}

void GridThumbnailDataTemplate::RequestFitted() {
    const auto box = ThumbBox();
    const bool square = mSquare;
    Image()->RequestThumb(
        FitToBox(box, square),
        [weak = weak_from_this(), box, square](::Image::PictureRef picture, ::Image::PictureRef fitted) {
            if (const auto self = std::static_pointer_cast<GridThumbnailDataTemplate>(weak.lock()))
                self->mArrivedFit = ArrivedFit{std::move(picture), std::move(fitted), box, square};
        });
}

std::optional<::Image::ThumbWanted> GridThumbnailDataTemplate::ThumbWantedNow() {
    if (Thumb() || !Image() || Width() < 16 || Height() < 16)
        return std::nullopt;
    // The box is the one the paint draws in: below it the band of controls the paint places.
    Event_PrepareToPaint();
    const auto box = ThumbBox();
    const bool square = mSquare;
    return ::Image::ThumbWanted{Image(), FitToBox(box, square),
                                [weak = weak_from_this(), box, square](const ::Image::PictureRef& picture,
                                                                       const ::Image::PictureRef& fitted) {
                                    if (const auto self =
                                            std::static_pointer_cast<GridThumbnailDataTemplate>(weak.lock()))
                                        self->UseFitted(picture, fitted, box, square);
                                }};
}

void GridThumbnailDataTemplate::FitElsewhere(const std::shared_ptr<platform::Picture>& picture) {
    if (mFitAsked)
        return;
    mFitAsked = true;
    const auto box = ThumbBox();
    ThumbnailFits::Shared().Fit(picture, box.first, box.second, mSquare,
                                [weak = weak_from_this(), picture, box,
                                 square = mSquare](const std::shared_ptr<platform::Picture>& fitted) {
                                    const auto self =
                                        std::static_pointer_cast<GridThumbnailDataTemplate>(weak.lock());
                                    if (!self)
                                        return;
                                    self->mFitAsked = false;
                                    // Not taken (nothing fitted, or the cell shows something else now): its
                                    // next paint fits what it shows then.
                                    self->UseFitted(picture, fitted, box, square);
                                    self->Invalidate();
                                });
}

GridThumbnailDataTemplate::ImageList GridThumbnailDataTemplate::GetSelectedImages(CellList& cells) const {
    cells.clear();
    if (mGetSelectedSiblings)
        cells = mGetSelectedSiblings();
    ImageList images;
    for (const auto& cell : cells)
        images.push_back(cell ? cell->Image() : nullptr);
    std::erase(images, nullptr);
    return images;
}

bool GridThumbnailDataTemplate::Event_ConstructContextualMenu(platform::MenuItem& base, platform::Point) {
    HandleContextMenuConstruction(base);
    return true;
}

bool GridThumbnailDataTemplate::Event_ContextualMenuAction(
    const std::shared_ptr<platform::MenuItem>& hitItem) {
    if (hitItem)
        HandleContextualMenuAction(*hitItem);
    return true;
}

void GridThumbnailDataTemplate::HandleContextMenuConstruction(platform::MenuItem& base) {
    if (!IsItemSelected())
        SetSelected(true);
    CellList cells;
    const auto images = GetSelectedImages(cells);
    const bool someNotFavourite =
        std::any_of(images.begin(), images.end(), [](const auto& image) { return !IsFavourite(*image); });
    const bool someFavourite =
        std::any_of(images.begin(), images.end(), [](const auto& image) { return IsFavourite(*image); });
    if (cells.size() == 1) {
        for (const char* caption : {kEditImage, kUpdateImage, kReSynchImage, kReplaceImage, kDeleteImage})
            AppendItem(base, caption);
        AppendItem(base, someFavourite ? kRemoveFavorite : kMakeFavorite);
    } else if (cells.size() > 1) {
        for (const char* caption : {kEditImages, kUpdateImages, kReSynchImages, kDeleteImages})
            AppendItem(base, caption);
        if (someNotFavourite)
            AppendItem(base, kAddToFavorites);
        if (someFavourite)
            AppendItem(base, kRemoveFromFavorites);
    }
    // Only the clicked image's file is looked at.
    const bool fileExists = Image() && Image()->FileExists();
    AppendItem(base, KWriteMetadata, fileExists);
    AppendItem(base, KReadMetadata, fileExists);
    if (Image() && !Image()->Groups().empty())
        AppendItem(base, kRemoveFromGroup);
}

void GridThumbnailDataTemplate::HandleContextualMenuAction(const platform::MenuItem& hitItem) {
    CellList cells;
    const auto images = GetSelectedImages(cells);
    if (images.empty())
        return;
    using Command = void (IImageActions::*)(const ImageList&);
    struct Entry {
        const char* name;
        Command command;
    };
    static constexpr Entry kCommands[] = {
        {kDeleteImages, &IImageActions::Delete},
        {kEditImages, &IImageActions::Edit},
        {kUpdateImages, &IImageActions::Update},
        {kReSynchImages, &IImageActions::Resync},
        {kMakeFavorite, &IImageActions::Favorite},
        {kRemoveFavorite, &IImageActions::UnFavorite},
        {kAddToFavorites, &IImageActions::Favorite},
        {kRemoveFromFavorites, &IImageActions::UnFavorite},
        {kDeleteImage, &IImageActions::Delete},
        {kEditImage, &IImageActions::Edit},
        {kUpdateImage, &IImageActions::Update},
        {kReSynchImage, &IImageActions::Resync},
        {KWriteMetadata, &IImageActions::WriteMetaData},
        {KReadMetadata, &IImageActions::ReadMetaData},
        {kRemoveFromGroup, &IImageActions::RemoveFromGroups},
    };
    const std::string& name = hitItem.Name();
    if (mCommands && name == kReplaceImage) {
        if (Image() && mCommands->ReplaceImage(Image()))
            SetThumb(nullptr);
    } else if (mCommands) {
        for (const auto& entry : kCommands) {
            if (name != entry.name)
                continue;
            (mCommands->*entry.command)(images);
            if (entry.command == &IImageActions::RemoveFromGroups)
                for (const auto& cell : cells)
                    if (cell)
                        cell->RaiseGroupStatusChanged();
            break;
        }
    }
    RefreshTemplates(cells);
}
