#include "core/extensions/PictureExtensions.h"
#include "core/types/FException.h"
#include "platform/Graphics.h"
#include "support/TempHome.h"
#include "support/TestFont.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Picture;
using platform::RGB;

namespace {

class PictureExtensionsTest : public testing::Test {
protected:
    void SetUp() override { testsupport::TestFontFamily(); }
    testsupport::TempHome home;
};

std::shared_ptr<Picture> Filled(int width, int height, platform::Colour colour) {
    auto picture = Picture::Create(width, height);
    auto graphics = picture->Graphics();
    graphics->SetForeColor(colour);
    graphics->FillRect(0, 0, width, height);
    return picture;
}

int Transparency(const Picture& picture, int x, int y) {
    return platform::Transparency(picture.Pixel(x, y));
}

} // namespace

TEST_F(PictureExtensionsTest, ScaleDropsFractionsAndGivesNothingBelowOnePixel) {
    auto picture = Filled(3, 100, RGB(0, 0, 0));
    struct Case {
        double factor;
        int width, height; // 0: nothing
    };
    const Case cases[] = {{0.3, 0, 0}, {0.34, 1, 34}, {2, 6, 200}, {0, 0, 0}, {std::nan(""), 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        auto scaled = Extensions::Scale(picture, c.factor);
        if (c.width == 0) {
            EXPECT_FALSE(scaled);
            continue;
        }
        ASSERT_TRUE(scaled);
        EXPECT_EQ(scaled->Width(), c.width);
        EXPECT_EQ(scaled->Height(), c.height);
        EXPECT_TRUE(scaled->HasAlphaChannel());
        EXPECT_EQ(scaled->Pixel(0, c.height - 1), RGB(0, 0, 0));
    }
}

TEST_F(PictureExtensionsTest, ShrinkToFitReturnsTheSamePictureWhenItFits) {
    auto picture = Filled(100, 50, RGB(1, 2, 3));
    EXPECT_EQ(Extensions::ShrinkToFit(picture, 200, 200), picture);
    EXPECT_EQ(Extensions::ShrinkToFit(picture, 100, 50), picture);
    auto shrunk = Extensions::ShrinkToFit(picture, 50, 50);
    ASSERT_TRUE(shrunk);
    EXPECT_NE(shrunk, picture);
    EXPECT_EQ(shrunk->Width(), 50);
    EXPECT_EQ(shrunk->Height(), 25);
    EXPECT_FALSE(Extensions::ShrinkToFit(picture, 0, 50));
}

TEST_F(PictureExtensionsTest, OpenScaledFitsTheBoxEitherWayAndGivesNothingForBadFiles) {
    platform::FolderItem file(home.Root() / "small.png");
    ASSERT_TRUE(Filled(30, 20, RGB(0, 0, 255))->Save(file, Picture::FileFormat::PNG));
    auto enlarged = Extensions::OpenScaled(file, 300, 300);
    ASSERT_TRUE(enlarged);
    EXPECT_EQ(enlarged->Width(), 300);
    EXPECT_EQ(enlarged->Height(), 200);
    EXPECT_TRUE(enlarged->HasAlphaChannel());
    auto reduced = Extensions::OpenScaled(file, 70, 70);
    ASSERT_TRUE(reduced);
    EXPECT_EQ(reduced->Width(), 70);
    EXPECT_EQ(reduced->Height(), 46);

    EXPECT_FALSE(Extensions::OpenScaled(file, 1, 1)); // 1 x 0
    EXPECT_FALSE(Extensions::OpenScaled(platform::FolderItem(home.Root() / "missing.png"), 300, 300));
    testsupport::WriteFile(home.Root() / "notes.png", "not a picture");
    EXPECT_FALSE(Extensions::OpenScaled(platform::FolderItem(home.Root() / "notes.png"), 300, 300));
}

TEST_F(PictureExtensionsTest, CopyPictureAndCopyWithMaskKeepTheLook) {
    auto picture = Picture::Create(2, 1);
    picture->SetPixel(0, 0, RGB(255, 0, 0));
    picture->SetPixel(1, 0, RGB(0, 0, 255, 255));

    auto masked = Extensions::CopyWithMask(picture);
    EXPECT_FALSE(masked->HasAlphaChannel());
    ASSERT_TRUE(masked->Mask());
    EXPECT_EQ(masked->Pixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(Transparency(*masked, 1, 0), 255);
    // The source is as it was.
    EXPECT_EQ(picture->Pixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(Transparency(*picture, 1, 0), 255);

    // And back to per-pixel transparency.
    auto copy = Extensions::CopyPicture(masked);
    EXPECT_TRUE(copy->HasAlphaChannel());
    EXPECT_EQ(copy->Pixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(Transparency(*copy, 1, 0), 255);
}

TEST_F(PictureExtensionsTest, SetOpacityMultipliesEveryPixelsOpacity) {
    auto picture = Picture::Create(2, 1);
    picture->SetPixel(0, 0, RGB(255, 0, 0));
    picture->SetPixel(1, 0, RGB(255, 0, 0, 127)); // half opaque

    Extensions::SetOpacity(picture, 1);
    EXPECT_EQ(Transparency(*picture, 0, 0), 0);
    EXPECT_NEAR(platform::Alpha(picture->Pixel(1, 0)), 128, 1);

    Extensions::SetOpacity(picture, 0.5);
    Extensions::SetOpacity(picture, 0.5);
    EXPECT_NEAR(platform::Alpha(picture->Pixel(0, 0)), 255 / 4, 2);
    EXPECT_NEAR(platform::Alpha(picture->Pixel(1, 0)), 128 / 4, 2);
    EXPECT_EQ(platform::Red(picture->Pixel(0, 0)), 255);

    Extensions::SetOpacity(picture, 0);
    EXPECT_EQ(Transparency(*picture, 0, 0), 255);
    EXPECT_EQ(Transparency(*picture, 1, 0), 255);

    // A 32-bit picture without a mask gets one.
    auto opaque = Picture::Create(1, 1, 32);
    Extensions::SetOpacity(opaque, 0.5);
    EXPECT_NEAR(platform::Alpha(opaque->Pixel(0, 0)), 127, 2);
}

TEST_F(PictureExtensionsTest, RotateLeavesOnlyWholeTurnsAlone) {
    auto picture = Filled(4, 2, RGB(0, 0, 0));
    for (double degrees : {0.0, 360.0, -720.0, 1080.0}) {
        SCOPED_TRACE(degrees);
        EXPECT_EQ(Extensions::Rotate(picture, degrees), picture);
    }
    // A fraction of a degree past a whole turn still turns the picture.
    for (double degrees : {0.5, 360.7, -0.25}) {
        SCOPED_TRACE(degrees);
        auto turned = Extensions::Rotate(picture, degrees);
        EXPECT_NE(turned, picture);
        EXPECT_GE(turned->Width(), 4);
        EXPECT_GT(turned->Height(), 2);
    }
}

TEST_F(PictureExtensionsTest, RotateTurnsClockwiseKeepingTransparency) {
    auto picture = Picture::Create(3, 2);
    picture->SetPixel(0, 0, RGB(255, 0, 0));
    picture->SetPixel(1, 1, RGB(0, 255, 0));
    auto turned = Extensions::Rotate(picture, 90);
    ASSERT_EQ(turned->Width(), 2);
    ASSERT_EQ(turned->Height(), 3);
    EXPECT_TRUE(turned->HasAlphaChannel());
    EXPECT_EQ(turned->Pixel(1, 0), RGB(255, 0, 0));
    EXPECT_EQ(turned->Pixel(0, 1), RGB(0, 255, 0));
    EXPECT_EQ(Transparency(*turned, 0, 0), 255);

    // Free angles: the uncovered corners are transparent, the middle keeps its pixel.
    auto square = Filled(20, 20, RGB(0, 0, 255));
    auto tilted = Extensions::Rotate(square, 30);
    EXPECT_TRUE(tilted->HasAlphaChannel());
    EXPECT_EQ(Transparency(*tilted, 0, 0), 255);
    EXPECT_EQ(Transparency(*tilted, tilted->Width() - 1, tilted->Height() - 1), 255);
    EXPECT_EQ(tilted->Pixel(tilted->Width() / 2, tilted->Height() / 2), RGB(0, 0, 255));

    // A 32-bit picture comes back as a 32-bit picture with the corners in its mask.
    auto opaque = Picture::Create(20, 20, 32);
    auto tiltedOpaque = Extensions::Rotate(opaque, 30);
    EXPECT_FALSE(tiltedOpaque->HasAlphaChannel());
    EXPECT_EQ(Transparency(*tiltedOpaque, 0, 0), 255);
    EXPECT_EQ(Transparency(*tiltedOpaque, 13, 13), 0);
}

TEST_F(PictureExtensionsTest, ToHexGivesRedGreenBlueWhateverTheTransparency) {
    struct Case {
        platform::Colour colour;
        const char* text;
    };
    const Case cases[] = {
        {0xFF0000, "FF0000"}, {0x80FF0000, "FF0000"}, {0xFFFFFF, "FFFFFF"}, {0x0A0B0C, "0A0B0C"}};
    for (const auto& c : cases)
        EXPECT_EQ(Extensions::ToHex(c.colour), c.text);
}

TEST_F(PictureExtensionsTest, MissingPictureRaises) {
    const std::shared_ptr<Picture> none;
    EXPECT_THROW(Extensions::CopyPicture(none), FException);
    EXPECT_THROW(Extensions::Scale(none, 1), FException);
    EXPECT_THROW(Extensions::SetOpacity(none, 1), FException);
    EXPECT_THROW(Extensions::Rotate(none, 90), FException);
}
