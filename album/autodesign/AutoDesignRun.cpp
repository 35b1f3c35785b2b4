#include "album/autodesign/AutoDesignRun.h"

#include "album/autodesign/CaptureTimeClustering.h"
#include "album/autodesign/ImagePool.h"
#include "album/model/Album.h"
#include "album/model/AlbumPage.h"
#include "album/model/Random.h"
#include "core/extensions/ImageRecordExtensions.h"
#include "core/log/AppLog.h"
#include "model/dropzones/DropZone.h"
#include "model/project/Image.h"
#include "persistence/settings/PrintSize.h"
#include "platform/Dialogs.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr const char* kSender = "AutoDesignRun";

int CoverScore(const Image& image) {
    if (image.ReviewStatus() == GlobalDefs::EnumReviewStatus::Favorite)
        return 6;
    if (image.Rating() != 0)
        return image.Rating();
    return 2;
}

void SetZone(DropZone& zone, bool fill, GlobalDefs::EnumAspectRatio ratio) {
    zone.Fill = fill;
    zone.SetAspectRatio(ratio);
}

// Shapes the page's zones as the choice asks; a zone of one filled frame is an accent.
void ApplyAspectRatios(AlbumPage& page, AutoDesignRun::AspectRatios choice) {
    using Ratios = AutoDesignRun::AspectRatios;
    using GlobalDefs::EnumAspectRatio;
    for (const auto& child : page.Children) {
        const auto zone = std::dynamic_pointer_cast<DropZone>(child);
        if (!zone)
            continue;
        const bool accent = zone->ImageFrames.size() == 1 && zone->Fill;
        switch (choice) {
        case Ratios::ThreeTwoAll:
            SetZone(*zone, false, EnumAspectRatio::ThreeTwo);
            break;
        case Ratios::ThreeTwoAccents:
            if (!accent)
                SetZone(*zone, false, EnumAspectRatio::ThreeTwo);
            break;
        case Ratios::MatchOriginal:
            SetZone(*zone, false, EnumAspectRatio::Original);
            break;
        case Ratios::OriginalAccents:
            if (!accent)
                SetZone(*zone, false, EnumAspectRatio::Original);
            break;
        case Ratios::Mixed:
            if (accent)
                break;
            switch (Random::Shared().InRange(0, 4)) {
            case 0:
                SetZone(*zone, true, EnumAspectRatio::ThreeTwo);
                break;
            case 1:
                SetZone(*zone, false, EnumAspectRatio::ThreeTwo);
                break;
            case 2:
                SetZone(*zone, true, EnumAspectRatio::Square);
                break;
            case 3:
                SetZone(*zone, false, EnumAspectRatio::Square);
                break;
            default:
                break;
            }
            break;
        }
    }
}

} // namespace

int AutoDesignRun::MainScore(const Image& image) {
    if (Extensions::IsMainImage(image))
        return 6;
    if (image.ReviewStatus() == GlobalDefs::EnumReviewStatus::Favorite)
        return 5;
    if (image.Rating() < 1)
        return 2;
    return image.Rating();
}

bool AutoDesignRun::CheckForDeleteApproval() {
    return platform::Dialogs().Ask(kConfirmDelete, std::string(), {"OK", "Cancel"}) == 0;
}

bool AutoDesignRun::ClearAlbum(Album& album, const Approval& approval) {
    bool approved = false;
    const auto approve = [&] {
        if (!approved)
            approved = approval && approval();
        return approved;
    };
    // Asked before the first change, so a refusal leaves everything as it was.
    const bool anything = std::any_of(album.Pages.begin(), album.Pages.end(), [](const auto& page) {
        return page->PageType == AlbumPage::kTypeSpread || !page->Children.empty();
    });
    if (anything && !approve())
        return false;
    for (auto n = album.Pages.size(); n-- > 0;) {
        auto& page = album.Pages[n];
        if (page->PageType == AlbumPage::kTypeSpread) {
            album.Pages.erase(album.Pages.begin() + static_cast<std::ptrdiff_t>(n));
        } else if (!page->Children.empty()) {
            page->Children.clear();
            page->SetThumbnail(nullptr);
        }
    }
    return true;
}

