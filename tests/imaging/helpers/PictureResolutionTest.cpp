// The resolution a picture file declares for its print, read from its own bytes: JFIF in inches
// or centimetres, else EXIF, and a PNG's pHYs; nothing where the file says none.
#include "imaging/helpers/PictureResolution.h"
#include "imaging/helpers/LargePictureObject.h"
#include "imaging/helpers/PngExporter.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "support/TempHome.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

std::string Jpeg(int unit, int density, const std::string& exif = {}) {
    testsupport::FixtureJpeg photo;
    photo.densityUnit = unit;
    photo.xDensity = density;
    photo.yDensity = density;
    if (!exif.empty())
        photo.app1 = {exif};
    return testsupport::MakeFixtureJpeg(photo);
}

std::string Png(int resolution) {
    const testsupport::TempHome home;
    const auto file = home.Root() / "cover.png";
    PngExporter writer;
    writer.SaveFile(platform::FolderItem(file),
                    std::make_shared<ImageHelper::LargePictureObject>(*platform::Picture::Create(12, 6, 32)),
                    resolution);
    return testsupport::ReadFile(file);
}

TEST(PictureResolution, TheFilesOwnDensityIsRead) {
    testsupport::ExifFields camera;
    camera.resolution = 240;
    const auto exif = testsupport::MakeExif(camera);
    const struct {
        const char* what;
        std::string bytes;
        std::optional<int> dpi;
    } cases[] = {
        {"JFIF in inches", Jpeg(1, 300), 300},
        {"JFIF in centimetres", Jpeg(2, 118), 300},
        {"JFIF of an aspect ratio, EXIF in inches", Jpeg(0, 1, exif), 240},
        {"JFIF in inches before EXIF", Jpeg(1, 600, exif), 600},
        {"JFIF of an aspect ratio only", Jpeg(0, 1), std::nullopt},
        {"a PNG at 300", Png(300), 300},
        {"a PNG without pHYs", Png(0), std::nullopt},
        {"a JPEG cut in its JFIF header", Jpeg(1, 300).substr(0, 12), std::nullopt},
        {"not a picture", "Cover template", std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImageHelper::DeclaredResolution(c.bytes), c.dpi) << c.what;
}

} // namespace
