#include "model/project/ProjectImages.h"

#include "core/events/EventManager.h"
#include "core/events/EventRecords.h"
#include "core/files/Extensions.h"
#include "core/log/AppLog.h"
#include "core/types/FException.h"
#include "model/catalogue/ImageGroup.h"
#include "model/catalogue/Keyword.h"
#include "model/catalogue/KeywordManager.h"
#include "model/project/Image.h"
#include "model/project/ImageEvents.h"
#include "model/project/ImageTasks.h"
#include "model/project/PatternImage.h"
#include "model/project/ProjectEvents.h"
#include "model/project/ProjectItem.h"
#include "model/project/SubProjects.h"
#include "model/project/WritesWaiting.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Dialogs.h"
#include "platform/db/RecordSet.h"

#include <algorithm>

namespace {

// The log has always named the project manager for this work.
constexpr const char* kLogSender = "ProjectManager";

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
std::set<std::string> ImageIdsInFrames(IDatabaseAccess& access) {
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

ProjectImages::ProjectImages(const SubProjects& subProjects, SettingsManager& settings, RunningWork& work,
                             ImageGroupManager& imageGroups, KeywordManager& keywords, PendingWrites& kept,
                             PersistenceManager& records)
    : mSubProjects(subProjects), mSettings(settings), mWork(work), mImageGroups(imageGroups),
      mKeywords(keywords), mKept(kept), mRecords(records) {
    auto* bus = EventManager::Current();
    if (!bus)
        return;
    const std::weak_ptr<void> listener = mEventsListener;
    bus->AddEventListener(
        EventListener(
            ImageImportedEvent::kId, [this](const auto& e) { OnImageImported(e); }, listener),
        false);
    bus->AddEventListener(EventListener(
                              ImageEditedEvent::kId, [this](const auto& e) { OnImageEdited(e); }, listener),
                          false);
}

ProjectImages::~ProjectImages() = default;

void ProjectImages::SetImages(ImageList images) {
    mImages = std::move(images);
}

void ProjectImages::AddImage(std::shared_ptr<Image> image) {
    if (!image)
        return;
    // One record per photograph: a second entry with the same Id would be counted, flagged and
    // deleted twice.
    const auto same = std::find_if(mImages.begin(), mImages.end(),
                                   [&](const auto& held) { return held->Id() == image->Id(); });
    if (same == mImages.end())
        mImages.push_back(std::move(image));
}

std::shared_ptr<Image> ProjectImages::GetImage(const Guid& id) const {
    for (const auto& image : mImages)
        if (image->Id() == id)
            return image;
    for (const auto& pattern : mSettings.GetBackgroundPatterns()) {
        if (pattern.Id == id)
            return std::make_shared<PatternImage>(mSettings.LoadPattern(id), pattern.Thumbnail, pattern.Id);
    }
    return nullptr;
}

void ProjectImages::AddFiles(const std::vector<platform::FolderItem>& files, bool markAsFavourites) {
    if (files.empty())
        return;
    const auto& import = ProjectImageFiles::Current().ImportFiles;
    if (!import)
        throw FException("No image import is available");
    // Forced: the images of names already in the project are read again from these files.
    import(files, GlobalDefs::EnumImportBehaviorType::AddAndUpdate, true, markAsFavourites);
}

ProjectImages::ImageMap ProjectImages::GetImagesByName() const {
    ImageMap map;
    for (const auto& image : mImages)
        map[image->FileName()] = image;
    return map;
}

ProjectImages::ImageMap ProjectImages::GetImagesByPath() const {
    ImageMap map;
    for (const auto& image : mImages)
        map[image->FolderPath()] = image;
    return map;
}

ProjectImages::ImageList ProjectImages::GetFavoriteImages() const {
    ImageList list;
    std::copy_if(mImages.begin(), mImages.end(), std::back_inserter(list), [](const auto& image) {
        return image->ReviewStatus() == GlobalDefs::EnumReviewStatus::Favorite;
    });
    return list;
}

ProjectImages::ImageList ProjectImages::GetNonFavoriteImages() const {
    ImageList list;
    std::copy_if(mImages.begin(), mImages.end(), std::back_inserter(list), [](const auto& image) {
        return image->ReviewStatus() != GlobalDefs::EnumReviewStatus::Favorite;
    });
    return list;
}

const ProjectImages::ImageList& ProjectImages::SortedImagesByDate(ImageList* images) {
    ImageList& list = images ? *images : mImages;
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

const ProjectImages::ImageList& ProjectImages::SortedImagesByFilename(ImageList* images) {
    ImageList& list = images ? *images : mImages;
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->Compare(*a, *b, kSortByFileName) < 0; });
    return list;
}

bool ProjectImages::ImageIsUsed(const Guid& id) const {
    if (id.IsEmpty())
        return false;
    const auto item = mSubProjects.ActiveModuleSubproject();
    return item && UsedImageIds(*item).contains(UsedImageKey(id));
}

std::int32_t ProjectImages::UsedImageCount() const {
    const auto item = mSubProjects.ActiveModuleSubproject();
    return item ? static_cast<std::int32_t>(UsedImageIds(*item).size()) : 0;
}

std::int32_t ProjectImages::UnusedImageCount() const {
    const auto item = mSubProjects.ActiveModuleSubproject();
    if (!item)
        return 0;
    // Counted over the list itself: frames may name images the project no longer holds, and
    // subtracting those would give fewer than none.
    const auto used = UsedImageIds(*item);
    return static_cast<std::int32_t>(std::count_if(mImages.begin(), mImages.end(), [&](const auto& image) {
        return !used.contains(UsedImageKey(image->Id()));
    }));
}

void ProjectImages::DeleteImage(const Guid& id) {
    const std::string key = UsedImageKey(id);
    for (auto it = mImages.begin(); it != mImages.end();) {
        if (UsedImageKey((*it)->Id()) == key) {
            // The list may hold the last reference: a delete the file cannot take yet keeps the
            // record alive until it is made, or the photograph would be back at the next open.
            (*it)->Delete();
            PersistentObject::HoldWhileItsWritesWait(*it);
            it = mImages.erase(it);
        } else {
            ++it;
        }
    }
}

void ProjectImages::DeleteUnusedImages() {
    // The frames in memory must be in the database before it is asked which images they use.
    if (const auto& item = mSubProjects.Current())
        item->Save(true);
    if (!FileHoldsWhatIsShown(mKept, mRecords.Access().ProjectDataFile()))
        return;
    const auto used = ImageIdsInFrames(mRecords.Access());
    std::vector<Guid> candidates;
    for (const auto& image : mImages)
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
        bus->FireEvent(std::make_shared<EventObject>(EventIds::kImageRefsChanged));
        bus->FireEvent(std::make_shared<ImagesChangedEvent>());
    }
}

