// Galleries in project files: walls with their frames, pages and rooms stored and read back, rows
// of removed frames deleted, what cannot be stored logged without losing the rest, new galleries
// made in the default room, and projects saved by earlier versions opened.
#include "../GalleryFixture.h"

#include "gallery/data/GalleryData.h"
#include "model/page/ImageFrame.h"
#include "persistence/engine/PersistenceManager.h"

namespace {

using namespace galleryfixtures;
using GD::Data::GalleryData;
using Kind = GlobalDefs::EnumSubProjects;

class GalleryStorageTest : public StoredGalleryTest {
protected:
    // The gallery as the project file holds it, read into a new object.
    static std::shared_ptr<GalleryData> Reloaded(const GalleryData& gallery) {
        auto loaded = std::make_shared<GalleryData>(PersistenceManager::Instance(), gallery.Id(), "");
        loaded->Load(true, nullptr);
        return loaded;
    }
    std::size_t Rows(const std::string& table) const { return Column("SELECT Id FROM " + table).size(); }
};

TEST_F(GalleryStorageTest, WallsWithTheirFramesPagesAndRoomsRoundTripThroughTheProjectFile) {
    const auto wrap = Stored(Size(20, 16, "CANVAS", 0.75, 1.5));
    const auto metal = Stored(Size(12, 12, "METALPRINT", 0, 0.125));
    const auto photo = std::make_shared<Image>(PersistenceManager::Instance(), Guid());
    Manager().ImageRecords().AddImage(photo);
    const auto lounge = Room(120, 80);
    GalleryData gallery(PersistenceManager::Instance(), Guid(), "Living room");
    auto first = WallIn(lounge);
    first->SetName("Lounge");
    first->SetColorWrap(true);
    first->SetColorWrapColor(Color(0x00112233));
    first->SetSelectedMaterial("Gallery Wrap");
    first->SetReviewStatus(GlobalDefs::EnumReviewStatus::Favorite);
    const auto canvas = Hang(first, wrap, 10, 12);
    Show(*canvas->Content(), {photo});
    const auto print = Hang(first, metal, 50, 20);
    print->PricingTier = 3;
    auto second = WallIn(Room(200, 100));
    second->SetName("Hall");
    Hang(second, metal, 0, 0);
    gallery.Walls = {first, second};
    gallery.Save(true);

    const auto loaded = Reloaded(gallery);
    ASSERT_EQ(loaded->Walls.size(), 2u);
    const auto& wall = loaded->Walls[0];
    EXPECT_EQ(wall->Name(), "Lounge");
    EXPECT_EQ(loaded->Walls[1]->Name(), "Hall");
    EXPECT_EQ(loaded->Walls[1]->Index(), 1);
    EXPECT_TRUE(wall->ColorWrap());
    EXPECT_EQ(wall->ColorWrapColor(), Color(0x00112233));
    EXPECT_EQ(wall->SelectedMaterial(), "Gallery Wrap");
    EXPECT_EQ(wall->ReviewStatus(), GlobalDefs::EnumReviewStatus::Favorite);
    EXPECT_EQ(wall->WallTemplateId(), lounge->Id());
    EXPECT_EQ(wall->HeldWallTemplate(), nullptr); // read on first use, with its photograph
    EXPECT_DOUBLE_EQ(wall->Width(), 120);
    EXPECT_EQ(wall->CenterX(), 69);

    ASSERT_EQ(wall->Children().size(), 2u);
    wall->AttachFrames();
    const auto& frame = wall->Children()[0];
    EXPECT_DOUBLE_EQ(frame->Left(), 10);
    EXPECT_DOUBLE_EQ(frame->Top(), 12);
    EXPECT_DOUBLE_EQ(frame->Width(), 17); // the canvas loses its larger bleed on each side
    EXPECT_DOUBLE_EQ(frame->Height(), 13);
    EXPECT_EQ(frame->SizeId(), wrap->Id());
    EXPECT_EQ(wall->Children()[1]->PricingTier, 3);
    const auto page = frame->Content();
    EXPECT_EQ(page->PageType(), CanvasData::kPageType);
    EXPECT_EQ(page->GalleryFrameId(), frame->Id());
    EXPECT_EQ(page->Width(), 6000); // the pixel size worked out last is stored
    ASSERT_EQ(page->Children().size(), 1u);
    const auto zone = std::dynamic_pointer_cast<DropZone>(page->Children()[0]);
    ASSERT_NE(zone, nullptr);
    ASSERT_EQ(zone->ImageFrames().size(), 1u);
    EXPECT_EQ(zone->ImageFrames()[0]->ImageId(), photo->Id());

    // A wall saved on its own, its frames' pages not yet given their sizes, keeps their sizes.
    const auto& hall = loaded->Walls[1];
    ASSERT_EQ(hall->Children()[0]->HeldContent()->Size(), nullptr);
    hall->Save(SaveFlags::None);
    EXPECT_EQ(Column("SELECT PrintSizeId FROM GalleryFrame WHERE WallId = ?", {hall->Id().GuidString()}),
              std::vector<std::string>{metal->Id().GuidString()});

    // A frame taken off a wall leaves the file with its page.
    EXPECT_EQ(Rows("GalleryFrame"), 3u);
    EXPECT_EQ(Rows("GalleryWallTemplate"), 2u);
    const auto pages = Rows("Page");
    wall->RemoveChild(wall->Children().back());
    loaded->Save(true);
    EXPECT_EQ(Rows("GalleryFrame"), 2u);
    EXPECT_EQ(Rows("Page"), pages - 1);
    EXPECT_EQ(Reloaded(gallery)->Walls[0]->Children().size(), 1u);
}

TEST_F(GalleryStorageTest, WhatCannotBeStoredWhollyIsLoggedAndTheRestSaved) {
    GalleryData gallery(PersistenceManager::Instance(), Guid(), "Living room");
    auto roomless = std::make_shared<WallData>(PersistenceManager::Instance());
    roomless->AddChild(std::make_shared<FrameData>(PersistenceManager::Instance())); // and no page
    gallery.Walls = {roomless};
    const int roomLines = LinesContaining(WallData::kNoRoomToSave);
    const int pageLines = LinesContaining(FrameData::kSavedWithoutContent);
    gallery.Save(true);
    EXPECT_EQ(LinesContaining(WallData::kNoRoomToSave), roomLines + 1);
    EXPECT_EQ(LinesContaining(FrameData::kSavedWithoutContent), pageLines + 1);
    EXPECT_EQ(Rows("GalleryWall"), 1u);
    EXPECT_EQ(Column("SELECT WallId FROM GalleryFrame"),
              std::vector<std::string>{roomless->Id().GuidString()});
    EXPECT_EQ(Rows("GalleryWallTemplate"), 0u);
}

// The program saves on its own, with no view showing the walls: a save stores each room's
// photograph with its row the first time and keeps none of the photographs it fetched for that,
// nor fetches one again for a row stored before; the rooms reopen as they were. A thumbnail made
// from a stored room's photograph keeps no photograph either.
TEST_F(GalleryStorageTest, ASaveKeepsNoRoomPhotographItFetchedAndTheRoomsReopenAsTheyWere) {
    const auto rooms = Manager().Settings().GetGalleryWallTemplates();
    ASSERT_GT(rooms.size(), 2u);
    const std::vector<std::shared_ptr<WallTemplateData>> shipped = {rooms.back(), rooms[rooms.size() - 2]};
    const auto own = Room(120, 80);
    GalleryData gallery(PersistenceManager::Instance(), Guid(), "Living room");
    gallery.Walls = {WallIn(shipped[0]), WallIn(shipped[1]), WallIn(own)};
    const auto photographs = "SELECT Id FROM GalleryWallTemplate WHERE BackgroundImage IS NOT NULL";
    for (int save = 0; save < 2; ++save) {
        gallery.Save(true);
        for (const auto& room : shipped) {
            EXPECT_FALSE(room->HeldBackgroundImage()) << "save " << save << " kept the room's photograph";
            EXPECT_GT(room->Width(), 0);
            EXPECT_FALSE(room->HeldBackgroundImage()) << "the wall's measures fetched the photograph again";
        }
        EXPECT_TRUE(own->HeldBackgroundImage())
            << "a room of the photographer's own let go of its photograph";
        EXPECT_EQ(Column(photographs).size(), 3u) << "every room is stored with its photograph";
    }

    const auto loaded = Reloaded(gallery);
    ASSERT_EQ(loaded->Walls.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& wall = loaded->Walls[i];
        EXPECT_EQ(wall->WallTemplateId(), gallery.Walls[i]->WallTemplateId()) << i;
        EXPECT_DOUBLE_EQ(wall->Width(), gallery.Walls[i]->Width()) << i;
        EXPECT_DOUBLE_EQ(wall->Height(), gallery.Walls[i]->Height()) << i;
    }

    const auto stored = Manager().Settings().GetGalleryWallTemplate(own->Id());
    ASSERT_NE(stored, nullptr);
    ASSERT_FALSE(stored->HeldThumbnail());
    const auto thumbnail = stored->Thumbnail();
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->Height(), WallTemplateData::kThumbnailShortSide);
    EXPECT_FALSE(stored->HeldBackgroundImage()) << "the thumbnail kept the photograph it was made from";
    EXPECT_DOUBLE_EQ(stored->Width(), 120);
}

