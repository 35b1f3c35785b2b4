// The layout operations of an album page: a preset, a saved template, a preset chosen at random,
// and shuffling the images among the zones.
#include "album/model/AlbumPage.h"

#include "album/model/PageLayoutPresets.h"
#include "album/model/ZoneCopies.h"
#include "core/log/AppLog.h"
#include "core/math/Random.h"
#include "core/types/FException.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/ImageBucket.h"
#include "model/dropzones/PagePlacement.h"
#include "model/dropzones/Pagemold.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/project/Image.h"

#include <algorithm>
#include <string>

using GlobalDefs::EnumPageLayoutPreset;

namespace {

constexpr auto kFullSpread = static_cast<EnumPageLayoutPreset>(0);
constexpr auto kSigningCentreColumn = static_cast<EnumPageLayoutPreset>(21);
constexpr auto kLeftAndRightPages = static_cast<EnumPageLayoutPreset>(10);

std::vector<EnumPageLayoutPreset> Presets(std::initializer_list<int> values) {
    std::vector<EnumPageLayoutPreset> presets;
    for (const int value : values)
        presets.push_back(static_cast<EnumPageLayoutPreset>(value));
    return presets;
}

void Append(std::vector<EnumPageLayoutPreset>& list, std::initializer_list<int> values) {
    const auto more = Presets(values);
    list.insert(list.end(), more.begin(), more.end());
}

bool IsLandscape(const Image& image) {
    return image.Height() < image.Width();
}

bool IsPortrait(const Image& image) {
    return image.Width() < image.Height();
}

bool HoldsAnImage(const DropZone& zone) {
    return std::any_of(zone.ImageFrames().begin(), zone.ImageFrames().end(),
                       [](const auto& frame) { return frame->GetImage() != nullptr; });
}

// Puts a drawn image, or a drawn empty place, into the zone: an image fills the zone's first
// empty frame or a new one; an empty place adds an empty frame only when the zone has none.
void AddDrawnPlace(const std::shared_ptr<DropZone>& zone, const std::shared_ptr<Image>& image) {
    const PageWrite write;
    if (image) {
        zone->AddImage(image, write);
        return;
    }
    const bool hasEmptyFrame = std::any_of(zone->ImageFrames().begin(), zone->ImageFrames().end(),
                                           [](const auto& frame) { return !frame->GetImage(); });
    if (hasEmptyFrame)
        return;
    auto frame = std::make_shared<ImageFrame>(zone->Engine());
    frame->SetParentDZ(zone, write);
    zone->AppendFrame(std::move(frame), write);
    zone->LayoutChanged();
}

} // namespace

std::vector<EnumPageLayoutPreset> LayoutCandidates(bool signingBook, bool orientedOnly, double buffer,
                                                   bool landscape, bool portrait, int width, int height) {
    if (signingBook)
        return Presets({22, 21, 14, 12, 20, 15, 19, 18, 16, 17, 23, 13});
    if (buffer > 0.3)
        return {kFullSpread};
    std::vector<EnumPageLayoutPreset> list;
    if (!orientedOnly)
        Append(list, {0, 4, 24, 25, 10, 29});
    if (landscape) {
        Append(list, {3, 28});
        if (2 * height < width)
            Append(list, {2, 11});
    }
    if (portrait) {
        Append(list, {26, 27});
        if (width <= 2 * height)
            Append(list, {2, 11});
    }
    if (orientedOnly && list.empty())
        Append(list, {2, 11});
    return list;
}

