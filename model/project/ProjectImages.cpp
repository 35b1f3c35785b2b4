// The project manager's image list, thumbnail loading, image caches, metadata tasks and the
// handlers of the image events.
#include "core/events/EventManager.h"
#include "core/events/EventRecords.h"
#include "core/files/Extensions.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "model/catalogue/ImageGroup.h"
#include "model/catalogue/KeywordManager.h"
#include "model/project/Image.h"
#include "model/project/ImageEvents.h"
#include "model/project/ImageTasks.h"
#include "model/project/ModuleManager.h"
#include "model/project/ProjectEvents.h"
#include "model/project/ProjectManager.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/settings/PatternRecord.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Dialogs.h"
#include "platform/db/RecordSet.h"

#include <algorithm>

namespace {

// GlobalDefs::EnumImageSortField: the file name.
constexpr std::int32_t kSortByFileName = 0;

std::string WithFirstArgument(std::string text, const std::string& value) {
    const auto at = text.find("{0}");
    if (at != std::string::npos)
        text.replace(at, 3, value);
    return text;
}

// The Id texts of every image that an image frame of the open project refers to, read in one
// query. Raises FException when the frames cannot be read: no answer must never look like "no
// frame uses it".
std::set<std::string> ImageIdsInFrames() {
    IDatabaseAccess& access = DatabaseAccess();
    SimpleLock::Hold hold(access.ProjDbLock());
    const auto db = access.ProjectDb();
    if (!db || !db->Connect())
        throw FException("Could not read the image frames of the project: no project database");
    std::set<std::string> ids;
    auto rs = db->SQLSelect("SELECT DISTINCT ImageId FROM ImageFrame WHERE ImageId IS NOT NULL");
    if (!rs || db->Error()) {
        const std::string reason = db->ErrorMessage();
        db->Close();
        throw FException("Could not read the image frames of the project: " + reason);
    }
    for (; !rs->AfterLastRow(); rs->MoveNext())
        ids.insert(UsedImageKey(Guid(rs->Field("ImageId")->StringValue())));
    rs.reset();
    db->Close();
    return ids;
}

} // namespace

void ProjectManager::SubscribeImageEvents() {
    UpdateImageFlags = std::make_shared<UpdateImageFlagsTask>();
    auto* bus = EventManager::Current();
    if (!bus)
        return;
    const std::weak_ptr<void> listener = mImageEventsListener;
    bus->AddEventListener(
        EventListener(
            ImageImportedEvent::kId, [this](const auto& e) { OnImageImported(e); }, listener),
        false);
    bus->AddEventListener(EventListener(
                              ImageEditedEvent::kId, [this](const auto& e) { OnImageEdited(e); }, listener),
                          false);
    bus->AddEventListener(
        EventListener(
            EventIds::kImagePlacementChanged, [this](const auto& e) { OnImageRefsChanged(e); }, listener),
        false);
}

void ProjectManager::AddImage(std::shared_ptr<Image> image) {
    if (!image)
        return;
    // One record per photograph: a second entry with the same Id would be counted, flagged and
    // deleted twice.
    const auto same = std::find_if(Images.begin(), Images.end(),
                                   [&](const auto& held) { return held->Id() == image->Id(); });
    if (same == Images.end())
        Images.push_back(std::move(image));
}

std::shared_ptr<Image> ProjectManager::GetImage(const Guid& id) const {
    for (const auto& image : Images)
        if (image->Id() == id)
            return image;
    for (const auto& pattern : SettingsManager::Instance().GetBackgroundPatterns()) {
        if (pattern->Id() == id)
            return std::make_shared<PatternImage>(pattern->ProxyPicture(), pattern->FileName(), std::string(),
                                                  std::nullopt, pattern->Id());
    }
    return nullptr;
}

void ProjectManager::AddFilesToCurrentPorject(const std::vector<platform::FolderItem>& files,
                                              bool markAsFavourites) {
    if (files.empty())
        return;
    const auto& import = ProjectImageFiles::Current().ImportFiles;
    if (!import)
        throw FException("No image import is available");
    import(files, GlobalDefs::EnumImportBehaviorType::AddAndUpdate, false, markAsFavourites);
}

ProjectManager::ImageMap ProjectManager::GetImagesByName() const {
    ImageMap map;
    for (const auto& image : Images)
        map[image->FileName()] = image;
    return map;
}

ProjectManager::ImageMap ProjectManager::GetImagesByPath() const {
    ImageMap map;
    for (const auto& image : Images)
        map[image->FolderPath()] = image;
    return map;
}

ProjectManager::ImageList ProjectManager::GetFavoriteImages() const {
    ImageList list;
    std::copy_if(Images.begin(), Images.end(), std::back_inserter(list), [](const auto& image) {
        return image->ReviewStatus() == GlobalDefs::EnumReviewStatus::Favorite;
    });
    return list;
}

