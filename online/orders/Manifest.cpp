#include "online/orders/Manifest.h"

#include "core/config/AppConfig.h"
#include "core/files/ReplacingFile.h"
#include "core/reflection/PropertyDeclarations.h"
#include "core/types/FException.h"
#include "platform/FileTimes.h"
#include "platform/Thread.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

using platform::JSONException;
using platform::JSONItem;

bool IsContainer(const JSONItem& value) {
    return value.IsArray() || value.IsObject();
}

// The member as text whatever its JSON kind; a list or an object is no text.
std::string TextMember(const JSONItem& manifest, const char* name) {
    const JSONItem* value = manifest.Find(name);
    if (value == nullptr)
        throw JSONException(std::string("The manifest has no \"") + name + "\".");
    if (IsContainer(*value))
        throw JSONException(std::string("The manifest's \"") + name + "\" is not text.");
    return value->ToText();
}

std::string TextMemberOr(const JSONItem& manifest, const char* name, const std::string& missing) {
    return manifest.HasName(name) ? TextMember(manifest, name) : missing;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw FException("Cannot open the manifest " + path.string() + ": " + std::strerror(errno));
    // The whole text would be read into memory before the parser could refuse it.
    std::error_code error;
    if (const auto size = std::filesystem::file_size(path, error);
        !error && size > platform::JSONLimits::kDefaultMaxBytes)
        throw JSONException("The manifest " + path.string() + " is larger than " +
                            std::to_string(platform::JSONLimits::kDefaultMaxBytes) + " bytes.");
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        throw FException("Cannot read the manifest " + path.string() + ".");
    return text;
}

// Every write replaces the file, whose own creation time is then that of the last write; the
// folder around it stays. Not every file system records when a file was made; the last write is
// the nearest it has.
std::optional<Date> FirstWritten(const platform::FolderItem& file) {
    auto created = platform::CreationTime(file);
    if (!created)
        created = platform::ModificationTime(file);
    if (!created)
        return std::nullopt;
    if (const auto folder = file.Parent())
        if (const auto folderCreated = platform::CreationTime(*folder))
            created = std::min(*created, *folderCreated);
    return Date(*created);
}

} // namespace

const Introspection::TypeInfo& Manifest::ClassInfo() {
    using namespace Introspection;
    static const TypeInfo info(
        "Manifest", &RestObject::ClassInfo(), {},
        {
            Property("AlbumName", &Manifest::AlbumName, {{"json", "albumName"}}),
            Property("BookName", &Manifest::BookName, {{"json", "bookName"}}),
            Property("CompanyName", &Manifest::CompanyName, {{"json", "companyName"}}),
            Property("Error", &Manifest::Error, {{"json", "error"}}),
            Property("OrderId", &Manifest::OrderId, {{"json", "orderId"}}),
            Property("OrderType", &Manifest::OrderType, {{"json", "orderType"}}),
            EnumProperty("OrderUploadStatus", &Manifest::OrderUploadStatus, "GlobalDefs.UploadStatus",
                         {{"json", "uploadStatus"}}),
            Property("SubprojectName", &Manifest::SubprojectName, {{"json", "subprojectName"}}),
        },
        Factory<Manifest>());
    return info;
}

Manifest::Manifest(const platform::FolderItem& file) : mFile(file) {
    ReadManifest(mFile);
}

void Manifest::ReadManifest(const std::optional<platform::FolderItem>& file) {
    if (!file || !file->Exists())
        return;
    Files.clear();
    DateCreated = FirstWritten(*file);

    auto json = JSONItem::Parse(ReadWholeFile(file->NativePath()));
    if (!json.IsObject())
        throw JSONException("The manifest is not a JSON object.");
    ManifestJSON = std::move(json);
    const JSONItem& manifest = *ManifestJSON;

    OrderId = TextMember(manifest, "orderId");
    CompanyName = TextMemberOr(manifest, "companyName", kUknownCompany());
    AlbumName = TextMemberOr(manifest, "albumName", kUknownAlbum());
    SubprojectName = TextMemberOr(manifest, "subprojectName", kUknownAlbum());
    if (manifest.HasName("orderType"))
        OrderType = TextMember(manifest, "orderType");
    BookName = TextMemberOr(manifest, "bookName", kUknownBook());
    StatusReport = TextMemberOr(manifest, "statusReport", "");
    OrderUploadStatus = GlobalDefs::UploadStatus::Pending;
    if (const JSONItem* status = manifest.Find("uploadStatus")) {
        if (IsContainer(*status))
            throw JSONException("The manifest's \"uploadStatus\" is not a number.");
        OrderUploadStatus = static_cast<GlobalDefs::UploadStatus>(status->ToInt32());
    }

    const JSONItem* files = manifest.Find("files");
    if (files == nullptr)
        throw JSONException("The manifest has no \"files\".");
    if (!files->IsArray())
        throw JSONException("The manifest's \"files\" is not a list.");
    for (std::size_t i = 0; i < files->Count(); ++i) {
        if (!files->At(i).IsObject())
            throw JSONException("Entry " + std::to_string(i + 1) +
                                " of the manifest's \"files\" is not an object.");
        Files.push_back(files->At(i));
        platform::YieldToNextThread();
    }
}

void Manifest::WriteManifest(GlobalDefs::UploadStatus status) {
    OrderUploadStatus = status;
    if (!ManifestJSON) {
        JSONItem json = ToJSON();
        JSONItem files = JSONItem::MakeArray();
        for (const auto& entry : Files) {
            files.Append(entry);
            platform::YieldToNextThread();
        }
        json.SetValue("files", std::move(files));
        ManifestJSON = std::move(json);
    }
    ManifestJSON->SetValue("uploadStatus", JSONItem(static_cast<std::int32_t>(status)));
    ManifestJSON->SetValue("error", JSONItem(Error));
    if (!StatusReport.empty() || ManifestJSON->HasName("statusReport"))
        ManifestJSON->SetValue("statusReport", JSONItem(StatusReport));
    const std::string text = ManifestJSON->ToString(false);

    const auto file = File();
    if (!file)
        throw FException("The manifest cannot be written: it has no file and the order has no id.");
    // Whatever stops the write half-way (a full disk, the process killed) leaves the previous
    // manifest whole, and a failed write leaves no temporary file behind.
    ReplacingFile::WriteWhole(file->NativePath(), text, platform::FileAccess::OwnerOnly);
}

std::optional<platform::FolderItem> Manifest::File() {
    if (mFile || OrderId.empty())
        return mFile;
    // The id comes from the online service: it may name one folder inside the orders folder and
    // nothing else.
    auto folder = AppConfig::OrdersFolder().Child(OrderId);
    if (!folder)
        throw FException("The order id \"" + OrderId + "\" cannot name an order folder.");
    if (!folder->Exists())
        folder->CreateAsFolder(platform::FileAccess::OwnerOnly);
    mFile = folder->Child(kFileName);
    return mFile;
}
