// The brander's batch export: every page and outside file in every size, one subfolder per size,
// files named after their photographs, the default looks of outside files, and what it does with
// sizes it cannot write.
#include "ExportFixture.h"

#include "brander/model/BranderPage.h"
#include "export/batch/BatchExportTimer.h"
#include "export/batch/BatchExportWindow.h"
#include "export/run/ExportRun.h"
#include "export/run/PhotoWarnings.h"
#include "imaging/helpers/PictureLoading.h"
#include "model/project/Image.h"
#include "model/project/ProjectItem.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/BatchExportSize.h"
#include "persistence/settings/BranderRecords.h"
#include "platform/Picture.h"
#include "support/CameraPhotos.h"
#include "support/FakeClock.h"
#include "support/PageRenders.h"
#include "support/media/JpegFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

using exportfixtures::ExportTest;

std::shared_ptr<BatchExportSize> Size(const std::string& format, int maxSize, int quality = 80,
                                      int dpi = 240) {
    auto size = std::make_shared<BatchExportSize>(PersistenceManager::Instance());
    size->Format = format;
    size->MaxSize = maxSize;
    size->Quality = quality;
    size->DPI = dpi;
    return size;
}

class BatchExportTest : public ExportTest {
protected:
    BatchExportTest() { ProjectManager::Instance().SetCurrentBrander(brander); }

    // A photograph on the card, its file read when a page is written.
    std::shared_ptr<Image> Photo(const std::string& fileName, int width, int height) const {
        return testsupport::CameraPhoto(home.Root() / "shoot", "card", fileName, 0x806040, width, height);
    }

    // What the exports are handed to read outside files with: a photograph of 160 x 160 pixels,
    // none for a file whose name starts with "broken"; the names read are recorded. Its file is
    // written at the first read only: the batch reads a file again for each size while its
    // workers may still be reading it for the sizes before, as a photograph on a disk is read.
    BatchExportTimer::ImageImporter Importer() {
        return [this](const platform::FolderItem& file) -> std::shared_ptr<Image> {
            imported.push_back(file.Name());
            if (file.Name().starts_with("broken"))
                return nullptr;
            if (std::count(imported.begin(), imported.end(), file.Name()) == 1)
                return Photo(file.Name(), 160, 160);
            return testsupport::CameraPhotoRead(home.Root() / "shoot", "card", file.Name(), 0x806040, 160,
                                                160);
        };
    }

    std::shared_ptr<BranderPage> Branded(const std::string& fileName, int width = 120, int height = 80) {
        return std::make_shared<BranderPage>(PersistenceManager::Instance(), brander->Id(),
                                             Photo(fileName, width, height));
    }
    std::unique_ptr<BatchExportWindow> Run(std::vector<std::shared_ptr<CanvasContent>> pages,
                                           std::vector<std::shared_ptr<BatchExportSize>> sizes,
                                           std::optional<platform::FolderItem> extra = std::nullopt) {
        // The subfolders are made as the export run makes them before the first file.
        EXPECT_EQ(ExportRun::PrepareFolder(
                      Folder(), BatchExportTimer::PlanFiles(pages,
                                                            extra ? BatchExportWindow::JpegFilesIn(*extra)
                                                                  : std::vector<platform::FolderItem>{},
                                                            sizes)),
                  "");
        auto window =
            std::make_unique<BatchExportWindow>(ProjectManager::Instance(), *write, Folder(),
                                                std::move(pages), std::move(sizes), extra, Importer());
        window->TimerWorker().SetFolderOpener(RecordingOpener());
        for (int step = 0; step < 100 && !window->IsClosed(); ++step)
            pump.Advance(ExportTimer::kPeriod);
        return window;
    }
    std::optional<testsupport::JpegContents> Jpeg(const std::string& relative) const {
        return testsupport::ReadJpeg(testsupport::ReadFile(folderPath / relative));
    }

    testsupport::TimerPump pump;
    testsupport::FileImageServices fromFiles;
    std::shared_ptr<ProjectItem> brander = std::make_shared<ProjectItem>(
        PersistenceManager::Instance(), GlobalDefs::EnumSubProjects::ImageBrander, "Brand");
    std::vector<std::string> imported;
};

