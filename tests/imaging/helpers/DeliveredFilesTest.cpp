// The delivered-file check that every export's tests stand on, shown to tell a sound delivery
// from a wrong one: pages composed here of marked photographs, written by the program's own JPEG
// and PNG writers as an export writes them, and read back against the page drawn small. A sound
// file passes through JPEG noise, Base64 and a conversion into Adobe RGB; a file one page off,
// a crop shifted by 4% of its width, a bleed dropped, a blank frame, a wrong resolution, no
// profile or a turn left to the viewer each fail, saying why.
#include "support/DeliveredFiles.h"
#include "imaging/helpers/ColorConversion.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/JpgExporter.h"
#include "imaging/helpers/LargePictureObject.h"
#include "imaging/helpers/PngExporter.h"
#include "platform/FolderItem.h"
#include "platform/Graphics.h"
#include "support/PhotoMarks.h"
#include "support/TempHome.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::Picture;

// A spread of two 10 x 10 inch pages with a bleed of 0.2 inches beyond the trim on every side,
// at 30 dots per inch: each page holds one photograph that runs on into the bleed.
constexpr double kBleed = 0.2;
constexpr double kSpreadWidth = 20 + 2 * kBleed;
constexpr double kSpreadHeight = 10 + 2 * kBleed;
constexpr int kDpi = 30;
const int kWidth = static_cast<int>(std::lround(kSpreadWidth * kDpi));
const int kHeight = static_cast<int>(std::lround(kSpreadHeight * kDpi));

// How a page is drawn: as designed, or with one of the faults an export can make.
struct Drawing {
    double cropShift = 0;        // every photograph's crop moved right by this share of the page width
    bool bleedLeftWhite = false; // the photographs stop at the trim
    int blankFrame = -1;         // the frame of this photograph left empty
};

// The spread showing photographs `inks`, width x height pixels: each photograph of 3 x 2 shape,
// cropped to fill its half of the spread.
std::shared_ptr<Picture> Spread(const std::vector<std::uint32_t>& inks, int width, int height,
                                const Drawing& drawing = {}) {
    auto page = Picture::Create(width, height, 32);
    const auto g = page->Graphics();
    const int bleedX = static_cast<int>(std::lround(kBleed / kSpreadWidth * width));
    const int bleedY = static_cast<int>(std::lround(kBleed / kSpreadHeight * height));
    for (std::size_t i = 0; i < inks.size(); ++i) {
        if (static_cast<int>(i) == drawing.blankFrame)
            continue;
        const int left = static_cast<int>(i) * width / static_cast<int>(inks.size());
        const int right = static_cast<int>(i + 1) * width / static_cast<int>(inks.size());
        platform::Rect frame{left, 0, right - left, height};
        if (drawing.bleedLeftWhite) {
            if (i == 0)
                frame = {frame.Left + bleedX, frame.Top, frame.Width - bleedX, frame.Height};
            if (i + 1 == inks.size())
                frame.Width -= bleedX;
            frame = {frame.Left, bleedY, frame.Width, height - 2 * bleedY};
        }
        const auto photo = testsupport::MarkedPicture(inks[i], 600, 400);
        // The middle of the photograph in the frame's shape.
        const int sourceHeight = photo->Height();
        const int sourceWidth = sourceHeight * frame.Width / frame.Height;
        const int shift =
            static_cast<int>(std::lround(drawing.cropShift * width * sourceHeight / frame.Height));
        g->DrawPicture(*photo, frame.Left, frame.Top, frame.Width, frame.Height,
                       (photo->Width() - sourceWidth) / 2 + shift, 0, sourceWidth, sourceHeight);
    }
    return page;
}

const std::vector<std::uint32_t> kFirstSpread{0x336699, 0x993333};
const std::vector<std::uint32_t> kSecondSpread{0x339966, 0xC08040};

class DeliveredFiles : public testing::Test {
protected:
    // The picture written as an export writes it, by the writer given, at kDpi.
    std::filesystem::path Deliver(IExporter& writer, const Picture& picture, const std::string& name) {
        const auto path = mHome.Documents() / name;
        writer.SaveFile(platform::FolderItem(path), ImageHelper::CreateLargePicture(picture), kDpi);
        return path;
    }
    std::filesystem::path DeliverJpeg(const Picture& picture, const std::string& name = "001-002.jpg") {
        JpgExporter writer;
        writer.Quality = 90;
        writer.ColorProfile = SRGBProfile();
        return Deliver(writer, picture, name);
    }
    // The first spread as it should look, drawn at a third of the file's size.
    static testsupport::ExpectedDelivery FirstSpread() {
        return {
            .shows = Spread(kFirstSpread, kWidth / 3, kHeight / 3), .size = {kWidth, kHeight}, .dpi = kDpi};
    }

