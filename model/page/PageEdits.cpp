#include "model/page/PageEdits.h"

#include "core/log/AppLog.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/PageEditSteps.h"
#include "model/project/History.h"

namespace PageEdits {

using namespace Steps;

namespace {

// Every zone of the page.
std::vector<std::shared_ptr<DropZone>> ZonesOf(const CanvasContent& page) {
    std::vector<std::shared_ptr<DropZone>> zones;
    for (const auto& child : page.Children())
        if (auto zone = std::dynamic_pointer_cast<DropZone>(child))
            zones.push_back(std::move(zone));
    return zones;
}

const Math::AABB kWholePage{0, 0, 1, 1};

} // namespace

PageChange FlipPage(CanvasContent& page) {
    const TouchedZones touched(page, ZonesOf(page));
    const auto write = Begin(page, nullptr);
    page.FlipSmart(write);
    return touched.Answer(write);
}

// --- The page as a whole -------------------------------------------------------------------------

PageChange MirrorPage(CanvasContent& page) {
    const TouchedZones touched(page, ZonesOf(page));
    const auto write = Begin(page, nullptr);
    page.FlipHorizontally(write);
    return touched.Answer(write);
}

PageChange SetBackgroundColour(CanvasContent& page, Color colour) {
    if (page.GetBackgroundColor() == colour)
        return {};
    const auto write = Begin(page, nullptr);
    page.SetBackgroundColor(colour, write);
    return {true, {kWholePage}};
}

PageChange AddZone(CanvasContent& page, const std::shared_ptr<DropZone>& zone) {
    if (AppLog::NilTestFailed(&page, zone, "zone") || Lists(page, zone))
        return {};
    const TouchedZones touched(page, {zone});
    const auto write = Begin(page, zone);
    zone->Invalidate();
    return touched.Answer(write);
}

PageChange AddZone(CanvasContent& page, PlacedZone& placed, platform::Point at, const PageView& view) {
    const auto& zone = placed.Zone();
    if (Lists(page, zone))
        return {};
    const TouchedZones touched(page, {zone});
    const auto write = Begin(page, zone);
    placed.SetPosition(view, at.X, at.Y, write);
    zone->Invalidate();
    return touched.Answer(write);
}

PageChange TakeItemsOf(CanvasContent& page, const CanvasContent& design) {
    const auto write = Begin(page, nullptr);
    page.SetChildren({}, write);
    for (const auto& item : design.Children()) {
        page.AddChild(item, write);
        item->Invalidate();
    }
    for (const auto& zone : ZonesOf(page))
        ChooseLines(zone, write);
    return {true, {kWholePage}};
}

void BeginPageMove(const CanvasContent&) {
    History::Record();
}

} // namespace PageEdits
