#include "imaging/helpers/PictureScaling.h"
#include "core/log/AppLog.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ImageHelper;

namespace {

std::shared_ptr<platform::Picture> Opaque(int w, int h, platform::Colour colour = 0x336699) {
    auto p = platform::Picture::Create(w, h, 32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p->Row(y)[x] = 0xFF000000u | colour;
    return p;
}

int Transparency(const platform::Picture& p, int x, int y) {
    return static_cast<int>(p.Pixel(x, y) >> 24);
}

} // namespace

TEST(Scaling, SidesAreComputedAndTruncated) {
    const auto wide = Opaque(1000, 333);
    const auto byHeight = ScalePictureToHeight(*wide, 100);
    EXPECT_EQ(byHeight->Width(), 300);
    EXPECT_EQ(byHeight->Height(), 100);
    EXPECT_FALSE(byHeight->HasAlphaChannel());
    const auto byWidth = ScalePictureToWidth(*wide, 500);
    EXPECT_EQ(byWidth->Height(), 166);
    EXPECT_EQ(byWidth->Pixel(250, 80) & 0xFFFFFF, 0x336699u);

    auto alpha = platform::Picture::Create(40, 20);
    EXPECT_TRUE(ScalePictureToWidth(*alpha, 20)->HasAlphaChannel());

    EXPECT_THROW(ScalePictureToHeight(*Opaque(1, 5000), 100), std::out_of_range); // width 0
}

TEST(Scaling, LongAndShortSideRules) {
    const auto landscape = Opaque(1500, 1000);
    EXPECT_EQ(ScalePictureTo(landscape, 1500, true), landscape);
    const auto copy = ScalePictureTo(landscape, 1500, false);
    EXPECT_NE(copy, landscape);
    EXPECT_EQ(copy->Width(), 1500);
    EXPECT_EQ(copy->Height(), 1000);
    const auto square = ScalePictureTo(Opaque(300, 300), 100, false);
    EXPECT_EQ(square->Width(), 100);
    EXPECT_EQ(square->Height(), 100);

    testsupport::TempHome home;
    EXPECT_FALSE(ScalePictureTo(nullptr, 100, true));
    ASSERT_FALSE(AppLog::Lines().empty());
    EXPECT_NE(AppLog::Lines().back().find("ImageHelper.ScalePictureTo: No picture provided to scale!"),
              std::string::npos);

    const auto flat = Opaque(1500, 300);
    EXPECT_EQ(ScalePictureToShortSide(flat, 350, false), flat); // height within the size
    const auto tall = Opaque(300, 1500);
    const auto enlarged = ScalePictureToShortSide(tall, 350, false);
    EXPECT_EQ(enlarged->Width(), 350);
    EXPECT_EQ(enlarged->Height(), 1750);
    EXPECT_EQ(ScalePictureToShortSide(tall, 350, true), tall);
}

TEST(Scaling, LargePicturesScaleProportionally) {
    auto source = CreateLargePicture(300, 200, true);
    const auto wider = ScaleLargePictureToWidth(*source, 450);
    EXPECT_EQ(wider->Height(), 300);
    EXPECT_TRUE(wider->HasAlphaChannel());
    const auto lower = ScaleLargePictureToHeight(*source, 50);
    EXPECT_EQ(lower->Width(), 75);
}

TEST(Thumbnails, FitCentresTheWholePictureAndCropFillsTheBox) {
    const auto photo = Opaque(4000, 3000);
    const auto fit = MakeThumbnailAtSize(photo, 200, 200, false);
    ASSERT_EQ(fit->Width(), 200);
    ASSERT_EQ(fit->Height(), 200);
    EXPECT_TRUE(fit->HasAlphaChannel());
    // 200 x 150 at (0, 25): transparent bands above and below.
    EXPECT_EQ(Transparency(*fit, 100, 24), 255);
    EXPECT_EQ(Transparency(*fit, 100, 25), 0);
    EXPECT_EQ(Transparency(*fit, 0, 174), 0);
    EXPECT_EQ(Transparency(*fit, 199, 174), 0);
    EXPECT_EQ(Transparency(*fit, 100, 175), 255);

    const auto crop = MakeThumbnailAtSize(photo, 200, 200, true);
    for (const auto& [x, y] : {std::pair{0, 0}, {199, 0}, {0, 199}, {199, 199}})
        EXPECT_EQ(Transparency(*crop, x, y), 0) << x << "," << y;

    // The crop takes the middle: a picture whose left and right quarters are red.
    auto marked = Opaque(400, 300, 0x00FF00);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            if (x < 40 || x >= 360)
                marked->Row(y)[x] = 0xFFFF0000u;
    const auto middle = MakeThumbnailAtSize(marked, 100, 100, true);
    EXPECT_EQ(middle->Pixel(2, 50) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(middle->Pixel(97, 50) & 0xFFFFFF, 0x00FF00u);

    for (const bool mode : {false, true}) { // the same shape fills the box either way
        const auto same = MakeThumbnailAtSize(Opaque(400, 300), 200, 150, mode);
        EXPECT_EQ(Transparency(*same, 0, 0), 0);
        EXPECT_EQ(Transparency(*same, 199, 149), 0);
    }
    const auto odd = MakeThumbnailAtSize(Opaque(90, 80), 9, 7, true);
    EXPECT_EQ(Transparency(*odd, 4, 6), 0); // a band a pixel short is stretched to the full height

    testsupport::TempHome home;
    const auto empty = MakeThumbnailAtSize(nullptr, 20, 10, true);
    EXPECT_EQ(empty->Width(), 20);
    EXPECT_EQ(Transparency(*empty, 5, 5), 255);
    EXPECT_NE(AppLog::Lines().back().find("MakeThumbnailAtSize called with Nil Image"), std::string::npos);
}

// Panoramas, towers and single-pixel lines: every accepted picture makes a thumbnail of any box,
// where scaling the whole picture to the box's height would pass the picture size limit or give a
// side of no pixels.
TEST(Thumbnails, PicturesOfAnyShapeFillOrFitTheBox) {
    for (const auto& [w, h] : {std::pair{30000, 100}, {100, 30000}, {32767, 1}, {1, 32767}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        const auto odd = Opaque(w, h);
        const auto crop = MakeThumbnailAtSize(odd, 150, 150, true);
        ASSERT_EQ(crop->Width(), 150);
        ASSERT_EQ(crop->Height(), 150);
        for (const auto& [x, y] : {std::pair{0, 0}, {149, 0}, {0, 149}, {149, 149}})
            EXPECT_EQ(Transparency(*crop, x, y), 0) << x << "," << y;
        const auto fit = MakeThumbnailAtSize(odd, 150, 150, false);
        ASSERT_EQ(fit->Width(), 150);
        // The long side across the box, the short one at least a pixel, in the middle.
        EXPECT_EQ(Transparency(*fit, w > h ? 0 : 74, w > h ? 74 : 0), 0);
        EXPECT_EQ(Transparency(*fit, w > h ? 149 : 74, w > h ? 74 : 149), 0);
        EXPECT_EQ(Transparency(*fit, 10, 10), 255);
    }
    EXPECT_EQ(LongSideSize(65500, 1, 1500, true), std::pair(1500, 1));
    EXPECT_EQ(LongSideSize(1, 65500, 100, false), std::pair(1, 100));
}

TEST(TiltAndCrop, NoTurnKeepsThePictureWhole) {
    auto source = CreateLargePicture(40, 30, false);
    source->MBSPicture()->SetPixel(0, 0, 0xFF0000);
    source->MBSPicture()->SetPixel(39, 29, 0x0000FF);
    const auto result = TiltAndCrop(*source, 0);
    ASSERT_EQ(result->Width(), 40);
    ASSERT_EQ(result->Height(), 30);
    EXPECT_TRUE(result->HasAlphaChannel());
    EXPECT_EQ(result->MBSPicture()->Pixel(0, 0), 0x00FF0000u);
    EXPECT_EQ(result->MBSPicture()->Pixel(39, 29), 0x000000FFu);
}

TEST(TiltAndCrop, TurnedPictureIsCutToOpaqueCorners) {
    for (const double angle : {2.7, -2.7, 0.5, 15.0, 44.9}) {
        auto source = CreateLargePicture(400, 300, false);
        source->MBSPicture()->CompositeRect(0, 0, 400, 300, 0x20A040);
        const auto result = TiltAndCrop(*source, angle);
        // The largest centred rectangle of the picture's shape inside the turned picture.
        const double a = std::abs(angle) * 3.14159265358979 / 180;
        const double scale = 1 / (std::cos(a) + std::sin(a) * std::max(400.0 / 300, 300.0 / 400));
        EXPECT_NEAR(result->Width(), 400 * scale, 1.5) << angle;
        EXPECT_NEAR(result->Height(), 300 * scale, 1.5) << angle;
        const int w = result->Width(), h = result->Height();
        for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
            EXPECT_EQ(result->MBSPicture()->Pixel(x, y), 0x0020A040u) << angle << " at " << x << "," << y;
    }
}
