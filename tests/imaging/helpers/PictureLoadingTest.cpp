#include "imaging/helpers/PictureLoading.h"
#include "core/log/AppLog.h"
#include "imaging/helpers/CaptureDate.h"
#include "imaging/helpers/ColorConversion.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/JPEGImporterMBS.h"
#include "platform/JpegWork.h"
#include "platform/Picture.h"
#include "support/Colours.h"
#include "support/PeakMemory.h"
#include "support/ScopedTimeZone.h"
#include "support/TempHome.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include <sys/stat.h>
#include <sys/time.h>

using namespace ImageHelper;
using testsupport::FixtureJpeg;
using testsupport::Near;
using testsupport::WriteFixtureJpeg;

namespace {

class PictureLoading : public ::testing::Test {
protected:
    std::filesystem::path Path(const std::string& name) const { return mHome.Root() / name; }
    std::filesystem::path Jpeg(const std::string& name, int width, int height, int components = 3,
                               std::vector<std::string> app1 = {}, std::string icc = {}) const {
        FixtureJpeg photo;
        photo.width = width;
        photo.height = height;
        photo.components = components;
        photo.app1 = std::move(app1);
        photo.icc = std::move(icc);
        photo.pixel = [](int x, int y) {
            return static_cast<std::uint32_t>(((x * 7) & 255) << 16 | ((y * 5) & 255) << 8);
        };
        const auto path = Path(name);
        WriteFixtureJpeg(path, photo);
        return path;
    }
    static int ErrorLines() {
        int n = 0;
        for (const auto& line : AppLog::Lines())
            n += line.find("ERROR") != std::string::npos;
        return n;
    }
    // Error lines logged since `before` lines were, holding the text.
    static int ErrorsSince(std::size_t before, const std::string& text) {
        const auto lines = AppLog::Lines();
        int n = 0;
        for (std::size_t i = before; i < lines.size(); ++i)
            n += lines[i].find("ERROR") != std::string::npos && lines[i].find(text) != std::string::npos;
        return n;
    }

    testsupport::TempHome mHome;
};

std::uint32_t Rgb(const platform::Picture& p, int x, int y) {
    return p.Pixel(x, y) & 0xFFFFFF;
}

void SetModified(const std::filesystem::path& path, std::int64_t seconds) {
    timeval times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0);
}

// The quarters the picture shows for each EXIF orientation of the stored quarters (red, green,
// blue, yellow from the top left): the TIFF definitions of where the stored first row and first
// column are shown.
using testsupport::kBlue;
using testsupport::kGreen;
using testsupport::kRed;
using testsupport::kYellow;
const testsupport::Quarters kShown[] = {
    {},                             // 1: as stored
    {kGreen, kRed, kYellow, kBlue}, // 2: mirrored left to right
    {kYellow, kBlue, kGreen, kRed}, // 3: turned half round
    {kBlue, kYellow, kRed, kGreen}, // 4: mirrored top to bottom
    {kRed, kBlue, kGreen, kYellow}, // 5: mirrored across the diagonal from the top left
    {kBlue, kRed, kYellow, kGreen}, // 6: turned right
    {kYellow, kGreen, kBlue, kRed}, // 7: mirrored across the other diagonal
    {kGreen, kYellow, kRed, kBlue}, // 8: turned left
};

} // namespace