std::shared_ptr<DropZone> AlbumPage::AutoLayout(EnumPageLayoutPreset preset,
                                                const std::shared_ptr<Image>& img) {
    const PageWrite write;
    // Refused before anything changes: an unknown number would otherwise strip the page of its
    // zones and leave their images waiting in the bucket.
    if (!IsPageLayoutPreset(preset))
        throw FException("There is no page layout preset " + std::to_string(static_cast<int>(preset)));
    SetThumbnail(nullptr);
    Bucket()->LoadBucket(TakeZones());

    const auto margins =
        PresetMargins::Of(GetWidth(), GetHeight(), GetTrimLine(), DPI(), GetWhitespaceBuffer());
    std::vector<std::shared_ptr<DropZone>> zones;
    std::shared_ptr<DropZone> mainZone;
    for (const auto& spec : PresetZones(preset, margins)) {
        auto zone = DropZone::Create(Engine(), spec.Left, spec.Top, spec.Width, spec.Height, Id());
        zone->SetAspectRatio(spec.Ratio, write);
        zone->SetFill(spec.Fill, write);
        if (spec.Alignment)
            zone->SetImageAlignment(*spec.Alignment, write);
        if (spec.TwoFixedLines) {
            zone->SetLineCount(2, write);
            zone->SetDynamicLineCount(false, write);
            zone->SetRowSizeString("1-F,1-T", write);
        }
        zones.push_back(zone);
        if (spec.Main) {
            Bucket()->AddMainImage(zone, img, GetWidth(), GetHeight(), write);
            mainZone = zone;
        }
    }

    std::vector<std::shared_ptr<DropZone>> empty;
    std::copy_if(zones.begin(), zones.end(), std::back_inserter(empty),
                 [](const auto& zone) { return zone->ImageFrames().empty(); });
    if (!empty.empty())
        Bucket()->FillDropZones(empty, write);

    // The page's background picture goes back on the page, once: a bucket that kept remembering
    // it would bring it back on every later layout, also after the user removed it.
    if (Bucket()->BackgroundDZ) {
        zones.insert(zones.begin(), DeepCopyOf(*Bucket()->BackgroundDZ));
        Bucket()->BackgroundDZ = nullptr;
    }

    // Rows or columns are chosen as the print lays the zones out; the zones are placed by the
    // views that show the page.
    const auto page = shared_from_this();
    for (const auto& zone : zones) {
        AddChild(zone, write);
        PlacedZone::AutoChooseRowsColumns(*zone, page, write);
    }
    PagePlacement::ChooseForThePrint(*this, write);
    return mainZone;
}

void AlbumPage::AutoLayoutFromPagemold(const Pagemold& pagemold, const std::shared_ptr<Image>& mainImage) {
    const PageWrite write;
    AppLog::Debug("AutoLayoutFromPagemold");
    SetThumbnail(nullptr);
    const auto old = TakeZones();
    Bucket()->LoadBucket(old);
    AppLog::Debug("Bucket loaded from " + std::to_string(old.size()) + " DropZones, has " +
                  std::to_string(Bucket()->Bucket.size()) + " images");

    std::vector<std::shared_ptr<DropZone>> zones;
    std::vector<std::shared_ptr<DropZone>> toFill;
    int number = 0;
    for (const auto& templateZone : pagemold.DropZones) {
        AppLog::Debug("Preparing Pagemold DZ " + std::to_string(++number));
        // The copy keeps the Id it was made with: its frames name it as their zone.
        auto zone = DeepCopyOf(*templateZone);
        zone->SetPageId(Id(), write);
        zones.push_back(zone);
        if ((zone->MainImage() && !zone->BackgroundDZ()) ||
            (zone->BackgroundDZ() && !Bucket()->BackgroundDZ)) {
            AppLog::Debug("...loading with MainImage");
            Bucket()->AddMainImage(zone, mainImage, GetWidth(), GetHeight(), write);
        } else if (zone->BackgroundDZ()) {
            AppLog::Debug("...loading with existing Background");
            if (!Bucket()->BackgroundDZ->ImageFrames().empty())
                zone->AddImageFrame(Bucket()->BackgroundDZ->ImageFrames().front(), write);
            Bucket()->BackgroundDZ = nullptr;
        } else {
            AppLog::Debug("...marking as an EmptyDropZone");
            toFill.push_back(zone);
        }
    }

    if (!toFill.empty()) {
        AppLog::Debug("Filling EmptyDropZones");
        Bucket()->FillDropZones(toFill, write);
    } else {
        AppLog::Debug("Overloading MainImage DropZones with extra images");
        std::vector<std::shared_ptr<DropZone>> ordinary;
        std::copy_if(zones.begin(), zones.end(), std::back_inserter(ordinary),
                     [](const auto& zone) { return !zone->BackgroundDZ(); });
        Bucket()->FillDropZones(ordinary, write);
    }

    if (Bucket()->BackgroundDZ) {
        AppLog::Debug("Pagemold had no background but original page did; retaining original");
        zones.insert(zones.begin(), DeepCopyOf(*Bucket()->BackgroundDZ));
        Bucket()->BackgroundDZ = nullptr;
    }

    AppLog::Debug("Pruning any empty ImageFrames");
    for (const auto& zone : zones) {
        if (HoldsAnImage(*zone)) {
            auto frames = zone->ImageFrames();
            std::erase_if(frames, [](const auto& frame) { return !frame->GetImage(); });
            zone->SetImageFrames(std::move(frames), write);
        }
        AddChild(zone, write);
    }
    PagePlacement::ChooseForThePrint(*this, write);
}

