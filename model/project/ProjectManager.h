#pragma once
// The one object that holds the project the photographer is working on, reached through
// Instance() by the top of the program (the application and its views). It owns parts, each
// keeping its own state, and hands them out: the sub-projects (SubProjectList), the image records
// (ImageRecords) with their used flags (ImageFlags) and thumbnail loading (Thumbnails), the
// five-minute save (Autosave) and what the exports set (Export); the rules of project files are
// ProjectFiles'. Itself it keeps the open project with its summary and the operations that span
// the parts: creating, opening, loading, saving and unloading projects, and adding, loading,
// copying and deleting sub-projects.
//
// It is the registered ProjectContext: the objects of the project (pages, frames, image records,
// the keyword catalogue) ask it through that interface, never through Instance().
#include "core/types/Guid.h"
#include "core/work/RunningWork.h"
#include "model/project/ExportSettings.h"
#include "model/project/KeptProjects.h"
#include "model/project/ProjectAutosave.h"
#include "model/project/ProjectContext.h"
#include "model/project/ProjectFiles.h"
#include "model/project/ProjectImages.h"
#include "model/project/ProjectItem.h"
#include "model/project/ProjectKinds.h"
#include "model/project/SubProjects.h"
#include "model/project/ThumbnailLoader.h"
#include "persistence/databases/ProjectPreview.h"
#include "persistence/engine/StorageEngine.h"
#include "persistence/settings/PrintSize.h"
#include "platform/FolderItem.h"
#include "platform/Timer.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Company;
class DatabaseManager;
class FException;
class EventObject;
class ImageGroupManager;
class KeywordManager;
class ModuleManager;
class Project;
class SettingsManager;
class UpdateImageFlagsTask;
namespace GD::Data {
class WallTemplateData;
} // namespace GD::Data

class ProjectManager : public ProjectContext {
public:
    inline static constexpr const char* kCopy = "- Copy";
    // How long the main thread's connections keep what a save cached for the next save.
    inline static constexpr std::chrono::milliseconds kCachesKeptAfterSave{1000};
    inline static constexpr const char* kCouldNotCreateNewProject = ProjectFiles::kCouldNotCreateNewProject;
    inline static constexpr const char* kCouldNotFindFile = ProjectFiles::kCouldNotFindFile;
    inline static constexpr const char* kCouldNotOpenProject = "The project file {0} could not be opened.";
    inline static constexpr const char* kDeleteUnusedImagesPrompt = ProjectImages::kDeleteUnusedImagesPrompt;
    inline static constexpr const char* kImportPreviousVersion =
        "Projects created prior to Orvix Vuzedido V7 can be imported.  To import the project we will make a "
        "copy of the project file and save it to a location of your choosing.  This ensures that your "
        "original project file can still be edited in the version of Orvix Vuzedido that created it.";
    inline static constexpr const char* kImportProject = ProjectFiles::kImportProject;
    inline static constexpr const char* kInvalidImportFormat = ProjectFiles::kInvalidImportFormat;
    inline static constexpr const char* kInvalidProjectDatabase =
        "The database for project {0} is not valid and will be removed from the list.  Please contact Orvix "
        "Support.";
    // "{0}" the project's name; the reason follows.
    inline static constexpr const char* kProjectCannotBeSaved =
        "The project {0} is open, but it cannot be saved.";
    inline static constexpr const char* kOpenProject = "Open Project";
    inline static constexpr const char* kShortDescription = "Short Description";
    inline static constexpr const char* kTrackFile = ProjectImages::kTrackFile;

    inline static constexpr const char* kImportNameSuffix = ProjectFiles::kImportNameSuffix;
    inline static constexpr const char* kImportOverSource = ProjectFiles::kImportOverSource;
    inline static constexpr const char* kImportOverOpenProject = ProjectFiles::kImportOverOpenProject;
    inline static constexpr const char* kInvalidProjectName = ProjectFiles::kInvalidProjectName;

    inline static constexpr const char* kProjectFileExtension = ProjectFiles::kProjectFileExtension;
    inline static constexpr const char* kNewProjectLocationKey = ProjectFiles::kNewProjectLocationKey;
    inline static constexpr const char* kProjectOpenLastLocationKey = "ProjectOpenLastLocationKey";
    // Files of a lower schema were written by the earlier version and are imported as copies.
    inline static constexpr int kFirstOpenableSchema = 25;

