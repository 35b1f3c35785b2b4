#include "platform/Picture.h"
#include "platform/Colour.h"
#include "platform/FolderItem.h"
#include "platform/Graphics.h"
#include "platform/JpegDecoding.h"
#include "platform/JpegWork.h"
#include "platform/PictureHeader.h"
#include "support/PeakMemory.h"
#include "support/TempHome.h"
#include "support/TestFont.h"
#include "support/media/JpegFiles.h"
#include "support/media/PngFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

#include <QImage>

using platform::Colour;
using platform::Picture;
using platform::RGB;

namespace {

class PictureTest : public testing::Test {
protected:
    void SetUp() override { testsupport::TestFontFamily(); }
};

void Fill(Picture& picture, Colour colour) {
    auto graphics = picture.Graphics();
    graphics->SetForeColor(colour);
    graphics->FillRect(0, 0, picture.Width(), picture.Height());
}

} // namespace

TEST_F(PictureTest, NewPicturesStartTransparentOrWhite) {
    auto alpha = Picture::Create(3, 2);
    EXPECT_TRUE(alpha->HasAlphaChannel());
    EXPECT_EQ(platform::Transparency(alpha->Pixel(2, 1)), 255);
    auto opaque = Picture::Create(3, 2, 32);
    EXPECT_FALSE(opaque->HasAlphaChannel());
    EXPECT_EQ(opaque->Pixel(2, 1), platform::kWhite);
    EXPECT_EQ(opaque->Depth(), 32);
    EXPECT_EQ(Picture::Create(3, 2, 1)->Depth(), 1);
}

TEST_F(PictureTest, AScreenPictureDrawsInInterfacePixelsAtItsScale) {
    auto picture = Picture::CreateForScreen(30, 20, 2);
    EXPECT_EQ(picture->Width(), 60);
    EXPECT_EQ(picture->Height(), 40);
    EXPECT_EQ(picture->Scale(), 2);
    EXPECT_EQ(Picture::Create(3, 2)->Scale(), 1);
    auto g = picture->Graphics();
    EXPECT_EQ(g->Width(), 30);
    EXPECT_EQ(g->Height(), 20);
    g->SetForeColor(platform::kBlack);
    g->FillRect(5, 5, 1, 1);
    EXPECT_EQ(picture->Pixel(10, 11), platform::kBlack);
    EXPECT_EQ(picture->Pixel(12, 10), platform::kWhite);
    // Text keeps its size in interface pixels, drawn with twice the pixels.
    auto plain = Picture::Create(30, 20, 32)->Graphics();
    g->SetTextSize(14);
    plain->SetTextSize(14);
    EXPECT_EQ(g->StringWidth("Orvix"), plain->StringWidth("Orvix"));
    EXPECT_EQ(g->TextHeight(), plain->TextHeight());
    auto clip = g->Clip(20, 10, 30, 30);
    EXPECT_EQ(clip->Width(), 10);
    EXPECT_THROW(Picture::CreateForScreen(3, 2, 0), platform::PictureError);
}

TEST_F(PictureTest, LargeUnfilledPicturesUseTheMemoryOfOnesLetGoAndLeaveCopiesAlone) {
    // The memory of a released picture serves the next of its size, on any thread; a copy taken
    // before the release keeps its own pixels.
    auto first = Picture::CreateUnfilled(1500, 1000);
    for (int y = 0; y < first->Height(); ++y)
        std::fill_n(first->Row(y), first->Width(), 0xFF336699u);
    const auto copy = first->Clone();
    const std::uint32_t* memory = first->Row(0);
    first.reset();
    std::shared_ptr<Picture> second;
    std::thread([&] { second = Picture::CreateUnfilled(1500, 1000); }).join();
    EXPECT_EQ(second->Row(0), memory);
    std::fill_n(second->Row(999), second->Width(), 0xFF000000u);
    second->SetPixel(0, 0, RGB(255, 0, 0));
    EXPECT_EQ(second->Pixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(copy->Pixel(0, 0), 0x336699u);
    EXPECT_EQ(copy->Pixel(1499, 999), 0x336699u);
    // Pictures beyond what is kept are made and let go as any other.
    std::vector<std::shared_ptr<Picture>> many;
    for (int i = 0; i < 8; ++i)
        many.push_back(Picture::CreateUnfilled(1500, 1000));
    many.clear();
}

TEST_F(PictureTest, SizesBelowOnePixelAndPixelsOutsideAreRefused) {
    EXPECT_THROW(Picture::Create(0, 5), platform::PictureError);
    EXPECT_THROW(Picture::Create(5, -1, 32), platform::PictureError);
    auto picture = Picture::Create(2, 2);
    EXPECT_THROW(picture->Pixel(2, 0), std::out_of_range);
    EXPECT_THROW(picture->SetPixel(0, -1, 0), std::out_of_range);
    EXPECT_THROW(picture->Row(2), std::out_of_range);
}

// The program's top byte is transparency, Qt's is opacity: both directions at the boundary.
TEST(ColourBoundary, ConvertsTransparencyToQtAlphaAndBack) {
    struct Case {
        Colour ours;
        std::uint32_t qt;
    };
    const Case cases[] = {
        {0x00FF0000, 0xFFFF0000}, // opaque red
        {0xFF00FF00, 0x0000FF00}, // fully transparent green
        {0x80123456, 0x7F123456}, // half
        {0xFFFFFFFF, 0x00FFFFFF}, // transparent white
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::ToQtArgb(c.ours), c.qt);
        EXPECT_EQ(platform::FromQtArgb(c.qt), c.ours);
    }
    EXPECT_EQ(RGB(0x12, 0x34, 0x56, 0x78), 0x78123456u);
}

TEST_F(PictureTest, PixelsCrossTheQtBoundaryBothWays) {
    auto alpha = Picture::Create(2, 1);
    alpha->SetPixel(0, 0, RGB(255, 0, 0));      // opaque red
    alpha->SetPixel(1, 0, RGB(0, 0, 255, 255)); // invisible
    EXPECT_EQ(alpha->Row(0)[0], 0xFFFF0000u);   // Qt's form, opacity in the top byte
    EXPECT_EQ(alpha->Row(0)[1] >> 24, 0u);
    EXPECT_EQ(alpha->Pixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(platform::Transparency(alpha->Pixel(1, 0)), 255);

    // Graphics colours go through the same conversion.
    Fill(*alpha, RGB(0, 255, 0));
    EXPECT_EQ(alpha->Pixel(1, 0), RGB(0, 255, 0));
    EXPECT_EQ(alpha->Row(0)[1], 0xFF00FF00u);
}

TEST_F(PictureTest, AlphaPictureMaskIsItsOpacityInverted) {
    auto picture = Picture::Create(2, 1);
    picture->SetPixel(0, 0, RGB(10, 20, 30));      // opaque
    picture->SetPixel(1, 0, RGB(10, 20, 30, 255)); // transparent
    auto mask = picture->CopyMask();
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->Pixel(0, 0), platform::kBlack);
    EXPECT_EQ(mask->Pixel(1, 0), platform::kWhite);

    // Applying a mask replaces the opacity.
    auto inverse = Picture::Create(2, 1, 32);
    inverse->SetPixel(0, 0, platform::kWhite);
    inverse->SetPixel(1, 0, platform::kBlack);
    picture->ApplyMask(*inverse);
    EXPECT_EQ(platform::Transparency(picture->Pixel(0, 0)), 255);
    EXPECT_EQ(picture->Pixel(1, 0) & 0xFF000000u, 0u);
    EXPECT_THROW(picture->ApplyMask(*Picture::Create(3, 3, 32)), platform::PictureError);
}

