// Every export of the program, each started the way the photographer starts it (the album's export
// panel and options window, its Photoshop wizard and its order wizard; the wall's export and order
// wizards; the brander's and the collage's export panels), against one table of what a delivery
// meets: a folder that cannot be written, a photograph's file taken away while the files are
// written, a disk that fills up, the same folder again, enlarged and damaged photographs, another
// job into the same folder, and photographs on either side of the enlargement the designer badges.
// The shoot is two camera bodies whose file names clash; the questions are answered through the
// program's own dialogs, Escape and the close box as the platform's question box answers them.
#include "albumorder/AlbumOrderFixture.h"
#include "galleryorder/GalleryOrderFixture.h"
#include "model/page/PageWrite.h"

#include "brander/canvas/BranderCanvas.h"
#include "brander/model/Brander.h"
#include "brander/model/BranderPage.h"
#include "canvas/design/OrvixCanvas.h"
#include "collage/canvas/CollageCanvas.h"
#include "collage/model/Collage.h"
#include "collage/model/CollageModelRegistration.h"
#include "collage/model/CollagePage.h"
#include "core/events/EventManager.h"
#include "core/extensions/TextExtensions.h"
#include "core/extensions/TextPictures.h"
#include "export/album/ABExporterPanel.h"
#include "export/album/AlbumFileNames.h"
#include "export/album/ExportOptionsWindow.h"
#include "export/batch/BatchExportTimer.h"
#include "export/batch/IBExporterPanel.h"
#include "export/collage/BCExporterPanel.h"
#include "export/gallery/GDExportTimer.h"
#include "export/pages/ExportTimer.h"
#include "export/pages/ExportWindow.h"
#include "export/psd/PSDExportConfirmationStep.h"
#include "export/psd/PSDExportOptions.h"
#include "export/psd/PSDExportOptionsStep.h"
#include "export/psd/PSDExportWizardFactory.h"
#include "export/psd/PsdAlbumExporter.h"
#include "export/run/ExportFailures.h"
#include "export/run/ExportRun.h"
#include "export/run/PhotoWarnings.h"
#include "export/run/ReplacedFiles.h"
#include "gallery/wall/WallView.h"
#include "imaging/helpers/LargePictureObject.h"
#include "model/dropzones/PagePlacement.h"
#include "model/page/ImageFrame.h"
#include "model/page/PlacedFrame.h"
#include "modules/wizard/FolderSelectionControl.h"
#include "modules/wizard/WizardBase.h"
#include "modules/wizard/WizardMainPanelBase.h"
#include "ordering/albumorder/ABExportFiles.h"
#include "ordering/albumorder/ABExportVerify.h"
#include "ordering/galleryorder/GDExportFiles.h"
#include "ordering/galleryorder/GDExportOptionsStep.h"
#include "ordering/galleryorder/GDExportReview.h"
#include "ordering/galleryorder/GDExportRoomSelect.h"
#include "ordering/galleryorder/GDExportVerify.h"
#include "ordering/galleryorder/GDExportWizard.h"
#include "ordering/galleryorder/GDExportWizardFactory.h"
#include "ordering/galleryorder/GDExportWizardMainPanel.h"
#include "ordering/galleryorder/GDRoomDataTemplate.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/BatchExportSize.h"
#include "platform/Desktop.h"
#include "platform/Launcher.h"
#include "platform/MainThread.h"
#include "platform/ModalRun.h"
#include "support/Colours.h"
#include "support/DeliveredFiles.h"
#include "support/FakeRoot.h"
#include "support/FileModes.h"
#include "support/PageRenders.h"
#include "support/SingletonSession.h"
#include "support/SmallFileSystem.h"
#include "support/StorageWiring.h"
#include "support/SyntheticInput.h"
#include "ui/controls/FlatUICheckBox.h"
#include "ui/controls/FlatUIRadioButton.h"
#include "ui/controls/OptionsControl.h"
#include "ui/controls/TextInputUserControl.h"
#include "ui/lists/FlatUIListBox.h"
#include "ui/lists/ListItem.h"
#include "ui/styled/CapsuleButton.h"
#include "ui/widgets/FlatUINumberField.h"
#include "ui/widgets/FlatUITextField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include <unistd.h>

namespace export_contract_test {

namespace fs = std::filesystem;
using GlobalDefs::EnumExportType;

// What the photographer was shown: each message or question, its text and explanation.
using Told = std::vector<std::string>;

bool Mentions(const Told& told, const std::string& text) {
    return std::any_of(told.begin(), told.end(),
                       [&](const auto& shown) { return shown.find(text) != shown.npos; });
}

std::string Listed(const Told& told) {
    std::string all;
    for (const auto& shown : told)
        all += "\n---\n" + shown;
    return all;
}

// The files under a folder by their names relative to it, with their bytes.
std::map<std::string, std::string> FilesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    if (!fs::is_directory(folder))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).generic_string()] = testsupport::ReadFile(entry.path());
    return files;
}

class ExportContract;

// One export as the photographer starts it, on the shoot and the designs of the test.
class Delivery {
public:
    explicit Delivery(ExportContract& test) : mTest(test) {}
    virtual ~Delivery() = default;

    // Runs the export into `folder` (a folder the photographer picks; an order's files go into the
    // orders folder whatever it is), its questions answered from the dialogs' script; `whileWriting`
    // runs after its last question, as its files begin to be written.
    virtual void Run(const fs::path& folder, const std::function<void()>& whileWriting) = 0;
    // Where the run's files went: the folder given, or the order's own folder.
    virtual fs::path Delivered(const fs::path& folder) const { return folder; }
    // What the run's own window still shows of its end (a wizard's step), besides its messages.
    virtual std::string Shown() const { return {}; }
    // Closes what the run left open.
    virtual void Close() {}

    // The photographer chooses the folder (an order's folder is the program's own).
    virtual bool ChoosesFolder() const { return true; }
    // Choose Another Folder at the replace question opens the folder chooser; where the folder is
    // chosen on the page the question is asked from (the Photoshop wizard's options), it leaves
    // the photographer there to choose it, as Cancel does.
    virtual bool ChoosesAnotherFolderAtTheQuestion() const { return true; }
    // The second body's photograph, and the file that shows it, named where that photograph cannot
    // be read; no file where the export refuses the whole job by the photograph alone.
    virtual std::string SecondBodysPhoto() const;
    virtual std::string SecondBodysFile() const = 0;
    // A photograph of the first body the job shows.
    virtual std::shared_ptr<Image> FirstBodysPhoto() const = 0;
    // Whether the run wrote every file whole and said so.
    virtual bool Whole(const Told& told) const { return Mentions(told, ExportRun::kExportComplete); }
    // Adds the photograph to the job where it is written in a frame of its own.
    virtual void Place(const std::shared_ptr<Image>& photo) = 0;
    // Adds a spread with nothing on it to an album's job; the name its file is listed under, or
    // nothing for an export that writes no album page.
    virtual std::optional<std::string> AddBlankPage() { return std::nullopt; }
    // Adds it where the export's pictures show it large enough to carry the designer's badge:
    // where Place puts it, except in pictures of whole walls, which show a small canvas a few
    // pixels across.
    virtual void PlaceShownLarge(const std::shared_ptr<Image>& photo) { Place(photo); }
    // Whether the module badges an enlarged photograph on the screen: the album's designer and
    // the wall do; the brander and the collage never do, so no badge of theirs can reach a file.
    virtual bool BadgesOnScreen() const { return true; }
    // The pixels of that frame in the written file, where the designer's badge threshold is
    // checked in this table.
    virtual std::optional<platform::Size> PlacedFrame() const { return std::nullopt; }
    // What the file of that name (relative to the delivered folder) should show, put together
    // from the job's photographs or taken from the view that shows the job, not from the export's
    // drawing; nothing for a file that shows no page (a manifest, a proofer's cover), or for every
    // file of a delivery whose pictures are checked elsewhere (ChecksPictures).
    virtual std::optional<testsupport::ExpectedDelivery> Shows(const std::string&) const {
        return std::nullopt;
    }
    virtual bool ChecksPictures() const { return true; }
    // Whether it writes pictures of the pages at all (a Photoshop export names the photographs'
    // own files as its layers).
    virtual bool WritesPictures() const { return true; }
    // Draws the job as its module shows it on the screen, where the designer's badges are put on
    // its frames; the job's frames the screen shows with a badge.
    virtual std::vector<std::shared_ptr<ImageFrame>> ShowOnScreen() = 0;
    // Makes the second job the current one (another album, batch or collage, or one room of the
    // wall); which file names it may write in the first job's folder: its own, and those of the
    // first it may replace, asking first (an album keeps "001-002.jpg" and a photograph its own
    // name, which labs and clients rely on).
    using Names = std::function<bool(const std::string& name)>;
    virtual Names SecondJob() = 0;
    // Presses Escape in the window the files are written in once the first of them is written
    // into `folder` (the Photoshop export's once it is prepared), as `whileWriting` of Run.
    virtual void LeaveAfterFirstFile(const fs::path& folder) = 0;

protected:
    ExportContract& mTest;
};

struct Target {
    const char* name;
    std::function<std::unique_ptr<Delivery>(ExportContract&)> make;
};

void PrintTo(const Target& target, std::ostream* os) {
    *os << target.name;
}

