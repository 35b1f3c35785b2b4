#include "model/dropzones/PagePlacement.h"

#include "model/dropzones/DropZone.h"
#include "model/dropzones/PageAtItsOwnSize.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/CanvasText.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedFrame.h"
#include "model/page/PlacedText.h"

#include <algorithm>

PagePlacement::~PagePlacement() = default;

PagePlacement PagePlacement::Copy() const {
    PagePlacement copy;
    copy.mItems.reserve(mItems.size());
    for (const auto& [item, placed] : mItems)
        copy.mItems.emplace(item, placed->Copy());
    return copy;
}

std::shared_ptr<PlacedItem> PagePlacement::Of(const std::shared_ptr<ICanvasItem>& item) {
    if (!item)
        return nullptr;
    if (const auto kept = mItems.find(item.get()); kept != mItems.end())
        return kept->second;
    std::shared_ptr<PlacedItem> placed;
    if (auto zone = std::dynamic_pointer_cast<DropZone>(item))
        placed = std::make_shared<PlacedZone>(std::move(zone));
    else if (auto text = std::dynamic_pointer_cast<CanvasText>(item))
        placed = std::make_shared<PlacedText>(std::move(text));
    else
        placed = std::dynamic_pointer_cast<PlacedItem>(item);
    if (placed)
        mItems.emplace(item.get(), placed);
    return placed;
}

std::shared_ptr<PlacedZone> PagePlacement::Of(const std::shared_ptr<DropZone>& zone) {
    return std::static_pointer_cast<PlacedZone>(Of(std::static_pointer_cast<ICanvasItem>(zone)));
}

std::shared_ptr<PlacedText> PagePlacement::Of(const std::shared_ptr<CanvasText>& text) {
    return std::static_pointer_cast<PlacedText>(Of(std::static_pointer_cast<ICanvasItem>(text)));
}

std::shared_ptr<PlacedItem> PagePlacement::Kept(const ICanvasItem& item) const {
    const auto kept = mItems.find(&item);
    return kept != mItems.end() ? kept->second : nullptr;
}

std::shared_ptr<PlacedZone> PagePlacement::Kept(const DropZone& zone) const {
    return std::static_pointer_cast<PlacedZone>(Kept(static_cast<const ICanvasItem&>(zone)));
}

std::shared_ptr<PlacedZone> PagePlacement::KeptZoneOf(const ImageFrame& frame) const {
    // The zone the frame names first: the one that lists it, but for a frame just moved.
    if (const auto named = frame.ParentDZ())
        if (const auto placed = Kept(*named); placed && placed->FrameOf(frame))
            return placed;
    for (const auto& [item, placed] : mItems)
        if (const auto zone = std::dynamic_pointer_cast<PlacedZone>(placed); zone && zone->FrameOf(frame))
            return zone;
    return nullptr;
}

std::shared_ptr<PlacedFrame> PagePlacement::Kept(const ImageFrame& frame) const {
    const auto zone = KeptZoneOf(frame);
    return zone ? zone->FrameOf(frame) : nullptr;
}

void PagePlacement::KeepOnly(const CanvasContent& page) {
    const auto& listed = page.Children();
    std::erase_if(mItems, [&](const auto& kept) {
        return std::none_of(listed.begin(), listed.end(),
                            [&](const auto& child) { return child.get() == kept.first; });
    });
}

void PagePlacement::DropCaches() const {
    for (const auto& [item, placed] : mItems)
        if (const auto zone = std::dynamic_pointer_cast<PlacedZone>(placed))
            zone->DropCaches();
}

std::optional<PagePlacement::FrameHit> PagePlacement::FrameAt(const CanvasContent& page, int x, int y) const {
    for (const auto& child : page.Children()) {
        const auto zone = child ? std::dynamic_pointer_cast<PlacedZone>(Kept(*child)) : nullptr;
        if (!zone || !(zone->Left() <= x && x < zone->Right() && zone->Top() <= y && y < zone->Bottom()))
            continue;
        const auto frame = zone->FrameAt({x, y});
        if (!frame)
            continue;
        const auto& badge = frame->OversizeWarningRect();
        return FrameHit{frame->Frame(), x - zone->Left() - frame->Left(), y - zone->Top() - frame->Top(),
                        badge, badge ? frame->WarningToolTip() : std::string()};
    }
    return std::nullopt;
}

std::optional<platform::Rect> PagePlacement::OversizeWarningOf(const ImageFrame& frame) const {
    const auto placed = Kept(frame);
    return placed ? placed->OversizeWarningRect() : std::nullopt;
}

platform::Rect PagePlacement::ChooseOn(const std::shared_ptr<ICanvasItem>& item, const PageCanvas& canvas,
                                       const PageWrite& write) {
    PagePlacement own;
    const auto placed = own.Of(item);
    if (!placed)
        return {};
    placed->PrepareToDraw(canvas);
    placed->GiveChoicesToPage(write);
    return placed->DrawnArea(canvas.View());
}

void PagePlacement::ChooseForThePrint(const std::shared_ptr<DropZone>& zone, const PageWrite& write) {
    const auto page = zone ? zone->ListedPage() : nullptr;
    if (!page || page->GetWidth() <= 0 || page->GetHeight() <= 0)
        return;
    ChooseOn(zone, PageAtItsOwnSize::AsPrinted(page), write);
}

void PagePlacement::ChooseForThePrint(const CanvasContent& page, const PageWrite& write) {
    for (const auto& item : page.Children())
        if (const auto zone = std::dynamic_pointer_cast<DropZone>(item))
            ChooseForThePrint(zone, write);
}
