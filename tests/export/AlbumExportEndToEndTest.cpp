// From photographs to print files: an album designed automatically from 200 photographs is
// exported behind the progress window, and every spread is a JPEG that libjpeg and ImageMagick
// read at 300 dots per inch with the sRGB profile embedded.
#include "ExportFixture.h"

#include "album/autodesign/AutoDesignRun.h"
#include "album/model/Album.h"
#include "album/model/AlbumModelRegistration.h"
#include "album/model/AlbumPage.h"
#include "core/extensions/ImageRecordExtensions.h"
#include "core/math/Random.h"
#include "export/album/AlbumExportWindow.h"
#include "imaging/helpers/ColorProfiles.h"
#include "imaging/helpers/JpgExporter.h"
#include "model/catalogue/ImageGroup.h"
#include "model/dropzones/DropZone.h"
#include "model/page/CanvasText.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/PrintSize.h"
#include "platform/Picture.h"
#include "platform/Thread.h"
#include "support/CoresNarrowed.h"
#include "support/FakeClock.h"
#include "support/RunProgram.h"
#include "support/TestFont.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using exportfixtures::ExportTest;

class AlbumExportEndToEnd : public ExportTest {
protected:
    AlbumExportEndToEnd() {
        RegisterAlbumModel(ProjectManager::Instance());
        ProjectManager::Instance().SetPrintSizeLookup([](const Guid&) { return nullptr; });
        Random::SetShared(std::make_shared<Random>(20261217));
        ImageGroupManager::Instance().Initialized = true;
        Extensions::SetManagedKeywordLookup([](Extensions::ManagedKeyword) { return std::optional<Guid>(); });
    }
    ~AlbumExportEndToEnd() override {
        Extensions::SetManagedKeywordLookup(nullptr);
        Random::SetShared(nullptr);
    }

    // 200 photographs over four days, each a file of its own with its own colours.
    void Shoot() {
        const auto photos = home.Root() / "photos";
        std::filesystem::create_directories(photos);
        constexpr std::int64_t kFirstDay = 1767225600; // 1 January 2026
        for (int i = 0; i < 200; ++i) {
            testsupport::FixtureJpeg photo;
            photo.width = i % 3 == 0 ? 120 : 180;
            photo.height = i % 3 == 0 ? 180 : 120;
            photo.pixel = [i](int x, int y) {
                return static_cast<std::uint32_t>(((x * 7 + i) & 0xFF) << 16 | ((y * 5 + i * 3) & 0xFF) << 8 |
                                                  (i * 11 & 0xFF));
            };
            const std::string name = "IMG_" + std::to_string(1000 + i) + ".jpg";
            testsupport::WriteFixtureJpeg(photos / name, photo);
            auto proxy = platform::Picture::Create(photo.width, photo.height, 32);
            auto image = std::make_shared<Image>(
                PersistenceManager::Instance(), proxy, name, (photos / name).string(),
                Date::FromUnixSeconds(kFirstDay + (i / 50) * 86400 + 36000 + i * 120));
            image->SetOriginalSize(photo.width, photo.height);
            image->SetRating(i % 6);
            ProjectManager::Instance().ImageRecords().AddImage(image);
        }
    }

    // The current album: one spread of width x height inches at 100 dots per inch whose zone holds
    // the photograph of that file (pixelWidth x pixelHeight) where the automatic layout puts it.
    // The spread, and the layout's zone.
    std::pair<std::shared_ptr<AlbumPage>, std::shared_ptr<DropZone>>
    OnePhotoAlbum(const std::filesystem::path& file, int pixelWidth, int pixelHeight, double width,
                  double height) {
        auto size = std::make_shared<PrintSize>(PersistenceManager::Instance());
        size->SetDpi(100);
        size->SetWidth(width);
        size->SetHeight(height);
        auto album = std::make_shared<Album>(PersistenceManager::Instance());
        album->SetPrintSize(size);
        ProjectManager::Instance().SetCurrentAlbum(album);
        auto image = std::make_shared<Image>(PersistenceManager::Instance(),
                                             platform::Picture::Create(pixelWidth, pixelHeight, 32),
                                             file.filename().string(), file.string(), std::nullopt);
        image->SetOriginalSize(pixelWidth, pixelHeight);
        auto page = std::make_shared<AlbumPage>(PersistenceManager::Instance(), album->Id());
        auto zone = std::make_shared<DropZone>(PersistenceManager::Instance());
        zone->AddImage(image, {});
        zone->SetPageId(page->Id(), {});
        page->AddChild(zone, {});
        album->InsertPage(album->Pages.size(), page);
        album->SetPageIndexProperties();
        page->AutoSelectLayout(image, false, false);
        for (const auto& item : page->Children())
            if (auto laidOut = std::dynamic_pointer_cast<DropZone>(item))
                zone = laidOut;
        return {page, zone};
    }