TEST_F(BatchExportTest, EveryPageIsWrittenInEverySizeIntoItsSubfolder) {
    auto window = Run({Branded("portrait.tif", 80, 120), Branded("beach.jpg")},
                      {Size(BatchExportSize::kJpegFormat, 200), Size(BatchExportSize::kPngFormat, 100)});
    EXPECT_TRUE(window->IsClosed());
    EXPECT_EQ(window->ProgressMaximum(), 4);
    EXPECT_TRUE(window->TimerWorker().IsComplete());
    // Portrait pages are held by their height, landscape pages by their width.
    const auto portrait = Jpeg("jpg-80-200px/portrait.jpg");
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->height, 200);
    EXPECT_EQ(portrait->xDensity, 240);
    const auto beach = Jpeg("jpg-80-200px/beach.jpg");
    ASSERT_TRUE(beach);
    EXPECT_EQ(beach->width, 200);
    EXPECT_TRUE(std::filesystem::exists(folderPath / "png-100px/portrait.png"));
    EXPECT_TRUE(std::filesystem::exists(folderPath / "png-100px/beach.png"));
    // The batch writes its own writers: the folder is not opened.
    EXPECT_TRUE(openedFolders.empty());
}

TEST_F(BatchExportTest, PhotographsOfOneNameAreKeptApart) {
    Run({Branded("portrait.tif"), Branded("portrait.jpg")}, {Size(BatchExportSize::kJpegFormat, 100)});
    EXPECT_TRUE(std::filesystem::exists(folderPath / "jpg-80-100px/portrait.jpg"));
    EXPECT_TRUE(std::filesystem::exists(folderPath / "jpg-80-100px/portrait (2).jpg"));
}

TEST_F(BatchExportTest, FileNamesLoseTheirLastExtension) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"portrait.tif", "portrait"}, {"a.b.c.jpg", "a.b.c"}, {"noextension", "noextension"},
        {"a.jpg.jpg", "a"},           {".jpg", ".jpg"},       {"x.jpgx.jpg", "xx"},
    };
    for (const auto& [name, base] : cases)
        EXPECT_EQ(BatchExportTimer::BaseName(name), base) << name;
}

TEST_F(BatchExportTest, ASizeOfAnUnknownFormatIsReportedAndTheOthersAreWritten) {
    auto window =
        Run({Branded("beach.jpg")}, {Size("public.tiff", 100), Size(BatchExportSize::kJpegFormat, 100)});
    EXPECT_TRUE(window->IsClosed());
    EXPECT_EQ(window->TimerWorker().FailedItems(), 1);
    EXPECT_TRUE(std::filesystem::exists(folderPath / "jpg-80-100px/beach.jpg"));
    ASSERT_EQ(dialogs->ShownDialogs().size(), 1u);
    EXPECT_EQ(dialogs->ShownDialogs()[0].message, "1 of 2 files could not be written. " +
                                                      std::string(BatchExportTimer::kUnknownFormat) +
                                                      "public.tiff");
}

// The plan the run asks about is what the batch writes: every size's subfolder, names kept apart
// as the run keeps them, outside files under their own names.
TEST_F(BatchExportTest, ThePlannedFilesAreTheFilesItWrites) {
    const auto outside = home.Root() / "outside";
    std::filesystem::create_directories(outside);
    testsupport::WriteFile(outside / "portrait.jpg", "x");
    const std::vector<std::shared_ptr<CanvasContent>> pages = {Branded("portrait.tif"), Branded("beach.jpg")};
    const std::vector<std::shared_ptr<BatchExportSize>> sizes = {Size(BatchExportSize::kJpegFormat, 100),
                                                                 Size(BatchExportSize::kPngFormat, 50)};
    const auto plan = ExportRun::UniqueNames(BatchExportTimer::PlanFiles(
        pages, BatchExportWindow::JpegFilesIn(platform::FolderItem(outside)), sizes));
    EXPECT_FALSE(std::filesystem::exists(folderPath / "jpg-80-100px")) << "planning makes no folder";
    auto window = Run(pages, sizes, platform::FolderItem(outside));
    ASSERT_TRUE(window->TimerWorker().IsComplete());
    std::set<std::string> written;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folderPath))
        if (entry.is_regular_file())
            written.insert(entry.path().lexically_relative(folderPath).string());
    std::set<std::string> names;
    for (const auto& file : plan)
        names.insert(file.Name);
    EXPECT_EQ(names, written);
    EXPECT_TRUE(names.contains("png-50px/portrait (2).png"));
}

