// The page view: fractions of the page to canvas pixels and back, through the work area.
#include "model/page/PageView.h"

#include <gtest/gtest.h>

TEST(PageViewTest, FractionsBecomeWholePixelsOfTheWorkAreaAndBack) {
    const PageView view({100, 50, 800, 400}, {1000, 500});
    EXPECT_EQ(view.MinWH(), 400);
    EXPECT_EQ(view.MaxWH(), 800);
    struct Case {
        double fraction;
        double x, y, width, height;
    };
    for (const auto& c : {Case{0, 100, 50, 0, 0}, Case{0.5, 500, 250, 400, 200}, Case{1, 900, 450, 800, 400},
                          Case{0.3333, 367, 183, 267, 133}}) {
        EXPECT_EQ(view.ToCanvasX(c.fraction), c.x) << c.fraction;
        EXPECT_EQ(view.ToCanvasY(c.fraction), c.y) << c.fraction;
        EXPECT_EQ(view.ToCanvasWidth(c.fraction), c.width) << c.fraction;
        EXPECT_EQ(view.ToCanvasHeight(c.fraction), c.height) << c.fraction;
    }
    EXPECT_DOUBLE_EQ(view.ToPageX(500, -1), 0.5);
    EXPECT_DOUBLE_EQ(view.ToPageY(450, -1), 1);
    EXPECT_DOUBLE_EQ(view.ToPageWidth(200, -1), 0.25);
    EXPECT_DOUBLE_EQ(view.ToPageHeight(100, -1), 0.25);
}

TEST(PageViewTest, AViewWithoutExtentKeepsTheFractionsItIsGiven) {
    const PageView view({10, 20, 0, 0}, {0, 0});
    EXPECT_EQ(view.ToCanvasX(0.7), 10);
    EXPECT_EQ(view.ToCanvasY(0.7), 20);
    EXPECT_DOUBLE_EQ(view.ToPageX(55, 0.3), 0.3);
    EXPECT_DOUBLE_EQ(view.ToPageHeight(5, 0.4), 0.4);
}
