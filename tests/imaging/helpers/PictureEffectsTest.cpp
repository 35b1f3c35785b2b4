#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "imaging/helpers/ColorConversion.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/EffectKernels.h"
#include "imaging/helpers/LargePictureObject.h"
#include "imaging/helpers/ProfileBuilder.h"
#include "platform/ResourcesFolder.h"
#include "support/Colours.h"
#include "support/TempHome.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <numeric>

using namespace ImageHelper;
using testsupport::Near;

namespace {

std::shared_ptr<LargePictureObject> FilledPicture(int w, int h, bool alpha, std::uint32_t colour,
                                                  bool inFile = false) {
    auto p = inFile ? std::make_shared<LargePictureObject>(ImageHelper::PixelStore::Create(
                          w, h, alpha ? ImageHelper::ImageFormatRGBA : ImageHelper::ImageFormatRGB, true))
                    : CreateLargePicture(w, h, alpha);
    p->MBSPicture()->CompositeRect(0, 0, w, h, colour & 0x00FFFFFF);
    if (alpha)
        p->MBSPicture()->AlphaChannel()->FillRect(static_cast<std::uint8_t>(colour >> 24));
    return p;
}

int Channel(std::uint32_t c, int shift) {
    return static_cast<int>((c >> shift) & 255);
}

} // namespace

TEST(Blur, SpreadsLightWithoutLosingOrShiftingIt) {
    for (const int radius : {2, 9, 10, 30}) { // Gaussian, largest Gaussian, box passes
        auto p = FilledPicture(81, 81, false, 0x000000);
        p->MBSPicture()->FillRect(36, 36, 9, 9, 255);
        p->Blur(radius);
        double total = 0, weightedX = 0;
        for (int y = 0; y < 81; ++y)
            for (int x = 0; x < 81; ++x) {
                const int v = Channel(p->MBSPicture()->Pixel(x, y), 0);
                total += v;
                weightedX += v * x;
            }
        EXPECT_NEAR(total, 81 * 255, 81 * 255 * 0.1) << radius; // rounding of many faint pixels
        EXPECT_NEAR(weightedX / total, 40, 0.01) << radius;
        EXPECT_EQ(p->MBSPicture()->Pixel(30, 40), p->MBSPicture()->Pixel(50, 40)) << radius;
        EXPECT_EQ(p->MBSPicture()->Pixel(40, 30), p->MBSPicture()->Pixel(40, 50)) << radius;
        EXPECT_GT(Channel(p->MBSPicture()->Pixel(45, 40), 0), 0) << radius;
        EXPECT_LT(Channel(p->MBSPicture()->Pixel(44, 40), 0), 255) << radius;
    }
}

TEST(Blur, FileBackedPictureBlursExactlyAsOneInMemory) {
    // Worked in the file's blocks.
    auto inFile = FilledPicture(6001, 60, false, 0xFFFFFF, true);
    auto inMemory = FilledPicture(200, 60, false, 0xFFFFFF);
    ASSERT_TRUE(inFile->MBSPicture()->IsMapping());
    ASSERT_FALSE(inMemory->MBSPicture()->IsMapping());
    for (auto* p : {inFile.get(), inMemory.get()}) {
        p->MBSPicture()->FillRect(0, 0, 100, 60, 0);
        p->MBSPicture()->FillRect(0, 20, 200, 1, 0);
        p->Blur(6);
    }
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 190; ++x)
            ASSERT_EQ(inFile->MBSPicture()->Pixel(x, y), inMemory->MBSPicture()->Pixel(x, y))
                << x << "," << y;
}

TEST(Blur, PicturesSmallerThanTwoRadiiAreBlurredToo) {
    auto p = FilledPicture(8, 8, false, 0xFFFFFF);
    p->MBSPicture()->SetPixel(0, 0, 0x000000);
    p->Blur(9);
    EXPECT_NE(p->MBSPicture()->Pixel(0, 0), 0x000000u);
    EXPECT_NE(p->MBSPicture()->Pixel(3, 3), 0xFFFFFFu);
}

TEST(Blur, TransparentPixelsLendNoColour) {
    auto p = FilledPicture(40, 40, true, 0xFF0000FF); // transparent blue
    p->MBSPicture()->FillRect(0, 0, 20, 40, 0);
    p->MBSPicture()->CompositeRect(0, 0, 20, 40, 0x00FF0000); // opaque red left half
    p->Blur(4);
    const auto edge = p->MBSPicture()->Pixel(20, 10);
    EXPECT_EQ(edge & 0xFFFFFF, 0xFF0000u);
    EXPECT_GT(Channel(edge, 24), 60);
    EXPECT_LT(Channel(edge, 24), 200);
}

