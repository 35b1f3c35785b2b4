// The wall's drop tool on a wall host that is no wall view: a small host that shows a 200 x 100
// inch wall in 800 x 400 pixels (4 to the inch) and records what the tool asks of it. A drag of
// photographs shows its preview and a drop hangs them, through the host alone, repainting the
// preview's marks and the new canvases, never the whole host.
#include "WallFixture.h"

#include "gallery/data/FrameData.h"
#include "gallery/wall/FrameControl.h"
#include "gallery/wall/WallDropTool.h"
#include "gallery/wall/WallHost.h"
#include "gallery/wall/WallPlacement.h"
#include "model/project/History.h"
#include "platform/DragItem.h"
#include "platform/Picture.h"
#include "ui/core/DragPayload.h"
#include "ui/core/FlatUIObject.h"

#include <memory>
#include <string>
#include <vector>

namespace wall_drop_tool_on_a_fake_host {

using namespace galleryfixtures;
using GD::UI::FrameList;
using GD::UI::GenericWallControl;
using GD::UI::PlacementPreview;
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
    void RecordUndo(const std::string& description) override { History::Record(description); }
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
    PlacementPreview& Preview() override { return mPreview; }
    const PlacementPreview& Preview() const override { return mPreview; }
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
    PlacementPreview mPreview;
};

class WallDropToolOnAFakeHostTest : public GalleryTest {
protected:
    WallDropToolOnAFakeHostTest() {
        wall->AvailableSizes = {Size(20, 15), Size(15, 20), Size(18, 18)};
        History::SetTarget(wall, false);
    }
    ~WallDropToolOnAFakeHostTest() override { History::SetTarget(nullptr, false); }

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

private:
    int mShot = 0;
};

TEST_F(WallDropToolOnAFakeHostTest, PhotographsDraggedAndDroppedOnTheHostHangAsCanvasesRepaintingOnlyThem) {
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
    ASSERT_EQ(wall->Children.size(), 2u);
    EXPECT_TRUE(host->Preview().Empty());
    EXPECT_EQ(host->dropped, 1);
    EXPECT_FALSE(WholeHostRepainted());
    for (const auto& frame : wall->Children) {
        const auto area = host->Items().RepaintAreaOf(*frame);
        EXPECT_NE(std::find(host->repainted.begin(), host->repainted.end(), area), host->repainted.end())
            << "a new canvas is repainted";
    }

    History::Undo();
    EXPECT_TRUE(wall->Children.empty()) << "one undo step takes both away";
}

} // namespace wall_drop_tool_on_a_fake_host
