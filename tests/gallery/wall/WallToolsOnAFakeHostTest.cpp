// The wall's drop and select tools on a wall host that is no wall view: a small host that shows
// a 200 x 100 inch wall in 800 x 400 pixels (4 to the inch) and records what the tools ask of it.
// A drag of photographs shows its preview and a drop hangs them; a press selects a canvas, a band
// the canvases it catches, and the frame control's drag moves them: each through the host alone,
// repainting what changed, never the whole host. A tool that cast its host back to the wall view
// would fail here.
#include "WallFixture.h"

#include "gallery/data/FrameData.h"
#include "gallery/wall/FrameControl.h"
#include "gallery/wall/LandingRules.h"
#include "gallery/wall/WallDropTool.h"
#include "gallery/wall/WallHost.h"
#include "gallery/wall/WallSelectTool.h"
#include "model/project/History.h"
#include "platform/DragItem.h"
#include "platform/Picture.h"
#include "ui/core/DragPayload.h"
#include "ui/core/FlatUIObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wall_tools_on_a_fake_host {

using namespace galleryfixtures;
using GD::UI::FrameList;
using GD::UI::GenericWallControl;
using GD::UI::LandingPreview;
using GD::UI::WallItemManager;
using GD::UI::WallScale;

class FakeWallHost : public FlatUIObject, public GD::UI::WallHost {
public:
    explicit FakeWallHost(std::shared_ptr<WallData> wall) : mWall(std::move(wall)) {
        SetWidth(800);
        SetHeight(400);
    }

    std::vector<platform::Rect> repainted;
    int dropped = 0;

    // CanvasHost
    Math::ViewConverter Converter() const override { return WallScale(800, 200).Converter(); }
    WallItemManager& Items() override { return mItems; }
    const WallItemManager& Items() const override { return mItems; }
    void RepaintArea(const platform::Rect& area) override { repainted.push_back(area); }
    void DeselectAll() override { SetPrimaryControl(nullptr); }
    FlatUIObject& Surface() override { return *this; }
    const FlatUIObject& Surface() const override { return *this; }

    // ShownWall
    const std::shared_ptr<WallData>& Wall() const override { return mWall; }
    ShownPart Shown() const override { return {{0, 0}, 4}; }
    bool ShowsEnlarged() const override { return false; }
    const GD::Data::FrameDrawOptions& DrawOptions() const override { return mOptions; }

    // WallHost
    SettingsManager* Settings() const override { return nullptr; }
    void DropBackgroundCache() override {}
    const std::shared_ptr<GenericWallControl>& PrimaryControl() const override { return mControl; }
    void SetPrimaryControl(std::shared_ptr<GenericWallControl> control) override {
        mControl = std::move(control);
    }
    const FrameList& SelectedFrames() const override { return mSelected; }
    void SetSelectedFrames(FrameList frames) override { mSelected = std::move(frames); }
    void DeleteSelected() override {}
    LandingPreview& Preview() override { return mPreview; }
    const LandingPreview& Preview() const override { return mPreview; }
    void RaiseClicked() override {}
    bool RaiseDoubleClicked() override { return false; }
    void RaiseEditCanvas(const std::shared_ptr<GD::Data::CanvasData>&) override {}
    void RaiseItemDropped() override { ++dropped; }

private:
    std::shared_ptr<WallData> mWall;
    WallItemManager mItems{*this};
    GD::Data::FrameDrawOptions mOptions;
    std::shared_ptr<GenericWallControl> mControl;
    FrameList mSelected;
    LandingPreview mPreview;
};

class WallToolsOnAFakeHostTest : public GalleryTest {
protected:
    WallToolsOnAFakeHostTest() {
        wall->SetAvailableSizes({Size(20, 15), Size(15, 20), Size(18, 18)});
        History::SetTarget(wall, false);
    }
    ~WallToolsOnAFakeHostTest() override { History::SetTarget(nullptr, false); }

    std::shared_ptr<Image> Photo(int width, int height) {
        return wallfixtures::CameraPhoto(++mShot, width, height);
    }
    bool WholeHostRepainted() const {
        for (const auto& area : host->repainted)
            if (area.Width >= host->Width() && area.Height >= host->Height())
                return true;
        return false;
    }

    std::shared_ptr<WallData> wall = WallIn(Room(200, 100));
    std::shared_ptr<FakeWallHost> host = std::make_shared<FakeWallHost>(wall);
    GD::UI::WallDropTool tool{*host};
    GD::UI::WallSelectTool selecting{*host, tool};

private:
    int mShot = 0;
};

