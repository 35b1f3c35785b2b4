#include "CanvasFixture.h"
#include "model/page/PageWrite.h"
#include "support/PlacedOnCanvas.h"

#include "imaging/helpers/LargePictureObject.h"
#include "model/project/Image.h"
#include "persistence/engine/PersistenceManager.h"
#include "platform/Picture.h"

using namespace canvasfixtures;
using testsupport::Placed;

namespace {

struct Scaled {
    platform::Rect canvas;
    platform::Rect workArea;
    bool operator==(const Scaled&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Scaled& s) {
    const auto r = [&](const platform::Rect& x) {
        os << "(" << x.Left << "," << x.Top << "," << x.Width << "," << x.Height << ")";
    };
    r(s.canvas);
    os << " in ";
    r(s.workArea);
    return os;
}
Scaled StateOf(const OrvixCanvas& canvas) {
    return {{0, 0, canvas.Width(), canvas.Height()}, canvas.WorkArea()};
}

class ScalingTest : public CanvasTest {};

TEST_F(ScalingTest, FittingKeepsThePagesProportionsWithinTheSpace) {
    const auto page = MakePage(3000, 2000);
    const auto canvas = CanvasShowing(page);
    EXPECT_EQ(StateOf(*canvas), (Scaled{{0, 0, 3000, 2000}, {0, 0, 3000, 2000}}));
    // Width ratio 0.1, height ratio 0.15: the width limits.
    canvas->ScaleToFit(300, 300);
    EXPECT_EQ(StateOf(*canvas), (Scaled{{0, 0, 300, 200}, {0, 0, 300, 200}}));
    canvas->ScaleToFit(600, 200);
    EXPECT_EQ(StateOf(*canvas), (Scaled{{0, 0, 300, 200}, {0, 0, 300, 200}}));
    EXPECT_EQ(canvas->MaxWH(), 300);
    EXPECT_EQ(canvas->MinWH(), 200);
}

TEST_F(ScalingTest, AnExactScaleStretchesOnlyTheSidesThatChange) {
    const auto page = MakePage(1000, 800);
    const auto canvas = CanvasShowing(page);
    canvas->ScaleToExact(500, 800);
    EXPECT_EQ(StateOf(*canvas), (Scaled{{0, 0, 500, 800}, {0, 0, 500, 800}}));
}

TEST_F(ScalingTest, WithoutAPageTheCanvasScalesItsOwnSize) {
    const auto canvas = std::make_shared<TestCanvas>();
    canvas->SetWidth(640);
    canvas->SetHeight(480);
    canvas->ScaleToOriginal();
    EXPECT_EQ(StateOf(*canvas), (Scaled{{0, 0, 640, 480}, {0, 0, 640, 480}}));
    canvas->ScaleToFit(320, 320);
    EXPECT_EQ(StateOf(*canvas), (Scaled{{0, 0, 320, 240}, {0, 0, 320, 240}}));
}

TEST_F(ScalingTest, APageWithoutWidthOrHeightIsNeverDividedBy) {
    for (const auto& [width, height] : {std::pair{0, 800}, std::pair{1000, 0}}) {
        const auto page = MakePage(width, height);
        const auto canvas = CanvasShowing(page);
        const auto before = StateOf(*canvas);
        canvas->ScaleToFit(300, 300);
        if (width == 0)
            canvas->ScaleToWidth(300, false);
        else
            canvas->ScaleToHeight(300, false);
        EXPECT_EQ(StateOf(*canvas), before);
        canvas->ScaleToExact(300, 200);
        EXPECT_EQ(canvas->Width(), 300);
        EXPECT_EQ(canvas->Height(), 200);
        // Nothing to render: the canvas keeps the size it had.
        EXPECT_EQ(canvas->RenderToImage(-1, -1), nullptr);
        EXPECT_EQ(canvas->Width(), 300);
        EXPECT_EQ(canvas->Height(), 200);
    }
}

TEST_F(ScalingTest, ARenderHasTheSizeAskedForAndLeavesTheCanvasAsItWas) {
    const auto page = MakePage(3000, 2000);
    const auto canvas = CanvasShowing(page);
    canvas->ScaleToFit(600, 400);
    struct Case {
        int width, height, pictureWidth, pictureHeight;
    };
    const Case cases[] = {
        {-1, -1, 3000, 2000},
        {2400, -1, 2400, 1600},
        {-1, 100, 150, 100},
        {500, 400, 500, 400},
        // The canvas already has the height: the page is stretched to the width asked for.
        {900, 400, 900, 400},
    };
    for (const auto& c : cases) {
        const auto picture = canvas->RenderToImage(c.width, c.height);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Width(), c.pictureWidth) << c.width << " x " << c.height;
        EXPECT_EQ(picture->Height(), c.pictureHeight) << c.width << " x " << c.height;
        EXPECT_EQ(canvas->Width(), 600);
        EXPECT_EQ(canvas->Height(), 400);
    }
}

TEST_F(ScalingTest, InDynamicHeightModeThePageIsAsHighAsItsFirstZonesRows) {
    const auto page = MakePage(1000, 800);
    const auto canvas = CanvasShowing(page);
    canvas->SetDynamicHeightMode(true);
    // The whole page, in rows, its photographs filling it, as a collage's zone stands.
    const auto zone = AddZone(canvas, 0, 0, 1, 1);
    zone->SetLineStyle(GlobalDefs::EnumLineStyles::Rows, {});
    zone->SetFill(true, {});
    std::vector<std::shared_ptr<Image>> images;
    for (int i = 0; i < 3; ++i) {
        auto image = std::make_shared<Image>(PersistenceManager::Instance(), Guid());
        image->SetOriginalSize(3000, 2000);
        image->SetProxyPicture(platform::Picture::Create(300, 200));
        ProjectManager::Instance().ImageRecords().AddImage(image);
        images.push_back(image);
    }
    zone->BulkAddImages(images, {});

    canvas->ScaleToOriginal();
    EXPECT_EQ(zone->WidthPercent(), 1.0);
    const auto placed = Placed(canvas, zone);
    EXPECT_EQ(placed->Width(), 1000);
    EXPECT_TRUE(zone->Fill());
    EXPECT_FALSE(zone->DynamicHeightMode());
    EXPECT_TRUE(placed->LayoutInvalid());
    EXPECT_NE(canvas->Height(), 800);
    EXPECT_EQ(canvas->Height(), static_cast<int>(placed->Height()));
    EXPECT_EQ(canvas->WorkArea(), (platform::Rect{0, 0, 1000, canvas->Height()}));

    // A page that does not start with a zone keeps its own height.
    page->InsertChild(0, MakeItem({0, 0, 10, 10}), {});
    canvas->ScaleToOriginal();
    EXPECT_EQ(canvas->Height(), 800);
}

TEST_F(ScalingTest, ZoomGoesToTheSelectedZonesSelectedFrame) {
    const auto page = MakePage(1000, 800);
    const auto canvas = CanvasShowing(page);
    const auto zone = AddZone(canvas, 0, 0, 0.5, 0.5);
    const auto frame = AddFrame(canvas, zone, {0, 0, 100, 100});
    // No selected frame: logged, nothing changed.
    const int logged = LinesContaining("NilObjectError test failed: SelectedDZ.SelectedImage");
    canvas->ZoomChanged(2.0);
    EXPECT_EQ(LinesContaining("NilObjectError test failed: SelectedDZ.SelectedImage"), logged + 1);

    canvas->SetSelectedChild(zone);
    zone->SetSelectedImage(frame, {});
    const int before = canvas->invalidations;
    canvas->ZoomChanged(2.5);
    EXPECT_EQ(frame->Scale(), 2.5);
    EXPECT_GT(canvas->invalidations, before);
}

} // namespace
