#include "persistence/settings/ShippedPictures.h"

#include "platform/Picture.h"
#include "platform/PictureHeader.h"
#include "platform/ResourcesFolder.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

namespace ShippedPictures {
namespace {

std::mutex gMutex;
// Shared while in use, not kept for the run: the full-size pictures take tens of megabytes each,
// and the thumbnails of every room (7 MB) would stay with the program from its first gallery on,
// whatever it shows since.
std::map<std::string, std::weak_ptr<platform::Picture>> gShared;

std::optional<platform::FolderItem> FileOf(const std::string& fileName) {
    const auto folder = platform::ResourcesFolder();
    if (!folder)
        return std::nullopt;
    return folder->Child(fileName);
}

std::shared_ptr<platform::Picture> Opened(const std::string& fileName) {
    const auto file = FileOf(fileName);
    return file ? platform::Picture::Open(*file) : nullptr;
}

std::shared_ptr<platform::Picture> Shared(const std::string& fileName) {
    std::lock_guard guard(gMutex);
    if (const auto found = gShared.find(fileName); found != gShared.end())
        if (auto picture = found->second.lock())
            return picture;
    auto picture = Opened(fileName);
    if (picture)
        gShared[fileName] = picture;
    return picture;
}

} // namespace

const std::vector<ShippedRoom>& Rooms() {
    // Measured on the shipped photographs, which are drawn to these scales.
    static const std::vector<ShippedRoom> rooms = {
        {"RoomSofa1", {190, 0.33, 0.82, 0.15, 0.45}},   {"RoomSofa2", {170, 0.25, 0.7, 0.15, 0.45}},
        {"RoomSofa3", {165, 0.33, 0.82, 0.15, 0.45}},   {"RoomSofa4", {210, 0.13, 0.53, 0.25, 0.55}},
        {"RoomBed1", {245, 0.3, 0.7, 0.22, 0.52}},      {"RoomBed2", {225, 0.25, 0.75, 0.2, 0.5}},
        {"RoomBed3", {225, 0.3, 0.64, 0.2, 0.44}},      {"RoomGeneral1", {155, 0.28, 0.79, 0.2, 0.5}},
        {"RoomStairs1", {215, 0.3, 0.7, 0.2, 0.5}},     {"RoomStairs2", {180, 0.6, 0.9, 0.25, 0.55}},
        {"RoomEntry1", {180, 0.52, 0.68, 0.25, 0.65}},  {"RoomDining1", {170, 0.25, 0.75, 0.1, 0.38}},
        {"RoomDining2", {150, 0.26, 0.76, 0.15, 0.45}}, {"RoomNursery1", {145, 0.25, 0.75, 0.1, 0.35}},
        {"RoomNursery2", {142, 0.25, 0.75, 0.1, 0.35}}, {"RoomNursery3", {150, 0.29, 0.7, 0.15, 0.5}}};
    return rooms;
}

std::optional<RoomMeasure> MeasureOf(const std::string& name) {
    for (const auto& room : Rooms())
        if (room.name == name)
            return room.measure;
    return std::nullopt;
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
    return Shared(name + ".jpg");
}

std::optional<platform::Size> FullSize(const std::string& name) {
    const auto file = FileOf(name + ".jpg");
    // Read in one piece: the room's size is asked for on the way to the wall's first frame.
    std::ifstream in(file ? file->NativePath() : std::filesystem::path(), std::ios::binary | std::ios::ate);
    const auto length = in ? static_cast<std::streamoff>(in.tellg()) : std::streamoff(0);
    if (length <= 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), length))
        return std::nullopt;
    return platform::DeclaredPictureSize(bytes);
}

std::shared_ptr<platform::Picture> Thumbnail(const std::string& name) {
    return Shared("t" + name + ".jpg");
}

void ResetForTesting() {
    std::lock_guard guard(gMutex);
    gShared.clear();
}

} // namespace ShippedPictures