class ExportContract : public galleryorderfixtures::GalleryOrderTest,
                       public testing::WithParamInterface<Target> {
public:
    using GalleryOrderTest::Hang;
    using GalleryOrderTest::mDialogs;
    using GalleryOrderTest::mDouble;
    using GalleryOrderTest::mGallery;
    using GalleryOrderTest::mHome;
    using GalleryOrderTest::mSquare;
    using GalleryOrderTest::Services;
    using GalleryOrderTest::StoreSize;
    using testsupport::ServiceFixture::Await;

    // Where the Export button of the album's options window lies, in the window.
    static constexpr platform::Point kOptionsExport{318, 312};
    // The brander's one size and the collage's width.
    static constexpr int kBranderSize = 300;
    static constexpr int kCollageWidth = 600;

    void SetUp() override {
        GalleryOrderTest::SetUp();
        auto& projects = ProjectManager::Instance();
        RegisterAlbumModel(projects);
        RegisterBranderModel(projects);
        RegisterCollageModel(projects);
        projects.SetPrintSizeLookup([](const Guid&) { return nullptr; });
        albumorderfixtures::ServeAlbumSizes(mDouble);
        platform::SQLiteDatabase db(testsupport::Connections(), mOrderLinks, "");
        ASSERT_TRUE(db.CreateDatabaseFile());
        ASSERT_TRUE(db.SQLExecute(ProjectSchema::CreateStatement("ProjectItemOrders")));
        auto orders = AppConfig::OrdersFolder();
        if (!orders.Exists())
            orders.CreateAsFolder();
        platform::SetDesktopHandlerForTesting([this](const std::string& path) {
            mDesktopOpened.push_back(path);
            return 0;
        });
        mParent->Reposition({0, 0, 1400, 900});

        const auto shoot = mHome.Root() / "Shoot";
        const auto photo = [&](const char* body, const char* name, std::uint32_t colour) {
            return testsupport::CameraPhoto(shoot, body, name, colour, 1800, 1200);
        };
        mFirst = {photo("Body A", "IMG_0100.JPG", 0xC03020), photo("Body A", "IMG_0101.JPG", 0x2060C0),
                  photo("Body B", "IMG_0101.JPG", 0x30A050)};
        mAlbum = MakeAlbum("Smith wedding", mFirst);
        mBrander = MakeBrander(mFirst);
        mCollage = MakeCollage(mFirst);
    }
    void TearDown() override {
        if (mDelivery)
            mDelivery->Close();
        mDelivery.reset();
        platform::SetDesktopHandlerForTesting(nullptr);
        GalleryOrderTest::TearDown();
    }

    Delivery& Export() {
        if (!mDelivery)
            mDelivery = GetParam().make(*this);
        return *mDelivery;
    }
    // What was shown since `from` (a count of the dialogs): messages and questions, not the
    // folder choosers or the windows the export runs in.
    Told TellsSince(std::size_t from) {
        Told told;
        const auto shown = mDialogs->ShownDialogs();
        for (std::size_t i = from; i < shown.size(); ++i) {
            const auto& dialog = shown[i];
            if (dialog.message == ABExporterPanel::kSelectExportFolder ||
                dialog.message == ExportOptionsWindow::kExportOptions ||
                dialog.message == ExportWindow::ExportWindow::kWindowTitle ||
                dialog.message == GDExportOptionsStep::kExportLocation)
                continue;
            told.push_back(dialog.message + "\n" + dialog.explanation);
        }
        if (mDelivery && !mDelivery->Shown().empty())
            told.push_back(mDelivery->Shown());
        return told;
    }
    std::size_t Asked() { return mDialogs->ShownDialogs().size(); }
    // The questions about photographs shown since `from`.
    std::vector<testsupport::ScriptedDialogs::Shown> PhotoQuestionsSince(std::size_t from) {
        std::vector<testsupport::ScriptedDialogs::Shown> questions;
        const auto shown = mDialogs->ShownDialogs();
        for (std::size_t i = from; i < shown.size(); ++i)
            if (shown[i].buttons ==
                std::vector<std::string>{PhotoWarnings::kExportAnywayTxt, PhotoWarnings::kCancelTxt})
                questions.push_back(shown[i]);
        return questions;
    }
    std::vector<testsupport::ScriptedDialogs::Shown> ReplaceQuestionsSince(std::size_t from) {
        std::vector<testsupport::ScriptedDialogs::Shown> questions;
        const auto shown = mDialogs->ShownDialogs();
        for (std::size_t i = from; i < shown.size(); ++i)
            if (shown[i].buttons.size() == 3 && shown[i].buttons[2] == ReplacedFiles::kReplace)
                questions.push_back(shown[i]);
        return questions;
    }
    // Runs the export into the folder, the run's left-over script dropped after it.
    Told RunInto(const fs::path& folder, const std::function<void()>& whileWriting = {}) {
        const auto from = Asked();
        Export().Run(folder, whileWriting);
        auto told = TellsSince(from);
        mStepShown = Export().Shown();
        Export().Close();
        mDialogs->DropQueued();
        return told;
    }
    // A whole export into a folder of its own: the files every case compares with. The question
    // about photographs, when the job has some to list, is answered Export Anyway.
    std::map<std::string, std::string> Reference() {
        const auto folder = mHome.Root() / ("Reference " + std::to_string(++mReferences));
        const auto from = Asked();
        mDialogs->QueueAnswer(0);
        auto told = RunInto(folder);
        for (const auto& question : PhotoQuestionsSince(from))
            std::erase(told, question.message + "\n" + question.explanation);
        EXPECT_TRUE(Export().Whole(told)) << Listed(told);
        auto files = FilesIn(Export().Delivered(folder));
        EXPECT_FALSE(files.empty());
        // The reference itself shows what the job shows.
        int checked = 0;
        for (const auto& [name, bytes] : files)
            if (const auto expected = Export().Shows(name)) {
                ++checked;
                EXPECT_TRUE(testsupport::DeliveredFileShows(Export().Delivered(folder) / name, *expected))
                    << name;
            }
        EXPECT_EQ(checked > 0, Export().ChecksPictures())
            << checked << " of " << files.size() << " files checked";
        return files;
    }
    // The folder the photographer exports into.
    fs::path Destination() const { return mHome.Root() / "Livraison Zoë"; }
    // Body B's card, taken out of the reader and put back.
    void PullSecondCard() const { fs::rename(mHome.Root() / "Shoot" / "Body B", mHome.Root() / "Pulled"); }
    void PutBackSecondCard() const {
        if (fs::exists(mHome.Root() / "Pulled"))
            fs::rename(mHome.Root() / "Pulled", mHome.Root() / "Shoot" / "Body B");
    }

    // --- The designs of the shoot ---------------------------------------------------------------

    // The album of the lab's size: the cover, then two spreads; each page shows one photograph.
    std::shared_ptr<Album> MakeAlbum(const std::string& name,
                                     const std::vector<std::shared_ptr<Image>>& photos) {
        auto album = std::make_shared<Album>(PersistenceManager::Instance());
        album->Name = name;
        album->SetPrintSize(albumorderfixtures::PageSize());
        album->SetCoverSize(albumorderfixtures::CoverSize());
        album->Pages = {std::make_shared<AlbumCover>(PersistenceManager::Instance(), album->Id()),
                        std::make_shared<AlbumPage>(PersistenceManager::Instance(), album->Id()),
                        std::make_shared<AlbumPage>(PersistenceManager::Instance(), album->Id())};
        album->AdoptPages();
        album->SetPageIndexProperties();
        for (std::size_t i = 0; i < album->Pages.size(); ++i) {
            auto zone =
                DropZone::Create(album->Pages[i]->Engine(), 0.1, 0.1, 0.8, 0.8, album->Pages[i]->Id());
            zone->AddImage(photos[i], {});
            album->Pages[i]->AddChild(zone, {});
        }
        return album;
    }
    std::shared_ptr<Brander> MakeBrander(const std::vector<std::shared_ptr<Image>>& photos) {
        auto brander = std::make_shared<Brander>(PersistenceManager::Instance());
        for (std::size_t i = 1; i < photos.size(); ++i)
            brander->Pages.push_back(
                std::make_shared<BranderPage>(PersistenceManager::Instance(), brander->Id(), photos[i]));
        return brander;
    }
    // The collage "Beach" of one page showing the two bodies' photographs.
    std::shared_ptr<Collage> MakeCollage(const std::vector<std::shared_ptr<Image>>& photos) {
        auto collage = std::make_shared<Collage>(PersistenceManager::Instance(), Guid(), "Beach");
        auto zone = DropZone::Create(collage->Page()->Engine(), 0, 0, 1, 1, collage->Page()->Id());
        for (std::size_t i = 1; i < photos.size(); ++i)
            zone->AddImage(photos[i], {});
        collage->Page()->SetDZ(zone, {});
        return collage;
    }
    // Photographs of a second shoot, whose names are the first's.
    std::vector<std::shared_ptr<Image>> SecondShoot() {
        const auto shoot = mHome.Root() / "Second shoot";
        return {testsupport::CameraPhoto(shoot, "Body A", "IMG_0100.JPG", 0x8040C0, 1800, 1200),
                testsupport::CameraPhoto(shoot, "Body A", "IMG_0101.JPG", 0xC0A020, 1800, 1200),
                testsupport::CameraPhoto(shoot, "Body B", "IMG_0101.JPG", 0x20C0C0, 1800, 1200)};
    }

    // The pages drawn once each for the screen on a canvas of the module's kind, 480 pixels
    // wide; their frames the canvas shows with a badge (on its own placement of the page).
    template <typename Canvas>
    static std::vector<std::shared_ptr<ImageFrame>>
    OnScreen(const std::vector<std::shared_ptr<CanvasContent>>& pages) {
        std::vector<std::shared_ptr<ImageFrame>> badged;
        for (const auto& page : pages) {
            const auto canvas = std::make_shared<Canvas>();
            canvas->SetPage(page);
            canvas->ScaleToWidth(480, true);
            EXPECT_GT(canvas->Height(), 0);
            ImageHelper::LargePictureObject screen(canvas->Width(), std::max(canvas->Height(), 1),
                                                   ImageHelper::ImageFormatRGB);
            canvas->Draw(screen, nullptr);
            for (const auto& frame : FramesOf({page}))
                if (const auto shown = frame ? canvas->Items().Placing(frame) : nullptr;
                    shown && shown->OversizeWarningRect())
                    badged.push_back(frame);
        }
        return badged;
    }
    static std::vector<std::shared_ptr<ImageFrame>>
    FramesOf(const std::vector<std::shared_ptr<CanvasContent>>& pages) {
        std::vector<std::shared_ptr<ImageFrame>> frames;
        for (const auto& page : pages)
            for (const auto& item : page->Children())
                if (const auto zone = std::dynamic_pointer_cast<DropZone>(item))
                    frames.insert(frames.end(), zone->ImageFrames().begin(), zone->ImageFrames().end());
        return frames;
    }
    // The rooms drawn as the wall view shows them, zoomed in far enough for a small canvas to
    // carry the badge; the frames of their canvases the wall shows badged, read from the wall's
    // own placement of each canvas's page.
    std::vector<std::shared_ptr<ImageFrame>> WallOnScreen() const {
        std::vector<std::shared_ptr<ImageFrame>> badged;
        constexpr int kZoomedIn = 6000;
        for (const auto& wall : mGallery->Walls) {
            GD::UI::WallView screen;
            screen.SetWall(wall);
            screen.SetWidth(kZoomedIn);
            screen.SetHeight(static_cast<int>(kZoomedIn * wall->Height() / wall->Width()));
            screen.Draw(*Extensions::ToGraphicsContext(
                            platform::Picture::Create(screen.Width(), screen.Height())->Graphics()),
                        false);
            for (const auto& canvas : wall->Children()) {
                const auto placement = screen.Items().PlacementOf(*canvas);
                for (const auto& frame : FramesOf({canvas->Content()}))
                    if (frame && placement && placement->OversizeWarningOf(*frame))
                        badged.push_back(frame);
            }
        }
        return badged;
    }
    template <typename Page>
    static std::vector<std::shared_ptr<CanvasContent>>
    Pages(const std::vector<std::shared_ptr<Page>>& pages) {
        return {pages.begin(), pages.end()};
    }

    // Whether the page shows a photograph too small for its marks to outlast its own JPEG file
    // (a phone's thumbnail-sized snapshot), which no comparison can tell from another.
    static bool ShowsASnapshot(const CanvasContent& page) {
        std::vector<std::shared_ptr<Image>> shown;
        page.MarshallImages(shown);
        return std::any_of(shown.begin(), shown.end(), [](const auto& image) {
            return image && std::max(image->Width(), image->Height()) < 100;
        });
    }
    // The album's page written under that name (an order's print file under the page's id), put
    // together from its photographs.
    std::optional<testsupport::ExpectedDelivery> AlbumPageShown(const std::string& name) const {
        const AlbumFileNames names{true, false};
        for (const auto& page : mAlbum->Pages)
            if ((names.PageFileName(*page) == name || page->Id().GuidString() == name) &&
                !ShowsASnapshot(*page))
                return testsupport::ExpectedDelivery{.shows = testsupport::PageFromItsPhotographs(page, 200)};
        return std::nullopt;
    }
    // The wall's print file written under that name (an order's under its canvas's id), put
    // together from its photograph, or its picture as the wall view shows it.
    std::optional<testsupport::ExpectedDelivery> WallShown(const std::string& name,
                                                           EnumExportType kind) const {
        const auto& walls = mGallery->Walls;
        for (std::size_t w = 0; w < walls.size(); ++w) {
            if (kind == EnumExportType::Print || kind == EnumExportType::DirectOrder) {
                for (std::size_t f = 0; f < walls[w]->Children().size(); ++f) {
                    const auto& page = walls[w]->Children()[f]->Content();
                    const auto size =
                        std::dynamic_pointer_cast<galleryorderfixtures::CanvasSizeData>(page->Size());
                    const bool named =
                        kind == EnumExportType::DirectOrder
                            ? page->Id().GuidString() == name
                            : GDExportTimer::CreateFileName(static_cast<int>(w), static_cast<int>(f),
                                                            size.get()) == name;
                    if (named && !ShowsASnapshot(*page)) {
                        // The whole print, wrap and all, put together from its photograph.
                        auto piece = PieceOf(page->Id().GuidString());
                        piece.shows = testsupport::PageFromItsPhotographs(page, 200);
                        piece.area.reset();
                        piece.tolerance = {};
                        return piece;
                    }
                }
            } else if (GDExportTimer::CreateFileName(static_cast<int>(w), -1, nullptr) == name &&
                       std::none_of(walls[w]->Children().begin(), walls[w]->Children().end(),
                                    [](const auto& frame) { return ShowsASnapshot(*frame->Content()); })) {
                return WallOf(walls[w], kind == EnumExportType::Proofer);
            }
        }
        return std::nullopt;
    }
    // The brander's page written under that name, as the batch plans its files at the one size the
    // runs use, put together from its photograph.
    std::optional<testsupport::ExpectedDelivery> BranderPageShown(const std::string& name) const {
        auto size = std::make_shared<BatchExportSize>(PersistenceManager::Instance());
        size->Format = BatchExportSize::kJpegFormat;
        size->MaxSize = kBranderSize;
        size->Quality = 90;
        const std::vector<std::shared_ptr<CanvasContent>> pages(mBrander->Pages.begin(),
                                                                mBrander->Pages.end());
        const auto plan = BatchExportTimer::PlanFiles(pages, {}, {size});
        for (std::size_t i = 0; i < plan.size() && i < pages.size(); ++i)
            if (plan[i].Name == name && !ShowsASnapshot(*pages[i]))
                return testsupport::ExpectedDelivery{
                    .shows = testsupport::PageFromItsPhotographs<BranderCanvas>(pages[i], kBranderSize)};
        return std::nullopt;
    }

    // Body A's photograph on the wall's first canvas.
    std::shared_ptr<Image> WallPhoto() const {
        std::vector<std::shared_ptr<Image>> shown;
        mGallery->Walls[0]->Children()[0]->Content()->MarshallImages(shown);
        return shown.front();
    }

    AlbumOrderServices AlbumServices() {
        AlbumOrderServices services;
        services.Album = mAlbum;
        services.Projects = &ProjectManager::Instance();
        services.Settings = &Settings();
        services.OrderService = mUploads;
        services.ProjectDb = [file = mOrderLinks] {
            return std::make_shared<platform::SQLiteDatabase>(testsupport::Connections(), file, "");
        };
        services.DirectExportQuality = [] { return 90; };
        services.ShowUploader = [] {};
        services.ShowOrderReview = [](const std::shared_ptr<Order>&) {};
        return services;
    }

    EventManager mBus;
    std::shared_ptr<FlatUIObject> mParent = std::make_shared<FlatUIObject>();
    std::shared_ptr<FlatUIRoot::FlatUIRoot> mRoot = testsupport::RootOverFakeHost(1200, 800);
    fs::path mOrderLinks = mHome.Root() / "Order links.osd";
    std::shared_ptr<OrderUploadService> mUploads =
        std::make_shared<OrderUploadService>(AppConfig::OrdersFolder(), std::make_shared<OrderDataService>());
    std::vector<std::string> mDesktopOpened;
    std::vector<std::shared_ptr<Image>> mFirst;
    std::shared_ptr<Album> mAlbum;
    std::shared_ptr<Brander> mBrander;
    std::shared_ptr<Collage> mCollage;
    std::unique_ptr<Delivery> mDelivery;
    int mReferences = 0;
    // What the last run's wizard showed on its step at its end.
    std::string mStepShown;
};

