#include "model/catalogue/ImageMetaController.h"

#include "core/extensions/ImageRecordExtensions.h"
#include "core/extensions/TextExtensions.h"
#include "core/log/AppLog.h"
#include "model/catalogue/ImageGroup.h"
#include "model/catalogue/KeywordManager.h"
#include "model/project/Image.h"
#include "model/project/ImageRecordWrites.h"
#include "platform/Dialogs.h"
#include "platform/Thread.h"

#include <algorithm>

namespace {

constexpr const char* kImageMetaControllerSender = "ImageMetaController";

bool IsDesignKeyword(const KeywordManager& keywords, const std::shared_ptr<Keyword>& keyword) {
    return keyword && (keyword == keywords.CoverKeyword() || keyword == keywords.PanoramaKeyword() ||
                       keyword == keywords.MainImageKeyword());
}

bool Confirmed(const std::string& question) {
    return platform::Dialogs().Ask(question, std::string(), {"OK", "Cancel"}) == 0;
}

} // namespace

ImageMetaController::ImageMetaController(KeywordManager& keywords, ImageList images)
    : mKeywords(keywords), mImages(std::move(images)) {}

void ImageMetaController::SetSelectedImages(ImageList images) {
    mSelectedImages = std::move(images);
    if (SelectedImagesChanged)
        SelectedImagesChanged(*this);
}

void ImageMetaController::AnnounceChanged(const ImageList& images) {
    if (ImagePropertyChanged)
        ImagePropertyChanged(*this, images);
}

void ImageMetaController::ForEachSelected(const std::function<void(const std::shared_ptr<Image>&)>& step) {
    // By index, the length read again each time: a step may change the selection.
    for (std::size_t i = 0; i < mSelectedImages.size(); ++i) {
        const auto image = mSelectedImages[i];
        step(image);
        platform::YieldToNextThread();
    }
}

void ImageMetaController::ApplyKeyword(const std::shared_ptr<Keyword>& keyword) {
    TellingKeywordsNotStored(
        [&] { Constrained() ? ApplyKeywordConstrained(keyword) : ApplyKeywordNormal(keyword); });
}

void ImageMetaController::RemoveKeyword(const std::shared_ptr<Keyword>& keyword) {
    TellingKeywordsNotStored(
        [&] { Constrained() ? RemoveKeywordConstrained(keyword) : RemoveKeywordNormal(keyword); });
}

void ImageMetaController::TellingKeywordsNotStored(const std::function<void()>& operation) {
    if (mKeywordsNotStored) {
        operation();
        return;
    }
    mKeywordsNotStored.emplace();
    struct End {
        std::optional<std::vector<std::string>>& names;
        ~End() { names.reset(); }
    } end{mKeywordsNotStored};
    operation();
    if (mKeywordsNotStored->empty())
        return;
    std::string names;
    for (const auto& name : *mKeywordsNotStored)
        names += (names.empty() ? "" : ", ") + name;
    platform::Dialogs().ShowMessage(Extensions::ReplaceFirst(kKeywordsNotStored, "{0}", names),
                                    kKeywordsNotStoredAdvice);
}

void ImageMetaController::StoreKeywords(Image& image) {
    if (mKeywords.SaveImageKeywords(image))
        return;
    if (mKeywordsNotStored)
        mKeywordsNotStored->push_back(image.FileName());
    else
        TellingKeywordsNotStored([&] { mKeywordsNotStored->push_back(image.FileName()); });
}

void ImageMetaController::SetRating(std::int32_t rating) {
    Constrained() ? SetRatingConstrained(rating) : SetRatingNormal(rating);
}

void ImageMetaController::SetFavoriteStatus(bool favourite) {
    Constrained() ? SetFavoriteStatusConstrained(favourite) : SetFavoriteStatusNormal(favourite);
}

void ImageMetaController::ApplyKeyword(const std::shared_ptr<Image>& image,
                                       const std::shared_ptr<Keyword>& keyword) {
    // A missing keyword (the catalogue lacks that design keyword) is no keyword to attach.
    if (!image || !keyword)
        return;
    auto keywords = image->Keywords();
    if (std::find(keywords.begin(), keywords.end(), keyword) != keywords.end())
        return;
    keywords.push_back(keyword);
    image->SetKeywords(std::move(keywords));
    auto& catalogue = mKeywords;
    StoreKeywords(*image);
    if (!IsDesignKeyword(mKeywords, keyword) || !image->Groups().empty())
        return;
    auto* groups = ImageGroupManager::OfProject();
    if (!groups)
        return;
    const auto group = groups->CreateImageGroup({image});
    if (keyword == catalogue.CoverKeyword())
        groups->MoveGroupTo(group, 0);
}

void ImageMetaController::RemoveKeyword(const std::shared_ptr<Image>& image,
                                        const std::shared_ptr<Keyword>& keyword) {
    if (!image)
        return;
    auto keywords = image->Keywords();
    if (const auto found = std::find(keywords.begin(), keywords.end(), keyword); found != keywords.end())
        keywords.erase(found);
    image->SetKeywords(std::move(keywords));
    StoreKeywords(*image);
    if (!IsDesignKeyword(mKeywords, keyword) || image->Groups().empty())
        return;
    if (Extensions::IsCoverImage(*image) || Extensions::IsPanoramaImage(*image) ||
        Extensions::IsMainImage(*image))
        return;
    // The group was made for the design keyword alone: with no other image in it, it goes.
    auto* groups = ImageGroupManager::OfProject();
    if (!groups)
        return;
    const Guid groupId = image->Groups().front();
    if (groups->GetGroupProjectImages(groupId).size() <= 1)
        groups->RemoveImageFromGroup(image, groupId);
}

