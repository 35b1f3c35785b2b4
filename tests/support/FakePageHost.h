#pragma once
// A page host that is no design canvas: it shows a page in a 1000 x 600 view (the work area the
// whole view) and records what its tools ask of it: the areas repainted, the photographs dropped
// into zones, the items deleted, the overlay controls set and the resyncs of its controls. Each
// tool of a page takes its host through the page host's interface alone; a tool that cast it back
// to a concrete canvas would fail on this one. `self` must be set once the host is shared.
#include "canvas/controls/ImageFrameControl.h"
#include "canvas/design/PageHost.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/page/ItemEdits.h"
#include "model/page/PlacedItem.h"
#include "ui/core/FlatUIObject.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace testsupport {

class FakePageHost : public FlatUIObject, public PageHost {
public:
    explicit FakePageHost(std::shared_ptr<CanvasContent> page) : mPage(std::move(page)) {
        SetWidth(1000);
        SetHeight(600);
    }

    // The host as its page's items hold it.
    std::weak_ptr<FakePageHost> self;
    std::vector<platform::Rect> repainted;
    int resyncs = 0;
    // The photographs of each drop of several, and the zone they were dropped into.
    std::vector<std::pair<std::shared_ptr<DropZone>, std::size_t>> dropsIntoZones;
    std::vector<std::shared_ptr<ICanvasItem>> deleted;

    // CanvasHost
    Math::ViewConverter Converter() const override { return View().Converter(); }
    PageItemManager& Items() override { return mItems; }
    const PageItemManager& Items() const override { return mItems; }
    void RepaintArea(const platform::Rect& area) override { repainted.push_back(area); }
    void DeselectAll() override {
        ClearSelection();
        mChildControls = nullptr;
    }
    FlatUIObject& Surface() override { return *this; }
    const FlatUIObject& Surface() const override { return *this; }

    // PageCanvas
    PageView View() const override { return PageView({0, 0, 1000, 600}, {1000, 600}); }
    std::shared_ptr<CanvasContent> Page() const override { return mPage; }

    // PageHost
    void ResyncControls() override { ++resyncs; }
    std::shared_ptr<PageCanvas> PageSurface() const override { return self.lock(); }
    const CanvasBehaviour& Behaviour() const override { return mBehaviour; }
    CanvasEvents& Events() override { return mEvents; }
    std::shared_ptr<ICanvasItem> SelectedChild() const override { return mSelected; }
    void SetSelectedChild(const std::shared_ptr<ICanvasItem>& item) override { mSelected = item; }
    std::shared_ptr<DropZone> SelectedDZ() const override {
        return std::dynamic_pointer_cast<DropZone>(mSelected);
    }
    std::shared_ptr<ImageFrame> SelectedImage() const override { return mSelectedFrame; }
    void SetSelectedImage(const std::shared_ptr<ImageFrame>& frame) override { mSelectedFrame = frame; }
    std::shared_ptr<CanvasSelectionControl> ChildControls() const override { return mChildControls; }
    void SetChildControls(const std::shared_ptr<CanvasSelectionControl>& control) override {
        mChildControls = control;
    }
    const std::shared_ptr<ImageFrameControl>& ImageControls() const override { return mFrameControl; }
    void ClearSelection() override {
        mSelected = nullptr;
        mSelectedFrame = nullptr;
    }
    std::shared_ptr<DropZone> NewSingleZone() override { return nullptr; }
    PageChange AddImagesToDZ(const std::shared_ptr<DropZone>& zone,
                             std::vector<std::shared_ptr<Image>> images) override {
        dropsIntoZones.emplace_back(zone, images.size());
        return {};
    }
    void DeleteChild(const std::shared_ptr<ICanvasItem>& item) override {
        deleted.push_back(item);
        if (const auto shown = mItems.Placing(item))
            PageEdits::RemoveItem(*mPage, item, *shown, View());
    }
    void DeleteImage(const std::shared_ptr<ImageFrame>& frame) override { deleted.push_back(frame); }
    void RepaintPageArea(const platform::Rect& area) override { RepaintArea(area); }

    CanvasBehaviour& EditBehaviour() { return mBehaviour; }

private:
    std::shared_ptr<CanvasContent> mPage;
    PageItemManager mItems{*this, [this] { return std::static_pointer_cast<PageCanvas>(self.lock()); }};
    CanvasBehaviour mBehaviour;
    CanvasEvents mEvents;
    std::shared_ptr<ICanvasItem> mSelected;
    std::shared_ptr<ImageFrame> mSelectedFrame;
    std::shared_ptr<CanvasSelectionControl> mChildControls;
    std::shared_ptr<ImageFrameControl> mFrameControl;
};

} // namespace testsupport
