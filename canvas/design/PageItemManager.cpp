#include "canvas/design/PageItemManager.h"

#include "canvas/design/CanvasHost.h"
#include "canvas/design/PageReadAhead.h"
#include "core/drawing/IGraphicsContext.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageView.h"
#include "model/page/PlacedFrame.h"
#include "model/page/PlacedItem.h"
#include "platform/Numbers.h"
#include "ui/core/ScopedFlag.h"

#include <algorithm>
#include <utility>

namespace {

bool Meets(const platform::Rect& r, const Math::AABB& area) {
    return r.Width > 0 && r.Height > 0 && r.Left < area.Right() && area.Left() < r.Right() &&
           r.Top < area.Bottom() && area.Top() < r.Bottom();
}

} // namespace

std::shared_ptr<CanvasContent> PageItemManager::Page() const {
    const auto canvas = mSurface();
    return canvas ? canvas->Page() : nullptr;
}

bool PageItemManager::Lists(const ICanvasItem& item) const {
    const auto page = Page();
    return page &&
           std::ranges::any_of(page->Children(), [&](const auto& child) { return child.get() == &item; });
}

// --- The placement --------------------------------------------------------------------------------

std::shared_ptr<PlacedItem> PageItemManager::Followed(const std::shared_ptr<ICanvasItem>& item) const {
    const auto canvas = mSurface();
    if (!item || !canvas)
        return nullptr;
    const auto placed = mPlacement.Of(item);
    if (placed)
        placed->Follow(*canvas);
    return placed;
}

std::shared_ptr<PlacedItem> PageItemManager::Placing(const std::shared_ptr<ICanvasItem>& item) const {
    return Followed(item);
}

std::shared_ptr<PlacedZone> PageItemManager::Placing(const std::shared_ptr<DropZone>& zone) const {
    return std::static_pointer_cast<PlacedZone>(Followed(zone));
}

std::shared_ptr<PlacedItem> PageItemManager::Placing(const ICanvasItem& item) const {
    const auto page = Page();
    if (!page)
        return nullptr;
    const auto& children = page->Children();
    const auto listed = std::find_if(children.begin(), children.end(),
                                     [&](const auto& child) { return child.get() == &item; });
    return listed != children.end() ? Followed(*listed) : nullptr;
}

std::shared_ptr<PlacedZone> PageItemManager::PlacingZoneOf(const std::shared_ptr<ImageFrame>& frame) const {
    auto zone = ZoneListing(frame, nullptr);
    // A frame of a zone the page does not list yet is placed in its own zone's placement.
    if (!zone && frame)
        zone = frame->ParentDZ();
    return zone ? Placing(zone) : nullptr;
}

std::shared_ptr<PlacedFrame> PageItemManager::Placing(const std::shared_ptr<ImageFrame>& frame) const {
    const auto zone = PlacingZoneOf(frame);
    return zone ? zone->FrameOf(*frame) : nullptr;
}

std::shared_ptr<PlacedZone> PageItemManager::LayOut(const std::shared_ptr<DropZone>& zone) {
    const auto placed = Placing(zone);
    if (!placed)
        return nullptr;
    placed->GenerateLayout();
    return placed;
}

void PageItemManager::Pan(const std::shared_ptr<ImageFrame>& frame, int dx, int dy) {
    const auto canvas = mSurface();
    const auto placed = canvas && ZoneListing(frame, nullptr) ? PlacingZoneOf(frame) : nullptr;
    const auto shown = placed ? placed->FrameOf(*frame) : nullptr;
    if (!shown)
        return;
    shown->DragWithinFrame(dx, dy);
    Host().RepaintArea(placed->DrawnArea(canvas->View()));
}

// --- What is where --------------------------------------------------------------------------------

std::shared_ptr<ICanvasItem> PageItemManager::ItemAt(platform::Point point) const {
    const auto page = Page();
    if (!page)
        return nullptr;
    const auto& items = page->Children();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (const auto placed = Followed(*it); placed && placed->Contains(point.X, point.Y))
            return *it;
    return nullptr;
}

