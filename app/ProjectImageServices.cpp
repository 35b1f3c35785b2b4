#include "app/ProjectImageServices.h"

#include "app/App.h"
#include "app/ImageRecordFiles.h"
#include "app/ImportWindow.h"
#include "core/events/EventManager.h"
#include "core/events/EventRecords.h"
#include "core/log/AppLog.h"
#include "imaging/helpers/JPEGImporterMBS.h"
#include "imaging/helpers/PictureLoading.h"
#include "imaging/helpers/XMPData.h"
#include "model/catalogue/KeywordManager.h"
#include "model/project/Image.h"
#include "model/project/ImageEvents.h"
#include "model/project/ImageTasks.h"
#include "model/project/ProjectManager.h"
#include "platform/FolderItem.h"

#include <exception>

namespace {

constexpr const char* kSender = "ProjectImageServices";

void LogUnreadableMetadata(const std::string& path, const std::string& reason) {
    AppLog::Error(kSender, "Could not read metadata from " + path + "\n" + reason);
}

// Read as the import reads: the file's XMP segment, whatever else of the file a metadata
// toolkit may find fault with.
ProjectImageFiles::XmpFields ReadXmp(const std::string& path) {
    ImageHelper::XMPData xmp(path);
    xmp.ReadFile();
    return {xmp.Rating(), xmp.KeyWords()};
}

std::string ReadColorProfile(const std::string& path) {
    const auto header = ImageHelper::ReadJPEGHeader(path);
    return header ? header->ProfileData : std::string();
}

std::optional<std::pair<int, int>> ReadUprightSize(const std::string& path) {
    const auto header = ImageHelper::ReadJPEGHeader(path);
    if (!header)
        return std::nullopt;
    return std::make_pair(header->UprightWidth(), header->UprightHeight());
}

// The import hook of every import: the rating and the catalogue's keywords the file carries, from
// the one read of the file the import made. The keywords are stored with the new record, in its
// write: the record is not in the file yet.
bool ApplyFileMetadata(ImportWindow::ImportRun& run, const std::shared_ptr<Image>& image) {
    const auto* photo = run.CurrentPhoto();
    if (!photo)
        return false;
    if (!photo->MetadataError.empty()) {
        LogUnreadableMetadata(image->FolderPath(), photo->MetadataError);
        run.NoteUnreadableMetadata();
        return false;
    }
    image->SetRating(photo->Rating);
    if (!photo->Keywords.empty())
        KeywordManager::Instance().SetImageKeywords(*image, photo->Keywords,
                                                    KeywordManager::KeywordStore::WithRecord);
    return true;
}

} // namespace

bool ImportImageFiles(const std::vector<platform::FolderItem>& files, int behavior, bool forceUpdate,
                      bool markAsFavourites) {
    // The window works its queue from the end; the caller's files are handled in their order.
    ImportWindow::ImportWindow window(std::vector<platform::FolderItem>(files.rbegin(), files.rend()),
                                      static_cast<GlobalDefs::EnumImportBehaviorType>(behavior), forceUpdate,
                                      markAsFavourites);
    AddFileMetadataHook(window.Run());
    window.ShowModal();
    const bool finished = !window.Cancelled();
    window.Close();
    return finished;
}

void AddFileMetadataHook(ImportWindow::ImportRun& run) {
    static const char kMetadataHook = 0;
    run.AddHook(&kMetadataHook, [&run](const auto& image) { return ApplyFileMetadata(run, image); });
}

bool UpdateImagesFromFiles(
    const std::vector<std::pair<platform::FolderItem, std::shared_ptr<Image>>>& pairs) {
    // The window works its queue from the end, so the files are queued backwards; the pairs of
    // one path keep the order given, the first taken first.
    std::vector<platform::FolderItem> files;
    ImportWindow::ImportRun::ImagePairs paired;
    for (auto pair = pairs.rbegin(); pair != pairs.rend(); ++pair)
        files.push_back(pair->first);
    for (const auto& [file, image] : pairs)
        paired.emplace(file.NativePath(), image);
    ImportWindow::ImportWindow window(std::move(files), GlobalDefs::EnumImportBehaviorType::UpdateOnly, false,
                                      false);
    window.Run().PairWith(std::move(paired));
    window.ShowModal();
    const bool finished = !window.Cancelled();
    window.Close();
    return finished;
}

void RegisterProjectImageServices() {
    ProjectImageFiles::Services services;
    services.ReadXmp = &ReadXmp;
    services.WriteXmp = &ImageHelper::WriteXmpFields;
    services.ReadColorProfile = &ReadColorProfile;
    services.ReadUprightSize = &ReadUprightSize;
    services.ImportFiles = [](const std::vector<platform::FolderItem>& files,
                              GlobalDefs::EnumImportBehaviorType how, bool forceUpdate,
                              bool markAsFavourites) {
        return ImportImageFiles(files, static_cast<int>(how), forceUpdate, markAsFavourites);
    };
    services.UpdateFromFile = [](Image& image, const platform::FolderItem& file, bool markFavourite) {
        return image.UpdateFromFile(file, markFavourite);
    };
    services.ApplicationUnavailable = [] {
        const App* app = App::Instance();
        return app == nullptr || app->Crashed();
    };
    ProjectImageFiles::Register(std::move(services));
}

void UnregisterProjectImageServices() {
    ProjectImageFiles::Register({});
}
