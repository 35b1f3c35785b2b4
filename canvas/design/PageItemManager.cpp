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

// --- What is where --------------------------------------------------------------------------------

std::shared_ptr<ICanvasItem> PageItemManager::ItemAt(platform::Point point) const {
    const auto page = Page();
    if (!page)
        return nullptr;
    const auto& items = page->Children();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (*it && PlacedFor(**it).Contains(point.X, point.Y))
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
        if (!*it || !(anywhere || PlacedFor(**it).Contains(point.X, point.Y)))
            continue;
        const auto zone = std::dynamic_pointer_cast<DropZone>(*it);
        if (zone && !(skipBackground && zone->BackgroundDZ()))
            return zone;
    }
    return nullptr;
}

std::shared_ptr<ImageFrame> PageItemManager::FrameIn(const DropZone& zone, platform::Point point) const {
    // The copy keeps its frames in the zone's order; one made before a frame came or went answers
    // the frame at the same place, or none.
    const auto& placed = static_cast<const DropZone&>(PlacedFor(zone));
    const int x = platform::TruncateToInt32(point.X - placed.Left());
    const int y = platform::TruncateToInt32(point.Y - placed.Top());
    const auto& frames = placed.ImageFrames();
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i] && frames[i]->Contains(x, y))
            return i < zone.ImageFrames().size() ? zone.ImageFrames()[i] : nullptr;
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

void PageItemManager::SetShowsOnly(bool showsOnly) {
    if (mShowsOnly == showsOnly)
        return;
    mShowsOnly = showsOnly;
    mPlan.clear();
    mPlaced.clear();
    mAllOutdated = true;
}

void PageItemManager::ForgetPage() {
    Forget();
    mEditedInPlace = nullptr;
    mPlan.clear();
    mOutdated.clear();
    mAllOutdated = true;
}

void PageItemManager::Update(Areas areas) {
    if (mUpdating)
        return;
    const auto canvas = mSurface();
    const auto page = canvas ? canvas->Page() : nullptr;
    if (!page)
        return;
    const ScopedFlag updating(mUpdating);
    MakeOwnCopies();
    mPlaced.clear();
    mDrawn.clear();
    // Items may change the page's list as they are placed: its size is read again at every step.
    for (std::size_t i = 0; i < page->Children().size(); ++i) {
        const auto shown = page->Children()[i];
        const auto item = Placing(shown);
        if (!item)
            continue;
        // The page's frames name their zone, as the tools and controls that hold them read it.
        if (const auto zone = std::dynamic_pointer_cast<DropZone>(shown))
            zone->PointFramesHere();
        mPlaced[item.get()] = item;
        mDrawn[shown.get()] = PlannedItem{shown, item, {}};
        item->PrepareToDraw(canvas);
        // What an editing view's placement, layout and render chose that the file keeps is the
        // page's; the copy stands for the page's item as it is then.
        if (!mShowsOnly && !mRendering && item != shown) {
            PagePlacement::TakeLayoutChoicesOf(*shown, *item);
            if (const auto* zone = dynamic_cast<const DropZone*>(shown.get()))
                if (const auto kept = mPlan.find(shown.get()); kept != mPlan.end())
                    kept->second.Counts = PagePlacement::ChangeCounts::Of(*zone);
        }
        // Kept for the page's item, so that the area a copy covered is known after it is made again.
        if (areas == Areas::Repainted && !mRendering)
            RememberArea(shown.get(), item->DrawnArea(canvas->View()));
    }
}

std::shared_ptr<ICanvasItem> PageItemManager::CopyFor(const std::shared_ptr<ICanvasItem>& item) {
    if (const auto zone = std::dynamic_pointer_cast<DropZone>(item))
        return PagePlacement::StandingCopyOf(*zone);
    if (const auto text = std::dynamic_pointer_cast<CanvasText>(item))
        return PagePlacement::StandingCopyOf(*text);
    return nullptr;
}