// The photographs after the one reported are written ahead on the other cores: a stop after the
// first report leaves in the folder exactly the files reported, in the plan's order, and no
// working file of those written ahead.
TEST_F(BatchExportTest, AStopLeavesExactlyTheFilesReportedAndNothingWrittenAhead) {
    std::vector<std::shared_ptr<CanvasContent>> pages;
    for (int i = 0; i < 12; ++i)
        pages.push_back(Branded("IMG_" + std::to_string(4100 + i) + ".JPG", 600, 400));
    const std::vector<std::shared_ptr<BatchExportSize>> sizes = {Size(BatchExportSize::kJpegFormat, 400)};
    const auto plan = ExportRun::UniqueNames(BatchExportTimer::PlanFiles(pages, {}, sizes));
    ASSERT_EQ(ExportRun::PrepareFolder(Folder(), plan), "");
    BatchExportWindow window(ProjectManager::Instance(), *write, Folder(), pages, sizes, std::nullopt,
                             Importer());
    window.TimerWorker().SetFolderOpener(RecordingOpener());
    while (window.ProgressValue() < 1 && !window.IsClosed())
        pump.Advance(1);
    window.Close();
    const auto report = window.TimerWorker().Report();
    EXPECT_TRUE(report.Stopped);
    ASSERT_FALSE(report.Files.empty());
    ASSERT_LT(report.Files.size(), plan.size()) << "the stop came after the last file";
    std::set<std::string> reported;
    for (std::size_t i = 0; i < report.Files.size(); ++i) {
        EXPECT_EQ(report.Files[i].Name, plan[i].Name) << "reported out of order";
        EXPECT_TRUE(report.Files[i].Written()) << report.Files[i].Error;
        reported.insert(report.Files[i].Name);
    }
    std::set<std::string> inFolder;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folderPath))
        if (!entry.is_directory())
            inFolder.insert(entry.path().lexically_relative(folderPath).string());
    EXPECT_EQ(inFolder, reported);
}

// Each report carries the preview of the item after it, whichever of the sizes it is: the same
// photograph's in its other sizes, the next photograph's after its last size, none after the last.
TEST_F(BatchExportTest, EveryReportButTheLastCarriesThePreviewOfTheNextItem) {
    const std::vector<std::shared_ptr<CanvasContent>> pages = {Branded("beach.jpg"),
                                                               Branded("portrait.tif", 80, 120)};
    const std::vector<std::shared_ptr<BatchExportSize>> sizes = {Size(BatchExportSize::kJpegFormat, 200),
                                                                 Size(BatchExportSize::kJpegFormat, 100),
                                                                 Size(BatchExportSize::kPngFormat, 50)};
    ASSERT_EQ(ExportRun::PrepareFolder(Folder(), BatchExportTimer::PlanFiles(pages, {}, sizes)), "");
    BatchExportTimer timer(ProjectManager::Instance(), pages, {});
    timer.SetFolderOpener(RecordingOpener());
    timer.SetExportSizes(sizes);
    timer.SetExportFolder(Folder());
    std::vector<std::shared_ptr<platform::Picture>> previews;
    timer.SetOnUpdateUI([&](ExportTimer& running, const ExportProgressData& data) {
        previews.push_back(data.Image);
        if (!running.IsFinished())
            running.Arm();
    });
    timer.Arm();
    while (!timer.IsFinished())
        pump.Advance(1);
    ASSERT_EQ(previews.size(), 6u);
    for (std::size_t i = 0; i + 1 < previews.size(); ++i)
        ASSERT_TRUE(previews[i]) << "report " << i + 1;
    // Reports 1 and 2 show the beach in its other sizes, 3 to 5 the portrait.
    EXPECT_EQ(previews[0], previews[1]);
    EXPECT_NE(previews[1], previews[2]);
    EXPECT_EQ(previews[2], previews[3]);
    EXPECT_EQ(previews[3], previews[4]);
    EXPECT_FALSE(previews.back());
}

