#include "persistence/settings/ShippedPictures.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/ResourcesFolder.h"

#include <map>
#include <mutex>

namespace ShippedPictures {
namespace {

std::mutex gMutex;
std::map<std::string, std::shared_ptr<platform::Picture>> gKept;

std::shared_ptr<platform::Picture> Kept(const std::string& fileName) {
    std::lock_guard guard(gMutex);
    if (const auto found = gKept.find(fileName); found != gKept.end())
        return found->second;
    const auto folder = platform::ResourcesFolder();
    if (!folder)
        return nullptr;
    const auto file = folder->Child(fileName);
    if (!file)
        return nullptr;
    auto picture = platform::Picture::Open(*file);
    if (picture)
        gKept.emplace(fileName, picture);
    return picture;
}

// A stable number per name, so every build draws the same art.
std::uint32_t Seed(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    for (const unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    return hash;
}

} // namespace

const std::vector<std::string>& RoomNames() {
    static const std::vector<std::string> names = {
        "RoomSofa1",   "RoomSofa2",    "RoomSofa3",    "RoomSofa4",   "RoomBed1",   "RoomBed2",
        "RoomBed3",    "RoomGeneral1", "RoomStairs1",  "RoomStairs2", "RoomEntry1", "RoomDining1",
        "RoomDining2", "RoomNursery1", "RoomNursery2", "RoomNursery3"};
    return names;
}

const std::vector<std::string>& PatternNames() {
    static const std::vector<std::string> names = {"BackgroundDots",
                                                   "BackgroundDiamonds",
                                                   "BackgroundWaves",
                                                   "BackgroundWhiteFlowerStars",
                                                   "BackgroundGreenCircleShape",
                                                   "BackgroundBlueAndCreamLeaves",
                                                   "BackgroundWhiteFleur1",
                                                   "BackgroundWhiteFleur2",
                                                   "BackgroundRedDots",
                                                   "BackgroundRainDrops",
                                                   "BackgroundKids",
                                                   "BackgroundGreenYellow",
                                                   "BackgroundGreenHearts",
                                                   "BackgroundGreenFleur",
                                                   "BackgroundGreenDots",
                                                   "BackgroundFlourish1",
                                                   "BackgroundFlourish2",
                                                   "BackgroundCircle",
                                                   "BackgroundBaby2"};
    return names;
}

std::shared_ptr<platform::Picture> Full(const std::string& name) {
    return Kept(name + ".jpg");
}

std::shared_ptr<platform::Picture> Thumbnail(const std::string& name) {
    return Kept("t" + name + ".jpg");
}

std::shared_ptr<platform::Picture> Draw(const std::string& name, bool thumbnail) {
    const bool room = name.rfind("Room", 0) == 0;
    // Rooms keep the 10:7 shape of the plain walls; patterns are square tiles.
    const int width = room ? (thumbnail ? 160 : 1000) : (thumbnail ? 64 : 256);
    const int height = room ? (thumbnail ? 112 : 700) : (thumbnail ? 64 : 256);
    auto picture = platform::Picture::Create(width, height, 32);
    auto g = picture->Graphics();
    const std::uint32_t seed = Seed(name);
    g->SetForeColor(platform::RGB(seed & 0xFF, (seed >> 8) & 0xFF, (seed >> 16) & 0xFF));
    g->FillRect(0, 0, width, height);
    g->SetForeColor(platform::RGB(255 - (seed & 0xFF), 255 - ((seed >> 8) & 0xFF), (seed >> 24) & 0xFF));
    if (room) {
        // A floor and a piece of furniture below the wall.
        g->FillRect(0, height * 3 / 4, width, height / 4);
        g->FillRect(width / 4, height * 3 / 5, width / 2, height / 6);
    } else {
        const int step = width / 4;
        for (int y = step / 2; y < height; y += step) {
            for (int x = step / 2; x < width; x += step)
                g->FillOval(x - step / 4, y - step / 4, step / 2, step / 2);
        }
    }
    return picture;
}

void ResetForTesting() {
    std::lock_guard guard(gMutex);
    gKept.clear();
}

} // namespace ShippedPictures