TEST_F(PictureLoading, HeaderGivesSizeProfileExifAndXmpWithoutDecoding) {
    const std::string packet = "<x:xmpmeta xmlns:x='adobe:ns:meta/'/>";
    const auto path = Jpeg(
        "h.jpg", 40, 30, 3,
        {testsupport::MakeExif(6, "2020:01:02 03:04:05"), testsupport::MakeXmpApp1(packet)}, SRGBProfile());
    // From the file, and from its bytes read whole.
    const auto bytes = ReadJPEGFile(path);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, testsupport::ReadFile(path));
    for (const auto& header : {ReadJPEGHeader(path), ParseJPEGHeader(*bytes)}) {
        ASSERT_TRUE(header);
        EXPECT_EQ(header->Width, 40);
        EXPECT_EQ(header->Height, 30);
        EXPECT_EQ(header->Components, 3);
        EXPECT_EQ(header->ProfileData, SRGBProfile());
        EXPECT_EQ(header->EXIFData, testsupport::MakeExif(6, "2020:01:02 03:04:05", false, false));
        EXPECT_EQ(header->XMPData, packet);
    }

    std::string error;
    testsupport::WriteFile(Path("text.jpg"), "not a picture");
    EXPECT_FALSE(ReadJPEGHeader(Path("text.jpg"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ReadJPEGHeader(mHome.Root(), &error)); // a folder
    EXPECT_FALSE(ParseJPEGHeader("\xFF\xD8 then nothing useful", &error));
    EXPECT_FALSE(error.empty());
}

// Only files that start as a JPEG are read whole; anything else, however large, is refused on
// its first bytes.
TEST_F(PictureLoading, OnlyJpegFilesAreReadWhole) {
    std::string large(3 << 20, 'x');
    large[0] = '\xFF';
    large[1] = '\xD8';
    testsupport::WriteFile(Path("large.jpg"), large);
    const auto bytes = ReadJPEGFile(Path("large.jpg"));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, large);

    testsupport::WriteFile(Path("movie.jpg"), std::string(3 << 20, 'm'));
    testsupport::WriteFile(Path("empty.jpg"), "");
    ASSERT_EQ(::mkfifo(Path("pipe.jpg").c_str(), 0600), 0);
    for (const auto& path :
         {Path("movie.jpg"), Path("empty.jpg"), Path("pipe.jpg"), Path("missing.jpg"), mHome.Root()}) {
        std::string error;
        EXPECT_FALSE(ReadJPEGFile(path, &error)) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
}

// Bytes read into a string used again hold each file exactly, whether it is longer or shorter
// than the one before, and nothing after a file that cannot be read.
TEST_F(PictureLoading, BytesReadAgainHoldEachFileExactly) {
    const auto file = [&](const char* name, std::size_t length, char fill) {
        std::string content(length, fill);
        content[0] = '\xFF';
        content[1] = '\xD8';
        testsupport::WriteFile(Path(name), content);
        return std::pair{Path(name), content};
    };
    const auto files = {file("long.jpg", (2 << 20) + 5, 'l'), file("short.jpg", 70000, 's'),
                        file("tiny.jpg", 10, 't'), file("longer.jpg", (3 << 20) + 7, 'L')};
    std::string bytes;
    for (const auto& [path, content] : files) {
        ASSERT_TRUE(ReadJPEGFile(path, bytes)) << path;
        EXPECT_EQ(bytes, content) << path;
    }
    EXPECT_FALSE(ReadJPEGFile(Path("missing.jpg"), bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST_F(PictureLoading, DecoderReducesToTheSmallestSizeThatStillCovers) {
    const auto path = Jpeg("big.jpg", 1600, 1200);
    struct Case {
        int targetWidth, targetHeight, longSide, width, height;
    } cases[] = {
        {0, 0, 0, 1600, 1200},    // full size
        {0, 0, 400, 400, 300},    // 1/4
        {0, 0, 401, 600, 450},    // 3/8: 1/4 would fall short
        {200, 200, 0, 400, 300},  // the box must be covered in both directions
        {0, 0, 5000, 1600, 1200}, // never enlarged
    };
    const std::string bytes = testsupport::ReadFile(path);
    for (const auto& c : cases) {
        // The file, and its bytes in memory, decode alike.
        JPEGImporterMBS importers[2];
        for (const bool fromBytes : {false, true}) {
            auto& importer = importers[fromBytes];
            importer.File = platform::FolderItem(path);
            importer.TargetWidth = c.targetWidth;
            importer.TargetHeight = c.targetHeight;
            importer.TargetLongSide = c.longSide;
            ASSERT_TRUE(fromBytes ? importer.Import(bytes) : importer.Import()) << importer.ErrorMessage;
            EXPECT_EQ(importer.Picture->Width(), c.width) << c.longSide << " " << c.targetWidth;
            EXPECT_EQ(importer.Picture->Height(), c.height);
            EXPECT_EQ(importer.OriginalWidth, 1600);
            EXPECT_EQ(importer.OriginalHeight, 1200);
        }
        for (int y = 0; y < c.height; y += 37)
            for (int x = 0; x < c.width; x += 41)
                ASSERT_EQ(importers[0].Picture->Pixel(x, y), importers[1].Picture->Pixel(x, y))
                    << x << "," << y;
    }
}

TEST_F(PictureLoading, GrayAndCmykFilesDecodeToTheirColours) {
    struct Case {
        int components;
        std::uint32_t stored, expected;
    } cases[] = {
        {1, 0x40, 0x404040},       {3, 0x2060A0, 0x2060A0}, {4, 0xFFFFFFFF, 0xFFFFFF}, // no ink
        {4, 0xFFFFFF00, 0x000000},                                                     // full black
        {4, 0x00FFFFFF, 0x00FFFF},                                                     // full cyan
    };
    for (const auto& c : cases) {
        FixtureJpeg photo;
        photo.components = c.components;
        photo.pixel = [&](int, int) { return c.stored; };
        WriteFixtureJpeg(Path("c.jpg"), photo);
        JPEGImporterMBS importer;
        importer.File = platform::FolderItem(Path("c.jpg"));
        ASSERT_TRUE(importer.Import()) << importer.ErrorMessage;
        EXPECT_TRUE(Near(Rgb(*importer.Picture, 8, 8), c.expected, 3))
            << c.components << ": " << std::hex << Rgb(*importer.Picture, 8, 8);
    }
}

TEST_F(PictureLoading, OnlyProfilesThatDescribeTheDecodedPixelsAreKept) {
    struct Case {
        int components;
        std::string icc;
        bool kept;
    } cases[] = {
        {3, SRGBProfile(), true},
        {1, SRGBProfile(), true},
        {1, testsupport::MakeGrayProfile(), true},
        {3, testsupport::MakeGrayProfile(), false}, // it would turn the colours gray
        {4, SRGBProfile(), false},                  // CMYK pixels become RGB by formula
        {3, "damaged profile bytes", false},
    };
    for (const auto& c : cases) {
        const auto path = Jpeg("p.jpg", 16, 16, c.components, {}, c.icc);
        JPEGImporterMBS importer;
        importer.File = platform::FolderItem(path);
        importer.ReadProfileData = true;
        ASSERT_TRUE(importer.Import());
        EXPECT_EQ(importer.ProfileData, c.kept ? c.icc : std::string()) << c.components;
        EXPECT_TRUE(ReadPhotoFile(platform::FolderItem(path))) << c.components;
    }
}

// Headers claiming more pixels than a photograph may have, the 462-byte JPEG a fuzzer found
// claiming 18904 x 65496 among them, are refused with the reason by every way a photograph is
// brought in (import and proxy, full-resolution and decoded pictures, the large picture) before
// any memory is taken for the pixels.
TEST_F(PictureLoading, OversizedHeadersAreRefusedBeforeDecodingOnEveryPath) {
    const std::vector<std::pair<int, int>> claims{{18904, 65496}, {65280, 65280}, {30000, 30000}};
    for (const auto& [width, height] : claims) {
        for (const bool progressive : {false, true}) {
            SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) +
                         (progressive ? " progressive" : ""));
            const auto path = Path("claimed.jpg");
            testsupport::WriteFile(path, testsupport::JpegClaimingSize(width, height, 3, progressive));
            const auto header = ReadJPEGHeader(path);
            ASSERT_TRUE(header);
            ASSERT_EQ(header->Width, width);
            const platform::FolderItem file(path);
            JPEGImporterMBS importer;
            importer.File = file;
            importer.TargetLongSide = kProxySize;
            EXPECT_FALSE(importer.Import());
            EXPECT_FALSE(importer.Picture);
            EXPECT_NE(importer.ErrorMessage.find("too large"), std::string::npos) << importer.ErrorMessage;
            EXPECT_FALSE(ImportPictureAux(file, true, kProxySize));
            EXPECT_FALSE(ReadPhotoFile(file));
            EXPECT_FALSE(LoadDecodedPicture(file, SRGBProfile(), 300, 200));
            EXPECT_FALSE(LoadFullPicture(file, SRGBProfile(), 0, 0));
            EXPECT_FALSE(LoadLargePicture(file, SRGBProfile(), 0, 0));
        }
    }
}

// A file of far more scans, or a far larger picture, than its bytes can hold is refused with the
// reason by every path that decodes a photograph (the import's read, the proxy, the full-size load
// of an export), from the file and from its bytes alike; a camera's progressive file reads.
TEST_F(PictureLoading, AFileOfFarMoreScansOrBlocksThanItsBytesHoldIsRefusedOnEveryPath) {
    const std::vector<testsupport::JpegReadCase> cases{
        {"a camera's progressive file", testsupport::CameraProgressiveJpeg(), nullptr},
        {"1,000 scans", testsupport::ProgressiveGrayJpegOfScans(1000), "holds more than 100 scans"},
        {"12000 x 12000 in a few hundred bytes", testsupport::JpegClaimingSize(12000, 12000, 3),
         "far more than they can hold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = Path("hostile.jpg");
        testsupport::WriteFile(path, c.bytes);
        const platform::FolderItem file(path);
        for (const bool fromBytes : {false, true}) {
            JPEGImporterMBS importer;
            importer.File = file;
            importer.TargetLongSide = kProxySize;
            const bool read = fromBytes ? importer.Import(c.bytes) : importer.Import();
            EXPECT_EQ(read, !c.refusal) << importer.ErrorMessage;
            if (c.refusal) {
                EXPECT_NE(importer.ErrorMessage.find(c.refusal), std::string::npos) << importer.ErrorMessage;
            }
        }
        EXPECT_EQ(static_cast<bool>(ReadPhotoFile(file)), !c.refusal);
        EXPECT_EQ(static_cast<bool>(LoadFullPicture(file, SRGBProfile(), 0, 0)), !c.refusal);
        EXPECT_EQ(static_cast<bool>(LoadLargePicture(file, SRGBProfile(), 0, 0)), !c.refusal);
    }
}

// A photograph damaged in its coded data gives one picture whichever way it is read, from its file
// or from its bytes in memory: the grey the photographer sees from a damaged row on starts at the
// same height in the proxy and in the export.
TEST_F(PictureLoading, ADamagedFileGivesTheSamePictureFromItsFileAndFromItsBytes) {
    testsupport::FixtureJpeg photo;
    photo.width = 450;
    photo.height = 600;
    photo.quality = 92;
    photo.pixel = [](int x, int y) {
        // Detail like a photograph's, so the coded data spans many of the reader's buffers.
        const auto n = static_cast<std::uint32_t>(x * 7919 + y * 104729) * 2654435761u;
        return (n >> 8) & 0xFFFFFFu;
    };
    const std::string sound = testsupport::MakeFixtureJpeg(photo);
    const auto scan = sound.find("\xFF\xDA");
    ASSERT_NE(scan, std::string::npos);
    int differing = 0;
    for (std::size_t at = scan + 700; at + 64 < sound.size(); at += (sound.size() - scan) / 37) {
        std::string damaged = sound;
        for (std::size_t i = 0; i < 24; ++i)
            damaged[at + i] = static_cast<char>((i * 37 + at) % 255); // never 0xFF: no marker made
        const auto path = Path("damaged.jpg");
        testsupport::WriteFile(path, damaged);
        for (const int longSide : {0, 120}) {
            JPEGImporterMBS fromFile;
            fromFile.File = platform::FolderItem(path);
            fromFile.TargetLongSide = longSide;
            JPEGImporterMBS fromBytes;
            fromBytes.File = fromFile.File;
            fromBytes.TargetLongSide = longSide;
            const bool readFile = fromFile.Import();
            ASSERT_EQ(fromBytes.Import(damaged), readFile) << at;
            if (!readFile)
                continue;
            ASSERT_EQ(fromFile.Picture->Width(), fromBytes.Picture->Width());
            ASSERT_EQ(fromFile.Picture->Height(), fromBytes.Picture->Height());
            bool same = true;
            for (int y = 0; same && y < fromFile.Picture->Height(); ++y)
                for (int x = 0; same && x < fromFile.Picture->Width(); ++x)
                    same = fromFile.Picture->Pixel(x, y) == fromBytes.Picture->Pixel(x, y);
            differing += !same;
            EXPECT_TRUE(same) << "damaged at byte " << at << ", long side " << longSide;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(PictureLoading, UndecodableFileLogsTwoAttemptsAndGivesNothing) {
    testsupport::WriteFile(Path("bad.jpg"), "\xFF\xD8 then nothing useful");
    const int before = ErrorLines();
    EXPECT_FALSE(ImportPictureAux(platform::FolderItem(Path("bad.jpg")), true));
    EXPECT_EQ(ErrorLines() - before, 3);
    EXPECT_FALSE(ReadPhotoFile(platform::FolderItem(Path("bad.jpg"))));
    EXPECT_FALSE(LoadLargePicture(platform::FolderItem(Path("bad.jpg")), SRGBProfile(), 0, 0));
}

TEST_F(PictureLoading, PhotoHasAProxyTheFullSizeTheCaptureDateAndTheBlocks) {
    const std::string exif = testsupport::MakeExif(1, "2019:07:08 09:10:11");
    const auto big = Jpeg("big.jpg", 6000, 4000, 3, {exif}, SRGBProfile());
    const auto photo = ReadPhotoFile(platform::FolderItem(big));
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->Proxy->Width(), 1500);
    EXPECT_EQ(photo->Proxy->Height(), 1000);
    EXPECT_EQ(photo->OriginalWidth, 6000);
    EXPECT_EQ(photo->OriginalHeight, 4000);
    ASSERT_TRUE(photo->CaptureDate);
    EXPECT_EQ(photo->CaptureDate->SQLDateTime(), "2019-07-08 09:10:11");
    EXPECT_EQ(photo->ProfileData, SRGBProfile());
    EXPECT_EQ(photo->ExifData, exif.substr(6)); // without its "Exif\0\0" header
    EXPECT_EQ(photo->XMPData, "");
    EXPECT_EQ(photo->Rating, 0);
    EXPECT_TRUE(photo->Keywords.empty());
    EXPECT_EQ(photo->MetadataError, "");

    const auto small = ReadPhotoFile(platform::FolderItem(Jpeg("small.jpg", 800, 600)));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->Proxy->Width(), 800);
    EXPECT_EQ(small->Proxy->Height(), 600);
}

// A camera held upright stores its picture turned and says so in the EXIF orientation: every
// picture made of the file shows it as the camera saw it, the size the right way round.
TEST_F(PictureLoading, EveryOrientationIsShownAsTheCameraSawIt) {
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE("orientation " + std::to_string(orientation));
        const auto& shown = kShown[orientation - 1];
        FixtureJpeg stored;
        stored.width = 64;
        stored.height = 48;
        stored.pixel = [](int x, int y) { return testsupport::Quarters().At(x, y, 64, 48); };
        stored.app1 = {testsupport::MakeExif(orientation, "")};
        WriteFixtureJpeg(Path("turned.jpg"), stored);
        const platform::FolderItem file(Path("turned.jpg"));
        const bool quarterTurn = orientation >= 5;
        const int width = quarterTurn ? 48 : 64;
        const int height = quarterTurn ? 64 : 48;

        const auto photo = ReadPhotoFile(file);
        ASSERT_TRUE(photo);
        EXPECT_EQ(photo->OriginalWidth, width);
        EXPECT_EQ(photo->OriginalHeight, height);
        ASSERT_EQ(photo->Proxy->Width(), width);
        ASSERT_EQ(photo->Proxy->Height(), height);
        EXPECT_TRUE(shown.ShownBy(width, height, [&](int x, int y) { return photo->Proxy->Pixel(x, y); }));

        const auto large = LoadLargePicture(file, SRGBProfile(), 0, 0);
        ASSERT_TRUE(large);
        ASSERT_EQ(large->Width(), width);
        ASSERT_EQ(large->Height(), height);
        EXPECT_TRUE(
            shown.ShownBy(width, height, [&](int x, int y) { return large->MBSPicture()->Pixel(x, y); }));

        // Reduced in the decoder, and covering a box given upright.
        JPEGImporterMBS reduced;
        reduced.File = file;
        reduced.TargetWidth = quarterTurn ? 12 : 16;
        reduced.TargetHeight = quarterTurn ? 16 : 12;
        ASSERT_TRUE(reduced.Import());
        ASSERT_EQ(reduced.Picture->Width(), width / 4);
        ASSERT_EQ(reduced.Picture->Height(), height / 4);
        EXPECT_TRUE(
            shown.ShownBy(width / 4, height / 4, [&](int x, int y) { return reduced.Picture->Pixel(x, y); }));
    }
}

// Every stored pixel of a photograph stored turned or mirrored is shown where its orientation
// puts it, across the bands its rows are decoded in and the part band at its foot, in colour and
// in CMYK: the same stored picture decoded upright and turned agrees pixel for pixel.
TEST_F(PictureLoading, EveryStoredPixelOfATurnedPhotographIsWhereItsOrientationShowsIt) {
    constexpr int kWidth = 45;
    constexpr int kHeight = 37; // two bands of sixteen rows and part of a third
    for (const int components : {3, 4}) {
        const auto decoded = [&](int orientation) {
            FixtureJpeg stored;
            stored.width = kWidth;
            stored.height = kHeight;
            stored.components = components;
            stored.pixel = [](int x, int y) {
                return static_cast<std::uint32_t>(((x * 53 + y * 17) % 256) << 16 |
                                                  ((x * x + 3 * y) % 256) << 8 | ((x ^ y) * 7 % 256));
            };
            stored.app1 = {testsupport::MakeExif(orientation, "")};
            WriteFixtureJpeg(Path("pixels.jpg"), stored);
            JPEGImporterMBS importer;
            importer.File = platform::FolderItem(Path("pixels.jpg"));
            EXPECT_TRUE(importer.Import()) << importer.ErrorMessage;
            return importer.Picture;
        };
        const auto upright = decoded(1);
        ASSERT_TRUE(upright);
        for (int orientation = 2; orientation <= 8; ++orientation) {
            SCOPED_TRACE("components " + std::to_string(components) + ", orientation " +
                         std::to_string(orientation));
            const auto turned = decoded(orientation);
            ASSERT_TRUE(turned);
            const bool quarterTurn = orientation >= 5;
            ASSERT_EQ(turned->Width(), quarterTurn ? kHeight : kWidth);
            ASSERT_EQ(turned->Height(), quarterTurn ? kWidth : kHeight);
            int misplaced = 0;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const int right = kWidth - 1 - x;
                    const int foot = kHeight - 1 - y;
                    const std::pair<int, int> at[] = {{x, y}, {right, y}, {right, foot}, {x, foot},
                                                      {y, x}, {foot, x},  {foot, right}, {y, right}};
                    const auto [shownX, shownY] = at[orientation - 1];
                    misplaced += turned->Pixel(shownX, shownY) != upright->Pixel(x, y);
                }
            EXPECT_EQ(misplaced, 0);
        }
    }
}

// The proxy's size follows the rule for the whole photograph (long side 1500, the other side in
// proportion and truncated), not the rounding of the decoder's reduced picture.
TEST_F(PictureLoading, ProxySizeFollowsTheRuleWhateverTheDecoderGives) {
    struct Case {
        int width, height, orientation, proxyWidth, proxyHeight;
    } cases[] = {
        {4000, 2481, 1, 1500, 930}, // the decoder's 3/8 gives 1500 x 931
        {4000, 2481, 6, 930, 1500},  {2481, 4000, 1, 930, 1500},
        {1999, 1333, 1, 1500, 1000}, // 1000.25: truncated
        {1600, 1200, 1, 1500, 1125}, {1500, 1001, 1, 1500, 1001},
        {800, 600, 8, 600, 800},
    };
    for (const auto& c : cases) {
        FixtureJpeg stored;
        stored.width = c.width;
        stored.height = c.height;
        stored.app1 = {testsupport::MakeExif(c.orientation, "")};
        WriteFixtureJpeg(Path("sized.jpg"), stored);
        const auto photo = ReadPhotoFile(platform::FolderItem(Path("sized.jpg")));
        ASSERT_TRUE(photo);
        EXPECT_EQ(photo->Proxy->Width(), c.proxyWidth) << c.width << " x " << c.height;
        EXPECT_EQ(photo->Proxy->Height(), c.proxyHeight) << c.width << " x " << c.height;
    }
}

// A file cut short still gives its photograph, the decoder having made up what was missing, and
// the damage is logged.
TEST_F(PictureLoading, ACutShortFileIsReadWithItsDamageLogged) {
    const auto path = Jpeg("cut.jpg", 256, 192);
    const std::string whole = testsupport::ReadFile(path);
    testsupport::WriteFile(path, whole.substr(0, whole.size() * 6 / 10));
    const auto before = AppLog::Lines().size();
    const auto photo = ReadPhotoFile(platform::FolderItem(path));
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->OriginalWidth, 256);
    EXPECT_EQ(ErrorsSince(before, "damaged"), 1);
    EXPECT_NE(photo->Damage.find("Premature end"), std::string::npos) << photo->Damage;

    const auto sound = ReadPhotoFile(platform::FolderItem(Jpeg("sound.jpg", 256, 192)));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->Damage, "");
}