std::shared_ptr<DropZone> PageItemManager::ZoneAt(platform::Point point, bool skipBackground,
                                                  bool anywhere) const {
    const auto page = Page();
    if (!page)
        return nullptr;
    const auto& items = page->Children();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const auto zone = std::dynamic_pointer_cast<DropZone>(*it);
        if (!zone || (skipBackground && zone->BackgroundDZ()))
            continue;
        if (anywhere)
            return zone;
        if (const auto placed = Placing(zone); placed && placed->Contains(point.X, point.Y))
            return zone;
    }
    return nullptr;
}

std::shared_ptr<ImageFrame> PageItemManager::FrameIn(const std::shared_ptr<DropZone>& zone,
                                                     platform::Point point) const {
    const auto placed = Placing(zone);
    const auto frame = placed ? placed->FrameAt(point) : nullptr;
    return frame ? frame->Frame() : nullptr;
}

std::shared_ptr<DropZone> PageItemManager::ZoneListing(const std::shared_ptr<ImageFrame>& frame,
                                                       std::int64_t* index) const {
    const auto page = Page();
    if (!page || !frame)
        return nullptr;
    for (const auto& item : page->Children()) {
        const auto zone = std::dynamic_pointer_cast<DropZone>(item);
        if (!zone)
            continue;
        const auto it = std::find(zone->ImageFrames().begin(), zone->ImageFrames().end(), frame);
        if (it != zone->ImageFrames().end()) {
            if (index)
                *index = it - zone->ImageFrames().begin();
            return zone;
        }
    }
    return nullptr;
}

int PageItemManager::FrameCount() const {
    const auto page = Page();
    if (!page)
        return 0;
    int count = 0;
    for (const auto& item : page->Children())
        if (const auto zone = std::dynamic_pointer_cast<DropZone>(item))
            count += static_cast<int>(zone->ImageFrames().size());
    return count;
}

// --- Keeping the items up to date -----------------------------------------------------------------

void PageItemManager::ForgetPage() {
    Forget();
    mPlacement.Clear();
    mDrawn.clear();
}

void PageItemManager::Update(Areas areas) {
    if (mUpdating)
        return;
    const auto canvas = mSurface();
    const auto page = canvas ? canvas->Page() : nullptr;
    if (!page)
        return;
    const ScopedFlag updating(mUpdating);
    mPlacement.KeepOnly(*page);
    mDrawn.clear();
    // Items may change the page's list as they are placed: its size is read again at every step.
    for (std::size_t i = 0; i < page->Children().size(); ++i) {
        const auto shown = page->Children()[i];
        const auto placed = mPlacement.Of(shown);
        if (!placed)
            continue;
        placed->PrepareToDraw(*canvas);
        mDrawn[shown.get()] = placed;
        if (areas == Areas::Repainted && !mRendering)
            RememberArea(shown.get(), placed->DrawnArea(canvas->View()));
    }
}

void PageItemManager::CopyPlacementOf(const PageItemManager& shown) {
    const auto page = Page();
    if (!page || page != shown.Page())
        return;
    mPlacement = shown.mPlacement.Copy();
}

void PageItemManager::PlaceZones() {
    const auto canvas = mSurface();
    const auto page = canvas ? canvas->Page() : nullptr;
    if (!page)
        return;
    // The placements of items the page no longer lists go now, and with them the hold they kept on
    // the items (a control of a removed zone finds it gone).
    mPlacement.KeepOnly(*page);
    std::erase_if(mDrawn, [&](const auto& drawn) { return !Lists(*drawn.first); });
    if (!mShowsOnly)
        return;
    const auto view = canvas->View();
    Host().RepaintArea({0, 0, view.CanvasWidth(), view.CanvasHeight()});
}

void PageItemManager::ItemChanged(const ICanvasItem& item) {
    const auto canvas = mSurface();
    if (!canvas || !Lists(item))
        return;
    if (mShowsOnly) {
        // The next update repaints where the item reaches then if that moved; what it covered
        // repaints now.
        const auto view = canvas->View();
        Host().RepaintArea(
            RememberedArea(&item).value_or(platform::Rect{0, 0, view.CanvasWidth(), view.CanvasHeight()}));
        return;
    }
    // What the item shows may have changed where it stands: its area repaints even when it kept it.
    const auto placed = mPlacement.Kept(item);
    if (!placed)
        return;
    placed->Follow(*canvas);
    const auto area = placed->DrawnArea(canvas->View());
    if (!RememberArea(&item, area))
        Host().RepaintArea(area);
}

