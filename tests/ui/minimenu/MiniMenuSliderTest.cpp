// The mini-menu slider: where its inner slider lies, the icon and outline it paints, the presses
// it keeps from the canvas, and the values it reports.
#include "ui/minimenu/MiniMenuSlider.h"

#include "MiniMenuTestSupport.h"
#include "support/FlatUIFixture.h"
#include "support/WidgetTestSupport.h"
#include "ui/minimenu/MiniMenu.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class MiniMenuSliderTest : public FlatUIFixture {
protected:
    // A slider item opened in a parent, with or without an icon.
    std::shared_ptr<MiniMenuSlider> Opened(int width, int height, std::shared_ptr<platform::Picture> icon) {
        auto item = std::make_shared<MiniMenuSlider>(width, height);
        item->SetImage(icon);
        parent->AddChild(item);
        return item;
    }
    std::shared_ptr<FlatUIObject> parent = std::make_shared<FlatUIObject>();
};

TEST_F(MiniMenuSliderTest, TheInnerSliderFillsWhatTheIconSquareLeaves) {
    struct Case {
        int width, height;
        bool icon;
        platform::Rect slider;
    };
    const std::vector<Case> cases = {
        {128, 32, true, {37, 13, 86, 7}},
        {128, 32, false, {5, 13, 118, 7}},
        {118, 28, true, {33, 11, 80, 7}},
    };
    for (const auto& c : cases) {
        const auto item = Opened(c.width, c.height, c.icon ? SolidPicture(20, 20) : nullptr);
        EXPECT_EQ(item->Slider()->Bounds(), c.slider) << c.width << "x" << c.height << " icon " << c.icon;
    }
}

TEST_F(MiniMenuSliderTest, NoPictureMeansNoIcon) {
    const auto item = Opened(128, 32, SolidPicture(20, 20));
    item->SetImage(nullptr); // a missing shipped picture, for one
    EXPECT_EQ(item->Image(), nullptr);
    item->ResizeSlider();
    EXPECT_EQ(item->Slider()->Left(), 5);
    EXPECT_TRUE(PaintObject(*item)->draws.empty());

    const auto menu = std::make_shared<MiniMenu>(0, 0);
    menu->AddSlider(
        nullptr, 0, 100, [](MiniMenuSlider&, int) {}, nullptr, "Opacity");
    ASSERT_EQ(menu->Children().size(), 1u);
    const auto added = std::dynamic_pointer_cast<MiniMenuSlider>(menu->Children()[0]);
    EXPECT_EQ(added->Image(), nullptr);
    EXPECT_EQ(added->Slider()->Left(), 5);
}

TEST_F(MiniMenuSliderTest, TheIconIsACopyDrawnTintedIntoTheHeightSquare) {
    const auto picture = SolidPicture(40, 20);
    const auto item = Opened(128, 32, picture);
    EXPECT_NE(item->Image(), picture);
    const auto g = PaintObject(*item);
    ASSERT_EQ(g->draws.size(), 1u);
    const auto& d = g->draws[0];
    EXPECT_EQ((std::vector<int>{d.destX, d.destY, d.destWidth, d.destHeight, d.sourceWidth, d.sourceHeight}),
              (std::vector<int>{0, 0, 32, 32, 40, 20}));
    EXPECT_EQ(g->CallsNamed("FillRect").front().colour, 0xF2F2F2u);
}

TEST_F(MiniMenuSliderTest, AnyStrokeWeightAboveZeroDrawsTheSameOutline) {
    const auto item = Opened(128, 32, nullptr);
    for (const auto& [weight, outlines] : std::vector<std::pair<int, std::size_t>>{{0, 0}, {1, 1}, {5, 1}}) {
        item->SetStrokeWeight(weight);
        const auto rects = PaintObject(*item)->CallsNamed("DrawRect");
        EXPECT_EQ(rects.size(), outlines) << weight;
        if (outlines) {
            EXPECT_EQ(rects[0].args, (std::vector<int>{0, 0, 128, 32}));
        }
    }
}

TEST_F(MiniMenuSliderTest, APictureSetLaterMovesTheSliderOnlyAtTheNextResize) {
    const auto item = Opened(128, 32, nullptr);
    item->SetImage(SolidPicture(20, 20));
    EXPECT_EQ(item->Slider()->Left(), 5);
    item->SetHeight(28);
    EXPECT_EQ(item->Slider()->Left(), 33);
    EXPECT_EQ(item->Slider()->Top(), 11);
}

TEST_F(MiniMenuSliderTest, PressesOffTheSliderStopAtTheItemAndDragsOfTheSliderReportValues) {
    const auto menu = std::make_shared<MiniMenu>(0, 0);
    std::vector<int> values;
    int doubleClicks = 0;
    menu->AddSlider(
        SolidPicture(20, 20), 0, 100, [&](MiniMenuSlider&, int v) { values.push_back(v); },
        [&](FlatUIObject&, platform::Point) { ++doubleClicks; }, "");
    const auto item = std::dynamic_pointer_cast<MiniMenuSlider>(menu->Children()[0]);
    EXPECT_EQ(item->Height(), 22);
    EXPECT_EQ(item->Slider()->Maximum(), 100);
    EXPECT_EQ(item->Slider()->Value(), 0);

    EXPECT_TRUE(item->MouseDown({{3, 3}})); // on the icon
    item->MouseUp({{3, 3}});
    EXPECT_TRUE(values.empty());

    const auto slider = item->Slider();
    const platform::Point ball{slider->Left() + 2, slider->Top() + 3};
    ASSERT_TRUE(item->MouseDown({ball}));
    item->MouseDrag({{ball.X + 40, ball.Y}});
    item->MouseUp({{ball.X + 40, ball.Y}});
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), slider->Value());
    EXPECT_GT(slider->Value(), 0);

    slider->DoubleClick({{2, 3}});
    EXPECT_EQ(doubleClicks, 1);
}

} // namespace