TEST_F(PictureTest, MaskedPictureDrawsWithTheMasksTransparency) {
    auto picture = Picture::Create(2, 1, 32);
    Fill(*picture, RGB(200, 0, 0));
    EXPECT_FALSE(picture->CopyMask());
    auto mask = Picture::Create(2, 1, 32);
    mask->SetPixel(0, 0, platform::kBlack);
    mask->SetPixel(1, 0, platform::kWhite);
    picture->SetMask(mask);
    EXPECT_EQ(picture->Pixel(0, 0), RGB(200, 0, 0));
    EXPECT_EQ(platform::Transparency(picture->Pixel(1, 0)), 255);

    auto target = Picture::Create(2, 1);
    target->Graphics()->DrawPicture(*picture, 0, 0);
    EXPECT_EQ(target->Pixel(0, 0), RGB(200, 0, 0));
    EXPECT_EQ(platform::Transparency(target->Pixel(1, 0)), 255);
    EXPECT_THROW(Picture::Create(2, 1)->SetMask(mask), platform::PictureError);
}

TEST_F(PictureTest, CopyPixelsCopiesARectangleUnchanged) {
    auto source = Picture::Create(4, 4);
    source->SetPixel(2, 3, RGB(255, 0, 255, 0x40));
    auto target = Picture::Create(4, 4);
    ASSERT_TRUE(target->CopyPixelsFrom(*source, 0, 0, 1, 2, 2, 2));
    EXPECT_EQ(target->Row(1)[1], source->Row(3)[2]);
    EXPECT_FALSE(target->CopyPixelsFrom(*source, 3, 3, 0, 0, 2, 2));
    EXPECT_FALSE(target->CopyPixelsFrom(*source, 0, 0, 0, 0, 0, 2));

    // Into a 32-bit picture the colour comes without its opacity.
    auto opaque = Picture::Create(4, 4, 32);
    ASSERT_TRUE(opaque->CopyPixelsFrom(*source, 0, 0, 0, 0, 4, 4));
    EXPECT_EQ(opaque->Pixel(2, 3), RGB(255, 0, 255));
}

// Shrinking averages the area each new pixel covers, every channel alike, along either side: an
// exact share of a pixel cut in two, a whole run of pixels, one pixel left as it is.
TEST_F(PictureTest, ShrinkingAveragesTheAreaEachPixelCovers) {
    struct Case {
        const char* name;
        std::vector<int> from;
        std::vector<int> to;
    };
    const Case cases[] = {
        {"pairs", {0, 100, 200, 40}, {50, 120}},
        {"a pixel cut in two", {0, 90, 180}, {30, 150}},
        {"all into one", {10, 20, 30, 40, 250}, {70}},
        {"unchanged", {7, 200}, {7, 200}},
    };
    // Each level as three different channels, so that none borrows from another.
    const auto colour = [](int level) { return RGB(level, level / 2, 255 - level); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int length = static_cast<int>(c.from.size());
        const int shrunkLength = static_cast<int>(c.to.size());
        for (const bool across : {true, false}) {
            auto picture = across ? Picture::Create(length, 1, 32) : Picture::Create(1, length, 32);
            for (int i = 0; i < length; ++i)
                picture->SetPixel(across ? i : 0, across ? 0 : i, colour(c.from[i]));
            const auto shrunk = across ? picture->Shrunk(shrunkLength, 1) : picture->Shrunk(1, shrunkLength);
            for (int i = 0; i < shrunkLength; ++i)
                EXPECT_EQ(shrunk->Pixel(across ? i : 0, across ? 0 : i), colour(c.to[i]))
                    << (across ? "across, pixel " : "down, pixel ") << i;
        }
    }
}

