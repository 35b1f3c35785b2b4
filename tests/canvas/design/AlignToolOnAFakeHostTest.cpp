// The align tool on a page host that is no design canvas: a small host that shows a page in a
// 1000 x 600 view and records what the tool asks of it. The tool moves and snaps the page's zones
// through the host alone, and repaints only the areas the zone covered and covers.
#include "canvas/controls/ImageFrameControl.h"
#include "canvas/design/AlignTool.h"
#include "canvas/design/PageHost.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "platform/Desktop.h"
#include "support/FreshSingletons.h"
#include "support/PaintedAreas.h"
#include "support/RectText.h"
#include "support/TempHome.h"
#include "ui/core/FlatUIObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace align_tool_on_a_fake_host {

class FakePageHost : public FlatUIObject, public PageHost {
public:
    explicit FakePageHost(std::shared_ptr<CanvasContent> page) : mPage(std::move(page)) {}

    // The host as its page's items hold it; set once it is shared.
    std::weak_ptr<FakePageHost> self;
    std::vector<platform::Rect> repainted;
    std::vector<std::string> undoSteps;
    int resyncs = 0;

    // CanvasHost
    Math::ViewConverter Converter() const override { return View().Converter(); }
    PageItemManager& Items() override { return mItems; }
    const PageItemManager& Items() const override { return mItems; }
    void RepaintArea(const platform::Rect& area) override { repainted.push_back(area); }
    void DeselectAll() override { ClearSelection(); }
    void RecordUndo(const std::string& description) override { undoSteps.push_back(description); }
    FlatUIObject& Surface() override { return *this; }
    const FlatUIObject& Surface() const override { return *this; }

    // PageCanvas
    PageView View() const override { return PageView({0, 0, 1000, 600}, {1000, 600}); }
    std::shared_ptr<CanvasContent> Page() const override { return mPage; }
    void ItemChanged(ICanvasItem& item) override { mItems.ItemChanged(item); }
    void ResyncControls() override { ++resyncs; }

    // PageHost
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
    std::shared_ptr<CanvasSelectionControl> ChildControls() const override { return nullptr; }
    void SetChildControls(const std::shared_ptr<CanvasSelectionControl>&) override {}
    const std::shared_ptr<ImageFrameControl>& ImageControls() const override { return mFrameControl; }
    void ClearSelection() override {
        mSelected = nullptr;
        mSelectedFrame = nullptr;
    }
    std::shared_ptr<DropZone> NewSingleZone() override { return nullptr; }
    PageChange AddImagesToDZ(const std::shared_ptr<DropZone>&, std::vector<std::shared_ptr<Image>>) override {
        return {};
    }
    void DeleteChild(const std::shared_ptr<ICanvasItem>&) override {}
    void DeleteImage(const std::shared_ptr<ImageFrame>&) override {}
    void RepaintPageArea(const platform::Rect& area) override { RepaintArea(area); }

private:
    std::shared_ptr<CanvasContent> mPage;
    PageItemManager mItems{*this, [this] { return std::static_pointer_cast<PageCanvas>(self.lock()); }};
    CanvasBehaviour mBehaviour;
    CanvasEvents mEvents;
    std::shared_ptr<ICanvasItem> mSelected;
    std::shared_ptr<ImageFrame> mSelectedFrame;
    std::shared_ptr<ImageFrameControl> mFrameControl;
};

class AlignToolOnAFakeHostTest : public testing::Test {
protected:
    AlignToolOnAFakeHostTest() {
        page->Width = 3000;
        page->Height = 1800;
        host->self = host;
    }
    ~AlignToolOnAFakeHostTest() override { platform::SetHeldModifierKeysForTesting(std::nullopt); }

    // A zone at page fractions, placed on the host.
    std::shared_ptr<DropZone> AddZone(double left, double top, double width, double height) {
        auto zone = DropZone::Create(left, top, width, height, page->Id());
        page->Children.push_back(zone);
        zone->SetParentCanvas(host);
        return zone;
    }

    testsupport::TempHome home;
    testsupport::FreshSingletons singletons;
    std::shared_ptr<CanvasContent> page = std::make_shared<CanvasContent>();
    std::shared_ptr<FakePageHost> host = std::make_shared<FakePageHost>(page);
    AlignTool tool{*host};
};

TEST_F(AlignToolOnAFakeHostTest, ADraggedZoneSnapsBesideAnotherAndRepaintsOnlyWhereItWasAndIs) {
    const auto other = AddZone(0.1, 0.1, 0.2, 0.2); // right edge at 300
    other->SetImageBuffer(0.02);                    // 12 pixels on the 600-pixel short side
    const auto zone = AddZone(0.6, 0.5, 0.2, 0.2);  // (600, 300, 200, 120)
    host->Items().Update(CanvasItemManager::Areas::Repainted);
    host->repainted.clear();

    tool.DragChildTo(zone, 316, 300, 200, 120);
    EXPECT_EQ(zone->GetPosition(), (platform::Point{312, 300})) << "the other zone's spacing taken";
    EXPECT_DOUBLE_EQ(zone->TempImageBuffer(), 0.02);
    ASSERT_FALSE(host->repainted.empty());
    const platform::Rect before{600, 300, 200, 120};
    const platform::Rect after{312, 300, 200, 120};
    // Besides the zone, the line of the spacing it snapped to, shown while the drag lasts.
    ASSERT_TRUE(tool.TempGuideV());
    const int guide = tool.TempGuideV()->PosPixels();
    const auto onGuide = [&](const platform::Rect& area) {
        return area.Left <= guide && guide <= area.Right() && area.Width <= 6;
    };
    for (const auto& area : host->repainted)
        EXPECT_TRUE(testsupport::Within(area, before) || testsupport::Within(area, after) || onGuide(area))
            << testsupport::RectText(area);
    EXPECT_TRUE(host->undoSteps.empty()) << "the drag's step is taken as it begins, not by each move";

    // Option held: placed where asked, nothing snapped.
    platform::SetHeldModifierKeysForTesting(platform::ModifierKeys{.Option = true});
    tool.DragChildTo(zone, 316, 300, 200, 120);
    EXPECT_EQ(zone->GetPosition(), (platform::Point{316, 300}));
}

TEST_F(AlignToolOnAFakeHostTest, AnAlignedZoneMovesInTheFreeSpaceTheHostsPageLeavesIt) {
    AddZone(0.1, 0.1, 0.2, 0.2); // (100, 60, 200, 120)
    const auto zone = AddZone(0.6, 0.5, 0.2, 0.2);
    zone->SetLeftSnap(GlobalDefs::EnumGuideType::SafeLeft);

    tool.AlignChild(zone, "Top");
    EXPECT_EQ(zone->GetPosition().Y, 180) << "against the bottom of the zone above and left";
    EXPECT_EQ(zone->LeftSnap(), GlobalDefs::EnumGuideType::None);
    EXPECT_EQ(host->resyncs, 1) << "the host's overlay controls follow";
    tool.AlignChild(zone, "Center");
    EXPECT_EQ(zone->GetPosition(), (platform::Point{544, 330}));
}

} // namespace align_tool_on_a_fake_host
