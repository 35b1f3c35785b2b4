#include "app/ProjectImageServices.h"

#include "app/App.h"
#include "app/ImageRecordFiles.h"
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

std::optional<ProjectImageFiles::XmpFields> ReadXmp(const std::string& path) {
    try {
        ImageHelper::XMPData xmp(path);
        xmp.ReadFile();
        return ProjectImageFiles::XmpFields{xmp.Rating(), xmp.KeyWords()};
    } catch (const std::exception& e) {
        LogUnreadableMetadata(path, e.what());
        return std::nullopt;
    }
}

bool WriteXmp(const std::string& path, std::int32_t rating, const std::vector<std::string>& keywords) {
    try {
        ImageHelper::WriteXmpFields(path, rating, keywords);
        return true;
    } catch (const std::exception& e) {
        AppLog::Error(kSender, "Could not write rating data to " + path + "\n" + e.what());
        return false;
    }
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

// A file that gives no photograph: passed over, and named to the user.
void NoteUnreadable(const platform::FolderItem& file, std::vector<std::string>& unreadable) {
    AppLog::Error(kSender, "File Import Error: " + file.NativePathText());
    unreadable.push_back(file.Name());
}

// A new record of the photograph, with the rating and the catalogue's keywords its file carries,
// saved and handed to the project's image list with event 1.
void AddImportedImage(const ImageHelper::PhotoFile& photo, const platform::FolderItem& file,
                      bool markAsFavourite) {
    const auto image = ImageHelper::MakeImageFromPhoto(photo, file);
    if (markAsFavourite)
        image->SetReviewStatus(GlobalDefs::EnumReviewStatus::Favorite);
    if (photo.MetadataError.empty()) {
        image->SetRating(photo.Rating);
        KeywordManager::Instance().SetImageKeywords(*image, photo.Keywords);
    } else {
        LogUnreadableMetadata(file.NativePathText(), photo.MetadataError);
    }
    image->Save(false, false);
    // The proxy is let go now, so a large import never holds more than one.
    image->FlushProxy();
    if (auto* bus = EventManager::Current())
        bus->FireEvent(std::make_shared<ImageRecordImportedEvent>(image));
}

} // namespace

int ImportImageFiles(const std::vector<platform::FolderItem>& files, int behavior, bool markAsFavourites) {
    using Behavior = GlobalDefs::EnumImportBehaviorType;
    const auto how = static_cast<Behavior>(behavior);
    const auto byName = ProjectManager::Instance().GetImagesByName();
    int added = 0;
    std::vector<std::string> unreadable, damaged;
    for (const auto& file : files) {
        const auto known = byName.find(file.Name());
        const bool isKnown = known != byName.end();
        if (isKnown ? how == Behavior::AddNew : how == Behavior::UpdateOnly)
            continue;
        // One read of the file serves the check that it is a JPEG, the pixels, the dates and the
        // XMP. An empty file, or one of another kind under a JPEG name, is no photograph.
        std::string reason;
        auto bytes = ImageHelper::ReadJPEGFile(file.NativePath(), &reason);
        if (!bytes) {
            AppLog::Error(kSender, reason);
            NoteUnreadable(file, unreadable);
            continue;
        }
        const auto photo = ImageHelper::ReadPhotoFile(file, std::move(*bytes));
        if (!photo) {
            NoteUnreadable(file, unreadable);
            continue;
        }
        if (!photo->Damage.empty())
            damaged.push_back(file.Name());
        if (isKnown) {
            known->second->UpdateFromRecord(*ImageHelper::MakeImageFromPhoto(*photo, file), markAsFavourites);
        } else {
            AddImportedImage(*photo, file, markAsFavourites);
            ++added;
        }
    }
    if (auto* bus = EventManager::Current()) {
        auto complete = std::make_shared<ImageImportCompleteEvent>();
        complete->Count = added;
        complete->UnreadableFiles = std::move(unreadable);
        complete->DamagedFiles = std::move(damaged);
        bus->FireAsync(std::move(complete));
        bus->FireAsync(std::make_shared<ImageEditedCompleteEvent>());
    }
    return added;
}

void RegisterProjectImageServices() {
    ProjectImageFiles::Services services;
    services.ReadXmp = &ReadXmp;
    services.WriteXmp = &WriteXmp;
    services.ReadColorProfile = &ReadColorProfile;
    services.ReadUprightSize = &ReadUprightSize;
    services.ImportFiles = [](const std::vector<platform::FolderItem>& files,
                              GlobalDefs::EnumImportBehaviorType how, bool, bool markAsFavourites) {
        ImportImageFiles(files, static_cast<int>(how), markAsFavourites);
    };
    services.UpdateFromFile = [](Image& image, const platform::FolderItem& file, bool markFavourite) {
        return image.UpdateFromFile(file, markFavourite);
    };
    services.ApplicationUnavailable = [] {
        const App* app = App::Instance();
        return app == nullptr || app->Crashed;
    };
    ProjectImageFiles::Register(std::move(services));
}

void UnregisterProjectImageServices() {
    ProjectImageFiles::Register({});
}
