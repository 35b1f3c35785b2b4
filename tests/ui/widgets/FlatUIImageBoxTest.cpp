// The picture box: a square drawing size fits the picture with its proportions kept and centres
// it, any other size stretches it from the corner.
#include "ui/widgets/FlatUIImageBox.h"
#include "support/FlatUIFixture.h"
#include "support/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ImageBoxTest : public FlatUIFixture {};

TEST_F(ImageBoxTest, ASquareBoxFitsAndCentresThePictureAnyOtherStretchesIt) {
    struct Case {
        int boxWidth, boxHeight, pictureWidth, pictureHeight;
        std::vector<int> drawn; // x, y, width, height
    };
    const Case cases[] = {
        {240, 168, 240, 160, {0, 0, 240, 168}}, // stretched, whatever the proportions
        {240, 240, 300, 200, {0, 40, 240, 160}},
        {240, 240, 200, 300, {40, 0, 160, 240}},
        {240, 240, 50, 50, {0, 0, 240, 240}},
        {100, 100, 3, 2, {0, 17, 100, 66}}, // two thirds of 100, the fraction dropped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.boxWidth << "x" << c.boxHeight << " with " << c.pictureWidth
                                        << "x" << c.pictureHeight);
        const auto picture = platform::Picture::Create(c.pictureWidth, c.pictureHeight);
        const auto box = std::make_shared<FlatUIImageBox>(picture, c.boxWidth, c.boxHeight);
        box->Reposition({4, 4, 240, 168});
        const auto g = PaintObject(*box);
        const auto draws = g->CallsNamed("DrawPicture");
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].source, picture.get());
        std::vector<int> expected = c.drawn;
        for (const int whole : {0, 0, c.pictureWidth, c.pictureHeight})
            expected.push_back(whole); // the whole picture is the source
        EXPECT_EQ(draws[0].args, expected);
    }
}

TEST_F(ImageBoxTest, ABoxWithoutAPictureDrawsNothing) {
    FlatUIImageBox box;
    box.Reposition({0, 0, 240, 240});
    EXPECT_TRUE(PaintObject(box)->calls.empty());
    EXPECT_EQ(box.DrawWidth(), FlatUIImageBox::kDefaultSide);
}

} // namespace