// What a file cut short could not give is grey, the same in the proxy the screen shows and at
// every size a file is written at, as the photographer is told: every row is the photograph or
// that grey, none a mixture the decoder made up between them. Turned photographs have their grey
// part where their stored rows are shown.
TEST_F(PictureLoading, WhatACutShortFileCouldNotGiveIsGreyAtEverySize) {
    constexpr std::uint32_t kRed = 0xC03020;
    for (const int orientation : {1, 6}) {
        SCOPED_TRACE(orientation);
        FixtureJpeg stored;
        stored.width = 512;
        stored.height = 384;
        stored.pixel = [](int, int) { return kRed; };
        stored.app1 = {testsupport::MakeExif(orientation, "")};
        const auto path = Path("cut.jpg");
        WriteFixtureJpeg(path, stored);
        const std::string whole = testsupport::ReadFile(path);
        testsupport::WriteFile(path, whole.substr(0, whole.size() / 2));
        const auto photo = ReadPhotoFile(platform::FolderItem(path));
        ASSERT_TRUE(photo);
        ASSERT_FALSE(photo->Damage.empty());
        const auto full = LoadDecodedPicture(platform::FolderItem(path), DefaultProfileData(), 0, 0);
        const auto half = LoadDecodedPicture(platform::FolderItem(path), DefaultProfileData(), 256, 192);
        for (const auto& picture : {photo->Proxy, full, half}) {
            ASSERT_TRUE(picture);
            int grey = 0;
            const int across = orientation == 1 ? picture->Height() : picture->Width();
            for (int i = 0; i < across; ++i) {
                // Stored row i, wherever the orientation shows it.
                const auto pixel = orientation == 1
                                       ? Rgb(*picture, picture->Width() / 2, i)
                                       : Rgb(*picture, picture->Width() - 1 - i, picture->Height() / 2);
                grey += pixel == 0x808080u;
                EXPECT_TRUE(pixel == 0x808080u || Near(pixel, kRed, 6))
                    << picture->Width() << " x " << picture->Height() << ", stored row " << i << ": "
                    << std::hex << pixel;
            }
            EXPECT_GT(grey, across / 3);
            EXPECT_LT(grey, across * 3 / 4);
        }
    }
}

