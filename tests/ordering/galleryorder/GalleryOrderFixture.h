#pragma once
// Gallery orders against the ordering service kept on the loopback HTTPS test server: a signed-in
// account, the catalogue seeded into the application database with two wall-art canvases of the
// partner lab "Alpha Albums" (a 3 x 2 inch face with half an inch of wrap on each side, and a
// 2 x 2 inch face without wrap, both at 50 dots per inch so the files are small), an open project
// holding its copies of both sizes, and the gallery "Smith living room" made for Orvix Direct:
// the living room with two canvases side by side, and an unnamed second room with one canvas,
// each showing photographs of two cameras whose file names clash. Both rooms are favourites.
#include "core/config/AppConfig.h"
#include "export/gallery/GDExportTimer.h"
#include "gallery/data/CanvasData.h"
#include "gallery/data/FrameData.h"
#include "gallery/data/GalleryData.h"
#include "gallery/data/GalleryModelRegistration.h"
#include "gallery/data/WallData.h"
#include "model/dropzones/DropZone.h"
#include "model/page/ImageFrame.h"
#include "model/page/PageWrite.h"
#include "model/project/Image.h"
#include "model/project/Project.h"
#include "model/project/ProjectManager.h"
#include "model/project/ProjectModelRegistration.h"
#include "model/project/ProjectModelServices.h"
#include "online/service/AccountIdentity.h"
#include "ordering/galleryorder/GalleryOrder.h"
#include "ordering/galleryorder/GalleryOrderServices.h"
#include "ordering/galleryorder/WallPicture.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/gallery/CanvasSizeData.h"
#include "persistence/gallery/WallTemplateData.h"
#include "persistence/settings/CatalogueRecords.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/FolderItem.h"
#include "platform/GuiSession.h"
#include "platform/JSONItem.h"
#include "platform/Picture.h"
#include "support/CameraPhotos.h"
#include "support/DeliveredFiles.h"
#include "support/FileImageServices.h"
#include "support/FreshSingletons.h"
#include "support/ScriptedDialogs.h"
#include "support/SeededCatalogue.h"
#include "support/ServiceFixture.h"
#include "support/media/JpegFiles.h"
#include "support/service/OrderServiceDouble.h"
#include "ui/assets/GalleryPictures.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace galleryorderfixtures {

using GD::Data::CanvasSizeData;
using GD::Data::FrameData;
using GD::Data::GalleryData;
using GD::Data::WallData;

inline constexpr const char* kWrappedId = "c1000000-0000-4000-8000-000000000302";
inline constexpr const char* kSquareId = "c1000000-0000-4000-8000-000000000202";
inline constexpr int kCanvasDpi = 50;

