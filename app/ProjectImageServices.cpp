#include "app/ProjectImageServices.h"

#include "app/App.h"
#include "core/events/EventManager.h"
#include "core/events/EventRecords.h"
#include "core/log/AppLog.h"
#include "imaging/helpers/CatalogueStandIns.h"
#include "imaging/helpers/JPEGImporterMBS.h"
#include "imaging/helpers/PictureLoading.h"
#include "imaging/helpers/XMPData.h"
#include "model/project/Image.h"
#include "model/project/ImageTasks.h"
#include "model/catalogue/Keyword.h"
#include "model/catalogue/KeywordManager.h"
#include "model/project/ProjectManager.h"
#include "platform/FolderItem.h"

#include <exception>

namespace {

constexpr const char* kSender = "ProjectImageServices";

std::optional<ProjectImageFiles::XmpFields> ReadXmp(const std::string& path) {
    try {
        ImageHelper::XMPData xmp(path);
        xmp.ReadFile();
        return ProjectImageFiles::XmpFields{xmp.Rating(), xmp.KeyWords()};
    } catch (const std::exception& e) {
        AppLog::Error(kSender, "Could not read metadata from " + path + "\n" + e.what());
        return std::nullopt;
    }
}

bool WriteXmp(const std::string& path, std::int32_t rating, const std::vector<std::string>& keywords) {
    try {
        std::vector<std::shared_ptr<ImageHelper::Keyword>> named;
        for (const auto& name : keywords)
            named.push_back(std::make_shared<ImageHelper::Keyword>(name));
        ImageHelper::XMPData xmp(path);
        xmp.Open();
        xmp.SetRating(rating);
        xmp.WriteKeywords(named);
        xmp.Save();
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

bool IsJpeg(const platform::FolderItem& file) {
    return ImageHelper::ReadJPEGHeader(file.NativePath()).has_value();
}

} // namespace

bool RefreshImageFromFile(Image& image, const platform::FolderItem& file, bool markFavourite) {
    const auto fresh = ImageRecordFromFile(file);
    if (!fresh)
        return false;
    image.SetProxy(fresh->Proxy());
    image.SetThumb(fresh->Thumb());
    image.SetOriginalHeight(fresh->OriginalHeight());
    image.SetOriginalWidth(fresh->OriginalWidth());
    image.SetFileName(fresh->FileName());
    image.SetFolderPath(fresh->FolderPath());
    image.SetCaptureDate(fresh->CaptureDate());
    image.SetLastModified(fresh->LastModified());
    if (markFavourite)
        image.SetReviewStatus(GlobalDefs::EnumReviewStatus::Favorite);
    image.Save(false, false);
    image.SetProxy(nullptr);
    image.ExifData.clear();
    image.XMPData.clear();
    image.ProfileData.clear();
    return true;
}

int ImportImageFiles(const std::vector<platform::FolderItem>& files, int behavior, bool markAsFavourites) {
    using Behavior = GlobalDefs::EnumImportBehaviorType;
    const auto how = static_cast<Behavior>(behavior);
    auto& manager = ProjectManager::Instance();
    const auto byName = manager.GetImagesByName();
    int added = 0;
    for (const auto& file : files) {
        if (!IsJpeg(file))
            continue;
        const auto known = byName.find(file.Name());
        if (known != byName.end()) {
            if (how != Behavior::AddNew)
                RefreshImageFromFile(*known->second, file, markAsFavourites);
            continue;
        }
        if (how == Behavior::UpdateOnly)
            continue;
        const auto image = ImageRecordFromFile(file);
        if (!image)
            continue;
        if (markAsFavourites)
            image->SetReviewStatus(GlobalDefs::EnumReviewStatus::Favorite);
        // The rating and the catalogue's keywords the file carries come with it.
        if (const auto fields = ReadXmp(file.NativePathText())) {
            image->SetRating(fields->Rating);
            KeywordManager::Instance().SetImageKeywords(*image, fields->Keywords);
        }
        image->Save(false, false);
        // The list holds the record the manager reads back; this one's proxy is let go now, so
        // a large import never holds more than one.
        image->SetProxy(nullptr);
        ++added;
        if (auto* bus = EventManager::Current())
            bus->FireEvent(std::make_shared<ImageImportedEvent>(image->Id()));
    }
    if (auto* bus = EventManager::Current()) {
        auto complete = std::make_shared<ImageImportCompleteEvent>();
        complete->Count = added;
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
    services.ImportFiles = [](const std::vector<platform::FolderItem>& files,
                              GlobalDefs::EnumImportBehaviorType how, bool, bool markAsFavourites) {
        ImportImageFiles(files, static_cast<int>(how), markAsFavourites);
    };
    services.UpdateFromFile = &RefreshImageFromFile;
    services.ApplicationUnavailable = [] {
        const App* app = App::Instance();
        return app == nullptr || app->Crashed;
    };
    ProjectImageFiles::Register(std::move(services));
    // Writing keywords into a file takes out the catalogue's keywords first; the catalogue
    // publishes whole lists, so this may run on the metadata task's thread.
    ImageHelper::KeywordManager::Instance().KeywordNamesProvider = [] {
        std::vector<std::string> names;
        for (const auto& keyword : KeywordManager::Instance().GetAllKeywords())
            names.push_back(keyword->Name);
        return names;
    };
}

void UnregisterProjectImageServices() {
    ProjectImageFiles::Register({});
    ImageHelper::KeywordManager::Instance().KeywordNamesProvider = nullptr;
}

std::shared_ptr<Image> ImageRecordFromFile(const platform::FolderItem& file) {
    const auto imported = ImageHelper::MakeImageFromFile(file);
    if (!imported)
        return nullptr;
    auto image = std::make_shared<Image>(imported->Proxy(), imported->FileName(), imported->FolderPath(),
                                         imported->CaptureDate());
    image->SetOriginalSize(imported->OriginalWidth, imported->OriginalHeight);
    return image;
}