// A photograph's thumbnail, shrunk about three times: the same as the toolkit's smooth scaling to
// within rounding, its edges where they were and as sharp as a box allows, one colour kept
// exactly; transparency and a mask are shrunk alike, and a side made larger is scaled up.
TEST_F(PictureTest, AShrunkPhotographKeepsItsEdgesAndColours) {
    constexpr int kWidth = 1500;
    constexpr int kHeight = 1000;
    auto photo = Picture::CreateUnfilled(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        std::uint32_t* row = photo->Row(y);
        for (int x = 0; x < kWidth; ++x) {
            // Gradients and fine stripes, with a black block whose edges fall on whole new pixels.
            const bool block = x >= 600 && x < 900 && y >= 300 && y < 600;
            row[x] = block ? 0xFF000000u
                           : 0xFF000000u | static_cast<std::uint32_t>(x * 255 / kWidth) << 16 |
                                 static_cast<std::uint32_t>((x ^ y) & 255) << 8 |
                                 static_cast<std::uint32_t>(y * 255 / kHeight);
        }
    }
    const auto shrunk = photo->Shrunk(525, 350);
    ASSERT_EQ(shrunk->Width(), 525);
    ASSERT_EQ(shrunk->Height(), 350);
    QImage photoImage(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y)
        std::copy_n(photo->Row(y), kWidth, reinterpret_cast<std::uint32_t*>(photoImage.scanLine(y)));
    const QImage expected = photoImage.scaled(525, 350, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double difference = 0;
    int worst = 0;
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 525; ++x) {
            const std::uint32_t ours = shrunk->Row(y)[x];
            const QRgb theirs = expected.pixel(x, y);
            for (const int shift : {0, 8, 16}) {
                const int channel = std::abs(static_cast<int>((ours >> shift) & 255) -
                                             static_cast<int>((theirs >> shift) & 255));
                difference += channel;
                worst = std::max(worst, channel);
            }
            EXPECT_EQ(ours >> 24, 255u);
        }
    EXPECT_LT(difference / (525.0 * 350 * 3), 0.5);
    EXPECT_LE(worst, 3);
    // The block covers new pixels 210 to 314 across and 105 to 209 down, black throughout; the
    // pixels beside it take nothing of it (red and blue, the gradients, stay as bright as there).
    for (const auto& [x, y] : {std::pair{210, 105}, std::pair{314, 209}, std::pair{260, 150}})
        EXPECT_EQ(shrunk->Row(y)[x], 0xFF000000u) << x << "," << y;
    for (const auto& [x, y] :
         {std::pair{209, 150}, std::pair{315, 150}, std::pair{260, 104}, std::pair{260, 210}}) {
        const std::uint32_t beside = shrunk->Row(y)[x];
        EXPECT_GT((beside >> 16 & 255) + (beside & 255), 170u) << x << "," << y;
    }

    auto plain = Picture::Create(90, 60, 32);
    Fill(*plain, RGB(17, 130, 201));
    const auto plainShrunk = plain->Shrunk(31, 19);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{30, 18}, std::pair{15, 9}})
        EXPECT_EQ(plainShrunk->Pixel(x, y), RGB(17, 130, 201));

    auto partlySeen = Picture::Create(3, 1);
    partlySeen->SetPixel(0, 0, RGB(200, 100, 0));
    const auto partlyShrunk = partlySeen->Shrunk(1, 1);
    EXPECT_TRUE(partlyShrunk->HasAlphaChannel());
    EXPECT_EQ(partlyShrunk->Row(0)[0], 0x55432100u); // a third of the opacity, premultiplied

    auto masked = Picture::Create(4, 2, 32);
    auto mask = Picture::Create(4, 2, 32);
    mask->Graphics()->SetForeColor(platform::kBlack);
    mask->Graphics()->FillRect(0, 0, 2, 2);
    masked->SetMask(mask);
    const auto maskedShrunk = masked->Shrunk(2, 1);
    ASSERT_TRUE(maskedShrunk->Mask());
    EXPECT_EQ(maskedShrunk->Mask()->Pixel(0, 0), platform::kBlack);
    EXPECT_EQ(maskedShrunk->Mask()->Pixel(1, 0), platform::kWhite);

    const auto wider = plain->Shrunk(120, 30);
    EXPECT_EQ(wider->Width(), 120);
    EXPECT_EQ(wider->Pixel(100, 20), RGB(17, 130, 201));
    EXPECT_EQ(Picture::CreateForScreen(30, 20, 2)->Shrunk(20, 10)->Scale(), 2);
}

TEST_F(PictureTest, PngKeepsTransparencyThroughBytesAndFiles) {
    auto picture = Picture::Create(3, 2);
    picture->SetPixel(0, 0, RGB(255, 0, 0));
    const auto bytes = picture->Encode(Picture::FileFormat::PNG);
    ASSERT_FALSE(bytes.empty());
    auto decoded = Picture::Decode(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->HasAlphaChannel());
    EXPECT_EQ(decoded->Pixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(platform::Transparency(decoded->Pixel(1, 1)), 255);

    testsupport::TempHome home;
    platform::FolderItem file(home.Root() / "picture.png");
    ASSERT_TRUE(picture->Save(file, Picture::FileFormat::PNG));
    auto opened = Picture::Open(file);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->Width(), 3);
    EXPECT_EQ(opened->Pixel(0, 0), RGB(255, 0, 0));
}

