// Build step: writes the room photographs and background patterns shipped with the program.
//   make_shipped_pictures <output folder>
#include "persistence/seed/ShippedArt.h"
#include "persistence/settings/ShippedPictures.h"
#include "platform/Picture.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

bool Write(const std::filesystem::path& file, const platform::Picture& picture) {
    const auto bytes = picture.Encode(platform::Picture::FileFormat::JPEG, 85);
    const auto temporary = file.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    return !error;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_shipped_pictures <output folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    for (const auto& room : ShippedPictures::Rooms()) {
        if (!Write(folder / (room.name + ".jpg"), *ShippedArt::DrawRoom(room, false)) ||
            !Write(folder / ("t" + room.name + ".jpg"), *ShippedArt::DrawRoom(room, true))) {
            std::cerr << "make_shipped_pictures: cannot write " << room.name << "\n";
            return 1;
        }
    }
    for (const auto& name : ShippedPictures::PatternNames()) {
        if (!Write(folder / (name + ".jpg"), *ShippedArt::DrawPattern(name, false)) ||
            !Write(folder / ("t" + name + ".jpg"), *ShippedArt::DrawPattern(name, true))) {
            std::cerr << "make_shipped_pictures: cannot write " << name << "\n";
            return 1;
        }
    }
    return 0;
}
