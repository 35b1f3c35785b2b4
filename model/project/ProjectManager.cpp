#include "model/project/ProjectManager.h"

#include "core/drawing/RenderSettings.h"
#include "core/events/EventManager.h"
#include "core/log/AppLog.h"
#include "core/reflection/Variant.h"
#include "core/types/Date.h"
#include "core/types/FException.h"
#include "model/catalogue/ImageGroup.h"
#include "model/catalogue/KeywordManager.h"
#include "model/project/FileSetAside.h"
#include "model/project/GallerySizes.h"
#include "model/project/History.h"
#include "model/project/Image.h"
#include "model/project/ImageTasks.h"
#include "model/project/KeptProjects.h"
#include "model/project/MissingFiles.h"
#include "model/project/ModuleManager.h"
#include "model/project/Project.h"
#include "model/project/ProjectEvents.h"
#include "model/project/ProjectItem.h"
#include "model/project/WritesWaiting.h"
#include "persistence/databases/DatabaseKeys.h"
#include "persistence/databases/DatabaseManager.h"
#include "persistence/databases/FileCopy.h"
#include "persistence/engine/DatabaseAccess.h"
#include "persistence/engine/PendingWrites.h"
#include "persistence/engine/PersistenceManager.h"
#include "persistence/settings/SettingsManager.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Memory.h"
#include "platform/SpecialFolders.h"
#include "platform/db/SqlConnectionPool.h"

#include <cstddef>
#include <exception>
#include <new>
#include <utility>

using Kind = GlobalDefs::EnumSubProjects;
using ChangeType = GlobalDefs::EnumChangeType;

namespace {

// The name every new album starts from, whatever name was asked for; the next ones are numbered
// after a space ("Album 1", "Album 2").
constexpr const char* kNewAlbumName = "Album";

// The one place the manager lives for the whole run. A manager made again after Reset() takes
// the place of the one before, so a reference handed out before reaches the new one.
struct ManagerSlot {
    alignas(ProjectManager) std::byte Storage[sizeof(ProjectManager)];
    ProjectManager* Live = nullptr;

    ~ManagerSlot() { Destroy(); }
    void Destroy() {
        if (auto* manager = std::exchange(Live, nullptr))
            manager->~ProjectManager();
    }
};

ManagerSlot& TheManager() {
    static ManagerSlot slot;
    return slot;
}

// Announces on the bus when there is one.
void Fire(std::shared_ptr<EventObject> e) {
    if (auto* bus = EventManager::Current())
        bus->FireEvent(e);
}

// Announces a project's creation or loading, which nothing may miss.
void FireRequired(std::shared_ptr<EventObject> e) {
    auto* bus = EventManager::Current();
    if (!bus)
        throw FException("ProjectManager: there is no event bus to announce the project on");
    bus->FireEvent(e);
}

std::int32_t Key(Kind kind) {
    return static_cast<std::int32_t>(kind);
}

// The keyword catalogue and the image groups of the project whose database was just loaded; the
// catalogue first, so that the images read next find their keywords in it.
void RefreshCatalogue(KeywordManager& keywords, ImageGroupManager& imageGroups) {
    keywords.Refresh();
    imageGroups.Refresh();
}

ProjectFileInfo FileInfo(const Project& project) {
    ProjectFileInfo info;
    info.ProjectDbFile = project.ProjectDbFile;
    info.Id = project.Id();
    info.Name = project.Name;
    info.Desc = project.Desc;
    info.Thumb = project.Thumb;
    return info;
}

std::string Replace(std::string text, const std::string& placeholder, const std::string& value) {
    const auto at = text.find(placeholder);
    if (at != std::string::npos)
        text.replace(at, placeholder.size(), value);
    return text;
}

// Background saves of the undo history stay off while a project loads and come back on however
// the load ends; the suspension also waits for the saves still running.
class BackgroundSavesSuspended {
public:
    BackgroundSavesSuspended() { History::SuspendBackgroundSave(); }
    ~BackgroundSavesSuspended() { History::ResumeBackgroundSave(); }
    BackgroundSavesSuspended(const BackgroundSavesSuspended&) = delete;
    BackgroundSavesSuspended& operator=(const BackgroundSavesSuspended&) = delete;
};

// The progress window of a save, closed on every way out of the save.
class ProgressWindow {
public:
    ProgressWindow(const ProjectManager::ProjectShell& shell, const std::string& text) {
        if (shell.ShowProgress)
            mClose = shell.ShowProgress(text);
    }
    ~ProgressWindow() { Close(); }
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    void Close() {
        if (auto close = std::move(mClose)) {
            mClose = nullptr;
            close();
        }
    }

private:
    std::function<void()> mClose;
};

// A new sub-project as the lists hold it: its row as listing the project gives it (name,
// description, sizes, settings), without its pages, walls and pictures. The sub-project opened is
// read from the file, so the object made for it would otherwise stay in the list, with everything
// it holds (a new wall's room photograph of tens of megabytes), while the project is open.
std::shared_ptr<ProjectItem> Listed(const ProjectItem& item) {
    auto entry = std::make_shared<ProjectItem>(item.Engine(), item.Id(), item.ItemType, item.Name);
    entry->Description = item.Description;
    entry->PrintSizeId = item.PrintSizeId;
    entry->CoverSizeId = item.CoverSizeId;
    entry->ItemData = item.ItemData;
    return entry;
}

// The sub-projects of the open project database by kind.
std::shared_ptr<ProjectManager::SubProjectMapping> ReadSubProjectMap(PersistenceManager& records) {
    auto map = std::make_shared<ProjectManager::SubProjectMapping>();
    for (auto& [type, items] : records.GetProjectItemMap())
        for (auto& item : items)
            if (auto subProject = std::dynamic_pointer_cast<ProjectItem>(item))
                (*map)[type].push_back(std::move(subProject));
    return map;
}

// The image records of the open project database, in the order stored.
ProjectManager::ImageList ReadImages(PersistenceManager& records, const Project& project) {
    ProjectManager::ImageList images;
    for (auto& record : records.GetProjectImages(project, false))
        if (auto image = std::dynamic_pointer_cast<Image>(record))
            images.push_back(std::move(image));
    return images;
}

std::function<ProjectManager::Parts()>& TheParts() {
    static std::function<ProjectManager::Parts()> parts;
    return parts;
}

} // namespace

