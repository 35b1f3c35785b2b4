#pragma once
// The album ordering wizard against the ordering service kept on the loopback HTTPS test server:
// a signed-in account, the catalogue seeded into the application database, an open project
// database for the order links, the application's orders folder and upload service, and an
// album of an Orvix Direct size of the lab "Alpha Albums" (4 x 2 inch spreads printed with a
// bleed of 0.1 inches beyond the trim on every side, at 100 dots per inch, so the print files are
// small) with a linen cover, photographed by two cameras whose file names clash, open in the
// designer, every page showing photographs of its own. The service knows both sizes as the album
// has them.
#include "album/model/Album.h"
#include "album/model/AlbumCover.h"
#include "album/model/AlbumModelRegistration.h"
#include "core/config/AppConfig.h"
#include "core/types/Date.h"
#include "model/dropzones/DropZone.h"
#include "model/page/PageWrite.h"
#include "model/project/Image.h"
#include "model/project/ProjectManager.h"
#include "online/orders/OrderDataService.h"
#include "online/orders/OrderUploadService.h"
#include "online/orders/ProjectItemOrders.h"
#include "online/service/AccountIdentity.h"
#include "ordering/albumorder/ABExportWizard.h"
#include "ordering/albumorder/ABExportWizardMainPanel.h"
#include "persistence/databases/ProjectSchema.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/PrintSize.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/GuiSession.h"
#include "platform/JSONItem.h"
#include "platform/db/SQLiteDatabase.h"
#include "support/CameraPhotos.h"
#include "support/FakeRoot.h"
#include "support/FakeSurfaceHost.h"
#include "support/FileImageServices.h"
#include "support/FreshSingletons.h"
#include "support/ScriptedDialogs.h"
#include "support/SeededCatalogue.h"
#include "support/ServiceFixture.h"
#include "support/StorageWiring.h"
#include "support/media/JpegFiles.h"
#include "support/service/OrderServiceDouble.h"
#include "ui/core/FlatUIRoot.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace albumorderfixtures {

inline constexpr const char* kUserId = "0f8fad5b-d9cb-469f-a165-70867728950e";
inline constexpr const char* kPageSizeId = "b1000000-0000-4000-8000-000000000412";
inline constexpr const char* kCoverSizeId = "b1000000-0000-4000-8000-000000000202";
// 1 June 2025, the catalogue's date of both sizes.
inline constexpr std::int64_t kCatalogueDate = 1748736000;
inline constexpr double kBleed = 0.1;
// The print files' pixels: a spread with its bleed, and the cover.
inline constexpr int kSpreadWidthPixels = 420;
inline constexpr int kSpreadHeightPixels = 220;
inline constexpr int kCoverPixels = 200;

// The lab's album size and its cover, as the catalogue has them.
inline std::shared_ptr<PrintSize> PageSize() {
    auto size = std::make_shared<PrintSize>(PersistenceManager::Instance(), Guid(kPageSizeId));
    size->SetUnits("Inches");
    size->SetDpi(100);
    size->SetWidth(4 + 2 * kBleed);
    size->SetHeight(2 + 2 * kBleed);
    size->SetOuterBleed(kBleed);
    size->Name = "Layflat 4x2";
    size->GroupTag = "Layflat";
    size->VendorId = Guid(testsupport::catalogue::kAlpha);
    size->Active = true;
    size->Direct = true;
    size->MinPages = 1;
    size->LastModified = Date::FromUnixSeconds(kCatalogueDate);
    size->CoverId = Guid(kCoverSizeId);
    return size;
}
inline std::shared_ptr<PrintSize> CoverSize() {
    auto size = std::make_shared<PrintSize>(PersistenceManager::Instance(), Guid(kCoverSizeId));
    size->SetUnits("Inches");
    size->SetDpi(100);
    size->SetWidth(2);
    size->SetHeight(2);
    size->Name = "Linen";
    size->VendorId = Guid(testsupport::catalogue::kAlpha);
    size->Active = true;
    size->Direct = true;
    size->LastModified = Date::FromUnixSeconds(kCatalogueDate);
    return size;
}

// The service's records of a size, with the fields of its size record given.
inline void ServeSize(testsupport::OrderServiceDouble& service, const PrintSize& size,
                      const std::string& sizeFields, std::int64_t lastModified = kCatalogueDate,
                      bool active = true, bool direct = true) {
    auto product = platform::JSONItem::MakeObject();
    product.SetValue("id", size.Id().GuidString());
    product.SetValue("vendorId", size.VendorId.GuidString());
    product.SetValue("name", size.Name);
    product.SetValue("groupTag", size.GroupTag);
    product.SetValue("active", active);
    product.SetValue("direct", direct);
    product.SetValue("lastModified", lastModified * 1000);
    const std::string record =
        "{\"units\":\"Inches\",\"width\":" + std::to_string(size.Width()) +
        ",\"height\":" + std::to_string(size.Height()) + ",\"dpi\":" + std::to_string(size.Dpi()) +
        ",\"outerBleed\":" + std::to_string(size.OuterBleed()) + "," + sizeFields + "}";
    service.AddProduct(size.Id().GuidString(), product.ToString(), record);
}

// The service knows both sizes as the album has them.
inline void ServeAlbumSizes(testsupport::OrderServiceDouble& service) {
    ServeSize(service, *PageSize(),
              R"("singleWidth":0,"singleHeight":0,"singleFirstLast":false,"minPages":1,"maxPages":0)");
    ServeSize(service, *CoverSize(), R"("singleWidth":0,"singleHeight":0)");
}