void PageItemManager::MakeOwnCopies() {
    if (mRendering || mCopying)
        return;
    const ScopedFlag copying(mCopying);
    const auto canvas = mSurface();
    const auto page = canvas ? canvas->Page() : nullptr;
    if (!page) {
        mPlan.clear();
        return;
    }
    if (!mAllOutdated && mOutdated.empty() && mPlan.size() == page->Children().size() &&
        std::ranges::none_of(page->Children(), [&](const auto& item) {
            const auto kept = item ? mPlan.find(item.get()) : mPlan.end();
            return kept != mPlan.end() && CountsMoved(*item, kept->second);
        }))
        return;
    std::unordered_map<const ICanvasItem*, PlannedItem> plan;
    plan.reserve(page->Children().size());
    for (const auto& item : page->Children()) {
        if (!item)
            continue;
        if (const auto kept = mPlan.find(item.get()); kept != mPlan.end() && kept->second.Of.lock() == item &&
                                                      !mAllOutdated && !mOutdated.contains(item.get())) {
            if (!CountsMoved(*item, kept->second)) {
                plan.emplace(item.get(), std::move(kept->second));
                continue;
            }
            // A zone only moved or resized on the page: its copy takes the new place and is
            // placed again (laid out again only when its size changed there).
            const auto* own = dynamic_cast<const DropZone*>(item.get());
            const auto copy = std::dynamic_pointer_cast<DropZone>(kept->second.Copy);
            if (own && copy && kept->second.Counts.PlaceMovedOnly(*own)) {
                PagePlacement::TakePlaceOf(*copy, *own);
                PagePlacement::Place(*copy, *canvas);
                kept->second.Counts = PagePlacement::ChangeCounts::Of(*own);
                plan.emplace(item.get(), std::move(kept->second));
                continue;
            }
        }
        auto copy = CopyFor(item);
        if (!copy)
            continue;
        PagePlacement::ChangeCounts counts;
        if (const auto zone = std::dynamic_pointer_cast<DropZone>(copy)) {
            auto& own = static_cast<DropZone&>(*item);
            // Frames loaded or put back by an undo name no zone until one points them at it: no
            // view draws the page's zone, which used to.
            own.PointFramesHere();
            // A zone a view placed before the page listed it (a drop making it) stands placed
            // nowhere once its copy took what it stood as.
            if (own.Placement())
                PagePlacement::Unplace(own);
            counts = PagePlacement::ChangeCounts::Of(own);
            PagePlacement::Place(*zone, *canvas);
            const auto kept = mPlan.find(item.get());
            const auto earlier = kept != mPlan.end() && kept->second.Of.lock() == item
                                     ? std::dynamic_pointer_cast<DropZone>(kept->second.Copy)
                                     : nullptr;
            if (earlier)
                PagePlacement::KeepLayout(*zone, *earlier, kept->second.Counts, counts);
        }
        if (const auto text = std::dynamic_pointer_cast<CanvasText>(copy))
            PagePlacement::Place(*text, *canvas);
        plan.emplace(item.get(), PlannedItem{item, std::move(copy), std::move(counts)});
    }
    mPlan = std::move(plan);
    mOutdated.clear();
    mAllOutdated = false;
}

void PageItemManager::Refresh() const {
    // The manager itself is never const: its readers see copies made again for what changed.
    if (!mCopying)
        const_cast<PageItemManager*>(this)->MakeOwnCopies();
}

std::shared_ptr<ICanvasItem> PageItemManager::CopyPlacedFor(const ICanvasItem& item) const {
    Refresh();
    const auto it = mPlan.find(&item);
    return it != mPlan.end() && it->second.Of.lock().get() == &item ? it->second.Copy : nullptr;
}

bool PageItemManager::CountsMoved(const ICanvasItem& item, const PlannedItem& planned) {
    const auto* zone = dynamic_cast<const DropZone*>(&item);
    return zone && !planned.Counts.Match(*zone);
}

const ICanvasItem& PageItemManager::PlacedFor(const ICanvasItem& item) const {
    const auto copy = CopyPlacedFor(item);
    return copy ? *copy : item;
}