TEST(ColourEffects, GiveTheirValues) {
    struct Case {
        const char* name;
        void (*apply)(LargePictureObject&);
        std::uint32_t expected;
    } cases[] = {
        {"contrast 0", [](LargePictureObject& p) { p.ContrastEffect(0); }, 0xC86432},
        {"contrast 100", [](LargePictureObject& p) { p.ContrastEffect(100); }, 0xFF1000},
        {"contrast -100", [](LargePictureObject& p) { p.ContrastEffect(-100); }, 0x808080},
        {"gray mean", [](LargePictureObject& p) { p.GrayscaleEffect(0); }, 0x757575},
        {"gray 601", [](LargePictureObject& p) { p.GrayscaleEffect(1); }, 0x7C7C7C},
        {"gray 709", [](LargePictureObject& p) { p.GrayscaleEffect(2); }, 0x767676},
        {"gray midpoint", [](LargePictureObject& p) { p.GrayscaleEffect(3); }, 0x7D7D7D},
        {"sepia 20", [](LargePictureObject& p) { p.SepiaEffect(20); }, 0xA49068},
    };
    for (const auto& c : cases) {
        auto p = FilledPicture(3, 2, false, 0xC86432); // 200, 100, 50
        c.apply(*p);
        EXPECT_EQ(p->MBSPicture()->Pixel(2, 1), c.expected)
            << c.name << " " << std::hex << p->MBSPicture()->Pixel(2, 1);
    }
}

TEST(ColourEffects, FileBackedPicturesAreChangedEverywhere) {
    auto p = FilledPicture(6001, 4, true, 0x40C86432);
    p->SepiaEffect(20);
    EXPECT_EQ(p->MBSPicture()->Pixel(6000, 3), 0x40A49068u); // transparency untouched
    EXPECT_EQ(p->MBSPicture()->Pixel(0, 0), 0x40A49068u);
}

TEST(Opacity, SetsEveryPixelAndNeedsAlpha) {
    auto p = FilledPicture(4, 4, true, 0x30123456);
    p->SetOpacity(255);
    EXPECT_EQ(p->MBSPicture()->Pixel(3, 3), 0x00123456u);
    p->SetOpacity(0);
    EXPECT_EQ(p->MBSPicture()->Pixel(0, 0), 0xFF123456u);
    p->SetOpacity(64);
    EXPECT_EQ(Channel(p->MBSPicture()->Pixel(1, 1), 24), 191);

    auto opaque = FilledPicture(4, 4, false, 0x123456);
    EXPECT_THROW(opaque->SetOpacity(10), FException);
    EXPECT_EQ(opaque->MBSPicture()->Pixel(0, 0), 0x123456u);
}

TEST(Geometry, FlipAndRotateMovePixelsWhereTheyBelong) {
    auto p = FilledPicture(4, 2, false, 0xFFFFFF);
    p->MBSPicture()->SetPixel(0, 0, 0xFF0000);
    p->HorizontalFlipEffect();
    EXPECT_EQ(p->MBSPicture()->Pixel(3, 0), 0xFF0000u);
    EXPECT_EQ(p->MBSPicture()->Pixel(0, 0), 0xFFFFFFu);

    const auto turned = p->Rotate(90, 0);
    EXPECT_EQ(turned->Width(), 2);
    EXPECT_EQ(turned->Height(), 4);
    EXPECT_EQ(turned->MBSPicture()->Pixel(1, 3), 0xFF0000u); // clockwise: top-right to bottom-right
    EXPECT_EQ(p->MBSPicture()->Pixel(3, 0), 0xFF0000u);      // the source is left alone

    auto square = FilledPicture(20, 20, true, 0x00FFFFFF);
    const auto tilted = square->Rotate(30, 0x80FF0000);
    EXPECT_EQ(tilted->Width(), 28); // 20 (cos 30 + sin 30) = 27.3
    EXPECT_EQ(tilted->MBSPicture()->Pixel(0, 0), 0x80FF0000u);
    EXPECT_EQ(tilted->MBSPicture()->Pixel(14, 14), 0x00FFFFFFu);
}