TEST_F(BatchExportTest, NoSizesEndTheExportAtOnce) {
    auto window = Run({Branded("beach.jpg")}, {});
    EXPECT_TRUE(window->IsClosed());
    EXPECT_FALSE(std::filesystem::exists(folderPath / "jpg-80-100px"));
    EXPECT_EQ(window->TimerWorker().FailedItems(), 0);
}

TEST_F(BatchExportTest, OutsideJpegFilesAreBrandedWithTheMostUsedLook) {
    const auto outside = home.Root() / "outside";
    std::filesystem::create_directories(outside);
    for (const char* name : {"a.jpg", "broken.JPEG", "notes.txt"})
        testsupport::WriteFile(outside / name, "x");
    auto look = std::make_shared<BranderLook>(PersistenceManager::Instance());
    auto page = Branded("beach.jpg");
    page->SetLook(look);

    auto window =
        Run({page}, {Size(BatchExportSize::kJpegFormat, 100), Size(BatchExportSize::kPngFormat, 50)},
            platform::FolderItem(outside));
    auto& timer = static_cast<BatchExportTimer&>(window->TimerWorker());
    EXPECT_EQ(timer.ExtraImages().size(), 2u);
    // A landscape page's look serves square outside photographs too.
    EXPECT_EQ(timer.DefaultHLook(), look);
    EXPECT_EQ(timer.DefaultVLook(), look);
    EXPECT_EQ(window->ProgressMaximum(), 6);
    EXPECT_TRUE(std::filesystem::exists(folderPath / "jpg-80-100px/a.jpg"));
    EXPECT_TRUE(std::filesystem::exists(folderPath / "png-50px/a.png"));
    // The unreadable file fails once per size.
    EXPECT_EQ(timer.FailedItems(), 2);
    EXPECT_EQ(std::count(imported.begin(), imported.end(), "a.jpg"), 2);
}

TEST_F(BatchExportTest, EachOrientationTakesTheLookItUsesMost) {
    auto a = std::make_shared<BranderLook>(PersistenceManager::Instance());
    auto b = std::make_shared<BranderLook>(PersistenceManager::Instance());
    auto c = std::make_shared<BranderLook>(PersistenceManager::Instance());
    std::vector<std::shared_ptr<CanvasContent>> pages;
    for (const auto& look : {a, b, a, b}) {
        auto page = Branded("wide.jpg", 150, 100);
        page->SetLook(look);
        pages.push_back(page);
    }
    for (int i = 0; i < 2; ++i) {
        auto page = Branded("tall.jpg", 100, 150);
        page->SetLook(c);
        pages.push_back(page);
    }
    BatchExportTimer timer(ProjectManager::Instance(), pages, {}, Importer());
    EXPECT_EQ(timer.DefaultHLook(), a);
    EXPECT_EQ(timer.DefaultVLook(), c);
}

TEST_F(BatchExportTest, ABrandedPageIsItsPhotographDoubledToTheLimit) {
    EXPECT_EQ(Branded("a.jpg", 1500, 1000)->GetWidth(), 6000);
    EXPECT_EQ(Branded("a.jpg", 1500, 1000)->GetHeight(), 4000);
    EXPECT_EQ(Branded("a.jpg", 5000, 100)->GetWidth(), 5000);
    const BranderPage empty(PersistenceManager::Instance(), brander->Id(), nullptr);
    EXPECT_EQ(empty.GetWidth(), 1000);
    EXPECT_EQ(empty.GetHeight(), 1000);
}