    inline static constexpr int kAutosavePeriod = ProjectAutosave::kPeriod;
    inline static constexpr int kThumbLoadPeriod = ThumbnailLoader::kPeriod;

    using SubProjectMapping = SubProjects::Mapping;
    using SubProjectFactory = SubProjects::Factory;
    using ImageList = ProjectImages::ImageList;
    using ImageMap = ProjectImages::ImageMap;
    using ImportDestination = ProjectFiles::ImportDestination;
    using ImportDialog = ProjectFiles::ImportDialog;
    using AutosavePause = ProjectAutosave::Pause;
    using PrintSizeLookup = std::function<std::shared_ptr<PrintSize>(const Guid&)>;

    // The name and folder the photographer chose in the new-project dialog.
    struct NewProjectChoice {
        std::string Name;
        platform::FolderItem Folder;
    };
    // What the windows above this library do for the manager's operations, and the operations a
    // test may put something else in the place of. Each may be left empty: the operation then
    // goes on without it (no dialog answers as cancelled).
    struct ProjectShell {
        // The new-project dialog with its validation; nullopt when cancelled.
        std::function<std::optional<NewProjectChoice>()> AskNewProject;
        // The open dialog (title, starting folder), listing only project files; nullopt when
        // cancelled.
        std::function<std::optional<platform::FolderItem>(const std::string& title,
                                                          const std::optional<platform::FolderItem>& start)>
            ChooseProjectFile;
        // Shows the progress window with that text; the returned call hides and closes it.
        std::function<std::function<void()>(const std::string& text)> ShowProgress;
        // Says that a project file being opened is read through whole first (it was not let go of
        // cleanly), how far that has come, until it is done (DatabaseManager::WholeFileCheckWait);
        // empty, the check runs with the window standing still.
        std::function<void(const std::string& fileName, const std::function<double()>& progress,
                           const std::function<bool()>& done)>
            WaitForWholeFileCheck;
        std::function<void(const platform::FolderItem& file)> AddRecentFile;
        std::function<void()> RefreshSubProjectsMenu;
        // Stops the image-flags task when it runs (StopImageFlagsTask unless a test puts
        // something else in its place).
        std::function<void()> StopImageFlagsTask;
        // The new-project dialog that places the copy an import makes; the dialog layer
        // registers it.
        ImportDialog ImportDestinationDialog;
        // Imports a project file of the earlier version as a copy and opens the copy
        // (ImportProject unless a test puts something else in its place).
        std::function<bool(const platform::FolderItem& file)> ImportProject;
        // Opening a project file without the version check (Open unless a test puts something
        // else in its place).
        std::function<bool(const platform::FolderItem& file)> OpenProjectFile;
    };

    // What the one manager is made of, as the application makes it: the installation's settings,
    // the catalogues of image groups and keywords, the module state, the storage engine and the
    // databases it opens project files through.
    struct Parts {
        SettingsManager& Settings;
        ImageGroupManager& ImageGroups;
        KeywordManager& Keywords;
        ModuleManager& Modules;
        StorageEngine Storage;
        std::function<DatabaseManager&()> Databases;
    };
    // The application names what the manager is made of at start-up, before the manager is first
    // asked for (tests, their doubles): `parts` is asked each time a manager is made.
    static void MakeWith(std::function<Parts()> parts);
    // The one manager, made on first use from what MakeWith named (FException when nothing was
    // named); a constructor that fails leaves none behind.
    static ProjectManager& Instance();
    // Tests: forgets the manager; the next Instance() makes a fresh one in the same place, so that
    // a reference handed out before (to a view made by an earlier test) reaches the fresh manager
    // from then on. Until that call there is no manager and no ProjectContext.
    static void Reset();

    ~ProjectManager() override;

    ProjectShell& Shell() { return mShell; }
    // The installation's settings, the catalogues of image groups and keywords, the module state
    // and the storage engine the manager was made with.
    SettingsManager& Settings() const { return mSettings; }
    ImageGroupManager& ImageGroups() const override { return mImageGroups; }
    KeywordManager& Keywords() const override { return mKeywords; }
    ModuleManager& Modules() const { return mModules; }
    const StorageEngine& Storage() const { return mStorage; }
    // The record of the long work under way (imports, exports, writes into photographs, checks of
    // project files): what a quit asks about, and what the next start tells of work left undone.
    RunningWork& Work() { return mWork; }