TEST(ColourConversion, RoundTripThroughAdobeRgbComesBack) {
    const std::uint32_t colours[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00,
                                     0x0000FF, 0x808080, 0x336699, 0xE0B080};
    auto p = CreateLargePicture(8, 1, true);
    for (int i = 0; i < 8; ++i)
        p->MBSPicture()->SetPixel(i, 0, colours[i] | (static_cast<std::uint32_t>(i * 30) << 24));
    const auto adobe = p->ConvertColorProfile(SRGBProfile(), AdobeRGBProfile());
    const auto back = adobe->ConvertColorProfile(AdobeRGBProfile(), SRGBProfile());
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(Near(back->MBSPicture()->Pixel(i, 0), p->MBSPicture()->Pixel(i, 0), 2))
            << std::hex << colours[i] << " came back as " << back->MBSPicture()->Pixel(i, 0);
    // Pure sRGB green lies inside Adobe RGB's gamut: it gains red and blue; the transparency stays.
    EXPECT_GT(Channel(adobe->MBSPicture()->Pixel(3, 0), 16), 0x60);
    EXPECT_EQ(Channel(adobe->MBSPicture()->Pixel(3, 0), 24), 90);
    EXPECT_EQ(p->MBSPicture()->Pixel(3, 0), 0x5A00FF00u); // the source is unchanged
}

TEST(ColourConversion, PlatformPicturesKeepTheirKindAndTransparency) {
    auto picture = platform::Picture::Create(2, 1);
    picture->SetPixel(0, 0, 0x8000FF00);
    picture->SetPixel(1, 0, 0x00FF0000);
    const auto adobe = ConvertColorProfile(picture, SRGBProfile(), AdobeRGBProfile());
    ASSERT_NE(adobe, picture);
    EXPECT_TRUE(adobe->HasAlphaChannel());
    EXPECT_NEAR(Channel(adobe->Pixel(0, 0), 24), 0x80, 1);
    const auto back = ConvertColorProfile(adobe, AdobeRGBProfile(), SRGBProfile());
    // Premultiplied rows keep fewer levels at half opacity; dark channels show it most.
    EXPECT_TRUE(Near(back->Pixel(0, 0), 0x8000FF00, 24)) << std::hex << back->Pixel(0, 0);
    EXPECT_NEAR(Channel(back->Pixel(0, 0), 24), 0x80, 1);
    EXPECT_TRUE(Near(back->Pixel(1, 0), 0x00FF0000, 2)) << std::hex << back->Pixel(1, 0);
}

TEST(ColourConversion, NothingToConvertGivesTheSamePixels) {
    auto picture = platform::Picture::Create(2, 2, 32);
    EXPECT_EQ(ConvertColorProfile(picture, SRGBProfile(), SRGBProfile()), picture);
    EXPECT_EQ(ConvertColorProfile(picture, "", AdobeRGBProfile()), picture);
    auto large = FilledPicture(3, 3, false, 0x123456);
    EXPECT_EQ(large->ConvertColorProfile("", SRGBProfile())->MBSPicture(), large->MBSPicture());
}

TEST(ColourConversion, RepeatedConversionsGiveTheColourLibrarysOwnResult) {
    // Transforms are made once per pair of profiles and kept: the first conversion, the ones
    // after it and one whose pair the usability check made first must all convert as a
    // transform made for the pixels by the colour library itself.
    constexpr int width = 64, height = 4;
    auto opaque = platform::Picture::Create(width, height, 32);
    auto large = CreateLargePicture(width, height, false);
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto colour = static_cast<std::uint32_t>((x * 4) << 16 | (y * 60 + x) << 8 | (255 - x * 3));
            opaque->Row(y)[x] = 0xFF000000u | colour;
            large->MBSPicture()->SetPixel(x, y, colour);
            rgb.insert(rgb.end(),
                       {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
                        static_cast<std::uint8_t>(colour)});
        }
    const std::string& adobe = AdobeRGBProfile();
    const std::string& srgb = SRGBProfile();
    cmsHPROFILE from = cmsOpenProfileFromMem(adobe.data(), static_cast<cmsUInt32Number>(adobe.size()));
    cmsHPROFILE to = cmsOpenProfileFromMem(srgb.data(), static_cast<cmsUInt32Number>(srgb.size()));
    cmsHTRANSFORM reference = cmsCreateTransform(
        from, TYPE_RGB_8, to, TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_BLACKPOINTCOMPENSATION);
    ASSERT_NE(reference, nullptr);
    std::vector<std::uint8_t> expected(rgb.size());
    cmsDoTransform(reference, rgb.data(), expected.data(), width * height);
    cmsDeleteTransform(reference);
    cmsCloseProfile(from);
    cmsCloseProfile(to);
    const auto expectedAt = [&](int x, int y) {
        const std::uint8_t* p = &expected[static_cast<std::size_t>(y * width + x) * 3];
        return static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
    };

    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            EXPECT_EQ(ConversionProblem(adobe, srgb), "");
        }
        const auto picture = ConvertColorProfile(opaque, adobe, srgb);
        const auto store = large->ConvertColorProfile(adobe, srgb);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                EXPECT_EQ(picture->Pixel(x, y), expectedAt(x, y)) << x << ", " << y << " round " << round;
                EXPECT_EQ(store->MBSPicture()->Pixel(x, y), expectedAt(x, y)) << x << ", " << y;
            }
    }
}