void ImageMetaController::ApplyKeywordNormal(const std::shared_ptr<Keyword>& keyword) {
    ForEachSelected([&](const auto& image) { ApplyKeyword(image, keyword); });
    AnnounceChanged(mSelectedImages);
}

void ImageMetaController::ApplyKeywordConstrained(const std::shared_ptr<Keyword>& keyword) {
    if (!mSelectedImage)
        return;
    ApplyKeyword(mSelectedImage, keyword);
    AnnounceChanged(mSelectedImages);
}

void ImageMetaController::RemoveKeywordNormal(const std::shared_ptr<Keyword>& keyword) {
    ForEachSelected([&](const auto& image) { RemoveKeyword(image, keyword); });
    AnnounceChanged(mSelectedImages);
}

void ImageMetaController::RemoveKeywordConstrained(const std::shared_ptr<Keyword>& keyword) {
    RemoveKeyword(mSelectedImage, keyword);
    AnnounceChanged(mSelectedImages);
}

void ImageMetaController::Rate(Image& image, std::int32_t rating) {
    image.SetRating(rating);
    Extensions::SaveRating(image);
}

void ImageMetaController::MarkFavourite(Image& image, bool favourite) {
    image.SetReviewStatus(favourite ? GlobalDefs::EnumReviewStatus::Favorite
                                    : GlobalDefs::EnumReviewStatus::NotFavorite);
    Extensions::SaveRating(image);
}

void ImageMetaController::SetRatingNormal(std::int32_t rating) {
    ForEachSelected([&](const auto& image) {
        if (image)
            Rate(*image, rating);
    });
    AnnounceChanged(mSelectedImages);
}

void ImageMetaController::SetRatingConstrained(std::int32_t rating) {
    if (mSelectedImage)
        Rate(*mSelectedImage, rating);
    AnnounceChanged(mSelectedImages);
}

void ImageMetaController::SetFavoriteStatusNormal(bool favourite) {
    ForEachSelected([&](const auto& image) {
        if (image)
            MarkFavourite(*image, favourite);
    });
    AnnounceChanged(mSelectedImages);
}

void ImageMetaController::SetFavoriteStatusConstrained(bool favourite) {
    if (mSelectedImage)
        MarkFavourite(*mSelectedImage, favourite);
    AnnounceChanged(mSelectedImages);
}

void ImageMetaController::LinkSelectedImages() {
    if (auto* groups = ImageGroupManager::OfProject())
        groups->LinkImages(mSelectedImages);
}

void ImageMetaController::UnlinkSelectedImages() {
    if (auto* groups = ImageGroupManager::OfProject())
        groups->UnlinkImages(mSelectedImages);
}

void ImageMetaController::ClearAllDesignElements() {
    if (!Confirmed(kClearAllDesignElementsPrompt))
        return;
    mKeywords.ClearAllDesignKeywords();
    if (auto* groups = ImageGroupManager::OfProject())
        groups->DeleteAllGroups();
    AnnounceChanged(mImages);
}

bool ImageMetaController::HandleHotKey(const platform::KeyPress& key) {
    AppLog::Info(kImageMetaControllerSender, key.Described());
    auto& keywords = mKeywords;
    const auto held = key.Modifiers();
    if (held.Control && !held.Command && !held.Option && key.IsChordOf(kResetKeywordsLetter)) {
        if (Confirmed(kResetKeywordsWarning))
            keywords.Reset();
        return false;
    }
    if (const std::int32_t arrow = key.Named();
        (arrow == kArrowUp || arrow == kArrowDown) && !key.Chorded()) {
        // The owner still moves its selection with the arrows.
        if (ArrowsToggleFavorites)
            SetFavoriteStatus(arrow == kArrowUp);
        return false;
    }
    const std::string& typed = key.Typed();
    if (typed.size() == 1 && typed[0] >= '0' && typed[0] <= '5') {
        SetRating(typed[0] - '0');
        return true;
    }
    switch (typed.size() == 1 ? typed[0] : '\0') {
    case 'm':
        ApplyKeyword(keywords.MainImageKeyword());
        return true;
    case 'M':
        RemoveKeyword(keywords.MainImageKeyword());
        return true;
    case 'c':
        ApplyKeyword(keywords.CoverKeyword());
        return true;
    case 'C':
        RemoveKeyword(keywords.CoverKeyword());
        return true;
    case 'P':
        RemoveKeyword(keywords.PanoramaKeyword());
        return true;
    case 'p':
        ApplyKeyword(keywords.PanoramaKeyword());
        return true;
    case 'g':
        LinkSelectedImages();
        return true;
    case 'G':
        UnlinkSelectedImages();
        return true;
    case 'f':
        SetFavoriteStatus(true);
        return true;
    case 'F':
        SetFavoriteStatus(false);
        return true;
    default:
        return false;
    }
}
