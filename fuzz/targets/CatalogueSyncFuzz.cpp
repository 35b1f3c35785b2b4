// The catalogue package as the sync reads it: the service's text through the lenient streaming
// parser, then its product, size, link and metadata records mapped onto catalogue rows and
// picture files. Whatever the records say, every picture file lies directly inside the
// templates folder and is named after a well-formed GUID.
#include "FuzzSupport.h"

#include "core/types/FException.h"
#include "core/types/Guid.h"
#include "online/service/DataSyncManager.h"
#include "online/service/RawJSONParser.h"

#include <string_view>

namespace {

void CheckPictureFile(const std::filesystem::path& file, const std::filesystem::path& templates) {
    FUZZ_CHECK(file.parent_path() == templates);
    const std::string name = file.filename().string();
    FUZZ_CHECK(name.size() == 40 && name.ends_with(".jpg"));
    FUZZ_CHECK(Guid::IsWellFormed(std::string_view(name).substr(0, 36)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::InputScope scope;
    static const std::filesystem::path templates = fuzzsupport::RunFolder() / "Templates";
    std::optional<platform::JSONItem> root;
    try {
        root = RawJSONParser::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const FException&) {
        return 0;
    }
    if (!root)
        return 0;
    DataSyncManager::PackageContents contents;
    try {
        contents = DataSyncManager::ReadPackage(*root, templates);
    } catch (const FException&) {
        return 0; // a package the sync refuses whole
    } catch (const platform::JSONException&) {
        return 0;
    }
    for (const auto& [url, file] : contents.Downloads)
        CheckPictureFile(file, templates);
    for (const auto& file : contents.Removals)
        CheckPictureFile(file, templates);
    for (const auto* rows : {&contents.PrintSizes, &contents.Links, &contents.Metas})
        for (const auto& row : *rows)
            FUZZ_CHECK(!row.empty() && row.front().first == "Id");
    return 0;
}