void ProjectManager::MakeWith(std::function<Parts()> parts) {
    TheParts() = std::move(parts);
}

ProjectManager& ProjectManager::Instance() {
    auto& slot = TheManager();
    if (!slot.Live) {
        const auto& parts = TheParts();
        if (!parts)
            throw FException("The project manager was not told what it is made of");
        slot.Live = new (slot.Storage) ProjectManager(parts());
    }
    return *slot.Live;
}

void ProjectManager::Reset() {
    TheManager().Destroy();
}

ProjectManager::ProjectManager(Parts parts)
    : mSettings(parts.Settings), mImageGroups(parts.ImageGroups), mKeywords(parts.Keywords),
      mModules(parts.Modules), mStorage(parts.Storage), mDatabases(std::move(parts.Databases)),
      mUpdateImageFlags(std::make_shared<UpdateImageFlagsTask>(*this, mModules)) {
    if (auto* bus = EventManager::Current())
        bus->AddEventListener(EventListener(
                                  EventIds::kImageRefsChanged,
                                  [this](const auto& e) { OnImageRefsChanged(e); }, mEventsListener),
                              false);
    mShell.ImportProject = [this](const platform::FolderItem& file) { return ImportProject(file); };
    mShell.OpenProjectFile = [this](const platform::FolderItem& file) { return Open(file, true); };
    mShell.StopImageFlagsTask = [this] { mUpdateImageFlags->Stop(); };
    mCachesAfterSave.SetPeriod(static_cast<int>(kCachesKeptAfterSave.count()));
    mCachesAfterSave.SetAction([connections = mStorage.Connections] {
        if (connections->ReleaseConnectionCachesOfThisThread() > 0)
            platform::ReturnFreedMemory();
    });
    Register();
}

ProjectManager::~ProjectManager() {
    // The parts go before the context would: nothing may ask a manager that is being taken apart.
    Unregister();
}

// ---- The open project and its sub-projects ----

void ProjectManager::FinishSettingCurrentProject(std::shared_ptr<ProjectPreview> preview) {
    mCurrentProjectPreview = std::move(preview);
    mExport.SetDisallowExport(false);
    // The work begun from now on is told with the project it was for, by its name and its file.
    std::string project;
    if (mCurrentProject) {
        project = "\"" + mCurrentProject->Name + "\"";
        if (mCurrentProject->ProjectDbFile)
            project += " (" + mCurrentProject->ProjectDbFile->NativePathText() + ")";
    }
    mWork.SetProject(std::move(project));
}

void ProjectManager::SetCurrentProjectPreview(std::shared_ptr<ProjectPreview> value) {
    mCurrentProjectPreview = std::move(value);
    mExport.SetDisallowExport(false);
}

void ProjectManager::SetCurrentSubproject(std::shared_ptr<ProjectItem> value) {
    const bool set = value != nullptr;
    if (const auto& left = mSubProjects.Current(); left && left != value)
        PersistentObject::HoldWhileItsWritesWait(left);
    mSubProjects.SetCurrent(std::move(value));
    if (set)
        mExport.SetDisallowExport(false);
    // An export begun from now on is told with the design it was of.
    std::string module;
    if (const auto& current = mSubProjects.Current()) {
        switch (current->ItemType) {
        case Kind::Album:
            module = "the album";
            break;
        case Kind::BlogCollage:
            module = "the blog collage";
            break;
        case Kind::ImageBrander:
            module = "the image brander";
            break;
        case Kind::Gallery:
            module = "the wall gallery";
            break;
        }
        module += " \"" + current->Name + "\"";
    }
    mWork.SetModule(std::move(module));
}

std::shared_ptr<ProjectItem> ProjectManager::CurrentAlbum() const {
    return mSubProjects.CurrentOfKind(Kind::Album);
}

std::shared_ptr<ProjectItem> ProjectManager::CurrentBrander() const {
    return mSubProjects.CurrentOfKind(Kind::ImageBrander);
}

