#include "images/browser/ImageFilterPanelFactory.h"

#include "core/extensions/CollectionExtensions.h"
#include "core/types/TextCompare.h"
#include "images/browser/BrowserPictures.h"
#include "images/browser/BrowserText.h"
#include "images/browser/FilterControl.h"
#include "images/browser/FilterPanel.h"
#include "images/browser/ObjectCountDataTemplate.h"
#include "images/browser/RatingControl.h"
#include "model/catalogue/ImagesSummary.h"
#include "model/catalogue/Keyword.h"
#include "model/catalogue/KeywordManager.h"
#include "model/project/Image.h"
#include "model/project/ImageTasks.h"
#include "model/project/ProjectManager.h"
#include "ui/widgets/FlatUIImageButton.h"
#include "ui/widgets/FlatUILabel.h"

#include <algorithm>
#include <any>
#include <set>
#include <string>

namespace ImageFilterPanelFactory {
namespace {

constexpr int kPanelWidth = 260;
constexpr int kPanelHeight = 400;
constexpr int kFavoriteIconSize = 20;
constexpr double kCategoryTextSize = 12;
constexpr int kCategoryLabelHeight = 20;

std::shared_ptr<Keyword> KeywordOf(const Variant& payload) {
    return std::dynamic_pointer_cast<Keyword>(payload.ToObject());
}

std::shared_ptr<Keyword> KeywordOf(const std::any& tag) {
    const auto* keyword = std::any_cast<std::shared_ptr<Keyword>>(&tag);
    return keyword ? *keyword : nullptr;
}

std::shared_ptr<ObjectCountDataTemplate> BadgeOf(const v7Controls::FilterControl& control) {
    return std::dynamic_pointer_cast<ObjectCountDataTemplate>(control.Label());
}

std::shared_ptr<ObjectCountDataTemplate> Badge(const std::string& text, bool uppercase) {
    auto badge = std::make_shared<ObjectCountDataTemplate>(text, 0);
    badge->SetUppercase(uppercase);
    return badge;
}

std::shared_ptr<FlatUIObject> FavoriteIcon(const std::shared_ptr<platform::Picture>& picture) {
    auto button =
        picture ? std::make_shared<FlatUIImageButton>(picture) : std::make_shared<FlatUIImageButton>();
    button->SetUseOverlay(false);
    button->SetWidth(kFavoriteIconSize);
    button->SetHeight(kFavoriteIconSize);
    return button;
}

std::shared_ptr<FlatUIObject> Stars(std::int32_t rating, bool paintEmptyStars) {
    auto stars = std::make_shared<RatingControl>(rating, 1);
    stars->SetEnabled(false);
    stars->SetPaintEmptyStars(paintEmptyStars);
    return stars;
}

// An entry over the label with its filter; tag and count handler where given.
std::shared_ptr<v7Controls::FilterControl> Entry(std::shared_ptr<FlatUIObject> label,
                                                 GlobalDefs::ImageFilterDelegate test, Variant payload,
                                                 std::int32_t group, std::any tag = {},
                                                 v7Controls::FilterControl::RevealDelegate onReveal = {}) {
    auto control = std::make_shared<v7Controls::FilterControl>(std::move(label));
    auto filter = std::make_shared<ImageFilter>(std::move(test), std::move(payload));
    filter->FilterGroup = group;
    control->SetFilter(std::move(filter));
    control->SetTag(std::move(tag));
    control->SetOnReveal(std::move(onReveal));
    return control;
}

std::shared_ptr<v7Controls::FilterControl> MarkEntry(const char* name,
                                                     const std::shared_ptr<Keyword>& keyword) {
    return Entry(Badge(BrowserText::UpperCased(name), true), HasKeyword, Variant(keyword),
                 ImageFilter::kKeywordGroup, keyword, RevealKeywordCount);
}

std::shared_ptr<v7Controls::FilterControl> CategoryHeading(const std::string& name) {
    auto label = std::make_shared<FlatUILabel>(name, kCategoryTextSize, "");
    label->SetBold(true);
    label->SetHeight(kCategoryLabelHeight);
    return std::make_shared<v7Controls::FilterControl>(label);
}

std::shared_ptr<v7Controls::FilterControl> CategoryEntry(const KeywordCategory& category) {
    auto control = CategoryHeading(category.Name);
    for (const auto& keyword : category.Keywords)
        control->AddFilter(Entry(Badge(keyword->Name, false), HasKeyword, Variant(keyword),
                                 ImageFilter::kKeywordGroup, keyword, RevealKeywordCount));
    return control;
}

// Nothing when no image carries a keyword of its own.
std::shared_ptr<v7Controls::FilterControl> FileKeywordsEntry(const ImageFilterSet::ImageList& images) {
    std::set<std::string, LessIgnoringCase> names;
    for (const auto& image : images)
        if (image)
            for (auto& name : image->FileKeywords())
                names.insert(std::move(name));
    if (names.empty())
        return nullptr;
    auto control = CategoryHeading(kFileKeywordsCategory);
    for (const auto& name : names)
        control->AddFilter(Entry(Badge(name, false), HasFileKeyword, Variant(name),
                                 ImageFilter::kKeywordGroup, name, RevealFileKeywordCount));
    return control;
}

} // namespace

std::shared_ptr<v7Controls::FilterPanel> CreateFilterPanel(ProjectManager& projects,
                                                           const ImageFilterSet::ImageList& images) {
    auto filterSet = std::make_shared<ImageFilterSet>();
    auto panel = std::make_shared<v7Controls::FilterPanel>(images);
    panel->SetOnReveal([&projects] { projects.ImageFlags().Restart(); });
    panel->SetActiveFilter(filterSet);
    panel->SetWidth(kPanelWidth);
    panel->SetHeight(kPanelHeight);

    panel->AddFilter(
        Entry(FavoriteIcon(AssetLibrary::FavoriteLLine()), IsNotFavorite, {}, ImageFilter::kReviewGroup));
    panel->AddFilter(
        Entry(FavoriteIcon(AssetLibrary::FavoriteLFill()), IsFavorite, {}, ImageFilter::kReviewGroup));
    // Five stars keep the control's empty outlines; the fewer stars show only their filled ones.
    for (std::int32_t stars = 5; stars >= 1; --stars)
        panel->AddFilter(
            Entry(Stars(stars, stars == 5), HasRating, Variant(stars), ImageFilter::kRatingGroup));
    const auto revealUsage = [&projects](v7Controls::FilterControl& control, const ImagesSummary& summary) {
        RevealUsageCount(projects, control, summary);
    };
    panel->AddFilter(Entry(
        Badge(kUsedImages, true),
        [&projects](const Image& image, const Variant& payload) { return IsUsed(projects, image, payload); },
        Variant(true), kUsageGroup, true, revealUsage));
    panel->AddFilter(Entry(
        Badge(kUnusedImages, true),
        [&projects](const Image& image, const Variant& payload) {
            return IsUnused(projects, image, payload);
        },
        Variant(false), kUsageGroup, false, revealUsage));
    auto& keywords = projects.Keywords();
    panel->AddFilter(MarkEntry(KeywordManager::kCoverPhoto, keywords.CoverKeyword()));
    panel->AddFilter(MarkEntry(KeywordManager::kMainImage, keywords.MainImageKeyword()));
    panel->AddFilter(MarkEntry(KeywordManager::kPanorama, keywords.PanoramaKeyword()));
    panel->AddFilter(
        Entry(Badge(kGrouped, false), IsGrouped, {}, ImageFilter::kKeywordGroup, {}, RevealGroupCount));
    for (const auto& category : keywords.Categories())
        if (!EqualsIgnoringCase(category->Name, kAutoDesignCategory))
            panel->AddFilter(CategoryEntry(*category));
    if (auto others = FileKeywordsEntry(images))
        panel->AddFilter(others);
    return panel;
}

bool IsNotFavorite(const Image& image, const Variant&) {
    return image.ReviewStatus() != GlobalDefs::EnumReviewStatus::Favorite;
}

bool IsFavorite(const Image& image, const Variant&) {
    return image.ReviewStatus() == GlobalDefs::EnumReviewStatus::Favorite;
}

bool HasRating(const Image& image, const Variant& payload) {
    return image.Rating() == payload.ToInt32();
}

bool IsUsed(const ProjectManager& projects, const Image& image, const Variant&) {
    return projects.ImageRecords().ImageIsUsed(image.Id());
}

bool IsUnused(const ProjectManager& projects, const Image& image, const Variant&) {
    return !projects.ImageRecords().ImageIsUsed(image.Id());
}

bool HasKeyword(const Image& image, const Variant& payload) {
    // A mark entry of a project without that design keyword has no keyword to look for: it
    // matches nothing rather than failing on the missing keyword.
    const auto keyword = KeywordOf(payload);
    return keyword && Extensions::ContainsKeywordId(image.Keywords(), keyword->Id());
}

bool IsGrouped(const Image& image, const Variant&) {
    return !image.Groups().empty();
}

bool HasFileKeyword(const Image& image, const Variant& payload) {
    const auto wanted = payload.ToText();
    const auto names = image.FileKeywords();
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return EqualsIgnoringCase(name, wanted); });
}

