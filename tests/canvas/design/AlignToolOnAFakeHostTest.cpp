// The align tool on a page host that is no design canvas (testsupport::FakePageHost), which shows
// a page in a 1000 x 600 view and records what the tool asks of it. The tool moves and snaps the
// page's zones through the host alone, and repaints only the areas the zone covered and covers.
#include "canvas/design/AlignTool.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/PageWrite.h"
#include "model/project/History.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Desktop.h"
#include "support/FakePageHost.h"
#include "support/FreshSingletons.h"
#include "support/PaintedAreas.h"
#include "support/RectText.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace align_tool_on_a_fake_host {

using testsupport::FakePageHost;

class AlignToolOnAFakeHostTest : public testing::Test {
protected:
    AlignToolOnAFakeHostTest() {
        page->SetWidth(3000);
        page->SetHeight(1800);
        host->self = host;
        History::SetTarget(page, false);
    }
    ~AlignToolOnAFakeHostTest() override { platform::SetHeldModifierKeysForTesting(std::nullopt); }

    // A zone at page fractions on the host's page; the host places it.
    std::shared_ptr<DropZone> AddZone(double left, double top, double width, double height) {
        auto zone = DropZone::Create(page->Engine(), left, top, width, height, page->Id());
        page->AddChild(zone, {});
        return zone;
    }

    testsupport::TempHome home;
    testsupport::FreshSingletons singletons;
    std::shared_ptr<CanvasContent> page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    std::shared_ptr<FakePageHost> host = std::make_shared<FakePageHost>(page);
    AlignTool tool{*host};
};

TEST_F(AlignToolOnAFakeHostTest, ADraggedZoneSnapsBesideAnotherAndRepaintsOnlyWhereItWasAndIs) {
    const auto other = AddZone(0.1, 0.1, 0.2, 0.2); // right edge at 300
    other->SetImageBuffer(0.02, {});                // 12 pixels on the 600-pixel short side
    const auto zone = AddZone(0.6, 0.5, 0.2, 0.2);  // (600, 300, 200, 120)
    host->Items().Update(CanvasItemManager::Areas::Repainted);
    host->repainted.clear();

    tool.DragChildTo(zone, 316, 300, 200, 120);
    EXPECT_EQ(host->Items().Placing(zone)->GetPosition(), (platform::Point{312, 300}))
        << "the other zone's spacing taken";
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
    EXPECT_EQ(History::SnapshotCount(), 0u) << "the drag's step is taken as it begins, not by each move";

    // Option held: placed where asked, nothing snapped.
    platform::SetHeldModifierKeysForTesting(platform::ModifierKeys{.Option = true});
    tool.DragChildTo(zone, 316, 300, 200, 120);
    EXPECT_EQ(host->Items().Placing(zone)->GetPosition(), (platform::Point{316, 300}));
}

TEST_F(AlignToolOnAFakeHostTest, AnAlignedZoneMovesInTheFreeSpaceTheHostsPageLeavesIt) {
    AddZone(0.1, 0.1, 0.2, 0.2); // (100, 60, 200, 120)
    const auto zone = AddZone(0.6, 0.5, 0.2, 0.2);
    zone->SetLeftSnap(GlobalDefs::EnumGuideType::SafeLeft, {});

    tool.AlignChild(zone, "Top");
    EXPECT_EQ(host->Items().Placing(zone)->GetPosition().Y, 180)
        << "against the bottom of the zone above and left";
    EXPECT_EQ(zone->LeftSnap(), GlobalDefs::EnumGuideType::None);
    EXPECT_EQ(host->resyncs, 1) << "the host's overlay controls follow";
    tool.AlignChild(zone, "Center");
    // Its left edge stood on the safe line on the host, left of the other zone: centred between
    // the page's trim margins.
    EXPECT_EQ(host->Items().Placing(zone)->GetPosition(), (platform::Point{400, 330}));
}

} // namespace align_tool_on_a_fake_host