std::string Delivery::SecondBodysPhoto() const {
    return (mTest.mHome.Root() / "Shoot" / "Body B" / "IMG_0101.JPG").string();
}

// The two files show the same: byte for byte, or, for pictures, to the eye.
testing::AssertionResult SameFile(const std::string& delivered, const std::string& reference) {
    if (delivered == reference)
        return testing::AssertionSuccess();
    std::string error;
    const auto file = testsupport::ParseDeliveredFile(delivered, &error);
    if (!file)
        return testing::AssertionFailure() << "not a whole picture file: " << error;
    const auto expected = testsupport::ParseDeliveredFile(reference);
    if (!expected)
        return testing::AssertionFailure() << "differs from a file that is no picture";
    return testsupport::ShowsTheSame(*file->picture, *expected->picture);
}

// The names a replace question lists, before the blank line that ends them.
std::vector<std::string> NamesListed(const std::string& explanation) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < explanation.size()) {
        const auto end = explanation.find('\n', start);
        const auto line =
            explanation.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (line.empty())
            break;
        names.push_back(line);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return names;
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A folder the export cannot write in (made immutable, as a card locked or a share read-only):
// one message naming the folder and why, nothing written, and the program goes on: the same
// export delivers once the folder may be written.
TEST_P(ExportContract, AFolderThatCannotBeWrittenIsOneMessageWithTheReasonAndNothingIsWritten) {
    auto& run = Export();
    const fs::path folder = run.ChoosesFolder() ? Destination() : AppConfig::OrdersFolder().NativePath();
    fs::create_directories(folder);
    Told told;
    {
        const testsupport::ScopedImmutable locked(folder);
        if (!locked.Held())
            GTEST_SKIP() << "the file system here cannot lock a folder";
        EXPECT_NO_THROW(told = RunInto(Destination()));
    }
    EXPECT_TRUE(FilesIn(folder).empty()) << "written into a folder that cannot be written";
    EXPECT_FALSE(run.Whole(told));
    EXPECT_EQ(told.size(), 1u) << Listed(told);
    EXPECT_TRUE(
        Mentions(told, Extensions::ReplaceFirst(ExportFailures::kFolderNotWriteable, "{0}", folder.string())))
        << Listed(told);

    told = RunInto(Destination());
    EXPECT_TRUE(run.Whole(told)) << Listed(told);
}

// The second body's card pulled after Export was pressed: as the files begin to be written, or
// while the question about a phone's enlarged snapshot is open, before Export Anyway. The files
// that show its photograph are not delivered with an empty frame under a success; the end names
// the photograph (and its file), and every file written is whole.
TEST_P(ExportContract, APhotographGoneAfterExportWasPressedIsNamedAndNeverDeliveredBlank) {
    auto& run = Export();
    for (const bool whileAsked : {false, true}) {
        SCOPED_TRACE(whileAsked ? "while the question is open" : "as the files are written");
        if (whileAsked)
            run.Place(
                testsupport::CameraPhoto(mHome.Root() / "Shoot", "Phone", "PXL_0001.jpg", 0x6633CC, 12, 8));
        const auto reference = Reference();
        const auto folder = Destination().string() + (whileAsked ? " 2" : " 1");
        if (whileAsked)
            mDialogs->QueueAnswer(0, [&] { PullSecondCard(); });
        const auto told = RunInto(folder, [&] {
            if (!whileAsked)
                PullSecondCard();
        });
        PutBackSecondCard();
        EXPECT_FALSE(run.Whole(told)) << Listed(told);
        EXPECT_TRUE(Mentions(told, run.SecondBodysPhoto())) << Listed(told);
        if (!run.SecondBodysFile().empty()) {
            EXPECT_TRUE(Mentions(told, run.SecondBodysFile())) << Listed(told);
        }
        const auto delivered = FilesIn(run.Delivered(folder));
        EXPECT_LT(delivered.size(), reference.size()) << "the file of the photograph gone was delivered";
        for (const auto& [name, bytes] : delivered) {
            ASSERT_TRUE(reference.contains(name)) << name;
            EXPECT_TRUE(SameFile(bytes, reference.at(name))) << name;
        }
    }
}

// The second body's card pulled before Export is pressed: the export says so before it writes
// (naming the photograph, or asking for ReSync Images, as each export's message is worded), before
// it writes any file, so that none is delivered with an empty frame.
TEST_P(ExportContract, APhotographMissingBeforeExportIsPressedIsToldAndNeverDeliveredBlank) {
    auto& run = Export();
    PullSecondCard();
    const auto told = RunInto(Destination());
    PutBackSecondCard();
    EXPECT_FALSE(run.Whole(told)) << Listed(told);
    EXPECT_TRUE(Mentions(told, run.SecondBodysPhoto()) || Mentions(told, "ReSync")) << Listed(told);
    if (!run.ChoosesFolder())
        return; // an order's files go into a folder of their own, made only for an order that is sent
    // Told before anything is written: the photographer finds the photograph and exports again.
    EXPECT_TRUE(FilesIn(run.Delivered(Destination())).empty())
        << "files were written before the photographer was told";
}

// The disk fills up while the files are written: one message says so, and every file on the disk
// is whole, none half written.
TEST_P(ExportContract, AFullDiskIsOneMessageWithTheReasonAndEveryFileWrittenIsWhole) {
    auto& run = Export();
    // The whole export into the very folder first (a manifest names its folder), which the small
    // disk then covers.
    const auto whole = RunInto(Destination());
    ASSERT_TRUE(run.Whole(whole)) << Listed(whole);
    const auto reference = FilesIn(run.Delivered(Destination()));
    const fs::path folder = run.ChoosesFolder() ? Destination() : AppConfig::OrdersFolder().NativePath();
    // Room for the smallest file, never for all of them.
    const auto blocks = [](std::size_t bytes) { return (bytes + 4095) / 4096 * 4096; };
    std::size_t smallest = std::numeric_limits<std::size_t>::max();
    std::size_t all = 0;
    for (const auto& [name, bytes] : reference) {
        smallest = std::min(smallest, blocks(bytes.size()));
        all += blocks(bytes.size());
    }
    std::string refusal;
    const auto disk = testsupport::SmallFileSystem::Mount(folder, 8 << 20, refusal);
    if (!disk)
        GTEST_SKIP() << "this machine does not let the test mount a small file system: " << refusal;
    disk->Fill(folder / "filler", smallest < all ? smallest : 0);

    const auto told = RunInto(Destination());
    auto delivered = FilesIn(run.Delivered(Destination()));
    delivered.erase("filler");
    EXPECT_FALSE(run.Whole(told));
    EXPECT_EQ(told.size(), 1u) << Listed(told);
    EXPECT_TRUE(Mentions(told, "is full")) << Listed(told);
    // In the photographer's words only: no writer's name, no error code (the log keeps them).
    for (const char* inside : {"JPEGExporterMBS", "Error Code", "---"})
        EXPECT_FALSE(Mentions(told, inside)) << Listed(told);
    EXPECT_LT(delivered.size(), reference.size());
    for (const auto& [name, bytes] : delivered) {
        ASSERT_TRUE(reference.contains(name)) << "a stray file: " << name;
        EXPECT_TRUE(SameFile(bytes, reference.at(name))) << name;
    }
}

// The same export again into its folder: the replace question, once, before anything is written,
// and Cancel keeps every file byte for byte. Escape and the close box answer the question as the
// platform's question box does: as its Cancel.
TEST_P(ExportContract, TheSameFolderAgainAsksOnceAndCancelEscapeOrTheCloseBoxKeepEveryFile) {
    auto& run = Export();
    if (!run.ChoosesFolder())
        GTEST_SKIP() << "an order's files go into a folder of their own";
    ASSERT_TRUE(run.Whole(RunInto(Destination())));
    const auto before = FilesIn(Destination());
    struct Case {
        const char* answer;
        bool dismissed;
    };
    for (const Case c : {Case{"Cancel", false}, Case{"Escape or the close box", true}}) {
        SCOPED_TRACE(c.answer);
        const auto from = Asked();
        if (c.dismissed)
            mDialogs->QueueDismissal();
        else
            mDialogs->QueueAnswer(0);
        const auto told = RunInto(Destination());
        const auto questions = ReplaceQuestionsSince(from);
        ASSERT_EQ(questions.size(), 1u) << Listed(told);
        EXPECT_EQ(questions[0].buttons[0], ReplacedFiles::kCancel);
        EXPECT_EQ(told.size(), 1u) << "after the question: " << Listed(told);
        EXPECT_TRUE(FilesIn(Destination()) == before) << "a file was changed";
    }
}

// Choose Another Folder at the replace question opens the folder chooser, and a folder chosen
// that holds the files too is asked about in its turn: Cancel there keeps both folders' files
// byte for byte. Where the folder is chosen on the page that asks, the page stays for it.
TEST_P(ExportContract, AnotherFolderChosenAtTheReplaceQuestionIsAskedAboutInItsTurn) {
    auto& run = Export();
    if (!run.ChoosesFolder())
        GTEST_SKIP() << "an order's files go into a folder of their own";
    ASSERT_TRUE(run.Whole(RunInto(Destination())));
    const auto other = mHome.Root() / "Second delivery";
    fs::copy(Destination(), other, fs::copy_options::recursive);
    const auto before = FilesIn(Destination());
    const auto otherBefore = FilesIn(other);
    const auto from = Asked();
    mDialogs->QueueAnswer(1, [&] { mDialogs->QueueFile(other.string()); }); // Choose Another Folder
    mDialogs->QueueAnswer(0);                                               // Cancel
    const auto told = RunInto(Destination());
    const auto questions = ReplaceQuestionsSince(from);
    const bool chooses = run.ChoosesAnotherFolderAtTheQuestion();
    ASSERT_EQ(questions.size(), chooses ? 2u : 1u) << Listed(told);
    EXPECT_NE(questions[0].message.find(Destination().string()), std::string::npos) << questions[0].message;
    if (chooses)
        EXPECT_NE(questions[1].message.find(other.string()), std::string::npos) << questions[1].message;
    EXPECT_TRUE(FilesIn(Destination()) == before) << "a file of the first folder was changed";
    EXPECT_TRUE(FilesIn(other) == otherBefore) << "a file of the folder chosen was changed";
}

// A phone's tiny snapshot enlarged many times and a damaged photograph: one question before
// anything is written, each photograph once. Cancel, Escape or the close box write nothing and the
// question does not come back; Export Anyway writes.
TEST_P(ExportContract, EnlargedAndDamagedPhotographsAreOneQuestionBeforeAnythingIsWritten) {
    auto& run = Export();
    run.Place(testsupport::CameraPhoto(mHome.Root() / "Shoot", "Phone", "PXL_0001.jpg", 0x6633CC, 12, 8));
    const auto damaged = run.FirstBodysPhoto();
    damaged->SetDamage("Premature end of JPEG file");
    struct Case {
        const char* answer;
        int button; // -1: closed without one
        bool writes;
    };
    for (const Case c : {Case{"Cancel", 1, false}, Case{"Escape or the close box", -1, false},
                         Case{"Export Anyway", 0, true}}) {
        SCOPED_TRACE(c.answer);
        const auto from = Asked();
        if (c.button < 0)
            mDialogs->QueueDismissal();
        else
            mDialogs->QueueAnswer(c.button);
        const auto told = RunInto(Destination());
        const auto questions = PhotoQuestionsSince(from);
        ASSERT_EQ(questions.size(), 1u) << Listed(told);
        const auto& listed = questions[0].explanation;
        EXPECT_EQ(Occurrences(listed, "PXL_0001.jpg enlarged"), 1u) << listed;
        const auto damagedAt = listed.find(PhotoWarnings::kDamagedPhotosTxt);
        ASSERT_NE(damagedAt, std::string::npos) << listed;
        EXPECT_EQ(Occurrences(listed.substr(damagedAt), damaged->FileName()), 1u) << listed;
        const auto delivered = FilesIn(run.Delivered(Destination()));
        if (c.writes) {
            EXPECT_FALSE(delivered.empty()) << Listed(told);
        } else {
            EXPECT_TRUE(delivered.empty()) << "written after " << c.answer;
            // No message after the question; an order's wizard says on its step why it stopped.
            EXPECT_EQ(told.size(), mStepShown.empty() ? 1u : 2u) << "after the question: " << Listed(told);
        }
    }
}

// An album holding a spread with nothing on it: the page is listed before anything is written,
// as enlarged and damaged photographs are; Cancel writes nothing, Export Anyway writes the album.
TEST_P(ExportContract, ABlankPageOfAnAlbumIsListedBeforeAnythingIsWritten) {
    auto& run = Export();
    const auto blank = run.AddBlankPage();
    if (!blank)
        GTEST_SKIP() << "this export writes no album page";
    for (const bool anyway : {false, true}) {
        SCOPED_TRACE(anyway ? "Export Anyway" : "Cancel");
        const auto from = Asked();
        mDialogs->QueueAnswer(anyway ? 0 : 1);
        const auto told = RunInto(Destination());
        const auto questions = PhotoQuestionsSince(from);
        ASSERT_EQ(questions.size(), 1u) << Listed(told);
        const auto asked = questions[0].message + "\n" + questions[0].explanation;
        const auto at = asked.find(PhotoWarnings::kBlankPagesTxt);
        ASSERT_NE(at, std::string::npos) << asked;
        EXPECT_EQ(Occurrences(asked.substr(at), *blank), 1u) << asked;
        EXPECT_EQ(Occurrences(asked, "001-002"), 0u)
            << "a page with photographs is listed as blank: " << asked;
        const auto delivered = FilesIn(run.Delivered(Destination()));
        if (anyway) {
            EXPECT_FALSE(delivered.empty()) << Listed(told);
        } else {
            EXPECT_TRUE(delivered.empty()) << "written after Cancel";
        }
    }
}

// Another job into the folder of the first: a file of the first job is never replaced by a
// picture of the second unasked. The second room of a wall keeps its own names; an album's,
// a photograph's or a collage's names, which labs and clients rely on, are asked about first,
// and Cancel keeps every file.
TEST_P(ExportContract, AnotherJobIntoTheSameFolderReplacesNoFileOfTheFirstUnasked) {
    auto& run = Export();
    if (!run.ChoosesFolder())
        GTEST_SKIP() << "an order's files go into a folder of their own";
    ASSERT_TRUE(run.Whole(RunInto(Destination())));
    const auto first = FilesIn(Destination());
    const auto shared = run.SecondJob();
    std::set<std::string> asked;
    const auto listedSince = [&](std::size_t from) {
        for (const auto& question : ReplaceQuestionsSince(from))
            for (const auto& name : NamesListed(question.explanation)) {
                EXPECT_TRUE(shared(name)) << "the second job takes the first's name " << name;
                asked.insert(name);
            }
    };

    auto from = Asked();
    mDialogs->QueueAnswer(0); // Cancel
    RunInto(Destination());
    listedSince(from);
    const auto kept = FilesIn(Destination());
    for (const auto& [name, bytes] : first)
        EXPECT_TRUE(kept.contains(name) && kept.at(name) == bytes) << name << " changed after Cancel";

    from = Asked();
    mDialogs->QueueAnswer(2); // Replace
    const auto told = RunInto(Destination());
    listedSince(from);
    EXPECT_TRUE(run.Whole(told)) << Listed(told);
    const auto after = FilesIn(Destination());
    for (const auto& [name, bytes] : first) {
        ASSERT_TRUE(after.contains(name)) << name;
        if (after.at(name) != bytes) {
            EXPECT_TRUE(asked.contains(name)) << name << " was replaced unasked";
        }
    }
    // Nor does it write beside them under the first job's numbering (a second room's piece named
    // as the first room's).
    for (const auto& [name, bytes] : after)
        if (!first.contains(name)) {
            EXPECT_TRUE(shared(name)) << "the second job writes under the first's name " << name;
        }
}

// A photograph just short of the enlargement the designer badges (1.35 times its pixels) is
// written without a word; one just past it is listed before anything is written.
TEST_P(ExportContract, APhotographIsListedOnlyPastTheEnlargementTheDesignerBadges) {
    auto& run = Export();
    const auto frame = run.PlacedFrame();
    if (!frame)
        GTEST_SKIP() << "the badge's threshold is checked on the print files of this module";
    ASSERT_EQ(ImageFrame::kSharpEnlargement, 1.35);
    struct Case {
        double times;
        const char* name;
        bool listed;
    };
    for (const Case c : {Case{1.33, "PXL_0133.jpg", false}, Case{1.37, "PXL_0137.jpg", true}}) {
        SCOPED_TRACE(c.times);
        const auto photo = testsupport::CameraPhoto(mHome.Root() / "Shoot", "Phone", c.name, 0x6633CC,
                                                    static_cast<int>(std::lround(frame->Width / c.times)),
                                                    static_cast<int>(std::lround(frame->Height / c.times)));
        run.Place(photo);
        const auto from = Asked();
        mDialogs->QueueAnswer(1); // Cancel, when asked
        const auto told = RunInto(Destination());
        const auto questions = PhotoQuestionsSince(from);
        if (!c.listed) {
            EXPECT_TRUE(questions.empty()) << Listed(told);
            EXPECT_TRUE(run.Whole(told)) << Listed(told);
            continue;
        }
        ASSERT_EQ(questions.size(), 1u) << Listed(told);
        EXPECT_NE(questions[0].explanation.find(std::string(c.name) + " enlarged "), std::string::npos)
            << questions[0].explanation;
        EXPECT_EQ(questions[0].explanation.find("PXL_0133.jpg"), std::string::npos)
            << questions[0].explanation;
    }
}

// The designer's badge over an enlarged photograph stays on the screen: with the job drawn as
// its module shows it, the badge on the photograph's frame (large enough in every picture the
// export writes to show there, a whole wall's too), none of the badge's colour reaches any file
// the export writes. The brander and the collage show no badge at all, which the screen shows.
TEST_P(ExportContract, TheDesignersBadgeOnTheScreenReachesNoFile) {
    auto& run = Export();
    if (!run.WritesPictures())
        GTEST_SKIP() << "this export writes no picture of a page";
    // Enlarged three times over and more in every export: the designer badges it.
    run.PlaceShownLarge(
        testsupport::CameraPhoto(mHome.Root() / "Shoot", "Phone", "PXL_0200.jpg", 0x2060C0, 30, 20));
    const auto frames = run.ShowOnScreen();
    const bool badged = std::any_of(frames.begin(), frames.end(), [](const auto& shown) {
        return shown->GetImage() && shown->GetImage()->FileName() == "PXL_0200.jpg";
    });
    ASSERT_EQ(badged, run.BadgesOnScreen())
        << (badged ? "the module badges a photograph on the screen, which it does not"
                   : "the screen shows no badge on the enlarged photograph");
    // The badge's own colour: the one most of its pixels have.
    const auto badge = PlacedFrame::WarningIconTexture()->Picture();
    std::map<std::uint32_t, int> colours;
    for (int y = 0; y < badge->Height(); ++y)
        for (int x = 0; x < badge->Width(); ++x)
            if (const auto pixel = badge->Row(y)[x]; pixel >> 24 == 0xFF)
                ++colours[pixel & 0xFFFFFF];
    ASSERT_FALSE(colours.empty());
    const std::uint32_t mark =
        std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;

    mDialogs->QueueAnswer(0); // Export Anyway
    const auto from = Asked();
    auto told = RunInto(Destination());
    for (const auto& question : PhotoQuestionsSince(from))
        std::erase(told, question.message + "\n" + question.explanation);
    EXPECT_TRUE(run.Whole(told)) << Listed(told);
    int pictures = 0;
    for (const auto& [name, bytes] : FilesIn(run.Delivered(Destination()))) {
        const auto file = testsupport::ParseDeliveredFile(bytes);
        if (!file)
            continue; // a manifest or a script
        ++pictures;
        const auto& picture = *file->picture;
        int marked = 0;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                marked += testsupport::Near(picture.Row(y)[x] & 0xFFFFFF, mark, 40);
        EXPECT_EQ(marked, 0) << name << " shows " << marked << " pixels of the badge's colour";
    }
    EXPECT_GT(pictures, 0);
}

// Escape in the window the files are written in, once a file is written: the export stops and
// one message says how many of how many files were written, and those are the files in the
// folder; an order's files go with the order it cancels, and nothing says files were written.
TEST_P(ExportContract, LeavingWhileTheFilesAreWrittenSaysInOneMessageWhatWasWritten) {
    auto& run = Export();
    // Enough files that Escape after the first comes before the last (a progress window writes
    // the file it is at when Escape is pressed).
    for (const char* name : {"IMG_0300.JPG", "IMG_0301.JPG"})
        run.Place(testsupport::CameraPhoto(mHome.Root() / "Shoot", "Body A", name, 0x905030, 1800, 1200));
    const auto told = RunInto(Destination(), [&] { run.LeaveAfterFirstFile(Destination()); });
    const auto delivered = run.Delivered(Destination());
    const auto files = FilesIn(delivered);
    if (!run.ChoosesFolder()) {
        EXPECT_FALSE(fs::exists(delivered)) << "the cancelled order's folder stays";
        EXPECT_FALSE(Mentions(told, "The export was stopped")) << Listed(told);
        return;
    }
    ASSERT_EQ(told.size(), 1u) << Listed(told);
    const std::string& said = told.front();
    const std::string start = "The export was stopped after " + std::to_string(files.size()) + " of ";
    EXPECT_EQ(said.rfind(start, 0), 0u) << said << "\n" << files.size() << " files in the folder";
    if (!files.empty())
        EXPECT_NE(said.find(Destination().string()), std::string::npos) << said;
}

// Every export is in the program's record of running work while its files are written, named in
// the words a quit asks about it with, and leaves nothing there once it has ended: the next start
// tells nothing of an export that ended.
TEST_P(ExportContract, WhileItWritesTheExportIsKnownByItsWordsAndItsEndLeavesNothingToTell) {
    auto& run = Export();
    auto& work = ProjectManager::Instance().Work();
    if (!run.WritesPictures()) {
        // Photoshop's export writes its two files at one press each, after its questions; the
        // press it waits for between them is no work (the Photoshop export's own tests).
        RunInto(Destination());
        EXPECT_FALSE(work.AnyRunning());
        EXPECT_TRUE(work.ReadLeftUndone().Told().empty());
        return;
    }
    std::vector<std::string> running;
    RunInto(Destination(), [&] {
        ExportContract::Await([&] { return work.AnyRunning(); });
        running = work.Running();
    });
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].rfind("the export of ", 0), 0u) << running[0];
    EXPECT_NE(running[0].find("\"" + run.Delivered(Destination()).string() + "\""), std::string::npos)
        << running[0];
    EXPECT_FALSE(work.AnyRunning());
    EXPECT_TRUE(work.ReadLeftUndone().Told().empty());
}