std::shared_ptr<ProjectItem> ProjectManager::CurrentCollage() const {
    return mSubProjects.CurrentOfKind(Kind::BlogCollage);
}

std::shared_ptr<ProjectItem> ProjectManager::CurrentGallery() const {
    return mSubProjects.CurrentOfKind(Kind::Gallery);
}

std::shared_ptr<BranderLook> ProjectManager::GetLook(const Guid& projectItemId, const Guid& lookId) const {
    const auto item = mSubProjects.CurrentWithId(projectItemId);
    return item ? item->GetLook(lookId) : nullptr;
}

void ProjectManager::AddLook(const Guid& projectItemId, const std::shared_ptr<BranderLook>& look) {
    if (const auto item = mSubProjects.CurrentWithId(projectItemId))
        item->AddLook(look);
}

std::shared_ptr<ProjectItem> ProjectManager::ActiveModuleSubproject() const {
    return mSubProjects.ActiveModuleSubproject();
}

void ProjectManager::AddSubProject(Kind kind, const std::string& name) {
    auto item = mSubProjects.Make(kind, Guid(), kind == Kind::Album ? kNewAlbumName : name);
    item->Name = mSubProjects.UniqueName(kind, item->Name, kind == Kind::Album ? " " : std::string());
    item->Description = kShortDescription;
    // A new sub-project whose save waits for the file opens as it is: the file has no row of it.
    if (item->Save(true) == WriteOutcome::Pending)
        mSubProjects.KeepUnsaved(item);
    mSubProjects.Map()[Key(kind)].push_back(Listed(*item));
    LoadSubProject(item);
    Fire(std::make_shared<SubItemsChangedEvent>(kind, ChangeType::Added, mCurrentProject, item));
}

void ProjectManager::AddSubProject(const std::shared_ptr<ProjectItem>& item) {
    if (!item)
        throw FException("AddSubProject: no sub-project given.");
    const auto kind = item->ItemType;
    item->Name = mSubProjects.UniqueName(kind, item->Name, " ");
    if (item->Save(true) == WriteOutcome::Pending)
        mSubProjects.KeepUnsaved(item);
    mSubProjects.Map()[Key(kind)].push_back(Listed(*item));
    mKeywords.RefreshImageKeywords(Images());
    mImageGroups.RefeshImageGroups(Images());
    LoadSubProject(item);
    Fire(std::make_shared<SubItemsChangedEvent>(kind, ChangeType::Added, mCurrentProject, item));
}

void ProjectManager::LoadSubProject(const std::shared_ptr<ProjectItem>& item) {
    if (!item)
        throw FException("LoadSubProject: no sub-project given.");
    if (!mCurrentProject)
        throw FException("LoadSubProject: no project is open.");
    // One whose save waits for the file is kept as it is until the file takes it: a load would
    // read what the file held before.
    if (SaveCurrentSubProject() == WriteOutcome::Pending)
        mSubProjects.KeepUnsaved(mSubProjects.Current());
    auto next = mSubProjects.TakeUnsaved(*item);
    // The sub-project open stays open when the other cannot be read.
    if (!next && !(next = ReadStored(*item, kCouldNotOpenSubProject)))
        return;
    SetCurrentSubproject(std::move(next));
    mSettings.SetLastUsedSubproject(mCurrentProject->Id(), item->Id());
    mModules.IsolateModule(item->ItemType);
    Fire(std::make_shared<SubProjectLoadedEvent>(item->ItemType));
}

void ProjectManager::DuplicateSubProject(const std::shared_ptr<ProjectItem>& item) {
    if (!item)
        throw FException("DuplicateSubProject: no sub-project given.");
    SaveCurrentSubProject();
    if (!CanDuplicateSubProject(item->ItemType))
        return;
    // The copy is read from the file.
    if (!FileHoldsWhatIsShown(mStorage.Kept, mStorage.Records.Access().ProjectDataFile(),
                              [this] { SaveProjectElsewhere(); }))
        return;
    // The copy is made from an object of its own, read back from what was just saved: copying the
    // current album in place would move the designer onto the copy and leave the album the user
    // chose to keep behind.
    std::shared_ptr<ProjectItem> copy;
    try {
        copy = mSubProjects.LoadStored(*item);
        copy->Copy(true);
    } catch (const FException& failure) {
        // Nothing of the copy is stored: a copy that fails rolls back whole.
        TellRefused(kCouldNotCopySubProject, item->Name, failure);
        return;
    }
    copy->Name = copy->Name + " " + kCopy;
    for (const auto& data : copy->ItemData)
        if (data)
            data->ItemId = copy->Id();
    if (copy->Save(true) == WriteOutcome::Pending)
        mSubProjects.KeepUnsaved(copy);
    mSubProjects.Map()[Key(Kind::Album)].push_back(Listed(*copy));
}

std::shared_ptr<ProjectItem> ProjectManager::ReadStored(const ProjectItem& item, const char* refusal) {
    try {
        return mSubProjects.LoadStored(item);
    } catch (const FException& failure) {
        TellRefused(refusal, item.Name, failure);
        return nullptr;
    }
}