void ProjectImages::SaveImages() {
    for (const auto& image : mImages)
        image->Save(SaveFlags::None);
}

void ProjectImages::FlushProxies() {
    // A copy: releasing a proxy never changes the list, but the list must not be walked while
    // a record it holds is being changed through it.
    const auto images = mImages;
    for (const auto& image : images)
        if (image)
            image->FlushProxy();
}

void ProjectImages::FlushThumbTextures(double threshold) {
    AppLog::StartTimer("Flush Thumb Textures");
    const auto images = mImages;
    for (const auto& image : images)
        if (image && (threshold == 0 || image->ThumbTextureLastUsed < threshold))
            image->FlushThumbTexture();
    AppLog::LogTimer("Flush Thumb Textures", 0);
}

std::string ProjectImages::GetColorProfile() const {
    if (mImages.empty())
        return std::string();
    const auto& first = mImages.front();
    if (first->GetColorProfile().empty()) {
        if (const auto& read = ProjectImageFiles::Current().ReadColorProfile)
            first->SetColorProfile(read(first->FolderPath()));
    }
    return first->GetColorProfile();
}

void ProjectImages::ReadImageMetaData(const ImageList& images) {
    if (mMetaDataReader)
        mMetaDataReader->QueueImages(images);
    else
        mMetaDataReader = std::make_shared<MetaDataReadTask>(images, mKeywords);
}

void ProjectImages::StopMetaDataTasks() {
    mMetaDataWriter.reset();
    mMetaDataReader.reset();
}

void ProjectImages::WriteImageMetaData(const ImageList& images) {
    if (mMetaDataWriter)
        mMetaDataWriter->QueueImages(images);
    else
        mMetaDataWriter = std::make_shared<MetaDataWriteTask>(images, mSettings, mWork);
}

void ProjectImages::OnImageImported(const std::shared_ptr<EventObject>& e) {
    const auto imported = std::dynamic_pointer_cast<ImageImportedEvent>(e);
    if (!imported)
        throw FException("OnImageImported: the event carries no imported image");
    // A repeated announcement of a record already listed adds nothing and announces nothing.
    if (std::any_of(mImages.begin(), mImages.end(),
                    [&](const auto& image) { return image->Id() == imported->ImageId; }))
        return;
    // The import hands over the record it has just saved; an Id alone is read back.
    std::shared_ptr<Image> image;
    if (const auto withRecord = std::dynamic_pointer_cast<ImageRecordImportedEvent>(e))
        image = withRecord->Image;
    if (image) {
        AddImage(image);
        // Its keyword rows went into the file with it, written from the keywords it holds, and its
        // groups are the ones its import gave it: nothing is read back. Reading the whole table of
        // memberships and re-sorting every view for each photograph of a shoot made an import of
        // thousands slower with every photograph.
        auto& keywords = mKeywords;
        for (const auto& keyword : image->Keywords())
            keywords.CheckForGroupPromotion(*image, std::dynamic_pointer_cast<Keyword>(keyword));
    } else {
        image = std::make_shared<Image>(mRecords, imported->ImageId);
        image->Load(false, nullptr);
        AddImage(image);
        // The import may already have put the image into a group for a design keyword; with its
        // stored groups known, loading its keywords does not make it a second one.
        mImageGroups.RefeshImageGroups({image});
        mKeywords.LoadImageKeywords(*image);
    }
    if (auto* bus = EventManager::Current())
        bus->FireAsync(std::make_shared<ImportedImageLoadedEvent>(image));
}

void ProjectImages::OnImageEdited(const std::shared_ptr<EventObject>& e) {
    const auto edited = std::dynamic_pointer_cast<ImageEditedEvent>(e);
    if (!edited)
        throw FException("OnImageEdited: the event carries no path");
    const std::string& path = edited->ImageNativePath;
    if (!Extensions::PathExists(path)) {
        AppLog::Error(kLogSender, "Bad path in OnImageEdited: " + path);
        return;
    }
    const platform::FolderItem file(path);
    const auto& update = ProjectImageFiles::Current().UpdateFromFile;
    for (const auto& image : ImageList(mImages)) {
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