// The program ending while an export writes (Stop and Quit, logging out: the work stopped, the
// window it writes in gone) cuts it at the file in hand, and it stays in the record: the next
// start says how many of its files it wrote, and where.
TEST_P(ExportContract, AnExportTheProgramsEndCutsShortIsToldAtTheNextStartWithTheFilesItWrote) {
    auto& run = Export();
    if (!run.WritesPictures())
        return; // Photoshop's export writes its two files at one press, after its questions
    auto& work = ProjectManager::Instance().Work();
    for (const char* name : {"IMG_0300.JPG", "IMG_0301.JPG"})
        run.Place(testsupport::CameraPhoto(mHome.Root() / "Shoot", "Body A", name, 0x905030, 1800, 1200));
    RunInto(Destination(), [&] {
        work.StopAll();
        if (platform::ModalWindowTitle())
            platform::CloseModalWindow();
        else
            run.Close();
    });
    const auto notes = work.ReadLeftUndone().Told();
    ASSERT_EQ(notes.size(), 1u);
    const auto delivered = run.Delivered(Destination());
    int written = 0;
    for (const auto& [name, bytes] : FilesIn(delivered))
        written += fs::path(name).filename().string().starts_with(".") ? 0 : 1;
    EXPECT_EQ(ExportRun::LeftUndoneLine(notes[0]),
              Extensions::ReplaceFirst(
                  Extensions::ReplaceFirst(
                      Extensions::ReplaceFirst(ExportRun::kStoppedAtEnd, "{0}", std::to_string(written)),
                      "{1}", std::to_string(notes[0].Total)),
                  "{2}", delivered.string()));
    EXPECT_LT(written, notes[0].Total);
}

