#include "CanvasFixture.h"
#include "model/page/PageWrite.h"
#include "support/PlacedOnCanvas.h"

#include "canvas/design/AlignTool.h"
#include "core/drawing/Texture.h"
#include "core/events/EventId.h"
#include "core/events/EventManager.h"
#include "model/dropzones/PagePlacement.h"
#include "model/page/CanvasText.h"
#include "model/project/History.h"
#include "model/project/Image.h"
#include "model/project/PatternImage.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/BranderRecords.h"
#include "platform/Picture.h"
#include "support/FakePageCanvas.h"
#include "support/RecordingGraphicsContext.h"

using namespace canvasfixtures;
using testsupport::Placed;

namespace {

class SelectionTest : public CanvasTest {
protected:
    std::shared_ptr<CanvasContent> page = MakePage(1000, 800);
    std::shared_ptr<TestCanvas> canvas = CanvasShowing(page);
};

TEST_F(SelectionTest, ANewPageDropsTheOldPagesCachesAndTheSelection) {
    const auto zone = AddZone(canvas, 0, 0, 0.5, 0.5);
    const auto frame = AddFrame(canvas, zone, {0, 0, 10, 10});
    // The canvas places the page's items as it shows the page.
    testsupport::RecordingGraphicsContext g;
    canvas->Draw(g, nullptr);
    const auto placed = Placed(canvas, zone);
    const auto placedFrame = Placed(canvas, frame);
    placed->SetLayoutInvalid(false);
    placed->SetImagesCache(platform::Picture::Create(4, 4));
    placed->SetDropShadowCache(platform::Picture::Create(4, 4));
    placedFrame->SetImageCache(platform::Picture::Create(4, 4));
    canvas->SetSelectedChild(zone);

    // A canvas that placed nothing of the page leaves what the showing canvas composed.
    const auto other = std::make_shared<TestCanvas>();
    other->SetPage(page);
    other->SetPage(nullptr);
    EXPECT_EQ(Placed(canvas, zone), placed);
    EXPECT_FALSE(placed->LayoutInvalid());
    EXPECT_NE(placed->ImagesCache(), nullptr);
    EXPECT_NE(placedFrame->ImageCache(), nullptr);

    // The same page again still drops everything.
    canvas->SetPage(page);
    const auto again = Placed(canvas, zone);
    EXPECT_TRUE(again->LayoutInvalid());
    EXPECT_EQ(again->ImagesCache(), nullptr);
    EXPECT_EQ(again->DropShadowCache(), nullptr);
    EXPECT_EQ(again->ImageFrames()[0]->ImageCache(), nullptr);
    EXPECT_EQ(canvas->SelectedChild(), nullptr);
    EXPECT_EQ(canvas->ChildControls(), nullptr);
    EXPECT_EQ(canvas->Page(), page);

    // The page is the document's: once released it reads back as nothing.
    const std::weak_ptr<CanvasContent> weakPage = page;
    page.reset();
    EXPECT_TRUE(weakPage.expired());
    EXPECT_EQ(canvas->Page(), nullptr);
}

TEST_F(SelectionTest, SelectingAnItemReplacesItsOverlayControl) {
    const auto zone = AddZone(canvas, 0, 0, 0.5, 0.5);
    const auto text = MakeItem({600, 600, 50, 20});
    page->AddChild(text, {});

    canvas->SetSelectedChild(zone);
    ASSERT_EQ(controls.size(), 1u);
    const auto first = controls[0].lock();
    EXPECT_EQ(canvas->ChildControls(), first);
    EXPECT_EQ(first->Parent(), canvas);
    EXPECT_EQ(canvas->SelectedDZ(), zone);

    canvas->Aligning().SetTempGuideH(CanvasGuideLine::HorizontalGuide(10, 0));
    canvas->Aligning().SetTempGuideV(CanvasGuideLine::VerticalGuide(20, 0));
    canvas->SetSelectedChild(text);
    EXPECT_EQ(first->Parent(), nullptr);
    EXPECT_FALSE(canvas->Aligning().TempGuideH());
    EXPECT_FALSE(canvas->Aligning().TempGuideV());
    EXPECT_EQ(canvas->SelectedChild(), text);
    EXPECT_EQ(canvas->SelectedDZ(), nullptr);
    ASSERT_EQ(controls.size(), 2u);
    // The canvas's child list alone keeps the item's control.
    const std::weak_ptr<RecordingControl> second = controls[1];
    EXPECT_EQ(canvas->ChildControls(), second.lock());

    canvas->SetSelectedChild(nullptr);
    EXPECT_TRUE(second.expired());
}

TEST_F(SelectionTest, WithoutAllowUIASelectionMakesNoControls) {
    const auto zone = AddZone(canvas, 0, 0, 0.5, 0.5);
    const auto frame = AddFrame(canvas, zone, {0, 0, 10, 10});
    canvas->SetAllowUI(false);
    canvas->SetSelectedChild(zone);
    canvas->SetSelectedImage(frame);
    EXPECT_EQ(canvas->SelectedChild(), zone);
    EXPECT_EQ(canvas->SelectedImage(), frame);
    EXPECT_EQ(canvas->ChildControls(), nullptr);
    EXPECT_EQ(canvas->ImageControls(), nullptr);
    EXPECT_TRUE(controls.empty());
    EXPECT_TRUE(frameControls.empty());
}

TEST_F(SelectionTest, TheFrameControlWorksOnTheCanvasWithoutKeepingItAlive) {
    const auto zone = AddZone(canvas, 0, 0, 0.5, 0.5);
    const auto frame = AddFrame(canvas, zone, {0, 0, 10, 10});
    canvas->SetSelectedImage(frame);
    ASSERT_NE(canvas->ImageControls(), nullptr);
    EXPECT_EQ(canvas->ImageControls()->IFrameCanvas(), canvas);
    EXPECT_EQ(canvas->ImageControls()->Parent(), canvas);

    // A canvas its owner lets go of goes, selection and all: the control does not hold it.
    const std::weak_ptr<TestCanvas> weakCanvas = canvas;
    const std::weak_ptr<RecordingFrameControl> weakControl = frameControls[0];
    canvas.reset();
    EXPECT_TRUE(weakCanvas.expired());
    EXPECT_TRUE(weakControl.expired());
}

TEST_F(SelectionTest, AFrameShowingABackgroundPatternIsSelectedWithoutAControl) {
    const auto zone = AddZone(canvas, 0, 0, 0.5, 0.5);
    const auto frame = AddFrame(canvas, zone, {0, 0, 10, 10});
    frame->SetImage(std::make_shared<PatternImage>(nullptr, nullptr, Guid()), {});
    canvas->SetSelectedImage(frame);
    EXPECT_EQ(canvas->SelectedImage(), frame);
    EXPECT_EQ(canvas->ImageControls(), nullptr);
    EXPECT_TRUE(frameControls.empty());
}

TEST_F(SelectionTest, FlippingThePageMirrorsItsZonesAndDeselects) {
    const auto zone = AddZone(canvas, 0.1, 0, 0.3, 0.5);
    canvas->SetSelectedChild(zone);
    canvas->FlipPageHorizontally();
    EXPECT_DOUBLE_EQ(zone->LeftPercent(), 0.6);
    EXPECT_EQ(canvas->SelectedChild(), nullptr);
}

TEST_F(SelectionTest, DeletingTheZoneOfTheSelectedFrameDeselectsIt) {
    const auto zone = AddZone(canvas, 0, 0, 0.5, 0.5);
    const auto other = AddZone(canvas, 0.5, 0.5, 0.5, 0.5);
    const auto frame = AddFrame(canvas, zone, {0, 0, 10, 10});
    canvas->SetSelectedImage(frame);
    const auto control = canvas->ImageControls();

    // Deleting another zone leaves the frame selected.
    canvas->DeleteChild(other);
    EXPECT_EQ(canvas->SelectedImage(), frame);

    canvas->DeleteChild(zone);
    EXPECT_TRUE(page->Children().empty());
    EXPECT_EQ(canvas->SelectedImage(), nullptr);
    EXPECT_EQ(canvas->ImageControls(), nullptr);
    EXPECT_EQ(control->Parent(), nullptr);
}

TEST_F(SelectionTest, DeletingAnItemTellsTheProgramThatImagesMoved) {
    EventManager bus;
    auto listener = std::make_shared<int>(0);
    bus.AddEventListener(EventListener(
                             EventIds::kImageRefsChanged,
                             [listener](const std::shared_ptr<EventObject>&) { ++*listener; }, listener),
                         false);
    const auto zone = AddZone(canvas, 0, 0, 0.5, 0.5);
    canvas->SetSelectedChild(zone);
    const int before = canvas->invalidations;
    canvas->DeleteChild(zone);
    EXPECT_EQ(*listener, 1);
    EXPECT_GT(canvas->invalidations, before);
    EXPECT_EQ(canvas->SelectedChild(), nullptr);
}

TEST_F(SelectionTest, OrderChildMovesOnlyAnItemOfThePage) {
    const auto a = MakeItem({0, 0, 10, 10});
    const auto b = MakeItem({0, 0, 10, 10});
    page->SetChildren({a, b}, {});
    const auto stranger = MakeItem({0, 0, 10, 10});
    const std::vector<std::shared_ptr<ICanvasItem>> order{a, b};

    int before = canvas->invalidations;
    canvas->OrderChild(nullptr, 1);
    canvas->OrderChild(stranger, -1);
    EXPECT_EQ(page->Children(), order);
    EXPECT_EQ(canvas->invalidations, before);

    // The last child one step forward changes nothing, but the canvas repaints.
    canvas->OrderChild(b, 1);
    EXPECT_EQ(page->Children(), order);
    EXPECT_EQ(canvas->invalidations, before + 1);

    canvas->OrderChild(a, 1);
    EXPECT_EQ(page->Children(), (std::vector<std::shared_ptr<ICanvasItem>>{b, a}));
}

// A zone brought forward over another is the page's change: one undo step, which one undo takes
// back.
TEST_F(SelectionTest, AnItemOrderedOnTheCanvasIsOneUndoStep) {
    History::SetTarget(page, false);
    const auto back = AddZone(canvas, 0, 0, 0.5, 0.5);
    const auto front = AddZone(canvas, 0.2, 0.2, 0.5, 0.5);
    const auto ids = [&] {
        std::vector<std::string> listed;
        for (const auto& child : page->Children())
            listed.push_back(std::dynamic_pointer_cast<DropZone>(child)->Id().GuidString());
        return listed;
    };
    const auto before = ids();

    canvas->OrderChild(back, 1);
    EXPECT_EQ(page->Children(), (std::vector<std::shared_ptr<ICanvasItem>>{front, back}));
    EXPECT_EQ(History::SnapshotCount(), 1u);
    History::Undo();
    EXPECT_EQ(ids(), before);
}

TEST_F(SelectionTest, CommandsThatNeedAPageLogAndDoNothingWithoutOne) {
    const auto empty = std::make_shared<TestCanvas>();
    const auto item = MakeItem({0, 0, 10, 10});
    const int before = LinesContaining("NilObjectError test failed: Page");
    empty->FlipPageHorizontally();
    empty->OrderChild(item, 1);
    empty->SetBackgroundImage(std::shared_ptr<Image>());
    empty->SetBackgroundImage(std::make_shared<ImageFrame>(PersistenceManager::Instance()));
    EXPECT_EQ(empty->WhitespaceBuffer(), 0);
    empty->DeleteChild(item);
    EXPECT_EQ(LinesContaining("NilObjectError test failed: Page"), before + 6);
    EXPECT_EQ(empty->invalidations, 0);
}

TEST_F(SelectionTest, TheLoupeTogglesAndAnySelectionChangeClosesIt) {
    std::vector<std::shared_ptr<OrvixCanvas>> madeFor;
    canvas->SetLoupeMaker([&](const std::shared_ptr<OrvixCanvas>& on) {
        madeFor.push_back(on);
        return std::make_shared<FlatUIObject>();
    });
    const auto zone = AddZone(canvas, 0, 0, 0.5, 0.5);
    canvas->SetSelectedChild(zone);

    canvas->ToggleLoupe();
    const auto loupe = canvas->Loupe();
    ASSERT_NE(loupe, nullptr);
    EXPECT_EQ(madeFor, (std::vector<std::shared_ptr<OrvixCanvas>>{canvas}));
    EXPECT_EQ(loupe->Parent(), canvas);
    EXPECT_EQ(canvas->SelectedChild(), nullptr);

    canvas->ToggleLoupe();
    EXPECT_EQ(canvas->Loupe(), nullptr);
    EXPECT_EQ(loupe->Parent(), nullptr);
    EXPECT_EQ(canvas->SelectedChild(), nullptr);

    canvas->ToggleLoupe();
    ASSERT_NE(canvas->Loupe(), nullptr);
    canvas->DeselectAll();
    EXPECT_EQ(canvas->Loupe(), nullptr);
}

TEST_F(SelectionTest, ResyncingPlacesBothControlsAgain) {
    const auto zone = AddZone(canvas, 0, 0, 0.5, 0.5);
    const auto frame = AddFrame(canvas, zone, {0, 0, 10, 10});
    canvas->SetSelectedChild(zone);
    canvas->SetSelectedImage(frame);
    // The frame's box control places itself once while it opens.
    const int frameResyncs = frameControls[0].lock()->resyncs;
    // A zone's repaint resynchronises its canvas's controls.
    zone->Invalidate();
    EXPECT_EQ(controls[0].lock()->resyncs, 1);
    EXPECT_EQ(frameControls[0].lock()->resyncs, frameResyncs + 1);
}

TEST_F(SelectionTest, AnEditedImageReplacesEveryZoneAndReloadsEveryFrame) {
    EventManager bus;
    std::make_shared<FlatUIObject>()->AddChild(canvas);
    const auto zone = AddZone(canvas, 0.1, 0.1, 0.5, 0.5);
    const auto frame = AddFrame(canvas, zone, {0, 0, 10, 10});
    const auto placed = Placed(canvas, zone);
    Placed(canvas, frame)->SetImageCache(platform::Picture::Create(4, 4));
    placed->SetLayoutInvalid(false);

    bus.FireEvent(std::make_shared<EventObject>(EventIds::kImageEditedComplete));
    const auto shown = Placed(canvas, zone);
    EXPECT_EQ(shown->Placement().value_or(ZonePlacement{}).View(), canvas->View());
    EXPECT_EQ(shown->Left(), 100);
    EXPECT_TRUE(shown->LayoutInvalid());
    EXPECT_EQ(Placed(canvas, frame)->ImageCache(), nullptr);
    EXPECT_EQ(frame->ParentDZ(), zone);

    // Without a page only the canvas repaints.
    canvas->SetPage(nullptr);
    const int before = canvas->invalidations;
    bus.FireEvent(std::make_shared<EventObject>(EventIds::kImageEditedComplete));
    EXPECT_EQ(canvas->invalidations, before + 1);
}

TEST_F(SelectionTest, PreparingToPaintDropsTheSelectionOnlyWhenTheCanvasMovedOrResized) {
    const auto zone = AddZone(canvas, 0, 0, 0.5, 0.5);

    // Nothing done while painting is off, and input stays suppressed.
    canvas->SetFrameInputSuppressed(true);
    canvas->SetIgnorePaint(true);
    canvas->SetSelectedChild(zone);
    page->SetThumbnail(std::make_shared<Texture>(4, 4));
    canvas->PrepareToPaint();
    EXPECT_NE(page->Thumbnail(), nullptr);
    EXPECT_TRUE(canvas->FrameInputSuppressed());
    EXPECT_EQ(canvas->SelectedChild(), zone);
    EXPECT_FALSE(canvas->IsSettled());
    canvas->SetIgnorePaint(false);

    // The first preparation has no size to compare with.
    canvas->PrepareToPaint();
    EXPECT_EQ(canvas->SelectedChild(), nullptr);
    EXPECT_FALSE(canvas->FrameInputSuppressed());
    EXPECT_TRUE(canvas->IsSettled());

    canvas->SetSelectedChild(zone);
    canvas->PrepareToPaint();
    EXPECT_EQ(canvas->SelectedChild(), zone);
    canvas->SetLeft(5);
    canvas->PrepareToPaint();
    EXPECT_EQ(canvas->SelectedChild(), nullptr);
}

TEST_F(SelectionTest, ARepaintOfTheWholeCanvasDropsThePagesThumbnailUnlessItPaintsNothing) {
    const auto thumbnail = std::make_shared<Texture>(4, 4);
    page->SetThumbnail(thumbnail);
    canvas->SetIgnorePaint(true);
    canvas->Invalidate();
    EXPECT_EQ(page->Thumbnail(), thumbnail);
    canvas->SetIgnorePaint(false);
    testsupport::RecordingGraphicsContext g;
    canvas->Paint(PaintEvent{g, {}, 0, {}, {}});
    EXPECT_EQ(page->Thumbnail(), thumbnail) << "painting changes nothing";
    canvas->Invalidate();
    EXPECT_EQ(page->Thumbnail(), nullptr);
}

TEST_F(SelectionTest, ClearingCachesReachesZonesFramesAndTextsOnly) {
    const auto zone = AddZone(canvas, 0, 0, 0.5, 0.5);
    const auto frame = AddFrame(canvas, zone, {0, 0, 10, 10});
    const auto text = std::make_shared<CanvasText>(PersistenceManager::Instance(), page->Id());
    page->AddChild(text, {});
    page->AddChild(MakeItem({0, 0, 10, 10}), {});
    const auto placed = Placed(canvas, zone);
    placed->SetLayoutInvalid(false);
    Placed(canvas, frame)->SetImageCache(platform::Picture::Create(4, 4));
    text->SetCachedCopy(std::make_shared<CanvasText>(PersistenceManager::Instance()));
    page->SetThumbnail(std::make_shared<Texture>(4, 4));
    const int before = canvas->invalidations;

    canvas->ClearCaches();
    EXPECT_TRUE(Placed(canvas, zone)->LayoutInvalid());
    EXPECT_EQ(Placed(canvas, frame)->ImageCache(), nullptr);
    EXPECT_EQ(text->CachedCopy(), nullptr);
    EXPECT_EQ(page->Thumbnail(), nullptr);
    EXPECT_EQ(canvas->invalidations, before);
}

TEST_F(SelectionTest, ClosingTheCanvasLetsGoOfThePage) {
    std::make_shared<FlatUIObject>()->AddChild(canvas);
    const auto zone = AddZone(canvas, 0, 0, 0.5, 0.5);
    canvas->SetSelectedChild(zone);
    canvas->Close();
    EXPECT_EQ(canvas->Page(), nullptr);
    EXPECT_EQ(canvas->SelectedChild(), nullptr);
    EXPECT_TRUE(canvas->ValidateCanInsertIntoDZ(zone));
}

} // namespace