void RevealUsageCount(const ProjectManager& projects, v7Controls::FilterControl& control,
                      const ImagesSummary&) {
    const auto badge = BadgeOf(control);
    const auto* used = std::any_cast<bool>(&control.Tag());
    if (!badge || !used)
        return;
    badge->SetCount(*used ? projects.ImageRecords().UsedImageCount()
                          : projects.ImageRecords().UnusedImageCount());
}

void RevealKeywordCount(v7Controls::FilterControl& control, const ImagesSummary& summary) {
    const auto badge = BadgeOf(control);
    const auto keyword = KeywordOf(control.Tag());
    if (!badge || !keyword)
        return;
    badge->SetLabel(keyword->Name);
    badge->SetCount(summary.GetKeywordCount(keyword));
}

void RevealGroupCount(v7Controls::FilterControl& control, const ImagesSummary& summary) {
    if (const auto badge = BadgeOf(control))
        badge->SetCount(summary.GroupCount());
}

void RevealFileKeywordCount(v7Controls::FilterControl& control, const ImagesSummary& summary) {
    const auto badge = BadgeOf(control);
    const auto* name = std::any_cast<std::string>(&control.Tag());
    if (!badge || !name)
        return;
    const auto& images = summary.Images();
    badge->SetCount(
        static_cast<std::int32_t>(std::count_if(images.begin(), images.end(), [&](const auto& image) {
            return image && HasFileKeyword(*image, Variant(*name));
        })));
}

} // namespace ImageFilterPanelFactory