// A killed export of other files (an earlier design at other sizes, another size of the batch)
// left its hidden working files in the folder: the next export there takes them away, and never
// one that is not provably such a leftover of the program's own (another user's).
TEST_P(ExportContract, WhatAKilledExportOfOtherFilesLeftInTheFolderGoesWithTheNextExportThere) {
    auto& run = Export();
    if (!run.ChoosesFolder())
        return; // an order's folder is its own, made for it
    fs::create_directories(Destination());
    const auto earlier = Destination() / ".Piece001-14x11.jpg.1804289383.part";
    testsupport::WriteFile(earlier, "part of a picture");
    const auto anothers = Destination() / ".Piece002-14x11.jpg.846930886.part";
    testsupport::WriteFile(anothers, "another user's");
    const bool shared = ::geteuid() == 0 && ::chown(anothers.c_str(), 65534, 65534) == 0;
    mDialogs->QueueAnswer(0);
    RunInto(Destination());
    EXPECT_FALSE(fs::exists(earlier));
    EXPECT_EQ(fs::exists(anothers), shared);
}

// Answers every name.
bool Every(const std::string&) {
    return true;
}

// Runs the program's events until the export's windows have closed, as the photographer waits.
void AwaitWindowsClosed() {
    platform::RunEventsUntil([] { return platform::OpenWindows().empty(); }, std::chrono::seconds(60));
}