void ProjectManager::TellRefused(const char* message, const std::string& name,
                                 const FException& failure) const {
    // A held file, or one gone from its folder, is told in the photographer's words, not the
    // database's.
    const auto problem = mStorage.Kept.FileProblem(failure);
    const auto reason = problem ? problem->Reason : PendingWrites::Cause::Refused;
    platform::Dialogs().ShowMessage(
        Replace(message, "{0}", name),
        reason == PendingWrites::Cause::InUse  ? WritesWaiting::Reason(*problem) + kTryAgainOnceFree
        : reason == PendingWrites::Cause::Gone ? WritesWaiting::Reason(*problem) + kPutTheFolderBack
                                               : std::string(failure.what()));
}

void ProjectManager::DeleteSubProject(const std::shared_ptr<ProjectItem>& item) {
    if (!item)
        throw FException("DeleteSubProject: no sub-project given.");
    const auto kind = item->ItemType;
    const auto current = mSubProjects.Current();
    if (current && current->ItemType == kind && current->Id() == item->Id()) {
        // A delete the file cannot take yet is made once it is free, the album gone from the
        // window meanwhile (SetCurrentSubproject keeps it alive for its write).
        current->Delete();
        SetCurrentSubproject(nullptr);
    } else {
        // Loaded first, so that the deletion reaches every stored child; one that cannot be read
        // stays, listed as before.
        const auto stored = ReadStored(*item, kCouldNotDeleteSubProject);
        if (!stored)
            return;
        stored->Delete();
        PersistentObject::HoldWhileItsWritesWait(stored);
    }
    // A deleted sub-project must neither hold its name nor be found any more.
    mSubProjects.Forget(*item);
    Fire(std::make_shared<SubItemsChangedEvent>(kind, ChangeType::Removed, mCurrentProject, item));
}

void ProjectManager::DeleteProject(const std::shared_ptr<Project>& given) {
    // A copy: the caller may hand in CurrentProject itself, which unloading empties.
    const auto project = given;
    if (!project)
        throw FException("DeleteProject: no project given.");
    // Not closed but unloaded: nothing is saved into, nor asked about, a file about to go.
    if (project == mCurrentProject)
        UnloadProject();
    if (project->ProjectDbFile) {
        auto file = *project->ProjectDbFile;
        mStorage.Connections->CloseDatabaseConnections(file.NativePath());
        if (file.Exists() && !file.Delete())
            AppLog::Error(this, "Could not delete project file: " + file.NativePathText());
        // The recent-projects list drops a project on this event: one whose file is still
        // there must stay listed.
        if (file.Exists())
            return;
    }
    Fire(std::make_shared<ProjectsChangedEvent>(ChangeType::Removed, project));
}

// ---- Exports, catalogue lookups and sizes ----

std::string ProjectManager::ExportProfile() const {
    if (const auto& own = RenderSettings::ThreadExportProfile(); !own.empty())
        return own;
    const auto& profile = mExport.Profile();
    return profile.empty() ? mImages.GetColorProfile() : profile;
}

bool ProjectManager::ShowsOversizeWarnings() const {
    return (CurrentAlbum() || CurrentGallery()) && !mHideWarnings;
}

std::shared_ptr<PrintSize> ProjectManager::GetPrintSize(const Guid& id) const {
    if (id.IsEmpty())
        return nullptr;
    if (mPrintSizeLookup)
        return mPrintSizeLookup(id);
    return mSettings.GetPrintSize(id);
}

std::uint64_t ProjectManager::CatalogueGeneration() const {
    return mLookupGeneration + mSettings.CatalogueGeneration();
}

std::shared_ptr<platform::Picture> ProjectManager::LoadPattern(const Guid& id) const {
    return mSettings.LoadPattern(id);
}

std::shared_ptr<GD::Data::CanvasSizeData> ProjectManager::GetCanvasSize(const Guid& id) {
    return GallerySizes::GetCanvasSize(mSettings, id);
}

std::shared_ptr<GD::Data::WallTemplateData> ProjectManager::GetGalleryWallTemplate(const Guid& id) {
    return GallerySizes::GetGalleryWallTemplate(mSettings, mStorage.Records, id);
}

std::vector<std::string> ProjectManager::CheckAlbumPaths() const {
    return MissingFiles::MissingImagePaths(CurrentAlbum(), "album");
}

std::vector<std::string> ProjectManager::CheckBranderPaths() const {
    return MissingFiles::MissingImagePaths(CurrentBrander(), "brander");
}

std::vector<std::string> ProjectManager::CheckCollagePaths() const {
    return MissingFiles::MissingImagePaths(CurrentCollage(), "collage");
}

// ---- The image records ----

void ProjectManager::OnImageRefsChanged(const std::shared_ptr<EventObject>&) {
    mUpdateImageFlags->Restart();
}

// ---- Creating, opening and importing projects ----