    // ---- The parts, handed out to whoever works on what they keep ----

    // The sub-projects: the current one, the lists by kind and the factory. Setting the current
    // sub-project goes through SetCurrentSubproject, which also clears DisallowExport.
    SubProjects& SubProjectList() { return mSubProjects; }
    const SubProjects& SubProjectList() const { return mSubProjects; }
    // The project's image records with their lookups, sorts, used-image figures and metadata
    // tasks.
    ProjectImages& ImageRecords() { return mImages; }
    const ProjectImages& ImageRecords() const { return mImages; }
    // The task that computes the images' used flags (Restart after a change of what the pages
    // place; Stop before the images go).
    UpdateImageFlagsTask& ImageFlags() { return *mUpdateImageFlags; }
    // Thumbnail loading: the stored thumbnails decoded on worker threads and handed to the images
    // in list order by the ticks of its timer.
    ThumbnailLoader& Thumbnails() { return mThumbnails; }
    const ThumbnailLoader& Thumbnails() const { return mThumbnails; }
    // The save every five minutes from the manager's creation; exports pause it.
    ProjectAutosave& Autosave() { return mAutosave; }
    const ProjectAutosave& Autosave() const { return mAutosave; }
    // What the exports set: the profile, the full-resolution switch and the brander's hold on
    // exports. Setting the project, its summary or a sub-project clears DisallowExport.
    ExportSettings& Export() { return mExport; }
    const ExportSettings& Export() const { return mExport; }

    // ---- The open project and its sub-projects ----

    // The open project; nullptr while none is open.
    const std::shared_ptr<Project>& CurrentProject() const { return mCurrentProject; }
    // The project becomes the manager's, stored through its engine; also makes a new summary of
    // the project (none for nullptr) and clears DisallowExport. Compiled where the project
    // record's class is known.
    template <class P = Project> void SetCurrentProject(std::shared_ptr<P> value);
    const std::shared_ptr<ProjectPreview>& CurrentProjectPreview() const { return mCurrentProjectPreview; }
    void SetCurrentProjectPreview(std::shared_ptr<ProjectPreview> value);
    bool HasOpenProject() const override { return mCurrentProject != nullptr; }

    // The sub-project open in a designer module; nullptr when none.
    std::shared_ptr<ProjectItem> OpenSubproject() const override { return mSubProjects.Current(); }
    // The sub-project is stored through the manager's engine; one (not nullptr) also clears
    // DisallowExport.
    void SetCurrentSubproject(std::shared_ptr<ProjectItem> value);
    // The current sub-project when it is of that kind, else nullptr. The setters set the current
    // sub-project whatever its kind.
    std::shared_ptr<ProjectItem> CurrentAlbum() const;
    void SetCurrentAlbum(std::shared_ptr<ProjectItem> value) { SetCurrentSubproject(std::move(value)); }
    std::shared_ptr<ProjectItem> CurrentBrander() const;
    void SetCurrentBrander(std::shared_ptr<ProjectItem> value) { SetCurrentSubproject(std::move(value)); }
    std::shared_ptr<ProjectItem> CurrentCollage() const;
    void SetCurrentCollage(std::shared_ptr<ProjectItem> value) { SetCurrentSubproject(std::move(value)); }
    std::shared_ptr<ProjectItem> CurrentGallery() const;
    void SetCurrentGallery(std::shared_ptr<ProjectItem> value) { SetCurrentSubproject(std::move(value)); }
    std::shared_ptr<BranderLook> GetLook(const Guid& projectItemId, const Guid& lookId) const override;
    void AddLook(const Guid& projectItemId, const std::shared_ptr<BranderLook>& look) override;
    // The sub-project of the active design module, or nullptr.
    std::shared_ptr<ProjectItem> ActiveModuleSubproject() const override;

