// The collage layout chooser: twelve alternatives rendered through the collage's own canvas and
// laid out four across and three down, an alternative taken into the collage's zone (its frames
// becoming the zone's own), and the old layout kept.
#include "../CollageFixture.h"

#include "collage/canvas/CollageCanvas.h"
#include "collage/layouts/CollageLayoutArray.h"
#include "collage/layouts/CollagePageThumbnail.h"
#include "core/drawing/Texture.h"
#include "core/events/EventManager.h"
#include "model/project/History.h"
#include "modules/chrome/ModuleTopBar.h"
#include "platform/Clock.h"
#include "platform/GuiSession.h"
#include "platform/Picture.h"
#include "support/FakeClock.h"
#include "ui/styled/CloseButton.h"
#include "ui/widgets/FlatUIImageButton.h"

#include <gtest/gtest.h>

#include <set>

using namespace collagefixtures;

namespace {

class CollageLayoutArrayTest : public CollageTest {
protected:
    CollageLayoutArrayTest() {
        platform::EnsureGuiApplication();
        platform::SetClock(clock);
        parent->Reposition({0, 0, 1300, 806});
        collage = OpenCollage(1);
        page = collage->Pages[0];
        for (int i = 0; i < 6; ++i) {
            auto photo = Photo(i % 3 ? 3000 : 2000, i % 3 ? 2000 : 3000);
            photo->SetProxyPicture(platform::Picture::Create(30, 20, 32));
            photos.push_back(photo);
        }
        zone = FillPage(*page, photos);
        parent->AddChild(canvas);
        canvas->SetPage(page);
        canvas->ScaleToFit(400, 600);
        History::SetTarget(page, false);
        chooser->SetCanvas(canvas);
        chooser->Reposition({0, 0, 1300, 806});
        chooser->LayoutSelected().Add([this](CollageLayoutArray&) {
            ++selected;
            EXPECT_FALSE(chooser->Visible()) << "hidden before LayoutSelected";
        });
        chooser->RedrawComplete().Add([this](CollageLayoutArray&) { ++redrawn; });
        parent->AddChild(chooser);
    }
    ~CollageLayoutArrayTest() override { platform::SetClock(nullptr); }

    EventManager bus;
    std::shared_ptr<testsupport::FakeClock> clock = std::make_shared<testsupport::FakeClock>();
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
    std::shared_ptr<CollageCanvas> canvas = std::make_shared<CollageCanvas>();
    std::shared_ptr<CollageLayoutArray> chooser =
        std::make_shared<CollageLayoutArray>(ProjectManager::Instance());
    std::shared_ptr<Collage> collage;
    std::shared_ptr<CollagePage> page;
    std::shared_ptr<DropZone> zone;
    Images photos;
    int selected = 0;
    int redrawn = 0;
};

TEST_F(CollageLayoutArrayTest, OpeningBuildsTheBarsTheCloseAndShuffleButtonsAndTwelveThumbnails) {
    EXPECT_EQ(chooser->Thumbnails().size(), 12u);
    EXPECT_EQ(chooser->TopBar()->Height(), ModuleTopBar::kHeight);
    ASSERT_TRUE(chooser->CloseButton());
    EXPECT_EQ(chooser->CloseButton()->Right(), 1300 - 20);
    ASSERT_TRUE(chooser->ShuffleButton());
    EXPECT_GT(chooser->ShuffleButton()->Width(), 0) << "the shuffle button shows a picture";
    const auto bar = chooser->ShuffleButton()->Parent();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->Bottom(), 806);
    // The close button and the bottom bar keep to their edges at any size.
    chooser->Reposition({0, 0, 1500, 900});
    EXPECT_EQ(chooser->CloseButton()->Right(), 1500 - 20);
    EXPECT_EQ(bar->Bottom(), 900);
    EXPECT_EQ(bar->Width(), 1500);
}