TEST_F(PictureTest, JpegDecodesAsOpaquePicture) {
    auto picture = Picture::Create(8, 8, 32);
    Fill(*picture, RGB(0, 0, 255));
    const auto bytes = picture->Encode(Picture::FileFormat::JPEG, 95);
    ASSERT_GT(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);
    auto decoded = Picture::Decode(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_FALSE(decoded->HasAlphaChannel());
    EXPECT_GT(platform::Blue(decoded->Pixel(4, 4)), 240);
}

// A JPEG has no transparency: a picture's see-through parts are written white, as on the paper
// of a print, to a file and to bytes alike.
TEST_F(PictureTest, JpegOfATransparentPictureIsWhiteWhereItShowsThrough) {
    auto picture = Picture::Create(16, 8);
    auto graphics = picture->Graphics();
    graphics->SetForeColor(RGB(0, 0, 255));
    graphics->FillRect(0, 0, 8, 8);
    testsupport::TempHome home;
    platform::FolderItem file(home.Root() / "picture.jpg");
    ASSERT_TRUE(picture->Save(file, Picture::FileFormat::JPEG, 95));
    const auto bytes = picture->Encode(Picture::FileFormat::JPEG, 95);
    for (const auto& decoded : {Picture::Open(file), Picture::Decode(bytes)}) {
        ASSERT_TRUE(decoded);
        EXPECT_GT(platform::Blue(decoded->Pixel(3, 4)), 240);
        EXPECT_LT(platform::Red(decoded->Pixel(3, 4)), 16);
        EXPECT_GT(platform::Red(decoded->Pixel(12, 4)), 240);
        EXPECT_GT(platform::Green(decoded->Pixel(12, 4)), 240);
    }
}

// The bytes of a JPEG made in memory (a stored thumbnail, a proxy) are those of the JPEG file
// the same picture is saved as: sizes that end in part of a block, the lowest and highest
// quality, a transparency laid on white, a resolution other than the default.
TEST_F(PictureTest, JpegBytesAreTheFileSavedOfTheSamePicture) {
    testsupport::TempHome home;
    const auto striped = [](int width, int height) {
        auto picture = Picture::Create(width, height, 32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture->SetPixel(x, y, RGB(x * 255 / width, (x ^ y) & 255, y * 255 / height));
        return picture;
    };
    // A photograph declaring 300 dots per inch in its JFIF header.
    testsupport::FixtureJpeg fixture;
    fixture.width = 40;
    fixture.height = 24;
    std::string declared = testsupport::MakeFixtureJpeg(fixture);
    ASSERT_EQ(declared.substr(6, 5), std::string("JFIF\0", 5));
    declared.replace(13, 5, std::string{'\x01', '\x01', '\x2C', '\x01', '\x2C'});
    const platform::FolderItem declaredFile(home.Root() / "declared.jpg");
    testsupport::WriteFile(declaredFile.NativePath(), declared);
    const auto opened = Picture::Open(declaredFile);
    ASSERT_TRUE(opened);
    auto transparent = Picture::Create(17, 9);
    transparent->Graphics()->SetForeColor(RGB(0, 0, 255));
    transparent->Graphics()->FillRect(0, 0, 8, 9);

    struct Case {
        const char* name;
        std::shared_ptr<Picture> picture;
        int quality;
    };
    const Case cases[] = {
        {"whole blocks", striped(32, 16), 50},     {"parts of blocks", striped(37, 21), 50},
        {"one pixel", striped(1, 1), 90},          {"lowest quality", striped(23, 11), 0},
        {"highest quality", striped(23, 11), 100}, {"transparent", transparent, 80},
        {"declared resolution", opened, 75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::FolderItem file(home.Root() / "saved.jpg");
        ASSERT_TRUE(c.picture->Save(file, Picture::FileFormat::JPEG, c.quality));
        const auto saved = testsupport::ReadFile(file.NativePath());
        const auto bytes = c.picture->Encode(Picture::FileFormat::JPEG, c.quality);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), saved);
    }
}

TEST_F(PictureTest, UnreadableInputGivesNothingAndFailedSaveKeepsOldFile) {
    const std::vector<std::uint8_t> garbage = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    EXPECT_FALSE(Picture::Decode(garbage));
    testsupport::TempHome home;
    EXPECT_FALSE(Picture::Open(platform::FolderItem(home.Root() / "missing.jpg")));
    testsupport::WriteFile(home.Root() / "text.jpg", "plain text");
    EXPECT_FALSE(Picture::Open(platform::FolderItem(home.Root() / "text.jpg")));
    EXPECT_FALSE(Picture::Create(2, 2)->Save(platform::FolderItem(home.Root() / "no/such/folder.png"),
                                             Picture::FileFormat::PNG));
}

TEST_F(PictureTest, PicturesAreMadeDrawnAndEncodedOnWorkerThreads) {
    std::vector<std::uint8_t> bytes;
    double width = 0;
    std::thread worker([&] {
        auto picture = Picture::Create(40, 20);
        auto graphics = picture->Graphics();
        graphics->SetTextFont(testsupport::TestFontFamily());
        graphics->DrawString("Worker", 0, 15);
        width = graphics->StringWidth("Worker");
        bytes = picture->Encode(Picture::FileFormat::PNG);
    });
    worker.join();
    EXPECT_GT(width, 10);
    EXPECT_TRUE(Picture::Decode(bytes));
}

namespace {

// The most memory the process has held so far, in megabytes.
long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

// Headers that claim more pixels than one picture may take, among them the 462-byte JPEG a fuzzer
// found claiming 18904 x 65496, are refused with the reason by every decoder, before memory is
// taken for the pixels: from bytes (downloads, stored thumbnails and proxies, backgrounds,
// covers) and from files, even those read reduced, whose codec needs memory for the whole size
// on the way.
TEST_F(PictureTest, HeadersClaimingMoreThanOnePictureMayTakeAreRefusedWithTheReason) {
    struct Case {
        std::string name;
        std::string bytes;
        int width = 0;
        int height = 0;
        // Whether the limit is the reason, rather than the codec refusing the header itself.
        bool overLimit = true;
    };
    const std::vector<Case> cases{
        {"a gray JPEG", testsupport::JpegClaimingSize(18904, 65496), 18904, 65496},
        {"a progressive JPEG", testsupport::JpegClaimingSize(30000, 30000, 3, true), 30000, 30000},
        {"a CMYK JPEG", testsupport::JpegClaimingSize(65500, 65500, 4), 65500, 65500},
        {"a PNG", testsupport::PngClaimingSize(40000, 20000), 40000, 20000},
        {"a PNG beyond its codec's sides", testsupport::PngClaimingSize(2000000000, 2000000000), 2000000000,
         2000000000, false},
    };
    testsupport::TempHome home;
    const long peakBefore = PeakMegabytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::span bytes(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size());
        const platform::FolderItem file(home.Root() / "claimed");
        testsupport::WriteFile(file.NativePath(), c.bytes);
        const std::string refusal = platform::PictureSizeRefusal(c.width, c.height);
        ASSERT_FALSE(refusal.empty());
        std::string failure;
        EXPECT_FALSE(Picture::Decode(bytes, &failure));
        EXPECT_EQ(failure == refusal, c.overLimit) << failure;
        EXPECT_FALSE(Picture::Decode(bytes)) << "refused alike without a reason asked for";
        for (const auto& open : {std::function([&] { return Picture::Open(file, &failure); }),
                                 std::function([&] { return Picture::OpenWithin(file, 64, &failure); })}) {
            failure.clear();
            EXPECT_FALSE(open());
            EXPECT_EQ(failure == refusal, c.overLimit) << failure;
        }
    }
    EXPECT_LT(PeakMegabytes() - peakBefore, 256) << "memory was taken for the claimed pixels";
    EXPECT_EQ(platform::PictureSizeRefusal(18904, 65496),
              "The picture claims to be 18904 x 65496 pixels, more than the 2048 MB one picture may take");
}

// A JPEG whose scans or declared picture are far beyond what its bytes can hold (thousands of
// passes over the picture, or 19000 x 19000 pixels in a few hundred bytes) is refused by every
// reader before it decodes or allocates the picture; a camera's progressive file reads.
TEST_F(PictureTest, AJpegOfFarMoreScansOrBlocksThanItsBytesHoldIsRefusedByEveryReader) {
    const std::vector<testsupport::JpegReadCase> cases{
        {"a camera's progressive file", testsupport::CameraProgressiveJpeg(), nullptr},
        {"1,000 scans", testsupport::ProgressiveGrayJpegOfScans(1000), "holds more than 100 scans"},
        {"19000 x 19000 in a few hundred bytes", testsupport::JpegClaimingSize(19000, 19000),
         "far more than they can hold"},
        {"23000 x 23000", testsupport::JpegClaimingSize(23000, 23000), "too large for a photograph"},
        {"a CMYK file of 1,000 scans",
         testsupport::WithScansRepeated(testsupport::JpegClaimingSize(8, 8, 4, true), 1000),
         "holds more than 100 scans"},
    };
    testsupport::TempHome home;
    const long peakBefore = PeakMegabytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::span bytes(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size());
        const platform::FolderItem file(home.Root() / "hostile.jpg");
        testsupport::WriteFile(file.NativePath(), c.bytes);
        std::string failure;
        for (const auto& read : {std::function([&] { return Picture::Decode(bytes, &failure); }),
                                 std::function([&] { return Picture::Open(file, &failure); }),
                                 std::function([&] { return Picture::OpenWithin(file, 64, &failure); })}) {
            failure.clear();
            const auto picture = read();
            if (!c.refusal) {
                EXPECT_TRUE(picture) << failure;
                continue;
            }
            EXPECT_FALSE(picture);
            EXPECT_NE(failure.find(c.refusal), std::string::npos) << failure;
        }
    }
    EXPECT_LT(PeakMegabytes() - peakBefore, 256) << "memory was taken for the claimed pixels";
}