    virtual void AddSubProject(GlobalDefs::EnumSubProjects kind, const std::string& name);
    virtual void AddSubProject(const std::shared_ptr<ProjectItem>& item);
    // Saves the current sub-project and makes a freshly loaded object of the item's Id current.
    virtual void LoadSubProject(const std::shared_ptr<ProjectItem>& item);
    // Stores a copy of an album under a new Id as a new sub-project; the current sub-project
    // stays what it was. Other kinds are only saved.
    virtual void DuplicateSubProject(const std::shared_ptr<ProjectItem>& item);
    // Whether DuplicateSubProject copies sub-projects of that kind (albums only), so that no
    // one offers a copy that would not be made.
    virtual bool CanDuplicateSubProject(GlobalDefs::EnumSubProjects kind) const {
        return kind == GlobalDefs::EnumSubProjects::Album;
    }
    // Deletes the sub-project with all its stored children and drops it from the sub-project list.
    virtual void DeleteSubProject(const std::shared_ptr<ProjectItem>& item);
    // Unloads the project when it is the open one, then deletes its file; announces the removal
    // only when the file is gone.
    virtual void DeleteProject(const std::shared_ptr<Project>& project);

    // ---- What the exports set ----

    // The profile export pixels are converted to: the calling thread's own
    // (RenderSettings::ThreadExportProfileScope), else the one set, else the first image's profile
    // (the fallback is not kept).
    std::string ExportProfile() const override;

    // ---- Catalogue lookups and preferences ----

    // The preference "HideWarnings" (true hides oversize warnings).
    bool HideWarnings() const { return mHideWarnings; }
    void SetHideWarnings(bool hide) { mHideWarnings = hide; }
    bool ShowsOversizeWarnings() const override;
    // The catalogue's print size of that Id: asked of the registered lookup, else of the
    // settings manager; nullptr for the empty Id.
    void SetPrintSizeLookup(PrintSizeLookup lookup) {
        mPrintSizeLookup = std::move(lookup);
        ++mLookupGeneration;
    }
    std::shared_ptr<PrintSize> GetPrintSize(const Guid& id) const override;
    // The settings manager's catalogue changes, and each newly registered lookup.
    std::uint64_t CatalogueGeneration() const override;
    std::shared_ptr<platform::Picture> LoadPattern(const Guid& id) const override;

    // Canvas sizes and room templates of the open project (see ProjectContext), and the image
    // files its sub-projects miss.
    std::shared_ptr<GD::Data::CanvasSizeData> GetCanvasSize(const Guid& id) override;
    std::shared_ptr<GD::Data::WallTemplateData> GetGalleryWallTemplate(const Guid& id) override;
    // The image files used by the current sub-project of that kind that are not on disk, each
    // path once, as stored. Raises FException when no sub-project of that kind is loaded.
    std::vector<std::string> CheckAlbumPaths() const;
    std::vector<std::string> CheckBranderPaths() const;
    std::vector<std::string> CheckCollagePaths() const;

    // ---- The image records (ProjectContext; the rest is ImageRecords') ----

    const ImageList& Images() const override { return mImages.Images(); }
    std::shared_ptr<Image> GetImage(const Guid& id) const override { return mImages.GetImage(id); }
    void FlushProxies() override { mImages.FlushProxies(); }
    void FlushThumbTextures(double threshold) override { mImages.FlushThumbTextures(threshold); }

    // ---- Creating, opening, importing, saving and unloading projects ----

    // The new-project dialog, then a new empty project in the chosen folder; False when
    // cancelled or when the project could not be created (shown).
    virtual bool NewProject();
    // Creates the project's database file (which must not exist yet) and opens it as the
    // current project, once the open project is closed (CloseProject: saved, or asked about).
    // Failures reach the caller; nothing is created when the program is ending meanwhile.
    virtual void AddProject(const std::string& name, const platform::FolderItem& file);
    // A new project (as AddProject) filled with the image files that are not yet in it. When the
    // import fails the new project is deleted again and the failure reaches the caller; one the
    // photographer cancelled or closed deletes it too. An empty name does nothing.
    virtual void CreateProjectFromImageFiles(const std::string& name, const platform::FolderItem& file,
                                             const std::vector<platform::FolderItem>& files,
                                             bool markAsFavourites);
    // The open dialog, then Open(file, false).
    virtual bool Open();
    // Opens a project file; a file of the earlier version goes to the import unless
    // `skipVersionCheck`. A file DatabaseManager::ProjectFileProblem refuses is refused before
    // the open project is touched; one that may be opened replaces the open project once that is
    // closed (CloseProject). Failures are logged, shown (kCouldNotOpenProject, naming the file,
    // with the reason as explanation) and give False.
    virtual bool Open(const platform::FolderItem& file, bool skipVersionCheck);
    // Makes the project the open one, waiting for the undo history's background saves, which stay
    // off while it loads: the open project, when it is that project, is saved and stays open;
    // another is closed first (CloseProject). Announces the project unloading, then, on success,
    // the project loaded. A project whose file takes no write now (its disk is full) opens all the
    // same, with a message that says why it cannot be saved.
    virtual bool LoadProject(std::shared_ptr<Project> project);
    // Copies an earlier version's project file to a place the user chooses and opens the copy;
    // the picked file is never written. False (after a message, if any) in every other case.
    virtual bool ImportProject(const std::optional<platform::FolderItem>& file);