class GalleryOrderTest : public testsupport::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        platform::EnsureGuiApplication();
        testsupport::catalogue::Seed();
        AccountIdentity::SetUserID(testsupport::kUserId);
        RegisterProjectModel();
        RegisterGalleryModel(ProjectManager::Instance(),
                             [] { return SettingsManager::Instance().GetGalleryWallTemplates(); });
        const auto folder = mHome.Documents() / "Shoots";
        std::filesystem::create_directories(folder);
        mProject = std::make_shared<Project>(PersistenceManager::Instance(), "Smith living room");
        mProject->ProjectDbFile = platform::FolderItem(folder / "Smith living room.osd");
        mProject->Save(SaveFlags::None);
        ProjectManager::Instance().SetCurrentProject(mProject);
        mWrapped = StoreSize(kWrappedId, "Canvas 3x2", 4, 3, 0.5);
        mSquare = StoreSize(kSquareId, "Canvas 2x2", 2, 2, 0);
        mGallery = LivingRoomGallery();
        // The lab is a partner of the ordering service.
        mServer.SetHandler("/users/query", [](const testsupport::ReceivedRequest&) {
            return testsupport::JsonReply(200, std::string(R"({"id":")") + testsupport::catalogue::kAlpha +
                                                   R"(","direct":true})");
        });
    }
    void TearDown() override {
        ProjectModelServices::Unregister();
        ServiceFixture::TearDown();
    }

    static SettingsManager& Settings() { return SettingsManager::Instance(); }

    // A canvas of the lab, full size width x height inches with `wrap` inches on each side, in
    // the catalogue and, as the design keeps it, in the project.
    static std::shared_ptr<CanvasSizeData> StoreSize(const char* id, const std::string& name, double width,
                                                     double height, double wrap) {
        auto size = std::make_shared<CanvasSizeData>(PersistenceManager::Instance());
        size->SetId(Guid(id));
        size->Name = name;
        size->SetUnits("Inches");
        size->SetDpi(kCanvasDpi);
        size->SetWidth(width);
        size->SetHeight(height);
        size->SetInnerBleed(wrap);
        size->SetOuterBleed(wrap);
        size->ProductType = CanvasSizeData::kCanvasProduct;
        size->GroupTag = "Gallery Wrap";
        size->VendorId = Guid(testsupport::catalogue::kAlpha);
        size->Active = true;
        size->Direct = true;
        size->Save(SaveFlags::None);
        auto copy = Settings().GetCanvasSize(Guid(id), false);
        copy->SetProjectDb(true);
        copy->Save(SaveFlags::None);
        return Settings().GetCanvasSize(Guid(id), false);
    }

    std::shared_ptr<Image> Photo(const std::string& camera, const std::string& name, std::uint32_t colour) {
        return testsupport::CameraPhoto(mHome.Root() / "Shoot", camera, name, colour, 300, 200);
    }

    // A room of 120 x 96 inches, its photograph 10 pixels to the inch.
    static std::shared_ptr<WallData> Room(std::string name) {
        auto wall = std::make_shared<WallData>(PersistenceManager::Instance());
        wall->SetName(std::move(name));
        wall->SetWallTemplate(std::make_shared<GD::Data::WallTemplateData>(
            PersistenceManager::Instance(), platform::Picture::Create(1200, 960, 32), nullptr, 0, 0, 1000, 0,
            100, 0.25, 0.75, 0.2, 0.6, Guid().GuidString()));
        wall->SetReviewStatus(GlobalDefs::EnumReviewStatus::Favorite);
        return wall;
    }

    // A canvas of that size hung with its face's top-left corner at (x, y) wall inches, showing
    // the photographs.
    static std::shared_ptr<FrameData> Hang(const std::shared_ptr<WallData>& wall,
                                           const std::shared_ptr<CanvasSizeData>& size, double x, double y,
                                           const std::vector<std::shared_ptr<Image>>& photos) {
        auto frame = std::make_shared<FrameData>(PersistenceManager::Instance());
        auto page = std::make_shared<GD::Data::CanvasData>(PersistenceManager::Instance());
        frame->SetContent(page);
        page->SetSize(size);
        frame->SetSizeId(size->Id());
        frame->SetWall(wall);
        frame->MoveTo(x, y);
        auto zone = DropZone::Create(page->Engine(), 0, 0, 1, 1, page->Id());
        // As a canvas hung on the wall fills its face with its photograph (WallEdits::NewCanvas).
        zone->SetFill(true, {});
        for (const auto& photo : photos)
            zone->AddImage(photo, {});
        page->AddChild(zone, {});
        wall->AddChild(frame);
        return frame;
    }
    // The canvas's photograph moved across its face, its crop centre at `centreX`, as a pan on the
    // wall leaves it.
    static void PanTo(const FrameData& canvas, double centreX) {
        const auto zone = std::dynamic_pointer_cast<DropZone>(canvas.Content()->Children().front());
        zone->ImageFrames().front()->SetCenterX(centreX, {});
        zone->ImageFrames().front()->Invalidate();
    }

    std::shared_ptr<GalleryData> LivingRoomGallery() {
        auto gallery =
            std::make_shared<GalleryData>(PersistenceManager::Instance(), Guid(), "Smith living room");
        gallery->Walls.clear();
        auto living = Room("Living room");
        Hang(living, mWrapped, 40, 30, {Photo("Body A", "IMG_0001.jpg", 0x336699)});
        // Two of the photographs panned in their canvases, each its own way: every file takes its
        // own canvas's framing.
        PanTo(*Hang(living, mSquare, 45, 30, {Photo("Body B", "IMG_0001.jpg", 0x993333)}), 0.7);
        auto second = Room("");
        PanTo(*Hang(second, mSquare, 50, 40, {Photo("Body A", "IMG_0002.jpg", 0x339966)}), 0.3);
        gallery->Walls = {living, second};
        gallery->SetCompany(Settings().GetPrintCompany(Guid(testsupport::catalogue::kAlpha)));
        gallery->SetDirect(true);
        ProjectManager::Instance().SetCurrentGallery(gallery);
        return gallery;
    }

    GalleryOrderServices Services() {
        GalleryOrderServices services;
        services.Gallery = mGallery;
        services.Projects = &ProjectManager::Instance();
        services.Settings = &Settings();
        services.CatalogueSync.IsSyncing = [this] { return mSyncing; };
        services.RequestSync = [this] { ++mSyncRequests; };
        services.DirectExportQuality = [] { return 90; };
        services.ShowUploader = [this] { ++mUploaderShown; };
        services.ShowReviewInformation = [this] { ++mInformationShown; };
        services.ShowOrderReview = [this](const std::shared_ptr<Order>& order) {
            mReviewed.push_back(order);
        };
        services.OpenFolder = [this](const platform::FolderItem& folder) {
            mOpenedFolders.push_back(folder.NativePath());
        };
        return services;
    }

    // A gallery order of the gallery as the factory makes one, in the application's orders folder.
    std::shared_ptr<GalleryOrder> NewOrder() const {
        auto folder = AppConfig::OrdersFolder();
        if (!folder.Exists())
            folder.CreateAsFolder();
        return std::make_shared<GalleryOrder>(mGallery->Company(Settings()), folder, mGallery->Walls,
                                              GlobalDefs::EnumExportType::DirectOrder);
    }
    static std::filesystem::path OrdersPath() { return AppConfig::OrdersFolder().NativePath(); }

    // The print file of a canvas as it should be: its whole print, wrap included, at the size's
    // resolution, in sRGB, its face showing what the wall shows of the canvas.
    testsupport::ExpectedDelivery PieceOf(const std::string& pageId) const {
        for (const auto& wall : mGallery->Walls)
            for (const auto& frame : wall->Children()) {
                if (frame->Content()->Id().GuidString() != pageId)
                    continue;
                const auto size = std::dynamic_pointer_cast<CanvasSizeData>(frame->Content()->Size());
                // The wall drawn at 40 pixels to the inch; the edges of the face left out, where
                // the wall draws the canvas's edge.
                constexpr double kShown = 40;
                constexpr double kEdge = 0.1;
                const auto shown = WallPicture(wall, static_cast<int>(wall->Width() * kShown),
                                               static_cast<int>(wall->Height() * kShown));
                const auto inches = [](double left, double top, double width, double height, double scale) {
                    return platform::Rect{static_cast<int>(std::lround((left + kEdge) * scale)),
                                          static_cast<int>(std::lround((top + kEdge) * scale)),
                                          static_cast<int>(std::lround((width - 2 * kEdge) * scale)),
                                          static_cast<int>(std::lround((height - 2 * kEdge) * scale))};
                };
                const double wrap = (size->WidthInches() - size->FrontWidthInches()) / 2;
                return {.shows =
                            testsupport::Cropped(*shown, inches(frame->Left(), frame->Top(), frame->Width(),
                                                                frame->Height(), kShown)),
                        .area = inches(wrap, wrap, frame->Width(), frame->Height(), kCanvasDpi),
                        .size = {static_cast<int>(std::lround(size->WidthInches() * kCanvasDpi)),
                                 static_cast<int>(std::lround(size->HeightInches() * kCanvasDpi))},
                        .dpi = kCanvasDpi,
                        // A canvas the wall shows a few dozen pixels wide, where every edge of the
                        // photographs' marks may fall half a pixel from where the file has it.
                        .tolerance = {.mean = 10, .tile = 40}};
            }
        ADD_FAILURE() << "no canvas shows the page " << pageId;
        return {};
    }
    // The picture of a whole wall as it should be: what the wall view shows of it, at the size of
    // a web picture, or in its place on the proofer's backdrop.
    testsupport::ExpectedDelivery WallOf(const std::shared_ptr<WallData>& wall, bool proofer) const {
        const auto shown = WallPicture(wall, 600, 600);
        if (!proofer)
            return {.shows = shown, .size = {1400, 1120}, .dpi = GDExportTimer::kResolution};
        const auto backdrop = AssetLibrary::GDProoferBackdrop();
        const int height = backdrop->Height();
        const int width = static_cast<int>(height * wall->Width() / wall->Height());
        return {.shows = shown,
                .area = platform::Rect{backdrop->Width() / 2 - width / 2, 0, width, height},
                .size = {backdrop->Width(), backdrop->Height()},
                .dpi = GDExportTimer::kResolution};
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> messages;
        for (const auto& shown : mDialogs->ShownDialogs())
            messages.push_back(shown.message);
        return messages;
    }

    testsupport::FreshAppDatabase mDatabase{testsupport::FreshAppDatabase::Opening::OnFirstUse};
    testsupport::OrderServiceDouble mDouble{mServer};
    testsupport::ScopedDialogs mDialogs;
    testsupport::FileImageServices mImageFiles;
    std::shared_ptr<Project> mProject;
    std::shared_ptr<CanvasSizeData> mWrapped;
    std::shared_ptr<CanvasSizeData> mSquare;
    std::shared_ptr<GalleryData> mGallery;
    bool mSyncing = false;
    int mSyncRequests = 0;
    int mUploaderShown = 0;
    int mInformationShown = 0;
    std::vector<std::shared_ptr<Order>> mReviewed;
    // The export folders opened once their files were written.
    std::vector<std::filesystem::path> mOpenedFolders;
    testsupport::FreshSingletons mSingletons;
};

} // namespace galleryorderfixtures
