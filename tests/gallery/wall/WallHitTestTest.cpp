// The canvas under a pixel is the topmost one (right and bottom edges outside), and inside it the
// picture under the pixel, or with firstIfNone the canvas's first picture, as the view's canvases
// were last prepared; the view keeps its own placement of each canvas's page, which neither it
// nor another view showing the page (the designer, a print of the wall) undoes.
#include "WallFixture.h"

#include "core/drawing/RenderSettings.h"
#include "core/drawing/Texture.h"
#include "gallery/wall/WallItemManager.h"
#include "model/dropzones/DropZone.h"
#include "model/dropzones/PagePlacement.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/PlacedFrame.h"
#include "model/page/PlacedItem.h"
#include "platform/Picture.h"
#include "support/FakePageCanvas.h"

#include <thread>

namespace wall_hit_test {

using namespace wallfixtures;

class WallHitTest : public WallViewFixture {};

TEST_F(WallHitTest, TheLaterOfOverlappingCanvasesIsHitAndEdgesAreHalfOpen) {
    const auto below = Canvas(20, 20, 10, 10); // 40 to 120 pixels
    const auto above = Canvas(20, 20, 20, 20); // 80 to 160 pixels
    const auto& items = view->Items();
    struct Case {
        int x, y;
        std::shared_ptr<FrameData> hit;
    };
    for (const auto& c :
         {Case{90, 90, above}, Case{50, 50, below}, Case{40, 40, below}, Case{159, 159, above},
          Case{160, 100, nullptr}, Case{100, 160, nullptr}, Case{39, 50, nullptr}})
        EXPECT_EQ(items.GetChildAt(c.x, c.y), c.hit) << c.x << ", " << c.y;
}

TEST_F(WallHitTest, APictureIsFoundInsideItsCanvasOrTheFirstOneWhenAskedFor) {
    const auto right = CanvasOfAnEmptyAndAFullZone();
    ASSERT_EQ(right->ImageFrames().size(), 1u);
    const auto picture = right->ImageFrames().front();
    auto& items = view->Items();
    items.Update(GD::UI::WallItemManager::Areas::Kept);

    EXPECT_EQ(items.GetIFrameAt(100, 60, false), picture);
    EXPECT_EQ(items.GetIFrameAt(50, 60, false), nullptr) << "on the empty zone";
    EXPECT_EQ(items.GetIFrameAt(50, 60, true), picture) << "the first zone that has a picture";
    EXPECT_EQ(items.GetIFrameAt(200, 200, true), nullptr) << "on no canvas";
}

// Where a page's zones and pictures stand on the view that placed them last.
struct PlacedRects {
    std::vector<double> values;
    bool operator==(const PlacedRects&) const = default;
};

PlacedRects RectsOf(const PagePlacement& placement, const CanvasContent& page) {
    PlacedRects rects;
    for (const auto& item : page.Children()) {
        const auto zone = std::dynamic_pointer_cast<DropZone>(item);
        const auto placed = zone ? placement.Kept(*zone) : nullptr;
        if (!placed)
            continue;
        rects.values.insert(rects.values.end(),
                            {placed->Left(), placed->Top(), placed->Width(), placed->Height()});
        for (const auto& picture : placed->ImageFrames())
            rects.values.insert(rects.values.end(),
                                {picture->Left(), picture->Top(), picture->Width(), picture->Height()});
    }
    return rects;
}

class WallPlacementOfItsOwn : public WallHitTest {
protected:
    // The designer shows the canvas's page far larger than the wall does and lays it out there, in
    // its own placement.
    void ShowInTheDesigner(const std::shared_ptr<CanvasContent>& page) {
        designer->Show(page);
        designed.Clear();
        for (const auto& item : page->Children())
            if (const auto placed = designed.Of(item))
                placed->PrepareToDraw(*designer);
    }

    void ExpectTheWallsHits(const std::shared_ptr<ImageFrame>& picture) const {
        const auto& items = view->Items();
        EXPECT_EQ(items.GetIFrameAt(100, 60, false), picture) << "on the picture as the wall shows it";
        EXPECT_EQ(items.GetIFrameAt(50, 60, false), nullptr) << "on the empty zone as the wall shows it";
    }