    inline static constexpr const char* kCouldNotOpenSubProject = "\"{0}\" could not be opened.";
    inline static constexpr const char* kCouldNotCopySubProject = "\"{0}\" could not be copied.";
    inline static constexpr const char* kCouldNotDeleteSubProject = "\"{0}\" could not be deleted.";
    inline static constexpr const char* kTryAgainOnceFree =
        ". Try again once the other program has let go of it.";
    inline static constexpr const char* kTryAgain = "Try Again";
    inline static constexpr const char* kCloseWithoutSaving = "Close Without Saving";
    inline static constexpr const char* kClosingAdvice =
        "If you close the project now, these changes are lost. Try again once the file is free.";
    inline static constexpr const char* kClosingAdviceDiskFull =
        "If you close the project now, these changes are lost. Free some space on that disk, then try again.";
    inline static constexpr const char* kClosingAdviceGone =
        "If you close the project now, these changes are lost. Choose Save Elsewhere and a place for the "
        "project to keep them, or put the folder back where it was and try again.";
    // What follows the reason a sub-project could not be read while its project's file is gone.
    inline static constexpr const char* kPutTheFolderBack =
        ". Put the folder back where it was and try again, or choose File > Save to save the project "
        "elsewhere.";
    // The header of the window that asks where a project whose file is gone is saved.
    inline static constexpr const char* kSaveElsewhereHeader = "SAVE PROJECT ELSEWHERE";
    inline static constexpr const char* kCouldNotSaveElsewhere = "The project could not be saved there.";
    inline static constexpr const char* kKeptProjectsFolderRefused =
        "That is the folder Orvix Vuzedido keeps the project in until it is saved elsewhere. Choose "
        "another folder.";

    // Writes the project record and the current sub-project; a failure is shown, not raised, and
    // so is what must wait for the file (the writes kept, see PendingWrites).
    virtual void SaveProject(const std::string& caption);
    // The one way the open project is let go of, whatever takes its place (another project
    // opened from the open dialog, the recent projects, the dashboard or the desktop; a new
    // project; the copy an import makes) and when the program ends: it is saved, as File > Save
    // saves it; while changes still wait for its file, the photographer is told why and asked,
    // again after each try, whether to save it elsewhere (when its file is gone), try again or
    // close without them; then it is unloaded. When nobody is there to answer (the desktop asks
    // the program to end, at a logout, or the program is quitting), nothing is asked: what waits is
    // kept, with the project as its file last took it, in the program's own data folder, which the
    // next start offers back (KeptProjects). False when the program is ending: the caller then
    // puts nothing in the project's place. With no project open, it only unloads.
    bool CloseProject();
    // The open project, whose file is gone from its folder (moved, renamed or deleted while it
    // was open), saved where the photographer chooses (Shell().ImportDestinationDialog): its file
    // as it was last saved, with every change that waited for it, in a new file that the project
    // opens from from now on. False when cancelled, or when it could not be saved there (said).
    bool SaveProjectElsewhere();
    // Saves the current sub-project; failures reach the caller.
    virtual void SaveSubProjects();
    // A project the program kept in its data folder when it last ended (KeptProjects) copied,
    // whole, where the photographer chooses (Shell().ImportDestinationDialog, proposed beside the
    // file it was opened from while that folder is there, FreeDestination); the file it was copied
    // to, which the caller opens. Nothing when the photographer cancels, or when it could not be
    // copied there (said); the kept project stays kept either way.
    std::optional<platform::FolderItem> SaveKeptProjectElsewhere(const KeptProjects::Kept& kept);

private:
    explicit ProjectManager(Parts parts);

