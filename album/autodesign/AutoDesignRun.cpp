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

// The page's photographs in capture order, the frames shaped as chosen (unless `asLaidOut`: as
// the layout made them), sharp photographs in the larger frames, once the page has been laid out.
void ArrangeLaidOutPage(const std::shared_ptr<AlbumPage>& page, const AutoDesignRun::ImageList& images,
                        const AutoDesignRun::Choices& choices, bool asLaidOut = false) {
    KeepCaptureOrder(*page, images);
    if (!asLaidOut)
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
            // Mixed frame shapes may leave a zone as the layout made it, which is how the layouts
            // without a main frame are measured for the photographs a spread needs.
            const bool mayKeepShapes = choices.Ratios == AutoDesignRun::AspectRatios::Mixed;
            std::optional<std::pair<GlobalDefs::EnumPageLayoutPreset, bool>> even;
            std::size_t fewest = 0;
            for (const auto preset : page->LayoutChoices(true, true, false, signingBook, fold)) {
                for (const bool asLaidOut : {false, true}) {
                    if (asLaidOut && !mayKeepShapes)
                        continue;
                    if (page->AutoLayout(preset, nullptr))
                        break; // a main frame takes a page
                    ArrangeLaidOutPage(page, images, choices, asLaidOut);
                    soft = SoftPhotographs(page);
                    if (!even || soft.size() < fewest) {
                        fewest = soft.size();
                        even = std::make_pair(preset, asLaidOut);
                    }
                    if (fewest == 0)
                        break;
                }
                if (even && fewest == 0)
                    break;
            }
            if (!even) {
                randomLayout();
            } else if (fewest > 0) {
                page->AutoLayout(even->first, nullptr);
                ArrangeLaidOutPage(page, images, choices, even->second);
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

// A spread of the album holding `count` stand-in photographs of three by two, upright or not, in
// one zone; nothing for an album without a print size.
std::shared_ptr<AlbumPage> StandInSpread(Album& album, int count, bool upright) {
    const auto owner = std::dynamic_pointer_cast<Album>(album.weak_from_this().lock());
    if (!owner || !album.PrintSize())
        return nullptr;
    const auto page = std::make_shared<AlbumPage>(album.Id());
    page->SetParentAlbum(owner);
    const auto zone = DropZone::Create(0, 0, 1, 1, page->Id());
    for (int i = 0; i < count; ++i) {
        auto standIn = std::make_shared<Image>();
        standIn->SetOriginalSize(upright ? 2000 : 3000, upright ? 3000 : 2000);
        zone->AddImage(standIn);
    }
    page->AddChild(zone);
    return page;
}

// A frame's size as it prints, in print pixels.
struct PrintedSize {
    double Width = 0;
    double Height = 0;
};

// The frames holding a photograph on the page as it prints.
std::vector<PrintedSize> PrintedFramesOf(const std::shared_ptr<AlbumPage>& page) {
    std::vector<PrintedSize> frames;
    FramesAtPrintSize::ForEach(page, [&](const PlacedZone&, const PlacedFrame& frame) {
        if (frame.Frame()->GetImage()) {
            const double scale = frame.Frame()->Scale();
            frames.push_back({frame.Width() * scale, frame.Height() * scale});
        }
    });
    return frames;
}

// The frames a spread of the album gives its photographs when it holds 1, 2, ...
// 2 * kMostImagesPerPage of them (index 0 for one), wide ones and upright ones: the layouts a
// spread falls back on when a photograph would print soft (those without a main frame, whose
// frames share the spread evenly; one frame across the spread for a photograph alone), laid out
// with that many photographs of three by two of the one shape, the layout whose largest frame is
// least. Empty for an album without a print size.
struct SpreadFrames {
    std::vector<PrintedSize> Wide;
    std::vector<PrintedSize> Upright;
};
std::vector<SpreadFrames> FramesByCount(Album& album, bool signingBook) {
    const auto fold = AlbumPage::FoldRule::FramesKeepToTheirPage;
    const auto largest = [](const std::vector<PrintedSize>& frames) {
        double area = 0;
        for (const auto& frame : frames)
            area = std::max(area, frame.Width * frame.Height);
        return area;
    };
    std::vector<SpreadFrames> counts;
    for (int count = 1; count <= 2 * AutoDesignRun::kMostImagesPerPage; ++count) {
        SpreadFrames spread;
        for (const bool upright : {false, true}) {
            const auto page = StandInSpread(album, count, upright);
            if (!page)
                return {};
            std::vector<PrintedSize> best;
            if (count == 1) {
                page->AutoSelectLayout(nullptr, false, signingBook, fold);
                best = PrintedFramesOf(page);
            } else {
                for (const auto preset : page->LayoutChoices(true, true, false, signingBook, fold))
                    if (!page->AutoLayout(preset, nullptr))
                        if (auto frames = PrintedFramesOf(page);
                            !frames.empty() && (best.empty() || largest(frames) < largest(best)))
                            best = std::move(frames);
            }
            (upright ? spread.Upright : spread.Wide) = std::move(best);
        }
        counts.push_back(std::move(spread));
    }
    return counts;
}

// The fewest photographs a spread must hold for the photograph to print sharp in every frame that
// the spread's fallback layout for that many photographs of its shape gives (FramesByCount), and
// for every larger count (a layout for more photographs may give larger frames than one for
// fewer). More than a spread holds for a photograph too small for this album's size; one when
// there are no frames to measure by.
int PhotographsASpreadNeeds(const Image& image, const std::vector<SpreadFrames>& framesByCount) {
    const bool upright = image.OriginalWidth() < image.OriginalHeight();
    int need = 1;
    for (std::size_t count = 0; count < framesByCount.size(); ++count) {
        const auto& frames = upright ? framesByCount[count].Upright : framesByCount[count].Wide;
        if (std::any_of(frames.begin(), frames.end(), [&](const PrintedSize& frame) {
                return !AutoDesignRun::SharpAt(image, frame.Width, frame.Height);
            }))
            need = static_cast<int>(count) + 2;
    }
    return need;
}

// How many runs the photographs, in capture order, can be cut into when each run (a spread) holds
// as many photographs as the neediest of them asks: a run closes as soon as it is full enough for
// all its photographs; what is left at the end joins the run before it.
int RunsThatPrintSharp(const std::vector<int>& needs) {
    int runs = 0;
    int size = 0;
    int need = 0;
    for (const int each : needs) {
        ++size;
        need = std::max(need, each);
        if (size >= need) {
            ++runs;
            size = 0;
            need = 0;
        }
    }
    return runs == 0 && size > 0 ? 1 : runs;
}

// Leaves out the photographs too small for this album's size: those that print soft in the frames
// a spread of its layouts gives even when it holds the most photographs it can
// (PhotographsASpreadNeeds), as damaged ones are left out, while the pool holds any that prints
// sharp there; how many it left out. Nothing when no photograph of the pool prints sharp even there
// (or the album has no print size to measure by): the design then places them as they come.
std::optional<int> LeaveOutTooSmall(AutoDesignRun::ImageList& pool,
                                    const std::vector<SpreadFrames>& framesByCount) {
    if (framesByCount.empty())
        return std::nullopt;
    const auto tooSmall = [&](const auto& image) {
        return PhotographsASpreadNeeds(*image, framesByCount) > 2 * AutoDesignRun::kMostImagesPerPage;
    };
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
    const bool signingBook = choices.DesignStyle == Style::SigningBook;
    const auto framesByCount = FramesByCount(album, signingBook);
    const auto tooSmall = LeaveOutTooSmall(pool, framesByCount);
    // While the shoot holds photographs that print sharp, no frame of the design is given one that
    // would not.
    const bool leaveOutSoft = tooSmall.has_value();
    result.TooSmall = tooSmall.value_or(0);
    if (result.TooSmall > 0)
        AppLog::Info(
            kSender,
            std::to_string(result.TooSmall) +
                " photographs left out: too small to print sharp in any frame of the album's spreads");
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
    // images giving way. Every run holds as many photographs as its neediest one asks to print
    // sharp (a small photograph prints sharp only in the smaller frames of a fuller spread), and
    // one at least: when the photographs cannot fill the spreads asked for so, they fill as many
    // as they can, in capture order, and the rest are not made.
    const auto weightsOf = [&](int spreads) {
        std::vector<int> weights(static_cast<std::size_t>(std::max(spreads, 0)), 2);
        if (kept >= 2 && !weights.empty()) {
            weights.front() = 1;
            weights.back() = 1;
        }
        return weights;
    };
    const auto roomOf = [](const std::vector<int>& weights) {
        return static_cast<std::size_t>(std::accumulate(weights.begin(), weights.end(), 0) *
                                        kMostImagesPerPage);
    };
    auto weights = weightsOf(spreadCount);
    if (!weights.empty() && pool.size() > roomOf(weights))
        ImagePool::RemoveLowRatingImages(pool, ImagePool::SortImagesByRating(pool),
                                         static_cast<int>(pool.size() - roomOf(weights)));
    const auto positions = CaptureTimeClustering::AnalyzeImageDates(pool, groupTimes);
    std::vector<int> needs;
    for (const auto& image : pool)
        needs.push_back(leaveOutSoft ? PhotographsASpreadNeeds(*image, framesByCount) : 1);
    // Fewer spreads are made only while they still hold every photograph chosen.
    int fewest = std::min(spreadCount, kept >= 2 ? 2 : 1);
    while (fewest < spreadCount && roomOf(weightsOf(fewest)) < pool.size())
        ++fewest;
    int spreads = std::min(spreadCount, std::max(fewest, RunsThatPrintSharp(needs) + 1));
    std::vector<std::size_t> runs;
    for (;; --spreads) {
        weights = weightsOf(spreads);
        if (auto cut =
                CaptureTimeClustering::EvenNaturalRuns(positions, weights, kMostImagesPerPage, needs)) {
            runs = std::move(*cut);
            break;
        }
        if (spreads <= fewest) {
            // Even the fewest spreads leave a photograph too few companions to print sharp: it is
            // laid out where it comes, and taken off its page if it prints soft there.
            runs = CaptureTimeClustering::EvenNaturalRuns(positions, weights, kMostImagesPerPage).value();
            break;
        }
    }
    if (spreads < spreadCount) {
        AppLog::Info(kSender, std::to_string(pool.size()) + " photographs fill " + std::to_string(spreads) +
                                  " of the " + std::to_string(spreadCount) +
                                  " time runs asked for, printing sharp");
        passCount -= spreadCount - spreads;
    }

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
        bool inserted = false;
        if (s == 0 && kept >= 2) {
            page = album.Pages[insertion - 1];
            firstPageReused = true;
        } else if (firstPageReused && s == lastPass && insertion < album.Pages.size()) {
            page = album.Pages[insertion];
        } else {
            page = std::make_shared<AlbumPage>(album.Id());
            album.InsertPage(insertion++, page);
            inserted = true;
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
        const int placed = static_cast<int>(images.size() - leftOut.size());
        if (placed == 0 && inserted) {
            // A spread left without a photograph is not made: a blank spread is never delivered.
            album.Pages.erase(album.Pages.begin() + static_cast<std::ptrdiff_t>(--insertion));
            continue;
        }
        result.Placed += placed;
        if (placed > 0)
            result.PagesFilled += page->PageType() == AlbumPage::kTypeSpread ? 2 : 1;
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
