// The gallery sub-project: its first wall, room names, the print lab and ordering mode it keeps,
// the images its canvases use and the image files they miss.
#include "../GalleryFixture.h"
#include "persistence/engine/PersistenceManager.h"

#include "gallery/data/GalleryData.h"
#include "model/project/ImageTasks.h"
#include "persistence/settings/CatalogueRecords.h"
#include "support/TempHome.h"

#include <filesystem>

namespace {

using namespace galleryfixtures;
using GD::Data::GalleryData;

// A catalogue that answers every lab look-up with one lab, and remembers what it was asked.
class OneLabCatalogue : public SettingsManager {
public:
    OneLabCatalogue() : SettingsManager(PersistenceManager::Instance()) {}
    std::shared_ptr<Company> GetPrintCompany(const std::optional<Guid>& id) override {
        asked.push_back(id ? id->GuidString() : "none");
        return lab;
    }
    std::shared_ptr<Company> lab;
    std::vector<std::string> asked;
};

class GalleryDataTest : public GalleryTest {
protected:
    static std::shared_ptr<WallData> Named(const std::string& name) {
        auto wall = std::make_shared<WallData>(PersistenceManager::Instance());
        wall->SetName(name);
        return wall;
    }
    // A photograph known to the project, of a file that exists when `onDisk`.
    std::shared_ptr<Image> Photo(const std::string& name, bool onDisk) {
        const auto path = home.Root() / "Shoot" / name;
        std::filesystem::create_directories(path.parent_path());
        if (onDisk)
            testsupport::WriteFile(path, "jpeg");
        auto image =
            std::make_shared<Image>(PersistenceManager::Instance(), platform::Picture::Create(30, 20, 32),
                                    name, path.string(), std::nullopt);
        Manager().ImageRecords().AddImage(image);
        return image;
    }

