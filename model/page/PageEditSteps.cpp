#include "model/page/PageEditSteps.h"

#include "model/dropzones/DropZone.h"
#include "model/dropzones/PagePlacement.h"
#include "model/page/CanvasContent.h"
#include "model/page/CanvasItem.h"
#include "model/page/ImageFrame.h"
#include "model/project/History.h"
#include "persistence/engine/PersistentObject.h"

#include <algorithm>

namespace PageEdits::Steps {

Math::AABB OnThePage(const platform::Rect& drawn, const PageView& view) {
    return view.Converter().ViewToDocument(Math::AABB(drawn.Left, drawn.Top, drawn.Width, drawn.Height));
}

void AddArea(PageChange& change, const Math::AABB& area) {
    const auto same = [&](const Math::AABB& held) {
        return held.X == area.X && held.Y == area.Y && held.Width == area.Width && held.Height == area.Height;
    };
    if (std::none_of(change.Areas.begin(), change.Areas.end(), same))
        change.Areas.push_back(area);
}

bool Lists(const CanvasContent& page, const std::shared_ptr<ICanvasItem>& item) {
    return std::find(page.Children().begin(), page.Children().end(), item) != page.Children().end();
}

std::optional<Math::AABB> AreaOf(const DropZone& zone) {
    if (!zone.ListedPage())
        return std::nullopt;
    return Math::AABB(zone.LeftPercent(), zone.TopPercent(), zone.WidthPercent(), zone.HeightPercent());
}

void ChooseLines(const std::shared_ptr<DropZone>& zone, const PageWrite& write) {
    PagePlacement::ChooseForThePrint(zone, write);
}

PageWrite Step(std::optional<History::Run> run) {
    History::Record(std::move(run));
    return {};
}

PageWrite Begin(CanvasContent& page, const std::shared_ptr<DropZone>& zone, std::optional<History::Run> run) {
    auto write = Step(std::move(run));
    page.SetThumbnail(nullptr);
    if (zone && !Lists(page, zone))
        page.AddChild(zone, write);
    return write;
}

std::optional<History::Run> ItemRun(const ICanvasItem& item, History::RunKind kind) {
    const auto* stored = dynamic_cast<const PersistentObject*>(&item);
    return stored ? std::optional<History::Run>(History::Run(stored->Id(), kind)) : std::nullopt;
}

std::shared_ptr<DropZone> ListingZone(const std::shared_ptr<ImageFrame>& frame) {
    const auto zone = frame ? frame->ParentDZ() : nullptr;
    if (!zone ||
        std::find(zone->ImageFrames().begin(), zone->ImageFrames().end(), frame) == zone->ImageFrames().end())
        return nullptr;
    return zone;
}

History::Run RunOf(const PersistentObject& object, History::RunKind kind) {
    return {object.Id(), kind};
}

} // namespace PageEdits::Steps
