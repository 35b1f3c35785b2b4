#include "model/page/ItemEdits.h"

#include "core/log/AppLog.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/CanvasItem.h"
#include "model/page/PageEditSteps.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedItem.h"
#include "persistence/engine/PersistentObject.h"

#include <algorithm>
#include <optional>

namespace PageEdits {

using namespace Steps;

void BeginItemDrag(CanvasContent& page, const ICanvasItem& item, ItemDrag drag) {
    const auto* stored = dynamic_cast<const PersistentObject*>(&item);
    if (AppLog::NilTestFailed(&item, stored, "stored item"))
        return;
    Begin(page, nullptr,
          ItemRun(item, drag == ItemDrag::Resize ? History::RunKind::Resized : History::RunKind::Moved));
}

void BeginItemAlign(CanvasContent& page, const ICanvasItem& item, std::optional<History::RunKind> alignment) {
    const auto* stored = dynamic_cast<const PersistentObject*>(&item);
    if (AppLog::NilTestFailed(&item, stored, "stored item"))
        return;
    Begin(page, nullptr, alignment ? ItemRun(item, *alignment) : std::nullopt);
}

PageChange PlaceItem(PlacedItem& item, const ItemPlace& place, const PageView& view) {
    PageChange change{true, {OnThePage(item.DrawnArea(view), view)}};
    // Within the drag's step, taken as it began (BeginItemDrag, BeginItemAlign).
    const PageWrite write;
    if (const auto zone = std::dynamic_pointer_cast<DropZone>(item.Item())) {
        if (place.TempImageBuffer)
            zone->SetTempImageBuffer(*place.TempImageBuffer, write);
        if (place.LeftSnap)
            zone->SetLeftSnap(*place.LeftSnap, write);
        if (place.RightSnap)
            zone->SetRightSnap(*place.RightSnap, write);
        if (place.TopSnap)
            zone->SetTopSnap(*place.TopSnap, write);
        if (place.BottomSnap)
            zone->SetBottomSnap(*place.BottomSnap, write);
    }
    const auto& box = place.Box;
    item.SetPositionAndSize(view, box.Left, box.Top, box.Width, box.Height, write);
    if (const auto zone = std::dynamic_pointer_cast<DropZone>(item.Item()))
        ChooseLines(zone, write);
    AddArea(change, OnThePage(item.DrawnArea(view), view));
    return change;
}

PageChange AlignItem(PlacedItem& item, std::optional<platform::Point> at, const PageView& view) {
    PageChange change{true, {OnThePage(item.DrawnArea(view), view)}};
    // Within the alignment's step, taken as it began (BeginItemAlign).
    const PageWrite write;
    const auto zone = std::dynamic_pointer_cast<DropZone>(item.Item());
    if (zone) {
        constexpr auto kNone = GlobalDefs::EnumGuideType::None;
        zone->SetLeftSnap(kNone, write);
        zone->SetRightSnap(kNone, write);
        zone->SetTopSnap(kNone, write);
        zone->SetBottomSnap(kNone, write);
    }
    if (at)
        item.SetPosition(view, at->X, at->Y, write);
    if (zone)
        ChooseLines(zone, write);
    AddArea(change, OnThePage(item.DrawnArea(view), view));
    return change;
}

PageChange ReorderItem(CanvasContent& page, const std::shared_ptr<ICanvasItem>& item, std::size_t place,
                       const PlacedItem& shown, const PageView& view) {
    const auto& children = page.Children();
    const auto found = std::find(children.begin(), children.end(), item);
    if (!item || found == children.end())
        return {};
    const auto at = static_cast<std::size_t>(found - children.begin());
    if (at == std::min(place, children.size() - 1))
        return {};
    // Held here: `item` may be the very entry of the page's list that the removal shifts.
    const auto held = item;
    const auto write = Begin(page, nullptr);
    page.RemoveChild(held, write);
    page.InsertChild(place, held, write);
    return {true, {OnThePage(shown.DrawnArea(view), view)}};
}

PageChange RemoveItem(CanvasContent& page, const std::shared_ptr<ICanvasItem>& item, const PlacedItem& shown,
                      const PageView& view) {
    if (!item || !Lists(page, item))
        return {};
    PageChange change{true, {OnThePage(shown.DrawnArea(view), view)}};
    const auto write = Begin(page, nullptr);
    page.RemoveChild(item, write);
    return change;
}

PageChange OrderItem(CanvasContent& page, const std::shared_ptr<ICanvasItem>& item, int offset,
                     const PlacedItem& shown, const PageView& view) {
    const auto& children = page.Children();
    const auto found = std::find(children.begin(), children.end(), item);
    if (!item || found == children.end())
        return {};
    const auto target = (found - children.begin()) + offset;
    if (target < 0 || target >= static_cast<std::ptrdiff_t>(children.size()))
        return {};
    return ReorderItem(page, item, static_cast<std::size_t>(target), shown, view);
}

// --- What the design keys move -------------------------------------------------------------------

PageChange NudgeItem(CanvasContent& page, PlacedItem& item, bool horizontal, int toward,
                     const PageView& view) {
    PageChange change{true, {OnThePage(item.DrawnArea(view), view)}};
    const auto write = Begin(page, nullptr, ItemRun(*item.Item(), History::RunKind::Nudged));
    if (const auto zone = std::dynamic_pointer_cast<DropZone>(item.Item())) {
        constexpr auto kNone = GlobalDefs::EnumGuideType::None;
        if (horizontal) {
            zone->SetLeftSnap(kNone, write);
            zone->SetRightSnap(kNone, write);
        } else {
            zone->SetTopSnap(kNone, write);
            zone->SetBottomSnap(kNone, write);
        }
    }
    auto position = item.GetPosition();
    (horizontal ? position.X : position.Y) += toward;
    item.SetPosition(view, position.X, position.Y, write);
    if (const auto zone = std::dynamic_pointer_cast<DropZone>(item.Item()))
        ChooseLines(zone, write);
    AddArea(change, OnThePage(item.DrawnArea(view), view));
    return change;
}

} // namespace PageEdits
