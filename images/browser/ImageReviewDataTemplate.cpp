#include "images/browser/ImageReviewDataTemplate.h"

#include "core/drawing/Texture.h"
#include "core/events/EventId.h"
#include "core/extensions/ImageRecordExtensions.h"
#include "core/extensions/TextExtensions.h"
#include "images/browser/BrowserPictures.h"
#include "images/browser/FavoriteControl.h"
#include "images/browser/RatingControl.h"
#include "imaging/helpers/ShadowsAndCaptions.h"
#include "model/page/DamagedBadge.h"
#include "model/project/Image.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Dialogs.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "ui/core/ScopedFlag.h"
#include "ui/styled/StyledSlider.h"
#include "ui/theme/UITheme.h"

#include <cmath>

namespace {

constexpr int kControlsLeftGap = 20;
constexpr int kSliderWidth = 200;
constexpr int kSliderHeight = 15;
constexpr int kSliderRightShift = 30;
constexpr int kSliderTopGap = 10;
constexpr int kMarkGap = 10;
constexpr int kMagnifierGap = 15;
constexpr int kSelectionPen = 3;

// The pan held so the zoomed picture (zoomed x the shown size, centred by offset) covers the
// shown window: between -offset and zoomed - offset - shown.
int ClampedPan(int pan, int zoomed, int offset, int shown) {
    if (pan < 0 && offset + pan < 0)
        return -offset;
    if (pan > 0 && zoomed - offset - shown < pan)
        return zoomed - offset - shown;
    return pan;
}

} // namespace

// The child that shows the picture, placed over the image rectangle; its paint, presses, drags
// and releases go to the view.
class ImageReviewDataTemplate::Container : public FlatUIObject {
public:
    explicit Container(ImageReviewDataTemplate& view) : mView(view) { SetConstrainChildren(true); }

protected:
    void Event_Paint(IGraphicsContext& g, const std::vector<Math::AABB>&) override {
        mView.HandleImageContainerPaint(g);
    }
    bool Event_MouseDown(const MouseEvent& e) override {
        mView.HandleMouseDown(e.Position);
        return true;
    }
    void Event_MouseDrag(const MouseEvent& e) override { mView.HandleImagePan(e.Position); }
    void Event_MouseUp(const MouseEvent&) override { mView.HandleMouseUp(); }

private:
    // The view owns the container for its whole life.
    ImageReviewDataTemplate& mView;
};

ImageReviewDataTemplate::ImageReviewDataTemplate(SettingsManager& settings, ImageMetadataFiles metadata)
    : mSettings(settings), mMetadata(std::move(metadata)),
      mImageContainer(std::make_shared<Container>(*this)),
      mImageFavoriteControl(std::make_shared<FavoriteControl>(false, 0)),
      mImageRatingControl(std::make_shared<RatingControl>(0, 0)), mShowFileNames(ReadShowFileNames()),
      mZoomSlider(std::make_shared<v7Controls::Slider>()),
      mRatingStore([](const Image& image) { return Extensions::SaveRating(image); }) {
    mImageFavoriteControl->SetSize(1);
    mImageFavoriteControl->SetStatusChanged(
        [this](FavoriteControl&, bool isFavorite) { FavoriteStatusChanged(isFavorite); });
    mImageRatingControl->SetSize(1);
    mImageRatingControl->SetRatingChanged(
        [this](RatingControl&, std::int32_t rating) { HandleRatingChanged(rating); });
    mImageRatingControl->SetWidth(mImageRatingControl->Height() * 5 - 8);
    mZoomSlider->SetHeight(kSliderHeight);
    mZoomSlider->SetWidth(kSliderWidth);
    mZoomSlider->SetMinimum(0);
    mZoomSlider->SetMaximum(100);
    mZoomSlider->SetValue(0);
    mZoomSlider->ValueChanged().Add(
        [this](v7Controls::Slider&, int value) { HandleZoomSliderChanged(value); });
}

ImageReviewDataTemplate::ImageReviewDataTemplate(SettingsManager& settings,
                                                 const std::shared_ptr<Image>& image,
                                                 ImageMetadataFiles metadata)
    : ImageReviewDataTemplate(settings, std::move(metadata)) {
    SetImage(image);
}

bool ImageReviewDataTemplate::ReadShowFileNames() const {
    return mSettings.GetPreference(kViewFileNames).ToBoolean();
}

void ImageReviewDataTemplate::Event_Open() {
    // Shared only once made, the view registers at its first opening; the bus holds it weakly.
    if (!mListening) {
        AddEventListener(EventIds::kFileNamesToggled, &ImageReviewDataTemplate::OnDisplayChange, false);
        AddEventListener(EventIds::kMetadataRead, &ImageReviewDataTemplate::OnMetaDataRead, false);
        mListening = true;
    }
    AdoptChild(mImageContainer);
    AdoptChild(mImageFavoriteControl);
    AdoptChild(mImageRatingControl);
    AdoptChild(mZoomSlider);
    RefreshUI();
}

