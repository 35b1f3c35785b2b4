// Every tool of a page on a host that is no design canvas: the select, drop, align and text tools
// and the look tool the brander and collage add, each driven through its main gesture on a fake
// look host (testsupport::FakePageHost with a look shown). Each tool reaches the page, the
// selection, the undo step and the repaints through the host's interfaces alone, so each row does
// its work on this host; a tool that cast its host back to a concrete canvas would not.
#include "BranderFixture.h"

#include "canvas/design/AlignTool.h"
#include "canvas/design/DropTool.h"
#include "canvas/design/SelectTool.h"
#include "canvas/design/TextTool.h"
#include "looks/canvas/BranderLookTool.h"
#include "looks/canvas/LookHost.h"
#include "looks/controls/BranderColorBarControl.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/CanvasText.h"
#include "model/page/PageWrite.h"
#include "model/page/PlacedFrame.h"
#include "model/page/PlacedItem.h"
#include "model/project/History.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/DragItem.h"
#include "platform/MenuItem.h"
#include "support/FakePageHost.h"
#include "ui/core/DragPayload.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace page_tools_on_a_fake_host {

using branderfixtures::Photo;

class FakeLookHost : public testsupport::FakePageHost, public LookHost {
public:
    FakeLookHost(std::shared_ptr<CanvasContent> page, std::shared_ptr<BranderLook> look)
        : FakePageHost(std::move(page)), mLook(std::move(look)) {}

    PageHost& ShownOn() override { return *this; }
    const PageHost& ShownOn() const override { return *this; }
    std::shared_ptr<BranderLook> Look() const override { return mLook; }
    LookScaling Scaling() const override { return LookScaling::BrandedImage; }

private:
    std::shared_ptr<BranderLook> mLook;
};

// A page of 3000 x 1800 shown in 1000 x 600: a zone at (100, 60, 400, 240) holding one photograph
// in a frame of its size, a text at (600, 100, 300, 60), and a look whose colour bar runs along
// the bottom 50 pixels.
struct Scene {
    Scene() {
        page->SetWidth(3000);
        page->SetHeight(1800);
        host->self = host;
        zone = DropZone::Create(page->Engine(), 0.1, 0.1, 0.4, 0.4, page->Id());
        page->AddChild(zone, {});
        frame = std::make_shared<ImageFrame>(PersistenceManager::Instance());
        frame->SetImage(Photo("IMG_0042.JPG", 300, 200), {});
        frame->SetParentDZ(zone, {});
        zone->SetImageFrames({frame}, {});
        // Laid out so where the host places them.
        const auto placed = host->Items().Placing(zone);
        placed->FrameOf(*frame)->SetPositionAndSize(0, 0, 400, 240);
        placed->SetLayoutInvalid(false);
        text = std::make_shared<CanvasText>(PersistenceManager::Instance(), page->Id());
        page->AddChild(text, {});
        host->Items()
            .Placing(std::static_pointer_cast<ICanvasItem>(text))
            ->SetPositionAndSize(host->View(), 600, 100, 300, 60, {});
        text->SetText("Wedding", {});
        look->ShowBar = true;
        look->BarArea = platform::Rect{0, 550, 1000, 50};
    }

    std::shared_ptr<CanvasContent> page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    std::shared_ptr<BranderLook> look = std::make_shared<BranderLook>(PersistenceManager::Instance());
    std::shared_ptr<FakeLookHost> host = std::make_shared<FakeLookHost>(page, look);
    std::shared_ptr<DropZone> zone;
    std::shared_ptr<ImageFrame> frame;
    std::shared_ptr<CanvasText> text;
    DropTool dropping{*host};
    AlignTool aligning{*host};
    SelectTool selecting{*host, dropping};
    TextTool texting{*host, aligning};
    BranderLookTool looking{*host};
};

class PageToolsOnAFakeHostTest : public branderfixtures::BranderTest {};

