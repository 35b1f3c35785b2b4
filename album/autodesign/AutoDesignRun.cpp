#include "album/autodesign/AutoDesignRun.h"

#include "album/autodesign/CaptureTimeClustering.h"
#include "album/autodesign/ImagePool.h"
#include "album/model/Album.h"
#include "album/model/AlbumPage.h"
#include "album/model/PageLayoutPresets.h"
#include "canvas/design/FramesAtPrintSize.h"
#include "core/extensions/ImageRecordExtensions.h"
#include "core/log/AppLog.h"
#include "core/math/Random.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PagePlacement.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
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
    const PageWrite write;
    zone.SetFill(fill, write);
    zone.SetAspectRatio(ratio, write);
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
    const PageWrite write;
    // Frames take the shape of the photographs they now hold.
    for (const auto& zone : zones) {
        zone->LayoutChanged();
        PlacedZone::AutoChooseRowsColumns(*zone, page.shared_from_this(), write);
    }
}

// The photographs of the page's ordinary frames put in capture order (left page before right,
// each zone's frames in their order); large frames keep theirs. The layout deals photographs to
// its zones by turns.
void KeepCaptureOrder(AlbumPage& page, const AutoDesignRun::ImageList& captureOrder) {
    const PageWrite write;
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
            frames[i]->SetImage(placed[i], write);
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
    const PageWrite write;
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
            large.frame->SetImage(best->frame->GetImage(), write);
            best->frame->SetImage(soft, write);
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

constexpr auto kKeepToTheirPage = AlbumPage::FoldRule::FramesKeepToTheirPage;

// How the design lays a page out: its frames shaped as chosen, a main frame a page's printed size
// at least (`PageWidth` x `PageHeight`), and with `LeaveOutSoft` no photograph left printing soft.
struct LayoutRule {
    const AutoDesignRun::Choices& Choices;
    double PageWidth = 0;
    double PageHeight = 0;
    bool LeaveOutSoft = false;
    bool SigningBook() const { return Choices.DesignStyle == AutoDesignRun::Style::SigningBook; }
};

// A photograph alone on a spread is laid across it in one filled frame; an upright one would
// show only its middle third there, so its frame takes the photograph's own shape, as high as the
// spread, in the middle of it (so neither page is left blank).
void GiveUprightAloneItsShape(AlbumPage& page) {
    const PageWrite write;
    const auto zones = ZonesInReadingOrder(page);
    if (zones.size() != 1)
        return;
    const auto& zone = zones.front();
    if (zone->ImageFrames().size() != 1 || !zone->Fill() || zone->WidthPercent() < 1)
        return;
    const auto image = zone->ImageFrames().front()->GetImage();
    if (!image || image->Width() >= image->Height())
        return;
    zone->SetFill(false, write);
    zone->SetAspectRatio(GlobalDefs::EnumAspectRatio::Original, write);
    zone->LayoutChanged();
}

// One layout of the page drawn at random around its main image, its photographs arranged.
void LayOutAroundMainImage(const std::shared_ptr<AlbumPage>& page, const AutoDesignRun::ImageList& images,
                           const LayoutRule& rule) {
    const auto mainImage = AutoDesignRun::ChooseMainImage(images, rule.PageWidth, rule.PageHeight);
    const bool strongMain = mainImage && AutoDesignRun::MainScore(*mainImage) > 4;
    page->AutoSelectLayout(mainImage, strongMain, rule.SigningBook(), kKeepToTheirPage);
    ArrangeLaidOutPage(page, images, rule.Choices);
    GiveUprightAloneItsShape(*page);
}

// A layout around the main image, drawn again a few times while it leaves a photograph soft (with
// `LeaveOutSoft`); answers the photographs the last one leaves soft.
AutoDesignRun::ImageList LayOutAtRandom(const std::shared_ptr<AlbumPage>& page,
                                        const AutoDesignRun::ImageList& images, const LayoutRule& rule) {
    LayOutAroundMainImage(page, images, rule);
    auto soft = rule.LeaveOutSoft ? SoftPhotographs(page) : AutoDesignRun::ImageList();
    for (int retry = 0; retry < kLayoutRetries && !soft.empty(); ++retry) {
        LayOutAroundMainImage(page, images, rule);
        soft = SoftPhotographs(page);
    }
    return soft;
}

// Lays the page out in the layout without a main frame (its frames share the page evenly) that
// leaves fewest photographs soft, or around its main image again when every layout has one;
// answers the photographs left soft.
AutoDesignRun::ImageList LayOutEvenly(const std::shared_ptr<AlbumPage>& page,
                                      const AutoDesignRun::ImageList& images, const LayoutRule& rule) {
    // Mixed frame shapes may leave a zone as the layout made it, which is how the layouts
    // without a main frame are measured for the photographs a spread needs.
    const bool mayKeepShapes = rule.Choices.Ratios == AutoDesignRun::AspectRatios::Mixed;
    std::optional<std::pair<GlobalDefs::EnumPageLayoutPreset, bool>> even;
    std::size_t fewest = 0;
    for (const auto preset : page->LayoutChoices(true, true, false, rule.SigningBook(), kKeepToTheirPage)) {
        if (PresetHasMainZone(preset))
            continue; // a main frame takes a page
        for (const bool asLaidOut : {false, true}) {
            if (asLaidOut && !mayKeepShapes)
                continue;
            page->AutoLayout(preset, nullptr);
            ArrangeLaidOutPage(page, images, rule.Choices, asLaidOut);
            if (const auto soft = SoftPhotographs(page).size(); !even || soft < fewest) {
                fewest = soft;
                even = std::make_pair(preset, asLaidOut);
            }
            if (fewest == 0)
                break;
        }
        if (even && fewest == 0)
            break;
    }
    if (!even) {
        LayOutAroundMainImage(page, images, rule);
    } else if (fewest > 0) {
        page->AutoLayout(even->first, nullptr);
        ArrangeLaidOutPage(page, images, rule.Choices, even->second);
    }
    return SoftPhotographs(page);
}

// A zone of the design's first giving: the photographs in capture order, the layout picking the
// main image among them.
std::shared_ptr<DropZone> ZoneHolding(PersistenceManager& engine, const AutoDesignRun::ImageList& images) {
    const PageWrite write;
    auto zone = std::make_shared<DropZone>(engine);
    for (const auto& image : images)
        zone->AddImage(image, write);
    return zone;
}

void PutOnPage(const std::shared_ptr<AlbumPage>& page, const std::shared_ptr<DropZone>& zone) {
    const PageWrite write;
    zone->SetPageId(page->Id(), write);
    page->AddChild(zone, write);
}

// Lays a page out around its main image, its photographs in capture order, its frames shaped as
// chosen, and sharp photographs in the larger frames. With `LeaveOutSoft`, a layout leaving a
// photograph soft is tried again at random, then the layouts without a main frame; a photograph
// still soft in the layout that leaves fewest so is taken off the page and the page laid out anew
// with the others, until every one prints sharp. Answers the photographs taken off.
AutoDesignRun::ImageList LayOutPage(const std::shared_ptr<AlbumPage>& page, AutoDesignRun::ImageList images,
                                    const LayoutRule& rule) {
    AutoDesignRun::ImageList leftOut;
    for (;;) {
        auto soft = LayOutAtRandom(page, images, rule);
        if (!soft.empty() && images.size() > 1)
            soft = LayOutEvenly(page, images, rule);
        page->SetThumbnail(nullptr);
        if (soft.empty())
            return leftOut;
        // Taken off, the page laid out anew from a zone of the others, as the design first gave it.
        std::erase_if(images, [&](const auto& image) {
            return std::find(soft.begin(), soft.end(), image) != soft.end();
        });
        leftOut.insert(leftOut.end(), soft.begin(), soft.end());
        page->SetChildren({}, PageWrite{});
        if (images.empty())
            return leftOut;
        PutOnPage(page, ZoneHolding(page->Engine(), images));
    }
}

// A spread of the album holding `count` stand-in photographs of three by two, upright or not, in
// one zone; nothing for an album without a print size.
std::shared_ptr<AlbumPage> StandInSpread(Album& album, int count, bool upright) {
    const PageWrite write;
    const auto owner = std::dynamic_pointer_cast<Album>(album.weak_from_this().lock());
    if (!owner || !album.PrintSize())
        return nullptr;
    const auto page = std::make_shared<AlbumPage>(album.Engine(), album.Id());
    page->SetParentAlbum(owner);
    const auto zone = DropZone::Create(page->Engine(), 0, 0, 1, 1, page->Id());
    for (int i = 0; i < count; ++i) {
        auto standIn = std::make_shared<Image>(StoredNowhere{}, Guid());
        standIn->SetOriginalSize(upright ? 2000 : 3000, upright ? 3000 : 2000);
        zone->AddImage(standIn, write);
    }
    page->AddChild(zone, write);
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
// frames share the spread evenly; for a photograph alone one frame across the spread, of its own
// shape for an upright one), laid out
// with that many photographs of three by two of the one shape, the layout whose largest frame is
// least. Empty for an album without a print size.
// Kept as the widest and the tallest of each shape's frames: a photograph's enlargement in a frame
// is the larger of its two ratios, so it prints sharp in every frame when it does in one of that
// width and that height.
struct FramesReach {
    bool Any = false;
    PrintedSize Largest;
};
struct SpreadFrames {
    FramesReach Wide;
    FramesReach Upright;
};
FramesReach ReachOf(const std::vector<PrintedSize>& frames) {
    FramesReach reach{.Any = !frames.empty()};
    for (const auto& frame : frames) {
        reach.Largest.Width = std::max(reach.Largest.Width, frame.Width);
        reach.Largest.Height = std::max(reach.Largest.Height, frame.Height);
    }
    return reach;
}
std::vector<SpreadFrames> FramesByCount(Album& album, bool signingBook) {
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
                page->AutoSelectLayout(nullptr, false, signingBook, kKeepToTheirPage);
                GiveUprightAloneItsShape(*page);
                best = PrintedFramesOf(page);
            } else {
                for (const auto preset :
                     page->LayoutChoices(true, true, false, signingBook, kKeepToTheirPage)) {
                    if (PresetHasMainZone(preset))
                        continue;
                    page->AutoLayout(preset, nullptr);
                    if (auto frames = PrintedFramesOf(page);
                        !frames.empty() && (best.empty() || largest(frames) < largest(best)))
                        best = std::move(frames);
                }
            }
            (upright ? spread.Upright : spread.Wide) = ReachOf(best);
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
        const auto& reach = upright ? framesByCount[count].Upright : framesByCount[count].Wide;
        if (reach.Any && !AutoDesignRun::SharpAt(image, reach.Largest.Width, reach.Largest.Height))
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
    const PageWrite write;
    for (;;) {
        const auto soft = SoftPhotographs(cover);
        const auto zones = ZonesInReadingOrder(*cover);
        if (zones.empty())
            return 0;
        const auto& zone = zones.front();
        if (soft.empty())
            return static_cast<int>(zone->ImageFrames().size());
        for (const auto& image : soft) {
            zone->RemoveImage(image, write);
            if (image->Groups().empty())
                pool.push_back(image);
        }
        if (zone->ImageFrames().empty()) {
            cover->SetChildren({}, write);
            return 0;
        }
        zone->LayoutChanged();
        cover->SetThumbnail(nullptr);
    }
}

// The pages the design makes: those asked for, held to the print size's maximum when it has one.
int PagesWithinPrintSize(Album& album, int asked) {
    const auto size = album.PrintSize();
    if (!size || size->MaxPages <= 0 || asked <= size->MaxPages)
        return asked;
    AppLog::Info(kSender, "Auto design limited to " + std::to_string(size->MaxPages) + " pages of " +
                              std::to_string(asked) + " asked for by the print size");
    return size->MaxPages;
}

// The pages clearing the album kept, which the design works round: the cover alone (one page),
// the first and last single pages (two), or the cover and both (three).
struct KeptPages {
    bool HasCover = false;
    // The first and the last pass fill the single pages, half a spread each: one pass more.
    bool SinglePages = false;
    std::size_t Insertion = 0; // where the first designed spread goes
};

KeptPages KeptPagesOf(const Album& album) {
    const auto kept = album.Pages.size();
    KeptPages pages{.HasCover = kept == 1 || kept >= 3, .SinglePages = kept >= 2};
    // The spreads go after the cover and the first single page, before the last.
    if (kept >= 3)
        pages.Insertion = 2;
    else if (kept >= 1)
        pages.Insertion = 1;
    return pages;
}

// Leaves out the photographs too small to print sharp in any frame of the album's spreads,
// counting them in the result; true while the pool holds photographs that print sharp, when no
// frame of the design is given one that would not.
bool LeaveOutAndCountTooSmall(AutoDesignRun::ImageList& pool, const std::vector<SpreadFrames>& framesByCount,
                              AutoDesignRun::Result& result) {
    const auto tooSmall = LeaveOutTooSmall(pool, framesByCount);
    result.TooSmall = tooSmall.value_or(0);
    if (result.TooSmall > 0)
        AppLog::Info(
            kSender,
            std::to_string(result.TooSmall) +
                " photographs left out: too small to print sharp in any frame of the album's spreads");
    return tooSmall.has_value();
}

// Fills the cover (keeping only photographs that print sharp there, with `leaveOutSoft`); answers
// how many photographs it holds.
int FillCover(Album& album, AutoDesignRun::ImageList& pool, bool leaveOutSoft) {
    const int placed = AutoDesignRun::PopulateCover(album, pool);
    return leaveOutSoft && placed > 0 ? KeepSharpOnCover(album.Pages.front(), pool) : placed;
}

// The kept image groups, each given a spread of its own, in time order; their photographs leave
// the pool.
struct KeptGroups {
    CaptureTimeClustering::GroupsByIndex Photographs;
    std::vector<std::int32_t> Ids;
    std::vector<double> Times;
    int Grouped = 0; // the photographs the groups took from the pool
};

KeptGroups KeptGroupsOf(ProjectManager& projects, AutoDesignRun::ImageList& pool) {
    KeptGroups groups;
    const auto before = static_cast<int>(pool.size());
    groups.Photographs =
        CaptureTimeClustering::AnalyzeGroups(projects.ImageGroups(), pool, groups.Ids, groups.Times);
    groups.Grouped = before - static_cast<int>(pool.size());
    return groups;
}

// Keeps the `wanted` best-rated photographs of the pool.
void KeepBestRated(AutoDesignRun::ImageList& pool, int wanted) {
    const auto order = ImagePool::SortImagesByRating(pool);
    const int available = static_cast<int>(order.size());
    const int surplus = std::min(available - wanted, available);
    if (surplus > 0)
        ImagePool::RemoveLowRatingImages(pool, order, surplus);
}

// Each time run's share of the photographs: a spread's two, or one for a single first or last page.
std::vector<int> RunWeights(int spreads, bool singlePages) {
    std::vector<int> weights(static_cast<std::size_t>(std::max(spreads, 0)), 2);
    if (singlePages && !weights.empty()) {
        weights.front() = 1;
        weights.back() = 1;
    }
    return weights;
}

// The most photographs runs of these weights hold.
std::size_t RoomOf(const std::vector<int>& weights) {
    return static_cast<std::size_t>(std::accumulate(weights.begin(), weights.end(), 0) *
                                    AutoDesignRun::kMostImagesPerPage);
}

// The pool's photographs cut into runs of neighbouring capture times, one for each spread the
// groups leave.
struct TimeRuns {
    std::vector<double> Positions;      // each photograph's place on the time axis
    std::vector<double> GroupPositions; // each kept group's
    std::vector<int> Weights;           // each run's share (RunWeights)
    std::vector<std::size_t> Starts;    // where each run starts in the pool
    int Spreads = 0;                    // the runs cut
};

// The runs the photographs are cut into, from `spreads` down to `fewest`: the most that let every
// photograph print sharp; when even the fewest leave a photograph too few companions to print
// sharp, it is laid out where it comes, and taken off its page if it prints soft there.
void CutSharpRuns(TimeRuns& runs, int spreads, int fewest, bool singlePages, const std::vector<int>& needs) {
    for (;; --spreads) {
        runs.Weights = RunWeights(spreads, singlePages);
        if (auto cut = CaptureTimeClustering::EvenNaturalRuns(runs.Positions, runs.Weights,
                                                              AutoDesignRun::kMostImagesPerPage, needs)) {
            runs.Starts = std::move(*cut);
            break;
        }
        if (spreads <= fewest) {
            runs.Starts = CaptureTimeClustering::EvenNaturalRuns(runs.Positions, runs.Weights,
                                                                 AutoDesignRun::kMostImagesPerPage)
                              .value();
            break;
        }
    }
    runs.Spreads = spreads;
}

// The time runs fill the spreads the groups leave, a single first or last page holding half of
// what a spread holds; no page holds more than kMostImagesPerPage, the least wanted images giving
// way. Every run holds as many photographs as its neediest one asks to print sharp (a small
// photograph prints sharp only in the smaller frames of a fuller spread), and one at least: when
// the photographs cannot fill the spreads asked for so, they fill as many as they can, in capture
// order, and the rest are not made. Without `framesByCount` every photograph is taken to print
// sharp anywhere.
TimeRuns CutIntoTimeRuns(AutoDesignRun::ImageList& pool, std::vector<double> groupTimes, int spreadCount,
                         bool singlePages, const std::vector<SpreadFrames>* framesByCount) {
    if (const auto weights = RunWeights(spreadCount, singlePages);
        !weights.empty() && pool.size() > RoomOf(weights))
        ImagePool::RemoveLowRatingImages(pool, ImagePool::SortImagesByRating(pool),
                                         static_cast<int>(pool.size() - RoomOf(weights)));
    TimeRuns runs;
    runs.Positions = CaptureTimeClustering::AnalyzeImageDates(pool, groupTimes);
    runs.GroupPositions = std::move(groupTimes);
    std::vector<int> needs;
    for (const auto& image : pool)
        needs.push_back(framesByCount ? PhotographsASpreadNeeds(*image, *framesByCount) : 1);
    // Fewer spreads are made only while they still hold every photograph chosen.
    int fewest = std::min(spreadCount, singlePages ? 2 : 1);
    while (fewest < spreadCount && RoomOf(RunWeights(fewest, singlePages)) < pool.size())
        ++fewest;
    CutSharpRuns(runs, std::min(spreadCount, std::max(fewest, RunsThatPrintSharp(needs) + 1)), fewest,
                 singlePages, needs);
    if (runs.Spreads < spreadCount)
        AppLog::Info(kSender, std::to_string(pool.size()) + " photographs fill " +
                                  std::to_string(runs.Spreads) + " of the " + std::to_string(spreadCount) +
                                  " time runs asked for, printing sharp");
    return runs;
}

// What each pass lays out, in time order: the next time run, or the next kept group when it comes
// before it (or no photograph is left for a run).
class PassContents {
public:
    PassContents(const AutoDesignRun::ImageList& pool, const TimeRuns& runs, KeptGroups& groups)
        : mPool(pool), mRuns(runs), mGroups(groups) {}

    AutoDesignRun::ImageList Next() {
        AutoDesignRun::ImageList images;
        const bool poolUsedUp = mImage >= mPool.size();
        if (poolUsedUp || (mGroup < mRuns.GroupPositions.size() &&
                           mRuns.GroupPositions[mGroup] < mRuns.Positions[mImage])) {
            if (mGroup < mGroups.Ids.size())
                images = mGroups.Photographs[mGroups.Ids[mGroup++]];
            return images;
        }
        const auto& starts = mRuns.Starts;
        const std::size_t end = mRun + 1 < starts.size() ? starts[mRun + 1] : mPool.size();
        while (mImage < mPool.size() && (mRun + 1 >= mRuns.Weights.size() || mImage < end))
            images.push_back(mPool[mImage++]);
        ++mRun;
        return images;
    }

    // The kept groups no pass took.
    std::vector<std::int32_t> Unplaced() const {
        return std::vector<std::int32_t>(mGroups.Ids.begin() + static_cast<std::ptrdiff_t>(mGroup),
                                         mGroups.Ids.end());
    }

private:
    const AutoDesignRun::ImageList& mPool;
    const TimeRuns& mRuns;
    KeptGroups& mGroups;
    std::size_t mImage = 0;
    std::size_t mGroup = 0;
    std::size_t mRun = 0;
};

// The pages the passes fill in turn: with kept single pages the first pass fills the first and the
// last pass the last; every other pass a spread made for it, in front of the last single page.
class PassPages {
public:
    PassPages(Album& album, const KeptPages& kept)
        : mAlbum(album), mSinglePages(kept.SinglePages), mInsertion(kept.Insertion) {}

    struct Taken {
        std::shared_ptr<AlbumPage> Page;
        bool Made = false; // a spread made for the pass
    };
    Taken For(int pass, int lastPass) {
        if (pass == 0 && mSinglePages)
            return {mAlbum.Pages[mInsertion - 1]};
        if (mSinglePages && pass == lastPass && mInsertion < mAlbum.Pages.size())
            return {mAlbum.Pages[mInsertion]};
        auto page = std::make_shared<AlbumPage>(mAlbum.Engine(), mAlbum.Id());
        mAlbum.InsertPage(mInsertion++, page);
        return {page, true};
    }

    // Takes the spread made last out of the album again.
    void UnmakeLast() {
        mAlbum.Pages.erase(mAlbum.Pages.begin() + static_cast<std::ptrdiff_t>(--mInsertion));
    }

private:
    Album& mAlbum;
    bool mSinglePages = false;
    std::size_t mInsertion = 0;
};

// Lays out each of `passCount` passes on its page, counting in the result the pages made and
// filled, the photographs placed and those left out as too small.
void FillPasses(Album& album, const KeptPages& kept, PassContents& contents, int passCount,
                const LayoutRule& rule, AutoDesignRun::Result& result) {
    PassPages pages(album, kept);
    for (int pass = 0; pass < passCount; ++pass) {
        const auto images = contents.Next();
        const auto zone = ZoneHolding(album.Engine(), images);
        const auto [page, made] = pages.For(pass, passCount - 1);
        page->SetProjectItemId(album.Id());
        PutOnPage(page, zone);
        const auto leftOut = LayOutPage(page, images, rule);
        if (!leftOut.empty())
            AppLog::Info(kSender, std::to_string(leftOut.size()) + " photographs left out of pass " +
                                      std::to_string(pass + 1) +
                                      ": too small to print sharp in any of the frames tried there");
        result.TooSmall += static_cast<int>(leftOut.size());
        const int placed = static_cast<int>(images.size() - leftOut.size());
        if (placed == 0 && made) {
            // A spread left without a photograph is not made: a blank spread is never delivered.
            pages.UnmakeLast();
            continue;
        }
        result.Placed += placed;
        if (placed > 0)
            result.PagesFilled += page->PageType() == AlbumPage::kTypeSpread ? 2 : 1;
        ++result.Passes;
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
            page->SetChildren({}, PageWrite{});
            page->SetThumbnail(nullptr);
        }
    }
    return true;
}