TEST_F(CollageLayoutArrayTest, AlternativesAreCopiesOfTheCollageRenderedAndTheCanvasIsGivenBack) {
    const int width = canvas->Width();
    const int height = canvas->Height();
    chooser->RemakePages(false);
    EXPECT_EQ(redrawn, 1);
    EXPECT_FALSE(chooser->PagesInvalid());
    EXPECT_EQ(canvas->Page(), page);
    EXPECT_EQ(canvas->Width(), width);
    EXPECT_EQ(canvas->Height(), height);
    EXPECT_FALSE(canvas->ExportMode());
    const int box = (1300 - 300) / 5;
    for (const auto& thumbnail : chooser->Thumbnails()) {
        ASSERT_TRUE(thumbnail->Page());
        EXPECT_NE(thumbnail->Page(), page);
        EXPECT_EQ(thumbnail->Page()->Id(), page->Id());
        ASSERT_TRUE(thumbnail->Page()->Thumbnail());
        EXPECT_LE(thumbnail->Page()->Thumbnail()->Width(), box);
        EXPECT_EQ(thumbnail->Width(), thumbnail->Page()->Thumbnail()->Width());
        const auto shown = ImagesOf(*thumbnail->Page()->DZ());
        EXPECT_EQ(std::set(shown.begin(), shown.end()), std::set(photos.begin(), photos.end()));
    }
    EXPECT_EQ(ImagesOf(*zone), photos) << "the collage itself is untouched";

    // Shuffled: twelve new alternatives.
    const auto first = chooser->Thumbnails().front()->Page();
    chooser->ShuffleImages();
    EXPECT_NE(chooser->Thumbnails().front()->Page(), first);
}

TEST_F(CollageLayoutArrayTest, ThumbnailsAreCentredInTheirCellsFourAcrossAndThreeDown) {
    for (const auto& thumbnail : chooser->Thumbnails()) {
        auto alternative = page->CopyPage();
        alternative->SetThumbnail(std::make_shared<Texture>(200, 200));
        thumbnail->SetPage(alternative);
    }
    chooser->RepositionPages();
    // Gaps of (1300 - 4 x 200) / 5 = 100 across and (806 - 3 x 200 - 110) / 4 = 24 down.
    const auto& thumbnail = chooser->Thumbnails()[9]; // column 1 of row 2
    EXPECT_EQ(thumbnail->Left(), 400);
    EXPECT_EQ(thumbnail->Top(), 527);
    EXPECT_EQ(thumbnail->Width(), 200);
    EXPECT_EQ(chooser->Thumbnails()[0]->Left(), 100);
    EXPECT_EQ(chooser->Thumbnails()[0]->Top(), 24 + 55);
}

TEST_F(CollageLayoutArrayTest, ChoosingAnAlternativeMovesItsFramesIntoTheCollagesZoneInOneUndoStep) {
    chooser->RemakePages(false);
    clock->AdvanceMilliseconds(200);
    const auto& chosen = *chooser->Thumbnails()[4];
    const auto alternative = chosen.Page()->DZ();
    const auto frames = alternative->ImageFrames();
    const auto rows = alternative->RowSizeString();
    const auto ratio = alternative->AspectRatio();
    const auto before = History::SnapshotCount();

    chooser->PreviewClicked(*chooser->Thumbnails()[4]);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(History::SnapshotCount(), before + 1);
    EXPECT_EQ(page->DZ(), zone) << "the collage keeps its zone";
    EXPECT_EQ(zone->ImageFrames(), frames);
    EXPECT_TRUE(alternative->ImageFrames().empty()) << "the frames moved, they are not shared";
    for (const auto& frame : zone->ImageFrames()) {
        EXPECT_EQ(frame->ParentDZ(), zone);
        EXPECT_EQ(frame->DropzoneId(), zone->Id());
    }
    EXPECT_EQ(zone->RowSizeString(), rows);
    EXPECT_EQ(zone->AspectRatio(), ratio);
    EXPECT_FALSE(zone->DynamicLineCount());

    // Undo brings the old layout back.
    clock->AdvanceMilliseconds(200);
    History::Undo();
    EXPECT_EQ(ImagesOf(*page->DZ()), photos);
}

TEST_F(CollageLayoutArrayTest, KeepingTheOldLayoutChangesNothingAndRecordsNothing) {
    chooser->SetVisible(true);
    const auto before = History::SnapshotCount();
    const auto frames = zone->ImageFrames();
    chooser->KeepOldLayout();
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(History::SnapshotCount(), before);
    EXPECT_EQ(zone->ImageFrames(), frames);
    // Without a canvas nothing is made and nothing rendered.
    chooser->SetCanvas(nullptr);
    chooser->RemakePages(false);
    EXPECT_EQ(redrawn, 0);
}

} // namespace