std::vector<EnumPageLayoutPreset> AlbumPage::LayoutChoices(bool landscape, bool portrait, bool orientedOnly,
                                                           bool signingBook, FoldRule fold) const {
    auto candidates = LayoutCandidates(signingBook, orientedOnly, GetWhitespaceBuffer(), landscape, portrait,
                                       GetWidth(), GetHeight());
    if (fold == FoldRule::FramesKeepToTheirPage && PageType() == kTypeSpread && !signingBook) {
        // The presets of one zone over the whole spread lay its photographs in rows and columns
        // that run across the fold.
        std::erase_if(candidates, [](EnumPageLayoutPreset preset) {
            const int value = static_cast<int>(preset);
            return value == 0 || value == 4 || value == 24 || value == 25;
        });
        if (candidates.empty())
            candidates = {kLeftAndRightPages};
    }
    return candidates;
}

void AlbumPage::AutoSelectLayout(const std::shared_ptr<Image>& mainImage, bool orientedOnly, bool signingBook,
                                 FoldRule fold) {
    const PageWrite write;
    SetThumbnail(nullptr);
    std::vector<std::shared_ptr<Image>> images;
    for (const auto& child : Children())
        if (const auto zone = std::dynamic_pointer_cast<DropZone>(child))
            for (const auto& frame : zone->ImageFrames())
                if (auto image = frame->GetImage())
                    images.push_back(std::move(image));
    images.insert(images.end(), Bucket()->Bucket.begin(), Bucket()->Bucket.end());

    bool landscape = false;
    bool portrait = false;
    if (mainImage) {
        if (std::find(images.begin(), images.end(), mainImage) != images.end()) {
            landscape = IsLandscape(*mainImage);
            portrait = IsPortrait(*mainImage);
        }
    } else {
        for (const auto& image : images) {
            landscape = landscape || (image && IsLandscape(*image));
            portrait = portrait || (image && IsPortrait(*image));
        }
    }

    if (images.size() < 2) {
        AutoLayout(signingBook ? kSigningCentreColumn : kFullSpread, nullptr);
        return;
    }
    const auto candidates = LayoutChoices(landscape, portrait, orientedOnly, signingBook, fold);
    auto& random = Random::Shared();
    AutoLayout(
        candidates[static_cast<std::size_t>(random.InRange(0, static_cast<int>(candidates.size()) - 1))],
        mainImage);
    if (random.InRange(0, 1) == 0)
        FlipHorizontally(write);
    if (random.InRange(0, 1) == 0)
        FlipVertically(write);
    PagePlacement::ChooseForThePrint(*this, write);
}

void AlbumPage::ShuffleImages(const std::shared_ptr<DropZone>& excludedZone) {
    const PageWrite write;
    std::vector<std::pair<std::shared_ptr<DropZone>, std::size_t>> zones;
    std::vector<std::shared_ptr<ImageFrame>> pool;
    for (const auto& child : Children()) {
        const auto zone = std::dynamic_pointer_cast<DropZone>(child);
        if (!zone || zone->BackgroundDZ() || zone == excludedZone)
            continue;
        zones.emplace_back(zone, zone->ImageFrames().size());
        pool.insert(pool.end(), zone->ImageFrames().rbegin(), zone->ImageFrames().rend());
        zone->SetImageFrames({}, write);
    }
    Random::Shared().Shuffle(pool);
    for (const auto& [zone, count] : zones) {
        for (std::size_t i = 0; i < count && !pool.empty(); ++i) {
            AddDrawnPlace(zone, pool.back()->GetImage());
            pool.pop_back();
        }
    }
    PagePlacement::ChooseForThePrint(*this, write);
}