ProjectManager::ImageList ProjectManager::GetNonFavoriteImages() const {
    ImageList list;
    std::copy_if(Images.begin(), Images.end(), std::back_inserter(list), [](const auto& image) {
        return image->ReviewStatus() != GlobalDefs::EnumReviewStatus::Favorite;
    });
    return list;
}

ProjectManager::ImageList& ProjectManager::SortedImagesByDate(ImageList* images) {
    ImageList& list = images ? *images : Images;
    // An undated image sorts as taken now, after everything taken before; it is given no date,
    // so a later save does not record the moment of sorting as when it was taken.
    const double now = static_cast<double>(Date::Now().UnixSeconds());
    std::vector<std::pair<double, std::shared_ptr<Image>>> keyed;
    keyed.reserve(list.size());
    for (auto& image : list) {
        const auto& date = image->CaptureDate();
        keyed.emplace_back(date ? static_cast<double>(date->UnixSeconds()) : now, std::move(image));
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        list[i] = std::move(keyed[i].second);
    return list;
}

ProjectManager::ImageList& ProjectManager::SortedImagesByFilename(ImageList* images) {
    ImageList& list = images ? *images : Images;
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->Compare(*a, *b, kSortByFileName) < 0; });
    return list;
}

std::shared_ptr<ProjectItem> ProjectManager::ActiveModuleSubproject() const {
    switch (ModuleManager::Instance().ActiveModule()) {
    case GlobalDefs::EnumModuleView::AlbumZudodadu:
        return CurrentAlbum();
    case GlobalDefs::EnumModuleView::BlogCollage:
        return CurrentCollage();
    case GlobalDefs::EnumModuleView::ImageBrander:
        return CurrentBrander();
    case GlobalDefs::EnumModuleView::GalleryZudodadu:
        return CurrentGallery();
    default:
        return nullptr;
    }
}

bool ProjectManager::ImageIsUsed(const Guid& id) const {
    if (id.IsEmpty())
        return false;
    const auto item = ActiveModuleSubproject();
    return item && UsedImageIds(*item).contains(UsedImageKey(id));
}

std::int32_t ProjectManager::UsedImageCount() const {
    const auto item = ActiveModuleSubproject();
    return item ? static_cast<std::int32_t>(UsedImageIds(*item).size()) : 0;
}

std::int32_t ProjectManager::UnusedImageCount() const {
    const auto item = ActiveModuleSubproject();
    if (!item)
        return 0;
    // Counted over the list itself: frames may name images the project no longer holds, and
    // subtracting those would give fewer than none.
    const auto used = UsedImageIds(*item);
    return static_cast<std::int32_t>(std::count_if(Images.begin(), Images.end(), [&](const auto& image) {
        return !used.contains(UsedImageKey(image->Id()));
    }));
}

void ProjectManager::UpdateUsedImages() {
    UpdateImageFlags->Restart();
}

void ProjectManager::DeleteImage(const Guid& id) {
    const std::string key = UsedImageKey(id);
    for (auto it = Images.begin(); it != Images.end();) {
        if (UsedImageKey((*it)->Id()) == key) {
            (*it)->Delete();
            it = Images.erase(it);
        } else {
            ++it;
        }
    }
}

void ProjectManager::DeleteUnusedImages() {
    // The frames in memory must be in the database before it is asked which images they use.
    if (const auto item = CurrentSubproject())
        item->Save(true);
    const auto used = ImageIdsInFrames();
    std::vector<Guid> candidates;
    for (const auto& image : Images)
        if (!used.contains(UsedImageKey(image->Id())))
            candidates.push_back(image->Id());
    const int answer = platform::Dialogs().Ask(
        WithFirstArgument(kDeleteUnusedImagesPrompt, std::to_string(candidates.size())), std::string(),
        {"OK", "Cancel"});
    if (answer != 0)
        return;
    for (const auto& id : candidates)
        DeleteImage(id);
    if (auto* bus = EventManager::Current()) {
        bus->FireEvent(std::make_shared<EventObject>(EventIds::kImagePlacementChanged));
        bus->FireEvent(std::make_shared<ImagesChangedEvent>());
    }
}

void ProjectManager::SaveImages() {
    for (const auto& image : Images)
        image->Save(false, false);
}

void ProjectManager::StartThumbLoading() {
    ThumbLoadTimerIndex = 0;
    ThumbLoadTimer.SetMode(platform::Timer::Mode::Multiple);
}

