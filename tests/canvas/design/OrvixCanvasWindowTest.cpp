// A thumbnail dragged from the program onto a design canvas in a real window lands as a new zone
// with a frame, and a zone dragged near a guide snaps to it.
#include "PointerCanvas.h"
#include "canvas/design/AlignTool.h"
#include "core/events/EventManager.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasContent.h"
#include "model/page/ImageFrame.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Picture.h"
#include "support/FlatUIWindowFixture.h"
#include "support/FreshSingletons.h"
#include "support/PlacedOnCanvas.h"
#include "support/TempHome.h"
#include "ui/core/DragPayload.h"
#include "ui/core/FlatUIRoot.h"

#include <gtest/gtest.h>

namespace {

class OrvixCanvasWindowTest : public FlatUIWindowFixture {
protected:
    void SetUp() override {
        FlatUIWindowFixture::SetUp();
        canvas = std::make_shared<pointerfixtures::PointerCanvas>();
        root->AddChild(canvas);
        canvas->AcceptTextDrop();
        canvas->SetWidth(400);
        canvas->SetHeight(300);
        canvas->SetWorkArea({0, 0, 400, 300});
        page->SetWidth(4000);
        page->SetHeight(3000);
        canvas->SetPage(page);
        ShowWindow();
    }

    testsupport::TempHome home;
    EventManager bus;
    std::shared_ptr<pointerfixtures::PointerCanvas> canvas;
    std::shared_ptr<CanvasContent> page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
    testsupport::FreshSingletons singletons;
};

} // namespace

TEST_F(OrvixCanvasWindowTest, AThumbnailDroppedOnThePageMakesAZoneAndFrameAndTheZoneSnapsToAGuide) {
    auto image = std::make_shared<Image>(PersistenceManager::Instance(), Guid());
    image->SetOriginalSize(300, 200);
    image->SetProxyPicture(platform::Picture::Create(30, 20, 32));
    ProjectManager::Instance().ImageRecords().AddImage(image);
    const char* marker = DragPayload::MarkerText(DragPayload::Kind::Images);
    {
        const FlatUIRoot::FlatUIRoot::InFlightScope dragged(std::make_shared<DragPayload>(
            DragPayload::Kind::Images, std::vector<std::shared_ptr<Image>>{image}));
        // Another program's drop of the same marker is not this program's drag.
        EXPECT_FALSE(input->DropText({200, 150}, marker, true, false));
        EXPECT_TRUE(page->Children().empty());
        EXPECT_TRUE(input->DropText({200, 150}, marker, true));
    }
    // Once the drag is over, the same marker carries nothing.
    EXPECT_TRUE(input->DropText({200, 150}, marker, true));
    EXPECT_EQ(page->Children().size(), 1u);
    ASSERT_EQ(page->Children().size(), 1u);
    const auto zone = std::dynamic_pointer_cast<DropZone>(page->Children()[0]);
    ASSERT_TRUE(zone);
    EXPECT_DOUBLE_EQ(zone->LeftPercent(), 0.3);
    EXPECT_DOUBLE_EQ(zone->TopPercent(), 0.3);
    ASSERT_EQ(zone->ImageFrames().size(), 1u);
    EXPECT_EQ(zone->ImageFrames()[0]->GetImage(), image);

    // The zone dragged to 4 pixels right of the page's centre line, as its box control will.
    canvas->SetShowGuides(true);
    const int centre = canvas->PositionOf(2);
    const auto at = testsupport::Placed(canvas, zone)->GetPosition();
    const auto size = testsupport::Placed(canvas, zone)->GetSize();
    canvas->Aligning().DragChildTo(zone, centre + 4, at.Y, size.X, size.Y);
    EXPECT_EQ(testsupport::Placed(canvas, zone)->GetPosition().X, centre);
    EXPECT_EQ(zone->LeftSnap(), GlobalDefs::EnumGuideType::Spine);
}