// Escape as the photographer presses it over a wizard: through its window's root, which gives it
// to the wizard on top.
void PressEscapeOver(const FlatUIObject& wizard) {
    const auto root = wizard.ParentHostCanvas();
    ASSERT_TRUE(root) << "the wizard is in no window";
    root->Event_KeyDown({std::string(1, platform::KeyCodes::kEscape), {}});
}

// A panel's export left in its progress window once its first file is in `folder`.
void LeaveProgressWindow(const fs::path& folder) {
    ASSERT_TRUE(platform::RunEventsUntil([&] { return !FilesIn(folder).empty(); }, std::chrono::seconds(60)));
    EXPECT_TRUE(testsupport::SyntheticInput(ExportWindow::ExportWindow::kWindowTitle)
                    .PressKey(testsupport::SpecialKey::Escape));
}

// A wizard left by Escape once its files step has written a file.
template <typename FilesStep> void LeaveWizard(WizardMainPanelBase& panel) {
    const auto written = [&] {
        const auto* files = dynamic_cast<FilesStep*>(panel.CurrentStep().get());
        return files && files->ProgVal() >= 1;
    };
    ASSERT_TRUE(ExportContract::Await(written));
    PressEscapeOver(panel);
}

// The progress window of a panel's export: `whileWriting` done as it opens, then its run to the end.
std::function<void()> ProgressWindow(const std::function<void()>& whileWriting) {
    return [whileWriting] {
        if (whileWriting)
            whileWriting();
        AwaitWindowsClosed();
    };
}

// An export from a module's panel, left in its progress window once its first file is written.
class PanelDelivery : public Delivery {
public:
    using Delivery::Delivery;

    void LeaveAfterFirstFile(const fs::path& folder) override { LeaveProgressWindow(folder); }
};

// The album's picture exports from its export panel, through the options window and the
// progress window.
class AlbumPictures final : public PanelDelivery {
public:
    AlbumPictures(ExportContract& test, const char* mode) : PanelDelivery(test), mMode(mode) {}

    void Run(const fs::path& folder, const std::function<void()>& whileWriting) override {
        auto& dialogs = *mTest.mDialogs;
        dialogs.QueueFile(folder.string());
        dialogs.QueueModal([] {
            testsupport::SyntheticInput(ExportOptionsWindow::kExportOptions)
                .Click(ExportContract::kOptionsExport);
        });
        dialogs.QueueModal(ProgressWindow(whileWriting));
        ProjectManager::Instance().SetCurrentAlbum(mTest.mAlbum);
        ABExporterPanel::Services services;
        services.OpenFolder = [](const platform::FolderItem&) {};
        const auto panel = std::make_shared<ABExporterPanel>(ProjectManager::Instance(), services);
        mTest.mParent->AddChild(panel);
        panel->ExportJpg(mMode);
        if (!panel->Closed())
            panel->Close();
    }
    std::string SecondBodysFile() const override { return "003-004.jpg"; }
    std::shared_ptr<Image> FirstBodysPhoto() const override { return mTest.mFirst[1]; }
    std::vector<std::shared_ptr<ImageFrame>> ShowOnScreen() override {
        return ExportContract::OnScreen<OrvixCanvas>(ExportContract::Pages(mTest.mAlbum->Pages));
    }
    std::optional<testsupport::ExpectedDelivery> Shows(const std::string& name) const override {
        return mTest.AlbumPageShown(name);
    }
    void Place(const std::shared_ptr<Image>& photo) override { PlaceOnCover(*mTest.mAlbum, photo); }
    std::optional<std::string> AddBlankPage() override { return AddBlankSpread(*mTest.mAlbum); }
    std::optional<platform::Size> PlacedFrame() const override {
        // The cover: 2 inches square at 100 dots per inch, or for the web as high as a spread's
        // print file.
        const int side =
            std::string(mMode) == ABExporterPanel::kWebMode ? albumorderfixtures::kSpreadHeightPixels : 200;
        return platform::Size{side, side};
    }
    Names SecondJob() override {
        mTest.mAlbum = mTest.MakeAlbum("Jones wedding", mTest.SecondShoot());
        return &Every;
    }

    // A last spread with nothing on it: its print file's name.
    static std::string AddBlankSpread(Album& album) {
        album.Pages.push_back(std::make_shared<AlbumPage>(PersistenceManager::Instance(), album.Id()));
        album.AdoptPages();
        album.SetPageIndexProperties();
        return "005-006";
    }
    // A zone over the whole cover, in front of its photograph.
    static void PlaceOnCover(Album& album, const std::shared_ptr<Image>& photo) {
        const auto& cover = album.Pages.front();
        auto zone = DropZone::Create(cover->Engine(), 0, 0, 1, 1, cover->Id());
        zone->AddImage(photo, {});
        cover->AddChild(zone, {});
    }

private:
    const char* mMode;
};

// The album's Photoshop export from its wizard: the options, then the confirmation that writes the
// manifest and the script and opens it.
class PhotoshopExport final : public Delivery {
public:
    using Delivery::Delivery;