void ImageReviewDataTemplate::SetImage(const std::shared_ptr<Image>& image) {
    mImage = image;
    mPanX = 0;
    mPanY = 0;
    mZoomSlider->SetValue(0);
    mScaleFactor = 1.0;
    mImageContainer->SetToolTip(mImage && mImage->IsDamaged() ? DamagedBadge::Tooltip(*mImage)
                                                              : std::string());
    RefreshUI();
    PositionControls();
}

void ImageReviewDataTemplate::RefreshUI() {
    {
        ScopedFlag suppress(mSuppressEvents);
        if (mImage) {
            mImageRatingControl->SetVisible(true);
            mImageFavoriteControl->SetVisible(true);
            mZoomSlider->SetVisible(true);
            mImageFavoriteControl->SetIsFavorite(mImage->ReviewStatus() ==
                                                 GlobalDefs::EnumReviewStatus::Favorite);
            mImageRatingControl->SetRating(mImage->Rating());
        } else {
            mImageFavoriteControl->ClearValue();
            mImageRatingControl->ClearValue();
            mImageRatingControl->SetVisible(false);
            mImageFavoriteControl->SetVisible(false);
            mZoomSlider->SetVisible(false);
        }
        Invalidate();
    }
}

void ImageReviewDataTemplate::CalculateImageSizeAndPosition() {
    const int availH = Height() - kSliderSpace;
    const int availW = Width() - (mImageRatingControl->Width() + kControlsGap);
    if (mImage) {
        const auto picture = mImage->ProxyPicture();
        mImageHeight = picture->Height();
        mImageWidth = picture->Width();
        // Only ever shrunk to fit, proportions kept; a view without room shows no picture.
        if (availH < mImageHeight) {
            mImageWidth =
                availH > 0 ? platform::TruncateToInt32(availH / double(mImageHeight) * mImageWidth) : 0;
            mImageHeight = std::max(availH, 0);
        }
        if (availW < mImageWidth) {
            mImageHeight =
                availW > 0 ? platform::TruncateToInt32(availW / double(mImageWidth) * mImageHeight) : 0;
            mImageWidth = std::max(availW, 0);
        }
        mImageLeft = platform::TruncateToInt32(availW / 2.0 - mImageWidth / 2.0 + 3);
        mImageTop = platform::TruncateToInt32(availH / 2.0 - mImageHeight / 2.0 + 3);
        mImageContainer->SetTop(mImageTop);
        mImageContainer->SetLeft(mImageLeft);
        mImageContainer->SetWidth(mImageWidth);
        mImageContainer->SetHeight(mImageHeight);
    }
}

void ImageReviewDataTemplate::PositionControls() {
    if (!mImageFavoriteControl)
        return;
    CalculateImageSizeAndPosition();
    const int controlsLeft = mImageLeft + mImageWidth + kControlsLeftGap;
    mImageFavoriteControl->SetTop(mImageTop);
    mImageFavoriteControl->SetLeft(controlsLeft);
    mImageRatingControl->SetTop(mImageFavoriteControl->Bottom() + 5);
    mImageRatingControl->SetLeft(controlsLeft);
    mImageRatingControl->UpdateUI();
    mZoomSlider->SetLeft(platform::TruncateToInt32(
        mImageLeft + (mImageWidth / 2.0 - mZoomSlider->Width() / 2.0) + kSliderRightShift));
    mZoomSlider->SetTop(mImageTop + mImageHeight + kSliderTopGap);
    mKeywordIconTop = mImageRatingControl->Bottom() + kMarkGap;
    mKeywordIconLeft = mImageRatingControl->Left();
    if (const auto magnifier = MagnifyTexture()) {
        mMagnifyIconTop = platform::TruncateToInt32(
            mZoomSlider->Top() - (magnifier->Height() / 2.0 - mZoomSlider->Height() / 2.0));
        mMagnifyIconLeft = mZoomSlider->Left() - magnifier->Width() - kMagnifierGap;
    }
    Invalidate();
}

std::shared_ptr<Texture> ImageReviewDataTemplate::MagnifyTexture() {
    if (!mMagnifyTexture)
        mMagnifyTexture = AssetLibrary::ShippedTexture(AssetLibrary::MagnifyingGlass57());
    return mMagnifyTexture;
}

bool ImageReviewDataTemplate::IsCoverImage() const {
    return mImage && Extensions::IsCoverImage(*mImage);
}

bool ImageReviewDataTemplate::IsMainImage() const {
    return mImage && Extensions::IsMainImage(*mImage);
}

bool ImageReviewDataTemplate::IsPanoramaImage() const {
    return mImage && Extensions::IsPanoramaImage(*mImage);
}