void ProjectManager::ThumbLoadTimerAction() {
    if (const auto& unavailable = ProjectImageFiles::Current().ApplicationUnavailable;
        unavailable && unavailable())
        return;
    if (ThumbLoadTimerIndex < 0) {
        AppLog::Info(this, "ThumbLoadTimerIndex out of bounds at " + std::to_string(ThumbLoadTimerIndex) +
                               ", resetting to 0.");
        ThumbLoadTimerIndex = 0;
    }
    if (static_cast<std::size_t>(ThumbLoadTimerIndex) >= Images.size()) {
        ThumbLoadTimer.SetMode(platform::Timer::Mode::Off);
        AppLog::Info(this, "ThumbLoadTimer has no work remaining. " + std::to_string(Images.size()) +
                               " thumbs now loaded into project.");
        return;
    }
    Images[static_cast<std::size_t>(ThumbLoadTimerIndex)]->Thumb();
    ++ThumbLoadTimerIndex;
}

void ProjectManager::FlushProxies() {
    // A copy: releasing a proxy never changes the list, but the list must not be walked while
    // a record it holds is being changed through it.
    const auto images = Images;
    for (const auto& image : images)
        if (image)
            image->FlushProxy();
}

void ProjectManager::FlushThumbTextures(double threshold) {
    AppLog::StartTimer("Flush Thumb Textures");
    const auto images = Images;
    for (const auto& image : images)
        if (image && (threshold == 0 || image->ThumbTextureLastUsed < threshold))
            image->FlushThumbTexture();
    AppLog::LogTimer("Flush Thumb Textures", 0);
}

std::string ProjectManager::GetColorProfile() const {
    if (Images.empty())
        return std::string();
    const auto& first = Images.front();
    if (first->GetColorProfile().empty()) {
        if (const auto& read = ProjectImageFiles::Current().ReadColorProfile)
            first->SetColorProfile(read(first->FolderPath()));
    }
    return first->GetColorProfile();
}

void ProjectManager::ReadImageMetaData(const ImageList& images) {
    if (MetaDataReader)
        MetaDataReader->QueueImages(images);
    else
        MetaDataReader = std::make_shared<MetaDataReadTask>(images);
}

void ProjectManager::WriteImageMetaData(const ImageList& images) {
    if (MetaDataWriter)
        MetaDataWriter->QueueImages(images);
    else
        MetaDataWriter = std::make_shared<MetaDataWriteTask>(images);
}

void ProjectManager::OnImageImported(const std::shared_ptr<EventObject>& e) {
    const auto imported = std::dynamic_pointer_cast<ImageImportedEvent>(e);
    if (!imported)
        throw FException("OnImageImported: the event carries no imported image");
    // A repeated announcement of a record already listed adds nothing and announces nothing.
    if (std::any_of(Images.begin(), Images.end(),
                    [&](const auto& image) { return image->Id() == imported->ImageId; }))
        return;
    // The import hands over the record it has just saved; an Id alone is read back.
    std::shared_ptr<Image> image;
    if (const auto withRecord = std::dynamic_pointer_cast<ImageRecordImportedEvent>(e))
        image = withRecord->Image;
    if (!image) {
        image = std::make_shared<Image>(imported->ImageId);
        image->Load(false, nullptr);
    }
    AddImage(image);
    // The import may already have put the image into a group for a design keyword; with its
    // stored groups known, loading its keywords does not make it a second one.
    ImageGroupManager::Instance().RefeshImageGroups({image});
    KeywordManager::Instance().LoadImageKeywords(*image);
    if (auto* bus = EventManager::Current())
        bus->FireAsync(std::make_shared<ImportedImageLoadedEvent>(image));
}

void ProjectManager::OnImageEdited(const std::shared_ptr<EventObject>& e) {
    const auto edited = std::dynamic_pointer_cast<ImageEditedEvent>(e);
    if (!edited)
        throw FException("OnImageEdited: the event carries no path");
    const std::string& path = edited->ImageNativePath;
    if (!Extensions::PathExists(path)) {
        AppLog::Error(this, "Bad path in OnImageEdited: " + path);
        return;
    }
    const platform::FolderItem file(path);
    const auto& update = ProjectImageFiles::Current().UpdateFromFile;
    for (const auto& image : ImageList(Images)) {
        if (image->FolderPath() != path)
            continue;
        if (!update || !update(*image, file, false)) {
            platform::Dialogs().ShowMessage(WithFirstArgument(kTrackFile, path));
            AppLog::Error(image.get(), "Unable to update image after edit event from path: " + path);
        }
    }
    if (auto* bus = EventManager::Current())
        bus->FireAsync(std::make_shared<ImageEditedCompleteEvent>());
}

void ProjectManager::OnImageRefsChanged(const std::shared_ptr<EventObject>&) {
    UpdateUsedImages();
}
