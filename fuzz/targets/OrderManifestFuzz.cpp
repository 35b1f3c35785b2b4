// The "manifest.json" of an order folder, which the folder scan reads from any folder under the
// orders folder: read, written back with a new status, and read again.
#include "FuzzSupport.h"

#include "core/types/FException.h"
#include "online/orders/Manifest.h"

#include <filesystem>
#include <optional>
#include <string>

namespace {

// Same structure and the same texts, numbers and Booleans; reals may be rounded by the writer.
bool SameShape(const platform::JSONItem& a, const platform::JSONItem& b) {
    using Kind = platform::JSONItem::Kind;
    if (a.GetKind() != b.GetKind())
        return false;
    switch (a.GetKind()) {
    case Kind::Real:
        return true;
    case Kind::Array:
        if (a.Count() != b.Count())
            return false;
        for (std::size_t i = 0; i < a.Count(); ++i)
            if (!SameShape(a.At(i), b.At(i)))
                return false;
        return true;
    case Kind::Object: {
        const auto names = a.Names();
        if (names != b.Names())
            return false;
        for (const auto& name : names)
            if (!SameShape(a.Value(name), b.Value(name)))
                return false;
        return true;
    }
    default:
        return a == b;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::InputScope scope;
    const fuzzsupport::InputFile input(data, size, "json");
    std::optional<Manifest> read;
    try {
        read.emplace(platform::FolderItem(input.Path()));
    } catch (const platform::JSONException&) {
        return 0; // refused: not a manifest
    }
    // What a read promises the local order and the upload processing.
    FUZZ_CHECK(read->ManifestJSON.has_value() && read->ManifestJSON->IsObject());
    FUZZ_CHECK(read->DateCreated.has_value());
    FUZZ_CHECK(read->Error.empty());
    const auto* files = read->ManifestJSON->Find("files");
    FUZZ_CHECK(files != nullptr && files->IsArray() && files->Count() == read->Files.size());
    for (const auto& entry : read->Files)
        FUZZ_CHECK(entry.IsObject());

    // Written back, it reads the same apart from the status and the error.
    const auto written = fuzzsupport::RunFolder() / "written" / Manifest::kFileName;
    std::filesystem::create_directories(written.parent_path());
    read->SetFile(platform::FolderItem(written));
    read->Error = "upload failed";
    read->WriteManifest(GlobalDefs::UploadStatus::Failed);
    Manifest again{platform::FolderItem(written)};
    // A number taken as text may come back rounded; text comes back as it was.
    const auto& stored = *read->ManifestJSON;
    const auto keptIfText = [&](const char* name, const std::string& before, const std::string& after) {
        const auto* value = stored.Find(name);
        return value == nullptr || value->GetKind() != platform::JSONItem::Kind::Text || before == after;
    };
    FUZZ_CHECK(keptIfText("orderId", read->OrderId, again.OrderId));
    FUZZ_CHECK(keptIfText("albumName", read->AlbumName, again.AlbumName));
    FUZZ_CHECK(keptIfText("bookName", read->BookName, again.BookName));
    FUZZ_CHECK(again.OrderUploadStatus == GlobalDefs::UploadStatus::Failed);
    FUZZ_CHECK(again.Files.size() == read->Files.size());
    FUZZ_CHECK(SameShape(*again.ManifestJSON, *read->ManifestJSON));
    FUZZ_CHECK(again.ManifestJSON->Value("error").ToText() == "upload failed");
    return 0;
}