// An embedded profile whose colours cannot be converted, one that cannot even be read, and a gray
// profile on a colour photograph are dropped: the photograph is read as sRGB, in colour, with the
// reason logged.
TEST_F(PictureLoading, AProfileThatCannotBeUsedLeavesThePhotoInSrgb) {
    for (const auto& icc : {testsupport::MakeUnconvertibleProfile(), std::string("damaged profile bytes"),
                            testsupport::MakeGrayProfile()}) {
        FixtureJpeg settings;
        settings.pixel = [](int, int) { return 0xC02020u; };
        settings.icc = icc;
        WriteFixtureJpeg(Path("odd.jpg"), settings);
        const platform::FolderItem file(Path("odd.jpg"));
        const auto before = AppLog::Lines().size();
        const auto photo = ReadPhotoFile(file);
        ASSERT_TRUE(photo) << icc.size();
        EXPECT_TRUE(Near(Rgb(*photo->Proxy, 8, 8), 0xC02020, 6));
        EXPECT_EQ(ErrorsSince(before, "colour profile"), 1);
        const auto large = LoadLargePicture(file, AdobeRGBProfile(), 0, 0);
        ASSERT_TRUE(large);
        EXPECT_GE(ErrorsSince(before, "colour profile"), 2);
    }
}

TEST_F(PictureLoading, PhotoCarriesTheRatingAndKeywordsOfItsXmp) {
    const std::string rated =
        "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
        "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
        "<rdf:Description xmlns:xmp='http://ns.adobe.com/xap/1.0/' "
        "xmlns:dc='http://purl.org/dc/elements/1.1/' "
        "xmp:Rating='3'><dc:subject><rdf:Bag><rdf:li>Beach</rdf:li><rdf:li>Dusk</rdf:li></rdf:Bag>"
        "</dc:subject></rdf:Description></rdf:RDF></x:xmpmeta>";
    struct Case {
        std::vector<std::string> app1;
        std::int32_t rating;
        std::vector<std::string> keywords;
        bool readable;
    } cases[] = {
        {{testsupport::MakeXmpApp1(rated)}, 3, {"Beach", "Dusk"}, true},
        {{}, 0, {}, true},
        {{testsupport::MakeXmpApp1("<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF")}, 0, {}, false},
    };
    for (const auto& c : cases) {
        const auto photo = ReadPhotoFile(platform::FolderItem(Jpeg("x.jpg", 16, 16, 3, c.app1)));
        ASSERT_TRUE(photo) << "a picture whose XMP cannot be read is still a picture";
        EXPECT_EQ(photo->Rating, c.rating);
        EXPECT_EQ(photo->Keywords, c.keywords);
        EXPECT_EQ(photo->MetadataError.empty(), c.readable) << photo->MetadataError;
    }
}

