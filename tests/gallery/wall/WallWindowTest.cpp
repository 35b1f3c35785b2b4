// Through a real window: photographs dragged from the program onto a wall hang as canvases of the
// offered sizes nearest their shapes, and a canvas moved by its selection's border snaps to its
// neighbour.
#include "WallFixture.h"

#include "gallery/wall/FrameControl.h"
#include "persistence/engine/PersistenceManager.h"
#include "support/FlatUIWindowFixture.h"
#include "support/FreshSingletons.h"
#include "ui/core/DragPayload.h"
#include "ui/core/FlatUIRoot.h"

namespace wall_window_test {

using namespace galleryfixtures;
using GD::UI::WallView;

class WallWindowTest : public FlatUIWindowFixture {
protected:
    void SetUp() override {
        FlatUIWindowFixture::SetUp();
        gallery->Walls.push_back(wall);
        ProjectManager::Instance().SetCurrentGallery(gallery);
        wall->SetWallTemplate(Room(200, 100));
        wall->SetAvailableSizes({Size(16, 20), Size(20, 16), Size(20, 15), Size(18, 18)});
        view->SetWall(wall);
        view->SetWidth(400); // 2 pixels to the inch
        view->SetHeight(200);
        view->SetTop(50);
        root->AddChild(view);
        ShowWindow();
    }

    std::shared_ptr<Image> Photo(int width, int height) {
        return Photograph("DSC_" + std::to_string(4000 + ++shot) + ".NEF", "/photos/card2", width, height);
    }

    testsupport::TempHome home;
    EventManager bus;
    std::shared_ptr<GD::Data::GalleryData> gallery =
        std::make_shared<GD::Data::GalleryData>(PersistenceManager::Instance(), Guid(), "Porch");
    std::shared_ptr<WallData> wall = std::make_shared<WallData>(PersistenceManager::Instance());
    std::shared_ptr<WallView> view = std::make_shared<WallView>();
    int shot = 0;
    testsupport::FreshSingletons singletons;
};

TEST_F(WallWindowTest, DroppedPhotographsHangAtTheirBestSizesAndAMovedCanvasSnapsToItsNeighbour) {
    Hang(wall, Size(20, 16), 20, 20); // 40 to 80 by 90 to 122 window pixels; left target 42
    const auto landscape = Photo(6000, 4000);
    const auto portrait = Photo(4000, 6000);
    {
        const FlatUIRoot::FlatUIRoot::InFlightScope dragged(std::make_shared<DragPayload>(
            DragPayload::Kind::Images, std::vector<std::shared_ptr<Image>>{landscape, portrait}));
        EXPECT_TRUE(input->DropText({300, 150}, DragPayload::MarkerText(DragPayload::Kind::Images), true));
    }
    ASSERT_EQ(wall->Children().size(), 3u);
    const auto portraitCanvas = wall->Children()[1];
    const auto landscapeCanvas = wall->Children()[2];
    EXPECT_EQ(landscapeCanvas->Width(), 20);
    EXPECT_EQ(landscapeCanvas->Height(), 15);
    EXPECT_EQ(portraitCanvas->Width(), 16);
    EXPECT_EQ(portraitCanvas->Height(), 20);

    // Select the portrait canvas where the landscape one, cascaded over it, leaves it showing
    // (its bottom strip), then drag its selection's left line to a little right of the first
    // canvas's spaced edge: it snaps to 42 inches.
    const int left = view->InchToPixel(portraitCanvas->Left());
    const int middle = 50 + view->InchToPixel(portraitCanvas->Top() + portraitCanvas->Height() / 2);
    input->Click({left + 10, 50 + view->InchToPixel(portraitCanvas->Bottom() - 1)});
    testsupport::ProcessDesktopEvents();
    const auto control = std::dynamic_pointer_cast<GD::UI::FrameControl>(view->PrimaryControl());
    ASSERT_TRUE(control);
    ASSERT_EQ(control->GetFrames(), GD::UI::FrameList({portraitCanvas}));
    const int target = view->InchToPixel(42.6);
    input->Press({left, middle});
    input->Move({(left + target) / 2, middle}, true);
    input->Move({target, middle}, true);
    input->Release({target, middle});
    testsupport::ProcessDesktopEvents();
    EXPECT_DOUBLE_EQ(portraitCanvas->Left(), 42);
}

} // namespace wall_window_test
