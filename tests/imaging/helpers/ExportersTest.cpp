#include "core/types/FException.h"
#include "core/types/GlobalDefs.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/ExportType.h"
#include "imaging/helpers/JPEGExporterMBS.h"
#include "imaging/helpers/JpgExporter.h"
#include "imaging/helpers/PngExporter.h"
#include "platform/Encoding.h"
#include "platform/Picture.h"
#include "support/Colours.h"
#include "support/RunProgram.h"
#include "support/TempHome.h"
#include "support/media/JpegFiles.h"
#include "support/media/PngFiles.h"

#include <gtest/gtest.h>

#include <png.h>

#include <span>

using ImageHelper::LargePictureObject;
using testsupport::Near;
using testsupport::ReadFile;
using testsupport::ReadJpeg;

namespace {

using testsupport::kBlue;
using testsupport::kRed;

// A minimal EXIF block: big-endian TIFF header and one empty directory.
const std::string kExif = std::string("Exif\0\0MM\0*\0\0\0\x08\0\0\0\0\0\0", 20);
const std::string kXmp =
    R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"><rdf:Description rdf:about="" xmlns:xmp="http://ns.adobe.com/xap/1.0/" xmp:Rating="4"/></rdf:RDF></x:xmpmeta>)";

// Left half red, right half blue.
// Left half red, right half blue; in a file-backed picture when asked.
std::shared_ptr<LargePictureObject> TwoColours(int width, int height, bool alpha, bool inFile = false) {
    auto picture =
        inFile ? std::make_shared<LargePictureObject>(ImageHelper::PixelStore::Create(
                     width, height, alpha ? ImageHelper::ImageFormatRGBA : ImageHelper::ImageFormatRGB, true))
               : ImageHelper::CreateLargePicture(width, height, alpha);
    picture->SetForeColor(kRed);
    picture->FillRect(0, 0, width / 2, height);
    picture->SetForeColor(kBlue);
    picture->FillRect(width / 2, 0, width - width / 2, height);
    return picture;
}

class Exporters : public testing::Test {
protected:
    std::filesystem::path Folder() const { return mHome.Documents(); }
    platform::FolderItem FileNamed(const std::string& name) const {
        return platform::FolderItem(Folder() / name);
    }
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Folder()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void SetUp() override { std::filesystem::create_directories(Folder()); }

    testsupport::TempHome mHome;
};

} // namespace

TEST_F(Exporters, JpegCarriesProfileMetadataAndDensityAndStreamsAFileBackedPicture) {
    auto picture = TwoColours(6100, 40, false, true); // rows come from the mapped file
    ASSERT_TRUE(picture->MBSPicture()->IsMapping());
    JpgExporter exporter;
    exporter.ExifData = kExif;
    exporter.XMPData = kXmp;
    exporter.Quality = 90;
    exporter.SaveFile(FileNamed("001-002.jpg"), picture, 300);

    const auto jpeg = ReadJpeg(ReadFile(Folder() / "001-002.jpg"));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->width, 6100);
    EXPECT_EQ(jpeg->height, 40);
    EXPECT_EQ(jpeg->densityUnit, 1);
    EXPECT_EQ(jpeg->xDensity, 300);
    EXPECT_EQ(jpeg->yDensity, 300);
    ASSERT_FALSE(SRGBProfile().empty());
    EXPECT_EQ(jpeg->iccProfile, SRGBProfile());
    EXPECT_EQ(exporter.GetProfile(), SRGBProfile());
    EXPECT_EQ(jpeg->app1, (std::vector<std::string>{kExif, testsupport::MakeXmpApp1(kXmp)}));
    EXPECT_TRUE(Near(jpeg->Pixel(100, 20), kRed, 8));
    EXPECT_TRUE(Near(jpeg->Pixel(6000, 39), kBlue, 8));
    EXPECT_EQ(exporter.FileNames, (std::vector<std::string>{"001-002.jpg"}));
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"001-002.jpg"}));
}