// The bytes a caller has read already are all that is used: the file is not opened again.
TEST_F(PictureLoading, PhotoIsReadFromTheBytesGiven) {
    const auto path = Jpeg("first.jpg", 64, 48, 3, {testsupport::MakeExif(1, "2019:07:08 09:10:11")});
    const std::string bytes = testsupport::ReadFile(path);
    Jpeg("first.jpg", 32, 24); // the file changes after it was read
    const auto photo = ReadPhotoFile(platform::FolderItem(path), bytes);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->OriginalWidth, 64);
    ASSERT_TRUE(photo->CaptureDate);
    EXPECT_EQ(photo->CaptureDate->SQLDateTime(), "2019-07-08 09:10:11");

    // Bytes that do not decode are given up for the file read afresh, which the retry decodes.
    const int before = ErrorLines();
    const auto retried = ReadPhotoFile(platform::FolderItem(path), "\xFF\xD8 cut short");
    ASSERT_TRUE(retried);
    EXPECT_EQ(retried->OriginalWidth, 32);
    EXPECT_EQ(ErrorLines() - before, 2); // the failed first attempt and the announced retry
}

// Files read here go into memory kept for the next one: nothing of a larger photograph read
// before may show in a smaller one read after it.
TEST_F(PictureLoading, EachPhotoReadHereHoldsOnlyItsOwnFile) {
    const auto large =
        Jpeg("large.jpg", 640, 480, 3, {testsupport::MakeExif(1, "2019:07:08 09:10:11")}, AdobeRGBProfile());
    const auto small = Jpeg("small.jpg", 40, 30);
    for (int round = 0; round < 2; ++round) {
        const auto first = ReadPhotoFile(platform::FolderItem(large));
        const auto second = ReadPhotoFile(platform::FolderItem(small));
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->OriginalWidth, 640);
        EXPECT_EQ(first->ProfileData, AdobeRGBProfile());
        ASSERT_TRUE(first->CaptureDate);
        EXPECT_EQ(first->CaptureDate->SQLDateTime(), "2019-07-08 09:10:11");
        EXPECT_EQ(second->OriginalWidth, 40);
        EXPECT_TRUE(second->ProfileData.empty());
        EXPECT_TRUE(second->ExifData.empty());
        ASSERT_TRUE(second->CaptureDate);
        EXPECT_NE(second->CaptureDate->SQLDateTime(), "2019-07-08 09:10:11");
    }
}