    GalleryData gallery{PersistenceManager::Instance(), Guid(), "Living room"};
};

TEST_F(GalleryDataTest, RoomNamesAreFreeIgnoringLetterCaseOnly) {
    struct Case {
        std::vector<std::string> walls;
        const char* generated;
    };
    // A new room is named by the file number it will take, the next free name after it when that
    // one is taken.
    const Case cases[] = {
        {{}, "Room 1"},
        {{"Room 1", "Room 2"}, "Room 3"},
        {{"room 2", "Room 3"}, "Room 4"},
        {{"", "Room 1", "room 2"}, "Room 4"},
    };
    for (const auto& c : cases) {
        gallery.Walls.clear();
        for (const auto& name : c.walls)
            gallery.Walls.push_back(Named(name));
        EXPECT_EQ(gallery.GenerateRoomName(), c.generated);
    }
    // An unnamed room is named by its own number.
    gallery.Walls = {Named(""), Named("")};
    gallery.NumberRooms();
    EXPECT_EQ(gallery.GenerateRoomName(gallery.Walls[1].get()), "Room 2");

    gallery.Walls = {Named("Room 1"), Named("Den")};
    EXPECT_EQ(gallery.ValidateRoomName("ROOM 1"), GalleryData::kRoomNameExists);
    EXPECT_EQ(gallery.ValidateRoomName(" Room 1"), "");
    // A room keeps its own name when renamed to it; another room's name is refused.
    EXPECT_EQ(gallery.ValidateRoomName("room 1", gallery.Walls[0].get()), "");
    EXPECT_EQ(gallery.ValidateRoomName("den", gallery.Walls[0].get()), GalleryData::kRoomNameExists);
}

// Room 3 deleted, a room added: it is not called Room 3 beside the deleted room's Wall003 files,
// but takes the name of the number its own files carry, as every room does.
TEST_F(GalleryDataTest, ARoomAddedAfterADeleteIsNamedByTheNumberItsFilesCarry) {
    gallery.Walls.clear();
    const auto add = [&] {
        auto room = Named("");
        room->SetName(gallery.GenerateRoomName());
        gallery.Walls.push_back(room);
        gallery.NumberRooms();
        return room;
    };
    for (int i = 0; i < 3; ++i)
        add();
    gallery.Walls.pop_back();
    gallery.NumberRooms();
    const auto added = add();
    EXPECT_EQ(added->Name(), "Room 4");
    EXPECT_EQ(added->FileNumber(), 4);
    for (const auto& wall : gallery.Walls)
        EXPECT_EQ(wall->Name(), "Room " + std::to_string(wall->FileNumber()));
}

TEST_F(GalleryDataTest, TheLabAndTheOrderingModeLiveInTheSubProjectsNamedValues) {
    OneLabCatalogue catalogue;
    EXPECT_FALSE(gallery.Direct());
    EXPECT_EQ(gallery.Company(catalogue), nullptr);
    EXPECT_EQ(gallery.Company(catalogue), nullptr); // a lab not found is looked up again
    EXPECT_EQ(catalogue.asked, (std::vector<std::string>(2, Guid(true).GuidString())));

    auto lab = std::make_shared<Company>(PersistenceManager::Instance());
    gallery.SetCompany(lab);
    gallery.SetDirect(true);
    EXPECT_EQ(gallery.GetItemData(GalleryData::kCompanyIdKey, Variant()).ToText(), lab->Id().GuidString());
    EXPECT_TRUE(gallery.Direct());
    EXPECT_EQ(gallery.Company(catalogue), lab);
    EXPECT_EQ(catalogue.asked.size(), 2u); // kept

    gallery.SetCompany(nullptr);
    EXPECT_EQ(gallery.GetItemData(GalleryData::kCompanyIdKey, Variant()).ToText(), "");
    catalogue.lab = lab;
    EXPECT_EQ(gallery.Company(catalogue), lab);
    EXPECT_EQ(catalogue.asked.back(), Guid(true).GuidString());
}

TEST_F(GalleryDataTest, AnImageUsedOnSeveralCanvasesCountsOnce) {
    const auto shared = Photo("IMG_0001.jpg", true);
    const auto other = Photo("IMG_0002.jpg", true);
    const auto unused = Photo("IMG_0003.jpg", true);
    auto first = WallIn(Room(120, 80));
    auto second = WallIn(Room(120, 80));
    Show(*Hang(first, Size(20, 16), 0, 0)->Content(), {shared, other});
    Show(*Hang(first, Size(20, 16), 30, 0)->Content(), {shared});
    Show(*Hang(second, Size(20, 16), 0, 0)->Content(), {shared});
    second->AddChild(std::make_shared<FrameData>(PersistenceManager::Instance())); // no page: nothing used
    gallery.Walls = {first, second};

    EXPECT_EQ(gallery.UsedImageCount(), 0);
    EXPECT_FALSE(gallery.ImageIsUsed(shared->Id()));
    gallery.UpdateUsedImages();
    EXPECT_EQ(gallery.UsedImageCount(), 2);
    EXPECT_TRUE(gallery.ImageIsUsed(shared->Id()));
    EXPECT_TRUE(gallery.ImageIsUsed(other->Id()));
    EXPECT_FALSE(gallery.ImageIsUsed(unused->Id()));
    EXPECT_EQ(gallery.UsedImages()->at(UsedImageKey(other->Id())), other);
    EXPECT_EQ(gallery.GetPages().size(), 3u);
    EXPECT_EQ(gallery.GetImageStats("FolderPath").size(), 2u);
}

TEST_F(GalleryDataTest, TheImageFilesMissingAreListedOncePerPathOverTheWallsGiven) {
    const auto gone = Photo("gone.jpg", false);
    const auto alsoGone = Photo("also gone.jpg", false);
    const auto present = Photo("present.jpg", true);
    auto first = WallIn(Room(120, 80));
    Show(*Hang(first, Size(20, 16), 0, 0)->Content(), {gone});
    Show(*Hang(first, Size(20, 16), 30, 0)->Content(), {present});
    first->AddChild(std::make_shared<FrameData>(PersistenceManager::Instance()));
    auto second = WallIn(Room(120, 80));
    Show(*Hang(second, Size(20, 16), 0, 0)->Content(), {alsoGone, gone});

    const auto goneText = (home.Root() / "Shoot" / "gone.jpg").string();
    const auto alsoGoneText = (home.Root() / "Shoot" / "also gone.jpg").string();
    using Paths = std::vector<std::string>;
    EXPECT_EQ(GD::Data::CheckGalleryPaths({first, second}), (Paths{alsoGoneText, goneText}));
    EXPECT_EQ(GD::Data::CheckGalleryPaths({first}), Paths{goneText});
    EXPECT_EQ(GD::Data::CheckGalleryPaths({}), Paths{});
}

} // namespace