    // The current album's pages exported into an emptied folder as JPEGs at quality 100 in the
    // profile, behind the progress window; the first spread's file as read back.
    std::optional<testsupport::JpegContents> ExportFirstSpread(const std::string& profile) {
        std::filesystem::remove_all(folderPath);
        std::filesystem::create_directories(folderPath);
        auto writer = std::make_shared<JpgExporter>();
        writer->ColorProfile = profile;
        writer->Quality = 100;
        testsupport::TimerPump pump;
        AlbumExportWindow window(ProjectManager::Instance(), *write, writer, Folder(),
                                 ProjectManager::Instance().CurrentAlbum()->GetPages(), false, false, false);
        window.TimerWorker().SetFolderOpener(RecordingOpener());
        for (int step = 0; step < 20 && !window.IsClosed(); ++step)
            pump.Advance(ExportTimer::kPeriod);
        EXPECT_TRUE(window.IsClosed());
        return testsupport::ReadJpeg(testsupport::ReadFile(folderPath / "001-002.jpg"));
    }

    testsupport::FileImageServices imageFiles;
};

TEST_F(AlbumExportEndToEnd, ADesignedAlbumBecomesPrintFilesAt300DpiWithTheirProfile) {
    Shoot();
    auto size = std::make_shared<PrintSize>(PersistenceManager::Instance());
    size->SetDpi(300);
    size->SetWidth(4);
    size->SetHeight(2);
    auto album = std::make_shared<Album>(PersistenceManager::Instance());
    album->SetPrintSize(size);
    ProjectManager::Instance().SetCurrentAlbum(album);

    const auto result = AutoDesignRun::Design(
        ProjectManager::Instance(), *album,
        {40, 200, AutoDesignRun::Style::Album, AutoDesignRun::AspectRatios::Mixed, nullptr},
        [] { return true; });
    ASSERT_EQ(result.Status, AutoDesignRun::Outcome::Designed);
    const auto pages = album->GetPages();
    ASSERT_EQ(pages.size(), 20u);

    auto writer = std::make_shared<JpgExporter>();
    writer->ColorProfile = SRGBProfile();
    writer->Quality = 90;
    testsupport::TimerPump pump;
    AlbumExportWindow window(ProjectManager::Instance(), *write, writer, Folder(), pages, false, false,
                             false);
    window.TimerWorker().SetFolderOpener(RecordingOpener());
    for (int step = 0; step < 100 && !window.IsClosed(); ++step)
        pump.Advance(ExportTimer::kPeriod);
    ASSERT_TRUE(window.IsClosed());
    EXPECT_TRUE(window.TimerWorker().IsComplete());
    EXPECT_TRUE(dialogs->ShownDialogs().empty());

    for (int spread = 0; spread < 20; ++spread) {
        const std::string name =
            AlbumExportTimer::CreateFileName(std::to_string(2 * spread + 1), std::to_string(2 * spread + 2));
        const auto path = folderPath / name;
        const auto jpeg = testsupport::ReadJpeg(testsupport::ReadFile(path));
        ASSERT_TRUE(jpeg) << name;
        EXPECT_EQ(jpeg->width, pages[static_cast<std::size_t>(spread)]->GetWidth()) << name;
        EXPECT_EQ(jpeg->densityUnit, 1) << name;
        EXPECT_EQ(jpeg->xDensity, 300) << name;
        EXPECT_EQ(jpeg->yDensity, 300) << name;
        EXPECT_EQ(jpeg->iccProfile, SRGBProfile()) << name;
        // A designed spread shows photographs, not only its white ground.
        std::set<std::uint32_t> colours;
        for (int x = 0; x < jpeg->width; x += 37)
            colours.insert(jpeg->Pixel(x, jpeg->height / 2) & 0xF0F0F0);
        EXPECT_GT(colours.size(), 3u) << name;
    }
    const auto identified = testsupport::RunProgram(
        {"identify", "-format", "%x %y %U %[profile:icc]", (folderPath / "001-002.jpg").string()});
    if (!identified)
        GTEST_SKIP() << "ImageMagick's identify is not installed";
    EXPECT_NE(identified->find("300 300 PixelsPerInch"), std::string::npos) << *identified;
    EXPECT_NE(identified->find("sRGB"), std::string::npos) << *identified;
}