bool ProjectManager::NewProject() {
    try {
        const auto choice = mShell.AskNewProject ? mShell.AskNewProject() : std::nullopt;
        if (!choice)
            return false;
        const auto file = ProjectFiles::ProjectFileIn(choice->Folder, choice->Name);
        if (mCurrentProject && mCurrentProject->ProjectDbFile == file)
            throw FException("The project " + file.Name() + " is open.");
        if (!CloseProject())
            return false;
        // A connection kept on the old file would go on reading it under its new name.
        if (file.Exists())
            mStorage.Connections->CloseDatabaseConnections(file.NativePath());
        // The file it replaces waits aside until the new project stands: a project that cannot
        // be made leaves the old one where it was.
        FileSetAside replaced(mStorage.Connections, file);
        AddProject(file.Name(), file);
        replaced.Keep();
        return true;
    } catch (const std::exception& e) {
        platform::Dialogs().ShowMessage(std::string(kCouldNotCreateNewProject) + "\n\n" + e.what());
        return false;
    }
}

void ProjectManager::AddProject(const std::string& name, const platform::FolderItem& file) {
    // A second project row in an existing file would make it open as whichever row comes first.
    if (file.Exists())
        throw FException("The project file " + file.NativePathText() + " already exists.");
    // Made before the open project is let go of.
    ProjectFiles::MakeFolderOf(file);
    if (!CloseProject())
        return;

    auto project = std::make_shared<Project>(mStorage.Records, name);
    project->LastModified = Date::Now();
    project->ProjectDbFile = file;
    auto& databases = mDatabases();
    databases.SetProjectDataFile(file);
    project->Save(SaveFlags::None);
    // The summary reads the project's file, so the project becomes current once the file exists.
    SetCurrentProject(project);
    const auto info = FileInfo(*project);
    databases.LoadProjectDatabase(&info);

    mImages.SetImages({});
    RefreshCatalogue(mKeywords, mImageGroups);
    mSubProjects.SetMap(ReadSubProjectMap(mStorage.Records));
    if (mShell.AddRecentFile)
        mShell.AddRecentFile(file);

    FireRequired(std::make_shared<ProjectLoadedEvent>(project));
    FireRequired(std::make_shared<ProjectsChangedEvent>(ChangeType::Added, project));
}

void ProjectManager::CreateProjectFromImageFiles(const std::string& name, const platform::FolderItem& file,
                                                 const std::vector<platform::FolderItem>& files,
                                                 bool markAsFavourites) {
    if (name.empty())
        return;
    AddProject(name, file);
    if (!mCurrentProject)
        return;
    try {
        const auto& import = ProjectImageFiles::Current().ImportFiles;
        if (!import)
            throw FException("No image import is available");
        if (!import(files, GlobalDefs::EnumImportBehaviorType::AddNew, false, markAsFavourites)) {
            // Cancelled or closed half-way: the photographer did not get the project he asked for.
            // Ended because the program is quitting, the photographs that came in stay.
            if (!platform::Application::QuitRequested())
                DeleteProject(CurrentProject());
            return;
        }
    } catch (...) {
        // A project that never got its pictures is not left behind as an empty file.
        DeleteProject(CurrentProject());
        throw;
    }
    if (const auto& preview = CurrentProjectPreview())
        preview->UpdateImages();
}

bool ProjectManager::Open() {
    auto& settings = mSettings;
    const auto start =
        settings.GetSavedFolder(kProjectOpenLastLocationKey, platform::SpecialFolders::Documents());
    const auto file = mShell.ChooseProjectFile ? mShell.ChooseProjectFile(kOpenProject, start) : std::nullopt;
    if (!file)
        return false;
    if (const auto folder = file->Parent())
        settings.SetPreference(kProjectOpenLastLocationKey, Variant(folder->NativePathText()));
    return Open(*file, false);
}

bool ProjectManager::Open(const platform::FolderItem& file, bool skipVersionCheck) {
    // A refused file is refused before anything changes: the open project stays open, and the
    // photographer is told which file was refused and why.
    const auto refuse = [&file](const std::string& reason) {
        platform::Dialogs().ShowMessage(Replace(kCouldNotOpenProject, "{0}", file.NativePathText()), reason);
        return false;
    };
    // The readers of a large project's image records open their connections to the file while the
    // checks below and the project's own record are read; those a refused or an unchanged open
    // leaves untaken are let go of as it returns.
    class PreparedReaders {
    public:
        PreparedReaders(PersistenceManager& records, const std::filesystem::path& file) : mRecords(records) {
            mRecords.PrepareImageReaders(file);
        }
        ~PreparedReaders() { mRecords.DropPreparedImageReaders(); }
        PreparedReaders(const PreparedReaders&) = delete;
        PreparedReaders& operator=(const PreparedReaders&) = delete;

    private:
        PersistenceManager& mRecords;
    };
    try {
        auto& databases = mDatabases();
        // After the databases: the readers reach the file through them.
        const PreparedReaders readers(mStorage.Records, file.NativePath());
        if (const auto problem = databases.ProjectFileProblem(file, mShell.WaitForWholeFileCheck);
            !problem.empty())
            return refuse(problem);
        if (!skipVersionCheck) {
            const int version = databases.GetSchemaVersion(file, DatabaseKeys::ProjectKey());
            if (version < kFirstOpenableSchema) {
                platform::Dialogs().ShowMessage(kImportPreviousVersion);
                return mShell.ImportProject ? mShell.ImportProject(file) : false;
            }
        }
        auto project = std::dynamic_pointer_cast<Project>(mStorage.Records.GetProject(file));
        if (!project) {
            AppLog::Error(this, "The file " + file.NativePathText() + " holds no project");
            return refuse(DatabaseManager::kProjectFileForeign);
        }
        if (!CloseProject() || !LoadProject(project))
            return false;
        if (mShell.AddRecentFile)
            mShell.AddRecentFile(file);
        if (mShell.RefreshSubProjectsMenu)
            mShell.RefreshSubProjectsMenu();
        return true;
    } catch (const std::exception& e) {
        AppLog::Error(this, e.what());
        return refuse(e.what());
    }
}

