#include "PageFixtures.h"

#include "core/types/FException.h"
#include "model/dropzones/PlacedZone.h"
#include "model/page/PageWrite.h"
#include "model/project/PatternImage.h"
#include "persistence/engine/PersistenceManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace pagefixtures;

namespace {

class DropZoneDescriptorTest : public ModelTest {
protected:
    // A zone at 300, 200 of 400 x 300 pixels on a page area of the given size.
    void Arrange(int areaWidth, int areaHeight) {
        page = std::make_shared<CanvasContent>(PersistenceManager::Instance());
        canvas = std::make_shared<FakeCanvas>(areaWidth, areaHeight);
        canvas->page = page;
        zone = DropZone::Create(page->Engine(), 300.0 / areaWidth, 200.0 / areaHeight, 400.0 / areaWidth,
                                300.0 / areaHeight, page->Id());
        placed = std::make_shared<PlacedZone>(zone);
        placed->PlaceOn(*canvas);
    }
    // The frame in the zone, placed at (x, y, w, h) from the zone's corner on the canvas.
    std::shared_ptr<ImageFrame> AddFrame(std::shared_ptr<Image> image, int x, int y, int w, int h) {
        auto frame = ImageFrame::Create(image, zone);
        zone->AppendFrame(frame, {});
        placed->Follow(*canvas);
        placed->FrameOf(*frame)->SetPositionAndSize(x, y, w, h);
        return frame;
    }
    std::shared_ptr<ImageFrame> AddPhoto(const std::string& name, int x, int y, int w, int h) {
        return AddFrame(MakeImage(1500, 1000, nullptr, "/photos/" + name), x, y, w, h);
    }

    std::shared_ptr<CanvasContent> page;
    std::shared_ptr<FakeCanvas> canvas;
    std::shared_ptr<DropZone> zone;
    std::shared_ptr<PlacedZone> placed;
    PageDescriptorOptions options;
};

const CornerArray kZoneCorners{{{300, 500}, {700, 500}, {700, 200}, {300, 200}}};

TEST_F(DropZoneDescriptorTest, AZoneWithoutAreaHasNoDescriptor) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::pair<double, double> sizes[] = {{0, 300},  {400, 0},   {-5, 300},
                                               {400, -1}, {nan, 300}, {400, nan}};
    for (const auto& [w, h] : sizes) {
        Arrange(1000, 1000);
        zone->SetBackgroundColor(Color(0x00FF0000), {});
        AddPhoto("a.jpg", 0, 0, 150, 100);
        placed->SetWidth(w);
        placed->SetHeight(h);
        EXPECT_FALSE(placed->GetDescriptor(options).has_value()) << w << " x " << h;
    }
}

TEST_F(DropZoneDescriptorTest, BackgroundBecomesAFillUnlessFullyTransparent) {
    struct Case {
        std::uint32_t transparency;
        bool fill;
        int opacity;
    };
    for (const Case c : {Case{255, false, 0}, Case{0, true, 100}, Case{128, true, 49}, Case{254, true, 0}}) {
        Arrange(1000, 1000);
        zone->SetBackgroundColor(Color(c.transparency << 24 | 0x336699), {});
        const auto area = placed->GetDescriptor(options);
        ASSERT_TRUE(area.has_value());
        EXPECT_EQ(area->Area, kZoneCorners);
        EXPECT_TRUE(area->Name.empty());
        EXPECT_TRUE(area->Images.empty());
        ASSERT_EQ(area->FIll.has_value(), c.fill) << c.transparency;
        if (!c.fill)
            continue;
        EXPECT_EQ(area->FIll->Opacity, c.opacity) << c.transparency;
        EXPECT_EQ(area->FIll->FillColor, "336699");
        EXPECT_EQ(area->FIll->Name, "Drop Zone Background");
        EXPECT_EQ(area->FIll->Area, area->Area);
    }
}

