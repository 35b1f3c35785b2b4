#include "SettingsFixture.h"

#include "persistence/engine/PersistenceManager.h"
#include "persistence/gallery/LayoutTemplateData.h"
#include "persistence/gallery/WallTemplateData.h"
#include "persistence/settings/BatchExportSize.h"
#include "persistence/settings/BranderRecords.h"
#include "platform/GuiSession.h"
#include "platform/Picture.h"
#include "support/media/JpegFiles.h"

#include <algorithm>
#include <thread>

namespace {

using Strings = std::vector<std::string>;

const char* const kWhiteWall = "1100cb07-0fe7-437e-941f-a4c2d63af2ef";
const char* const kBlackWall = "1100cb07-0fe7-437e-941f-22cf70ef513b";
const char* const kSofa1 = "1100cb07-0fe7-437e-941f-012650ece883";

class TemplatesAndAssetsTest : public SettingsTest {
protected:
    // The plain walls' captions need the fonts of the GUI application.
    TemplatesAndAssetsTest() { platform::EnsureGuiApplication(); }

    void StoreTemplate(const std::string& id, const platform::Picture& picture) {
        StoreTemplate(id, picture.Encode(platform::Picture::FileFormat::PNG));
    }
    void StoreTemplate(const std::string& id, const std::vector<std::uint8_t>& bytes) {
        Project(
            "INSERT INTO GalleryWallTemplate VALUES (?, ?, 100, 1, 2, 3, 4, 'Inches', 0.1, 0.9, 0.8, 0.2)",
            {id, platform::SqlBlob(bytes.begin(), bytes.end())});
    }
    static std::shared_ptr<BranderLook> Look(double barSize, const std::string& text) {
        auto look = std::make_shared<BranderLook>(PersistenceManager::Instance());
        look->BarSize = barSize;
        look->BarColor = Color(0x00336699);
        auto line = std::make_shared<BranderText>(PersistenceManager::Instance());
        line->SetRawText(text);
        line->LookId = look->Id().GuidString();
        look->Texts.push_back(line);
        return look;
    }
};

TEST_F(TemplatesAndAssetsTest, EighteenBuiltInRoomsInOrderWithTheirValues) {
    const auto templates = Settings().GetGalleryWallTemplates();
    ASSERT_EQ(templates.size(), 18u);
    const std::vector<std::pair<const char*, int>> expected = {
        {kWhiteWall, 170},
        {kBlackWall, 170},
        {kSofa1, 190},
        {"1100cb07-0fe7-437e-941f-bab5c105e71b", 170},
        {"1100cb07-0fe7-437e-941f-64ed942c4e9b", 165},
        {"1100cb07-0fe7-437e-941f-0846705de7a3", 210},
        {"1100cb07-0fe7-437e-941f-00d39bb71df1", 245},
        {"1100cb07-0fe7-437e-941f-dd17cbc0f762", 225},
        {"1100cb07-0fe7-437e-941f-49daa9d6b3a3", 225},
        {"1100cb07-0fe7-437e-941f-50fce3b6a528", 155},
        {"1100cb07-0fe7-437e-941f-fc4f0cf8e767", 215},
        {"1100cb07-0fe7-437e-941f-ad9c3ca39c4c", 180},
        {"1100cb07-0fe7-437e-941f-f0d442efe48c", 180},
        {"1100cb07-0fe7-437e-941f-067f7d33ebc2", 170},
        {"1100cb07-0fe7-437e-941f-9ec1bba37423", 150},
        {"1100cb07-0fe7-437e-941f-c2027ab1e6e9", 145},
        {"1100cb07-0fe7-437e-941f-357878388127", 142},
        {"1100cb07-0fe7-437e-941f-27373d35c2dd", 150},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& room = *templates[i];
        EXPECT_EQ(room.Id().GuidString(), expected[i].first) << i;
        EXPECT_DOUBLE_EQ(room.SegmentLength(), expected[i].second) << i;
        EXPECT_EQ(room.X1(), 0);
        EXPECT_EQ(room.Y1(), 0);
        EXPECT_EQ(room.X2(), 3000);
        EXPECT_EQ(room.Y2(), 0);
        EXPECT_TRUE(room.Units.empty());
        EXPECT_EQ(room.HeldBackgroundImage(), nullptr) << i;
        EXPECT_NE(room.HeldThumbnail(), nullptr) << i;
    }
    const auto& sofa4 = *templates[5];
    EXPECT_DOUBLE_EQ(sofa4.PreferredAreaLeft, 0.13);
    EXPECT_DOUBLE_EQ(sofa4.PreferredAreaRight, 0.53);
    EXPECT_DOUBLE_EQ(sofa4.PreferredAreaTop, 0.25);
    EXPECT_DOUBLE_EQ(sofa4.PreferredAreaBottom, 0.55);
    // The thumbnails of rooms are the shipped ones, shared between calls; the plain walls' are drawn.
    EXPECT_EQ(templates[2]->HeldThumbnail(), Settings().GetGalleryWallTemplates()[2]->HeldThumbnail());
    EXPECT_EQ(templates[0]->HeldThumbnail()->Width(), 113);
    EXPECT_EQ(platform::Transparency(templates[1]->HeldThumbnail()->Pixel(5, 5)), 0);
    EXPECT_NE(platform::Transparency(templates[0]->HeldThumbnail()->Pixel(5, 5)), 0);
    EXPECT_TRUE(Logged("Could Not Connect to Project Database"));
    EXPECT_FALSE(access->ProjDbLock().Locked());
}

// A stored room whose picture claims more pixels than one picture may take (as the 462-byte JPEG a
// fuzzer found claims 18904 x 65496) has no background, and takes no memory for one.
TEST_F(TemplatesAndAssetsTest, ARoomPictureClaimingTooManyPixelsIsNotDecoded) {
    MakeProjectDatabase();
    const std::string id = Guid().GuidString();
    const std::string claimed = testsupport::JpegClaimingSize(18904, 65496);
    StoreTemplate(id, std::vector<std::uint8_t>(claimed.begin(), claimed.end()));
    const auto room = Settings().GetGalleryWallTemplate(Guid(id));
    ASSERT_TRUE(room);
    EXPECT_EQ(room->BackgroundImage(), nullptr);
    EXPECT_EQ(room->Thumbnail(), nullptr);
}

TEST_F(TemplatesAndAssetsTest, StoredRoomsComeFirstAndBuiltInIdsAreNeverStoredOnes) {
    MakeProjectDatabase();
    const auto picture = platform::Picture::Create(30, 20, 32);
    const std::string stored = Guid().GuidString();
    StoreTemplate(stored, *picture);
    StoreTemplate("1100cb07-0fe7-437e-941f-000000000001", *picture);
    StoreTemplate(kSofa1, *picture);

    const auto templates = Settings().GetGalleryWallTemplates();
    ASSERT_EQ(templates.size(), 19u);
    EXPECT_EQ(templates[0]->Id().GuidString(), stored);
    EXPECT_DOUBLE_EQ(templates[0]->PreferredAreaTop, 0.2);
    EXPECT_DOUBLE_EQ(templates[0]->PreferredAreaBottom, 0.8);
    EXPECT_EQ(templates[0]->HeldBackgroundImage(), nullptr); // not read by the listing
    EXPECT_EQ(templates[0]->BackgroundImage()->Width(), 30);
    EXPECT_EQ(templates[0]->Thumbnail()->Height(), 20);

    EXPECT_EQ(Settings().GetGalleryWallTemplate(Guid(kSofa1))->SegmentLength(), 190);
    EXPECT_EQ(Settings().GetGalleryWallTemplate(Guid()), nullptr);
    EXPECT_EQ(Settings().GetGalleryWallTemplate(std::nullopt), nullptr);
}

TEST_F(TemplatesAndAssetsTest, BuiltInIdsByPrefixIgnoringCase) {
    const std::pair<const char*, bool> cases[] = {
        {kSofa1, true},
        {"1100CB07-0FE7-437E-941F-012650ECE883", true},
        {"1100cb07-0fe7-437e-941f-ffffffffffff", true},
        {"1100cb07-0fe7-437e-941e-012650ece883", false},
        {"2100ff00-1373-4770-9ea3-3aea032e78ed", false},
    };
    for (const auto& [id, builtIn] : cases)
        EXPECT_EQ(Settings().IsBuiltInGalleryWallTemplateId(Guid(id)), builtIn) << id;
}

TEST_F(TemplatesAndAssetsTest, TemplateInUseByAWallOfTheProject) {
    const Guid used;
    EXPECT_FALSE(Settings().IsUsedGalleryWallTemplate(used)); // no project open
    MakeProjectDatabase();
    Project("INSERT INTO GalleryWall (Id, WallTemplateId) VALUES (?, ?)",
            {Guid().GuidString(), used.GuidString()});
    EXPECT_TRUE(Settings().IsUsedGalleryWallTemplate(used));
    EXPECT_FALSE(Settings().IsUsedGalleryWallTemplate(Guid()));
    EXPECT_FALSE(Settings().IsUsedGalleryWallTemplate(std::nullopt));
    EXPECT_FALSE(access->ProjDbLock().Locked());
}

TEST_F(TemplatesAndAssetsTest, FullSizeRoomPictures) {
    const auto white = Settings().LoadRoomFullImage(Guid(kWhiteWall));
    const auto black =
        Settings().LoadRoomFullImage(Guid(std::string("1100CB07-0FE7-437E-941F-22CF70EF513B")));
    ASSERT_NE(white, nullptr);
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(white->Width(), 3000);
    EXPECT_EQ(white->Height(), 2100);
    EXPECT_NE(platform::Transparency(white->Pixel(1500, 1000)), 0); // nothing drawn
    EXPECT_EQ(black->Pixel(2999, 2099) & 0xFFFFFFu, 0u);
    EXPECT_EQ(platform::Transparency(black->Pixel(2999, 2099)), 0);

    auto sofa = Settings().LoadRoomFullImage(Guid(kSofa1));
    ASSERT_NE(sofa, nullptr);
    EXPECT_EQ(sofa, Settings().LoadRoomFullImage(Guid(kSofa1))); // opened once, shared
    {
        // Once no one uses it, its tens of megabytes go; it is opened again when asked for.
        const std::weak_ptr<platform::Picture> unused = sofa;
        sofa.reset();
        EXPECT_TRUE(unused.expired()) << "a full-size room picture kept for the run";
        const auto again = Settings().LoadRoomFullImage(Guid(kSofa1));
        ASSERT_NE(again, nullptr);
        EXPECT_GE(again->Width(), 3000);
    }
    // The reference segment of pixels 0 to 3000 lies within every shipped room photograph.
    for (const auto& room : Settings().GetGalleryWallTemplates()) {
        const auto picture = Settings().LoadRoomFullImage(room->Id());
        ASSERT_NE(picture, nullptr);
        EXPECT_GE(picture->Width(), 3000);
    }

    MakeProjectDatabase();
    const std::string stored = Guid().GuidString();
    StoreTemplate(stored, *platform::Picture::Create(40, 10, 32));
    EXPECT_EQ(Settings().LoadRoomFullImage(Guid(stored))->Width(), 40);
    EXPECT_EQ(Settings().LoadRoomFullImage(Guid()), nullptr);
    EXPECT_EQ(Settings().LoadRoomFullImage(std::nullopt), nullptr);
}

// The rooms' thumbnails (sixteen of 400 x 280, 7 MB) stay while a list of rooms or a wall's room
// holds them, and go with the last: a gallery visited once does not leave them with the program.
TEST_F(TemplatesAndAssetsTest, RoomThumbnailsGoWithTheLastRoomThatHoldsThem) {
    std::shared_ptr<GD::Data::WallTemplateData> wallsRoom;
    std::vector<std::weak_ptr<platform::Picture>> unused;
    {
        const auto rooms = Settings().GetGalleryWallTemplates();
        for (const auto& room : rooms) {
            if (room->Id() == Guid(std::string(kSofa1)))
                wallsRoom = room;
            else if (room->HeldThumbnail())
                unused.push_back(room->HeldThumbnail());
        }
    }
    ASSERT_NE(wallsRoom, nullptr);
    ASSERT_EQ(unused.size(), 17u);
    EXPECT_TRUE(std::all_of(unused.begin(), unused.end(), [](const auto& picture) {
        return picture.expired();
    })) << "thumbnails of rooms no one holds kept for the run";
    const auto held = wallsRoom->HeldThumbnail();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(Settings().GetGalleryWallTemplate(Guid(std::string(kSofa1)))->HeldThumbnail(), held)
        << "a thumbnail in use is shared, not opened again";
}

TEST_F(TemplatesAndAssetsTest, NineteenPatternsWithTheirPicturesOnRequest) {
    const auto patterns = Settings().GetBackgroundPatterns();
    ASSERT_EQ(patterns.size(), 19u);
    EXPECT_EQ(patterns.front().Id.GuidString(), "2100ff00-1373-4770-9ea3-3aea032e78ed");
    EXPECT_EQ(patterns.back().Id.GuidString(), "2100ff00-1373-4770-9ea3-e096e94ee674");
    for (const auto& pattern : patterns)
        EXPECT_NE(pattern.Thumbnail, nullptr);
    const auto full = Settings().LoadPattern(patterns.front().Id);
    ASSERT_NE(full, nullptr);
    EXPECT_GT(full->Width(), patterns.front().Thumbnail->Width());
    EXPECT_EQ(Settings().LoadPattern(Guid(std::string("2100FF00-1373-4770-9EA3-3AEA032E78ED"))), full);
    EXPECT_EQ(Settings().LoadPattern(Guid(kSofa1)), nullptr);
}

TEST_F(TemplatesAndAssetsTest, ShippedPictureThatCannotBeOpenedIsNilAndTriedAgain) {
    platform::SetResourcesFolderForTesting(home.Root() / "empty");
    EXPECT_EQ(Settings().LoadPattern(Guid("2100ff00-1373-4770-9ea3-3aea032e78ed")), nullptr);
    EXPECT_EQ(Settings().GetGalleryWallTemplates().size(), 18u);
    platform::SetResourcesFolderForTesting(std::nullopt);
    EXPECT_NE(Settings().LoadPattern(Guid("2100ff00-1373-4770-9ea3-3aea032e78ed")), nullptr);
}

TEST_F(TemplatesAndAssetsTest, SavedLayoutsLoadWithTheirFrames) {
    const std::string layout = Guid().GuidString();
    App("INSERT INTO GallerySavedLayout (Id, Name, ItemIndex) VALUES (?, 'Grid', 1)", {layout});
    for (double left : {0.1, 0.5})
        App("INSERT INTO GalleryFrameTemplate (Id, Left, Top, Width, Height, GallerySavedLayoutId) VALUES "
            "(?, ?, 0.2, "
            "0.3, 0.4, ?)",
            {Guid().GuidString(), left, layout});
    const auto layouts = Settings().GetGalleryLayoutTemplates();
    ASSERT_EQ(layouts.size(), 1u);
    EXPECT_EQ(layouts[0]->Name, "Grid");
    ASSERT_EQ(layouts[0]->Frames.size(), 2u);
    EXPECT_DOUBLE_EQ(layouts[0]->Frames[0]->Height + layouts[0]->Frames[1]->Height, 0.8);
}

TEST_F(TemplatesAndAssetsTest, SavingALookEqualToAStoredOneRefreshesIt) {
    const auto original = Look(12, "© Studio");
    Settings().SaveCustomLook(*original, false);
    auto looks = Settings().GetCustomLooks();
    ASSERT_EQ(looks.size(), 1u);
    const Guid storedId = looks[0]->Id();
    EXPECT_NE(storedId, original->Id());
    EXPECT_FALSE(looks[0]->Pinned);
    ASSERT_EQ(looks[0]->Texts.size(), 1u);
    EXPECT_EQ(looks[0]->Texts[0]->RawText(), "© Studio");
    const auto firstUse = looks[0]->LastUsed;

    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    auto same = Look(12, "© Studio");
    same->Name = "another name"; // not a design setting
    Settings().SaveCustomLook(*same, true);
    looks = Settings().GetCustomLooks();
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_EQ(looks[0]->Id(), storedId);
    EXPECT_TRUE(looks[0]->Pinned);
    EXPECT_GT(*looks[0]->LastUsed, *firstUse);

    Settings().SaveCustomLook(*Look(12, "© Studio"), false); // a pinned look stays pinned
    EXPECT_TRUE(Settings().GetCustomLooks()[0]->Pinned);
    EXPECT_EQ(AppColumn("SELECT COUNT(*) FROM BranderText"), Strings{"1"});

    Settings().SaveCustomLook(*Look(12, "Other text"), false);
    looks = Settings().GetCustomLooks();
    ASSERT_EQ(looks.size(), 2u);
    EXPECT_FALSE(looks[0]->Pinned); // unpinned before pinned
    EXPECT_EQ(looks[0]->Texts[0]->RawText(), "Other text");
    EXPECT_EQ(looks[1]->Id(), storedId);
    EXPECT_EQ(original->LastUsed, std::nullopt); // the look passed in is not changed
}

TEST_F(TemplatesAndAssetsTest, WhetherALooksLogoIsTheUsersOwnIsStored) {
    EXPECT_FALSE(BranderLook(PersistenceManager::Instance()).PersonalLogo)
        << "a new look carries the program's logo";
    auto own = Look(12, "© Studio");
    own->PersonalLogo = true;
    own->SaveToAppDb();
    Look(14, "Other text")->SaveToAppDb();
    const auto looks = Settings().GetCustomLooks();
    ASSERT_EQ(looks.size(), 2u);
    const auto stored =
        std::find_if(looks.begin(), looks.end(), [&](const auto& l) { return l->Id() == own->Id(); });
    ASSERT_NE(stored, looks.end());
    EXPECT_TRUE((*stored)->PersonalLogo);
    EXPECT_FALSE(looks[stored == looks.begin() ? 1 : 0]->PersonalLogo);
    EXPECT_TRUE(own->ProjectDb()) << "back in the project database after the save";
}

TEST_F(TemplatesAndAssetsTest, ExportSizesOldestUseFirstAndNoneOfTheirOwn) {
    EXPECT_TRUE(Settings().GetBatchExportSizes().empty());
    for (const auto& [when, dpi] : std::vector<std::pair<const char*, std::int64_t>>{
             {"2024-05-01 00:00:00", 300}, {"2021-05-01 00:00:00", 72}, {"2023-05-01 00:00:00", 150}})
        App("INSERT INTO BatchExportSize (Id, DPI, Format, LastUsed, MaxSize, Quality) VALUES (?, ?, 'JPEG', "
            "?, "
            "2048, 90)",
            {Guid().GuidString(), dpi, std::string(when)});
    std::vector<std::int32_t> dpis;
    for (const auto& size : Settings().GetBatchExportSizes()) {
        dpis.push_back(size->DPI);
        EXPECT_EQ(size->MaxSize, 2048);
        EXPECT_FALSE(size->ProjectDb());
    }
    EXPECT_EQ(dpis, (std::vector<std::int32_t>{72, 150, 300}));
}

TEST_F(TemplatesAndAssetsTest, LogosMostRecentFirst) {
    for (const char* when : {"2020-01-01 00:00:00", "2024-01-01 00:00:00", "2022-01-01 00:00:00"})
        App("INSERT INTO Logo (Id, LastUsed) VALUES (?, ?)",
            {std::string(when).substr(0, 4) + Guid().GuidString().substr(4), std::string(when)});
    std::vector<std::string> years;
    for (const auto& logo : Settings().GetLogos())
        years.push_back(logo->Id().GuidString().substr(0, 4));
    EXPECT_EQ(years, (Strings{"2024", "2022", "2020"}));
}

} // namespace
