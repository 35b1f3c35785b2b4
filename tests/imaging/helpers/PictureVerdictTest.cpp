// A JPEG's verdict on every path that reads one: sound, damaged or refused, the same on each, and
// what its reading held, did and spent.
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/JPEGImporterMBS.h"
#include "imaging/helpers/PictureLoading.h"
#include "imaging/helpers/ProfileBuilder.h"
#include "imaging/helpers/XMPData.h"
#include "platform/JpegWork.h"
#include "platform/Picture.h"
#include "support/PeakMemory.h"
#include "support/TempHome.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

#include <span>
#include <stdexcept>

using namespace ImageHelper;
using testsupport::FixtureJpeg;

namespace {

class PictureVerdict : public ::testing::Test {
protected:
    std::filesystem::path Path(const std::string& name) const { return mHome.Root() / name; }

    testsupport::TempHome mHome;
};

std::uint32_t ColourAt(const platform::Picture& p, int x, int y) {
    return p.Pixel(x, y) & 0xFFFFFF;
}

// The ways a JPEG is read: the import's reader (its proxy, from which its thumbnail is made), the
// export's full-size load and large picture, the download decoder and the stored-picture decoder.
// Each gives its verdict on the file: read sound, read damaged (the importer's readers tell), or
// refused with the reason; and the work the codec did for it and the time it spent.
enum class Verdict { Sound, Damaged, Refused };

void PrintTo(Verdict verdict, std::ostream* out) {
    *out << (verdict == Verdict::Sound ? "sound" : verdict == Verdict::Damaged ? "damaged" : "refused");
}

struct PathRead {
    const char* path = nullptr;
    Verdict verdict = Verdict::Refused;
    std::string failure;
    std::shared_ptr<platform::Picture> picture;
    std::int64_t blockVisits = 0;
    long peakMegabytes = 0;
    // The codec's time for it, what it did as that time is weighed, and whether it was stopped for it.
    std::int64_t nanoseconds = 0;
    platform::JpegDecodeProgress progress;
    bool overspent = false;
};

std::vector<PathRead> ReadOnEveryPath(const std::filesystem::path& path, const std::string& bytes) {
    const platform::FolderItem file(path);
    const std::span data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    const auto read = [&](const char* name, const auto& decode) {
        PathRead result;
        result.path = name;
        const auto before = platform::JpegWorkSoFar();
        testsupport::StartPeakMemoryOver();
        decode(result);
        result.peakMegabytes = testsupport::PeakMemoryMegabytes();
        const auto after = platform::JpegWorkSoFar();
        result.blockVisits = after.BlockVisits - before.BlockVisits;
        result.nanoseconds = after.Nanoseconds - before.Nanoseconds;
        result.progress = {result.blockVisits, static_cast<std::uint64_t>(after.BytesRead - before.BytesRead),
                           after.Pixels - before.Pixels};
        result.overspent = after.Overspent > before.Overspent;
        if (result.picture && result.verdict == Verdict::Refused)
            result.verdict = Verdict::Sound;
        return result;
    };
    const auto platformRead = [](PathRead& r, std::shared_ptr<platform::Picture> picture) {
        r.picture = std::move(picture);
    };
    std::vector<PathRead> reads;
    reads.push_back(read("import", [&](PathRead& r) {
        auto photo = ReadPhotoFile(file, {}, &r.failure);
        if (!photo)
            return;
        r.picture = photo->Proxy;
        r.verdict = photo->Damage.empty() ? Verdict::Sound : Verdict::Damaged;
    }));
    // What the export's full-size load and large picture decode (LoadFullPicture, LoadLargePicture).
    reads.push_back(read("full-size load", [&](PathRead& r) {
        JPEGImporterMBS importer;
        importer.File = file;
        importer.ReadProfileData = true;
        const bool imported = importer.Import();
        r.failure = importer.ErrorMessage;
        if (!imported)
            return;
        r.picture = importer.Picture;
        r.verdict = importer.DamageWarning.empty() ? Verdict::Sound : Verdict::Damaged;
    }));
    reads.push_back(
        read("download", [&](PathRead& r) { platformRead(r, platform::Picture::Decode(data, &r.failure)); }));
    reads.push_back(read("stored picture",
                         [&](PathRead& r) { platformRead(r, platform::Picture::Open(file, &r.failure)); }));
    return reads;
}

// Why the rating read (the XMP of the file, as the import and the metadata commands read it) and
// the rating write refuse the file; empty when it reads or opens.
std::string RatingReadFailure(const std::filesystem::path& path) {
    try {
        XMPData xmp(path);
        xmp.ReadFile();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

std::string RatingWriteFailure(const std::filesystem::path& path) {
    try {
        XMPData xmp(path);
        xmp.Open();
        xmp.Close();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

// An APP2 segment's body holding chunk `number` of `count` of an ICC profile.
std::string IccChunk(int number, int count, const std::string& data) {
    return std::string(platform::kJpegIccHeader) + static_cast<char>(number) + static_cast<char>(count) +
           data;
}

// Application segments of a marker and body, as they follow the start of a file.
std::string Segments(int count, int marker, const std::string& body = {}) {
    return testsupport::WithApplicationSegments("\xFF\xD8", count, marker, body).substr(2);
}

} // namespace

// Whatever its scan layout, a file whose decoding would hold or do far more than its bytes carry
// (the coefficients of a scan a component, Huffman or arithmetic, of two progressive scans, the
// passes of 100 arithmetic-coded scans, a flat picture in 125 bytes) is refused with the reason by
// every path, before it takes the memory: the import weighs it as the export's full-size load
// will. Photographs of every camera layout read on every path.
TEST_F(PictureVerdict, AFileBeyondItsBytesIsRefusedOnEveryPathWhateverItsScanLayout) {
    const auto path = Path("hostile.jpg");
    const platform::FolderItem file(path);
    for (const auto& [name, bytes] : testsupport::JpegsBeyondTheirBytes()) {
        SCOPED_TRACE(name);
        testsupport::WriteFile(path, bytes);
        for (const auto& read : ReadOnEveryPath(path, bytes)) {
            SCOPED_TRACE(read.path);
            EXPECT_EQ(read.verdict, Verdict::Refused);
            EXPECT_TRUE(platform::IsJpegWorkRefusal(read.failure)) << read.failure;
            EXPECT_LT(read.peakMegabytes, 256);
        }
        EXPECT_FALSE(LoadLargePicture(file, SRGBProfile(), 0, 0));
    }
    for (const auto& [name, bytes] : testsupport::JpegsOfEveryCameraLayout()) {
        SCOPED_TRACE(name);
        testsupport::WriteFile(path, bytes);
        for (const auto& read : ReadOnEveryPath(path, bytes)) {
            EXPECT_EQ(read.verdict, Verdict::Sound) << read.path << ": " << read.failure;
            EXPECT_GT(read.blockVisits, 0) << read.path;
        }
        const auto photo = ReadPhotoFile(file);
        ASSERT_TRUE(photo);
        EXPECT_EQ(photo->OriginalWidth, 600);
        const auto full = LoadFullPicture(file, SRGBProfile(), 0, 0);
        ASSERT_TRUE(full);
        EXPECT_EQ(full->Width(), 600);
    }
}

// A file has one verdict whichever path reads it. Scans hidden behind a marker that is no marker,
// which the codec passes over where a restart is due and reads on from (thousands of them, in one
// stretch of 65 KB or ten, padded to a megabyte), are refused on every path, and the work the codec
// did for them stays within what their bytes allow. Sound files of one flat colour whose bytes
// carry every block, however few they are (8000 x 8000 in two progressive scans of 125 KB, 100
// megapixels baseline or in ten progressive scans in 600 KB), are read whole on every path; a line
// longer than a picture may be is refused on every path with the same words.
TEST_F(PictureVerdict, AFileHasOneVerdictWhicheverPathReadsIt) {
    using Kind = testsupport::JpegScanKind;
    using Flat = testsupport::FlatJpegLayout;
    const auto line = [](int width, int height) {
        FixtureJpeg photo;
        photo.width = width;
        photo.height = height;
        return testsupport::MakeFixtureJpeg(photo);
    };
    const std::string hidden =
        testsupport::JpegWithScansBehindAnInvalidMarker(Kind::ArithmeticComponentScans, 6000, 6000, 4800);
    struct Case {
        const char* name;
        std::string bytes;
        Verdict verdict;
        const char* refusal;
    };
    const std::vector<Case> cases{
        {"4,800 arithmetic-coded scans hidden in 48 KB", hidden, Verdict::Refused, "more than 100 scans"},
        {"the same padded to a megabyte", hidden + std::string(1'000'000, '\0'), Verdict::Refused,
         "more than 100 scans"},
        {"ten stretches of hidden scans",
         testsupport::JpegWithScansBehindAnInvalidMarker(Kind::ArithmeticComponentScans, 6000, 6000, 4800,
                                                         10),
         Verdict::Refused, "more than 100 scans"},
        {"4,800 progressive scans hidden",
         testsupport::JpegWithScansBehindAnInvalidMarker(Kind::ProgressiveTwoScans, 6000, 6000, 4800),
         Verdict::Refused, "more than 100 scans"},
        {"8000 x 8000 in two progressive scans",
         testsupport::FlatGreyJpeg(Flat::ProgressiveTwoScans, 8000, 8000), Verdict::Sound, nullptr},
        {"100 megapixels, baseline", testsupport::FlatGreyJpeg(Flat::Baseline, 12000, 8400), Verdict::Sound,
         nullptr},
        {"100 megapixels, ten progressive scans",
         testsupport::FlatGreyJpeg(Flat::ProgressiveTenScans, 12000, 8400), Verdict::Sound, nullptr},
        {"65000 x 1", line(65000, 1), Verdict::Refused, "claims a 65000 x 1 picture, longer on a side than"},
        {"1 x 65000", line(1, 65000), Verdict::Refused, "claims a 1 x 65000 picture, longer on a side than"},
    };
    const auto path = Path("photo.jpg");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::WriteFile(path, c.bytes);
        const auto layout = platform::ReadJpegLayout(
            std::span(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size()));
        ASSERT_TRUE(layout);
        for (const auto& read : ReadOnEveryPath(path, c.bytes)) {
            SCOPED_TRACE(read.path);
            EXPECT_EQ(read.verdict, c.verdict) << read.failure;
            if (c.refusal)
                EXPECT_NE(read.failure.find(c.refusal), std::string::npos) << read.failure;
            if (read.verdict == Verdict::Refused) {
                EXPECT_LE(read.blockVisits, platform::JpegDecodeAllowance(c.bytes.size()).BlockVisits);
                EXPECT_LT(read.peakMegabytes, 300);
            } else if (read.path != std::string("import")) {
                ASSERT_TRUE(read.picture);
                EXPECT_EQ(read.picture->Width(), layout->Width);
                EXPECT_EQ(read.picture->Height(), layout->Height);
            }
        }
    }
}

// A camera's photograph whose last 5 % a copy turned to random bytes is read as damaged on every
// path, as a file cut short there is, never refused: the rows before the damage as they are, and
// the import's picture grey from where the damage starts; whether the garbage holds a marker the
// codec cannot read after the photograph's rows, or among a progressive file's last scans.
TEST_F(PictureVerdict, APhotographWithAGarbledTailIsReadAsDamagedOnEveryPath) {
    auto baseline = testsupport::GradientFixtureJpeg();
    auto restarts = baseline;
    restarts.restartRows = 1;
    auto progressive = baseline;
    progressive.progressive = true;
    const std::pair<const char*, FixtureJpeg> photos[] = {
        {"baseline", baseline}, {"with restarts", restarts}, {"progressive", progressive}};
    const auto path = Path("garbled.jpg");
    for (const auto& [name, photo] : photos) {
        const std::string sound = testsupport::MakeFixtureJpeg(photo);
        for (unsigned seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(std::string(name) + ", tail " + std::to_string(seed));
            const std::string garbled = testsupport::WithTailGarbled(sound, 0.05, seed);
            testsupport::WriteFile(path, garbled);
            for (const auto& read : ReadOnEveryPath(path, garbled)) {
                SCOPED_TRACE(read.path);
                if (read.path == std::string("import") || read.path == std::string("full-size load"))
                    EXPECT_EQ(read.verdict, Verdict::Damaged) << read.failure;
                else
                    EXPECT_EQ(read.verdict, Verdict::Sound) << read.failure;
            }
            const auto photoFile = ReadPhotoFile(platform::FolderItem(path));
            ASSERT_TRUE(photoFile);
            const auto& proxy = *photoFile->Proxy;
            EXPECT_NE(ColourAt(proxy, proxy.Width() / 2, 0), 0x808080u);
            if (!photo.progressive)
                EXPECT_EQ(ColourAt(proxy, proxy.Width() / 2, proxy.Height() - 1), 0x808080u)
                    << "grey from the damage";
        }
    }
}

// A file holding more application segments than any camera or editor writes (tens of thousands of
// empty ones in a few hundred kilobytes, which a codec that kept them would take seconds to a
// minute to list one by one) is refused on every path, the rating read and write among them, before
// the codec takes a byte of it: none of its time is spent. A photograph holding a thousand, its
// ICC profile in 255 chunks among them, reads whole on every path with its profile, EXIF and XMP.
TEST_F(PictureVerdict, AFileOfMoreApplicationSegmentsThanACameraWritesIsRefusedBeforeItsCodecStarts) {
    const std::string picture = testsupport::MakeFixtureJpeg(testsupport::CameraLikeFixture(64, 64));
    const std::string exif = testsupport::MakeExif(6, "2023:05:01 10:00:00");
    const struct {
        const char* name;
        std::string bytes;
    } hostile[] = {
        {"65,536 empty APP1 segments", testsupport::WithApplicationSegments(picture, 65'536, 0xE1)},
        {"100,000 small EXIF blocks", testsupport::WithApplicationSegments(picture, 100'000, 0xE1, exif)},
        {"20,000 chunks of a profile",
         testsupport::WithApplicationSegments(picture, 20'000, 0xE2, IccChunk(1, 1, "x"))},
        {"one past the most",
         testsupport::WithApplicationSegments(picture, platform::kJpegApplicationSegmentLimit + 1, 0xED)},
    };
    const auto path = Path("segments.jpg");
    for (const auto& [name, bytes] : hostile) {
        SCOPED_TRACE(name);
        testsupport::WriteFile(path, bytes);
        for (const auto& read : ReadOnEveryPath(path, bytes)) {
            SCOPED_TRACE(read.path);
            EXPECT_EQ(read.verdict, Verdict::Refused);
            EXPECT_TRUE(platform::IsJpegWorkRefusal(read.failure)) << read.failure;
            EXPECT_NE(read.failure.find("more than 1000 application segments"), std::string::npos)
                << read.failure;
            EXPECT_EQ(read.nanoseconds, 0) << "the codec was started";
        }
        EXPECT_NE(RatingReadFailure(path).find("application segments"), std::string::npos)
            << RatingReadFailure(path);
        EXPECT_NE(RatingWriteFailure(path).find("application segments"), std::string::npos)
            << RatingWriteFailure(path);
        EXPECT_FALSE(ReadJPEGHeader(path));
    }

    const std::string profile = ImageHelper::BuildAdobeRGBProfile();
    ASSERT_GT(profile.size(), 255u);
    const std::size_t chunkLength = profile.size() / 255;
    std::string chunks;
    for (std::size_t number = 1; number <= 255; ++number)
        chunks += Segments(1, 0xE2,
                           IccChunk(static_cast<int>(number), 255,
                                    profile.substr((number - 1) * chunkLength,
                                                   number < 255 ? chunkLength : std::string::npos)));
    const std::string xmp = testsupport::MakeXmpApp1(
        "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
        "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
        "<rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmp:Rating='4'/>"
        "</rdf:RDF></x:xmpmeta>");
    const std::string sound = picture.substr(0, 2) + Segments(1, 0xE1, exif) + Segments(1, 0xE1, xmp) +
                              chunks + Segments(platform::kJpegApplicationSegmentLimit - 257 - 1, 0xED) +
                              picture.substr(2);
    testsupport::WriteFile(path, sound);
    for (const auto& read : ReadOnEveryPath(path, sound)) {
        SCOPED_TRACE(read.path);
        EXPECT_EQ(read.verdict, Verdict::Sound) << read.failure;
    }
    JPEGImporterMBS importer;
    importer.File = platform::FolderItem(path);
    importer.ReadProfileData = true;
    ASSERT_TRUE(importer.Import()) << importer.ErrorMessage;
    EXPECT_TRUE(importer.ProfileData == profile) << "the profile's 255 chunks";
    EXPECT_EQ(importer.Orientation, 6);
    EXPECT_EQ(importer.Picture->Width(), 64);
    EXPECT_EQ(RatingReadFailure(path), "");
    XMPData rating(path);
    rating.ReadFile();
    EXPECT_EQ(rating.Rating(), 4);
    EXPECT_EQ(RatingWriteFailure(path), "");
}

// A file whose scans make the codec spend far more than its count of blocks says, arithmetic-coded
// refinements that make it take 63 decisions a block for almost no bytes (legal, and no word from
// the codec: a 6400 x 6400 picture of 120 KB, about a second and a half to read whole; 9000 x 9000
// padded to 1.3 MB, twice that), is stopped for its time on every path, within what a camera's
// photograph of as much work spends; one whose refinement repeats an earlier one is refused at once.
// A file of as many visits of one flat colour reads whole on every path (AFileHasOneVerdict...).
TEST_F(PictureVerdict, AFileWhoseScansCostFarMoreThanAPhotographsIsStoppedOnEveryPath) {
    const struct {
        const char* name;
        std::string bytes;
        const char* refusal;
        bool overspent;
    } cases[] = {
        {"6400 x 6400 in 120 KB", testsupport::CostlyRefinementsJpeg(6400, 6400, 1, 10),
         "took far longer to read", true},
        {"9000 x 9000 padded to 1.3 MB",
         testsupport::CostlyRefinementsJpeg(9000, 9000, 1, 10) + std::string(1'100'000, '\0'),
         "took far longer to read", true},
        {"a refinement repeated",
         testsupport::WithScansRepeated(testsupport::CostlyRefinementsJpeg(2000, 2000, 1, 1), 4),
         "again where they were refined already", false},
    };
    const auto path = Path("costly.jpg");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::WriteFile(path, c.bytes);
        for (const auto& read : ReadOnEveryPath(path, c.bytes)) {
            SCOPED_TRACE(read.path);
            EXPECT_EQ(read.verdict, Verdict::Refused);
            EXPECT_TRUE(platform::IsJpegWorkRefusal(read.failure)) << read.failure;
            EXPECT_NE(read.failure.find(c.refusal), std::string::npos) << read.failure;
            EXPECT_EQ(read.overspent, c.overspent);
            // Stopped at the first reading of its time past what it may spend: one interval of
            // readings later at most.
            EXPECT_LE(read.nanoseconds, platform::JpegDecodeTimeAllowed(read.progress) + 50'000'000);
            EXPECT_LT(read.peakMegabytes, 300);
        }
    }
}

// A damaged file whose picture is read again as the file cut before its damage holds one picture
// at a time: a flat 8000 x 8000 gray file cut at 40 % of its scan and followed by its own frame
// again, which the codec fails on after every row was made, is read as damaged by the import and
// the export, and by the decoders of downloads and stored pictures, in the memory of one picture.
TEST_F(PictureVerdict, AFileReadAgainBeforeItsDamageHoldsOnePictureAtATime) {
    const std::string replica = testsupport::WithFrameAgainAfterCut(
        testsupport::FlatGreyJpeg(testsupport::FlatJpegLayout::GrayBaseline, 8000, 8000), 0.4);
    const auto path = Path("cut.jpg");
    testsupport::WriteFile(path, replica);
    // First, while the process has held little: the download decoder's picture of 244 MB is made
    // whole before its rows are written, so the picture of a second attempt made while the first's
    // is held shows in the address space, not in the resident set.
    const long before = testsupport::AddressSpacePeakMegabytes();
    EXPECT_TRUE(platform::Picture::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(replica.data()), replica.size())));
    EXPECT_LT(testsupport::AddressSpacePeakMegabytes() - before, 300);
    // (Their resident sets say little here: the sanitizers keep what is let go, or shadow what is
    // written.)
    for (const auto& read : ReadOnEveryPath(path, replica)) {
        SCOPED_TRACE(read.path);
        EXPECT_NE(read.verdict, Verdict::Refused) << read.failure;
        if (read.path == std::string("import") || read.path == std::string("full-size load"))
            EXPECT_EQ(read.verdict, Verdict::Damaged);
    }
}

// Camera-like photographs (broad gradients under a sensor's grain, which the codec cannot squeeze)
// of every layout cameras and editors write, and arithmetic-coded ones, whose entropy coding costs
// the most a byte, read whole on every path, far inside what their decoding may spend.
TEST_F(PictureVerdict, CameraLikePhotographsOfEveryLayoutReadWholeOnEveryPath) {
    struct Layout {
        const char* name;
        int lumaH = 2;
        int lumaV = 2;
        int components = 3;
        bool progressive = false;
        bool arithmetic = false;
        int restartRows = 0;
        int quality = 90;
    };
    const Layout layouts[] = {
        {"baseline 4:2:0"},
        {"baseline 4:2:2 with restarts", 2, 1, 3, false, false, 4},
        {"baseline 4:4:4 at quality 97", 1, 1, 3, false, false, 0, 97},
        {"progressive 4:2:0", 2, 2, 3, true},
        {"progressive 4:4:4 at quality 97", 1, 1, 3, true, false, 0, 97},
        {"gray", 1, 1, 1},
        {"progressive gray", 1, 1, 1, true},
        {"CMYK", 1, 1, 4},
        {"arithmetic-coded 4:2:0", 2, 2, 3, false, true},
        {"arithmetic-coded progressive 4:4:4 at quality 97", 1, 1, 3, true, true, 0, 97},
    };
    const auto path = Path("camera.jpg");
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        auto photo = testsupport::CameraLikeFixture(3000, 2000);
        photo.lumaH = layout.lumaH;
        photo.lumaV = layout.lumaV;
        photo.components = layout.components;
        photo.progressive = layout.progressive;
        photo.arithmetic = layout.arithmetic;
        photo.restartRows = layout.restartRows;
        photo.quality = layout.quality;
        photo.app1 = {testsupport::MakeExif(6, "2023:05:01 10:00:00")};
        const std::string bytes = testsupport::MakeFixtureJpeg(photo);
        testsupport::WriteFile(path, bytes);
        for (const auto& read : ReadOnEveryPath(path, bytes)) {
            SCOPED_TRACE(read.path);
            EXPECT_EQ(read.verdict, Verdict::Sound) << read.failure;
            EXPECT_FALSE(read.overspent);
            ASSERT_TRUE(read.picture);
            EXPECT_EQ(std::max(read.picture->Width(), read.picture->Height()) * 2,
                      std::min(read.picture->Width(), read.picture->Height()) * 3);
        }
    }
}