    // Back to the state without a project: nothing current, no images or sub-projects, no
    // thumbnail loading and no undo target; the file let go of is noted as closed cleanly
    // (DatabaseManager::NoteProjectClosed). Saves nothing and forgets what still waits for the
    // file: reached only through CloseProject, and from DeleteProject, whose file goes.
    void UnloadProject();
    // Asks about the changes that wait for their file, again after each try, until none waits or
    // the photographer closes without them (then they are forgotten); keeps them for the next start
    // instead once nobody is there to answer (NobodyToAsk).
    void ResolveWritesWaiting();
    // Whether no question can be answered now: the program is quitting (none is shown then), or
    // the desktop has asked it to end and gives it only a few seconds.
    static bool NobodyToAsk();
    // The open project, as its file last took it and with every change that waits for it, saved
    // into the program's own data folder for the next start to offer back (KeptProjects); what
    // cannot be kept is logged, and nothing waits any more.
    void KeepForTheNextStart();
    // The open project's file as it was last written (DatabaseManager::SaveProjectFileAs) copied
    // to `file`, which the project lives in from now on, with the changes that waited for the old
    // one and a save; whether every change reached it. Raises FException when it cannot be
    // written there, the project then where it was.
    bool MoveOpenProjectTo(const platform::FolderItem& file);

    void SaveOnTimer();
    // SaveProject without telling what waits; false when nothing was saved (no project, or a
    // failure shown).
    bool SaveProjectRecords(const std::string& caption);
    WriteOutcome SaveCurrentSubProject();
    // The current album, collage, brander and gallery that are set, as a save writes them.
    std::vector<std::shared_ptr<ProjectItem>> OpenSubProjects() const;
    // Shows `message` naming `name`, with why the file refused (who holds it, or the failure).
    void TellRefused(const char* message, const std::string& name, const FException& failure) const;
    // The sub-project as the file holds it; nullptr, once the photographer is told why (`refusal`,
    // "{0}" its name), when the file cannot be read.
    std::shared_ptr<ProjectItem> ReadStored(const ProjectItem& item, const char* refusal);
    // The catalogue, the images and the sub-projects of the project just opened, read from its
    // file; the thumbnail loader started after them.
    void ReadProjectRecords(const Project& project);
    void OnImageRefsChanged(const std::shared_ptr<EventObject>& e);
    void FinishSettingCurrentProject(std::shared_ptr<ProjectPreview> preview);

    std::shared_ptr<Project> mCurrentProject;
    std::shared_ptr<ProjectPreview> mCurrentProjectPreview;
    SettingsManager& mSettings;
    ImageGroupManager& mImageGroups;
    KeywordManager& mKeywords;
    ModuleManager& mModules;
    StorageEngine mStorage;
    std::function<DatabaseManager&()> mDatabases;
    RunningWork mWork;
    SubProjects mSubProjects{mStorage.Records, mModules};
    ProjectImages mImages{mSubProjects, mSettings,     mWork,           mImageGroups,
                          mKeywords,    mStorage.Kept, mStorage.Records};
    std::shared_ptr<UpdateImageFlagsTask> mUpdateImageFlags;
    // How long an open waits at most for the flags of the images its design uses.
    static constexpr std::chrono::milliseconds kImageFlagsAwaited{5};
    ProjectAutosave mAutosave{[this] { SaveOnTimer(); }};
    // Lets go of what the main thread's connections cached for the last save, once no save came
    // for kCachesKeptAfterSave.
    platform::Timer mCachesAfterSave;
    ThumbnailLoader mThumbnails{mImages, mStorage.Records};
    ExportSettings mExport;
    ProjectShell mShell;
    // A close is under way (CloseProject).
    bool mClosing = false;
    bool mHideWarnings = false;
    PrintSizeLookup mPrintSizeLookup;
    std::uint64_t mLookupGeneration = 0;
    // What the bus holds weakly for the subscription to event 12: it lives as long as the
    // manager.
    std::shared_ptr<int> mEventsListener = std::make_shared<int>(0);
};

template <class P> void ProjectManager::SetCurrentProject(std::shared_ptr<P> value) {
    mCurrentProject = value;
    FinishSettingCurrentProject(
        value ? std::make_shared<ProjectPreview>(value, ProjectPreview::ImagesRead::OnFirstUse) : nullptr);
}