void ImageReviewDataTemplate::HandleZoomSliderChanged(std::int32_t value) {
    mScaleFactor = value / 100.0 + 1.0;
    mPanX = 0;
    mPanY = 0;
    Invalidate();
}

void ImageReviewDataTemplate::HandleMouseDown(platform::Point at) {
    mMouseClickPoint = at;
    mPanAtPress = {mPanX, mPanY};
}

void ImageReviewDataTemplate::HandleImagePan(platform::Point at) {
    if (!mMouseClickPoint)
        return;
    const int dx = mMouseClickPoint->X - at.X;
    const int dy = mMouseClickPoint->Y - at.Y;
    if (dx == 0 && dy == 0)
        return;
    if (mScaleFactor > 1.0) {
        // Held at once, so the next drag goes on from the pan the photographer sees.
        const int zw = platform::TruncateToInt32(mImageWidth * mScaleFactor);
        const int zh = platform::TruncateToInt32(mImageHeight * mScaleFactor);
        mPanX = ClampedPan(mPanAtPress.X + dx, zw, platform::TruncateToInt32(zw / 2.0 - mImageWidth / 2.0),
                           mImageWidth);
        mPanY = ClampedPan(mPanAtPress.Y + dy, zh, platform::TruncateToInt32(zh / 2.0 - mImageHeight / 2.0),
                           mImageHeight);
    } else {
        mPanX = 0;
        mPanY = 0;
    }
    Invalidate();
}

void ImageReviewDataTemplate::HandleMouseUp() {
    if (!mSelectable)
        return;
    SetSelected(true);
    Invalidate();
}

bool ImageReviewDataTemplate::Event_MouseDown(const MouseEvent& e) {
    HandleMouseDown(e.Position);
    return true;
}

void ImageReviewDataTemplate::HandleImageContainerPaint(IGraphicsContext& g) {
    const int w = mImageWidth;
    const int h = mImageHeight;
    if (!mImage || w <= 0 || h <= 0)
        return;
    int zw = w;
    int zh = h;
    int srcX = 0;
    int srcY = 0;
    if (mScaleFactor > 1.0) {
        zw = platform::TruncateToInt32(w * mScaleFactor);
        zh = platform::TruncateToInt32(h * mScaleFactor);
        const int offX = platform::TruncateToInt32(zw / 2.0 - w / 2.0);
        const int offY = platform::TruncateToInt32(zh / 2.0 - h / 2.0);
        mPanX = ClampedPan(mPanX, zw, offX, w);
        mPanY = ClampedPan(mPanY, zh, offY, h);
        srcX = offX + mPanX;
        srcY = offY + mPanY;
    }
    const auto proxy = mImage->ProxyPicture();
    const auto zoomed = platform::Picture::Create(zw, zh);
    zoomed->Graphics()->DrawPicture(*proxy, 0, 0, zw, zh, 0, 0, proxy->Width(), proxy->Height());
    g.DrawPicture(*zoomed, 0, 0, w, h, srcX, srcY, w, h);
    if (mShowFileNames)
        ImageHelper::OverlayCaption(g, mImage->FileName(), 0, 0, w, h);
    // The large picture carries the mark its film strip thumbnail carries.
    DamagedBadge::DrawIfDamaged(g, mImage, 0, 0);
}

void ImageReviewDataTemplate::HandlePaint(IGraphicsContext& g) {
    if (mImage) {
        const int x = mImageRatingControl->Left();
        int y = mImageRatingControl->Bottom() + kMarkGap;
        const std::pair<bool, std::shared_ptr<platform::Picture> (*)()> marks[] = {
            {IsCoverImage(), AssetLibrary::CoverImageS},
            {IsMainImage(), AssetLibrary::MainImageS},
            {IsPanoramaImage(), AssetLibrary::PanoramaImageS}};
        for (const auto& [carried, picture] : marks) {
            const auto texture = carried ? AssetLibrary::ShippedTexture(picture()) : nullptr;
            if (!texture)
                continue;
            g.DrawPicture(*texture, x, y, -1, -1, 0, 0, -1, -1);
            y += texture->Height() + kMarkGap;
        }
        if (const auto magnifier = MagnifyTexture())
            g.DrawPicture(*magnifier, mMagnifyIconLeft, mMagnifyIconTop, -1, -1, 0, 0, -1, -1);
    } else {
        g.SetForeColor(kPlaceholderColor);
        g.FillRect(kPlaceholderMargin, kPlaceholderMargin, Width() - 2 * kPlaceholderMargin,
                   Height() - 2 * kPlaceholderMargin);
    }
    if (mSelected) {
        g.SetForeColor(UITheme::Blue);
        g.SetPenSize(kSelectionPen);
        if (mImage)
            g.DrawRect(mImageLeft - 3, mImageTop - 3, mImageWidth + 6, mImageHeight + 6);
        else
            g.DrawRect(kPlaceholderMargin, kPlaceholderMargin, Width() - 2 * kPlaceholderMargin,
                       Height() - 2 * kPlaceholderMargin);
    }
}