TEST_F(PageToolsOnAFakeHostTest, EveryToolDoesItsWorkThroughTheHostAlone) {
    const std::vector<std::pair<const char*, std::function<void(Scene&)>>> tools = {
        {"select: a press selects the zone and its photograph; the menu removes the photograph",
         [](Scene& s) {
             int clicks = 0;
             s.host->Events().CanvasClicked.Add([&](int, int) { ++clicks; });
             EXPECT_TRUE(s.selecting.MouseDown({{200, 150}}));
             EXPECT_EQ(s.host->SelectedChild(), s.zone);
             EXPECT_EQ(s.host->SelectedImage(), s.frame);
             EXPECT_EQ(clicks, 1);
             s.selecting.MouseUp({{200, 150}});
             platform::MenuItem menu("");
             ASSERT_TRUE(s.selecting.ContextMenu(menu, {200, 150}));
             EXPECT_TRUE(s.selecting.ContextMenuAction(
                 std::make_shared<platform::MenuItem>(SelectTool::kDeleteImage())));
             EXPECT_TRUE(s.zone->ImageFrames().empty());
         }},
        {"drop: photographs dropped on the zone go to the host's drop into it",
         [](Scene& s) {
             DragPayload payload(DragPayload::Kind::Images,
                                 std::vector<std::shared_ptr<Image>>{Photo("IMG_0001.JPG", 300, 200),
                                                                     Photo("IMG_0002.JPG", 200, 300)});
             platform::DragItem item;
             item.SetDropPosition({200, 150});
             s.dropping.DragOver({{200, 150}, item, platform::DragAction::Copy, &payload});
             EXPECT_TRUE(s.dropping.Drop({item, platform::DragAction::Copy, &payload}));
             ASSERT_EQ(s.host->dropsIntoZones.size(), 1u);
             EXPECT_EQ(s.host->dropsIntoZones[0].first, s.zone);
             EXPECT_EQ(s.host->dropsIntoZones[0].second, 2u);
         }},
        {"align: a zone dragged and aligned moves on the host's page",
         [](Scene& s) {
             s.aligning.DragChildTo(s.zone, 150, 80, 400, 240);
             EXPECT_EQ(s.host->Items().Placing(s.zone)->GetPosition(), (platform::Point{150, 80}));
             EXPECT_FALSE(s.host->repainted.empty());
             s.aligning.AlignChild(s.zone, "Top");
             EXPECT_EQ(s.host->Items().Placing(s.zone)->GetPosition().Y, 0);
         }},
        {"text: the edited text takes new words and leaves the page, each an undo step of the page",
         [this](Scene& s) {
             History::SetTarget(s.page, false);
             s.texting.Edit(s.text);
             EXPECT_TRUE(s.texting.SetText("Party"));
             EXPECT_EQ(s.text->Text(), "Party");
             Later();
             s.texting.Delete();
             EXPECT_EQ(s.host->deleted, (std::vector<std::shared_ptr<ICanvasItem>>{s.text}));
             EXPECT_EQ(History::SnapshotCount(), 2u);
             History::Undo();
             History::Undo();
             ASSERT_EQ(s.page->Children().size(), 2u);
             const auto restored = std::dynamic_pointer_cast<CanvasText>(s.page->Children().back());
             ASSERT_TRUE(restored);
             EXPECT_EQ(restored->Text(), "Wedding");
         }},
        {"look: a press on the colour bar puts the bar's control on the host",
         [](Scene& s) {
             EXPECT_TRUE(s.looking.MouseDown({{500, 575}}));
             EXPECT_TRUE(std::dynamic_pointer_cast<BranderColorBarControl>(s.host->ChildControls()));
             EXPECT_FALSE(s.looking.MouseDown({{500, 300}}));
             EXPECT_EQ(s.host->ChildControls(), nullptr);
         }},
    };
    for (const auto& [gesture, run] : tools) {
        SCOPED_TRACE(gesture);
        Scene scene;
        run(scene);
    }
}

} // namespace page_tools_on_a_fake_host