void PageItemManager::CopyPlacementOf(const PageItemManager& shown) {
    const auto canvas = mSurface();
    const auto page = canvas ? canvas->Page() : nullptr;
    if (!page || page != shown.Page())
        return;
    shown.Refresh();
    mPlan.clear();
    for (const auto& item : page->Children()) {
        const auto placed = item ? shown.CopyPlacedFor(*item) : nullptr;
        auto copy = placed ? CopyFor(placed) : nullptr;
        if (!copy)
            continue;
        PagePlacement::ChangeCounts counts;
        if (const auto* zone = dynamic_cast<const DropZone*>(item.get()))
            counts = PagePlacement::ChangeCounts::Of(*zone);
        mPlan.emplace(item.get(), PlannedItem{item, std::move(copy), std::move(counts)});
    }
    mOutdated.clear();
    mAllOutdated = false;
}

void PageItemManager::LayOut(DropZone& zone) {
    MakeOwnCopies();
    const auto copy = std::dynamic_pointer_cast<DropZone>(CopyPlacedFor(zone));
    if (!copy) {
        if (zone.Placement())
            zone.GenerateLayout();
        return;
    }
    const auto canvas = mSurface();
    if (canvas && (!copy->Placement() || !(copy->Placement()->View() == canvas->View())))
        PagePlacement::Place(*copy, *canvas);
    copy->GenerateLayout();
    if (!mShowsOnly) {
        PagePlacement::TakeLayoutChoicesOf(zone, *copy);
        if (const auto kept = mPlan.find(&zone); kept != mPlan.end())
            kept->second.Counts = PagePlacement::ChangeCounts::Of(zone);
    }
}

void PageItemManager::EditPlaced(ICanvasItem& item, const std::function<void(ICanvasItem& placed)>& edit) {
    MakeOwnCopies();
    const auto copy = CopyPlacedFor(item);
    edit(copy ? *copy : item);
    if (copy)
        TookEdit(item, *copy);
}

void PageItemManager::TookEdit(ICanvasItem& item, const ICanvasItem& copy) {
    PagePlacement::TakePlaceOf(item, copy);
    // The copy stands as the edit left it, which is now the page's: it is not made again for it.
    if (const auto* zone = dynamic_cast<const DropZone*>(&item))
        if (const auto kept = mPlan.find(&item); kept != mPlan.end())
            kept->second.Counts = PagePlacement::ChangeCounts::Of(*zone);
    mEditedInPlace = &item;
}

void PageItemManager::EditPlaced(
    const std::shared_ptr<ICanvasItem>& item,
    const std::function<void(const std::shared_ptr<ICanvasItem>& placed)>& edit) {
    if (!item)
        return;
    MakeOwnCopies();
    const auto copy = CopyPlacedFor(*item);
    edit(copy ? copy : item);
    if (copy)
        TookEdit(*item, *copy);
}

std::shared_ptr<ICanvasItem> PageItemManager::Placing(const std::shared_ptr<ICanvasItem>& item) const {
    if (!item)
        return item;
    Refresh();
    const auto it = mPlan.find(item.get());
    return it != mPlan.end() && it->second.Of.lock() == item ? it->second.Copy : item;
}

std::shared_ptr<ImageFrame> PageItemManager::Placing(const std::shared_ptr<ImageFrame>& frame) const {
    std::int64_t index = 0;
    const auto zone = ZoneListing(frame, &index);
    const auto placed = zone ? Placing(zone) : nullptr;
    if (!placed || placed == zone)
        return frame;
    const auto& frames = placed->ImageFrames();
    return static_cast<std::size_t>(index) < frames.size() ? frames[static_cast<std::size_t>(index)]
                                                           : nullptr;
}

std::shared_ptr<DropZone> PageItemManager::Placing(const std::shared_ptr<DropZone>& zone) const {
    if (!zone)
        return zone;
    return std::static_pointer_cast<DropZone>(Placing(std::static_pointer_cast<ICanvasItem>(zone)));
}

PageItemManager::OwnPlacement::OwnPlacement(PageItemManager& items)
    : mItems(items), mPlaced(items.mPlaced), mDrawn(items.mDrawn), mPlan(std::move(items.mPlan)),
      mWasRendering(items.mRendering) {
    items.mPlan.clear();
    items.mRendering = true;
    const auto canvas = items.mSurface();
    const auto page = canvas ? canvas->Page() : nullptr;
    if (!page)
        return;
    // Each copy stands as the item stands where the manager places it: its own copy's, else the
    // item's.
    for (const auto& item : page->Children()) {
        if (!item)
            continue;
        const auto kept = mPlan.find(item.get());
        const auto& source = kept != mPlan.end() && kept->second.Of.lock() == item ? kept->second.Copy : item;
        if (auto copy = CopyFor(source))
            items.mPlan.emplace(item.get(), PlannedItem{item, std::move(copy), {}});
    }
}