    testsupport::TempHome mHome;
};

TEST_F(DeliveredFiles, ASoundFileShowsItsPageAsTheWritersDeliverIt) {
    const auto spread = Spread(kFirstSpread, kWidth, kHeight);
    struct Case {
        std::string name;
        std::function<std::filesystem::path()> deliver;
        testsupport::DeliveredFile::Format format;
        bool base64;
        std::string profile;
    };
    const Case cases[] = {
        {"JPEG at quality 90", [&] { return DeliverJpeg(*spread); }, testsupport::DeliveredFile::Format::JPEG,
         false, "sRGB"},
        {"JPEG at quality 50",
         [&] {
             JpgExporter writer;
             writer.Quality = 50;
             return Deliver(writer, *spread, "web.jpg");
         },
         testsupport::DeliveredFile::Format::JPEG, false, "sRGB"},
        {"an order's Base64 text",
         [&] {
             JpgExporter writer;
             writer.Encrypt = true;
             return Deliver(writer, *spread, "b1000000-0000-4000-8000-000000000412");
         },
         testsupport::DeliveredFile::Format::JPEG, true, "sRGB"},
        {"Adobe RGB",
         [&] {
             JpgExporter writer;
             writer.ColorProfile = AdobeRGBProfile();
             const auto converted =
                 ImageHelper::ConvertColorProfile(spread->Clone(), SRGBProfile(), AdobeRGBProfile());
             return Deliver(writer, *converted, "adobe.jpg");
         },
         testsupport::DeliveredFile::Format::JPEG, false, "Adobe RGB"},
        {"PNG",
         [&] {
             PngExporter writer;
             return Deliver(writer, *spread, "001-002.png");
         },
         testsupport::DeliveredFile::Format::PNG, false, "sRGB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        const auto file = testsupport::ReadDeliveredFile(c.deliver(), &why);
        ASSERT_TRUE(file) << why;
        EXPECT_EQ(file->format, c.format);
        EXPECT_EQ(file->base64, c.base64);
        EXPECT_EQ(file->width, kWidth);
        EXPECT_EQ(file->xDpi, kDpi);
        EXPECT_NE(file->profileDescription.find(c.profile), std::string::npos) << file->profileDescription;
        auto expected = FirstSpread();
        expected.profile = c.profile;
        EXPECT_TRUE(testsupport::Delivers(*file, expected));
    }
}

TEST_F(DeliveredFiles, AFileShowingTheWrongPictureFails) {
    struct Case {
        std::string fault;
        std::shared_ptr<Picture> delivered;
        std::string said;
    };
    const Case cases[] = {
        {"one page off: the next spread's pixels", Spread(kSecondSpread, kWidth, kHeight),
         "shows something else"},
        {"the crop shifted by 4% of the width", Spread(kFirstSpread, kWidth, kHeight, {.cropShift = 0.04}),
         "shows something else"},
        {"the bleed dropped: the trim alone",
         testsupport::Cropped(*Spread(kFirstSpread, kWidth, kHeight), {6, 6, 20 * kDpi, 10 * kDpi}),
         "its shape is"},
        {"the bleed left white", Spread(kFirstSpread, kWidth, kHeight, {.bleedLeftWhite = true}),
         "shows something else"},
        {"a blank frame", Spread(kFirstSpread, kWidth, kHeight, {.blankFrame = 1}), "shows something else"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        const auto file = testsupport::ReadDeliveredFile(DeliverJpeg(*c.delivered));
        ASSERT_TRUE(file);
        auto expected = FirstSpread();
        // The picture alone: even without the size to go by, the shape gives a dropped bleed away.
        expected.size = {};
        const auto result = testsupport::Delivers(*file, expected);
        EXPECT_FALSE(result);
        EXPECT_NE(std::string(result.message()).find(c.said), std::string::npos) << result.message();
    }
    // A smaller shift than any fault here still passes: the check is not at its limit.
    const auto nearlyRight = testsupport::ReadDeliveredFile(
        DeliverJpeg(*Spread(kFirstSpread, kWidth, kHeight, {.cropShift = 0.003})));
    ASSERT_TRUE(nearlyRight);
    EXPECT_TRUE(testsupport::Delivers(*nearlyRight, FirstSpread()));
}

// A wall piece: one photograph on a canvas wrapped round its frame, the whole print in the file.
TEST_F(DeliveredFiles, AWallPieceWhoseCropMovedByFourPercentFails) {
    const auto piece = [](double shift, int width, int height) {
        auto picture = Picture::Create(width, height, 32);
        const auto photo = testsupport::MarkedPicture(0x339966, 600, 400);
        const int sourceWidth = photo->Height() * width / height;
        picture->Graphics()->DrawPicture(*photo, 0, 0, width, height,
                                         (photo->Width() - sourceWidth) / 2 +
                                             static_cast<int>(std::lround(shift * sourceWidth)),
                                         0, sourceWidth, photo->Height());
        return picture;
    };
    const testsupport::ExpectedDelivery expected{.shows = piece(0, 110, 80), .size = {330, 240}, .dpi = kDpi};
    const auto sound =
        testsupport::ReadDeliveredFile(DeliverJpeg(*piece(0, 330, 240), "Wall001-Piece001.jpg"));
    ASSERT_TRUE(sound);
    EXPECT_TRUE(testsupport::Delivers(*sound, expected));
    const auto moved =
        testsupport::ReadDeliveredFile(DeliverJpeg(*piece(0.04, 330, 240), "Wall001-Piece001.jpg"));
    ASSERT_TRUE(moved);
    EXPECT_FALSE(testsupport::Delivers(*moved, expected));
}

TEST_F(DeliveredFiles, AFileWithoutTheTagsALabReadsFails) {
    const auto spread = Spread(kFirstSpread, kWidth, kHeight);
    struct Case {
        std::string fault;
        std::function<void(JpgExporter&)> set;
        int resolution;
        std::string said;
    };
    const Case cases[] = {
        {"a wrong resolution", [](JpgExporter&) {}, 72, "declares 72 x 72 dots per inch, not 30"},
        {"no profile", [](JpgExporter& w) { w.ColorProfile.clear(); }, kDpi, "carries no colour profile"},
        {"another profile's label", [](JpgExporter& w) { w.ColorProfile = AdobeRGBProfile(); }, kDpi,
         "its colour profile is"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        JpgExporter writer;
        writer.ColorProfile = SRGBProfile();
        c.set(writer);
        const auto path = mHome.Documents() / "001-002.jpg";
        writer.SaveFile(platform::FolderItem(path), ImageHelper::CreateLargePicture(*spread), c.resolution);
        const auto result = testsupport::DeliveredFileShows(path, FirstSpread());
        EXPECT_FALSE(result);
        EXPECT_NE(std::string(result.message()).find(c.said), std::string::npos) << result.message();
    }

    // The program's writer always stores the picture upright; a camera's file may not be.
    testsupport::FixtureJpeg turned;
    turned.width = kWidth;
    turned.height = kHeight;
    turned.pixel = [&](int x, int y) { return spread->Pixel(x, y) & 0xFFFFFF; };
    turned.icc = SRGBProfile();
    turned.app1 = {testsupport::MakeExif(6, "")};
    testsupport::WriteFixtureJpeg(mHome.Documents() / "turned.jpg", turned);
    auto expected = FirstSpread();
    expected.dpi = 0;
    const auto result = testsupport::DeliveredFileShows(mHome.Documents() / "turned.jpg", expected);
    EXPECT_EQ(std::string(result.message()),
              "turned.jpg: it leaves a turn to the viewer (EXIF orientation 6)");
}

TEST_F(DeliveredFiles, WhatIsNoPictureFileIsNamedAsSuch) {
    const auto folder = mHome.Documents();
    testsupport::WriteFile(folder / "manifest.json", "{\"files\": []}");
    testsupport::WriteFile(folder / "cut.jpg", std::string("\xFF\xD8\xFF\xE0", 4));
    for (const auto& [name, said] :
         std::vector<std::pair<std::string, std::string>>{{"missing.jpg", "no file"},
                                                          {"manifest.json", "neither a JPEG nor a PNG file"},
                                                          {"cut.jpg", "cannot be read"}}) {
        SCOPED_TRACE(name);
        const auto result = testsupport::DeliveredFileShows(folder / name, FirstSpread());
        EXPECT_FALSE(result);
        EXPECT_NE(std::string(result.message()).find(said), std::string::npos) << result.message();
    }
}

} // namespace