// A print export in Adobe RGB (1998) holds Adobe RGB pixels, not sRGB ones under an Adobe RGB
// label: a flat patch of a photograph, untagged (taken as sRGB) or tagged sRGB, comes out as
// LittleCMS itself converts the patch's colour, within one level after JPEG decoding.
TEST_F(AlbumExportEndToEnd, AnAdobeRgbExportHoldsThePhotographsConvertedToAdobeRgb) {
    struct Case {
        const char* name;
        std::string profile;
    };
    const Case cases[] = {{"untagged", ""}, {"tagged sRGB", SRGBProfile()}};
    const auto photos = home.Root() / "patches";
    std::filesystem::create_directories(photos);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::FixtureJpeg patch;
        patch.width = 300;
        patch.height = 150;
        patch.quality = 100;
        patch.icc = c.profile;
        patch.pixel = [](int, int) { return 0x3C9A2Fu; };
        const auto file = photos / (std::string(c.name) + ".jpg");
        testsupport::WriteFixtureJpeg(file, patch);
        const auto decoded = testsupport::ReadJpeg(testsupport::ReadFile(file));
        ASSERT_TRUE(decoded);
        const std::uint32_t source = decoded->Pixel(150, 75);

        OnePhotoAlbum(file, 300, 150, 3, 1.5);
        const auto exported = ExportFirstSpread(AdobeRGBProfile());
        ASSERT_TRUE(exported);
        EXPECT_EQ(exported->iccProfile, AdobeRGBProfile());
        const std::uint32_t expected =
            testsupport::ConvertWithLittleCms(source, SRGBProfile(), AdobeRGBProfile());
        ASSERT_NE(expected, source) << "the patch must differ between the two profiles";
        const std::uint32_t actual = exported->Pixel(exported->width / 2, exported->height / 2);
        for (const int shift : {16, 8, 0})
            EXPECT_NEAR(static_cast<int>((actual >> shift) & 0xFF),
                        static_cast<int>((expected >> shift) & 0xFF), 1)
                << std::hex << "exported " << actual << ", LittleCMS " << expected << ", source " << source;
    }
}