TEST_F(PictureLoading, ProxyIsConvertedIntoTheWorkingProfile) {
    FixtureJpeg settings;
    settings.pixel = [](int, int) { return 0xC02020u; };
    settings.icc = AdobeRGBProfile();
    WriteFixtureJpeg(Path("adobe.jpg"), settings);
    const auto photo = ReadPhotoFile(platform::FolderItem(Path("adobe.jpg")));
    ASSERT_TRUE(photo);
    const auto red = (Rgb(*photo->Proxy, 8, 8) >> 16) & 255;
    EXPECT_GT(red, 0xC0 + 10); // Adobe RGB's red is more saturated than sRGB's
}

TEST_F(PictureLoading, FullPictureIsDecodedAtTheSmallestReductionCoveringTheMinimumOrEnlarged) {
    // The decoded picture is the same, only never enlarged: at full size when that does not cover.
    struct Case {
        int width, height, minWidth, minHeight, expectedWidth, expectedHeight;
    } cases[] = {
        {150, 100, 300, 200, 300, 200},                                 // same shape: by width
        {160, 80, 300, 200, 400, 200},                                  // wider: by height
        {150, 100, 0, 0, 150, 100},     {600, 400, 300, 200, 300, 200}, // the decoder's half covers it
        {600, 400, 250, 150, 300, 200},                                 // 3/8 would be too small across
        {600, 400, 0, 0, 600, 400},                                     // no minimum: full size
        {600, 400, 601, 10, 601, 400}, // wider than the full picture: enlarged
    };
    for (const auto& c : cases) {
        const auto path = Jpeg("l.jpg", c.width, c.height);
        const auto large =
            LoadLargePicture(platform::FolderItem(path), SRGBProfile(), c.minWidth, c.minHeight);
        const auto picture =
            LoadFullPicture(platform::FolderItem(path), SRGBProfile(), c.minWidth, c.minHeight);
        const auto decoded =
            LoadDecodedPicture(platform::FolderItem(path), SRGBProfile(), c.minWidth, c.minHeight);
        ASSERT_TRUE(large);
        ASSERT_TRUE(picture);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->Width(), std::min(c.width, c.expectedWidth)) << c.width << " " << c.minWidth;
        EXPECT_EQ(decoded->Height(), std::min(c.height, c.expectedHeight)) << c.width << " " << c.minWidth;
        EXPECT_EQ(large->Width(), c.expectedWidth) << c.width << " " << c.minWidth;
        EXPECT_EQ(large->Height(), c.expectedHeight) << c.width << " " << c.minWidth;
        EXPECT_EQ(picture->Width(), c.expectedWidth) << c.width << " " << c.minWidth;
        EXPECT_EQ(picture->Height(), c.expectedHeight) << c.width << " " << c.minWidth;
    }
}

TEST_F(PictureLoading, FullPictureComesInTheOutputProfile) {
    FixtureJpeg settings;
    settings.pixel = [](int, int) { return 0xC02020u; };
    settings.icc = AdobeRGBProfile();
    WriteFixtureJpeg(Path("adobe.jpg"), settings);
    const platform::FolderItem file(Path("adobe.jpg"));
    const auto converted = LoadFullPicture(file, SRGBProfile(), 8, 8);
    const auto large = LoadLargePicture(file, SRGBProfile(), 8, 8);
    const auto kept = LoadFullPicture(file, AdobeRGBProfile(), 8, 8);
    const auto decoded = LoadDecodedPicture(file, SRGBProfile(), 8, 8);
    const auto enlarged = LoadFullPicture(file, SRGBProfile(), 400, 400);
    ASSERT_TRUE(converted && large && kept && decoded && enlarged);
    EXPECT_GT((Rgb(*converted, 4, 4) >> 16) & 255, 0xC0u + 10);
    EXPECT_EQ(Rgb(*converted, 4, 4), large->MBSPicture()->Pixel(4, 4));
    EXPECT_EQ(Rgb(*decoded, 4, 4), Rgb(*converted, 4, 4));
    EXPECT_EQ(Rgb(*enlarged, 200, 200), Rgb(*converted, 4, 4));
    EXPECT_TRUE(testsupport::Near(Rgb(*kept, 4, 4), 0xC02020, 3));
    EXPECT_FALSE(LoadFullPicture(platform::FolderItem(Path("missing.jpg")), SRGBProfile(), 8, 8));
}

TEST_F(PictureLoading, LengthsBecomeWholePixels) {
    EXPECT_EQ(ConvertToPixels(10, 300, "Millimeters"), 118);
    EXPECT_EQ(ConvertToPixels(2.5, 300, "Inches"), 750);
    EXPECT_EQ(ConvertToPixels(99.9, 300, "Pixels"), 99);
    EXPECT_EQ(ConvertToPixels(10, 300, "mm"), 118);
    // Typed lengths beyond any picture stay huge instead of wrapping round.
    EXPECT_EQ(ConvertToPixels(1e20, 300, "Inches"), std::numeric_limits<int>::max());
    EXPECT_EQ(ConvertToPixels(3e9, 0, "Pixels"), std::numeric_limits<int>::max());
    EXPECT_EQ(ConvertToPixels(5e9, 2147483647, "Millimeters"), std::numeric_limits<int>::max());
    const int before = ErrorLines();
    EXPECT_EQ(ConvertToPixels(10, 300, "Points"), 0);
    EXPECT_EQ(ErrorLines() - before, 1);
    EXPECT_NE(AppLog::Lines().back().find("invalid units string 'Points'"), std::string::npos);
}

