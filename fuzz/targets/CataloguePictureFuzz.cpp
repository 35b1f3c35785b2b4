// The new-album wizard's catalogue pictures (lab logos, cover thumbnails and templates), found by
// the id of a catalogue row as the application database holds it: the input's first line is the
// stored id, the rest the picture file's bytes. Whatever the id, a picture is read only from a
// file directly inside its folder named after a well-formed GUID, and whatever the bytes, it is
// a picture or nothing; its decoding holds and does no more than its bytes allow, whatever its
// format and, for a JPEG, its scans.
#include "FuzzSupport.h"
#include "PictureBounds.h"

#include "core/types/Guid.h"
#include "modules/wizard/CataloguePicture.h"
#include "persistence/databases/DatabaseManager.h"
#include "platform/Picture.h"

#include <fstream>
#include <iterator>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::InputScope scope;
    static const std::filesystem::path appData = [] {
        fuzzsupport::RunFolder();
        return DatabaseManager::Instance().AppDataFolder().NativePath();
    }();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto end = input.find('\n');
    const std::string_view text = input.substr(0, end);
    const std::string_view bytes = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    // A row's Id column becomes a Guid as the rows are read.
    const Guid id(text);
    // Every folder's path is checked; the picture is written and read in one of them an input,
    // chosen by its length: the reading is the same in each, and reading it three times over
    // took most of an input's time.
    const char* const folders[] = {CataloguePicture::kLogosFolder, CataloguePicture::kThumbnailsFolder,
                                   CataloguePicture::kTemplatesFolder};
    const char* const read = folders[size % std::size(folders)];
    for (const char* folder : folders) {
        const auto path = CataloguePicture::PathOf(folder, id);
        if (!path) {
            FUZZ_CHECK(!Guid::IsWellFormed(id.GuidString()));
            FUZZ_CHECK(CataloguePicture::Open(folder, id) == nullptr);
            continue;
        }
        FUZZ_CHECK(path->parent_path() == appData / folder);
        FUZZ_CHECK(path->filename() == id.GuidString() + ".jpg" && Guid::IsWellFormed(id.GuidString()));
        if (folder != read)
            continue;
        std::ofstream(*path, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        const auto before = platform::JpegWorkSoFar();
        fuzzsupport::StartHeapPeak();
        const auto picture = CataloguePicture::Open(folder, id);
        fuzzsupport::CheckDecodeWithinItsBytes(bytes, before);
        if (picture)
            FUZZ_CHECK(picture->Width() > 0 && picture->Height() > 0);
        std::filesystem::remove(*path);
    }
    return 0;
}