    std::shared_ptr<testsupport::FakePageCanvas> designer =
        std::make_shared<testsupport::FakePageCanvas>(2000, 1000);
    PagePlacement designed;
};

TEST_F(WallPlacementOfItsOwn, APaintOfTheWallLeavesTheDesignersPlacementOfThePageAsItWas) {
    const auto right = CanvasOfAnEmptyAndAFullZone();
    const auto picture = right->ImageFrames().front();
    const auto page = wall->Children().back()->Content();
    ShowInTheDesigner(page);
    const auto before = RectsOf(designed, *page);
    ASSERT_EQ(designed.Kept(*right)->Left(), 1000);

    view->PrepareToPaint();
    Painted();

    EXPECT_EQ(RectsOf(designed, *page), before) << "the wall's paint laid the page out on the wall";
    ExpectTheWallsHits(picture);
}

TEST_F(WallPlacementOfItsOwn, APrintOfTheWallLeavesTheWallViewsPlacementAsItWas) {
    const auto right = CanvasOfAnEmptyAndAFullZone();
    const auto picture = right->ImageFrames().front();
    const auto frame = wall->Children().back();
    view->PrepareToPaint();
    const auto placed = view->Items().PlacementOf(*frame);
    ASSERT_TRUE(placed);
    ExpectTheWallsHits(picture);
    ShowInTheDesigner(frame->Content());
    const auto before = RectsOf(designed, *frame->Content());

    {
        // The wall printed for a file, 4000 pixels wide, as its export draws it.
        const RenderSettings::DeliveryScope delivery;
        const auto print = std::make_shared<GD::UI::WallView>();
        print->SetWall(wall);
        print->SetWidth(4000);
        print->SetHeight(2000);
        testsupport::RecordingGraphicsContext g;
        print->Draw(g, false);
    }

    EXPECT_EQ(view->Items().PlacementOf(*frame), placed);
    ExpectTheWallsHits(picture);
    EXPECT_EQ(RectsOf(designed, *frame->Content()), before)
        << "the print left the designer's placement undone";
}

// All that a view's placement and drawing leave in the page's zones and pictures and in the
// designer's placement of them, and the page's thumbnail.
struct DrawnState {
    std::vector<double> numbers;
    std::vector<const void*> pictures;
};

DrawnState StateOf(const CanvasContent& page, const PagePlacement& designed) {
    DrawnState state{{}, {page.Thumbnail().get()}};
    for (const auto& item : page.Children()) {
        const auto zone = std::dynamic_pointer_cast<DropZone>(item);
        const auto placed = zone ? designed.Kept(*zone) : nullptr;
        if (!placed)
            continue;
        state.numbers.insert(state.numbers.end(),
                             {zone->LeftPercent(), zone->TopPercent(), zone->WidthPercent(),
                              zone->HeightPercent(), static_cast<double>(zone->LineCount()), placed->Left(),
                              placed->Top(), placed->Width(), placed->Height(),
                              placed->LayoutInvalid() ? 1.0 : 0.0});
        state.pictures.insert(state.pictures.end(),
                              {placed->ImagesCache().get(), placed->DropShadowCache().get()});
        for (const auto& picture : placed->ImageFrames()) {
            const auto badge = picture->OversizeWarningRect().value_or(platform::Rect{-1, -1, -1, -1});
            state.numbers.insert(state.numbers.end(),
                                 {picture->Left(), picture->Top(), picture->Width(), picture->Height(),
                                  picture->Frame()->CenterX(), picture->Frame()->CenterY(),
                                  picture->Frame()->LastAspectRatio(),
                                  static_cast<double>(picture->FullFrameWidth()),
                                  static_cast<double>(badge.Left), static_cast<double>(badge.Top),
                                  static_cast<double>(badge.Width)});
            state.pictures.push_back(picture->ImageCache().get());
        }
    }
    return state;
}

TEST_F(WallPlacementOfItsOwn, ACanvasRenderedOnTheMainThreadOrAWorkerWritesNothingOfItsPage) {
    const auto frame = Canvas(20, 20, 10, 10); // a small proxy blown up: the picture warns
    const auto page = frame->Content();
    const auto picture = std::dynamic_pointer_cast<DropZone>(page->Children().front())->ImageFrames().front();
    ShowInTheDesigner(page);
    testsupport::RecordingGraphicsContext g;
    for (const auto& item : page->Children())
        designed.Kept(*item)->Draw(g, *designer, false, nullptr);
    page->SetThumbnail(std::make_shared<Texture>(platform::Picture::Create(4, 4), false));
    const auto before = StateOf(*page, designed);
    ASSERT_NE(designed.Kept(*picture)->ImageCache(), nullptr) << "the designer composed the picture";
    const auto expectAsDesigned = [&](const char* render) {
        const auto now = StateOf(*page, designed);
        EXPECT_EQ(now.numbers, before.numbers) << render;
        EXPECT_EQ(now.pictures, before.pictures) << render;
    };
    int heard = 0;
    const auto listening = page->ListenToItems([&](ICanvasItem&) { ++heard; });

    view->PrepareToPaint();
    Painted();
    expectAsDesigned("the wall's render on the main thread");
    EXPECT_EQ(heard, 0) << "the designer heard of the wall's render";
    const auto hit = view->Items().PictureAt(80, 80);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Frame, picture) << "the wall finds the page's own picture";
    EXPECT_TRUE(hit->OversizeWarningRect) << "as the wall drew it, badge and all";

    frame->SetCache(nullptr);
    std::thread([&] { frame->Prepare(view->Shown().Scale, view->DrawOptions()); }).join();
    ASSERT_TRUE(frame->Cache());
    expectAsDesigned("the canvas rendered on a worker");
}

} // namespace wall_hit_test
