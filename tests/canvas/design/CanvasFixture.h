#pragma once
// A design canvas showing a plain page, with items that record how the canvas treats them and
// overlay controls that record their lives.
#include "canvas/controls/CanvasSelectionControl.h"
#include "canvas/controls/ImageFrameControl.h"
#include "canvas/design/OrvixCanvas.h"
#include "core/log/AppLog.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedFrame.h"
#include "model/page/PlacedItem.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/GuiSession.h"
#include "support/FreshSingletons.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace canvasfixtures {

// A canvas that counts its repaints of the whole and of one item.
class TestCanvas : public OrvixCanvas {
public:
    void Invalidate() override {
        ++invalidations;
        OrvixCanvas::Invalidate();
    }
    void ItemChanged(ICanvasItem& item) override {
        ++itemChanges;
        OrvixCanvas::ItemChanged(item);
    }

    int invalidations = 0;
    int itemChanges = 0;
};

// An item of no kind the canvas knows by class, which places itself: a box that records its draws.
class RecordingItem : public ICanvasItem, public PlacedItem {
public:
    explicit RecordingItem(platform::Rect box) : box(box) {}

    GlobalDefs::EnumCanvasItemType CanvasItemType() const override {
        return GlobalDefs::EnumCanvasItemType::Text;
    }
    std::shared_ptr<ICanvasItem> Item() const override { return self.lock(); }
    bool Contains(int x, int y) const override { return box.Contains({x, y}); }
    void PrepareToDraw(const PageCanvas& c) override { canvas = &c; }
    void Follow(const PageCanvas&) override {}
    std::shared_ptr<PlacedItem> Copy() const override { return self.lock(); }
    void Draw(IGraphicsContext&, const PageCanvas&, bool exportMode, const Math::AABB* area) override {
        drawnForExport.push_back(exportMode);
        regions.push_back(area ? std::optional<platform::Rect>(platform::Rect{
                                     static_cast<int>(area->X), static_cast<int>(area->Y),
                                     static_cast<int>(area->Width), static_cast<int>(area->Height)})
                               : std::nullopt);
    }
    platform::Point GetPosition() const override { return {box.Left, box.Top}; }
    platform::Point GetSize() const override { return {box.Width, box.Height}; }
    std::shared_ptr<ICanvasItemControl> GetUiControls() override {
        return CanvasItemControls::Make(std::shared_ptr<ICanvasItem>(self.lock()));
    }
    void Invalidate() override {}
    void PrepareDescriptor(const PageCanvas&) override { ++prepared; }
    void SetPosition(const PageView&, int x, int y, const PageWrite&) override {
        box.Left = x;
        box.Top = y;
    }
    void SetPositionAndSize(const PageView&, int x, int y, int w, int h, const PageWrite&) override {
        box = {x, y, w, h};
    }
    void SetSize(const PageView&, int w, int h, const PageWrite&) override {
        box.Width = w;
        box.Height = h;
    }

    platform::Rect box;
    std::weak_ptr<RecordingItem> self;
    // The canvas that last prepared the item to draw.
    const PageCanvas* canvas = nullptr;
    std::vector<std::optional<platform::Rect>> regions;
    std::vector<bool> drawnForExport;
    int prepared = 0;
};

inline std::shared_ptr<RecordingItem> MakeItem(platform::Rect box) {
    auto item = std::make_shared<RecordingItem>(box);
    item->self = item;
    return item;
}

// An overlay control that counts how often it is placed over its item again.
class RecordingControl : public CanvasSelectionControl {
public:
    void ResyncPosition() override { ++resyncs; }
    int resyncs = 0;
};

class RecordingFrameControl : public ImageFrameControl {
public:
    RecordingFrameControl() : ImageFrameControl(nullptr) {}
    void ResyncPosition() override { ++resyncs; }
    int resyncs = 0;
};

class CanvasTest : public ::testing::Test {
protected:
    CanvasTest() {
        platform::EnsureGuiApplication();
        // Every item gets a new control, as the canvas layer's makers do; the tests see them all.
        for (const auto kind :
             {GlobalDefs::EnumCanvasItemType::DropZone, GlobalDefs::EnumCanvasItemType::Text})
            CanvasItemControls::SetMaker(kind, [this](const std::shared_ptr<ICanvasItem>&) {
                auto control = std::make_shared<RecordingControl>();
                controls.push_back(control);
                return control;
            });
        CanvasItemControls::SetMaker(GlobalDefs::EnumCanvasItemType::ImageFrame,
                                     [this](const std::shared_ptr<ICanvasItem>&) {
                                         auto control = std::make_shared<RecordingFrameControl>();
                                         frameControls.push_back(control);
                                         return control;
                                     });
    }
    ~CanvasTest() override {
        for (const auto kind :
             {GlobalDefs::EnumCanvasItemType::DropZone, GlobalDefs::EnumCanvasItemType::Text,
              GlobalDefs::EnumCanvasItemType::ImageFrame})
            CanvasItemControls::SetMaker(kind, nullptr);
    }

    static std::shared_ptr<CanvasContent> MakePage(int width, int height) {
        auto page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
        page->SetWidth(width);
        page->SetHeight(height);
        return page;
    }

    // The canvas showing the page at the page's own size.
    std::shared_ptr<TestCanvas> CanvasShowing(const std::shared_ptr<CanvasContent>& page) {
        auto canvas = std::make_shared<TestCanvas>();
        canvas->SetPage(page);
        canvas->ScaleToOriginal();
        return canvas;
    }

    // A zone at page fractions on the canvas's page; the canvas places its copy.
    static std::shared_ptr<DropZone> AddZone(const std::shared_ptr<OrvixCanvas>& canvas, double left,
                                             double top, double width, double height) {
        const auto page = canvas->Page();
        auto zone = DropZone::Create(page->Engine(), left, top, width, height, page->Id());
        page->AddChild(zone, {});
        return zone;
    }

    // A frame placed at (x, y, w, h) from the zone's corner where the canvas places the zone, until
    // the canvas lays the zone out.
    static std::shared_ptr<ImageFrame> AddFrame(const std::shared_ptr<OrvixCanvas>& canvas,
                                                const std::shared_ptr<DropZone>& zone, platform::Rect box) {
        auto frame = std::make_shared<ImageFrame>(PersistenceManager::Instance());
        frame->SetParentDZ(zone, {});
        zone->AppendFrame(frame, {});
        const auto placed = canvas->Items().Placing(zone);
        placed->FrameOf(*frame)->SetPositionAndSize(box.Left, box.Top, box.Width, box.Height);
        return frame;
    }

    static int LinesContaining(const std::string& text) {
        const auto lines = AppLog::Lines();
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [&](const auto& l) { return l.find(text) != std::string::npos; }));
    }

    testsupport::TempHome home;
    std::vector<std::weak_ptr<RecordingControl>> controls;
    std::vector<std::weak_ptr<RecordingFrameControl>> frameControls;
    testsupport::FreshSingletons singletons;
};

} // namespace canvasfixtures