namespace {

// The library's own conversion of 8-bit pixels into the working profile, as a reference.
std::vector<std::uint8_t> LibraryIntoWorking(const std::string& from, cmsUInt32Number format,
                                             const std::vector<std::uint8_t>& pixels, std::size_t count) {
    const std::string& srgb = SRGBProfile();
    cmsHPROFILE in = cmsOpenProfileFromMem(from.data(), static_cast<cmsUInt32Number>(from.size()));
    cmsHPROFILE out = cmsOpenProfileFromMem(srgb.data(), static_cast<cmsUInt32Number>(srgb.size()));
    cmsHTRANSFORM transform = cmsCreateTransform(in, format, out, TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC,
                                                 cmsFLAGS_BLACKPOINTCOMPENSATION);
    cmsCloseProfile(in);
    cmsCloseProfile(out);
    std::vector<std::uint8_t> converted(count * 3);
    if (transform) {
        cmsDoTransform(transform, pixels.data(), converted.data(), static_cast<cmsUInt32Number>(count));
        cmsDeleteTransform(transform);
    }
    return converted;
}

} // namespace

// Transforms into the working profile are put together from its tone curves inverted once, not
// again for each new profile: every colour converts exactly as the colour library's own transform
// converts it, from profiles of colorants and curves (with and without a black to compensate),
// from a table profile and from gray.
TEST(ColourConversion, IntoTheWorkingProfileEveryColourIsTheColourLibrarysOwn) {
    constexpr int side = 4096; // every 8-bit colour once
    auto everyColour = platform::Picture::Create(side, side, 32);
    std::vector<std::uint8_t> rgb;
    rgb.reserve(std::size_t{side} * side * 3);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const auto colour = static_cast<std::uint32_t>(y * side + x);
            everyColour->Row(y)[x] = 0xFF000000u | colour;
            rgb.insert(rgb.end(),
                       {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
                        static_cast<std::uint8_t>(colour)});
        }
    const std::pair<const char*, std::string> profiles[] = {
        {"Adobe RGB", AdobeRGBProfile()},
        {"lifted wide", testsupport::MakeLiftedWideProfile()},
        {"table", testsupport::MakeTableProfile()}};
    for (const auto& [name, profile] : profiles) {
        ASSERT_EQ(ConversionProblem(profile, SRGBProfile()), "") << name;
        const auto expected = LibraryIntoWorking(profile, TYPE_RGB_8, rgb, rgb.size() / 3);
        const auto converted = ConvertColorProfile(everyColour, profile, SRGBProfile());
        std::size_t differing = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const std::uint8_t* e = &expected[(std::size_t{side} * y + x) * 3];
                const std::uint32_t want = 0xFF000000u | e[0] << 16 | e[1] << 8 | e[2];
                if (converted->Row(y)[x] != want && ++differing <= 5)
                    ADD_FAILURE() << name << ": colour " << std::hex << (y * side + x) << " became "
                                  << converted->Row(y)[x] << ", not " << want;
            }
        EXPECT_EQ(differing, 0u) << name;
    }

    const std::string gray = testsupport::MakeGrayProfile();
    auto ramp = platform::Picture::Create(256, 1, 32);
    std::vector<std::uint8_t> levels(256);
    std::iota(levels.begin(), levels.end(), 0);
    for (int x = 0; x < 256; ++x)
        ramp->Row(0)[x] = 0xFF000000u | static_cast<std::uint32_t>(x) * 0x010101u;
    const auto expected = LibraryIntoWorking(gray, TYPE_GRAY_8, levels, levels.size());
    ConvertPictureColors(*ramp, gray, SRGBProfile());
    for (int x = 0; x < 256; ++x) {
        const std::uint8_t* e = &expected[static_cast<std::size_t>(x) * 3];
        EXPECT_EQ(ramp->Row(0)[x], 0xFF000000u | e[0] << 16 | e[1] << 8 | e[2]) << "gray " << x;
    }
}

