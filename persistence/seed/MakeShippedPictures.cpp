// Build step: writes the room photographs and background patterns shipped with the program.
//   make_shipped_pictures <output folder>
#include "core/files/ReplacingFile.h"
#include "persistence/seed/ShippedArt.h"
#include "persistence/settings/ShippedPictures.h"
#include "platform/Picture.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string_view>

namespace {

bool Write(const std::filesystem::path& file, const platform::Picture& picture) {
    const auto bytes = picture.Encode(platform::Picture::FileFormat::JPEG, 85);
    try {
        ReplacingFile::WriteWhole(file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
        return true;
    } catch (const std::exception& error) {
        std::cerr << "make_shipped_pictures: " << error.what() << '\n';
        return false;
    }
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