TEST_F(Exporters, LargeJpegCompressedInBandsMatchesOneWrittenRowByRow) {
    // A picture in memory is compressed in bands side by side and joined with restart markers;
    // the same pixels in a file-backed picture go row by row through one compressor. 1000 rows
    // make 32 bands, the last shorter, and the restart markers wrap round their eight numbers.
    const int width = 1601, height = 1000;
    const auto make = [&](bool inFile) {
        auto picture = std::make_shared<LargePictureObject>(
            ImageHelper::PixelStore::Create(width, height, ImageHelper::ImageFormatRGB, inFile));
        for (int y = 0; y < height; ++y) {
            std::uint8_t* row = picture->MBSPicture()->PixelRow(y);
            for (int x = 0; x < width; ++x, row += 3) {
                row[0] = static_cast<std::uint8_t>(x * 255 / width);
                row[1] = static_cast<std::uint8_t>((x * y) % 251);
                row[2] = static_cast<std::uint8_t>(y * 255 / height);
            }
        }
        return picture;
    };
    for (const auto& [name, inFile] : {std::pair{"banded.jpg", false}, std::pair{"rows.jpg", true}}) {
        JpgExporter exporter;
        exporter.ExifData = kExif;
        exporter.XMPData = kXmp;
        exporter.Quality = 90;
        exporter.SaveFile(FileNamed(name), make(inFile), 300);
    }
    const std::string banded = ReadFile(Folder() / "banded.jpg");
    const std::string rows = ReadFile(Folder() / "rows.jpg");
    auto headers = testsupport::JpegParts(rows);
    auto bandedHeaders = testsupport::JpegParts(banded);
    ASSERT_FALSE(headers.empty());
    ASSERT_FALSE(bandedHeaders.empty());
    headers.pop_back(); // the scans differ by their restart markers
    bandedHeaders.pop_back();
    ASSERT_EQ(bandedHeaders.size(), headers.size() + 1);
    EXPECT_EQ(bandedHeaders.back().marker, 0xDD); // the restart interval, just before the scan
    bandedHeaders.pop_back();
    EXPECT_EQ(bandedHeaders, headers);
    const auto a = ReadJpeg(banded);
    const auto b = ReadJpeg(rows);
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(a->width, width);
    EXPECT_EQ(a->height, height);
    EXPECT_EQ(a->iccProfile, SRGBProfile());
    EXPECT_TRUE(a->rgb == b->rgb);
    const auto decoded = platform::Picture::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(banded.data()), banded.size()));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Height(), height);
    EXPECT_EQ(decoded->Pixel(800, 999) & 0xFFFFFF, b->Pixel(800, 999));
}

TEST_F(Exporters, JpegReadsBackInAnOutsideInspector) {
    if (!testsupport::RunProgram({"identify", "-version"}))
        GTEST_SKIP() << "identify is not installed";
    JpgExporter exporter;
    exporter.ExifData = kExif;
    exporter.XMPData = kXmp;
    exporter.SaveFile(FileNamed("page.jpg"), TwoColours(200, 100, false), 300);
    const auto report = testsupport::RunProgram({"identify", "-verbose", (Folder() / "page.jpg").string()});
    ASSERT_TRUE(report);
    EXPECT_NE(report->find("Resolution: 300x300"), std::string::npos) << *report;
    EXPECT_NE(report->find("Units: PixelsPerInch"), std::string::npos);
    EXPECT_NE(report->find("Profile-icc"), std::string::npos);
    EXPECT_NE(report->find("Profile-exif"), std::string::npos);
    EXPECT_NE(report->find("Profile-xmp"), std::string::npos);
}

// The EXIF copied from a photograph describes the picture written: upright, at the export's
// density and size, without the photograph's thumbnail; inspectors read the density written. The
// other fields (the capture date) stay.
TEST_F(Exporters, CopiedExifDescribesThePictureWritten) {
    if (!testsupport::RunProgram({"exiftool", "-ver"}) || !testsupport::RunProgram({"identify", "-version"}))
        GTEST_SKIP() << "exiftool or identify is not installed";
    testsupport::ExifFields camera{.orientation = 6,
                                   .dateTimeOriginal = "2024:06:01 14:00:00",
                                   .resolution = 72,
                                   .imageWidth = 4000,
                                   .imageHeight = 3000,
                                   .pixelWidth = 4000,
                                   .pixelHeight = 3000,
                                   .thumbnail = true};
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        camera.bigEndian = bigEndian;
        JpgExporter exporter;
        exporter.ExifData = testsupport::MakeExif(camera);
        exporter.SaveFile(FileNamed("photo.jpg"), TwoColours(200, 100, false), 300);
        const std::string path = (Folder() / "photo.jpg").string();
        const auto identify = testsupport::RunProgram({"identify", "-verbose", path});
        ASSERT_TRUE(identify);
        EXPECT_NE(identify->find("Resolution: 300x300"), std::string::npos) << *identify;
        const auto exif = testsupport::RunProgram(
            {"exiftool", "-n", "-s", "-s", "-s", "-IFD0:Orientation", "-IFD0:XResolution",
             "-IFD0:YResolution", "-IFD0:ResolutionUnit", "-IFD0:ImageWidth", "-IFD0:ImageHeight",
             "-ExifIFD:ExifImageWidth", "-ExifIFD:ExifImageHeight", "-ExifIFD:DateTimeOriginal",
             "-IFD1:XResolution", path});
        ASSERT_TRUE(exif);
        EXPECT_EQ(*exif, "1\n300\n300\n2\n200\n100\n200\n100\n2024:06:01 14:00:00\n");
    }
}