TEST(CaptureDates, EarliestWellFormedDateFollowedByNulWins) {
    using namespace std::string_literals;
    struct Case {
        std::string bytes;
        std::string expected; // empty: none found
    } cases[] = {
        {"x2015:06:01 10:00:00\0yy2014:12:31 23:59:59\0"s, "2014-12-31 23:59:59"},
        {"2015:06:01 10:00:00 2014:12:31 23:59:59"s, ""}, // no NUL after either
        {"0000:00:00 00:00:00\0"
         "2016:02:29 12:00:00\0"s,
         "2016-02-29 12:00:00"}, // unset clock skipped
        {"2015:13:01 10:00:00\0"
         "2015:02:30 10:00:00\0"
         "2015:01:01 24:00:00\0"s,
         ""},
        {"2015:06:01 10:00:00\0"
         "2015:06:01 10:00:00\0"s,
         "2015-06-01 10:00:00"},
    };
    for (const auto& c : cases) {
        const auto dates = FindExifDates(c.bytes);
        if (c.expected.empty()) {
            EXPECT_TRUE(dates.empty()) << c.bytes;
            continue;
        }
        ASSERT_FALSE(dates.empty());
        EXPECT_EQ(std::min_element(dates.begin(), dates.end())->SQLDateTime(), c.expected);
    }
}

