#include "platform/PictureEffects.h"

#include "support/RectText.h"

#include <gtest/gtest.h>

using platform::Picture;
using platform::RGB;
using testsupport::RectText;

namespace {
constexpr platform::Colour kBack = 0xFFFFFFFF; // transparent white
}

TEST(RotatePicture, QuarterTurnsAreExactAndClockwise) {
    // 3 x 2 with a marker in the top-left corner.
    auto picture = Picture::Create(3, 2, 32);
    picture->SetPixel(0, 0, RGB(255, 0, 0));
    picture->SetPixel(2, 1, RGB(0, 0, 255));

    struct Case {
        double degrees;
        int width, height;
        int redX, redY;
    };
    const Case cases[] = {
        {90, 2, 3, 1, 0},  // top-left goes to top-right
        {180, 3, 2, 2, 1}, // to bottom-right
        {270, 2, 3, 0, 2}, // to bottom-left
        {-90, 2, 3, 0, 2}, // brought into 0 ... 360 first
        {450, 2, 3, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        auto turned = platform::RotatePicture(picture, c.degrees, kBack);
        ASSERT_EQ(turned->Width(), c.width);
        ASSERT_EQ(turned->Height(), c.height);
        EXPECT_EQ(turned->Pixel(c.redX, c.redY), RGB(255, 0, 0));
    }
    EXPECT_EQ(platform::RotatePicture(picture, 0, kBack), picture);
    EXPECT_EQ(platform::RotatePicture(picture, 720, kBack), picture);
}

TEST(RotatePicture, FreeAngleGrowsToTheTurnedCornersAndFillsTheRest) {
    auto picture = Picture::Create(10, 10);
    picture->Graphics(); // drawing object made, picture still fully transparent
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            picture->SetPixel(x, y, RGB(0, 0, 0));
    auto turned = platform::RotatePicture(picture, 45, kBack);
    // Corners at (±4.5, ±4.5) turned by 45 degrees span 2 x 6.36 = 12.73 pixels, plus one.
    EXPECT_EQ(turned->Width(), 14);
    EXPECT_EQ(turned->Height(), 14);
    EXPECT_TRUE(turned->HasAlphaChannel());
    EXPECT_EQ(turned->Pixel(7, 7), RGB(0, 0, 0));
    EXPECT_EQ(platform::Transparency(turned->Pixel(0, 0)), 255);

    // Half a degree is a real turn.
    auto slightly = platform::RotatePicture(picture, 0.5, kBack);
    EXPECT_NE(slightly, picture);
    EXPECT_EQ(slightly->Width(), 11);
}

TEST(TrimBounds, FindsPixelsThatDifferFromTheColourIgnoringOpacity) {
    auto picture = Picture::Create(10, 8, 32);
    EXPECT_FALSE(platform::TrimBounds(*picture, platform::kWhite));
    picture->SetPixel(2, 3, RGB(254, 255, 255));
    picture->SetPixel(6, 5, RGB(0, 0, 0));
    EXPECT_EQ(RectText(platform::TrimBounds(*picture, platform::kWhite)), "2,3 5x3");
    EXPECT_EQ(RectText(platform::TrimBounds(*picture, RGB(255, 255, 255, 128))), "2,3 5x3");
    EXPECT_EQ(RectText(platform::TrimBounds(*picture, RGB(255, 0, 0))), "0,0 10x8");
    EXPECT_FALSE(platform::TrimBounds(*Picture::Create(4, 4, 1), platform::kBlack));
}

TEST(EnsurePictureCompatible, OnlyMaskPicturesAreCopied) {
    auto alpha = Picture::Create(2, 2);
    auto opaque = Picture::Create(2, 2, 32);
    auto mask = Picture::Create(2, 2, 1);
    EXPECT_EQ(platform::EnsurePictureCompatible(alpha), alpha);
    EXPECT_EQ(platform::EnsurePictureCompatible(opaque), opaque);
    auto converted = platform::EnsurePictureCompatible(mask);
    EXPECT_NE(converted, mask);
    EXPECT_EQ(converted->Depth(), 32);
    EXPECT_EQ(converted->Pixel(1, 1), platform::kWhite);
}