TEST_F(GalleryStorageTest, ANewGalleryHasOneUnnamedWallInTheDefaultRoom) {
    Manager().AddSubProject(Kind::Gallery, "Smith");
    const auto gallery = std::dynamic_pointer_cast<GalleryData>(Manager().CurrentGallery());
    ASSERT_NE(gallery, nullptr);
    ASSERT_EQ(gallery->Walls.size(), 1u);
    const auto& wall = gallery->Walls[0];
    EXPECT_EQ(wall->Name(), "");
    EXPECT_EQ(wall->ParentGalleryID(), gallery->Id());
    EXPECT_EQ(wall->WallTemplateId().GuidString(), WallData::kDefaultRoomId);
    // The built-in room is stored with the wall, with its photograph.
    EXPECT_EQ(Column("SELECT Id FROM GalleryWallTemplate"),
              std::vector<std::string>{WallData::kDefaultRoomId});
    EXPECT_GT(wall->Width(), 0);
    EXPECT_EQ(gallery->GenerateRoomName(wall.get()), "Room 1");
}

// A gallery opened from the file is its stored walls alone, measured from the size their rooms'
// photographs declare: no first wall is made for it (whose room's photograph would be read only to
// be let go of), and no room's photograph is decoded until a view shows it.
TEST_F(GalleryStorageTest, AStoredGalleryOpensWithItsWallsMeasuredAndNoRoomsPhotographDecoded) {
    auto& subProjects = Manager().SubProjectList();
    const auto fresh =
        std::dynamic_pointer_cast<GalleryData>(subProjects.Make(Kind::Gallery, Guid(), "Smith"));
    ASSERT_NE(fresh, nullptr);
    ASSERT_EQ(fresh->Walls.size(), 1u) << "a new gallery starts with its first wall";
    const auto toLoad = std::dynamic_pointer_cast<GalleryData>(
        subProjects.Make(Kind::Gallery, fresh->Id(), "", SubProjects::MadeFor::Loading));
    ASSERT_NE(toLoad, nullptr);
    EXPECT_TRUE(toLoad->Walls.empty()) << "a gallery to load starts with none";

    fresh->Walls.push_back(WallIn(Room(120, 80)));
    fresh->Save(true);
    const auto opened = std::dynamic_pointer_cast<GalleryData>(subProjects.LoadStored(*fresh));
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->Walls.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& wall = opened->Walls[i];
        EXPECT_DOUBLE_EQ(wall->Width(), fresh->Walls[i]->Width()) << i;
        EXPECT_DOUBLE_EQ(wall->Height(), fresh->Walls[i]->Height()) << i;
        EXPECT_TRUE(wall->HasBackgroundImage()) << i;
        ASSERT_NE(wall->WallTemplate(), nullptr);
        EXPECT_FALSE(wall->WallTemplate()->HeldBackgroundImage()) << i << ": decoded to be measured";
    }
    EXPECT_EQ(opened->Walls[1]->BackgroundImage()->Width(), fresh->Walls[1]->BackgroundImage()->Width())
        << "the room's own photograph is had from the file when asked for";
}