// A JPEG has no transparency: what shows through a picture written as one is white, as on the
// paper of a print, whatever colour its see-through pixels hold.
TEST_F(Exporters, TransparentPartsOfAJpegAreWhite) {
    auto picture = ImageHelper::CreateLargePicture(40, 20, true);
    picture->MBSPicture()->FillRect(0);                   // black...
    picture->MBSPicture()->AlphaChannel()->FillRect(255); // ...and see-through
    picture->SetForeColor(kRed);
    picture->FillRect(0, 0, 10, 20);
    picture->SetForeColor(0x80FF0000); // half-transparent red
    picture->FillRect(10, 0, 10, 20);
    JpgExporter exporter;
    exporter.SaveFile(FileNamed("page.jpg"), picture, 300);
    const auto jpeg = ReadJpeg(ReadFile(Folder() / "page.jpg"));
    ASSERT_TRUE(jpeg);
    EXPECT_TRUE(Near(jpeg->Pixel(4, 10), kRed, 8));
    EXPECT_TRUE(Near(jpeg->Pixel(15, 10), 0xFF7F7F, 8));
    EXPECT_TRUE(Near(jpeg->Pixel(32, 10), 0xFFFFFF, 8));
}

TEST_F(Exporters, JpegWithoutProfileOrMetadataHasNone) {
    JpgExporter exporter;
    exporter.ColorProfile.clear();
    exporter.SaveFile(FileNamed("plain.jpg"), TwoColours(50, 50, true), 72);
    const auto jpeg = ReadJpeg(ReadFile(Folder() / "plain.jpg"));
    ASSERT_TRUE(jpeg);
    EXPECT_TRUE(jpeg->iccProfile.empty());
    EXPECT_TRUE(jpeg->app1.empty());
    EXPECT_EQ(jpeg->xDensity, 72);
}

TEST_F(Exporters, EncodedJpegIsTheBase64TextOfTheSameJpegOnOneLine) {
    auto picture = TwoColours(64, 32, false);
    JpgExporter plain;
    plain.SaveFile(FileNamed("plain.jpg"), picture, 300);
    JpgExporter encoded;
    encoded.Encrypt = true;
    encoded.SaveFile(FileNamed("encoded.jpg"), picture, 300);
    EXPECT_TRUE(encoded.Encrypted());
    EXPECT_FALSE(plain.Encrypted());
    const std::string text = ReadFile(Folder() / "encoded.jpg");
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(platform::DecodeBase64(text), ReadFile(Folder() / "plain.jpg"));
}

TEST_F(Exporters, FailedJpegIsReportedAndLeavesNoPartialFile) {
    testsupport::WriteFile(Folder() / "old.jpg", "previous export");
    JpgExporter exporter;
    exporter.XMPData = std::string(70000, 'x'); // more than one segment holds
    try {
        exporter.SaveFile(FileNamed("old.jpg"), TwoColours(40, 40, false), 300);
        ADD_FAILURE() << "the write was reported as done";
    } catch (const FException& e) {
        // In the photographer's words; the writer's code and text are for the log.
        EXPECT_EQ(e.Message(), JpgExporter::kNotEncoded);
    }
    EXPECT_EQ(ReadFile(Folder() / "old.jpg"), "previous export");

    EXPECT_THROW(exporter.SaveFile(platform::FolderItem(Folder() / "missing" / "new.jpg"),
                                   TwoColours(40, 40, false), 300),
                 FException);
    EXPECT_EQ(exporter.FileNames, (std::vector<std::string>{"old.jpg", "new.jpg"}));
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"old.jpg"}));

    EXPECT_THROW(exporter.SaveFile(FileNamed("none.jpg"), nullptr, 300), FException);
    EXPECT_EQ(exporter.FileNames.size(), 2u);
}