namespace {

// Stamps the open into the file, unless nothing may be written to it now or its disk is full:
// the project opens all the same, and the answer tells the photographer why it cannot be saved
// (empty when it can).
std::string StampOpened(Project& project, DatabaseManager& databases) {
    std::string cannotSave = databases.ProjectWritesHeld();
    if (!cannotSave.empty())
        return cannotSave;
    // A full disk keeps the stamp waiting (or, where nothing keeps it, refuses it): either way
    // the photographer hears of it now, not at the first change.
    bool refused = false;
    try {
        refused = project.Save(SaveFlags::None) == WriteOutcome::Pending;
    } catch (const FException&) {
        refused = true;
    }
    if (refused && project.ProjectDbFile)
        cannotSave = DatabaseManager::DiskFullReason(*project.ProjectDbFile);
    return cannotSave;
}

} // namespace

bool ProjectManager::LoadProject(std::shared_ptr<Project> project) {
    if (!project) {
        AppLog::Error(this, "LoadProject: no project was given");
        return false;
    }
    const BackgroundSavesSuspended suspended;
    if (mCurrentProject && mCurrentProject->Id() == project->Id()) {
        SaveProject("Saving");
        History::SetTarget(nullptr, false);
        return true;
    }
    // Another project open is let go of the one way every project is; the listeners hear which.
    const auto leaving = mCurrentProject;
    if (mCurrentProject && !CloseProject())
        return false;

    FireRequired(std::make_shared<ProjectUnloadingEvent>(leaving));
    SetCurrentSubproject(nullptr);
    mThumbnails.Stop();

    const auto info = FileInfo(*project);
    auto& databases = mDatabases();
    const bool loaded = databases.LoadProjectDatabase(&info);
    if (!loaded) {
        platform::Dialogs().ShowMessage(Replace(kInvalidProjectDatabase, "{0}", project->Name));
        return false;
    }

    SetCurrentProject(project);
    project->LastModified = Date::Now();
    const std::string cannotSave = StampOpened(*project, databases);
    ReadProjectRecords(*project);

    FireRequired(std::make_shared<ProjectLoadedEvent>(project));
    // Worked out while the views were made for the project: shown in their first frame.
    mUpdateImageFlags->ApplyIfDone(kImageFlagsAwaited);
    if (!cannotSave.empty())
        platform::Dialogs().ShowMessage(Replace(kProjectCannotBeSaved, "{0}", project->Name), cannotSave);
    return true;
}

void ProjectManager::ReadProjectRecords(const Project& project) {
    RefreshCatalogue(mKeywords, mImageGroups);
    // Emptied first: a read that fails must not leave the previous project's records listed.
    mImages.SetImages({});
    mImages.SetImages(ReadImages(mStorage.Records, project));
    // Read before the thumbnail loader starts: its readers would otherwise compete with this read
    // for the file, and the loader's first tick comes after the open returns either way.
    mSubProjects.SetMap(ReadSubProjectMap(mStorage.Records));
    mThumbnails.Start();
}

bool ProjectManager::ImportProject(const std::optional<platform::FolderItem>& file) {
    return ProjectFiles::ImportEarlierVersion(mSettings, *mStorage.Connections, file,
                                              mCurrentProject ? mCurrentProject->ProjectDbFile : std::nullopt,
                                              mShell.ImportDestinationDialog, mShell.OpenProjectFile);
}

// ---- Saving, autosave and unloading ----

void ProjectManager::SaveProject(const std::string& caption) {
    if (SaveProjectRecords(caption))
        TellWritesWaiting(mStorage.Kept, [this] { SaveProjectElsewhere(); });
}

bool ProjectManager::SaveProjectElsewhere() {
    const auto project = mCurrentProject;
    if (!project || !project->ProjectDbFile)
        return false;
    const auto gone = *project->ProjectDbFile;
    // Proposed where it can go: a folder that is there, under a name no file has. Its own folder
    // comes first while it is there (the file alone deleted, or another put in its place).
    std::vector<platform::FolderItem> own;
    if (const auto folder = gone.Parent())
        own.push_back(*folder);
    const auto proposed = ProjectFiles::FreeDestination(mSettings, own, project->Name);
    const auto chosen = mShell.ImportDestinationDialog && proposed
                            ? mShell.ImportDestinationDialog(*proposed, kSaveElsewhereHeader)
                            : std::nullopt;
    if (!chosen)
        return false;
    bool whole = false;
    try {
        whole = MoveOpenProjectTo(ProjectFiles::ProjectFileIn(chosen->Folder, chosen->Name));
    } catch (const std::exception& e) {
        AppLog::Error(this, e.what());
        platform::Dialogs().ShowMessage(kCouldNotSaveElsewhere, e.what());
        return false;
    }
    AppLog::Info(this,
                 "The project " + project->Name + " is saved as " + project->ProjectDbFile->NativePathText());
    if (mShell.AddRecentFile)
        mShell.AddRecentFile(*project->ProjectDbFile);
    if (mShell.RefreshSubProjectsMenu)
        mShell.RefreshSubProjectsMenu();
    return whole;
}