TEST_F(GalleryStorageTest, AProjectSavedBeforeOpensWithItsGalleries) {
    // What earlier versions wrote: the gallery as a plain sub-project row with its named values...
    auto earlier =
        std::make_shared<ProjectItem>(PersistenceManager::Instance(), Kind::Gallery, "Old gallery");
    earlier->SetItemData(GalleryData::kDirectKey, Variant(true));
    earlier->Save(true);
    auto empty =
        std::make_shared<ProjectItem>(PersistenceManager::Instance(), Kind::Gallery, "Never designed");
    empty->Save(true);
    // ...and its wall in a built-in room the file kept no row of, with a frame and its page.
    const auto size = Stored(Size(20, 16));
    const std::string wallId = Guid().GuidString();
    const std::string frameId = Guid().GuidString();
    Execute(
        "INSERT INTO GalleryWall (Id, ParentGalleryId, ItemIndex, WallTemplateId, ColorWrap, ColorWrapColor, "
        "SelectedMaterial, Name) VALUES (?, ?, 0, '1100cb07-0fe7-437e-941f-012650ece883', 0, '&h00FFFFFF', "
        "'Canvas', 'Lounge')",
        {wallId, earlier->Id().GuidString()});
    Execute("INSERT INTO GalleryFrame (Id, Left, Top, WallId, PrintSizeId, PricingTier) VALUES (?, -10, -5, "
            "?, ?, 2)",
            {frameId, wallId, size->Id().GuidString()});
    Execute("INSERT INTO Page (Id, Width, Height, PageIndex, PageType, BackgroundColor, GalleryFrameId) "
            "VALUES (?, "
            "6000, 4800, 0, 'GalleryZudodaduCanvas', '&h00FFFFFF', ?)",
            {Guid().GuidString(), frameId});

    Manager().LoadSubProject(empty);
    const auto never = std::dynamic_pointer_cast<GalleryData>(Manager().CurrentGallery());
    ASSERT_NE(never, nullptr);
    EXPECT_EQ(never->Name, "Never designed");
    EXPECT_TRUE(never->Walls.empty());

    Manager().LoadSubProject(earlier);
    const auto gallery = std::dynamic_pointer_cast<GalleryData>(Manager().CurrentGallery());
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->Name, "Old gallery");
    EXPECT_TRUE(gallery->Direct());
    ASSERT_EQ(gallery->Walls.size(), 1u);
    const auto& wall = gallery->Walls[0];
    EXPECT_EQ(wall->Name(), "Lounge");
    EXPECT_GT(wall->Width(), 0); // the catalogue's built-in room
    ASSERT_EQ(wall->Children().size(), 1u);
    wall->AttachFrames();
    const auto& frame = wall->Children()[0];
    EXPECT_DOUBLE_EQ(frame->Left(), wall->CenterX() - 10);
    EXPECT_DOUBLE_EQ(frame->Width(), 20);
    EXPECT_EQ(frame->PricingTier, 2);
    EXPECT_EQ(frame->Content()->GetWidth(), 6000);
}

} // namespace