PageItemManager::OwnPlacement::~OwnPlacement() {
    mItems.mPlaced = std::move(mPlaced);
    mItems.mDrawn = std::move(mDrawn);
    mItems.mPlan = std::move(mPlan);
    mItems.mRendering = mWasRendering;
}

void PageItemManager::Place(DropZone& zone) const {
    const auto canvas = mSurface();
    if (!canvas)
        return;
    if (const auto it = mPlan.find(&zone); it != mPlan.end() && it->second.Of.lock().get() == &zone) {
        PagePlacement::Place(static_cast<DropZone&>(*it->second.Copy), *canvas);
        return;
    }
    // The page's own zones are placed nowhere; their copies are placed when made.
    if (Lists(zone))
        return;
    PagePlacement::Place(zone, *canvas);
}

void PageItemManager::PlaceZones() {
    const auto canvas = mSurface();
    const auto page = canvas ? canvas->Page() : nullptr;
    if (!page)
        return;
    mAllOutdated = true;
    if (mShowsOnly) {
        const auto view = canvas->View();
        Host().RepaintArea({0, 0, view.CanvasWidth(), view.CanvasHeight()});
        return;
    }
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
    if (mShowsOnly) {
        // The copy is made again at the next update, which repaints where it reaches then if
        // that moved; what it covered repaints now.
        mOutdated.insert(&item);
        const auto view = canvas->View();
        Host().RepaintArea(
            RememberedArea(&item).value_or(platform::Rect{0, 0, view.CanvasWidth(), view.CanvasHeight()}));
        return;
    }
    // What the item shows may have changed where it stands: its area repaints even when it kept it.
    // Its copy is made again at the next update.
    const auto area = PlacedFor(item).DrawnArea(canvas->View());
    mOutdated.insert(&item);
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
    if (mShowsOnly) {
        ItemChanged(item);
    } else {
        // An edit made on the copy (EditPlaced) left it as the page's item now stands.
        if (std::exchange(mEditedInPlace, nullptr) != &item)
            mOutdated.insert(&item);
        RepaintEdit(item, fractions);
    }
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
    const auto now = PlacedFor(item).DrawnArea(canvas->View());
    const auto known = RememberedArea(&item);
    if (known && *known != now && std::find(areas.begin(), areas.end(), *known) == areas.end())
        Host().RepaintArea(*known);
    if (std::find(areas.begin(), areas.end(), now) == areas.end())
        Host().RepaintArea(now);
    KeepArea(&item, now);
}

bool PageItemManager::PlacedAny() const {
    return std::ranges::any_of(mPlaced, [](const auto& placed) { return !placed.second.expired(); });
}

void PageItemManager::DropZoneCaches() const {
    // The copies of a render's placement go with it.
    if (mRendering)
        return;
    for (const auto& [shown, planned] : mPlan)
        if (const auto zone = std::dynamic_pointer_cast<DropZone>(planned.Copy))
            zone->DropCaches();
}

// --- Painting -------------------------------------------------------------------------------------

void PageItemManager::Paint(IGraphicsContext& g, bool exportMode, const Math::AABB& area) const {
    const auto canvas = mSurface();
    const auto page = canvas ? canvas->Page() : nullptr;
    if (!page)
        return;
    const auto view = canvas->View();
    // What the last update placed is drawn, though a copy may have been made again since.
    for (const auto& child : page->Children()) {
        const auto drawn = child ? mDrawn.find(child.get()) : mDrawn.end();
        if (drawn == mDrawn.end() || drawn->second.Of.lock() != child)
            continue;
        const auto& item = drawn->second.Copy;
        if (Meets(item->DrawnArea(view), area))
            item->Draw(g, *canvas, exportMode, &area);
    }
}