    void Run(const fs::path& folder, const std::function<void()>& whileWriting) override {
        const auto album = mTest.mAlbum;
        ProjectManager::Instance().SetCurrentAlbum(album);
        auto options = std::make_shared<PSDExportOptions>(album, SettingsManager::Instance());
        auto exporter = std::make_shared<PsdAlbumExporter>(album, options, ProjectManager::Instance().Work(),
                                                           [this](const std::string& path) {
                                                               mScripts.push_back(path);
                                                               return 0;
                                                           });
        mWizard = PSDExportWizardFactory::CreateWizard(options, exporter);
        mTest.mRoot->AddChild(mWizard);
        auto& panel = *mWizard->MainPanel();
        auto& step = dynamic_cast<PSDExportOptionsStep&>(*panel.CurrentStep());
        step.DestinationFolderControl()->SetFolder(platform::FolderItem(folder));
        // The PSD files' folder named after the album, as the box offers.
        step.AlbumFolderNameControl()->OverrideOption()->SetSelected(true);
        panel.GotoNextStep();
        if (!dynamic_cast<PSDExportConfirmationStep*>(panel.CurrentStep().get()))
            return;
        if (whileWriting)
            whileWriting();
        const auto asked = mTest.Asked();
        ASSERT_TRUE(
            ExportContract::Await([&] { return panel.NextButton()->Visible() || mTest.Asked() > asked; }));
        if (panel.NextButton()->Visible())
            panel.GotoNextStep();
    }
    void Close() override {
        if (mWizard && !mWizard->Closed())
            mWizard->Close();
    }
    std::string SecondBodysFile() const override { return {}; }
    std::shared_ptr<Image> FirstBodysPhoto() const override { return mTest.mFirst[1]; }
    std::vector<std::shared_ptr<ImageFrame>> ShowOnScreen() override {
        return ExportContract::OnScreen<OrvixCanvas>(ExportContract::Pages(mTest.mAlbum->Pages));
    }
    // Its layers are the photographs' own files and crops, checked by the Photoshop export's tests.
    bool ChecksPictures() const override { return false; }
    bool ChoosesAnotherFolderAtTheQuestion() const override { return false; }
    bool WritesPictures() const override { return false; }
    void Place(const std::shared_ptr<Image>& photo) override {
        AlbumPictures::PlaceOnCover(*mTest.mAlbum, photo);
    }
    std::optional<std::string> AddBlankPage() override {
        return AlbumPictures::AddBlankSpread(*mTest.mAlbum);
    }
    Names SecondJob() override {
        mTest.mAlbum = mTest.MakeAlbum("Jones wedding", mTest.SecondShoot());
        return &Every;
    }
    void LeaveAfterFirstFile(const fs::path&) override {
        auto& panel = *mWizard->MainPanel();
        ASSERT_TRUE(ExportContract::Await([&] {
            const auto* step = dynamic_cast<PSDExportConfirmationStep*>(panel.CurrentStep().get());
            return step && step->Prepared();
        }));
        PressEscapeOver(panel);
    }

private:
    std::shared_ptr<WizardBase> mWizard;
    std::vector<std::string> mScripts;
};

// The wall's exports from their wizard: the rooms, the folder, the preview of a print, the files.
// The failure a wizard's verification or files step (of the kinds given) shows; nothing on any
// other step.
template <typename Verify, typename Files, typename Step> std::string FailureOfStep(const Step& current) {
    if (const auto* verify = dynamic_cast<const Verify*>(current.get()))
        return verify->FailureReason();
    if (const auto* files = dynamic_cast<const Files*>(current.get()))
        return files->Failure();
    return {};
}

class WallExport final : public Delivery {
public:
    WallExport(ExportContract& test, EnumExportType kind) : Delivery(test), mKind(kind) {}

    void Run(const fs::path& folder, const std::function<void()>& whileWriting) override {
        ProjectManager::Instance().SetCurrentGallery(mTest.mGallery);
        mWizard = GDExportWizardFactory::CreateWizard(mTest.Services(), mKind);
        mTest.mRoot->AddChild(mWizard);
        auto& panel = mWizard->ExportPanel();
        auto& rooms = dynamic_cast<GDExportRoomSelect&>(*panel.CurrentStep());
        const auto rows = rooms.Rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (std::find(mRooms.begin(), mRooms.end(), i) == mRooms.end())
                rooms.RoomList()->SelectItem(rows[i]);
        panel.GotoNextStep();
        auto* options = dynamic_cast<GDExportOptionsStep*>(panel.CurrentStep().get());
        if (!options)
            return;
        options->DestinationFolderControl()->SetFolder(platform::FolderItem(folder));
        panel.GotoNextStep();
        if (dynamic_cast<GDExportOptionsStep*>(panel.CurrentStep().get()))
            return;
        if (dynamic_cast<GDExportReview*>(panel.CurrentStep().get()))
            panel.GotoNextStep();
        AwaitFiles(mWizard, whileWriting, [this] { return Shown(); });
    }

    // Waits for the wizard's files step and does `whileWriting` before its first file, then waits
    // for the step's end: the wizard gone on or closed, or a failure shown.
    static void AwaitFiles(const std::shared_ptr<GDExportWizard>& wizard,
                           const std::function<void()>& whileWriting,
                           const std::function<std::string()>& shown) {
        auto& panel = wizard->ExportPanel();
        const auto files = [&] { return dynamic_cast<GDExportFiles*>(panel.CurrentStep().get()); };
        ASSERT_TRUE(ExportContract::Await([&] { return wizard->Closed() || files() || !shown().empty(); }));
        if (wizard->Closed() || !files())
            return;
        if (whileWriting)
            whileWriting();
        ASSERT_TRUE(ExportContract::Await(
            [&] { return wizard->Closed() || !files() || !files()->Failure().empty(); }));
    }
    std::string Shown() const override { return StepFailure(mWizard); }

    // The failure the wizard's verification or files step shows.
    static std::string StepFailure(const std::shared_ptr<GDExportWizard>& wizard) {
        if (!wizard || wizard->Closed())
            return {};
        return FailureOfStep<GDExportVerify, GDExportFiles>(wizard->ExportPanel().CurrentStep());
    }
    void Close() override {
        if (mWizard && !mWizard->Closed())
            mWizard->Close();
    }
    std::string SecondBodysPhoto() const override {
        return (mTest.mHome.Root() / "Shoot" / "Body B" / "IMG_0001.jpg").string();
    }
    std::string SecondBodysFile() const override {
        return mKind == EnumExportType::Print ? "Wall001-Piece002-2x2.jpg" : "Wall001.jpg";
    }
    std::shared_ptr<Image> FirstBodysPhoto() const override { return mTest.WallPhoto(); }
    std::vector<std::shared_ptr<ImageFrame>> ShowOnScreen() override { return mTest.WallOnScreen(); }
    std::optional<testsupport::ExpectedDelivery> Shows(const std::string& name) const override {
        return mTest.WallShown(name, mKind);
    }
    void Place(const std::shared_ptr<Image>& photo) override {
        mTest.Hang(mTest.mGallery->Walls[1], mTest.mSquare, 55, 40, {photo});
    }
    // A whole wall's picture shows a canvas about twelve pixels to the inch: forty inches across.
    void PlaceShownLarge(const std::shared_ptr<Image>& photo) override {
        if (mKind == EnumExportType::Print) {
            Place(photo);
            return;
        }
        const auto large =
            ExportContract::StoreSize("c1000000-0000-4000-8000-000000000402", "Canvas 40x30", 40, 30, 0);
        mTest.Hang(mTest.mGallery->Walls[1], large, 55, 40, {photo});
    }
    std::optional<platform::Size> PlacedFrame() const override {
        // A canvas of 2 inches square at 50 dots per inch, printed whole.
        if (mKind == EnumExportType::Print)
            return platform::Size{100, 100};
        return std::nullopt;
    }
    Names SecondJob() override {
        // The second room alone, after both: its files keep the second room's names.
        mRooms = {1};
        return [](const std::string& name) {
            // A proofer's covers are the same grey placeholders in every export.
            return name.rfind("Wall002", 0) == 0 || name == GDExportTimer::kCoverFileName ||
                   name == GDExportTimer::kBackCoverFileName;
        };
    }
    void LeaveAfterFirstFile(const fs::path&) override { LeaveWizard<GDExportFiles>(mWizard->ExportPanel()); }

private:
    EnumExportType mKind;
    std::vector<std::size_t> mRooms{0, 1};
    std::shared_ptr<GDExportWizard> mWizard;
};

// The brander's batch from its export panel, one size, through its progress window.
class BranderBatch final : public PanelDelivery {
public:
    using PanelDelivery::PanelDelivery;

    void Run(const fs::path& folder, const std::function<void()>& whileWriting) override {
        ProjectManager::Instance().SetCurrentBrander(mTest.mBrander);
        IBExporterPanel::Services services;
        services.OpenFolder = [](const platform::FolderItem&) {};
        const auto panel = std::make_shared<IBExporterPanel>(testsupport::SingletonSession(), services);
        mTest.mParent->AddChild(panel);
        panel->SizeField()->SetText(std::to_string(ExportContract::kBranderSize));
        panel->QualityField()->SetText("90");
        panel->AddToBatch();
        mTest.mDialogs->QueueFile(folder.string());
        mTest.mDialogs->QueueModal(ProgressWindow(whileWriting));
        panel->ExportClicked();
        if (!panel->Closed())
            panel->Close();
    }
    std::string SecondBodysFile() const override { return "jpg-90-300px/IMG_0101 (2).jpg"; }
    std::shared_ptr<Image> FirstBodysPhoto() const override { return mTest.mFirst[1]; }
    // As the brander module shows them: the brander the current sub-project.
    std::vector<std::shared_ptr<ImageFrame>> ShowOnScreen() override {
        ProjectManager::Instance().SetCurrentBrander(mTest.mBrander);
        return ExportContract::OnScreen<BranderCanvas>(ExportContract::Pages(mTest.mBrander->Pages));
    }
    bool BadgesOnScreen() const override { return false; }
    std::optional<testsupport::ExpectedDelivery> Shows(const std::string& name) const override {
        return mTest.BranderPageShown(name);
    }
    void Place(const std::shared_ptr<Image>& photo) override {
        mTest.mBrander->Pages.push_back(
            std::make_shared<BranderPage>(PersistenceManager::Instance(), mTest.mBrander->Id(), photo));
    }
    std::optional<platform::Size> PlacedFrame() const override {
        return platform::Size{ExportContract::kBranderSize, ExportContract::kBranderSize};
    }
    Names SecondJob() override {
        mTest.mBrander = mTest.MakeBrander(mTest.SecondShoot());
        return &Every;
    }
};