namespace {

// A room's files are numbered by a number of its own, kept with the gallery: a room inserted
// between two or moved keeps no other room's number, a reopened gallery keeps them, a deleted
// room's number is never given again, and a gallery saved before rooms had numbers numbers them
// by their places, as their files were named.
TEST_F(GalleryStorageTest, EachRoomKeepsItsOwnFileNumberForTheGallerysLife) {
    GalleryData gallery(PersistenceManager::Instance(), Guid(), "Living room");
    const auto first = WallIn(Room(120, 80));
    const auto second = WallIn(Room(120, 80));
    gallery.Walls = {first, second};
    gallery.NumberRooms();
    const auto between = WallIn(Room(120, 80));
    gallery.Walls.insert(gallery.Walls.begin() + 1, between);
    gallery.NumberRooms();
    EXPECT_EQ(first->FileNumber(), 1);
    EXPECT_EQ(between->FileNumber(), 3);
    EXPECT_EQ(second->FileNumber(), 2);
    gallery.Save(true);

    const auto loaded = Reloaded(gallery);
    loaded->NumberRooms();
    std::vector<std::int32_t> numbers;
    for (const auto& wall : loaded->Walls)
        numbers.push_back(wall->FileNumber());
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{1, 3, 2}));
    // The last room taken away: the next room is numbered past it.
    loaded->Walls.erase(loaded->Walls.begin() + 1);
    loaded->Walls.push_back(WallIn(Room(120, 80)));
    loaded->NumberRooms();
    EXPECT_EQ(loaded->Walls.back()->FileNumber(), 4);

    // Saved by a release that kept no numbers: the rooms take those of their places.
    Execute("DELETE FROM ProjectItemData WHERE Name LIKE '%RoomFileNumber%'");
    const auto earlier = Reloaded(gallery);
    earlier->NumberRooms();
    numbers.clear();
    for (const auto& wall : earlier->Walls)
        numbers.push_back(wall->FileNumber());
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{1, 2, 3}));
}

} // namespace
