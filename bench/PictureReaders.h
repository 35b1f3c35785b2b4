#pragma once
// The program's readers of a photograph's file, for the benches that hand one file to each of them
// in turn, and the file such a bench writes once for all its readers. Header only.
#include "imaging/helpers/ColorConversion.h"
#include "imaging/helpers/PictureLoading.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace benchsupport {

struct PictureReader {
    const char* name;
    // Reads the file (whose bytes are also given, for the readers that take bytes); true when it
    // gave a picture.
    std::function<bool(const platform::FolderItem&, const std::string&)> read;
};

// The import's reader, the export's full-size load and the download decoder.
inline std::vector<PictureReader> PhotographReaders() {
    return {
        {"import", [](const platform::FolderItem& file,
                      const std::string&) { return ImageHelper::ReadPhotoFile(file).has_value(); }},
        {"full_size_load",
         [](const platform::FolderItem& file, const std::string&) {
             return ImageHelper::LoadFullPicture(file, ImageHelper::DefaultProfileData(), 0, 0) != nullptr;
         }},
        {"download",
         [](const platform::FolderItem&, const std::string& bytes) {
             return platform::Picture::Decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                        bytes.size())) != nullptr;
         }},
    };
}

// The bytes of the file called `name`, made by `make` and written at `path`; the file is made and
// written again only when the bench asks for another one, so each reader of a file reads the same
// bytes and none pays for making them.
inline const std::string& WrittenOnce(const std::string& name, const std::function<std::string()>& make,
                                      const std::filesystem::path& path) {
    static std::string made;
    static std::string madeName;
    if (madeName != name) {
        made = make();
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(made.data(), static_cast<std::streamsize>(made.size()));
        madeName = name;
    }
    return made;
}

} // namespace benchsupport