// The collage from its export panel, through its progress window.
class CollageExport final : public PanelDelivery {
public:
    using PanelDelivery::PanelDelivery;

    void Run(const fs::path& folder, const std::function<void()>& whileWriting) override {
        ProjectManager::Instance().SetCurrentCollage(mTest.mCollage);
        const auto panel = BCExporterPanel::Create(testsupport::SingletonSession());
        mTest.mParent->AddChild(panel);
        panel->SizeField()->SetText(std::to_string(ExportContract::kCollageWidth));
        panel->QualityField()->SetText("85");
        mTest.mDialogs->QueueFile(folder.string());
        mTest.mDialogs->QueueModal(ProgressWindow(whileWriting));
        panel->ExportClicked();
        if (!panel->Closed())
            panel->Close();
    }
    std::string SecondBodysFile() const override {
        // A set of collages numbers its files.
        return mTest.mCollage->Pages.size() > 1 ? "Beach 1.jpg" : "Beach.jpg";
    }
    std::shared_ptr<Image> FirstBodysPhoto() const override { return mTest.mFirst[1]; }
    // As the collage module shows them: the collage the current sub-project.
    std::vector<std::shared_ptr<ImageFrame>> ShowOnScreen() override {
        ProjectManager::Instance().SetCurrentCollage(mTest.mCollage);
        return ExportContract::OnScreen<CollageCanvas>(ExportContract::Pages(mTest.mCollage->Pages));
    }
    bool BadgesOnScreen() const override { return false; }
    // Its rows are laid out by the collage's canvas in a space of their own; what a collage's
    // file shows is checked by the collage export's tests.
    bool ChecksPictures() const override { return false; }
    void Place(const std::shared_ptr<Image>& photo) override {
        // A page of its own in the set, the photograph alone across its width.
        const auto& collage = mTest.mCollage;
        auto page = std::make_shared<CollagePage>(PersistenceManager::Instance(), collage->Id());
        auto zone = DropZone::Create(page->Engine(), 0, 0, 1, 1, page->Id());
        zone->AddImage(photo, {});
        page->SetDZ(zone, {});
        collage->Pages.push_back(page);
        collage->SetPageIndexProperties();
    }
    std::optional<platform::Size> PlacedFrame() const override {
        return platform::Size{ExportContract::kCollageWidth,
                              ExportContract::kCollageWidth * CollagePage::kHeight / CollagePage::kWidth};
    }
    Names SecondJob() override {
        mTest.mCollage = mTest.MakeCollage(mTest.SecondShoot());
        return &Every;
    }
};

// The print files of the album's order, from the order wizard: the review, the verification that
// makes the order on the service, the files into the order's folder.
class AlbumOrderFiles final : public Delivery {
public:
    using Delivery::Delivery;

    void Run(const fs::path&, const std::function<void()>& whileWriting) override {
        ProjectManager::Instance().SetCurrentAlbum(mTest.mAlbum);
        mUploading = false;
        mWizard = std::make_shared<ABExportWizard>(mTest.AlbumServices());
        mTest.mRoot->AddChild(mWizard);
        auto& panel = mWizard->OrderPanel();
        panel.GotoNextStep();
        const auto step = [&] { return panel.StepList()->CurrentStep(); };
        ASSERT_TRUE(ExportContract::Await([&] { return step() >= 2 || !Shown().empty(); }));
        mOrderId = panel.State().orderId;
        const auto* files = dynamic_cast<ABExportFiles*>(panel.CurrentStep().get());
        if (!files)
            return;
        if (whileWriting)
            whileWriting();
        ASSERT_TRUE(ExportContract::Await(
            [&] { return mWizard->Closed() || step() == 3 || !files->Failure().empty(); }));
        mUploading = !mWizard->Closed() && step() == 3;
    }
    fs::path Delivered(const fs::path&) const override {
        return AppConfig::OrdersFolder().NativePath() / mOrderId;
    }
    // The wizard went on to its last step, the upload, with nothing said.
    bool Whole(const Told& told) const override { return told.empty() && mUploading; }
    std::string Shown() const override {
        if (!mWizard || mWizard->Closed())
            return {};
        return FailureOfStep<ABExportVerify, ABExportFiles>(mWizard->OrderPanel().CurrentStep());
    }
    void Close() override {
        if (mWizard && !mWizard->Closed())
            mWizard->Close();
    }
    bool ChoosesFolder() const override { return false; }
    std::string SecondBodysFile() const override { return "003-004.jpg"; }
    std::shared_ptr<Image> FirstBodysPhoto() const override { return mTest.mFirst[1]; }
    std::vector<std::shared_ptr<ImageFrame>> ShowOnScreen() override {
        return ExportContract::OnScreen<OrvixCanvas>(ExportContract::Pages(mTest.mAlbum->Pages));
    }
    std::optional<testsupport::ExpectedDelivery> Shows(const std::string& name) const override {
        return mTest.AlbumPageShown(name);
    }
    void Place(const std::shared_ptr<Image>& photo) override {
        AlbumPictures::PlaceOnCover(*mTest.mAlbum, photo);
    }
    std::optional<std::string> AddBlankPage() override {
        return AlbumPictures::AddBlankSpread(*mTest.mAlbum);
    }
    Names SecondJob() override { return nullptr; }
    void LeaveAfterFirstFile(const fs::path&) override { LeaveWizard<ABExportFiles>(mWizard->OrderPanel()); }

private:
    std::shared_ptr<ABExportWizard> mWizard;
    std::string mOrderId;
    bool mUploading = false;
};

// The image files of the wall's order, from the order wizard: the rooms, the review, the
// verification that makes the order on the service, the files into the order's folder.
class WallOrderFiles final : public Delivery {
public:
    using Delivery::Delivery;

    void Run(const fs::path&, const std::function<void()>& whileWriting) override {
        ProjectManager::Instance().SetCurrentGallery(mTest.mGallery);
        mWizard = GDExportWizardFactory::CreateWizard(mTest.Services(), EnumExportType::DirectOrder);
        mTest.mRoot->AddChild(mWizard);
        auto& panel = mWizard->ExportPanel();
        panel.GotoNextStep();
        if (!dynamic_cast<GDExportReview*>(panel.CurrentStep().get()))
            return;
        panel.GotoNextStep();
        WallExport::AwaitFiles(mWizard, whileWriting, [this] { return Shown(); });
        const auto step = [&] { return panel.StepList()->CurrentStep(); };
        ASSERT_TRUE(
            ExportContract::Await([&] { return mWizard->Closed() || step() == 4 || !Shown().empty(); }));
        const auto created = mTest.mDouble.CreatedOrders();
        mOrderId = created.empty() ? std::string() : created.back();
    }
    fs::path Delivered(const fs::path&) const override {
        return AppConfig::OrdersFolder().NativePath() / mOrderId;
    }
    std::string Shown() const override { return WallExport::StepFailure(mWizard); }
    void Close() override {
        if (mWizard && !mWizard->Closed())
            mWizard->Close();
    }
    bool ChoosesFolder() const override { return false; }
    std::string SecondBodysPhoto() const override {
        return (mTest.mHome.Root() / "Shoot" / "Body B" / "IMG_0001.jpg").string();
    }
    std::string SecondBodysFile() const override { return "Wall001-Piece002-2x2.jpg"; }
    std::shared_ptr<Image> FirstBodysPhoto() const override { return mTest.WallPhoto(); }
    std::vector<std::shared_ptr<ImageFrame>> ShowOnScreen() override { return mTest.WallOnScreen(); }
    std::optional<testsupport::ExpectedDelivery> Shows(const std::string& name) const override {
        return mTest.WallShown(name, EnumExportType::DirectOrder);
    }
    void Place(const std::shared_ptr<Image>& photo) override {
        mTest.Hang(mTest.mGallery->Walls[1], mTest.mSquare, 55, 40, {photo});
    }
    Names SecondJob() override { return nullptr; }
    void LeaveAfterFirstFile(const fs::path&) override { LeaveWizard<GDExportFiles>(mWizard->ExportPanel()); }

private:
    std::shared_ptr<GDExportWizard> mWizard;
    std::string mOrderId;
};

const Target kTargets[] = {
    {"AlbumPrint",
     [](ExportContract& t) { return std::make_unique<AlbumPictures>(t, ABExporterPanel::kPrintMode); }},
    {"AlbumWeb",
     [](ExportContract& t) { return std::make_unique<AlbumPictures>(t, ABExporterPanel::kWebMode); }},
    {"AlbumPhotoshop", [](ExportContract& t) { return std::make_unique<PhotoshopExport>(t); }},
    {"AlbumOrder", [](ExportContract& t) { return std::make_unique<AlbumOrderFiles>(t); }},
    {"WallPrint", [](ExportContract& t) { return std::make_unique<WallExport>(t, EnumExportType::Print); }},
    {"WallProofer",
     [](ExportContract& t) { return std::make_unique<WallExport>(t, EnumExportType::Proofer); }},
    {"WallWeb", [](ExportContract& t) { return std::make_unique<WallExport>(t, EnumExportType::Web); }},
    {"WallOrder", [](ExportContract& t) { return std::make_unique<WallOrderFiles>(t); }},
    {"BranderBatch", [](ExportContract& t) { return std::make_unique<BranderBatch>(t); }},
    {"Collage", [](ExportContract& t) { return std::make_unique<CollageExport>(t); }},
};

INSTANTIATE_TEST_SUITE_P(EveryExport, ExportContract, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<Target>& info) {
                             return std::string(info.param.name);
                         });

} // namespace export_contract_test