// Whatever its scan layout (a scan a component, Huffman or arithmetic, a flat arithmetic-coded
// picture, progressive), a JPEG whose decoding would hold or do far more than its bytes carry is
// refused by the download decoder and by the catalogue's reader, before it takes the memory; read
// reduced, a file whose reading is cheap may be read. Photographs of every camera layout read.
TEST_F(PictureTest, AJpegBeyondItsBytesIsRefusedWhateverItsScanLayout) {
    testsupport::TempHome home;
    const platform::FolderItem file(home.Root() / "picture.jpg");
    const auto readers = [&](std::string& failure, const std::string& bytes) {
        const std::span data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        return std::vector<std::pair<const char*, std::function<std::shared_ptr<Picture>()>>>{
            {"download", [&failure, data] { return Picture::Decode(data, &failure); }},
            {"catalogue", [&] { return Picture::Open(file, &failure); }},
            {"reduced", [&] { return Picture::OpenWithin(file, 64, &failure); }}};
    };
    for (const auto& [name, bytes] : testsupport::JpegsBeyondTheirBytes()) {
        SCOPED_TRACE(name);
        testsupport::WriteFile(file.NativePath(), bytes);
        std::string failure;
        for (const auto& [reader, read] : readers(failure, bytes)) {
            SCOPED_TRACE(reader);
            failure.clear();
            testsupport::StartPeakMemoryOver();
            const auto picture = read();
            EXPECT_LT(testsupport::PeakMemoryMegabytes(), 256);
            if (picture && std::string(reader) == "reduced")
                continue;
            EXPECT_FALSE(picture);
            EXPECT_TRUE(platform::IsJpegWorkRefusal(failure)) << failure;
        }
    }
    for (const auto& [name, bytes] : testsupport::JpegsOfEveryCameraLayout()) {
        SCOPED_TRACE(name);
        testsupport::WriteFile(file.NativePath(), bytes);
        std::string failure;
        for (const auto& [reader, read] : readers(failure, bytes)) {
            const auto picture = read();
            ASSERT_TRUE(picture) << reader << ": " << failure;
            EXPECT_EQ(picture->Width(), std::string(reader) == "reduced" ? 64 : 600) << reader;
        }
    }
}