platform::Rect PageItemManager::PixelsOf(const Math::AABB& area) const {
    const auto canvas = mSurface();
    if (!canvas)
        return {};
    // Whole pixels already: the view rounds each number to the nearest pixel.
    const auto pixels = canvas->View().Converter().DocumentToView(area);
    return {platform::TruncateToInt32(pixels.X), platform::TruncateToInt32(pixels.Y),
            platform::TruncateToInt32(pixels.Width), platform::TruncateToInt32(pixels.Height)};
}

void PageItemManager::RepaintPageAreas(const std::vector<Math::AABB>& areas) {
    if (!mSurface())
        return;
    for (const auto& area : areas)
        Host().RepaintArea(PixelsOf(area));
}

void PageItemManager::ItemEdited(ICanvasItem& item, const std::vector<Math::AABB>& fractions) {
    const auto canvas = mSurface();
    const auto page = canvas ? canvas->Page() : nullptr;
    if (!page || !Lists(item))
        return;
    if (mShowsOnly)
        ItemChanged(item);
    else
        RepaintEdit(item, fractions);
    const ScopedFlag telling(mTellingPage);
    page->ItemChanged(item);
}

void PageItemManager::RepaintEdit(const ICanvasItem& item, const std::vector<Math::AABB>& fractions) {
    const auto canvas = mSurface();
    std::vector<platform::Rect> areas;
    for (const auto& fraction : fractions)
        areas.push_back(PixelsOf(fraction));
    for (const auto& area : areas)
        Host().RepaintArea(area);
    const auto placed = mPlacement.Kept(item);
    if (!placed)
        return;
    placed->Follow(*canvas);
    const auto now = placed->DrawnArea(canvas->View());
    const auto known = RememberedArea(&item);
    if (known && *known != now && std::find(areas.begin(), areas.end(), *known) == areas.end())
        Host().RepaintArea(*known);
    if (std::find(areas.begin(), areas.end(), now) == areas.end())
        Host().RepaintArea(now);
    KeepArea(&item, now);
}

bool PageItemManager::PlacedAny() const {
    const auto page = Page();
    return page && std::ranges::any_of(page->Children(), [&](const auto& child) {
               return child && mDrawn.contains(child.get());
           });
}

void PageItemManager::DropZoneCaches() const {
    // A render's placement and its pictures go with it.
    if (!mRendering)
        mPlacement.DropCaches();
}

PageItemManager::OwnPlacement::OwnPlacement(PageItemManager& items)
    : mItems(items), mKept(std::move(items.mPlacement)), mDrawn(items.mDrawn),
      mWasRendering(items.mRendering) {
    // The render starts from the items as this canvas placed them, so a render at this canvas's
    // size lays out and composes nothing again.
    items.mPlacement = mKept.Copy();
    items.mRendering = true;
}

PageItemManager::OwnPlacement::~OwnPlacement() {
    mItems.mPlacement = std::move(mKept);
    mItems.mDrawn = std::move(mDrawn);
    mItems.mRendering = mWasRendering;
}

// --- Painting -------------------------------------------------------------------------------------

void PageItemManager::Paint(IGraphicsContext& g, bool exportMode, const Math::AABB& area) const {
    const auto canvas = mSurface();
    const auto page = canvas ? canvas->Page() : nullptr;
    if (!page)
        return;
    const auto view = canvas->View();
    std::vector<std::shared_ptr<PlacedItem>> items;
    for (const auto& child : page->Children()) {
        const auto drawn = child ? mDrawn.find(child.get()) : mDrawn.end();
        if (drawn != mDrawn.end() && Meets(drawn->second->DrawnArea(view), area))
            items.push_back(drawn->second);
    }
    // A page drawn for a file has its frames' photographs read side by side while it draws, and
    // let go of once it is drawn.
    PageReadAhead ahead(items, exportMode, &g);
    ahead.Draw(g, *canvas, exportMode, &area);
}