std::optional<platform::FolderItem> ProjectManager::SaveKeptProjectElsewhere(const KeptProjects::Kept& kept) {
    std::vector<platform::FolderItem> own;
    if (const auto folder = kept.From.empty() ? std::nullopt : platform::FolderItem(kept.From).Parent())
        own.push_back(*folder);
    const auto proposed = ProjectFiles::FreeDestination(mSettings, own, kept.Name);
    const auto chosen = mShell.ImportDestinationDialog && proposed
                            ? mShell.ImportDestinationDialog(*proposed, kSaveElsewhereHeader)
                            : std::nullopt;
    if (!chosen)
        return std::nullopt;
    try {
        const auto file = ProjectFiles::ProjectFileIn(chosen->Folder, chosen->Name);
        if (mCurrentProject && mCurrentProject->ProjectDbFile == file)
            throw FException("The project " + file.Name() + " is open.");
        // Saved where it is kept, it would go with the kept copy.
        std::error_code unknown;
        if (std::filesystem::weakly_canonical(chosen->Folder.NativePath(), unknown) ==
            std::filesystem::weakly_canonical(kept.File.NativePath().parent_path(), unknown))
            throw FException(kKeptProjectsFolderRefused);
        ProjectFiles::MakeFolderOf(file);
        // A connection kept on a file it replaces would go on reading that file.
        mStorage.Connections->CloseDatabaseConnections(file.NativePath());
        std::string error;
        if (!FileCopy::CopyThroughTemporary(kept.File.NativePath(), file.NativePath(), error,
                                            platform::FileAccess::OwnerOnly))
            throw FException(error);
        AppLog::Info(this, "The kept project " + kept.Name + " is saved as " + file.NativePathText());
        return file;
    } catch (const std::exception& e) {
        AppLog::Error(this, e.what());
        platform::Dialogs().ShowMessage(kCouldNotSaveElsewhere, e.what());
        return std::nullopt;
    }
}

bool ProjectManager::MoveOpenProjectTo(const platform::FolderItem& file) {
    const auto project = mCurrentProject;
    if (!project || !project->ProjectDbFile)
        throw FException("No project is open to be saved as " + file.NativePathText());
    const auto left = *project->ProjectDbFile;
    ProjectFiles::MakeFolderOf(file);
    mDatabases().SaveProjectFileAs(file);
    project->ProjectDbFile = file;
    // What waited for the file left goes into the one the project lives in now.
    mStorage.Kept.Retarget(left.NativePath(), file.NativePath());
    SaveProjectRecords("Saving");
    return mStorage.Kept.Flush(file.NativePath());
}

void ProjectManager::KeepForTheNextStart() {
    const auto project = mCurrentProject;
    if (project && project->ProjectDbFile && mStorage.Kept.HasPending(project->ProjectDbFile->NativePath())) {
        const auto from = *project->ProjectDbFile;
        try {
            const auto kept = KeptProjects::PlaceFor(project->Name);
            const bool whole = MoveOpenProjectTo(kept);
            KeptProjects::NoteFrom(kept, from);
            AppLog::Info(this, "The project " + project->Name + " could not be saved into " +
                                   from.NativePathText() + " as the program ended: it is kept" +
                                   (whole ? " with every change" : "") + " in " + kept.NativePathText());
        } catch (const std::exception& e) {
            AppLog::Error(this, "The project " + project->Name +
                                    " could not be kept as the program ended: " + e.what());
        }
    }
    // Whatever still waits can reach its file no more.
    for (const auto& problem : mStorage.Kept.Problems()) {
        std::string lost;
        for (const auto& what : mStorage.Kept.Forget(problem.File))
            lost += (lost.empty() ? "" : ", ") + what;
        AppLog::Error(this, "Not saved into " + problem.File.string() + " as the program ended: " + lost);
    }
}

bool ProjectManager::SaveProjectRecords(const std::string& caption) {
    const auto project = mCurrentProject;
    if (!project)
        return false;
    try {
        ProgressWindow progress(mShell, caption + ": " + project->Name);
        project->LastModified = Date::Now();
        // The project's row and the open sub-projects are committed together, once.
        std::vector<std::shared_ptr<PersistentObject>> saved{project};
        for (const auto& item : OpenSubProjects())
            saved.push_back(item);
        PersistentObject::SaveTogether(saved, SaveFlags::None, [&] {
            AppLog::StartTimer("Saving project");
            project->Save(SaveFlags::None);
            AppLog::LogTimer("Saving project", 0);
            AppLog::StartTimer("Saving subprojects");
            SaveSubProjects();
            AppLog::LogTimer("Saving subprojects", 0);
        });
        progress.Close();
    } catch (const std::exception& e) {
        mCachesAfterSave.SetMode(platform::Timer::Mode::Single);
        platform::Dialogs().ShowMessage(e.what());
        return false;
    }
    // The pages the save read stay cached on this thread's connections for a save soon after,
    // and are given back once the saves have rested a while, as the save workers give theirs.
    mCachesAfterSave.SetMode(platform::Timer::Mode::Single);
    return true;
}