class AlbumOrderTest : public testsupport::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        platform::EnsureGuiApplication();
        testsupport::catalogue::Seed();
        RegisterAlbumModel(ProjectManager::Instance());
        ProjectManager::Instance().SetPrintSizeLookup([](const Guid&) { return nullptr; });
        AccountIdentity::SetUserID(kUserId);
        platform::SQLiteDatabase db(testsupport::Connections(), mProjectFile, "");
        ASSERT_TRUE(db.CreateDatabaseFile());
        ASSERT_TRUE(db.SQLExecute(ProjectSchema::CreateStatement("ProjectItemOrders")));
        ServeAlbumSizes(mDouble);
        mAlbum = WeddingAlbum();
    }
    void TearDown() override {
        if (mWizard && !mWizard->Closed())
            mWizard->Close();
        mWizard.reset();
        ServiceFixture::TearDown();
    }

    // The service's records of a size, with the fields of its size record given.
    void Serve(const PrintSize& size, const std::string& sizeFields,
               std::int64_t lastModified = kCatalogueDate, bool active = true, bool direct = true) {
        ServeSize(mDouble, size, sizeFields, lastModified, active, direct);
    }

    // Two bodies, both numbering their files from IMG_0001: the second camera's file lies in a
    // folder of its own.
    std::shared_ptr<Image> Photo(const std::string& camera, const std::string& name, std::uint32_t colour) {
        return testsupport::CameraPhoto(mHome.Root() / "Shoot", camera, name, colour, 300, 200);
    }

    // The cover and two spreads, each with photographs of its own: the first spread one of each
    // camera, in a zone running on into the bleed at the top and bottom.
    std::shared_ptr<Album> WeddingAlbum() {
        auto album = std::make_shared<Album>(PersistenceManager::Instance());
        album->Name = "Smith wedding";
        album->SetPrintSize(PageSize());
        album->SetCoverSize(CoverSize());
        album->Pages.clear();
        auto cover = std::make_shared<AlbumCover>(PersistenceManager::Instance(), album->Id());
        auto first = std::make_shared<AlbumPage>(PersistenceManager::Instance(), album->Id());
        auto second = std::make_shared<AlbumPage>(PersistenceManager::Instance(), album->Id());
        album->Pages = {cover, first, second};
        album->AdoptPages();
        album->SetPageIndexProperties();
        ProjectManager::Instance().SetCurrentAlbum(album);
        const auto place = [](const std::shared_ptr<AlbumPage>& page, double left, double top, double width,
                              double height, std::vector<std::shared_ptr<Image>> photos) {
            auto zone = DropZone::Create(page->Engine(), left, top, width, height, page->Id());
            for (const auto& photo : photos)
                zone->AddImage(photo, {});
            page->AddChild(zone, {});
        };
        place(cover, 0.1, 0.1, 0.8, 0.8, {Photo("Body A", "IMG_0003.jpg", 0xC08040)});
        place(first, 0.05, 0, 0.9, 1,
              {Photo("Body A", "IMG_0001.jpg", 0x336699), Photo("Body B", "IMG_0001.jpg", 0x993333)});
        place(second, 0.2, 0.1, 0.6, 0.8, {Photo("Body B", "IMG_0002.jpg", 0x339966)});
        return album;
    }

    AlbumOrderServices Services() {
        AlbumOrderServices services;
        services.Album = mAlbum;
        services.Projects = &ProjectManager::Instance();
        services.Settings = &SettingsManager::Instance();
        services.OrderService = mUploads;
        services.ProjectDb = [file = mProjectFile] {
            return std::make_shared<platform::SQLiteDatabase>(testsupport::Connections(), file, "");
        };
        services.DirectExportQuality = [] { return 90; };
        services.ShowUploader = [this] { ++mUploaderShown; };
        services.ShowOrderReview = [this](const std::shared_ptr<Order>& order) {
            mReviewed.push_back(order);
        };
        return services;
    }

    // Opens the wizard over the window.
    ABExportWizardMainPanel& Open() {
        mWizard = std::make_shared<ABExportWizard>(Services());
        mRoot->AddChild(mWizard);
        return mWizard->OrderPanel();
    }
    ABExportWizardMainPanel& Panel() const { return mWizard->OrderPanel(); }
    int StepIndex() const { return Panel().StepList()->CurrentStep(); }
    // Runs the program's events until the wizard shows the step, for at most 20 seconds.
    bool AwaitStep(int index) {
        return Await([&] { return StepIndex() == index; });
    }

    std::vector<std::string> Messages() {
        std::vector<std::string> messages;
        for (const auto& shown : mDialogs->ShownDialogs())
            messages.push_back(shown.message);
        return messages;
    }
    std::int32_t LinkedOrders() const {
        return ProjectItemOrders::CountOrders(
            PersistenceManager::Instance().Access(),
            std::make_shared<platform::SQLiteDatabase>(testsupport::Connections(), mProjectFile, ""),
            mAlbum->Id().GuidString());
    }

    testsupport::FreshAppDatabase mDatabase{testsupport::FreshAppDatabase::Opening::OnFirstUse};
    testsupport::OrderServiceDouble mDouble{mServer};
    testsupport::ScopedDialogs mDialogs;
    testsupport::FileImageServices mImageFiles;
    std::filesystem::path mProjectFile = mHome.Root() / "Smith wedding.osd";
    std::shared_ptr<OrderUploadService> mUploads =
        std::make_shared<OrderUploadService>(AppConfig::OrdersFolder(), std::make_shared<OrderDataService>());
    std::shared_ptr<Album> mAlbum;
    std::shared_ptr<ABExportWizard> mWizard;
    int mUploaderShown = 0;
    std::vector<std::shared_ptr<Order>> mReviewed;
    std::shared_ptr<FlatUIRoot::FlatUIRoot> mRoot = testsupport::RootOverFakeHost(1200, 800);
    testsupport::FreshSingletons mSingletons;
};

} // namespace albumorderfixtures