TEST_F(PictureLoading, CaptureDateComesFromTheFirst64KiBElseTheModificationDate) {
    const auto jpeg = Jpeg("dated.jpg", 16, 16, 3, {testsupport::MakeExif(1, "2014:12:31 23:59:59")});
    EXPECT_EQ(ReadCaptureDate(platform::FolderItem(jpeg))->SQLDateTime(), "2014-12-31 23:59:59");

    // A date whose NUL lies just beyond the first 65536 bytes is not seen.
    std::string bytes(kCaptureDateSearchBytes - 19, 'x');
    bytes += "2001:01:01 01:01:01";
    bytes += '\0';
    testsupport::WriteFile(Path("late.bin"), bytes);
    SetModified(Path("late.bin"), 1'000'000'000);
    EXPECT_EQ(ReadCaptureDate(platform::FolderItem(Path("late.bin")))->UnixSeconds(), 1'000'000'000);

    testsupport::WriteFile(Path("empty.jpg"), "");
    SetModified(Path("empty.jpg"), 1'200'000'000);
    EXPECT_EQ(ReadCaptureDate(platform::FolderItem(Path("empty.jpg")))->UnixSeconds(), 1'200'000'000);

    EXPECT_FALSE(ReadCaptureDate(platform::FolderItem(mHome.Root())));
}

// An EXIF date is the camera's wall clock: it reads as the camera showed it in any zone the
// computer is in, and compares with file dates (real moments) as the moment it names there. A
// date whose zone the EXIF block gives is that moment exactly.
TEST_F(PictureLoading, CaptureTimesAreTheCamerasWallClockInEveryZone) {
    const testsupport::ExifFields local{.dateTimeOriginal = "2024:06:01 15:56:00"};
    const testsupport::ExifFields zoned{.dateTime = "2024:06:01 18:00:00",
                                        .offsetTime = "-02:00", // 20:00 UTC: later, whatever the zone
                                        .dateTimeOriginal = "2024:06:01 15:56:00",
                                        .offsetTimeOriginal = "+05:30"};
    const auto wallClock = platform::FolderItem(Jpeg("wall.jpg", 16, 16, 3, {testsupport::MakeExif(local)}));
    const auto withZone = platform::FolderItem(Jpeg("zoned.jpg", 16, 16, 3, {testsupport::MakeExif(zoned)}));
    const auto undated = Path("undated.jpg");
    Jpeg("undated.jpg", 16, 16);
    SetModified(undated, 1'717'255'800); // 2024-06-01 15:30:00 UTC

    const std::int64_t zonedMoment = 1'717'257'360 - (5 * 60 + 30) * 60; // 15:56 at +05:30
    for (const auto* zone : {"UTC", "Europe/Berlin"}) {
        SCOPED_TRACE(zone);
        testsupport::ScopedTimeZone inZone(zone);
        const auto taken = ReadCaptureDate(wallClock);
        ASSERT_TRUE(taken);
        EXPECT_EQ(taken->SQLDateTime(), "2024-06-01 15:56:00");
        EXPECT_EQ(ReadPhotoFile(wallClock)->CaptureDate, taken);
        EXPECT_EQ(ReadCaptureDate(withZone)->UnixSeconds(), zonedMoment);
        // In Berlin (UTC+2 in June) 15:56 on the camera came before 15:30 UTC on the file.
        const auto modified = ReadCaptureDate(platform::FolderItem(undated));
        EXPECT_EQ(*taken < *modified, std::string(zone) != "UTC");
    }
}

TEST(ExifOrientation, CopiedExifIsMadeUpright) {
    for (const bool big : {false, true})
        for (const bool header : {false, true}) {
            const auto turned = testsupport::MakeExif(6, "2020:01:01 00:00:00", big, header);
            EXPECT_EQ(ExifForWrittenPicture(turned, 16, 16, 1, 72, 72),
                      testsupport::MakeExif(1, "2020:01:01 00:00:00", big, header));
        }
    EXPECT_EQ(ExifForWrittenPicture("garbage", 16, 16, 1, 72, 72), "garbage");
    EXPECT_EQ(ExifForWrittenPicture("", 16, 16, 1, 72, 72), "");
}

// The largest difference of two colours' channels.
int ChannelDistance(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(
            most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return most;
}

// Garbage inside a photograph's coded data decodes to colours that differ with the scale the
// codec reads at (bright green in one, orange in another, where it clamps them differently). The
// proxy the screen shows, the thumbnail and the export's full picture agree: what the codec can
// only make up is grey (as the warning before an export says) from the same height in each, and
// the rest shows the same colours at every scale.
TEST_F(PictureLoading, GarbageInsideAPhotographLooksTheSameAtEveryScale) {
    const auto photo = testsupport::GradientFixtureJpeg();
    const std::string sound = testsupport::MakeFixtureJpeg(photo);
    const auto scan = sound.find("\xFF\xDA");
    ASSERT_NE(scan, std::string::npos);
    constexpr std::uint32_t kGrey = 0x808080;
    const auto greyFrom = [&](const platform::Picture& picture) {
        for (int y = 0; y < picture.Height(); ++y)
            if ((picture.Pixel(picture.Width() / 2, y) & 0xFFFFFF) == kGrey)
                return static_cast<double>(y) / picture.Height();
        return 1.0;
    };
    // The mean colour of a square of the picture.
    const auto mean = [](const platform::Picture& picture, int left, int top, int side) {
        std::uint64_t sum[3] = {};
        for (int y = top; y < top + side; ++y)
            for (int x = left; x < left + side; ++x)
                for (int c = 0; c < 3; ++c)
                    sum[c] += (picture.Pixel(x, y) >> (8 * c)) & 0xFF;
        std::uint32_t colour = 0;
        for (int c = 0; c < 3; ++c)
            colour |= static_cast<std::uint32_t>(sum[c] / (static_cast<std::uint64_t>(side) * side))
                      << (8 * c);
        return colour;
    };
    int cases = 0;
    for (std::size_t at = scan + 4000; at + 600 < sound.size(); at += (sound.size() - scan) / 6) {
        SCOPED_TRACE("damaged at byte " + std::to_string(at));
        std::string damaged = sound;
        for (std::size_t i = 0; i < 400; ++i)
            damaged[at + i] = static_cast<char>((i * 37 + at * 11) % 255); // never 0xFF: no marker
        std::vector<std::shared_ptr<platform::Picture>> pictures;
        for (const int longSide : {0, 400, 200}) {
            JPEGImporterMBS read;
            read.TargetLongSide = longSide;
            ASSERT_TRUE(read.Import(damaged));
            EXPECT_FALSE(read.DamageWarning.empty());
            pictures.push_back(read.Picture);
        }
        const auto& full = *pictures[0];
        for (std::size_t i = 1; i < pictures.size(); ++i) {
            const auto& smaller = *pictures[i];
            SCOPED_TRACE(std::to_string(smaller.Width()) + " pixels wide");
            EXPECT_NEAR(greyFrom(smaller), greyFrom(full), 16.0 / 150);
            // Squares of 8 pixels of the smaller picture against the same place of the full one,
            // beside the row of blocks where the grey begins.
            const int factor = full.Width() / smaller.Width();
            int differing = 0;
            for (int y = 0; y + 8 <= smaller.Height(); y += 8) {
                if (std::abs(static_cast<double>(y) / smaller.Height() - greyFrom(full)) < 24.0 / 150)
                    continue;
                for (int x = 0; x + 8 <= smaller.Width(); x += 8)
                    differing += ChannelDistance(mean(smaller, x, y, 8),
                                                 mean(full, x * factor, y * factor, 8 * factor)) > 40;
            }
            EXPECT_EQ(differing, 0);
        }
        ++cases;
    }
    EXPECT_GE(cases, 4);
}

// A photograph cut short, or with text written over its coded data, is the photograph down to
// where it could be read and grey below, at every scale: no row takes the made-up colour (where
// text decoded into blocks of plausible detail on a base no samples can have, light cyan over the
// rest of a blue photograph, or a camera's blue and yellow left made up to its last row), not even
// the last one above the grey into which the codec smooths the colour read at half the height.
TEST_F(PictureLoading, EachRowOfADamagedPhotographIsThePhotographOrGrey) {
    // A sky fading into a sunset from top to bottom, and bands of blue across.
    testsupport::FixtureJpeg sky;
    sky.width = 1600;
    sky.height = 1200;
    sky.quality = 90;
    sky.pixel = [](int, int y) {
        const int t = y * 255 / 1200;
        return static_cast<std::uint32_t>((0x33 + (0xEE - 0x33) * t / 255) << 16 |
                                          (0x66 + (0xCC - 0x66) * t / 255) << 8 | (0xAA - 0x88 * t / 255));
    };
    testsupport::FixtureJpeg bands = sky;
    bands.width = 3000;
    bands.height = 2000;
    bands.pixel = [](int x, int) { return 0x2353A3u + static_cast<std::uint32_t>(x * 8 / 3000) * 0x080808u; };
    // A camera's photograph of a blue fading into yellow from top to bottom, whose garbled blocks
    // keep the detail of a photograph's and only their base colour gives them away.
    testsupport::FixtureJpeg camera = bands;
    camera.pixel = [](int, int y) {
        const int t = y * 255 / 2000;
        return static_cast<std::uint32_t>((0x3A + (0xF2 - 0x3A) * t / 255) << 16 |
                                          (0x6E + (0xC1 - 0x6E) * t / 255) << 8 |
                                          (0xA5 - (0xA5 - 0x4E) * t / 255));
    };
    // Text written in at a third or at half of the file, or the file cut at half.
    enum class Damage { TextAtAThird, TextAtHalf, CutShort };
    for (const auto* photo : {&sky, &bands, &camera})
        for (const auto damage : {Damage::TextAtAThird, Damage::TextAtHalf, Damage::CutShort}) {
            SCOPED_TRACE(damage == Damage::CutShort     ? "cut short"
                         : damage == Damage::TextAtHalf ? "text at half"
                                                        : "text at a third");
            SCOPED_TRACE(photo->width);
            const std::string sound = testsupport::MakeFixtureJpeg(*photo);
            std::string damaged = sound;
            const std::size_t from = damage == Damage::TextAtHalf ? sound.size() / 2 : sound.size() / 3;
            if (damage != Damage::CutShort)
                for (std::size_t i = from; i < from + 4000; ++i)
                    damaged[i] = "garbage"[i % 7];
            else
                damaged.resize(sound.size() / 2);
            std::vector<double> greyFrom;
            for (const int longSide : {0, 400, 200}) {
                SCOPED_TRACE(longSide);
                JPEGImporterMBS read;
                read.TargetLongSide = longSide;
                ASSERT_TRUE(read.Import(damaged));
                ASSERT_FALSE(read.DamageWarning.empty());
                JPEGImporterMBS whole;
                whole.TargetLongSide = longSide;
                ASSERT_TRUE(whole.Import(sound));
                const auto& picture = *read.Picture;
                const auto& expected = *whole.Picture;
                int firstGrey = picture.Height();
                for (int y = 0; y < picture.Height(); ++y)
                    for (int x = picture.Width() / 32; x < picture.Width(); x += picture.Width() / 16) {
                        const auto pixel = Rgb(picture, x, y);
                        if (y < firstGrey && pixel == 0x808080u)
                            firstGrey = y;
                        ASSERT_TRUE(y < firstGrey ? Near(pixel, Rgb(expected, x, y), 12) : pixel == 0x808080u)
                            << "row " << y << " of " << picture.Height() << ", column " << x << ": "
                            << std::hex << pixel << " where the photograph is " << Rgb(expected, x, y);
                    }
                greyFrom.push_back(static_cast<double>(firstGrey) / picture.Height());
            }
            EXPECT_LT(greyFrom[0], 0.9);
            for (const double at : greyFrom)
                EXPECT_NEAR(at, greyFrom[0], 16.0 / 150);
        }
}