TEST_F(DropZoneDescriptorTest, ShadowIsDescribedOnlyWithAnAmount) {
    struct Case {
        double amount, direction;
        DropShadowDescriptor expected;
    };
    // Short side 2000: distance 0.01 is 20 pixels, blur 0.005 is 10.
    const Case cases[] = {
        {0, 1.0, DropShadowDescriptor{}},
        {0.5, 0, {-180, 20, 50, 10, 0, "112233"}},
        {0.5, 1.5707963, {90, 20, 50, 10, 0, "112233"}},
        {0.75, -1.5707963, {-90, 20, 75, 10, 0, "112233"}},
    };
    for (const auto& c : cases) {
        Arrange(3000, 2000);
        AddPhoto("a.jpg", 0, 0, 150, 100);
        AddPhoto("b.jpg", 200, 0, 150, 100);
        zone->SetDropShadowAmount(c.amount, {});
        zone->SetDropShadowDirection(c.direction, {});
        zone->SetDropShadowColor(Color(0x80112233), {});
        zone->SetDropShadowDistance(0.01, {});
        zone->SetDropShadowBlur(0.005, {});
        const auto area = placed->GetDescriptor(options);
        ASSERT_EQ(area->Images.size(), 2u);
        for (const auto& layer : area->Images) {
            const auto& s = layer.DropShadow;
            EXPECT_EQ(s.Angle, c.expected.Angle) << c.amount << " at " << c.direction;
            EXPECT_EQ(s.Distance, c.expected.Distance);
            EXPECT_EQ(s.Opacity, c.expected.Opacity);
            EXPECT_EQ(s.Size, c.expected.Size);
            EXPECT_EQ(s.Spread, 0);
            EXPECT_EQ(s.ShadowColor, c.expected.ShadowColor);
        }
    }
}

TEST_F(DropZoneDescriptorTest, KeylineIsAtLeastOnePixelWhenDescribed) {
    struct Case {
        double thickness;
        StrokeDescriptor expected;
    };
    // Short side 1000.
    const Case cases[] = {
        {0.0004, {100, "445566", 1}}, {0.00125, {100, "445566", 1}}, {0.0037, {100, "445566", 3}},
        {0, StrokeDescriptor{}},      {-1, StrokeDescriptor{}},
    };
    for (const auto& c : cases) {
        Arrange(1000, 1500);
        AddPhoto("a.jpg", 0, 0, 150, 100);
        AddPhoto("b.jpg", 200, 0, 150, 100);
        zone->SetKeylineThickness(c.thickness, {});
        zone->SetKeylineColor(Color(0x00445566), {});
        const auto area = placed->GetDescriptor(options);
        ASSERT_EQ(area->Images.size(), 2u);
        for (const auto& layer : area->Images) {
            EXPECT_EQ(layer.Stroke.Width, c.expected.Width) << c.thickness;
            EXPECT_EQ(layer.Stroke.Opacity, c.expected.Opacity) << c.thickness;
            EXPECT_EQ(layer.Stroke.StrokeColor, c.expected.StrokeColor) << c.thickness;
        }
    }
}

TEST_F(DropZoneDescriptorTest, FramesBecomeLayersInPageCoordinates) {
    Arrange(1000, 1000);
    AddPhoto("first.jpg", 0, 0, 150, 100);
    auto pattern = std::make_shared<PatternImage>(nullptr, nullptr, Guid());
    pattern->SetOriginalSize(64, 64);
    pattern->SetProxyPicture(Filled(64, 64, 0x00FF00FF));
    AddFrame(pattern, 0, 150, 100, 100);
    AddPhoto("flat.jpg", 160, 0, 0, 100);
    const auto empty = AddPhoto("empty.jpg", 160, 150, 80, 80);
    empty->SetImage(nullptr, {});
    AddPhoto("last.jpg", 200, 100, 100, 50);

    const auto area = placed->GetDescriptor(options);
    ASSERT_EQ(area->Images.size(), 2u);
    EXPECT_EQ(area->Images[0].Name, "first.jpg");
    EXPECT_EQ(area->Images[0].MaskArea, (CornerArray{{{300, 300}, {450, 300}, {450, 200}, {300, 200}}}));
    EXPECT_EQ(area->Images[1].Name, "last.jpg");
    EXPECT_EQ(area->Images[1].MaskArea, (CornerArray{{{500, 350}, {600, 350}, {600, 300}, {500, 300}}}));
}

TEST_F(DropZoneDescriptorTest, ShadowAndKeylineSizesNeedTheCanvas) {
    Arrange(1000, 1000);
    zone = DropZone::Create(page->Engine(), 0.3, 0.2, 0.4, 0.3, page->Id());
    placed = std::make_shared<PlacedZone>(zone);
    EXPECT_TRUE(placed->GetDescriptor(options).has_value()) << "plain areas need no canvas";
    zone->SetDropShadowAmount(0.5, {});
    EXPECT_THROW(placed->GetDescriptor(options), FException);
    zone->SetDropShadowAmount(0, {});
    zone->SetKeylineThickness(0.001, {});
    EXPECT_THROW(placed->GetDescriptor(options), FException);
}

} // namespace