TEST_F(Exporters, PngCarriesAlphaProfileAndResolution) {
    auto picture = TwoColours(30, 10, true);
    picture->SetForeColor(0x80FF0000);
    picture->MBSPicture()->AlphaChannel()->FillRect(0, 5, 30, 5, 255); // lower half transparent
    picture->FillRect(0, 5, 10, 5);                                    // half-transparent red there
    PngExporter exporter;
    EXPECT_FALSE(exporter.Encrypted());
    exporter.SaveFile(FileNamed("page.png"), picture, 300);
    const auto png = *testsupport::ReadPng(testsupport::ReadFile(Folder() / "page.png"));
    EXPECT_EQ(png.width, 30);
    EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_RGB_ALPHA);
    EXPECT_EQ(png.iccProfile, SRGBProfile());
    EXPECT_EQ(png.unit, PNG_RESOLUTION_METER);
    EXPECT_EQ(png.xPerMetre, 11811u); // 300 dots per inch
    EXPECT_EQ(png.yPerMetre, 11811u);
    ASSERT_EQ(png.rows.size(), 10u);
    EXPECT_EQ(std::vector<int>(png.rows[0].begin(), png.rows[0].begin() + 4),
              (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(std::vector<int>(png.rows[9].begin() + 29 * 4, png.rows[9].begin() + 30 * 4),
              (std::vector<int>{0, 0, 255, 0}));
    EXPECT_EQ(std::vector<int>(png.rows[7].begin(), png.rows[7].begin() + 4),
              (std::vector<int>{255, 0, 0, 127}));
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"page.png"}));
}

TEST_F(Exporters, OpaquePngIsWrittenWithoutAlpha) {
    PngExporter exporter;
    exporter.ColorProfile.clear();
    exporter.SaveFile(FileNamed("page.png"), TwoColours(6100, 4, false), 0);
    const auto png = *testsupport::ReadPng(testsupport::ReadFile(Folder() / "page.png"));
    EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_RGB);
    EXPECT_TRUE(png.iccProfile.empty());
    EXPECT_EQ(png.unit, -1); // no resolution asked for, none written
    ASSERT_EQ(png.rows.size(), 4u);
    EXPECT_EQ(std::vector<int>(png.rows[3].begin() + 6099 * 3, png.rows[3].end()),
              (std::vector<int>{0, 0, 255}));
}

namespace {

// Hands over rows until `failAt`, then stops or raises.
class FailingWriter : public ImageHelper::JPEGExporterMBS {
public:
    int failAt = 0;
    bool raise = false;

protected:
    const std::uint8_t* Event_GetRowData(int row) override {
        if (row == failAt) {
            if (raise)
                throw FException("the picture went away");
            return nullptr;
        }
        mRow.assign(64 * 3, 0x80);
        return mRow.data();
    }

private:
    std::vector<std::uint8_t> mRow;
};

} // namespace

TEST_F(Exporters, WriterStoppedMidwayRemovesItsFileAndKeepsTheOldOne) {
    testsupport::WriteFile(Folder() / "page.jpg", "previous export");
    for (const bool raise : {false, true}) {
        FailingWriter writer;
        writer.failAt = 20;
        writer.raise = raise;
        writer.File = Folder() / "page.jpg";
        if (raise) {
            EXPECT_THROW(writer.ExportRGBwithRowDataEvent(64, 48, 64 * 3), FException);
        } else {
            writer.ExportRGBwithRowDataEvent(64, 48, 64 * 3);
            EXPECT_EQ(writer.ErrorCode, ImageHelper::JPEGExporterMBS::kNoRowData);
            EXPECT_EQ(writer.ErrorMessage, "No pixels for row 20");
        }
        EXPECT_EQ(ReadFile(Folder() / "page.jpg"), "previous export");
        EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"page.jpg"}));
    }
}

TEST_F(Exporters, WriterWithoutFileLeavesTheJpegInData) {
    FailingWriter writer;
    writer.failAt = -1;
    writer.Quality = 250; // out of range: the best quality
    writer.ExportRGBwithRowDataEvent(64, 48, 64 * 3);
    ASSERT_EQ(writer.ErrorCode, 0) << writer.ErrorMessage;
    const auto jpeg = ReadJpeg(writer.Data);
    ASSERT_TRUE(jpeg);
    EXPECT_TRUE(Near(jpeg->Pixel(10, 10), 0x808080, 1));

    writer.ExportRGBwithRowDataEvent(0, 48, 0);
    EXPECT_EQ(writer.ErrorCode, ImageHelper::JPEGExporterMBS::kInvalidSize);
    EXPECT_TRUE(writer.Data.empty());
}

TEST(ExportType, StoredValuesNeverChange) {
    EXPECT_EQ(GlobalDefs::ToInt(GlobalDefs::EnumExportType::DirectOrder), 5);
}
