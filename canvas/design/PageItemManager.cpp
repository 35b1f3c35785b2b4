#include "canvas/design/PageItemManager.h"

#include "canvas/design/CanvasHost.h"
#include "core/drawing/IGraphicsContext.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PagePlacement.h"
#include "model/page/CanvasContent.h"
#include "model/page/CanvasText.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageView.h"
#include "platform/Numbers.h"
#include "ui/core/ScopedFlag.h"

#include <algorithm>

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

// --- What is where --------------------------------------------------------------------------------

std::shared_ptr<ICanvasItem> PageItemManager::ItemAt(platform::Point point) const {
    const auto page = Page();
    if (!page)
        return nullptr;
    const auto& items = page->Children();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (*it && (*it)->Contains(point.X, point.Y))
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
        if (!*it || !(anywhere || (*it)->Contains(point.X, point.Y)))
            continue;
        const auto zone = std::dynamic_pointer_cast<DropZone>(*it);
        if (zone && !(skipBackground && zone->BackgroundDZ()))
            return zone;
    }
    return nullptr;
}

std::shared_ptr<ImageFrame> PageItemManager::FrameIn(const DropZone& zone, platform::Point point) {
    const int x = platform::TruncateToInt32(point.X - zone.Left());
    const int y = platform::TruncateToInt32(point.Y - zone.Top());
    for (const auto& frame : zone.ImageFrames())
        if (frame && frame->Contains(x, y))
            return frame;
    return nullptr;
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

void PageItemManager::Update(Areas areas) {
    if (mUpdating)
        return;
    const auto canvas = mSurface();
    const auto page = canvas ? canvas->Page() : nullptr;
    if (!page)
        return;
    const ScopedFlag updating(mUpdating);
    mPlaced.clear();
    // Items may change the page's list as they are placed: its size is read again at every step.
    for (std::size_t i = 0; i < page->Children().size(); ++i) {
        const auto item = Placing(page->Children()[i]);
        if (!item)
            continue;
        mPlaced[item.get()] = item;
        item->PrepareToDraw(canvas);
        if (areas == Areas::Repainted && !mPlanning)
            Remember(*item, canvas->View());
    }
}

std::shared_ptr<ICanvasItem> PageItemManager::Placing(const std::shared_ptr<ICanvasItem>& item) const {
    if (!mPlanning || !item)
        return item;
    const auto it = mPlan.find(item.get());
    return it != mPlan.end() ? it->second : item;
}

std::shared_ptr<DropZone> PageItemManager::Placing(const std::shared_ptr<DropZone>& zone) const {
    if (!mPlanning || !zone)
        return zone;
    const auto it = mPlan.find(zone.get());
    return it != mPlan.end() ? std::static_pointer_cast<DropZone>(it->second) : zone;
}

PageItemManager::OwnPlacement::OwnPlacement(PageItemManager& items)
    : mItems(items), mPlaced(items.mPlaced), mPlan(std::move(items.mPlan)), mWasPlanning(items.mPlanning) {
    items.mPlan.clear();
    items.mPlanning = true;
    const auto canvas = items.mSurface();
    const auto page = canvas ? canvas->Page() : nullptr;
    if (!page)
        return;
    for (auto& [shown, planned] : PagePlacement::Plan(*page))
        items.mPlan.emplace(shown.get(), std::move(planned));
    for (const auto& item : page->Children())
        if (const auto text = std::dynamic_pointer_cast<CanvasText>(item))
            if (auto copy = std::dynamic_pointer_cast<CanvasText>(text->CloneDeep()))
                items.mPlan.emplace(text.get(), std::move(copy));
}

PageItemManager::OwnPlacement::~OwnPlacement() {
    mItems.mPlaced = std::move(mPlaced);
    mItems.mPlan = std::move(mPlan);
    mItems.mPlanning = mWasPlanning;
}

void PageItemManager::Place(DropZone& zone) const {
    const auto canvas = mSurface();
    if (!canvas)
        return;
    if (mPlanning)
        if (const auto it = mPlan.find(&zone); it != mPlan.end()) {
            PagePlacement::Place(static_cast<DropZone&>(*it->second), *canvas);
            return;
        }
    PagePlacement::Place(zone, *canvas);
}

void PageItemManager::PlaceZones() const {
    const auto page = Page();
    if (!page)
        return;
    for (const auto& item : page->Children())
        if (const auto zone = std::dynamic_pointer_cast<DropZone>(item))
            Place(*zone);
}

bool PageItemManager::Placed(const ICanvasItem& item) const {
    const auto it = mPlaced.find(&item);
    return it != mPlaced.end() && it->second.lock().get() == &item;
}

bool PageItemManager::Lists(const ICanvasItem& item) const {
    const auto page = Page();
    return page &&
           std::ranges::any_of(page->Children(), [&](const auto& child) { return child.get() == &item; });
}

void PageItemManager::ItemChanged(const ICanvasItem& item) {
    const auto canvas = mSurface();
    if (!canvas || !Lists(item))
        return;
    // What the item shows may have changed where it stands: its area repaints even when it kept it.
    if (!Remember(item, canvas->View()))
        Host().RepaintArea(item.DrawnArea(canvas->View()));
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

void PageItemManager::ItemEdited(const ICanvasItem& item, const std::vector<Math::AABB>& fractions) {
    const auto canvas = mSurface();
    if (!canvas || !Lists(item))
        return;
    std::vector<platform::Rect> areas;
    for (const auto& fraction : fractions)
        areas.push_back(PixelsOf(fraction));
    for (const auto& area : areas)
        Host().RepaintArea(area);
    const auto now = item.DrawnArea(canvas->View());
    const auto known = RememberedArea(&item);
    if (known && *known != now && std::find(areas.begin(), areas.end(), *known) == areas.end())
        Host().RepaintArea(*known);
    if (std::find(areas.begin(), areas.end(), now) == areas.end())
        Host().RepaintArea(now);
    KeepArea(&item, now);
}

bool PageItemManager::Remember(const ICanvasItem& item, const PageView& view) {
    return RememberArea(&item, item.DrawnArea(view));
}

bool PageItemManager::PlacedAny() const {
    return std::ranges::any_of(mPlaced, [](const auto& placed) { return !placed.second.expired(); });
}

void PageItemManager::DropZoneCaches() const {
    // The copies of a placement of the manager's own go with it.
    if (mPlanning)
        return;
    if (const auto page = Page())
        page->DropZoneCaches();
}

// --- Painting -------------------------------------------------------------------------------------

void PageItemManager::Paint(IGraphicsContext& g, bool exportMode, const Math::AABB& area) const {
    const auto canvas = mSurface();
    const auto page = canvas ? canvas->Page() : nullptr;
    if (!page)
        return;
    const auto view = canvas->View();
    for (const auto& child : page->Children()) {
        ICanvasItem* item = child.get();
        if (mPlanning && item)
            if (const auto it = mPlan.find(item); it != mPlan.end())
                item = it->second.get();
        if (item && Placed(*item) && Meets(item->DrawnArea(view), area))
            item->Draw(g, *canvas, exportMode, &area);
    }
}
