#include "album/autodesign/AutoDesignRun.h"

#include "album/autodesign/CaptureTimeClustering.h"
#include "album/autodesign/ImagePool.h"
#include "album/model/Album.h"
#include "album/model/AlbumPage.h"
#include "canvas/design/FramesAtPrintSize.h"
#include "core/extensions/ImageRecordExtensions.h"
#include "core/log/AppLog.h"
#include "core/math/Random.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/ImageFrame.h"
#include "model/page/PlacedFrame.h"
#include "model/project/Image.h"
#include "persistence/settings/PrintSize.h"
#include "platform/Dialogs.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>
#include <optional>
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
    zone.SetFill(fill);
    zone.SetAspectRatio(ratio);
}

// Shapes the page's zones as the choice asks; a zone of one filled frame is an accent.
void ApplyAspectRatios(AlbumPage& page, AutoDesignRun::AspectRatios choice) {
    using Ratios = AutoDesignRun::AspectRatios;
    using GlobalDefs::EnumAspectRatio;
    for (const auto& child : page.Children()) {
        const auto zone = std::dynamic_pointer_cast<DropZone>(child);
        if (!zone)
            continue;
        const bool accent = zone->ImageFrames().size() == 1 && zone->Fill();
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

// The page's ordinary zones, left page first, top to bottom.
std::vector<std::shared_ptr<DropZone>> ZonesInReadingOrder(const AlbumPage& page) {
    std::vector<std::shared_ptr<DropZone>> zones;
    for (const auto& child : page.Children())
        if (auto zone = std::dynamic_pointer_cast<DropZone>(child); zone && !zone->BackgroundDZ())
            zones.push_back(std::move(zone));
    std::stable_sort(zones.begin(), zones.end(), [](const auto& a, const auto& b) {
        return a->LeftPercent() != b->LeftPercent() ? a->LeftPercent() < b->LeftPercent()
                                                    : a->TopPercent() < b->TopPercent();
    });
    return zones;
}

// A zone of one frame beside others is a large frame, the main image's or a page's.
bool IsLargeFrame(const DropZone& zone, std::size_t zones) {
    return zones > 1 && zone.ImageFrames().size() == 1;
}

void Relayout(AlbumPage& page, const std::vector<std::shared_ptr<DropZone>>& zones) {
    // Frames take the shape of the photographs they now hold.
    for (const auto& zone : zones) {
        zone->LayoutChanged();
        PlacedZone::AutoChooseRowsColumns(*zone, page.shared_from_this());
    }
}

// The photographs of the page's ordinary frames put in capture order (left page before right,
// each zone's frames in their order); large frames keep theirs. The layout deals photographs to
// its zones by turns.
void KeepCaptureOrder(AlbumPage& page, const AutoDesignRun::ImageList& captureOrder) {
    const auto zones = ZonesInReadingOrder(page);
    std::vector<std::shared_ptr<ImageFrame>> frames;
    std::vector<std::shared_ptr<Image>> placed;
    for (const auto& zone : zones) {
        if (IsLargeFrame(*zone, zones.size()))
            continue;
        for (const auto& frame : zone->ImageFrames())
            if (auto image = frame->GetImage()) {
                frames.push_back(frame);
                placed.push_back(std::move(image));
            }
    }
    const auto rank = [&](const std::shared_ptr<Image>& image) {
        return std::find(captureOrder.begin(), captureOrder.end(), image) - captureOrder.begin();
    };
    std::stable_sort(placed.begin(), placed.end(),
                     [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
    bool moved = false;
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i]->GetImage() != placed[i]) {
            frames[i]->SetImage(placed[i]);
            moved = true;
        }
    if (moved)
        Relayout(page, zones);
}

// A frame holding a photograph, with the size it prints at.
struct PrintedFrame {
    std::shared_ptr<ImageFrame> frame;
    double width = 0;
    double height = 0;
    double Area() const { return width * height; }
};

// The photographs' frames of the page's ordinary zones at their printed size, largest first.
std::vector<PrintedFrame> PhotoFramesBySize(const std::shared_ptr<AlbumPage>& page) {
    std::vector<PrintedFrame> frames;
    FramesAtPrintSize::ForEach(page, [&](const PlacedZone& zone, const PlacedFrame& frame) {
        const auto image = frame.Frame()->GetImage();
        if (zone.Zone()->BackgroundDZ() || !image || image->IsPattern())
            return;
        const double scale = frame.Frame()->Scale();
        frames.push_back({frame.Frame(), frame.Width() * scale, frame.Height() * scale});
    });
    std::stable_sort(frames.begin(), frames.end(),
                     [](const auto& a, const auto& b) { return a.Area() > b.Area(); });
    return frames;
}

// Frames take the shapes of the photographs they are given, so the sizes are measured again
// after a round of exchanges; a few rounds settle every page met so far.
constexpr int kSharpRounds = 3;

// A photograph that would print soft in its frame gives the frame up to one from a smaller frame
// of the page that prints sharp there: the best scored, the first of equal ones. Capture order
// gives way to sharpness.
void SharpPhotosInLargerFrames(const std::shared_ptr<AlbumPage>& page) {
    for (int round = 0; round < kSharpRounds; ++round) {
        auto frames = PhotoFramesBySize(page);
        bool exchanged = false;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const auto& large = frames[i];
            const auto soft = large.frame->GetImage();
            if (AutoDesignRun::SharpAt(*soft, large.width, large.height))
                continue;
            const PrintedFrame* best = nullptr;
            int bestScore = 0;
            for (std::size_t j = i + 1; j < frames.size(); ++j) {
                const auto& smaller = frames[j];
                const auto candidate = smaller.frame->GetImage();
                if (smaller.Area() >= large.Area() ||
                    !AutoDesignRun::SharpAt(*candidate, large.width, large.height))
                    continue;
                if (const int score = AutoDesignRun::MainScore(*candidate); !best || score > bestScore) {
                    best = &smaller;
                    bestScore = score;
                }
            }
            if (!best)
                continue;
            large.frame->SetImage(best->frame->GetImage());
            best->frame->SetImage(soft);
            exchanged = true;
        }
        if (!exchanged)
            return;
        // Laid out again at print size by the next measuring, and on screen when next drawn.
        for (const auto& zone : ZonesInReadingOrder(*page))
            zone->LayoutChanged();
    }
}

// The photographs that print soft in the frames of the page as it is laid out now.
AutoDesignRun::ImageList SoftPhotographs(const std::shared_ptr<AlbumPage>& page) {
    AutoDesignRun::ImageList soft;
    for (const auto& printed : PhotoFramesBySize(page))
        if (const auto image = printed.frame->GetImage();
            !AutoDesignRun::SharpAt(*image, printed.width, printed.height))
            soft.push_back(image);
    return soft;
}

// The page's photographs in capture order, the frames shaped as chosen, sharp photographs in the
// larger frames, once the page has been laid out.
void ArrangeLaidOutPage(const std::shared_ptr<AlbumPage>& page, const AutoDesignRun::ImageList& images,
                        const AutoDesignRun::Choices& choices) {
    KeepCaptureOrder(*page, images);
    ApplyAspectRatios(*page, choices.Ratios);
    SharpPhotosInLargerFrames(page);
}

// Random layouts tried again when the first leaves a photograph soft, before the layouts without
// a main frame are tried.
constexpr int kLayoutRetries = 4;

// Lays a page out around its main image, its photographs in capture order, its frames shaped as
// chosen, and sharp photographs in the larger frames. `pageWidth` x `pageHeight` is a page's
// printed size, the least a main frame is. With `leaveOutSoft`, a layout leaving a photograph
// soft is tried again at random, then the layouts without a main frame (their frames share the
// page evenly); a photograph still soft in the layout that leaves fewest so is taken off the page
// and the page laid out anew with the others, until every one prints sharp. Answers the
// photographs taken off.
AutoDesignRun::ImageList LayOutPage(const std::shared_ptr<AlbumPage>& page, AutoDesignRun::ImageList images,
                                    const AutoDesignRun::Choices& choices, double pageWidth,
                                    double pageHeight, bool leaveOutSoft) {
    const bool signingBook = choices.DesignStyle == AutoDesignRun::Style::SigningBook;
    const auto fold = AlbumPage::FoldRule::FramesKeepToTheirPage;
    AutoDesignRun::ImageList leftOut;
    for (;;) {
        const auto mainImage = AutoDesignRun::ChooseMainImage(images, pageWidth, pageHeight);
        const bool strongMain = mainImage && AutoDesignRun::MainScore(*mainImage) > 4;
        const auto randomLayout = [&] {
            page->AutoSelectLayout(mainImage, strongMain, signingBook, fold);
            ArrangeLaidOutPage(page, images, choices);
        };
        randomLayout();
        auto soft = leaveOutSoft ? SoftPhotographs(page) : AutoDesignRun::ImageList();
        for (int retry = 0; retry < kLayoutRetries && !soft.empty(); ++retry) {
            randomLayout();
            soft = SoftPhotographs(page);
        }
        if (!soft.empty() && images.size() > 1) {
            std::optional<GlobalDefs::EnumPageLayoutPreset> even;
            std::size_t fewest = 0;
            for (const auto preset : page->LayoutChoices(true, true, false, signingBook, fold)) {
                if (page->AutoLayout(preset, nullptr))
                    continue; // a main frame takes a page
                ArrangeLaidOutPage(page, images, choices);
                if (const auto count = SoftPhotographs(page).size(); !even || count < fewest) {
                    fewest = count;
                    even = preset;
                }
                if (fewest == 0)
                    break;
            }
            if (even) {
                page->AutoLayout(*even, nullptr);
                ArrangeLaidOutPage(page, images, choices);
            } else {
                randomLayout();
            }
            soft = SoftPhotographs(page);
        }
        page->SetThumbnail(nullptr);
        if (soft.empty())
            return leftOut;
        // Taken off, the page laid out anew from a zone of the others, as the design first gave it.
        std::erase_if(images, [&](const auto& image) {
            return std::find(soft.begin(), soft.end(), image) != soft.end();
        });
        leftOut.insert(leftOut.end(), soft.begin(), soft.end());
        page->SetChildren({});
        if (images.empty())
            return leftOut;
        auto zone = std::make_shared<DropZone>();
        for (const auto& image : images)
            zone->AddImage(image);
        zone->SetPageId(page->Id());
        page->AddChild(zone);
    }
}

// The smallest frame any automatic layout of the album's spreads gives a photograph, in print
// pixels squared: every layout the design draws from, laid out with the most photographs a spread
// holds, landscapes and portraits by turns. Nothing for an album without a print size.
double SmallestFrameArea(Album& album, bool signingBook) {
    const auto owner = std::dynamic_pointer_cast<Album>(album.weak_from_this().lock());
    if (!owner || !album.PrintSize())
        return 0;
    const auto page = std::make_shared<AlbumPage>(album.Id());
    page->SetParentAlbum(owner);
    const auto zone = DropZone::Create(0, 0, 1, 1, page->Id());
    for (int i = 0; i < 2 * AutoDesignRun::kMostImagesPerPage; ++i) {
        auto standIn = std::make_shared<Image>();
        standIn->SetOriginalSize(i % 2 == 0 ? 3000 : 2000, i % 2 == 0 ? 2000 : 3000);
        zone->AddImage(standIn);
    }
    page->AddChild(zone);
    double smallest = 0;
    for (const auto preset :
         page->LayoutChoices(true, true, false, signingBook, AlbumPage::FoldRule::FramesKeepToTheirPage)) {
        page->AutoLayout(preset, nullptr);
        FramesAtPrintSize::ForEach(page, [&](const PlacedZone&, const PlacedFrame& frame) {
            const double scale = frame.Frame()->Scale();
            const double area = frame.Width() * scale * frame.Height() * scale;
            if (frame.Frame()->GetImage() && area > 0 && (smallest == 0 || area < smallest))
                smallest = area;
        });
    }
    return smallest;
}

// Whether the photograph covers a frame of its own shape and of that area sharp.
bool SharpInFrameOfArea(const Image& image, double area) {
    const double width = image.OriginalWidth();
    const double height = image.OriginalHeight();
    if (width <= 0 || height <= 0)
        return true;
    const double frameWidth = std::sqrt(area * width / height);
    return AutoDesignRun::SharpAt(image, frameWidth, frameWidth * height / width);
}

// Leaves out the photographs that print soft even in the smallest frame of the album's layouts, as
// damaged ones are left out, while the pool holds any that prints sharp there; how many it left out.
// Nothing when no photograph of the pool prints sharp even there (or the album has no print size
// to measure by): the design then places them as they come.
std::optional<int> LeaveOutTooSmall(AutoDesignRun::ImageList& pool, Album& album, bool signingBook) {
    const double smallest = SmallestFrameArea(album, signingBook);
    if (smallest <= 0)
        return std::nullopt;
    const auto tooSmall = [&](const auto& image) { return !SharpInFrameOfArea(*image, smallest); };
    if (std::all_of(pool.begin(), pool.end(), tooSmall))
        return std::nullopt;
    const auto before = pool.size();
    std::erase_if(pool, tooSmall);
    return static_cast<int>(before - pool.size());
}

// Takes the photographs that print soft in the cover's frames off it, until those left print
// sharp; the ungrouped ones go back to the pool, for a spread's smaller frames. Answers how many
// photographs the cover keeps.
int KeepSharpOnCover(const std::shared_ptr<AlbumPage>& cover, AutoDesignRun::ImageList& pool) {
    for (;;) {
        const auto soft = SoftPhotographs(cover);
        const auto zones = ZonesInReadingOrder(*cover);
        if (zones.empty())
            return 0;
        const auto& zone = zones.front();
        if (soft.empty())
            return static_cast<int>(zone->ImageFrames().size());
        for (const auto& image : soft) {
            zone->RemoveImage(image);
            if (image->Groups().empty())
                pool.push_back(image);
        }
        if (zone->ImageFrames().empty()) {
            cover->SetChildren({});
            return 0;
        }
        zone->LayoutChanged();
        cover->SetThumbnail(nullptr);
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

bool AutoDesignRun::SharpAt(const Image& image, double width, double height) {
    return ImageFrame::Enlargement(image, width, height) <= ImageFrame::kSharpEnlargement;
}

std::shared_ptr<Image> AutoDesignRun::ChooseMainImage(const ImageList& images, double width, double height) {
    const bool anySharp = std::any_of(images.begin(), images.end(),
                                      [&](const auto& image) { return SharpAt(*image, width, height); });
    std::shared_ptr<Image> main;
    int mainScore = 0;
    for (const auto& image : images) {
        if (anySharp && !SharpAt(*image, width, height))
            continue;
        if (const int score = MainScore(*image); score >= mainScore) {
            main = image;
            mainScore = score;
        }
    }
    return main;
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
        return page->PageType() == AlbumPage::kTypeSpread || !page->Children().empty();
    });
    if (anything && !approve())
        return false;
    for (auto n = album.Pages.size(); n-- > 0;) {
        auto& page = album.Pages[n];
        if (page->PageType() == AlbumPage::kTypeSpread) {
            album.Pages.erase(album.Pages.begin() + static_cast<std::ptrdiff_t>(n));
        } else if (!page->Children().empty()) {
            page->SetChildren({});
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
        // The cover is a page-sized frame: a photograph that would print soft there is passed
        // over while a larger one of the same score is at hand.
        const auto& coverPage = *album.Pages.front();
        std::vector<std::size_t> sharp;
        std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(sharp), [&](std::size_t i) {
            return SharpAt(*pool[i], coverPage.GetWidth(), coverPage.GetHeight());
        });
        if (!sharp.empty())
            candidates = std::move(sharp);
        const auto chosen = candidates[static_cast<std::size_t>(
            Random::Shared().InRange(0, static_cast<int>(candidates.size()) - 1))];
        cover.push_back(pool[chosen]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(chosen));
    }
    auto& page = *album.Pages.front();
    auto zone = DropZone::Create(0, 0, 1, 1, page.Id());
    zone->SetFill(true);
    for (auto image = cover.rbegin(); image != cover.rend(); ++image)
        zone->AddImage(*image);
    page.AddChild(zone);
    page.SetThumbnail(nullptr);
    return static_cast<int>(zone->ImageFrames().size());
}

AutoDesignRun::Result AutoDesignRun::Design(ProjectManager& projects, Album& album, const Choices& choices,
                                            const Approval& approval) {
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

    auto pool = ImagePool::GetImages(projects, choices.Filter);
    const auto tooSmall = LeaveOutTooSmall(pool, album, choices.DesignStyle == Style::SigningBook);
    // While the shoot holds photographs that print sharp, no frame of the design is given one that
    // would not.
    const bool leaveOutSoft = tooSmall.has_value();
    result.TooSmall = tooSmall.value_or(0);
    if (result.TooSmall > 0)
        AppLog::Info(kSender,
                     std::to_string(result.TooSmall) +
                         " photographs left out: too small to print sharp in any frame of the album");
    int totalImages = choices.TotalImages;
    if (hasCover) {
        result.CoverImages = PopulateCover(album, pool);
        if (leaveOutSoft && result.CoverImages > 0)
            result.CoverImages = KeepSharpOnCover(album.Pages.front(), pool);
        totalImages -= result.CoverImages;
    }

    std::vector<std::int32_t> groupIds;
    std::vector<double> groupTimes;
    const auto before = static_cast<int>(pool.size());
    auto groups = CaptureTimeClustering::AnalyzeGroups(projects.ImageGroups(), pool, groupIds, groupTimes);
    const int groupedCount = before - static_cast<int>(pool.size());
    const int spreadCount = passCount - static_cast<int>(groupTimes.size());

    const auto order = ImagePool::SortImagesByRating(pool);
    const int available = static_cast<int>(order.size());
    const int surplus = std::min(available - (totalImages - groupedCount), available);
    if (surplus > 0)
        ImagePool::RemoveLowRatingImages(pool, order, surplus);

    // The time runs fill the spreads the groups leave, a single first or last page holding half
    // of what a spread holds; no page holds more than kMostImagesPerPage, the least wanted
    // images giving way.
    std::vector<int> weights(static_cast<std::size_t>(std::max(spreadCount, 0)), 2);
    if (kept >= 2 && !weights.empty()) {
        weights.front() = 1;
        weights.back() = 1;
    }
    const auto room =
        static_cast<std::size_t>(std::accumulate(weights.begin(), weights.end(), 0) * kMostImagesPerPage);
    if (!weights.empty() && pool.size() > room)
        ImagePool::RemoveLowRatingImages(pool, ImagePool::SortImagesByRating(pool),
                                         static_cast<int>(pool.size() - room));

    const auto positions = CaptureTimeClustering::AnalyzeImageDates(pool, groupTimes);
    const auto runs = CaptureTimeClustering::EvenNaturalRuns(positions, weights, kMostImagesPerPage);

    std::size_t imageCursor = 0;
    std::size_t groupCursor = 0;
    std::size_t runCursor = 0;
    bool firstPageReused = false;
    const int lastPass = passCount - 1;
    const auto size = album.PrintSize();
    // A main frame is a page's size at least: half the spread.
    const double pageWidth = size ? size->PixelWidth() / 2.0 : 0.0;
    const double pageHeight = size ? size->PixelHeight() : 0.0;
    for (int s = 0; s <= lastPass; ++s) {
        auto zone = std::make_shared<DropZone>();
        ImageList images;
        const bool poolUsedUp = imageCursor >= pool.size();
        if (poolUsedUp ||
            (groupCursor < groupTimes.size() && groupTimes[groupCursor] < positions[imageCursor])) {
            if (groupCursor < groupIds.size())
                images = groups[groupIds[groupCursor++]];
        } else {
            const std::size_t end = runCursor + 1 < runs.size() ? runs[runCursor + 1] : pool.size();
            while (imageCursor < pool.size() && (runCursor + 1 >= weights.size() || imageCursor < end))
                images.push_back(pool[imageCursor++]);
            ++runCursor;
        }

        // In capture order; the layout picks the main image among them.
        for (const auto& image : images)
            zone->AddImage(image);

        std::shared_ptr<AlbumPage> page;
        if (s == 0 && kept >= 2) {
            page = album.Pages[insertion - 1];
            firstPageReused = true;
        } else if (firstPageReused && s == lastPass && insertion < album.Pages.size()) {
            page = album.Pages[insertion];
        } else {
            page = std::make_shared<AlbumPage>(album.Id());
            album.InsertPage(insertion++, page);
        }
        page->SetProjectItemId(album.Id());
        zone->SetPageId(page->Id());
        page->AddChild(zone);
        const auto leftOut = LayOutPage(page, images, choices, pageWidth, pageHeight, leaveOutSoft);
        if (!leftOut.empty())
            AppLog::Info(kSender, std::to_string(leftOut.size()) + " photographs left out of pass " +
                                      std::to_string(s + 1) +
                                      ": too small to print sharp in any of the frames tried there");
        result.TooSmall += static_cast<int>(leftOut.size());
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