void ImageReviewDataTemplate::SelectItem() {
    if (!mSelectable)
        return;
    mSelected = true;
    Invalidate();
}

void ImageReviewDataTemplate::DeselectItem() {
    mSelected = false;
    Invalidate();
}

void ImageReviewDataTemplate::SetSelectable(bool selectable) {
    mSelectable = selectable;
    if (!selectable)
        mSelected = false;
}

void ImageReviewDataTemplate::SetSelected(bool selected) {
    if (!mSelectable)
        return;
    mSelected = selected;
    if (mSelectedChanged)
        mSelectedChanged(*this);
}

void ImageReviewDataTemplate::FavoriteStatusChanged(bool isFavorite) {
    if (!mImage || mSuppressEvents)
        return;
    if (isFavorite)
        Favorite();
    else
        UnFavorite();
}

void ImageReviewDataTemplate::Favorite() {
    StoreRating(mImage->Rating(), GlobalDefs::EnumReviewStatus::Favorite, true);
}

void ImageReviewDataTemplate::UnFavorite() {
    StoreRating(mImage->Rating(), GlobalDefs::EnumReviewStatus::NotFavorite, true);
}

void ImageReviewDataTemplate::HandleRatingChanged(std::int32_t rating) {
    if (!mImage || mSuppressEvents)
        return;
    StoreRating(rating, mImage->ReviewStatus(), false);
}

void ImageReviewDataTemplate::SetRating(std::int32_t rating) {
    if (mImage)
        StoreRating(rating, mImage->ReviewStatus(), false);
}

void ImageReviewDataTemplate::StoreRating(std::int32_t rating, GlobalDefs::EnumReviewStatus reviewStatus,
                                          bool refresh) {
    const auto image = mImage;
    const auto storedRating = image->Rating();
    const auto storedStatus = image->ReviewStatus();
    image->SetRating(rating);
    image->SetReviewStatus(reviewStatus);
    // A write kept until the file takes it stays shown: the window says that it is not saved yet.
    if (const auto outcome = mRatingStore(*image);
        outcome != WriteOutcome::Written && outcome != WriteOutcome::Pending) {
        // The project still holds the earlier values: so does the image, and so do the controls.
        image->SetRating(storedRating);
        image->SetReviewStatus(storedStatus);
        RefreshUI();
        platform::Dialogs().ShowMessage(
            Extensions::ReplaceFirst(kCouldNotSaveRating, "{0}", image->FileName()));
        return;
    }
    if (refresh)
        RefreshUI();
    if (mPropertyChanged)
        mPropertyChanged(*this, image);
}

void ImageReviewDataTemplate::OnDisplayChange(const std::shared_ptr<EventObject>&) {
    mShowFileNames = ReadShowFileNames();
    Invalidate();
}

void ImageReviewDataTemplate::OnMetaDataRead(const std::shared_ptr<EventObject>&) {
    if (!mImage || !mImageRatingControl)
        return;
    mImageRatingControl->SetRating(mImage->Rating());
    mImageRatingControl->Invalidate();
}

bool ImageReviewDataTemplate::Event_ConstructContextualMenu(platform::MenuItem& base, platform::Point) {
    HandleContextMenuConstruction(base);
    return true;
}

bool ImageReviewDataTemplate::Event_ContextualMenuAction(const std::shared_ptr<platform::MenuItem>& item) {
    if (item)
        HandleContextualMenuAction(*item);
    return true;
}

void ImageReviewDataTemplate::HandleContextMenuConstruction(platform::MenuItem& base) {
    if (!mImage)
        return;
    const bool fileExists = mImage->FileExists();
    for (const char* text : {kWriteRatingAndKeywords, kReadRatingAndKeywords}) {
        // Known by its name, whatever the caption reads in the photographer's language.
        auto item = std::make_shared<platform::MenuItem>(text, text);
        item->SetEnabled(fileExists);
        base.Append(std::move(item));
    }
}

void ImageReviewDataTemplate::HandleContextualMenuAction(const platform::MenuItem& item) {
    if (!mImage)
        return;
    if (item.Name() == kWriteRatingAndKeywords && mMetadata.Write) {
        if (const auto failure = mMetadata.Write(mImage))
            platform::Dialogs().ShowMessage(kCouldNotWriteFile, *failure);
    } else if (item.Name() == kReadRatingAndKeywords && mMetadata.Import) {
        if (const auto failure = mMetadata.Import(mImage))
            platform::Dialogs().ShowMessage(kCouldNotReadFile, *failure);
        else
            RefreshUI();
    }
}