bool ProjectManager::CloseProject() {
    // Asked for again from under its own question (the program is being ended while the
    // photographer reads what waits): the close under way ends the project once that has gone.
    if (mClosing)
        return false;
    if (mCurrentProject) {
        struct Closing {
            bool& closing;
            explicit Closing(bool& flag) : closing(flag) { closing = true; }
            ~Closing() { closing = false; }
            Closing(const Closing&) = delete;
            Closing& operator=(const Closing&) = delete;
        } closing(mClosing);
        // What the save could not write, and what waited before it, is asked about either way.
        SaveProjectRecords("Saving");
        ResolveWritesWaiting();
    }
    UnloadProject();
    return !NobodyToAsk();
}

bool ProjectManager::NobodyToAsk() {
    return platform::Application::QuitRequested() || platform::Application::EndRequested();
}

void ProjectManager::ResolveWritesWaiting() {
    for (;;) {
        const auto problems = mStorage.Kept.Problems();
        if (problems.empty())
            return;
        if (NobodyToAsk()) {
            KeepForTheNextStart();
            return;
        }
        const auto& problem = problems.front();
        if (problem.Reason == PendingWrites::Cause::Gone) {
            // A way to keep the work beside the two others: nothing the file refuses now is lost
            // unless the photographer says so.
            const int answer = platform::Dialogs().Ask(WritesWaiting::Message(problem), kClosingAdviceGone,
                                                       {kSaveElsewhere, kTryAgain, kCloseWithoutSaving});
            // The question went with the program's end, not by an answer.
            if (NobodyToAsk())
                continue;
            if (answer == 0) {
                SaveProjectElsewhere();
                continue;
            }
            if (answer == 1) {
                mStorage.Kept.Flush(problem.File);
                continue;
            }
            for (const auto& left : problems)
                mStorage.Kept.Forget(left.File);
            return;
        }
        const char* advice =
            problem.Reason == PendingWrites::Cause::DiskFull ? kClosingAdviceDiskFull : kClosingAdvice;
        const int answer = platform::Dialogs().Ask(WritesWaiting::Message(problem), advice,
                                                   {kTryAgain, kCloseWithoutSaving});
        if (NobodyToAsk())
            continue;
        if (answer != 0) {
            for (const auto& left : problems)
                mStorage.Kept.Forget(left.File);
            return;
        }
        mStorage.Kept.Flush(problem.File);
    }
}

WriteOutcome ProjectManager::SaveCurrentSubProject() {
    const auto& current = mSubProjects.Current();
    return current ? current->Save(true) : WriteOutcome::Written;
}

std::vector<std::shared_ptr<ProjectItem>> ProjectManager::OpenSubProjects() const {
    std::vector<std::shared_ptr<ProjectItem>> items;
    for (auto item : {CurrentAlbum(), CurrentCollage(), CurrentBrander(), CurrentGallery()})
        if (item)
            items.push_back(std::move(item));
    return items;
}

void ProjectManager::SaveSubProjects() {
    for (const auto& item : OpenSubProjects())
        item->Save(false);
}

void ProjectManager::SaveOnTimer() {
    AppLog::StartTimer("Autosave");
    // Writes that must wait for the file are not told every five minutes: the window shows them.
    SaveProjectRecords("Autosaving");
    AppLog::LogTimer("Autosave", 0);
}

void ProjectManager::UnloadProject() {
    mModules.IsolateModule(GlobalDefs::EnumModuleView::ProjectHome);
    const bool letGo = mCurrentProject != nullptr;
    if (mCurrentProject) {
        // Writes still waiting for the file can no longer reach it once it is closed.
        if (const auto& file = mCurrentProject->ProjectDbFile)
            mStorage.Kept.Forget(file->NativePath());
        SetCurrentProject<Project>(nullptr);
    }
    SetCurrentSubproject(nullptr);
    if (mShell.StopImageFlagsTask)
        mShell.StopImageFlagsTask();

    // Nothing of the unloaded project may outlive it: its images would be taken for the next
    // project's by Id lookups and thumbnail ticks, its sub-projects could be opened in the next
    // project, and an undo would write its pages into the next file.
    mImages.SetImages({});
    mSubProjects.SetMap(std::make_shared<SubProjectMapping>());
    mThumbnails.Stop();
    History::SetTarget(nullptr, false);
    // Nothing writes to the file any more: however the project ends (a new project, another one
    // opened, the program quitting), its next open need not read the whole file again.
    if (letGo)
        mDatabases().NoteProjectClosed();
}