int AutoDesignRun::PopulateCover(Album& album, ImageList& pool) {
    if (album.Pages.empty())
        return 0;
    ImageList cover;
    std::vector<std::size_t> candidates;
    int best = 0;
    for (auto i = pool.size(); i-- > 0;) {
        const auto& image = pool[i];
        const int score = CoverScore(*image);
        if (Extensions::IsCoverImage(*image)) {
            cover.push_back(image);
            // A grouped cover image stays in the pool for its group too.
            if (image->Groups().empty())
                pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (!Extensions::IsMainImage(*image) && !Extensions::IsPanoramaImage(*image) &&
                   image->Groups().empty() && score > 0) {
            if (score > best) {
                candidates.clear();
                best = score;
            }
            if (score == best)
                candidates.push_back(i);
        }
    }
    if (cover.empty()) {
        if (candidates.empty())
            return 0;
        const auto chosen = candidates[static_cast<std::size_t>(
            Random::Shared().InRange(0, static_cast<int>(candidates.size()) - 1))];
        cover.push_back(pool[chosen]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(chosen));
    }
    auto& page = *album.Pages.front();
    auto zone = DropZone::Create(0, 0, 1, 1, page.Id());
    zone->Fill = true;
    for (auto image = cover.rbegin(); image != cover.rend(); ++image)
        zone->AddImage(*image);
    page.Children.push_back(zone);
    page.SetThumbnail(nullptr);
    zone->Resize();
    return static_cast<int>(zone->ImageFrames.size());
}

AutoDesignRun::Result AutoDesignRun::Design(Album& album, const Choices& choices, const Approval& approval) {
    Result result;
    if (choices.PageCount < 1 || choices.TotalImages < 1)
        return result;
    if (!ClearAlbum(album, approval)) {
        result.Status = Outcome::Declined;
        return result;
    }
    result.Status = Outcome::Designed;

    result.PageCount = choices.PageCount;
    if (const auto size = album.PrintSize();
        size && size->MaxPages > 0 && result.PageCount > size->MaxPages) {
        AppLog::Info(kSender, "Auto design limited to " + std::to_string(size->MaxPages) + " pages of " +
                                  std::to_string(result.PageCount) + " asked for by the print size");
        result.PageCount = size->MaxPages;
    }
    int passCount = static_cast<int>(std::ceil(result.PageCount / 2.0));
    const auto kept = album.Pages.size();
    std::size_t insertion = 0;
    if (kept == 1) {
        insertion = 1;
    } else if (kept == 2) {
        insertion = 1;
        ++passCount;
    } else if (kept >= 3) {
        insertion = 2;
        ++passCount;
    }
    const bool hasCover = kept == 1 || kept >= 3;

    auto pool = ImagePool::GetImages(choices.Filter);
    int totalImages = choices.TotalImages;
    if (hasCover) {
        result.CoverImages = PopulateCover(album, pool);
        totalImages -= result.CoverImages;
    }

    std::vector<std::int32_t> groupIds;
    std::vector<double> groupTimes;
    const auto before = static_cast<int>(pool.size());
    auto groups = CaptureTimeClustering::AnalyzeGroups(pool, groupIds, groupTimes);
    const int groupedCount = before - static_cast<int>(pool.size());
    const int spreadCount = passCount - static_cast<int>(groupTimes.size());

    const auto order = ImagePool::SortImagesByRating(pool);
    const int available = static_cast<int>(order.size());
    const int surplus = std::min(available - (totalImages - groupedCount), available);
    if (surplus > 0)
        ImagePool::RemoveLowRatingImages(pool, order, surplus);

    const auto positions = CaptureTimeClustering::AnalyzeImageDates(pool, groupTimes);
    const auto breaks =
        spreadCount > 0 ? CaptureTimeClustering::JenksNaturalBreaks(positions, spreadCount) : std::nullopt;

    std::size_t imageCursor = 0;
    std::size_t groupCursor = 0;
    std::size_t breakCursor = 0;
    bool firstPageReused = false;
    const bool signingBook = choices.DesignStyle == Style::SigningBook;
    const int lastPass = passCount - 1;
    for (int s = 0; s <= lastPass; ++s) {
        auto zone = std::make_shared<DropZone>();
        ImageList images;
        const bool poolUsedUp = imageCursor >= pool.size();
        if (poolUsedUp ||
            (groupCursor < groupTimes.size() && groupTimes[groupCursor] < positions[imageCursor])) {
            if (groupCursor < groupIds.size())
                images = groups[groupIds[groupCursor++]];
        } else {
            while (imageCursor < pool.size() && (!breaks || breakCursor + 1 >= breaks->size() ||
                                                 positions[imageCursor] < (*breaks)[breakCursor + 1]))
                images.push_back(pool[imageCursor++]);
            ++breakCursor;
        }

        std::shared_ptr<Image> mainImage;
        int mainScore = 0;
        for (auto image = images.rbegin(); image != images.rend(); ++image) {
            if (const int score = MainScore(**image); score > mainScore) {
                mainImage = *image;
                mainScore = score;
            }
            zone->AddImage(*image);
        }
        const bool strongMain = mainScore > 4;

        std::shared_ptr<AlbumPage> page;
        if (s == 0 && kept >= 2) {
            page = album.Pages[insertion - 1];
            firstPageReused = true;
        } else if (firstPageReused && s == lastPass && insertion < album.Pages.size()) {
            page = album.Pages[insertion];
        } else {
            page = std::make_shared<AlbumPage>(album.Id());
            album.Pages.insert(album.Pages.begin() + static_cast<std::ptrdiff_t>(insertion++), page);
        }
        page->ProjectItemId = album.Id();
        zone->PageId = page->Id();
        page->Children.push_back(zone);
        page->AutoSelectLayout(mainImage, strongMain, signingBook);
        ApplyAspectRatios(*page, choices.Ratios);
        page->SetThumbnail(nullptr);
        ++result.Passes;
    }
    album.SetPageIndexProperties();

    for (; groupCursor < groupIds.size(); ++groupCursor)
        result.UnplacedGroups.push_back(groupIds[groupCursor]);
    if (!result.UnplacedGroups.empty())
        AppLog::Info(kSender, std::to_string(result.UnplacedGroups.size()) +
                                  " image groups found no spread: the album has fewer spreads than groups");
    return result;
}