// What a JPEG's decoding will hold and do is weighed against its bytes, for the picture at full size
// whatever size a reader decodes it at: scans, scan work over the whole picture, the coefficients
// any multi-scan reading keeps (progressive, or sequential with a scan a component, Huffman or
// arithmetic), the pixels, and blocks its bytes cannot carry; a side beyond what a picture may
// have. A camera's or an editor's photograph of up to 100 megapixels is taken in every layout they
// write, and so is a sound file of one flat colour whose bytes hold a bit for every block, however
// few they are.
TEST(JpegWork, TheDeclaredWorkIsWeighedAgainstTheBytes) {
    const auto layout = [](int width, int height, bool multiScan, int scans, bool arithmetic = false) {
        platform::JpegLayout l;
        l.Width = width;
        l.Height = height;
        l.Components = 1;
        l.MultiScan = multiScan;
        l.Arithmetic = arithmetic;
        l.Scans = scans;
        l.FirstScanComponents = 1;
        l.Blocks = platform::JpegComponentBlocks(width, height, 1, 1, 1, 1);
        l.ScanBlocks = l.Blocks * scans;
        return l;
    };
    // The layout of a file as its markers give it.
    const auto read = [](const std::string& bytes) {
        const auto l = platform::ReadJpegLayout(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        EXPECT_TRUE(l);
        return l.value_or(platform::JpegLayout{});
    };
    const auto claimed = [](testsupport::FixtureJpeg photo, int width, int height) {
        return testsupport::WithClaimedSize(testsupport::MakeFixtureJpeg(photo), width, height);
    };
    const auto camera = [](int lumaH, int lumaV, bool progressive, int components = 3) {
        testsupport::FixtureJpeg photo;
        photo.lumaH = lumaH;
        photo.lumaV = lumaV;
        photo.progressive = progressive;
        photo.components = components;
        photo.restartRows = progressive ? 0 : 1;
        return photo;
    };
    using Kind = testsupport::JpegScanKind;
    using Flat = testsupport::FlatJpegLayout;
    const auto flat = [&](Flat kind, int width, int height) {
        const auto bytes = testsupport::FlatGreyJpeg(kind, width, height);
        return std::pair{read(bytes), static_cast<std::uint64_t>(bytes.size())};
    };
    const auto [flatTwoScans, flatTwoScansBytes] = flat(Flat::ProgressiveTwoScans, 8000, 8000);
    const auto [flatBaseline, flatBaselineBytes] = flat(Flat::Baseline, 12000, 8400);
    const auto [flatTenScans, flatTenScansBytes] = flat(Flat::ProgressiveTenScans, 12000, 8400);
    auto uncoded = flatTenScans;
    uncoded.EveryBlockCoded = false;
    struct Case {
        const char* name;
        platform::JpegLayout layout;
        std::uint64_t bytes;
        const char* refusal;
    };
    const std::vector<Case> cases{
        {"a 24-megapixel camera file of ten scans", layout(6000, 4000, true, 10), 8'000'000, nullptr},
        {"a file cut short to 20 KB", layout(6000, 4000, false, 1), 20'000, nullptr},
        {"a small picture claimed in a kilobyte, read as damaged", layout(32000, 200, false, 1), 1'000,
         nullptr},
        {"a side longer than a picture's", layout(65000, 1, false, 1), 200'000,
         "longer on a side than the 32767"},
        {"101 scans", layout(64, 64, true, 101), 4'000, "more than 100 scans"},
        {"30 scans of 20000 x 20000", layout(20000, 20000, true, 30), 942'000, "would take too long"},
        {"19000 x 19000 in 214 bytes", layout(19000, 19000, false, 1), 214, "far more than they can hold"},
        {"23000 x 23000", layout(23000, 23000, false, 1), 20'000'000, "too large for a photograph"},
        // 100-megapixel photographs at a third of a bit a pixel, far less than any camera writes.
        {"baseline 4:2:0", read(claimed(camera(2, 2, false), 12000, 8400)), 4'000'000, nullptr},
        {"baseline 4:2:2", read(claimed(camera(2, 1, false), 12000, 8400)), 4'000'000, nullptr},
        {"baseline 4:4:4", read(claimed(camera(1, 1, false), 12000, 8400)), 4'000'000, nullptr},
        {"progressive 4:2:0", read(claimed(camera(2, 2, true), 12000, 8400)), 4'000'000, nullptr},
        {"progressive 4:4:4", read(claimed(camera(1, 1, true), 12000, 8400)), 4'000'000, nullptr},
        {"CMYK", read(claimed(camera(1, 1, false, 4), 12000, 8400)), 4'000'000, nullptr},
        {"progressive gray", read(claimed(camera(1, 1, true, 1), 12000, 8400)), 4'000'000, nullptr},
        // Sound files of one flat colour, a bit for each block: the picture, however large, is
        // what their bytes carry.
        {"8000 x 8000 in two progressive scans of 125 KB", flatTwoScans, flatTwoScansBytes, nullptr},
        {"100 megapixels, baseline, 600 KB", flatBaseline, flatBaselineBytes, nullptr},
        {"100 megapixels in ten progressive scans, 600 KB", flatTenScans, flatTenScansBytes, nullptr},
        {"the same bytes, not holding a bit for each block", uncoded, flatTenScansBytes,
         "far more than they can hold"},
        // What the bytes cannot carry, in whatever scan layout.
        {"a scan of one component of three, 320 KB",
         read(testsupport::JpegOfScanKindClaimingSize(Kind::OneComponentScan, 20000, 20000)), 320'000,
         "far more than they can hold"},
        {"a scan of one component of three, 20 MB",
         read(testsupport::JpegOfScanKindClaimingSize(Kind::OneComponentScan, 20000, 20000)), 20'000'000,
         "more than the 2048 MB its reading may take"},
        {"a scan of one component of three, 1 KB",
         read(testsupport::JpegOfScanKindClaimingSize(Kind::OneComponentScan, 8000, 8000)), 1'146,
         "far more than they can hold"},
        {"100 arithmetic-coded scans of a component",
         read(testsupport::JpegOfScanKindClaimingSize(Kind::ArithmeticComponentScans, 12000, 12000)), 1'553,
         "would take too long"},
        {"a flat arithmetic-coded picture of 20000 x 20000",
         read(testsupport::JpegOfScanKindClaimingSize(Kind::ArithmeticFlat, 20000, 20000)), 125,
         "far more than they can hold"},
        {"a flat arithmetic-coded picture of 12000 x 12000",
         read(testsupport::JpegOfScanKindClaimingSize(Kind::ArithmeticFlat, 12000, 12000)), 125,
         "far more than they can hold"},
        {"100 arithmetic-coded scans of a component of 3000 x 3000",
         read(testsupport::JpegOfScanKindClaimingSize(Kind::ArithmeticComponentScans, 3000, 3000)), 1'553,
         "in only 1553 bytes, which would take too long"},
        {"two progressive scans",
         read(testsupport::JpegOfScanKindClaimingSize(Kind::ProgressiveTwoScans, 20000, 20000)), 782'000,
         "far more than they can hold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto refusal = platform::JpegWorkRefusal(c.layout, c.bytes);
        if (!c.refusal) {
            EXPECT_EQ(refusal, "");
        } else {
            EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
        }
    }
    // A scan of fewer components than the frame's makes a multi-scan reading, whatever the marker.
    const auto oneComponent = read(testsupport::JpegOfScanKindClaimingSize(Kind::OneComponentScan, 800, 800));
    EXPECT_TRUE(oneComponent.MultiScan);
    EXPECT_FALSE(oneComponent.Arithmetic);
    EXPECT_EQ(oneComponent.FirstScanComponents, 1);
    EXPECT_EQ(oneComponent.Blocks, 3 * 100 * 100);
    EXPECT_EQ(oneComponent.ScanBlocks, 100 * 100);
    const auto scans =
        read(testsupport::JpegOfScanKindClaimingSize(Kind::ArithmeticComponentScans, 800, 800));
    EXPECT_TRUE(scans.MultiScan && scans.Arithmetic);
    EXPECT_EQ(scans.Scans, 100);
    EXPECT_EQ(scans.ScanBlocks, 100 * 100 * 100);
    // A segment whose length is too short to count itself is read past, as the codec reads past it.
    const auto behind =
        read(std::string("\xFF\xD8\xFF\xE0\x00\x00", 6) +
             testsupport::JpegOfScanKindClaimingSize(Kind::OneComponentScan, 800, 800).substr(2));
    EXPECT_EQ(behind.Width, 800);
    EXPECT_TRUE(behind.MultiScan);
    // So is a stuffed zero between segments, which the codec discards with the bytes around it:
    // its next two bytes are no length, and the frame behind them is the one decoded.
    const auto stuffed =
        read(std::string("\xFF\xD8\xFF\xFF\x00\x01\x01\x00", 8) +
             testsupport::JpegOfScanKindClaimingSize(Kind::OneComponentScan, 800, 800).substr(2));
    EXPECT_EQ(stuffed.Width, 800);
    EXPECT_TRUE(stuffed.MultiScan);
    // In a scan with restarts, a marker that is no marker met where a restart is due is passed
    // over, as the codec passes over it looking for the restart: the scans behind it are read,
    // however long a segment its next two bytes would make of it.
    const auto hidden = read(
        testsupport::JpegWithScansBehindAnInvalidMarker(Kind::ArithmeticComponentScans, 6000, 6000, 400, 2));
    EXPECT_EQ(hidden.Scans, 1 + 2 * (400 + 1));
    EXPECT_EQ(hidden.ScanBlocks, std::int64_t{1 + 2 * (400 + 1)} * 750 * 750);
    const auto flatArithmetic = read(testsupport::JpegOfScanKindClaimingSize(Kind::ArithmeticFlat, 800, 800));
    EXPECT_TRUE(flatArithmetic.Arithmetic);
    EXPECT_FALSE(flatArithmetic.MultiScan);
    EXPECT_EQ(flatArithmetic.FirstScanComponents, 3);
    // Every block's first coefficients take a bit of a Huffman-coded file: a sound file's scans of
    // them carry their blocks, however flat the picture; those of a file claiming more than its
    // scans hold do not, and an arithmetic-coded file's bytes say nothing of its blocks.
    EXPECT_TRUE(flatTwoScans.EveryBlockCoded && flatBaseline.EveryBlockCoded && flatTenScans.EveryBlockCoded);
    EXPECT_TRUE(read(testsupport::CameraProgressiveJpeg()).EveryBlockCoded);
    EXPECT_TRUE(read(testsupport::MakeFixtureJpeg(camera(2, 2, false))).EveryBlockCoded) << "with restarts";
    EXPECT_FALSE(read(claimed(camera(2, 2, false), 12000, 8400)).EveryBlockCoded);
    EXPECT_FALSE(
        read(testsupport::JpegOfScanKindClaimingSize(Kind::ProgressiveTwoScans, 800, 800)).EveryBlockCoded);
    EXPECT_FALSE(flatArithmetic.EveryBlockCoded);
    // The layout is read from the markers: a camera-like progressive file's scans and blocks.
    const auto bytes = testsupport::CameraProgressiveJpeg();
    const auto progressive = platform::ReadJpegLayout(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(progressive);
    const auto& layoutRead = progressive;
    EXPECT_EQ(layoutRead->Width, 600);
    EXPECT_EQ(layoutRead->Height, 400);
    EXPECT_TRUE(layoutRead->MultiScan);
    EXPECT_EQ(layoutRead->Scans, 10);
    EXPECT_EQ(layoutRead->Blocks, 76 * 50 + 2 * 38 * 25); // 4:2:0, the luma in whole 2 x 2 units
    EXPECT_EQ(layoutRead->FirstScanComponents, 3);
    const auto repeated = testsupport::WithScansRepeated(bytes, 250);
    EXPECT_EQ(platform::ReadJpegLayout(
                  std::span(reinterpret_cast<const std::uint8_t*>(repeated.data()), repeated.size()))
                  ->Scans,
              250);
}

namespace {

std::span<const std::uint8_t> Bytes(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

} // namespace

// The codec's work is counted as it does it, and the codec stopped the moment the work passes
// what the file's bytes allow, or its memory beside the reader's picture does, whatever the
// file's markers said beforehand: a reader whose weighing missed thousands of scans still pays no
// more than the bytes allow for them.
TEST(JpegDecoding, TheCodecIsStoppedTheMomentItsWorkPassesWhatTheBytesAllow) {
    using Kind = testsupport::JpegScanKind;
    const std::string hidden =
        testsupport::JpegWithScansBehindAnInvalidMarker(Kind::ArithmeticComponentScans, 6000, 6000, 4800);
    const auto before = platform::JpegWorkSoFar();
    const std::int64_t allowed = platform::JpegDecodeAllowance(hidden.size()).BlockVisits;
    std::int64_t visited = 0;
    {
        platform::JpegWorkMeter meter(hidden.size());
        platform::JpegDecoding jpeg(Bytes(hidden), meter);
        ASSERT_TRUE(jpeg.ReadHeader());
        EXPECT_NE(jpeg.Refusal().find("more than 100 scans"), std::string::npos) << jpeg.Refusal();
        // Decoded all the same, as by a reader that read the markers otherwise.
        EXPECT_FALSE(jpeg.Start(0));
        EXPECT_TRUE(jpeg.Stopped());
        EXPECT_TRUE(meter.Stopped());
        EXPECT_TRUE(platform::IsJpegWorkRefusal(jpeg.Failure())) << jpeg.Failure();
        EXPECT_EQ(jpeg.ReadableLength(), 0u) << "a stopped file is not read again";
        visited = meter.BlockVisits();
        // Stopped within the row of a scan's blocks that passed the allowance.
        EXPECT_GT(visited, allowed);
        EXPECT_LE(visited, allowed + 750);
    }
    EXPECT_EQ(platform::JpegWorkSoFar().BlockVisits - before.BlockVisits, visited);
    EXPECT_EQ(platform::JpegWorkSoFar().Stopped - before.Stopped, 1);

    // A reader that holds all that the bytes allow for its own picture leaves the codec no room
    // for the coefficients of a picture of several scans.
    const std::string flat =
        testsupport::FlatGreyJpeg(testsupport::FlatJpegLayout::ProgressiveTwoScans, 8000, 8000);
    platform::JpegWorkMeter meter(flat.size());
    platform::JpegDecoding jpeg(Bytes(flat), meter);
    ASSERT_TRUE(jpeg.ReadHeader());
    ASSERT_EQ(jpeg.Refusal(), "");
    EXPECT_FALSE(jpeg.Start(platform::JpegDecodeAllowance(jpeg.Layout(), flat.size()).HeldBytes));
    EXPECT_TRUE(jpeg.Stopped());
    EXPECT_TRUE(platform::IsJpegWorkRefusal(jpeg.Failure())) << jpeg.Failure();
}

// The blocks of a file are taken from the walk of its head as the codec reads the markers there:
// the first EXIF and the first XMP segment, and the ICC profile its chunks make in the order of
// their numbers, none when a number is missing, given twice or beyond their count (as the codec
// puts a profile together). The segments are counted, and the walk ends one past the most a file
// may hold.
TEST(JpegHead, TheBlocksComeFromTheWalkOfTheHeadAsTheCodecReadsIt) {
    const std::string picture = testsupport::MakeFixtureJpeg(testsupport::FixtureJpeg{});
    const auto chunk = [](int number, int count, const std::string& data) {
        return std::string(platform::kJpegIccHeader) + static_cast<char>(number) + static_cast<char>(count) +
               data;
    };
    const auto with = [&](std::vector<std::pair<int, std::string>> segments) {
        std::string bytes = picture;
        for (auto it = segments.rbegin(); it != segments.rend(); ++it)
            bytes = testsupport::WithApplicationSegments(bytes, 1, it->first, it->second);
        return bytes;
    };
    const struct {
        const char* name;
        std::string bytes;
        std::string profile;
    } profiles[] = {
        {"chunks in order", with({{0xE2, chunk(1, 2, "ab")}, {0xE2, chunk(2, 2, "cd")}}), "abcd"},
        {"chunks out of order", with({{0xE2, chunk(2, 2, "cd")}, {0xE2, chunk(1, 2, "ab")}}), "abcd"},
        {"a chunk missing", with({{0xE2, chunk(1, 3, "ab")}, {0xE2, chunk(3, 3, "cd")}}), ""},
        {"a chunk twice", with({{0xE2, chunk(1, 2, "ab")}, {0xE2, chunk(1, 2, "ab")}}), ""},
        {"counts that differ", with({{0xE2, chunk(1, 2, "ab")}, {0xE2, chunk(2, 3, "cd")}}), ""},
        {"a number beyond the count", with({{0xE2, chunk(3, 2, "ab")}}), ""},
    };
    for (const auto& c : profiles) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::ReadJpegHead(Bytes(c.bytes)).IccProfile, c.profile);
    }
    const std::string exif = std::string(platform::kJpegExifHeader) + "first";
    const std::string xmp = std::string(platform::kJpegXmpHeader) + "<x/>";
    const std::string blocks = with({{0xE1, exif},
                                     {0xE1, std::string(platform::kJpegExifHeader) + "second"},
                                     {0xE1, xmp},
                                     {0xED, "Photoshop 3.0"}});
    const auto head = platform::ReadJpegHead(Bytes(blocks));
    EXPECT_EQ(std::string(head.Exif.begin(), head.Exif.end()), "first");
    EXPECT_EQ(std::string(head.Xmp.begin(), head.Xmp.end()), "<x/>");
    EXPECT_EQ(head.ApplicationSegments, 5) << "the codec's JFIF segment and the four";
    EXPECT_EQ(blocks.substr(head.ScanStart - 2 - 12, 2), "\xFF\xDA") << "the first scan's header read";
    EXPECT_TRUE(platform::JpegHeadRefusal(head).empty());

    const std::string many = testsupport::WithApplicationSegments(picture, 100'000, 0xE1);
    const auto crowded = platform::ReadJpegHead(Bytes(many));
    EXPECT_EQ(crowded.ApplicationSegments, platform::kJpegApplicationSegmentLimit + 1);
    EXPECT_EQ(crowded.ScanStart, 0u);
    EXPECT_TRUE(platform::IsJpegWorkRefusal(platform::JpegHeadRefusal(crowded)));
}

// The download decoder and the stored-picture decoder count the codec's work on a JPEG as the
// import does, the same for a file at any size it is read at; a sound file is read with none of
// it stopped.
TEST_F(PictureTest, EveryReaderOfPicturesCountsTheCodecsWork) {
    testsupport::TempHome home;
    const std::string bytes = testsupport::CameraProgressiveJpeg();
    const platform::FolderItem file(home.Root() / "camera.jpg");
    testsupport::WriteFile(file.NativePath(), bytes);
    const auto layout = platform::ReadJpegLayout(Bytes(bytes));
    ASSERT_TRUE(layout);
    const std::pair<const char*, std::function<std::shared_ptr<Picture>()>> readers[] = {
        {"download", [&] { return Picture::Decode(Bytes(bytes)); }},
        {"stored", [&] { return Picture::Open(file); }},
        {"reduced", [&] { return Picture::OpenWithin(file, 64); }},
        {"stored thumbnail", [&] { return Picture::DecodeUpTo(Bytes(bytes), 4096); }},
    };
    std::int64_t first = -1;
    for (const auto& [name, read] : readers) {
        SCOPED_TRACE(name);
        const auto before = platform::JpegWorkSoFar();
        ASSERT_TRUE(read());
        const auto after = platform::JpegWorkSoFar();
        const std::int64_t visits = after.BlockVisits - before.BlockVisits;
        EXPECT_GT(visits, layout->Blocks);
        EXPECT_LE(visits, platform::JpegDecodeCostOf(*layout, 0).BlockVisits);
        EXPECT_EQ(after.Stopped, before.Stopped);
        if (first < 0)
            first = visits;
        EXPECT_EQ(visits, first);
    }
}

// Every format the toolkit reads besides JPEG is held to the memory a JPEG of as many bytes may
// take, its declared size weighed before anything is decoded: a sound PNG of one flat grey, which
// its format compresses a thousand times over, or one whose few bytes claim 20000 x 20000 pixels,
// is refused by the download and stored-picture decoders with the reason, however it is named;
// one whose bytes carry its picture is read.
TEST_F(PictureTest, APictureOfAnotherFormatIsHeldToWhatItsBytesAllow) {
    testsupport::TempHome home;
    const platform::FolderItem file(home.Root() / "renamed.jpg");
    const std::pair<std::string, std::string> cases[] = {
        {"6000 x 6000", testsupport::FlatPng(6000, 6000)},
        {"20000 x 20000", testsupport::PngClaimingSize(20000, 20000)},
    };
    for (const auto& c : cases) {
        const std::string& size = c.first;
        const std::string& bytes = c.second;
        SCOPED_TRACE(size);
        ASSERT_FALSE(bytes.empty());
        testsupport::WriteFile(file.NativePath(), bytes);
        const std::string words = "claims to be " + size + " pixels in " + std::to_string(bytes.size()) +
                                  " bytes, more than the 256 MB";
        testsupport::StartPeakMemoryOver();
        for (const auto& read :
             {std::function([&](std::string& f) { return Picture::Decode(Bytes(bytes), &f); }),
              std::function([&](std::string& f) { return Picture::Open(file, &f); }),
              std::function([&](std::string& f) { return Picture::OpenWithin(file, 64, &f); })}) {
            std::string failure;
            EXPECT_FALSE(read(failure));
            EXPECT_NE(failure.find(words), std::string::npos) << failure;
        }
        EXPECT_LT(testsupport::PeakMemoryMegabytes(), 64);
    }
    const auto flat = testsupport::FlatPng(3000, 2000);
    const auto read = Picture::Decode(Bytes(flat));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Width(), 3000);
    EXPECT_TRUE(Picture::Decode(Picture::Create(640, 480)->Encode(Picture::FileFormat::PNG)));
}

// A process that must stay far inside its memory (the fuzz targets) keeps the program's rules at a
// smaller scale: each rule refuses from that scale on, what the program's own limits let through,
// before anything is decoded; the limits come back as they were.
TEST(PictureLimits, SmallerLimitsRefuseByTheProgramsOwnRules) {
    const platform::PictureLimits program = platform::CurrentPictureLimits();
    struct Restore {
        platform::PictureLimits limits;
        ~Restore() { platform::SetPictureLimits(limits); }
    } restore{program};
    const auto layout = [](int width, int height, bool multiScan, int scans) {
        platform::JpegLayout l;
        l.Width = width;
        l.Height = height;
        l.Components = 1;
        l.MultiScan = multiScan;
        l.Scans = scans;
        l.Blocks = platform::JpegComponentBlocks(width, height, 1, 1, 1, 1);
        l.ScanBlocks = l.Blocks * scans;
        return l;
    };
    struct Case {
        const char* name;
        std::function<std::string()> refusal;
        const char* words;
    };
    const std::string claimed = testsupport::JpegClaimingSize(2100, 2100);
    const Case cases[] = {
        {"a picture over the memory", [] { return platform::PictureSizeRefusal(2100, 2100); }, "16 MB"},
        {"twenty scans of 4 megapixels",
         [&] { return platform::JpegWorkRefusal(layout(2000, 2000, true, 20), 1'000'000); }, "too long"},
        {"600 x 600 in ten bytes", [&] { return platform::JpegWorkRefusal(layout(600, 600, false, 1), 10); },
         "far more than they can hold"},
        {"a download of 2100 x 2100",
         [&] {
             std::string failure;
             const auto picture = platform::Picture::Decode(
                 std::span(reinterpret_cast<const std::uint8_t*>(claimed.data()), claimed.size()), &failure);
             return picture ? std::string() : failure;
         },
         "16 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::SetPictureLimits(program);
        EXPECT_EQ(c.refusal(), "") << "the program's limits take it";
        platform::SetPictureLimits(
            {.MemoryMB = 16, .PhotoPixels = 1 << 22, .ScanWork = 1'000'000, .SmallPicturePixels = 1 << 18});
        EXPECT_NE(c.refusal().find(c.words), std::string::npos) << c.refusal();
    }
}

// The limit holds exactly: 2048 MB of 32-bit pixels, sides far beyond any decoder's refused before
// they are multiplied.
TEST_F(PictureTest, ThePictureLimitIsTwoGigabytesOfPixels) {
    EXPECT_TRUE(platform::PictureSizeRefusal(16384, 32768).empty());
    EXPECT_TRUE(platform::PictureSizeRefusal(8000, 6000).empty());
    EXPECT_FALSE(platform::PictureSizeRefusal(16385, 32768).empty());
    EXPECT_FALSE(platform::PictureSizeRefusal(1, std::int64_t{1} << 40).empty());
    EXPECT_FALSE(platform::PictureSizeRefusal(std::int64_t{1} << 62, std::int64_t{1} << 62).empty());
}