// A spread exported on every core, its photographs read and resampled to their frames side by
// side, holds exactly the pixels of the same spread exported on one core, where each photograph
// is read and resampled as its frame is drawn: frames panned, zoomed and tilted, one photograph
// stored sideways, one in Adobe RGB (1998), one frame cut by the spread's edge, all shadowed.
TEST_F(AlbumExportEndToEnd, ASpreadExportedOnEveryCoreHoldsThePixelsOfItsExportOnOneCore) {
    if (platform::UsableCores() < 3)
        GTEST_SKIP() << "fewer than three cores";
    const auto photos = home.Root() / "shoot";
    std::filesystem::create_directories(photos);
    struct Frame {
        const char* name;
        double left, top, width, height;
        bool sideways;
        bool adobe;
        double scale, centerX, centerY, tilt;
    };
    const Frame frames[] = {{"IMG_0001.jpg", 0.03, 0.06, 0.28, 0.4, false, false, 1, 0.5, 0.5, 0},
                            {"IMG_0002.jpg", 0.36, 0.06, 0.28, 0.4, false, false, 1.6, 0.3, 0.65, 0},
                            {"IMG_0003.jpg", 0.69, 0.06, 0.2, 0.55, true, false, 1, 0.5, 0.5, 0},
                            {"IMG_0004.jpg", 0.03, 0.54, 0.28, 0.4, false, true, 1.2, 0.6, 0.4, 0},
                            {"IMG_0005.jpg", 0.36, 0.54, 0.28, 0.4, false, false, 1, 0.5, 0.5, 4.5},
                            {"IMG_0006.jpg", 0.8, 0.66, 0.2005, 0.34, false, false, 1, 0.5, 0.5, 0}};
    auto size = std::make_shared<PrintSize>(PersistenceManager::Instance());
    size->SetDpi(100);
    size->SetWidth(16);
    size->SetHeight(8);
    auto album = std::make_shared<Album>(PersistenceManager::Instance());
    album->SetPrintSize(size);
    ProjectManager::Instance().SetCurrentAlbum(album);
    auto page = std::make_shared<AlbumPage>(PersistenceManager::Instance(), album->Id());
    page->SetBackgroundColor(Color(0x00F4F0E8), PageWrite{});
    for (int i = 0; i < static_cast<int>(std::size(frames)); ++i) {
        const auto& frame = frames[i];
        // A camera's stored 1800 x 1200, every photograph its own colours.
        testsupport::FixtureJpeg photo;
        photo.width = 1800;
        photo.height = 1200;
        photo.quality = 92;
        photo.pixel = [i](int x, int y) {
            return static_cast<std::uint32_t>(((x / 3 + y / 7 + i * 40) & 0xFF) << 16 |
                                              ((y / 2 + i * 25) & 0xFF) << 8 |
                                              ((x * y / 97 + i * 13) & 0xFF));
        };
        if (frame.sideways)
            photo.app1.push_back(testsupport::MakeExif(6, ""));
        if (frame.adobe)
            photo.icc = AdobeRGBProfile();
        testsupport::WriteFixtureJpeg(photos / frame.name, photo);
        auto image = std::make_shared<Image>(
            PersistenceManager::Instance(),
            platform::Picture::Create(frame.sideways ? 200 : 300, frame.sideways ? 300 : 200, 32), frame.name,
            (photos / frame.name).string(), std::nullopt);
        image->SetOriginalSize(frame.sideways ? 1200 : 1800, frame.sideways ? 1800 : 1200);
        ProjectManager::Instance().ImageRecords().AddImage(image);
        auto zone = std::make_shared<DropZone>(PersistenceManager::Instance());
        zone->AddImage(image, {});
        zone->SetPageId(page->Id(), {});
        zone->SetLeftPercent(frame.left, {});
        zone->SetTopPercent(frame.top, {});
        zone->SetWidthPercent(frame.width, {});
        zone->SetHeightPercent(frame.height, {});
        zone->SetDropShadowAmount(0.6, {});
        const auto& shown = zone->ImageFrames().front();
        shown->SetScale(frame.scale, {});
        shown->SetCenterX(frame.centerX, {});
        shown->SetCenterY(frame.centerY, {});
        shown->SetTilt(frame.tilt, {});
        page->AddChild(zone, PageWrite{});
    }
    album->InsertPage(album->Pages.size(), page);
    album->SetPageIndexProperties();

    std::optional<testsupport::JpegContents> serial;
    {
        const testsupport::CoresNarrowed oneCore(1);
        ASSERT_TRUE(oneCore.Narrowed());
        serial = ExportFirstSpread(SRGBProfile());
    }
    const auto parallel = ExportFirstSpread(SRGBProfile());
    ASSERT_TRUE(serial);
    ASSERT_TRUE(parallel);
    ASSERT_EQ(parallel->width, serial->width);
    ASSERT_EQ(parallel->height, serial->height);
    EXPECT_TRUE(dialogs->ShownDialogs().empty());
    int differing = 0;
    for (int y = 0; y < serial->height; ++y)
        for (int x = 0; x < serial->width; ++x)
            if (parallel->Pixel(x, y) != serial->Pixel(x, y) && differing++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << parallel->Pixel(x, y)
                              << " on every core, " << serial->Pixel(x, y) << " on one";
    EXPECT_EQ(differing, 0);
    // The spread shows its photographs, not only its paper.
    std::set<std::uint32_t> colours;
    for (int x = 0; x < serial->width; x += 13)
        colours.insert(serial->Pixel(x, serial->height / 4) & 0xF0F0F0);
    EXPECT_GT(colours.size(), 8u);
}

// The longest run along a row of the picture whose pixels are all within `tolerance` of the
// colour in every channel: a place painted in that colour, not a blend at an edge.
int LongestRunOf(const testsupport::JpegContents& picture, std::uint32_t colour, int tolerance) {
    int longest = 0;
    for (int y = 0; y < picture.height; ++y) {
        int run = 0;
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t pixel = picture.Pixel(x, y);
            bool near = true;
            for (const int shift : {16, 8, 0})
                near = near && std::abs(static_cast<int>((pixel >> shift) & 0xFF) -
                                        static_cast<int>((colour >> shift) & 0xFF)) <= tolerance;
            run = near ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// The colours the program draws itself are designed in sRGB: an export in Adobe RGB (1998) holds
// them as LittleCMS converts them into Adobe RGB, as it holds the photographs; an sRGB export
// holds them unchanged. The page's background, a keyline, a drop shadow and a text are each
// found as a run of their colour, within JPEG's error.
TEST_F(AlbumExportEndToEnd, AnExportHoldsTheProgramsOwnColoursInItsProfile) {
    constexpr std::uint32_t kBackground = 0x3070C0;
    constexpr std::uint32_t kKeyline = 0x20B040;
    constexpr std::uint32_t kShadow = 0xE0C020;
    constexpr std::uint32_t kText = 0xD02030;
    const auto photos = home.Root() / "grey";
    std::filesystem::create_directories(photos);
    testsupport::FixtureJpeg patch;
    patch.width = 300;
    patch.height = 150;
    patch.quality = 100;
    patch.icc = SRGBProfile();
    patch.pixel = [](int, int) { return 0x808080u; };
    const auto file = photos / "grey.jpg";
    testsupport::WriteFixtureJpeg(file, patch);

    struct Case {
        const char* name;
        std::string profile;
    };
    const Case cases[] = {{"Adobe RGB (1998)", AdobeRGBProfile()}, {"sRGB", SRGBProfile()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [page, zone] = OnePhotoAlbum(file, 300, 150, 6, 3);
        ASSERT_TRUE(zone);
        page->SetBackgroundColor(Color(kBackground), {});
        // The zone leaves the page's background around it and room for its shadow on the right.
        zone->SetLeftPercent(0.1, {});
        zone->SetTopPercent(0.1, {});
        zone->SetWidthPercent(0.5, {});
        zone->SetHeightPercent(0.6, {});
        zone->SetKeylineColor(Color(kKeyline), {});
        zone->SetKeylineThickness(0.03, {});
        zone->SetDropShadowColor(Color(kShadow), {});
        zone->SetDropShadowAmount(1, {});
        zone->SetDropShadowBlur(0, {});
        zone->SetDropShadowDistance(0.05, {});
        auto text = std::make_shared<CanvasText>(PersistenceManager::Instance(), page->Id());
        text->SetTextFont(testsupport::TestFontFamily(), {});
        text->SetText("HHHH", {});
        text->SetTextColor(Color(kText), {});
        text->SetWidthPercent(0.4, {});
        text->SetCentre(0.5, 0.5, {});
        page->AddChild(text, {});

        const auto exported = ExportFirstSpread(c.profile);
        ASSERT_TRUE(exported);
        EXPECT_EQ(exported->iccProfile, c.profile);
        for (const auto designed : {kBackground, kKeyline, kShadow, kText}) {
            const std::uint32_t expected =
                testsupport::ConvertWithLittleCms(designed, SRGBProfile(), c.profile);
            EXPECT_GE(LongestRunOf(*exported, expected, 3), 4)
                << std::hex << "no place holds " << expected << " (designed " << designed << ")";
            if (c.profile != SRGBProfile()) {
                EXPECT_LT(LongestRunOf(*exported, designed, 3), 4)
                    << std::hex << "the designed colour " << designed << " is written unconverted";
            }
        }
    }
}

} // namespace
