// The exported collage carries the collage's look: the JPEG file written for a collage of
// photographs shows the colour bar the photographer switched on, and the progress window's
// preview shows it too.
#include "ExportFixture.h"

#include "canvas/design/OrvixCanvas.h"
#include "collage/model/Collage.h"
#include "collage/model/CollageModelRegistration.h"
#include "collage/model/CollagePage.h"
#include "export/collage/BCExportWindow.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/JpgExporter.h"
#include "looks/drawing/BranderLookServices.h"
#include "model/dropzones/DropZone.h"
#include "model/page/PageWrite.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/BranderRecords.h"
#include "platform/Picture.h"
#include "support/Colours.h"
#include "support/FakeClock.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace bc_export_look_test {

using exportfixtures::ExportTest;

constexpr std::uint32_t kBarColour = 0xD02090;

class BCExportLookTest : public ExportTest {
protected:
    BCExportLookTest() {
        RegisterCollageModel(ProjectManager::Instance());
        BranderLookServices::Register();
    }

    // A collage set "Beach" of one collage of four photographs, each a file of its own in grey
    // tones, current in the project manager; its look shows an opaque bar of kBarColour.
    std::shared_ptr<Collage> Shoot() {
        const auto photos = home.Root() / "photos";
        std::filesystem::create_directories(photos);
        auto collage = std::make_shared<Collage>(PersistenceManager::Instance(), Guid(), "Beach");
        auto page = std::make_shared<CollagePage>(PersistenceManager::Instance(), collage->Id());
        auto zone = DropZone::Create(page->Engine(), 0, 0, 1, 1, page->Id());
        zone->SetLineStyle(GlobalDefs::EnumLineStyles::Rows, {});
        for (int i = 0; i < 4; ++i) {
            testsupport::FixtureJpeg photo;
            photo.width = i == 1 ? 120 : 180;
            photo.height = i == 1 ? 180 : 120;
            photo.pixel = [i](int x, int y) {
                const std::uint32_t grey = (x + y + i * 40) & 0xFF;
                return grey << 16 | grey << 8 | grey;
            };
            const std::string name = "IMG_" + std::to_string(2000 + i) + ".jpg";
            testsupport::WriteFixtureJpeg(photos / name, photo);
            auto image = std::make_shared<Image>(PersistenceManager::Instance(),
                                                 platform::Picture::Create(photo.width, photo.height, 32),
                                                 name, (photos / name).string(), std::nullopt);
            image->SetOriginalSize(photo.width, photo.height);
            ProjectManager::Instance().ImageRecords().AddImage(image);
            zone->AddImage(image, {});
        }
        page->SetDZ(zone, {});
        auto& look = *page->Look();
        look.BarColor = Color(kBarColour);
        look.ShowBar = true;
        collage->Pages.push_back(page);
        collage->SetPageIndexProperties();
        ProjectManager::Instance().SetCurrentCollage(collage);
        return collage;
    }

    static std::string Bytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    testsupport::FileImageServices imageFiles;
    testsupport::TimerPump pump;
};

TEST_F(BCExportLookTest, TheExportedJpegShowsTheCollagesColourBar) {
    const auto collage = Shoot();
    auto writer = std::make_shared<JpgExporter>();
    writer->Quality = 95;
    writer->ColorProfile = SRGBProfile();
    BCExportWindow window(ProjectManager::Instance(), *write, writer, Folder(), collage->GetPages(), 600);
    window.TimerWorker().SetFolderOpener(RecordingOpener());
    for (int step = 0; step < 50 && !window.IsClosed(); ++step)
        pump.Advance(ExportTimer::kPeriod);
    ASSERT_TRUE(window.IsClosed());
    EXPECT_TRUE(window.TimerWorker().IsComplete());

    const auto jpeg = testsupport::ReadJpeg(Bytes(folderPath / "Beach.jpg"));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->width, 600);
    int bar = 0;
    int grey = 0;
    for (int y = 0; y < jpeg->height; ++y)
        for (int x = 0; x < jpeg->width; ++x) {
            const auto pixel = jpeg->Pixel(x, y);
            bar += testsupport::Near(pixel, kBarColour, 24) ? 1 : 0;
            const int r = static_cast<int>(pixel >> 16 & 0xFF);
            grey += r > 16 && std::abs(r - static_cast<int>(pixel & 0xFF)) < 6 ? 1 : 0;
        }
    // The bar is a tenth of the collage's width high and nearly as wide as the collage.
    EXPECT_GT(bar, 600 * 600 / 10 / 2) << "the colour bar is in the file";
    EXPECT_GT(grey, bar) << "over the photographs";

    ASSERT_TRUE(window.StartImage());
    const auto& preview = *window.StartImage();
    int previewBar = 0;
    for (int y = 0; y < preview.Height(); ++y)
        for (int x = 0; x < preview.Width(); ++x)
            previewBar += testsupport::Near(preview.Pixel(x, y) & 0xFFFFFF, kBarColour, 8) ? 1 : 0;
    EXPECT_GT(previewBar, preview.Width()) << "the preview shows the look as the file has it";
}

} // namespace bc_export_look_test