TEST_F(WallToolsOnAFakeHostTest, PhotographsDraggedAndDroppedOnTheHostHangAsCanvasesRepaintingOnlyThem) {
    DragPayload payload(DragPayload::Kind::Images,
                        std::vector<std::shared_ptr<Image>>{Photo(6000, 4000), Photo(4000, 6000)});
    platform::DragItem item;
    EXPECT_TRUE(tool.DragEnter({{400, 200}, item, platform::DragAction::Copy, &payload}));
    EXPECT_FALSE(host->Preview().Empty()) << "the drag shows where the photographs would hang";
    EXPECT_FALSE(host->repainted.empty()) << "its marks are repainted";
    EXPECT_FALSE(WholeHostRepainted());

    host->repainted.clear();
    item.SetDropPosition({400, 200});
    EXPECT_TRUE(tool.Drop({item, platform::DragAction::Copy, &payload}));
    ASSERT_EQ(wall->Children().size(), 2u);
    EXPECT_TRUE(host->Preview().Empty());
    EXPECT_EQ(host->dropped, 1);
    EXPECT_FALSE(WholeHostRepainted());
    for (const auto& frame : wall->Children()) {
        const auto area = host->Items().RepaintAreaOf(*frame);
        EXPECT_NE(std::find(host->repainted.begin(), host->repainted.end(), area), host->repainted.end())
            << "a new canvas is repainted";
    }

    History::Undo();
    EXPECT_TRUE(wall->Children().empty()) << "one undo step takes both away";
}

// The wall's select tool on the same host: each gesture selects or moves through the host's
// interfaces alone, as the drop above does.
TEST_F(WallToolsOnAFakeHostTest, TheSelectToolsGesturesSelectAndMoveCanvasesThroughTheHostAlone) {
    const std::vector<std::pair<const char*, std::function<void(const std::shared_ptr<FrameData>&)>>>
        gestures = {
            {"a press on a canvas gives it the frame control",
             [this](const std::shared_ptr<FrameData>& canvas) {
                 EXPECT_TRUE(selecting.MouseDown({{240, 130}}));
                 const auto control = std::dynamic_pointer_cast<GD::UI::FrameControl>(host->PrimaryControl());
                 ASSERT_TRUE(control);
                 EXPECT_EQ(control->GetFrames(), (std::vector<std::shared_ptr<FrameData>>{canvas}));
                 selecting.MouseUp({{240, 130}});
             }},
            {"a band drawn over a canvas selects it",
             [this](const std::shared_ptr<FrameData>& canvas) {
                 EXPECT_TRUE(selecting.MouseDown({{100, 50}}));
                 EXPECT_EQ(host->PrimaryControl(), nullptr);
                 selecting.DragUpdate(300, 200);
                 EXPECT_FALSE(host->repainted.empty()) << "the band is repainted";
                 selecting.MouseUp({{300, 200}});
                 ASSERT_EQ(host->SelectedFrames().size(), 1u);
                 EXPECT_EQ(host->SelectedFrames().front(), canvas);
                 EXPECT_FALSE(WholeHostRepainted());
             }},
            {"the control's border dragged moves the canvas, one undo step",
             [this](const std::shared_ptr<FrameData>& canvas) {
                 selecting.MouseDown({{240, 130}});
                 selecting.MouseUp({{240, 130}});
                 ASSERT_TRUE(host->PrimaryControl());
                 auto& control = dynamic_cast<GD::UI::FrameControl&>(*host->PrimaryControl());
                 selecting.DragCanvases(control, 280, 130, 40, 0);
                 selecting.DragCanvasesComplete(control);
                 EXPECT_DOUBLE_EQ(canvas->GetBounds().X, 60) << "10 inches to the right";
                 EXPECT_FALSE(WholeHostRepainted());
                 EXPECT_EQ(History::SnapshotCount(), 1u);
             }},
        };
    for (const auto& [gesture, run] : gestures) {
        SCOPED_TRACE(gesture);
        wall->SetChildren({});
        host->SetPrimaryControl(nullptr);
        host->SetSelectedFrames({});
        const auto canvas = Hang(wall, Size(20, 15), 50, 25); // (200, 100, 80, 60) on the host
        host->Items().Update(GD::UI::WallItemManager::Areas::Repainted);
        host->repainted.clear();
        run(canvas);
    }
}

} // namespace wall_tools_on_a_fake_host