int AutoDesignRun::PopulateCover(Album& album, ImageList& pool) {
    const PageWrite write;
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
    auto zone = DropZone::Create(page.Engine(), 0, 0, 1, 1, page.Id());
    zone->SetFill(true, write);
    for (auto image = cover.rbegin(); image != cover.rend(); ++image)
        zone->AddImage(*image, write);
    page.AddChild(zone, write);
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
    result.PageCount = PagesWithinPrintSize(album, choices.PageCount);
    const auto kept = KeptPagesOf(album);
    int passCount = static_cast<int>(std::ceil(result.PageCount / 2.0)) + (kept.SinglePages ? 1 : 0);

    auto pool = ImagePool::GetImages(projects, choices.Filter);
    const auto framesByCount = FramesByCount(album, choices.DesignStyle == Style::SigningBook);
    const bool leaveOutSoft = LeaveOutAndCountTooSmall(pool, framesByCount, result);
    int totalImages = choices.TotalImages;
    if (kept.HasCover) {
        result.CoverImages = FillCover(album, pool, leaveOutSoft);
        totalImages -= result.CoverImages;
    }

    auto groups = KeptGroupsOf(projects, pool);
    const int spreadCount = passCount - static_cast<int>(groups.Times.size());
    KeepBestRated(pool, totalImages - groups.Grouped);
    const auto runs = CutIntoTimeRuns(pool, groups.Times, spreadCount, kept.SinglePages,
                                      leaveOutSoft ? &framesByCount : nullptr);
    passCount -= spreadCount - runs.Spreads;

    const auto size = album.PrintSize();
    // A main frame is a page's size at least: half the spread.
    const LayoutRule rule{.Choices = choices,
                          .PageWidth = size ? size->PixelWidth() / 2.0 : 0.0,
                          .PageHeight = size ? size->PixelHeight() : 0.0,
                          .LeaveOutSoft = leaveOutSoft};
    PassContents contents(pool, runs, groups);
    FillPasses(album, kept, contents, passCount, rule, result);
    album.SetPageIndexProperties();
    // The album's zones keep the lines and edges their pages print with.
    const PageWrite write;
    for (const auto& page : album.Pages)
        if (page)
            PagePlacement::ChooseForThePrint(*page, write);

    result.UnplacedGroups = contents.Unplaced();
    if (!result.UnplacedGroups.empty())
        AppLog::Info(kSender, std::to_string(result.UnplacedGroups.size()) +
                                  " image groups found no spread: the album has fewer spreads than groups");
    return result;
}