// The program's own colours take the conversion pictures take: LittleCMS's own result for sRGB
// into Adobe RGB, the transparency byte kept; an sRGB export or none has nothing to map, and a
// profile that cannot be converted into maps nothing (its photographs' conversion reports it).
TEST(ColourConversion, TheProgramsColoursMapFromSRGBAsLittleCmsConvertsThem) {
    testsupport::TempHome home;
    const auto adobe = ColoursFromSRGB(AdobeRGBProfile());
    ASSERT_TRUE(adobe);
    for (const std::uint32_t colour : {0x000000u, 0xFFFFFFu, 0x3070C0u, 0x20B040u, 0xD02030u}) {
        const std::uint32_t expected =
            testsupport::ConvertWithLittleCms(colour, SRGBProfile(), AdobeRGBProfile());
        for (const std::uint32_t transparency : {0x00000000u, 0x80000000u}) {
            EXPECT_EQ(adobe->Map(transparency | colour), transparency | expected) << std::hex << colour;
            EXPECT_EQ(adobe->Map(transparency | colour), transparency | expected) << "asked again";
        }
    }
    EXPECT_EQ(ColoursFromSRGB(AdobeRGBProfile()), adobe) << "one mapper for an export's pages";
    EXPECT_EQ(ColoursFromSRGB(SRGBProfile()), nullptr);
    EXPECT_EQ(ColoursFromSRGB(""), nullptr);
    EXPECT_EQ(ColoursFromSRGB(testsupport::MakeUnconvertibleProfile()), nullptr);
}

TEST(ColourConversion, AProfileThatCannotBeUsedStaysAnErrorWhenAskedAgain) {
    testsupport::TempHome home;
    const std::string unusable = testsupport::MakeUnconvertibleProfile();
    auto picture = platform::Picture::Create(2, 2, 32);
    for (int round = 0; round < 2; ++round) {
        EXPECT_NE(ConversionProblem(unusable, SRGBProfile()), "");
        EXPECT_THROW(ConvertPictureColors(*picture, unusable, SRGBProfile()), FException);
    }
}

TEST(ColourConversion, FailedConversionIsAnErrorNeverSilentlyUnconverted) {
    testsupport::TempHome home;
    auto picture = platform::Picture::Create(2, 2, 32);
    EXPECT_THROW(ConvertColorProfile(picture, "not a profile", SRGBProfile()), FException);
    auto large = FilledPicture(3, 3, false, 0x123456);
    EXPECT_THROW(large->ConvertColorProfile(SRGBProfile(), "not a profile"), FException);
    EXPECT_EQ(large->MBSPicture()->Pixel(0, 0), 0x123456u);
    bool logged = false;
    for (const auto& line : AppLog::Lines())
        logged |= line.find("ERROR") != std::string::npos &&
                  line.find("could not be converted") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST(ShippedProfiles, AreInTheResourcesFolderAndDescribeTheirSpaces) {
    const auto folder = platform::ResourcesFolder();
    ASSERT_TRUE(folder);
    const auto srgb = testsupport::ReadFile(folder->NativePath() / kSRGBProfileFileName);
    EXPECT_EQ(srgb, SRGBProfile());
    EXPECT_EQ(testsupport::ReadFile(folder->NativePath() / kAdobeRGBProfileFileName), AdobeRGBProfile());
    EXPECT_NE(srgb, AdobeRGBProfile());
    // The built sRGB profile maps mid gray as the standard's curve does (0.5 -> 0.214 linear),
    // checked against the library's own sRGB.
    auto p = FilledPicture(1, 1, false, 0x808080);
    cmsHPROFILE reference = cmsCreate_sRGBProfile();
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(reference, nullptr, &size);
    std::string bytes(size, '\0');
    cmsSaveProfileToMem(reference, bytes.data(), &size);
    cmsCloseProfile(reference);
    const auto converted = p->ConvertColorProfile(SRGBProfile(), bytes);
    EXPECT_TRUE(Near(converted->MBSPicture()->Pixel(0, 0), 0x808080, 1));
}

TEST(ShippedProfiles, AMissingProfileFileIsReplacedByTheSameProfileBuilt) {
    testsupport::TempHome home;
    platform::SetResourcesFolderForTesting(home.Root());
    const auto srgb = ReadShippedProfile(kSRGBProfileFileName, BuildSRGBProfile);
    platform::SetResourcesFolderForTesting(std::nullopt);
    EXPECT_FALSE(srgb.empty());
    // The same profile as built now (its header carries the time it was made).
    EXPECT_EQ(srgb.size(), BuildSRGBProfile().size());
    EXPECT_TRUE(srgb.find("sRGB IEC61966-2.1") != std::string::npos);
}