// A photograph whose coded data holds garbage halfway down, imported as the import reads it: the
// page the designer draws from its proxy and the file the export writes from the photograph
// itself show the part that could not be read in one grey, from the same height, and the
// question before the export names that grey. (The codec alone made it up in other colours at
// each scale: green on the canvas, orange in the file.)
TEST_F(BatchExportTest, ADamagedPhotographIsTheSameGreyOnTheCanvasAndInTheDeliveredFile) {
    const auto photo = testsupport::GradientFixtureJpeg();
    std::string bytes = testsupport::MakeFixtureJpeg(photo);
    const auto scan = bytes.find("\xFF\xDA");
    ASSERT_NE(scan, std::string::npos);
    const std::size_t at = scan + (bytes.size() - scan) / 2;
    for (std::size_t i = 0; i < 400; ++i)
        bytes[at + i] = static_cast<char>((i * 37 + at * 11) % 255); // never 0xFF: no marker
    const auto path = home.Root() / "shoot" / "card" / "IMG_0002.JPG";
    std::filesystem::create_directories(path.parent_path());
    testsupport::WriteFile(path, bytes);

    const auto read = ImageHelper::ReadPhotoFile(platform::FolderItem(path));
    ASSERT_TRUE(read);
    ASSERT_FALSE(read->Damage.empty());
    const auto image = std::make_shared<Image>(PersistenceManager::Instance(), read->Proxy, "IMG_0002.JPG",
                                               path.string(), std::nullopt);
    image->SetOriginalSize(read->OriginalWidth, read->OriginalHeight);
    image->SetDamage(read->Damage);
    ProjectManager::Instance().ImageRecords().AddImage(image);
    const auto page = std::make_shared<BranderPage>(PersistenceManager::Instance(), brander->Id(), image);

    constexpr std::uint32_t kGrey = 0x808080;
    const auto near = [](std::uint32_t colour, std::uint32_t to, int within) {
        for (const int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((colour >> shift) & 0xFF) -
                         static_cast<int>((to >> shift) & 0xFF)) > within)
                return false;
        return true;
    };
    // Where the grey begins down the middle of a picture, as a fraction of its height.
    const auto greyFrom = [&](auto pixel, int width, int height, int within) {
        for (int y = 0; y < height; ++y)
            if (near(pixel(width / 2, y), kGrey, within) && near(pixel(width / 4, y), kGrey, within))
                return static_cast<double>(y) / height;
        return 1.0;
    };

    const auto screen = testsupport::RenderedPage(page, 800);
    ASSERT_TRUE(screen);
    const double onScreen = greyFrom([&](int x, int y) { return screen->Pixel(x, y) & 0xFFFFFF; },
                                     screen->Width(), screen->Height(), 2);
    ASSERT_GT(onScreen, 0.2);
    ASSERT_LT(onScreen, 0.9) << "the canvas shows the unread part grey";

    Run({page}, {Size(BatchExportSize::kJpegFormat, 800)});
    const auto delivered = Jpeg("jpg-80-800px/IMG_0002.jpg");
    ASSERT_TRUE(delivered);
    const double inFile = greyFrom([&](int x, int y) { return delivered->Pixel(x, y); }, delivered->width,
                                   delivered->height, 6);
    EXPECT_NEAR(inFile, onScreen, 16.0 / 150) << "the file is grey from where the canvas is";
    // Below that height both are grey all across.
    for (const double down : {0.95, (onScreen + 1) / 2})
        for (const double across : {0.1, 0.5, 0.9}) {
            EXPECT_TRUE(near(screen->Pixel(static_cast<int>(across * screen->Width()),
                                           static_cast<int>(down * screen->Height())) &
                                 0xFFFFFF,
                             kGrey, 2));
            EXPECT_TRUE(near(delivered->Pixel(static_cast<int>(across * delivered->width),
                                              static_cast<int>(down * delivered->height)),
                             kGrey, 6));
        }
    EXPECT_NE(std::string(PhotoWarnings::kDamagedPhotosTxt).find("grey"), std::string::npos);
}

} // namespace
